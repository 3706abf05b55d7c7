// The degas step table: its steps of every record version, the limits of a
// stored soak temperature, counts beyond five steps, the order of inserted
// steps and damaged records.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "gasads/conditions/CDegasTable.h"
#include "gasads/conditions/GasAdsQuantities.h"
#include "gasads/tests/GasAdsTestSupport.h"

namespace degas_table_test {

using gasadstest::Record;

namespace {
std::string Bytes(const CDataContainer& object)
{
    std::ostringstream out(std::ios::binary);
    object.Write(out);
    return out.str();
}

bool ReadAll(CDataContainer& object, const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    return object.Read(in);
}

std::string VersionTwoEntry(double soak, uint16_t ramp, uint16_t minutes)
{
    Record r;
    r.U8(2).F64(soak).U16(ramp).U16(minutes);
    return r.bytes;
}

struct DegasTableTest : ::testing::Test {
    void SetUp() override { chemitest::UseResourceTexts(); }
};
} // namespace

TEST_F(DegasTableTest, AStoredSoakTemperatureOutsideItsRangeTakesTheNearerLimit)
{
    struct Case {
        double stored, read;
    } cases[] = {{500.0, 450.0}, {10.0, 20.0}, {150.0, 150.0}, {450.0, 450.0}};
    for (const Case& c : cases) {
        CDegasTableEntry entry;
        ASSERT_TRUE(ReadAll(entry, VersionTwoEntry(c.stored, 15, 60)));
        EXPECT_EQ(entry.GetSoakTemp().GetValue(), c.read) << c.stored;
        EXPECT_EQ(entry.GetSPRampRate().GetValue(), 15.0);
        EXPECT_EQ(entry.GetMantleRampRate().GetValue(), 15.0);
        EXPECT_EQ(entry.GetSoakTime().GetValue(), 60);
    }
}

TEST_F(DegasTableTest, AVersionOneEntryKeepsTheRampRatesItDoesNotHold)
{
    CDegasTableEntry entry;
    entry.m_svRampRate = DQDRampRate(2.5);
    Record r;
    r.U8(1).U16(200).U16(8).I16(30);
    ASSERT_TRUE(ReadAll(entry, r.bytes));
    EXPECT_EQ(entry.GetSoakTemp().GetValue(), 200.0);
    EXPECT_EQ(entry.GetSPRampRate().GetValue(), 8.0);
    EXPECT_EQ(entry.GetSVRampRate().GetValue(), 2.5);
    EXPECT_EQ(entry.GetMantleRampRate().GetValue(), DHeatingMantleRampRate().GetValue());
    EXPECT_EQ(entry.GetSoakTime().GetValue(), 30);
    EXPECT_EQ(Bytes(entry).size(), CDegasTableEntry::RecordSize);
}

TEST_F(DegasTableTest, CountsAboveFiveLeaveOneDefaultStepAndVersionOneKeepsTheType)
{
    CDegasTable table(3);
    Record six;
    six.U8(2).U16(6);
    for (int i = 0; i < 6; ++i)
        six.Raw(Bytes(CDegasTableEntry()));
    six.I16(1);
    EXPECT_FALSE(ReadAll(table, six.bytes));
    ASSERT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.GetEntry(0).GetSoakTemp().GetValue(), DSoakTemp().GetValue());
    Record empty;
    empty.U8(2).U16(0).I16(2);
    ASSERT_TRUE(ReadAll(table, empty.bytes));
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.GetDegasType(), 2);
    Record old;
    old.U8(1).U16(1).Raw(VersionTwoEntry(120.0, 10, 5));
    CDegasTable kept(1);
    ASSERT_TRUE(ReadAll(kept, old.bytes));
    EXPECT_EQ(kept.GetDegasType(), 1);
    EXPECT_EQ(kept.GetEntry(0).GetSoakTemp().GetValue(), 120.0);
}

TEST_F(DegasTableTest, InsertingAtTheFrontMovesTheStepsUpAndStopsAtFive)
{
    CDegasTable table;
    table.Clear();
    for (int i = 0; i < 3; ++i) {
        CDegasTableEntry entry;
        entry.m_soakTemp = DSoakTemp(100.0 + i);
        table.InsertEntry(entry, uint16_t(i));
    }
    CDegasTableEntry first;
    first.m_soakTemp = DSoakTemp(50.0);
    table.InsertEntry(first, 0);
    ASSERT_EQ(table.GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(table.GetEntry(uint16_t(i)).GetSoakTemp().GetValue(), i == 0 ? 50.0 : 99.0 + i);
    table.InsertEntry(first, 4);
    table.InsertEntry(first, 0);
    EXPECT_EQ(table.GetCount(), 5);
    table.RemoveEntry(0);
    EXPECT_EQ(table.GetEntry(0).GetSoakTemp().GetValue(), 100.0);
}

TEST_F(DegasTableTest, DamagedTableRecordsNeverReadPastTheirSteps)
{
    std::mt19937 random(6301);
    CDegasTable table(1);
    table.Clear();
    for (int i = 0; i < 4; ++i)
        table.InsertEntry(CDegasTableEntry(), 0);
    const std::string bytes = Bytes(table);
    ASSERT_EQ(bytes.size(), table.GetStreamSize());
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CDegasTable back;
        EXPECT_FALSE(ReadAll(back, bytes.substr(0, cut))) << cut;
        EXPECT_EQ(back.GetCount(), 1) << cut;
    }
    for (int round = 0; round < 20000; ++round) {
        std::string damaged = bytes;
        damaged[random() % damaged.size()] = char(random());
        CDegasTable back;
        if (ReadAll(back, damaged)) {
            EXPECT_LE(back.GetCount(), CDegasTable::MaxEntries);
            EXPECT_EQ(Bytes(back).size(), back.GetStreamSize());
        }
    }
}

TEST_F(DegasTableTest, ThePortVolumeOffsetTakesTheFixedVolumeOff)
{
    for (auto [port, corrected] : {std::pair{2.77, 0.0}, {3.0, 0.23}, {-1.0, 0.0}, {0.0, 0.0}})
        EXPECT_NEAR(PortVolumeOffset(port), corrected, 1e-12) << port;
}

} // namespace degas_table_test
