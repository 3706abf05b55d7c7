#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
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
    std::set<std::string> written;  // files of its program folder the run wrote
};

// A folder's files with their times.
std::map<std::string, std::filesystem::file_time_type> Listing(const std::string& folder)
{
    std::map<std::string, std::filesystem::file_time_type> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = entry.last_write_time();
    return files;
}

ProgramRun Start(const std::string& program, const std::string& png)
{
    ProgramRun r;
    // A runtime and temporary folder of its own holds the program's session
    // instance lock, and the test program's own folder ($PALISOR_LOCK_DIR,
    // set by its main) the machine-wide one: a copy of the program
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
    // praxol runs the same way, its data folders linked in.
    namespace fs = std::filesystem;
    const std::string folder = runtime.Path("program");
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(PROGRAM_DIR)) {
        const fs::path name = entry.path().filename();
        const bool executable = (entry.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
        if (entry.is_regular_file() && (!executable || name == program || name.extension() == ".so"))
            fs::copy_file(entry.path(), fs::path(folder) / name);
    }
    if (program == "praxol")
        for (const char* data : {"fluids", "Mixtures", "help"})
            fs::create_symlink(fs::path(PROGRAM_DIR) / data, fs::path(folder) / data);
    const auto before = Listing(folder);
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
    // what the run wrote beside the program: palisor keeps its profile, its
    // log and its default sample there, praxol nothing
    for (const auto& [name, time] : Listing(folder)) {
        const auto was = before.find(name);
        if (was == before.end() || was->second != time)
            r.written.insert(name);
    }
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
        // Each runs as a copy in a folder of its own, so that the build's
        // program folder stays as the build made it; what a run writes
        // beside itself is its own.
        const std::set<std::string> expected =
            c.program == std::string("palisor")
                ? std::set<std::string>{"palisor.INI", "palisor.INI.last-good", "palisor.LOG", "palisor.SMP"}
                : std::set<std::string>{};
        for (const std::string& name : r.written)
            EXPECT_TRUE(expected.count(name)) << name << " written beside " << c.program;
    }
}

} // namespace programs_test
