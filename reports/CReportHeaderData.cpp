/*
 * Builds a report's header block out of a logo, two texts and five tables, and keeps the tables'
 * cell texts in columns of its own. m_subItems owns the parts while the named pointers only point
 * into it, and its order is also the order of the stored records, the XML and the sheet rows. The
 * setters write into m_columns by id, and the tables show those columns through their bindings.
 * Read fills the columns by position rather than by id, so the order in which the constructor
 * makes them is part of the stored format.
 */
#include "reports/CReportHeaderData.h"

#include <algorithm>
#include <cmath>

#include <pugixml.hpp>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "platform/os/Text.h"
#include "reports/CReportImageData.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/ReportStream.h"

namespace {
// Ids by table: 1 to 4 program, 5 and 6 sample, 7 to 10 information, 11 comment. Preparation
// columns count from FirstPrepColumn instead.
constexpr int32_t H(int n) { return CReportHeaderData::ColumnBase + n; }

constexpr int TextNote = 1829, TextSerial = 2542, TextUnit = 2543, TextPort = 2544, TextPage = 2545,
              TextSampleLabel = 3076;

void SetUpSubItem(CReportDataItemBase& item)
{
    item.SetFlag(CReportDataItemBase::FlagInteractive, false);
    item.SetFlag(CReportDataItemBase::FlagBit4, true);
    item.ClearLinks();
}

void SetColumnLook(CReportTableData& table, int index, int32_t width, uint8_t align)
{
    STableColumnInfo* info = table.GetColumnInfo(index);
    if (!info)
        return;
    info->columnWidth = width;
    // Both alignment bits are cleared before align is set, so passing 0 leaves a column neither
    // centred nor right-aligned.
    info->flags = uint8_t((info->flags & ~(STableColumnInfo::AlignCentered | STableColumnInfo::AlignRight)) | align);
}

int32_t Trunc(double v)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also gives 0.
    // Below 2e9 the conversion to int32_t cannot overflow.
    if (!(std::fabs(v) < 2e9))
        return 0;
    return int32_t(std::trunc(v));
}
} // namespace

CReportHeaderData::CReportHeaderData()
    : CReportDataItemBase(KindHeader), CReportVersionCtrl(NReportTag::Header, NReportTag::HeaderVersion)
{
    // Logo.
    auto logo = std::make_unique<CReportImageData>();
    m_logo = logo.get();
    m_subItems.push_back(std::move(logo));
    SetUpSubItem(*m_logo);
    m_logoShown = 1;

    // Top text.
    auto top = std::make_unique<CReportTextData>();
    m_topText = top.get();
    m_subItems.push_back(std::move(top));
    CReportFont font = m_topText->GetFont();
    font.SetOwn();
    font.SetFace(CStr(u"Microsoft Sans Serif"), 14, 0);
    font.m_own.style = uint8_t(font.m_own.style | CReportFont::Bold | CReportFont::AutoColor);
    m_topText->SetFont(font);
    m_topText->SetHeightForLines(1);
    m_topText->SetText(CStr(u"Torvane"));
    m_topText->SetTextPending(1);
    m_topText->SetCentered();
    SetUpSubItem(*m_topText);
    m_topTextShown = 1;

    // Program table: H1 to H4, each with one empty cell.
    auto program = std::make_unique<CReportTableData>();
    m_programTable = program.get();
    m_subItems.push_back(std::move(program));
    SetUpTable(*m_programTable);
    // The first four columns in m_columns, so BindAllModelColumns finds just these when it runs
    // below; binding later would meet the other tables' columns too. The widths, 250 + 250 + 100 +
    // 100, fill the 700 between the edges 75 and 775 set at the end.
    for (int n = 1; n <= 4; ++n)
        MakeColumn(H(n))->AddText(CStr());
    m_programTable->BindAllModelColumns(m_columns);
    SetColumnLook(*m_programTable, 0, 250, 0);
    SetColumnLook(*m_programTable, 1, 250, 0);
    SetColumnLook(*m_programTable, 2, 100, STableColumnInfo::AlignRight);
    SetColumnLook(*m_programTable, 3, 100, STableColumnInfo::AlignRight);

    // Sample table.
    auto sample = std::make_unique<CReportTableData>();
    m_sampleTable = sample.get();
    m_subItems.push_back(std::move(sample));
    SetUpTable(*m_sampleTable);
    m_sampleTable->AddColumn(5, CStr(u"Table2Col1"), MakeColumn(H(5)));
    m_sampleTable->AddColumn(6, CStr(u"Table2Col2"), MakeColumn(H(6)));
    SetColumnLook(*m_sampleTable, 0, 175, STableColumnInfo::AlignRight);
    SetColumnLook(*m_sampleTable, 1, 525, 0);

    // Information table.
    auto info = std::make_unique<CReportTableData>();
    m_infoTable = info.get();
    m_subItems.push_back(std::move(info));
    SetUpTable(*m_infoTable);
    m_infoTable->SetHoldsFigures(true);
    const char16_t* infoHeadings[] = {u"Table3Col1", u"Table3Col2", u"Table3Col3", u"Table3Col4"};
    const int32_t infoWidths[] = {135, 200, 135, 200};
    // Columns 7 and 9 take the labels and are right-aligned; 8 and 10 take the values. AddInfoPair
    // relies on this pairing.
    for (int i = 0; i < 4; ++i) {
        m_infoTable->AddColumn(7 + i, CStr(infoHeadings[i]), MakeColumn(H(7 + i)));
        SetColumnLook(*m_infoTable, i, infoWidths[i], (i % 2) == 0 ? STableColumnInfo::AlignRight : 0);
    }

    // Comment table (listed before the note).
    auto comment = std::make_unique<CReportTableData>();
    m_commentTable = comment.get();

    // Note.
    auto note = std::make_unique<CReportTextData>();
    m_note = note.get();
    m_note->SetText(CStr());
    m_note->SetTextPending(1);
    m_note->SetLeft();
    SetUpSubItem(*m_note);

    // The comment table goes into m_subItems before the note, the order in which Read expects
    // their records.
    SetUpTable(*m_commentTable);
    m_commentTable->AddColumn(11, CStr(u"Table4Col1"), MakeColumn(H(11)));
    SetColumnLook(*m_commentTable, 0, 700, 0);
    m_subItems.push_back(std::move(comment));
    m_subItems.push_back(std::move(note));

    // Preparation table, no columns yet.
    m_prepColumns = 0;
    auto prep = std::make_unique<CReportTableData>();
    m_prepTable = prep.get();
    m_subItems.push_back(std::move(prep));
    SetUpTable(*m_prepTable);
    m_prepTable->SetHoldsFigures(true);

    // Rectangles.
    m_logo->SetRect(325, 25, 525, 50, true);
    for (CReportDataItemBase* item : Followers())
        if (item != m_logo)
            item->SetRect(75, 25, 775, 50, true);
    // Set separately because Followers does not list the preparation table.
    m_prepTable->SetRect(75, 25, 775, 50, true);
    SetRect(75, 25, 775, 25, true);
    SetFlag(FlagInteractive, true);
}

CReportHeaderData::~CReportHeaderData()
{
    // The tables go before the columns they are bound to.
    m_subItems.clear();
    m_columns.clear();
}

void CReportHeaderData::SetUpTable(CReportTableData& table)
{
    table.SetTitleFace(CStr(u"Microsoft Sans Serif"), 13, 0);
    table.SetFlag1(false);
    table.SetShowHeadings(false);
    table.SetFlag2(false);
    table.SetShowTitle(false);
    SetUpSubItem(table);
}

CDataSetColumn* CReportHeaderData::FindColumn(int32_t id) const
{
    for (const auto& c : m_columns)
        if (c->GetId() == id)
            return c.get();
    return nullptr;
}

CDataSetColumn* CReportHeaderData::MakeColumn(int32_t id)
{
    // An id has one column at most, so asking again returns the same one. New columns go to the
    // end, and pointers already handed out stay valid because the vector holds unique_ptrs.
    if (CDataSetColumn* c = FindColumn(id))
        return c;
    m_columns.push_back(std::make_unique<CDataSetColumn>(id));
    return m_columns.back().get();
}

// The parts that MoveTo and SetSize carry along with the header; the preparation table is not
// among them.
std::vector<CReportDataItemBase*> CReportHeaderData::Followers() const
{
    return {m_logo, m_topText, m_programTable, m_sampleTable, m_infoTable, m_commentTable, m_note};
}

void CReportHeaderData::SetCell0(int32_t n, const CStr& text)
{
    CDataSetColumn* c = MakeColumn(H(n));
    // Replaces the first cell instead of adding a row, so a header text can be set repeatedly.
    if (c->GetTexts().empty())
        c->AddText(text);
    else
        c->GetTexts()[0] = text;
}

void CReportHeaderData::SetHeaderText(const CStr& text) { m_topText->SetText(text); }

void CReportHeaderData::SetImageFile(const CStr& file) { m_logo->LoadImageFile(file); }

void CReportHeaderData::SetImageSize(double height, double width)
{
    // Centres the logo on 425, the middle of 75 to 775. A width of 2 and a height of 1 give half =
    // 100 and the rectangle 325, 25, 525, 125. A size that is NaN or too large comes out of Trunc
    // as 0.
    int32_t half = Trunc(50 * width);
    m_logo->SetRect(425 - half, 25, 425 + half, 25 + Trunc(100 * height), true);
}

void CReportHeaderData::SetProgramCell(const CStr& text)
{
    SetCell0(1, text);
    // The empty cell makes a second row, level with the second line that SetInstrumentCell may put
    // in column 2. Each call adds another one.
    GetHeaderColumn(1)->AddText(CStr());
}

void CReportHeaderData::SetInstrumentCell(const CStr& first, const CStr& serial, int unit, int port)
{
    CStr line;
    // An empty serial and a unit or port of 0 or less are left out, and each part present ends in
    // two spaces. Unit 2 with no serial and port 0 gives just the unit text and its spaces.
    if (!serial.IsEmpty())
        line.Append(CStr(wformat(CStr(TextSerial)) % serial)).Append(CStr(u"  "));
    if (unit > 0)
        line.Append(CStr(wformat(CStr(TextUnit)) % unit)).Append(CStr(u"  "));
    if (port > 0)
        line.Append(CStr(wformat(CStr(TextPort)) % port)).Append(CStr(u"  "));
    // With a first text the details go into a second row below it; without one they take the first
    // row themselves.
    if (!first.IsEmpty()) {
        SetCell0(2, first);
        GetHeaderColumn(2)->AddText(line);
    } else {
        SetCell0(2, line);
    }
}

void CReportHeaderData::SetPageCell(int number) { SetCell0(3, CStr(wformat(CStr(TextPage)) % number)); }

void CReportHeaderData::SetInfoCells(const CStr& label, const CStr& value)
{
    MakeColumn(H(5))->AddText(label);
    // The sample's file as a person reads it (a byte that is not UTF-8 as
    // U+FFFD); the report never uses it as a path.
    MakeColumn(H(6))->AddText(CStr(plat::ShownText(value.Text())));
}

void CReportHeaderData::SetSampleCell(const CStr& value, const CStr& label)
{
    // Fills the same two columns as SetInfoCells but takes the value first, and an empty label
    // falls back to the standard text. Each call adds a cell to both columns, which keeps label
    // and value in one row.
    MakeColumn(H(5))->AddText(label.IsEmpty() ? CStr(TextSampleLabel) : label);
    // The sample's file as a person reads it (a byte that is not UTF-8 as
    // U+FFFD); the report never uses it as a path.
    MakeColumn(H(6))->AddText(CStr(plat::ShownText(value.Text())));
}

void CReportHeaderData::AddInfoPair(const CStr& label, const CStr& value)
{
    // Pairs fill a row from left to right: the first call writes columns 7 and 8, the second 9 and
    // 10 and completes the row, the third starts the next row at 7. Once MaxInfoRows rows are
    // complete, further pairs are dropped silently.
    if (m_infoRows >= MaxInfoRows || m_pairIndex > 1)
        return;
    MakeColumn(H(7 + 2 * m_pairIndex))->AddText(label);
    MakeColumn(H(8 + 2 * m_pairIndex))->AddText(value);
    if (m_pairIndex == 0) {
        m_pairIndex = 1;
    } else {
        m_pairIndex = 0;
        ++m_infoRows;
    }
}

void CReportHeaderData::AddCommentLine(const CStr& text)
{
    // Lines beyond MaxCommentLines are dropped without a sign to the caller.
    if (m_commentLines >= MaxCommentLines)
        return;
    MakeColumn(H(11))->AddText(text);
    ++m_commentLines;
}

void CReportHeaderData::SetNoteLine(const CStr& text)
{
    // An empty text leaves the note as it was, so the introductory word does not appear alone.
    if (text.IsEmpty())
        return;
    m_note->SetText(CStr(CStr(CStr(TextNote), u" "), text));
}

void CReportHeaderData::SetPrepColumns(uint16_t n)
{
    m_prepColumns = n;
    // With n = 0 the loop does not run, so the division below has no zero divisor. The division
    // rounds down: 3 columns get 233 each, 699 in all.
    for (uint16_t k = 0; k < n; ++k) {
        CDataSetColumn* c = MakeColumn(FirstPrepColumn + k);
        STableColumnInfo* info =
            m_prepTable->AddColumn(k, CStr(wformat(u"TablePrepCol%d") % int(k)), c);
        info->columnWidth = 700 / n;
        info->flags = uint8_t((info->flags & ~STableColumnInfo::AlignRight) | STableColumnInfo::AlignCentered);
    }
}

void CReportHeaderData::AddPrepCell(int k, const CStr& text)
{
    // SetPrepColumns has to come first; until then m_prepColumns is 0 and every cell is refused.
    if (k < 0 || k >= m_prepColumns)
        return;
    MakeColumn(FirstPrepColumn + k)->AddText(text);
}

void CReportHeaderData::MoveTo(int32_t left, int32_t top, bool notify)
{
    // The offset must be taken before the base class changes m_rect. From left 75 to 100 it is 25,
    // which takes a logo at 325 to 350. Unsigned arithmetic makes extreme coordinates wrap instead
    // of overflowing a signed type.
    int32_t dx = int32_t(uint32_t(left) - uint32_t(m_rect.left));
    int32_t dy = int32_t(uint32_t(top) - uint32_t(m_rect.top));
    CReportDataItemBase::MoveTo(left, top, notify);
    for (CReportDataItemBase* item : Followers()) {
        const SReportRect& r = item->GetRect();
        item->MoveTo(int32_t(uint32_t(r.left) + uint32_t(dx)), int32_t(uint32_t(r.top) + uint32_t(dy)), true);
    }
}

void CReportHeaderData::SetSize(int32_t width, int32_t height, bool notify)
{
    CReportDataItemBase::SetSize(width, height, notify);
    // The parts take the header's new width but keep their own heights; the height given applies
    // to the header alone.
    for (CReportDataItemBase* item : Followers())
        item->SetSize(width, item->GetHeight(), true);
    NotifyViews(NReportHint::Resized);
}

void CReportHeaderData::Write(std::ostream& out) const
{
    WriteCommon(out);
    WriteVersion(out);
    NBinary::Put<uint16_t>(out, m_topTextShown);
    NBinary::Put<uint16_t>(out, m_logoShown);
    NBinary::Put<uint16_t>(out, m_prepColumns);
    // The columns go before the items because Read binds the tables to them.
    NBinary::Put<int32_t>(out, int32_t(m_columns.size()));
    for (const auto& c : m_columns)
        c->Write(out);
    for (const auto& item : m_subItems)
        item->Write(out);
}

void CReportHeaderData::Read(std::istream& in)
{
    BeginUpdate();
    ReadCommon(in);
    ReadVersion(in);
    uint16_t version = GetVersionRead();
    // An unsupported version leaves the constructed contents in place. The early return needs its
    // own EndUpdate to match BeginUpdate.
    if (!in || version < OldestVersion || version > NReportTag::HeaderVersion) {
        EndUpdate();
        return;
    }
    m_topTextShown = NBinary::Get<uint16_t>(in) == 1 ? 1 : 0;
    m_logoShown = NBinary::Get<uint16_t>(in) == 1 ? 1 : 0;
    // The preparation columns must exist before the column records are read. A fresh header has 11
    // columns, so with 3 preparation columns records 11 to 13, counted from 0, find a place;
    // otherwise they would be read and thrown away.
    if (version >= 19) {
        uint16_t prep = NBinary::Get<uint16_t>(in);
        // Every preparation column has a record of its own in the file.
        if (in && NReportStream::CheckCount(in, prep, MinColumnRecordBytes))
            SetPrepColumns(prep);
    }
    int32_t count = NBinary::Get<int32_t>(in);
    if (in && NReportStream::CheckCount(in, count, MinColumnRecordBytes)) {
        for (int32_t i = 0; i < count && in; ++i) {
            if (size_t(i) < m_columns.size()) {
                // The stored cells replace the constructed ones.
                m_columns[size_t(i)]->Clear();
                m_columns[size_t(i)]->Read(in);
            } else {
                // A record without a column of its own is still read, to bring the stream to the
                // next record and finally to the logo.
                CDataSetColumn scratch;
                scratch.Read(in);
            }
        }
    }
    m_logo->Read(in);
    m_topText->Read(in);
    m_programTable->Read(in);
    m_sampleTable->Read(in);
    m_infoTable->Read(in);
    // Later versions added parts at the end of the record: the comment table with 17, the note
    // with 18, the preparation table with 19. A stream of version 17 therefore ends after the
    // comment table, and the parts it lacks stay as constructed.
    if (version >= 17) {
        m_commentTable->Read(in);
        m_commentTable->BindColumns(m_columns);
    }
    if (version >= 18)
        m_note->Read(in);
    if (version >= 19) {
        m_prepTable->Read(in);
        m_prepTable->BindColumns(m_columns);
    }
    // Reading a table is followed by binding it to m_columns, whose cells have been filled above.
    m_programTable->BindColumns(m_columns);
    m_sampleTable->BindColumns(m_columns);
    m_infoTable->BindColumns(m_columns);
    EndUpdate();
}

void CReportHeaderData::WriteXml(pugi::xml_node& parent) const
{
    pugi::xml_node node = parent.append_child("header");
    for (const auto& item : m_subItems)
        item->WriteXml(node);
}

void CReportHeaderData::ExportToSheet(CSheetBuilder& sheet, uint64_t row, uint64_t column, uint64_t& rows,
                                      uint64_t& columns) const
{
    rows = 0;
    columns = 0;
    for (const auto& item : m_subItems) {
        uint64_t r = 0, c = 0;
        // Items are stacked downwards, each below the rows used so far: items of 1, 3 and 2 rows
        // start at row, row + 1 and row + 4, giving 6 rows. The width reported is that of the
        // widest item.
        item->ExportToSheet(sheet, row + rows, column, r, c);
        rows += r;
        columns = std::max(columns, c);
    }
}
