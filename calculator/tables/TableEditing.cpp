// The Edit menu's table commands and the keys, mouse and in-place editor
// of the table windows.
#include "calculator/tables/TableEditing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/Preferences.h"
#include "calculator/substance/BorrowedSubstance.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/RowCalculation.h"
#include "calculator/tables/TableTexts.h"
#include "platform/os/Text.h"
#include "platform/window/Clipboard.h"

namespace praxol {

// Set on each key down in the editor and read by EditorKeyPress for the character that follows: 1
// turns the keypad's point into a comma when DecimalComma is on.
int16_t KeypadDecimal = 0;

// With no handler set the key is reported as not handled, so the editor works before Wire has run.
bool TableEditBox::OnKeyDown(int key, bool shift, bool control, bool alt)
{
    return onKeyDown ? onKeyDown(key, shift, control, alt) : false;
}

bool TableEditBox::OnChar(char16_t ch) { return onKeyPress ? onKeyPress(ch) : false; }

// The base class finishes its own focus handling first, because the handler may hide this editor
// and calculate the table.
void TableEditBox::OnKillFocus(plat::Window* next)
{
    plat::Edit::OnKillFocus(next);
    if (onLostFocus)
        onLostFocus();
}

// Gives the focus cell and the corner opposite to it. With rows 2 to 5 selected and the focus in
// row 5, row is 5 and rowSel is 2; callers must therefore expect rowSel below row, and likewise
// for the columns.
void PropertyGrid::Corners(int& row, int& col, int& rowSel, int& colSel) const
{
    row = grid.GetFocusRow();
    col = grid.GetFocusColumn();
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    grid.GetSelectedRange(r1, c1, r2, c2);
    // The answer for a block without the focus cell: a block of that one cell.
    rowSel = row;
    colSel = col;
    // The focus cell is one corner of the selected block; a block that does
    // not hold it is an old one.
    if (row >= r1 && row <= r2 && col >= c1 && col <= c2) {
        rowSel = row == r1 ? r2 : r1;
        colSel = col == c1 ? c2 : c1;
    }
}

// The counterpart of Corners: the focus goes to the first corner, so that Corners can tell it from
// the opposite one afterwards.
void PropertyGrid::SetCorners(int row, int col, int rowSel, int colSel)
{
    grid.SetFocusCell(row, col);
    grid.SetSelectedRange(row, col, rowSel, colSel);
}

namespace TableEditing {

namespace {
namespace editing {

// Empty until SetReadDataDialog is called; ReadData then shows a note instead.
std::function<void()> g_readData;
std::function<void(int)> g_columnFormat;
// The editor's loss of focus while a commit key hides it does not end the entry twice.
bool g_committing = false;

// The bounds are checked before the lookup, so a table or column out of range counts as no comment
// column.
bool Comment(int16_t table, int column)
{
    if (table < 1 || table > MaxTables || column < 0 || column > MaxPropertyCodes)
        return false;
    return GeneralCode::IsCommentColumn(Tables[static_cast<size_t>(table)].columnProperty[static_cast<size_t>(column)]) !=
           0;
}

// GridKeyPress and DeleteSelection pair this with Comment, since the comment columns of a fixed
// table still take entries. A table number out of range counts as not fixed.
bool Fixed(int16_t table) { return table >= 1 && table <= MaxTables && std::as_const(Tables)[static_cast<size_t>(table)].fixed != 0; }

// The table of the window handling an event becomes the current table.
void Select(PropertyGrid& w)
{
    // The order matters: the general choice of the active table comes first, and the window that
    // has the event then overrides it if its slot is in use.
    PropertyCode::SelectActiveTable();
    if (Tables[static_cast<size_t>(w.slot)].inUse)
        CurrentTable = w.slot;
}

// The window of the current table, for the menu commands.
PropertyGrid* CurrentWindow()
{
    // Returns null when there is no table in use, and the commands that call this then do nothing.
    PropertyCode::SelectActiveTable();
    if (CurrentTable < 1 || CurrentTable > MaxTables || !Tables[static_cast<size_t>(CurrentTable)].inUse)
        return nullptr;
    return TableWindow(CurrentTable);
}

// Column 0 of grid2 holds the status of a row. An empty status or -1 means no message; a text that
// does not begin with a number reads as 0 and so counts as one.
bool HasMessage(const PropertyGrid& w, int row)
{
    const std::string& status = w.grid2.Text(row, 0);
    return !status.empty() && std::strtod(status.c_str(), nullptr) != -1;
}

// Row `to` takes every cell of row `from` in both grids; its italics follow its message.
void CopyRow(PropertyGrid& w, int from, int to)
{
    // Read before the loop, which starts at column 0 and so overwrites the status of the target
    // row.
    const bool before = HasMessage(w, to);
    for (int c = 0; c < w.Cols(); ++c) {
        w.SetText(to, c, w.Text(from, c));
        w.grid2.SetText(to, c, w.grid2.Text(from, c));
    }
    const bool after = HasMessage(w, to);
    // Italics are touched when the old or the new content has a message: a new one sets them, and
    // an old one that is gone clears them.
    if (after || before)
        for (int c = 1; c < w.Cols(); ++c)
            w.grid.SetItemItalic(to, c, after);
}

// Puts the in-place editor over the focus cell. EditRow and EditColumn remember where the entry
// began, for EndEntry. EditColumn comes from CurrentColumn, so the caller must have set that from
// the focus, as GridKeyPress does.
void ShowEditor(PropertyGrid& w, const std::string& text)
{
    const int row = w.grid.GetFocusRow(), col = w.grid.GetFocusColumn();
    plat::Rect r = w.grid.GetCellRect(row, col);
    // A little narrower and lower than the cell, so its lines stay visible.
    r.right = std::max(r.left + 1, r.right - 1);
    r.bottom = std::max(r.top + 1, r.bottom - 1);
    w.textEdt.SetFont(w.grid.GetFont());
    w.textEdt.Move(r);
    w.textEdt.SetText(plat::Utf8ToUtf16(text));
    w.textEdt.Show();
    w.textEdt.SetFocus();
    // The caret goes behind the text, so typing continues it. The length is counted after the
    // conversion to UTF-16: a degree sign is two bytes in UTF-8 but one position here.
    const int end = static_cast<int>(plat::Utf8ToUtf16(text).size());
    w.textEdt.SetSel(end, end);
    EditRow = static_cast<int16_t>(row);
    EditColumn = CurrentColumn;
}

bool EditorVisible(const PropertyGrid& w) { return w.textEdt.IsCreated() && w.textEdt.IsShownFlag(); }

void HideEditor(PropertyGrid& w)
{
    if (!w.textEdt.IsCreated())
        return;
    // Hiding the focused editor would pass the focus on along the focus
    // chain, and the grid takes that as a Tab to its next cell: the grid
    // gets the focus first, without ending the entry a second time.
    if (w.textEdt.HasFocus()) {
        // The old value is restored rather than cleared, because callers such as EditorKeyPress
        // have set the flag themselves and still need it after this returns.
        const bool committing = g_committing;
        g_committing = true;
        w.grid.SetFocus();
        g_committing = committing;
    }
    w.textEdt.Show(false);
}

std::string EditorText(const PropertyGrid& w) { return plat::Utf16ToUtf8(w.textEdt.GetText()); }

// Shows the mean of the selected block in a note. A single cell is left out, so the divisor is at
// least 2; each cell of the block adds to it, whatever the cell holds.
void AverageOfSelection(PropertyGrid& w)
{
    int row = 0, col = 0, rowSel = 0, colSel = 0;
    w.Corners(row, col, rowSel, colSel);
    if (row == rowSel && col == colSel)
        return;
    double sum = 0;
    long long count = 0;
    for (int r = std::min(row, rowSel); r <= std::max(row, rowSel); ++r)
        for (int c = std::min(col, colSel); c <= std::max(col, colSel); ++c) {
            sum += Library::ParseNumber(w.Text(r, c));
            ++count;
        }
    ShowNote(Format(Message(TableText::Average), Library::FormatNumber(sum / static_cast<double>(count), DefaultDigits)));
}

bool MouseDown(PropertyGrid& w, int row, int column, int button, bool doubleClick)
{
    // A press inside the grid: the release that follows is its own, not the
    // end of a resize of the window.
    w.skipNextMouseUp = 0;
    Select(w);
    CurrentColumn = static_cast<int16_t>(w.grid.GetFocusColumn());
    // With -1 EndEntry leaves the focus on its cell instead of stepping on to the next one.
    LastEditKey = -1;
    // A double click acts like the space bar: the editor opens with the text the cell already has.
    if (doubleClick && button == 1) {
        CurrentColumn = static_cast<int16_t>(w.grid.GetFocusColumn());
        GridKeyPress(w, u' ');
        return true;
    }
    if (button == 2) {
        // The right button averages the selected block and leaves it selected.
        if (row >= 1)
            AverageOfSelection(w);
        return true;
    }
    (void)column;
    return false;
}

bool MouseUp(PropertyGrid& w, int row, int column, int button)
{
    // The mark serves for one release and is then cleared, so the next click works as usual.
    if (w.skipNextMouseUp) {
        w.skipNextMouseUp = 0;
        return false;
    }
    Select(w);
    // A right click on a heading opens the column format. The table is calculated afterwards
    // unless it is fixed; column 0 has no values to calculate.
    if (button == 2 && row == 0 && column >= 0) {
        if (g_columnFormat)
            g_columnFormat(column);
        if (column >= 1) {
            CalcAllRows = -1;
            if (!Fixed(w.slot))
                PropertyCode::CalcTableRow();
        }
        return true;
    }
    if (button == 1 && column == 0 && row >= 0) {
        // A click on a row number shows the message kept for that row in grid2; an empty status
        // and -1 show nothing.
        const std::string& message = w.grid2.Text(row, 0);
        if (!message.empty() && Library::ParseNumber(message) != -1)
            ShowNote(message);
        w.grid.SetFocus();
        return true;
    }
    return false;
}

void NextCell(PropertyGrid& w)
{
    const int last = w.Cols() - 1;
    int col = w.grid.GetFocusColumn();
    const int row = w.grid.GetFocusRow();
    // From the last column the focus goes to column 1 before NextTableRow moves on, so the next
    // row starts at its first value.
    if (col >= last) {
        w.grid.SetFocusCell(row, 1);
        PropertyCode::NextTableRow();
    } else {
        w.grid.SetFocusCell(row, col + 1);
    }
    col = w.grid.GetFocusColumn();
    w.grid.SetSelectedRange(w.grid.GetFocusRow(), col, w.grid.GetFocusRow(), col);
    // The column to the right is scrolled into view first and the focus column last, so the focus
    // cell wins when both do not fit.
    w.grid.EnsureVisible(w.grid.GetFocusRow(), std::min(col + 1, last));
    w.grid.EnsureVisible(w.grid.GetFocusRow(), col);
    LastEditKey = 9;
}

// Steps left, and from column 1 to the last column of the row above. Row 1 has no data row above
// it, so there (1, 1) goes to the last column of row 1.
void PreviousCell(PropertyGrid& w)
{
    const int last = w.Cols() - 1;
    const int col = w.grid.GetFocusColumn();
    int row = w.grid.GetFocusRow();
    if (col <= 1) {
        if (row > 1)
            --row;
        w.grid.SetFocusCell(row, last);
    } else {
        w.grid.SetFocusCell(row, col - 1);
    }
    w.grid.SetSelectedRange(w.grid.GetFocusRow(), w.grid.GetFocusColumn(), w.grid.GetFocusRow(),
                            w.grid.GetFocusColumn());
    w.grid.EnsureVisible(w.grid.GetFocusRow(), w.grid.GetFocusColumn());
    LastEditKey = 10;
}

// Empties the selected block, then ends it as an entry so that the table is calculated again. In a
// fixed table this is allowed from a comment column.
void DeleteSelection(PropertyGrid& w)
{
    if (Fixed(w.slot) && !Comment(w.slot, CurrentColumn))
        return;
    int row = 0, col = 0, rowSel = 0, colSel = 0;
    w.Corners(row, col, rowSel, colSel);
    if (row < 1 || col < 1)
        return;
    // The walk runs from the focus cell to the opposite corner in whichever direction that lies:
    // from (5, 3) to (2, 1) it takes rows 5, 4, 3, 2 and columns 3, 2, 1. The end is tested after
    // the work, so a single cell is handled too.
    const int rowStep = rowSel >= row ? 1 : -1, colStep = colSel >= col ? 1 : -1;
    for (int r = row;; r += rowStep) {
        for (int c = col;; c += colStep) {
            w.SetText(r, c, {});
            EditRow = static_cast<int16_t>(r);
            EditColumn = static_cast<int16_t>(c);
            if (c == colSel)
                break;
        }
        PropertyCode::ClearCalculatedRow(r, CurrentColumn);
        if (r == rowSel)
            break;
    }
    LastEditKey = 1;
    EndEntry(w);
}

} // namespace editing
} // namespace
using namespace editing;

void SetReadDataDialog(std::function<void()> dialog) { g_readData = std::move(dialog); }
void SetColumnFormatDialog(std::function<void(int)> dialog) { g_columnFormat = std::move(dialog); }

// Builds tab-separated text from a block whose corners may come in either order. With CopyHeaders
// three heading lines go first, which Paste recognises and drops again.
std::string CopiedText(const PropertyGrid& w, int r1, int c1, int r2, int c2)
{
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 > c2)
        std::swap(c1, c2);
    std::string text;
    if (CopyHeaders) {
        for (int16_t n = 1; n <= 3; ++n) {
            for (int c = c1; c <= c2; ++c) {
                std::string full, line;
                GeneralCode::GetHeaderLine(w.slot, static_cast<int16_t>(c), n, full, line);
                text += line;
                if (c < c2)
                    text += '\t';
            }
            text += "\r\n";
        }
    }
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            text += w.Text(r, c);
            if (c < c2)
                text += '\t';
        }
        // There is no line end after the last row: Paste takes one as a step to the next row and
        // would append a row at the bottom of the table.
        if (r < r2)
            text += "\r\n";
    }
    return text;
}

void CopyTableData(bool all)
{
    PropertyGrid* w = CurrentWindow();
    if (!w)
        return;
    // The whole table means the data alone, without the heading row 0 and the row numbers in
    // column 0.
    int r1 = 1, c1 = 1, r2 = w->Rows() - 1, c2 = w->Cols() - 1;
    if (!all)
        w->Corners(r1, c1, r2, c2);
    plat::SetClipboardText(plat::Utf8ToUtf16(CopiedText(*w, r1, c1, r2, c2)));
}

// Spreads the clipboard text over the cells from the focus cell on, adding rows as needed, and
// calculates once at the end.
void Paste()
{
    // Cleared first, so that the note at the end speaks of warnings from this paste.
    WarningRowsPending = 0;
    PropertyGrid* w = CurrentWindow();
    if (!w)
        return;
    const TableState& t = Tables[static_cast<size_t>(CurrentTable)];
    // A focus on the headings or row numbers is taken as the first data row or column.
    int row = std::max(1, w->grid.GetFocusRow());
    int col = std::max(1, w->grid.GetFocusColumn());
    const int r0 = row, c0 = col;
    if (t.fixed == 1 && !Comment(CurrentTable, c0)) {
        ShowNote(Message(TableText::CannotPasteFixed));
        return;
    }
    w->grid2.row = row;
    w->grid2.col = col;
    std::string text = plat::Utf16ToUtf8(plat::GetClipboardTextCrLf());
    // A heading block as Copy writes it: the lines up to one that begins
    // with "(" (a units line) are headings.
    {
        size_t p = text.find("\r\n");
        size_t pos = p == std::string::npos ? std::string::npos : p + 2;
        // The units may stand on the second or the third line. In "T, p" followed by "(K), (MPa)"
        // the second line begins with "(", and both lines are removed.
        if (pos != std::string::npos && (pos >= text.size() || text[pos] != '(')) {
            p = text.find("\r\n", pos);
            pos = p == std::string::npos ? std::string::npos : p + 2;
        }
        if (pos != std::string::npos && pos < text.size() && text[pos] == '(') {
            const size_t end = text.find("\r\n", pos);
            if (end != std::string::npos) {
                text.erase(0, end + 2);
                // When the units stood on the second line, a third heading line holding just tabs
                // can be left. Its tabs go here and its line end below; if nothing but tabs
                // remains, the text becomes empty.
                text.erase(0, text.find_first_not_of('\t') == std::string::npos ? text.size()
                                                                                  : text.find_first_not_of('\t'));
                if (text.rfind("\r\n", 0) == 0)
                    text.erase(0, 2);
            }
        }
    }
    // Trims spaces but not tabs, since a leading tab stands for an empty first cell and must keep
    // its place.
    auto trim = [](std::string s) {
        const size_t a = s.find_first_not_of(' ');
        if (a == std::string::npos)
            return std::string();
        return s.substr(a, s.find_last_not_of(' ') - a + 1);
    };
    // Row and col are captured by reference, so this writes to the current cell as the loop moves
    // on. Both grids get the value.
    auto put = [&](const std::string& value) {
        w->SetText(row, col, value);
        w->grid2.SetText(row, col, value);
    };
    // A row is cleaned once, before the first value of its line goes in, so
    // that every value of the line stays.
    bool lineStart = true;
    do {
        // Whichever separator comes first decides. Pasting 1, tab, 2, line end, 3 at (2, 1) puts 1
        // in (2, 1) and 2 in (2, 2), then goes back to the starting column and puts 3 in (3, 1).
        const size_t tab = text.find('\t'), cr = text.find('\r');
        CurrentColumn = static_cast<int16_t>(col);
        if (lineStart)
            PropertyCode::ClearCalculatedRow(row, CurrentColumn);
        lineStart = false;
        w->grid2.SetText(row, 0, "0");
        if (tab != std::string::npos && (cr == std::string::npos || tab < cr)) {
            put(text.substr(0, tab));
            text.erase(0, tab + 1);
            if (col < w->Cols() - 1)
                ++col;
        } else if (cr != std::string::npos) {
            put(trim(text.substr(0, cr)));
            text = trim(text.substr(cr + 1));
            if (!text.empty() && text[0] == '\n')
                text = trim(text.substr(1));
            // The row is appended before the step down, so that the next value has a row to go
            // into.
            if (w->Rows() == row + 1)
                PropertyCode::AppendTableRow();
            ++row;
            col = c0;
            lineStart = true;
        } else {
            put(text);
            text.clear();
        }
        w->grid2.row = row;
        w->grid2.col = col;
    } while (!text.empty());
    CalcAllRows = -1;
    PropertyCode::CalcTableRow();
    // The window is looked up again after the calculation, and its size checked, before the focus
    // returns to where the paste began.
    if (PropertyGrid* again = TableWindow(w->slot); again && again->Rows() > r0 && again->Cols() > c0) {
        again->SetCorners(r0, c0, r0, c0);
        again->grid2.row = r0;
        again->grid2.col = c0;
    }
    if (WarningRowsPending == 1 && !IgnoreWarningMessages) {
        ShowNote(Message(TableText::ItalicWarnings));
        WarningRowsPending = 0;
    }
}

void ReadData()
{
    if (CurrentTable < 1 || CurrentTable > MaxTables || !Tables[static_cast<size_t>(CurrentTable)].inUse)
        return;
    if (Tables[static_cast<size_t>(CurrentTable)].fixed != 0) {
        ShowNote(Message(TableText::CannotPasteFixed));
        return;
    }
    // An empty name means that no file was chosen.
    ChosenFileName = GeneralCode::ChooseFile("*.*", "", GeneralCode::ChooseMode::Open);
    if (ChosenFileName.empty())
        return;
    if (g_readData) {
        // The named object lasts until g_readData returns, so the substance stays borrowed while
        // the dialog runs.
        const BorrowedSubstance borrowed(CurrentTable);
        g_readData();
    } else
        ShowNote(Message(TableText::ReadDataLater));
}

void SelectAll()
{
    PropertyGrid* w = CurrentWindow();
    // Without at least one data row and one data column there is nothing to select.
    if (!w || w->Rows() < 2 || w->Cols() < 2)
        return;
    w->SetCorners(1, 1, w->Rows() - 1, w->Cols() - 1);
}

void InsertRow()
{
    PropertyGrid* w = CurrentWindow();
    if (!w)
        return;
    const int c0 = w->grid.GetFocusColumn(), r = w->grid.GetFocusRow();
    if (r < 1)
        return;
    w->SetRows(w->Rows() + 1);
    // Rows move down from the bottom up, so that none is overwritten before it is copied.
    // Inserting at row 2 of rows 1 to 4 copies 4 to 5, 3 to 4 and 2 to 3, and row 2 is then
    // emptied.
    for (int a = w->Rows() - 1; a >= r + 1; --a)
        CopyRow(*w, a - 1, a);
    for (int c = 0; c < w->Cols(); ++c) {
        w->SetText(r, c, {});
        w->grid2.SetText(r, c, {});
        w->grid.SetItemItalic(r, c, false);
    }
    w->SetCorners(r, c0, r, c0);
    w->grid.SetFocus();
}

void DeleteRow()
{
    PropertyGrid* w = CurrentWindow();
    if (!w)
        return;
    int row = 0, col = 0, rowSel = 0, colSel = 0;
    w->Corners(row, col, rowSel, colSel);
    // The selection may run upwards: with the focus in row 5 and the other corner in row 3, r is 3
    // and n is 3.
    const int c0 = col, r = std::min(row, rowSel), n = std::abs(rowSel - row) + 1;
    if (r < 1)
        return;
    if (PromptDeleteRow && !AskYesNo(Message(TableText::DeleteRows)))
        return;
    // The rows below the block move up by n. With 10 grid rows, r = 3 and n = 3, rows 6 to 9 go to
    // 3 to 6, and cutting the grid to 7 rows removes the leftovers.
    for (int i = r; i <= w->Rows() - n - 1; ++i)
        CopyRow(*w, i + n, i);
    if (w->Rows() - n > 1) {
        w->SetRows(w->Rows() - n);
    } else {
        // A table keeps the heading row and one data row, so deleting the last data leaves row 1
        // with empty cells.
        w->SetRows(2);
        for (int c = 1; c < w->Cols(); ++c) {
            w->SetText(1, c, {});
            w->grid2.SetText(1, c, {});
        }
    }
    const int at = r < w->Rows() - 1 ? r : w->Rows() - 1;
    w->SetCorners(at, c0, at, c0);
    w->grid.SetFocus();
}

bool GridKeyDown(PropertyGrid& w, int key, bool shift, bool control, bool alt)
{
    Select(w);
    CurrentColumn = static_cast<int16_t>(w.grid.GetFocusColumn());
    if (key == plat::Key::Tab && !control && !alt) {
        if (shift)
            PreviousCell(w);
        else
            NextCell(w);
        return true;
    }
    if (key == plat::Key::Delete && !shift && !control && !alt) {
        DeleteSelection(w);
        return true;
    }
    if (key == plat::Key::Insert && control && !shift && !alt) {
        CopyTableData(false);
        return true;
    }
    if (key == plat::Key::Insert && shift && !control && !alt) {
        Paste();
        return true;
    }
    // Moving by arrow key gives up the column that EndEntry would otherwise return to after a
    // finished row.
    if (key == plat::Key::Up || key == plat::Key::Down)
        ReturnColumn = 0;
    return false;
}

// Returns true for keys that are dealt with or swallowed. In a fixed table typing is swallowed
// outside the comment columns.
bool GridKeyPress(PropertyGrid& w, char16_t k)
{
    Select(w);
    if (CurrentTable == 0)
        return false;
    CurrentColumn = static_cast<int16_t>(w.grid.GetFocusColumn());
    if (Fixed(w.slot) && !Comment(w.slot, CurrentColumn))
        return true;
    // The row numbers and the headings take no typing.
    if (CurrentColumn < 1 || w.grid.GetFocusRow() < 1)
        return true;
    if (k == u'\r') {
        // On the last row a new one is appended first, so that NextTableRow has somewhere to go.
        if (w.grid.GetFocusRow() == w.Rows() - 1)
            PropertyCode::AppendTableRow();
        PropertyCode::NextTableRow();
        return true;
    }
    if (k == u' ') {
        ShowEditor(w, w.Text(w.grid.GetFocusRow(), w.grid.GetFocusColumn()));
        return true;
    }
    // A printable character starts a new entry that replaces the text: typing 5 opens the editor
    // with "5", while the space above keeps the old text.
    if (k >= 33 && k <= 127) {
        ShowEditor(w, std::string(1, static_cast<char>(k)));
        return true;
    }
    return false;
}

// Turns the keys that end an entry into the codes EditorKeyPress and EndEntry tell apart: 2 for
// up, 13 for down and Return, 27 for Escape.
bool EditorKeyDown(PropertyGrid& w, int key)
{
    KeypadDecimal = key == plat::Key::Decimal && DecimalComma ? 1 : 0;
    if (key == plat::Key::Up)
        return EditorKeyPress(w, 2);
    if (key == plat::Key::Down || key == plat::Key::Return)
        return EditorKeyPress(w, 13);
    if (key == plat::Key::Escape)
        return EditorKeyPress(w, 27);
    if (key == plat::Key::Tab) {
        // Tab leaves the editor for the grid, which ends the entry.
        LastEditKey = 9;
        // The flag keeps the loss of focus from ending the entry; it is ended below, once, if the
        // editor is still open.
        g_committing = true;
        w.grid.SetFocus();
        g_committing = false;
        if (EditorVisible(w))
            EndEntry(w);
        return true;
    }
    return false;
}

bool EditorKeyPress(PropertyGrid& w, char16_t k)
{
    LastEditKey = static_cast<int16_t>(k);
    if (k == 2 || k == 13 || k == 27) {
        // With the editor already hidden the entry is over, and the key is swallowed without a
        // second calculation.
        if (!EditorVisible(w))
            return true;
        Select(w);
        // The cell is noted before the editor is hidden and NextTableRow moves the focus, so the
        // text goes where it was typed.
        const int row = w.grid.GetFocusRow(), col = w.grid.GetFocusColumn();
        g_committing = true;
        w.SetText(row, col, EditorText(w));
        // Text in a comment column goes into grid2 as well, as Paste does for its values.
        if (Comment(w.slot, col))
            w.grid2.SetText(row, col, EditorText(w));
        HideEditor(w);
        if (k == 13) {
            if (row == w.Rows() - 1)
                PropertyCode::AppendTableRow();
            PropertyCode::NextTableRow();
        }
        w.grid.SetFocus();
        g_committing = false;
        EndEntry(w);
        return true;
    }
    // The typed point is swallowed and a comma inserted in its place, so that keypad numbers
    // follow the decimal sign in use.
    if (k == u'.' && KeypadDecimal) {
        w.textEdt.ReplaceSel(u",");
        return true;
    }
    return false;
}

// Closes an entry in this order: store the editor's text, clear the results of the edited row,
// calculate, then place the focus according to LastEditKey and whether a row was processed.
void EndEntry(PropertyGrid& w)
{
    Select(w);
    if (EditorVisible(w)) {
        w.SetText(w.grid.GetFocusRow(), w.grid.GetFocusColumn(), EditorText(w));
        g_committing = true;
        HideEditor(w);
        g_committing = false;
    }
    if (!Fixed(w.slot) && w.Rows() >= 2) {
        // The focus cell is kept from before the calculation, so that it can be restored when no
        // row was processed.
        const int r0 = w.grid.GetFocusRow();
        // Rows may have gone since the entry began, so EditRow is brought back into the data rows.
        if (EditRow >= w.Rows())
            EditRow = static_cast<int16_t>(w.Rows() - 1);
        if (EditRow < 1)
            EditRow = 1;
        // Text in a comment column does not affect results, and the last row is still being filled
        // in, so neither clears a row here.
        if (!Comment(w.slot, CurrentColumn) && EditRow != w.Rows() - 1) {
            PropertyCode::ClearCalculatedRow(EditRow, EditColumn);
            CalcAllRows = -1;
        }
        const int c0 = w.grid.GetFocusColumn();
        if (EditRow < w.grid2.Rows())
            w.grid2.SetText(EditRow, 0, {});
        PropertyCode::CalcTableRow();
        // The focus is placed only if this window still belongs to the table after the
        // calculation.
        if (PropertyGrid* again = TableWindow(w.slot); again == &w && w.Rows() >= 2) {
            if (LastEditKey > 0 && RowProcessed) {
                if (LastEditKey != 2) {
                    // Return has already moved down in EditorKeyPress, so a second step would skip
                    // a row.
                    if (LastEditKey != 13)
                        PropertyCode::NextTableRow();
                    // ReturnColumn holds for one finished row of the table it was set for, and is
                    // cleared either way.
                    if (ReturnColumn != 0 && ReturnTable == w.slot) {
                        w.grid.SetFocusCell(w.grid.GetFocusRow(), ReturnColumn);
                    }
                    ReturnColumn = 0;
                }
            } else {
                w.grid.SetFocusCell(std::min(r0, w.Rows() - 1), c0);
                // A key such as Tab steps right, and from the last column to column 1: with 5 grid
                // columns, 2 goes to 3 and 4 goes to 1. The codes listed here leave the focus
                // where it is.
                if (LastEditKey != -1 && LastEditKey != 1 && LastEditKey != 2 && LastEditKey != 13 &&
                    LastEditKey != 27) {
                    const int col = w.grid.GetFocusColumn();
                    w.grid.SetFocusCell(w.grid.GetFocusRow(), col < w.Cols() - 1 ? col + 1 : 1);
                }
            }
            // Up moves one row higher whether or not a row was processed, but not into the
            // headings.
            if (LastEditKey == 2 && w.grid.GetFocusRow() > 1)
                w.grid.SetFocusCell(w.grid.GetFocusRow() - 1, w.grid.GetFocusColumn());
            const int fr = w.grid.GetFocusRow(), fc = w.grid.GetFocusColumn();
            w.grid.SetSelectedRange(fr, fc, fr, fc);
        }
    }
    LastEditKey = 9;
}

// Connects the window's grid and editor to the functions above. The handlers hold w by reference,
// so w must stay at its address for as long as they can be called.
void Wire(PropertyGrid& w)
{
    w.grid.SetRangeSelection(true);
    w.grid.onKeyDown = [&w](int key, bool shift, bool control, bool alt) {
        return GridKeyDown(w, key, shift, control, alt);
    };
    w.grid.onKeyPress = [&w](char16_t ch) { return GridKeyPress(w, ch); };
    w.grid.onCellMouseDown = [&w](int row, int column, int button, bool doubleClick) {
        return MouseDown(w, row, column, button, doubleClick);
    };
    w.grid.onCellMouseUp = [&w](int row, int column, int button, bool, plat::Point) {
        return MouseUp(w, row, column, button);
    };
    w.grid.onLeaveCell = [&w](int row, int column) {
        w.skipNextMouseUp = 0;
        // Leaving a cell with the editor open stores the text in the cell being left, without a
        // calculation.
        if (CurrentTable > 0 && EditorVisible(w)) {
            w.SetText(row, column, EditorText(w));
            HideEditor(w);
        }
    };
    w.grid.onSelChanged = [&w](int, int) { w.skipNextMouseUp = 0; };
    // The handlers are set once the editor exists. If it cannot be created, EditorVisible stays
    // false and the code that depends on it is skipped.
    if (w.textEdt.Create(&w.grid, plat::ControlKind::Edit, 101, u"", {0, 0, 10, 10}, "hidden")) {
        w.textEdt.onKeyDown = [&w](int key, bool, bool, bool) { return EditorKeyDown(w, key); };
        w.textEdt.onKeyPress = [&w](char16_t ch) { return EditorKeyPress(w, ch); };
        w.textEdt.onLostFocus = [&w] {
            if (!g_committing && EditorVisible(w))
                EndEntry(w);
        };
    }
}

} // namespace TableEditing

} // namespace praxol
