#pragma once
// The report document: the reports in the order they were added (titles
// are unique: a report added under the title of an earlier one replaces
// it), one pool of data-set columns that the table and graph items of all
// reports refer to by id, a title and two flags. Report generators fill it;
// the report window shows, prints and exports it.

#include <memory>
#include <vector>

#include "forms/CEventServer.h"
#include "reports/CDataSetColumn.h"
#include "reports/CReportTypeData.h"

class CReportModel : public CEventServer {
public:
    CReportModel();
    // Deletes every report, then every column.
    ~CReportModel() override;

    // A new column with the lowest free id, appended to the columns.
    CDataSetColumn* NewColumn();
    int32_t GetFreeColumnId() const;
    // Deletes the column (and every binding of the model's tables to it).
    void DeleteColumn(CDataSetColumn* column);
    CDataSetColumn* FindColumn(int32_t id) const;
    const CDataSetColumnList& GetColumns() const { return m_columns; }
    CDataSetColumnList& GetColumnsForEdit() { return m_columns; }

    CReportTypeData* AddReport(const CStr& title);
    // Adds a report made elsewhere (owned from now on); a report of the same
    // title is deleted first.
    CReportTypeData* AddReport(std::unique_ptr<CReportTypeData> report);
    void RemoveReport(CReportTypeData* report);
    int GetReportCount() const { return int(m_reports.size()); }
    CReportTypeData* GetReport(int index) const
    {
        return index >= 0 && size_t(index) < m_reports.size() ? m_reports[size_t(index)].get() : nullptr;
    }
    // The report of exactly this title, or none.
    CReportTypeData* FindReport(const CStr& title) const;

    void WriteXml(pugi::xml_node& parent) const;

    const CStr& GetTitle() const { return m_title; }
    void SetTitle(const CStr& title) { m_title = title; }
    bool IsSaveNoteShown() const { return m_saveNote != 0; }
    void SetSaveNoteShown(bool on) { m_saveNote = on ? 1 : 0; }
    bool IsProvisional() const { return m_provisional != 0; }
    void SetProvisional(bool on = true) { m_provisional = on ? 1 : 0; }

private:
    std::vector<std::unique_ptr<CReportTypeData>> m_reports;
    CDataSetColumnList m_columns;
    CStr m_title;
    uint8_t m_saveNote = 0;
    uint8_t m_provisional = 0;
};
