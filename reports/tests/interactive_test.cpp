#include <gtest/gtest.h>

#include <vector>

#include "platform/window/Window.h"
#include "reports/CInteractive.h"
#include "reports/CRSGraphCurveData.h"
#include "reports/tests/ReportsFixture.h"

namespace interactive_test {


struct Editor : IInteractiveEditor {
    plat::Window window;
    plat::Size least{0, 0};
    int sx = 0, sy = 0;
    Editor() { window.CreateTopLevel(u"editor", {0, 0, 1900, 700}); }
    plat::Window* GetEditorWindow() override { return &window; }
    plat::Size GetMinLayoutSize() const override { return least; }
    void GetEditorScrollPos(int& x, int& y) const override
    {
        x = sx;
        y = sy;
    }
};

// The least interactive report: it counts its recomputations.
struct Counting : CInteractive {
    using CInteractive::CInteractive;
    std::vector<int> recomputed;
    int fills = 0;
    int GetInteractiveKind() const override { return 1; }
    void Recompute(int area, double, double) override { recomputed.push_back(area); }
    void FillGraph(int, CReportModel&, CReportGraphData&) override { ++fills; }
};


TEST(Interactive, SplitsKeepTheRightSideAtLeast450Pixels)
{
    Editor editor;
    Counting report(&editor);
    plat::Window a, b, c, d;
    for (plat::Window* w : {&a, &b, &c, &d})
        ASSERT_TRUE(w->CreateChild(&editor.window, 1, {0, 0, 10, 10}));
    report.Layout(1800, 600, &a, &b, &c, &d);
    EXPECT_EQ(report.GetColumnSplit(), 1152);
    EXPECT_EQ(report.GetRowSplit(), 300);
    EXPECT_EQ(a.GetRect(), (plat::Rect{0, 0, 1152, 300}));
    EXPECT_EQ(b.GetRect(), (plat::Rect{1152, 0, 1800, 300}));
    EXPECT_EQ(c.GetRect(), (plat::Rect{0, 300, 1152, 600}));
    EXPECT_EQ(d.GetRect(), (plat::Rect{1152, 300, 1800, 600}));
    report.Layout(1000, 600, &a, &b, &c, &d);
    EXPECT_EQ(report.GetColumnSplit(), 550);
    EXPECT_EQ(report.GetRowSplit(), 300);
    // The editor's smallest size holds.
    editor.least = {1800, 600};
    report.Layout(1000, 400, &a, &b, &c, &d);
    EXPECT_EQ(report.GetColumnSplit(), 1152);
    // Scrolling the editor moves all four areas.
    editor.sx = 100;
    editor.sy = 50;
    report.Layout(1800, 600, &a, &b, &c, &d);
    EXPECT_EQ(a.GetRect(), (plat::Rect{-100, -50, 1052, 250}));
    EXPECT_EQ(d.GetRect(), (plat::Rect{1052, 250, 1700, 550}));
    EXPECT_EQ(report.GetAreaRect(4, 1800, 600, 1152, 300), plat::Rect{});
}

TEST(Interactive, AnchoredControlsFollowTheSplits)
{
    Editor editor;
    Counting report(&editor);
    plat::Window button;
    ASSERT_TRUE(button.CreateChild(&editor.window, 9, {10, 10, 60, 30}));
    report.AddAnchoredGroup({&button}, 3);
    report.Layout(1800, 600, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(button.GetRect(), (plat::Rect{1162, 310, 1212, 330}));
    report.Layout(1800, 600, nullptr, nullptr, nullptr, nullptr); // no change: stays
    EXPECT_EQ(button.GetRect(), (plat::Rect{1162, 310, 1212, 330}));
}

TEST(Interactive, OnlyTheFinalChangeRecomputesWithoutAutoUpdate)
{
    Editor editor;
    Counting report(&editor);
    report.SetAutoUpdate(1, false);
    report.OnRangeChanged(1, false, 0.1, 0.3);
    report.OnRangeChanged(1, false, 0.1, 0.35);
    EXPECT_TRUE(report.recomputed.empty());
    report.OnRangeChanged(1, true, 0.1, 0.35);
    EXPECT_EQ(report.recomputed, (std::vector<int>{1}));
    report.OnRangeChanged(0, false, 0.1, 0.2); // auto update is on by default
    EXPECT_EQ(report.recomputed, (std::vector<int>{1, 0}));
    report.OnRangeChanged(7, true, 0.1, 0.2); // no such area
    EXPECT_EQ(report.recomputed.size(), 2u);
}

TEST(Interactive, RangeMarksIncludeBothEndsAndSkipExcludedPoints)
{
    Editor editor;
    Counting report(&editor);
    CDataSetColumn* x = report.GetModel().NewColumn();
    const double xs[] = {0.05, 0.1, 0.2, 0.3, 0.4};
    x->AddNumbers(xs, 5);
    CRSGraphCurveData curve;
    curve.BindColumn(0, x, 1);
    report.MarkRange(curve, 0.1, 0.3);
    const CDataSetColumn* marks = curve.GetBinding(4).column;
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->GetNumbers(), (std::vector<double>{0, 1, 1, 1, 0}));
    // The same column is used again.
    report.MarkRangeExcluding(curve, 0.0, 1.0, {0, 0, 1});
    EXPECT_EQ(curve.GetBinding(4).column, marks);
    EXPECT_EQ(marks->GetNumbers(), (std::vector<double>{1, 1, 0, 1, 1}));
}

TEST(Interactive, ResultTablesAndRangeGraphAreas)
{
    Editor editor;
    Counting report(&editor);
    report.CreateResultTable(2, CStr(u"Fit"));
    ASSERT_NE(report.GetResultWindow(2), nullptr);
    CReportTypeData* results = report.FindReport(CStr(u"Results2"));
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(report.GetResultWindow(2)->GetObject(), results);
    EXPECT_FALSE(report.GetResultTable(2)->GetTable()->IsInteractive());
    // Making it again replaces the report.
    report.CreateResultTable(2, CStr(u"Fit"));
    EXPECT_EQ(report.GetModel().GetReportCount(), 1);
    report.CreateResultTable(4, CStr(u"none"));
    EXPECT_EQ(report.GetModel().GetReportCount(), 1);

    report.SetRangeGraphArea(0, false);
    ASSERT_NE(report.GetGraphWindow(0), nullptr);
    EXPECT_TRUE(report.GetGraphWindow(0)->IsCreated());
    EXPECT_TRUE(report.GetGraphItem(0)->IsInteractive());
    EXPECT_EQ(report.fills, 1);
    report.SetRangeWinRange(0, 0.1, 0.2);
    auto* range = dynamic_cast<CReportGraphRangeWin*>(report.GetGraphWindow(0));
    ASSERT_NE(range, nullptr);
    EXPECT_DOUBLE_EQ(range->RangeFrom(), 0.1);
    EXPECT_DOUBLE_EQ(range->RangeTo(), 0.2);

    // The result window takes the area's place while the result is shown.
    report.SetShowResult(0, true);
    report.Layout(1800, 600, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(report.GetGraphWindow(0)->IsShownFlag());
    EXPECT_TRUE(report.GetResultWindow(0)->IsShownFlag());
    EXPECT_EQ(report.GetResultWindow(0)->GetRect(), (plat::Rect{0, 0, 1152, 300}));
    report.RefreshAll();
}

} // namespace interactive_test
