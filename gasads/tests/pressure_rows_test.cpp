// Target-pressure rows: the current record and every older form, the
// content tests between the forms, report ids, and truncated records.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "adsorptives/CPressureData.h"
#include "gasads/tests/GasAdsTestSupport.h"

namespace pressure_rows_test {

using gasadstest::ReadRow;
using gasadstest::Record;
using gasadstest::RowBytes;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A row whose stored fields differ from the defaults, so that a lost field or a missing reset
// shows. The ids go in as 103, 100 on purpose: a reader that sorted them would be noticed.
CPressureData SampleRow()
{
    CPressureData row;
    row.m_values[0] = 120.5;
    row.m_values[1] = 0.25;
    row.m_values[2] = 3.75;
    row.m_kind = -7;
    row.m_pointFlag = 1;
    row.m_startPressure = 0.05;
    row.m_pressureIncrement = DPressureRel(0.01);
    row.m_doseIncrement = DDoseIncrement(2.5);
    row.m_interval = UIEquilibrationInterval(45);
    row.UpdateReportId(103, true);
    row.UpdateReportId(100, true);
    return row;
}

// The three values, the kind and the ids as every older form stores them
// (after the header), up to the ids.
Record& Values(Record& r) { return r.F64(120.5).F64(0.25).F64(3.75).I16(-7); }

// The two flags say what a reader can recover from the form: the marker, and the two increments
// with the interval. Where one is false, the test expects the default.
struct OldForm {
    const char* name;
    std::string bytes;
    bool hasMarker;
    bool hasSteps;
};

std::vector<OldForm> OldForms()
{
    std::vector<OldForm> forms;
    {
        Record r;
        // Version 0 has no header at all and starts directly with the first value. The id count
        // takes a single byte here, and no marker follows the ids.
        Values(r).U8(2).U8(0xAA).U16(103).U16(100);
        forms.push_back({"version 0", r.bytes, false, false});
    }
    {
        Record r;
        // In version 1 the version word follows the E0 directly, without the NaN of the later
        // forms. The count has grown to two bytes and a marker closes the record.
        r.U8(0xE0).U16(1);
        Values(r).U8(0xAA).U16(2).U16(103).U16(100).U8(1);
        forms.push_back({"version 1", r.bytes, true, false});
    }
    for (uint16_t v = 2; v <= 4; ++v) {
        Record r;
        r.U8(0xE0).F64(kNaN).U16(v);
        Values(r);
        // Versions 2 and 3 still carry the extra byte before the count; version 4 drops it.
        // Reading it in version 4 would shift the count and the ids by one byte.
        if (v < 4)
            r.U8(0xAA);
        r.U16(2).U16(103).U16(100).U8(1);
        // The increments and the interval come with version 3. None of these forms stores a start
        // pressure, so it has to read as 0.
        if (v >= 3)
            r.F64(0.01).F64(2.5).U16(45);
        forms.push_back({v == 2 ? "version 2" : v == 3 ? "version 3" : "version 4", r.bytes, true, v >= 3});
    }
    return forms;
}

void ExpectDefaults(const CPressureData& row)
{
    EXPECT_EQ(RowBytes(row), RowBytes(CPressureData()));
    // A record stores only the first three values, so comparing bytes would miss leftovers in the
    // others. The loop looks at the points one by one, up to and including 10.
    for (int i = 0; i <= 10; ++i)
        EXPECT_EQ(row.GetPointValue(i), 0.0) << i;
    EXPECT_EQ(row.m_interval.GetValue(), 5);
}

} // namespace

TEST(PressureRow, ANewRowRoundTripsIn66BytesAnd128WithThirtyOneIds)
{
    CPressureData row;
    std::string bytes = RowBytes(row);
    // The 66 bytes are the header of 11, three values of 24, kind 2, id count 2, marker 1, three
    // numbers of 24 and the interval of 2.
    EXPECT_EQ(bytes.size(), 66u);
    EXPECT_EQ(row.GetStreamSize(), 66u);
    CPressureData back;
    // A value left over from before the read must be gone afterwards.
    back.m_values[1] = 9;
    ASSERT_TRUE(ReadRow(back, bytes));
    EXPECT_EQ(RowBytes(back), bytes);

    CPressureData full = SampleRow();
    // The sample already holds two ids, so the loop adds 29, from 200 to 228. Each id takes two
    // bytes: 66 + 31 * 2 = 128.
    for (uint16_t id = 200; full.GetReportIds().size() < 31; ++id)
        full.UpdateReportId(id, true);
    full.UpdateReportId(999, true);  // a 32nd id is ignored
    ASSERT_EQ(full.GetReportIds().size(), 31u);
    bytes = RowBytes(full);
    EXPECT_EQ(bytes.size(), 128u);
    EXPECT_EQ(full.GetStreamSize(), 128u);
    // The header: E0, the standard quiet NaN, version 5.
    EXPECT_EQ(bytes.substr(0, 11), std::string("\xE0\x00\x00\x00\x00\x00\x00\xF8\x7F\x05\x00", 11));
    ASSERT_TRUE(ReadRow(back, bytes));
    EXPECT_EQ(RowBytes(back), bytes);
    EXPECT_EQ(back.GetReportIds(), full.GetReportIds());
    EXPECT_EQ(back.m_startPressure, 0.05);
    EXPECT_EQ(back.m_interval.GetValue(), 45);
}

TEST(PressureRow, EveryOlderFormReadsFromItsBytes)
{
    for (const OldForm& form : OldForms()) {
        SCOPED_TRACE(form.name);
        CPressureData row;
        row.m_startPressure = 0.9;  // a read starts from the defaults
        std::istringstream in(form.bytes + "Z", std::ios::binary);
        ASSERT_TRUE(row.Read(in));
        EXPECT_EQ(in.get(), 'Z');  // exactly the record's bytes were taken
        EXPECT_EQ(row.m_values[0], 120.5);
        EXPECT_EQ(row.m_values[1], 0.25);
        EXPECT_EQ(row.m_values[2], 3.75);
        EXPECT_EQ(row.m_kind, -7);
        EXPECT_EQ(row.GetReportIds(), (std::vector<uint16_t>{103, 100}));
        // Version 0 stores no marker, so the row comes out unmarked; the later forms here store 1.
        EXPECT_EQ(row.IsMarked(), form.hasMarker);
        EXPECT_EQ(row.m_startPressure, 0.0);
        EXPECT_EQ(row.m_pressureIncrement.GetValue(), form.hasSteps ? 0.01 : 0.0);
        EXPECT_EQ(row.m_doseIncrement.GetValue(), form.hasSteps ? 2.5 : 0.0);
        EXPECT_EQ(row.m_interval.GetValue(), form.hasSteps ? 45 : 5);
    }
}

// A version 0 record begins with a raw double, whose first byte may happen to be E0. The reader
// must then look further before it takes that byte for a header, and must give the bytes back if
// it was wrong.
TEST(PressureRow, AnE0ThatIsNotAVersionOneHeaderStartsAVersionZeroRecord)
{
    struct Case {
        const char* name;
        // The double is stored low byte first, so the byte after the E0 starts the word a version
        // 1 header would have: bits ending in 02E0 give 2, bits ending in 01E0 give 1.
        uint64_t firstValueBits;  // low byte 0xE0
        double second;
        double third;
    };
    const Case cases[] = {
        // The word after the E0 is 2, not 1.
        {"word is not 1", 0x3FF00000000002E0ull, 0.5, 0.75},
        // The word is 1 but the values read as a version-1 record fail the
        // plausibility test.
        {"implausible values", 0x3FF00000000001E0ull, 0.5, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double first;
        // Copies the bits unchanged; an assignment would convert the integer to a number and lose
        // the E0.
        __builtin_memcpy(&first, &c.firstValueBits, 8);
        Record r;
        // The version 0 layout with one id: the count byte is 1, then comes the extra byte, then
        // 105.
        r.F64(first).F64(c.second).F64(c.third).I16(4).U8(1).U8(0).U16(105);
        CPressureData row;
        std::istringstream in(r.bytes, std::ios::binary);
        ASSERT_TRUE(row.Read(in));
        EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
        EXPECT_EQ(row.m_values[0], first);
        EXPECT_EQ(row.m_values[1], c.second);
        EXPECT_EQ(row.m_values[2], c.third);
        EXPECT_EQ(row.m_kind, 4);
        EXPECT_EQ(row.GetReportIds(), std::vector<uint16_t>{105});
    }
}

TEST(PressureRow, MoreThanThirtyOneStoredIdsKeepTheFirstAndReadPastTheRest)
{
    Record r;
    // Announces 40 ids, nine more than a row can hold.
    r.U8(0xE0).F64(kNaN).U16(5).F64(1).F64(0.5).F64(0).I16(0).U16(40);
    for (uint16_t i = 0; i < 40; ++i)
        r.U16(uint16_t(500 + i));
    r.U8(1).F64(0.1).F64(0.02).F64(3).U16(60);
    CPressureData row;
    ASSERT_TRUE(ReadRow(row, r.bytes));
    ASSERT_EQ(row.GetReportIds().size(), 31u);
    // The stored ids run from 500 to 539 and the first 31 are kept, so the last one is 530.
    EXPECT_EQ(row.GetReportIds().back(), 530);
    EXPECT_TRUE(row.IsMarked());
    // Right only if the nine surplus ids were read past; otherwise this value and the marker would
    // be taken from id bytes.
    EXPECT_EQ(row.m_startPressure, 0.1);
    EXPECT_EQ(row.m_interval.GetValue(), 60);

    // A count beyond the bytes that are there fails before anything is read.
    Record huge;
    // A count of 65535 would need 131070 bytes of ids, and two are there.
    huge.U8(0xE0).F64(kNaN).U16(5).F64(1).F64(0.5).F64(0).I16(0).U16(0xFFFF).U16(1);
    EXPECT_FALSE(ReadRow(row, huge.bytes));
    // The row still held 31 ids from the read above, so an empty list shows that the failure reset
    // it.
    EXPECT_TRUE(row.GetReportIds().empty());
}

TEST(PressureRow, AVersionAboveFiveReadsAsVersionFive)
{
    std::string bytes = RowBytes(SampleRow());
    // Byte 9 is the low byte of the version word, after the E0 and the eight bytes of the NaN.
    // Unlike the options record and the pressure table, a row accepts a higher version.
    bytes[9] = 9;
    CPressureData row;
    ASSERT_TRUE(ReadRow(row, bytes));
    EXPECT_EQ(row.m_startPressure, 0.05);
    EXPECT_EQ(row.m_doseIncrement.GetValue(), 2.5);
}

TEST(PressureRow, EveryTruncationOfEveryFormFailsAndLeavesTheDefaults)
{
    std::vector<OldForm> forms = OldForms();
    forms.push_back({"version 5", RowBytes(SampleRow()), true, true});
    for (const OldForm& form : forms)
        for (size_t n = 0; n < form.bytes.size(); ++n) {
            SCOPED_TRACE(std::string(form.name) + " cut at " + std::to_string(n));
            // Starts from a filled row, so the defaults seen afterwards are the work of the failed
            // read.
            CPressureData row = SampleRow();
            EXPECT_FALSE(ReadRow(row, form.bytes.substr(0, n)));
            ExpectDefaults(row);
        }
}

TEST(PressureRow, TheTrailingMarkerReplacesTheStoredOne)
{
    CPressureData source = SampleRow();
    CPressureData row;
    // The row's own marker is 1 and the byte appended after it is 0, so the result shows which of
    // the two wins.
    std::istringstream in(RowBytes(source) + std::string(1, '\0'), std::ios::binary);
    ASSERT_TRUE(row.ReadWithTrailingMarker(in));
    EXPECT_FALSE(row.IsMarked());
    std::istringstream cut(RowBytes(source), std::ios::binary);
    // The row itself is complete here and only the extra byte is missing. That still fails the
    // whole read and resets the row, instead of falling back on the stored marker.
    EXPECT_FALSE(row.ReadWithTrailingMarker(cut));
    ExpectDefaults(row);
}

TEST(PressureRow, BlanknessValueTenAndTheOrderOfIds)
{
    CPressureData row;
    EXPECT_TRUE(row.IsBlank());
    row.m_values[3] = 1e-5;
    EXPECT_FALSE(row.IsBlank());
    row.m_values[3] = 0;
    // NaN has to count as content. A test that merely asks whether a value exceeds some limit
    // would be false for NaN and call the row blank.
    row.m_values[2] = kNaN;
    EXPECT_FALSE(row.IsBlank());
    row.m_values[2] = 0;
    row.m_values[7] = 4;  // values beyond 4 do not count
    EXPECT_TRUE(row.IsBlank());

    // Index -1 is another name for point 10: a value written through one is read through the
    // other, and point 9 keeps a place of its own.
    row.GetPointValueRef(10) = 8;
    EXPECT_EQ(row.GetPointValue(-1), 8);
    EXPECT_EQ(&row.GetPointValueRef(-1), &row.GetPointValueRef(10));
    EXPECT_NE(&row.GetPointValueRef(9), &row.GetPointValueRef(10));

    for (uint16_t id : {11, 12, 13, 14})
        row.UpdateReportId(id, true);
    row.UpdateReportId(12, true);  // no duplicate
    row.UpdateReportId(12, false);
    EXPECT_EQ(row.GetReportIds(), (std::vector<uint16_t>{11, 13, 14}));
    // Adds the same amount to the ids and keeps their order: 11 + 880 = 891.
    row.ShiftReportIds(880);
    EXPECT_EQ(row.GetReportIds(), (std::vector<uint16_t>{891, 893, 894}));
}

TEST(PressureRow, MaskAndIdsFollowEachOtherThroughTheReportList)
{
    gasadstest::Reports reports({100, 103, 104});
    CPressureData row;
    row.UpdateReportId(104, true);
    row.UpdateReportId(777, true);  // not in the list
    row.RebuildReportMask(&reports.list);
    // A bit's position is the report's position in the list, not its id. 104 is third, so it sets
    // bit 2; 777 is not listed and sets nothing.
    EXPECT_EQ(row.GetReportMask(), 0b100u);
    row.m_reportIndex = 2;
    EXPECT_TRUE(row.IsAssigned());
    row.m_reportIndex = 31;
    EXPECT_FALSE(row.IsAssigned());
    row.SetReport(0, true);
    row.SetReport(2, false);
    // A row holds at most 31 reports, at positions 0 to 30, so position 31 has no place in the
    // mask.
    row.SetReport(31, true);  // ignored
    row.RebuildReportIds(&reports.list);
    // The ids are replaced by what the mask says. 104 goes because its bit was cleared, and 777
    // goes because it never had one, so rebuilding drops ids the list does not know.
    EXPECT_EQ(row.GetReportIds(), std::vector<uint16_t>{100});
    CPressureData other;
    // The mask alone is copied, and HasReport answers from it without the ids being rebuilt.
    other.CopyReportMask(row);
    EXPECT_TRUE(other.HasReport(0));
    EXPECT_FALSE(other.HasReport(31));
}

} // namespace pressure_rows_test
