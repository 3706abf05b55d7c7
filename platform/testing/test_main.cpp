#include <gtest/gtest.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/app/Application.h"
#include "platform/os/Process.h"
#include "platform/window/ModalWatchdog.h"

namespace {

// The requests to end from outside: a kill or a time limit (SIGTERM),
// Ctrl+C (SIGINT), a closed terminal (SIGHUP).
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The processes whose parent is this one (zombies among them).
std::vector<pid_t> ChildProcesses()
{
    std::vector<pid_t> found;
    const pid_t self = ::getpid();
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
        FILE* file = std::fopen(path, "r");
        if (!file)
            continue;
        char line[1024];
        const bool read = std::fgets(line, sizeof line, file) != nullptr;
        std::fclose(file);
        // "pid (name) state ppid ...": the name may hold blanks and ")".
        const char* close = read ? std::strrchr(line, ')') : nullptr;
        char state = 0;
        long parent = 0;
        if (close && std::sscanf(close + 1, " %c %ld", &state, &parent) == 2 && parent == self)
            found.push_back(static_cast<pid_t>(pid));
    }
    ::closedir(proc);
    return found;
}

// Ends every process below this one: each is asked to end (SIGTERM) and
// killed when it has not after five seconds. This process takes over the
// orphans of those that end (it is their subreaper), so that the
// grandchildren come up as children in turn. `first` is killed at once.
void EndProcessesBelow(pid_t first)
{
    if (first > 0)
        ::kill(first, SIGKILL);
    const auto killAfter = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::set<pid_t> asked;
    for (;;) {
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        const std::vector<pid_t> children = ChildProcesses();
        if (children.empty())
            return;
        const bool late = std::chrono::steady_clock::now() >= killAfter;
        for (pid_t child : children)
            if (late)
                ::kill(child, SIGKILL);
            else if (asked.insert(child).second)
                ::kill(child, SIGTERM);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The first process of a test program: it runs the tests in a child process
// and waits for it. A request to end from outside ends the tests at once
// (their own application takes these signals as requests to end in order,
// which no test follows, and a test may be waiting for a program it
// started) and every process they started (Xvfb, openbox, the programs under
// test), and removes the temporary folders. At the tests' own end it ends
// what they left running and ends as they did. Never returns.
[[noreturn]] void SuperviseTests(pid_t tests, const sigset_t& waited, const std::vector<std::string>& folders)
{
    const auto removeFolders = [&] {
        for (const std::string& folder : folders) {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    };
    const auto endAs = [&](int signal) {
        // Ends by the same signal, so that the caller sees how the tests
        // ended.
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        sigemptyset(&standard.sa_mask);
        ::sigaction(signal, &standard, nullptr);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
        ::kill(::getpid(), signal);
        ::_exit(128 + signal);
    };
    for (;;) {
        int signal = 0;
        if (::sigwait(&waited, &signal) != 0)
            continue;
        if (signal != SIGCHLD) {
            EndProcessesBelow(tests);
            removeFolders();
            endAs(signal);
        }
        int status = 0;
        pid_t ended = 0;
        while ((ended = ::waitpid(-1, &status, WNOHANG)) > 0) {
            if (ended != tests)
                continue;
            EndProcessesBelow(-1);
            removeFolders();
            if (WIFSIGNALED(status))
                endAs(WTERMSIG(status));
            ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
        }
    }
}

} // namespace

// Every test program runs inside one application object, so that windows,
// timers and posted messages work as they do in the programs. Its desktop
// settings folder ($XDG_CONFIG_HOME, where autostart entries go) and its
// cache folder ($XDG_CACHE_HOME, where folder listings are kept) and the
// temporary folder ($TMPDIR) are temporary ones of its own, removed at the
// end: no test writes into the user's real settings or leaves files behind.
// So are its program folder (it is installed there, as far as the program's
// own rules go: its log "<program>.LOG", its profile and what else the
// program keeps beside itself go there, not beside the build's test
// programs) and its working folder (a picture saved under a bare name).
// A modal window that still waits for input after a minute (nobody drives
// it: a test's hook left it open) fails the test that opened it and is
// closed as cancelled, instead of hanging the program. The tests run in a
// child process of the first (SuperviseTests), so that the program ends on
// SIGTERM, SIGINT and SIGHUP at any moment, with what the tests started.
int main(int argc, char** argv)
{
    // Until the tests' process is made, a request to end waits (for the
    // first process to handle it).
    sigset_t waited, before;
    sigemptyset(&waited);
    sigaddset(&waited, SIGCHLD);
    for (int signal : kEndSignals) {
        struct sigaction current {};
        // (one the program was started with ignored stays ignored)
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            sigaddset(&waited, signal);
    }
    ::sigprocmask(SIG_BLOCK, &waited, &before);
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A temporary folder of its own (the tests' own folders, the programs'
    // instance locks, what the programs the tests start write there), and
    // in it the settings folders: all goes at the end. Other users may pass
    // through it (not list it), as the tests of the machine-wide locks have
    // another user's copy do.
    std::string temporary = (std::filesystem::temp_directory_path() / "palisor-test-XXXXXX").string();
    const bool ownTemporary = mkdtemp(temporary.data()) != nullptr;
    std::error_code startedError;
    const std::filesystem::path started = std::filesystem::current_path(startedError);
    std::string config =
        ((ownTemporary ? std::filesystem::path(temporary) : std::filesystem::temp_directory_path()) / "config-XXXXXX")
            .string();
    const bool ownConfig = mkdtemp(config.data()) != nullptr;
    std::vector<std::string> folders;
    if (ownTemporary)
        folders.push_back(temporary);
    if (ownConfig && !ownTemporary)
        folders.push_back(config);
    const pid_t supervisor = ::getpid();
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const pid_t tests = ::fork();
    if (tests > 0)
        SuperviseTests(tests, waited, folders);
    // (without a child process the tests run in this one)
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    if (tests == 0) {
        // The tests end with the first process, however it ends.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != supervisor)
            ::_exit(1);
    }
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    if (ownTemporary) {
        std::error_code ec;
        std::filesystem::permissions(temporary, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_exec, ec);
        setenv("TMPDIR", temporary.c_str(), 1);
        setenv("TEST_TMPDIR", temporary.c_str(), 1);
        // The machine-wide instance locks too (the programs' own place for
        // them is the machine's /tmp): a run beside this one, or a palisor
        // of the machine, neither stalls nor refuses its copies.
        setenv("PALISOR_LOCK_DIR", temporary.c_str(), 1);
        // An installation of its own, where the program writes what it
        // keeps beside itself. The libraries the build puts beside the test
        // programs are still loaded from there (plat::RealProgramPath).
        const std::filesystem::path program = std::filesystem::path(temporary) / "program";
        if (std::filesystem::create_directory(program, ec))
            plat::SetTestProgramFolder(program.string());
        std::filesystem::current_path(temporary, ec);
    }
    if (ownConfig) {
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("XDG_CACHE_HOME", (config + "/cache").c_str(), 1);
    }
    int result = 0;
    {
        plat::Application app(argc, argv);
        plat::SetModalWatchdog({60000, [](const std::string& title) {
                                    ADD_FAILURE() << "a modal window waited for input: \"" << title << "\"";
                                }});
        result = RUN_ALL_TESTS();
        plat::SetModalWatchdog({});
    }
    std::error_code ec;
    if (!started.empty())
        std::filesystem::current_path(started, ec);
    std::filesystem::remove_all(ownTemporary ? temporary : config, ec);
    return result;
}
