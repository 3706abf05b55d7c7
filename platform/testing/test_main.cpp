#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

#include "platform/app/Application.h"
#include "platform/os/Process.h"
#include "platform/window/ModalWatchdog.h"

// Every test program runs inside one application object, so that windows,
// timers and posted messages work as they do in the programs. Its desktop
// settings folder ($XDG_CONFIG_HOME, where autostart entries go) and its
// cache folder ($XDG_CACHE_HOME, where folder listings are kept) and the
// temporary folder ($TMPDIR) are temporary ones of its own, removed at the
// end: no test writes into the user's real settings or leaves files behind.
// So are its program folder (it is installed there, as far as the program's
// own rules go: its log "<program>.LOG", its profile and what else the
// program keeps beside itself go there, not beside the build's test
// programs) and its working folder (a picture saved under a bare name).
// A modal window that still waits for input after a minute (nobody drives
// it: a test's hook left it open) fails the test that opened it and is
// closed as cancelled, instead of hanging the program.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A temporary folder of its own (the tests' own folders, the programs'
    // instance locks, what the programs the tests start write there), and
    // in it the settings folders: all goes at the end. Other users may pass
    // through it (not list it), as the tests of the machine-wide locks have
    // another user's copy do.
    std::string temporary = (std::filesystem::temp_directory_path() / "palisor-test-XXXXXX").string();
    const bool ownTemporary = mkdtemp(temporary.data()) != nullptr;
    std::error_code startedError;
    const std::filesystem::path started = std::filesystem::current_path(startedError);
    if (ownTemporary) {
        std::error_code ec;
        std::filesystem::permissions(temporary, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                    std::filesystem::perms::others_exec, ec);
        setenv("TMPDIR", temporary.c_str(), 1);
        setenv("TEST_TMPDIR", temporary.c_str(), 1);
        // The machine-wide instance locks too (the programs' own place for
        // them is the machine's /tmp): a run beside this one, or a palisor
        // of the machine, neither stalls nor refuses its copies.
        setenv("PALISOR_LOCK_DIR", temporary.c_str(), 1);
        // An installation of its own, where the program writes what it
        // keeps beside itself. The libraries the build puts beside the test
        // programs are still loaded from there (plat::RealProgramPath).
        const std::filesystem::path program = std::filesystem::path(temporary) / "program";
        if (std::filesystem::create_directory(program, ec))
            plat::SetTestProgramFolder(program.string());
        std::filesystem::current_path(temporary, ec);
    }
    std::string config = (std::filesystem::temp_directory_path() / "config-XXXXXX").string();
    const bool ownConfig = mkdtemp(config.data()) != nullptr;
    if (ownConfig) {
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("XDG_CACHE_HOME", (config + "/cache").c_str(), 1);
    }
    int result = 0;
    {
        plat::Application app(argc, argv);
        plat::SetModalWatchdog({60000, [](const std::string& title) {
                                    ADD_FAILURE() << "a modal window waited for input: \"" << title << "\"";
                                }});
        result = RUN_ALL_TESTS();
        plat::SetModalWatchdog({});
    }
    std::error_code ec;
    if (!started.empty())
        std::filesystem::current_path(started, ec);
    std::filesystem::remove_all(ownTemporary ? temporary : config, ec);
    return result;
}
