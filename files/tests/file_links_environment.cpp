// What the file subsystem registers for the form framework at start-up (the
// editor container's way to its documents, files/FileLinks.h), registered
// once for the whole test program: its tests open editor containers without
// the program's start-up. One source for the test programs of the folders
// from the forms up (the top CMakeLists.txt adds it to the others).

#include <gtest/gtest.h>

#include "files/FileLinks.h"

namespace file_links_environment {
struct FileLinksEnvironment : ::testing::Environment {
    void SetUp() override { InstallFileLinks(); }
};
const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new FileLinksEnvironment);
} // namespace file_links_environment
