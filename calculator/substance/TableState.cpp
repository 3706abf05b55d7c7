/*
 * Creates a slot's state on the first mutable access and publishes it with an atomic
 * compare-exchange, so threads that race for a slot end up sharing one object. Const access
 * creates nothing and answers with a shared default state. Clear assigns over the existing
 * objects, which keeps references to them valid until the destructor deletes them.
 */
#include "calculator/substance/TableState.h"

#include <memory>
#include <stdexcept>

namespace praxol {

TableSlots Tables;
int16_t EnteredStateHint, EnteredRootHint;

TableSlots::~TableSlots()
{
    for (std::atomic<TableState*>& state : m_slots)
        delete state.exchange(nullptr);
}

TableState& TableSlots::operator[](size_t slot)
{
    std::atomic<TableState*>& state = m_slots.at(slot);
    if (TableState* made = state.load(std::memory_order_acquire))
        return *made;
    auto fresh = std::make_unique<TableState>();
    TableState* expected = nullptr;
    // The unique_ptr lets go only after winning; a losing thread's copy is deleted on return.
    if (state.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel))
        return *fresh.release();
    return *expected;  // another thread made it first
}

const TableState& TableSlots::operator[](size_t slot) const
{
    static const TableState unused;
    const TableState* made = m_slots.at(slot).load(std::memory_order_acquire);
    return made ? *made : unused;
}

void TableSlots::Clear()
{
    for (std::atomic<TableState*>& state : m_slots)
        if (TableState* made = state.load(std::memory_order_acquire))
            *made = TableState{};
}

size_t TableSlots::MadeCount() const
{
    size_t made = 0;
    for (const std::atomic<TableState*>& state : m_slots)
        made += state.load(std::memory_order_acquire) ? 1 : 0;
    return made;
}

} // namespace praxol
