#include <map>

#include "calculator/shell/MainCaption.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/TableInfo.h"
#include "calculator/testing/CalculatorTest.h"

namespace main_caption_test {

using namespace praxol;
using praxol::testing::CalculatorTest;

struct RecordingMainWindow : MainWindowPlacement {
    std::string caption, status;
    std::map<int, std::pair<bool, bool>> menu;
    void GetPlace(float&, float&, float&, float&, int16_t&) const override {}
    void SetPlace(float, float, float, float) override {}
    void SetState(int16_t) override {}
    void Arrange(int16_t) override {}
    void SetCaption(const std::string& t) override { caption = t; }
    void SetStatus(const std::string& t) override { status = t; }
    void SetMenuItem(int id, bool enabled, bool shown) override { menu[id] = {enabled, shown}; }
};

struct MainCaption : CalculatorTest {
    RecordingMainWindow window;
    void SetUp() override
    {
        CalculatorTest::SetUp();
        MainWindowPlacement::Register(&window);
        const char* names[] = {"", "methane", "ethane", "nitrogen"};
        FluidCount = 3;
        for (int f = 1; f <= 3; ++f)
            FluidShortName[f] = names[f];
    }
    void TearDown() override
    {
        MainWindowPlacement::Register(nullptr);
        TableInfo::SetLookup(nullptr);
        CalculatorTest::TearDown();
    }
};

TEST_F(MainCaption, APureFluidNamesItselfInCaptionAndStatus)
{
    ComponentCount = 1;
    ComponentFluid[1] = 3;
    SubstanceName = "nitrogen";
    GeneralCode::UpdateMainCaption();
    EXPECT_EQ(window.caption, "PRAXOL (nitrogen) - Fendrel Reference Fluid Properties");
    EXPECT_EQ(window.status, "Current Fluid: nitrogen    Ref. State: Default");
    EXPECT_EQ(SubstanceText, "nitrogen");
    ChosenFileName = "test.pxs";
    Aga8Mode = 1;
    CubicMode = 2;
    GeneralCode::UpdateMainCaption();
    EXPECT_EQ(window.caption, "test.pxs - PRAXOL (nitrogen) - Fendrel Reference Fluid Properties"
                              " (Peng-Robinson mode is active) (AGA8 mode is active)");
    ChosenFileName = "prefs.prf";
    GeneralCode::UpdateMainCaption();
    EXPECT_EQ(window.caption.rfind("PRAXOL (", 0), 0u);
}

TEST_F(MainCaption, AMixtureShowsItsComponentsAndComposition)
{
    ComponentCount = 2;
    ComponentFluid[1] = 1;
    ComponentFluid[2] = 2;
    BulkComposition = {0.5, 0.5};
    MixtureName = "M";
    RefStateIndex = 2;
    GeneralCode::UpdateMainCaption();
    EXPECT_EQ(window.status, "Current Fluid: M    Components: methane/ethane (0.5/0.5)    Ref. State: ASHRAE");
    EXPECT_EQ(window.caption, "PRAXOL (M) - Fendrel Reference Fluid Properties");
    MixtureName = "methane/ethane";
    GeneralCode::UpdateMainCaption();
    EXPECT_EQ(window.status, "Components: methane/ethane (0.5/0.5)    Ref. State: ASHRAE");
    // On a mass basis the library's mass fractions, in percent.
    CompositionMassBasis = 1;
    fake->SetAnswer("PxMoleToMassFractions", [](const PxCall& c) {
        c.SetReal(1, 0.347, 0);
        c.SetReal(1, 0.653, 1);
    });
    EXPECT_EQ(GeneralCode::CompositionText(), " (34.7/65.3)");
}

TEST_F(MainCaption, AMixtureIsNamedAsAPureFluidIsAndTheModelModesShow)
{
    ComponentCount = 2;
    ComponentFluid[1] = 1;
    ComponentFluid[2] = 3;
    BulkComposition = {0.9, 0.1};
    struct Case {
        std::string mixtureName;
        int16_t aga8, gerg;
        std::string caption;
    };
    const Case cases[] = {
        {"natural gas", 0, 0, "PRAXOL (natural gas) - Fendrel Reference Fluid Properties"},
        {"  ", 0, 0, "PRAXOL (methane/nitrogen) - Fendrel Reference Fluid Properties"},
        {"natural gas", 1, 0, "PRAXOL (natural gas) - Fendrel Reference Fluid Properties (AGA8 mode is active)"},
        {"natural gas", 0, 1, "PRAXOL (natural gas) - Fendrel Reference Fluid Properties (GERG-2004 mode is active)"},
    };
    for (const Case& c : cases) {
        MixtureName = c.mixtureName;
        Aga8Mode = c.aga8;
        UseFullGerg = c.gerg;
        GeneralCode::UpdateMainCaption();
        EXPECT_EQ(window.caption, c.caption);
    }
}

TEST_F(MainCaption, TheActiveTableOfAnotherSubstanceJoinsTheStatus)
{
    ComponentCount = 1;
    ComponentFluid[1] = 1;
    SubstanceName = "methane";
    TableInfo::SetLookup([](int table) {
        TableInfo::Summary s;
        s.inUse = table == 4;
        s.substanceText = "ethane";
        s.referenceCode = table == 4 ? "DEF" : "";
        return s;
    });
    CurrentTable = 4;
    GeneralCode::UpdateMainCaption();
    EXPECT_EQ(window.status, "Current Fluid: methane    Current Table: ethane    Ref. State: Default");
    TableInfo::SetLookup([](int) {
        TableInfo::Summary s;
        s.inUse = true;
        s.substanceText = "ethane";
        s.referenceCode = "NBP";
        return s;
    });
    GeneralCode::UpdateMainCaption();
    EXPECT_EQ(window.status,
              "Current Fluid: methane    Ref. State: Default    Current Table: ethane    Table Ref. State: NBP");
}

// Going from window to window shows the active table's part afresh each
// time: the status line does not grow, and the status text stays the
// caption's own.
TEST_F(MainCaption, WindowSwitchesDoNotGrowTheStatusLine)
{
    ComponentCount = 1;
    ComponentFluid[1] = 1;
    SubstanceName = "methane";
    TableInfo::SetLookup([](int table) {
        TableInfo::Summary s;
        s.inUse = true;
        s.substanceText = table == 1 ? "ethane" : "methane";
        s.referenceCode = "DEF";
        return s;
    });
    CurrentTable = 1;
    GeneralCode::UpdateMainCaption();
    const std::string own = StatusText, withTable = window.status;
    EXPECT_EQ(withTable, "Current Fluid: methane    Current Table: ethane    Ref. State: Default");
    for (int k = 0; k < 13; ++k) {
        CurrentTable = static_cast<int16_t>(1 + k % 2);
        GeneralCode::UpdateTableStatus();
        EXPECT_EQ(window.status, CurrentTable == 1 ? withTable : own) << k;
    }
    EXPECT_EQ(StatusText, "Current Fluid: methane    Ref. State: Default");
}

TEST_F(MainCaption, HeadingsGetTheNotesOfTheModesOnce)
{
    ComponentCount = 2;
    ComponentFluid[1] = 1;
    ComponentFluid[2] = 2;
    BulkComposition = {0.25, 0.75};
    Aga8Mode = 1;
    PRAllCalcs = 1;
    std::string heading = "Isotherm";
    GeneralCode::AppendModelNotes(heading);
    EXPECT_EQ(heading, "Isotherm [Calculated from the AGA8 model] [Calculated from the Peng-Robinson model] (0.25/0.75)");
    std::string again = heading;
    GeneralCode::AppendModelNotes(again);
    EXPECT_EQ(again, heading);
    GaugePressure = 1;
    CurrentUnitNames[2] = "kPa";
    BarometricPressure = 100;
    GeneralCode::ApplyUnits();
    std::string gauge = "T";
    ComponentCount = 1;
    Aga8Mode = PRAllCalcs = 0;
    GeneralCode::AppendModelNotes(gauge);
    EXPECT_EQ(gauge, "T [Barometric pressure: 100.0 kPa]");
    EXPECT_EQ(GeneralCode::RefStateName(4), "User specified");
    EXPECT_EQ(GeneralCode::RefStateName("IIR"), "IIR");
    EXPECT_EQ(GeneralCode::RefStateName(9), "");
}

TEST_F(MainCaption, MenusFollowTheOpenWindowsAndTheSubstance)
{
    using namespace MenuId;
    WindowList = {{-1, true, "plot"}, {2, false, "closed table"}};
    GeneralCode::UpdateMenus();
    EXPECT_TRUE(window.menu[PlotZoomIn].first);
    EXPECT_FALSE(window.menu[PlotOverlayPlot].first);  // only plots open
    EXPECT_FALSE(window.menu[EditPaste].first);
    EXPECT_TRUE(window.menu[FilePrint].first);
    EXPECT_FALSE(window.menu[Calculate1pStatePointsComp].second);
    WindowList[1].visible = true;
    ComponentCount = 2;
    GeneralCode::UpdateMenus();
    EXPECT_TRUE(window.menu[PlotOverlayPlot].first);
    EXPECT_TRUE(window.menu[PlotTxDiagram].first);
    EXPECT_TRUE(window.menu[Calculate1pStatePointsComp].second);
    EXPECT_TRUE(window.menu[SubstanceSpecifyComposition].first);
    ComponentCount = 1;
    PseudoPureSubstance = 1;
    GeneralCode::UpdateMenus();
    EXPECT_TRUE(window.menu[Calculate2pNEStatePoints].second);
    EXPECT_FALSE(window.menu[Calculate2pStatePoints].second);
    EXPECT_FALSE(window.menu[PlotTxDiagram].first);
}

} // namespace main_caption_test
