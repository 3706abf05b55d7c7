// Plot windows in the running program: a plot drawn by the engine from a
// calculated nitrogen table of the real library joins the Window menu and
// its commands, and its picture shows curves, grid lines and titles.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "platform/os/Files.h"
#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/State.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/shell/tests/StartupFixture.h"
#include "calculator/tables/TableModel.h"
#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/os/Text.h"
#include "platform/window/Dialog.h"
#include "platform/window/Frame.h"
#include "platform/window/MessageBox.h"

namespace plot_startup_test {

using namespace praxol;

struct PlotWindows : startup_fixture::StartupTables {
    void NitrogenTable() { NitrogenSaturationTable("Saturation table"); }

    // Column c of table 1 as plot values (element 0 unused).
    static std::vector<double> Column(int c)
    {
        std::vector<double> v{0};
        const PropertyGrid* t = TableWindow(1);
        for (int r = 1; r < t->Rows(); ++r)
            v.push_back(Library::ParseNumber(t->Text(r, c)));
        return v;
    }

    // The densities of both phases over temperature, on a logarithmic
    // density axis with grid lines, as plot `name`.
    void DensityPlot(const std::string& name)
    {
        Graphics::NewPlotWindow(name, 1);
        const auto p = static_cast<size_t>(CurrentPlot);
        PlotXMin[p] = 60;
        PlotXMax[p] = 130;
        PlotXStep[p] = 10;
        PlotYMin[p] = 0.01;
        PlotYMax[p] = 100;
        PlotYStep[p] = 1;
        PlotYLog[p] = 1;
        PlotXGrid[p] = PlotYGrid[p] = 1;
        PlotXDigits[p] = PlotYDigits[p] = 3;
        PlotTitleFontSize[p] = 10;
        PlotScaleFontSize[p] = 8;
        PlotXTitle[p] = "Temperature (K)";
        PlotYTitle[p] = "Density |r\\ (mol/L)";
        RedrawDataSets = 1;
        int16_t result = 0;
        Graphics::RedrawPlot(result);
        ASSERT_EQ(result, 0);
        Graphics::DrawDataSets();
        const std::vector<double> T = Column(1), liquid = Column(3), vapour = Column(4);
        const auto n = static_cast<int16_t>(T.size() - 1);
        CurveLineWidth = 2;
        CurveSymbol = 4;
        CurveColor = 3;
        Graphics::AddDataSet("Liquid", n, T, liquid);
        CurveSymbol = 3;
        CurveColor = 6;
        Graphics::AddDataSet("Vapour", n, T, vapour);
        Graphics::StoreFullFrame();
    }
};

TEST_F(PlotWindows, PlotsJoinTheWindowMenuAndItsCommands)
{
    ASSERT_TRUE(app.Start());
    plat::MainFrame* frame = app.Frame();
    NitrogenTable();
    DensityPlot("Nitrogen");
    plat::Application::ProcessPending();

    GraphForm* first = PlotWindow(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Frame(), frame);
    EXPECT_EQ(frame->ActiveChild(), first);
    EXPECT_EQ(first->tag, "-1");
    EXPECT_EQ(plat::Utf16ToUtf8(first->Caption()), "2: Nitrogen");
    EXPECT_EQ(first->grid.Rows(), 1 + 2 * 12);
    auto listed = frame->WindowList();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[1].tag, -1);
    EXPECT_TRUE(listed[1].visible);
    EXPECT_EQ(plat::Utf16ToUtf8(listed[1].caption), "2: Nitrogen");
    EXPECT_TRUE(frame->IsMenuItemEnabled(MenuId::PlotZoomIn));

    // A second plot opens 320 twips lower and further right.
    first->Restore();
    plat::Application::ProcessPending();
    DensityPlot("Second");
    plat::Application::ProcessPending();
    GraphForm* second = PlotWindow(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetRect().left - first->GetRect().left, 320 / 15);
    EXPECT_EQ(second->GetRect().top - first->GetRect().top, 320 / 15);
    EXPECT_EQ(frame->ActiveChild(), second);
    // The menu marks the active window's entry, and only it.
    auto marked = [frame] {
        std::vector<int> tags;
        for (const auto& e : frame->WindowList())
            if (e.active)
                tags.push_back(e.tag);
        return tags;
    };
    EXPECT_EQ(marked(), std::vector<int>{-2});
    ASSERT_TRUE(frame->ChooseWindowListEntry(1));
    plat::Application::ProcessPending();
    EXPECT_EQ(marked(), std::vector<int>{1});

    // Tile redraws the open plots for their new sizes and keeps the current plot.
    frame->PostCommand(MenuId::WindowTile);
    plat::Application::ProcessPending();
    EXPECT_EQ(WindowArrangement, 1);
    EXPECT_EQ(ArrangingWindows, 0);
    EXPECT_EQ(first->surface.DeviceRect().Width(), first->Canvas()->GetClientRect().Width());
    EXPECT_GT(first->surface.KeptImage()->CountPixelsNot(plat::Rgb(255, 255, 255)), 1000);

    // The list entry brings the first plot forward; Close Window closes it.
    ASSERT_TRUE(frame->ChooseWindowListEntry(2));
    plat::Application::ProcessPending();
    EXPECT_EQ(frame->ActiveChild(), first);
    EXPECT_EQ(CurrentPlot, 1);
    EXPECT_EQ(marked(), std::vector<int>{-1});
    frame->PostCommand(MenuId::FileCloseWindow);
    plat::Application::ProcessPending();
    EXPECT_EQ(PlotInUse[1], 0);
    EXPECT_FALSE(first->IsShownFlag());
    EXPECT_EQ(CurrentPlot, 2);
    listed = frame->WindowList();
    EXPECT_FALSE(listed[1].visible);
    EXPECT_TRUE(listed[2].visible);

    // File Close asks to save (No) and closes the plots with the tables.
    int asked = 0;
    plat::SetMessageBoxHook([&asked](const plat::MessageBoxRequest& box) {
        asked += box.buttons == plat::MsgButtons::YesNoCancel;
        return box.buttons == plat::MsgButtons::YesNoCancel ? plat::MsgAnswer::No : plat::MsgAnswer::Ok;
    });
    frame->PostCommand(MenuId::FileCloseSession);
    plat::Application::ProcessPending();
    EXPECT_EQ(PlotSlotCount, 0);
    EXPECT_EQ(PlotWindow(2), nullptr);
    EXPECT_EQ(TableSlotCount, 0);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(frame->IsMenuItemEnabled(MenuId::PlotZoomIn));
}

TEST_F(PlotWindows, ThePlotPictureShowsCurvesGridAndTitles)
{
    ASSERT_TRUE(app.Start());
    NitrogenTable();
    DensityPlot("Nitrogen densities");
    GraphForm* w = PlotWindow(1);
    ASSERT_NE(w, nullptr);
    w->Restore();
    w->Move(plat::Rect::FromSize(10, 10, 640, 480));
    plat::Application::ProcessPending();
    // The window size changed: its redraw drew the data sets again.
    const std::string png = plat::TempFolder() + "plot_window.png";
    ASSERT_TRUE(plat::SaveScreenshot(*w->Canvas(), png));
    plat::Image shot;
    ASSERT_TRUE(shot.LoadFromFile(png));
    const plat::Rect frameRect = w->graph.DeviceRect();
    ASSERT_GT(frameRect.Width(), 300);
    auto count = [&](plat::Color c, bool inside) {
        int n = 0;
        for (int y = 0; y < shot.Height(); ++y)
            for (int x = 0; x < shot.Width(); ++x)
                if (shot.Pixel(x, y) == c && frameRect.Contains({x, y}) == inside)
                    ++n;
        return n;
    };
    for (int16_t index : {3, 6}) {
        const plat::Color c = Graphics::ColorFromIndex(index);
        EXPECT_GT(count(c, true), 100) << index;
        EXPECT_EQ(count(c, false), 0) << index;
    }
    // A major grid line runs up the frame at 100 K.
    const int gx = static_cast<int>(std::lround(w->graph.DeviceX(100)));
    int grey = 0;
    for (int y = frameRect.top + 5; y < frameRect.bottom - 5; ++y)
        for (int dx = -1; dx <= 1; ++dx)
            if (shot.Pixel(gx + dx, y) == plat::Rgb(0x77, 0x77, 0x77))
                ++grey;
    EXPECT_GT(grey, frameRect.Height() / 2);
    // Dark text below the frame (the x title) and left of it (the upright y title).
    auto dark = [&](plat::Rect r) {
        int n = 0;
        for (int y = std::max(0, r.top); y < std::min(shot.Height(), r.bottom); ++y)
            for (int x = std::max(0, r.left); x < std::min(shot.Width(), r.right); ++x) {
                const plat::Color c = shot.Pixel(x, y);
                if (plat::RedOf(c) + plat::GreenOf(c) + plat::BlueOf(c) < 200)
                    ++n;
            }
        return n;
    };
    const plat::Surface& s = w->surface;
    EXPECT_GT(dark({frameRect.left + frameRect.Width() / 4, frameRect.bottom + (shot.Height() - frameRect.bottom) / 2,
                    frameRect.right - frameRect.Width() / 4, shot.Height()}),
              50);
    const int yTitleLeft = static_cast<int>(s.DeviceX(Graphics::ScaleX(FrameXMin) - FrameWidth / 6));
    EXPECT_GT(dark({yTitleLeft, frameRect.top + frameRect.Height() / 4, yTitleLeft + 20,
                    frameRect.bottom - frameRect.Height() / 4}),
              50);
}

} // namespace plot_startup_test
