// What the program's start-up registers for the lower floors (gas
// adsorption's side of the adsorptive links, the services' implementations
// such as the chemisorption samples of the degas accessory), registered once
// for the whole test program: its tests make chemisorption samples without the
// program's start-up. One source for every test program that needs it (app,
// chemisorption, operation, userreports; the top CMakeLists.txt adds it to the
// other three).

#include <gtest/gtest.h>

#include "app/ServicesRegistrations.h"
#include "gasads/GasAdsLinks.h"

namespace links_environment {
struct LinksEnvironment : ::testing::Environment {
    void SetUp() override
    {
        InstallGasAdsLinks();
        RegisterServicesImplementations();
    }
};
const ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new LinksEnvironment);
} // namespace links_environment
