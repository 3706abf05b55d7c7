#pragma once
// A block of columns a graph draws as a surface: series columns of values
// over one x column, against a depth axis that spans 1 to the series count
// or the values of a depth column.
//
// Record, version 2: version byte, x axis key, value axis key, depth axis
// key, x column id, depth column id (int32 each; version 1 has no depth
// column id), series count (uint16), the series column ids (int32 each).

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "reports/CDataSetColumn.h"

class CSheetBuilder;

class CRSGraphSurfaceData {
public:
    static constexpr uint8_t RecordVersion = 2;

    CRSGraphSurfaceData() = default;
    virtual ~CRSGraphSurfaceData() = default;
    // Answers the rows and the columns used.
    virtual void ExportToSheet(CSheetBuilder& sheet, uint64_t row, uint64_t column, uint64_t& rows,
                               uint64_t& columns) const;

    void Write(std::ostream& out) const;
    void Read(std::istream& in);
    void Relink(const CDataSetColumnList& columns);

    int32_t m_xAxisKey = 0;
    int32_t m_valueAxisKey = 0;
    int32_t m_depthAxisKey = 0;
    int32_t m_xColumnId = 0;
    CDataSetColumn* m_xColumn = nullptr;
    uint16_t m_seriesCount = 0;
    std::vector<int32_t> m_seriesIds;
    std::vector<CDataSetColumn*> m_seriesColumns;
    int32_t m_depthColumnId = 0;
    CDataSetColumn* m_depthColumn = nullptr;
};
