#include "foundation/CUserMessage.h"
#include "foundation/FilePath.h"
#include "foundation/CLogger.h"
#include "foundation/Format.h"

#include <cerrno>
#include <cstring>

namespace {

constexpr int kTextFileError = 1392;
constexpr int kTextNotWrittenBecause = 1447, kTextNotWritten = 1448;
constexpr int kTextSystemError = 3151;
// The container's codes 1000 to 1009 have texts 1408 to 1417; a higher code
// has the text of 1000 (an unknown file error).
constexpr int kFileErrorTextBase = 408;
constexpr int kLastFileErrorCode = 1009;

struct SocketOperationNameRow {
    int key;
    const char16_t* name;
};

const SocketOperationNameRow kSocketOperationNames[15] = {
    {0, u"Accept"}, {1, u"Bind"}, {2, u"CloseSocket"}, {3, u"Connect"}, {4, u"IoctlSocket"},
    {5, u"Listen"}, {6, u"Recv"}, {7, u"Send"}, {8, u"SendTo"}, {9, u"GetSockOpt"},
    {10, u"SetSockOpt"}, {11, u"Socket"}, {12, u"WSAStartup"}, {13, u"WSAAsyncSelect"}, {14, u"WSACleanup"}};

// Socket interface codes and the system error they stand for.
struct SocketCode {
    int code;
    int err;
};
const SocketCode kSocketCodes[] = {
    {10004, EINTR}, {10009, EBADF}, {10013, EACCES}, {10014, EFAULT}, {10022, EINVAL},
    {10024, EMFILE}, {10035, EWOULDBLOCK}, {10036, EINPROGRESS}, {10037, EALREADY},
    {10038, ENOTSOCK}, {10039, EDESTADDRREQ}, {10040, EMSGSIZE}, {10041, EPROTOTYPE},
    {10042, ENOPROTOOPT}, {10043, EPROTONOSUPPORT}, {10044, ESOCKTNOSUPPORT}, {10045, EOPNOTSUPP},
    {10046, EPFNOSUPPORT}, {10047, EAFNOSUPPORT}, {10048, EADDRINUSE}, {10049, EADDRNOTAVAIL},
    {10050, ENETDOWN}, {10051, ENETUNREACH}, {10052, ENETRESET}, {10053, ECONNABORTED},
    {10054, ECONNRESET}, {10055, ENOBUFS}, {10056, EISCONN}, {10057, ENOTCONN},
    {10058, ESHUTDOWN}, {10060, ETIMEDOUT}, {10061, ECONNREFUSED}, {10064, EHOSTDOWN},
    {10065, EHOSTUNREACH}};

CStr ErrnoText(int err);

// The cause of a file error: the C library's text for an error number, the
// file subsystem's own text for its codes from 1000 on.
CStr FileErrorCause(int code)
{
    return code < 1000 ? ErrnoText(code) : CStr((code <= kLastFileErrorCode ? code : 1000) + kFileErrorTextBase);
}

// The C library's text for an error number; empty when it has none.
CStr ErrnoText(int err)
{
    if (err <= 0)
        return CStr();
    const char* t = std::strerror(err);
    if (!t || std::strncmp(t, "Unknown error", 13) == 0)
        return CStr();
    return CStr(t);
}

} // namespace

CStr SocketOperationName(int key)
{
    for (const auto& row : kSocketOperationNames)
        if (row.key == key)
            return CStr(row.name);
    return CStr();
}

CStr SystemErrorText(int code)
{
    int err = code;
    if (code >= 10000) {
        err = 0;
        for (const auto& s : kSocketCodes)
            if (s.code == code)
                err = s.err;
    }
    CStr message = ErrnoText(err);
    if (message.IsEmpty())
        return CStr();
    return CStr(wformat(CStr(kTextSystemError)) % code % message);
}

CStr SocketErrorText(int code) { return SystemErrorText(code); }

void CUserMessage::Log(const CStr& text)
{
    CStr t(text);
    if (t.Trim().IsEmpty())
        return;
    CLogger::Get().Report(t, KindLog, nullptr, 1);
}

void CUserMessage::Note(const CStr& text, int style)
{
    CStr t(text);
    if (t.Trim().IsEmpty())
        return;
    CLogger::Get().Report(t, KindNote, nullptr, style);
}

void CUserMessage::NoteById(int textId, int style)
{
    CStr t(textId);
    CLogger::Get().Report(t.Trim(), KindNote, nullptr, style);
}

void CUserMessage::Warning(const CStr& text, int style)
{
    CStr t(text);
    if (t.Trim().IsEmpty())
        return;
    CLogger::Get().Report(t, KindWarning, nullptr, style);
}

void CUserMessage::Error(const CStr& text, plat::Window* owner)
{
    CStr t(text);
    if (t.Trim().IsEmpty())
        return;
    CLogger::Get().Report(t, KindError, owner, 1);
}

void CUserMessage::ErrorById(int textId, plat::Window* owner)
{
    CStr t(textId);
    CLogger::Get().Report(t.Trim(), KindError, owner, 1);
}

int CUserMessage::FileError(int code, const CStr& path)
{
    if (path.IsEmpty())
        return 1;
    CStr message(wformat(CStr(kTextFileError)) % path % code % FileErrorCause(code));
    message.Trim();
    // A disk told full once: later files there go into the log only.
    CLogger::Get().Report(message, CLogger::Get().IsFullDiskToldBefore(code, path.ToUtf8()) ? KindLog : KindError,
                          nullptr, 1);
    return 0;
}

uint64_t CUserMessage::ErrorsReported() { return CLogger::Get().GetErrorCount(); }

void CUserMessage::WriteFailed(const CStr& path, int code, uint64_t errorsBefore)
{
    if (ErrorsReported() != errorsBefore || CLogger::Get().IsFullDiskToldBefore(code, path.ToUtf8()))
        return;
    CStr cause = FileErrorCause(code);
    cause.Trim();
    if (cause.IsEmpty())
        Error(CStr(wformat(CStr(kTextNotWritten)) % path));
    else
        Error(CStr(wformat(CStr(kTextNotWrittenBecause)) % path % cause));
}

int CUserMessage::FileErrorForSpec(int code, const CFileSpec& fileSpec)
{
    FileError(code, fileSpec.GetFullPath());
    return 0;
}

int CUserMessage::Ask(CStr text, int kind, plat::Window* owner)
{
    if (text.Trim().IsEmpty())
        return m_answer;
    m_answer = CLogger::Get().Report(text, kind, owner, 1);
    return m_answer;
}

int CUserMessage::AskYesNo(const CStr& text, plat::Window* owner) { return Ask(text, KindYesNo, owner); }

int CUserMessage::AskYesNoById(int textId, plat::Window* owner)
{
    CStr t(textId);
    m_answer = CLogger::Get().Report(t.Trim(), KindYesNo, owner, 1);
    return m_answer;
}

int CUserMessage::AskYesNoCancel(const CStr& text, plat::Window* owner) { return Ask(text, KindYesNoCancel, owner); }
int CUserMessage::AskOkCancel(const CStr& text, plat::Window* owner) { return Ask(text, KindOkCancel, owner); }

void CUserMessage::ReportSocketError(int code, int operationKey)
{
    if (code == 0 || code == 10035)
        return;
    CStr name = SocketOperationName(operationKey);
    if (name.IsEmpty())
        return;
    CStr result = SocketErrorText(code);
    if (result.IsEmpty())
        return;
    Log(name + CStr(u" - ") + result);
}

bool CUserMessage::IsLogging() { return CLogger::Get().IsLogging(); }
bool CUserMessage::OpenLog() { return CLogger::Get().Open(); }

void CUserMessage::ShowLogWindow(bool show)
{
    if (auto* service = CLogger::Get().GetWindowService())
        service->ShowLogWindow(show);
}
