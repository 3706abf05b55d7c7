#pragma once
// The text block of a report (item kind 0): a text with one font, an
// alignment and editing options.
//
// Record after the common record: tag 0x1D03, version 16, options (uint8),
// text pending (int32), text (string record), font (51 bytes).

#include "reports/CReportDataItemBase.h"
#include "reports/CReportFont.h"

class CReportTextData : public CReportDataItemBase, public CReportVersionCtrl {
public:
    // Option bits.
    static constexpr uint8_t AlignMask = 0x03, AlignCentered = 0x01, AlignRight = 0x02, AutoVScroll = 0x04,
                             AutoHScroll = 0x08, FitHeight = 0x10, ReadOnly = 0x20, SingleFormat = 0x40;

    CReportTextData();
    ~CReportTextData() override;

    void SetText(const CStr& text);
    // The text window's edits: rich text, stored without telling the views.
    void StoreRichText(const CStr& rtf)
    {
        m_text = rtf;
        m_textPending = 0;
    }
    const CStr& GetText() const { return m_text; }
    void SetFont(const CReportFont& font);
    const CReportFont& GetFont() const { return m_font; }
    CReportFont& GetFontForEdit() { return m_font; }
    void SetCentered();
    void SetLeft();
    void SetRight();
    void SetFitHeight(bool on);
    void SetSingleFormat(bool on);
    void SetHeightForLines(uint16_t lines);

    uint8_t GetOptions() const { return m_options; }
    int32_t GetTextPending() const { return m_textPending; }
    void SetTextPending(int32_t pending) { m_textPending = pending; }

    void Write(std::ostream& out) const override;
    void ExportToSheet(CSheetBuilder& sheet, uint64_t row, uint64_t column, uint64_t& rows,
                       uint64_t& columns) const override;
    void WriteXml(pugi::xml_node& parent) const override;
    void Read(std::istream& in) override;

private:
    void SetOption(uint8_t bit, bool on);

    uint8_t m_options = 0;
    int32_t m_textPending = 1;
    CStr m_text;
    CReportFont m_font;
};
