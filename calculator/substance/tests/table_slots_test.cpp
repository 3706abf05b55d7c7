// The table slots: a slot's state is made when it is first written and then
// keeps its address; a slot never written reads as a new state.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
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

// Seeded random writes, reads and clearings against a plain model of what
// each slot holds: a slot reads as what was last written to it since the
// last clearing, and as a new state otherwise.
TEST(TableSlots, RandomWritesReadsAndClearingsFollowAModel)
{
    auto slots = std::make_unique<TableSlots>();
    std::map<size_t, std::pair<int16_t, std::string>> model;  // slot -> inUse, fluidFiles
    std::set<size_t> made;
    std::mt19937 random(20261217);
    for (int op = 0; op < 40000; ++op) {
        const size_t slot = random() % TableSlots::size();
        switch (random() % 8) {
        case 0:
            if (random() % 50 == 0) {
                slots->Clear();
                model.clear();
            }
            break;
        case 1:
        case 2:
        case 3: {
            TableState& t = (*slots)[slot];
            t.inUse = static_cast<int16_t>(random() % 3);
            t.fluidFiles = "F" + std::to_string(random() % 1000) + ".FLD";
            model[slot] = {t.inUse, t.fluidFiles};
            made.insert(slot);
            break;
        }
        default: {
            const TableState& t = std::as_const(*slots)[slot];
            const auto it = model.find(slot);
            ASSERT_EQ(t.inUse, it == model.end() ? 0 : it->second.first) << "op " << op << " slot " << slot;
            ASSERT_EQ(t.fluidFiles, it == model.end() ? std::string() : it->second.second) << "op " << op;
        }
        }
    }
    EXPECT_EQ(slots->MadeCount(), made.size());
}

} // namespace table_slots_test
