/*
 * Keeps a report table as an ordered list of column infos and turns it into shown cell text, a
 * binary record, sheet cells or XML. The infos belong to the table, but the data columns they
 * point to belong to the model. A file record holds just the id and name of a data column, so
 * after Read the cells stay empty until BindColumns has found the columns again. Text columns are
 * parsed back into numbers for the sheet, so that export depends on how results were written as
 * text.
 */
#include "reports/CReportTableData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

#include <pugixml.hpp>

#include "foundation/ShownNumber.h"
#include "foundation/BinaryIO.h"
#include "foundation/CBaseFormatter.h"
#include "reports/CSheetBuilder.h"
#include "reports/ReportStream.h"

namespace {

// One printf conversion of a double, with the user's decimal sign (shown) or
// the full stop (for data files).
std::u16string PrintConversion(const std::string& format, double v, bool shown)
{
    if (shown)
        return ShownPrintf(format, v);
    const std::string text = ClassicPrintf(format, v);
    // Widening char by char is enough, as a number printed this way is plain ASCII.
    return std::u16string(text.begin(), text.end());
}

// printf of one double with a width and a precision, sized to the result.
std::u16string PrintDouble(char conversion, int width, int precision, double v, bool shown)
{
    // A negative width is a left-justified field, as printf's '*' takes it.
    std::string format = "%";
    if (width < 0)
        format += "-";
    // Widened to 64 bits before the sign is turned, since the lowest 32-bit value has no positive
    // counterpart. Width -8 with precision 2 gives "%-8.2f"; width 0 gives "%0.2f", where printf
    // takes the 0 as a flag and pads nothing.
    format += std::to_string(width < 0 ? -int64_t(width) : int64_t(width));
    // A negative precision is left out, and printf then uses its own default of six decimals.
    if (precision >= 0)
        format += "." + std::to_string(precision);
    format += conversion;
    return PrintConversion(format, v, shown);
}

std::u16string PrintPlain(double v, bool shown) { return PrintConversion("%f", v, shown); }

// A value that a float holds exactly (a unit reports its readings as
// floats) as the float's shortest decimal: 78.4, not 78.400002 (the
// float's value written with a double's digits).
double WithoutFloatNoise(double v)
{
    // The range test must come before the cast, because converting a double beyond the float range
    // is undefined.
    if (!std::isfinite(v) || v == 0 || std::fabs(v) > std::numeric_limits<float>::max())
        return v;
    const float f = static_cast<float>(v);
    // A double that is not exactly a float is a true double figure and stays as it is. The float
    // nearest to 78.4 widens to about 78.4000015, passes this test, is written as "78.4" and read
    // back as the double 78.4.
    if (static_cast<double>(f) != v)
        return v;
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits, f);
    double shortest = v;
    if (written.ec == std::errc())
        std::from_chars(digits, written.ptr, shortest);
    return shortest;
}

// Used for digit counts and widths from a file or a caller, so that a damaged or odd value cannot
// ask for an endless field. A negative one becomes 0.
int32_t ClampDigits(int32_t v) { return std::clamp<int32_t>(v, 0, STableColumnInfo::MaxFormatDigits); }

// A result shown as "value ± error unit" (the unit may be missing): its
// two numbers as they read (with the shown decimal sign) and the unit.
struct SValueWithError {
    double value = 0;
    double error = 0;
    CStr unit;
};

// Splits at the sign, then at the first blank after the error: "2.50 ± 0.10 g" gives 2.5, 0.1 and
// "g". The unit may hold blanks itself. The output is written on success alone, so a caller's old
// values survive a failed try.
bool ReadValueWithError(const CStr& text, SValueWithError& out)
{
    const std::u16string& t = text.Text();
    static const std::u16string sign = u" \u00B1 ";
    const size_t at = t.find(sign);
    if (at == std::u16string::npos)
        return false;
    auto trimmed = [](const std::u16string& s) { return CStr(s).Trim().Text(); };
    const std::u16string value = trimmed(t.substr(0, at));
    const std::u16string rest = trimmed(t.substr(at + sign.size()));
    const size_t gap = rest.find(u' ');
    // Without a blank the position is npos, and the whole rest is the error.
    const std::u16string error = rest.substr(0, gap);
    SValueWithError read;
    if (value.empty() || error.empty() || !ReadShownNumber(CStr(value), read.value) ||
        !ReadShownNumber(CStr(error), read.error) || !std::isfinite(read.value) || !std::isfinite(read.error))
        return false;
    read.unit = CStr(gap == std::u16string::npos ? std::u16string() : trimmed(rest.substr(gap)));
    out = read;
    return true;
}

// A result shown as "value unit" or a bare value (with the shown decimal
// sign): its number and its unit (empty for a bare value).
bool ReadValueWithUnit(const CStr& text, SValueWithError& out)
{
    // Trim changes the text it is called on, hence the copy.
    const std::u16string t = CStr(text).Trim().Text();
    const size_t gap = t.find(u' ');
    SValueWithError read;
    // Just the first blank splits, so "0.6289 m²/g sample" gives the unit "m²/g sample".
    if (t.empty() || !ReadShownNumber(CStr(t.substr(0, gap)), read.value) || !std::isfinite(read.value))
        return false;
    read.unit = gap == std::u16string::npos ? CStr() : CStr(t.substr(gap)).Trim();
    out = read;
    return true;
}

// A figure with its unit ("0.2500 g", "5 s"): a number, then a unit that
// does not begin with a digit (so that a date with its time is no figure).
bool ReadFigureWithUnit(const CStr& text, SValueWithError& out)
{
    SValueWithError read;
    if (!ReadValueWithUnit(text, read) || read.unit.IsEmpty())
        return false;
    // For "12 14:05" the number would be 12 and the unit "14:05"; its leading digit shows that
    // this is no figure, and the cell stays text.
    const char16_t first = read.unit.Text().front();
    if ((first >= u'0' && first <= u'9') || first == u':' || first == u'/' || first == u'.' || first == u',')
        return false;
    out = read;
    return true;
}

CStr HeadingWithBlanks(const CStr& heading)
{
    CStr h(heading);
    // XML 1.0 does not allow character 8 in its text, so a heading that holds one must be changed
    // before it is written there.
    h.ReplaceAllChar(char16_t(8), u' ');
    return h;
}

} // namespace

// --- STableColumnInfo ------------------------------------------------------------

void STableColumnInfo::Write(std::ostream& out) const
{
    heading.Write(out);
    columnName.Write(out);
    NBinary::Put<int32_t>(out, columnId);
    NBinary::Put<uint8_t>(out, flags);
    NBinary::Put<int32_t>(out, formatKind);
    NBinary::Put<int32_t>(out, digits);
    // The record is longer for this kind, so Read has to make the same choice from the kind it has
    // just read, or all fields after it would be shifted.
    if (formatKind == KindRange) {
        NBinary::PutDouble(out, upperLimit);
        NBinary::PutDouble(out, lowerLimit);
        NBinary::Put<int32_t>(out, digitsOutside);
    }
    NBinary::Put<int32_t>(out, fieldWidth);
    NBinary::Put<int32_t>(out, columnWidth);
}

// The fixed fields go into locals and are taken over once the stream has proved good, so a record
// cut short there leaves the info's earlier values.
void STableColumnInfo::Read(std::istream& in)
{
    heading.Read(in);
    columnName.Read(in);
    int32_t id = NBinary::Get<int32_t>(in);
    uint8_t f = NBinary::Get<uint8_t>(in);
    int32_t kind = NBinary::Get<int32_t>(in);
    int32_t d = NBinary::Get<int32_t>(in);
    if (!in)
        return;
    columnId = id;
    flags = f;
    formatKind = kind;
    digits = ClampDigits(d);
    if (kind == KindRange) {
        upperLimit = NBinary::GetDouble(in);
        lowerLimit = NBinary::GetDouble(in);
        digitsOutside = ClampDigits(NBinary::Get<int32_t>(in));
    } else if (kind == KindOldRange) {
        // This older layout has no lower limit. It is turned into the range kind with a lower
        // limit of 0, which no value other than zero can reach, and is written in the newer layout
        // from then on.
        upperLimit = NBinary::GetDouble(in);
        digitsOutside = ClampDigits(NBinary::Get<int32_t>(in));
        lowerLimit = 0;
        formatKind = KindRange;
    }
    int32_t w = NBinary::Get<int32_t>(in);
    int32_t cw = NBinary::Get<int32_t>(in);
    if (!in)
        return;
    fieldWidth = ClampDigits(w);
    columnWidth = cw;
}

void STableColumnInfo::SetRangeFormat(int32_t d, double upper, double lower, int32_t outside)
{
    formatKind = KindRange;
    digits = d;
    upperLimit = upper;
    lowerLimit = lower;
    digitsOutside = outside;
}

// Writes into the data column itself, so each table bound to that column shows the new text. An
// index out of range is ignored.
void STableColumnInfo::SetCellText(int index, const CStr& text)
{
    if (!column)
        return;
    std::vector<CStr>& texts = column->GetTexts();
    if (index >= 0 && size_t(index) < texts.size())
        texts[size_t(index)] = text;
}

// The decimal sign is the user's here and the full stop in FormatDataCell; the rest of the
// formatting is the same.
CStr STableColumnInfo::FormatCell(int index) { return FormatCell(index, true); }

CStr STableColumnInfo::FormatDataCell(int index) { return FormatCell(index, false); }

// The result is also kept in cellText, which the next call overwrites. An unbound column, an index
// out of range and a NaN all give an empty text, so a missing number is not shown as "nan".
CStr STableColumnInfo::FormatCell(int index, bool shown)
{
    cellText = CStr();
    if (!column || index < 0 || index >= column->GetCount())
        return cellText;
    if (column->GetKind() == CDataSetColumn::KindText) {
        cellText = column->GetTexts()[size_t(index)];
        return cellText;
    }
    if (column->GetKind() != CDataSetColumn::KindNumbers)
        return cellText;
    double v = WithoutFloatNoise(column->GetNumbers()[size_t(index)]);
    if (std::isnan(v))
        return cellText;
    std::u16string text;
    switch (formatKind) {
    case KindExponent: text = PrintDouble('e', fieldWidth, digits, v, shown); break;
    case KindFixed: text = PrintDouble('f', fieldWidth, digits, v, shown); break;
    case KindGeneral: text = PrintDouble('g', fieldWidth, digits, v, shown); break;
    case KindRange:
        // Both limits count as outside, and zero counts as inside. With limits 1000 and 0.01, two
        // digits inside and three outside, 12.5 gives "12.50", 1500 gives "1.500e+03" and 0 gives
        // "0.00".
        if (v != 0 && (std::fabs(v) >= upperLimit || std::fabs(v) <= lowerLimit))
            text = PrintDouble('e', fieldWidth, digitsOutside, v, shown);
        else
            text = PrintDouble('f', fieldWidth, digits, v, shown);
        break;
    default: text = PrintPlain(v, shown); break;
    }
    cellText = CStr(text);
    return cellText;
}

// Ignores the column's own format and leaves cellText alone, so it can be called between uses of
// FormatCell.
CStr STableColumnInfo::FormatCellAs(int index, char conversion, int places) const
{
    if (!column || column->GetKind() != CDataSetColumn::KindNumbers || index < 0 || index >= column->GetCount())
        return CStr();
    const double v = WithoutFloatNoise(column->GetNumbers()[size_t(index)]);
    if (std::isnan(v))
        return CStr();
    return CStr(PrintDouble(conversion, 0, ClampDigits(places), v, true));
}

// Looks at the limits whatever the format kind is. A NaN gives false, since both comparisons fail
// for it.
bool STableColumnInfo::IsOutsideLimits(int index) const
{
    if (!column || column->GetKind() != CDataSetColumn::KindNumbers || index < 0 || index >= column->GetCount())
        return false;
    double a = std::fabs(column->GetNumbers()[size_t(index)]);
    return a != 0 && (a >= upperLimit || a <= lowerLimit);
}

// A null column leaves the id and name in place, so that BindColumns can find the column again
// later.
void STableColumnInfo::Bind(CDataSetColumn* c)
{
    column = c;
    if (c) {
        columnId = c->GetId();
        columnName = c->GetName();
    }
}

// Mode 3 takes its limits and its second digit count from the format. An unknown mode changes the
// field width alone and keeps the old kind and digits.
void SetTableColumnFormat(STableColumnInfo& info, const SNumberFormat& format)
{
    info.fieldWidth = format.width;
    switch (format.mode) {
    case 0:
        info.formatKind = STableColumnInfo::KindFixed;
        info.digits = format.precision;
        break;
    case 1:
        info.formatKind = STableColumnInfo::KindExponent;
        info.digits = format.precision;
        break;
    case 2:
        info.formatKind = STableColumnInfo::KindGeneral;
        info.digits = format.precision;
        break;
    case 3: info.SetRangeFormat(format.precision, format.fixedUpper, format.fixedLower, format.sciPrecision); break;
    default: break;
    }
}

// --- CReportTableData ------------------------------------------------------------

CReportTableData::CReportTableData()
    : CReportDataItemBase(KindTable), CReportVersionCtrl(NReportTag::Table, NReportTag::TableVersion)
{
    m_titleFont.SetShared(4);
    m_headingFont.SetShared(3);
    m_cellFont.SetShared(2);
    m_cellFont.m_own.style |= CReportFont::Bold;
    m_flags = uint8_t((m_flags & ~FlagBit1) | FlagBit4);
    RemoveAllColumns();
}

CReportTableData::~CReportTableData() = default;

// An info's position must equal its index in the list, so this has to follow each insert or move.
void CReportTableData::Renumber()
{
    for (size_t i = 0; i < m_infos.size(); ++i)
        m_infos[i]->position = int32_t(i);
}

// A position outside the list appends. With three columns, 1 inserts before the second, while 7
// appends and Renumber turns it into 3. The returned pointer survives later inserts and moves,
// because the list holds pointers to the infos, but not a call that clears the list.
STableColumnInfo* CReportTableData::AddColumn(int32_t position, const CStr& heading, CDataSetColumn* column)
{
    auto info = std::make_unique<STableColumnInfo>();
    STableColumnInfo* p = info.get();
    p->position = position;
    if (position >= 0 && size_t(position) < m_infos.size())
        m_infos.insert(m_infos.begin() + position, std::move(info));
    else
        m_infos.push_back(std::move(info));
    p->heading = heading;
    if (column)
        p->Bind(column);
    Renumber();
    NotifyViews(NReportHint::Align);
    return p;
}

STableColumnInfo* CReportTableData::FindColumnInfo(int32_t columnId) const
{
    for (const auto& info : m_infos)
        if (info->columnId == columnId)
            return info.get();
    return nullptr;
}

void CReportTableData::RemoveAllColumns()
{
    m_modelColumns = nullptr;
    m_infos.clear();
    NotifyViews(NReportHint::Text);
}

// Replaces all infos with one visible info per model column. The address of the caller's list is
// kept, not a copy.
void CReportTableData::BindAllModelColumns(const CDataSetColumnList& columns)
{
    m_modelColumns = &columns;
    m_infos.clear();
    for (size_t i = 0; i < columns.size(); ++i) {
        auto info = std::make_unique<STableColumnInfo>();
        info->position = int32_t(i);
        info->heading = columns[i]->GetName();
        info->Bind(columns[i].get());
        info->flags |= STableColumnInfo::Visible;
        m_infos.push_back(std::move(info));
    }
    NotifyViews(NReportHint::Align);
}

// An id alone is not enough: the name must match too, unless the info has none stored. If several
// columns share the id, the first with a fitting name is taken.
void CReportTableData::BindColumns(const CDataSetColumnList& columns)
{
    BeginUpdate();
    m_modelColumns = &columns;
    for (const auto& info : m_infos) {
        CDataSetColumn* found = nullptr;
        for (const auto& c : columns) {
            if (c->GetId() != info->columnId)
                continue;
            if (info->columnName.IsEmpty() || c->GetName().Equals(info->columnName)) {
                found = c.get();
                break;
            }
        }
        if (found)
            info->Bind(found);
        else
            info->column = nullptr;
    }
    EndUpdate();
    NotifyViews(NReportHint::Font);
}

// The pointers are bare, so this must run before a data column is destroyed while the table still
// lives. Each info bound to the column is cleared, as several may share it.
void CReportTableData::UnbindColumn(const CDataSetColumn* column)
{
    for (const auto& info : m_infos)
        if (info->column == column)
            info->column = nullptr;
}

void CReportTableData::MoveColumn(int32_t from, int32_t to)
{
    int32_t count = int32_t(m_infos.size());
    if (from < 0 || from >= count || to < 0 || from == to)
        return;
    // The target is the index after the move: in A B C D, moving 0 to 2 gives B C A D. A target
    // past the end becomes the last index, which may be where the column already stands, hence the
    // second test for equality.
    if (to >= count)
        to = count - 1;
    if (from == to)
        return;
    std::unique_ptr<STableColumnInfo> info = std::move(m_infos[size_t(from)]);
    m_infos.erase(m_infos.begin() + from);
    m_infos.insert(m_infos.begin() + to, std::move(info));
    Renumber();
}

void CReportTableData::SetColumnWidth(int32_t position, int32_t width)
{
    STableColumnInfo* info = GetColumnInfo(position);
    if (!info || !(info->flags & STableColumnInfo::Resizable))
        return;
    info->columnWidth = width;
    NotifyViews(NReportHint::Option);
}

void CReportTableData::SetTitle(const CStr& text)
{
    m_titleSet = 1;
    m_title = text;
}

void CReportTableData::SetTitleFont(const CReportFont& font)
{
    m_titleFont = font;
    NotifyViews(NReportHint::Style);
}

void CReportTableData::SetHeadingFont(const CReportFont& font)
{
    m_headingFont = font;
    NotifyViews(NReportHint::Style);
}

void CReportTableData::SetCellFont(const CReportFont& font)
{
    m_cellFont = font;
    NotifyViews(NReportHint::Style);
}

void CReportTableData::SetTitleFace(const CStr& face, int32_t size, int32_t width)
{
    m_titleFont.SetOwn();
    m_titleFont.SetFace(face, size, width);
    NotifyViews(NReportHint::Style);
}

void CReportTableData::SetTableFlag(uint8_t bit, bool on)
{
    // An unchanged flag returns early, which spares the views a needless redraw notice.
    if (((m_tableFlags & bit) != 0) == on)
        return;
    m_tableFlags = on ? uint8_t(m_tableFlags | bit) : uint8_t(m_tableFlags & ~bit);
    NotifyViews(NReportHint::Style);
}

void CReportTableData::SetNominalWidth(int32_t width)
{
    m_nominalWidth = width;
    NotifyViews(NReportHint::NominalWidth);
}

// WriteOptionTableXml relies on what is checked here: exactly two infos, both bound to text
// columns. It uses their pointers without a test of its own.
bool CReportTableData::IsOptionTable() const
{
    if (IsHeadingsShown() || m_infos.size() != 2)
        return false;
    for (const auto& info : m_infos)
        if (!info->IsVisible() || !info->column || info->column->GetKind() != CDataSetColumn::KindText)
            return false;
    return true;
}

// Read takes the fields in exactly this order. The cell data is not part of the record, just the
// infos that name its columns.
void CReportTableData::Write(std::ostream& out) const
{
    WriteCommon(out);
    WriteVersion(out);
    NBinary::Put<int32_t>(out, m_keepTogetherRows);
    NBinary::Put<uint8_t>(out, m_tableFlags);
    m_titleFont.WriteFont(out);
    m_headingFont.WriteFont(out);
    m_cellFont.WriteFont(out);
    NBinary::Put<uint8_t>(out, m_titleSet);
    m_title.Write(out);
    NBinary::Put<int32_t>(out, m_nominalWidth);
    NBinary::Put<int32_t>(out, int32_t(m_infos.size()));
    for (const auto& info : m_infos)
        info->Write(out);
}

void CReportTableData::Read(std::istream& in)
{
    BeginUpdate();
    ReadCommon(in);
    ReadVersion(in);
    uint16_t version = GetVersionRead();
    int32_t keep = NBinary::Get<int32_t>(in);
    uint8_t tableFlags = NBinary::Get<uint8_t>(in);
    if (in) {
        m_keepTogetherRows = keep;
        m_tableFlags = tableFlags;
    }
    m_titleFont.ReadFont(in);
    m_headingFont.ReadFont(in);
    m_cellFont.ReadFont(in);
    // Records before version 17 hold neither the title flag nor the title, and reading them there
    // would shift all that follows.
    if (version >= 17) {
        uint8_t titleSet = NBinary::Get<uint8_t>(in);
        if (in) {
            m_titleSet = titleSet;
            m_title.Read(in);
        }
    } else {
        m_titleSet = 0;
    }
    // For records before version 18 the title counts as set, whatever flag was read, and an empty
    // one is filled from the item's name.
    if (version < 18) {
        if (m_title.IsEmpty())
            m_title = m_name;
        m_titleSet = 1;
    }
    int32_t width = NBinary::Get<int32_t>(in);
    int32_t count = NBinary::Get<int32_t>(in);
    if (in)
        m_nominalWidth = width;
    m_infos.clear();
    // The count comes from the file, so it must pass a check against the smallest record size
    // before the loop trusts it. A refused count leaves the table without columns.
    if (in && NReportStream::CheckCount(in, count, MinInfoRecordBytes)) {
        for (int32_t i = 0; i < count && in; ++i) {
            auto info = std::make_unique<STableColumnInfo>();
            info->position = i;
            info->Read(in);
            m_infos.push_back(std::move(info));
        }
    }
    EndUpdate();
    NotifyViews(NReportHint::Align);
}

void CReportTableData::ExportToSheet(CSheetBuilder& sheet, uint64_t r0, uint64_t c0, uint64_t& rows,
                                     uint64_t& columns) const
{
    uint64_t r = r0;
    if (IsTitleShown()) {
        sheet.SetText(r, c0, m_title);
        // One row for the title and one left blank below it.
        r = r0 + 2;
    }
    std::vector<const STableColumnInfo*> visible;
    for (const auto& info : m_infos)
        if (info->IsVisible())
            visible.push_back(info.get());
    // A text column of results takes three cells in the sheet: the value
    // and the error as numbers, then the unit; a result without an error
    // leaves its error cell empty ("2.8239 %", "0.6289 m²/g sample" and a
    // bare number alike). A column holds results when one of its cells reads
    // as "value ± error unit", or when the table is one of results. The
    // columns after it move to the right.
    std::vector<uint64_t> at(visible.size());
    std::vector<bool> results(visible.size(), false);
    uint64_t width = 0;
    for (size_t k = 0; k < visible.size(); ++k) {
        // The start column of each visible info. Widths of 1, 3 and 1 put them at c0, c0 + 1 and
        // c0 + 4 and make the table five cells wide.
        at[k] = c0 + width;
        const CDataSetColumn* c = visible[k]->column;
        if (c && c->GetKind() == CDataSetColumn::KindText) {
            bool found = false;
            SValueWithError read;
            for (const CStr& text : c->GetTexts())
                if ((found = ReadValueWithError(text, read)))
                    break;
            // The looser readings are tried just for tables marked as holding results or figures.
            // Elsewhere a text such as "5 s" does not make its column three cells wide.
            if (!found && m_holdsResults)
                for (const CStr& text : c->GetTexts())
                    if ((found = ReadValueWithUnit(text, read)))
                        break;
            if (!found && m_holdsFigures)
                for (const CStr& text : c->GetTexts())
                    if ((found = ReadFigureWithUnit(text, read)))
                        break;
            results[k] = found;
        }
        width += results[k] ? 3 : 1;
    }
    if (IsHeadingsShown()) {
        for (size_t k = 0; k < visible.size(); ++k)
            sheet.SetText(r, at[k], HeadingWithBlanks(visible[k]->heading));
        r += 1;
    }
    // Runs until no visible column has an entry left, so the longest one sets the row count and
    // shorter ones leave their cells empty.
    for (size_t i = 0;; ++i) {
        bool data = false;
        for (size_t k = 0; k < visible.size(); ++k) {
            const CDataSetColumn* c = visible[k]->column;
            if (!c || size_t(c->GetCount()) <= i)
                continue;
            if (c->GetKind() == CDataSetColumn::KindText) {
                const CStr& text = c->GetTexts()[i];
                SValueWithError read;
                // The form with an error must be tried first, as the other readers know nothing of
                // the sign. With figures the stricter reader is used, so a bare number or a number
                // followed by a time stays text in the first of the three cells.
                if (results[k] && ReadValueWithError(text, read)) {
                    sheet.SetNumber(r, at[k], read.value);
                    sheet.SetNumber(r, at[k] + 1, read.error);
                    if (!read.unit.IsEmpty())
                        sheet.SetText(r, at[k] + 2, read.unit);
                } else if (results[k] && (m_holdsFigures ? ReadFigureWithUnit(text, read) : ReadValueWithUnit(text, read))) {
                    sheet.SetNumber(r, at[k], read.value);
                    if (!read.unit.IsEmpty())
                        sheet.SetText(r, at[k] + 2, read.unit);
                } else {
                    sheet.SetText(r, at[k], text);
                }
                data = true;
            } else if (c->GetKind() == CDataSetColumn::KindNumbers) {
                double v = WithoutFloatNoise(c->GetNumbers()[i]);
                if (!std::isnan(v))
                    sheet.SetNumber(r, at[k], v);
                // Set for a NaN as well: its cell stays empty, but the row counts and the export
                // goes on.
                data = true;
            }
        }
        if (!data)
            break;
        r += 1;
    }
    // Two more than the rows used, which leaves a gap for what comes below. A title, a heading row
    // and three data rows take 2 + 1 + 3 = 6 rows and give 8.
    rows = r - r0 + 2;
    columns = width;
}

void CReportTableData::WriteXml(pugi::xml_node& parent) const
{
    if (IsOptionTable())
        WriteOptionTableXml(parent);
    else
        WriteTableXml(parent);
}

void CReportTableData::WriteOptionTableXml(pugi::xml_node& parent) const
{
    pugi::xml_node table = parent.append_child("option_table");
    if (IsTitleShown())
        table.append_child("title").text().set(m_title.ToUtf8().c_str());
    const CDataSetColumn* labels = m_infos[0]->column;
    const CDataSetColumn* values = m_infos[1]->column;
    // A label without a value, or a value without a label, is left out.
    size_t rows = std::min(labels->GetTexts().size(), values->GetTexts().size());
    for (size_t i = 0; i < rows; ++i) {
        // Trim and the cut of the colon work on copies, so the model's texts stay as they are.
        // "Mass:" becomes the name "Mass"; just one colon is taken off.
        CStr label(labels->GetTexts()[i]);
        label.Trim();
        if (label.GetLength() > 0 && label.GetAt(label.GetLength() - 1) == u':')
            label = label.Left(label.GetLength() - 1);
        CStr value(values->GetTexts()[i]);
        value.Trim();
        pugi::xml_node p = table.append_child("parameter");
        p.append_attribute("name").set_value(label.ToUtf8().c_str());
        p.text().set(value.ToUtf8().c_str());
    }
}

void CReportTableData::WriteTableXml(pugi::xml_node& parent) const
{
    pugi::xml_node table = parent.append_child("table");
    if (IsTitleShown())
        table.append_child("title").text().set(m_title.ToUtf8().c_str());
    for (const auto& info : m_infos) {
        if (!info->IsVisible())
            continue;
        pugi::xml_node col = table.append_child("tablecolumn");
        // The position counts hidden columns too: with the second of three hidden, the written
        // numbers are 0 and 2.
        col.append_attribute("column").set_value(info->position);
        if (IsHeadingsShown())
            col.append_child("title").text().set(HeadingWithBlanks(info->heading).ToUtf8().c_str());
        const CDataSetColumn* c = info->column;
        // An unbound column still leaves its element, with its title if headings are shown, but
        // without cells.
        if (!c)
            continue;
        if (c->GetKind() == CDataSetColumn::KindText) {
            for (const CStr& t : c->GetTexts())
                col.append_child("string").text().set(t.ToUtf8().c_str());
        } else if (c->GetKind() == CDataSetColumn::KindNumbers) {
            for (double v : c->GetNumbers()) {
                if (std::isnan(v)) {
                    // An empty element holds the place of a missing number, so that the later
                    // cells keep their row.
                    col.append_child("string");
                    continue;
                }
                std::ostringstream s;
                // The classic locale gives a full stop and no digit grouping, whatever the user's
                // settings are. The stream's default of six significant digits writes 78.4000015
                // as 78.4.
                s.imbue(std::locale::classic());
                s << v;
                col.append_child("number").text().set(s.str().c_str());
            }
        }
    }
}
