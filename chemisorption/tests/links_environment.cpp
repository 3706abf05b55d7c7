// The links that the program's start-up registers (gas adsorption's side of
// the adsorptive links), registered once for the whole test program: its
// tests make chemisorption samples without the program's start-up.

#include <gtest/gtest.h>

#include "gasads/GasAdsLinks.h"

namespace chemisorption_links_environment {
struct LinksEnvironment : ::testing::Environment {
    void SetUp() override { InstallGasAdsLinks(); }
};
const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new LinksEnvironment);
} // namespace chemisorption_links_environment
