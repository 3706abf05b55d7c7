#pragma once
// The grid control: a table of cells with fixed header rows and columns at
// the top and left, cells by kind (text, combo, check, numeric), per-cell
// state bits, colours, text limits and formats, a focus cell, and in-place
// editing whose result the owner may refuse.
//
// The cells live in a model of their own: texts are kept compactly and only
// the cells in view are asked for their text and look, so a grid of
// hundreds of thousands of rows costs little more than its texts.
//
// Indices are grid indices: row 0 .. GetFixedRowCount()-1 are header rows,
// column 0 .. GetFixedColumnCount()-1 header columns. Header cells scroll
// with the table and are never edited or selected.
//
// Hooks: override the virtual operations, or set the std::function
// callbacks (the base virtual operations call them). The grid also tells
// its parent of a focus-cell change with OnCommand(id, Notify::SelChange).

#include <functional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/Window.h"

namespace plat {

class Grid : public Window {
public:
    // Cell state bits.
    static constexpr unsigned StateFocused = 0x01;
    static constexpr unsigned StateSelected = 0x02;
    static constexpr unsigned StateFixed = 0x04;
    static constexpr unsigned StateReadOnly = 0x08;
    static constexpr unsigned StateModified = 0x80;

    // Text format bits of a cell (the usual draw-text values).
    static constexpr unsigned FormatLeft = 0x00;
    static constexpr unsigned FormatCenter = 0x01;
    static constexpr unsigned FormatRight = 0x02;
    static constexpr unsigned FormatVCenter = 0x04;
    static constexpr unsigned FormatBottom = 0x08;
    static constexpr unsigned FormatWordBreak = 0x10;
    static constexpr unsigned FormatSingleLine = 0x20;
    static constexpr unsigned FormatEditControl = 0x2000;

    enum class CellKind { Text, Combo, Check, Numeric };

    Grid();
    ~Grid() override;

    bool Create(Window* parent, int id, const Rect& rect, bool visible = true);
    // Takes over a placeholder "grid" control of a dialog template.
    bool AttachTo(Window* parent, int controlId);

    // --- shape ----------------------------------------------------------
    bool SetRowCount(int rows);
    // Room for `rows` rows made at once, for a grid that will grow to them
    // in steps (the row count stays).
    void ReserveRows(int rows);
    bool SetColumnCount(int columns);
    int GetRowCount() const;
    int GetColumnCount() const;
    bool SetFixedRowCount(int rows);        // also grows the row count to it
    bool SetFixedColumnCount(int columns);
    int GetFixedRowCount() const;
    int GetFixedColumnCount() const;
    // Inserts an empty row before `before` (-1: appends). Answers the new
    // row's index, or -1 (a bad index, or a place among the header rows).
    int InsertRow(const std::u16string& firstText = {}, int before = -1);
    bool DeleteRow(int row);                // header rows are not deleted
    void DeleteNonFixedRows();
    int InsertColumn(const std::u16string& heading = {}, int before = -1);
    bool DeleteColumn(int column);
    bool SetColumnWidth(int column, int width);  // pixels; 0 hides the column
    int GetColumnWidth(int column) const;
    bool SetRowHeight(int row, int height);
    int GetRowHeight(int row) const;
    void AutoSizeRow(int row);              // fits the row to its texts

    // --- cells ----------------------------------------------------------
    bool IsValid(int row, int column) const;
    bool IsFixed(int row, int column) const;
    // Changing the kind keeps the text and state.
    bool SetCellKind(int row, int column, CellKind kind);
    CellKind GetCellKind(int row, int column) const;
    bool SetItemText(int row, int column, const std::u16string& text);
    std::u16string GetItemText(int row, int column) const;
    // The same in UTF-8, as the cells keep it.
    bool SetItemTextUtf8(int row, int column, std::string_view text);
    std::string GetItemTextUtf8(int row, int column) const;
    bool SetItemState(int row, int column, unsigned state);
    unsigned GetItemState(int row, int column) const;
    bool SetItemFormat(int row, int column, unsigned format);
    unsigned GetItemFormat(int row, int column) const;
    bool SetItemTextLimit(int row, int column, int limit); // 0: none
    int GetItemTextLimit(int row, int column) const;
    bool SetItemBkColour(int row, int column, Color colour);
    bool SetItemFgColour(int row, int column, Color colour);
    void ClearItemColours(int row, int column);  // back to the defaults
    Color GetItemBkColour(int row, int column) const;  // as drawn
    Color GetItemFgColour(int row, int column) const;
    static Color DefaultBkColour();              // editable cells
    static Color FixedBkColour();                // header and read-only cells
    // Combo cells: the choices of the drop-down list.
    bool SetComboOptions(int row, int column, const std::vector<std::u16string>& options);
    std::vector<std::u16string> GetComboOptions(int row, int column) const;
    // Check cells.
    bool SetCheck(int row, int column, bool checked);
    bool GetCheck(int row, int column) const;
    // The error flag every cell carries (set by its owner's validation).
    bool SetItemError(int row, int column, bool error);
    bool GetItemError(int row, int column) const;
    bool HasAnyItemError() const;
    // Numbers the program keeps with a cell.
    bool SetItemData(int row, int column, intptr_t data);
    intptr_t GetItemData(int row, int column) const;
    void RedrawCell(int row, int column);
    void RedrawColumn(int column);
    // The bytes the cells' texts and looks take.
    size_t CellBytes() const;
    // Keeps the texts of a row written whole in just the room they take.
    void FitRowTexts(int row);
    // The pixel size of a text in the grid's font.
    Size GetTextExtent(const std::u16string& text) const;

    // The italic font of one cell (the grid's own font otherwise).
    bool SetItemItalic(int row, int column, bool italic);
    bool GetItemItalic(int row, int column) const;
    // Column widths and row heights in twips (15 to a pixel at 96 dpi).
    static constexpr int TwipsPerPixel = 15;
    bool SetColumnWidthTwips(int column, int twips);
    int GetColumnWidthTwips(int column) const;
    bool SetRowHeightTwips(int row, int twips);
    int GetRowHeightTwips(int row) const;
    // The width of a text in the grid's font in twips (its longest line
    // when it has several, lines ending at CR LF or LF). Texts that differ
    // only in their digits are measured once while the font's digits are
    // all of one width.
    int TextWidthTwips(const std::u16string& text) const;

    // --- selection and scrolling ----------------------------------------
    // The selected block by its two corners (data cells only); without a
    // selection both corners are the focus cell (-1 when there is none).
    void SetSelectedRange(int row1, int column1, int row2, int column2);
    void GetSelectedRange(int& row1, int& column1, int& row2, int& column2) const;
    // The first data row shown below the header rows, and scrolling it there.
    int GetTopRow() const;
    void SetTopRow(int row);

    // --- focus and editing ----------------------------------------------
    // Makes the cell the focus cell (header cells move to the first data
    // row or column). Answers the focus cell afterwards.
    Point SetFocusCell(int row, int column);   // x = column, y = row
    int GetFocusRow() const;                   // -1 when none
    int GetFocusColumn() const;
    void EnsureVisible(int row, int column);
    bool IsCellVisible(int row, int column) const;
    void SetEditable(bool editable);
    bool IsEditable() const;
    // Starts the in-place editor of the cell (as a double click would).
    bool EditCell(int row, int column);
    bool IsEditing() const;
    // Ends an open in-place edit: keep true commits it, false drops it.
    void EndEditing(bool keep = true);
    Rect GetCellRect(int row, int column) const; // client coordinates
    // The same in twips (15 to a pixel), from the grid window's top left.
    Rect GetCellRectTwips(int row, int column) const;
    // Blocks of several cells may be selected (by dragging, Shift+click or
    // Shift+arrows); the focus cell stays one corner of the block.
    void SetRangeSelection(bool on);
    // Tests: a mouse press and release in the middle of the cell, as the
    // user's (button 1 left, 2 right); false for a cell that is not there.
    bool SendCellClick(int row, int column, int button);
    // The same as a double click of the left button.
    bool SendCellDoubleClick(int row, int column);

    // --- hooks ----------------------------------------------------------
    // After an edit the new text is in the cell; answering false refuses
    // it and the cell gets its old text back.
    virtual bool ValidateEdit(int row, int column, const std::u16string& text);
    // Every in-place edit ends here, after validation: text is what was
    // typed, accepted whether it was kept (false also when it was refused).
    virtual void OnEndEditCell(int row, int column, const std::u16string& text, bool accepted);
    // The focus cell changed.
    virtual void OnSelChanged(int row, int column);
    // A typed character in the editor of a cell: false drops it. Numeric
    // cells take digits, signs, the decimal point, grouping and exponent.
    virtual bool IsCharAllowed(int row, int column, char16_t ch);
    // A mouse press on a cell (button 1 left, 2 right) while the grid is
    // enabled; answer true to stop the grid's own handling.
    virtual bool OnCellMouseDown(int row, int column, int button, bool doubleClick);

    // A mouse release over the grid, its heading strips included: the cell
    // under it (-1 outside the cells), the button, the Shift state and the
    // position in pixels from the grid window's top left.
    virtual bool OnCellMouseUp(int row, int column, int button, bool shift, Point p);
    // The focus cell is about to leave this cell for another one.
    virtual void OnLeaveCell(int row, int column);
    // Keys that reach the grid (Tab and Shift+Tab included: they do not move
    // the focus on): key down with the modifier state, then the character
    // it types (Enter as 13, Escape as 27); answer true to consume the key.
    bool OnKeyDown(int virtualKey, bool shift, bool control, bool alt) override;
    bool OnChar(char16_t ch) override;

    std::function<bool(int row, int column, const std::u16string& text)> onValidateEdit;
    std::function<void(int row, int column, const std::u16string& text, bool accepted)> onEndEdit;
    std::function<void(int row, int column)> onSelChanged;
    std::function<bool(int row, int column, int button, bool doubleClick)> onCellMouseDown;
    std::function<bool(int row, int column, int button, bool shift, Point p)> onCellMouseUp;
    std::function<void(int row, int column)> onLeaveCell;
    std::function<bool(int virtualKey, bool shift, bool control, bool alt)> onKeyDown;
    std::function<bool(char16_t ch)> onKeyPress;

    struct Impl;

private:
    Impl* m_impl = nullptr;
};

} // namespace plat
