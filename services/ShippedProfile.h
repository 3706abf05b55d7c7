#pragma once
// The profile the installation ships beside the program, as the build found
// it: what a damaged profile takes its units from when no copy of a good
// start is there.

#include <string_view>

std::string_view ShippedProfile();
