/*
 * Keeps the settings shared by the sample kinds' report options: which reports are selected, the
 * title and picture heading them, and the overlay files. The selection is an array of kind codes
 * with a count, and the report list turns those codes into report type objects. InitReportList has
 * to fill that list before a read or a selection, because ids unknown to it are dropped or
 * refused. The settings themselves go through ReadBody and WriteBody, while ReadFromFile and
 * WriteToFile pass the same file on to the listed report types for their own subsets.
 */
#include "samples/CReportOptionsBase.h"

#include <string>

#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "reports/CReportParamTable.h"
#include "samples/CReportSelectDlg.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTextData.h"
#include "reports/CReportTypeBase.h"
#include "reports/CReportTypeData.h"

namespace {
constexpr int kTextDefaultOptionsName = 1898;
// Byte widths of the fixed narrow fields in older records. They are part of the file layout, and
// another width would shift the fields read after them.
constexpr int kOldDescriptionBytes = 41;
constexpr int kOldTitleBytes = 51;
constexpr int kOldGraphicFileBytes = 256;
constexpr int kOldOverlayNameBytes = 80;

// One text of the obsolete overlay block: a string record, or 80 narrow bytes.
void SkipOldOverlayText(std::istream& in)
{
    // The text is read only to move the stream past it. The form is tested anew for each text.
    CStr ignored;
    if (IsStringRecord(in))
        ignored.Read(in);
    else
        ignored.ReadNarrow(in, kOldOverlayNameBytes);
}
} // namespace

CReportOptionsBase::CReportOptionsBase(CCoordSubset* parent) : CCoordSubset(parent) {}

CReportOptionsBase::CReportOptionsBase(Hub* hub, const CFileSpec& file, int mode, int flags)
    : CCoordSubset(hub, file, mode, flags)
{
}

CReportOptionsBase::~CReportOptionsBase() = default;

void CReportOptionsBase::SetDefaults()
{
    // Only this object's own settings are reset here. The report types in the list get their
    // defaults in ReadFromFile when the file holds no subset for them.
    ClearSelection();
    m_description = CStr(kTextDefaultOptionsName);
    m_titleText.Empty();
    m_titleFlag = 1;
    m_graphicFlag = 1;
    m_reductionFlag = 0;
    m_graphicFile = GetDefaultGraphicFile();
    m_bitmapHeight = DBitmapHeight();
    m_bitmapWidth = DBitmapWidth();
    m_overlays.SetDefaults();
}

uint32_t CReportOptionsBase::GetStreamSize() const
{
    // The fixed fields are three u16 and i16 pairs (base version and count, reduction flag and
    // reserved word, two flags) with 12 bytes, 30 ids with 60 and two doubles with 16, together
    // 88. The version byte in front of the body makes 89. A new fixed field in WriteBody must be
    // added here too.
    return 89 + uint32_t(m_description.GetStreamSize() + m_titleText.GetStreamSize() + m_graphicFile.GetStreamSize()) +
           m_overlays.GetStreamSize();
}

bool CReportOptionsBase::ReadBody(std::istream& in)
{
    // A version byte of 2 or less means that no base version was stored. Base is then 0 and takes
    // the oldest branch at each test below.
    const uint16_t base = GetStoredVersion() > 2 ? NBinary::Get<uint16_t>(in) : 0;
    uint16_t count = NBinary::Get<uint16_t>(in);
    // The 30 slots are stored whatever the count is, so they are read in full and the count is
    // limited afterwards: a stored 35 becomes 30.
    for (uint16_t& id : m_selection)
        id = NBinary::Get<uint16_t>(in);
    m_count = count > MaxSelected ? MaxSelected : count;
    if (base > 1) {
        m_description.Read(in);
        m_titleText.Read(in);
    } else {
        m_description.ReadNarrow(in, kOldDescriptionBytes);
        m_titleText.ReadNarrow(in, kOldTitleBytes);
    }
    m_reductionFlag = NBinary::Get<int16_t>(in);
    // The reserved word, which WriteBody stores as 0, has to be consumed to keep the stream in
    // step.
    NBinary::Get<uint16_t>(in);
    if (base != 0) {
        m_titleFlag = NBinary::Get<uint16_t>(in);
        m_graphicFlag = NBinary::Get<uint16_t>(in);
        if (base > 1)
            m_graphicFile.Read(in);
        else
            m_graphicFile.ReadNarrow(in, kOldGraphicFileBytes);
        m_bitmapHeight = DBitmapHeight(NBinary::GetDouble(in));
        m_bitmapWidth = DBitmapWidth(NBinary::GetDouble(in));
    } else {
        m_titleFlag = 1;
        m_graphicFlag = 1;
        m_graphicFile = GetDefaultGraphicFile();
        m_bitmapHeight = DBitmapHeight();
        m_bitmapWidth = DBitmapWidth();
    }
    m_overlays.Read(in);
    if (base < 3)
        SkipOldOverlayBlock(in);
    // This runs before the ids are checked, so that a derived class which renumbers them, for
    // instance with OffsetSelectedIds, has its new ids tested and not the old ones.
    if (base < 2)
        OnUpgrade();
    // Ids the report list no longer offers are dropped; the others keep order.
    for (uint16_t i = 0; i < m_count;) {
        // With an empty report list no id is found and the whole selection is dropped, so the list
        // must be filled before the read.
        if (m_reportList.FindIndex(m_selection[i]) >= 0) {
            ++i;
            continue;
        }
        // For ids {4, 9, 6} with 9 unknown, 6 moves to slot 1 and the count falls to 2. The index
        // stays at 1, so the id moved in is tested as well.
        for (uint16_t k = i; k + 1 < m_count; ++k)
            m_selection[k] = m_selection[k + 1];
        --m_count;
    }
    return bool(in);
}

void CReportOptionsBase::SkipOldOverlayBlock(std::istream& in)
{
    // The block is one byte, a u16 count, another u16, one text and then as many further texts as
    // the count says. A count of 2 therefore means three texts.
    NBinary::Get<uint8_t>(in);
    const uint16_t n = NBinary::Get<uint16_t>(in);
    NBinary::Get<uint16_t>(in);
    if (!in)
        return;
    SkipOldOverlayText(in);
    // Testing the stream in each round ends the loop at the first failed read, however large the
    // count is.
    for (uint16_t i = 0; i < n && in; ++i)
        SkipOldOverlayText(in);
}

bool CReportOptionsBase::WriteBody(std::ostream& out) const
{
    // The newest layout is written whatever version was read. The order of the fields must match
    // the branches of ReadBody for base version 3.
    NBinary::Put<uint16_t>(out, BaseVersion);
    NBinary::Put<uint16_t>(out, m_count);
    for (uint16_t id : m_selection)
        NBinary::Put<uint16_t>(out, id);
    m_description.Write(out);
    m_titleText.Write(out);
    NBinary::Put<int16_t>(out, m_reductionFlag);
    NBinary::Put<uint16_t>(out, 0);
    NBinary::Put<uint16_t>(out, m_titleFlag);
    NBinary::Put<uint16_t>(out, m_graphicFlag);
    m_graphicFile.Write(out);
    NBinary::PutDouble(out, m_bitmapHeight.GetValue());
    NBinary::PutDouble(out, m_bitmapWidth.GetValue());
    m_overlays.Write(out);
    return bool(out);
}

// --- selection -----------------------------------------------------------------------

void CReportOptionsBase::SelectReport(uint16_t id)
{
    // A repeated id, a thirty-first id and an id the list does not know are ignored without a
    // message, so a caller that must know the outcome has to ask IsReportSelected.
    if (IsReportSelected(id) || m_count >= MaxSelected)
        return;
    if (m_reportList.FindIndex(id) < 0)
        return;
    m_selection[m_count++] = id;
}

void CReportOptionsBase::DeselectReport(uint16_t id)
{
    for (uint16_t i = 0; i < m_count; ++i) {
        if (m_selection[i] != id)
            continue;
        // With {5, 7, 9} and id 7, the count becomes 2, 9 moves to slot 1 and the slots from 2 on
        // are zeroed. Counting down first keeps k + 1 at 29 or below, inside the array.
        --m_count;
        for (uint16_t k = i; k < m_count; ++k)
            m_selection[k] = m_selection[k + 1];
        for (uint16_t k = m_count; k < MaxSelected; ++k)
            m_selection[k] = 0;
        return;
    }
}

void CReportOptionsBase::ClearSelection()
{
    m_count = 0;
    m_selection.fill(0);
}

int CReportOptionsBase::IsReportSelected(uint16_t id) const
{
    for (uint16_t i = 0; i < m_count; ++i)
        if (m_selection[i] == id)
            return 1;
    return 0;
}

bool CReportOptionsBase::IsSelectedAt(uint16_t index) const
{
    CReportTypeBase* type = m_reportList.GetAt(index);
    if (!type)
        return false;
    // The comparison is by object and not by code: when two entries of the list share a kind code,
    // only the first of them counts as selected.
    for (uint16_t i = 0; i < m_count; ++i)
        if (m_reportList.FindById(m_selection[i]) == type)
            return true;
    return false;
}

CReportTypeBase* CReportOptionsBase::GetSelectedReport(int n)
{
    // n is counted down only on selected rows. With rows 1 and 4 selected, n = 0 answers row 1 and
    // n = 1 answers row 4; a negative n or one past the last gives null.
    for (uint16_t i = 0; i < m_reportList.GetCount(); ++i)
        if (IsSelectedAt(i) && n-- == 0)
            return m_reportList.GetAt(i);
    return nullptr;
}

int CReportOptionsBase::CountActiveSelectedReports() const
{
    int count = 0;
    // IsSelectedAt is false for a null entry, so IsEnabled is not reached through a null pointer.
    for (uint16_t i = 0; i < m_reportList.GetCount(); ++i)
        if (IsSelectedAt(i) && m_reportList.GetAt(i)->IsEnabled())
            ++count;
    return count;
}

void CReportOptionsBase::OffsetSelectedIds(int16_t delta)
{
    for (uint16_t i = 0; i < m_count; ++i)
        m_selection[i] = uint16_t(m_selection[i] + delta);
}

void CReportOptionsBase::InitReportList(const CReportListBase& source, CCoordSubset* owner)
{
    m_reportList.Instantiate(source, owner);
}

bool CReportOptionsBase::EditModal(plat::Window* parent)
{
    // The dialog writes ticks into this object as they are made, not when it ends with OK.
    CReportSelectDlg dialog(parent, this);
    return dialog.RunModal();
}

void CReportOptionsBase::SetGraphic(int flag, const DBitmapWidth& width, const DBitmapHeight& height,
                                    const CStr& file)
{
    // Only the low byte of the flag is kept, so 256 counts as off.
    m_graphicFlag = uint8_t(flag & 0xFF);
    m_bitmapWidth = width;
    m_bitmapHeight = height;
    m_graphicFile = file;
}

CStr CReportOptionsBase::GetOverlayFile(uint16_t n) const
{
    return n < OverlayList::MaxFiles ? m_overlays.GetFileName(n) : CStr();
}

// --- files ---------------------------------------------------------------------------

uint16_t CReportOptionsBase::ReadFromFile(CSubsetFile* file)
{
    if (!CCoordSubset::ReadFromFile(file))
        return 0;
    // The subset ids found in the file decide how a report type is filled: a stored one is read,
    // an absent one gets its defaults. The first failing read ends the loop with 0 and leaves the
    // later types as they were.
    const std::set<uint16_t> ids = file->GetSubsetIds();
    for (uint16_t i = 0; i < m_reportList.GetCount(); ++i) {
        CReportTypeBase* type = m_reportList.GetAt(i);
        if (!type)
            continue;
        if (ids.count(type->GetSubsetId())) {
            if (!type->ReadFromFile(file))
                return 0;
        } else {
            type->SetDefaults();
        }
    }
    return 1;
}

int CReportOptionsBase::WriteToFile(CSubsetFile* file)
{
    if (!CCoordSubset::WriteToFile(file))
        return 0;
    for (uint16_t i = 0; i < m_reportList.GetCount(); ++i)
        if (CReportTypeBase* type = m_reportList.GetAt(i))
            if (!type->WriteToFile(file))
                return 0;
    return 1;
}

// --- report --------------------------------------------------------------------------

CReportDataItemBase* CReportOptionsBase::AddOptionsReport(CReportTypeData* report, CReportModel& model,
                                                          bool titleShown, CReportDataItemBase* previous)
{
    CReportParamTable table;
    CReportParamTable::Create(table, titleShown, report, previous, CStr(), 75, 775, model);
    table.AddRowId(1894, m_description);
    table.AddYesNoRow(1899, m_titleFlag != 0);
    if (m_titleFlag)
        table.AddRowId(1895, m_titleText);
    table.AddYesNoRow(1900, m_graphicFlag != 0);
    if (m_graphicFlag) {
        table.AddRowId(1901, m_graphicFile);
        table.AddValueWithUnitsRow(CStr(1902), m_bitmapHeight);
        table.AddValueWithUnitsRow(CStr(1903), m_bitmapWidth);
    }
    AddOptionRows(table);
    for (int n = 0; n < OverlayList::MaxFiles; ++n) {
        CStr file = m_overlays.GetFileName(n);
        if (!file.IsEmpty())
            table.AddRowId(1896, file);
    }
    // The table item is fetched before Release and becomes the anchor for the lines below. If no
    // table was made, the previous item takes its place.
    CReportDataItemBase* last = table.GetTable() ? table.GetTable() : previous;
    table.Release();
    if (!report)
        return last;
    for (uint16_t i = 0; i < m_reportList.GetCount(); ++i) {
        CReportTypeBase* type = m_reportList.GetAt(i);
        if (!type)
            continue;
        CReportTextData* line = report->AddTextItem();
        if (!line)
            break;
        if (last)
            line->LinkTo(last, 6);
        else
            line->ClearLinks();
        line->SetTextPending(1);
        line->SetHeightForLines(1);
        line->SetRect(30, 0, 775, 25, false);
        const bool selected = IsReportSelected(type->GetKindCode()) != 0;
        line->SetText(CStr(wformat(u"        %s: %s") % type->GetName() % CStr(selected ? 1480 : 1481)));
        last = line;
        // A selected type puts its section directly under its own line, and the next line is
        // linked to what that section answered. A null answer leaves the line itself as the
        // anchor.
        if (selected)
            if (void* added = type->AddReportSection(report, &model, last))
                last = static_cast<CReportDataItemBase*>(added);
    }
    return last;
}

// --- meta description ----------------------------------------------------------------

void CReportOptionsBase::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    CReportListBase::RegisterMeta();
    OverlayList::RegisterMeta();
    using namespace NMeta;
    using R = CReportOptionsBase;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto pair = [&](int a, int b) { return MakeLabelParenthesized(id(a), id(b)); };
    auto number16 = IntegerVisit<uint16_t>([](long long v) { return CStr(std::to_string(v)); });
    RegisterMetaType<R>(
        LabelFunction(),
        {
            MakeMemberEntry(number16, pair(3562, 3560), OffsetOf<R, uint16_t>(&R::m_count)),
            MakeMemberEntry(ArrayVisit(MaxSelected, sizeof(uint16_t), number16,
                                       [](size_t i) { return CStr(std::to_string(i + 1)); }),
                            pair(3562, 3561), OffsetOf<R, std::array<uint16_t, MaxSelected>>(&R::m_selection)),
            MakeMemberEntry(StringVisit(), id(3531), OffsetOf<R, CStr>(&R::m_description)),
            MakeMemberEntry(StringVisit(), id(3554), OffsetOf<R, CStr>(&R::m_titleText)),
            MakeMemberEntry(IntegerVisit<int16_t>([](long long v) { return CStr(std::to_string(v)); }), id(3555),
                            OffsetOf<R, int16_t>(&R::m_reductionFlag)),
            MakeMemberEntry(BoolVisit<uint16_t>(), pair(3554, 3526), OffsetOf<R, uint16_t>(&R::m_titleFlag)),
            MakeMemberEntry(BoolVisit<uint16_t>(), pair(3556, 3526), OffsetOf<R, uint16_t>(&R::m_graphicFlag)),
            MakeMemberEntry(StringVisit(), id(3556), OffsetOf<R, CStr>(&R::m_graphicFile)),
            MakeMemberEntry(FormattedVisit<double>(), pair(3556, 3557), OffsetOf<R, DBitmapHeight>(&R::m_bitmapHeight)),
            MakeMemberEntry(FormattedVisit<double>(), pair(3556, 3558), OffsetOf<R, DBitmapWidth>(&R::m_bitmapWidth)),
            MakeMemberEntry(NestedVisit<OverlayList>(), id(3559), OffsetOf<R, OverlayList>(&R::m_overlays)),
            MakeMemberEntry(NestedVisit<CReportListBase>(), id(3564), OffsetOf<R, CReportListBase>(&R::m_reportList)),
        });
}
