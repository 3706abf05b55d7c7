#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/os/TestFolder.h"

// palisor as its README starts it (demo mode, no hardware), from the
// default profile: once its demo unit is up the unit's menu stands after
// File. The program runs as a copy under a name of its own in a folder of
// its own, so that it neither waits for nor blocks another running palisor.
namespace palisor_demo_unit_test {


namespace fs = std::filesystem;

fs::path SourceProgramFolder()
{
    return fs::path(TEST_DATA_DIR).parent_path().parent_path().parent_path() / "app" / "program";
}

std::string RunCopy(const OsTempFolder& folder, const std::string& args, int* exitCode)
{
    // The instance lock in folders of its own: another run of this test on
    // the machine (another build's, at the same time) neither stalls nor
    // refuses it. The program's machine-wide lock lies in the folder
    // $PALISOR_LOCK_DIR names, the test program's own (its main sets it).
    fs::create_directories(folder.Path("runtime"));
    fs::permissions(folder.Path("runtime"), fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directories(folder.Path("tmp"));
    const std::string cmd = "XDG_CONFIG_HOME='" + folder.Path("xdg") + "' XDG_RUNTIME_DIR='" + folder.Path("runtime") +
                            "' TMPDIR='" + folder.Path("tmp") + "' QT_QPA_PLATFORM=offscreen timeout 90 '" +
                            folder.Path("palisordemo") + "' " + args + " 2>/dev/null";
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


TEST(PalisorDemoUnit, TheDefaultProfilesDemoUnitGetsItsMenu)
{
    namespace t = palisor_demo_unit_test;
    namespace fs = std::filesystem;
    OsTempFolder folder;
    std::error_code error;
    fs::copy_file(fs::path(PROGRAM_DIR) / "palisor", folder.Path("palisordemo"), error);
    ASSERT_FALSE(error) << error.message();
    fs::copy_file(t::SourceProgramFolder() / "palisor.INI", folder.Path("palisordemo.INI"), error);
    ASSERT_FALSE(error) << error.message();
    fs::create_directories(folder.Path("Hardware"));
    // The one demo firmware image of the source tree (the build installs the same).
    const fs::path image = t::SourceProgramFolder().parent_path().parent_path() / "demodata" / "Hardware" / "7310.BIN";
    fs::copy_file(image, folder.Path("Hardware/7310.BIN"), error);
    ASSERT_FALSE(error) << error.message() << " " << image;

    int exitCode = -1;
    const std::string out =
        t::RunCopy(folder, "--screenshot '" + folder.Path("shot.png") + "' --screenshot-delay 8000", &exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(out, "menu: File|Unit 1|Options|Window|Help\n");
    // The session id of the unit went into the profile.
    EXPECT_NE(folder.Read("palisordemo.INI").find("SessionID="), std::string::npos);
}

} // namespace palisor_demo_unit_test
