/*
 * Keeps the target pressures of an analysis, reads and writes their record through its versions,
 * and marks the reports that use the points of an older record. ReadBody and WriteBody wrap the
 * base table's record and put one flag behind it, while Read empties the table when a record
 * fails. The assignment routines expect the rows to be in place: they clear the report marks, look
 * the report ids up in the report list and set marks row by row from the record's bytes. An id
 * that the list lacks assigns nothing.
 */
#include "gasads/conditions/CPressureTable.h"

#include <cstring>

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"
#include "samples/CReportListBase.h"

namespace {
constexpr int kTableTextTypeName = 8695;
constexpr int kTableTextFlagName = 8681;
constexpr int kTableTextTableFlag = 3438;
constexpr int kTableTextBaseFlag = 3466;

// Skips n bytes; false when the record ends first.
bool TableDropBytes(std::istream& in, std::streamsize n)
{
    char buffer[64];
    while (n > 0 && in) {
        const std::streamsize piece = n < std::streamsize(sizeof buffer) ? n : std::streamsize(sizeof buffer);
        in.read(buffer, piece);
        n -= piece;
    }
    // A short read sets the stream's fail state, which ends the loop early and shows here as
    // false.
    return bool(in);
}

// Joins the bytes lowest first, so the result does not depend on the machine's byte order. The
// caller has to make sure that offset + 4 lies within the record.
float TableFloatAt(const uint8_t* record, size_t offset)
{
    uint32_t bits = uint32_t(record[offset]) | uint32_t(record[offset + 1]) << 8 | uint32_t(record[offset + 2]) << 16 |
                    uint32_t(record[offset + 3]) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
} // namespace

CPressureTable::CPressureTable(const CReportListBase* reportList) : CPressureTableBase(reportList) {}

CPressureTable::CPressureTable(const CPressureTable& other) : CPressureTableBase(other), m_tableFlag(other.m_tableFlag)
{
}

CPressureTable& CPressureTable::operator=(const CPressureTable& other)
{
    CopyAll(other);
    return *this;
}

void CPressureTable::AssignFrom(const CPressureTableBase& other)
{
    CPressureTableBase::AssignFrom(other);
    m_tableFlag = 0;
}

void CPressureTable::CopyAll(const CPressureTable& other)
{
    CPressureTableBase::AssignFrom(other);
    m_tableFlag = other.m_tableFlag;
}

void CPressureTable::SetDefaults()
{
    CPressureData row;
    row.m_values[1] = 1e-9;
    row.m_values[3] = 1e-5;
    m_absolute = 1;
    m_secondScale = 0;
    // Existing rows are overwritten and their number stays, so an empty table remains empty.
    for (CPressureData& existing : m_rows)
        existing = row;
    m_tableFlag = 0;
}

bool CPressureTable::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    bool ok;
    if (version == 3 || version == 4) {
        ok = ReadOldBody(in);
        RebuildMasks();
        m_secondScale = 0;
    } else {
        ok = CPressureTableBase::ReadBody(in);
    }
    // Dropped bytes by version: 20 for version 2, 20 + 2 + 36 = 58 for versions 3 to 5, 36 for
    // version 6, none for 1 and 7. A wrong count would make the flag below come from the middle of
    // a dropped field.
    if (ok && version >= 2 && version <= 5)
        ok = TableDropBytes(in, 2 + 8 + 8 + 2);
    if (ok && version >= 3 && version <= 5)
        ok = TableDropBytes(in, 2);
    if (ok && version >= 3 && version <= 6)
        ok = TableDropBytes(in, 1 + 8 + 8 + 2 + 2 + 1 + 7 * 2);
    // Versions before 4 hold no flag; it becomes 0 so that no value from an earlier read stays.
    m_tableFlag = version >= 4 && ok ? NBinary::Get<int16_t>(in) : 0;
    return ok && in;
}

bool CPressureTable::Read(std::istream& in)
{
    if (CPressureTableBase::Read(in))
        return true;
    // Nothing of a damaged record stays, not even its row count.
    m_rows.clear();
    // SetDefaults does not touch the default row, so that row is reset separately.
    m_defaultRow.SetDefaults();
    SetDefaults();
    return false;
}

bool CPressureTable::WriteBody(std::ostream& out) const
{
    if (!CPressureTableBase::WriteBody(out))
        return false;
    NBinary::Put<int16_t>(out, m_tableFlag);
    return bool(out);
}

// Judges by the stored version, so it belongs after a read. The answer tells whether the flag was
// cleared.
bool CPressureTable::ClearBaseFlagIfVersion1()
{
    if (GetStoredVersion() > 1)
        return false;
    m_absolute = 0;
    return true;
}

int CPressureTable::IndexOf(uint16_t reportId) const
{
    return m_reportList ? m_reportList->FindIndex(reportId) : -1;
}

void CPressureTable::ClearMasks()
{
    for (CPressureData& row : m_rows)
        row.SetAllReports(false);
}

// Bit 0 of a row's flag byte stands for ids[0] and ids[1] together, bits 1 to 4 for ids[2] to
// ids[5]. With the ids of AssignReportsFromFlags, the byte 0x05 has bits 0 and 2 set and gives the
// row reports 103, 104 and 106.
void CPressureTable::AssignFromFlags(const uint8_t* record, size_t size, const uint16_t (&ids)[6])
{
    ClearMasks();
    int index[6];
    for (int k = 0; k < 6; ++k)
        index[k] = IndexOf(ids[k]);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!record || FlagsOffset + i >= size)
            break;
        const uint8_t f = record[FlagsOffset + i];
        CPressureData& row = m_rows[i];
        // The two reports go together: when the list lacks one of them, neither is set.
        if ((f & 1) && index[0] >= 0 && index[1] >= 0) {
            row.SetReport(index[0], true);
            row.SetReport(index[1], true);
        }
        for (int bit = 1; bit <= 4; ++bit)
            if ((f >> bit) & 1 && index[bit + 1] >= 0)
                row.SetReport(index[bit + 1], true);
    }
}

void CPressureTable::AssignReportsFromFlags(const uint8_t* record, size_t size)
{
    AssignFromFlags(record, size, {103, 104, 105, 106, 107, 100});
}

void CPressureTable::AssignReportsFromFlags2(const uint8_t* record, size_t size)
{
    AssignFromFlags(record, size, {103, 104, 105, 108, 109, 110});
}

void CPressureTable::AssignReportsFromPressures(const uint8_t* record, size_t size)
{
    ClearMasks();
    if (!record || size < PoOffset + 4 || size <= ModeOffset)
        return;
    const int i103 = IndexOf(103), i104 = IndexOf(104), i105 = IndexOf(105);
    const int i106 = IndexOf(106), i107 = IndexOf(107), i100 = IndexOf(100);
    auto assign = [this](size_t row, int index) {
        if (index >= 0)
            m_rows[row].SetReport(index, true);
    };
    // Only the rows whose pressure and flag the record holds take part.
    size_t rows = m_rows.size();
    // A record of 18614 bytes, for example, has flags for 18614 - 18604 = 10 points, so a table of
    // 30 rows is handled up to row 9.
    while (rows > 0 && (PressuresOffset + 4 * rows > size || PointFlagsOffset + rows > size))
        --rows;
    const float po = TableFloatAt(record, PoOffset);
    std::vector<float> p(rows);
    // Latches at the first fall in relative pressure and never goes back. Ratios 0.1, 0.5, 0.9,
    // 0.6, 0.8 give report 106 to the first three rows and 107 to the last two.
    bool descending = false;
    float previous = 0;
    for (size_t i = 0; i < rows; ++i) {
        p[i] = TableFloatAt(record, PressuresOffset + 4 * i);
        const float r = p[i] / po;
        if (i > 0 && r < previous)
            descending = true;
        previous = r;
        const uint8_t f = record[PointFlagsOffset + i];
        if ((f & 1) && i103 >= 0 && i104 >= 0) {
            assign(i, i103);
            assign(i, i104);
        }
        if (f & 2)
            assign(i, i105);
        if (r < 1)
            assign(i, descending ? i107 : i106);
    }
    const uint8_t mode = record[ModeOffset];
    if (mode != 1 && mode != 2)
        return;
    // The row of the largest pressure; none when no pressure is above 0.
    long largest = -1;
    // The strict comparison keeps the first of several equal maxima.
    for (size_t i = 0; i < rows; ++i)
        if (p[i] > 0 && (largest < 0 || p[i] > p[size_t(largest)]))
            largest = long(i);
    if (mode == 1) {
        if (largest < 0)
            return;
        // Mode 1 walks back from the largest pressure to the nearest one below Po. With Po 760 and
        // pressures 100, 400, 750, 770 the walk starts at row 3 and finds row 2.
        long found = -1;
        for (long i = largest; i >= 0; --i)
            if (p[size_t(i)] < po) {
                found = i;
                break;
            }
        if (found < 0)
            return;
        assign(size_t(found), i100);
        if (!descending && i100 >= 0) {
            const float lastR = p[rows - 1] / po;
            // A second row joins when the pressures never fall. In the example above the last
            // ratio is over 1, so it is row 2 - 2 = 0; had the table ended at 750, it would be row
            // 2 - 1 = 1.
            const long extra = lastR < 1 ? found - 1 : found - 2;
            if (extra >= 0)
                assign(size_t(extra), i100);
        }
        return;
    }
    // Mode 2 takes the first pressure below Po after the largest one: with Po 760 and pressures
    // 700, 770, 750, 600 that is row 2. Without a largest row the search starts at row 0.
    for (size_t i = size_t(largest + 1); i < rows; ++i)
        if (p[i] < po) {
            assign(i, i100);
            return;
        }
}

void CPressureTable::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    CPressureData::RegisterMeta();
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    // The table part is described under its own type where one is
    // registered (an empty base part otherwise); the table's flag is a
    // yes/no value.
    RegisterMetaType<CPressureTableBase>(
        id(kTableTextTypeName),
        {MakeMemberEntry(NestedVisit<TDynamicTableDC<CPressureData, 0, 1>>(), EmptyLabel(), 0),
         MakeMemberEntry(BoolVisit<int16_t>(), MakeLabelParenthesized(id(kTableTextFlagName), id(kTableTextBaseFlag)),
                         OffsetOf<CPressureTable, int16_t>(&CPressureTable::m_absolute))});
    RegisterMetaType<CPressureTable>(
        id(kTableTextTypeName),
        {MakeMemberEntry(NestedVisit<CPressureTableBase>(), LabelFunction(), 0),
         MakeMemberEntry(BoolVisit<int16_t>(), MakeLabelParenthesized(id(kTableTextFlagName), id(kTableTextTableFlag)),
                         OffsetOf<CPressureTable, int16_t>(&CPressureTable::m_tableFlag))});
}
