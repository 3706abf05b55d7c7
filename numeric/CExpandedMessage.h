#pragma once
// Messages stored as a text id and a list of numbers: the text's bracketed
// placeholders are filled with the numbers in order.

#include <memory>
#include <vector>

#include "foundation/CStr.h"

struct SExpandedEntry {
    int flag = 1;
    double number = 0;
    CStr text;
};

class CExpandedMessage {
public:
    CExpandedMessage(int textId, const std::vector<double>& numbers, std::shared_ptr<void> context = nullptr);

    const std::vector<SExpandedEntry>& GetEntries() const { return m_entries; }
    const CStr& GetText() const { return m_text; }

private:
    std::vector<SExpandedEntry> m_entries;
    CStr m_text;
    std::shared_ptr<void> m_context;
};

// "[SEC]" takes a number rounded to whole seconds (at least 1); "[N]" a
// number with N decimals; other placeholders stay as they are.
CStr ExpandMessageText(int textId, const std::vector<double>& numbers, std::vector<SExpandedEntry>& entries);
CStr ExpandMessageFormat(const CStr& text, const std::vector<double>& numbers, std::vector<SExpandedEntry>& entries);
