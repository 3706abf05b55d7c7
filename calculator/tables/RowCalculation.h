#pragma once
// The calculation behind a table of specified state points: the rows that
// hold enough typed values are read, the state they fix is found by the
// library's saturation or flash routines, every output column is evaluated
// and the row is written back; the rows of a saturation-point table get
// their saturated liquid and vapour side by side.
//
// A pass over one row runs where it is called; a pass over several rows (a
// paste, a recalculation from the top) runs as a calculation run: the loop
// on the calculation thread, the grids read and written on the
// user-interface thread, progress with Cancel.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "calculator/tables/TableGenerators.h"
#include "calculator/tables/TableModel.h"

namespace praxol {

// The entry state of the table windows, shared with the row calculation.
// CalcAllRows: the next pass starts at row 1 instead of the last row (set by
// the editing commands, never cleared). RowProcessed: the last pass
// calculated, rejected or failed a row. LastEditKey: how the last entry
// ended (9 Tab, also at rest; 10 Shift+Tab; 1 Delete; -1 a mouse press;
// 2 Up; 13 Enter or Down; 27 Escape; else the character typed last); the
// pass sets 13 after a rejected temperature and 27 after a library error.
// ReturnColumn: where the cursor goes back to once a row is calculated
// (0 none). CurrentColumn: the column of the current cell. EditRow,
// EditColumn: the cell being entered.
extern int16_t CalcAllRows, RowProcessed, LastEditKey, ReturnColumn, CurrentColumn, EditRow, EditColumn;
// The table whose entry ReturnColumn belongs to: another table's cursor does not go there.
extern int16_t ReturnTable;
// Other names under which these values are known, and the one the code uses:
//   RecalcFromTop    CalcAllRows
//   RowCalculated    RowProcessed
//   GivenT           EnteredTemperature
//   GivenP           EnteredPressure
//   GivenD           EnteredDensity
//   GivenV           EnteredVolume
//   GivenE           EnteredEnergy
//   GivenH           EnteredEnthalpy
//   GivenS           EnteredEntropy
//   GivenQ           EnteredQuality
//   GivenComponents  EnteredCompositionCount
// The row's given values per phase, as the row calculation names them.
// The roots of the saturation calls by energy and the phase flag of the one
// by density (the quality basis of the flashes is FlashQualityBasis).
extern int32_t SatRootCount, SatDensityPhase;
// Set by the row reading when a number cell of the row holds text that is
// not a number (nor a keyword or a root sign); the pass refuses the row.
extern int16_t EnteredInvalidNumber;
// The grid column of the first such cell of the row read last (0: none).
extern int16_t EnteredInvalidColumn;

// The entry state back to its start (a new session, tests).
void ResetEntryState();

namespace PropertyCode {

// Reads a row of table CurrentTable into the buffer as the reading walk
// (FillTableRow mode 2) does, from the texts its cells held (by column)
// when taken; the grid is left alone: `shown` gets the cells whose text
// the reading changed, with their new texts. The status cell is not written.
void ReadTableRowTexts(int32_t gridRow, int32_t bufferRow, const std::vector<std::string>& texts,
                       std::vector<std::pair<int, std::string>>& shown);

// Calculates the rows of table CurrentTable that need it: from row 1 while
// CalcAllRows is set, else the last row; appends an empty row when the last
// row was calculated and holds more than two values.
void CalcTableRow();

} // namespace PropertyCode

} // namespace praxol
