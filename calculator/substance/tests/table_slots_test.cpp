// The table slots: a slot's state is made when it is first written and then
// keeps its address; a slot never written reads as a new state.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "calculator/substance/TableState.h"

namespace table_slots_test {

using namespace praxol;

TEST(TableSlots, ASlotOnlyReadIsNotMadeAndReadsAsANewState)
{
    auto slots = std::make_unique<TableSlots>();
    const TableSlots& read = *slots;
    for (size_t s = 0; s < TableSlots::size(); ++s) {
        EXPECT_EQ(read[s].inUse, 0) << s;
        EXPECT_EQ(read[s].columnCount, 0) << s;
        EXPECT_EQ(read[s].molarMass, 1) << s;
        EXPECT_TRUE(read[s].fluidFiles.empty()) << s;
    }
    EXPECT_EQ(slots->MadeCount(), 0u);
}

TEST(TableSlots, AWrittenSlotKeepsItsStateAndAddressUntilCleared)
{
    auto slots = std::make_unique<TableSlots>();
    TableState& seven = (*slots)[7];
    seven.inUse = 1;
    seven.columnProperty[3] = 42;
    seven.fluidFiles = "WATER.FLD";
    (*slots)[MaxTables].composition[2] = 0.25;
    EXPECT_EQ(slots->MadeCount(), 2u);

    EXPECT_EQ(&(*slots)[7], &seven);
    EXPECT_EQ(std::as_const(*slots)[7].columnProperty[3], 42);
    EXPECT_EQ(std::as_const(*slots)[7].fluidFiles, "WATER.FLD");
    EXPECT_EQ(std::as_const(*slots)[MaxTables].composition[2], 0.25);
    EXPECT_EQ(std::as_const(*slots)[6].inUse, 0);

    slots->Clear();
    EXPECT_EQ(&(*slots)[7], &seven);
    EXPECT_EQ(seven.inUse, 0);
    EXPECT_EQ(seven.columnProperty[3], 0);
    EXPECT_TRUE(seven.fluidFiles.empty());
    EXPECT_EQ(std::as_const(*slots)[MaxTables].composition[2], 0);
}

TEST(TableSlots, ASlotPastTheLastIsRefused)
{
    auto slots = std::make_unique<TableSlots>();
    EXPECT_THROW((*slots)[MaxTables + 1], std::out_of_range);
    EXPECT_THROW(std::as_const(*slots)[MaxTables + 1], std::out_of_range);
    EXPECT_EQ(slots->MadeCount(), 0u);
}

} // namespace table_slots_test
