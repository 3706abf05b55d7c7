#pragma once
// Column Options (form `ColumnFormat`): one column of the current table gets
// a number format of its own, is emptied, filled with a series of values,
// converted to another unit or moved to another place. The table window
// opens it on a right-button release over a column heading.
//
// The steps of the dialog's OK are public so that they can be driven on
// their own: the fill, the format step, the unit conversion and the move.

#include <cstdint>
#include <string>

namespace praxol {

// The column the dialog works on (0: the row-number column).
extern int16_t SelectedColumn;

namespace ColumnOptions {

// The texts of the "Specify values" frame and its choices.
struct FillInput {
    std::string first, last, step, startRow, lastRow;  // Range(0), (1), (2), (3), (4), trimmed
    int16_t mode = 1;          // 1 increment, 2 multiply
    bool satLiquid = false;    // SatLiqBox
    bool satVapour = false;    // SatVapBox
    bool frameShown = true;    // the frame was shown for this column
};
// Fills `column` of CurrentTable; false when the series ran past row 1000
// or cannot reach its last value, which is said in a message (the rest of
// the dialog's OK is then skipped).
bool Fill(FillInput in, int column);
// Whether a series from `first` by `step` (added, or multiplied with) comes
// to or past `last`.
bool Reaches(double first, double last, double step, bool multiply);

// Styles of the `Style` list.
enum Style : int { Default = 0, FixedDigits = 1, FixedDecimal = 2, Scientific = 3 };
// The digit code for a style and a digits text (clamped to 0..16 digits).
int16_t FormatCode(int style, const std::string& digits);
// The style and digits a stored code opens with.
void StyleOfCode(int16_t code, int& style, int& digits);
// The format step: the column of CurrentTable takes the code and its cells
// are shown anew (nothing happens when it already has it).
void ApplyFormat(int column, int16_t code);
// The preview caption of the format frame ("Format: " and the sample).
std::string PreviewCaption(int style, const std::string& digits);

// The unit in a column heading (its last line, or a fugacity heading's
// unit in parentheses), without the parentheses.
std::string HeadingUnit(const std::string& heading);
// The conversion list the unit belongs to (dimension 1..10 of
// ColumnUnitNames; 0 when none lists it).
int UnitDimension(const std::string& unit);
// Converts every value of the column of CurrentTable from one unit to
// another of the dimension letter and writes the new unit into its heading.
void ConvertColumn(int column, const std::string& letter, const std::string& fromUnit, const std::string& toUnit);
// Moves the column of CurrentTable to the target text's column; answers
// the column it stands in afterwards (its own when the target is not a
// column of the table).
int MoveColumn(int column, const std::string& target);
// Clear Values: empties the column (the row's calculated values first).
void ClearValues(int column);

// The dialog, modal over the main window, for SelectedColumn of
// CurrentTable (the table window recalculates a state-point table after
// it). Answers the dialog's result (OK or Cancel).
int Show();

} // namespace ColumnOptions
} // namespace praxol
