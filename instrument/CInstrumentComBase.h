#pragma once
// The root of a unit's start-up object: eight places for the instrument
// systems built on it. A system enters the first free place when it is made
// on this object and leaves it when it is destroyed; the system that leaves
// the last place deletes this object (with the unit's link stack).

#include <array>

class CInstrumentSystemBase;

class CInstrumentComBase {
public:
    static constexpr int SystemSlots = 8;

    CInstrumentComBase() { m_systems.fill(nullptr); }
    virtual ~CInstrumentComBase() = default;
    CInstrumentComBase(const CInstrumentComBase&) = delete;
    CInstrumentComBase& operator=(const CInstrumentComBase&) = delete;

    // False when every place is taken (the system is then not registered).
    bool EnterSystem(CInstrumentSystemBase* system)
    {
        for (auto& slot : m_systems)
            if (!slot) {
                slot = system;
                return true;
            }
        return false;
    }
    // Answers true when the system left the last occupied place.
    bool LeaveSystem(CInstrumentSystemBase* system)
    {
        bool found = false;
        for (auto& slot : m_systems)
            if (slot == system) {
                slot = nullptr;
                found = true;
            }
        return found && SystemCount() == 0;
    }
    int SystemCount() const
    {
        int n = 0;
        for (auto* slot : m_systems)
            n += slot ? 1 : 0;
        return n;
    }
    // A copy: systems may leave while a caller walks them.
    std::array<CInstrumentSystemBase*, SystemSlots> Systems() const { return m_systems; }

private:
    std::array<CInstrumentSystemBase*, SystemSlots> m_systems;
};
