// The links that the program's start-up registers (gas adsorption's side of
// the adsorptive links, the chemisorption samples of the degas accessory),
// registered once for the whole test program: its tests make chemisorption
// samples without the program's start-up.

#include <gtest/gtest.h>

#include "app/ServicesRegistrations.h"
#include "gasads/GasAdsLinks.h"

namespace operation_links_environment {
struct LinksEnvironment : ::testing::Environment {
    void SetUp() override
    {
        InstallGasAdsLinks();
        RegisterServicesImplementations();
    }
};
const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new LinksEnvironment);
} // namespace operation_links_environment
