#pragma once
// Plot tests: the calculator's start-up state, a main window the plot
// windows open in, and helpers that make a plot with a frame and read back
// what its surfaces drew.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/shell/State.h"
#include "calculator/testing/CalculatorTest.h"
#include "platform/draw/DrawRecord.h"
#include "platform/window/Frame.h"

namespace plots_fixture {

using namespace praxol;

struct Frame {
    double xmin = 0, xmax = 10, xstep = 2, ymin = 0, ymax = 10, ystep = 2;
    int16_t xlog = 0, ylog = 0;
};

class PlotsTest : public praxol::testing::CalculatorTest {
protected:
    plat::MainFrame frame;
    plat::DrawRecord record;

    void SetUp() override
    {
        CalculatorTest::SetUp();
        ASSERT_TRUE(frame.Create(u"praxol", 0, {0, 0, 1000, 760}));
        frame.Show();
        SetTableFrame(&frame);
    }
    void TearDown() override
    {
        Graphics::CloseSessionPlots();
        ResetPlotWindows();
        ResetTables();
        SetTableFrame(nullptr);
        Graphics::DrawTarget = nullptr;
        Graphics::SetPlotPrinter(nullptr, 1);
        CalculatorTest::TearDown();
    }
    // A new plot with its settings and its frame drawn; answers its slot.
    int16_t NewPlot(const Frame& f = {}, const std::string& name = "Plot")
    {
        Graphics::NewPlotWindow(name, 1);
        const auto p = static_cast<size_t>(CurrentPlot);
        PlotXMin[p] = f.xmin;
        PlotXMax[p] = f.xmax;
        PlotXStep[p] = f.xstep;
        PlotYMin[p] = f.ymin;
        PlotYMax[p] = f.ymax;
        PlotYStep[p] = f.ystep;
        PlotXLog[p] = f.xlog;
        PlotYLog[p] = f.ylog;
        PlotXDigits[p] = PlotYDigits[p] = 3;
        return CurrentPlot;
    }
    void Redraw()
    {
        RedrawDataSets = 1;
        int16_t result = 0;
        Graphics::RedrawPlot(result);
        ASSERT_EQ(result, 0);
    }
    GraphForm& Window(int slot = 0) { return *PlotWindow(slot ? slot : CurrentPlot); }
    // Starts recording what the current plot's surfaces draw.
    void Record()
    {
        record.Clear();
        Window().surface.SetRecord(&record);
    }
    // The lines drawn in a colour, in the user units of a surface.
    struct UserLine {
        double x1, y1, x2, y2;
        int width;
    };
    std::vector<UserLine> LinesIn(plat::Color colour, const plat::Surface& s) const
    {
        std::vector<UserLine> lines;
        for (const plat::DrawOp* op : record.OfKind(plat::DrawOp::Line))
            if (op->pen.color == colour)
                lines.push_back({s.UserX(op->points[0].x), s.UserY(op->points[0].y), s.UserX(op->points[1].x),
                                 s.UserY(op->points[1].y), op->pen.width});
        return lines;
    }
    static std::vector<double> Values(std::initializer_list<double> v)
    {
        std::vector<double> out{0};
        out.insert(out.end(), v);
        return out;
    }
};

} // namespace plots_fixture
