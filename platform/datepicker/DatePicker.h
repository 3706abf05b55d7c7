#pragma once
// A date picker: an edit with a calendar drop-down showing a date in a
// display format of the toolkit's kind ("MM/dd/yyyy").

#include <string>

#include "platform/window/Window.h"

namespace plat {

class DatePicker : public Window {
public:
    bool CreatePicker(Window* parent, int id, const Rect& rect, const std::string& format = "MM/dd/yyyy");
    void SetFormat(const std::string& format);
    std::string GetFormat() const;
    // The date shown (month 1 to 12), whatever digits the user's locale
    // shows it in; false when none, or when the text is no date.
    bool GetDate(int& year, int& month, int& day) const;
    bool SetDate(int year, int month, int day);
    // The text of the edit as the user sees it.
    std::u16string GetEditText() const;
    // Puts text into the edit as typed, without checking it (the toolkit's
    // edit would correct an impossible date; this keeps it as given, so
    // that what the program makes of such a text can be tried).
    void SetEditText(const std::u16string& text);
};

} // namespace plat
