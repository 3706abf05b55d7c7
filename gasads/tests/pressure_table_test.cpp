// The gas-adsorption target-pressure table: its record and every older
// version, the filled-in starts, the defaults, truncated records, and the
// report assignment of imported points.

#include <gtest/gtest.h>

#include <cstring>

#include "gasads/conditions/CPressureTable.h"
#include "gasads/tests/GasAdsTestSupport.h"

namespace pressure_table_test {

using gasadstest::Bytes;
using gasadstest::ReadBytes;
using gasadstest::Record;
using gasadstest::Reports;
using gasadstest::RowBytes;

namespace {

// The end of the range is value 1, while the start has a field of its own. The marker is set so
// that a trailing 0 that replaces it can be noticed. A report id of 0 means none.
CPressureData Range(double end, double start, uint16_t reportId = 0)
{
    CPressureData row;
    row.m_values[1] = end;
    row.m_startPressure = start;
    row.m_pressureIncrement = DPressureRel(0.05);
    row.m_doseIncrement = DDoseIncrement(1.5);
    row.m_interval = UIEquilibrationInterval(10);
    row.m_pointFlag = 1;
    if (reportId)
        row.UpdateReportId(reportId, true);
    return row;
}

// A table record of a version: rows as stored by that version (each
// followed by a marker byte in versions 3 and 4) and the dropped fields.
std::string TableRecord(uint8_t version, const std::vector<CPressureData>& rows, int16_t baseFlag, int16_t tableFlag)
{
    const bool trailing = version == 3 || version == 4;
    Record r;
    // A default row comes ahead of the counted ones and is not part of the count, so even an empty
    // table carries 66 bytes of row.
    r.U8(version).U16(uint16_t(rows.size())).U16(0).Raw(RowBytes(CPressureData()));
    if (trailing)
        r.U8(0x55);
    for (const CPressureData& row : rows) {
        // The rows are written in the current row form whatever the table version; only the layout
        // around them changes.
        r.Raw(RowBytes(row));
        if (trailing)
            r.U8(0);  // the marker of the row
    }
    r.I16(baseFlag);
    // The dropped fields lie between the two flags and overlap by version: 58 bytes in versions 3
    // to 5, 36 in version 6 and none in version 7. They are filled with nonzero bytes, so a reader
    // that skips too little takes filler for the table flag.
    if (version >= 2 && version <= 5)
        r.Raw(std::string(20, '\x11'));
    if (version >= 3 && version <= 5)
        r.Raw(std::string(2, '\x22'));
    if (version >= 3 && version <= 6)
        r.Raw(std::string(36, '\x33'));
    if (version >= 4)
        r.I16(tableFlag);
    return r.bytes;
}

// The table is given the address of the list, so the reports must be declared first and outlive
// it. The order of the ids matters too: 103 is report 1 and 105 is report 3 in the checks below.
struct Fixture {
    Reports reports{100, 103, 104, 105, 106, 107};
    CPressureTable table{&reports.list};
};

// An older record with per-row pressures, flags, Po and mode at the offsets
// the assignment reads.
std::vector<uint8_t> PressureRecord(const std::vector<float>& p, float po, uint8_t mode,
                                    const std::vector<uint8_t>& flags = {})
{
    std::vector<uint8_t> record(19604, 0);
    // Copies the four bytes instead of writing through a float pointer, because the offset need
    // not be aligned for a float.
    auto put = [&](size_t offset, float v) { std::memcpy(&record[offset], &v, 4); };
    put(CPressureTable::PoOffset, po);
    record[CPressureTable::ModeOffset] = mode;
    // Pressures take four bytes a row and flags one, so row 2 has its pressure 8 bytes and its
    // flag 2 bytes after the start of their blocks. Rows without a given flag get 0.
    for (size_t i = 0; i < p.size(); ++i) {
        put(CPressureTable::PressuresOffset + 4 * i, p[i]);
        record[CPressureTable::PointFlagsOffset + i] = i < flags.size() ? flags[i] : 0;
    }
    return record;
}

std::vector<std::vector<uint16_t>> IdsOfRows(CPressureTable& table)
{
    std::vector<std::vector<uint16_t>> ids;
    // The ids are brought up to date first; the tests can therefore call this straight after an
    // assignment.
    table.SyncReportIds();
    for (uint16_t i = 0; i < table.GetCount(); ++i)
        ids.push_back(table.GetAt(i).GetReportIds());
    return ids;
}

} // namespace

TEST(PressureTable, RoundTripsInNineBytesPlusItsRows)
{
    Fixture f;
    // The nine bytes are the version, the row count, a further word and the two flags: 1 + 2 + 2 +
    // 2 + 2. The 66 belong to the leading row.
    EXPECT_EQ(Bytes(f.table).size(), 9u + 66u);
    f.table.Append(Range(0.1, 0.01, 103));
    f.table.Append(Range(0.3, 0.1));
    // The rows came with ids only. The masks are worked out from them here, before the table is
    // written.
    f.table.RebuildMasks();
    // Both flags are moved off their defaults, base flag 1 and table flag 0, so that losing either
    // would show after the read.
    f.table.SetBaseFlag(0);
    f.table.SetTableFlag(1);
    const std::string bytes = Bytes(f.table);
    // The first row is two bytes longer because it holds one report id.
    EXPECT_EQ(bytes.size(), 9u + 66u + 68u + 66u);
    EXPECT_EQ(f.table.GetStreamSize(), bytes.size());
    EXPECT_EQ(uint8_t(bytes[0]), 7);

    Fixture g;
    ASSERT_TRUE(ReadBytes(g.table, bytes));
    EXPECT_EQ(Bytes(g.table), bytes);
    EXPECT_EQ(g.table.GetCount(), 2);
    EXPECT_EQ(g.table.GetBaseFlag(), 0);
    EXPECT_TRUE(g.table.HasTableFlag());
    EXPECT_TRUE(g.table.GetOwnFlag());
    // The table just read has working masks although nobody called RebuildMasks on it, so reading
    // must derive them from the stored ids.
    EXPECT_TRUE(g.table.GetAt(0).HasReport(1));  // 103 is the list's second report
    EXPECT_EQ(g.table.GetAt(1).m_startPressure, 0.1);
}

TEST(PressureTable, EveryVersionReadsItsLayout)
{
    // The second row is stored with a start of 0 while the first ends at 0.1. The gap lets the
    // test tell a start that was filled in from one that was kept.
    const std::vector<CPressureData> rows = {Range(0.1, 0.02, 105), Range(0.2, 0)};
    for (uint8_t version = 1; version <= 7; ++version) {
        SCOPED_TRACE(int(version));
        Fixture f;
        const std::string record = TableRecord(version, rows, 0, 1);
        std::istringstream in(record + "Z", std::ios::binary);
        ASSERT_TRUE(f.table.Read(in));
        EXPECT_EQ(in.get(), 'Z');
        ASSERT_EQ(f.table.GetCount(), 2);
        EXPECT_EQ(f.table.GetBaseFlag(), 0);
        // Records before version 4 have no table flag, so it reads as unset even though the test
        // passes 1 to the builder.
        EXPECT_EQ(f.table.HasTableFlag(), version >= 4);
        EXPECT_TRUE(f.table.GetAt(0).HasReport(3));
        EXPECT_EQ(f.table.GetAt(0).m_startPressure, 0.02);
        const bool trailing = version == 3 || version == 4;
        // The byte after each row of versions 3 and 4 is its marker.
        EXPECT_EQ(f.table.GetAt(0).IsMarked(), !trailing);
        // The main reader starts a row where the previous one ended; the
        // older layout keeps the stored 0.
        EXPECT_EQ(f.table.GetAt(1).m_startPressure, trailing ? 0.0 : 0.1);
    }
}

TEST(PressureTable, NewerOrZeroVersionsAndHugeCountsAreRefused)
{
    const std::vector<CPressureData> rows = {Range(0.1, 0)};
    // These are the two neighbours of the accepted versions 1 to 7. The rest of the record is a
    // valid version 7, so only the first byte can cause the refusal.
    for (uint8_t version : {0, 8}) {
        Fixture f;
        std::string record = TableRecord(7, rows, 0, 1);
        record[0] = char(version);
        EXPECT_FALSE(ReadBytes(f.table, record)) << int(version);
        EXPECT_EQ(f.table.GetCount(), 0);
    }
    Fixture f;
    Record huge;
    // The count promises 65535 rows, but the data ends after the leading one.
    huge.U8(7).U16(0xFFFF).U16(0).Raw(RowBytes(CPressureData()));
    EXPECT_FALSE(ReadBytes(f.table, huge.bytes));
    EXPECT_EQ(f.table.GetCount(), 0);
}

TEST(PressureTable, EveryTruncationOfEveryVersionFailsAndLeavesTheDefaults)
{
    const std::vector<CPressureData> rows = {Range(0.1, 0.02, 105), Range(0.2, 0)};
    Fixture fresh;
    // The reference is an empty table with its defaults set.
    fresh.table.SetDefaults();
    const std::string defaults = Bytes(fresh.table);
    for (uint8_t version = 1; version <= 7; ++version) {
        const std::string record = TableRecord(version, rows, 0, 1);
        for (size_t n = 0; n < record.size(); ++n) {
            SCOPED_TRACE("version " + std::to_string(version) + " cut at " + std::to_string(n));
            Fixture f;
            // Gives the table a row and unusual flags before the read. SetDefaults alone would
            // keep that row, so the count of 0 expected below means that a failed read also
            // removes the rows.
            f.table.Append(Range(0.5, 0.4));
            f.table.SetTableFlag(1);
            f.table.SetBaseFlag(0);
            ASSERT_FALSE(ReadBytes(f.table, record.substr(0, n)));
            EXPECT_EQ(f.table.GetCount(), 0);
            EXPECT_EQ(Bytes(f.table), defaults);
        }
    }
}

TEST(PressureTable, DefaultsKeepTheRowCountWithTheTemplateValues)
{
    Fixture f;
    for (int i = 0; i < 3; ++i)
        f.table.Append(Range(0.1 * (i + 1), 0, 100));
    f.table.SetTableFlag(3);
    f.table.SetBaseFlag(0);
    // Overwrites the three rows in place instead of removing them: the different ends and the
    // report assignments are lost, and the count stays.
    f.table.SetDefaults();
    ASSERT_EQ(f.table.GetCount(), 3);
    for (uint16_t i = 0; i < 3; ++i) {
        EXPECT_EQ(f.table.GetAt(i).m_values[1], 1e-9);
        EXPECT_EQ(f.table.GetAt(i).m_values[3], 1e-5);
        EXPECT_EQ(f.table.GetAt(i).m_pressureIncrement.GetValue(), 0.0);
        EXPECT_EQ(f.table.GetAt(i).GetReportMask(), 0u);
    }
    EXPECT_EQ(f.table.GetBaseFlag(), 1);
    EXPECT_FALSE(f.table.HasTableFlag());
}

TEST(PressureTable, CopiesAndTheVersionOneBaseFlag)
{
    Fixture f;
    f.table.Append(Range(0.1, 0));
    f.table.SetTableFlag(1);
    Fixture g;
    g.table.AssignFrom(f.table);
    EXPECT_EQ(g.table.GetCount(), 1);
    // AssignFrom brings the rows but not the table flag; CopyAll is needed for that as well.
    EXPECT_FALSE(g.table.HasTableFlag());
    g.table.CopyAll(f.table);
    EXPECT_TRUE(g.table.HasTableFlag());

    ASSERT_TRUE(ReadBytes(g.table, TableRecord(1, {Range(0.1, 0)}, 1, 0)));
    // The answer depends on the version of the record last read, so the table remembers it and the
    // call only makes sense after a read. The same flag read from a version 2 record stays 1.
    EXPECT_TRUE(g.table.ClearBaseFlagIfVersion1());
    EXPECT_EQ(g.table.GetBaseFlag(), 0);
    ASSERT_TRUE(ReadBytes(g.table, TableRecord(2, {Range(0.1, 0)}, 1, 0)));
    EXPECT_FALSE(g.table.ClearBaseFlagIfVersion1());
    EXPECT_EQ(g.table.GetBaseFlag(), 1);
}

TEST(PressureTable, ImportedFlagsAssignReportsThatTheListHolds)
{
    std::vector<uint8_t> record(1000, 0);
    // One flag byte per row. Bit 0 stands for reports 103 and 104 together and bit 1 for 105; bits
    // 1 to 4 set together give 105, 106, 107 and 100.
    record[CPressureTable::FlagsOffset + 0] = 0b00001;
    record[CPressureTable::FlagsOffset + 1] = 0b11110;
    record[CPressureTable::FlagsOffset + 2] = 0b00011;
    {
        Fixture f;
        for (int i = 0; i < 3; ++i)
            f.table.Append(Range(0.1, 0));
        f.table.AssignReportsFromFlags(record.data(), record.size());
        const std::vector<std::vector<uint16_t>> expected = {{103, 104}, {105, 106, 107, 100}, {103, 104, 105}};
        auto ids = IdsOfRows(f.table);
        // Both sides are sorted, because the order of the ids within a row is not what is tested
        // here.
        for (auto& row : ids)
            std::sort(row.begin(), row.end());
        auto sorted = expected;
        for (auto& row : sorted)
            std::sort(row.begin(), row.end());
        EXPECT_EQ(ids, sorted);
    }
    {
        // Without report 104, flag bit 0 assigns neither 103 nor 104.
        Reports reports{100, 103, 105, 108, 109, 110};
        CPressureTable table(&reports.list);
        for (int i = 0; i < 3; ++i)
            table.Append(Range(0.1, 0));
        table.AssignReportsFromFlags2(record.data(), record.size());
        // This variant gives 105, 108, 109 and 110 for the same four bits. The third row has bits
        // 0 and 1 set but keeps only 105, since the pair of bit 0 is dropped whole when one half
        // is missing.
        EXPECT_EQ(IdsOfRows(table), (std::vector<std::vector<uint16_t>>{{}, {105, 108, 109, 110}, {105}}));
        // A record too short for a row's flag assigns that row nothing.
        table.AssignReportsFromFlags2(record.data(), CPressureTable::FlagsOffset + 1);
        // The assignments made before are gone, so a call replaces the earlier ones even for rows
        // whose flag lies beyond the given size.
        EXPECT_EQ(IdsOfRows(table), (std::vector<std::vector<uint16_t>>{{}, {}, {}}));
    }
}

TEST(PressureTable, ImportedPressuresAssignTheReportsOfTheirBranch)
{
    struct Case {
        const char* name;
        std::vector<float> p;
        float po;
        uint8_t mode;
        std::vector<std::vector<uint16_t>> ids;
    };
    // Rows below Po get 106 on the way up and 107 on the way down; rows above it get neither. The
    // mode decides where 100 is added. In the first case, 10 and 50 rise, 100 is above 95, and 90
    // and 40 fall, so mode 1 adds 100 to the row of 50, the last one before Po is passed. Mode 2
    // picks the first row below Po on the way down, as with 90 in its first case. Modes 0 and 5
    // add none.
    const Case cases[] = {
        {"mode 1, descending", {10, 50, 100, 90, 40}, 95, 1, {{106}, {106, 100}, {}, {107}, {107}}},
        {"mode 0", {10, 50, 100, 90, 40}, 95, 0, {{106}, {106}, {}, {107}, {107}}},
        // Never descending, the last point below Po: the row before the found
        // one as well.
        {"mode 1, ascending", {10, 50, 60, 70}, 95, 1, {{106}, {106}, {106, 100}, {106, 100}}},
        // Never descending, the last point above Po: two rows before.
        {"mode 1, ascending past Po", {10, 50, 60, 70, 100}, 95, 1, {{106}, {106, 100}, {106}, {106, 100}, {}}},
        {"mode 2", {10, 100, 96, 90, 40}, 95, 2, {{106}, {}, {}, {107, 100}, {107}}},
        {"mode 2, no pressure", {0, 0}, 95, 2, {{106, 100}, {106}}},
        {"mode 5", {10, 50}, 95, 5, {{106}, {106}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        for (size_t i = 0; i < c.p.size(); ++i)
            f.table.Append(Range(0.1, 0));
        // No point flags are given, so 103, 104 and 105 cannot come in and the ids show the
        // pressure rule alone.
        const std::vector<uint8_t> record = PressureRecord(c.p, c.po, c.mode);
        f.table.AssignReportsFromPressures(record.data(), record.size());
        auto ids = IdsOfRows(f.table);
        for (auto& row : ids)
            std::sort(row.begin(), row.end());
        auto expected = c.ids;
        for (auto& row : expected)
            std::sort(row.begin(), row.end());
        EXPECT_EQ(ids, expected);
    }
    // Point flags: bit 0 gives 103 and 104, bit 1 gives 105.
    Fixture f;
    f.table.Append(Range(0.1, 0));
    // A pressure of 200 is above Po, so the pressures contribute nothing and the ids come from the
    // flag value 3, which is bits 0 and 1.
    const std::vector<uint8_t> record = PressureRecord({200}, 95, 0, {3});
    f.table.AssignReportsFromPressures(record.data(), record.size());
    auto ids = IdsOfRows(f.table);
    std::sort(ids[0].begin(), ids[0].end());
    EXPECT_EQ(ids[0], (std::vector<uint16_t>{103, 104, 105}));
    // A record too short for the pressures assigns nothing.
    f.table.AssignReportsFromPressures(record.data(), 100);
    // Empty although the row held three ids a moment ago: a record that is too short still clears
    // the earlier assignment.
    EXPECT_TRUE(IdsOfRows(f.table)[0].empty());
}

} // namespace pressure_table_test
