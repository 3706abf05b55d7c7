// The chemisorption status view: six cells over sevenths of the row, the
// quantity over two of them, the relative and saturation pressures left out.

#include <gtest/gtest.h>

#include "chemisorption/tests/ChemiTestSupport.h"
#include "forms/tests/FormsFixture.h"
#include "operation/CChemStatusView.h"

namespace chem_status_view_test {

namespace {
struct Frame : CMMViewFrame {
    std::function<bool(Frame&)> build;
    bool OnCreated() override { return build ? build(*this) : true; }
};
} // namespace

TEST(ChemStatusView, CellsLieOnTheSevenths)
{
    struct Case {
        int left, right;
        std::array<int, 7> edges;
    } cases[] = {
        {0, 700, {0, 100, 200, 300, 500, 600, 700}},
        {0, 50, {0, 7, 14, 21, 35, 42, 50}},
        {10, 80, {10, 20, 30, 40, 60, 70, 80}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CChemStatusView::CellEdges(c.left, c.right), c.edges) << c.right;
}

TEST(ChemStatusView, ARowShowsStatePointPressureQuantityTimeAndGas)
{
    chemitest::UseResourceTexts();
    formstest::LoadTemplates();
    Frame frame;
    std::unique_ptr<CChemStatusView> view;
    frame.build = [&](Frame& f) {
        view = std::make_unique<CChemStatusView>(&f, plat::Rect{0, 0, 700, 200}, 1, nullptr, nullptr);
        f.AddView(view.get());
        return true;
    };
    ASSERT_TRUE(frame.CreateFrame({}, &formstest::MainFrame()));
    view->SetCounters(0, true, 4, 9);
    view->SetGasText(0, CStr(u"H2"));
    view->SetTime(0, true, 125);
    view->SetPressure2(0, true, 0.5, 3);
    view->SetPo(0, true, 760.0);
    const CGasAdsStatusView::SPortData& port = view->GetPortData(0);
    const std::vector<CChemStatusView::SCell> cells = view->PortCells(port, 0, 700);
    ASSERT_EQ(cells.size(), 6u);
    const CStr expected[6] = {port.runStateText, port.countersText, port.pressureText,
                              port.quantityText, port.timeText,     CStr(u"H2")};
    const int edges[7] = {0, 100, 200, 300, 500, 600, 700};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(cells[i].text.ToUtf8(), expected[i].ToUtf8()) << i;
        EXPECT_EQ(cells[i].left, edges[i]);
        EXPECT_EQ(cells[i].right, edges[i + 1]);
        // Neither the second pressure nor Po is shown.
        EXPECT_NE(cells[i].text.ToUtf8(), port.poText.ToUtf8()) << i;
        EXPECT_NE(cells[i].text.ToUtf8(), port.pressure2Text.ToUtf8()) << i;
    }
    const std::vector<CChemStatusView::SCell> heading = view->HeadingCells(0, 700);
    ASSERT_EQ(heading.size(), 6u);
    EXPECT_EQ(heading[0].text.ToUtf8(), view->GetLabels().header1.ToUtf8());
    EXPECT_EQ(heading[3].text.ToUtf8(), view->GetLabels().quantity.ToUtf8());
    EXPECT_EQ(heading[5].text.ToUtf8(), view->GetLabels().gas.ToUtf8());
    // The time column says whose clock it is: the unit's count of its run
    // (the demo unit counts ten seconds a point), not the sample's points.
    EXPECT_EQ(heading[4].text.ToUtf8(), "Run time (unit)");
    view.reset();
    frame.Destroy();
    formstest::Pump();
}

} // namespace chem_status_view_test
