/*
 * Reads and writes the gas property record in its own format, and reads it from the legacy
 * subsets. In the legacy path the parent subset supplies the pressure, temperature and property
 * arrays, then the segments supply the rows of the compressibility table. Parent and segments
 * store straight into the container's record, so a failed read can leave it partly filled. Segment
 * 0 has to come before the others because it alone carries the table's dimensions.
 */
#include "numeric/CCompressibilityDataContainer.h"

#include "foundation/BinaryIO.h"
#include "foundation/CStr.h"
#include "numeric/StreamRoom.h"

CCompressibilityDataContainer& CCompressibilityDataContainer::operator=(const CCompressibilityDataContainer& other)
{
    if (this != &other) {
        CDataContainer::operator=(other);
        record = other.record;
        flag = other.flag;
    }
    return *this;
}

void CCompressibilityDataContainer::SetDefaults()
{
    record.Reset();
    flag = 0;
}

bool CCompressibilityDataContainer::ReadData(std::istream& in)
{
    // The flag follows the record, in the order WriteBody uses. When the record fails, the flag
    // keeps its former value.
    if (record.Read(in))
        flag = NBinary::Get<int16_t>(in);
    return bool(in);
}

bool CCompressibilityDataContainer::WriteBody(std::ostream& out) const
{
    if (record.Write(out))
        NBinary::Put<int16_t>(out, flag);
    return bool(out);
}

// --- legacy storage ------------------------------------------------------------------

CCompressibilityData::CCompressibilityData(CCompressibilityDataContainer* container, uint16_t subsetId)
    : m_container(container), m_subsetId(subsetId)
{
    // Each segment keeps a reference to this object and reaches the table through it, so the
    // container has to outlive them.
    for (int i = 0; i < SegmentCount; ++i)
        m_segments[i] = std::make_unique<CCompressibilitySegment>(*this, int16_t(i));
}

void CCompressibilityData::SetDefaults()
{
    if (m_container)
        m_container->SetDefaults();
}

bool CCompressibilityData::ReadData(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    CGasCompressibilityTable& record = m_container->record;
    int layout = version;
    // Version 2 covers two layouts, told apart by whether a string record comes first. With one,
    // just pressures and temperatures follow; without one, the record is taken as layout 3 and
    // psat, gamma and vliquid are read too.
    if (version == 2)
        layout = (IsStringRecord(in) || IsOldStringRecord(in)) ? 2 : 3;
    // The string is present from version 3 on and in a version 2 of layout 2. A version 2 taken as
    // layout 3 has none, so both variables must be tested.
    if (layout >= 2 && (version != 2 || layout == 2)) {
        CStr discarded;
        discarded.Read(in);
    }
    // Layouts below 3 assign no psat, gamma or vliquid; those arrays keep what this reset leaves
    // in them.
    record.ResetProperties();
    auto readArray = [&in](DoubleArray& a) {
        if (in)
            a.Read(in);
    };
    readArray(record.pressures);
    readArray(record.temperatures);
    if (layout >= 3) {
        readArray(record.psat);
        readArray(record.gamma);
        readArray(record.vliquid);
    }
    // Layouts below 4 have no flag and get 0. Layout 4 stores one byte, reduced to 0 or 1, and
    // later ones a 16-bit number taken as it is.
    m_container->flag = 0;
    if (in && layout == 4)
        m_container->flag = NBinary::Get<uint8_t>(in) != 0 ? 1 : 0;
    else if (in && layout >= 5)
        m_container->flag = NBinary::Get<int16_t>(in);
    return bool(in);
}

bool CCompressibilityData::ReadFromFile(CLegacySubsetSource& source)
{
    if (!source.ReadSubset(m_subsetId, *this))
        return false;
    bool ok = false;
    // The order matters: segment 0 sizes and zeroes the table that the other segments fill.
    for (auto& segment : m_segments) {
        ok = segment->ReadFrom(source);
        if (ok)
            continue;
        // Older files may lack a segment; in newer ones a failed segment
        // ends the reading.
        if (source.GetFormatVersion() >= 7)
            return false;
        // This changes nothing in the table, so the rows of a missing segment keep the zeros that
        // segment 0 put there, provided it was read.
        segment->SetDefaults();
        ok = true;
    }
    return ok;
}

// The first eight segments take a ninth of the rows each, rounded down, and the last takes the
// rest: 20 rows split into eight times 2 and then 4. With fewer than 9 rows the last segment holds
// them all.
uint32_t CCompressibilityData::CCompressibilitySegment::RowsIn(int index, uint32_t tableRows)
{
    return index < SegmentCount - 1 ? tableRows / 9 : tableRows - 8 * (tableRows / 9);
}

// Follows from the equal shares before it: with 20 rows, segment 8 starts at row 16.
uint32_t CCompressibilityData::CCompressibilitySegment::FirstRow(int index, uint32_t tableRows)
{
    return uint32_t(index) * (tableRows / 9);
}

// An absent subset counts as success for segments 4 to 8 and stores nothing. For segments 0 to 3
// the result of ReadSubset decides.
bool CCompressibilityData::CCompressibilitySegment::ReadFrom(CLegacySubsetSource& source)
{
    // Files with four segments stay readable.
    if (m_index >= 4 && !source.HasSubset(GetSubsetId()))
        return true;
    return source.ReadSubset(GetSubsetId(), *this);
}

bool CCompressibilityData::CCompressibilitySegment::ReadData(std::istream& in)
{
    DoubleMatrix& table = Table();
    if (m_index == 0) {
        const uint16_t rows = NBinary::Get<uint16_t>(in);
        const uint16_t columns = NBinary::Get<uint16_t>(in);
        // Checked before the resize, so that dimensions from a failed read never reach the table.
        if (!in)
            return false;
        table.Resize(rows, columns);
        // Zeroed here because later segments may be absent or may bring rows that do not fit.
        for (uint32_t r = 0; r < rows; ++r)
            table[r].Fill(0.0);
    }
    const uint16_t count = NBinary::Get<uint16_t>(in);
    const uint16_t first = NBinary::Get<uint16_t>(in);
    // Every row takes at least its 4-byte count.
    if (!in || !NStreamRoom::HasRoomFor(in, count, 4))
        return false;
    // Rows outside the table are read past but never stored.
    const bool fits = uint32_t(first) + count <= table.GetRows();
    DoubleArray row;
    for (uint32_t i = 0; i < count && in; ++i) {
        if (!row.Read(in))
            break;
        if (!fits)
            continue;
        DoubleArray& target = table[first + i];
        // The table's width wins: a shorter stored row is padded with 0 and the surplus of a
        // longer one is dropped.
        for (uint32_t c = 0; c < target.GetCount(); ++c)
            target[c] = c < row.GetCount() ? row[c] : 0.0;
    }
    return bool(in);
}

bool CCompressibilityData::CCompressibilitySegment::WriteBody(std::ostream& out) const
{
    const DoubleMatrix& table = Table();
    const uint32_t rows = table.GetRows();
    // Just segment 0 writes the dimensions, and ReadData expects them nowhere else.
    if (m_index == 0) {
        NBinary::Put<uint16_t>(out, uint16_t(rows));
        NBinary::Put<uint16_t>(out, uint16_t(table.GetColumns()));
    }
    const uint32_t count = RowsIn(m_index, rows), first = FirstRow(m_index, rows);
    NBinary::Put<uint16_t>(out, uint16_t(count));
    NBinary::Put<uint16_t>(out, uint16_t(first));
    for (uint32_t i = 0; i < count && out; ++i)
        table[first + i].Write(out);
    return bool(out);
}

uint32_t CCompressibilityData::CCompressibilitySegment::GetStreamSize() const
{
    const DoubleMatrix& table = Table();
    const uint32_t rows = RowsIn(m_index, table.GetRows());
    // Each row takes 8 bytes per value and a 4-byte count. The header numbers take 2 bytes each,
    // four of them in segment 0 and two elsewhere, plus one byte that WriteBody does not put out.
    // Segment 0 of a 20 by 3 table gives 2 * 28 + 9 = 65.
    return rows * (8 * table.GetColumns() + 4) + (m_index == 0 ? 9 : 5);
}
