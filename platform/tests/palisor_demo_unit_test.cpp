#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/os/TestFolder.h"

// palisor as its README starts it (demo mode, no hardware): once its demo
// unit is up the unit's menu stands after File and the status window is
// open in the picture.
namespace palisor_demo_unit_test {

std::string RunPalisor(const std::string& args, int* exitCode)
{
    OsTempFolder config;
    const std::string cmd = "XDG_CONFIG_HOME='" + config.Path("xdg") + "' QT_QPA_PLATFORM=offscreen timeout 90 '" +
                            std::string(PROGRAM_DIR) + "/palisor' " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return out;
    char buf[512];
    while (fgets(buf, sizeof buf, p))
        out += buf;
    const int status = pclose(p);
    *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

} // namespace palisor_demo_unit_test

TEST(PalisorDemoUnit, TheDefaultProfilesDemoUnitGetsItsMenu)
{
    const std::string png = ::testing::TempDir() + "palisor_demo_unit.png";
    int exitCode = -1;
    const std::string out =
        palisor_demo_unit_test::RunPalisor("--screenshot '" + png + "' --screenshot-delay 8000", &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(out, "menu: File|Unit 1|Options|Window|Help\n");
}
