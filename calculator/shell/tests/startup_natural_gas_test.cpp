#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/tables/TableModel.h"
#include "platform/app/Application.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "calculator/shell/SmallDialogs.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Preferences.h"
#include "calculator/shell/State.h"
#include "calculator/substance/FluidCatalogue.h"
#include "calculator/shell/FluidLibrary.h"
#include "platform/os/TestFolder.h"
#include "platform/os/Text.h"
#include "platform/window/MessageBox.h"

#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/testing/PeriodNumbers.h"

namespace startup_natural_gas_test {

using namespace praxol;

// The running praxol with a preference file that holds the shipped GulfCoast
// natural gas and the GERG-2004 or the AGA8 preference.
struct StartupNaturalGas : ::testing::Test {
    praxol::testing::PeriodNumbers period;  // the tests type "0.5"
    OsTempFolder folder;
    std::filesystem::path cwd = std::filesystem::current_path();
    std::vector<std::string> boxes;
    std::vector<std::string> files;
    std::vector<double> fractions;

    void SetUp() override
    {
        // the volatility question is answered Yes; every box is kept
        plat::SetMessageBoxHook([this](const plat::MessageBoxRequest& box) {
            boxes.push_back(plat::Utf16ToUtf8(box.text));
            return box.buttons == plat::MsgButtons::YesNo ? plat::MsgAnswer::Yes : plat::MsgAnswer::Ok;
        });
        // the gas as the data folder ships it: name, name, constants, count, files, fractions
        ASSERT_TRUE(startup_fixture::ReadMixtureFile(std::string(PROGRAM_DIR) + "/Mixtures/GulfCoast.mix", files,
                                                     fractions));
        std::filesystem::create_directory(folder.Path("Fluids"));
        std::vector<std::string> copy = files;
        copy.insert(copy.end(), {"MIXPARAM.DAT", "AGA8.DAT"});
        for (const auto& f : copy)
            std::filesystem::copy_file(std::string(PROGRAM_DIR) + "/fluids/" + f, folder.Path("Fluids/" + f));
    }
    void TearDown() override
    {
        plat::SetMessageBoxHook(nullptr);
        std::filesystem::current_path(cwd);
        ResetState();
    }

    // Writes defaults.prf with the gas and the preference, then starts.
    bool Start(CalculatorApp& app, bool gerg, bool aga8)
    {
        BuildStartupState();
        StartDir = folder.root.string();
        GeneralCode::BuildFluidCatalogue(0);
        if (FluidCount != static_cast<int>(files.size()))
            return false;
        ComponentCount = static_cast<int16_t>(files.size());
        BulkComposition = {};
        for (size_t i = 0; i < files.size(); ++i) {
            for (int k = 1; k <= FluidCount; ++k)
                if (FluidFileName[k] == files[i])
                    ComponentFluid[i + 1] = static_cast<int16_t>(k);
            BulkComposition[i] = fractions[i];
        }
        UseFullGerg = gerg ? 1 : 0;
        Aga8Mode = aga8 ? 1 : 0;
        if (!GeneralCode::SavePreferenceFile(folder.Path("defaults.prf")))
            return false;
        ResetState();
        app.SetStartFolder(folder.root.string());
        app.SetLibraryModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
        return app.Start();
    }

    // Boxes other than the natural-gas notice, the volatility question and the
    // AGA8 notice (which says what the mode computes).
    std::vector<std::string> ErrorBoxes() const
    {
        std::vector<std::string> out;
        for (const auto& b : boxes)
            if (b.rfind("The equation parameters for mixtures", 0) != 0 && b.rfind("Warning:  The defined", 0) != 0 &&
                b.rfind("The Detail Characterization Method", 0) != 0)
                out.push_back(b);
        return out;
    }

    // The gas's density (at 300 K and 5 MPa) from the library as it is set up.
    double Density(double T = 300, double p = 5000) const
    {
        std::array<double, 20> z{};
        for (size_t i = 0; i < fractions.size(); ++i)
            z[i] = fractions[i];
        double D = 0;
        px_int kph = 2, kguess = 0, ierr = -1;
        PxText herr(255);
        PX_CALL(PxDensity, &T, &p, z.data(), &kph, &kguess, &D, &ierr, herr.Buffer(), herr.Length());
        return ierr == 0 ? D : -1;
    }

    // The same gas set up again by hand: normal, GERG-2004 or AGA8 mode.
    void SetUpAgain(int mode) const
    {
        std::string list;
        for (const auto& f : files)
            list += folder.Path("Fluids/" + f) + "|";
        px_int n = static_cast<px_int>(files.size()), one = 1, ierr = -1;
        PxText herr(255), hf(10000, list), hm(255, folder.Path("Fluids/MIXPARAM.DAT")), hrf(3, "DEF");
        if (mode == 1)
            PX_CALL(PxUseGergModel, &n, &one, &ierr, herr.Buffer(), herr.Length());
        PX_CALL(PxSetup, &n, hf.Buffer(), hm.Buffer(), hrf.Buffer(), &ierr, herr.Buffer(), hf.Length(), hm.Length(),
                hrf.Length(), herr.Length());
        ASSERT_LE(ierr, 0) << herr.Text();
        if (mode == 2) {
            PX_CALL(PxUseAga8Model, &ierr, herr.Buffer(), herr.Length());
            ASSERT_EQ(ierr, 0) << herr.Text();
        }
    }
};

TEST_F(StartupNaturalGas, TheGergPreferenceSetsUpTheGasInThatMode)
{
    CalculatorApp app;
    ASSERT_TRUE(Start(app, true, false));
    EXPECT_TRUE(ErrorBoxes().empty()) << ErrorBoxes()[0];
    ASSERT_EQ(ComponentCount, static_cast<int>(files.size()));
    EXPECT_EQ(UseFullGerg, 1);
    const double started = Density();
    ASSERT_GT(started, 0);
    SetUpAgain(0);
    const double normal = Density();
    SetUpAgain(1);
    EXPECT_EQ(Density(), started);
    EXPECT_NE(normal, started);
}

TEST_F(StartupNaturalGas, TheAga8PreferenceSetsUpTheGasInThatModeAndStaysOn)
{
    CalculatorApp app;
    ASSERT_TRUE(Start(app, false, true));
    EXPECT_TRUE(ErrorBoxes().empty()) << ErrorBoxes()[0];
    ASSERT_EQ(ComponentCount, static_cast<int>(files.size()));
    EXPECT_EQ(Aga8Mode, 1);
    EXPECT_EQ(boxes.size() - ErrorBoxes().size(), 1u + static_cast<size_t>(std::count_if(boxes.begin(), boxes.end(), [](const std::string& b) {
                                                          return b.rfind("The equation parameters", 0) == 0 || b.rfind("Warning:  The defined", 0) == 0;
                                                      })));
    const double started = Density();
    ASSERT_GT(started, 0);
    SetUpAgain(0);
    const double normal = Density();
    SetUpAgain(2);
    EXPECT_EQ(Density(), started);
    EXPECT_NE(normal, started);
}

// AGA8 mode's equation is the gas phase's. A state-point table of the gas
// pasted with a two-phase state (1 MPa between its bubble point, 149.5 K, and
// its dew point, 236.8 K) and a liquid one: each row says why it is refused in
// the program's error window and shows no properties (at 193.15 K the
// method's pressure at the two phases' bulk density had been 1.0027 MPa for the
// 1 MPa typed, the liquid's Z -142); the gas row beyond the dew point is the
// method's, its Z the library's for the typed state.
TEST_F(StartupNaturalGas, AnAga8StatePointTableRefusesTwoPhaseAndLiquidRowsAndSaysWhy)
{
    CalculatorApp app;
    ASSERT_TRUE(Start(app, false, true));
    ASSERT_TRUE(ErrorBoxes().empty()) << ErrorBoxes()[0];
    ASSERT_EQ(Aga8Mode, 1);
    PropertySelected.fill(0);
    for (int16_t c : {TemperatureCode, PressureCode, DensityCode, CompFactorCode, QualityCode})
        PropertySelected[static_cast<size_t>(c)] = 1;
    PhaseColumns = 1;  // the liquid and the vapour too
    plat::MainFrame* frame = app.Frame();
    frame->OnCommand(MenuId::Calculate1pStatePoints, 0, nullptr);
    plat::Application::ProcessPending();
    auto* table = dynamic_cast<PropertyGrid*>(frame->ActiveChild());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->Text(0, 2).find("MPa"), std::string::npos) << table->Text(0, 2);
    std::vector<int> z;  // the bulk, the liquid's and the vapour's
    for (int c = 1; c < table->Cols(); ++c)
        if (table->Text(0, c).find("Comp. Factor") != std::string::npos)
            z.insert(table->Text(0, c).find("Phase") == std::string::npos ? z.begin() : z.end(), c);
    ASSERT_EQ(z.size(), 3u);
    // each row's error window, answered "continue"
    std::vector<std::string> errors;
    struct Answer {
        explicit Answer(std::vector<std::string>& shown)
        {
            plat::Dialog::SetModalHook([&shown](plat::Dialog& d) {
                if (d.TemplateId() == SmallDialogIds::ErrorWindow)
                    shown.push_back(plat::Utf16ToUtf8(d.GetDlgItem(SmallDialogIds::ErrorLabel)->GetText()));
                d.OnOK();
            });
        }
        ~Answer() { plat::Dialog::SetModalHook(nullptr); }
    } answer(errors);
    boxes.clear();
    plat::SetClipboardText(u"193.15\t1\r\n140\t1\r\n300\t1\r\n");
    table->SetCorners(1, 1, 1, 1);
    frame->OnCommand(MenuId::EditPaste, 0, nullptr);
    plat::Application::ProcessPending();
    EXPECT_TRUE(ErrorBoxes().empty()) << ErrorBoxes()[0];
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "The AGA8 model is valid for the gas phase only; this state is two-phase.\r\n\r\n"
                         "Do you wish to continue calculations?");
    EXPECT_EQ(errors[1], "The AGA8 model is valid for the gas phase only; this state is a liquid below the "
                         "critical temperature.\r\n\r\nDo you wish to continue calculations?");
    for (int r : {1, 2}) {
        EXPECT_EQ(table->grid2.Text(r, 0), "-1") << r;
        EXPECT_DOUBLE_EQ(Library::ParseNumber(table->Text(r, 2)), 1) << r;  // the pressure as typed
        for (int c : z)
            EXPECT_EQ(table->Text(r, c), "") << r << " " << table->Text(0, c);
    }
    // the gas: the method's density and Z at 300 K and 1 MPa
    EXPECT_EQ(table->grid2.Text(3, 0), "");
    const double D = Density(300, 1000);
    ASSERT_GT(D, 0);
    EXPECT_DOUBLE_EQ(Library::ParseNumber(table->Text(3, 2)), 1);
    const double Z = Library::ParseNumber(table->grid2.Text(3, z[0]));
    EXPECT_NEAR(Z, 1000 / (8.31451 * 300 * D), 1e-6 * Z);
    EXPECT_TRUE(plat::SaveScreenshot(*table, folder.Path("aga8_state_points.png")));
}

// The program folder's fluids include n-nonane and n-decane.
TEST(StartupFluids, NonaneAndDecaneAreInThePureFluidList)
{
    std::filesystem::path cwd = std::filesystem::current_path();
    CalculatorApp app;
    app.SetStartFolder(PROGRAM_DIR);
    ASSERT_TRUE(app.Start());
    std::vector<std::string> found;
    for (const auto& e : PureFluidsList)
        if (FluidShortName[e.tag] == "nonane" || FluidShortName[e.tag] == "decane")
            found.push_back(FluidFileName[e.tag]);
    EXPECT_EQ(found, (std::vector<std::string>{"DECANE.FLD", "NONANE.FLD"}));
    std::filesystem::current_path(cwd);
    ResetState();
}

}  // namespace startup_natural_gas_test
