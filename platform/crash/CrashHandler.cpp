#include "platform/crash/CrashHandler.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <setjmp.h>
#include <signal.h>
#include <ucontext.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unwind.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <map>
#include <new>

namespace plat::crash {

namespace {

constexpr size_t kPathBytes = 4096;
constexpr size_t kTextUnits = 512;
constexpr int kMaxFrames = 64;

// Everything the handler reads, prepared at installation.
struct PreparedCrash {
    char folder[kPathBytes] = {};
    char logFile[kPathBytes] = {};
    char removeAtCrash[kPathBytes] = {};
    char note[kPathBytes] = {};   // the note the next start reads
    char program[kPathBytes] = {}; // the program file, named in the frames of its own code

    bool leaveTermination = false;
    char16_t texts[5][kTextUnits] = {};
    int dumpType = 2;
    int64_t utcOffset = 0;
    volatile sig_atomic_t installed = 0;
    volatile sig_atomic_t running = 0;
    volatile sig_atomic_t unwinding = 0;
};
PreparedCrash g_crash;

// Where a fault inside the unwinder returns to: the frames found until then
// are written.
sigjmp_buf g_unwindFault;
// The jump back there: the C library's own siglongjmp. The address
// sanitizer's replacement first looks the thread's stacks up, which reads a
// file through the C library and so allocates; the sanitizer's allocator
// lists the stack with the unwinder, which faults again on the broken stack,
// and the handler's next jump then waits for ever on the C library's lock
// that the first one holds. Found at installation.
using LongJump = void (*)(sigjmp_buf, int);
LongJump g_longJump = nullptr;
void* g_frames[kMaxFrames];
volatile int g_frameCount = 0;

constexpr const char* kNoteName = "last-crash";

std::string NotePath(const std::string& folder)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + kNoteName;
}

alignas(16) unsigned char g_altStack[1 << 16];

const char* const kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// Civil date from days since 1970 (Howard Hinnant's algorithm).
void CivilFromDays(int64_t z, int& year, unsigned& month, unsigned& day)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = int(y + (month <= 2));
}

// Appends text to a fixed buffer (no allocation).
struct FixedText {
    char* out;
    size_t size;
    size_t used = 0;
    void Add(const char* s)
    {
        while (*s && used + 1 < size)
            out[used++] = *s++;
        out[used] = 0;
    }
    void AddNumber(int64_t v, int width = 0)
    {
        char digits[24];
        int n = 0;
        bool negative = v < 0;
        uint64_t u = negative ? uint64_t(-v) : uint64_t(v);
        do {
            digits[n++] = char('0' + u % 10);
            u /= 10;
        } while (u && n < 23);
        while (n < width && n < 23)
            digits[n++] = '0';
        if (negative)
            digits[n++] = '-';
        while (n > 0 && used + 1 < size)
            out[used++] = digits[--n];
        out[used] = 0;
    }
};

void WriteAll(int fd, const void* data, size_t size, bool& ok)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            return;
        }
        p += n;
        size -= size_t(n);
    }
}

void WriteText(int fd, const char* text, bool& ok) { WriteAll(fd, text, strlen(text), ok); }

// Appends one line to the program log: "%m/%d/%y %I:%M:%S %p  text\n" in
// UTF-16LE, as the logger writes its lines.
void LogLine(int textIndex, int64_t local)
{
    if (!g_crash.logFile[0] || !g_crash.texts[textIndex][0])
        return;
    const int fd = open(g_crash.logFile, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    int year;
    unsigned month, day;
    int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    CivilFromDays(days, year, month, day);
    const int64_t secs = local - days * 86400;
    const int hour24 = int(secs / 3600);
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    char stamp[64];
    FixedText t{stamp, sizeof stamp};
    t.AddNumber(month, 2);
    t.Add("/");
    t.AddNumber(day, 2);
    t.Add("/");
    t.AddNumber(year % 100, 2);
    t.Add(" ");
    t.AddNumber(hour12, 2);
    t.Add(":");
    t.AddNumber((secs / 60) % 60, 2);
    t.Add(":");
    t.AddNumber(secs % 60, 2);
    t.Add(hour24 < 12 ? " AM  " : " PM  ");
    char16_t line[kTextUnits + 80];
    size_t n = 0;
    for (const char* p = stamp; *p; ++p)
        line[n++] = char16_t(*p);
    for (const char16_t* p = g_crash.texts[textIndex]; *p && n + 2 < sizeof line / sizeof line[0]; ++p)
        line[n++] = *p;
    line[n++] = u'\n';
    unsigned char bytes[sizeof line];
    for (size_t i = 0; i < n; ++i) {
        bytes[2 * i] = uint8_t(line[i] & 0xFF);
        bytes[2 * i + 1] = uint8_t(line[i] >> 8);
    }
    bool ok = true;
    WriteAll(fd, bytes, 2 * n, ok);
    close(fd);
}

void AddHex(FixedText& t, uintptr_t v)
{
    char digits[2 * sizeof v + 1];
    int n = 0;
    do {
        const unsigned d = unsigned(v & 0xF);
        digits[n++] = char(d < 10 ? '0' + d : 'a' + d - 10);
        v >>= 4;
    } while (v);
    t.Add("0x");
    while (n > 0 && t.used + 1 < t.size)
        t.out[t.used++] = digits[--n];
    t.out[t.used] = 0;
}

// Whether the address lies in a mapping of the process with the given
// permission ('r' or 'x'), from /proc/self/maps read with plain reads.
bool IsMapped(uintptr_t address, char permission)
{
    const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[4096];
    size_t kept = 0;
    bool found = false;
    for (;;) {
        const ssize_t n = read(fd, buffer + kept, sizeof buffer - kept);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        const size_t size = kept + size_t(n);
        size_t start = 0;
        for (size_t i = 0; i < size && !found; ++i) {
            if (buffer[i] != '\n')
                continue;
            // "start-end perms ...": two hex numbers and four flag letters.
            uintptr_t from = 0, to = 0;
            size_t k = start;
            auto hex = [&](uintptr_t& out) {
                for (; k < i; ++k) {
                    const char c = buffer[k];
                    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
                    if (d < 0)
                        break;
                    out = out * 16 + uintptr_t(d);
                }
            };
            hex(from);
            if (k < i && buffer[k] == '-') {
                ++k;
                hex(to);
                const int column = permission == 'r' ? 0 : 2;
                if (k + 4 < i && buffer[k] == ' ' && buffer[k + 1 + column] == permission && address >= from &&
                    address < to)
                    found = true;
            }
            start = i + 1;
        }
        if (found)
            break;
        // The unfinished line moves to the front (a line longer than the
        // buffer is dropped).
        kept = start < size ? size - start : 0;
        if (kept == sizeof buffer)
            kept = 0;
        std::memmove(buffer, buffer + start, kept);
    }
    close(fd);
    return found;
}

// The interrupted instruction's address from the signal's context (0 when
// this machine's context is not known here).
uintptr_t InterruptedAddress(void* context)
{
    if (!context)
        return 0;
    auto* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
    return uintptr_t(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return uintptr_t(uc->uc_mcontext.pc);
#else
    (void)uc;
    return 0;
#endif
}

// A call through a broken pointer stops at an address with no code: the
// unwinder, which reads the instructions there, would fault itself. The
// context the unwinder starts from is turned back to the caller, as if the
// call had returned at once, so that the frames list starts at the caller.
void StepBackToTheCaller(void* context)
{
    if (!context)
        return;
    auto* uc = static_cast<ucontext_t*>(context);
    const uintptr_t pc = InterruptedAddress(context);
    if (!pc || IsMapped(pc, 'x'))
        return;
#if defined(__x86_64__)
    const uintptr_t sp = uintptr_t(uc->uc_mcontext.gregs[REG_RSP]);
    if (!IsMapped(sp, 'r') || !IsMapped(sp + sizeof(uintptr_t) - 1, 'r'))
        return;
    uintptr_t caller = 0;
    std::memcpy(&caller, reinterpret_cast<const void*>(sp), sizeof caller);
    if (!IsMapped(caller, 'x'))
        return;
    uc->uc_mcontext.gregs[REG_RIP] = greg_t(caller);
    uc->uc_mcontext.gregs[REG_RSP] = greg_t(sp + sizeof(uintptr_t));
#elif defined(__aarch64__)
    const uintptr_t caller = uintptr_t(uc->uc_mcontext.regs[30]);
    if (IsMapped(caller, 'x'))
        uc->uc_mcontext.pc = caller;
#else
    (void)uc;
#endif
}

const char* SignalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "none";
    }
}

// Leaves the note for the next start: the report's path, or nothing when no
// report could be written.
void WriteNote(const char* report)
{
    const int fd = open(g_crash.note, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    bool ok = true;
    WriteText(fd, report, ok);
    close(fd);
}

// Under the address sanitizer, a call that does not return is preceded by a
// hook of the sanitizer's that takes locks and allocates; in a signal handler
// that interrupted one of those (a fault inside the sanitizer's own unwinding)
// it waits for ever. The handler's path carries no such hooks.
#if defined(__SANITIZE_ADDRESS__)
#define CRASH_PATH __attribute__((no_sanitize("address")))
#else
#define CRASH_PATH
#endif

// The frames are listed by the compiler's unwinder (_Unwind_Backtrace),
// called directly: it finds each frame's unwind table through the loader's
// lock-free _dl_find_object, and after its first call (at installation) it
// neither allocates nor takes a lock. backtrace() is the same unwinder behind
// a loader call at first use and, under the sanitizers, an interceptor that
// locks and allocates; backtrace_symbols_fd names modules through dladdr,
// which takes the loader's lock. Frame pointers are not kept by the
// optimised code nor by the system's libraries, so walking them would end at
// the first frame.
CRASH_PATH _Unwind_Reason_Code CollectFrame(struct _Unwind_Context* context, void*)
{
    if (g_frameCount >= kMaxFrames)
        return _URC_END_OF_STACK;
    const uintptr_t pc = _Unwind_GetIP(context);
    if (!pc)
        return _URC_END_OF_STACK;
    g_frames[g_frameCount] = reinterpret_cast<void*>(pc);
    g_frameCount = g_frameCount + 1;
    return _URC_NO_REASON;
}

// Answers how many frames g_frames holds, the handler's own first.
CRASH_PATH int ListFrames()
{
    g_frameCount = 0;
    _Unwind_Backtrace(CollectFrame, nullptr);
    return g_frameCount;
}

// One line a frame: "module(+0xoffset) [0xaddress]", the offset from the
// module's load address (what addr2line takes), or "[0xaddress]" alone for
// code of no module.
CRASH_PATH void WriteFrame(int fd, void* frame, bool& ok)
{
    char line[kPathBytes + 64];
    FixedText t{line, sizeof line};
    const uintptr_t pc = reinterpret_cast<uintptr_t>(frame);
    dl_find_object found {};
    if (_dl_find_object(frame, &found) == 0 && found.dlfo_link_map) {
        const char* name = found.dlfo_link_map->l_name;
        t.Add(name && name[0] ? name : g_crash.program);
        t.Add("(+");
        AddHex(t, pc - uintptr_t(found.dlfo_link_map->l_addr));
        t.Add(") ");
    }
    t.Add("[");
    AddHex(t, pc);
    t.Add("]\n");
    WriteText(fd, line, ok);
}

// Writes the report (signal 0: a failure the program found; context: the
// signal's, or nullptr) and ends the process with exit code 1.
[[noreturn]] CRASH_PATH void WriteReportAndExit(int sig, int code, const siginfo_t* info, void* context)
{
    if (g_crash.running) {
        // A fault while the frames are listed: the list ends there.
        if (g_crash.unwinding) {
            g_longJump(g_unwindFault, 1);
            __builtin_unreachable();
        }
        _exit(1); // a second failure while writing: end at once
    }
    g_crash.running = 1;
    if (g_crash.removeAtCrash[0])
        unlink(g_crash.removeAtCrash);

    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t local = int64_t(now.tv_sec) + g_crash.utcOffset;

    // The folder (one level; the program folder exists).
    struct stat st {};
    if (stat(g_crash.folder, &st) != 0 && mkdir(g_crash.folder, 0755) != 0) {
        LogLine(0, local);
        _exit(1);
    }
    char path[kPathBytes + 64];
    FixedText p{path, sizeof path};
    p.Add(g_crash.folder);
    {
        int year;
        unsigned month, day;
        const int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
        CivilFromDays(days, year, month, day);
        const int64_t secs = local - days * 86400;
        p.Add("log_");
        p.AddNumber(secs / 3600, 2);
        p.Add(".");
        p.AddNumber((secs / 60) % 60, 2);
        p.Add("_");
        p.Add(kMonthNames[month - 1]);
        p.Add("-");
        p.AddNumber(day, 2);
        p.Add("-");
        p.AddNumber(year, 4);
    }
    // Each report keeps a name of its own: a second one in the same minute
    // is numbered ("_2", "_3", ...) instead of replacing the first.
    const size_t stem = p.used;
    int fd = -1;
    for (int number = 1; number <= 1000; ++number) {
        p.used = stem;
        p.out[stem] = 0;
        if (number > 1) {
            p.Add("_");
            p.AddNumber(number);
        }
        p.Add(".dmp");
        fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            break;
        // Only an earlier report moves this one on; anything else in the
        // way (a folder of that name) leaves it unwritten.
        struct stat existing {};
        if (lstat(path, &existing) != 0 || !S_ISREG(existing.st_mode))
            break;
    }
    WriteNote(fd < 0 ? "" : path);
    if (fd < 0) {
        LogLine(1, local);
    } else {
        bool ok = true;
        char head[256];
        FixedText h{head, sizeof head};
        h.Add("Crash report\nsignal: ");
        h.AddNumber(sig);
        h.Add(" (");
        h.Add(SignalName(sig));
        h.Add(")\ncode: ");
        h.AddNumber(code);
        h.Add("\ntype: ");
        h.AddNumber(g_crash.dumpType);
        h.Add("\nprocess: ");
        h.AddNumber(getpid());
        h.Add("\ntime: ");
        h.AddNumber(int64_t(now.tv_sec));
        if (const uintptr_t pc = InterruptedAddress(context)) {
            h.Add("\ninstruction: ");
            AddHex(h, pc);
        }
        if (info && (sig == SIGSEGV || sig == SIGFPE || sig == SIGILL)) {
            h.Add("\naddress: ");
            AddHex(h, uintptr_t(info->si_addr));
        }
        h.Add("\n\nbacktrace:\n");
        WriteText(fd, head, ok);
        // The unwinder reads the interrupted code and stack; a fault while
        // it does ends the list, not the report.
        StepBackToTheCaller(context);
        volatile int count = 0;
        if (sigsetjmp(g_unwindFault, 1) == 0) {
            g_crash.unwinding = 1;
            count = ListFrames();
            g_crash.unwinding = 0;
        } else {
            g_crash.unwinding = 0;
            count = g_frameCount;
            WriteText(fd, "(the list of frames ends at a fault in the unwinder)\n", ok);
        }
        if (count <= 0) {
            LogLine(2, local);
        } else {
            for (int i = 0; i < count; ++i)
                WriteFrame(fd, g_frames[i], ok);
            // A full-memory report also lists the memory map of the process.
            if (g_crash.dumpType & 2) {
                WriteText(fd, "\nmemory map:\n", ok);
                const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
                if (maps >= 0) {
                    char buffer[4096];
                    ssize_t n;
                    while ((n = read(maps, buffer, sizeof buffer)) > 0)
                        WriteAll(fd, buffer, size_t(n), ok);
                    close(maps);
                }
            }
            if (!ok)
                LogLine(3, local);
        }
        close(fd);
    }
    LogLine(4, local);
    _exit(1);
}

CRASH_PATH void OnFatalSignal(int sig, siginfo_t* info, void* context) { WriteReportAndExit(sig, 0, info, context); }
CRASH_PATH void OnTerminate() { WriteReportAndExit(0, 0, nullptr, nullptr); }
CRASH_PATH void OnOutOfMemory() { WriteReportAndExit(0, 0, nullptr, nullptr); }

void CopyInto(char* out, size_t size, const std::string& text)
{
    const size_t n = std::min(size - 1, text.size());
    std::memcpy(out, text.data(), n);
    out[n] = 0;
}

} // namespace

int DumpTypeFromName(const std::string& name)
{
    static const std::map<std::string, int> table = {
        {"MiniDumpNormal", 0},
        {"MiniDumpWithDataSegs", 1},
        {"MiniDumpWithFullMemory", 2},
        {"MiniDumpWithHandleData", 4},
        {"MiniDumpFilterMemory", 8},
        {"MiniDumpScanMemory", 16},
        {"MiniDumpWithUnloadedModules", 32},
        {"MiniDumpWithIndirectlyReferencedMemory", 64},
        {"MiniDumpFilterModulePaths", 128},
        {"MiniDumpWithProcessThreadData", 256},
        {"MiniDumpWithPrivateReadWriteMemory", 512},
        {"MiniDumpWithoutOptionalData", 1024},
        {"MiniDumpWithFullMemoryInfo", 2048},
        {"MiniDumpWithThreadInfo", 4096},
        {"MiniDumpWithCodeSegs", 8192},
        {"MiniDumpWithoutAuxiliaryState", 16384},
        {"MiniDumpWithFullAuxiliaryState", 32768},
        {"MiniDumpWithPrivateWriteCopyMemory", 65536},
        {"MiniDumpIgnoreInaccessibleMemory", 131072},
        {"MiniDumpWithTokenInformation", 262144},
        {"MiniDumpValidTypeFlags", 2097151},
    };
    auto it = table.find(name);
    return it == table.end() ? 2 : it->second;
}

int DumpTypeFromEnvironment()
{
    const char* value = std::getenv("ZEL_MINI_DUMP_TYPE");
    return DumpTypeFromName(value ? value : "");
}

std::string ReportFileName(int64_t time, int64_t utcOffset)
{
    char name[128];
    FixedText p{name, sizeof name};
    const int64_t local = time + utcOffset;
    int year;
    unsigned month, day;
    const int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    CivilFromDays(days, year, month, day);
    const int64_t secs = local - days * 86400;
    p.Add("log_");
    p.AddNumber(secs / 3600, 2);
    p.Add(".");
    p.AddNumber((secs / 60) % 60, 2);
    p.Add("_");
    p.Add(kMonthNames[month - 1]);
    p.Add("-");
    p.AddNumber(day, 2);
    p.Add("-");
    p.AddNumber(year, 4);
    p.Add(".dmp");
    return name;
}

void Install(const Settings& settings)
{
    std::string folder = settings.folder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    CopyInto(g_crash.folder, sizeof g_crash.folder, folder);
    CopyInto(g_crash.logFile, sizeof g_crash.logFile, settings.logFile);
    CopyInto(g_crash.note, sizeof g_crash.note, NotePath(folder));
    for (int i = 0; i < 5; ++i) {
        const size_t n = std::min(kTextUnits - 1, settings.texts[i].size());
        std::memcpy(g_crash.texts[i], settings.texts[i].data(), n * sizeof(char16_t));
        g_crash.texts[i][n] = 0;
    }
    g_crash.dumpType = settings.dumpType;
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    g_crash.utcOffset = local.tm_gmtoff;

    {
        char program[kPathBytes];
        const ssize_t n = readlink("/proc/self/exe", program, sizeof program - 1);
        program[n > 0 ? n : 0] = 0;
        CopyInto(g_crash.program, sizeof g_crash.program, program);
    }
    g_longJump = siglongjmp;
#if defined(__SANITIZE_ADDRESS__)
    if (void* libc = dlopen("libc.so.6", RTLD_NOW | RTLD_NOLOAD)) // kept open: the C library stays
        if (void* own = dlsym(libc, "siglongjmp"))
            g_longJump = reinterpret_cast<LongJump>(own);
#endif
    // The unwinder's first walk sets up its tables of register sizes; later
    // ones only read. One frame does it.
    _Unwind_Backtrace([](struct _Unwind_Context*, void*) { return _URC_END_OF_STACK; }, nullptr);

    stack_t altStack{};
    altStack.ss_sp = g_altStack;
    altStack.ss_size = sizeof g_altStack;
    sigaltstack(&altStack, nullptr);
    // No signal is held back while a handler runs: a fault inside the
    // unwinder comes back to the handler, which ends the list of frames.
    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    // An interrupt (Ctrl+C) is a request to end, never a crash.
    for (int sig : {SIGSEGV, SIGFPE, SIGILL, SIGABRT, SIGTERM})
        if (sig != SIGTERM || !g_crash.leaveTermination)
            sigaction(sig, &action, nullptr);
    std::set_terminate(OnTerminate);
    std::set_new_handler(OnOutOfMemory);
    g_crash.installed = 1;
}

bool IsInstalled() { return g_crash.installed != 0; }

void SetFileToRemoveAtCrash(const std::string& path)
{
    // Cleared first, so that a handler never sees half a path.
    g_crash.removeAtCrash[0] = 0;
    if (path.empty() || path.size() >= kPathBytes)
        return;
    std::memcpy(g_crash.removeAtCrash + 1, path.data() + 1, path.size() - 1);
    g_crash.removeAtCrash[path.size()] = 0;
    g_crash.removeAtCrash[0] = path[0];
}

void LeaveTerminationToProgram()
{
    g_crash.leaveTermination = true;
    if (g_crash.installed) {
        struct sigaction current {};
        sigaction(SIGTERM, nullptr, &current);
        if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnFatalSignal) {
            struct sigaction standard {};
            standard.sa_handler = SIG_DFL;
            sigemptyset(&standard.sa_mask);
            sigaction(SIGTERM, &standard, nullptr);
        }
    }
}

void Fail(int code) { WriteReportAndExit(0, code, nullptr, nullptr); }

LastCrash TakeLastCrash(const std::string& folder)
{
    LastCrash last;
    const std::string note = NotePath(folder);
    const int fd = open(note.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return last;
    last.ended = true;
    char buffer[kPathBytes + 64];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        last.report.append(buffer, size_t(n));
    close(fd);
    unlink(note.c_str());
    return last;
}

} // namespace plat::crash
