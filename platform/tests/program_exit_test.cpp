#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/TestFolder.h"

extern char** environ;

// palisor started as a new user starts it, as a copy under a name of its own
// in a folder of its own (with the default profile and the demo unit's
// firmware) and a desktop settings folder of its own: what it leaves behind
// when it ends in every way, and how it ends without a display.
namespace program_exit_test {

namespace fs = std::filesystem;

struct Copy {
    OsTempFolder folder;
    // A name of the test process's own: no other run's copy holds its lock.
    std::string name = "palisorexit" + std::to_string(getpid());
    Copy()
    {
        const fs::path source = fs::path(TEST_DATA_DIR).parent_path().parent_path().parent_path() / "app" / "program";
        std::error_code e;
        fs::copy_file(fs::path(PROGRAM_DIR) / "palisor", folder.Path(name), e);
        fs::copy_file(source / "palisor.INI", folder.Path(name + ".INI"), e);
        fs::create_directories(folder.Path("Hardware"));
        // The one demo firmware image of the source tree.
        fs::copy_file(source.parent_path().parent_path() / "demodata" / "Hardware" / "7310.BIN",
                      folder.Path("Hardware/7310.BIN"), e);
        EXPECT_FALSE(e) << "the demo firmware image: " << e.message();
        fs::create_directories(folder.Path("xdg/autostart"));
    }
    std::string Entry() const { return folder.Path("xdg/autostart/" + name + ".desktop"); }
    bool HasEntry() const { return fs::exists(Entry()); }
    // Crash reports the program wrote into its Log/ folder.
    int CrashReports() const
    {
        int n = 0;
        std::error_code e;
        for (const auto& f : fs::directory_iterator(folder.Path("Log"), e))
            n += f.path().extension() == ".dmp";
        return n;
    }
    // Starts the program with the given environment changes; answers its pid.
    pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& errors,
                const std::string& program = "")
    {
        std::vector<std::string> environment;
        std::vector<std::string> changes = env;
        changes.push_back("XDG_CONFIG_HOME=" + folder.Path("xdg"));
        // The instance lock in a runtime folder of its own: another run of
        // these tests, or a palisor, on this machine neither stalls nor
        // refuses this copy.
        fs::create_directories(folder.Path("runtime"));
        fs::permissions(folder.Path("runtime"), fs::perms::owner_all, fs::perm_options::replace);
        changes.push_back("XDG_RUNTIME_DIR=" + folder.Path("runtime"));
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            bool replaced = false;
            for (const std::string& mine : changes)
                replaced = replaced || v.substr(0, v.find('=') + 1) == mine.substr(0, mine.find('=') + 1);
            if (!replaced)
                environment.push_back(v);
        }
        for (const std::string& mine : changes)
            if (mine.back() != '=')
                environment.push_back(mine);
        std::vector<std::string> argv = {program.empty() ? folder.Path(name) : program};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> a, en;
        for (auto& s : argv)
            a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : environment)
            en.push_back(s.data());
        en.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A process group of its own, so that a hang is ended with all it
        // started (xvfb-run starts the server and the program).
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
        pid_t pid = -1;
        if (posix_spawn(&pid, a[0], &actions, &attributes, a.data(), en.data()) != 0)
            pid = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }
    // Waits for the end; the exit code, or 128 + the signal, or -1 on a hang.
    static int Wait(pid_t pid, int seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < end) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
};

// The README's screenshot run ends before the demo unit's start-up is
// through: the restart entry the start-up wrote goes with the program, and
// one a killed run left is gone too.
TEST(ProgramExit, AScreenshotRunLeavesNoRestartEntry)
{
    Copy copy;
    std::FILE* leftover = std::fopen(copy.Entry().c_str(), "w");
    ASSERT_NE(leftover, nullptr);
    std::fputs("[Desktop Entry]\nType=Application\nExec=/nowhere/palisorexit\n", leftover);
    std::fclose(leftover);
    const pid_t pid =
        copy.Start({"--screenshot", copy.folder.Path("shot.png")}, {"QT_QPA_PLATFORM=offscreen"}, copy.folder.Path("err"));
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Copy::Wait(pid, 90), 0);
    EXPECT_TRUE(fs::exists(copy.folder.Path("shot.png")));
    EXPECT_FALSE(copy.HasEntry());
}

// A log-out or a kill sends SIGTERM: the program closes as its Exit command
// does (placement and units saved, no crash report, exit code 0).
TEST(ProgramExit, SigtermClosesTheProgramInOrder)
{
    Copy copy;
    const pid_t pid = copy.Start({}, {"QT_QPA_PLATFORM=offscreen"}, copy.folder.Path("err"));
    ASSERT_GT(pid, 0);
    // Up once the demo unit has its session (written into the profile), or
    // after a while.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (copy.folder.Read(copy.name + ".INI").find("SessionID=") == std::string::npos &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(Copy::Wait(pid, 60), 0) << copy.folder.Read("err");
    EXPECT_EQ(copy.CrashReports(), 0);
    EXPECT_NE(copy.folder.Read(copy.name + ".INI").find("MainWinPos="), std::string::npos);
    EXPECT_FALSE(copy.HasEntry());
}

// Waits until a started program idles in its loop (no processor time used
// for half a second, after at least `least` seconds): its start-up is then
// through, however slowly this machine ran it. False after `seconds`.
bool WaitUntilIdle(pid_t pid, int least, int seconds)
{
    const auto start = std::chrono::steady_clock::now();
    auto used = [pid]() -> long long {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const size_t close = text.rfind(')');
        if (close == std::string::npos)
            return -1;
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        long long utime = 0, stime = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14)
                utime = std::stoll(field);
            else if (i == 15)
                stime = std::stoll(field);
        }
        return utime + stime;
    };
    long long last = used();
    while (std::chrono::steady_clock::now() < start + std::chrono::seconds(seconds)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const long long now = used();
        if (now < 0)
            return false;
        if (now == last && std::chrono::steady_clock::now() >= start + std::chrono::seconds(least))
            return true;
        last = now;
    }
    return false;
}

// praxol ends on SIGTERM as palisor does: in order, with exit code 0 (not
// killed by the signal).
TEST(ProgramExit, SigtermEndsPraxolInOrder)
{
    Copy copy;
    const pid_t pid = copy.Start({}, {"QT_QPA_PLATFORM=offscreen"}, copy.folder.Path("err"),
                                 (fs::path(PROGRAM_DIR) / "praxol").string());
    ASSERT_GT(pid, 0);
    // Up once its main window has been shown and it waits in its loop.
    ASSERT_TRUE(WaitUntilIdle(pid, 3, 120)) << copy.folder.Read("err");
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(Copy::Wait(pid, 60), 0) << copy.folder.Read("err");
}

// Without a display (and without the offscreen platform) the programs say
// how to run them and end with an exit code, not an abort.
TEST(ProgramExit, WithoutADisplayTheProgramsSayHowToRunThem)
{
    Copy copy;
    for (const char* program : {"palisor", "praxol"}) {
        if (std::string(program) == "praxol") {
            std::error_code e;
            copy.name = "praxolexit" + std::to_string(getpid());
            fs::copy_file(fs::path(PROGRAM_DIR) / "praxol", copy.folder.Path(copy.name), e);
        }
        const pid_t pid =
            copy.Start({}, {"QT_QPA_PLATFORM=", "DISPLAY=", "WAYLAND_DISPLAY="}, copy.folder.Path("err"));
        ASSERT_GT(pid, 0);
        EXPECT_EQ(Copy::Wait(pid, 60), 1) << program;
        const std::string err = copy.folder.Read("err");
        EXPECT_NE(err.find("no display"), std::string::npos) << program << ": " << err;
        EXPECT_NE(err.find("QT_QPA_PLATFORM=offscreen"), std::string::npos) << program << ": " << err;
    }
}

// The README's recipe for a virtual screen works as written.
TEST(ProgramExit, TheReadmesXvfbRecipeWorks)
{
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb is not installed";
    Copy copy;
    const pid_t pid = copy.Start({"-a", "-s", "-screen 0 1600x1000x24", copy.folder.Path(copy.name), "--screenshot",
                                  copy.folder.Path("xvfb.png"), "--screenshot-delay", "1500"},
                                 {"QT_QPA_PLATFORM=", "DISPLAY="}, copy.folder.Path("err"), "/usr/bin/xvfb-run");
    ASSERT_GT(pid, 0);
    EXPECT_EQ(Copy::Wait(pid, 90), 0) << copy.folder.Read("err");
    EXPECT_TRUE(fs::exists(copy.folder.Path("xvfb.png")));
}

} // namespace program_exit_test

#include "platform/os/Autostart.h"
#include "platform/os/Process.h"

namespace program_exit_test {

// Test programs run with a desktop settings folder of their own, so that no
// test writes an autostart entry into the user's real one.
TEST(ProgramExit, TestsNeverUseTheUsersAutostartFolder)
{
    const std::string folder = plat::AutostartFolder();
    const std::string temp = std::filesystem::temp_directory_path().string();
    EXPECT_EQ(folder.rfind(temp, 0), 0u) << folder;
}

// The temporary folder, where the tests make their folders and the
// programs their instance locks, is the test program's own: a folder made for
// the run inside the temporary folder it was given ($TMPDIR, however that was
// set), not that folder itself, and removed with all that the tests left in
// it when the run ends. Seen from a run of this test program started with a
// private temporary folder: the run's folder lies inside it, and afterwards
// the given folder is as empty as before.
TEST(ProgramExit, TestsUseATemporaryFolderOfTheirOwn)
{
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    if (std::getenv("PROGRAM_EXIT_SHOW_TEMPORARY")) {
        // The run started below: it leaves a file and a folder behind.
        std::ofstream(temp / "left-behind.txt") << "x";
        std::filesystem::create_directories(temp / "left" / "behind");
        std::printf("temporary=%s\n", temp.c_str());
        return;
    }
    EXPECT_EQ(temp.filename().string().rfind("palisor-test-", 0), 0u) << temp;
    OsTempFolder given;
    std::filesystem::permissions(given.root, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    const std::string cmd = "PROGRAM_EXIT_SHOW_TEMPORARY=1 TMPDIR='" + given.root.string() + "' '" + plat::RealProgramPath() +
                            "' --gtest_filter=ProgramExit.TestsUseATemporaryFolderOfTheirOwn 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    ASSERT_EQ(pclose(p), 0) << out;
    const size_t at = out.find("temporary=");
    ASSERT_NE(at, std::string::npos) << out;
    const std::filesystem::path theirs = out.substr(at + 10, out.find('\n', at) - at - 10);
    EXPECT_EQ(theirs.parent_path(), given.root) << theirs;
    EXPECT_EQ(theirs.filename().string().rfind("palisor-test-", 0), 0u) << theirs;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(given.root))
        left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << "left in the given temporary folder: " << left.front();
}

} // namespace program_exit_test
