#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/draw/DC.h"
#include "platform/os/TestFolder.h"
#include "platform/grid/Grid.h"
#include "platform/window/Input.h"
#include "platform/window/Window.h"

namespace grid_control_test {

using namespace plat;

namespace {

// A grid on a top-level window: one header row, one number column, three
// data rows and two data columns.
struct GridFixture : ::testing::Test {
    Window top;
    Grid grid;
    std::vector<std::string> log;

    void SetUp() override
    {
        ASSERT_TRUE(top.CreateTopLevel(u"grid", Rect::FromSize(0, 0, 400, 300)));
        ASSERT_TRUE(grid.Create(&top, 100, Rect::FromSize(0, 0, 400, 300)));
        top.Show();
        grid.SetColumnCount(3);
        grid.SetRowCount(4);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        grid.onValidateEdit = [this](int r, int c, const std::u16string& t) {
            log.push_back("validate " + std::to_string(r) + "," + std::to_string(c) + " " +
                          std::string(t.begin(), t.end()));
            return t != u"bad";
        };
        grid.onEndEdit = [this](int r, int c, const std::u16string& t, bool ok) {
            log.push_back("end " + std::to_string(r) + "," + std::to_string(c) + " " + std::string(t.begin(), t.end()) +
                          (ok ? " kept" : " refused"));
        };
        grid.onSelChanged = [this](int r, int c) { log.push_back("sel " + std::to_string(r) + "," + std::to_string(c)); };
    }

    // Types into the focus cell and ends the edit with Return.
    void TypeInto(int row, int column, const std::u16string& text)
    {
        grid.SetFocusCell(row, column);
        grid.SetFocus();
        TypeText(&grid, text);
        SendKey(&grid, Key::Return);
        Application::ProcessPending();
    }
};

TEST_F(GridFixture, TypedTextGoesThroughValidationAndMarksTheCellModified)
{
    grid.SetItemText(1, 1, u"old");
    TypeInto(1, 1, u"42");
    EXPECT_EQ(grid.GetItemText(1, 1), u"42");
    EXPECT_TRUE(grid.GetItemState(1, 1) & Grid::StateModified);
    EXPECT_EQ(log, (std::vector<std::string>{"validate 1,1 42", "end 1,1 42 kept"}));
}

TEST_F(GridFixture, AClickOnACellReachesTheMouseHookWithItsButton)
{
    std::vector<std::string> presses;
    grid.onCellMouseDown = [&](int r, int c, int button, bool dbl) {
        presses.push_back(std::to_string(r) + "," + std::to_string(c) + " b" + std::to_string(button) +
                          (dbl ? " double" : ""));
        return true;
    };
    EXPECT_TRUE(grid.SendCellClick(2, 1, 2));
    EXPECT_TRUE(grid.SendCellClick(3, 2, 1));
    EXPECT_FALSE(grid.SendCellClick(9, 1, 2));
    EXPECT_EQ(presses, (std::vector<std::string>{"2,1 b2", "3,2 b1"}));
}

TEST_F(GridFixture, ChangesToTheCellWhileItIsEditedKeepWhatIsTyped)
{
    grid.SetItemText(1, 1, u"old");
    grid.SetFocusCell(1, 1);
    grid.SetFocus();
    TypeText(&grid, u"ab");
    ASSERT_TRUE(grid.IsEditing());
    grid.SetItemState(1, 1, Grid::StateSelected);
    grid.SetItemBkColour(1, 1, Rgb(255, 0, 0));
    grid.SetItemState(1, 1, 0);
    TypeText(&grid, u"c");
    SendKey(&grid, Key::Return);
    Application::ProcessPending();
    EXPECT_EQ(grid.GetItemText(1, 1), u"abc");
}

TEST_F(GridFixture, RefusedTextLeavesTheOldTextAndTheCellUnmodified)
{
    grid.SetItemText(2, 2, u"keep");
    TypeInto(2, 2, u"bad");
    EXPECT_EQ(grid.GetItemText(2, 2), u"keep");
    EXPECT_FALSE(grid.GetItemState(2, 2) & Grid::StateModified);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "end 2,2 bad refused");
}

TEST_F(GridFixture, ReadOnlyCellsHeaderCellsAndANonEditableGridTakeNoInput)
{
    grid.SetItemState(1, 1, Grid::StateReadOnly);
    EXPECT_FALSE(grid.EditCell(1, 1));
    EXPECT_FALSE(grid.EditCell(0, 1));
    EXPECT_FALSE(grid.EditCell(1, 0));
    EXPECT_TRUE(grid.EditCell(1, 2));
    grid.EndEditing(false);
    grid.SetEditable(false);
    EXPECT_FALSE(grid.EditCell(1, 2));
    TypeInto(1, 2, u"7");
    EXPECT_EQ(grid.GetItemText(1, 2), u"");
    grid.SetEditable(true);
    TypeInto(1, 2, u"7");
    EXPECT_EQ(grid.GetItemText(1, 2), u"7");
}

TEST_F(GridFixture, TextLimitAndNumericFilterCutTheTypedText)
{
    grid.SetItemTextLimit(1, 1, 3);
    TypeInto(1, 1, u"abcdef");
    EXPECT_EQ(grid.GetItemText(1, 1), u"abc");
    grid.SetCellKind(1, 2, Grid::CellKind::Numeric);
    TypeInto(1, 2, u"1x2.5e3");
    EXPECT_EQ(grid.GetItemText(1, 2), u"12.5e3");
}

TEST_F(GridFixture, StateBitsAndColours)
{
    grid.SetItemState(2, 1, Grid::StateSelected | Grid::StateReadOnly);
    EXPECT_EQ(grid.GetItemState(2, 1) & 0x8A, Grid::StateSelected | Grid::StateReadOnly);
    grid.SetItemState(2, 1, 0);
    EXPECT_EQ(grid.GetItemState(2, 1) & 0x8A, 0u);
    EXPECT_TRUE(grid.GetItemState(0, 1) & Grid::StateFixed);

    EXPECT_EQ(grid.GetItemBkColour(1, 1), Grid::DefaultBkColour());
    EXPECT_EQ(grid.GetItemBkColour(0, 1), Grid::FixedBkColour());
    grid.SetItemBkColour(1, 1, Rgb(255, 0, 0));
    grid.SetItemFgColour(0, 0, Rgb(255, 0, 0));
    EXPECT_EQ(grid.GetItemBkColour(1, 1), Rgb(255, 0, 0));
    EXPECT_EQ(grid.GetItemFgColour(0, 0), Rgb(255, 0, 0));
    grid.ClearItemColours(1, 1);
    EXPECT_EQ(grid.GetItemBkColour(1, 1), Grid::DefaultBkColour());
}

TEST_F(GridFixture, RowsInsertDeleteAndAppendKeepTheHeaderRows)
{
    grid.SetItemText(1, 1, u"a");
    grid.SetItemText(2, 1, u"b");
    EXPECT_EQ(grid.InsertRow({}, 2), 2);
    EXPECT_EQ(grid.GetItemText(3, 1), u"b");
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.InsertRow({}, 0), -1); // among the header rows
    EXPECT_EQ(grid.InsertRow({}, 9), -1);
    EXPECT_EQ(grid.InsertRow(u"5"), 5);
    EXPECT_EQ(grid.GetItemText(5, 0), u"5");
    EXPECT_FALSE(grid.DeleteRow(0));
    EXPECT_TRUE(grid.DeleteRow(1));
    EXPECT_EQ(grid.GetItemText(2, 1), u"b");
    grid.DeleteNonFixedRows();
    EXPECT_EQ(grid.GetRowCount(), 1);
    // New cells of an appended row are plain editable text cells.
    EXPECT_EQ(grid.InsertRow(), 1);
    EXPECT_EQ(grid.GetItemBkColour(1, 1), Grid::DefaultBkColour());
    EXPECT_TRUE(grid.EditCell(1, 1));
}

TEST_F(GridFixture, FocusCellMovesOutOfTheHeadersAndScrollsIntoView)
{
    grid.SetRowCount(200);
    Point p = grid.SetFocusCell(0, 0);
    EXPECT_EQ(p, (Point{1, 1}));
    EXPECT_FALSE(grid.IsCellVisible(150, 1));
    grid.SetFocusCell(150, 2);
    grid.EnsureVisible(150, 2);
    Application::ProcessPending();
    EXPECT_TRUE(grid.IsCellVisible(150, 2));
    EXPECT_EQ(grid.GetFocusRow(), 150);
    EXPECT_EQ(grid.GetFocusColumn(), 2);
    // Setting the focus cell in code tells nobody; keys moving it do.
    EXPECT_TRUE(log.empty());
    grid.SetFocus();
    SendKey(&grid, Key::Down);
    EXPECT_EQ(log, (std::vector<std::string>{"sel 151,2"}));
}

TEST_F(GridFixture, HeaderRowAndColumnStayInPlaceWhileTheTableScrolls)
{
    grid.SetRowCount(200);
    grid.SetItemBkColour(0, 1, Rgb(0, 0, 255));
    grid.SetItemBkColour(150, 0, Rgb(0, 255, 0));
    grid.SetFocusCell(150, 1);
    grid.EnsureVisible(150, 1);
    Application::ProcessPending();
    EXPECT_TRUE(grid.IsCellVisible(0, 1));
    EXPECT_TRUE(grid.IsCellVisible(150, 0));
    EXPECT_FALSE(grid.IsCellVisible(1, 1));

    // What shows: the header cell (0, 1) at the top, the number cell of
    // row 150 at the left, beside the data cell (150, 1).
    OsTempFolder folder;
    const std::string png = folder.Path("grid_scrolled.png");
    ASSERT_TRUE(SaveScreenshot(grid, png));
    Image shot;
    ASSERT_TRUE(shot.LoadFromFile(png));
    const Rect data = grid.GetCellRect(150, 1);
    const int headerHeight = grid.GetRowHeight(0);
    const int numberWidth = grid.GetColumnWidth(0);
    EXPECT_EQ(shot.Pixel(data.left + data.Width() / 2, 2 + headerHeight / 2), Rgb(0, 0, 255));
    EXPECT_EQ(shot.Pixel(2 + numberWidth / 2, data.top + data.Height() / 2), Rgb(0, 255, 0));

    // Scrolling back up to a data row brings it out from under the header.
    grid.EnsureVisible(5, 1);
    Application::ProcessPending();
    EXPECT_TRUE(grid.IsCellVisible(5, 1));
}

TEST_F(GridFixture, ColumnWidthsFormatsKindsAndChecks)
{
    grid.SetColumnWidth(1, 77);
    grid.SetColumnWidth(2, 0);
    EXPECT_EQ(grid.GetColumnWidth(1), 77);
    EXPECT_EQ(grid.GetColumnWidth(2), 0);
    EXPECT_GT(grid.GetTextExtent(u"X").cx, 0);

    const unsigned header = Grid::FormatCenter | Grid::FormatWordBreak | Grid::FormatEditControl;
    grid.SetItemFormat(0, 1, header);
    EXPECT_EQ(grid.GetItemFormat(0, 1), header);

    grid.SetCellKind(1, 1, Grid::CellKind::Check);
    EXPECT_TRUE(grid.SetCheck(1, 1, true));
    EXPECT_TRUE(grid.GetCheck(1, 1));
    EXPECT_FALSE(grid.SetCheck(1, 2, true)); // not a check cell
    EXPECT_FALSE(grid.GetCheck(1, 2));

    grid.SetCellKind(2, 1, Grid::CellKind::Combo);
    grid.SetComboOptions(2, 1, {u"N2", u"Ar"});
    EXPECT_EQ(grid.GetComboOptions(2, 1), (std::vector<std::u16string>{u"N2", u"Ar"}));
    TypeInto(2, 1, u"Kr");
    EXPECT_EQ(grid.GetItemText(2, 1), u"Kr");
}

TEST(GridLifetime, TheGridMayGoBeforeOrAfterItsParent)
{
    {
        Window top;
        ASSERT_TRUE(top.CreateTopLevel(u"grid", Rect::FromSize(0, 0, 200, 100)));
        auto* grid = new Grid;
        ASSERT_TRUE(grid->Create(&top, 1, Rect::FromSize(0, 0, 200, 100)));
        grid->SetColumnCount(2);
        grid->SetRowCount(2);
        top.Destroy();
        EXPECT_FALSE(grid->IsCreated());
        EXPECT_EQ(grid->GetRowCount(), 0);
        delete grid;
    }
    {
        Window top;
        ASSERT_TRUE(top.CreateTopLevel(u"grid", Rect::FromSize(0, 0, 200, 100)));
        Grid grid;
        ASSERT_TRUE(grid.Create(&top, 1, Rect::FromSize(0, 0, 200, 100)));
        grid.SetColumnCount(2);
        grid.SetRowCount(2);
        grid.EditCell(1, 1);
    }
}

} // namespace

} // namespace grid_control_test

namespace grid_control_test_headers {

using namespace plat;

// A heading of several lines makes its header row tall enough for all of
// them; data rows and one-line headings keep their height.
TEST(GridHeaders, AHeadingOfSeveralLinesGrowsItsHeaderRow)
{
    Window top;
    ASSERT_TRUE(top.CreateTopLevel(u"grid", Rect::FromSize(0, 0, 400, 300)));
    Grid grid;
    ASSERT_TRUE(grid.Create(&top, 100, Rect::FromSize(0, 0, 400, 300)));
    grid.SetColumnCount(3);
    grid.SetRowCount(3);
    grid.SetItemText(0, 1, u"Heading before the header rows");
    grid.SetItemText(0, 2, u"Three\nline\nheading");
    grid.SetFixedRowCount(1);
    const int dataHeight = grid.GetRowHeight(2);
    const int lineHeight = grid.GetTextExtent(u"Hg").cy;
    EXPECT_GE(grid.GetRowHeight(0), 3 * lineHeight);
    grid.SetItemText(2, 1, u"Data\nrow");
    EXPECT_EQ(grid.GetRowHeight(2), dataHeight);
    // A later heading of more lines grows the row again; fewer lines keep it.
    grid.SetItemText(0, 1, u"A\nfour\nline\nheading");
    const int four = grid.GetRowHeight(0);
    EXPECT_GE(four, 4 * lineHeight);
    grid.SetItemText(0, 1, u"One line");
    EXPECT_EQ(grid.GetRowHeight(0), four);
}

} // namespace grid_control_test_headers
