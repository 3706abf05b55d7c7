// The Plot menu's diagrams in the running program with the real fluid
// library: the Diagrams dialog opened for nitrogen on pressure over
// enthalpy, its ranges and families filled from the substance, and its
// picture with the additional values shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/Files.h"
#include "calculator/diagrams/DiagramAxes.h"
#include "calculator/diagrams/DiagramLibrary.h"
#include "calculator/diagrams/DiagramsDialog.h"
#include "calculator/program/CalculatorApp.h"
#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/Grid2.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/State.h"
#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/shell/FluidLibrary.h"
#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/os/Text.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/Screen.h"
#include "calculator/shell/Banner.h"
#include "calculator/tables/TableModel.h"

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
        const double pc = CritP * UnitSet[kFactorP];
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
        EXPECT_GT(Library::ParseNumber(Text(d, PropBox(1, 1))), CritT);
        d.GetDlgItemAs<plat::Button>(MoreButton)->Click();
        for (int n = 1; n <= 4; ++n)
            d.GetDlgItem(PropBox(n, 3))->SetText(plat::Utf8ToUtf16(std::to_string(100 * n)));
        const std::string png = plat::TempFolder() + "diagrams_dialog.png";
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
    EXPECT_EQ(DiagramYCode, "p");
    EXPECT_EQ(DiagramXCode, "h");
}

// The dialog offers the current substance's ranges: after a diagram of
// water, the T-s entry for R134a shows what a dialog that never saw water
// shows for R134a, in every range and family the user left alone; a range
// the user typed stays (the preference to reset bounds is off, as it starts).
TEST_F(DiagramStartup, AfterADiagramOfWaterR134aGetsItsOwnRanges)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_EQ(ResetBounds, 0);
    // The T-s entry opened, its range and family boxes read, then `finish`.
    auto open = [&](const std::function<void(plat::Dialog&)>& finish) {
        std::vector<std::string> shown;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            if (&d != &DiagramsDialog()) {
                d.OnCancel();
                return;
            }
            for (int id : {XRangeFrom, XRangeTo, YRangeFrom, YRangeTo})
                shown.push_back(Text(d, id));
            for (int n = 1; n <= 4; ++n)
                for (int f = 0; f < 3; ++f)
                    shown.push_back(Text(d, PropBox(n, f)));
            finish(d);
        });
        app.Frame()->PostCommand(MenuId::PlotFirstDiagram);  // "T-&s Diagram"
        plat::Application::ProcessPending();
        plat::Application::ProcessPending();
        return shown;
    };
    auto cancel = [](plat::Dialog& d) { d.OnCancel(); };
    // Water's T-s diagram, drawn.
    ASSERT_TRUE(ChooseFluid("WATER.FLD"));
    const int16_t plots = PlotSlotCount;
    const std::vector<std::string> water = open([](plat::Dialog& d) { d.OnOK(); });
    EXPECT_EQ(PlotSlotCount, plots + 1);
    ASSERT_EQ(water.size(), 16u);
    ASSERT_TRUE(ChooseFluid("R134A.FLD"));
    const std::vector<std::string> afterWater = open(cancel);
    // R134a's own: the dialog as the program starts with it.
    ResetDiagramsDialog();
    DiagramRangesReset = 1;
    DiagramPresetXCode.clear();
    DiagramPresetYCode.clear();
    const std::vector<std::string> r134a = open(cancel);
    EXPECT_EQ(afterWater, r134a);
    // The temperature axis of water reaches higher than R134a's.
    EXPECT_GT(Library::ParseNumber(water[3]), Library::ParseNumber(r134a[3]));
    EXPECT_NE(water, r134a);
    // A range the user typed and confirmed for R134a stays through water;
    // the rest follows each substance.
    const std::vector<std::string> typed = open([](plat::Dialog& d) {
        d.GetDlgItem(YRangeFrom)->SetText(u"200");
        d.GetDlgItem(YRangeTo)->SetText(u"450");
        d.OnOK();
    });
    EXPECT_EQ(typed, r134a);
    ASSERT_TRUE(ChooseFluid("WATER.FLD"));
    std::vector<std::string> expected = water;
    expected[2] = "200", expected[3] = "450";
    EXPECT_EQ(open(cancel), expected);
}

// An emptied dialog, and a family whose step would give a million lines,
// are refused with a message naming the box: no plot window is made and no
// run starts (such entries once kept a run busy without end).
TEST_F(DiagramStartup, EntriesThatCannotBeDrawnStartNoRun)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    std::vector<std::string> messages;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& box) {
        messages.push_back(plat::Utf16ToUtf8(box.text));
        return plat::MsgAnswer::Ok;
    });
    struct Case {
        std::vector<std::pair<int, std::u16string>> typed;
        std::string message;
    } cases[] = {
        {{{XRangeFrom, u""}, {XRangeTo, u""}, {YRangeFrom, u""}, {YRangeTo, u""}},
         "Please enter a number in the box x-Axis Range."},
        {{{PropBox(1, 0), u"0"}, {PropBox(1, 1), u"1000000"}, {PropBox(1, 2), u"1"}},
         "The value in the box Step (Temperature (K)) gives more than 1000 lines. Please enter a larger step or a "
         "shorter range."},
    };
    const int16_t plots = PlotSlotCount;
    for (const Case& c : cases) {
        // A dialog as the program starts with it.
        ResetDiagramsDialog();
        DiagramRangesReset = 1;
        DiagramPresetXCode.clear();
        DiagramPresetYCode.clear();
        messages.clear();
        bool stillOpen = false;
        plat::Dialog::SetModalHook([&](plat::Dialog& d) {
            if (&d != &DiagramsDialog()) {
                d.OnCancel();
                return;
            }
            for (const auto& [id, text] : c.typed)
                d.GetDlgItem(id)->SetText(text);
            d.OnOK();
            stillOpen = d.Result() == 0;
            d.OnCancel();
        });
        app.Frame()->PostCommand(MenuId::PlotFirstDiagram + 3);  // "p-&h Diagram"
        plat::Application::ProcessPending();
        plat::Application::ProcessPending();
        EXPECT_TRUE(stillOpen) << c.message;
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(PlotSlotCount, plots);
        EXPECT_FALSE(CalcRun::Active());
    }
}

// OK draws the diagram into a new plot window: the run's points and labels
// reach the window, and its picture is checked.
struct DiagramDrawing : DiagramStartup {
    int16_t plot = 0;
    // Opens the menu entry, presses OK and lets the posted points arrive.
    void Draw(int menuId, bool everyFamily = false)
    {
        plat::Dialog::SetModalHook([&, everyFamily](plat::Dialog& d) {
            if (&d == &DiagramsDialog()) {
                for (int n = 1; n <= 4 && everyFamily; ++n)
                    d.GetDlgItemAs<plat::Button>(PropCheck + n)->SetCheck(1);
                d.OnOK();
            } else
                d.OnCancel();
        });
        const int16_t before = PlotSlotCount;
        app.Frame()->PostCommand(menuId);
        plat::Application::ProcessPending();
        plat::Application::ProcessPending();
        ASSERT_EQ(PlotSlotCount, before + 1);
        plot = PlotSlotCount;
    }
    GraphForm* Window() const { return PlotWindow(plot); }
    // The mixture of these fluid files and mole fractions as the current substance.
    static bool ChooseMixture(const std::vector<std::pair<std::string, double>>& gas)
    {
        ComponentCount = static_cast<int16_t>(gas.size());
        BulkComposition = {};
        for (size_t i = 0; i < gas.size(); ++i) {
            ComponentFluid[i + 1] = 0;
            for (int k = 1; k <= FluidCount; ++k)
                if (plat::EqualsNoCase(FluidFileName[static_cast<size_t>(k)], gas[i].first))
                    ComponentFluid[i + 1] = static_cast<int16_t>(k);
            if (ComponentFluid[i + 1] == 0)
                return false;
            BulkComposition[i] = gas[i].second;
        }
        PropertyCode::PrepareSubstance();
        return ComponentCount == static_cast<int16_t>(gas.size());
    }
    // A natural gas of fourteen components, nitrogen, carbon dioxide and
    // the alkanes to decane (critical point 214.8 K and 7.92 MPa, its dew
    // line out to the cricondentherm at 310.8 K and the cricondenbar at
    // 12.0 MPa), in mass units; the question on its wide range of
    // volatilities is answered Yes.
    static bool ChooseFourteenComponentGas()
    {
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest& box) {
            return box.buttons == plat::MsgButtons::YesNo ? plat::MsgAnswer::Yes : plat::MsgAnswer::Ok;
        });
        MassBasis = 1;
        GeneralCode::ApplyUnits();
        return ChooseMixture({{"METHANE.FLD", 0.82737602383572129},     {"NITROGEN.FLD", 0.065899362550259064},
                              {"CO2.FLD", 0.027275806367607763},        {"ETHANE.FLD", 0.025776233198871238},
                              {"PROPANE.FLD", 0.031948449239634386},    {"ISOBUTAN.FLD", 0.0031545224993063605},
                              {"BUTANE.FLD", 0.013704290032759768},     {"IPENTANE.FLD", 0.0011602817388809768},
                              {"PENTANE.FLD", 0.0012590431864861217},   {"HEXANE.FLD", 0.0010597077037327871},
                              {"HEPTANE.FLD", 0.00094621698437336141},  {"OCTANE.FLD", 0.00017993937212494124},
                              {"NONANE.FLD", 0.00015057811423645334},   {"DECANE.FLD", 0.0001095451760055096}});
    }
    // The stored points of the curves whose title starts with `title`.
    std::vector<std::pair<double, double>> Curve(const std::string& title) const
    {
        std::vector<std::pair<double, double>> out;
        const Grid2& g = Window()->grid;
        bool inside = false;
        for (int r = 1; r < g.Rows(); ++r) {
            const std::string& code = g.Text(r, 2);
            if (code.empty())
                continue;
            if (code[0] == '0')
                inside = code.find(";" + title) != std::string::npos;
            if (inside)
                out.emplace_back(Library::ParseNumber(g.Text(r, 0)), Library::ParseNumber(g.Text(r, 1)));
        }
        return out;
    }
    // The stored isochores by their value (display units), each as its points.
    std::vector<std::pair<double, std::vector<std::pair<double, double>>>> Isochores() const
    {
        std::vector<std::pair<double, std::vector<std::pair<double, double>>>> out;
        const Grid2& g = Window()->grid;
        const std::string title = ";Isochore d=";
        bool inside = false;
        for (int r = 1; r < g.Rows(); ++r) {
            const std::string& code = g.Text(r, 2);
            if (code.empty())
                continue;
            if (code[0] == '0') {
                const size_t at = code.find(title);
                inside = at != std::string::npos;
                if (inside)
                    out.push_back({Library::ParseNumber(code.substr(at + title.size())), {}});
            }
            if (inside)
                out.back().second.emplace_back(Library::ParseNumber(g.Text(r, 0)), Library::ParseNumber(g.Text(r, 1)));
        }
        return out;
    }
    // The screenshot of the plot window, its frame and a pixel test.
    plat::Image shot;
    plat::Rect frame;
    void Picture(const std::string& name)
    {
        const std::string png = plat::TempFolder() + name;
        GraphForm* w = Window();
        w->Restore();
        w->Move(plat::Rect::FromSize(10, 10, 800, 600));
        plat::Application::ProcessPending();
        ASSERT_TRUE(plat::SaveScreenshot(*w->Canvas(), png));
        ASSERT_TRUE(shot.LoadFromFile(png));
        frame = w->graph.DeviceRect();
        ASSERT_GT(frame.Width(), 300);
    }
    // Every label lies next to a line of its value (within `reach` pixels,
    // or two of its own heights), inside the frame and clear of every other
    // label (checked on the last picture taken).
    void LabelsByTheirLines(const std::string& what, double reach = -1)
    {
        GraphForm* w = Window();
        ASSERT_GT(w->graphLabel.size(), 6u) << what;
        // The drawn points of the lines by their value ("Isobar p=50": 50).
        std::vector<std::pair<double, std::vector<plat::Point>>> lines;
        const Grid2& g = w->grid;
        for (int r = 1; r < g.Rows(); ++r) {
            const std::string& code = g.Text(r, 2);
            if (code.empty())
                continue;
            if (code[0] == '0') {
                const size_t at = code.rfind('=');
                lines.push_back({at == std::string::npos ? NAN : Library::ParseNumber(code.substr(at + 1)), {}});
            }
            if (!lines.empty())
                lines.back().second.push_back(
                    PixelOf(Library::ParseNumber(g.Text(r, 0)), Library::ParseNumber(g.Text(r, 1))));
        }
        for (size_t i = 1; i < w->graphLabel.size(); ++i) {
            const plat::Rect a = w->graphLabel[i].control->GetRect();
            const std::string caption = plat::Utf16ToUtf8(w->graphLabel[i].control->Caption());
            // The label lies next to a line of its value: within two of
            // its own heights (a quality label stands below its line's end).
            const double value = Library::ParseNumber(caption.substr(0, caption.find(' ')));
            double nearest = 1e9;
            for (const auto& [v, points] : lines)
                if (std::fabs(v - value) <= 1e-9 * std::max(1.0, std::fabs(value)))
                    for (const plat::Point& q : points) {
                        const double dx = std::max({a.left - q.x, 0, q.x - a.right});
                        const double dy = std::max({a.top - q.y, 0, q.y - a.bottom});
                        nearest = std::min(nearest, std::hypot(dx, dy));
                    }
            EXPECT_LE(nearest, reach >= 0 ? reach : 2.0 * a.Height() + 2) << what << ": " << caption << " away from its line";
            EXPECT_TRUE(a.left >= frame.left && a.right <= frame.right && a.top >= frame.top &&
                        a.bottom <= frame.bottom)
                << what << ": " << caption << " out of the frame";
            for (size_t j = i + 1; j < w->graphLabel.size(); ++j) {
                const plat::Rect b = w->graphLabel[j].control->GetRect();
                EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top)
                    << what << ": " << caption << " over "
                    << plat::Utf16ToUtf8(w->graphLabel[j].control->Caption());
            }
        }
    }
    // The labels of a T-s diagram's isobars read in the order of their
    // pressures: at one entropy a higher isobar is hotter, at one temperature
    // its entropy is lower, so no label of a higher pressure stands right of
    // or below (or both) a lower one's. Labels once stood in a column at the
    // frame's edge, out of order ("7 MPa" below and right of "6.5 MPa", "8
    // MPa" beside "3.5 MPa"), and where the lines run together ("20 MPa"
    // over "16 MPa").
    void IsobarLabelsInOrder(const std::string& what)
    {
        GraphForm* w = Window();
        std::vector<std::pair<double, plat::Rect>> isobars;
        const std::string unit = " " + UnitLabels[2];
        for (size_t i = 1; i < w->graphLabel.size(); ++i)
            if (const std::string caption = plat::Utf16ToUtf8(w->graphLabel[i].control->Caption());
                caption.ends_with(unit))
                isobars.emplace_back(Library::ParseNumber(caption.substr(0, caption.find(' '))),
                                     w->graphLabel[i].control->GetRect());
        ASSERT_GT(isobars.size(), 3u) << what;
        for (const auto& [low, a] : isobars)
            for (const auto& [high, b] : isobars) {
                if (!(high > low))
                    continue;
                const int right = (b.left + b.right) / 2 - (a.left + a.right) / 2;
                const int below = (b.top + b.bottom) / 2 - (a.top + a.bottom) / 2;
                EXPECT_FALSE(right >= 0 && below >= 0)
                    << what << ": the label of " << high << " stands " << right << " px right of and " << below
                    << " px below that of " << low;
            }
    }
    // The picture of the plot window at the size it has.
    void Shot(const std::string& name)
    {
        const std::string png = plat::TempFolder() + name;
        ASSERT_TRUE(plat::SaveScreenshot(*Window()->Canvas(), png));
        ASSERT_TRUE(shot.LoadFromFile(png));
        frame = Window()->graph.DeviceRect();
        ASSERT_GT(frame.Width(), 300);
    }
    int Count(plat::Color c, const plat::Rect& r) const
    {
        int n = 0;
        for (int y = std::max(r.top, frame.top + 2); y < std::min(r.bottom, frame.bottom - 2); ++y)
            for (int x = std::max(r.left, frame.left + 2); x < std::min(r.right, frame.right - 2); ++x)
                n += shot.Pixel(x, y) == c;
        return n;
    }
    // The pixel of a point in axis units (linear x, y linear or logarithmic).
    plat::Point PixelOf(double x, double y) const
    {
        const auto s = static_cast<size_t>(plot);
        auto at = [](double v, double lo, double hi, bool log) {
            return log ? (std::log10(v) - std::log10(lo)) / (std::log10(hi) - std::log10(lo)) : (v - lo) / (hi - lo);
        };
        return {frame.left + static_cast<int>(at(x, PlotXMin[s], PlotXMax[s], PlotXLog[s]) * frame.Width()),
                frame.bottom - static_cast<int>(at(y, PlotYMin[s], PlotYMax[s], PlotYLog[s]) * frame.Height())};
    }
    bool DarkNear(plat::Point p) const
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = p.x + dx, y = p.y + dy;
                if (x < 0 || y < 0 || x >= shot.Width() || y >= shot.Height())
                    continue;
                const plat::Color c = shot.Pixel(x, y);
                if (plat::RedOf(c) < 100 && plat::GreenOf(c) < 100 && plat::BlueOf(c) < 100)
                    return true;
            }
        return false;
    }
    // Pixels of each ticked family's colour, and a label with text inside the frame.
    void FamiliesAndLabels()
    {
        const int16_t colours[7] = {0, 3, 6, 13, 10, 12, 11};
        const DiagramFrameAssignment& f = DiagramFrames();
        for (int n = 1; n <= 4; ++n) {
            const int16_t kind = f.family[static_cast<size_t>(n)];
            if (kind > 0 && LastDiagramEntries().ticked[static_cast<size_t>(n)]) {
                EXPECT_GT(Count(Graphics::ColorFromIndex(colours[kind]), frame), 20) << "family " << kind;
            }
        }
        GraphForm* w = Window();
        ASSERT_GT(PlotLabelCount[static_cast<size_t>(plot)], 3);
        // No two labels lie over each other.
        for (size_t i = 1; i < w->graphLabel.size(); ++i)
            for (size_t j = i + 1; j < w->graphLabel.size(); ++j) {
                const plat::Rect a = w->graphLabel[i].control->GetRect(), b = w->graphLabel[j].control->GetRect();
                EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top)
                    << plat::Utf16ToUtf8(w->graphLabel[i].control->Caption()) << " over "
                    << plat::Utf16ToUtf8(w->graphLabel[j].control->Caption());
            }
        int withText = 0;
        for (size_t i = 1; i < w->graphLabel.size(); ++i) {
            const plat::Rect r = w->graphLabel[i].control->GetRect();
            if (r.left < frame.left || r.right > frame.right || r.top < frame.top || r.bottom > frame.bottom)
                continue;
            int dark = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    const plat::Color c = shot.Pixel(x, y);
                    dark += plat::RedOf(c) < 100 && plat::GreenOf(c) < 100 && plat::BlueOf(c) < 100;
                }
            withText += dark > 5;
        }
        EXPECT_GT(withText, 3);
    }
};

TEST_F(DiagramDrawing, ThePhDiagramOfNitrogen)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    DrawSaturationLines = 1;
    Draw(MenuId::PlotFirstDiagram + 3, true);  // "p-&h Diagram", every family ticked
    ASSERT_FALSE(CalcRun::Active());
    EXPECT_EQ(plat::Utf16ToUtf8(Window()->Caption()).find("Pressure vs. Enthalpy plot: "), 3u);
    EXPECT_EQ(PlotYLog[static_cast<size_t>(plot)], 1);
    // The saturation lines meet at the critical point, liquid on the left.
    const auto liquid = Curve("Liquid Saturation Line"), vapour = Curve("Vapor Saturation Line");
    ASSERT_GT(liquid.size(), 20u);
    ASSERT_GT(vapour.size(), 10u);
    const double hc = liquid.front().first;
    EXPECT_NEAR(liquid.front().second, CritP * UnitSet[kFactorP], 0.01);
    EXPECT_LT(liquid.back().first, hc);
    EXPECT_GT(vapour.back().first, hc);
    // Every family of the dialog has lines.
    for (const char* family : {"Isotherm T=", "Isochore d=", "Isentrope s=", "q="})
        EXPECT_GT(Curve(family).size(), 10u) << family;
    Picture("diagram_ph_nitrogen.png");
    const auto s = static_cast<size_t>(plot);
    int left = 0, right = 0;
    for (const auto* line : {&liquid, &vapour})
        for (const auto& [h, p] : *line)
            if (h > PlotXMin[s] && h < PlotXMax[s] && p > PlotYMin[s] && p < PlotYMax[s] && DarkNear(PixelOf(h, p)))
                (h < hc ? left : right) += 1;
    EXPECT_GT(left, 10);
    EXPECT_GT(right, 5);
    FamiliesAndLabels();
}

// The line labels stay clear of each other at the size the window is drawn
// at: a smaller window spreads them again, and the first size gives back
// their first places.
TEST_F(DiagramDrawing, LabelsStayClearOfEachOtherInASmallerWindow)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    DrawSaturationLines = 1;
    Draw(MenuId::PlotFirstDiagram + 3, true);  // "p-&h Diagram", every family ticked
    GraphForm* w = Window();
    auto labels = [w] {
        std::vector<plat::Rect> r;
        for (size_t i = 1; i < w->graphLabel.size(); ++i)
            r.push_back(w->graphLabel[i].control->GetRect());
        return r;
    };
    auto clear = [w, &labels](const std::string& size) {
        const std::vector<plat::Rect> r = labels();
        const plat::Rect canvas = w->Canvas()->GetClientRect();
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_TRUE(r[i].left >= canvas.left && r[i].right <= canvas.right && r[i].top >= canvas.top &&
                        r[i].bottom <= canvas.bottom)
                << size << ": " << plat::Utf16ToUtf8(w->graphLabel[i + 1].control->Caption()) << " off the window";
            for (size_t j = i + 1; j < r.size(); ++j)
                EXPECT_TRUE(r[i].right <= r[j].left || r[j].right <= r[i].left || r[i].bottom <= r[j].top ||
                            r[j].bottom <= r[i].top)
                    << size << ": " << plat::Utf16ToUtf8(w->graphLabel[i + 1].control->Caption()) << " over "
                    << plat::Utf16ToUtf8(w->graphLabel[j + 1].control->Caption());
        }
    };
    Picture("diagram_labels_800x600.png");
    const std::vector<plat::Rect> first = labels();
    ASSERT_GT(first.size(), 15u);
    clear("800 x 600");
    for (const auto& [width, height] : {std::pair{600, 450}, std::pair{480, 360}}) {
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        w->Move(plat::Rect::FromSize(10, 10, width, height));
        plat::Application::ProcessPending();
        ASSERT_TRUE(plat::SaveScreenshot(*w->Canvas(), plat::TempFolder() + "diagram_labels_" + std::to_string(width) + "x" +
                                                            std::to_string(height) + ".png"));
        clear(size);
    }
    w->Move(plat::Rect::FromSize(10, 10, 800, 600));
    plat::Application::ProcessPending();
    EXPECT_EQ(labels(), first);
    // A label the user drags stays where he puts it, at every size.
    plat::LabelMouseEvent e;
    e.button = 1;
    w->LabelMouse(1, e);
    e.kind = plat::LabelMouseEvent::Move;
    e.x = 900, e.y = 600;  // twips
    w->LabelMouse(1, e);
    e.kind = plat::LabelMouseEvent::Up;
    e.x = e.y = 0;
    w->LabelMouse(1, e);
    const plat::Rect put = w->graphLabel[1].control->GetRect();
    const std::string tag = w->graphLabel[1].tag;
    EXPECT_GT(put.left, first[0].left);
    EXPECT_GT(put.top, first[0].top);
    for (const auto& [width, height] : {std::pair{600, 450}, std::pair{800, 600}}) {
        w->Move(plat::Rect::FromSize(10, 10, width, height));
        plat::Application::ProcessPending();
    }
    EXPECT_EQ(w->graphLabel[1].tag, tag);
    EXPECT_EQ(w->graphLabel[1].control->GetRect(), put);
}

// The default diagrams label each line along its own length: every label
// lies next to its line, none over another or out of the frame, in the T-s
// and p-h (every family ticked) diagrams of water and of R134a. Water's ten
// isobars leave the T-s frame close together at its top.
TEST_F(DiagramDrawing, TheDefaultDiagramsLabelTheirLinesInsideTheFrameApart)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    for (const char* fluid : {"WATER.FLD", "R134A.FLD"})
        for (const auto& [menu, name] : {std::pair{0, "Ts"}, std::pair{3, "ph"}}) {
            const std::string what = std::string(fluid) + " " + name;
            ASSERT_TRUE(ChooseFluid(fluid));
            ResetDiagramsDialog();
            DiagramRangesReset = 1;
            DiagramPresetXCode.clear();
            DiagramPresetYCode.clear();
            Draw(MenuId::PlotFirstDiagram + menu, menu == 3);
            Picture("diagram_labels_" + std::string(name) + "_" + fluid + ".png");
            LabelsByTheirLines(what);
        }
}

// The default diagrams of a pure fluid, a pseudo-pure one and a mixture
// (R404A both ways) label their lines at the size the window opens at and
// maximised: R404A's isobars leave the T-s frame close together at its top,
// where their labels once stood in a column, out of order and over each other.
TEST_F(DiagramDrawing, TheDefaultDiagramsLabelTheirLinesAsTheWindowOpensAndMaximised)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    std::vector<std::string> files;
    std::vector<double> fractions;
    ASSERT_TRUE(startup_fixture::ReadMixtureFile(std::string(PROGRAM_DIR) + "/Mixtures/R404A.mix", files, fractions));
    std::vector<std::pair<std::string, double>> mixture;
    for (size_t i = 0; i < files.size(); ++i)
        mixture.emplace_back(files[i], fractions[i]);
    // (not R407C.PPF and R410A.PPF: their default pressure range, twice the
    // critical pressure rounded up to 10 MPa, draws two isobars, 5 and 10 MPa)
    for (const char* fluid : {"R404A.PPF", "R404A.mix", "R507A.PPF", "AIR.PPF", "R365PFPE.PPF", "R134A.FLD",
                              "WATER.FLD", "NITROGEN.FLD"})
        for (const auto& [menu, name] : {std::pair{0, "Ts"}, std::pair{3, "ph"}}) {
            const std::string what = std::string(fluid) + " " + name;
            ASSERT_TRUE(std::string(fluid).ends_with(".mix") ? ChooseMixture(mixture) : ChooseFluid(fluid)) << what;
            ResetDiagramsDialog();
            DiagramRangesReset = 1;
            DiagramPresetXCode.clear();
            DiagramPresetYCode.clear();
            Draw(MenuId::PlotFirstDiagram + menu, menu == 3);
            Shot("diagram_opened_" + std::string(name) + "_" + fluid + ".png");
            // The T-s isobars' labels touch their lines (a pixel for rounding)
            // and stand in the order of their pressures.
            const double reach = menu == 0 ? 1.5 : -1;
            LabelsByTheirLines(what + " as opened", reach);
            if (menu == 0)
                IsobarLabelsInOrder(what + " as opened");
            Window()->ShowMaximized();
            plat::Application::ProcessPending();
            plat::Application::ProcessPending();
            ASSERT_TRUE(Window()->IsMaximized()) << what;
            Shot("diagram_maximised_" + std::string(name) + "_" + fluid + ".png");
            LabelsByTheirLines(what + " maximised", reach);
            if (menu == 0)
                IsobarLabelsInOrder(what + " maximised");
            Graphics::ClosePlot(plot);
            plat::Application::ProcessPending();
        }
}

TEST_F(DiagramDrawing, ThePTDiagramOfANaturalGas)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseMixture({{"METHANE.FLD", 0.85},
                               {"ETHANE.FLD", 0.07},
                               {"PROPANE.FLD", 0.03},
                               {"NITROGEN.FLD", 0.03},
                               {"CO2.FLD", 0.02}}));
    DrawSaturationLines = 1;
    Draw(MenuId::PlotFirstDiagram + 6);  // "p-T Diagram"
    // The phase envelope: bubble and dew lines from the low end up to the
    // critical point, closed there.
    const auto bubble = Curve("Liquid Saturation Line"), dew = Curve("Vapor Saturation Line");
    ASSERT_GT(bubble.size(), 5u);
    ASSERT_GT(dew.size(), 5u);
    EXPECT_DOUBLE_EQ(bubble.back().first, dew.back().first);
    EXPECT_DOUBLE_EQ(bubble.back().second, dew.back().second);
    Picture("diagram_pT_natural_gas.png");
    int drawn = 0;
    const auto s = static_cast<size_t>(plot);
    for (const auto* line : {&bubble, &dew})
        for (const auto& [T, p] : *line)
            if (T > PlotXMin[s] && T < PlotXMax[s] && p > PlotYMin[s] && p < PlotYMax[s])
                drawn += DarkNear(PixelOf(T, p));
    EXPECT_GT(drawn, 10);
    FamiliesAndLabels();
    // The isochores through the phase envelope, 2 to 14 mol/dm3, start on it
    // (the dew side up to the critical density, the bubble side above it) and
    // climb through the single phase. They once ended at their first point,
    // below the envelope, as the library found no saturation state for them.
    auto T = [](double kelvin) { return kelvin * UnitSet[kFactorT] - UnitSet[kOffsetT]; };
    auto P = [](double kPa) { return kPa * UnitSet[kFactorP] - UnitSet[kOffsetP]; };
    int crossing = 0;
    for (const auto& [value, line] : Isochores()) {
        const double D = value / UnitSet[kFactorD];
        if (D < 1.5 || D > 14.5)
            continue;
        ++crossing;
        ASSERT_GT(line.size(), 10u) << "isochore " << value;
        const auto& [Ts, ps] = line.front();
        EXPECT_GT(Ts, T(180)) << "isochore " << value;
        EXPECT_LT(Ts, T(235)) << "isochore " << value;
        EXPECT_GT(ps, P(2000)) << "isochore " << value;
        EXPECT_LT(ps, P(7100)) << "isochore " << value;
        EXPECT_GT(line.back().first, Ts + 20) << "isochore " << value;
    }
    EXPECT_GE(crossing, 13);
    // In the picture: isochore pixels right of the critical point, between
    // the dew points of 2 and 7 MPa, where only these isochores pass.
    const plat::Point corner1 = PixelOf(T(216), P(7000)), corner2 = PixelOf(T(240), P(2000));
    EXPECT_GT(Count(Graphics::ColorFromIndex(13), plat::Rect{corner1.x, corner1.y, corner2.x, corner2.y}), 50);
}

// The envelope of a lean natural gas (methane, ethane, propane 0.9, 0.06,
// 0.04) beside the library's own saturation points: the dew line runs out
// to the cricondentherm and turns back to the critical point, the bubble
// line climbs to it, and the two close there.
TEST_F(DiagramDrawing, ThePhaseEnvelopeOfALeanGasClosesAtTheCriticalPoint)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseMixture({{"METHANE.FLD", 0.9}, {"ETHANE.FLD", 0.06}, {"PROPANE.FLD", 0.04}}));
    DrawSaturationLines = 1;
    Draw(MenuId::PlotFirstDiagram + 6);  // "p-T Diagram"
    auto kelvin = [](double shown) { return (shown + UnitSet[kOffsetT]) / UnitSet[kFactorT]; };
    auto kPa = [](double shown) { return (shown + UnitSet[kOffsetP]) / UnitSet[kFactorP]; };
    const auto bubble = Curve("Liquid Saturation Line"), dew = Curve("Vapor Saturation Line");
    ASSERT_GT(bubble.size(), 10u);
    ASSERT_GT(dew.size(), 10u);
    // Both branches end at the critical point.
    EXPECT_DOUBLE_EQ(bubble.back().first, dew.back().first);
    EXPECT_DOUBLE_EQ(bubble.back().second, dew.back().second);
    EXPECT_NEAR(kelvin(dew.back().first), CritT, 0.01);
    EXPECT_NEAR(kPa(dew.back().second), CritP, 0.02 * CritP);
    // The library's cricondentherm: the highest temperature at which its
    // dew point converges.
    double cricondentherm = 0;
    for (double T = CritT; T < CritT + 60; T += 0.1) {
        const DiagramLibrary::Saturation s = DiagramLibrary::SaturationT(T, 2, BulkComposition);
        if (s.ierr > 0 || !(s.p > 0))
            break;
        cricondentherm = T;
    }
    ASSERT_GT(cricondentherm, CritT + 10);
    double hottest = 0, highest = 0;
    for (const auto& [T, p] : dew) {
        hottest = std::max(hottest, kelvin(T));
        highest = std::max(highest, kPa(p));
    }
    EXPECT_NEAR(hottest, cricondentherm, 1.0);
    // The dew line comes back down in temperature after the cricondentherm,
    // its pressure above the critical one on the way (the cricondenbar).
    EXPECT_GT(highest, CritP);
    // Every dew point the temperature reaches first is the library's own.
    for (const auto& [T, p] : dew) {
        if (kelvin(T) >= hottest - 0.5)
            break;
        const DiagramLibrary::Saturation s = DiagramLibrary::SaturationT(kelvin(T), 2, BulkComposition);
        EXPECT_NEAR(kPa(p), s.p, 0.01 * s.p + 1e-6) << "dew point at " << kelvin(T) << " K";
    }
    for (const auto& [T, p] : bubble) {
        if (kelvin(T) > CritT - 15)
            break;
        const DiagramLibrary::Saturation s = DiagramLibrary::SaturationT(kelvin(T), 1, BulkComposition);
        EXPECT_NEAR(kPa(p), s.p, 0.01 * s.p + 1e-6) << "bubble point at " << kelvin(T) << " K";
    }
    // The bubble line climbs from the low end to the critical point.
    EXPECT_LT(kelvin(bubble.front().first), CritT - 50);
    Picture("diagram_pT_lean_gas_envelope.png");
    int drawn = 0;
    const auto slot = static_cast<size_t>(plot);
    for (const auto& [T, p] : dew)
        if (T > PlotXMin[slot] && T < PlotXMax[slot] && p > PlotYMin[slot] && p < PlotYMax[slot] &&
            kelvin(T) > CritT)
            drawn += DarkNear(PixelOf(T, p));
    EXPECT_GT(drawn, 5);
}

// The phase envelope of the lean gas on a temperature axis that starts
// below the dialog's low temperature: the bubble line starts at the lower
// end of the axis with the library's bubble point there, not where the
// dialog's defaults begin.
TEST_F(DiagramDrawing, ThePhaseEnvelopeStartsAtTheLowerEndOfTheTemperatureAxis)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    CurrentUnitNames[1] = "C";
    CurrentUnitNames[2] = "MPa";
    GeneralCode::ApplyUnits();
    ASSERT_TRUE(ChooseMixture({{"METHANE.FLD", 0.9}, {"ETHANE.FLD", 0.06}, {"PROPANE.FLD", 0.04}}));
    DrawSaturationLines = 1;
    const double low = -140;  // C
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        if (&d != &DiagramsDialog()) {
            d.OnCancel();
            return;
        }
        d.GetDlgItem(XRangeFrom)->SetText(plat::Utf8ToUtf16(Library::FormatNumberTrimmed(low, 10)));
        d.OnOK();
    });
    const int16_t before = PlotSlotCount;
    app.Frame()->PostCommand(MenuId::PlotFirstDiagram + 6);  // "p-T Diagram"
    plat::Application::ProcessPending();
    plat::Application::ProcessPending();
    ASSERT_EQ(PlotSlotCount, before + 1);
    plot = PlotSlotCount;
    ASSERT_EQ(DiagramXCode, "t");
    const auto bubble = Curve("Liquid Saturation Line"), dew = Curve("Vapor Saturation Line");
    ASSERT_GT(bubble.size(), 10u);
    ASSERT_GT(dew.size(), 10u);
    const double T = low + 273.15;
    const DiagramLibrary::Saturation s = DiagramLibrary::SaturationT(T, 1, BulkComposition);
    ASSERT_EQ(s.ierr, 0) << "the library's bubble point at " << low << " C";
    EXPECT_NEAR(bubble.front().first, low, 1e-6);
    EXPECT_NEAR(bubble.front().second, s.p * UnitSet[kFactorP], 1e-3 * s.p * UnitSet[kFactorP]);
    EXPECT_NEAR(dew.front().first, low, 1e-6);
    // In the picture: the bubble line left of the old start at -100 C.
    Picture("diagram_pT_envelope_from_axis.png");
    const auto slot = static_cast<size_t>(plot);
    int drawn = 0;
    for (const auto& [t, p] : bubble)
        if (t < -105 && t > PlotXMin[slot] && p > PlotYMin[slot] && p < PlotYMax[slot])
            drawn += DarkNear(PixelOf(t, p));
    EXPECT_GT(drawn, 3);
}

// The T-s diagram as the program starts draws its saturation dome; a new
// plot opens in front of a maximised table window, and the progress window
// is placed whole on the screen.
TEST_F(DiagramDrawing, TheDefaultTsDiagramDrawsItsDomeInFrontOfAMaximisedTable)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFluid("NITROGEN.FLD"));
    // A table window, maximised and active.
    PropertySelected.fill(0);
    PropertySelected[TemperatureCode] = PropertySelected[PressureCode] = 1;
    NewRowCount = 1;
    PropertyCode::NewTableWindow(0, 0, -1, 0, 1, "State points");
    plat::MdiChild* table = app.Frame()->ActiveChild();
    ASSERT_NE(table, nullptr);
    table->ShowMaximized();
    TableWindow(CurrentTable)->grid.SetFocus();  // as after typing into it
    plat::Application::ProcessPending();
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        if (&d == &DiagramsDialog())
            d.OnOK();
        else
            d.OnCancel();
    });
    const int16_t before = PlotSlotCount;
    app.Frame()->PostCommand(MenuId::PlotFirstDiagram);  // "T-&s Diagram"
    plat::Application::ProcessPending();
    plat::Application::ProcessPending();
    ASSERT_EQ(PlotSlotCount, before + 1);
    plot = PlotSlotCount;
    EXPECT_EQ(app.Frame()->ActiveChild(), Window());
    ASSERT_FALSE(app.Frame()->ChildrenInZOrder().empty());
    EXPECT_EQ(app.Frame()->ChildrenInZOrder().front(), Window());
    // The dome: liquid and vapour lines meeting at the critical point.
    const auto liquid = Curve("Liquid Saturation Line"), vapour = Curve("Vapor Saturation Line");
    EXPECT_GT(liquid.size(), 10u);
    EXPECT_GT(vapour.size(), 5u);
    // The progress window lies whole on the screen, near its foot where the
    // main window and the plot window leave room for it there.
    plat::Window* progress = ProgressWindow();
    ASSERT_NE(progress, nullptr);
    const plat::Rect area = plat::ScreenWorkArea(progress), r = progress->GetScreenRect();
    EXPECT_GE(r.left, area.left);
    EXPECT_GE(r.top, area.top);
    EXPECT_LE(r.right, area.right);
    EXPECT_LE(r.bottom, area.bottom);
    const int below = r.Height() + (app.Frame()->GetScreenRect().top - area.top) + Window()->GetRect().top +
                      Window()->GetRect().Height();
    if (below < area.Height()) {
        EXPECT_NEAR(r.top, area.top + area.Height() - r.Height() * 6 / 5, 1);
    } else {
        EXPECT_NEAR(r.top, area.top + r.Height() / 5, 1);
    }
    Picture("diagram_Ts_nitrogen_default.png");
}

// The temperature-enthalpy and pressure-enthalpy diagrams of the fourteen-
// component gas open on axes that hold its phase envelope: every point of
// its bubble and dew lines lies inside the axes (on a pressure axis, every
// one above its lower end, pc / 10), and the lines are drawn there. The
// temperature axis ended at 300 K, up(1.3 Tc), below the cricondentherm.
TEST_F(DiagramDrawing, TheEnthalpyDiagramsOfAFourteenComponentGasOpenOnAxesThatHoldItsEnvelope)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFourteenComponentGas());
    ASSERT_NEAR(CritT, 214.8, 0.1);
    DrawSaturationLines = 1;
    for (const auto& [menu, name] : {std::pair{1, "Th"}, std::pair{3, "ph"}}) {
        Draw(MenuId::PlotFirstDiagram + menu);
        ASSERT_FALSE(CalcRun::Active()) << name;
        const auto s = static_cast<size_t>(plot);
        const bool pressure = DiagramYCode == "p";
        Picture(std::string("diagram_") + name + "_fourteen_component_gas.png");
        const auto bubble = Curve("Liquid Saturation Line"), dew = Curve("Vapor Saturation Line");
        ASSERT_GT(bubble.size(), 20u) << name;
        ASSERT_GT(dew.size(), 20u) << name;
        double hottest = 0;
        int inside = 0, drawn = 0;
        for (const auto* line : {&bubble, &dew})
            for (const auto& [x, y] : *line) {
                if (!pressure)
                    hottest = std::max(hottest, y);
                if (pressure && y < PlotYMin[s])
                    continue;
                EXPECT_TRUE(x >= PlotXMin[s] && x <= PlotXMax[s] && y >= PlotYMin[s] && y <= PlotYMax[s])
                    << name << ": (" << x << ", " << y << ") outside " << PlotXMin[s] << ".." << PlotXMax[s]
                    << " x " << PlotYMin[s] << ".." << PlotYMax[s];
                ++inside;
                drawn += DarkNear(PixelOf(x, y));
            }
        if (!pressure) {
            EXPECT_NEAR(hottest, 310.77, 0.1);  // the cricondentherm, on the dew line
        }
        EXPECT_GT(inside, 150) << name;
        EXPECT_GT(drawn, inside * 3 / 4) << name;  // a few lie under the isolines' colour
        Graphics::ClosePlot(plot);
        plat::Application::ProcessPending();
    }
}

// The p-T diagram of the fourteen-component gas in the real window: its
// envelope whole inside the axes, the dew line through the cricondentherm
// (310.8 K) and the cricondenbar (12.0 MPa) back to the critical point in
// short steps, at 9 MPa 301.1 K on its upper branch, where a straight line
// from 306.5 K and 5.53 MPa to 256.5 K and 11.78 MPa once stood.
TEST_F(DiagramDrawing, ThePTDiagramOfAFourteenComponentGasHasItsEnvelopeWhole)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFourteenComponentGas());
    DrawSaturationLines = 1;
    Draw(MenuId::PlotFirstDiagram + 6);  // "p-T Diagram"
    ASSERT_FALSE(CalcRun::Active());
    ASSERT_EQ(DiagramXCode, "t");
    const auto s = static_cast<size_t>(plot);
    Picture("diagram_pT_fourteen_component_gas.png");
    const auto bubble = Curve("Liquid Saturation Line"), dew = Curve("Vapor Saturation Line");
    ASSERT_GT(bubble.size(), 20u);
    ASSERT_GT(dew.size(), 40u);
    // Both branches close at the critical point.
    EXPECT_DOUBLE_EQ(bubble.back().first, dew.back().first);
    EXPECT_DOUBLE_EQ(bubble.back().second, dew.back().second);
    EXPECT_NEAR(dew.back().first, CritT, 0.01);
    // The whole envelope inside the axes above the pressure axis's lower end.
    for (const auto* line : {&bubble, &dew})
        for (const auto& [T, p] : *line)
            if (p >= PlotYMin[s]) {
                EXPECT_TRUE(T >= PlotXMin[s] && T <= PlotXMax[s] && p <= PlotYMax[s])
                    << "(" << T << " K, " << p << " MPa) outside " << PlotXMin[s] << ".." << PlotXMax[s] << " K";
            }
    // The dew line out to the cricondentherm and the cricondenbar, its upper
    // branch from the one back to the critical point in short steps, and at
    // 9 MPa on it (above Tc) 301.1 K.
    const auto top = std::max_element(dew.begin(), dew.end());
    const double hottest = top->first;
    double highest = 0, at9 = 0;
    for (auto at = top + 1; at != dew.end(); ++at) {
        const auto& [T0, p0] = *(at - 1);
        const auto& [T1, p1] = *at;
        EXPECT_LT(std::fabs(T1 - T0), 3.0) << "from " << T0 << " K, " << p0 << " MPa to " << T1 << " K, " << p1;
        EXPECT_LT(std::fabs(p1 - p0), 0.5) << "from " << T0 << " K, " << p0 << " MPa to " << T1 << " K, " << p1;
        highest = std::max(highest, p1);
        if (p0 < 9 && p1 >= 9)
            at9 = T0 + (T1 - T0) * (9 - p0) / (p1 - p0);
    }
    EXPECT_NEAR(hottest, 310.77, 0.1);
    EXPECT_NEAR(highest, 12.018, 0.01);
    EXPECT_NEAR(at9, 301.07, 0.3);
    // In the picture: the dew line above the critical temperature is drawn.
    int above = 0, drawn = 0;
    for (const auto& [T, p] : dew)
        if (T > CritT + 1 && p >= PlotYMin[s]) {
            ++above;
            drawn += DarkNear(PixelOf(T, p));
        }
    EXPECT_GT(above, 30);
    EXPECT_EQ(drawn, above);
}

// The T-s diagram of the fourteen-component gas: its twenty isobars, 1 to
// 20 MPa, run together in a bundle from the liquid up past the critical
// point; their labels stand clear of each other, each touching its own line,
// in the order of their pressures, as the window opens and maximised. They
// stood in the bundle out of order ("7 MPa" below and right of "6 MPa", "20
// MPa" over "16 MPa").
TEST_F(DiagramDrawing, TheTsDiagramOfAFourteenComponentGasLabelsItsIsobarsInOrder)
{
    ASSERT_TRUE(app.Start());
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");
    ASSERT_TRUE(ChooseFourteenComponentGas());
    Draw(MenuId::PlotFirstDiagram);  // "T-&s Diagram"
    ASSERT_FALSE(CalcRun::Active());
    ASSERT_GT(Window()->graphLabel.size(), 15u);
    Shot("diagram_Ts_fourteen_component_gas.png");
    LabelsByTheirLines("as opened", 1.5);
    IsobarLabelsInOrder("as opened");
    Window()->ShowMaximized();
    plat::Application::ProcessPending();
    plat::Application::ProcessPending();
    ASSERT_TRUE(Window()->IsMaximized());
    Shot("diagram_Ts_fourteen_component_gas_maximised.png");
    LabelsByTheirLines("maximised", 1.5);
    IsobarLabelsInOrder("maximised");
}

} // namespace diagram_startup_test
