// The quantities of the gas-adsorption sample and the pressure table as an
// analysis collected it: its record versions, the adsorption branch, the
// copies between tables and the report ranges derived from assigned rows.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "gasads/documents/CGasCollPressTable.h"
#include "gasads/conditions/GasAdsQuantities.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "reportdescriptions/CReportType.h"

namespace collected_table_test {

using gasadstest::Record;
using gasadstest::Reports;

namespace {

// A report type of the options' list: assignable points and a range.
class RangeReport : public gasadstest::PointReport, public CReportType {
public:
    // The range starts at 0.25 to 0.75 so that a test can recognise a range left alone: a lower
    // bound still at 0.25 means that nothing was set.
    RangeReport(uint16_t id, int16_t kind) : PointReport(id) { pressureRange.Set(0.25, 0.75, kind); }
};

std::string Bytes(const CDataContainer& object)
{
    std::ostringstream out(std::ios::binary);
    object.Write(out);
    return out.str();
}

// Counts a read as good only when the whole string is used up: a reader that stops early and
// leaves bytes behind fails here just as one that runs short.
bool ReadBytes(CDataContainer& object, const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    return object.Read(in) && in.peek() == std::char_traits<char>::eof();
}

// Slots 0 and 3 both take the absolute pressure and slot 1 the relative one; slots 2 and 4 stay as
// the row's constructor leaves them. The minutes land in m_kind.
CPressureData Point(double pressure, double relative, int16_t minutes = 0)
{
    CPressureData row;
    row.m_values[0] = pressure;
    row.m_values[1] = relative;
    row.m_values[3] = pressure;
    row.m_kind = minutes;
    return row;
}

} // namespace

TEST(GasAdsQuantities, NewValuesTakeTheirDefaultsAndClampToTheirRanges)
{
    gasadstest::EnglishNumbers english;  // the texts are read for a full stop
    DQDTempTarget target;
    EXPECT_EQ(target.GetValue(), 30);
    // Values that show as a limit are clamped to it; values that show
    // outside are kept for the caller to report.
    EXPECT_EQ(target.SetValue(19.6), 20);
    EXPECT_EQ(target.SetValue(450.2), 450);
    EXPECT_EQ(target.SetValue(125), 125);
    EXPECT_EQ(target.SetValue(10), 10);

    DNonIdeality factor;
    EXPECT_DOUBLE_EQ(factor.GetValue(), 0.000062);
    EXPECT_EQ(factor.SetValue(-1), -1);
    EXPECT_EQ(factor.SetValue(-0.5), -0.5);

    UISoakTime soak;
    EXPECT_EQ(soak.GetValue(), 10);
    EXPECT_EQ(soak.SetValue(10000), 10000);
    // The search for a full stop proves a whole number only under the English setting above; with
    // a decimal comma it would find nothing either way.
    EXPECT_EQ(soak.GetValueText().Text().find(u'.'), std::u16string::npos);

    DVacLevelStd vacuum;
    EXPECT_DOUBLE_EQ(vacuum.GetValue(), 0.01);
    EXPECT_EQ(GetVacLevelStdFormatter().GetRawFormatA().mode, 1);
    EXPECT_EQ(GetVacLevelStdFormatter().GetRawFormatA().precision, 2);

    // The formatters already in the tree carry the same ranges.
    EXPECT_EQ(DFreespaceVolume().GetValue(), 1);
    EXPECT_EQ(GetFreespaceVolumeFormatter().GetMaxValue(), 9999);
    EXPECT_EQ(DPressureAbsFull().GetValue(), 760);
    EXPECT_EQ(GetPressureAbsFullFormatter().GetMaxValue(), 380000);
    EXPECT_EQ(DPortVolume().GetValue(), 0);
    EXPECT_EQ(DPortVolume().SetValue(9.99994), 9.9999);
}

TEST(CollectedPressTable, VersionTwoHoldsThreeWordsAfterTheTableVersionThreeTwo)
{
    Reports reports{101, 103};
    CGasCollPressTable table(&reports.list);
    table.GetTable().Append(Point(10, 0.1));
    table.GetTable().Append(Point(20, 0.2));
    table.SetAdsorptionPoints(2);
    table.SetEnteredType(1);
    const std::string v3 = Bytes(table);
    ASSERT_EQ(v3.size(), table.GetStreamSize());
    ASSERT_EQ(uint8_t(v3[0]), 3);

    CGasCollPressTable back(&reports.list);
    ASSERT_TRUE(ReadBytes(back, v3));
    EXPECT_EQ(back.GetPointCount(), 2);
    EXPECT_EQ(back.GetAdsorptionPoints(), 2);
    EXPECT_EQ(back.GetEnteredType(), 1);
    EXPECT_TRUE(back.DerivesRanges());

    // Version 2: the same table, then the derive-ranges word (0 here).
    std::string v2 = v3;
    v2[0] = 2;
    // The length is given because the literal begins with a null character; built without it, the
    // string would be empty and the record would lack its word.
    v2 += std::string("\0\0", 2);
    CGasCollPressTable older(&reports.list);
    ASSERT_TRUE(ReadBytes(older, v2));
    EXPECT_EQ(older.GetAdsorptionPoints(), 2);
    EXPECT_FALSE(older.DerivesRanges());
    // A version-2 record without its third word is short.
    v2.resize(v2.size() - 1);
    EXPECT_FALSE(ReadBytes(older, v2));
    // Versions above 3 are refused.
    std::string v4 = v3;
    v4[0] = 4;
    EXPECT_FALSE(ReadBytes(older, v4));
    EXPECT_EQ(older.GetPointCount(), 0);
}

TEST(CollectedPressTable, EveryTruncationFailsAndLeavesTheDefaults)
{
    Reports reports{101};
    CGasCollPressTable table(&reports.list);
    for (int i = 0; i < 4; ++i)
        table.GetTable().Append(Point(10.0 * i, 0.1 * i, int16_t(i)));
    table.SetAdsorptionPoints(3);
    const std::string bytes = Bytes(table);
    for (size_t n = 0; n < bytes.size(); ++n) {
        CGasCollPressTable back(&reports.list);
        EXPECT_FALSE(ReadBytes(back, bytes.substr(0, n))) << n;
        EXPECT_EQ(back.GetAdsorptionPoints(), 0) << n;
    }
}

// Without the flag the index is that of the last counted row, 5 points giving 4; with it the index
// moves on to the row after them, 5. No points give 0 either way: in 16 bits, 0 - 1 would
// otherwise wrap to 65535.
TEST(CollectedPressTable, LastAdsorptionIndex)
{
    Reports reports{101};
    CGasCollPressTable table(&reports.list);
    struct Case {
        uint16_t points;
        bool lastIncluded;
        uint16_t index;
    };
    for (const Case& c : {Case{0, false, 0}, Case{0, true, 0}, Case{5, false, 4}, Case{5, true, 5}}) {
        table.SetAdsorptionPoints(c.points);
        table.SetLastPointIncluded(c.lastIncluded);
        EXPECT_EQ(table.GetLastAdsorptionIndex(), c.index) << c.points << " " << c.lastIncluded;
    }
    table.ResetToSingleRow();
    EXPECT_EQ(table.GetPointCount(), 1);
    EXPECT_EQ(table.GetAdsorptionPoints(), 1);
    EXPECT_TRUE(table.GetTable().GetAt(0).IsBlank());
}

// Bits 29 and 30 lie on either side of the limit: the first is the last of thirty bits counted
// from 0 and is copied, the second is left behind. Slot 4 tells a row that was merged from one
// that was added.
TEST(CollectedPressTable, CopiesPointsAndThirtyReportBits)
{
    Reports reports{101};
    CGasCollPressTable file(&reports.list);
    for (int i = 0; i < 3; ++i) {
        CPressureData row = Point(100.0 + i, 0.5, int16_t(i + 1));
        row.m_values[2] = 7.0 + i;
        row.m_values[4] = 99;
        row.SetReport(29, true);
        row.SetReport(30, true);
        file.GetTable().Append(row);
    }
    file.SetAdsorptionPoints(2);
    file.SetLastPointIncluded(true);

    CGasCollPressTable mine(&reports.list);
    // This table starts with one row against the file's three, so one copy runs through both
    // paths: row 0 is merged into the row already there, rows 1 and 2 are added.
    CPressureData own = Point(1, 0.01);
    own.m_values[4] = 5;
    mine.GetTable().Append(own);
    ASSERT_EQ(mine.CopyPointsFrom(file), 1);
    ASSERT_EQ(mine.GetPointCount(), 3);
    EXPECT_EQ(mine.GetAdsorptionPoints(), 2);
    EXPECT_TRUE(mine.IsLastPointIncluded());
    // The row held before keeps its other values.
    EXPECT_EQ(mine.GetTable().GetAt(0).m_values[0], 100);
    EXPECT_EQ(mine.GetTable().GetAt(0).m_values[2], 7);
    EXPECT_EQ(mine.GetTable().GetAt(0).m_values[4], 5);
    EXPECT_EQ(mine.GetTable().GetAt(0).m_kind, 1);
    EXPECT_EQ(mine.GetTable().GetAt(2).m_values[4], 99);

    CGasCollPressTable target(&reports.list);
    for (int i = 0; i < 3; ++i)
        target.GetTable().Append(Point(1, 0.1));
    target.CopyAssignmentsFrom(file);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(target.GetTable().GetAt(uint16_t(i)).HasReport(29));
        EXPECT_FALSE(target.GetTable().GetAt(uint16_t(i)).HasReport(30));
    }

    // More rows than the file holds: nothing to merge.
    CGasCollPressTable longer(&reports.list);
    for (int i = 0; i < 4; ++i)
        longer.GetTable().Append(Point(1, 0.1));
    EXPECT_EQ(longer.CopyPointsFrom(file), 0);
}

struct RangeFixture : ::testing::Test {
    // Table entries: bit 0 report 103 (adsorption window), bit 1 report 107
    // (desorption window), bit 2 report 100.
    Reports tableReports{103, 107, 100};
    RangeReport adsorption{103, CPressureRange::Relative};
    RangeReport desorption{107, CPressureRange::Relative};
    RangeReport points{100, CPressureRange::Relative};
    CReportListBase options;
    // Stays below tableReports: members are built in the order of declaration, and the table is
    // constructed with a pointer to that list.
    CGasCollPressTable table{&tableReports.list};

    void SetUp() override
    {
        options.Add(&adsorption);
        options.Add(&desorption);
        options.Add(&points);
        // Relative pressures: adsorption 0.1 .. 0.5, desorption 0.4, 0.2.
        for (double p : {0.1, 0.2, 0.3, 0.4, 0.5, 0.4, 0.2})
            table.GetTable().Append(Point(p * 700, p));
        // Rows 0 to 4 are adsorption and rows 5 and 6 desorption, so the relative pressures 0.2
        // and 0.4 occur in both branches and only the row's position tells them apart.
        table.SetAdsorptionPoints(5);
    }
    // Looks the row up anew on each call, since a test that reads the table back from bytes
    // replaces its rows. The index must be 0 to 6, as the result is dereferenced at once.
    CPressureData& Row(int i) { return *table.GetTable().RowAt(uint16_t(i)); }
};

// Each bound lies halfway between an outermost assigned row and its unassigned neighbour: rows 1
// and 2 hold 0.2 and 0.3, so the range runs from (0.1 + 0.2) / 2 = 0.15 to (0.3 + 0.4) / 2 = 0.35.
TEST_F(RangeFixture, AssignedRowsBecomeTheRangeBetweenTheirNeighbours)
{
    Row(1).SetReport(0, true);
    Row(2).SetReport(0, true);
    ASSERT_TRUE(table.SetReportRanges(options, true));
    EXPECT_DOUBLE_EQ(adsorption.pressureRange.GetFrom(), 0.15);
    EXPECT_DOUBLE_EQ(adsorption.pressureRange.GetTo(), 0.35);
    // Only rows strictly inside the range that were not picked keep the
    // bit: none here.
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(Row(i).HasReport(0)) << i;
}

TEST_F(RangeFixture, WindowWithoutAssignedRowBecomesDToD)
{
    Row(0).SetReport(0, true);
    ASSERT_TRUE(table.SetReportRanges(options, true));
    // Report 107 has no row: its range is 1 to 1 (relative).
    EXPECT_EQ(desorption.pressureRange.GetFrom(), 1.0);
    EXPECT_EQ(desorption.pressureRange.GetTo(), 1.0);
    // The first row of the window gives the lower bound 0.
    EXPECT_EQ(adsorption.pressureRange.GetFrom(), 0.0);
    EXPECT_DOUBLE_EQ(adsorption.pressureRange.GetTo(), 0.15);

    // The same in absolute units: 1000 to 1000.
    RangeReport absolute{107, CPressureRange::Absolute};
    CReportListBase list;
    list.Add(&absolute);
    ASSERT_TRUE(table.SetReportRanges(list, true));
    EXPECT_EQ(absolute.pressureRange.GetFrom(), 1000.0);
    EXPECT_EQ(absolute.pressureRange.GetTo(), 1000.0);
}

// Rows 1 and 3 lie in the adsorption branch and row 6 in the desorption branch. The later pick
// wins within a branch, so value 0 is 0.4 rather than 0.2, and the range opens to 0 to 1.
TEST_F(RangeFixture, PointReportKeepsTheLastPickedRelativePressureOfEachBranch)
{
    Row(1).SetReport(2, true);
    Row(3).SetReport(2, true);
    Row(6).SetReport(2, true);
    ASSERT_TRUE(table.SetReportRanges(options, true));
    EXPECT_EQ(points.reportValues[0], 0.4);
    EXPECT_EQ(points.reportValues[1], 0.2);
    EXPECT_EQ(points.pressureRange.GetFrom(), 0.0);
    EXPECT_EQ(points.pressureRange.GetTo(), 1.0);
}

TEST_F(RangeFixture, AVersionTwoTableIsLeftAloneUnlessForced)
{
    // The bytes are taken before any bit is set, so each read below brings back rows without
    // assignments and row 1 must be marked again.
    std::string bytes = Bytes(table);
    bytes[0] = 2;
    // The appended word is 1, low byte first; a version 2 table is left alone in spite of it,
    // while the same bytes read as version 1 are derived.
    bytes += std::string("\1\0", 2);
    ASSERT_TRUE(ReadBytes(table, bytes));
    Row(1).SetReport(0, true);
    EXPECT_FALSE(table.SetReportRanges(options, false));
    EXPECT_EQ(adsorption.pressureRange.GetFrom(), 0.25);
    EXPECT_TRUE(Row(1).HasReport(0));
    // Read from version 1: derived.
    bytes[0] = 1;
    ASSERT_TRUE(ReadBytes(table, bytes));
    Row(1).SetReport(0, true);
    EXPECT_TRUE(table.SetReportRanges(options, false));
    EXPECT_DOUBLE_EQ(adsorption.pressureRange.GetFrom(), 0.15);
    EXPECT_DOUBLE_EQ(adsorption.pressureRange.GetTo(), 0.25);
}

// With the word at 0 the call still succeeds but works the other way round: the range stays, and
// the rows' bits are rewritten from m_pointFlag. Row 0 was given no marker and loses its bit; row
// 4 gains both window bits, though it lies in the adsorption branch.
TEST_F(RangeFixture, WithoutDerivingEveryRowTakesItsMarker)
{
    std::string bytes = Bytes(table);
    bytes[0] = 1;
    bytes += std::string("\0\0", 2);
    ASSERT_TRUE(ReadBytes(table, bytes));
    Row(4).m_pointFlag = 1;
    Row(0).SetReport(0, true);
    ASSERT_TRUE(table.SetReportRanges(options, false));
    EXPECT_EQ(adsorption.pressureRange.GetFrom(), 0.25);
    EXPECT_FALSE(Row(0).HasReport(0));
    EXPECT_TRUE(Row(4).HasReport(0));
    EXPECT_TRUE(Row(4).HasReport(1));
}

// Random tables written and read back agree with what was put in.
TEST(CollectedPressTable, SeededRoundTripStress)
{
    Reports reports{101, 103, 107};
    std::mt19937 random(62);
    for (int round = 0; round < 300; ++round) {
        CGasCollPressTable table(&reports.list);
        const int n = int(random() % 40);
        std::vector<CPressureData> model;
        for (int i = 0; i < n; ++i) {
            // The order in which the arguments draw from the generator is left to the compiler;
            // this does not matter because the model keeps the finished row. Divisors such as 7
            // and 999 give fractions without an exact binary form, so a loss of precision in the
            // record would show.
            CPressureData row = Point(double(random() % 100000) / 7, double(random() % 1000) / 999,
                                      int16_t(random() % 3000));
            row.m_values[2] = double(random() % 5000) / 3;
            row.SetReport(int(random() % 3), true);
            table.GetTable().Append(row);
            model.push_back(row);
        }
        const uint16_t ads = uint16_t(random() % (n + 1));
        table.SetAdsorptionPoints(ads);
        table.SetEnteredType(uint16_t(random() % 2));
        const std::string bytes = Bytes(table);
        ASSERT_EQ(bytes.size(), table.GetStreamSize());
        CGasCollPressTable back(&reports.list);
        ASSERT_TRUE(ReadBytes(back, bytes));
        ASSERT_EQ(back.GetPointCount(), n);
        EXPECT_EQ(back.GetAdsorptionPoints(), ads);
        EXPECT_EQ(back.GetEnteredType(), table.GetEnteredType());
        for (int i = 0; i < n; ++i) {
            const CPressureData& row = back.GetTable().GetAt(uint16_t(i));
            ASSERT_EQ(row.m_values[0], model[size_t(i)].m_values[0]);
            ASSERT_EQ(row.m_values[2], model[size_t(i)].m_values[2]);
            ASSERT_EQ(row.m_kind, model[size_t(i)].m_kind);
            ASSERT_EQ(row.GetReportMask(), model[size_t(i)].GetReportMask());
        }
        // A cut anywhere fails.
        const size_t cut = random() % bytes.size();
        CGasCollPressTable cutBack(&reports.list);
        EXPECT_FALSE(ReadBytes(cutBack, bytes.substr(0, cut)));
    }
}

} // namespace collected_table_test
