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
        view = std::make_unique<CChemStatusView>(&f, plat::Rect{0, 0, 700, 60}, 1, nullptr, nullptr);
        f.AddView(view.get());
        return true;
    };
    ASSERT_TRUE(frame.CreateFrame({}, &formstest::MainFrame()));
    view->SetState(0, 3, 0, 0);
    view->SetStep(0, 1, 4, 9);
    view->SetText2(0, CStr(u"H2"));
    view->SetTime(0, 1, 125);
    const std::vector<CStr> lines = view->GetDisplayLines(0);
    const std::vector<CChemStatusView::SCell> cells = view->PortCells(0, 0, 700);
    ASSERT_EQ(cells.size(), 6u);
    const CStr expected[6] = {lines[CGasAdsStatusView::State], lines[CGasAdsStatusView::Step],
                              lines[CGasAdsStatusView::Pressure], lines[CGasAdsStatusView::Volume],
                              lines[CGasAdsStatusView::Time], CStr(u"H2")};
    const int edges[7] = {0, 100, 200, 300, 500, 600, 700};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(cells[i].text.ToUtf8(), expected[i].ToUtf8()) << i;
        EXPECT_EQ(cells[i].left, edges[i]);
        EXPECT_EQ(cells[i].right, edges[i + 1]);
    }
    EXPECT_EQ(cells[4].text.ToUtf8(), "2:05");
    const std::vector<CChemStatusView::SCell> heading = view->HeadingCells(0, 700);
    ASSERT_EQ(heading.size(), 6u);
    EXPECT_EQ(heading[0].text.ToUtf8(), CStr(CChemStatusView::TextState).ToUtf8());
    EXPECT_EQ(heading[5].text.ToUtf8(), CStr(CChemStatusView::TextGas).ToUtf8());
    view.reset();
    frame.Destroy();
    formstest::Pump();
}

} // namespace chem_status_view_test
