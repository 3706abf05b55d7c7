#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/Banner.h"
#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/State.h"
#include "calculator/substance/UnitPresets.h"
#include "platform/placement/WindowPlacement.h"
#include "platform/res/Resources.h"
#include "platform/window/Frame.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "platform/os/TestFolder.h"
#include "platform/os/Text.h"
#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/TableModel.h"
#include "calculator/tables/TableTexts.h"
#include "calculator/shell/Messages.h"
#include "platform/thread/UiThread.h"
#include "platform/app/Application.h"
#include "platform/window/Dialog.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/os/Shell.h"
#include "calculator/shell/Help.h"
#include "calculator/program/Session.h"
#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/substance/FluidCatalogue.h"
#include "calculator/testing/PeriodNumbers.h"
#include <sys/stat.h>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

namespace startup_test {

using namespace praxol;

struct Startup : ::testing::Test {
    praxol::testing::PeriodNumbers period;  // the tests type "0.5"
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
    EXPECT_DOUBLE_EQ(UnitSet[kFactorP], 0.001);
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
    praxol::testing::PeriodNumbers period;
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

// Saves that were killed left their hidden temporaries, each as large as
// the file it was to replace: the next start removes them from the start
// folder, its Mixtures folder and the preference file's folder. A temporary
// a running save holds (locked), files of other names and other folders
// stay.
TEST_F(StartupFolders, TheStartRemovesTheTemporariesOfKilledSaves)
{
    std::filesystem::create_directory(folder.Path("Fluids"));
    std::filesystem::create_directory(folder.Path("Mixtures"));
    std::filesystem::create_directory(folder.Path("prefs.d"));
    std::filesystem::create_directory(folder.Path("other"));
    folder.Write("Fluids/air.ppf", "air  !short\r\n132259-10-0\r\nair\r\nN2+Ar+O2\r\nR-729\r\n\r\n");
    folder.Write("prefs", " 1  0  0  0  0 \r\n");
    const std::string half(4096, 'x');
    const char* const left[] = {".defaults.prf.a1B2c3.tmp", ".prefs.Zz9Yy8.tmp", ".work.pxs.q1w2e3.tmp",
                                "Mixtures/.gas.mix.AbCdEf.tmp", "prefs.d/.mine.prf.123456.tmp"};
    const char* const kept[] = {".running.pxs.R1u2n3.tmp", ".notes.tmp", "work.pxs.q1w2e3.tmp", ".work.pxs.tmp",
                                "other/.work.pxs.q1w2e3.tmp", "Fluids/.air.ppf.Ab12Cd.tmp~"};
    for (const char* name : left)
        folder.Write(name, half);
    for (const char* name : kept)
        folder.Write(name, half);
    // A save still writing holds its temporary locked.
    const int running = ::open(folder.Path(".running.pxs.R1u2n3.tmp").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);
    CalculatorApp app;
    app.SetStartFolder(folder.root.string());
    app.SetCommandLine(folder.Path("prefs.d/mine.prf"));
    ASSERT_TRUE(app.Start());
    ::close(running);
    for (const char* name : left)
        EXPECT_FALSE(std::filesystem::exists(folder.Path(name))) << name;
    for (const char* name : kept)
        EXPECT_TRUE(std::filesystem::exists(folder.Path(name))) << name;
}

// The window line of a preference file holds any numbers (twips): the
// window opens on the screen, no larger than it, whatever they are; a
// sensible place is kept.
TEST_F(StartupFolders, TheWindowIsPlacedOnTheScreenWhateverThePreferenceFileSays)
{
    std::filesystem::create_directory(folder.Path("Fluids"));
    folder.Write("Fluids/air.ppf", "air  !short\r\n132259-10-0\r\nair\r\nN2+Ar+O2\r\nR-729\r\n\r\n");
    folder.Write("prefs", " 1  0  0  0  0 \r\n");
    const plat::Rect screen = plat::PrimaryScreenArea();
    ASSERT_FALSE(screen.IsEmpty());
    const struct {
        float left, top, height, width;
    } cases[] = {
        {1e8F, 1e8F, 7780, 10340}, {1e30F, -1e30F, 1e30F, 1e30F}, {-270090, 0, 7780, 10340},
        {-1e30F, 1e30F, -1e30F, -1e30F}, {1500, 1200, 3000, 4500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << " " << c.top << " " << c.height << " " << c.width);
        {
            BuildStartupState();
            MainWindowState = 0;
            MainWindowLeft = c.left;
            MainWindowTop = c.top;
            MainWindowHeight = c.height;
            MainWindowWidth = c.width;
            CalcFileWriter out;
            GeneralCode::WriteOptionsBlock(out, 0);
            GeneralCode::WriteMixtureBlock(out);
            folder.Write("defaults.prf", out.Bytes());
            ResetState();
        }
        CalculatorApp app;
        app.SetStartFolder(folder.root.string());
        ASSERT_TRUE(app.Start());
        // No larger than the screen, its title bar (the top 24 pixels)
        // showing; one far off is centred.
        const plat::Rect r = app.Frame()->GetScreenRect();
        EXPECT_LE(r.Width(), screen.Width());
        EXPECT_LE(r.Height(), screen.Height());
        EXPECT_GE(std::min(r.right, screen.right) - std::max(r.left, screen.left), 48);
        EXPECT_GE(std::min(r.top + 24, screen.bottom) - std::max(r.top, screen.top), 8);
        EXPECT_GE(r.left, screen.left);
        EXPECT_GE(r.top, screen.top);
        if (c.left == 1500) {
            EXPECT_EQ(r, plat::Rect::FromSize(100, 80, 300, 200));
        }
        ResetState();
    }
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

// A preference file named on the command line is read in place of
// "defaults.prf", and the Options menu proposes it when it saves.
TEST_F(StartupFolders, APreferenceFileNamedOnTheCommandLineIsUsedAndProposed)
{
    std::filesystem::create_directory(folder.Path("Fluids"));
    folder.Write("Fluids/air.ppf", "air  !short\r\n132259-10-0\r\nair\r\nN2+Ar+O2\r\nR-729\r\n\r\n");
    auto writePreferences = [&](const std::string& name, int16_t digits) {
        BuildStartupState();
        DefaultDigits = digits;
        CalcFileWriter out;
        GeneralCode::WriteOptionsBlock(out, 0);
        GeneralCode::WriteMixtureBlock(out);
        folder.Write(name, out.Bytes());
        ResetState();
    };
    writePreferences("defaults.prf", 3);
    writePreferences("mine.prf", 8);
    CalculatorApp app;
    app.SetStartFolder(folder.root.string());
    app.SetCommandLine("mine.prf");
    ASSERT_TRUE(app.Start());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(PreferenceFile, "mine.prf");
    EXPECT_EQ(DefaultDigits, 8);
    std::vector<std::u16string> proposed;
    plat::FileDialog::SetShowHook([&](plat::FileDialog& dialog) {
        proposed.push_back(dialog.GetFileName());
        dialog.Cancel();
    });
    app.Frame()->OnCommand(MenuId::OptionsSaveCurrentOptions, plat::Notify::Clicked, nullptr);
    app.Frame()->OnCommand(MenuId::OptionsRetrieveOptions, plat::Notify::Clicked, nullptr);
    plat::FileDialog::SetShowHook(nullptr);
    EXPECT_EQ(proposed, (std::vector<std::u16string>{u"mine.prf", u"mine.prf"}));
    EXPECT_EQ(DefaultDigits, 8);
}

// The substance the preference file holds is set up in the fluid library at
// start-up, and the caption and status line name it.
TEST_F(StartupFolders, TheSubstanceOfThePreferenceFileIsSetUpInTheLibrary)
{
    std::filesystem::create_directory(folder.Path("Fluids"));
    for (const char* file : {"NITROGEN.FLD", "METHANE.FLD", "MIXPARAM.DAT"})
        std::filesystem::copy_file(std::string(PROGRAM_DIR) + "/fluids/" + file, folder.Path(std::string("Fluids/") + file));
    {
        BuildStartupState();
        StartDir = folder.root.string();
        GeneralCode::BuildFluidCatalogue(0);
        ASSERT_EQ(FluidCount, 2);
        ComponentCount = 1;
        ComponentFluid[1] = FluidFileName[1] == "NITROGEN.FLD" ? 1 : 2;
        BulkComposition = {};
        BulkComposition[0] = 1;
        CalcFileWriter out;
        GeneralCode::WriteOptionsBlock(out, 0);
        GeneralCode::WriteMixtureBlock(out);
        folder.Write("defaults.prf", out.Bytes());
        ResetState();
    }
    CalculatorApp app;
    app.SetStartFolder(folder.root.string());
    app.SetLibraryModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(app.Start());
    EXPECT_TRUE(boxes.empty()) << boxes[0];
    ASSERT_EQ(ComponentCount, 1);
    EXPECT_EQ(FluidFileName[ComponentFluid[1]], "NITROGEN.FLD");
    EXPECT_EQ(SubstanceName, "nitrogen");
    EXPECT_NEAR(CritT, 126.192, 0.01);  // from the library's set-up
    EXPECT_EQ(app.Frame()->GetText(), u"PRAXOL (nitrogen) - Fendrel Reference Fluid Properties");
    EXPECT_EQ(plat::Utf16ToUtf8(app.Frame()->StatusLine()), "Current Fluid: nitrogen    Ref. State: Default");
    ASSERT_NE(TheBanner(), nullptr);
    EXPECT_TRUE(TheBanner()->IsShown());  // no "prefs": the banner stays until Continue
}

// "Cautions" stands in the menu bar itself, without a menu of its own, and
// opens its page.
TEST_F(Startup, CautionsIsACommandOfTheMenuBarItself)
{
    ASSERT_TRUE(app.Start());
    plat::MenuRef bar = app.Frame()->MenuBar();
    const int last = bar.ItemCount() - 1;
    EXPECT_EQ(bar.ItemText(last), u"Ca&utions");
    EXPECT_EQ(bar.ItemId(last), MenuId::Cautions);
    EXPECT_FALSE(bar.SubMenu(last).IsValid());
    OsTempFolder tmp;
    const std::string opener = tmp.Write("opener.sh", "#!/bin/sh\necho \"$1\" >> " + tmp.Path("opened.txt") + "\n");
    chmod(opener.c_str(), 0755);
    plat::SetShellOpenerForTesting(opener);
    app.Frame()->OnCommand(MenuId::Cautions, plat::Notify::Clicked, nullptr);
    plat::SetShellOpenerForTesting("");
    EXPECT_EQ(tmp.Read("opened.txt"), HelpPagePath(804) + "\n");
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

// Choosing from a modal list by keys: once the list is up, Down `downs`
// times and Enter (looking every 20 ms, inside the list's own loop).
struct ListChooser : plat::Window {
    int downs;
    bool chosen = false;
    std::string picture;
    explicit ListChooser(int d, std::string png) : downs(d), picture(std::move(png))
    {
        CreateTopLevel(u"chooser", {0, 0, 10, 10});
        SetTimer(1, 20);
    }
    ~ListChooser() override { KillTimer(1); }
    void OnTimer(int) override
    {
        if (chosen || !plat::ModalWindowShowing())
            return;
        for (int k = 0; k < downs; ++k)
            plat::SendKeyToActiveModal(plat::Key::Down);
        plat::SaveActiveModalScreenshot(picture);
        plat::SendKeyToActiveModal(plat::Key::Return);
        chosen = true;
    }
};

// Sixty windows: the menu shows the first nine and "More windows...",
// whose list has all sixty; the 42nd chosen there is chosen as from the
// menu.
TEST_F(Startup, TheWindowMenuOfSixtyWindowsShowsNineAndListsTheRestUnderMoreWindows)
{
    ASSERT_TRUE(app.Start());
    plat::MainFrame* frame = app.Frame();
    std::vector<int> chosen;
    MainWindowPlacement::SetWindowEntryCommand([&](int index) { chosen.push_back(index); });
    WindowList.clear();
    for (int k = 1; k <= 60; ++k)
        WindowList.push_back({k % 2 ? (k + 1) / 2 : -(k / 2), true, std::to_string(k) + ": window " + std::to_string(k)});
    GeneralCode::UpdateMenus();
    EXPECT_EQ(frame->WindowList().size(), 60u);
    EXPECT_EQ(frame->WindowListEntriesInMenu(), 9);
    ASSERT_TRUE(frame->IsMoreWindowsShown());
    OsTempFolder tmp;
    {
        ListChooser chooser(41, tmp.Path("more.png"));
        ASSERT_TRUE(frame->ChooseMoreWindows());
        EXPECT_TRUE(chooser.chosen);
    }
    EXPECT_EQ(chosen, std::vector<int>{42});
    // Any of the sixty is chosen as from the menu; nine or fewer need no list.
    EXPECT_TRUE(frame->ChooseWindowListEntry(60));
    EXPECT_EQ(chosen.back(), 60);
    WindowList.resize(9);
    GeneralCode::UpdateMenus();
    EXPECT_EQ(frame->WindowListEntriesInMenu(), 9);
    EXPECT_FALSE(frame->IsMoreWindowsShown());
    MainWindowPlacement::SetWindowEntryCommand(nullptr);
    WindowList.clear();
}

} // namespace startup_test

namespace startup_tables_test {

using namespace praxol;

using startup_fixture::StartupTables;

// A saturation table of the real library, calculated on the calculation
// thread, lands in a table window of the running program.
TEST_F(StartupTables, ACalculationOpensItsTableWindowInTheMainWindow)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");  // the program folder's library
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    PropertySelected.fill(0);
    for (int16_t c : {TemperatureCode, PressureCode, DensityCode})
        PropertySelected[static_cast<size_t>(c)] = 1;
    const int points = 5;
    ASSERT_TRUE(CalcRun::Execute([&] {
        PropertyCode::UseCurrentSubstance();
        PropertyCode::StartProgress(points);
        for (int i = 1; i <= points; ++i) {
            SaturationRow(i, 70.0 + 10.0 * i);
            PropertyCode::StepProgress();
        }
        NewRowCount = points;
        PropertyCode::NewTableWindow(1, 0, -1, 1, 1, "Saturation table");
        PropertyCode::EndProgress();
    }));
    plat::MainFrame* frame = app.Frame();
    auto* table = dynamic_cast<PropertyGrid*>(frame->ActiveChild());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->IsVisible());
    EXPECT_EQ(table->tag, "1");
    EXPECT_EQ(table->Rows(), points + 1);
    EXPECT_EQ(table->Cols(), 5);  // T, p, liquid and vapour density
    for (int r = 1; r <= points; ++r) {
        EXPECT_EQ(table->Text(r, 0), std::to_string(r));
        EXPECT_GT(Library::ParseNumber(table->Text(r, 2)), 0) << r;
        EXPECT_GT(Library::ParseNumber(table->Text(r, 3)), Library::ParseNumber(table->Text(r, 4))) << r;
    }
    EXPECT_NE(plat::Utf16ToUtf8(table->Caption()).find("1: "), std::string::npos);
    const auto listed = frame->WindowList();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed[0].visible);
    EXPECT_TRUE(frame->IsMenuItemEnabled(MenuId::FileSaveTables));
    EXPECT_FALSE(ProgressWindow()->IsVisible());

    // The Calculate menu opens a table of state points to type in.
    frame->PostCommand(MenuId::Calculate1pStatePoints);
    plat::Application::ProcessPending();
    ASSERT_EQ(TableSlotCount, 2);
    EXPECT_EQ(TableWindow(2)->Rows(), 2);
    EXPECT_TRUE(TableWindow(2)->IsVisible());
    // Close Window closes the active table; the session's Close all of them.
    frame->PostCommand(MenuId::FileCloseWindow);
    plat::Application::ProcessPending();
    EXPECT_EQ(Tables[2].inUse, 0);
    frame->PostCommand(MenuId::FileCloseSession);
    plat::Application::ProcessPending();
    EXPECT_EQ(TableSlotCount, 0);
    EXPECT_FALSE(frame->IsMenuItemEnabled(MenuId::FileSaveTables));
    // The property dialogs are the Options menu's.
    EXPECT_TRUE(MainWindowPlacement::RunCommand(MenuId::OptionsProperties));
    EXPECT_TRUE(MainWindowPlacement::RunCommand(MenuId::OptionsPropertyOrder));
}

// Closing the main window while a calculation runs asks first; Yes
// cancels the run and the window stays until it has stopped.
// The program's picture is its icon: the main window's, and the table and
// plot windows' (not the toolkit's own).
TEST_F(StartupTables, TableAndPlotWindowsCarryTheProgramsIcon)
{
    ASSERT_TRUE(app.Start());
    const std::vector<unsigned char>* icon = plat::res::Image(BannerIds::Banner);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(app.Frame()->FrameIcon(), *icon);
    NitrogenSaturationTable("Nitrogen");
    Graphics::NewPlotWindow("plot", 1);
    plat::Application::ProcessPending();
    ASSERT_NE(TableWindow(1), nullptr);
    ASSERT_NE(PlotWindow(1), nullptr);
    EXPECT_TRUE(TableWindow(1)->ShowsIcon(*icon));
    EXPECT_TRUE(PlotWindow(1)->ShowsIcon(*icon));
}

TEST_F(StartupTables, ClosingTheMainWindowDuringARunAsksToCancelIt)
{
    ASSERT_TRUE(app.Start());
    plat::MainFrame* frame = app.Frame();
    std::vector<std::string> asked;
    plat::MsgAnswer answer = plat::MsgAnswer::No;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& box) {
        asked.push_back(plat::Utf16ToUtf8(box.text));
        return answer;
    });
    std::vector<bool> closed;
    std::vector<int16_t> cancelled;
    ASSERT_TRUE(CalcRun::Execute([&] {
        for (plat::MsgAnswer a : {plat::MsgAnswer::No, plat::MsgAnswer::Yes})
            plat::CallOnUiThread([&, a] {
                answer = a;
                closed.push_back(frame->OnClose());
                cancelled.push_back(CancelRequested);
            });
    }));
    EXPECT_EQ(closed, (std::vector<bool>{false, false}));
    EXPECT_EQ(cancelled, (std::vector<int16_t>{0, 1}));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], Message(TableText::CancelRunning));
    // (The exit it posts for after the run goes with the window at the end of the test.)
    // Without a run the window closes as before (no session to save).
    asked.clear();
    EXPECT_TRUE(frame->OnClose());
    EXPECT_TRUE(asked.empty());
}

} // namespace startup_tables_test
