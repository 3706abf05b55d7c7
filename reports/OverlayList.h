#pragma once
// The overlay sample files of a report's options: up to 25 sample files
// whose data the report types draw beside the current sample's, each with
// a second text, and the file picker that edits them.
//
// Body, version 5: for positions 0 to 24 the file name and the second text
// (string records). Versions 1 to 3 hold 3 (version 1) or 8 positions of
// 80-byte narrow texts (version 1 and 2 without second texts); version 4
// holds 8 positions of string records.

#include <array>
#include <cstdint>

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

class OverlayList : public CDataContainer {
public:
    static constexpr int MaxFiles = 25;
    static constexpr int NarrowBytes = 80;
    static constexpr int SelectorKind = 12;
    static constexpr int SampleFileType = 300;

    OverlayList();
    ~OverlayList() override;

    void SetDefaults() override;
    uint32_t GetStreamSize() const override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    uint8_t GetVersion() const override { return 5; }

    bool IsEmpty() const;
    void SetSelectorMode(int32_t mode, int32_t flags);
    // The file picker; 1 when the user confirmed a choice, 0 when cancelled.
    int Edit();

    // The name at a position; empty above 24.
    CStr GetFileName(int position) const;
    void SetFileName(int position, const CStr& name);
    CStr GetSecondText(int position) const;
    const CStr& GetTitle() const { return m_title; }
    int32_t GetSelectorMode() const { return m_selectorMode; }
    int32_t GetSelectorFlags() const { return m_selectorFlags; }

    // The meta description (done once at start-up).
    static void RegisterMeta();

private:
    CStr m_title;
    std::array<CStr, MaxFiles> m_files;
    std::array<CStr, MaxFiles> m_secondTexts;
    int32_t m_selectorMode = 0;
    int32_t m_selectorFlags = 128;
};
