/*
 * Holds a text with its font and an options byte, and saves and loads them as one record. The
 * setters store the new value first and then notify the views with a hint naming what changed, so
 * a view that reads back sees the new state. The pending flag tells plain text, shown in the
 * item's font, from rich text that carries its own formats.
 */
#include "reports/CReportTextData.h"

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/BinaryIO.h"
#include "reports/CSheetBuilder.h"

CReportTextData::CReportTextData()
    : CReportDataItemBase(KindText), CReportVersionCtrl(NReportTag::Text, NReportTag::TextVersion)
{
    m_font.SetShared(1);
    SetLeft();
    SetOption(AutoVScroll, true);
    SetOption(AutoHScroll, true);
    SetOption(FitHeight, false);
    SetOption(ReadOnly, false);
    SetOption(SingleFormat, false);
}

CReportTextData::~CReportTextData() = default;

// `bit` is a mask, not a position: with options 0x0C, switching 0x10 on gives 0x1C.
void CReportTextData::SetOption(uint8_t bit, bool on)
{
    m_options = on ? uint8_t(m_options | bit) : uint8_t(m_options & ~bit);
    NotifyViews(NReportHint::Option);
}

void CReportTextData::SetText(const CStr& text)
{
    // Marks the text as plain until StoreRichText clears the flag.
    m_textPending = 1;
    m_text = text;
    NotifyViews(NReportHint::Text);
}

void CReportTextData::SetFont(const CReportFont& font)
{
    m_font.CopyFont(font);
    m_font.m_shared = font.m_shared;
    m_font.m_index = font.m_index;
    NotifyViews(NReportHint::Font);
}

void CReportTextData::SetCentered()
{
    // Both alignment bits go first; otherwise right (2) changed to centred (1) would end as 3.
    m_options = uint8_t((m_options & ~AlignMask) | AlignCentered);
    NotifyViews(NReportHint::Align);
}

void CReportTextData::SetLeft()
{
    m_options = uint8_t(m_options & ~AlignMask);
    NotifyViews(NReportHint::Align);
}

void CReportTextData::SetRight()
{
    m_options = uint8_t((m_options & ~AlignMask) | AlignRight);
    NotifyViews(NReportHint::Align);
}

void CReportTextData::SetFitHeight(bool on) { SetOption(FitHeight, on); }

void CReportTextData::SetSingleFormat(bool on) { SetOption(SingleFormat, on); }

void CReportTextData::SetHeightForLines(uint16_t lines)
{
    // Size 10 and 2 lines: f is 1.4589, so (14.589 + 8) * 2 + 0.5 = 45.678, stored as 45.
    double x = double(uint32_t(m_font.m_own.size));
    double f = x > 15 ? 1.25 : 0.0313 * x * x - 0.0008 * x * x * x - 0.42 * x + 3.3289;
    double h = (f * x + 8) * lines + 0.5;
    // A size from a damaged record cannot make the height overflow.
    int32_t height = h >= 2147483647.0 ? INT32_MAX : int32_t(h);
    SetSize(GetWidth(), height, true);
}

void CReportTextData::Write(std::ostream& out) const
{
    WriteCommon(out);
    WriteVersion(out);
    NBinary::Put<uint8_t>(out, m_options);
    NBinary::Put<int32_t>(out, m_textPending);
    m_text.Write(out);
    m_font.WriteFont(out);
}

void CReportTextData::Read(std::istream& in)
{
    BeginUpdate();
    ReadCommon(in);
    ReadVersion(in);
    uint8_t options = NBinary::Get<uint8_t>(in);
    int32_t pending = NBinary::Get<int32_t>(in);
    // Locals keep the old options and flag when the record ends early.
    if (in) {
        m_options = options;
        m_textPending = pending;
        m_text.Read(in);
        m_font.ReadFont(in);
    }
    EndUpdate();
}

void CReportTextData::ExportToSheet(CSheetBuilder& sheet, uint64_t row, uint64_t column, uint64_t& rows,
                                    uint64_t& columns) const
{
    sheet.SetText(row, column, m_text);
    rows = 1;
    columns = 1;
}

void CReportTextData::WriteXml(pugi::xml_node& parent) const
{
    parent.append_child("text").text().set(m_text.ToUtf8().c_str());
}
