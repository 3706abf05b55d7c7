#include <gtest/gtest.h>

#include "platform/os/TestFolder.h"

#include <vector>

#include "platform/draw/DC.h"
#include "platform/nonclient/NonClientFrame.h"
#include "platform/pointer/Pointer.h"
#include "platform/scrollbars/ScrollBars.h"
#include "platform/window/MouseInput.h"
#include "platform/window/Window.h"

namespace pointer_scroll_frame_test {

using namespace plat;


struct Canvas : Window {
    std::vector<Point> downs, moves;
    std::vector<Size> sizes;
    void OnSize(int cx, int cy) override { sizes.push_back({cx, cy}); }
    Color fill = Rgb(0, 0, 255);
    void OnPaint(DC& dc) override { dc.FillRect({0, 0, 1000, 1000}, fill); }
    bool OnMouseDown(Point p, int, bool) override
    {
        downs.push_back(p);
        return true;
    }
    bool OnMouseMove(Point p) override
    {
        moves.push_back(p);
        return true;
    }
};


TEST(PointerCapture, CaptureHoldsUntilReleased)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"capture", {0, 0, 200, 100}));
    Canvas a, b;
    ASSERT_TRUE(a.CreateChild(&top, 1, {0, 0, 100, 100}));
    ASSERT_TRUE(b.CreateChild(&top, 2, {100, 0, 200, 100}));
    top.Show();
    EXPECT_EQ(GetCapture(), nullptr);
    SetCapture(&a);
    EXPECT_EQ(GetCapture(), &a);
    SetCapture(&b); // moves the capture
    EXPECT_EQ(GetCapture(), &b);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    ReleaseCapture(); // nothing held: nothing happens
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST(PointerCursor, VerticalSizingAndWaitShapes)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"cursor", {0, 0, 100, 100}));
    for (CursorShape s : {CursorShape::SizeNS, CursorShape::Wait, CursorShape::SizeWE, CursorShape::Arrow}) {
        SetWindowCursor(&top, s);
        EXPECT_EQ(GetWindowCursor(&top), s);
    }
}

TEST(PointerWatch, WheelGoesUpToTheFirstWatcherThatTakesIt)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"wheel", {0, 0, 200, 200}));
    Canvas outer, inner;
    ASSERT_TRUE(outer.CreateChild(&top, 1, {0, 0, 200, 200}));
    ASSERT_TRUE(inner.CreateChild(&outer, 2, {0, 0, 100, 100}));
    top.Show();
    PointerWatch watch;
    ASSERT_TRUE(watch.Attach(&outer));
    std::vector<WheelTurn> turns;
    bool take = true;
    watch.onWheel = [&](const WheelTurn& t) {
        turns.push_back(t);
        return take;
    };
    EXPECT_TRUE(SendWheel(&inner, {10, 10}, -240));
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].delta, -240);
    EXPECT_TRUE(turns[0].overChild);
    EXPECT_EQ(turns[0].screen, inner.ClientToScreen({10, 10}));
    EXPECT_TRUE(SendWheel(&outer, {150, 150}, 120));
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_FALSE(turns[1].overChild);
    take = false;
    EXPECT_FALSE(SendWheel(&outer, {150, 150}, 120));
    watch.Detach();
    EXPECT_FALSE(SendWheel(&outer, {150, 150}, 120));
    EXPECT_EQ(turns.size(), 3u);
    EXPECT_GE(WheelScrollLines(), 1u);
}

TEST(PointerWatch, LeaveNoticeComesOncePerRequest)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"leave", {0, 0, 100, 100}));
    top.Show();
    PointerWatch watch;
    ASSERT_TRUE(watch.Attach(&top));
    int leaves = 0;
    watch.onLeave = [&] { ++leaves; };
    SendMouseLeave(&top);
    EXPECT_EQ(leaves, 0); // not asked for
    watch.RequestLeaveNotice();
    EXPECT_TRUE(watch.LeaveNoticePending());
    SendMouseLeave(&top);
    SendMouseLeave(&top);
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(watch.LeaveNoticePending());
}

TEST(WindowScrollBars, BarsShowWhileTheRangeExceedsThePage)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"bars", {0, 0, 300, 200}));
    top.Show();
    WindowScrollBars bars;
    ASSERT_TRUE(bars.Attach(&top));
    EXPECT_EQ(bars.ClientRect(), (Rect{0, 0, 300, 200}));
    EXPECT_FALSE(bars.IsShown(false));
    bars.SetScrollInfo(false, {0, 599, 200, 0});
    EXPECT_TRUE(bars.IsShown(false));
    const int t = WindowScrollBars::BarThickness(true);
    EXPECT_EQ(bars.ClientRect(), (Rect{0, 0, 300 - t, 200}));
    bars.SetScrollInfo(true, {0, 1000, 300, 0});
    EXPECT_EQ(bars.ClientRect(), (Rect{0, 0, 300 - t, 200 - WindowScrollBars::BarThickness(false)}));
    // The position stays within min .. max - page + 1.
    bars.SetScrollInfo(false, {0, 599, 200, 900});
    EXPECT_EQ(bars.GetScrollInfo(false).pos, 400);
    bars.SetScrollInfo(false, {10, 599, 200, -5});
    EXPECT_EQ(bars.GetScrollInfo(false).pos, 10);
    // max == min hides the bar again.
    bars.SetScrollInfo(false, {0, 0, 200, 0});
    bars.SetScrollInfo(true, {0, 0, 300, 0});
    EXPECT_FALSE(bars.IsShown(false));
    EXPECT_FALSE(bars.IsShown(true));
    EXPECT_EQ(bars.ClientRect(), (Rect{0, 0, 300, 200}));
}

// A child window that reaches under the bars (a report's table wider than
// its pane) is covered by them and by the square between them: its text
// shows nowhere at the window's edges once both bars show.
TEST(WindowScrollBars, TheBarsAndTheSquareBetweenThemCoverChildWindowsUnderThem)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"bars", {0, 0, 300, 200}));
    top.Show();
    Canvas child;
    ASSERT_TRUE(child.CreateChild(&top, 1, {0, 0, 300, 200}));
    WindowScrollBars bars;
    ASSERT_TRUE(bars.Attach(&top));
    bars.SetScrollInfo(false, {0, 599, 200, 0});
    bars.SetScrollInfo(true, {0, 999, 300, 0});
    ASSERT_TRUE(bars.IsShown(false) && bars.IsShown(true));
    OsTempFolder tmp;
    const std::string png = tmp.Path("bars_corner.png");
    ASSERT_TRUE(SaveScreenshot(top, png));
    Image shot;
    ASSERT_TRUE(shot.LoadFromFile(png));
    const int v = WindowScrollBars::BarThickness(true), h = WindowScrollBars::BarThickness(false);
    EXPECT_EQ(shot.Pixel(10, 10), child.fill); // the client shows the child
    EXPECT_NE(shot.Pixel(300 - v / 2, 100), child.fill); // the vertical bar
    EXPECT_NE(shot.Pixel(150, 200 - h / 2), child.fill); // the horizontal bar
    EXPECT_NE(shot.Pixel(300 - v / 2, 200 - h / 2), child.fill); // the square between them
    // One bar alone: no square.
    bars.SetScrollInfo(true, {0, 0, 300, 0});
    ASSERT_TRUE(SaveScreenshot(top, png));
    ASSERT_TRUE(shot.LoadFromFile(png));
    EXPECT_EQ(shot.Pixel(150, 200 - h / 2), child.fill);
}

TEST(WindowScrollBars, UserActionsComeAsCodesAndTheWindowSetsThePosition)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"codes", {0, 0, 300, 200}));
    top.Show();
    WindowScrollBars bars;
    ASSERT_TRUE(bars.Attach(&top));
    bars.SetScrollInfo(false, {0, 999, 200, 100});
    struct Seen {
        bool horizontal;
        int code, track;
    };
    std::vector<Seen> seen;
    bars.onScroll = [&](bool h, int code, int track) { seen.push_back({h, code, track}); };
    // The window ignores the codes: the bar stays where it was set.
    bars.SimulateScroll(false, ScrollCode::LineDown);
    ASSERT_GE(seen.size(), 1u);
    EXPECT_EQ(seen[0].code, ScrollCode::LineDown);
    EXPECT_FALSE(seen[0].horizontal);
    EXPECT_EQ(bars.GetScrollInfo(false).pos, 100);
    seen.clear();
    for (int code : {ScrollCode::LineUp, ScrollCode::PageUp, ScrollCode::PageDown, ScrollCode::Top, ScrollCode::Bottom}) {
        bars.SimulateScroll(false, code);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front().code, code);
        EXPECT_EQ(seen.back().code, ScrollCode::EndScroll);
        seen.clear();
    }
    // A thumb drag: tracking, then the final position; the window follows.
    bars.onScroll = [&](bool h, int code, int track) {
        seen.push_back({h, code, track});
        if (code == ScrollCode::ThumbTrack || code == ScrollCode::ThumbPosition) {
            ScrollInfo s = bars.GetScrollInfo(h);
            s.pos = track;
            bars.SetScrollInfo(h, s);
        }
    };
    bars.SimulateScroll(false, ScrollCode::ThumbTrack, 333);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0].code, ScrollCode::ThumbTrack);
    EXPECT_EQ(seen[0].track, 333);
    bool final = false;
    for (const Seen& s : seen)
        final = final || (s.code == ScrollCode::ThumbPosition && s.track == 333);
    EXPECT_TRUE(final);
    EXPECT_EQ(bars.GetScrollInfo(false).pos, 333);
}

TEST(NonClientFrame, ClientIsPaintedInsideTheRingAndMiceAreInClientCoordinates)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"frame", {0, 0, 100, 80}));
    Canvas c;
    ASSERT_TRUE(c.CreateChild(&top, 1, {0, 0, 100, 80}));
    top.Show();
    NonClientFrame frame;
    ASSERT_TRUE(frame.Attach(&c));
    int hits = 0;
    std::vector<Rect> painted;
    frame.onBorderHit = [&] { ++hits; };
    frame.onPaintFrame = [&](DC& dc, const Rect& w, const Rect& client) {
        painted.push_back(client);
        dc.FillRect(w, Rgb(255, 0, 0)); // clipped to the ring
    };
    frame.SetMargins(EdgeWidth(), EdgeHeight());
    ASSERT_FALSE(c.sizes.empty());
    EXPECT_EQ(c.sizes.back(), (Size{96, 76})); // the window hears its client size
    EXPECT_EQ(frame.ClientRect(), (Rect{0, 0, 100 - 2 * EdgeWidth(), 80 - 2 * EdgeHeight()}));
    OsTempFolder tmp;
    const std::string png = tmp.Path("nonclient_frame.png");
    ASSERT_TRUE(SaveScreenshot(c, png));
    Image shot;
    ASSERT_TRUE(shot.LoadFromFile(png));
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.back(), (Rect{2, 2, 98, 78}));
    EXPECT_EQ(shot.Pixel(0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(shot.Pixel(1, 40), Rgb(255, 0, 0));
    EXPECT_EQ(shot.Pixel(99, 79), Rgb(255, 0, 0));
    EXPECT_EQ(shot.Pixel(2, 2), Rgb(0, 0, 255));
    EXPECT_EQ(shot.Pixel(97, 77), Rgb(0, 0, 255));
    // A press inside the client arrives in client coordinates; a move over
    // the ring is a border hit, not a client move.
    SendMouse(&c, MouseAction::Press, {10, 20});
    SendMouse(&c, MouseAction::Release, {10, 20});
    ASSERT_EQ(c.downs.size(), 1u);
    EXPECT_EQ(c.downs[0], (Point{10, 20}));
    SendMouseHover(&c, {-1, -1});
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(c.moves.empty());
    SendMouseHover(&c, {48, 38});
    EXPECT_EQ(hits, 1);
    ASSERT_EQ(c.moves.size(), 1u);
    EXPECT_EQ(c.moves[0], (Point{48, 38}));
    // A drag that leaves the client still reaches the window.
    SendMouse(&c, MouseAction::Move, {-1, -1});
    ASSERT_EQ(c.moves.size(), 2u);
    EXPECT_EQ(c.moves[1], (Point{-1, -1}));
    // Without a margin the window is its own client again.
    frame.SetMargins(0, 0);
    EXPECT_EQ(frame.ClientRect(), (Rect{0, 0, 100, 80}));
    EXPECT_EQ(c.sizes.back(), (Size{100, 80}));
    SendMouseHover(&c, {1, 1});
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(c.moves.back(), (Point{1, 1}));
}

TEST(NonClientFrame, BumpEdgeIsLightOutsideTopLeftAndDarkInside)
{
    Image img(10, 10, Rgb(1, 2, 3));
    {
        DC dc(img);
        DrawBumpEdge(dc, {0, 0, 10, 10});
    }
    EXPECT_EQ(img.Pixel(0, 5), Rgb(255, 255, 255));
    EXPECT_EQ(img.Pixel(1, 5), GetSysColor(SysColor::ThreeDShadow));
    EXPECT_EQ(img.Pixel(9, 5), GetSysColor(SysColor::ThreeDShadow));
    EXPECT_EQ(img.Pixel(8, 5), Rgb(255, 255, 255));
    EXPECT_EQ(img.Pixel(5, 5), Rgb(1, 2, 3));
}

} // namespace pointer_scroll_frame_test
