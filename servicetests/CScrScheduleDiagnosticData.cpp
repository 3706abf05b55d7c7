/*
 * Holds a four-entry diagnostic schedule, stores it as one binary record and answers whether an
 * entry is due. Open fills it from its file or writes a first record, and Save writes it again;
 * ReadBody and WriteBody must agree field by field, and GetStreamSize must follow them. The due
 * rules run in CScheduledDiagnosticsStart on a copy made by ToStartSchedule, and only the done
 * flags are taken back from such a copy.
 */
#include "servicetests/CScrScheduleDiagnosticData.h"

#include "files/CFileSubsystem.h"
#include "files/CFileSelectorInfo.h"
#include "foundation/BinaryIO.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfigBase.h"
#include "platform/os/LocalTime.h"
#include "servicetests/CScrSchedDiagDlg.h"

namespace scr_schedule_data {
constexpr int kCompactPathChars = 54;
constexpr int kResultFolderKind = 4;
constexpr int kTextScheduleWriteFailed = 2062;

// The same four values the dialog's combo offers; ReadBody rejects a record with others.
bool ValidMinutes(uint16_t m) { return m == 15 || m == 30 || m == 45 || m == 60; }
} // namespace scr_schedule_data

using namespace scr_schedule_data;

CScrScheduleDiagnosticData::CScrScheduleDiagnosticData(Hub* hub, std::shared_ptr<CInstConfigBase> unit)
    : CCoordSubset(hub), m_unit(std::move(unit))
{
    SetDefaults();
}

CScrScheduleDiagnosticData::CScrScheduleDiagnosticData(Hub* hub, const CFileSpec& file,
                                                       std::shared_ptr<CInstConfigBase> unit)
    : CCoordSubset(hub, file, 4, 0), m_unit(std::move(unit)), m_file(file)
{
    SetDefaults();
}

CScrScheduleDiagnosticData::~CScrScheduleDiagnosticData() = default;

int64_t CScrScheduleDiagnosticData::DefaultWindowTime() { return plat::CalendarTimeOf(1971, 1, 1, 0, 0, 0); }

uint32_t CScrScheduleDiagnosticData::GetFamily() const { return 0; }

void CScrScheduleDiagnosticData::SetDefaults()
{
    for (int i = 0; i < EntryCount; ++i)
        ResetEntry(i);
    m_selected = Monthly;
    m_weekday = 0;
    m_monthDay = 0;
}

// Entry clamps the index, so -1 resets entry 0 and 7 resets entry 3. Start and end come out equal.
void CScrScheduleDiagnosticData::ResetEntry(int index)
{
    SEntry& e = Entry(index);
    e = SEntry();
    e.start = e.end = DefaultWindowTime();
}

// Only scripts count; a changed window, prompt or day still leaves the schedule empty.
bool CScrScheduleDiagnosticData::IsEmpty() const
{
    for (const SEntry& e : m_entries)
        if (!e.scripts.empty())
            return false;
    return true;
}

// Each entry takes 26 bytes besides its files: two 8-byte times, a 4-byte count and three 2-byte
// values. The closing 8 are the selection and the two days. With no scripts the result is 1 + 4 *
// 26 + 8 = 113.
uint32_t CScrScheduleDiagnosticData::GetStreamSize() const
{
    uint32_t size = 1;
    for (const SEntry& e : m_entries) {
        size += 26;
        for (const CFileSpec& f : e.scripts)
            size += f.GetStreamSize();
    }
    return size + 8;
}

bool CScrScheduleDiagnosticData::ReadBody(std::istream& in)
{
    // Read into a copy: a damaged record leaves the schedule as it was.
    std::array<SEntry, EntryCount> entries;
    for (SEntry& e : entries) {
        e.start = NBinary::Get<int64_t>(in);
        e.end = NBinary::Get<int64_t>(in);
        const int32_t count = NBinary::Get<int32_t>(in);
        // Checked before the loop, so a damaged count cannot set off a huge read.
        if (!in || count < 0 || count > MaxScripts)
            return false;
        for (int32_t i = 0; i < count; ++i) {
            CFileSpec f;
            if (!f.Read(in) || !in)
                return false;
            e.scripts.push_back(f);
        }
        e.prompt = NBinary::Get<uint16_t>(in);
        e.promptMinutes = NBinary::Get<uint16_t>(in);
        e.done = NBinary::Get<uint16_t>(in);
        if (!in || e.prompt > 1 || !ValidMinutes(e.promptMinutes) || e.done > 1)
            return false;
    }
    const int32_t selected = NBinary::Get<int32_t>(in);
    const uint16_t weekday = NBinary::Get<uint16_t>(in);
    const uint16_t monthDay = NBinary::Get<uint16_t>(in);
    if (!in || selected < 0 || selected > 3 || weekday > 6 || monthDay > 30)
        return false;
    // Reached only when all the checks have passed, so the members change together or not at all.
    m_entries = std::move(entries);
    m_selected = selected;
    m_weekday = weekday;
    m_monthDay = monthDay;
    return true;
}

bool CScrScheduleDiagnosticData::WriteBody(std::ostream& out) const
{
    for (const SEntry& e : m_entries) {
        NBinary::Put<int64_t>(out, e.start);
        NBinary::Put<int64_t>(out, e.end);
        NBinary::Put<int32_t>(out, int32_t(e.scripts.size()));
        for (const CFileSpec& f : e.scripts)
            f.Write(out);
        NBinary::Put<uint16_t>(out, e.prompt);
        NBinary::Put<uint16_t>(out, e.promptMinutes);
        NBinary::Put<uint16_t>(out, e.done);
    }
    NBinary::Put<int32_t>(out, m_selected);
    NBinary::Put<uint16_t>(out, m_weekday);
    NBinary::Put<uint16_t>(out, m_monthDay);
    // Stream errors stay set, so one test at the end covers the stream failures above.
    return bool(out);
}

bool CScrScheduleDiagnosticData::Open()
{
    // Asked before attaching, since the answer decides below between reading a record and writing
    // a first one.
    const bool existed = m_file.FileExists();
    SetDefaults();
    AttachAndRead();
    bool ok = IsOpen();
    if (ok && existed) {
        // A damaged record reads as nothing: the defaults stay.
        ok = ReadFrom(CFileSpec(), 3);
        if (!ok)
            SetDefaults();
    } else if (ok) {
        ok = WriteTo(CFileSpec());
    }
    if (!ok)
        CUserMessage().Note(CStr(wformat(CStr(TextNotOpened)) % m_file.GetCompactPath(kCompactPathChars)));
    return ok;
}

bool CScrScheduleDiagnosticData::Save()
{
    // A schedule made without a file ends here without a message.
    if (m_file.IsEmpty())
        return false;
    if (IsOpen() && WriteTo(CFileSpec()))
        return true;
    // (A disk told full already is not told again.)
    if (CLogger::Get().IsFullDiskToldBefore(GetFileError(), m_file.GetNativePath()))
        return false;
    const CStr path = m_file.GetCompactPath(kCompactPathChars);
    CUserMessage().Error(CStr(CStr(kTextScheduleWriteFailed), CStr(CStr(u" "), path)));
    return false;
}

// The dialog changes this object directly; nothing is written to the file here, which is left to
// Save.
bool CScrScheduleDiagnosticData::Edit(plat::Window* parent)
{
    CScrSchedDiagDlg dialog(this, parent);
    return dialog.RunModal();
}

// Index 2 appends the text with id 2802 and a slash to the base folder. Unlike in Entry, an index
// out of range is not clamped and gives the base folder alone.
CStr CScrScheduleDiagnosticData::GetResultFolder(int index) const
{
    CStr folder = CFileSubsystem::GetDirectoryInfo(kResultFolderKind).GetBrowseFolder();
    std::u16string path = folder.Text();
    if (!path.empty() && path.back() != u'/')
        path += u'/';
    if (index >= 0 && index < EntryCount)
        path += CStr(TextFirstFrequency + index).Text() + u"/";
    return CStr(path);
}

CStr CScrScheduleDiagnosticData::GetResultFolder() const { return GetResultFolder(m_selected); }

void CScrScheduleDiagnosticData::CreateFolders() const
{
    for (int i = 0; i < EntryCount; ++i) {
        CFileSpec folder;
        folder.SetFolder(GetResultFolder(i));
        if (!folder.FolderExists())
            folder.CreateFolder();
    }
}

// Builds a separate copy with the scripts as full paths. Changing it leaves this schedule alone
// until TakeDoneFlags is called.
SDiagSchedule CScrScheduleDiagnosticData::ToStartSchedule() const
{
    SDiagSchedule s;
    for (int i = 0; i < EntryCount; ++i) {
        const SEntry& e = m_entries[size_t(i)];
        SDiagScheduleEntry& d = s.entries[size_t(i)];
        d.start = e.start;
        d.end = e.end;
        for (const CFileSpec& f : e.scripts)
            d.scripts.push_back(f.GetFullPath());
        // The done flag travels in pending, and TakeDoneFlags reads it back from there.
        d.pending = int16_t(e.done);
        d.report = e.prompt != 0;
        d.promptMinutes = e.promptMinutes;
    }
    s.storedDay = m_monthDay;
    s.storedWeekday = m_weekday;
    return s;
}

// A nonzero value becomes 1, as ReadBody accepts no done flag above 1.
void CScrScheduleDiagnosticData::TakeDoneFlags(const SDiagSchedule& schedule)
{
    for (int i = 0; i < EntryCount; ++i)
        m_entries[size_t(i)].done = schedule.entries[size_t(i)].pending ? 1 : 0;
}

bool CScrScheduleDiagnosticData::IsDue(int index, int64_t now) const
{
    return CScheduledDiagnosticsStart::IsDue(ToStartSchedule(), index, now);
}

// Works on a copy and takes back only the flags; nothing is written to the file.
void CScrScheduleDiagnosticData::ClearPastDoneFlags(int64_t now)
{
    SDiagSchedule s = ToStartSchedule();
    CScheduledDiagnosticsStart::ClearPastDoneFlags(s, now);
    TakeDoneFlags(s);
}
