#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

#include "platform/app/Application.h"

// Every test program runs inside one application object, so that windows,
// timers and posted messages work as they do in the programs. Its desktop
// settings folder ($XDG_CONFIG_HOME, where autostart entries go) and its
// cache folder ($XDG_CACHE_HOME, where folder listings are kept) are
// temporary ones of its own: no test writes into the user's real settings.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string config = (std::filesystem::temp_directory_path() / "palisor-test-config-XXXXXX").string();
    const bool ownConfig = mkdtemp(config.data()) != nullptr;
    if (ownConfig) {
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("XDG_CACHE_HOME", (config + "/cache").c_str(), 1);
    }
    int result = 0;
    {
        plat::Application app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (ownConfig) {
        std::error_code ec;
        std::filesystem::remove_all(config, ec);
    }
    return result;
}
