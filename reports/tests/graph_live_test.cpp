#include <gtest/gtest.h>

#include "reports/graph/CLiveGraphBase.h"

namespace graph_live_test {

TEST(LiveGraph, DesaturateColorMovesEachChannelTowardsTheMean)
{
    struct Case {
        uint32_t colour;
        float factor;
        uint32_t expected;
    } cases[] = {
        {plat::Rgb(255, 0, 0), 0.5f, plat::Rgb(170, 43, 43)},
        {plat::Rgb(10, 200, 30), 1.0f, plat::Rgb(10, 200, 30)},
        {plat::Rgb(10, 200, 30), 0.0f, plat::Rgb(80, 80, 80)},
        {plat::Rgb(0, 0, 225), 0.4f, plat::Rgb(45, 45, 135)},
        {plat::Rgb(255, 255, 0), 3.0f, plat::Rgb(255, 255, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesaturateColor(c.colour, c.factor), c.expected) << std::hex << c.colour;
}

TEST(LiveGraph, CurvesTakeTheColourTableInTurnAndSixAxes)
{
    CLiveGraphBase live(nullptr, 17, {0, 0, 400, 300});
    const auto& curves = live.Graph().GetCurves();
    ASSERT_EQ(curves.size(), 17u);
    EXPECT_EQ(curves[16]->m_color, curves[0]->m_color);
    EXPECT_EQ(curves[0]->m_color, plat::Rgb(255, 0, 0));
    EXPECT_EQ(curves[9]->m_marker, 0);
    EXPECT_EQ(curves[10]->m_marker, 1);
    EXPECT_EQ(curves[3]->m_drawType, 3);
    EXPECT_FALSE(live.Graph().IsInteractive());
    EXPECT_EQ(live.Graph().GetLegendStyle(), 2);
    EXPECT_EQ(live.Graph().GetAxes().size(), 6u);
    EXPECT_TRUE(live.Graph().FindAxis(1)->IsListed());
    EXPECT_FALSE(live.Graph().FindAxis(6)->IsListed());
    EXPECT_EQ(live.Model().GetTitle().Text(), u"Report Model");
    live.AddPaleTwins();
    ASSERT_NE(curves[0]->GetTwin(), nullptr);
    EXPECT_EQ(curves[0]->GetTwin()->m_color, plat::Rgb(170, 43, 43));
    live.SetUnit(3);
    EXPECT_EQ(live.GetUnitTitle().Text(), u"Unit 3");
}

TEST(LiveGraph, AppendingTheSameArraysTwiceAddsThePointsOnce)
{
    CLiveGraphBase live(nullptr, 2, {0, 0, 400, 300});
    const double x[] = {1, 2, 3, 4};
    const double y[] = {10, 20, 30, 40};
    live.SetCurvePoints(1, 3, x, y, true);
    live.SetCurvePoints(1, 3, x, y, true);
    const CDataSetColumn* xc = live.Graph().GetCurves()[1]->GetBinding(0).column;
    EXPECT_EQ(xc->GetNumbers(), (std::vector<double>{1, 2, 3}));
    live.SetCurvePoints(1, 4, x, y, true);
    EXPECT_EQ(xc->GetNumbers(), (std::vector<double>{1, 2, 3, 4}));
    // Appending redraws at once: the window's view holds the points.
    EXPECT_EQ(live.GraphWindow().CurveViews()[1]->PointCount(), 4);
    // Out of range and empty requests change nothing.
    live.SetCurvePoints(2, 3, x, y, true);
    live.SetCurvePoints(0, 0, x, y, true);
    EXPECT_EQ(live.Graph().GetCurves()[0]->GetBinding(0).column->GetCount(), 0);
}

TEST(LiveGraph, ReplacingPointsWaitsForRefresh)
{
    CLiveGraphBase live(nullptr, 1, {0, 0, 400, 300});
    const double x[] = {1, 2, 3};
    const double y[] = {5, 6, 7};
    live.SetCurvePoints(0, 2, x, y, true);
    ASSERT_EQ(live.GraphWindow().CurveViews()[0]->PointCount(), 2);
    live.SetCurvePoints(0, 3, x, y, false);
    EXPECT_EQ(live.Graph().GetCurves()[0]->GetBinding(1).column->GetCount(), 3);
    EXPECT_EQ(live.GraphWindow().CurveViews()[0]->PointCount(), 2);
    live.Refresh();
    EXPECT_EQ(live.GraphWindow().CurveViews()[0]->PointCount(), 3);
}

} // namespace graph_live_test
