// The run of a test under the window manager (a second process on a virtual
// X server) reports back what happened there: a skip there is a skip of the
// test, not a pass that hides it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "platform/os/TestFolder.h"
#include "platform/testing/WindowManagerRun.h"

namespace {

using testing_support::ReadWhole;
using testing_support::RanUnderWindowManager;
using testing_support::SkipReasonInReport;
using testing_support::SpawnWith;

// Run only by the test below (disabled tests run only when asked for): it
// skips under the window manager and would pass anywhere else.
TEST(WindowManagerRunProbe, DISABLED_SkipsUnderTheWindowManager)
{
    if (RanUnderWindowManager())
        return;
    GTEST_SKIP() << "no \"tool\" <here> & there";
}

TEST(WindowManagerRun, ATestThatSkipsUnderTheWindowManagerIsReportedSkippedWithItsReason)
{
    OsTempFolder folder;
    const std::string report = folder.Path("report.xml");
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const pid_t run = SpawnWith({self, "--gtest_filter=WindowManagerRunProbe.DISABLED_SkipsUnderTheWindowManager",
                                 "--gtest_also_run_disabled_tests", "--gtest_output=xml:" + report},
                                {});
    ASSERT_GT(run, 0);
    int status = -1;
    ASSERT_EQ(::waitpid(run, &status, 0), run);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string written = ReadWhole(report);
    ASSERT_NE(written.find("DISABLED_SkipsUnderTheWindowManager"), std::string::npos) << written;
    EXPECT_EQ(SkipReasonInReport(written), "under the window manager: no \"tool\" <here> & there") << written;
}

} // namespace
