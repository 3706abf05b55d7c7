// The unit's status view: the status kinds reach the displays of port 0,
// the state kinds are mapped, a change of units redraws every field at once,
// and the view leaves the status source when it goes.

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <memory>

#include "forms/CMMViewFrame.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/CBaseUnits.h"
#include "operation/CStatusView.h"

namespace status_view_test {


struct StatusFrame : CMMViewFrame {
    bool OnCreated() override { return true; }
};

struct StatusViewTest : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateFrame({0, 0, 400, 300}, &formstest::MainFrame()));
        formstest::Pump();
    }
    void TearDown() override
    {
        view.reset();
        if (frame.IsCreated())
            frame.Destroy();
        formstest::Pump();
    }
    void MakeView() { view = std::make_unique<CStatusView>(&source, plat::Rect{0, 0, 300, 120}, &frame); }
    void Send(int8_t runState, double pressure, uint16_t seconds)
    {
        status.runState = runState;
        status.pressure = pressure;
        status.timeSeconds = seconds;
        source.OnStatus(status);
    }
    static SUnitStatus Analysing()
    {
        SUnitStatus s;
        s.active = s.pressureValid = 1;
        return s;
    }

    SUnitStatus status = Analysing();
    CStatusSrc source{status, nullptr};
    StatusFrame frame;
    std::unique_ptr<CStatusView> view;
};


TEST(StatusViewKinds, StateKindsAreMappedForTheDisplay)
{
    const int shown[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 5}, {4, 0}, {5, 0}, {6, 1}, {7, 0}, {-1, 0}};
    for (const auto& row : shown)
        EXPECT_EQ(CStatusView::DisplayedStateKind(row[0]), row[1]) << row[0];
}

TEST_F(StatusViewTest, StatusGroupsFeedPortZeroAndKindSixShowsAsOne)
{
    MakeView();
    ASSERT_TRUE(view->IsCreated());
    Send(6, 12.5, 125);
    const auto& port = view->GetPortData(0);
    EXPECT_EQ(port.phase, 1);
    EXPECT_EQ(port.pressureShown, 1);
    EXPECT_DOUBLE_EQ(port.pressure, 12.5);
    EXPECT_EQ(port.pressurePrecision, -1);
    EXPECT_EQ(port.timeText.ToUtf8(), "2:05");
    Send(4, 12.5, 125);
    EXPECT_EQ(view->GetPortData(0).phase, 0);
    // Only the changed kind was told: the pressure display was not redone
    // (once when the view joined, once for the new pressure).
    EXPECT_EQ(view->GetPortData(0).updates[CGasAdsStatusView::UPressure], 2);
    EXPECT_EQ(view->GetPortData(0).updates[CGasAdsStatusView::URunState], 3);
    // The text starts half a line below the top of the view.
    EXPECT_GT(view->GetTopMargin(), 0);
}

TEST_F(StatusViewTest, APressureUnitChangeRedrawsEveryFieldAtOnce)
{
    MakeView();
    Send(1, 100.0, 60);
    const auto before = view->GetPortData(0).updates;
    const std::u16string pressureBefore = view->GetPortData(0).pressureText.Text();
    const uint16_t unit = GetBaseUnits().GetCurrentUnit(GasPressure_T::Instance());
    const uint16_t other = unit == 32 ? 35 : 32;
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), other);
    CBaseUnitsNotify::NotifyUnitsChanged();
    const auto after = view->GetPortData(0).updates;
    // The source sends every group again; the view's own re-formatting adds
    // one more to the pressure and the quantity.
    for (int d : {CGasAdsStatusView::USample, CGasAdsStatusView::URunState, CGasAdsStatusView::UCounters,
                  CGasAdsStatusView::UTime, CGasAdsStatusView::UGas, CGasAdsStatusView::UStep})
        EXPECT_EQ(after[d], before[d] + 1) << "display " << d;
    for (int d : {CGasAdsStatusView::UPressure, CGasAdsStatusView::UQuantity})
        EXPECT_EQ(after[d], before[d] + 2) << "display " << d;
    EXPECT_NE(view->GetPortData(0).pressureText.Text(), pressureBefore);
    GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), unit);
    CBaseUnitsNotify::NotifyUnitsChanged();
}

TEST_F(StatusViewTest, TheViewLeavesTheSourceWhenItGoes)
{
    MakeView();
    EXPECT_EQ(view->CStatusSnk::GetSource(), &source);
    EXPECT_EQ(source.GetSinkCount(), 1u);
    view.reset();
    EXPECT_EQ(source.GetSinkCount(), 0u);
}

} // namespace status_view_test
