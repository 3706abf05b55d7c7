// The chemisorption pressure table: its record of every version, point
// temperatures, the correction record and the unset target table.

#include <gtest/gtest.h>

#include <cmath>

#include "chemisorption/conditions/CChemStatPressureTable.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "reports/CReportTypeBase.h"
#include "samples/CReportListBase.h"

namespace chemstat_table_test {

using chemitest::Bytes;
using chemitest::ReadBytes;
using chemitest::Record;

namespace {

// The base body of a table of one row (current row form), with ids.
std::string BaseBody(std::initializer_list<uint16_t> ids = {})
{
    // Builds the part of the record that follows the version byte; callers put that byte in front.
    // The rows start with a default row, which is not counted, and the real one comes after it.
    CPressureData row(100.0, 0.1, 2.0, 1.0, 0);
    for (uint16_t id : ids)
        row.AddReportId(id);
    std::ostringstream rows(std::ios::binary);
    CPressureData().Write(rows);
    row.Write(rows);
    return Record().U16(1).U16(0).Raw(rows.str()).I16(1).bytes;
}

// Two arrays, the whole first one before the second. The values rise by one per place, so a value
// tells its index: with 500 from 100, the last is 599.
Record Temperatures(int count, double first, double second)
{
    Record r;
    for (int i = 0; i < count; ++i)
        r.F64(first + i);
    for (int i = 0; i < count; ++i)
        r.F64(second + i);
    return r;
}

// A minimal report type that is nothing but its id. It lets a list know kind 1000 without the real
// report classes; its body reads and writes nothing.
class KindType : public CReportTypeBase {
public:
    explicit KindType(uint16_t id) : CReportTypeBase(nullptr, 0), m_id(id) {}
    uint16_t GetSubsetId() const override { return 7100; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    int GetTypeTextId() const override { return 0; }
    uint16_t GetReportId() const override { return m_id; }
    void GetName(CStr& out) const override { out = CStr(u"Kind"); }
    CReportTypeBase* CreateNew(CCoordSubset*) const override { return new KindType(m_id); }
    CStr GetReportClassText() const override { return CStr(u"Kind"); }
    CStr GetErrorTitle() const override { return CStr(); }
    int GetReportCount() const override { return 1; }
    bool IsPointAssignable() const override { return true; }

private:
    uint16_t m_id;
};

} // namespace

TEST(ChemStatTable, RecordOfTheCurrentVersionRoundTrips)
{
    CChemStatPressureTable table(nullptr);
    table.Append(CPressureData(100.0, 0.1, 2.0, 1.0, 0));
    table.SetFirstTemperature(0, 310.5);
    // Index 1999 is the last place of the second array, so a record with too few temperatures
    // would lose this value.
    table.SetSecondTemperature(1999, 298.0);
    table.SetCorrectionBase(15.0);
    table.SetCorrectionAmountAndLimit(0.4, 20.0);
    const std::string bytes = Bytes(table);
    EXPECT_EQ(bytes.size(), table.GetStreamSize());
    EXPECT_EQ(uint8_t(bytes[0]), 8);
    CChemStatPressureTable read(nullptr);
    ASSERT_TRUE(ReadBytes(read, bytes));
    // Comparing the bytes written again covers the whole record at once, including fields without
    // a check of their own.
    EXPECT_EQ(Bytes(read), bytes);
    EXPECT_DOUBLE_EQ(read.GetFirstTemperature(0), 310.5);
    EXPECT_DOUBLE_EQ(read.GetSecondTemperature(1999), 298.0);
    // Beyond the arrays: nothing stored, 0 read.
    read.SetFirstTemperature(2000, 5.0);
    EXPECT_DOUBLE_EQ(read.GetFirstTemperature(2000), 0.0);
    EXPECT_EQ(Bytes(read), bytes);
    CChemStatPressureTable copy(read);
    EXPECT_EQ(Bytes(copy), bytes);
    CChemStatPressureTable fresh(nullptr);
    // Every cut-off record must be refused, from the empty one onwards. The step of 997 is no
    // multiple of 8, so cuts fall within temperatures and not just between them.
    for (size_t n = 0; n < bytes.size(); n += 997)
        EXPECT_FALSE(ReadBytes(fresh, bytes.substr(0, n))) << n;
}

TEST(ChemStatTable, TemperaturesOfZeroMinusZeroAndOthersSurviveRecordsCopiesAndAssignment)
{
    // A table whose only temperature is -0 writes it as stored; one read
    // from a record of zeros reads 0 everywhere, also after holding others.
    CChemStatPressureTable minusZero(nullptr);
    // Minus zero compares equal to zero, so a test for "not 0" would take this table for one
    // without temperatures and lose the sign. Only the bytes tell the two apart.
    minusZero.SetSecondTemperature(5, -0.0);
    const std::string withMinusZero = Bytes(minusZero);
    CChemStatPressureTable plain(nullptr);
    const std::string zeros = Bytes(plain);
    EXPECT_NE(withMinusZero, zeros);
    CChemStatPressureTable read(nullptr);
    // The value 77 is there to be replaced: a read must not leave temperatures from before.
    read.SetFirstTemperature(3, 77.0);
    ASSERT_TRUE(ReadBytes(read, withMinusZero));
    EXPECT_EQ(Bytes(read), withMinusZero);
    // The sign bit is asked for directly, because a comparison of doubles treats -0 and 0 as
    // equal.
    EXPECT_TRUE(std::signbit(read.GetSecondTemperature(5)));
    ASSERT_TRUE(ReadBytes(read, zeros));
    EXPECT_EQ(Bytes(read), zeros);
    EXPECT_DOUBLE_EQ(read.GetFirstTemperature(3), 0.0);

    // Copies and assignments carry the temperatures, or their absence.
    CChemStatPressureTable held(nullptr);
    held.SetFirstTemperature(0, 310.5);
    held.SetSecondTemperature(1999, 298.0);
    CChemStatPressureTable target(nullptr);
    target = held;
    held.SetFirstTemperature(0, 1.0); // the copy is its own
    EXPECT_DOUBLE_EQ(target.GetFirstTemperature(0), 310.5);
    EXPECT_DOUBLE_EQ(target.GetSecondTemperature(1999), 298.0);
    // Assigning a table without temperatures has to clear those held by the target, not merely
    // skip them.
    target = plain;
    EXPECT_EQ(Bytes(target), zeros);
    CChemStatPressureTable copy(held);
    // The source was changed to 1.0 after the assignment above, so this copy shows 1.0 and not
    // 310.5.
    EXPECT_DOUBLE_EQ(copy.GetFirstTemperature(0), 1.0);
    copy.SetDefaults();
    EXPECT_DOUBLE_EQ(copy.GetSecondTemperature(1999), 0.0);
}

TEST(ChemStatTable, OlderVersions)
{
    {
        // Version 5: 500 temperatures per array, the rest zero.
        CChemStatPressureTable table(nullptr);
        // Place 700 lies beyond the 500 a version 5 record holds. It must read 0 afterwards, so
        // the reader has to clear the rest of the array as well.
        table.SetFirstTemperature(700, 1.0);
        const std::string v5 = Record().U8(5).Raw(BaseBody()).Raw(Temperatures(500, 100, 200).bytes)
                                   .F64(15).F64(0.4).F64(20).bytes;
        ASSERT_TRUE(ReadBytes(table, v5));
        EXPECT_DOUBLE_EQ(table.GetFirstTemperature(499), 599.0);
        EXPECT_DOUBLE_EQ(table.GetSecondTemperature(0), 200.0);
        EXPECT_DOUBLE_EQ(table.GetFirstTemperature(700), 0.0);
        EXPECT_DOUBLE_EQ(table.GetSecondTemperature(1999), 0.0);
        EXPECT_DOUBLE_EQ(table.GetCorrection().amount, 0.4);
    }
    {
        // Version 4 stored the amount as a share of the limit.
        CChemStatPressureTable table(nullptr);
        // The stored share 0.02 times the limit 20 gives the amount 0.4. Version 5 stores 0.4
        // itself, and multiplying there would give 8.
        const std::string v4 = Record().U8(4).Raw(BaseBody()).Raw(Temperatures(500, 1, 2).bytes)
                                   .F64(15).F64(0.02).F64(20).bytes;
        ASSERT_TRUE(ReadBytes(table, v4));
        EXPECT_DOUBLE_EQ(table.GetCorrection().base, 15.0);
        EXPECT_DOUBLE_EQ(table.GetCorrection().amount, 0.4);
        EXPECT_DOUBLE_EQ(table.GetCorrection().limit, 20.0);
    }
    {
        // Version 3: the stock correction record.
        CChemStatPressureTable table(nullptr);
        // The record ends after the temperatures, so the correction values have to come from the
        // reader.
        ASSERT_TRUE(ReadBytes(table, Record().U8(3).Raw(BaseBody()).Raw(Temperatures(500, 1, 2).bytes).bytes));
        EXPECT_DOUBLE_EQ(table.GetCorrection().base, 15.021);
        EXPECT_DOUBLE_EQ(table.GetCorrection().amount, 0.3834);
        EXPECT_DOUBLE_EQ(table.GetCorrection().limit, 21.3);
    }
    {
        // Version 7 carries 21 bytes after the correction record: skipped,
        // and what follows reads.
        CChemStatPressureTable table(nullptr);
        // The extra fields are 1 + 8 + 8 + 2 + 2 = 21 bytes. The word 0xBEEF behind them belongs
        // to no table: if it reads back whole, exactly 21 bytes were skipped.
        const std::string v7 = Record().U8(7).Raw(BaseBody()).Raw(Temperatures(2000, 1, 2).bytes)
                                   .F64(15).F64(0.4).F64(20).U8(1).F64(2).F64(3).U16(4).U16(5).U16(0xBEEF).bytes;
        std::istringstream in(v7, std::ios::binary);
        // The table reads from a stream kept by the test, so the position it stops at can be
        // checked.
        ASSERT_TRUE(table.Read(in));
        uint16_t after = 0;
        in.read(reinterpret_cast<char*>(&after), 2);
        EXPECT_EQ(after, 0xBEEF);
        EXPECT_DOUBLE_EQ(table.GetFirstTemperature(1999), 2000.0);
    }
}

TEST(ChemStatTable, AVersionTwoReportId120Becomes1000)
{
    // The kind is declared before the list that points to it and so outlives it.
    KindType kind(1000);
    CReportListBase list;
    list.Add(&kind);
    CChemStatPressureTable table(&list);
    // Version 2: the older base layout (a byte after the default row and
    // one after each row).
    CPressureData row(100.0, 0.1, 2.0, 1.0, 0);
    row.AddReportId(120);
    // Written by hand because the current writer has no such extra bytes. The 7 after the row must
    // turn up as its point flag, which also shows that the reader stays in step.
    std::ostringstream rows(std::ios::binary);
    CPressureData().Write(rows);
    rows.put(0);
    row.Write(rows);
    rows.put(7);
    const std::string v2 = Record().U8(2).U16(1).U16(0).Raw(rows.str()).I16(1).bytes;
    ASSERT_TRUE(ReadBytes(table, v2));
    EXPECT_EQ(table.GetAt(0).GetReportIds(), std::vector<uint16_t>{1000});
    EXPECT_TRUE(table.GetAt(0).HasReport(0));
    EXPECT_EQ(table.GetAt(0).m_pointFlag, 7);
    // Version 1 too; version 3 keeps its ids.
    const std::string body = BaseBody({120});
    // Version 1 has the row form without the extra bytes, so the ordinary body serves. Like
    // version 2, it ends there, with no temperatures.
    ASSERT_TRUE(ReadBytes(table, Record().U8(1).Raw(body).bytes));
    EXPECT_EQ(table.GetAt(0).GetReportIds(), std::vector<uint16_t>{1000});
    // The same body with id 120 stays as it is under version 3; renumbering here would alter ids
    // that are already meant as written.
    ASSERT_TRUE(ReadBytes(table, Record().U8(3).Raw(body).Raw(Temperatures(500, 1, 2).bytes).bytes));
    EXPECT_EQ(table.GetAt(0).GetReportIds(), std::vector<uint16_t>{120});
}

TEST(ChemStatTable, UnsetTablesAndTheAbsoluteScale)
{
    CChemStatPressureTable table(nullptr);
    table.Append(CPressureData());
    table.SetDefaults();
    EXPECT_TRUE(table.IsUnsetTable());
    // A tiny change to one value of a default row is enough for the table to count as set.
    table.RowAt(0)->m_values[3] = 0.0500001;
    EXPECT_FALSE(table.IsUnsetTable());
    table.SetDefaults();
    // A second row also ends the unset state, even though it holds nothing but defaults.
    table.Append(CPressureData());
    EXPECT_FALSE(table.IsUnsetTable());
    EXPECT_EQ(table.SetAbsoluteModeIfEmpty(0), 1);
    EXPECT_FALSE(table.IsRelativeMode());
    EXPECT_FALSE(table.RelativeAvailable());
}

// Smoothing starts at the first row with a quantity; a table without one
// (a sample without a repeat isotherm) needs none and answers 0; a failed
// smoothing leaves every row as it was.
TEST(ChemStatTable, SmoothingSkipsTheLeadingRowsWithoutAQuantity)
{
    struct Case {
        const char* name;
        int leading;
        int points;
        double firstQuantity;
        int code;
    };
    // Ten points are too few (1931), a negative first quantity is refused (1930), and 16 points
    // succeed. Code 0 has two meanings: smoothed, or nothing to smooth.
    for (const Case& c : {Case{"no quantity", 3, 0, 1, 0}, Case{"too few", 2, 10, 1, 1931},
                          Case{"a quantity below 0", 2, 12, -1, 1930}, Case{"smoothed", 2, 16, 1, 0}}) {
        CChemStatPressureTable table(nullptr);
        for (int i = 0; i < c.leading; ++i)
            table.Append(CPressureData(0.5 * (i + 1), 0, 0, 0, 0));
        // Pressures are the square of the quantity with 0.5 added and taken away in turn: 1.5,
        // 3.5, 9.5, 15.5. The smooth curve beneath is known, so the result can be judged.
        for (int i = 1; i <= c.points; ++i)
            table.Append(CPressureData(i * i + (i % 2 ? 0.5 : -0.5), 0, i == 1 ? c.firstQuantity : double(i), 0, 0));
        const std::string before = Bytes(table);
        EXPECT_EQ(table.SmoothPoints(), c.code) << c.name;
        // Three of the four cases end here, and their tables must be untouched to the byte,
        // including the one that answers 0 for want of a quantity.
        if (c.code != 0 || c.points == 0) {
            EXPECT_EQ(Bytes(table), before) << c.name;
            continue;
        }
        for (int i = 0; i < c.leading; ++i)
            EXPECT_EQ(table.GetAt(uint16_t(i)).m_values[3], 0.5 * (i + 1)) << c.name;
        // Smoothing moves pressures and leaves quantities alone. Each pressure must lie within 3
        // of the square and differ from its input, so a call that does nothing would fail.
        for (int i = 1; i <= c.points; ++i) {
            const CPressureData& row = table.GetAt(uint16_t(c.leading + i - 1));
            EXPECT_EQ(row.m_values[4], double(i)) << c.name;
            EXPECT_NEAR(row.m_values[3], double(i * i), 3.0) << c.name << " " << i;
            EXPECT_NE(row.m_values[3], i * i + (i % 2 ? 0.5 : -0.5)) << c.name << " " << i;
        }
    }
}

} // namespace chemstat_table_test
