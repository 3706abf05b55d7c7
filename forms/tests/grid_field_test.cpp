#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/CMMBaseView.h"
#include "forms/CMMGridField.h"
#include "platform/app/Application.h"
#include "platform/window/Input.h"
#include "platform/window/Window.h"

namespace grid_field_test {

namespace {

// A view whose window holds a placeholder control 100 for the grid.
struct TestView : CMMBaseView {
    plat::Window wnd;
    plat::Window placeholder;
    std::vector<std::string> log;
    plat::Window* GetWnd() override { return wnd.IsCreated() ? &wnd : nullptr; }
    void ShowMessage(const CStr& text) override { log.push_back("message " + text.ToUtf8()); }
    void OnFieldError(CMMField*) override { log.push_back("error"); }
    void OnFieldErrorCleared(CMMField*) override { log.push_back("cleared"); }
};

// Refuses the text "bad".
struct CheckedGrid : CMMGridField {
    using CMMGridField::CMMGridField;
    bool ValidateCellText(int, int, const CStr& text) override { return !text.EqualsText(u"bad"); }
};

struct GridField : ::testing::Test {
    TestView view;
    CheckedGrid grid{100};

    void SetUp() override
    {
        ASSERT_TRUE(view.wnd.CreateTopLevel(u"view", plat::Rect::FromSize(0, 0, 400, 300)));
        ASSERT_TRUE(view.placeholder.CreateChild(&view.wnd, 100, plat::Rect::FromSize(10, 10, 380, 280)));
        view.wnd.Show();
        ASSERT_TRUE(grid.Attach(&view));
        grid.SetColumnCount(3);
        grid.SetRowCount(3);
    }
    void Type(int row, int column, const std::u16string& text)
    {
        grid.SetFocusCell(row, column);
        grid.plat::Grid::SetFocus();
        plat::TypeText(&grid, text);
        plat::SendKey(&grid, plat::Key::Return);
        plat::Application::ProcessPending();
    }
};

TEST_F(GridField, AttachTakesThePlaceOfTheControlWithOneHeaderRowAndNumberColumn)
{
    EXPECT_EQ(view.wnd.GetDlgItem(100), static_cast<plat::Window*>(static_cast<plat::Grid*>(&grid)));
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    EXPECT_EQ(grid.GetColumnUnit(), grid.GetTextExtent(u"X").cx);
    EXPECT_EQ(grid.GetColumnWidth(0), grid.GetColumnUnit());
    EXPECT_EQ(grid.GetItemText(0, 0), u"");
}

TEST_F(GridField, AnInvalidEntryStaysRedWithTheErrorMarkUntilMended)
{
    Type(1, 1, u"bad");
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(grid.GetItemText(1, 1), u"bad");
    EXPECT_EQ(grid.GetItemBkColour(1, 1), plat::Rgb(255, 0, 0));
    EXPECT_TRUE(grid.HasError());
    EXPECT_EQ(grid.GetItemText(0, 0), u"X");
    EXPECT_EQ(grid.GetItemFgColour(0, 0), plat::Rgb(255, 0, 0));
    EXPECT_NE(std::find(view.log.begin(), view.log.end(), "error"), view.log.end());
    EXPECT_TRUE(view.IsModified());

    view.log.clear();
    Type(1, 1, u"good");
    EXPECT_EQ(grid.GetItemText(1, 1), u"good");
    EXPECT_EQ(grid.GetItemBkColour(1, 1), plat::Grid::DefaultBkColour());
    EXPECT_FALSE(grid.HasError());
    EXPECT_EQ(grid.GetItemText(0, 0), u"");
    EXPECT_NE(std::find(view.log.begin(), view.log.end(), "cleared"), view.log.end());
}

TEST_F(GridField, SelectingACellRemembersItAndShowsTheColumnHint)
{
    grid.SetColumnInfo(2, std::make_unique<CMMBaseColumnInfo>(2, CStr(u"P"), CStr(u"Pressure hint")));
    grid.plat::Grid::SetFocus();
    plat::Application::ProcessPending();
    view.log.clear();
    grid.SelectCell(2, 2);
    EXPECT_EQ(grid.GetRememberedRow(), 2);
    EXPECT_EQ(grid.GetRememberedColumn(), 2);
    EXPECT_TRUE(grid.GetItemState(2, 2) & plat::Grid::StateSelected);
    EXPECT_EQ(view.log, (std::vector<std::string>{"message Pressure hint"}));
    EXPECT_TRUE(grid.DeleteGridColumn(2));
    EXPECT_EQ(grid.FindColumnInfo(2), nullptr);
}

} // namespace

} // namespace grid_field_test
