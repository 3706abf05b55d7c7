// The running program takes the chemisorption option sets: after start-up
// the set of "7310Chemi" is the current default set.

#include "app/tests/ShellTestFixture.h"

#include "app/C7310ChemiApp.h"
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

} // namespace chemi_options_startup_test
