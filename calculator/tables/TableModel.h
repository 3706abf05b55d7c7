#pragma once
// The table model: the slots of the session's results tables, what each
// table keeps of the substance, units and columns it was made with, its
// window (`PropertyGrid`, a child of the main window with the visible grid
// and its hidden twin), the choice of the current table and plot from the
// active child window, and the closing of a table.
//
// Child windows name themselves by their tag: a table window the decimal
// text of its slot, a plot window that of minus its plot slot.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "calculator/shell/State.h"
#include "calculator/substance/TableState.h"
#include "calculator/tables/Grid2.h"
#include "platform/grid/Grid.h"
#include "platform/window/Controls.h"
#include "platform/window/Frame.h"

namespace praxol {

// A child window of the main window that carries a tag.
class TaggedChild : public plat::MdiChild {
public:
    std::string tag;
    // The tag's leading number (0 when it has none).
    double TagValue() const;
};

// The in-place editor of a table window (`TextEdt`): a borderless box laid
// over the current cell while an entry is typed. Its keys and the loss of
// its focus go to the table window.
class TableEditBox : public plat::Edit {
public:
    std::function<bool(int key, bool shift, bool control, bool alt)> onKeyDown;
    std::function<bool(char16_t ch)> onKeyPress;
    std::function<void()> onLostFocus;
    bool OnKeyDown(int key, bool shift, bool control, bool alt) override;
    bool OnChar(char16_t ch) override;
    void OnKillFocus(plat::Window* next) override;
};

// A table window: the visible grid `Grid` and the hidden `Grid2`, always of
// the same shape.
class PropertyGrid : public TaggedChild {
public:
    explicit PropertyGrid(int16_t slot) : slot(slot) {}
    // Makes the window in the frame, hidden, with an empty grid.
    bool Make(plat::MainFrame* frame);
    const int16_t slot;
    plat::Grid grid;
    Grid2 grid2;
    TableEditBox textEdt;
    // Set by a resize: the next mouse release in the grid only clears it.
    int16_t skipNextMouseUp = 0;
    // The current cell (Row, Col) and the selection's other corner (RowSel, ColSel).
    void Corners(int& row, int& col, int& rowSel, int& colSel) const;
    void SetCorners(int row, int col, int rowSel, int colSel);
    // Rows and columns of both grids alike.
    void SetRows(int rows);
    void SetCols(int cols);
    // Room for `rows` rows in both grids, for a table that grows to them
    // as its rows are written.
    void ReserveRows(int rows)
    {
        grid.ReserveRows(rows);
        grid2.ReserveRows(rows);
    }
    int Rows() const { return grid2.Rows(); }
    int Cols() const { return grid2.Cols(); }
    // The cell texts of the visible grid (UTF-8).
    std::string Text(int row, int col) const;
    // A row number (column 0) longer than any before widens its column to
    // show it whole.
    void SetText(int row, int col, const std::string& text);
    // The window is shown and not hidden by a close.
    bool Shown() const;

    bool OnClose() override;
    void OnSize(int cx, int cy) override;
    void OnActivate(bool active) override;

private:
    size_t m_rowNumberChars = 0;  // the longest row number since the columns were set
};


// The window of a slot (nullptr when the slot never had one).
PropertyGrid* TableWindow(int slot);
// The main window the table windows open in (set at start-up; tests set their own).
void SetTableFrame(plat::MainFrame* frame);
plat::MainFrame* TableFrame();
// Forgets every table and its window (the session was closed, or tests).
void ResetTables();
// Closing the session: every table slot from TableSlotCount down to 1 closed,
// then the slot and window counters back to 0 and the windows released.
void CloseSessionTables();

// Per-component columns (component k >= 2 of a column laid out last).
extern std::array<int16_t, MaxPropertyCodes + 1> ColumnComponent, ColumnPhaseLabel;
extern int16_t SelectionColumnCount;
// What the row being read held: per phase 0..2.
extern std::array<int16_t, 3> EnteredTemperature, EnteredPressure, EnteredDensity, EnteredVolume, EnteredEnthalpy,
    EnteredEnergy, EnteredEntropy, EnteredQuality, EnteredCompositionCount;
void ClearEnteredFlags();

namespace PropertyCode {

// CurrentTable from the active child window (a table's tag); falls back on
// TableSlotCount, and to 0 when that slot is closed.
void SelectActiveTable();
// The same for CurrentPlot (a plot's negative tag).
void SelectActivePlot();
// ActiveWindowIndex from the active child's tag (TableSlotCount for 0; 0 without one).
void GetActiveWindowIndex();
// The active child's tag value (0 without one).
double ActiveWindowTag();
// Closes a table: slot free, grids cut to the heading row, window hidden,
// its Window-menu entries hidden, the menus updated. Slot 0 and closed
// slots are left alone.
void CloseTable(int16_t slot);

// The walk over the selected properties of table CurrentTable: mode -1
// counts (SelectionColumnCount), 0 lays out, 1 writes buffer row bufferRow
// into grid row gridRow, 2 reads it back.
void FillTableRow(int16_t mode, int32_t gridRow, int32_t bufferRow);
// The display text of a value in a column of table CurrentTable.
std::string CellText(double value, int16_t code, int column);

// The rows of table CurrentTable around the calculations:
// - ClearCalculatedRow: a cell of a row that holds a calculated state was
//   changed; with three or more values in the row, every other cell that is
//   not a comment is emptied (both grids) and the row's status with it, so
//   that the new value and those still to be typed are its inputs. A warning
//   row loses its italics. Editing a comment changes nothing else.
// - AppendTableRow: the next empty row, numbered one past the last, scrolled
//   into view; AppendTableRows the next `count` at once.
// - NextTableRow: the cursor one row down (not beyond the last row).
void ClearCalculatedRow(int32_t row, int column);
void AppendTableRow();
void AppendTableRows(int count);
void NextTableRow();

// Places calculated rows 1..NewRowCount in the current or a new table.
void NewTableWindow(int16_t saturation, int16_t bothPhases, int16_t sharedTP, int16_t fixed,
                    int16_t singleSatColumns, const std::string& title);

} // namespace PropertyCode

} // namespace praxol
