// A main window's frame on the screen: the rectangle a frame of given
// margins needs, and the frame a real window manager draws. The offscreen
// platform draws no frame, so the second part starts a virtual X server with
// openbox and runs itself there on the X platform.
#include <gtest/gtest.h>

#include <string>

#include "platform/os/Files.h"
#include "platform/placement/WindowPlacement.h"
#include "platform/testing/WindowManagerRun.h"
#include "platform/window/Frame.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

namespace placement_frame_test {

using plat::FrameFit;
using plat::FrameMargins;
using plat::Rect;

TEST(FitFrame, TheFrameComesInsideAsAskedFromTheMarginsGiven)
{
    const Rect area = Rect::FromSize(0, 0, 1280, 1024);
    const FrameMargins box{4, 26, 4, 4};
    struct Case {
        const char* name;
        Rect client;
        FrameMargins frame;
        FrameFit fit;
        Rect expected;
    };
    const Case cases[] = {
        {"client at the corner: the title bar above the screen comes down", Rect::FromSize(0, 0, 1024, 700), box,
         FrameFit::Whole, Rect::FromSize(4, 26, 1024, 700)},
        {"inside already: stays", Rect::FromSize(100, 100, 800, 600), box, FrameFit::Whole,
         Rect::FromSize(100, 100, 800, 600)},
        {"larger than the screen: the frame takes the screen", Rect::FromSize(0, 0, 1400, 1100), box,
         FrameFit::Whole, Rect::FromSize(4, 26, 1272, 994)},
        {"beyond the lower right corner: moved back", Rect::FromSize(900, 800, 800, 600), box, FrameFit::Whole,
         Rect::FromSize(1280 - 4 - 800, 1024 - 4 - 600, 800, 600)},
        {"no frame: the client area itself", Rect::FromSize(-10, -10, 1024, 700), FrameMargins{}, FrameFit::Whole,
         Rect::FromSize(0, 0, 1024, 700)},
        {"title bar above the screen: down, the size kept", Rect::FromSize(300, 0, 1400, 1100), box,
         FrameFit::TitleBar, Rect::FromSize(300, 26, 1400, 1100)},
        {"partly beyond the right edge with its bar in reach: stays", Rect::FromSize(1000, 300, 800, 600), box,
         FrameFit::TitleBar, Rect::FromSize(1000, 300, 800, 600)},
        {"beyond the right edge: 48 pixels of the bar come back", Rect::FromSize(3000, 300, 800, 600), box,
         FrameFit::TitleBar, Rect::FromSize(1280 - 48 + 4, 300, 800, 600)},
        {"left of the screen: 48 pixels of the bar come back", Rect::FromSize(-2000, 300, 800, 600), box,
         FrameFit::TitleBar, Rect::FromSize(48 - 808 + 4, 300, 800, 600)},
        {"below the screen: the bar comes up", Rect::FromSize(100, 3000, 800, 600), box, FrameFit::TitleBar,
         Rect::FromSize(100, 1024, 800, 600)},
        {"no frame reported yet: a bar of 24 pixels is kept in", Rect::FromSize(100, -500, 800, 600), FrameMargins{},
         FrameFit::TitleBar, Rect::FromSize(100, 0, 800, 600)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::FitFrame(c.client, c.frame, area, c.fit), c.expected) << c.name;
        // What comes out stays where it is.
        EXPECT_EQ(plat::FitFrame(c.expected, c.frame, area, c.fit), c.expected) << c.name;
    }
    // An empty area (no screen) changes nothing.
    EXPECT_EQ(plat::FitFrame(Rect::FromSize(0, 0, 10, 10), box, Rect{}, FrameFit::Whole), Rect::FromSize(0, 0, 10, 10));
}

// ---- under a window manager ------------------------------------------------------------

using testing_support::RanUnderWindowManager;
using testing_support::SettleUntil;

bool Inside(const Rect& r, const Rect& area)
{
    return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

bool TitleBarInReach(const Rect& frame, int bar, const Rect& area)
{
    const int across = std::min(frame.right, area.right) - std::max(frame.left, area.left);
    return frame.top >= area.top && frame.top + bar <= area.bottom && across >= 48;
}

// The main window as the program makes it at its first start (no stored
// place: the window's own rectangle, whose client area starts at the
// screen's corner) and with stored places off the screen: the frame openbox
// draws ends up on the screen.
TEST(FrameUnderAWindowManager, AFirstStartShowsTheWholeFrameAndAStoredPlaceOffTheScreenComesBack)
{
    if (RanUnderWindowManager())
        return;
    const Rect area = plat::ScreenWorkArea();
    ASSERT_FALSE(area.IsEmpty());
    {
        plat::MainFrame frame;
        ASSERT_TRUE(frame.Create(u"Palisor", 0));
        plat::ShowWindowWith(frame, plat::ShowCmd::Normal);
        plat::KeepFrameOnScreen(frame, FrameFit::Whole);
        const bool framed = SettleUntil([&] { return plat::GetFrameMargins(frame).top > 0; }, 3000);
        ASSERT_TRUE(framed) << "openbox drew no title bar";
        EXPECT_TRUE(SettleUntil([&] { return Inside(plat::GetFrameRect(frame), area); }, 3000));
        const Rect placed = plat::GetFrameRect(frame);
        EXPECT_TRUE(Inside(placed, area)) << placed.left << "," << placed.top << " " << placed.right << ","
                                          << placed.bottom;
        EXPECT_TRUE(plat::SaveScreenshot(frame, plat::TempFolder() + "main_frame_first_start.png"));
        // The window manager does not take it back later.
        SettleUntil([] { return false; }, 600);
        EXPECT_EQ(plat::GetFrameRect(frame), placed);
    }
    // Larger than the screen: made smaller, all of its frame inside.
    {
        plat::MainFrame frame;
        ASSERT_TRUE(frame.Create(u"Palisor", 0, Rect::FromSize(0, 0, area.Width() + 200, area.Height() + 100)));
        plat::ShowWindowWith(frame, plat::ShowCmd::Normal);
        plat::KeepFrameOnScreen(frame, FrameFit::Whole);
        EXPECT_TRUE(SettleUntil(
            [&] { return plat::GetFrameMargins(frame).top > 0 && Inside(plat::GetFrameRect(frame), area); }, 4000));
    }
    // Stored places: above the screen and far beyond it.
    for (const Rect stored : {Rect::FromSize(200, 0, 700, 500), Rect::FromSize(200, -3000, 700, 500),
                              Rect::FromSize(5000, 200, 700, 500)}) {
        SCOPED_TRACE(std::to_string(stored.left) + "," + std::to_string(stored.top));
        plat::MainFrame frame;
        ASSERT_TRUE(frame.Create(u"Palisor", 0));
        plat::WindowPlacementRecord record;
        record.length = plat::WindowPlacementRecord::RecordLength;
        record.showCmd = plat::ShowCmd::Normal;
        record.normal = stored;
        ASSERT_TRUE(plat::SetWindowPlacement(frame, record));
        plat::KeepFrameOnScreen(frame, FrameFit::TitleBar);
        EXPECT_TRUE(SettleUntil(
            [&] {
                const int bar = plat::GetFrameMargins(frame).top;
                return bar > 0 && TitleBarInReach(plat::GetFrameRect(frame), bar, area);
            },
            4000));
    }
}

} // namespace placement_frame_test
