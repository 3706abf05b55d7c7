#pragma once
// Runs the current test again in a process of its own on a virtual X server
// (Xvfb) with the openbox window manager, on the toolkit's X platform: for
// what the offscreen platform cannot show, such as the frames a window
// manager draws around top-level windows. Xvfb and openbox come from Debian's
// packages (tools/install-deps.sh).

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/window/Input.h"

extern char** environ;

namespace testing_support {

inline std::string FindTool(const std::string& name)
{
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (std::filesystem::exists(std::string(dir) + "/" + name))
            return std::string(dir) + "/" + name;
    return {};
}

// Starts a program with the environment of this one and the entries given
// ("NAME=value", replacing those of the same name); -1 when it cannot start.
inline pid_t SpawnWith(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv)
{
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string key = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extraEnv)
            replaced = replaced || x.compare(0, key.size() + 1, key + "=") == 0;
        if (!replaced)
            env.push_back(entry);
    }
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
}

inline void StopProcess(pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

// In the test's own run: runs the test again under the window manager,
// checks that it passed there, and answers true (the test returns). In that
// second run (marked in its environment): answers false, and the test does
// its work.
inline bool RanUnderWindowManager()
{
    constexpr const char* kChildMark = "PALISOR_TEST_UNDER_WINDOW_MANAGER";
    if (std::getenv(kChildMark))
        return false;
    const std::string xvfb = FindTool("Xvfb"), openbox = FindTool("openbox");
    EXPECT_FALSE(xvfb.empty()) << "Xvfb is needed (tools/install-deps.sh installs it)";
    EXPECT_FALSE(openbox.empty()) << "openbox is needed (tools/install-deps.sh installs it)";
    if (xvfb.empty() || openbox.empty())
        return true;
    // Xvfb names the display it found free on a pipe.
    int fds[2];
    if (::pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return true;
    }
    const pid_t server = SpawnWith(
        {xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, {});
    ::close(fds[1]);
    std::string number;
    char c = 0;
    while (server > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    if (number.empty()) {
        ADD_FAILURE() << "Xvfb did not start";
        StopProcess(server);
        return true;
    }
    const std::string display = "DISPLAY=:" + number;
    const pid_t manager = SpawnWith({openbox, "--sm-disable"}, {display});
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const pid_t child =
        SpawnWith({self, std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()},
                  {display, "QT_QPA_PLATFORM=xcb", std::string(kChildMark) + "=1"});
    int status = -1;
    if (child > 0)
        ::waitpid(child, &status, 0);
    StopProcess(manager);
    StopProcess(server);
    EXPECT_GT(child, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the test under the window manager failed ("
        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                : "exit status " + std::to_string(WEXITSTATUS(status)))
        << ")";
    return true;
}

// Lets the window manager and the toolkit work until the condition holds or
// the time is up; answers the condition.
template <class Condition> bool SettleUntil(Condition condition, int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        plat::Application::ProcessPending();
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    plat::Application::ProcessPending();
    return condition();
}

// Types through the window system's keys, from a thread of its own while
// the caller serves the windows: Alt+menu letter, the item's letter 300 ms
// later, then the text and Enter, each key `paceMs` after the one before.
inline std::thread TypeAfterMenuCommand(char menu, char item, std::string text, int paceMs)
{
    return std::thread([menu, item, text = std::move(text), paceMs] {
        plat::SendWindowSystemKey(menu, false, false, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        plat::SendWindowSystemKey(item);
        for (const char c : text) {
            std::this_thread::sleep_for(std::chrono::milliseconds(paceMs));
            plat::SendWindowSystemText(std::u16string(1, static_cast<char16_t>(c)));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(paceMs));
        plat::SendWindowSystemKey(plat::Key::Return);
    });
}

} // namespace testing_support
