// The running program takes the chemisorption option sets (after start-up
// the set of "7310Chemi" is the current default set) and finds the
// mass-spectrometer definitions beside itself.

#include "app/tests/ShellTestFixture.h"

#include "app/C7310ChemiApp.h"
#include "adsorptives/MsPatternList.h"
#include "foundation/CSubsetOptions.h"

namespace chemi_options_startup_test {

struct ChemiStartup : ShellTestFixture {};

TEST_F(ChemiStartup, The7310ChemiOptionSetIsCurrentAfterStartUp)
{
    ResetSubsetOptionsRegistry();
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    CSubsetOptionsPtr current = GetDefaultSubsetOptions();
    ASSERT_TRUE(current);
    EXPECT_EQ(current, GetSubsetOptionsFor(CStr(u"7310Chemi")));
    EXPECT_EQ(current->GetOption(4096), 1);
    EXPECT_EQ(current->GetOption(4114), 1);
    EXPECT_EQ(current->GetOption(4117), 0);
    // The other chemisorption types have their sets too.
    EXPECT_EQ(GetSubsetOptionsFor(CStr(u"7460"))->GetOption(4107), 1);
    EXPECT_TRUE(IsSubsetOptionsRegistered(CStr(u"Veritane Vuziv")));
    app->ExitInstance();
}


TEST_F(ChemiStartup, TheMassSpectrometerTableComesFromTheDefinitionsBesideTheProgram)
{
    // The build puts the definitions beside palisor.
    const std::string shipped = std::string(PROGRAM_DIR) + "/MS-GAS.DEF";
    ASSERT_TRUE(std::filesystem::exists(shipped));
    std::filesystem::copy_file(shipped, tmp.Path("MS-GAS.DEF"));
    ResetMassSpecTableForTesting();
    auto app = std::make_unique<C7310ChemiApp>();
    ASSERT_TRUE(app->InitInstance());
    const CMassSpecTable& table = GetMassSpecTable();
    EXPECT_EQ(table.GetCount(), 10);
    for (const char16_t* gas : {u"H2", u"He", u"N2", u"O2", u"CO", u"CO2", u"Ar", u"H2O", u"CH4", u"NH3"})
        EXPECT_TRUE(table.FindByName(CStr(gas)).IsValid()) << CStr(gas).ToUtf8();
    EXPECT_TRUE(std::filesystem::exists(tmp.Path("MS-GAS.DAT")));
    ResetMassSpecTableForTesting();
    app->ExitInstance();
}

} // namespace chemi_options_startup_test
