// The coordinate transform, the window's scales, axis rounding, tick marks,
// tick labels and grid lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calculator/plots/tests/PlotsFixture.h"
#include "platform/os/Text.h"
#include "platform/text/NumberText.h"

namespace plot_frame_test {

using namespace praxol;
using plots_fixture::PlotsTest;

constexpr plat::Color kMajorGrid = plat::Rgb(0x77, 0x77, 0x77), kMinorGrid = plat::Rgb(0xAA, 0xAA, 0xAA);

TEST(PlotLog10, IsTheNaturalLogarithmOverLn10PlusATinyOffset)
{
    EXPECT_EQ(Graphics::Log10(100), std::log(100.0) / std::log(10.0) + 1e-16);
    EXPECT_DOUBLE_EQ(Graphics::Log10(100), 2);
    EXPECT_EQ(Graphics::Log10(0), 0);
    EXPECT_EQ(Graphics::Log10(-5), 0);
    // Exact powers of ten may fall just below their exponent.
    EXPECT_LT(Graphics::Log10(1000), 3);
    EXPECT_EQ(Graphics::Log10(1), 1e-16);
}

TEST(PlotRounding, RangesAndStepsRoundOutward)
{
    struct Case {
        double min, max, step;
        int16_t log;
        double wantMin, wantMax, wantStep;
    } cases[] = {
        {0.3, 9.7, 0, 0, 0, 12, 3},       {0, 10, 2, 0, 0, 12, 2},     {0, 10, 3, 0, 0, 12.5, 2.5},
        {0.2, 0.9, 0, 0, 0.2, 1.0, 0.2},  {-7, 13, 0, 0, -10, 15, 5},  {50, 10, 0, 0, 10, 60, 10},
        {3, 450, 0, 1, 1, 1000, 1},       {0, 450, 7, 1, 1, 1000, 1},  {0.5, 4, 1, 0, 0, 5, 1},
    };
    for (const Case& c : cases) {
        double min = c.min, max = c.max, step = c.step;
        Graphics::NiceAxisRange(min, max, step, c.log);
        EXPECT_NEAR(min, c.wantMin, 1e-12) << c.min << ".." << c.max;
        EXPECT_NEAR(max, c.wantMax, 1e-12) << c.min << ".." << c.max;
        EXPECT_NEAR(step, c.wantStep, 1e-12) << c.min << ".." << c.max;
    }
}

TEST(PlotRounding, MinorTicksFollowTheMantissaOfTheStep)
{
    const std::pair<double, double> cases[] = {{1, 0.2}, {2, 0.5}, {5, 1}, {20, 5}, {2.5, 0.5}, {0.25, 0.05}, {3.7, 0.74}, {6, 2}};
    for (const auto& [step, minor] : cases)
        EXPECT_NEAR(Graphics::MinorTickStep(step), minor, 1e-12) << step;
}

struct PlotFrame : PlotsTest {
    // Where the surface drew vertical marks up from the bottom edge, and their lengths.
    std::vector<std::pair<double, double>> BottomMarks(plat::Color colour = 0)
    {
        std::vector<std::pair<double, double>> marks;
        const plat::Surface& g = Window().graph;
        const double onePixel = std::abs(g.ScaleHeight()) / g.DeviceRect().Height();
        for (const auto& l : LinesIn(colour, g))
            if (std::abs(l.x1 - l.x2) < 1e-9 && std::abs(std::min(l.y1, l.y2) - FrameYMin) < 1.5 * onePixel &&
                std::abs(l.y2 - l.y1) < FrameHeight / 2)
                marks.push_back({l.x1, std::abs(l.y2 - l.y1)});
        std::sort(marks.begin(), marks.end());
        return marks;
    }
    static bool Has(const std::vector<std::pair<double, double>>& marks, double x, double tolerance = 0.02)
    {
        return std::any_of(marks.begin(), marks.end(), [&](const auto& m) { return std::abs(m.first - x) < tolerance; });
    }
};

TEST_F(PlotFrame, TheWindowAndItsGraphGetTheirScales)
{
    NewPlot({0, 10, 2, 0, 5, 1});
    Redraw();
    const plat::Surface& s = Window().surface;
    EXPECT_DOUBLE_EQ(s.ScaleLeft(), -2);
    EXPECT_DOUBLE_EQ(s.ScaleTop(), 5.5);
    EXPECT_DOUBLE_EQ(s.ScaleLeft() + s.ScaleWidth(), 11);
    EXPECT_DOUBLE_EQ(s.ScaleTop() + s.ScaleHeight(), -1);
    const plat::Surface& g = Window().graph;
    EXPECT_DOUBLE_EQ(g.ScaleLeft(), 0);
    EXPECT_DOUBLE_EQ(g.ScaleTop(), 5);
    EXPECT_DOUBLE_EQ(g.ScaleLeft() + g.ScaleWidth(), 10);
    EXPECT_DOUBLE_EQ(g.ScaleTop() + g.ScaleHeight(), 0);
    // Graph lies over the frame of the window's scale.
    EXPECT_NEAR(g.DeviceRect().left, s.DeviceX(0), 1);
    EXPECT_NEAR(g.DeviceRect().right, s.DeviceX(10), 1);
    EXPECT_NEAR(g.DeviceRect().top, s.DeviceY(5), 1);
    EXPECT_NEAR(g.DeviceRect().bottom, s.DeviceY(0), 1);
    EXPECT_EQ(Graphics::DrawTarget, &Window().graph);
    EXPECT_DOUBLE_EQ(SymbolUnitX, 10.0 / 96);
    EXPECT_DOUBLE_EQ(SymbolUnitY, 5.0 / 60);
}

TEST_F(PlotFrame, AbsurdScalesAreClampedAndEmptyFramesAreNotDrawn)
{
    NewPlot({-5e20, 10, 2, 0, 5, 1});
    Redraw();
    EXPECT_EQ(PlotXMin[1], -1e14);

    PlotXMin[1] = PlotXMax[1] = 3;
    Record();
    int16_t result = 0;
    Graphics::RedrawPlot(result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(record.Ops().size(), 0u);
    CurrentPlot = 0;
    Graphics::RedrawPlot(result);
    EXPECT_EQ(result, 1);
}

TEST_F(PlotFrame, ALogarithmicAxisIsScaledInDecades)
{
    NewPlot({1, 1000, 1, 0, 10, 2, 1, 0});
    Record();
    Redraw();
    EXPECT_NEAR(FrameWidth, 3, 1e-15);
    EXPECT_NEAR(SymbolUnitX, 0.03125, 1e-16);
    const auto texts = record.Texts();
    std::string all;
    for (const auto& t : texts)
        all += plat::Utf16ToUtf8(t) + "|";
    // (a whole number without a trailing decimal point)
    for (const char16_t* label : {u"1.00", u"10.0", u"100", u"1000"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << all;
    // Minor marks at 2..9, 20..90 and 200..900; the majors at 10 and 100 (1 and 1000 lie on the edges).
    const auto marks = BottomMarks();
    for (double v : {2.0, 5.0, 9.0, 20.0, 70.0, 200.0, 900.0, 10.0, 100.0})
        EXPECT_TRUE(Has(marks, Graphics::Log10(v), 0.01)) << v;
    EXPECT_FALSE(Has(marks, 0, 0.005));
    EXPECT_FALSE(Has(marks, Graphics::Log10(1000), 0.005));
}

// The labels of one linear axis share their decimals, and whole numbers
// have no trailing decimal separator, also with the decimal comma.
TEST_F(PlotFrame, TheLabelsOfAnAxisShareOneFormat)
{
    const struct {
        plots_fixture::Frame frame;
        std::vector<std::u16string> x, y;
        bool comma;
    } cases[] = {
        {{0, 10, 2, 0, 10, 2}, {u"2.0", u"4.0", u"8.0", u"10.0"}, {u"0.0", u"6.0", u"10.0"}, false},
        {{0, 500, 100, 0, 1, 0.25}, {u"100", u"200", u"500"}, {u"0.25", u"0.50", u"1.00"}, false},
        {{0, 500, 100, 0, 10, 2}, {u"100", u"200", u"500"}, {u"2,0", u"10,0"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comma);
        plat::SetUserNumberFormat(plat::NumberFormat{c.comma ? u',' : u'.', c.comma ? u'.' : u','});
        NewPlot(c.frame);
        Record();
        Redraw();
        const auto texts = record.Texts();
        std::string all;
        for (const auto& t : texts)
            all += plat::Utf16ToUtf8(t) + "|";
        for (const auto* labels : {&c.x, &c.y})
            for (const std::u16string& label : *labels)
                EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << plat::Utf16ToUtf8(label) << " in " << all;
        for (const auto& t : texts)
            EXPECT_TRUE(t.empty() || (t.back() != u'.' && t.back() != u',')) << all;
    }
    plat::SetUserNumberFormat(plat::NumberFormat{u'.', u','});
}

TEST_F(PlotFrame, LinearTicksStartBelowTheFrameAndSkipTheEdges)
{
    NewPlot({0.5, 4, 1, 0, 10, 2});
    Record();
    Redraw();
    const auto marks = BottomMarks();
    for (double v : {0.6, 0.8, 1.0, 1.2, 2.0, 3.0, 3.8})
        EXPECT_TRUE(Has(marks, v)) << v;
    EXPECT_FALSE(Has(marks, 0.5, 0.005));
    EXPECT_FALSE(Has(marks, 4, 0.005));
    const auto texts = record.Texts();
    // Labels under the ticks in three digits; the rounded start 0 has none.
    for (const char16_t* label : {u"1.00", u"2.00", u"3.00", u"4.00"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << plat::Utf16ToUtf8(label);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), u"0.00"), texts.end());
    // Major marks are twice as long as minor ones.
    auto longest = [&](double x) {
        double length = 0;
        for (const auto& m : marks)
            if (std::abs(m.first - x) < 0.02)
                length = std::max(length, m.second);
        return length;
    };
    EXPECT_NEAR(longest(2), FrameHeight / 25, 0.05);
    EXPECT_NEAR(longest(2.2), FrameHeight / 50, 0.05);
}

TEST_F(PlotFrame, GridLinesAreDarkAtMajorTicksAndLightAtMinorOnes)
{
    NewPlot({0, 10, 2, 0, 10, 2});
    PlotXGrid[1] = 1;
    Record();
    Redraw();
    auto verticals = [&](plat::Color colour) {
        std::vector<double> xs;
        for (const auto& l : LinesIn(colour, Window().graph))
            if (std::abs(l.x1 - l.x2) < 1e-9 && std::abs(l.y2 - l.y1) > 9)
                xs.push_back(l.x1);
        return xs;
    };
    const auto dark = verticals(kMajorGrid), light = verticals(kMinorGrid);
    for (double x : {2.0, 4.0, 6.0, 8.0})
        EXPECT_TRUE(std::any_of(dark.begin(), dark.end(), [x](double v) { return std::abs(v - x) < 0.02; })) << x;
    EXPECT_TRUE(std::any_of(light.begin(), light.end(), [](double v) { return std::abs(v - 2.5) < 0.02; }));
    // The minor tick on a major one keeps the dark colour; the edges get none.
    for (double x : {2.0, 0.0, 10.0})
        EXPECT_FALSE(std::any_of(light.begin(), light.end(), [x](double v) { return std::abs(v - x) < 0.005; })) << x;
    EXPECT_TRUE(LinesIn(kMajorGrid, Window().graph).size() + LinesIn(kMinorGrid, Window().graph).size() == dark.size() + light.size());
}

TEST_F(PlotFrame, ATickSegmentOnTheFrameEdgeIsLeftOut)
{
    NewPlot();
    PlotXGrid[1] = 1;
    Redraw();
    Record();
    Graphics::DrawSegment(0, 0, 0, 0.4, 1);     // on the left edge
    Graphics::DrawSegment(3, 10, 3.5, 10, 0);  // on the top edge
    EXPECT_EQ(record.Ops().size(), 0u);
    RedrawDataSets = 2;  // second pass over printed data
    Graphics::DrawSegment(3, 0, 3, 0.4, 1);
    EXPECT_EQ(record.Ops().size(), 0u);
    RedrawDataSets = 0;
    Graphics::DrawSegment(3, 0, 3, 0.4, 1);
    EXPECT_EQ(record.Ops().size(), 2u);  // the grid line and the mark
}

TEST_F(PlotFrame, TitleAndTickSizesBelowOneBecomeEight)
{
    NewPlot();
    PlotTitleFontSize[1] = 0;
    PlotScaleFontSize[1] = 0;
    PlotXTitle[1] = "T (K)";
    PlotYTitle[1] = "p (MPa)";
    Record();
    Redraw();
    EXPECT_EQ(PlotTitleFontSize[1], 8);
    EXPECT_EQ(PlotScaleFontSize[1], 8);
    EXPECT_EQ(PlotAxisLabelCount[1], 2);
    ASSERT_EQ(Window().axisLabel.size(), 3u);
    EXPECT_EQ(Window().axisLabel[1].caption, "T (K)");
    EXPECT_EQ(Window().axisLabel[2].caption, "p (MPa)");
    // The titles: regular weight on the window, the y title written upward.
    for (const plat::DrawOp* op : record.OfKind(plat::DrawOp::Text)) {
        if (op->text == u"T (K)") {
            EXPECT_FALSE(op->font.m_bold);
            EXPECT_EQ(op->font.m_escapement, 0);
        }
        if (op->text == u"p (MPa)") {
            EXPECT_EQ(op->font.m_escapement, 900);
        }
    }
    const auto texts = record.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"p (MPa)"), texts.end());
}

TEST_F(PlotFrame, TheClipboardCopyDrawsMarginsFrameAndBoldTitlesOnTheWindow)
{
    NewPlot();
    PlotXTitle[1] = "T (K)";
    Redraw();  // the first draw on the window makes the title holders
    Record();
    CopyingPlot = 1;
    Redraw();
    CopyingPlot = 0;
    // White margins, the far rectangles and the frame outline on the window's own surface.
    EXPECT_EQ(record.Count(plat::DrawOp::FillRect), 1u + 6u);  // the clear, then the margins
    const auto boxes = record.OfKind(plat::DrawOp::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    const plat::Surface& s = Window().surface;
    EXPECT_NEAR(boxes[0]->rect.left, s.DeviceX(0), 1);
    EXPECT_NEAR(boxes[0]->rect.top, s.DeviceY(10), 1);
    EXPECT_EQ(Graphics::DrawTarget, &Window().surface);
    // Tick marks on the window too, one pixel wide; the titles bold at 1.5 times their size.
    const auto black = LinesIn(0, s);
    EXPECT_GT(black.size(), 20u);
    for (const auto& l : black)
        EXPECT_EQ(l.width, 1);
    for (const plat::DrawOp* op : record.OfKind(plat::DrawOp::Text))
        if (op->text == u"T (K)") {
            EXPECT_TRUE(op->font.m_bold);
            EXPECT_EQ(op->font.m_pixelHeight, static_cast<int>(std::lround(8 * 1.5 * 20 / 15)));
        }
}

TEST_F(PlotFrame, OnThePrinterTicksAreShorterLinesWiderAndTheTitlePlaceIsKept)
{
    NewPlot({0, 10, 2, 0, 5, 1});
    PlotXTitle[1] = "T (K)";
    Redraw();
    plat::Image paper(800, 1100);
    plat::Surface page(paper);
    plat::DrawRecord printed;
    page.SetRecord(&printed);
    Graphics::SetPlotPrinter(&page, 1);
    PrintingPlot = -1;
    Redraw();
    PrintingPlot = 0;
    // Portrait: the frame in the upper part, the top lowered to H / 3.5 above it.
    EXPECT_DOUBLE_EQ(page.ScaleTop(), 5 + 5 / 3.5);
    EXPECT_LT(page.ScaleHeight(), 0);
    const auto marks = [&] {
        std::vector<double> lengths;
        for (const plat::DrawOp* op : printed.OfKind(plat::DrawOp::Line))
            if (op->points[0].x == op->points[1].x && op->pen.color == 0 &&
                std::abs(op->points[0].y - page.DeviceY(0)) <= 1)
                lengths.push_back(std::abs(page.UserY(op->points[1].y) - page.UserY(op->points[0].y)));
        return lengths;
    }();
    ASSERT_FALSE(marks.empty());
    EXPECT_NEAR(*std::max_element(marks.begin(), marks.end()), 5 / 37.5, 0.02);
    EXPECT_EQ(page.DrawWidth(), 4);
    // The x title's distance from the top of the page's scale, in twips.
    const double titleY = Graphics::ScaleY(0) - FrameHeight / 12;
    EXPECT_NEAR(PrintedPlotBottom, (page.DeviceY(titleY) - page.DeviceY(page.ScaleTop())) * 15, 1e-6);
    EXPECT_GT(PrintedPlotBottom, 0);
    // The window's picture was not touched.
    EXPECT_EQ(Graphics::DrawTarget, &page);
}

} // namespace plot_frame_test
