/*
 * Tests the counted autostart entry: the first acquire writes it, the last release removes it, and
 * ReleaseRestartCounter drops whatever count is left. The fixture sends the configuration folder
 * and the program path into a temporary folder, so the entries are written there.
 */
#include <gtest/gtest.h>

#include "services/RestartRegistration.h"
#include "platform/os/Autostart.h"
#include "platform/os/Process.h"
#include "platform/os/TestFolder.h"

#include <random>

namespace restart_test {

namespace {

struct Restart : ::testing::Test {
    OsTempFolder tmp;
    std::string oldConfig;
    bool hadConfig = false;
    void SetUp() override
    {
        // Remembers whether the variable existed at all, so that TearDown can unset it again
        // instead of leaving it set but empty.
        hadConfig = plat::GetEnv("XDG_CONFIG_HOME", &oldConfig);
        plat::SetEnv("XDG_CONFIG_HOME", tmp.Path("config"));
        plat::SetProgramPathForTesting(tmp.Path("Prog.exe"));
        ReleaseRestartCounter();
    }
    void TearDown() override
    {
        // Comes before the path and the environment are put back, while the entry can still be
        // found under the name and folder it was written with.
        ReleaseRestartCounter();
        plat::SetProgramPathForTesting("");
        if (hadConfig)
            plat::SetEnv("XDG_CONFIG_HOME", oldConfig);
        else
            plat::UnsetEnv("XDG_CONFIG_HOME");
    }
};

TEST_F(Restart, CountedRegistrationNamedAfterTheProgram)
{
    EXPECT_EQ(RestartEntryName(), "Prog");
    AcquireRestartRegistration();
    AcquireRestartRegistration();
    ASSERT_TRUE(plat::HasAutostartEntry("Prog"));
    EXPECT_EQ(plat::AutostartEntryProgram("Prog"), tmp.Path("Prog.exe"));
    // The count goes from 2 to 1, so the entry has to stay.
    ReleaseRestartRegistration();
    EXPECT_TRUE(plat::HasAutostartEntry("Prog"));
    EXPECT_TRUE(IsRestartRegistered());
    ReleaseRestartRegistration();
    EXPECT_FALSE(plat::HasAutostartEntry("Prog"));
    EXPECT_FALSE(IsRestartRegistered());
}

TEST_F(Restart, ReleaseAtZeroTouchesNothing)
{
    // An entry this process did not write (a leftover) stays.
    ASSERT_TRUE(plat::WriteAutostartEntry("Prog", "/elsewhere/Prog.exe"));
    ReleaseRestartRegistration();
    EXPECT_TRUE(plat::HasAutostartEntry("Prog"));
    EXPECT_FALSE(IsRestartRegistered());
    // The next start removes it.
    RemoveRestartEntryAtStart();
    EXPECT_FALSE(plat::HasAutostartEntry("Prog"));
}

// Shut-down is a way out too: the entry this run wrote goes, one it did not
// write stays for the next start to remove.
TEST_F(Restart, ShutDownRemovesTheEntryThisRunWrote)
{
    AcquireRestartRegistration();
    ASSERT_TRUE(plat::HasAutostartEntry("Prog"));
    ReleaseRestartCounter();
    EXPECT_FALSE(plat::HasAutostartEntry("Prog"));
    EXPECT_FALSE(IsRestartRegistered());
    ASSERT_TRUE(plat::WriteAutostartEntry("Prog", "/elsewhere/Prog.exe"));
    // The count is already 0 here, so the entry is not this run's to remove.
    ReleaseRestartCounter();
    EXPECT_TRUE(plat::HasAutostartEntry("Prog"));
}

} // namespace


namespace {
TEST_F(Restart, RandomAcquiresAndReleasesMatchACountingModel)
{
    std::mt19937 random(1515);
    int model = 0;
    for (int i = 0; i < 20000; ++i) {
        if (random() % 2) {
            AcquireRestartRegistration();
            ++model;
        } else {
            ReleaseRestartRegistration();
            // A release at zero does nothing, so the model stops at 0 as well; going negative, it
            // would swallow later acquires.
            model = std::max(0, model - 1);
        }
        ASSERT_EQ(IsRestartRegistered(), model != 0) << i;
        // The count is compared at every step but the entry itself at every 97th, which makes 207
        // looks over the run.
        if (i % 97 == 0) {
            ASSERT_EQ(plat::HasAutostartEntry("Prog"), model != 0) << i;
        }
    }
}
} // namespace

} // namespace restart_test
