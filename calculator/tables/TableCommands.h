#pragma once
// The table windows' part of the main window: the menu commands that open
// and close tables and show the property dialogs, the Window menu's table
// entries, and what the shell reads of the tables. Set at start-up.

namespace praxol {

void RegisterTableCommands();

// The Calculate menu's tables of state points (one empty row to type in):
// 1 specified state points, 2 the same with variable composition,
// 3 saturation points at equilibrium, 4 bubble and dew points at the same
// composition.
void OpenStatePointTable(int kind);

} // namespace praxol
