// New plot windows under a real window manager: the offscreen platform
// activates windows at once and cannot show the order a window manager
// gives. The test starts a virtual X server with openbox and runs itself
// there on the X platform; the child part does the work.
#include <gtest/gtest.h>

#include <string>

#include "calculator/plots/tests/PlotsFixture.h"
#include "platform/app/Application.h"
#include "platform/os/Files.h"
#include "platform/testing/WindowManagerRun.h"
#include "platform/window/Window.h"

namespace plot_window_manager_test {

using namespace praxol;
using plots_fixture::PlotsTest;

// Lets the window manager and the toolkit settle for a while.
void Settle(int milliseconds)
{
    testing_support::SettleUntil([] { return false; }, milliseconds);
}

struct WindowManager : PlotsTest {};

// A new plot opened over a maximised plot, right after another top-level
// window (a dialog) went away, is the active window and on top once the
// window manager has given the main window back its focus.
TEST_F(WindowManager, ANewPlotComesToTheFrontOverAMaximisedWindow)
{
    if (testing_support::RanUnderWindowManager())
        return;
    Settle(800);
    const int16_t first = NewPlot({}, "first");
    Window(first).ShowMaximized();
    Settle(500);
    ASSERT_EQ(frame.ActiveChild(), &Window(first));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Another top-level window takes the focus and goes (a dialog).
        plat::MainFrame dialog;
        ASSERT_TRUE(dialog.Create(u"dialog", 0, {100, 100, 400, 300}));
        dialog.Show();
        Settle(400);
        dialog.Show(false);
        const int16_t plot = NewPlot({}, "new " + std::to_string(round));
        Settle(800);
        EXPECT_EQ(frame.ActiveChild(), &Window(plot));
        const auto order = frame.ChildrenInZOrder();
        ASSERT_FALSE(order.empty());
        EXPECT_EQ(order.front(), &Window(plot)) << "the new plot is on top";
    }
    EXPECT_TRUE(plat::SaveScreenshot(frame, plat::TempFolder() + "plots_under_window_manager.png"));
}

} // namespace plot_window_manager_test
