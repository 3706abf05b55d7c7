/*
 * Stores a surface's columns by id, resolves the ids to column pointers and writes the values to a
 * sheet. Read changes ids but not pointers, so Relink has to run before ExportToSheet can use what
 * was loaded.
 */
#include "reports/CRSGraphSurfaceData.h"

#include "foundation/BinaryIO.h"
#include "reports/CSheetBuilder.h"
#include "reports/ReportStream.h"

namespace {
CDataSetColumn* FirstWithId(const CDataSetColumnList& columns, int32_t id)
{
    for (const auto& c : columns)
        if (c->GetId() == id)
            return c.get();
    return nullptr;
}
} // namespace

void CRSGraphSurfaceData::Write(std::ostream& out) const
{
    NBinary::Put<uint8_t>(out, RecordVersion);
    NBinary::Put<int32_t>(out, m_xAxisKey);
    NBinary::Put<int32_t>(out, m_valueAxisKey);
    NBinary::Put<int32_t>(out, m_depthAxisKey);
    NBinary::Put<int32_t>(out, m_xColumnId);
    NBinary::Put<int32_t>(out, m_depthColumnId);
    NBinary::Put<uint16_t>(out, m_seriesCount);
    // Writes exactly as many ids as the count promises, padding with 0: a count of 3 with ids 7
    // and 9 gives 7, 9, 0.
    for (uint16_t i = 0; i < m_seriesCount; ++i)
        NBinary::Put<int32_t>(out, i < m_seriesIds.size() ? m_seriesIds[i] : 0);
}

void CRSGraphSurfaceData::Read(std::istream& in)
{
    uint8_t version = NBinary::Get<uint8_t>(in);
    if (!in || version < 1 || version > RecordVersion) {
        in.setstate(std::ios::failbit);
        return;
    }
    m_xAxisKey = NBinary::Get<int32_t>(in);
    m_valueAxisKey = NBinary::Get<int32_t>(in);
    m_depthAxisKey = NBinary::Get<int32_t>(in);
    m_xColumnId = NBinary::Get<int32_t>(in);
    // Relink takes a depth id of 0 as no depth column.
    m_depthColumnId = version >= 2 ? NBinary::Get<int32_t>(in) : 0;
    uint16_t count = NBinary::Get<uint16_t>(in);
    // The count is checked before it sizes the lists. On failure the series stay as they were,
    // though the keys and ids above are already replaced.
    if (!in || !NReportStream::CheckCount(in, count, 4))
        return;
    m_seriesCount = count;
    // The lists grow but never shrink here, so m_seriesCount, not the list size, tells how many
    // entries count.
    if (m_seriesIds.size() < count) {
        m_seriesIds.assign(count, 0);
        m_seriesColumns.assign(count, nullptr);
    }
    for (uint16_t i = 0; i < count; ++i)
        m_seriesIds[i] = NBinary::Get<int32_t>(in);
}

// The pointers are borrowed from the list, so this must run again when its columns are replaced.
// An id that is not found gives null.
void CRSGraphSurfaceData::Relink(const CDataSetColumnList& columns)
{
    m_xColumn = FirstWithId(columns, m_xColumnId);
    m_seriesColumns.resize(m_seriesIds.size(), nullptr);
    for (uint16_t i = 0; i < m_seriesCount && i < m_seriesIds.size(); ++i)
        m_seriesColumns[i] = FirstWithId(columns, m_seriesIds[i]);
    m_depthColumn = m_depthColumnId != 0 ? FirstWithId(columns, m_depthColumnId) : nullptr;
}

void CRSGraphSurfaceData::ExportToSheet(CSheetBuilder& sheet, uint64_t row, uint64_t column, uint64_t& rows,
                                        uint64_t& columns) const
{
    rows = 0;
    // The width is reported even when there is no x column and no rows are written. With column 2
    // and three series, x goes to column 2, the series to 3, 4 and 5, and the answer is 4.
    columns = uint64_t(m_seriesCount) + 1;
    if (!m_xColumn)
        return;
    const std::vector<double>& xs = m_xColumn->GetNumbers();
    // The x column sets the number of rows; values of a longer series beyond it are not written.
    for (size_t i = 0; i < xs.size(); ++i) {
        sheet.SetNumber(row + i, column, xs[i]);
        for (uint16_t j = 0; j < m_seriesCount && j < m_seriesColumns.size(); ++j) {
            const CDataSetColumn* s = m_seriesColumns[j];
            // A series shorter than the x column leaves its cell empty.
            if (s && i < s->GetNumbers().size())
                sheet.SetNumber(row + i, column + 1 + j, s->GetNumbers()[i]);
        }
    }
    rows = xs.size();
}
