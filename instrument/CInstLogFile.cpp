#include "instrument/CInstLogFile.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "services/CInstLog.h"
#include "services/COptionKeyNotify.h"
#include "foundation/BinaryIO.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/CInstConfigBase.h"
#include "platform/os/Files.h"

namespace {

constexpr int kInstLogTextMirrored = 3675;
constexpr uint16_t kInstLogRecordVersion = 2;
constexpr int64_t kInstLogSecondsPerDay = 86400;
constexpr int kInstLogAccountsSwitch = 8;

std::function<int64_t()>& InstLogPurgeClock()
{
    static std::function<int64_t()> clock;
    return clock;
}

int64_t InstLogNow()
{
    if (InstLogPurgeClock())
        return InstLogPurgeClock()();
    return CTimeStamp().GetTime64();
}

const CInstLogFile::SRetention kInstLogRetentions[] = {
    {u"Analysis", 60}, {u"Calibration", 90}, {u"Message", 60}, {u"Service", 60}, {u"Conductivity", 90},
    // Category 5 and the instrument message numbers above it.
    {u"InstrumentMessages", 60},
};

std::string InstLogOpenPath(const CFileSpec& file) { return plat::ResolvePathNoCase(file.GetNativePath()); }

// The description of a stored category: what the configuration registers,
// else the default description.
NInstLog::SEventDescPtr InstLogDescFor(const std::shared_ptr<CInstLogConfig>& config, int category)
{
    NInstLog::SEventDescPtr desc =
        config ? config->FindEventDesc(category, -1) : NInstLog::FindEventDesc(category, -1);
    return desc ? desc : NInstLog::NullEventDesc();
}

} // namespace

// ---- records ----

bool CInstLogFile::ReadRecord(std::istream& in, SRecord& record)
{
    if (!in.good() || in.peek() == std::char_traits<char>::eof())
        return false;
    record.version = NBinary::Get<uint16_t>(in);
    if (!in || record.version > kInstLogRecordVersion)
        return false;
    if (record.version == 1) {
        uint16_t n = NBinary::Get<uint16_t>(in);
        if (!in)
            return false;
        record.text.ReadNarrow(in, n);
        if (in.gcount() != n)
            in.setstate(std::ios::failbit);
    } else {
        if (!IsStringRecord(in)) {
            in.setstate(std::ios::failbit);
            return false;
        }
        record.text.Read(in);
    }
    if (!in)
        return false;
    record.category = NBinary::Get<uint16_t>(in);
    record.time.Read(in);
    return in.good() || (in.eof() && !in.fail());
}

void CInstLogFile::WriteRecord(std::ostream& out, const CStr& text, uint16_t category, const CTimeStamp& time)
{
    NBinary::Put<uint16_t>(out, kInstLogRecordVersion);
    text.Write(out);
    NBinary::Put<uint16_t>(out, category);
    time.Write(out);
}

// ---- retention ----

const CInstLogFile::SRetention& CInstLogFile::RetentionFor(int category)
{
    constexpr int last = int(std::size(kInstLogRetentions)) - 1;
    return kInstLogRetentions[category < 0 ? last : std::min(category, last)];
}

int CInstLogFile::ParseRetentionDays(const CStr& text, int defaultDays)
{
    CStr t = text;
    t.Trim();
    const std::string narrow = t.ToUtf8();
    if (narrow.empty() || narrow.size() > 9)
        return defaultDays;
    int days = 0;
    for (char c : narrow) {
        if (c < '0' || c > '9')
            return defaultDays;
        days = days * 10 + (c - '0');
    }
    return days;
}

void CInstLogFile::SetClockForTesting(std::function<int64_t()> now) { InstLogPurgeClock() = std::move(now); }

// ---- the store ----

CInstLogFile::CInstLogFile(const std::shared_ptr<CInstLogConfig>& config) : m_config(config)
{
    m_file = GetFileSpec(config ? config->GetSettings() : nullptr);
}

CInstLogFile::CInstLogFile(const CFileSpec& file) : m_file(file) {}

CFileSpec CInstLogFile::GetFileSpec(const std::shared_ptr<CInstrumentSettings>& settings)
{
    if (!settings)
        return m_file;
    CFileSpec fspec;
    fspec.SetFolder(settings->GetFile(CInstConfigBase::FileHardware).GetFolderPath());
    fspec.SetName(settings->GetSerial());
    fspec.SetExtension(CStr(u"log"));
    return fspec;
}

void CInstLogFile::SetFileSpec(CFileSpec) {}

void CInstLogFile::OnEvent(const NInstLog::SEvent& event) { Append(event); }

void CInstLogFile::Append(const NInstLog::SEvent& event)
{
    if (!m_file.IsEmpty())
        AppendRecord(InstLogOpenPath(m_file), event);
    Purge();

    auto config = m_config.lock();
    if (config && COptionKeyNotify::IsOptionSet(kInstLogAccountsSwitch)) {
        auto unit = config->GetSettings();
        if (unit) {
            CStr text(wformat(CStr(kInstLogTextMirrored).Text()) % unit->GetUnitNumber() % unit->GetSerial() %
                      event.text);
            CUserMessage().Log(text);
        }
    }
}

bool CInstLogFile::AppendRecord(const std::string& path, const NInstLog::SEvent& event)
{
    std::ostringstream record(std::ios::binary);
    WriteRecord(record, event.text, static_cast<uint16_t>(event.Category()), event.time);
    const std::string bytes = record.str();
    std::error_code ec;
    const bool existed = std::filesystem::exists(path, ec);
    const std::uintmax_t before = existed ? std::filesystem::file_size(path, ec) : 0;
    if (ec)
        return false;
    bool written = false;
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        if (!out)
            return false;
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.flush();
        written = bool(out);
    }
    if (written && std::filesystem::file_size(path, ec) == before + bytes.size() && !ec)
        return true;
    // A record cut short would make every later one unreadable: cut the
    // file back to what it held before.
    if (existed)
        std::filesystem::resize_file(path, before, ec);
    else
        std::filesystem::remove(path, ec);
    return false;
}

NInstLog::CIteratorPtr CInstLogFile::CreateIterator(size_t maxCount, const NInstLog::SEventFilter& filter)
{
    return std::make_shared<CFileIterator>(m_config, m_file, maxCount, filter);
}

bool CInstLogFile::Purge()
{
    auto config = m_config.lock();
    auto unit = config ? config->GetSettings() : nullptr;
    if (!unit || m_file.IsEmpty())
        return false;

    const int64_t now = InstLogNow();
    CTimeStamp today;
    today.SetFromTime64(now);
    const CStr todayText = today.FormatLocaleDate();
    CStr last;
    unit->ReadUnitString(CStr(u"LogFileUpdate"), last, CStr(), nullptr, 1);
    if (!todayText.IsEmpty() && last.Equals(todayText))
        return false;

    int64_t cutoff[std::size(kInstLogRetentions)];
    for (size_t c = 0; c < std::size(kInstLogRetentions); ++c) {
        const SRetention& r = kInstLogRetentions[c];
        CStr text;
        unit->ReadUnitString(CStr(r.key), text, CStr(std::to_string(r.defaultDays)), nullptr, 1);
        cutoff[c] = now - int64_t(ParseRetentionDays(text, r.defaultDays)) * kInstLogSecondsPerDay;
    }

    // Every record, oldest first (the file is in time order).
    const std::string path = InstLogOpenPath(m_file);
    CFileSpec tempSpec(m_file);
    tempSpec.SetExtension(CStr(u"TMP"));
    const std::string tempPath = tempSpec.GetNativePath();
    {
        std::ifstream in(path, std::ios::binary);
        std::ofstream out(tempPath, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        SRecord record;
        while (in && ReadRecord(in, record)) {
            const int category = record.category;
            const size_t slot = size_t(std::min<int>(category, int(std::size(kInstLogRetentions)) - 1));
            if (record.time.GetTime64() >= cutoff[slot])
                WriteRecord(out, record.text, record.category, record.time);
        }
        out.flush();
        // Reading that stopped before the end (a damaged or newer record)
        // keeps the log as it is: what follows would be lost otherwise.
        const bool wholeFile = !in.is_open() || (in.eof() && !in.fail());
        if (!out || !wholeFile) {
            out.close();
            std::remove(tempPath.c_str());
            if (out && !wholeFile)
                unit->WriteUnitString(CStr(u"LogFileUpdate"), todayText);
            return false;
        }
    }
    if (!plat::ReplaceFile(tempPath, path)) {
        std::remove(tempPath.c_str());
        return false;
    }
    unit->WriteUnitString(CStr(u"LogFileUpdate"), todayText);
    return true;
}

// ---- the iterator ----

CFileIterator::CFileIterator(const std::weak_ptr<CInstLogConfig>& config, const CFileSpec& file, size_t maxCount,
                             const NInstLog::SEventFilter& filter)
    : m_config(config)
{
    // A store made without a unit has no configuration; one whose
    // configuration is gone gives nothing.
    const bool hadConfig = config.owner_before(std::weak_ptr<CInstLogConfig>()) ||
                           std::weak_ptr<CInstLogConfig>().owner_before(config);
    auto locked = config.lock();
    if (hadConfig && !locked)
        return;
    if (file.IsEmpty())
        return;
    std::ifstream in(InstLogOpenPath(file), std::ios::binary);
    if (!in)
        return;
    std::deque<NInstLog::SEvent> events;
    CInstLogFile::SRecord record;
    while (CInstLogFile::ReadRecord(in, record)) {
        if (!filter.Matches(record.category, record.time))
            continue;
        NInstLog::SEvent event{InstLogDescFor(locked, record.category), record.text, {}, record.time, -1};
        if (event.desc->category != record.category || NInstLog::IsNullEventDesc(event.desc))
            event.category = record.category;
        if (filter.newestFirst)
            events.push_front(std::move(event));
        else
            events.push_back(std::move(event));
        if (maxCount > 0 && events.size() > maxCount) {
            if (filter.newestFirst)
                events.pop_back();
            else
                events.pop_front();
        }
    }
    m_events.assign(std::make_move_iterator(events.begin()), std::make_move_iterator(events.end()));
}

std::shared_ptr<CInstLog> CreateInstLog(std::shared_ptr<CInstrumentSettings> settings)
{
    auto config = std::make_shared<CInstLogConfig>(std::move(settings));
    config->SetLogData(std::make_shared<CInstLogFile>(config));
    return std::make_shared<CInstLog>(config);
}
