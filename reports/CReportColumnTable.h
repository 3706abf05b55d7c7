#pragma once
// The builder of a column table: a fixed number of data columns filled cell
// by cell. It makes the table item in a report (or a free one that the
// caller owns), one new model column per data column, and chains the table
// below the item made before.

#include <cstdint>
#include <vector>

#include "foundation/CStr.h"

class CReportModel;
class CReportTypeData;
class CReportTableData;
class CReportDataItemBase;
class CDataSetColumn;
struct STableColumnInfo;

class CReportColumnTable {
public:
    static constexpr int32_t ChainSpacing = 12;

    CReportColumnTable() = default;

    void Init(CReportTypeData* report, const CStr& title, uint16_t count, int32_t left, int32_t right,
              CReportModel& model);
    void Create(CReportTypeData* report, CReportDataItemBase*& previous, const CStr& title, uint16_t count,
                int32_t left, int32_t right, CReportModel& model);
    void InitTitled(bool titled, CReportTypeData* report, const CStr& title, uint16_t count, int32_t left,
                    int32_t right, CReportModel& model);
    void CreateTitled(bool titled, CReportTypeData* report, CReportDataItemBase*& previous, const CStr& title,
                      uint16_t count, int32_t left, int32_t right, CReportModel& model);
    void Release();

    void SetHeading(int index, const CStr& heading);
    void AddText(int index, const CStr& text);
    void AddNumber(int index, double value);
    void AddEmptyRow();
    STableColumnInfo* GetColumnInfo(int index) const;
    void ClearColumn(int index);
    void ClearColumns();
    void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SetInteractive(bool on);
    void HideHeadings();

    CReportTableData* GetTable() const { return m_table; }
    CReportTypeData* GetReport() const { return m_report; }
    CDataSetColumn* GetColumn(int index) const
    {
        return index >= 0 && size_t(index) < m_columns.size() ? m_columns[size_t(index)] : nullptr;
    }
    uint16_t GetColumnCount() const { return m_count; }
    bool IsUntitled() const { return m_untitled != 0; }

private:
    void Chain(CReportDataItemBase*& previous);

    CReportTypeData* m_report = nullptr;
    CReportTableData* m_table = nullptr;
    uint16_t m_count = 0;
    std::vector<CDataSetColumn*> m_columns;
    uint8_t m_untitled = 0;
};
