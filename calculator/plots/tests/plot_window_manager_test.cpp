// New plot windows under a real window manager: the offscreen platform
// activates windows at once and cannot show the order a window manager
// gives. The test starts a virtual X server with openbox and runs itself
// there on the X platform; the child part does the work.
#include <gtest/gtest.h>

#include <fcntl.h>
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

#include "calculator/plots/tests/PlotsFixture.h"
#include "platform/app/Application.h"
#include "platform/os/Files.h"
#include "platform/window/Window.h"

extern char** environ;

namespace plot_window_manager_test {

using namespace praxol;
using plots_fixture::PlotsTest;

constexpr const char* kChildMark = "PRAXOL_WINDOW_MANAGER_CHILD";

// Lets the window manager and the toolkit settle for a while.
void Settle(int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
        plat::Application::ProcessPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string Which(const std::string& name)
{
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"})
        if (std::filesystem::exists(std::string(dir) + "/" + name))
            return std::string(dir) + "/" + name;
    return {};
}

pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, int keepFd = -1)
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
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    (void)keepFd;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

void Stop(pid_t pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

struct WindowManager : PlotsTest {};

// A new plot opened over a maximised plot, right after another top-level
// window (a dialog) went away, is the active window and on top once the
// window manager has given the main window back its focus.
TEST_F(WindowManager, ANewPlotComesToTheFrontOverAMaximisedWindow)
{
    if (!std::getenv(kChildMark)) {
        const std::string xvfb = Which("Xvfb"), openbox = Which("openbox");
        ASSERT_FALSE(xvfb.empty()) << "Xvfb is needed (tools/install-deps.sh installs it)";
        ASSERT_FALSE(openbox.empty()) << "openbox is needed (tools/install-deps.sh installs it)";
        // Xvfb names the display it found free on a pipe.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t server = Spawn({xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                                    "-nolisten", "tcp"},
                                   {});
        ::close(fds[1]);
        ASSERT_GT(server, 0);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        const std::string display = "DISPLAY=:" + number;
        const pid_t manager = Spawn({openbox, "--sm-disable"}, {display});
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const pid_t child = Spawn({self, std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()},
                                  {display, "QT_QPA_PLATFORM=xcb", std::string(kChildMark) + "=1"});
        int status = -1;
        if (child > 0)
            ::waitpid(child, &status, 0);
        Stop(manager);
        Stop(server);
        ASSERT_GT(child, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the test under the window manager failed";
        return;
    }
    Settle(800);
    const int16_t first = NewPlot({}, "first");
    Window(first).ShowMaximized();
    Settle(500);
    ASSERT_EQ(frame.ActiveChild(), &Window(first));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Another top-level window takes the focus and goes (a dialog).
        plat::MainFrame dialog;
        ASSERT_TRUE(dialog.Create(u"dialog", 0, {100, 100, 400, 300}));
        dialog.Show();
        Settle(400);
        dialog.Show(false);
        const int16_t plot = NewPlot({}, "new " + std::to_string(round));
        Settle(800);
        EXPECT_EQ(frame.ActiveChild(), &Window(plot));
        const auto order = frame.ChildrenInZOrder();
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.front(), &Window(plot)) << "the new plot is on top";
    }
    EXPECT_TRUE(plat::SaveScreenshot(frame, plat::TempFolder() + "plots_under_window_manager.png"));
}

} // namespace plot_window_manager_test
