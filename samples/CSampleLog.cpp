/*
 * Keeps a list of timed log entries and coordinates its storage with other holders of the same
 * file through a hub. Entries before m_firstUnsaved are known to be stored and those from it on
 * are new here, and both reloading and saving rely on that boundary. A save first asks the hub; on
 * the answer 0 the file state decides whether the stored log is reread, the new entries put after
 * it and the whole written. Logs of version 2 keep their entries in separate chunks, which
 * CSampleLogSubset reads into the list of its owner.
 */
#include "samples/CSampleLog.h"

#include <algorithm>

#include "services/COptionKeyNotify.h"
#include "files/CSubsetFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "forms/CMMEditField.h"
#include "forms/CMMFormDialog.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportModel.h"
#include "reports/CReportTableData.h"
#include "reports/CReportTypeData.h"
#include "samples/CSampleLogCommentDlg.h"

namespace {
constexpr int kTextCommentEntry = 2035;
constexpr int kTextLogDate = 2036;
constexpr int kTextLogTime = 2037;
constexpr int kTextLogEntry = 2038;
constexpr int kTextLogTitle = 3313;
constexpr int kTextLogTitleAccounts = 3711;

// Null gives false, so a caller may look into the request once this has given true.
bool IsLogWriteRequest(const CBaseRequest* request)
{
    return request && request->m_code == CSampleLog::WriteRequestKind;
}
} // namespace

// ---- CSampleLogItem --------------------------------------------------------

CSampleLogItem::CSampleLogItem() { m_time.Clear(); }

CSampleLogItem::CSampleLogItem(const CTimeStamp& time, const CStr& text) : m_time(time), m_text(text) {}

void CSampleLogItem::SetDefaults()
{
    m_time.Clear();
    m_text.Empty();
}

bool CSampleLogItem::ReadBody(std::istream& in)
{
    m_time.Read(in);
    if (!in)
        return false;
    // The stream itself tells which form the text has: a string record, or a u16 count followed by
    // that many narrow characters. A count of 0 has no characters after it.
    if (IsStringRecord(in)) {
        m_text.Read(in);
    } else {
        const uint16_t n = NBinary::Get<uint16_t>(in);
        if (n == 0)
            m_text.Empty();
        else
            m_text.ReadNarrow(in, n);
    }
    return bool(in);
}

bool CSampleLogItem::WriteBody(std::ostream& out) const
{
    m_time.Write(out);
    m_text.Write(out);
    return bool(out);
}

// ---- CSampleLog ------------------------------------------------------------

CSampleLog::CSampleLog(CCoordSubset* sample) : CCoordSubset(sample)
{
    // Registration comes before the read, the same order ReadLog keeps for each chunk.
    RefreshRegistration();
    if (CSubsetFile* file = GetRootFile())
        ReadFromFile(file);
}

CSampleLog::~CSampleLog() = default;

// Listeners are kept and not told, so emptying the log for a reload does not call OnLogChanged.
void CSampleLog::SetDefaults()
{
    m_entries.clear();
    m_chunkCount = 0;
    m_reserved = 0;
    m_firstUnsaved = 0;
}

uint32_t CSampleLog::GetStreamSize() const
{
    // Version byte (1), reserved word (2) and the u32 entry count (4).
    uint32_t size = 7;
    for (const CSampleLogItem& item : m_entries)
        size += item.GetStreamSize();
    return size;
}

bool CSampleLog::Read(std::istream& in)
{
    // Version 0 is a stored form of its own.
    if (in.peek() != 0)
        return CDataContainer::Read(in);
    in.get();
    // Set before ReadBody, which chooses the layout by the stored version.
    m_version = 0;
    if (ReadBody(in))
        return true;
    SetDefaults();
    return false;
}

// The flag decides what becomes of an entry that fails. If the third of five is cut off, true
// keeps two entries, while false keeps those two and a blank third; the failed stream then ends
// the loop. Both give false.
bool CSampleLog::ReadEntries(std::istream& in, uint32_t count, bool stopAtFirstFailure)
{
    // Entries are read one at a time: a count never reserves room the
    // stream does not hold.
    for (uint32_t i = 0; i < count && in; ++i) {
        CSampleLogItem item;
        const bool ok = item.ReadBody(in);
        if (!ok)
            item.SetDefaults();
        if (!ok && stopAtFirstFailure)
            return false;
        m_entries.push_back(std::move(item));
    }
    return bool(in);
}

bool CSampleLog::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    m_entries.clear();
    m_chunkCount = 0;
    m_reserved = NBinary::Get<uint16_t>(in);
    // Up to version 1 the count is a u16, from version 3 on a u32.
    if (version <= 1) {
        const uint16_t count = NBinary::Get<uint16_t>(in);
        if (in)
            ReadEntries(in, count, false);
    } else if (version == 2) {
        // Only the number of chunks is stored here. The entries follow when ReadLog reads the
        // chunks, so the list is still empty when this method returns.
        m_chunkCount = NBinary::Get<uint16_t>(in);
    } else {
        const uint32_t count = NBinary::Get<uint32_t>(in);
        if (in)
            ReadEntries(in, count, false);
    }
    m_firstUnsaved = m_entries.size();
    return bool(in);
}

// Writes the entries as one flat list whatever form they were read from, so a log loaded from
// chunks is stored without a chunk count. The reserved word goes back as it was read.
bool CSampleLog::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, m_reserved);
    NBinary::Put<uint32_t>(out, uint32_t(m_entries.size()));
    for (const CSampleLogItem& item : m_entries)
        item.WriteBody(out);
    return bool(out);
}

uint16_t CSampleLog::ReadFromFile(CSubsetFile* file) { return ReadLog(file, true); }

uint16_t CSampleLog::ReadLog(CSubsetFile* file, bool askHolders)
{
    // The list is emptied before anything is read, so a caller that wants to keep entries has to
    // copy them first, as ReloadKeepingUnsaved does.
    SetDefaults();
    uint16_t ok = 0;
    if (IsOpen() && file) {
        ok = file->ReadSubset(this, askHolders);
        if (!ok)
            SetDefaults();
    }
    if (ok && GetStoredVersion() == 2) {
        // Chunks are read in index order because each one appends to this log's entries. A chunk
        // that fails ends the loop with result 0; the entries of the chunks before it stay in the
        // list and count as stored.
        for (uint16_t n = 0; n < m_chunkCount; ++n) {
            CSampleLogSubset chunk(this, n);
            chunk.RefreshRegistration();
            if (!chunk.ReadFromFile(file)) {
                ok = 0;
                break;
            }
        }
        m_firstUnsaved = m_entries.size();
    }
    return ok;
}

void CSampleLog::ReloadKeepingUnsaved()
{
    // The minimum keeps the start of the range inside the list should the boundary lie beyond its
    // end.
    std::vector<CSampleLogItem> unsaved(m_entries.begin() + std::ptrdiff_t(std::min(m_firstUnsaved, m_entries.size())),
                                        m_entries.end());
    std::vector<CSampleLogItem> held = m_entries;
    const size_t firstUnsaved = m_firstUnsaved;
    CSubsetFile* file = GetRootFile();
    // Tells a log that could not be read from one that was never stored. In the second case a
    // failed read is expected, and the unsaved entries simply go into the empty list.
    const bool storedBefore = file && file->GetDirectory() && file->GetDirectory()->Find(SubsetId).id != 0;
    if (!ReadLog(file, false) && storedBefore) {
        // The stored log could not be read again: what this holder had read
        // of it stays, so that a save does not drop the stored entries.
        m_entries = std::move(held);
        m_firstUnsaved = firstUnsaved;
        return;
    }
    // With 5 entries held, 3 of them stored, and 4 now in the file, the list becomes those 4 plus
    // the 2 unsaved, and the boundary moves to 4.
    const size_t stored = m_entries.size();
    for (CSampleLogItem& item : unsaved)
        m_entries.push_back(std::move(item));
    m_firstUnsaved = stored;
}

void CSampleLog::OnNotify(const HubKey& key, intptr_t argument)
{
    const auto* request = reinterpret_cast<const CBaseRequest*>(argument);
    // The key is compared first, so the argument is looked into as a request only when it came
    // under this log's own key. A write request ends here in every state and does not reach the
    // base class.
    if (key == GetOwnKey() && IsLogWriteRequest(request)) {
        const int32_t state = GetFileState();
        if (state == 4 || state == 8)
            ReloadKeepingUnsaved();
        return;
    }
    CCoordSubset::OnNotify(key, argument);
}

int CSampleLog::HandleRequest(const HubKey& key, CBaseRequest* request)
{
    const int base = CCoordSubset::HandleRequest(key, request);
    // The base result 2 means the request is still unanswered; any other result is final.
    if (base != 2)
        return base;
    if (key != GetOwnKey() || !IsLogWriteRequest(request))
        return 2;
    const int32_t state = GetFileState();
    // The answer 0 is the one that keeps WriteToFile from writing directly and sends it to
    // WriteByFileState.
    return state == 4 || state == 5 || state == 8 || state == 10 ? 0 : 1;
}

int CSampleLog::WriteToFile(CSubsetFile* file)
{
    if (!file || !m_hub)
        return 0;
    // Registered under the path of the file being written, which need not be the one this log was
    // opened from, so that the question goes out under that file's key.
    const HubKey key = m_hub->Register(this, SubsetId, file->GetFileSpec().GetFullPath(), 1);
    if (key.IsNull())
        return 0;
    CBaseRequest request(WriteRequestKind, WriteRequestKind, CBaseRequest::CarrierPlain);
    if (m_hub->Ask(this, key, &request) != 0) {
        // The boundary moves only after a successful write; otherwise the entries stay unsaved and
        // are carried over by the next reload.
        if (file->WriteSubset(this))
            m_firstUnsaved = m_entries.size();
    } else {
        WriteByFileState(file);
    }
    // The log's own registration must survive the save, so only a key made for another file is
    // given back.
    if (key != GetOwnKey())
        m_hub->Unregister(this, key);
    // Says that the save was attempted; 0 stands for no file, no hub or no key.
    return 1;
}

bool CSampleLog::WriteByFileState(CSubsetFile* file)
{
    const int32_t state = GetFileState();
    if (state == 4 || state == 10 || state == 8) {
        // Another holder writes the log: take its entries and keep ours
        // after them, so that none is lost.
        ReloadKeepingUnsaved();
        const bool ok = file->WriteSubset(this) != 0;
        if (ok)
            m_firstUnsaved = m_entries.size();
        return ok;
    }
    if (state == 5) {
        // The recording holder writes the log; the entries other holders
        // stored meanwhile stay in it.
        ReloadKeepingUnsaved();
        const bool ok = file->WriteSubset(this) != 0;
        if (ok)
            m_firstUnsaved = m_entries.size();
        // Tells the holders under the same key to reread: OnNotify reloads in states 4 and 8. The
        // request is a local object, so a receiver must not keep its address.
        if (!GetOwnKey().IsNull()) {
            CBaseRequest reread(WriteRequestKind, WriteRequestKind, CBaseRequest::CarrierPlain);
            m_hub->Notify(this, GetOwnKey(), reinterpret_cast<intptr_t>(&reread));
        }
        return ok;
    }
    // In any other state nothing is written and the entries remain unsaved.
    return false;
}

void CSampleLog::AddEntry(const CTimeStamp& time, const CStr& text)
{
    if (text.IsEmpty())
        return;
    // The boundary is left alone, so the new entry lies behind it and counts as unsaved.
    m_entries.emplace_back(time, text);
    // A listener may remove itself while told.
    const std::vector<CSampleLogNotify*> listeners = m_listeners;
    // Walks the copy but checks the live list before each call, as an earlier listener may have
    // removed a later one that no longer exists. A listener added meanwhile is first told at the
    // next entry.
    for (CSampleLogNotify* listener : listeners)
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            listener->OnLogChanged();
}

void CSampleLog::AddListener(CSampleLogNotify* listener)
{
    // Null and duplicates are ignored, so a listener is told once per entry and one RemoveListener
    // is enough.
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void CSampleLog::RemoveListener(CSampleLogNotify* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

bool CSampleLog::PromptAddComment(plat::Window* parent)
{
    CStr comment;
    CSampleLogCommentDlg dialog(parent, &comment);
    if (!dialog.RunModal())
        return false;
    // Tested before formatting, because the entry text around the comment could make the result
    // non-empty and AddEntry would then accept it.
    if (comment.IsEmpty())
        return false;
    AddEntry(CTimeStamp(), CStr(wformat(CStr(kTextCommentEntry)) % comment));
    return true;
}

std::unique_ptr<CReportColumnTable> CSampleLog::MakeLogTable(CReportTypeData* report, CReportDataItemBase* previous,
                                                             CReportModel& model)
{
    auto table = std::make_unique<CReportColumnTable>();
    table->Create(report, previous, CStr(GetLogReportTitleId()), 3, 75, 775, model);
    const int headings[3] = {kTextLogDate, kTextLogTime, kTextLogEntry};
    // Room for a date and a time on one line in every locale ("18 ديس, 2026",
    // "UTC 01:06:57 ص").
    const int32_t widths[3] = {130, 130, 440};
    for (int i = 0; i < 3; ++i) {
        table->SetHeading(i, CStr(headings[i]));
        if (STableColumnInfo* info = table->GetColumnInfo(i)) {
            info->columnWidth = widths[i];
            // Both alignment bits are cleared first, so the date and time columns end up centered
            // only and the entry column has neither bit.
            info->flags = uint8_t(info->flags & ~(STableColumnInfo::AlignCentered | STableColumnInfo::AlignRight));
            if (i < 2)
                info->flags |= STableColumnInfo::AlignCentered;
        }
    }
    return table;
}

CReportDataItemBase* CSampleLog::BuildReport(CReportTypeData* report, CReportModel& model,
                                             CReportDataItemBase* previous)
{
    std::unique_ptr<CReportColumnTable> table = MakeLogTable(report, previous, model);
    FillLogTable(*table);
    // Taken before Release, since the table object is destroyed on return while the item goes on
    // to the caller.
    CReportDataItemBase* item = table->GetTable();
    table->Release();
    return item;
}

void CSampleLog::FillLogTable(CReportColumnTable& table)
{
    // Clearing first lets the same table be filled again without doubling its rows.
    table.ClearColumns();
    if (m_entries.empty()) {
        // An empty log still gets one blank row.
        for (int i = 0; i < 3; ++i)
            table.AddText(i, CStr());
        return;
    }
    // Only the newest entries are shown: with five more than ReportRows, the first shown has index
    // 5. The comparison is needed because the unsigned subtraction would wrap for a shorter log.
    const size_t first = m_entries.size() > ReportRows ? m_entries.size() - ReportRows : 0;
    for (size_t i = first; i < m_entries.size(); ++i) {
        CTimeStamp time = m_entries[i].m_time;
        table.AddText(0, time.FormatLocaleDate());
        table.AddText(1, time.FormatLocaleTime());
        table.AddText(2, m_entries[i].m_text);
    }
}

// ---- CSampleLogSubset ------------------------------------------------------

CSampleLogSubset::CSampleLogSubset(CSampleLog* owner, uint16_t index)
    : CCoordSubset(static_cast<CCoordSubset*>(owner)), m_owner(owner), m_index(index)
{
}

// Answers as CSampleLog::HandleRequest does, but without comparing the key with its own.
int CSampleLogSubset::HandleRequest(const HubKey& key, CBaseRequest* request)
{
    const int base = CCoordSubset::HandleRequest(key, request);
    if (base != 2)
        return base;
    if (!IsLogWriteRequest(request))
        return 2;
    const int32_t state = GetFileState();
    return state == 4 || state == 5 || state == 8 || state == 10 ? 0 : 1;
}

bool CSampleLogSubset::ReadBody(std::istream& in)
{
    const uint16_t count = NBinary::Get<uint16_t>(in);
    if (!in)
        return false;
    // The entries go straight to the owner, which must outlive the chunk. Stopping at the first
    // failure keeps a blank entry out of the owner's list.
    return m_owner->ReadEntries(in, count, true);
}

int GetLogReportTitleId()
{
    // The option is asked at each call, so a table made after the switch has changed gets the
    // other title.
    return COptionKeyNotify::IsOptionSet(COptionKeyNotify::SwitchUserAccounts) ? kTextLogTitleAccounts : kTextLogTitle;
}
