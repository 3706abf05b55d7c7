#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "foundation/tests/GermanNumbers.h"
#include "reports/graph/CRSGraphCurveView.h"
#include "reports/graph/CRSGraphLegendView.h"
#include "reports/graph/CRSGraphSurfaceView.h"
#include "reports/tests/GraphFixture.h"

namespace graph_views_test {

using plat::DrawOp;

TEST(GraphCurveView, OnePointBarFillsTheWholeXRange)
{
    GraphModel m;
    m.Axes();
    m.Curve(u"bar", {5}, {3}, 0);
    GraphHost host(m.graph);
    plat::DrawRecord record;
    RecordGraph(*host.win, record);
    const auto bars = record.OfKind(DrawOp::Rectangle);
    ASSERT_EQ(bars.size(), 1u);
    const SGraphRect& plot = host.win->PlotRect();
    EXPECT_EQ(bars[0]->rect.left, plot.left);
    EXPECT_EQ(bars[0]->rect.right, plot.right);
    // It rises from the value 0, which is the plot bottom here.
    EXPECT_EQ(bars[0]->rect.bottom, plot.bottom);
    EXPECT_LT(bars[0]->rect.top, plot.bottom);
}

TEST(GraphCurveView, BarsAboveAPositiveMinimumRiseFromThePlotBottom)
{
    GraphModel m;
    m.Axes();
    m.Curve(u"bars", {1, 2, 3}, {5, 7, 6}, 0);
    CRSGraphAxisData* y = m.graph->FindAxis(2);
    y->m_autoMin = 0;
    y->m_min = 4;
    GraphHost host(m.graph);
    plat::DrawRecord record;
    RecordGraph(*host.win, record);
    const auto bars = record.OfKind(DrawOp::Rectangle);
    ASSERT_EQ(bars.size(), 3u);
    for (const DrawOp* b : bars)
        EXPECT_EQ(b->rect.bottom, host.win->PlotRect().bottom);
    // Neighbouring bars meet half way between their points.
    EXPECT_EQ(bars[0]->rect.right, bars[1]->rect.left);
}

TEST(GraphCurveView, BackAndForthXIsSmoothedPieceByPieceSharingEndPoints)
{
    struct Case {
        std::vector<double> x;
        std::vector<std::pair<int, int>> runs;
    } cases[] = {
        {{0, 1, 2, 1, 0}, {{0, 2}, {2, 4}}},
        {{0, 1, 1, 2}, {{0, 1}, {1, 1}, {2, 3}}},
        {{3, 2, 1}, {{0, 2}}},
        {{4}, {{0, 0}}},
    };
    for (const Case& c : cases) {
        GraphModel m;
        m.Axes();
        std::vector<double> y(c.x.size(), 1.0);
        for (size_t i = 0; i < y.size(); ++i)
            y[i] = double(i % 2);
        CRSGraphCurveData* curve = m.Curve(u"s", c.x, y, 1);
        curve->m_smooth = 1;
        CRSGraphAxisData* xa = m.graph->FindAxis(1);
        CRSGraphAxisData* ya = m.graph->FindAxis(2);
        CRSGraphAxisView xv(*xa), yv(*ya);
        CRSGraphCurveView view(*curve, &xv, &yv);
        EXPECT_EQ(view.PieceRuns(), c.runs);
    }
    // Drawn: one polyline per piece.
    GraphModel m;
    m.Axes();
    m.Curve(u"zigzag", {0, 1, 2, 1, 0}, {0, 1, 0, 1, 0}, 1)->m_smooth = 1;
    GraphHost host(m.graph);
    plat::DrawRecord record;
    RecordGraph(*host.win, record);
    size_t curvePolylines = 0;
    for (const DrawOp* p : record.OfKind(DrawOp::Polyline))
        curvePolylines += p->points.size() > 5 ? 1 : 0; // the frame has five corners
    EXPECT_EQ(curvePolylines, 2u);
}

TEST(GraphCurveView, FilledMarkerFlagsDrawHollowFilledHollow)
{
    GraphModel m;
    m.Axes();
    CRSGraphCurveData* c = m.Curve(u"m", {1, 2, 3}, {1, 2, 3}, 2);
    c->m_marker = 5;
    c->m_color = plat::Rgb(200, 0, 0);
    c->BindColumn(4, m.Column({0, 1, 0}), 0);
    GraphHost host(m.graph);
    plat::DrawRecord record;
    RecordGraph(*host.win, record);
    const auto squares = record.OfKind(DrawOp::Polygon);
    ASSERT_EQ(squares.size(), 3u);
    // The hollow pass first (points 1 and 3), then the filled one (point 2).
    EXPECT_EQ(squares[0]->brush.style, plat::BrushStyle::Null);
    EXPECT_EQ(squares[1]->brush.style, plat::BrushStyle::Null);
    EXPECT_EQ(squares[2]->brush.style, plat::BrushStyle::Solid);
    EXPECT_EQ(squares[2]->brush.color, plat::Rgb(200, 0, 0));
    EXPECT_LT(squares[0]->points[0].x, squares[2]->points[0].x);
    EXPECT_LT(squares[2]->points[0].x, squares[1]->points[0].x);
}

// The text blocks of a curve (x padded to sixteen characters) and of a
// surface show their numbers with the decimal sign of the user's numbers,
// as the report's tables beside them do.
TEST(GraphCurveView, TextBlockPadsXValuesToSixteenCharacters)
{
    struct Case {
        bool german;
        const char16_t* curve;
        const char16_t* surface;
    } cases[] = {
        {false,
         u"Isotherm\nP\tQ\n"
         u"1.23457e+06     \t 2\n"
         u"0.5             \t 3.25\n",
         u"0.5\t2\t-1.75\n1234.5\t3.25\t\n"},
        {true,
         u"Isotherm\nP\tQ\n"
         u"1,23457e+06     \t 2\n"
         u"0,5             \t 3,25\n",
         u"0,5\t2\t-1,75\n1234,5\t3,25\t\n"},
    };
    for (const Case& c : cases) {
        std::optional<EnglishNumbers> english;
        std::optional<GermanNumbers> german;
        if (c.german)
            german.emplace();
        else
            english.emplace();
        GraphModel m;
        m.Axes(u"P", u"Q");
        CRSGraphCurveData* curve = m.Curve(u"Isotherm", {1234567, 0.5}, {2, 3.25});
        CRSGraphAxisView xv(*m.graph->FindAxis(1)), yv(*m.graph->FindAxis(2));
        CRSGraphCurveView view(*curve, &xv, &yv);
        std::u16string text;
        view.WriteText(text);
        EXPECT_EQ(text, c.curve) << c.german;

        CRSGraphSurfaceData surface;
        surface.m_xColumn = m.Column({0.5, 1234.5});
        surface.m_seriesColumns = {m.Column({2, 3.25}), m.Column({-1.75})};
        CRSGraphSurfaceView surfaceView(surface, &xv, &yv, nullptr);
        std::u16string surfaceText;
        surfaceView.WriteText(surfaceText);
        EXPECT_EQ(surfaceText, c.surface) << c.german;
    }
}

TEST(GraphLegendView, SameTitleAndStyleAreListedOnce)
{
    GraphModel m;
    m.Axes();
    m.graph->SetLegendStyle(3);
    m.Curve(u"A", {1, 2}, {1, 2});
    m.Curve(u"A", {3, 4}, {3, 4});
    m.Curve(u"A", {3, 4}, {1, 2})->m_color = plat::Rgb(0, 0, 255);
    m.Curve(u"", {3, 4}, {1, 2});
    GraphHost host(m.graph);
    ASSERT_NE(host.win->LegendView(), nullptr);
    EXPECT_EQ(host.win->LegendView()->Listed().size(), 2u);
    plat::DrawRecord record;
    RecordGraph(*host.win, record);
    const std::vector<std::u16string> texts = record.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), u"A"), 2);
}

TEST(GraphWindowLayout, EmptyGraphDrawsOnlyTitleAndFrame)
{
    GraphModel m;
    m.graph->SetTitle(CStr(u"Nothing here"));
    GraphHost host(m.graph);
    EXPECT_TRUE(host.win->AxisViews().empty());
    plat::DrawRecord record;
    RecordGraph(*host.win, record);
    EXPECT_EQ(record.Texts(), (std::vector<std::u16string>{u"Nothing here"}));
    EXPECT_EQ(record.Count(DrawOp::Line), 0u);
    EXPECT_EQ(record.Count(DrawOp::Polyline), 1u); // the plot frame
}

TEST(GraphWindowLayout, StackedLeftAxesStartAfterTheOnesBefore)
{
    GraphModel m;
    m.graph->AddAxis(0, 1, CStr(u"x"));
    for (int k = 0; k < 3; ++k) {
        m.graph->AddAxis(2, 10 + k, CStr(u"y"));
        m.graph->AddCurve(CStr(u"c"), m.Column({1, 2}), 1, m.Column({1, 100.0 * (k + 1)}), 10 + k);
    }
    GraphHost host(m.graph);
    std::vector<CRSGraphAxisView*> left;
    for (const auto& a : host.win->AxisViews())
        if (a->Side() == 2)
            left.push_back(a.get());
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0]->Offset(), 0);
    EXPECT_EQ(left[1]->Offset(), left[0]->Thickness());
    EXPECT_EQ(left[2]->Offset(), left[0]->Thickness() + left[1]->Thickness());
    EXPECT_GE(host.win->PlotRect().left, left[0]->Thickness() + left[1]->Thickness() + left[2]->Thickness());
}

TEST(GraphWindowLayout, MonochromePrinterMarksLineCurvesWithDifferentShapes)
{
    GraphModel m;
    m.Axes();
    m.Curve(u"a", {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8});
    m.Curve(u"b", {1, 2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8, 9});
    GraphHost host(m.graph);
    plat::Image image(600, 400);
    plat::DrawRecord record;
    {
        plat::DC dc(image);
        dc.SetDeviceCaps(plat::DeviceCaps{2, true, false});
        dc.SetRecord(&record);
        host.win->Draw(dc);
    }
    const auto& views = host.win->CurveViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_TRUE(views[0]->Distinguish());
    EXPECT_TRUE(views[1]->Distinguish());
    EXPECT_NE(views[0]->DistinguishShape(), views[1]->DistinguishShape());
    // Three markers each (points 2, 4 and 6 of 8).
    size_t markers = record.Count(DrawOp::Polygon) + record.Count(DrawOp::Ellipse);
    for (const DrawOp* p : record.OfKind(DrawOp::Polyline))
        markers += p->points.size() == 6 ? 1 : 0;
    EXPECT_EQ(markers, 6u);
    // On a colour screen nothing is marked.
    plat::DrawRecord screen;
    RecordGraph(*host.win, screen);
    EXPECT_FALSE(views[0]->Distinguish());
}

TEST(GraphWindowLayout, PanelsShareTheHeightAndNeverGetBelowEighty)
{
    for (int curves : {2, 5}) {
        GraphModel m;
        m.Axes();
        for (int k = 0; k < curves; ++k)
            m.Curve(u"c", {1, 2, 3}, {1, 3, 2.0 + k});
        GraphHost host(m.graph);
        host.win->SetMultiPanel(true);
        const int H = host.win->ItemClientRect().Height(); // inside the frame margin
        const int expected = std::max(80, (H - 15 * curves - 50) / curves);
        ASSERT_EQ(int(host.win->Panels().size()), curves);
        for (size_t k = 0; k < host.win->Panels().size(); ++k) {
            const SGraphRect& r = host.win->Panels()[k].rect;
            EXPECT_EQ(r.bottom - r.top, expected);
            EXPECT_EQ(r.top, 15 + int(k) * (expected + 15));
        }
        plat::DrawRecord record;
        RecordGraph(*host.win, record);
        EXPECT_GT(record.Count(DrawOp::Line), 0u);
    }
}

} // namespace graph_views_test
