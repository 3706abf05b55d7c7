// Pressure rows and the pressure table base: row streams of every form,
// report assignments, the table record, and the expansion of the targets.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "adsorptives/CPressureTableBase.h"
#include "chemisorption/tests/ChemiTestSupport.h"
#include "reports/CReportTypeBase.h"
#include "samples/CReportListBase.h"

namespace pressure_table_test {

using chemitest::Bytes;
using chemitest::Record;

namespace {

// Parses one row from raw bytes and passes on the stream result. The caller's row is reused rather
// than created here, so a test can also see what a failed read leaves in a row that already held
// data.
bool ReadRow(CPressureData& row, const std::string& bytes)
{
    std::istringstream in(bytes, std::ios::binary);
    return row.Read(in);
}

std::string RowBytes(const CPressureData& row)
{
    std::ostringstream out(std::ios::binary);
    row.Write(out);
    return out.str();
}

// Minimal report type for filling a report list. Only the id and the assignable flag vary; the
// body is empty and both body methods report success, so nothing in a table test depends on report
// contents.
class FitType : public CReportTypeBase {
public:
    FitType(uint16_t id, bool assignable) : CReportTypeBase(nullptr, 0), m_id(id), m_assignable(assignable) {}
    uint16_t GetSubsetId() const override { return uint16_t(7000 + m_id); }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
    int GetTypeTextId() const override { return 0; }
    uint16_t GetReportId() const override { return m_id; }
    void GetName(CStr& out) const override { out = CStr(u"Fit"); }
    // The copy must carry both the id and the flag, otherwise a list that clones its types would
    // lose track of which are assignable.
    CReportTypeBase* CreateNew(CCoordSubset*) const override { return new FitType(m_id, m_assignable); }
    CStr GetReportClassText() const override { return CStr(u"Fit"); }
    CStr GetErrorTitle() const override { return CStr(); }
    int GetReportCount() const override { return 1; }
    bool IsPointAssignable() const override { return m_assignable; }

private:
    uint16_t m_id;
    bool m_assignable;
};

// A list of report types: kind codes 1000 + i, every third not assignable.
struct TypeList {
    // Owns the types, while the list below is handed raw pointers. It is declared first and so
    // destroyed last, which keeps those pointers valid until the list is gone.
    std::vector<std::unique_ptr<FitType>> types;
    CReportListBase list;
    explicit TypeList(int count)
    {
        for (int i = 0; i < count; ++i) {
            // With six types, i = 2 and i = 5 are refused, so 1002 and 1005 are the ones a
            // pressure table must leave out. With two types both are assignable.
            types.push_back(std::make_unique<FitType>(uint16_t(1000 + i), i % 3 != 2));
            list.Add(types.back().get());
        }
    }
};

// Builds a row whose absolute pressure is 1000 times the relative one, so a target of 0.1 has the
// absolute value 100. An increment of 0 means no intermediate steps on the way to the target.
CPressureData Target(double target, double increment, double dose = 1.0, uint16_t interval = 5)
{
    CPressureData row(target * 1000, target, 0, 0, 0);
    row.m_pressureIncrement = DPressureRel(increment);
    row.m_doseIncrement = DDoseIncrement(dose);
    row.m_interval = UIEquilibrationInterval(interval);
    return row;
}

std::vector<double> Relatives(const std::vector<DPressureRel>& list)
{
    std::vector<double> values;
    // Rounds to nine decimals so that sums such as 0.03 + 0.03 + 0.03 compare equal to the
    // literals 0.09 and the like; without it, floating-point residue would break the exact vector
    // comparisons.
    for (const DPressureRel& v : list)
        values.push_back(std::round(v.GetValue() * 1e9) / 1e9);
    return values;
}

} // namespace

TEST(PressureRows, TheRowStreamOfTheCurrentFormRoundTrips)
{
    CPressureData row(400.0, 0.4, 12.5, 3.0, 17);
    row.AddReportId(1003);
    row.AddReportId(1004);
    row.m_pointFlag = 9;
    row.m_startPressure = 0.2;
    row.m_pressureIncrement = DPressureRel(0.05);
    row.m_doseIncrement = DDoseIncrement(2.0);
    row.m_interval = UIEquilibrationInterval(30);
    const std::string bytes = RowBytes(row);
    // A row without ids takes 66 bytes and each id adds two, so two ids give 70.
    // IncrementsThatCannotStepEndPromptly patches bytes by offset and relies on the same 66.
    EXPECT_EQ(bytes.size(), 66u + 4u);
    EXPECT_EQ(bytes.size(), row.GetStreamSize());
    EXPECT_EQ(uint8_t(bytes[0]), 0xE0);
    CPressureData read;
    ASSERT_TRUE(ReadRow(read, bytes));
    // Writing the row that was read and comparing bytes covers every stored field at once; the
    // checks after it only help to locate a difference.
    EXPECT_EQ(RowBytes(read), bytes);
    EXPECT_EQ(read.GetReportIds(), (std::vector<uint16_t>{1003, 1004}));
    EXPECT_DOUBLE_EQ(read.m_startPressure, 0.2);
    EXPECT_EQ(read.m_interval.GetValue(), 30);
    // Values 3 to 9 are not stored.
    EXPECT_DOUBLE_EQ(row.GetPointValue(3), 400.0);
    EXPECT_DOUBLE_EQ(read.GetPointValue(3), 0.0);
    // Index 12 lies beyond the values used here, yet the call still yields a reference, and it
    // reads as 0.
    EXPECT_DOUBLE_EQ(read.GetPointValueRef(12), 0.0);
}

TEST(PressureRows, OlderFormsAreToldApartByContent)
{
    // Format 1: E0, u16 1, three plausible values, kind, a byte, ids, flag.
    CPressureData row;
    // The three doubles have to look plausible for this form to be recognised; the next record
    // differs in that its first value is far too large.
    ASSERT_TRUE(ReadRow(row, Record().U8(0xE0).U16(1).F64(5).F64(0.005).F64(2).I16(3).U8(0).U16(1).U16(1001).U8(4).bytes));
    EXPECT_DOUBLE_EQ(row.GetPointValue(0), 5.0);
    EXPECT_EQ(row.m_kind, 3);
    EXPECT_EQ(row.GetReportIds(), std::vector<uint16_t>{1001});
    EXPECT_EQ(row.m_pointFlag, 4);
    // A format-1 start whose first value is 1e12 is read in the oldest form
    // from the row's start (its first double then begins with the byte E0).
    Record format1;
    format1.U8(0xE0).U16(1).F64(1e12).F64(0.5).F64(0.25).I16(6).U8(0).U16(0).U8(0);
    // The padding gives the oldest form enough to read: its count of 63 ids needs 126 bytes, and
    // the format-1 record alone ends six bytes after that count.
    format1.Raw(std::string(200, '\0'));
    CPressureData old;
    ASSERT_TRUE(ReadRow(old, format1.bytes));
    uint64_t bits;
    const double first = old.GetPointValue(0);
    // Copies the double's bits to look at its lowest three bytes. On a little-endian machine the
    // stream bytes E0 01 00 become 0x0001E0, which proves that reading went back to the first byte
    // of the row. The ids that follow are nearly all zero, so finding 31 of them also shows that
    // reading does not merge duplicates.
    __builtin_memcpy(&bits, &first, 8);
    EXPECT_EQ(bits & 0xFFFFFF, 0x0001E0u);
    // Its id count is byte 26, the top byte of 0.25 (63): all read, 31 kept.
    EXPECT_EQ(old.GetReportIds().size(), 31u);
    // Format 3: no start pressure; format 2: no stepping either.
    CPressureData f3;
    // The NaN after E0 sets the newer forms apart from format 1, where a u16 follows directly. The
    // form number, here 3, comes after the NaN.
    ASSERT_TRUE(ReadRow(f3, Record().U8(0xE0).F64(std::nan("")).U16(3).F64(1).F64(0.001).F64(0).I16(0).U8(0).U16(0).U8(0)
                                .F64(0.01).F64(3).U16(12).bytes));
    EXPECT_DOUBLE_EQ(f3.m_pressureIncrement.GetValue(), 0.01);
    EXPECT_EQ(f3.m_interval.GetValue(), 12);
}

TEST(PressureRows, AStoredIdCountAbove31IsReadWholeAndKeeps31)
{
    Record r;
    // Form 5 has no extra byte between the kind and the id count, unlike the format 3 record in
    // the test before.
    r.U8(0xE0).F64(std::nan("")).U16(5).F64(1).F64(0.001).F64(0).I16(0).U16(40);
    for (uint16_t i = 0; i < 40; ++i)
        r.U16(uint16_t(2000 + i));
    r.U8(0).F64(0).F64(0).F64(1).U16(5);
    CPressureData row;
    ASSERT_TRUE(ReadRow(row, r.bytes));
    // Of the ids 2000 to 2039 the first 31 stay, so the last one kept is 2030. The interval of 5
    // comes out right only if the nine surplus ids were also consumed from the stream.
    EXPECT_EQ(row.GetReportIds().size(), 31u);
    EXPECT_EQ(row.GetReportIds().back(), 2030);
    EXPECT_EQ(row.m_interval.GetValue(), 5);
    // A count beyond the bytes left fails before anything is read.
    Record damaged;
    damaged.U8(0xE0).F64(std::nan("")).U16(5).F64(1).F64(0.001).F64(0).I16(0).U16(60000).U16(1);
    EXPECT_FALSE(ReadRow(row, damaged.bytes));
    // The row still held 31 ids from the successful read above, so being blank here means that a
    // failed read clears the old contents as well.
    EXPECT_TRUE(row.IsBlank());
    // Every cut of a row fails.
    const std::string whole = r.bytes;
    // Runs from the empty string up to one byte short of the whole, so a missing last byte of the
    // interval must be noticed too.
    for (size_t n = 0; n < whole.size(); ++n) {
        CPressureData cut;
        EXPECT_FALSE(ReadRow(cut, whole.substr(0, n))) << n;
    }
}

TEST(PressureRows, AssignmentsIdsAndBlankRows)
{
    CPressureData row;
    EXPECT_TRUE(row.IsBlank());
    // A NaN value counts as content, so a blank check that only looked for values above or below
    // zero would miss it.
    row.GetPointValueRef(2) = std::nan("");
    EXPECT_FALSE(row.IsBlank());
    // Offers 32 ids, 100 to 131, to a row that holds 31; the last one is not stored.
    for (uint16_t i = 0; i < 32; ++i)
        row.AddReportId(uint16_t(100 + i));
    EXPECT_EQ(row.GetReportIds().size(), 31u);
    EXPECT_FALSE(row.AddReportId(100));
    EXPECT_TRUE(row.RemoveReportId(101));
    // Removing 101 moves the later ids down by one and keeps their order, so 102 takes index 1.
    EXPECT_EQ(row.GetReportIds()[1], 102);
    row.SetReport(30, true);
    // Bits run from 0 to 30, matching the 31 ids a row can hold. Setting bit 31 is ignored.
    row.SetReport(31, true);
    EXPECT_TRUE(row.HasReport(30));
    EXPECT_FALSE(row.HasReport(31));
    // A row is assigned when the bit chosen by its own m_reportIndex is set. Bit 30 was set above;
    // index 40 is beyond the mask and gives false.
    row.m_reportIndex = 30;
    EXPECT_TRUE(row.IsAssigned());
    row.m_reportIndex = 40;
    EXPECT_FALSE(row.IsAssigned());
}

// Mask bits are positions in the table's filtered list, not in the list passed in. With 1002 left
// out, 1003 sits at position 2, and the stored ids are what let the mask be rebuilt when the table
// is read.
TEST(PressureTables, OnlyAssignableTypesAreKeptAndMasksFollowTheIds)
{
    TypeList types(6); // 1000, 1001, (1002), 1003, 1004, (1005)
    CPressureTableBase table(&types.list);
    ASSERT_EQ(table.GetReportList()->GetCount(), 4);
    EXPECT_EQ(table.GetReportList()->FindIndex(1003), 2);
    CPressureData row = Target(0.1, 0);
    // Only the mask is set here. The id 1003 checked further down comes from writing the table,
    // which turns bit 2 into the id at that position.
    row.SetReport(2, true);
    table.Append(row);
    table.Append(Target(0.2, 0));
    const std::string bytes = Bytes(table);
    EXPECT_EQ(bytes.size(), table.GetStreamSize());
    CPressureTableBase read(&types.list);
    ASSERT_TRUE(chemitest::ReadBytes(read, bytes));
    EXPECT_EQ(read.GetAt(0).GetReportIds(), std::vector<uint16_t>{1003});
    EXPECT_TRUE(read.GetAt(0).HasReport(2));
    EXPECT_FALSE(read.GetAt(1).HasReport(2));
    // The second row starts where the first ended.
    EXPECT_DOUBLE_EQ(read.GetAt(1).m_startPressure, 0.1);
    // An id the list no longer holds is dropped at the next write.
    TypeList fewer(2);
    CPressureTableBase other(&fewer.list);
    ASSERT_TRUE(chemitest::ReadBytes(other, bytes));
    // The ids read from the file have no counterpart among 1000 and 1001, so no mask bit can be
    // set for them.
    EXPECT_EQ(other.GetAt(0).GetReportMask(), 0u);
    // Called only for its side effect: writing rebuilds the rows' ids from their masks.
    Bytes(other);
    EXPECT_TRUE(other.GetAt(0).GetReportIds().empty());
    // Out of range: the default row.
    EXPECT_TRUE(read.GetAt(7).IsBlank());
    // The valid positions run from 0 to the row count. With two rows, position 3 is refused with 0
    // and position 2 appends, which leaves three rows.
    EXPECT_EQ(read.InsertAt(Target(0.3, 0), 3), 0);
    EXPECT_EQ(read.InsertAt(Target(0.3, 0), 2), 1);
    EXPECT_EQ(read.GetCount(), 3);
}

TEST(PressureTables, ACutOrDamagedTableFailsCleanly)
{
    CPressureTableBase table(nullptr);
    for (int i = 1; i <= 3; ++i)
        table.Append(Target(0.1 * i, 0.01));
    const std::string bytes = Bytes(table);
    for (size_t n = 0; n < bytes.size(); ++n) {
        CPressureTableBase read(nullptr);
        EXPECT_FALSE(chemitest::ReadBytes(read, bytes.substr(0, n))) << n;
    }
    CPressureTableBase read(nullptr);
    // The first five bytes are replaced by a head containing 50000, while only the three original
    // rows follow. The read must fail and leave no partly filled rows behind.
    EXPECT_FALSE(chemitest::ReadBytes(read, Record().U8(1).U16(50000).U16(0).Raw(bytes.substr(5)).bytes));
    EXPECT_EQ(read.GetCount(), 0);
}

TEST(PressureTables, TheExpansionStepsUpAndDownToTheTargets)
{
    CPressureTableBase table(nullptr);
    table.Append(Target(0.1, 0.03));
    table.Append(Target(0.05, 0.02));
    std::vector<DPressureAbs> absolute;
    std::vector<DPressureRel> relative;
    std::vector<DVolumeAds> dose;
    std::vector<DEquilibrationInterval> equilibration;
    int ascending = -1;
    ASSERT_TRUE(table.ExpandPressureTable(absolute, relative, dose, equilibration, ascending));
    // From 0 the steps are 0.03, 0.06 and 0.09; the next would be 0.12, so the target 0.1 is
    // emitted instead. From there, steps of 0.02 lead down through 0.08 and 0.06 to 0.05.
    EXPECT_EQ(Relatives(relative), (std::vector<double>{0.03, 0.06, 0.09, 0.1, 0.08, 0.06, 0.05}));
    // Counts the points of the first rising run, 0.03 to 0.1, and not an index.
    EXPECT_EQ(ascending, 4);
    ASSERT_EQ(absolute.size(), 7u);
    EXPECT_NEAR(absolute[3].GetValue(), 100.0, 1e-9);
    EXPECT_EQ(dose.size(), 7u);
    EXPECT_DOUBLE_EQ(equilibration[0].GetValue(), 5.0);

    // An equal target emits it again and ends the ascending run.
    CPressureTableBase equal(nullptr);
    equal.Append(Target(0.1, 0));
    equal.Append(Target(0.1, 0));
    equal.Append(Target(0.2, 0));
    // The output vectors still hold seven entries from the previous call, so three results also
    // show that they are emptied first.
    ASSERT_TRUE(equal.ExpandPressureTable(absolute, relative, dose, equilibration, ascending));
    EXPECT_EQ(Relatives(relative), (std::vector<double>{0.1, 0.1, 0.2}));
    // The run stops at the repeated 0.1 and does not resume, although 0.2 rises again afterwards.
    EXPECT_EQ(ascending, 1);

    // A first start pressure above 1e-9 is emitted first.
    CPressureTableBase start(nullptr);
    CPressureData first = Target(0.1, 0);
    first.m_startPressure = 2e-9;
    start.Append(first);
    ASSERT_TRUE(start.ExpandPressureTable(absolute, relative, dose, equilibration, ascending));
    ASSERT_EQ(relative.size(), 2u);
    EXPECT_DOUBLE_EQ(relative[0].GetValue(), 2e-9);
    EXPECT_EQ(ascending, 2);
}

TEST(PressureTables, IncrementsThatCannotStepEndPromptly)
{
    // The negative value and the NaN cannot lead towards the target, so only the targets are
    // expected. The tiny positive ones do step, but 1e-12 would need 5e11 steps to reach 0.5, so
    // the limit on the number of pressures must end the expansion.
    const double cases[] = {-0.01, 1e-12, std::numeric_limits<double>::quiet_NaN(), 1e-30};
    for (double increment : cases) {
        SCOPED_TRACE(increment);
        CPressureTableBase table(nullptr);
        CPressureData row = Target(0.5, 0);
        row.m_pressureIncrement = DPressureRel(0.0);
        // Stored as read from a file, outside the quantity's range.
        std::string bytes = RowBytes(row);
        uint64_t bits;
        // The increment's bits are placed straight into the stream at 66 - 2 - 16 = 48: ahead of
        // the end lie the two-byte interval, the dose increment and the pressure increment itself.
        // This holds only for a row without ids.
        __builtin_memcpy(&bits, &increment, 8);
        for (int i = 0; i < 8; ++i)
            bytes[66 - 2 - 16 + i] = char((bits >> (8 * i)) & 0xFF);
        CPressureData stored;
        ASSERT_TRUE(ReadRow(stored, bytes));
        table.Append(stored);
        table.Append(Target(0.1, 0));
        // Gives the second row the same increment, so the way down from 0.5 to 0.1 is tried as
        // well as the way up.
        table.RowAt(1)->m_pressureIncrement = stored.m_pressureIncrement;
        std::vector<DPressureAbs> absolute;
        const auto began = std::chrono::steady_clock::now();
        const bool complete = table.ExpandTargetPressures(absolute);
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
        EXPECT_LE(absolute.size(), CPressureTableBase::MaxExpandedPressures);
        // NaN compares false here and so falls into the second branch together with the negative
        // increment.
        if (increment > 0)
            EXPECT_FALSE(complete);
        else
            EXPECT_EQ(absolute.size(), 2u);
    }
}

} // namespace pressure_table_test
