#pragma once
// What each results table keeps of the substance, units and columns it was
// made with, and the state hints of the row being read: the table model's
// data that the property evaluation and the substance switch read too.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include "calculator/shell/State.h"

namespace praxol {

constexpr int MaxTables = 500;

// What a table keeps (slot 1..500; slot 0 is never used).
struct TableState {
    int16_t inUse = 0;
    int16_t columnCount = 0;
    std::array<int16_t, MaxPropertyCodes + 1> columnProperty{}, columnPhase{};
    int16_t fixed = 0, saturation = 0, bothPhases = 0, sharedTP = 0, singleSatColumns = 0;
    std::array<int16_t, MaxPropertyCodes + 1> selectedProperties{};
    int16_t massBasis = 0, massFractions = 0;
    int32_t componentCount = 0;
    // The file list as it was (kept whole: a list beyond 1000 characters is
    // not cut, so a table of many components can always be recalculated).
    std::string fluidFiles;
    std::string referenceCode;
    int16_t referenceToMixture = 0;
    double referenceTemperature = 0, referencePressure = 0, referenceEnthalpy = 0, referenceEntropy = 0;
    int16_t exergyReferenceKind = 0, exergyDefinition = 0;
    double deadStateTemperature = 0, deadStatePressure = 0;
    int16_t useAga8 = 0;
    std::array<double, MaxComponents + 1> composition{};  // components 1..20
    double molarMass = 1;
    std::string substanceText;
    std::array<double, kUnitSetSize> unitSet{};
};
// The table slots 0..MaxTables. A slot's state is made when the slot is
// first reached and then stays at its address; until then a slot reads as a
// new TableState. Made at start-up, the 501 states would be about a
// megabyte written before the first window, for tables that may never be
// opened.
class TableSlots {
public:
    constexpr TableSlots() = default;
    ~TableSlots();
    TableSlots(const TableSlots&) = delete;
    TableSlots& operator=(const TableSlots&) = delete;

    TableState& operator[](size_t slot);
    const TableState& operator[](size_t slot) const;
    static constexpr size_t size() { return MaxTables + 1; }
    // Every slot back to a new TableState (the states made stay where they are).
    void Clear();
    // The slots whose state has been made.
    size_t MadeCount() const;

private:
    // Made once, by whichever thread reaches the slot first.
    std::array<std::atomic<TableState*>, MaxTables + 1> m_slots{};
};
extern TableSlots Tables;

// The state hints of the row being read (a saturation request, a root choice).
extern int16_t EnteredStateHint, EnteredRootHint;
// Other names under which these values are known, and the one the code uses:
//   SaturationRequest EnteredStateHint
//   RootChoice        EnteredRootHint

} // namespace praxol
