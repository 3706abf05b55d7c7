#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <functional>
#include <new>

#include "platform/crash/CrashHandler.h"
#include "platform/os/TestFolder.h"

namespace crash_handler_test {

namespace {

// Runs the failure in a child process with the handlers installed; answers
// the child's exit code (-1: it did not exit normally).
int RunCrashingChild(const plat::crash::Settings& settings, const std::function<void()>& failure)
{
    const pid_t pid = fork();
    if (pid == 0) {
        plat::crash::Install(settings);
        failure();
        _exit(42); // the failure did not end the process
    }
    // A handler that hangs fails the test instead of the whole run.
    int status = 0;
    for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
        if (waited == 12000) { // two minutes: ample under the sanitizers
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the crashing child did not end";
            return -2;
        }
        usleep(10000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::filesystem::path> Reports(const std::string& folder)
{
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        out.push_back(e.path());
    return out;
}

volatile int g_zero = 0;
volatile int* g_null = nullptr;
// A real invalid store; the undefined-behaviour checker must let it through
// to the signal it is meant to raise.
__attribute__((no_sanitize("undefined"))) void StoreThroughNull() { *g_null = 1; }

TEST(CrashHandler, EachFailureLeavesAReportInANewLogFolderAndExitsWithOne)
{
    struct Case {
        const char* name;
        std::function<void()> failure;
        const char* signalLine;
    };
    const Case cases[] = {
        {"abort", [] { std::abort(); }, "signal: 6 (SIGABRT)"},
        {"SIGSEGV", [] { StoreThroughNull(); }, "signal: 11 (SIGSEGV)"},
        {"raise SIGSEGV", [] { raise(SIGSEGV); }, "signal: 11 (SIGSEGV)"},
        {"SIGTERM", [] { raise(SIGTERM); }, "signal: 15 (SIGTERM)"},
        {"SIGFPE", [] { raise(SIGFPE); }, "signal: 8 (SIGFPE)"},
        {"terminate", [] { std::terminate(); }, "signal: 0 (none)"},
        {"allocation", [] {
#if defined(__SANITIZE_ADDRESS__)
             // The address sanitizer's allocator reports a failed request
             // itself and never calls the new handler: call it as the
             // standard allocator does.
             if (std::new_handler handler = std::get_new_handler())
                 handler();
#else
             // More than the address space: the new handler runs.
             volatile size_t huge = size_t(1) << 62;
             [[maybe_unused]] static char* volatile sink;
             sink = static_cast<char*>(::operator new(huge));
#endif
         }, "signal: 0 (none)"},
    };
    for (const Case& c : cases) {
        OsTempFolder program;
        plat::crash::Settings settings;
        settings.folder = program.Folder() + "Log/";
        settings.logFile = program.Path("palisor.LOG");
        settings.texts[4] = u"Palisor ended after an unexpected error.";
        settings.dumpType = 0;
        ASSERT_FALSE(std::filesystem::exists(settings.folder));
        EXPECT_EQ(RunCrashingChild(settings, c.failure), 1) << c.name;
        auto reports = Reports(settings.folder);
        std::erase_if(reports, [](auto& p) { return p.extension() != ".dmp"; });
        ASSERT_EQ(reports.size(), 1u) << c.name;
        const std::string name = reports[0].filename().string();
        EXPECT_EQ(name.rfind("log_", 0), 0u) << name;
        EXPECT_EQ(reports[0].extension(), ".dmp");
        const std::string report = program.Read("Log/" + name);
        EXPECT_NE(report.find(c.signalLine), std::string::npos) << c.name << "\n" << report;
        // The stack is listed: the unwinder loaded before the failure works in the handler.
        const size_t stack = report.find("backtrace:\n");
        ASSERT_NE(stack, std::string::npos) << c.name;
        EXPECT_NE(report.find("[0x", stack), std::string::npos) << c.name << "\n" << report.substr(stack);
        EXPECT_NE(report.find("type: 0"), std::string::npos);
        // Text 3034 went to the log as a UTF-16 line.
        const std::string log = program.Read("palisor.LOG");
        const std::string word = std::string("e\0n\0d\0e\0d\0", 10);
        EXPECT_NE(log.find(word), std::string::npos) << c.name;
    }
}

#if defined(__x86_64__) || defined(__aarch64__)
// A call through a pointer that points at no code.
using Call = void (*)();
Call volatile g_broken = reinterpret_cast<Call>(uintptr_t(0x1234));
__attribute__((noinline, no_sanitize("undefined"))) void CallThroughABrokenPointer()
{
    g_broken();
    asm volatile("" ::: "memory"); // keeps the call from becoming a jump
}

// The addresses of the report's frames ("... [0x...]").
std::vector<uintptr_t> FrameAddresses(const std::string& report)
{
    std::vector<uintptr_t> out;
    for (size_t at = report.find("[0x"); at != std::string::npos; at = report.find("[0x", at + 1))
        out.push_back(uintptr_t(std::stoull(report.substr(at + 1), nullptr, 16)));
    return out;
}

TEST(CrashHandler, ACallToNoCodeListsTheFramesFromTheCallerAndTellsTheNextStart)
{
    OsTempFolder program;
    plat::crash::Settings settings;
    settings.folder = program.Folder() + "Log/";
    settings.logFile = program.Path("palisor.LOG");
    settings.texts[4] = u"ended";
    settings.dumpType = 0;
    EXPECT_EQ(plat::crash::TakeLastCrash(settings.folder).ended, false);
    // Ends with the handler's exit code, not by the signal.
    EXPECT_EQ(RunCrashingChild(settings, [] { CallThroughABrokenPointer(); }), 1);
    auto reports = Reports(settings.folder);
    const auto dmp = std::find_if(reports.begin(), reports.end(), [](auto& p) { return p.extension() == ".dmp"; });
    ASSERT_NE(dmp, reports.end());
    const std::string report = program.Read("Log/" + dmp->filename().string());
    EXPECT_NE(report.find("instruction: 0x1234\n"), std::string::npos) << report;
    EXPECT_NE(report.find("address: 0x1234\n"), std::string::npos) << report;
    // The list goes on from the caller: one frame returns into it.
    const uintptr_t caller = reinterpret_cast<uintptr_t>(&CallThroughABrokenPointer);
    const auto frames = FrameAddresses(report.substr(report.find("backtrace:")));
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](uintptr_t a) { return a > caller && a < caller + 64; }))
        << report;
    // The next start learns of it once, with the report's place.
    const plat::crash::LastCrash last = plat::crash::TakeLastCrash(settings.folder);
    EXPECT_TRUE(last.ended);
    EXPECT_EQ(last.report, dmp->string());
    EXPECT_FALSE(plat::crash::TakeLastCrash(settings.folder).ended);
}
#endif

#if defined(__x86_64__)
// No code at the instruction and no stack either: the unwinder faults.
__attribute__((noinline)) void JumpToNoCodeWithoutAStack()
{
    asm volatile("xor %%esp, %%esp\n\tjmp *%0" ::"r"(uintptr_t(0x1234)));
}

TEST(CrashHandler, AFaultInsideTheUnwinderEndsTheFramesNotTheReport)
{
    OsTempFolder program;
    plat::crash::Settings settings;
    settings.folder = program.Folder() + "Log/";
    settings.dumpType = 2;
    EXPECT_EQ(RunCrashingChild(settings, [] { JumpToNoCodeWithoutAStack(); }), 1);
    const plat::crash::LastCrash last = plat::crash::TakeLastCrash(settings.folder);
    ASSERT_TRUE(last.ended);
    ASSERT_FALSE(last.report.empty());
    const std::string report = program.Read("Log/" + std::filesystem::path(last.report).filename().string());
    const size_t stack = report.find("backtrace:\n");
    ASSERT_NE(stack, std::string::npos);
    EXPECT_NE(report.find("ends at a fault in the unwinder", stack), std::string::npos) << report;
    // The handler's own frames are listed and the report goes on to its end.
    EXPECT_NE(report.find("[0x", stack), std::string::npos) << report;
    EXPECT_NE(report.find("memory map:"), std::string::npos);
}
#endif

TEST(CrashHandler, ACrashThatCannotWriteItsReportStillTellsTheNextStart)
{
    OsTempFolder program;
    plat::crash::Settings settings;
    settings.folder = program.Folder() + "Log/";
    std::filesystem::create_directories(settings.folder);
    // Folders where the report's file of this minute and the next would be:
    // the report cannot be made.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    for (int64_t t : {int64_t(now), int64_t(now) + 60})
        std::filesystem::create_directories(settings.folder + plat::crash::ReportFileName(t, local.tm_gmtoff));
    EXPECT_EQ(RunCrashingChild(settings, [] { raise(SIGSEGV); }), 1);
    const plat::crash::LastCrash last = plat::crash::TakeLastCrash(settings.folder);
    EXPECT_TRUE(last.ended);
    EXPECT_EQ(last.report, "");
}

TEST(CrashHandler, AFullMemoryReportAddsTheMemoryMapAndEveryReportKeepsANameOfItsOwn)
{
    OsTempFolder program;
    plat::crash::Settings settings;
    settings.folder = program.Folder() + "Log";
    settings.dumpType = 2;
    // Three crashes in a row, mostly in one minute: three reports, none
    // replaced; a later one of the same minute is numbered.
    EXPECT_EQ(RunCrashingChild(settings, [] { raise(SIGTERM); }), 1);
    EXPECT_EQ(RunCrashingChild(settings, [] { raise(SIGABRT); }), 1);
    EXPECT_EQ(RunCrashingChild(settings, [] { raise(SIGSEGV); }), 1);
    auto reports = Reports(program.Folder() + "Log/");
    std::erase_if(reports, [](auto& p) { return p.extension() != ".dmp"; });
    ASSERT_EQ(reports.size(), 3u);
    std::string found;
    for (const auto& report : reports) {
        const std::string text = program.Read("Log/" + report.filename().string());
        EXPECT_NE(text.find("memory map:"), std::string::npos) << report;
        for (const char* name : {"SIGTERM", "SIGABRT", "SIGSEGV"})
            if (text.find(std::string("(") + name + ")") != std::string::npos)
                found += name;
        const std::string name = report.filename().string();
        EXPECT_EQ(name.rfind("log_", 0), 0u) << name;
    }
    EXPECT_EQ(found.size(), std::string("SIGTERMSIGABRTSIGSEGV").size()) << found;
    // The note for the next start names the last one.
    const plat::crash::LastCrash last = plat::crash::TakeLastCrash(settings.folder);
    EXPECT_TRUE(last.ended);
    EXPECT_NE(program.Read("Log/" + std::filesystem::path(last.report).filename().string()).find("(SIGSEGV)"),
              std::string::npos);
}

// An interrupt (Ctrl+C) is no crash: it ends the process as it always does,
// without a report or a note for the next start.
TEST(CrashHandler, AnInterruptIsNoCrash)
{
    OsTempFolder program;
    plat::crash::Settings settings;
    settings.folder = program.Folder() + "Log/";
    settings.dumpType = 0;
    // (started from a shell's background job the test inherits an ignored
    // interrupt; a program at the keyboard meets the default one)
    struct sigaction atDefault {}, inherited {};
    atDefault.sa_handler = SIG_DFL;
    sigaction(SIGINT, &atDefault, &inherited);
    EXPECT_EQ(RunCrashingChild(settings, [] { raise(SIGINT); }), -1); // ended by the signal
    sigaction(SIGINT, &inherited, nullptr);
    EXPECT_TRUE(Reports(settings.folder).empty());
    EXPECT_FALSE(plat::crash::TakeLastCrash(settings.folder).ended);
}

TEST(CrashHandler, ANonFolderLogPathWritesNoReport)
{
    OsTempFolder program;
    program.Write("Log", "a file where the folder should be");
    plat::crash::Settings settings;
    settings.folder = program.Folder() + "Log/";
    settings.logFile = program.Path("p.LOG");
    settings.texts[0] = u"no file";
    settings.texts[4] = u"ended";
    EXPECT_EQ(RunCrashingChild(settings, [] { raise(SIGTERM); }), 1);
    const std::string log = program.Read("p.LOG");
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.find(std::string("n\0o\0 \0f\0i\0l\0e\0", 14)), std::string::npos);
    // Without a folder there is no report and no closing text.
    EXPECT_EQ(log.find(std::string("e\0n\0d\0e\0d\0", 10)), std::string::npos);
}

TEST(CrashHandler, DumpTypeByName)
{
    struct Case {
        const char* name;
        int type;
    };
    const Case cases[] = {{"MiniDumpNormal", 0},         {"", 2},
                          {"MiniDumpNormaI", 2},         {"minidumpnormal", 2},
                          {" MiniDumpNormal", 2},        {"0", 2},
                          {"MiniDumpWithDataSegs", 1},   {"MiniDumpValidTypeFlags", 2097151},
                          {"MiniDumpWithTokenInformation", 262144}};
    for (const Case& c : cases)
        EXPECT_EQ(plat::crash::DumpTypeFromName(c.name), c.type) << c.name;
    unsetenv("ZEL_MINI_DUMP_TYPE");
    EXPECT_EQ(plat::crash::DumpTypeFromEnvironment(), 2);
    setenv("ZEL_MINI_DUMP_TYPE", "MiniDumpNormal", 1);
    EXPECT_EQ(plat::crash::DumpTypeFromEnvironment(), 0);
    unsetenv("ZEL_MINI_DUMP_TYPE");
}

TEST(CrashHandler, ReportFileNameInLocalTime)
{
    // 2021-03-02 14:05:07 UTC with offsets.
    const int64_t t = 1614693907;
    EXPECT_EQ(plat::crash::ReportFileName(t, 0), "log_14.05_March-02-2021.dmp");
    EXPECT_EQ(plat::crash::ReportFileName(t, 3600), "log_15.05_March-02-2021.dmp");
    EXPECT_EQ(plat::crash::ReportFileName(t, -15 * 3600), "log_23.05_March-01-2021.dmp");
    EXPECT_EQ(plat::crash::ReportFileName(951782400, 0), "log_00.00_February-29-2000.dmp");
}

} // namespace

} // namespace crash_handler_test
