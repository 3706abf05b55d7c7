#pragma once
// Typing into the first row of a conditions page's target grid as a user
// does: the cell is chosen, the text typed and the edit ended with Return.

#include <string>

#include "forms/CMMGridField.h"
#include "adsorptives/CPTable.h"
#include "platform/app/Application.h"
#include "platform/window/Input.h"

inline void TypeIntoTargetCell(CPTable& table, int column, const std::u16string& text)
{
    CMMGridField& grid = *table.GetGrid();
    grid.SetFocusCell(grid.GetFixedRowCount(), grid.GetFixedColumnCount() + column);
    grid.SetFocus();
    plat::TypeText(&grid, text);
    plat::SendKey(&grid, plat::Key::Return);
    plat::Application::ProcessPending();
}

// One range: its start, increment and end typed in that order.
inline void TypeTargetRange(CPTable& table, const std::u16string& start, const std::u16string& increment,
                            const std::u16string& end)
{
    TypeIntoTargetCell(table, CPTable::StartColumn, start);
    TypeIntoTargetCell(table, CPTable::IncrementColumn, increment);
    TypeIntoTargetCell(table, CPTable::EndColumn, end);
}
