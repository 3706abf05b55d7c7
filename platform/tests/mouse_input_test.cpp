/*
 * Sends a press, a move and a release to a recording child window and checks the point and
 * modifier keys its handlers see. It also checks that a window's cursor shape can be set and reads
 * as the arrow by default. The menu tests load a small menu from resource text, reach a popup
 * through its handle and insert items and separators, then check counts, ids, checks and
 * positions.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/menu/PopupMenu.h"
#include "platform/res/Resources.h"
#include "platform/window/MouseInput.h"
#include "platform/window/Window.h"

namespace mouse_input_test {

using namespace plat;

namespace {

// Logs each handler call in order. The keys are read inside the handler, so each entry holds what
// LastMouseKeys answers during that very event.
struct MouseRecorder : Window {
    struct Seen {
        char what;
        Point p;
        MouseKeys keys;
    };
    std::vector<Seen> seen;
    bool OnMouseDown(Point p, int, bool) override
    {
        seen.push_back({'d', p, LastMouseKeys()});
        return true;
    }
    bool OnMouseMove(Point p) override
    {
        seen.push_back({'m', p, LastMouseKeys()});
        return true;
    }
    bool OnMouseUp(Point p, int) override
    {
        seen.push_back({'u', p, LastMouseKeys()});
        return true;
    }
};

} // namespace

TEST(MouseInput, EventsCarryTheKeysHeld)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"mouse", {0, 0, 300, 200}));
    MouseRecorder r;
    // The child covers the whole client area from its origin, and the points are expected back
    // unchanged, for example 10, 20 for the press.
    ASSERT_TRUE(r.CreateChild(&top, 5, {0, 0, 300, 200}));
    top.Show();
    SendMouse(&r, MouseAction::Press, {10, 20}, 1, MouseKeys{true, false});
    SendMouse(&r, MouseAction::Move, {15, 25}, 1, MouseKeys{false, true});
    // No keys are given here, so the release must report none; control, held during the move, must
    // not linger.
    SendMouse(&r, MouseAction::Release, {16, 26}, 1);
    ASSERT_EQ(r.seen.size(), 3u);
    EXPECT_EQ(r.seen[0].what, 'd');
    EXPECT_EQ(r.seen[0].p, (Point{10, 20}));
    EXPECT_TRUE(r.seen[0].keys.shift);
    EXPECT_FALSE(r.seen[0].keys.control);
    EXPECT_EQ(r.seen[1].what, 'm');
    EXPECT_TRUE(r.seen[1].keys.control);
    EXPECT_FALSE(r.seen[1].keys.shift);
    EXPECT_EQ(r.seen[2].what, 'u');
    EXPECT_FALSE(r.seen[2].keys.shift || r.seen[2].keys.control);
}

TEST(MouseInput, WindowCursorShapes)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"cursor", {0, 0, 100, 100}));
    EXPECT_EQ(GetWindowCursor(&top), CursorShape::Arrow);
    SetWindowCursor(&top, CursorShape::SizeWE);
    EXPECT_EQ(GetWindowCursor(&top), CursorShape::SizeWE);
    SetWindowCursor(&top, CursorShape::Arrow);
    EXPECT_EQ(GetWindowCursor(&top), CursorShape::Arrow);
    // Asking about no window is allowed and answers the arrow.
    EXPECT_EQ(GetWindowCursor(nullptr), CursorShape::Arrow);
}

TEST(PopupMenuItems, AppendedSeparatorTakesAPosition)
{
    std::string error;
    ASSERT_TRUE(res::LoadText("menu 930301\n  popup \"P\"\n    popup \"Sub\"\n    end\n  end\nend\n", &error,
                              "mousetest/menu.rc"))
        << error;
    PopupMenu menu;
    ASSERT_TRUE(menu.Load(930301));
    // The first index picks P, the second picks Sub inside it, which starts empty.
    MenuHandle sub = menu.SubMenu(0).SubMenu(0);
    ASSERT_TRUE(sub.IsValid());
    EXPECT_EQ(sub.ItemCount(), 0);
    ASSERT_TRUE(sub.InsertItem(-1, 7, u"first"));
    ASSERT_TRUE(sub.AppendSeparator());
    ASSERT_TRUE(sub.InsertItem(-1, 9, u"after"));
    EXPECT_EQ(sub.ItemCount(), 3);
    // A separator counts as an item and answers id 0. It holds position 1 between 7 at 0 and 9 at
    // 2, so code that finds items by position must count it.
    EXPECT_EQ(sub.ItemId(1), 0);
    EXPECT_EQ(sub.FindItem(9), 2);
    // A handle that belongs to no menu refuses the call.
    EXPECT_FALSE(MenuHandle().AppendSeparator());
}

TEST(PopupMenuItems, ItemsAndASeparatorInsertedAtAPositionKeepTheirOrderAndChecks)
{
    std::string error;
    ASSERT_TRUE(res::LoadText("menu 930302\n  popup \"P\"\n    item 44 \"Tail\"\n  end\nend\n", &error,
                              "mousetest/menu2.rc"))
        << error;
    PopupMenu menu;
    ASSERT_TRUE(menu.Load(930302));
    MenuHandle popup = menu.SubMenu(0);
    ASSERT_EQ(popup.ItemCount(), 1);
    ASSERT_TRUE(popup.InsertItem(0, 5, u"on", true));
    ASSERT_TRUE(popup.InsertItem(1, 6, u"off", false));
    // Each insertion pushes Tail down by one: it starts at 0 and ends at 3, behind the checked
    // item, the unchecked one and this separator.
    ASSERT_TRUE(popup.InsertSeparator(2));
    EXPECT_EQ(popup.ItemCount(), 4);
    EXPECT_TRUE(popup.IsChecked(0));
    EXPECT_FALSE(popup.IsChecked(1));
    EXPECT_EQ(popup.ItemId(2), 0);
    EXPECT_EQ(popup.FindItem(44), 3);
    // Past the end is refused; -1 appends.
    EXPECT_FALSE(popup.InsertSeparator(9));
    EXPECT_TRUE(popup.InsertSeparator(-1));
    // Four items plus the appended separator make five, so the refused insertion at 9 added
    // nothing.
    EXPECT_EQ(popup.ItemCount(), 5);
    EXPECT_FALSE(MenuHandle().InsertSeparator(0));
}

} // namespace mouse_input_test
