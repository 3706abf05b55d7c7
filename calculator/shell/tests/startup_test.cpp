#include <gtest/gtest.h>

#include <filesystem>

#include "calculator/plots/Graphics.h"
#include "calculator/shell/Banner.h"
#include "calculator/shell/CalculatorApp.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/State.h"
#include "calculator/substance/UnitPresets.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"
#include "platform/os/TestFolder.h"
#include "platform/os/Text.h"
#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"

namespace startup_test {

using namespace praxol;

struct Startup : ::testing::Test {
    CalculatorApp app;
    std::filesystem::path cwd = std::filesystem::current_path();
    void SetUp() override { app.SetStartFolder(PROGRAM_DIR); }
    void TearDown() override
    {
        std::filesystem::current_path(cwd);
        ResetState();
    }
};

// The plain forms of the current units, dimensions 1..9.
std::vector<std::string> CurrentPlainUnits()
{
    std::vector<std::string> units;
    for (int d = 1; d <= UnitDimensions; ++d)
        units.push_back(Graphics::PlainUnitText(CurrentUnitNames[d]));
    return units;
}

TEST_F(Startup, TheProgramStartsWithItsCatalogueAndTheSIUnits)
{
    ASSERT_TRUE(app.Start());
    ASSERT_NE(app.Frame(), nullptr);
    EXPECT_TRUE(app.Frame()->IsVisible());

    EXPECT_EQ(PropertyCodeCount, 85);
    EXPECT_EQ(CompositionCode, 85);
    EXPECT_EQ(CommentColumnCode[10], 84);
    EXPECT_EQ(PropertyCaption[84], "Comment #10");
    for (int c = 1; c <= PropertyCodeCount; ++c) {
        EXPECT_EQ(PropertySelected[c], c <= 3 ? 1 : 0) << c;
        EXPECT_EQ(PropertyPosition[c], c) << c;
    }
    const std::vector<std::string> si = {"K", "MPa", "m^3", "kg; kmol", "kJ", "m/s", "uPa-s", "mW/m-K", "mN/m"};
    EXPECT_EQ(CurrentPlainUnits(), si);
    // The display units follow at once: SI factors and labels are in place.
    EXPECT_DOUBLE_EQ(UnitFactorP, 0.001);
    EXPECT_EQ(UnitLabels[2], "MPa");
    EXPECT_EQ(DefaultDigits, 5);
}

TEST_F(Startup, ThePresetsSelectTheirUnits)
{
    ASSERT_TRUE(app.Start());
    const struct {
        const char* key;
        std::vector<std::string> units;
    } cases[] = {
        {"SI", {"K", "MPa", "m^3", "kg; kmol", "kJ", "m/s", "uPa-s", "mW/m-K", "mN/m"}},
        {"SIC", {"C", "MPa", "m^3", "kg; kmol", "kJ", "m/s", "uPa-s", "mW/m-K", "mN/m"}},
        {"SI2", {"K", "MPa", "dm^3", "g; mol", "J", "m/s", "uPa-s", "mW/m-K", "mN/m"}},
        {"mks", {"K", "kPa", "m^3", "kg; kmol", "kJ", "m/s", "uPa-s", "W/m-K", "mN/m"}},
        {"cgs", {"K", "MPa", "cm^3", "g; mol", "J", "cm/s", "uPa-s", "mW/m-K", "dyn/cm"}},
        {"Mixed", {"K", "psia", "cm^3", "g; mol", "J", "m/s", "uPa-s", "mW/m-K", "mN/m"}},
        {"E", {"F", "psia", "ft^3", "lbm; lbmol", "Btu", "ft/s", "lbm/ft-s", "Btu/h-ft-F", "lbf/ft"}},
        {"NOU", {"T/Tc", "P/Pc", "V/Vc", "kg; kmol", "/RTc", "m/s", "uPa-s", "mW/m-K", "mN/m"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const int preset = UnitPresetIndex(c.key);
        ASSERT_GE(preset, 0);
        std::vector<std::string> units;
        for (int d = 1; d <= UnitDimensions; ++d)
            units.push_back(PresetUnitName(preset, d));
        EXPECT_EQ(units, c.units);
    }
    EXPECT_EQ(UnitPresets[UnitPresetIndex("SIC")][1], 2);
    EXPECT_EQ(UnitPresetIndex("nope"), -1);
}

struct StartupFolders : ::testing::Test {
    OsTempFolder folder;
    std::filesystem::path cwd = std::filesystem::current_path();
    std::vector<std::string> boxes;
    void SetUp() override
    {
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            boxes.push_back(plat::Utf16ToUtf8(box.text));
            return plat::MsgAnswer::Ok;
        });
    }
    void TearDown() override
    {
        plat::SetMessageBoxHook(nullptr);
        std::filesystem::current_path(cwd);
        ResetState();
    }
};

TEST_F(StartupFolders, WithoutFluidFilesTheProgramSaysWhereItLookedAndEnds)
{
    CalculatorApp app;
    app.SetStartFolder(folder.root.string());
    EXPECT_FALSE(app.Start());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Cannot find fluid or mixture files in the FLUIDS directory.  Current directory:  " +
                            folder.root.string());
    EXPECT_EQ(app.Frame(), nullptr);
}

TEST_F(StartupFolders, APseudoPureFileAloneIsEnoughAndThePreferencesAreRead)
{
    std::filesystem::create_directory(folder.Path("Fluids"));
    folder.Write("Fluids/air.ppf", "air  !short\r\n132259-10-0\r\nair\r\nN2+Ar+O2\r\nR-729\r\n\r\n");
    folder.Write("prefs", " 1  0  0  0  1  0 \r\n");
    {
        // A preference file that places the window (state 0) with its units.
        BuildStartupState();
        MainWindowState = 0;
        CurrentUnitNames[1] = "C";
        CalcFileWriter out;
        GeneralCode::WriteOptionsBlock(out, 0);
        GeneralCode::WriteMixtureBlock(out);
        folder.Write("defaults.prf", out.Bytes());
        ResetState();
    }
    CalculatorApp app;
    app.SetStartFolder(folder.root.string());
    ASSERT_TRUE(app.Start());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(StartDir, folder.root.string());
    EXPECT_EQ(std::filesystem::current_path(), folder.root);
    EXPECT_EQ(FluidCount, 1);
    EXPECT_EQ(PseudoPureList.size(), 1u);
    EXPECT_TRUE(PureFluidsList.empty());
    EXPECT_EQ(HideBanner, 1);
    EXPECT_EQ(GergNoticeOff, 1);
    EXPECT_EQ(Graphics::PlainUnitText(CurrentUnitNames[1]), "C");
    EXPECT_EQ(ShowSetupMessages, 1);
    EXPECT_EQ(app.Frame()->GetText(), u"PRAXOL - Fendrel Reference Fluid Properties");
    EXPECT_EQ(PropertyCodeCount, 85);
    // "prefs" hides the banner once loading is done; the window keeps its place.
    ASSERT_NE(TheBanner(), nullptr);
    EXPECT_FALSE(TheBanner()->IsShown());
    EXPECT_FALSE(app.Frame()->IsMaximized());
    // Help "About" shows it again, ready to be continued.
    app.Frame()->OnCommand(MenuId::HelpAbout, 0, nullptr);
    EXPECT_TRUE(TheBanner()->IsShown());
    EXPECT_TRUE(TheBanner()->Window()->GetDlgItem(1)->IsEnabled());
}

TEST_F(StartupFolders, TheBannerStaysUpAndWindowStateTwoMaximises)
{
    std::filesystem::create_directory(folder.Path("Fluids"));
    folder.Write("Fluids/air.ppf", "air  !short\r\n132259-10-0\r\nair\r\nN2+Ar+O2\r\nR-729\r\n\r\n");
    folder.Write("prefs", "0 0 1 0 0\r\n");
    {
        BuildStartupState();
        MainWindowState = 2;
        CalcFileWriter out;
        GeneralCode::WriteOptionsBlock(out, 0);
        GeneralCode::WriteMixtureBlock(out);
        folder.Write("defaults.prf", out.Bytes());
        ResetState();
    }
    CalculatorApp app;
    app.SetStartFolder(folder.root.string());
    ASSERT_TRUE(app.Start());
    EXPECT_EQ(MainWindowState, 2);
    EXPECT_TRUE(app.Frame()->IsMaximized());
    ASSERT_NE(TheBanner(), nullptr);
    EXPECT_TRUE(TheBanner()->IsShown());
    plat::Window* banner = TheBanner()->Window();
    EXPECT_TRUE(banner->GetDlgItem(1)->IsEnabled());
    EXPECT_TRUE(banner->GetDlgItem(BannerIds::InfoButton)->IsEnabled());
    // Continue closes it; the VLE notice is off in this "prefs".
    banner->OnCommand(1, plat::Notify::Clicked, nullptr);
    EXPECT_FALSE(TheBanner()->IsShown());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Startup, TheStatusLineOpensFluidInformationAndTheWindowMenuListsTheWindows)
{
    ASSERT_TRUE(app.Start());
    plat::MainFrame* frame = app.Frame();
    EXPECT_EQ(plat::Utf16ToUtf8(frame->StatusLine()), StatusText);
    EXPECT_GT(frame->StatusLineHeight(), 0);
    int information = 0;
    std::vector<int> chosen;
    MainWindowPlacement::SetCommand(MenuId::SubstanceFluidInformation, [&] { ++information; });
    MainWindowPlacement::SetWindowEntryCommand([&](int index) { chosen.push_back(index); });
    EXPECT_TRUE(frame->ClickStatusLine());
    EXPECT_EQ(information, 1);

    // No window yet: the list is empty and its separator hidden.
    EXPECT_TRUE(frame->WindowList().empty());
    EXPECT_FALSE(frame->IsWindowListSeparatorShown());
    WindowList = {{1, true, "1: a: Saturation table"}, {-1, false, "2: a: plot"}, {-2, true, "3: a: plot"}};
    GeneralCode::UpdateMenus();
    const auto listed = frame->WindowList();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[2].caption, u"3: a: plot");
    EXPECT_EQ(listed[2].tag, -2);
    EXPECT_FALSE(listed[1].visible);
    EXPECT_TRUE(frame->IsWindowListSeparatorShown());
    EXPECT_TRUE(frame->IsMenuItemEnabled(MenuId::PlotOverlayPlot));
    EXPECT_TRUE(frame->ChooseWindowListEntry(3));
    EXPECT_EQ(chosen, std::vector<int>{3});
    MainWindowPlacement::SetCommand(MenuId::SubstanceFluidInformation, nullptr);
    MainWindowPlacement::SetWindowEntryCommand(nullptr);
    WindowList.clear();
}

} // namespace startup_test
