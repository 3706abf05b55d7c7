// The Plot menu's diagrams in the running program with the real fluid
// library: the Diagrams dialog opened for nitrogen on pressure over
// enthalpy, its ranges and families filled from the substance, and its
// picture with the additional values shown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "calculator/diagrams/DiagramAxes.h"
#include "calculator/diagrams/DiagramsDialog.h"
#include "calculator/shell/CalculatorApp.h"
#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/Library.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/Grid2.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/State.h"
#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/substance/FluidLibrary.h"
#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/os/Text.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"

namespace diagram_startup_test {

using namespace praxol;
using namespace praxol::DiagramIds;

struct DiagramStartup : startup_fixture::StartupTables {
    void SetUp() override
    {
        StartupTables::SetUp();
        ResetDiagramsDialog();
    }
    void TearDown() override
    {
        ResetDiagramsDialog();
        StartupTables::TearDown();
    }
    static std::string Text(plat::Dialog& d, int id) { return plat::Utf16ToUtf8(d.GetDlgItem(id)->GetText()); }
};

TEST_F(DiagramStartup, ThePhEntryOpensTheDialogFilledForNitrogen)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    MoreShown = 0;
    int shown = 0;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        if (&d != &DiagramsDialog()) {
            d.OnCancel();
            return;
        }
        ++shown;
        EXPECT_EQ(plat::Utf16ToUtf8(d.GetText()), "Setup Pressure vs. Enthalpy Plot");
        // The pressure range spans the critical pressure (MPa).
        const double pc = CriticalPressure * UnitFactorP;
        EXPECT_NEAR(pc, 3.3958, 0.01);
        EXPECT_LT(Library::ParseNumber(Text(d, YRangeFrom)), pc);
        EXPECT_GT(Library::ParseNumber(Text(d, YRangeTo)), pc);
        EXPECT_EQ(Text(d, YUnits), UnitLabels[2]);
        // Temperature, density, entropy and quality families with their values.
        EXPECT_EQ(Text(d, PropCheck + 1), "&Temperature (K)");
        EXPECT_EQ(Text(d, PropCheck + 4), "&Quality");
        for (int n = 1; n <= 4; ++n)
            for (int f = 0; f < 3; ++f)
                EXPECT_FALSE(Text(d, PropBox(n, f)).empty()) << n << " " << f;
        EXPECT_GT(Library::ParseNumber(Text(d, PropBox(1, 1))), CriticalTemperature);
        d.GetDlgItemAs<plat::Button>(MoreButton)->Click();
        for (int n = 1; n <= 4; ++n)
            d.GetDlgItem(PropBox(n, 3))->SetText(plat::Utf8ToUtf16(std::to_string(100 * n)));
        const std::string png = "diagrams_dialog.png";  // kept beside the tests for people to look at
        ASSERT_TRUE(plat::SaveScreenshot(d, png));
        plat::Image shot;
        ASSERT_TRUE(shot.LoadFromFile(png));
        EXPECT_GE(shot.Height(), d.GetClientRect().Height());
        // Dark text pixels inside each family frame, below its check box.
        for (int n = 1; n <= 4; ++n) {
            const plat::Rect r = d.GetDlgItem(FamilyFrame + n)->GetRect();
            ASSERT_LE(r.bottom, shot.Height());
            int dark = 0;
            for (int y = r.top + 20; y < r.bottom - 4; ++y)
                for (int x = r.left + 4; x < r.right - 4; ++x) {
                    const plat::Color c = shot.Pixel(x, y);
                    dark += plat::RedOf(c) < 90 && plat::GreenOf(c) < 90 && plat::BlueOf(c) < 90;
                }
            EXPECT_GT(dark, 150) << "frame " << n;
        }
        d.OnCancel();
    });
    app.Frame()->PostCommand(MenuId::PlotFirstDiagram + 3);  // "p-&h Diagram"
    plat::Application::ProcessPending();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(yAxisCode, "p");
    EXPECT_EQ(xAxisCode, "h");
}

} // namespace diagram_startup_test
