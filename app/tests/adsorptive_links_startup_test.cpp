// The running program registers the links that adsorptives/ declares for the
// subsystems above it (the degas conditions of a chemisorption sample, the
// gas-adsorption isotherms of the heat-of-adsorption report); a link left
// unset stops the start with its name instead of failing later on a call.

#include "app/tests/ShellTestFixture.h"

#include "adsorptives/AdsorptiveLinks.h"
#include "adsorptives/DegasConditionsLink.h"
#include "adsorptives/GasAdsIsothermLink.h"
#include "app/C7310ChemiApp.h"
#include "gasads/GasAdsLinks.h"

namespace adsorptive_links_startup_test {

struct AdsorptiveLinksStartup : ShellTestFixture {
    void TearDown() override
    {
        // The test program's own registration, for the tests after this one.
        InstallGasAdsLinks();
        ShellTestFixture::TearDown();
    }
};

// A program whose settings leave the degas link unset.
struct ProgramWithoutDegasLink : C7310ChemiApp {
    void InitProgramSettings() override
    {
        C7310ChemiApp::InitProgramSettings();
        SetDegasConditionsLink({});
    }
};

TEST_F(AdsorptiveLinksStartup, TheProgramsStartUpSetsEveryLink)
{
    SetDegasConditionsLink({});
    SetGasAdsIsothermLink({});
    ASSERT_EQ(UnsetAdsorptiveLinks().size(), 2u);
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(UnsetAdsorptiveLinks().empty());
    EXPECT_TRUE(GetDegasConditionsLink().IsSet());
    EXPECT_TRUE(GetGasAdsIsothermLink().IsSet());
    app->ExitInstance();
}

TEST_F(AdsorptiveLinksStartup, ALinkLeftUnsetStopsTheStartWithItsName)
{
    auto app = std::make_unique<ProgramWithoutDegasLink>();
    EXPECT_FALSE(app->InitInstance());
    bool named = false;
    for (const std::u16string& box : boxes)
        named = named || (box.find(u"not registered at start-up") != std::u16string::npos &&
                          box.find(u"degas conditions of the chemisorption samples") != std::u16string::npos);
    EXPECT_TRUE(named);
    // A call through the unset link names it too.
    try {
        NewDegasConditions(nullptr);
        ADD_FAILURE() << "no error from an unset link";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find(SDegasConditionsLink::Name), std::string::npos);
    }
    app->ExitInstance();
}

} // namespace adsorptive_links_startup_test
