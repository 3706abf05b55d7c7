#include <gtest/gtest.h>
#include <cstdlib>

#include "platform/app/Application.h"

// Every test program runs inside one application object, so that windows,
// timers and posted messages work as they do in the programs.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    plat::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
