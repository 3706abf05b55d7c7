// The grid's keys, mouse releases, cell leaving and twip rectangles, and
// the clipboard's line ends, as a table window uses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/grid/Grid.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Controls.h"
#include "platform/window/Input.h"
#include "platform/window/Navigation.h"
#include "platform/window/Window.h"

namespace grid_keys_mouse_test {

using namespace plat;

struct GridInput : ::testing::Test {
    Window top;
    Grid grid;
    std::vector<std::string> log;

    void SetUp() override
    {
        ASSERT_TRUE(top.CreateTopLevel(u"grid", Rect::FromSize(0, 0, 400, 300)));
        ASSERT_TRUE(grid.Create(&top, 100, Rect::FromSize(0, 0, 400, 300)));
        top.Show();
        grid.SetColumnCount(4);
        grid.SetRowCount(4);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        grid.SetEditable(false);
        grid.SetRangeSelection(true);
        grid.onKeyDown = [this](int key, bool shift, bool control, bool) {
            log.push_back("down " + std::to_string(key) + (shift ? " shift" : "") + (control ? " ctrl" : ""));
            return key == Key::Tab;
        };
        grid.onKeyPress = [this](char16_t ch) {
            log.push_back("press " + std::to_string(static_cast<int>(ch)));
            return true;
        };
        grid.onCellMouseUp = [this](int row, int column, int button, bool shift, Point) {
            log.push_back("up " + std::to_string(row) + "," + std::to_string(column) + " b" + std::to_string(button) +
                          (shift ? " shift" : ""));
            return false;
        };
        grid.onLeaveCell = [this](int row, int column) {
            log.push_back("leave " + std::to_string(row) + "," + std::to_string(column));
        };
        grid.SetFocusCell(1, 1);
        grid.SetFocus();
        Application::ProcessPending();
    }
};

TEST_F(GridInput, TabAndTypedKeysReachTheGridWithTheirModifiers)
{
    SendKey(&grid, Key::Tab);
    SendKey(&grid, Key::Tab, true);
    TypeText(&grid, u"7");
    SendKey(&grid, Key::Return);
    SendKey(&grid, Key::Escape);
    // (Shift itself is a key that goes down too.)
    EXPECT_EQ(log, (std::vector<std::string>{"down 9", "down 16 shift", "down 9 shift", "down 55", "press 55",
                                             "down 13", "press 13", "down 27", "press 27"}));
    // A consumed Tab neither moved the focus nor the focus cell.
    EXPECT_EQ(grid.GetFocusRow(), 1);
    EXPECT_EQ(grid.GetFocusColumn(), 1);
}

// The keys that move the cursor stop at the first cell that is no heading:
// Home, Left, Ctrl+Home, Up and Page Up never put it on the heading row or
// column (what was typed there was lost, or renamed a row).
TEST_F(GridInput, TheCursorKeysStopAtTheFirstCellThatIsNoHeading)
{
    const struct {
        int key;
        bool control;
        int fromRow, fromColumn, row, column;
    } cases[] = {
        {Key::Home, false, 2, 3, 2, 1}, {Key::Left, false, 2, 1, 2, 1}, {Key::Home, true, 3, 3, 1, 1},
        {Key::Up, false, 1, 2, 1, 2},   {Key::PageUp, false, 3, 2, 1, 2}, {Key::Right, false, 2, 1, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.control ? " ctrl" : ""));
        grid.SetFocusCell(c.fromRow, c.fromColumn);
        SendKey(&grid, c.key, false, c.control);
        EXPECT_EQ(grid.GetFocusRow(), c.row);
        EXPECT_EQ(grid.GetFocusColumn(), c.column);
    }
}

TEST_F(GridInput, ReleasesNameTheirCellAlsoOnTheHeadingStripsAndLeavingACellIsTold)
{
    log.clear();
    ASSERT_TRUE(grid.SendCellClick(3, 2, 1));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "leave 1,1");
    ASSERT_TRUE(grid.SendCellClick(2, 2, 2));
    ASSERT_TRUE(grid.SendCellClick(0, 3, 2));
    ASSERT_TRUE(grid.SendCellClick(3, 0, 1));
    std::vector<std::string> ups;
    for (const std::string& e : log)
        if (e.rfind("up", 0) == 0)
            ups.push_back(e);
    EXPECT_EQ(ups, (std::vector<std::string>{"up 3,2 b1", "up 2,2 b2", "up 0,3 b2", "up 3,0 b1"}));
}

TEST_F(GridInput, CellRectanglesInTwipsAreFifteenToAPixel)
{
    const Rect px = grid.GetCellRect(2, 1), tw = grid.GetCellRectTwips(2, 1);
    EXPECT_FALSE(px.IsEmpty());
    EXPECT_EQ(tw, (Rect{px.left * 15, px.top * 15, px.right * 15, px.bottom * 15}));
}

TEST_F(GridInput, ABlockStaysSelectedAroundTheFocusCell)
{
    grid.SetFocusCell(3, 3);
    grid.SetSelectedRange(3, 3, 1, 1);
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    grid.GetSelectedRange(r1, c1, r2, c2);
    EXPECT_EQ((std::vector<int>{r1, c1, r2, c2}), (std::vector<int>{1, 1, 3, 3}));
    EXPECT_EQ(grid.GetFocusRow(), 3);
}

struct KeypadBox : Edit {
    std::vector<int> keys;
    bool OnKeyDown(int key, bool, bool, bool) override
    {
        keys.push_back(key);
        return false;
    }
};

// A column of width 0 is hidden: the arrow keys pass it by, as they pass by
// nothing the user can see, and it comes back with a width.
TEST(GridHiddenColumns, AColumnOfWidthZeroTakesNoFocus)
{
    Window top;
    Grid grid;
    ASSERT_TRUE(top.CreateTopLevel(u"grid", Rect::FromSize(0, 0, 500, 200)));
    ASSERT_TRUE(grid.Create(&top, 100, Rect::FromSize(0, 0, 500, 200)));
    top.Show();
    grid.SetColumnCount(6);
    grid.SetRowCount(3);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetColumnWidth(3, 0);
    grid.SetColumnWidth(4, 0);
    EXPECT_EQ(grid.GetColumnWidth(3), 0);
    grid.SetFocusCell(1, 2);
    grid.SetFocus();
    Application::ProcessPending();
    SendKey(&grid, Key::Right);
    Application::ProcessPending();
    EXPECT_EQ(grid.GetFocusColumn(), 5);
    SendKey(&grid, Key::Left);
    Application::ProcessPending();
    EXPECT_EQ(grid.GetFocusColumn(), 2);
    grid.SetColumnWidth(3, 40);
    EXPECT_EQ(grid.GetColumnWidth(3), 40);
    SendKey(&grid, Key::Right);
    Application::ProcessPending();
    EXPECT_EQ(grid.GetFocusColumn(), 3);
}

// A grid made in the place of a form's placeholder control takes the
// placeholder's place in the tab order: Tab and Shift+Tab reach it between
// the controls before and after it, not after the form's last control.
TEST(GridTabOrder, AGridInAPlaceholdersPlaceIsReachedInTheFormsOrder)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"form", Rect::FromSize(0, 0, 400, 300)));
    Control before, placeholder, after, last;
    ASSERT_TRUE(before.Create(&top, ControlKind::Edit, 1, u"", Rect::FromSize(10, 10, 100, 20)));
    ASSERT_TRUE(placeholder.Create(&top, ControlKind::Static, 2, u"", Rect::FromSize(10, 40, 300, 120)));
    ASSERT_TRUE(after.Create(&top, ControlKind::Edit, 3, u"", Rect::FromSize(10, 170, 100, 20)));
    ASSERT_TRUE(last.Create(&top, ControlKind::Edit, 4, u"", Rect::FromSize(10, 200, 100, 20)));
    Grid grid;
    ASSERT_TRUE(grid.AttachTo(&top, 2));
    grid.SetColumnCount(3);
    grid.SetRowCount(3);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    top.Show();
    ActivateTopLevel(&top);
    Application::ProcessPending();
    const auto inGrid = [&grid] {
        Window* focus = Window::GetFocus();
        return focus && (focus == &grid || (grid.Widget() && focus->Widget() &&
                                            grid.Widget()->isAncestorOf(focus->Widget())));
    };
    before.SetFocus();
    Application::ProcessPending();
    ASSERT_TRUE(before.HasFocus());
    SendKey(&before, Key::Tab);
    Application::ProcessPending();
    EXPECT_TRUE(inGrid()) << "Tab went past the grid";
    after.SetFocus();
    Application::ProcessPending();
    ASSERT_TRUE(after.HasFocus());
    SendKey(&after, Key::Tab, true);
    Application::ProcessPending();
    EXPECT_TRUE(inGrid()) << "Shift+Tab went past the grid";
    last.SetFocus();
    Application::ProcessPending();
    SendKey(&last, Key::Tab);
    Application::ProcessPending();
    EXPECT_FALSE(inGrid()) << "the grid came after the form's last control";
}

TEST(KeypadDecimal, TheKeypadsDecimalKeyIsToldApartFromThePeriod)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"box", Rect::FromSize(0, 0, 200, 60)));
    KeypadBox box;
    ASSERT_TRUE(box.Create(&top, ControlKind::Edit, 10, u"", Rect::FromSize(4, 4, 150, 24)));
    top.Show();
    SendKey(&box, Key::Decimal);
    TypeText(&box, u".");
    // The main keyboard's period has no key code of its own.
    EXPECT_EQ(box.keys, (std::vector<int>{Key::Decimal}));
    EXPECT_EQ(box.GetText(), u"..");
}

TEST(ClipboardLines, BareLineFeedsBecomeCarriageReturnLineFeeds)
{
    const struct {
        std::u16string in, out;
    } cases[] = {
        {u"1\t2\n3\t4\n", u"1\t2\r\n3\t4\r\n"},
        {u"a\r\nb\nc", u"a\r\nb\r\nc"},
        {u"\n\n", u"\r\n\r\n"},
        {u"x\ry", u"x\ry"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithCrLf(c.in), c.out);
    SetClipboardText(u"5\n6");
    EXPECT_EQ(GetClipboardTextCrLf(), u"5\r\n6");
}

} // namespace grid_keys_mouse_test
