#pragma once
// The table windows' editing: the Edit menu's commands on the current
// table (copy, paste, read from a file, select all, insert and delete rows),
// and the keys, mouse and in-place editor of a table window.

#include <cstdint>
#include <functional>
#include <string>

namespace praxol {

class PropertyGrid;

// The key pressed last in a table window's editor was the keypad's decimal
// key while the user's numbers take a decimal comma: its period types a comma.
extern int16_t KeypadDecimal;

namespace TableEditing {

// The Edit menu's table commands.
void CopyTableData(bool all);
void Paste();
void ReadData();
void SelectAll();
void InsertRow();
void DeleteRow();

// The text Copy puts on the clipboard for the block of rows r1..r2 and
// columns c1..c2 of table window w (headings first when CopyHeaders is set).
std::string CopiedText(const PropertyGrid& w, int r1, int c1, int r2, int c2);

// Connects a new table window's grid and editor to the handlers below.
void Wire(PropertyGrid& w);
// The handlers (tests drive them as the platform does).
bool GridKeyDown(PropertyGrid& w, int key, bool shift, bool control, bool alt);
bool GridKeyPress(PropertyGrid& w, char16_t k);
bool EditorKeyDown(PropertyGrid& w, int key);
bool EditorKeyPress(PropertyGrid& w, char16_t k);
// The end of an entry (the editor's loss of focus; also after Delete).
void EndEntry(PropertyGrid& w);

// What later parts of the table windows plug in: "Read Data from File"'s
// dialog (shown for the chosen file) and the column-options dialog of a
// column (0 the row-number column).
void SetReadDataDialog(std::function<void()> dialog);
void SetColumnFormatDialog(std::function<void(int column)> dialog);

} // namespace TableEditing

} // namespace praxol
