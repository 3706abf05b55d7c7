// What the program's start-up registers for the lower floors (the script
// families the instrument manager sets up and gas adsorption's links among
// them), registered once for the whole test program: its tests start units
// without the program's start-up.

#include <gtest/gtest.h>

#include "app/ServicesRegistrations.h"
#include "gasads/GasAdsLinks.h"

namespace instrument_registrations_environment {
struct RegistrationsEnvironment : ::testing::Environment {
    void SetUp() override
    {
        RegisterServicesImplementations();
        InstallGasAdsLinks();
    }
};
const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new RegistrationsEnvironment);
} // namespace instrument_registrations_environment
