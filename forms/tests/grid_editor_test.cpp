/*
 * Exercises a table editor over a grid: row limits and their buttons, typed numbers, status-line
 * messages, clearing with a question, and committing. Table fills the grid, TestView stands in for
 * the form and logs messages, and Make joins the two, so nearly every fixture test calls it first.
 * An edit goes from the typed text through ValidateEdit to the cell's value and error kind, and
 * the cell's colour and the logged message tell the outcome. Two countings meet: the table counts
 * data rows and columns from 0, while the grid has headings at row 0 and column 0, so data cell
 * 0,1 is grid cell 1,2.
 */
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "forms/CMMColumnInfo.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMGridSubEditor.h"
#include "forms/tests/FormsFixture.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CLogger.h"
#include "foundation/CUserMessage.h"
#include "platform/window/Input.h"
#include "platform/window/MessageBox.h"
#include "foundation/tests/GermanNumbers.h"

namespace grid_editor_test {

using namespace formstest;

namespace {

struct TestView : CMMBaseView {
    plat::Window wnd;
    std::vector<std::string> log;
    // Null until the window is created, so callers can tell a view that has no window yet.
    plat::Window* GetWnd() override { return wnd.IsCreated() ? &wnd : nullptr; }
    void ShowMessage(const CStr& text) override { log.push_back("message " + text.ToUtf8()); }
};

// A table of two columns: a text column and a numeric column over a
// formatter of 0 to 100 with one decimal.
struct Table : CMMGridSubEditor {
    // The 100 is the id of the control the grid attaches to; Make and the form template below both
    // provide one with that id.
    Table(CMMBaseView* view, int rows) : CMMGridSubEditor(view, 100), rows(rows) {}
    int rows;
    // Six characters with one decimal: 20 is shown as "  20.0". The column info gets a pointer to
    // it, so it lives in the table and not in FillGrid.
    TFormatter<double> formatter{0, 100, 0, {6, 1}, {6, 1}};
    std::vector<std::string> changes;
    void FillGrid() override
    {
        AddColumn(u"Name", 10, u"The name");
        AddColumn(u"Value", 8);
        // Replaces the plain column info that AddColumn made for grid column 2. The hint's %min
        // and %max become the formatter's limits, giving "From    0.0 to  100.0".
        GetGrid()->SetColumnInfo(2, std::make_unique<CMMColumnInfo<double>>(2, CStr(u"Value"),
                                                                             CStr(u"From %min to %max"), &formatter));
        AddRows(rows);
        // Runs over the rows really added, which can be fewer than asked for when a maximum is
        // set.
        for (int r = 0; r < GetDataRowCount(); ++r) {
            // SetGridCellText counts with the headings and SetNumericCell without, so r + 1, 1 and
            // r, 1 are neighbours in one row. Row 2 gets the letter c and the number 20.
            SetGridCellText(r + 1, 1, CStr(std::u16string(1, char16_t(u'a' + r))));
            SetNumericCell<double>(r, 1, r * 10.0);
        }
    }
    // Refusing the word "bad" gives the tests a way to reach error kind 6.
    bool CheckCellValue(int, int, const CStr& text) override { return !text.EqualsText(u"bad"); }
    // Row and column arrive as data indices, so an edit of grid cell 1,2 is logged as 0,1.
    void OnCellChanged(int row, int column, const CStr& text) override
    {
        changes.push_back(std::to_string(row) + "," + std::to_string(column) + "=" + text.ToUtf8());
    }
};

class GridEditor : public ::testing::Test {
protected:
    TestView view;
    Table* table = nullptr;
    CMMButtonField *insert = nullptr, *remove = nullptr, *clear = nullptr, *append = nullptr;

    // Puts back the point as decimal sign, whatever locale an earlier test chose; the expected
    // texts depend on it.
    void SetUp() override { SetAllFormatterLocales(std::locale::classic()); }
    // A maximum of 0 sets no upper limit: Make(3, 0, 0) yields three rows and takes more.
    void Make(int rows, int minimum, int maximum)
    {
        ASSERT_TRUE(view.wnd.CreateTopLevel(u"view", plat::Rect::FromSize(0, 0, 500, 340)));
        // The grid attaches to a control that is already there, so a plain child window with id
        // 100 is put in place. Detach separates it from the local object, whose end must not take
        // the child window along.
        plat::Window placeholder;
        ASSERT_TRUE(placeholder.CreateChild(&view.wnd, 100, plat::Rect::FromSize(10, 10, 480, 260)));
        placeholder.Detach();
        table = new Table(&view, rows);
        // Set before the fields attach, so the limits are in force when the table fills.
        table->SetRowLimits(minimum, maximum);
        ASSERT_TRUE(view.AttachFields());
        insert = new CMMButtonField(&view, plat::Rect::FromSize(10, 280, 60, 24), 0, u"Insert", 201, 0);
        remove = new CMMButtonField(&view, plat::Rect::FromSize(80, 280, 60, 24), 0, u"Delete", 202, 0);
        clear = new CMMButtonField(&view, plat::Rect::FromSize(150, 280, 60, 24), 0, u"Clear", 203, 0);
        append = new CMMButtonField(&view, plat::Rect::FromSize(220, 280, 60, 24), 0, u"Append", 204, 0);
        table->AttachButtons(insert, remove, clear, append);
        view.wnd.Show();
        Pump();
    }
    void TearDown() override
    {
        // The hook may capture locals of the test body, which are gone by now, and a test that
        // ended early on a failed ASSERT has not cleared it itself.
        plat::SetMessageBoxHook(nullptr);
        // Still null when Make stopped before creating the table; deleting null does nothing.
        delete table;
    }
    CMMGridField& Grid() { return *table->GetGrid(); }
    // Takes data indices and selects the grid cell one further in both directions. The grid gets
    // the focus first, so the selection happens in a focused grid.
    void Focus(int row, int column)
    {
        Grid().plat::Grid::SetFocus();
        Pump();
        Grid().SelectCell(row + 1, column + 1);
    }
    std::vector<std::u16string> Column1()
    {
        std::vector<std::u16string> v;
        for (int r = 0; r < table->GetDataRowCount(); ++r)
            v.push_back(table->GetCellText(r, 0).Text());
        return v;
    }
};

} // namespace

TEST_F(GridEditor, RowsAreNumberedInFiveCharactersAndColumnsSetUp)
{
    Make(3, 0, 0);
    EXPECT_EQ(Grid().GetColumnCount(), 3);
    EXPECT_EQ(Grid().GetItemText(1, 0), u"    1");
    EXPECT_EQ(Grid().GetItemText(3, 0), u"    3");
    EXPECT_EQ(Grid().GetItemText(0, 1), u"Name");
    EXPECT_EQ(Grid().GetColumnWidth(1), 10 * Grid().GetColumnUnit());
    EXPECT_EQ(Grid().FindColumnInfo(1)->GetHint().ToUtf8(), "The name");
    // The limits pass through the column's formatter, which is where the padding blanks come from.
    EXPECT_EQ(Grid().FindColumnInfo(2)->GetHint().ToUtf8(), "From    0.0 to  100.0");
    EXPECT_EQ(table->GetCellText(2, 1).ToUtf8(), "  20.0");
    EXPECT_EQ(Grid().GetItemTextLimit(1, 2), 7); // format A width + 1
}

TEST_F(GridEditor, AtTheMaximumInsertAndAppendAreDisabledAndDoNothing)
{
    Make(5, 0, 5);
    Focus(2, 0);
    EXPECT_FALSE(insert->IsEnabled());
    EXPECT_FALSE(append->IsEnabled());
    EXPECT_TRUE(remove->IsEnabled());
    EXPECT_TRUE(clear->IsEnabled());
    // Called directly, past the disabled buttons: the handlers keep to the maximum themselves and
    // do not rely on the button state.
    table->OnInsertClicked(nullptr);
    table->OnAppendClicked(nullptr);
    EXPECT_EQ(table->GetDataRowCount(), 5);
    // AddRows keeps to the maximum as well.
    table->AddRows(3);
    EXPECT_EQ(table->GetDataRowCount(), 5);
}

TEST_F(GridEditor, AtTheMinimumDeleteIsDisabledAndDoesNothing)
{
    Make(1, 1, 0);
    Focus(0, 0);
    EXPECT_FALSE(remove->IsEnabled());
    table->OnDeleteClicked(nullptr);
    EXPECT_EQ(table->GetDataRowCount(), 1);
}

TEST_F(GridEditor, DeletingSelectsTheRowThatTookThePlaceOrTheNewLast)
{
    Make(4, 0, 0);
    // Data row 3 is the last of four. Nothing can move up into its place, so the selection goes to
    // the new last row, 2.
    Focus(3, 0);
    remove->Click();
    Pump();
    EXPECT_EQ(Column1(), (std::vector<std::u16string>{u"a", u"b", u"c"}));
    EXPECT_EQ(table->GetFocusRow(), 2);
    EXPECT_EQ(Grid().GetItemText(3, 0), u"    3");

    // Deleting b moves c up into data row 1, which stays selected. The column does not stay: it
    // goes from 1 back to 0.
    Focus(1, 1);
    remove->Click();
    Pump();
    EXPECT_EQ(Column1(), (std::vector<std::u16string>{u"a", u"c"}));
    EXPECT_EQ(table->GetFocusRow(), 1); // the row that moved up
    EXPECT_EQ(table->GetFocusColumn(), 0); // the start column
    // Two rows of two cells are left; the deleted rows leave no cell objects behind.
    EXPECT_EQ(Grid().GetProgramCellCount(), 4);
}

TEST_F(GridEditor, InsertAndAppendAddEmptyNumberedRows)
{
    Make(2, 0, 0);
    EXPECT_TRUE(table->InsertRow(0)); // at data row 0
    EXPECT_FALSE(table->InsertRow(7)); // the grid refuses a place past the end
    // Takes the row added above out again, so the buttons start from a and b.
    table->DeleteRow(0);
    Focus(1, 0);
    // The new row takes the place of the focus row 1 and pushes b down, whereas Append below adds
    // after the last row.
    insert->Click();
    Pump();
    EXPECT_EQ(Column1(), (std::vector<std::u16string>{u"a", u"", u"b"}));
    EXPECT_EQ(table->GetFocusRow(), 1);
    append->Click();
    Pump();
    EXPECT_EQ(table->GetDataRowCount(), 4);
    EXPECT_EQ(Grid().GetItemText(4, 0), u"    4");
    EXPECT_EQ(table->GetFocusRow(), 3);
}

TEST_F(GridEditor, NumericCellsCheckWhatIsEnteredByKind)
{
    Make(2, 0, 0);
    struct Case {
        std::u16string text;
        bool valid;
        int kind;
    };
    // Kind 4 is a text that is no number, 1 an empty one and 2 a number outside the limits. 100.04
    // lies above 100 but is accepted; at the column's one decimal it is 100.0.
    const Case cases[] = {{u"12a", false, 4}, {u"", false, 1}, {u"250", false, 2}, {u"100.04", true, 0},
                          {u" 42.5 ", true, 0}};
    auto* cell = dynamic_cast<CMMNumericGridCell<double>*>(Grid().GetProgramCell(1, 2));
    ASSERT_NE(cell, nullptr);
    // The cases build on each other: 100.04 follows the refused 250, so its pass also shows that
    // the colour and the grid's error flag are taken back.
    for (const Case& c : cases) {
        Grid().SetItemText(1, 2, c.text);
        EXPECT_EQ(Grid().ValidateEdit(1, 2, c.text), c.valid) << CStr(c.text).ToUtf8();
        EXPECT_EQ(cell->errorKind, c.kind) << CStr(c.text).ToUtf8();
        EXPECT_EQ(Grid().GetItemBkColour(1, 2), c.valid ? plat::Grid::DefaultBkColour() : plat::Rgb(255, 0, 0));
        EXPECT_EQ(Grid().HasError(), !c.valid);
    }
    EXPECT_EQ(cell->value, 42.5);
    EXPECT_EQ(Grid().GetItemText(1, 2), u"  42.5"); // reformatted after the edit
    // Refused by the table editor: kind 6 on a text cell's check.
    auto* text = Grid().GetProgramCell(1, 1);
    Grid().SetItemText(1, 1, u"bad");
    EXPECT_FALSE(Grid().ValidateEdit(1, 1, u"bad"));
    EXPECT_EQ(text->errorKind, 6);
    // The corner cell, where row and column headings meet, shows the X for a grid in error.
    EXPECT_EQ(Grid().GetItemText(0, 0), u"X");
}

TEST_F(GridEditor, EmptyMeansZeroAcceptsAnEmptyTextAndShowsZeroEmpty)
{
    Make(1, 0, 0);
    // The last argument turns on the reading of empty as zero; without it an empty text is error
    // kind 1, as in the test before.
    auto* cell = table->SetNumericCell<double>(0, 1, 0.0, true);
    EXPECT_EQ(Grid().GetItemText(1, 2), u"");
    // Moved away from 0 first, so that an edit which wrote nothing would be noticed.
    cell->value = 3;
    Grid().SetItemText(1, 2, u"");
    EXPECT_TRUE(Grid().ValidateEdit(1, 2, u""));
    EXPECT_EQ(cell->value, 0);
    EXPECT_EQ(cell->errorKind, 0);
    EXPECT_EQ(Grid().GetItemText(1, 2), u"");
}

TEST_F(GridEditor, TypingIntoANumericCellDropsLettersAndCommitsTheValue)
{
    Make(1, 0, 0);
    Focus(0, 1);
    Grid().EditCell(1, 2);
    Pump();
    // The x is not taken, so the editor holds 75, which lies within the limits.
    plat::TypeText(plat::Window::GetFocus(), u"7x5");
    plat::SendKey(plat::Window::GetFocus(), plat::Key::Return);
    Pump();
    auto* cell = dynamic_cast<CMMNumericGridCell<double>*>(Grid().GetProgramCell(1, 2));
    EXPECT_EQ(cell->value, 75);
    EXPECT_EQ(Grid().GetItemText(1, 2), u"  75.0");
    // The change is reported with the reformatted text, not with the 75 as typed.
    EXPECT_EQ(table->changes.back(), "0,1=  75.0");
    EXPECT_TRUE(view.IsModified());
}

// A number typed into a cell is read by the same rule as in a field, in
// every locale: nothing typed is dropped, a grouping sign counts only
// between groups of three digits, a blank after the number is no matter,
// and a text that is no number marks the cell and changes nothing.
TEST_F(GridEditor, ANumberTypedIntoACellIsReadByOneRuleInEveryLocale)
{
    // In the English list 0,15 fails because two digits, not three, follow the comma. In the
    // German one the roles are swapped: 12,5 reads as 12.5, and 1.0 fails at its point.
    const TypedNumber english[] = {{u"0,15", false, 0}, {u"12.5 ", true, 12.5}, {u"1,0", false, 0}, {u"-0", true, 0}};
    const TypedNumber german[] = {{u"0.15", false, 0}, {u"12,5 ", true, 12.5}, {u"1.0", false, 0}};
    Make(1, 0, 0);
    auto* cell = dynamic_cast<CMMNumericGridCell<double>*>(Grid().GetProgramCell(1, 2));
    ASSERT_NE(cell, nullptr);
    ForEachTypedNumber(english, german, [&](const TypedNumber& c) {
        // No case types a 7, so finding it afterwards proves that a refused text wrote nothing.
        cell->value = 7;
        cell->Reformat(Grid(), 1, 2);
        Focus(0, 1);
        Grid().EditCell(1, 2);
        Pump();
        plat::Window* editor = plat::Window::GetFocus();
        ASSERT_NE(editor, nullptr);
        // End and then Home with the selection extended mark the whole old text, so what is typed
        // replaces it.
        plat::SendKey(editor, plat::Key::End);
        plat::SendKey(editor, plat::Key::Home, true);
        plat::TypeText(editor, c.typed);
        EXPECT_EQ(editor->GetText(), c.typed); // every key stays
        plat::SendKey(editor, plat::Key::Return);
        Pump();
        ASSERT_FALSE(view.log.empty());
        if (c.reads) {
            EXPECT_EQ(cell->errorKind, 0);
            EXPECT_EQ(cell->value, c.value);
            EXPECT_EQ(Grid().GetItemBkColour(1, 2), plat::Grid::DefaultBkColour());
            // Searching backwards from position 0 can match only at the start, so this tests the
            // prefix. The limits that follow are written differently in each locale.
            EXPECT_EQ(view.log.back().rfind("message From ", 0), 0u) << view.log.back(); // the column's hint
        } else {
            EXPECT_EQ(cell->errorKind, 4);
            EXPECT_EQ(cell->value, 7);
            EXPECT_EQ(Grid().GetItemBkColour(1, 2), plat::Rgb(255, 0, 0));
            // Not the range: the text is no number at all.
            EXPECT_EQ(view.log.back(), "message The value is not a number as this locale writes numbers.");
        }
        // Closes an editor that a refused text may have left open, so the next case starts from a
        // cell at rest.
        Grid().EndEditing(false);
        Pump();
    });
}

// The status line says why a cell is in error: a number outside the
// column's limits gives the limits, also when the cell is come back to; a
// cell mended gives the column's hint again.
TEST_F(GridEditor, ACellInErrorSaysWhyOnTheStatusLine)
{
    Make(2, 0, 0);
    // Edits a cell as a user would: focus, open the editor, replace the text, press Return. The
    // row is a data row. A failed ASSERT leaves only the lambda, not the test.
    auto type = [&](int row, const char16_t* text) {
        Focus(row, 1);
        Grid().EditCell(row + 1, 2);
        Pump();
        plat::Window* editor = plat::Window::GetFocus();
        ASSERT_NE(editor, nullptr);
        plat::SendKey(editor, plat::Key::End);
        plat::SendKey(editor, plat::Key::Home, true);
        plat::TypeText(editor, text);
        plat::SendKey(editor, plat::Key::Return);
        Pump();
    };
    // The limits stand here without padding, while the hint keeps them at six characters; the two
    // messages are told apart by that as well as by their words.
    const std::string range = "message The value is outside the range from 0.0 to 100.0.";
    type(0, u"150");
    EXPECT_EQ(Grid().GetItemBkColour(1, 2), plat::Rgb(255, 0, 0));
    ASSERT_FALSE(view.log.empty());
    EXPECT_EQ(view.log.back(), range);
    Focus(1, 1);
    EXPECT_EQ(view.log.back(), "message From    0.0 to  100.0");
    Focus(0, 1);
    EXPECT_EQ(view.log.back(), range);
    type(0, u"50");
    EXPECT_EQ(Grid().GetItemBkColour(1, 2), plat::Grid::DefaultBkColour());
    EXPECT_EQ(view.log.back(), "message From    0.0 to  100.0");
}

TEST_F(GridEditor, AUnitNotificationReformatsAndMarksValuesOutsideNewLimits)
{
    Make(2, 0, 0);
    // The column gets a formatter of narrower limits: its cells take it.
    static TFormatter<double> narrow(0, 5, 0, {6, 1}, {6, 1}, CUnitsList(Pressure_T::Instance()));
    // The heading has a placeholder too: %Unit becomes the unit label of the formatter.
    Grid().SetColumnInfo(2, std::make_unique<CMMColumnInfo<double>>(2, CStr(u"P (%Unit)"), CStr(u"%Unit"), &narrow));
    // Names the unit that is current anyway, so no unit changes. The call serves to make the cells
    // take the new formatter and be checked again: row 1 holds 0 and passes, row 2 holds 10.
    CBaseUnitsNotify::NotifyUnitChanged(Pressure_T::Instance(), GetBaseUnits().GetCurrentUnit(Pressure_T::Instance()));
    auto* cell = dynamic_cast<CMMNumericGridCell<double>*>(Grid().GetProgramCell(2, 2));
    EXPECT_EQ(cell->errorKind, 2); // 10 lies outside 0 to 5
    EXPECT_EQ(Grid().GetItemBkColour(2, 2), plat::Rgb(255, 0, 0));
    EXPECT_EQ(Grid().GetItemText(0, 2), u"P (" + narrow.GetUnitsLabel().Text() + u")");
    EXPECT_EQ(dynamic_cast<CMMNumericGridCell<double>*>(Grid().GetProgramCell(1, 2))->errorKind, 0);
}

TEST_F(GridEditor, ClearingAsksFirstAndNoLeavesEveryRow)
{
    Make(3, 0, 0);
    std::vector<std::u16string> asked;
    plat::MsgAnswer answer = plat::MsgAnswer::No;
    // The answer is captured by reference, so assigning Yes further down changes what the same
    // hook replies.
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& r) {
        asked.push_back(r.text);
        return answer;
    });
    ASSERT_TRUE(CUserMessage::OpenLog()); // questions reach the user once the log is open
    asked.clear();                         // what earlier tests left queued
    Focus(1, 0);
    clear->Click();
    Pump();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], CStr(2568).Text());
    EXPECT_EQ(table->GetDataRowCount(), 3);
    answer = plat::MsgAnswer::Yes;
    clear->Click();
    Pump();
    EXPECT_EQ(table->GetDataRowCount(), 0);
    EXPECT_EQ(Grid().GetProgramCellCount(), 0);
    EXPECT_FALSE(Grid().HasError());
    EXPECT_FALSE(clear->IsEnabled());
    plat::SetMessageBoxHook(nullptr);
    CLogger::Get().Reset();
}

TEST_F(GridEditor, ClearingWithStartColumnMinusTwoSelectsTheLastFocusColumn)
{
    Make(3, 0, 0);
    // With -2 the column focused last is used instead of a fixed start column. GetLastFocusColumn
    // counts the heading column, so data column 1 is 2 there.
    table->SetStartColumn(-2);
    plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::MsgAnswer::Yes; });
    ASSERT_TRUE(CUserMessage::OpenLog());
    Focus(1, 1);
    ASSERT_EQ(Grid().GetLastFocusColumn(), 2);
    // The grid's own cursor has moved to the name column since.
    Grid().plat::Grid::SetFocusCell(2, 1);
    // Emptied here, so that the front entry is the first message the clearing itself causes.
    view.log.clear();
    table->OnClearClicked(nullptr);
    Pump();
    EXPECT_EQ(table->GetDataRowCount(), 0);
    // Before the rows went, the last focus row was selected at the last
    // focus column, which showed that column's hint (not the name column's,
    // where the grid's cursor was).
    ASSERT_FALSE(view.log.empty());
    EXPECT_EQ(view.log.front(), "message From    0.0 to  100.0");
    plat::SetMessageBoxHook(nullptr);
    CLogger::Get().Reset();
}

TEST_F(GridEditor, DeletingTheOnlyRowCommitsTheChange)
{
    Make(1, 0, 0);
    Focus(0, 0);
    // Set by hand, so finding the flag cleared afterwards proves a commit, even with no row left
    // to select.
    Grid().SetModified(true);
    ASSERT_TRUE(remove->IsEnabled());
    remove->Click();
    Pump();
    EXPECT_EQ(table->GetDataRowCount(), 0);
    // Committed: the data loses the row as the grid did.
    EXPECT_FALSE(Grid().IsModified());
}

TEST_F(GridEditor, AnEditCommitsOnlyThroughASubEditor)
{
    Make(2, 0, 0);
    // A grid field of its own, without a sub-editor.
    plat::Window placeholder;
    ASSERT_TRUE(placeholder.CreateChild(&view.wnd, 110, plat::Rect::FromSize(10, 300, 200, 30)));
    placeholder.Detach();
    auto* lone = new CMMGridField(110);
    view.AddField(lone);
    ASSERT_TRUE(lone->Attach(&view));
    lone->SetRowCount(3);
    lone->SetColumnCount(3);
    // The flag is set by hand for both grids; the one that commits loses it, the other keeps it.
    lone->SetModified(true);
    EXPECT_TRUE(lone->ValidateEdit(1, 1, u"text"));
    EXPECT_TRUE(lone->IsModified());   // not committed
    // Through the sub-editor a valid edit is committed.
    Grid().SetModified(true);
    EXPECT_TRUE(Grid().ValidateEdit(1, 1, u"x"));
    EXPECT_FALSE(Grid().IsModified());
}

TEST_F(GridEditor, ReadOnlyGreysTheColumnsAndDisablesTheButtons)
{
    Make(2, 0, 0);
    Focus(0, 0);
    table->SetReadOnly(true);
    for (auto* b : {insert, remove, clear, append})
        EXPECT_FALSE(b->IsEnabled());
    // The state is a set of bits, so only the read-only one is tested. A read-only column takes on
    // the colour of the fixed cells.
    EXPECT_TRUE(Grid().GetItemState(1, 1) & plat::Grid::StateReadOnly);
    EXPECT_EQ(Grid().GetItemBkColour(2, 2), plat::Grid::FixedBkColour());
    EXPECT_FALSE(Grid().IsEditable());
    table->SetReadOnly(false);
    EXPECT_FALSE(Grid().GetItemState(1, 1) & plat::Grid::StateReadOnly);
    EXPECT_TRUE(insert->IsEnabled());
}

TEST_F(GridEditor, CheckCellsAndCreationByClassName)
{
    Make(1, 0, 3);
    // Only data row 0 exists, so checking row 2 adds two rows and reaches the maximum of 3
    // exactly. Row 0 stays unchecked.
    table->SetCellCheck(2, 0, true); // grows the rows within the maximum
    EXPECT_EQ(table->GetDataRowCount(), 3);
    EXPECT_TRUE(table->IsCellChecked(2, 0));
    EXPECT_FALSE(table->IsCellChecked(0, 0));
    table->SetCellCheck(2, 0, false);
    EXPECT_FALSE(table->IsCellChecked(2, 0));

    EXPECT_STREQ(CreateGridCellByName("CMMGridCellCombo")->GetClassName(), "CMMGridCellCombo");
    EXPECT_NE(CreateGridCellByName("CMMBaseGridCell"), nullptr);
    EXPECT_EQ(CreateGridCellByName("Unknown"), nullptr);
    auto field = CreateGridFieldByName("CMMGridField", 7);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetControlId(), 7u);
}

namespace {
// The ids 100, 201 and 202 must match those the table and its buttons are built with. There is no
// control for Clear or Append, hence the two null buttons in the test.
const char* const GridTemplate = R"(
dialog 990720 "Table" size 240 160 flags popup sysmenu
  control grid 100 "" 5 5 230 120 flags tabstop
  control button 201 "Insert" 5 130 40 14 flags tabstop
  control button 202 "Delete" 50 130 40 14 flags tabstop
  control button 1 "OK" 185 130 50 14 flags default tabstop
end
)";

// Refers to the template by its id alone, so the text above must be loaded before the form is
// opened.
struct TableForm : CMMFormDialog {
    TableForm() : CMMFormDialog(nullptr, 990720) {}
};
} // namespace

TEST(GridEditorInForm, TheFormOwnsTheTableAndClosesWithTheGridFocused)
{
    LoadTemplates();
    std::string error;
    ASSERT_TRUE(plat::res::LoadText(GridTemplate, &error)) << error;
    SetAllFormatterLocales(std::locale::classic());
    auto* form = new TableForm;
    auto* table = new Table(form, 2); // the form deletes it
    // Starting from two rows, a maximum of 4 leaves room for the one insert below.
    table->SetRowLimits(1, 4);
    auto* insert = new CMMButtonField(201);
    auto* remove = new CMMButtonField(202);
    // Unlike in Make, the buttons are attached before any window exists; they get their controls
    // when the form is created.
    table->AttachButtons(insert, remove, nullptr, nullptr);
    EXPECT_EQ(form->FindField(201), insert); // the buttons became fields of the view
    ASSERT_TRUE(form->CreateModeless(&MainFrame()));
    EXPECT_EQ(table->GetDataRowCount(), 2);
    table->GetGrid()->plat::Grid::SetFocus();
    Pump();
    table->GetGrid()->SelectCell(1, 1);
    EXPECT_TRUE(insert->IsEnabled());
    insert->Click();
    Pump();
    EXPECT_EQ(table->GetDataRowCount(), 3);
    // From here on the pointers to the form, the table and the buttons are dangling, so nothing
    // below may use them.
    form->Destroy(); // deletes the form, its table, then its fields
    Pump();
}

} // namespace grid_editor_test
