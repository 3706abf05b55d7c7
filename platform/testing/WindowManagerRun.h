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
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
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

// The text of a file ("" when there is none).
inline std::string ReadWhole(const std::string& path)
{
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

// The reason a test skipped, from the XML report of the run that skipped it:
// the text given to GTEST_SKIP (its <skipped> element's message without the
// place of the skip), with the report's character entities put back; ""
// when the test did not skip.
inline std::string SkipReasonInReport(const std::string& report)
{
    if (report.find("result=\"skipped\"") == std::string::npos)
        return {};
    std::string reason = "skipped";
    const size_t element = report.find("<skipped message=\"");
    if (element != std::string::npos) {
        const size_t from = element + std::strlen("<skipped message=\"");
        const size_t to = report.find('"', from);
        reason = report.substr(from, to == std::string::npos ? std::string::npos : to - from);
    }
    const std::pair<const char*, const char*> entities[] = {
        {"&#x0A;", "\n"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, text] : entities)
        for (size_t at = reason.find(entity); at != std::string::npos; at = reason.find(entity, at + 1))
            reason.replace(at, std::strlen(entity), text);
    // (the message begins with the place of the skip, "file:line", on a
    // line of its own)
    const size_t lineEnd = reason.find('\n');
    if (lineEnd != std::string::npos && reason.find(':') < lineEnd)
        reason.erase(0, lineEnd + 1);
    return reason;
}

// In the test's own run: runs the test again under the window manager,
// checks that it passed there (a skip there is this test's skip, with its
// reason), and answers true (the test returns). In that second run (marked
// in its environment): answers false, and the test does its work.
inline bool RanUnderWindowManager()
{
    constexpr const char* kChildMark = "PALISOR_TEST_UNDER_WINDOW_MANAGER";
    if (std::getenv(kChildMark))
        return false;
    const std::string xvfb = FindTool("Xvfb"), openbox = FindTool("openbox"), touch = FindTool("touch");
    EXPECT_FALSE(xvfb.empty()) << "Xvfb is needed (tools/install-deps.sh installs it)";
    EXPECT_FALSE(openbox.empty()) << "openbox is needed (tools/install-deps.sh installs it)";
    EXPECT_FALSE(touch.empty()) << "touch is needed";
    if (xvfb.empty() || openbox.empty() || touch.empty())
        return true;
    // A folder of this run's own: the window manager's mark that it is
    // ready, and the second run's report.
    std::string folderName = (std::filesystem::temp_directory_path() / "wmrunXXXXXX").string();
    if (!::mkdtemp(folderName.data())) {
        ADD_FAILURE() << "no temporary folder";
        return true;
    }
    const std::filesystem::path folder(folderName);
    struct Removal {
        std::filesystem::path path;
        ~Removal()
        {
            std::error_code none;
            std::filesystem::remove_all(path, none);
        }
    } removal{folder};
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
    // openbox runs its start-up command once it manages the screen: the
    // mark it leaves is the sign that windows made from now on get frames.
    const std::string ready = (folder / "ready").string();
    const pid_t manager = SpawnWith({openbox, "--sm-disable", "--startup", touch + " " + ready}, {display});
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int managerStatus = 0;
    bool managerEnded = false;
    while (manager > 0 && !std::filesystem::exists(ready) && std::chrono::steady_clock::now() < until) {
        if (::waitpid(manager, &managerStatus, WNOHANG) == manager) {
            managerEnded = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!std::filesystem::exists(ready)) {
        ADD_FAILURE() << (managerEnded ? "openbox ended before it managed the screen"
                                       : "openbox did not manage the screen within 60 s");
        if (!managerEnded)
            StopProcess(manager);
        StopProcess(server);
        return true;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string report = (folder / "report.xml").string();
    const pid_t child = SpawnWith({self, std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name(),
                                   "--gtest_also_run_disabled_tests", "--gtest_output=xml:" + report},
                                  {display, "QT_QPA_PLATFORM=xcb", std::string(kChildMark) + "=1",
                                   // (the one test, whatever shard this run is)
                                   "GTEST_TOTAL_SHARDS=1", "GTEST_SHARD_INDEX=0"});
    int status = -1;
    if (child > 0)
        ::waitpid(child, &status, 0);
    StopProcess(manager);
    StopProcess(server);
    EXPECT_GT(child, 0);
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(passed) << "the test under the window manager failed ("
                        << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                                : "exit status " + std::to_string(WEXITSTATUS(status)))
                        << ")";
    const std::string written = ReadWhole(report);
    EXPECT_NE(written.find("<testcase name=\"" + std::string(info->name()) + "\""), std::string::npos)
        << "the run under the window manager did not run the test";
    if (passed) {
        const std::string reason = SkipReasonInReport(written);
        if (!reason.empty())
            [&] { GTEST_SKIP() << "under the window manager: " << reason; }();
    }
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
