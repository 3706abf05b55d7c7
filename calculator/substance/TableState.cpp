#include "calculator/substance/TableState.h"

#include <stdexcept>

namespace praxol {

TableSlots Tables;
int16_t EnteredStateHint, EnteredRootHint;

TableState& TableSlots::operator[](size_t slot)
{
    std::unique_ptr<TableState>& state = m_slots.at(slot);
    if (!state)
        state = std::make_unique<TableState>();
    return *state;
}

const TableState& TableSlots::operator[](size_t slot) const
{
    static const TableState unused;
    const std::unique_ptr<TableState>& state = m_slots.at(slot);
    return state ? *state : unused;
}

void TableSlots::Clear()
{
    for (std::unique_ptr<TableState>& state : m_slots)
        if (state)
            *state = TableState{};
}

size_t TableSlots::MadeCount() const
{
    size_t made = 0;
    for (const std::unique_ptr<TableState>& state : m_slots)
        made += state ? 1 : 0;
    return made;
}

} // namespace praxol
