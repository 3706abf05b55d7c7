/*
 * Keeps a named, ordered list of script reports and stores it in two parts: a small record with
 * the name and a segment id, and a separate segment with the list itself. A read takes the record
 * first, because the id found there opens the segment; version 1 records carry the list inline
 * instead. A write needs the list stored first, since that yields the id the record holds. For a
 * settings printout, the options add a table of their own and then let the reports extend the same
 * chain of items.
 */
#include "scripts/CScrReportOpt.h"

#include <sstream>
#include <string>

#include "files/CFileManager.h"
#include "files/CSeqFileSegment.h"
#include "files/CSubsetFile.h"
#include "files/RecordSegmentWrite.h"
#include "foundation/BinaryIO.h"
#include "numeric/StreamRoom.h"
#include "reports/CReportModel.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "scripts/ScrStatCommon.h"

namespace NScrReportOptText {
const char16_t* const DefaultName = u"Script Test Report Options";
enum : int { SettingsTitle = 2073, NameLabel = 2074 };
constexpr size_t ListReadPiece = 1024;
constexpr size_t ListWriteBuffer = 1024;
// The smallest stored report: its kind and its version byte.
constexpr uint64_t SmallestReport = 3;
} // namespace NScrReportOptText

// --- the list ------------------------------------------------------------------------------------------

CScrRptList::~CScrRptList() = default;

// One version byte and the 16-bit count make 3; each report then adds its 16-bit kind and its own
// size. One log report whose name takes 20 bytes gives 3 + 2 + (20 + 3) = 28. The sum has to
// follow WriteBody.
uint32_t CScrRptList::GetStreamSize() const
{
    uint32_t size = 3;
    for (const auto& report : m_reports)
        size += 2 + report->GetStreamSize();
    return size;
}

bool CScrRptList::ReadBody(std::istream& in)
{
    const uint16_t count = NBinary::Get<uint16_t>(in);
    // A count of 500 needs at least 1500 bytes, so a damaged count is refused here, before the
    // present list is cleared.
    if (!in || !NStreamRoom::HasRoomFor(in, count, NScrReportOptText::SmallestReport))
        return false;
    m_reports.clear();
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t kind = NBinary::Get<uint16_t>(in);
        std::unique_ptr<CScrRpt> report = in ? MakeScriptReport(kind, m_family) : nullptr;
        // Just a kind precedes a report, with no length, so one of an unknown kind cannot be
        // skipped: the whole list is dropped and the read fails.
        if (!report || !report->Read(in)) {
            m_reports.clear();
            return false;
        }
        m_reports.push_back(std::move(report));
    }
    return bool(in);
}

bool CScrRptList::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, uint16_t(m_reports.size()));
    for (const auto& report : m_reports) {
        NBinary::Put<uint16_t>(out, report->GetReportKind());
        if (!report->Write(out))
            return false;
    }
    return bool(out);
}

void CScrRptList::RemoveAt(uint16_t index)
{
    if (index < m_reports.size())
        m_reports.erase(m_reports.begin() + index);
}

void CScrRptList::InsertAt(std::unique_ptr<CScrRpt> report, uint16_t index)
{
    // An index equal to the count appends. The limit is 65535 reports because WriteBody stores the
    // count in 16 bits. A refused report is destroyed with the parameter.
    if (!report || index > m_reports.size() || m_reports.size() >= 0xFFFF)
        return;
    m_reports.insert(m_reports.begin() + index, std::move(report));
}

void CScrRptList::SwapAt(uint16_t a, uint16_t b)
{
    if (a < m_reports.size() && b < m_reports.size())
        std::swap(m_reports[a], m_reports[b]);
}

int CScrRptList::InsertCopies(const CScrRptList& other, uint16_t index)
{
    // With 3 reports, an index of 9 becomes 3, and the copies land at 3, 4 and so on in the other
    // list's order.
    uint16_t at = index > m_reports.size() ? uint16_t(m_reports.size()) : index;
    int inserted = 0;
    for (const auto& report : other.m_reports) {
        if (m_reports.size() >= 0xFFFF)
            break;
        InsertAt(report->Clone(), at++);
        ++inserted;
    }
    return inserted;
}

uint16_t CScrRptList::CountSelected() const
{
    uint16_t n = 0;
    for (const auto& report : m_reports)
        n += report->IsSelected() ? 1 : 0;
    return n;
}

CReportDataItemBase* CScrRptList::AddSettingsToReport(CReportTypeData* parent, CReportModel& model,
                                                      CReportDataItemBase* previous)
{
    // An empty list hands previous back unchanged, so the caller's chain stays whole.
    CReportDataItemBase* last = previous;
    for (const auto& report : m_reports)
        last = report->AddSettingsToReport(parent, model, last);
    return last;
}

// --- the options -------------------------------------------------------------------------------------

CScrReportOpt::CScrReportOpt(uint32_t family, CCoordSubset* parent)
    : CCoordSubset(parent), m_family(family), m_list(family)
{
    // Defaults come first because they reset the fields that the read then fills. The read waits
    // for this constructor body: during the base constructor, virtual calls would not reach this
    // class, and m_family, which GetSubsetId needs, is not set yet.
    SetDefaults();
    ReadAfterAttach();
}

CScrReportOpt::CScrReportOpt(uint32_t family, Hub* hub, const CFileSpec& fileSpec, int mode)
    : CCoordSubset(hub, fileSpec, mode, 1), m_family(family), m_list(family)
{
    SetDefaults();
    ReadAfterAttach();
}

CScrReportOpt::~CScrReportOpt() = default;

void CScrReportOpt::ReadAfterAttach()
{
    AttachAndRead();
    if (CSubsetFile* root = GetRootFile())
        ReadFromFile(root);
}

void CScrReportOpt::SetDefaults()
{
    m_name = CStr(NScrReportOptText::DefaultName);
    m_list.Clear();
    m_segmentId = 0;
}

bool CScrReportOpt::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    if (version >= 3)
        m_name.Read(in);
    else
        m_name = ReadNarrowField(in, OldNameBytes);
    // In version 1 the list follows the name inside the record, so there is no segment and the id
    // is 0. From version 2 on the record ends with the id, and ReadFromFile fetches the list.
    if (version == 1) {
        m_segmentId = 0;
        return in && m_list.Read(in);
    }
    m_segmentId = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CScrReportOpt::WriteBody(std::ostream& out) const
{
    m_name.Write(out);
    NBinary::Put<uint16_t>(out, m_segmentId);
    return bool(out);
}

int CScrReportOpt::ReleaseSegment(CSubsetFile* file)
{
    // Id 0 stands for no segment. The id is reset even without a file, so a later ReadList returns
    // false instead of opening a freed segment.
    if (m_segmentId != 0 && file)
        file->DeleteSubset(m_segmentId);
    m_segmentId = 0;
    return 1;
}

bool CScrReportOpt::ReadList(CSubsetFile* file)
{
    if (!file || m_segmentId == 0)
        return false;
    CBaseMMI* owner = file == GetRootFile() ? static_cast<CBaseMMI*>(GetRoot()) : this;
    CSeqFileSegmentPtr segment = file->OpenReadSegment(owner, m_segmentId, true);
    if (!segment->GetStatus().IsGood())
        return false;
    // The list checks its counts against the bytes left, which a segment
    // stream cannot tell: the segment is taken into memory first.
    std::string bytes;
    {
        CSeqSegmentStreambuff buffer(segment, CSeqSegmentStreambuff::Reader, NScrReportOptText::ListReadPiece);
        char piece[NScrReportOptText::ListReadPiece];
        while (std::streamsize n = buffer.sgetn(piece, sizeof piece))
            bytes.append(piece, size_t(n));
    }
    std::istringstream in(bytes, std::ios::binary);
    return m_list.Read(in);
}

bool CScrReportOpt::WriteList(CSubsetFile* file)
{
    if (!file)
        return false;
    CSeqFileSegmentPtr segment = file->OpenWriteSegment(GetRoot(), SegmentBase);
    if (!segment->GetStatus().IsGood())
        return false;
    // WriteBody stores this id, so the record has to be written after the list. If the segment
    // cannot be opened, the earlier id stays.
    m_segmentId = segment->GetId();
    CSeqSegmentStreambuff buffer(segment, CSeqSegmentStreambuff::Writer, NScrReportOptText::ListWriteBuffer);
    std::ostream out(&buffer);
    bool ok = m_list.Write(out);
    // Pushes the bytes still buffered into the segment, so that a late failure shows in the stream
    // state tested next.
    out.flush();
    return ok && bool(out);
}

uint16_t CScrReportOpt::ReadFromFile(CSubsetFile* file)
{
    // Reading another file's record replaces m_segmentId with the id valid there, which ReadList
    // needs. If these options hold 1100 and the other record says 1105, the list is read from 1105
    // and 1100 is put back.
    const uint16_t held = m_segmentId;
    uint16_t ok = CCoordSubset::ReadFromFile(file);
    if (ok && GetStoredVersion() >= 2 && !ReadList(file))
        ok = 0;
    // Options read from another file go on with their own segment.
    if (file != GetRootFile())
        m_segmentId = held;
    return ok;
}

int CScrReportOpt::WriteToFile(CSubsetFile* file)
{
    if (!file)
        return 0;
    int result = WriteRecordWithSegment(
                     file, file == GetRootFile(), m_segmentId, [&] { return WriteList(file); },
                     [&] { return CCoordSubset::WriteToFile(file) != 0; })
                     ? 1
                     : 0;
    if (!GetParent()) {
        if (CFileManager* manager = GetManager())
            file->SetAttributeText(0, manager->GetTypeName(GetSubsetId()));
        file->SetAttributeText(2, CStr(u"ROpts"));
        file->SetAttributeText(4, m_name);
        file->CommitAttributes();
    }
    return result;
}

void* CScrReportOpt::AddReportSection(void* context, void* model, void* previous)
{
    if (!context || !model)
        return previous;
    // The casts rely on the caller passing exactly these pointer types as void*; the returned item
    // can be passed in again as previous.
    auto* report = static_cast<CReportTypeData*>(context);
    auto& reportModel = *static_cast<CReportModel*>(model);
    CReportDataItemBase* last = static_cast<CReportDataItemBase*>(previous);
    CReportParamTable table;
    // The edges 75 and 775 match Left and Right in CScrRpt.cpp, so this table lines up with those
    // of the reports below it.
    CreateChainedParamTable(table, report, last, CStr(NScrReportOptText::SettingsTitle), 75, 775, reportModel);
    table.SetSplit(0.5);
    table.AddRowId(NScrReportOptText::NameLabel, m_name);
    last = table.GetTable();
    table.Release();
    return m_list.AddSettingsToReport(report, reportModel, last);
}
