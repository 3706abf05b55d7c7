// A test program asked to end from outside (SIGTERM: a time limit such as
// `timeout`, a kill) ends at any moment, though its application takes the
// signal as a request to end in order and a test waits for a process it
// started: the processes its tests started (as Xvfb and openbox are) end
// with it, those that do not answer SIGTERM too, and so do the orphans they
// left; its temporary folders go.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/os/Files.h"
#include "platform/testing/WindowManagerRun.h"

namespace test_program_end_test {

constexpr const char* kChildMark = "PALISOR_TEST_PROGRAM_END_REPORT";

// Whether the process has gone (not even a zombie is left).
bool Gone(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return true;
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// The test programs' own temporary folders in the folder.
std::vector<std::string> TestFolders(const std::string& folder)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind("palisor-test-", 0) == 0)
            found.push_back(entry.path().string());
    return found;
}

// The part of the test program that is asked to end: it takes the signals
// as the programs do, starts the processes, names them in the report file
// and waits for the first of them, as a test waits for its run under the
// window manager.
void StartProcessesAndWait(const std::string& report)
{
    plat::Application::Instance()->TakeTerminationSignals();
    const std::string orphanFile = report + ".orphan";
    const pid_t plain = testing_support::SpawnWith({"/bin/sleep", "600"}, {});
    const pid_t deaf = testing_support::SpawnWith({"/bin/sh", "-c", "trap '' TERM; exec sleep 600"}, {});
    const pid_t leaving =
        testing_support::SpawnWith({"/bin/sh", "-c", "sleep 600 & echo $! > '" + orphanFile + "'"}, {});
    int status = 0;
    ::waitpid(leaving, &status, 0);
    std::string orphan;
    std::ifstream(orphanFile) >> orphan;
    std::ofstream(report + ".tmp") << plain << ' ' << deaf << ' ' << orphan << '\n';
    std::filesystem::rename(report + ".tmp", report);
    ::waitpid(plain, &status, 0);
}

TEST(TestProgramEnd, SigtermEndsItAtAnyMomentWithTheProcessesItsTestsStarted)
{
    if (const char* report = std::getenv(kChildMark)) {
        StartProcessesAndWait(report);
        return;
    }
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string temporary = plat::TempFolder();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    // At once (the program starting), and once its processes run.
    for (const bool waitForProcesses : {false, true}) {
        SCOPED_TRACE(waitForProcesses ? "once its processes run" : "at once");
        const std::vector<std::string> foldersBefore = TestFolders(temporary);
        const std::string report = temporary + "processes-" + std::to_string(waitForProcesses);
        std::filesystem::remove(report);
        const pid_t program = testing_support::SpawnWith({self, filter}, {std::string(kChildMark) + "=" + report});
        ASSERT_GT(program, 0);
        std::vector<pid_t> started;
        if (waitForProcesses) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!std::filesystem::exists(report) && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::ifstream in(report);
            for (pid_t pid = 0; in >> pid;)
                started.push_back(pid);
            EXPECT_EQ(started.size(), 3u) << "the processes did not start";
        }
        ASSERT_EQ(::kill(program, SIGTERM), 0);
        // Ended well within the time the processes that do not answer
        // SIGTERM are given.
        int status = 0;
        pid_t ended = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while ((ended = ::waitpid(program, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(ended, program) << "the program still runs 20 s after SIGTERM";
        if (ended == program) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
        } else {
            ::kill(program, SIGKILL);
            ::waitpid(program, &status, 0);
        }
        for (pid_t pid : started) {
            const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!Gone(pid) && std::chrono::steady_clock::now() < gone)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_TRUE(Gone(pid)) << "process " << pid << " outlived the program";
            if (!Gone(pid))
                ::kill(pid, SIGKILL);
        }
        EXPECT_EQ(TestFolders(temporary), foldersBefore) << "its temporary folder is left";
        std::filesystem::remove(report);
        std::filesystem::remove(report + ".orphan");
    }
}

} // namespace test_program_end_test
