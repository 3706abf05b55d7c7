#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "platform/draw/DC.h"
#include "platform/os/TestFolder.h"

// Each program starts under the offscreen platform, draws its main window
// with its menu, saves a picture of it and ends cleanly.
namespace programs_test {

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
};

ProgramRun Start(const std::string& program, const std::string& png)
{
    ProgramRun r;
    // A runtime and temporary folder of its own holds the program's instance
    // locks (the session's and the machine-wide one): a copy of the program
    // running on this machine neither stalls nor refuses it. A program that
    // keeps running after the stop (a message box waiting for an answer
    // outlives the polite SIGTERM) is killed ten seconds later.
    OsTempFolder runtime;
    std::filesystem::permissions(runtime.Path(""), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    // palisor writes its profile, its log and its sample beside its program
    // file: it runs as a copy in a folder of its own, with the data files and
    // libraries of the program folder (not its sub-folders nor the other
    // programs), so that the build's program folder stays as the build made
    // it.
    std::string folder = PROGRAM_DIR;
    if (program == "palisor") {
        namespace fs = std::filesystem;
        folder = runtime.Path("program");
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(PROGRAM_DIR)) {
            const fs::path name = entry.path().filename();
            const bool executable = (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
            if (entry.is_regular_file() && (!executable || name == program || name.extension() == ".so"))
                fs::copy_file(entry.path(), fs::path(folder) / name);
        }
    }
    const std::string cmd = "XDG_RUNTIME_DIR='" + runtime.Path("") + "' TMPDIR='" + runtime.Path("") +
                            "' QT_QPA_PLATFORM=offscreen timeout -k 10 60 '" + folder + "/" + program +
                            "' --screenshot '" + png + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p))
        r.out += buf;
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace

TEST(Programs, EachStartsDrawsItsMenuAndCloses)
{
    const struct {
        const char* program;
        const char* menu;
    } cases[] = {
        {"palisor", "menu: File|Options|Window|Help\n"},
        {"praxol", "menu: File|Edit|Options|Substance|Calculate|Plot|Window|Help|Cautions\n"},
    };
    // The program folder's files, with their times: the runs leave them be.
    auto listing = [] {
        std::map<std::string, std::filesystem::file_time_type> files;
        for (const auto& entry : std::filesystem::directory_iterator(PROGRAM_DIR))
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = entry.last_write_time();
        return files;
    };
    const auto before = listing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const std::string png = ::testing::TempDir() + c.program + "_start.png";
        std::remove(png.c_str());
        ProgramRun r = Start(c.program, png);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.out, c.menu);
        plat::Image img;
        ASSERT_TRUE(img.LoadFromFile(png));
        EXPECT_GE(img.Width(), 600);
        EXPECT_GE(img.Height(), 400);
        // Drawn, not blank: the menu bar, the workspace and the status bar differ.
        const plat::Color corner = img.Pixel(img.Width() / 2, img.Height() / 2);
        EXPECT_GT(img.CountPixelsNot(corner), img.Width() * 10);
        EXPECT_TRUE(listing() == before) << "the program folder changed";
    }
}

} // namespace programs_test
