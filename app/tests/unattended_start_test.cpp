// The real program started without anybody at the screen: a second copy must
// say why it stops on standard error and end, not wait for a button; a start
// loads none of the libraries that only later work needs.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/crash/CrashHandler.h"
#include "platform/os/Process.h"
#include "platform/os/Profile.h"
#include "platform/os/TestFolder.h"
#include "platform/testing/ProgramFolderCopy.h"

namespace unattended_start_test {
namespace {

struct RunResult {
    bool ended = false;
    int exitCode = -1;
    std::string errors;
};

// The program installed in the folder's sub-folder "program" (a copy of the
// build's program folder): its profile, log and default sample stay there.
std::string Installed(const OsTempFolder& folder)
{
    const std::string program = CopyInstalledProgram(PALISOR_EXE, folder.Path("program"));
    EXPECT_FALSE(program.empty()) << "the program folder was not copied";
    return program;
}

// How the child ended, into the result: its exit code where it was reaped
// (ended by itself), else it is killed now and counts as not ended.
void TakeEnd(pid_t pid, pid_t reaped, int status, RunResult& result)
{
    if (reaped == pid) {
        result.ended = WIFEXITED(status);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    } else {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
}

// Runs the program file with the temporary folder given, reading its standard
// error until it ends or the time is up (then it is stopped). Further
// arguments and environment variables are added to the program's.
RunResult RunProgram(const std::string& programFile, const std::string& tempFolder, const std::string& screenshot,
                     int seconds, const std::vector<std::string>& moreArguments = {},
                     const std::vector<std::pair<std::string, std::string>>& environment = {},
                     bool oneProcessor = false)
{
    std::vector<std::string> arguments{programFile, "--screenshot", screenshot};
    arguments.insert(arguments.end(), moreArguments.begin(), moreArguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    RunResult result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], 2);
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::setenv("TMPDIR", tempFolder.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_CONFIG_HOME", (tempFolder + "/config").c_str(), 1);
        for (const auto& [name, value] : environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        cpu_set_t allowed;
        if (oneProcessor && ::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
            int first = 0;
            while (first < CPU_SETSIZE && !CPU_ISSET(first, &allowed))
                ++first;
            CPU_ZERO(&allowed);
            CPU_SET(first, &allowed);
            if (::sched_setaffinity(0, sizeof allowed, &allowed) != 0)
                ::_exit(126);
        }
        ::execv(programFile.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool open = true;
    while (open && std::chrono::steady_clock::now() < deadline) {
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char buffer[512];
            const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
            if (n > 0)
                result.errors.append(buffer, size_t(n));
            else
                open = false;
        }
    }
    int status = 0;
    pid_t reaped = 0;
    while ((reaped = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        ::usleep(20000);
    TakeEnd(pid, reaped, status, result);
    ::close(pipeFds[0]);
    return result;
}

// Takes the lock a first copy of the program holds, with the environment
// variable that places the locks naming this folder for the while.
plat::InstanceLock::Result HoldFirstCopysLock(plat::InstanceLock& first, const char* variable,
                                              const std::string& folder)
{
    std::string old;
    const bool had = plat::GetEnv(variable, &old);
    plat::SetEnv(variable, folder);
    const auto acquired = first.Acquire("Global\\TorvaneCorporationpalisorApplicationRuning");
    if (had)
        plat::SetEnv(variable, old);
    else
        plat::UnsetEnv(variable);
    return acquired;
}

TEST(UnattendedStart, ASecondCopyUnderScreenshotPrintsAlreadyRunningOnStandardErrorAndEndsNonZero)
{
    OsTempFolder folder;
    // The lock the first copy of the program holds, in the folder of the
    // machine-wide locks the second copy is given.
    plat::InstanceLock first;
    ASSERT_EQ(HoldFirstCopysLock(first, "PALISOR_LOCK_DIR", folder.Path("")), plat::InstanceLock::Result::Acquired);

    const RunResult run = RunProgram(Installed(folder), folder.Path(""), folder.Path("second.png"), 60, {},
                                     {{"PALISOR_LOCK_DIR", folder.Path("")}});
    EXPECT_TRUE(run.ended) << "the second copy did not end by itself";
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.errors.find("Palisor is already running on this computer."), std::string::npos) << run.errors;
    EXPECT_TRUE(first.IsHeld());
}

// The start after a crash, with nobody at the screen: the program says that
// it ended abnormally and where the report is on standard error (no box
// that nobody closes), once, and starts.
TEST(UnattendedStart, TheStartAfterACrashTellsItOnStandardErrorAndGoesOn)
{
    OsTempFolder folder;
    // A program folder of its own: the program file and its profile.
    std::filesystem::create_directories(folder.Path("program/Log"));
    std::filesystem::copy_file(PALISOR_EXE, folder.Path("program/palisor"));
    std::filesystem::copy_file(std::string(PALISOR_PROGRAM_DIR) + "/palisor.INI", folder.Path("program/palisor.INI"));
    plat::crash::Settings settings;
    settings.folder = folder.Path("program/Log/");
    settings.dumpType = 0;
    const pid_t child = ::fork();
    if (child == 0) {
        plat::crash::Install(settings);
        ::raise(SIGSEGV);
        ::_exit(42);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    std::string report;
    for (const auto& entry : std::filesystem::directory_iterator(settings.folder))
        if (entry.path().extension() == ".dmp")
            report = entry.path().string();
    ASSERT_FALSE(report.empty());

    const std::string program = folder.Path("program/palisor");
    const RunResult run = RunProgram(program, folder.Path(""), folder.Path("after.png"), 60);
    EXPECT_TRUE(run.ended) << "the program waited for somebody";
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("Palisor ended abnormally when it last ran. The crash report is " + report + "."),
              std::string::npos)
        << run.errors;
    const RunResult again = RunProgram(program, folder.Path(""), folder.Path("again.png"), 60);
    EXPECT_EQ(again.errors.find("ended abnormally"), std::string::npos) << again.errors;
}

// Whether the process has a handler of its own for the signal (its line
// "SigCgt:" in /proc): the program takes SIGTERM, SIGINT and SIGHUP as soon
// as its application object is made, before anything of its start.
bool CatchesSignal(pid_t pid, int signal, const std::string& programFile)
{
    // Before its exec the child is a copy of this test program, which may
    // catch the signal itself.
    std::error_code none;
    if (std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", none) !=
        std::filesystem::canonical(programFile, none))
        return false;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("SigCgt:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

// Starts the program (the arguments after the program file) without anybody
// at the screen, as a program started at the keyboard (SIGINT and SIGHUP at
// their default), or from a script's background job under nohup (both
// ignored) when asked. Answers its process id.
pid_t StartProgram(const std::string& programFile, const std::string& tempFolder, std::vector<std::string> arguments,
                   bool startedIgnoringInterrupts = false,
                   const std::vector<std::pair<std::string, std::string>>& environment = {})
{
    arguments.insert(arguments.begin(), programFile);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, 0);
        ::dup2(devNull, 1);
        ::dup2(devNull, 2);
        ::setenv("TMPDIR", tempFolder.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("XDG_CONFIG_HOME", (tempFolder + "/config").c_str(), 1);
        // (this test program may itself run in a background job that
        // ignores SIGINT: the child takes what it is asked for)
        ::signal(SIGINT, startedIgnoringInterrupts ? SIG_IGN : SIG_DFL);
        ::signal(SIGHUP, startedIgnoringInterrupts ? SIG_IGN : SIG_DFL);
        for (const auto& [name, value] : environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        ::execv(programFile.c_str(), argv.data());
        ::_exit(127);
    }
    return pid;
}

// Waits for the program's end, sending the signal once when ready answers
// true. Answers whether it ended by itself, and its exit code.
RunResult SignalWhenReady(pid_t pid, int signal, const std::function<bool()>& ready, int seconds = 60)
{
    RunResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool sent = false;
    int status = 0;
    pid_t reaped = 0;
    while ((reaped = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
        if (!sent && ready()) {
            ::kill(pid, signal);
            sent = true;
        }
        ::usleep(20000);
    }
    TakeEnd(pid, reaped, status, result);
    if (!sent)
        result.errors = "the program was never ready for the signal";
    return result;
}

// Starts the program (the arguments after the program file), sends the
// signal once the program takes SIGINT, and waits for its end. Answers
// whether it ended by itself, and its exit code.
RunResult RunAndSignal(const std::string& programFile, const std::string& tempFolder,
                       std::vector<std::string> arguments, int signal, int seconds = 60)
{
    const pid_t pid = StartProgram(programFile, tempFolder, std::move(arguments));
    return SignalWhenReady(pid, signal, [&] { return CatchesSignal(pid, SIGINT, programFile); }, seconds);
}

// The mask of a line of the process's status ("SigIgn:", "SigCgt:").
uint64_t SignalMask(pid_t pid, const std::string& line)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string text;
    while (std::getline(status, text))
        if (text.rfind(line, 0) == 0)
            return std::stoull(text.substr(line.size()), nullptr, 16);
    return 0;
}

// How many times the program's message log (UTF-16LE) holds the text.
size_t LogCount(const std::string& logFile, const std::string& text)
{
    std::ifstream in(logFile, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string wide;
    for (const char c : text) {
        wide += c;
        wide += '\0';
    }
    size_t count = 0;
    for (size_t at = bytes.find(wide); at != std::string::npos; at = bytes.find(wide, at + wide.size()))
        ++count;
    return count;
}

// The program's message log (UTF-16LE) holds the text.
bool LogHolds(const std::string& logFile, const std::string& text) { return LogCount(logFile, text) > 0; }

// Whether the process's main thread waits in the kernel for an event of its
// loop (poll), as a modal box does while nobody answers it.
bool WaitsForEvents(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long number = -1;
    if (!(in >> number))
        return false;
#ifdef SYS_poll
    if (number == SYS_poll)
        return true;
#endif
    return number == SYS_ppoll;
}

// The program shows the box whose text it has logged (every message goes to
// the log before its box shows): the text is in the log, and the program
// waits for an answer since.
std::function<bool()> ShowsBox(pid_t pid, const std::string& logFile, const std::string& text)
{
    return [=] { return LogHolds(logFile, text) && WaitsForEvents(pid); };
}

bool HasCrashReport(const std::string& logFolder)
{
    std::error_code none;
    for (const auto& entry : std::filesystem::directory_iterator(logFolder, none))
        if (entry.path().extension() == ".dmp" || entry.path().filename() == "last-crash")
            return true;
    return false;
}

// Ctrl+C in the terminal (SIGINT) and a closed terminal (SIGHUP) end the
// program as SIGTERM does: in order, with exit code 0, no crash report, and
// the next start says nothing of an abnormal end. The signal comes as soon
// as the program takes it, early in its start.
TEST(UnattendedStart, AnInterruptEndsTheProgramInOrderAndIsNoCrash)
{
    OsTempFolder folder;
    const std::string program = Installed(folder);
    const std::string log = folder.Path("program/Log");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const RunResult run = RunAndSignal(program, folder.Path(""),
                                           {"--screenshot", folder.Path("shot.png"), "--screenshot-delay", "600000"},
                                           signal);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_FALSE(HasCrashReport(log));
    }
    const RunResult next = RunProgram(program, folder.Path(""), folder.Path("next.png"), 60);
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(next.errors.find("ended abnormally"), std::string::npos) << next.errors;
}

// A signal while a box of the start waits for an answer: the box of a
// damaged profile, and the one that tells of an abnormal end of the last
// run. SIGTERM (a log-out), SIGINT (Ctrl+C) and SIGHUP (a closed terminal)
// each end the program in order: exit code 0, no crash report and no note
// of an abnormal end for the next start, the damaged profile kept aside and
// the profile in its place whole.
TEST(UnattendedStart, ASignalWhileABoxOfTheStartIsShownEndsTheProgramInOrder)
{
    struct Case {
        const char* name;
        std::function<void(OsTempFolder&)> prepare;
        std::string boxText;
    };
    const std::string damaged("\x7f\x45\x4c\x46\x02\x01\0\0 not a profile", 22);
    const Case cases[] = {
        {"damaged profile", [&](OsTempFolder& f) { f.Write("program/palisor.INI", damaged); },
         "is damaged and was kept as"},
        {"abnormal end", [](OsTempFolder& f) { f.Write("program/Log/last-crash", ""); },
         "Palisor ended abnormally when it last ran."},
    };
    for (const Case& c : cases) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            SCOPED_TRACE(std::string(c.name) + ", signal " + std::to_string(signal));
            OsTempFolder folder;
            const std::string program = Installed(folder);
            std::filesystem::create_directories(folder.Path("program/Log"));
            c.prepare(folder);
            const pid_t pid = StartProgram(program, folder.Path(""), {});
            const RunResult run =
                SignalWhenReady(pid, signal, ShowsBox(pid, folder.Path("program/palisor.LOG"), c.boxText));
            EXPECT_TRUE(run.ended) << run.errors;
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_FALSE(HasCrashReport(folder.Path("program/Log")));
            if (c.boxText.find("damaged") != std::string::npos) {
                // The profile in its place was written before the box
                // showed: never an empty one, which the next start would
                // take for a damaged one.
                EXPECT_EQ(folder.Read("program/palisor.INI.damaged"), damaged);
                EXPECT_NE(folder.Read("program/palisor.INI"), "");
                EXPECT_TRUE(plat::IsUsableProfile(folder.Path("program/palisor.INI")));
            }
        }
    }
}

// A signal while a box of a unit's start is shown: the unit's state file
// damaged, its calibration file damaged (boxes that wait for an answer
// inside the unit's start, its attach), a unit that cannot be reached, a
// serial number no network unit has (notes that stay up on their own while
// the start has gone back to the message loop). SIGTERM, SIGINT and SIGHUP
// each end the program in order: exit code 0 and no crash report. The end
// waits until the code after a box that waits has gone on with the unit;
// an end that released the unit under that code would have the code use
// freed memory, which the programs here get filled with a pattern
// (MALLOC_PERTURB_), so that such a use fails at once instead of now and
// then. (Under a note the end has no code of the start to wait for: it
// comes as the same release with or without that wait.) The three signals
// of a case go to three programs at once.
TEST(UnattendedStart, ASignalWhileABoxOfAUnitsStartIsShownEndsTheProgramInOrder)
{
    struct Case {
        const char* name;
        std::function<void(OsTempFolder&)> prepare;
        std::string boxText;
    };
    std::string noise(3000, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) & 0xFF);
    const auto networkUnit = [](const std::string& serial) {
        return [serial](OsTempFolder& f) {
            f.Write("program/palisor.INI", "[public]\nLogSize=400\n\n[private]\nUnits=1\nShowSplash=0\n"
                                           "CommTimeout=10\n\n[Unit 1]\nSerial=" + serial +
                                               "\nModel=7310\nTCPAddr=0.0.0.0\n");
        };
    };
    const Case cases[] = {
        {"damaged state file", [&](OsTempFolder& f) { f.Write("program/Hardware/DEM7310.sst", noise); },
         "DEM7310.sst could not be used (error"},
        {"damaged calibration file", [&](OsTempFolder& f) { f.Write("program/Hardware/calDEM7310.dat", noise); },
         "calDEM7310.dat of Unit 1 (S/N DEM7310) could not be read: it is"},
        {"a unit that cannot be reached", networkUnit("3001"), "could not be started."},
        {"a serial number of no network unit", networkUnit("2001"), "2001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Run {
            int signal;
            std::unique_ptr<OsTempFolder> folder;
            pid_t pid = -1;
        };
        std::vector<Run> runs;
        for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
            Run run{signal, std::make_unique<OsTempFolder>()};
            const std::string program = Installed(*run.folder);
            std::filesystem::create_directories(run.folder->Path("program/Log"));
            c.prepare(*run.folder);
            run.pid = StartProgram(program, run.folder->Path(""), {}, false,
                                   {{"PALISOR_LOCK_DIR", run.folder->Path("")}, {"MALLOC_PERTURB_", "165"}});
            runs.push_back(std::move(run));
        }
        for (Run& run : runs) {
            SCOPED_TRACE(run.signal);
            const RunResult result = SignalWhenReady(
                run.pid, run.signal, ShowsBox(run.pid, run.folder->Path("program/palisor.LOG"), c.boxText));
            EXPECT_TRUE(result.ended) << result.errors;
            EXPECT_EQ(result.exitCode, 0);
            EXPECT_FALSE(HasCrashReport(run.folder->Path("program/Log")));
            // One box, one entry in the log (the serial number alone is
            // in other entries too).
            if (c.boxText.size() > 4) {
                EXPECT_EQ(LogCount(run.folder->Path("program/palisor.LOG"), c.boxText), 1u);
            }
        }
    }
}


// Two programs on one program folder (two computers over a shared folder,
// or instance locks in different temporary folders): the second does not
// start the unit whose state file the first holds and says so; the first
// runs on, and its state file stays whole (read without a word).
TEST(UnattendedStart, AUnitsStateFileIsHeldByOneProgram)
{
    OsTempFolder first, second;
    const std::string program = Installed(first);
    const std::string log = first.Path("program/palisor.LOG");
    const std::vector<std::string> running{"--screenshot", first.Path("shot.png"), "--screenshot-delay", "600000"};
    const std::string started = "(S/N DEM7310) started.";
    const std::string inUse = "is in use by another program, which holds its state file";
    const pid_t a = StartProgram(program, first.Path(""), running);
    RunResult secondRun;
    const RunResult firstRun = SignalWhenReady(a, SIGTERM, [&] {
        if (!LogHolds(log, started))
            return false;
        // (an instance lock of its own, as on another computer)
        const pid_t b = StartProgram(program, second.Path(""), {}, false, {{"PALISOR_LOCK_DIR", second.Path("")}});
        secondRun = SignalWhenReady(b, SIGTERM, ShowsBox(b, log, inUse));
        return true;
    });
    EXPECT_TRUE(secondRun.ended) << secondRun.errors;
    EXPECT_EQ(secondRun.exitCode, 0);
    EXPECT_TRUE(firstRun.ended) << firstRun.errors;
    EXPECT_EQ(firstRun.exitCode, 0);
    EXPECT_EQ(LogCount(log, inUse), 1u);
    EXPECT_EQ(LogCount(log, started), 1u);
    EXPECT_EQ(LogCount(log, "could not be used"), 0u);
    EXPECT_FALSE(HasCrashReport(first.Path("program/Log")));
}

// A signal while the toolkit is being made (the first moments of a start,
// here held while the toolkit reads its logging rules, QT_LOGGING_CONF)
// ends the program in order, as one later does: exit code 0, not the
// signal's default action.
TEST(UnattendedStart, ASignalWhileTheToolkitIsMadeEndsTheProgramInOrder)
{
    OsTempFolder folder;
    const std::string program = Installed(folder);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const std::string rules = folder.Path("rules-" + std::to_string(signal));
        ASSERT_EQ(::mkfifo(rules.c_str(), 0600), 0);
        const pid_t pid =
            StartProgram(program, folder.Path(""), {"--screenshot", folder.Path("shot.png"), "--screenshot-delay", "600000"},
                         false, {{"QT_LOGGING_CONF", rules}});
        // The toolkit opens the rules: the other end opens once it does.
        int writer = -1;
        int status = 0;
        pid_t reaped = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (writer < 0 && (reaped = ::waitpid(pid, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline) {
            writer = ::open(rules.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (writer < 0)
                ::usleep(1000);
        }
        ASSERT_GE(writer, 0) << "the toolkit did not read its logging rules";
        ::kill(pid, signal);
        // The signal reaches the program (its handler, or its end) before the
        // toolkit goes on.
        const auto bit = uint64_t(1) << (signal - 1);
        while ((reaped = ::waitpid(pid, &status, WNOHANG)) == 0 &&
               ((SignalMask(pid, "SigPnd:") | SignalMask(pid, "ShdPnd:")) & bit) &&
               std::chrono::steady_clock::now() < deadline)
            ::usleep(1000);
        ::close(writer);
        RunResult run;
        if (reaped == 0) {
            while ((reaped = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
                ::usleep(20000);
        }
        TakeEnd(pid, reaped, status, run);
        EXPECT_FALSE(reaped == pid && WIFSIGNALED(status)) << "ended by the signal's default action";
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_FALSE(HasCrashReport(folder.Path("program/Log")));
    }
}

// A program started with SIGINT and SIGHUP ignored (a script's background
// job, nohup) keeps them ignored, as its starter asked; SIGTERM still ends
// it in order.
TEST(UnattendedStart, InterruptsIgnoredAtTheStartStayIgnoredAndATerminationEndsInOrder)
{
    OsTempFolder folder;
    const std::string program = Installed(folder);
    const pid_t pid = StartProgram(program, folder.Path(""),
                                   {"--screenshot", folder.Path("shot.png"), "--screenshot-delay", "600000"}, true);
    const auto bit = [](int signal) { return uint64_t(1) << (signal - 1); };
    uint64_t ignored = 0;
    const RunResult run = SignalWhenReady(pid, SIGTERM, [&] {
        if (!CatchesSignal(pid, SIGTERM, program))
            return false;
        ignored = SignalMask(pid, "SigIgn:");
        return true;
    });
    EXPECT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(ignored & bit(SIGINT));
    EXPECT_TRUE(ignored & bit(SIGHUP));
    EXPECT_FALSE(HasCrashReport(folder.Path("program/Log")));
}

// A second copy at the screen shows "Palisor is already running on this
// computer."; a request to end (a log-out's SIGTERM) closes the box and ends
// that copy as OK does, without a crash report.
TEST(UnattendedStart, TheAlreadyRunningBoxEndsOnARequestToEnd)
{
    OsTempFolder folder;
    plat::InstanceLock first;
    ASSERT_EQ(HoldFirstCopysLock(first, "TMPDIR", folder.Path("")), plat::InstanceLock::Result::Acquired);
    const std::string program = Installed(folder);
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // (sent once the box waits: one that comes before it ends the start
        // before the box, in order)
        const pid_t pid = StartProgram(program, folder.Path(""), {});
        const RunResult run =
            SignalWhenReady(pid, signal, [&] { return CatchesSignal(pid, SIGINT, program) && WaitsForEvents(pid); }, 30);
        EXPECT_TRUE(run.ended) << "the box did not close";
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_FALSE(HasCrashReport(folder.Path("program/Log")));
    }
    EXPECT_TRUE(first.IsHeld());
}

TEST(UnattendedStart, AStartLoadsNoneOfTheLibrariesOnlyLaterWorkNeeds)
{
    // The loader names every library it loads, at the start or later, on
    // standard error ("file=<name> [0];  needed by ..." or "dynamically
    // loaded by ...").
    OsTempFolder folder;
    const RunResult run = RunProgram(Installed(folder), folder.Path(""), folder.Path("shot.bmp"), 120,
                                     {"--screenshot-delay", "0"}, {{"LD_DEBUG", "files"}});
    ASSERT_TRUE(run.ended);
    ASSERT_EQ(run.exitCode, 0) << run.errors.substr(0, 2000);
    const auto loaded = [&](const std::string& library) {
        return run.errors.find("file=" + library) != std::string::npos;
    };
    ASSERT_TRUE(loaded("libQt6Widgets.so")) << "the loader's report was not read";
    // Archives, workbooks, the script interpreter, sound, printing: loaded
    // when first used. SQLite, pugixml and libsodium are part of the program.
    for (const char* library : {"libzip.so", "libgsf-1.so", "libxml2.so", "libpython3", "libQt6Multimedia.so",
                                "libpulse.so", "libQt6PrintSupport.so", "libsqlite3.so", "libpugixml.so",
                                "libsodium.so"})
        EXPECT_FALSE(loaded(library)) << library << " was loaded at the start";
}

TEST(UnattendedStart, OneProcessorOrSeveralShowTheSameWindow)
{
    // With several processors the fonts are read beside the rest of the
    // start, with one at their first use: the window is the same.
    OsTempFolder folder;
    const auto picture = [&](bool oneProcessor, const std::string& name) {
        OsTempFolder temp;
        const RunResult run = RunProgram(Installed(temp), temp.Path(""), folder.Path(name), 120,
                                         {"--screenshot-delay", "0"}, {}, oneProcessor);
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.exitCode, 0) << run.errors.substr(0, 2000);
        return folder.Read(name);
    };
    const std::string several = picture(false, "several.bmp");
    const std::string one = picture(true, "one.bmp");
    // a whole window's picture (the window fits the offscreen screen of 800 pixels' width)
    ASSERT_GT(several.size(), 640u * 480u * 3u);
    EXPECT_TRUE(one == several) << "the pictures differ";
}

} // namespace
} // namespace unattended_start_test
