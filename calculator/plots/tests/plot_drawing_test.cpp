// Rich text, text labels, data sets and symbols on a drawing surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calculator/plots/tests/PlotsFixture.h"
#include "calculator/shell/Library.h"
#include "platform/draw/FontFaces.h"

namespace plot_drawing_test {

using namespace praxol;
using plots_fixture::PlotsTest;

// A picture surface scaled in pixels, recorded.
struct PictureSurface {
    plat::Image image{400, 300};
    plat::Surface surface{image};
    plat::DrawRecord record;
    PictureSurface() { surface.SetRecord(&record); }
    std::vector<const plat::DrawOp*> Lines() const { return record.OfKind(plat::DrawOp::Line); }
};

bool HasLine(const std::vector<const plat::DrawOp*>& lines, plat::Point a, plat::Point b)
{
    return std::any_of(lines.begin(), lines.end(), [&](const plat::DrawOp* op) {
        return (op->points[0] == a && op->points[1] == b) || (op->points[0] == b && op->points[1] == a);
    });
}

struct Symbols : praxol::testing::CalculatorTest {
    PictureSurface pic;
};

TEST_F(Symbols, APlusSignSpansHalfTheUnitsOnTheScreen)
{
    SymbolUnitX = 10;
    SymbolUnitY = 20;
    Graphics::DrawSymbol(1, 100, 100, 0, pic.surface);
    const auto lines = pic.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(HasLine(lines, {95, 100}, {105, 100}));
    EXPECT_TRUE(HasLine(lines, {100, 90}, {100, 110}));
    EXPECT_EQ(lines[0]->pen.color, plat::Rgb(0, 0, 0));
}

TEST_F(Symbols, CircleRadiusFollowsSignAndPrinting)
{
    SymbolUnitX = -20;
    SymbolUnitY = 12;
    struct Case {
        int16_t code;
        int16_t printing;
        int radius;
    } cases[] = {{4, 0, 10}, {-4, 0, 20}, {4, -1, 14}, {-4, -1, 14}};
    for (const Case& c : cases) {
        pic.record.Clear();
        PrintingPlot = c.printing;
        Graphics::DrawSymbol(c.code, 50, 50, 6, pic.surface);
        const auto ellipses = pic.record.OfKind(plat::DrawOp::Ellipse);
        ASSERT_EQ(ellipses.size(), 1u) << c.code;
        EXPECT_EQ(ellipses[0]->rect.left, 50 - c.radius) << c.code << " " << c.printing;
        EXPECT_EQ(ellipses[0]->pen.color, plat::Rgb(0, 0, 255));
    }
    PrintingPlot = 0;
}

TEST_F(Symbols, ShapesOfTheTable)
{
    SymbolUnitX = SymbolUnitY = 20;  // half-sizes 10 on the screen
    // The triangle pointing up in a picture scaled in pixels: apex above
    // in plot values is 10 pixels down here.
    Graphics::DrawSymbol(6, 100, 100, 0, pic.surface);
    auto lines = pic.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(HasLine(lines, {90, 90}, {100, 110}));
    EXPECT_TRUE(HasLine(lines, {100, 110}, {110, 90}));
    EXPECT_TRUE(HasLine(lines, {110, 90}, {90, 90}));
    // The large diamond reaches 1.5 b above and below.
    pic.record.Clear();
    Graphics::DrawSymbol(41, 100, 100, 0, pic.surface);
    lines = pic.Lines();
    EXPECT_TRUE(HasLine(lines, {100, 115}, {112, 100}));
    EXPECT_TRUE(HasLine(lines, {100, 115}, {100, 100}));
    // The white square blanks whatever the colour; the star's top point is (x, y + b).
    pic.record.Clear();
    Graphics::DrawSymbol(97, 100, 100, 3, pic.surface);
    const auto fills = pic.record.OfKind(plat::DrawOp::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0]->brush.color, plat::Rgb(255, 255, 255));
    EXPECT_EQ(fills[0]->rect, (plat::Rect{90, 90, 111, 111}));
    pic.record.Clear();
    Graphics::DrawSymbol(71, 100, 100, 0, pic.surface);
    lines = pic.Lines();
    EXPECT_EQ(lines.size(), 5u);
    EXPECT_TRUE(HasLine(lines, {106, 92}, {100, 110}));
    // Every code 1..97 draws, 0 and 98 do not.
    for (int16_t code = 1; code <= 97; ++code) {
        pic.record.Clear();
        Graphics::DrawSymbol(code, 100, 100, 0, pic.surface);
        EXPECT_GT(pic.record.Ops().size(), 0u) << code;
    }
    pic.record.Clear();
    Graphics::DrawSymbol(0, 100, 100, 0, pic.surface);
    Graphics::DrawSymbol(98, 100, 100, 0, pic.surface);
    Graphics::DrawSymbol(-98, 100, 100, 0, pic.surface);
    EXPECT_EQ(pic.record.Ops().size(), 0u);
}

TEST_F(Symbols, ThePaletteRunsBackwardsAndFailsOutsideItsRange)
{
    const std::pair<int16_t, plat::Color> cases[] = {
        {0, plat::Rgb(0, 0, 0)},       {15, plat::Rgb(255, 255, 255)}, {1, plat::Rgb(255, 255, 0)},
        {7, plat::Rgb(128, 128, 128)}, {8, plat::Rgb(192, 192, 192)}, {14, plat::Rgb(0, 0, 128)},
        {3, plat::Rgb(255, 0, 0)},     {13, plat::Rgb(0, 128, 0)},
    };
    for (const auto& [index, colour] : cases)
        EXPECT_EQ(Graphics::ColorFromIndex(index), colour) << index;
    EXPECT_THROW(Graphics::ColorFromIndex(16), std::invalid_argument);
    EXPECT_THROW(Graphics::ColorFromIndex(-1), std::invalid_argument);
    // The lookup comes first, for codes that draw nothing too.
    EXPECT_THROW(Graphics::DrawSymbol(0, 1, 1, 16, pic.surface), std::invalid_argument);
    EXPECT_EQ(pic.record.Ops().size(), 0u);
}

struct RichText : PlotsTest {
    PictureSurface pic;
    void SetUp() override
    {
        PlotsTest::SetUp();
        NewPlot({0, 10, 2, 0, 5, 1});
        pic.surface.Scale(0, 10, 20, 0);
        Graphics::DrawTarget = &pic.surface;
    }
};

TEST_F(RichText, AGreekRunBetweenBarAndBackslashIsWrittenInTheSymbolFace)
{
    pic.surface.CurrentX = 2;
    pic.surface.CurrentY = 5;
    Graphics::DrawRichText("Density |r\\ here", 10, 0, 1, 0);
    const auto texts = pic.record.OfKind(plat::DrawOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text, u"Density ");
    EXPECT_EQ(texts[1]->text, u"r");
    EXPECT_EQ(texts[2]->text, u" here");
    EXPECT_EQ(texts[0]->font.m_face, u"Arial");
    EXPECT_EQ(texts[1]->font.m_face, u"Symbol");
    EXPECT_EQ(texts[2]->font.m_face, u"Arial");
    // Each run starts where the one before ends, on one line.
    EXPECT_EQ(texts[0]->rect.left, 40);
    EXPECT_GT(texts[1]->rect.left, texts[0]->rect.left + 20);
    EXPECT_GT(texts[2]->rect.left, texts[1]->rect.left);
    EXPECT_EQ(texts[1]->rect.top, texts[0]->rect.top);
    // The Symbol face shows a Greek letter for the Latin one.
    EXPECT_EQ(plat::TextForFace(u"Symbol", u"r"), u"\u03C1");
    // A text without runs is one piece, and the position does not move.
    pic.record.Clear();
    const double x = pic.surface.CurrentX;
    Graphics::DrawRichText("T (K)", 10, 0, 3, 1);
    ASSERT_EQ(pic.record.Count(plat::DrawOp::Text), 1u);
    EXPECT_EQ(pic.surface.CurrentX, x);
    // A "|" without "\" writes only what comes before it.
    pic.record.Clear();
    Graphics::DrawRichText("ab|cd", 10, 0, 1, 0);
    EXPECT_EQ(pic.record.Texts(), std::vector<std::u16string>{u"ab"});
}

TEST_F(RichText, AtNinetyDegreesTheRunsClimbUpward)
{
    pic.surface.CurrentX = 2;
    pic.surface.CurrentY = 1;
    Graphics::DrawRichText("Cp |g\\ value", 10, 90, 1, 0);
    const auto texts = pic.record.OfKind(plat::DrawOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    for (const plat::DrawOp* op : texts)
        EXPECT_EQ(op->font.m_escapement, 900);
    EXPECT_EQ(texts[1]->rect.left, texts[0]->rect.left);
    EXPECT_LT(texts[1]->rect.top, texts[0]->rect.top);  // higher on the picture
    EXPECT_LT(texts[2]->rect.top, texts[1]->rect.top);
    // The position grew by 1.4 x the width x the plot's y span / x span.
    EXPECT_NEAR(pic.surface.CurrentX, 2, 1e-12);
    pic.surface.CurrentY = 1;
    Graphics::DrawRichText("ab|g\\", 10, 90, 1, 0);
    const double ab = pic.surface.TextWidth(u"ab");
    pic.surface.SetFontName(u"Symbol");
    const double g = pic.surface.TextWidth(u"g");
    EXPECT_NEAR(pic.surface.CurrentY, 1 + 1.4 * (ab + g) * 5 / 10, 1e-9);
}

TEST_F(RichText, OnALogarithmicAxisTheRunsClimbByDecades)
{
    // y from 0.01 to 100 in data units is 4 decades in plot coordinates.
    PlotYMin[1] = 0.01;
    PlotYMax[1] = 100;
    PlotYLog[1] = 1;
    pic.surface.Scale(0, 4, 20, -2);
    pic.surface.CurrentX = 2;
    pic.surface.CurrentY = -1;
    Graphics::DrawRichText("Density |r\\ (mol/L)", 10, 90, 1, 0);
    const auto texts = pic.record.OfKind(plat::DrawOp::Text);
    ASSERT_EQ(texts.size(), 3u);
    // The Greek run follows the first one on the picture, not far beyond it.
    const int gap = texts[0]->rect.top - texts[1]->rect.top;
    EXPECT_GT(gap, 0);
    EXPECT_LT(gap, 2 * texts[0]->rect.Width());
    EXPECT_GT(texts[2]->rect.top, -300);
}

TEST(RichTextFont, FaceWeightSizeAndAngleCodes)
{
    const plat::LogFont f = Graphics::RichTextFont(12, 90, 1, 3, 15);
    EXPECT_EQ(f.weight, 0);
    EXPECT_EQ(f.height, -16);
    EXPECT_EQ(f.escapement, 900);
    EXPECT_EQ(f.face, u"Arial");
    EXPECT_EQ(Graphics::RichTextFont(8, 0, 2, 2, 15).weight, 900);
    EXPECT_EQ(Graphics::RichTextFont(8, 0, 2, 2, 15).face, u"Arial Black");
    EXPECT_EQ(Graphics::RichTextFont(8, 0, 4, 1, 15).weight, 700);
    EXPECT_EQ(Graphics::RichTextFont(8, 0, 9, 0, 15).face, u"");
    EXPECT_TRUE(plat::FontFromLogFont(Graphics::RichTextFont(8, 0, 2, 2, 15)).m_bold);
}

struct Labels : PlotsTest {};

TEST_F(Labels, PrintedLabelsWriteTheirLinesAndKeepTheSurfaceFont)
{
    NewPlot({0, 10, 2, 0, 10, 2});
    GraphForm& w = Window();
    plat::SurfaceLabel* inside = w.AddTextLabel("one\r\ntwo", "3;2;8");
    inside->SetOpaque(true);
    plat::Font big(u"Arial", 14, true);
    inside->SetLabelFont(big);
    w.AddTextLabel("far away", "0;50;8");
    PlotLabelCount[1] = 2;
    PictureSurface page;
    Graphics::SetPlotPrinter(&page.surface, 1);
    PrintingPlot = -1;
    RedrawDataSets = 1;
    int16_t result = 0;
    Graphics::RedrawPlot(result);
    ASSERT_EQ(result, 0);
    PrintingPlot = 0;
    const auto texts = page.record.OfKind(plat::DrawOp::Text);
    const plat::DrawOp* one = nullptr;
    const plat::DrawOp* two = nullptr;
    for (const plat::DrawOp* op : texts) {
        if (op->text == u"one")
            one = op;
        if (op->text == u"two")
            two = op;
        EXPECT_NE(op->text, u"far away");
    }
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->rect.left, two->rect.left);
    EXPECT_GT(two->rect.top, one->rect.top);
    EXPECT_TRUE(one->font.m_bold);
    // The opaque label's white box lies under its text.
    const auto fills = page.record.OfKind(plat::DrawOp::FillRect);
    EXPECT_TRUE(std::any_of(fills.begin(), fills.end(), [&](const plat::DrawOp* f) {
        return f->brush.color == plat::Rgb(255, 255, 255) && f->rect.left == one->rect.left &&
               f->rect.top == one->rect.top && f->rect.bottom >= two->rect.bottom - 1;
    }));
    EXPECT_FALSE(page.surface.CurrentFont().m_bold && page.surface.CurrentFont().m_points == 14);
}

TEST_F(Labels, OnTheWindowLabelsMoveToTheirAnchorsOnlyDuringARedraw)
{
    NewPlot({0, 10, 2, 0, 10, 2});
    GraphForm& w = Window();
    plat::SurfaceLabel* label = w.AddTextLabel("note", "0;5;5");
    PlotLabelCount[1] = 1;
    Redraw();
    const plat::Rect placed = label->GetRect();
    EXPECT_NEAR(placed.left, w.graph.DeviceX(5), 1);
    EXPECT_NEAR(placed.top, w.graph.DeviceY(5), 1);
    EXPECT_TRUE(label->IsShownFlag());
    w.graphLabel[1].tag = "0;2;2";
    RedrawDataSets = 0;
    Graphics::DrawLabels();
    EXPECT_EQ(label->GetRect(), placed);
    EXPECT_EQ(Graphics::DrawTarget, &w.graph);
}

struct DataSets : PlotsTest {
    // Stores rows by hand: x, y, code.
    void Rows(const std::vector<std::tuple<double, double, std::string>>& rows)
    {
        Grid2& g = Window().grid;
        for (const auto& [x, y, code] : rows) {
            const int r = g.Rows();
            g.SetRows(r + 1);
            g.SetText(r, 0, Library::FormatNumber(x, 14));
            g.SetText(r, 1, Library::FormatNumber(y, 14));
            g.SetText(r, 2, code);
        }
    }
    std::vector<UserLine> Curves(int16_t colourIndex)
    {
        return LinesIn(Graphics::ColorFromIndex(colourIndex), Window().graph);
    }
};

TEST_F(DataSets, BreakRowsInterruptACurve)
{
    NewPlot();
    Rows({{1, 1, "0,2,0,4,0;set"}, {2, 2, "1"}, {7.7777e9, 7.7777e9, "2"}, {3, 3, "3"}, {4, 4, "1"}});
    Redraw();
    Record();
    Graphics::DrawDataSets();
    const auto lines = Curves(4);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].x1, 1, 0.05);
    EXPECT_NEAR(lines[0].x2, 2, 0.05);
    EXPECT_NEAR(lines[1].x1, 3, 0.05);
    EXPECT_NEAR(lines[1].x2, 4, 0.05);
    EXPECT_EQ(lines[0].width, 2);
    EXPECT_EQ(RedrawDataSets, 0);
    // A second call right after draws nothing.
    record.Clear();
    Graphics::DrawDataSets();
    EXPECT_EQ(record.Ops().size(), 0u);
}

TEST_F(DataSets, AZoomedOutPointStopsTheCurveWhichRestartsAfterIt)
{
    NewPlot();
    Rows({{1, 1, "0,1,0,6,0;set"}, {2, 2, "1"}, {5000, 5, "1"}, {3, 3, "1"}, {4, 4, "1"}});
    Redraw();
    Record();
    Graphics::DrawDataSets();
    const auto lines = Curves(6);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[1].x1, 3, 0.05);
}

TEST_F(DataSets, OnThePrinterLinesAreWiderAndSymbolsAloneSetNoPoints)
{
    NewPlot();
    Rows({{1, 1, "0,2,0,4,0;wide"}, {2, 2, "1"}, {1, 5, "0,0,4,5,0;marks"}, {2, 6, "1"}});
    PictureSurface page;
    Graphics::SetPlotPrinter(&page.surface, 1);
    PrintingPlot = -1;
    RedrawDataSets = 1;
    int16_t result = 0;
    Graphics::RedrawPlot(result);
    page.record.Clear();
    Graphics::DrawDataSets();
    PrintingPlot = 0;
    const auto lines = page.record.OfKind(plat::DrawOp::Line);
    std::vector<int> widths;
    for (const plat::DrawOp* op : lines)
        if (op->pen.color == Graphics::ColorFromIndex(4))
            widths.push_back(op->pen.width);
    EXPECT_EQ(widths, std::vector<int>{6});
    // The symbol-only set draws two circles and sets no point: the one
    // point in the foreground colour is where the wide set starts.
    EXPECT_EQ(page.record.Count(plat::DrawOp::Ellipse), 2u);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const plat::DrawOp* op) { return op->pen.color == plat::Rgb(0, 0, 0); }),
              1);
}

TEST_F(DataSets, ReadCurveStyleKeepsWhatItDoesNotFind)
{
    NewPlot();
    Rows({{1, 1, "0,3,12,9,1;named; with; semicolons"}, {2, 2, "1"}, {3, 3, "0,2,7"}, {4, 4, "0, 5 ,x,1;n"}});
    int16_t width = -1, symbol = -1, colour = -1, smoothing = -1;
    Graphics::ReadCurveStyle(2, width, symbol, colour, smoothing);
    EXPECT_EQ(width, -1);
    Graphics::ReadCurveStyle(1, width, symbol, colour, smoothing);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(symbol, 12);
    EXPECT_EQ(colour, 9);
    EXPECT_EQ(smoothing, 1);
    Graphics::ReadCurveStyle(3, width, symbol, colour, smoothing);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(symbol, 12);  // "7" has no "," after it
    Graphics::ReadCurveStyle(4, width, symbol, colour, smoothing);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(symbol, 0);
    EXPECT_EQ(colour, 9);  // "1;n" has no ","
    EXPECT_EQ(smoothing, 1);
}

} // namespace plot_drawing_test
