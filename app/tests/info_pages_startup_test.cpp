// The running program's sample information pages: a chemisorption default
// sample's mode change goes through the gas-adsorption default page's
// request to the file's holders.

#include "app/tests/ShellTestFixture.h"

#include "app/C7310ChemiApp.h"
#include "chemisorption/editors/CChemStatSampleInfoEditor.h"
#include "gasads/editors/CGasAdsDefSmpInfoEditor.h"
#include "samples/CSampleInformationBase.h"

namespace info_pages_startup_test {

using InfoPagesStartup = ShellTestFixture;

TEST_F(InfoPagesStartup, TheDefaultSamplesModeIsAskedThroughTheGasAdsorptionRequest)
{
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    using Request = bool (*)(CSampleInformationBase&, uint16_t, plat::Window*);
    const auto* installed = CChemStatDefaultSmpInfoEditor::GetModeHandler().target<Request>();
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(*installed, &CGasAdsDefSmpInfoEditor::RequestSelectorChange);
    app->ExitInstance();
}

} // namespace info_pages_startup_test
