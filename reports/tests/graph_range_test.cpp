#include <gtest/gtest.h>

#include <cmath>

#include "platform/draw/DrawRecord.h"
#include "platform/window/MouseInput.h"
#include "reports/graph/CReportGraphRangeWin.h"
#include "reports/tests/GraphFixture.h"

namespace graph_range_test {

using plat::MouseAction;

namespace {

struct Listener : CReportGraphRangeWinNotify {
    struct Call {
        bool final;
        double from, to;
    };
    std::vector<Call> ranges;
    std::vector<std::vector<uint16_t>> flagCalls;
    std::vector<Call> full;
    void OnRangeChanged(int32_t, bool final, double from, double to) override { ranges.push_back({final, from, to}); }
    void OnPointFlagsChanged(int32_t, const std::vector<uint16_t>& flags) override { flagCalls.push_back(flags); }
    void OnRangeAndFlagsChanged(int32_t, bool final, double from, double to, const std::vector<uint16_t>&) override
    {
        full.push_back({final, from, to});
    }
};

struct RangeGraph : GraphModel {
    RangeGraph()
    {
        Axes();
        Curve(u"first", {0, 2, 4, 6, 8, 10}, {0, 1, 4, 9, 16, 25}, 2);
    }
};

struct RangeHost : GraphHost {
    CReportGraphRangeWin* range;
    explicit RangeHost(CReportGraphData* graph) : GraphHost(graph, std::make_unique<CReportGraphRangeWin>())
    {
        range = static_cast<CReportGraphRangeWin*>(win.get());
    }
    int XPixel(double v) const { return range->BottomAxis()->ValueToPixel(v); }
    int YMid() const { return (range->PlotRect().top + range->PlotRect().bottom) / 2; }
};

void Move(plat::Window* w, plat::Point p) { plat::SendMouse(w, MouseAction::Move, p, 1); }

} // namespace

TEST(GraphRangeWindow, SwappedRangeIsReportedLowFirst)
{
    RangeGraph m;
    Listener listener;
    RangeHost host(m.graph);
    CReportGraphRangeWin& w = *host.range;
    w.SetRangeListener(8, 2, &listener, 5);
    w.RebuildViews(true);
    w.Layout();
    // Grab line 1 (at 8) and drag it to 6.
    const plat::Point on{host.XPixel(8), host.YMid()};
    Move(&w, on);
    EXPECT_EQ(w.DragStateNow(), CReportGraphRangeWin::OverLine1);
    EXPECT_EQ(plat::GetWindowCursor(&w), plat::CursorShape::SizeWE);
    plat::SendMouse(&w, MouseAction::Press, on);
    EXPECT_TRUE(w.FreezeRanges());
    Move(&w, {host.XPixel(6), host.YMid()});
    plat::SendMouse(&w, MouseAction::Release, {host.XPixel(6), host.YMid()});
    EXPECT_FALSE(w.FreezeRanges());
    ASSERT_EQ(listener.ranges.size(), 2u);
    EXPECT_FALSE(listener.ranges[0].final);
    EXPECT_TRUE(listener.ranges[1].final);
    EXPECT_NEAR(listener.ranges[1].from, 2, 0.1);
    EXPECT_NEAR(listener.ranges[1].to, 6, 0.1);
    EXPECT_NEAR(w.RangeFrom(), 6, 0.1);
    // Two blue lines are drawn.
    plat::DrawRecord record;
    RecordGraph(w, record);
    int blue = 0;
    for (const plat::DrawOp* l : record.OfKind(plat::DrawOp::Line))
        blue += l->pen.color == plat::Rgb(0, 0, 255) && l->pen.width == 2 ? 1 : 0;
    EXPECT_EQ(blue, 2);
}

TEST(GraphRangeWindow, EndLeftOfThePlotShowsNearTheEdgeAndCanBeDraggedBack)
{
    RangeGraph m;
    CRSGraphAxisData* x = m.graph->FindAxis(1);
    x->m_autoMin = 0;
    x->m_min = 0;
    Listener listener;
    RangeHost host(m.graph);
    CReportGraphRangeWin& w = *host.range;
    w.SetRangeListener(-5, 6, &listener, 0);
    w.RebuildViews(true);
    w.Layout();
    ASSERT_GT(w.BottomAxis()->ScaleMin(), -5);
    auto edgeLines = [&] {
        plat::DrawRecord record;
        RecordGraph(w, record);
        int n = 0;
        for (const plat::DrawOp* l : record.OfKind(plat::DrawOp::Line))
            n += l->pen.color == plat::Rgb(0, 0, 255) && l->points[0].x == w.PlotRect().left - 3 ? 1 : 0;
        return n;
    };
    Move(&w, {w.PlotRect().left + 40, host.YMid()});
    EXPECT_EQ(edgeLines(), 0);
    const plat::Point edge{w.PlotRect().left - 4, host.YMid()};
    Move(&w, edge);
    EXPECT_EQ(edgeLines(), 1);
    EXPECT_EQ(w.DragStateNow(), CReportGraphRangeWin::OverLine1);
    plat::SendMouse(&w, MouseAction::Press, edge);
    Move(&w, {host.XPixel(2), host.YMid()});
    plat::SendMouse(&w, MouseAction::Release, {host.XPixel(2), host.YMid()});
    EXPECT_NEAR(w.RangeFrom(), 2, 0.1);
    ASSERT_FALSE(listener.ranges.empty());
    EXPECT_TRUE(listener.ranges.back().final);
}

TEST(GraphRangeWindow, CtrlClickTogglesTheNearestPointOfTheFirstCurveOnly)
{
    RangeGraph m;
    // A second curve with a point of its own away from the first curve's.
    m.Curve(u"second", {3}, {20}, 2);
    Listener listener;
    RangeHost host(m.graph);
    CReportGraphRangeWin& w = *host.range;
    w.SetRangeAndFlags(0, 10, {}, &listener, 1);
    w.SetFlagListener(&listener, 2);
    w.SetShowRange(true);
    const auto& views = w.CurveViews();
    ASSERT_EQ(views.size(), 2u);
    const plat::MouseKeys ctrl{false, true};
    auto pointAt = [&](double x, double y) {
        return plat::Point{w.BottomAxis()->ValueToPixel(x), w.LeftAxis()->ValueToPixel(y)};
    };
    // 5 pixels from every point: nothing.
    for (const plat::Point offset : {plat::Point{5, 0}, plat::Point{0, 5}, plat::Point{-5, -5}}) {
        const plat::Point p = pointAt(4, 4);
        plat::SendMouse(&w, MouseAction::Press, {p.x + offset.x, p.y + offset.y}, 1, ctrl);
        plat::SendMouse(&w, MouseAction::Release, {p.x + offset.x, p.y + offset.y}, 1, ctrl);
    }
    EXPECT_TRUE(listener.flagCalls.empty());
    EXPECT_TRUE(listener.full.empty());
    // On the second curve's point: nothing either.
    const plat::Point other = pointAt(3, 20);
    plat::SendMouse(&w, MouseAction::Press, other, 1, ctrl);
    EXPECT_TRUE(listener.flagCalls.empty());
    // 4 pixels off a point of the first curve: its flag flips, twice back.
    const plat::Point near = pointAt(4, 4);
    plat::SendMouse(&w, MouseAction::Press, {near.x + 4, near.y - 4}, 1, ctrl);
    ASSERT_EQ(listener.flagCalls.size(), 1u);
    EXPECT_EQ(listener.flagCalls[0], (std::vector<uint16_t>{0, 0, 1, 0, 0, 0}));
    ASSERT_EQ(listener.full.size(), 1u);
    EXPECT_TRUE(listener.full[0].final);
    plat::SendMouse(&w, MouseAction::Press, near, 1, ctrl);
    EXPECT_EQ(w.PointFlags(), (std::vector<uint16_t>(6, 0)));
}

TEST(GraphRangeWindow, SelectedRangeSeedsTheBottomAxis)
{
    RangeGraph m;
    RangeHost host(m.graph);
    CReportGraphRangeWin& w = *host.range;
    w.SetRange(-3, 20);
    w.RebuildViews(true);
    EXPECT_DOUBLE_EQ(m.graph->FindAxis(1)->m_dataMin, -3);
    EXPECT_DOUBLE_EQ(m.graph->FindAxis(1)->m_dataMax, 20);
    // On a logarithmic bottom axis a range from 0 answers (to, to).
    m.graph->FindAxis(1)->m_linear = 0;
    w.SetRange(0, 10);
    w.RebuildViews(true);
    double from = 0, to = 0;
    ASSERT_TRUE(w.GetSelectedRange(w.BottomAxis(), from, to));
    EXPECT_EQ(from, 10);
    EXPECT_EQ(to, 10);
    EXPECT_FALSE(w.GetSelectedRange(w.LeftAxis(), from, to));
}

} // namespace graph_range_test
