#include "foundation/CLogger.h"
#include "foundation/CLogUI.h"
#include "foundation/CTimeStamp.h"
#include "foundation/Format.h"
#include "platform/os/Files.h"
#include "platform/os/Process.h"

#include <cerrno>

namespace {

constexpr int kTextLogOpenFailed = 1565;
constexpr char16_t kByteOrderMark = 0xFEFF;

CLogger::WindowServiceFactory& Factory()
{
    static CLogger::WindowServiceFactory factory;
    return factory;
}

CLogger::MainWindowProvider& MainWindowSource()
{
    static CLogger::MainWindowProvider provider;
    return provider;
}

int LastError() { return errno ? errno : EIO; }

CLogger::FileReplacer& Replacer()
{
    static CLogger::FileReplacer replacer;
    return replacer;
}

// A temporary file for converting or cutting the log: the system's temporary
// folder, else the log's own name with the extension "CPY".
std::string TempPathFor(const CFileSpec& log)
{
    CFileSpec temp;
    if (temp.MakeTempFile(CStr(), CStr()))
        return temp.GetNativePath();
    CFileSpec copy(log);
    copy.SetExtension(CStr(u"CPY"));
    return copy.GetNativePath();
}

void PutUnit(std::string& bytes, char16_t c)
{
    bytes += char(c & 0xFF);
    bytes += char(c >> 8);
}

} // namespace

plat::Window* CLogUIInterface::Desktop()
{
    static char desktop;
    return reinterpret_cast<plat::Window*>(&desktop);
}

CLogger::CLogger() = default;

CLogger::~CLogger()
{
    m_queue.clear();
    m_windowService.reset();
    CloseFile();
}

CLogger& CLogger::Get()
{
    static CLogger logger;
    return logger;
}

void CLogger::SetWindowServiceFactory(WindowServiceFactory factory) { Factory() = std::move(factory); }
void CLogger::SetMainWindowProvider(MainWindowProvider provider) { MainWindowSource() = std::move(provider); }
plat::Window* CLogger::MainWindow() { return MainWindowSource() ? MainWindowSource()() : nullptr; }

void CLogger::Reset()
{
    m_queue.clear();
    m_windowService.reset();
    CloseFile();
    m_logging = false;
    m_fullDisksTold.clear();
}

bool CLogger::IsFullDiskToldBefore(int code, const std::string& path)
{
    if (code != ENOSPC && code != EDQUOT)
        return false;
    const std::optional<plat::FileSystemRoom> room = plat::RoomOf(path);
    if (!room)
        return false;
    // More room than then (a megabyte more): a disk full again is told again.
    constexpr uint64_t kRoomMade = 1 << 20;
    const auto told = m_fullDisksTold.find(room->device);
    if (told != m_fullDisksTold.end() && room->freeBytes < told->second + kRoomMade)
        return true;
    m_fullDisksTold[room->device] = room->freeBytes;
    return false;
}

bool CLogger::Open()
{
    CStr program = CStr::FromUtf8(plat::ProgramPath()).Left(1000);
    CFileSpec log(program);
    log.SetExtension(CStr(u"LOG"));
    CFileSpec profile(program);
    profile.SetExtension(CStr(u"INI"));
    if (Factory())
        m_windowService = Factory()(log, profile);
    else
        m_windowService = std::make_unique<CLogUI>(log, profile);
    int error = OpenFile();
    if (m_logging) {
        std::vector<QueuedMessage> queued;
        queued.swap(m_queue);
        for (const auto& q : queued)
            Report(q.text, q.kind <= 3 ? q.kind : 0, nullptr, 1);
    } else {
        // (A full disk told here is not told again for the program's files.)
        IsFullDiskToldBefore(error, log.GetNativePath());
        Report(CStr(wformat(CStr(kTextLogOpenFailed)) % error), 3, nullptr, 1);
    }
    return m_logging;
}

int CLogger::Report(const CStr& text, int kind, plat::Window* owner, int style)
{
    if (kind == 3)
        ++m_errorCount;
    if (m_windowService) {
        WriteLine(text);
        if (!owner)
            owner = MainWindow();
        if (!owner)
            owner = CLogUIInterface::Desktop();
        return m_windowService->ShowMessage(text, kind, owner, style);
    }
    m_queue.push_back({text, kind});
    switch (kind) {
    case 4: return 1;
    case 5:
    case 6: return 2;
    default: return 0;
    }
}

bool CLogger::WriteUnits(std::fstream& stream, std::u16string_view units)
{
    // The log stays valid UTF-16: a unit of a surrogate pair whose other
    // half is missing (a name's byte that was no UTF-8 is kept so in a
    // text) is written as U+FFFD, as the windows show it.
    std::string bytes;
    bytes.reserve(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        const bool high = (c & 0xFC00) == 0xD800, low = (c & 0xFC00) == 0xDC00;
        if (high && i + 1 < units.size() && (units[i + 1] & 0xFC00) == 0xDC00) {
            PutUnit(bytes, c);
            PutUnit(bytes, units[++i]);
        } else {
            PutUnit(bytes, high || low ? char16_t(0xFFFD) : c);
        }
    }
    stream.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(stream);
}

void CLogger::WriteLine(const CStr& text)
{
    if (text.IsEmpty())
        return;
    CTimeStamp now;
    CStr line(wformat(u"%s  %s") % now.Format() % text);
    if (m_windowService)
        m_windowService->AddLogLine(line);
    if (!m_logging)
        return;
    m_stream.clear();
    m_stream.seekp(0, std::ios::end);
    const std::streamoff end = m_stream.tellp();
    if (end < 0) {   // a log that can no longer be reached is written no more
        CloseFile();
        return;
    }
    uint64_t limit = m_windowService ? m_windowService->GetLogSizeLimit() : 0;
    if (static_cast<uint64_t>(end) >= limit + CutMargin) {
        CloseFile();
        if (OpenFile() != 0 || !m_logging)
            return;
    }
    WriteUnits(m_stream, line.Text());
    WriteUnits(m_stream, u"\n");
    m_stream.flush();
}

void CLogger::CloseFile()
{
    if (m_stream.is_open())
        m_stream.close();
    else
        m_stream.setstate(std::ios::failbit);
    m_logging = false;
}

int CLogger::Reopen(const std::string& path)
{
    errno = 0;
    m_stream.clear();
    m_stream.open(path, std::ios::in | std::ios::out | std::ios::app | std::ios::binary);
    if (!m_stream.is_open()) {
        int err = LastError();
        m_stream.setstate(std::ios::failbit);
        return err;
    }
    // A log that is empty when reopened (taken away meanwhile) begins again
    // with its byte-order mark. One that cannot take it (a full disk) is
    // not opened.
    m_stream.seekg(0, std::ios::end);
    if (m_stream.tellg() == std::streampos(0)) {
        errno = 0;
        WriteUnits(m_stream, std::u16string(1, kByteOrderMark));
        m_stream.flush();
        if (!m_stream) {
            int err = LastError();
            CloseFile();
            return err;
        }
    }
    m_stream.clear();
    return 0;
}

int CLogger::ConvertNarrowLog(const std::string& path)
{
    std::string old;
    {
        std::ifstream in(path, std::ios::binary);
        old.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string temp = TempPathFor(m_windowService->GetLogFileSpec());
    std::string bytes;
    PutUnit(bytes, kByteOrderMark);
    for (char c : old)
        PutUnit(bytes, char16_t(static_cast<unsigned char>(c)));   // each byte one character of the same code
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            int err = LastError();
            CloseFile();
            return err;
        }
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            int err = LastError();
            CloseFile();
            return err;
        }
    }
    m_stream.close();
    errno = 0;
    if (!PutInPlace(temp, path))
        return LastError();
    return Reopen(path);
}

void CLogger::SetFileReplacerForTesting(FileReplacer replacer) { Replacer() = std::move(replacer); }

bool CLogger::PutInPlace(const std::string& temp, const std::string& path)
{
    // The old log goes only when its replacement takes its place: a copy
    // that cannot be put in place leaves the log as it was.
    bool replaced = Replacer() ? Replacer()(temp, path) : plat::ReplaceFile(temp, path);
    if (!replaced) {
        int err = errno;
        plat::RemoveFile(temp);
        errno = err;
    }
    return replaced;
}

int CLogger::CutLog(const std::string& path, uint64_t size, uint64_t limit)
{
    std::string temp = TempPathFor(m_windowService->GetLogFileSpec());
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out)
        return 0;   // not cut now; the next line tries again
    std::string bytes;
    PutUnit(bytes, kByteOrderMark);
    // Start at a character boundary: the mark and the characters are two
    // bytes each, so the offset is rounded up to an even byte.
    uint64_t offset = size - limit;
    if (offset & 1)
        ++offset;
    m_stream.clear();
    m_stream.seekg(std::streamoff(offset), std::ios::beg);
    char unit[2];
    while (m_stream.read(unit, 2)) {
        char16_t c = char16_t(uint8_t(unit[0]) | (uint8_t(unit[1]) << 8));
        if (c == u'\n')
            break;
    }
    // The kept part in one read (a byte at a time it cost a start that cuts
    // the log several milliseconds).
    m_stream.clear();
    const std::streamoff from = m_stream.tellg();
    const std::size_t keep = from >= 0 && uint64_t(from) < size ? std::size_t(size - uint64_t(from)) : 0;
    const std::size_t head = bytes.size();
    bytes.resize(head + keep);
    m_stream.read(bytes.data() + head, std::streamsize(keep));
    bytes.resize(head + std::size_t(m_stream.gcount()));
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.flush();
    m_stream.close();
    if (out) {
        out.close();
        PutInPlace(temp, path);   // when it fails the log is not cut now; the next line tries again
    } else {
        out.close();
        plat::RemoveFile(temp);
    }
    return Reopen(path);
}

int CLogger::OpenFile()
{
    m_logging = false;
    if (!m_windowService)
        return 0;
    CFileSpec fileSpec = m_windowService->GetLogFileSpec();
    uint64_t limit = m_windowService->GetLogSizeLimit();
    std::string path = fileSpec.GetNativePath();
    bool isNew = !fileSpec.FileExists();
    if (m_stream.is_open())
        m_stream.close();
    if (int err = Reopen(path))
        return err;
    if (!isNew) {   // a new file got its byte-order mark as it was opened
        char head[2] = {0, 0};
        m_stream.seekg(0, std::ios::beg);
        m_stream.read(head, 2);
        bool marked = m_stream.gcount() == 2 && uint8_t(head[0]) == 0xFF && uint8_t(head[1]) == 0xFE;
        m_stream.clear();
        if (!marked)
            if (int err = ConvertNarrowLog(path))
                return err;
    }
    errno = 0;
    m_stream.seekg(0, std::ios::end);
    const std::streamoff end = m_stream.tellg();
    if (end < 0) {   // the size of a log that cannot be read is not known
        int err = LastError();
        CloseFile();
        return err;
    }
    uint64_t size = static_cast<uint64_t>(end);
    if (size >= limit + CutMargin)
        if (int err = CutLog(path, size, limit))
            return err;
    m_stream.clear();
    m_stream.seekg(0, std::ios::end);
    m_stream.seekp(0, std::ios::end);
    m_logging = m_stream.is_open() && bool(m_stream);
    return 0;
}
