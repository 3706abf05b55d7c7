#pragma once
// The report document: the reports in the order they were added (titles
// are unique: a report added under the title of an earlier one replaces
// it), one pool of data-set columns that the table and graph items of all
// reports refer to by id, a title and two flags. Report generators fill it;
// the report window shows, prints and exports it.

#include <functional>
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
    // The column of this id, appended when the model has none.
    CDataSetColumn* FindOrAddColumn(int32_t id);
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

    // The report file: magic 0x0306070F, then a chunk per column, per report
    // and one for the title; each chunk is a 16-byte header (uint16 mark
    // 0x0367, uint16 kind 2 column, 3 report, 4 title, uint32 body length,
    // 8 zero bytes) and its body.
    static constexpr int32_t ReportFileMagic = 0x0306070F;
    static constexpr uint16_t ChunkMark = 0x0367;
    enum ChunkKind : uint16_t { ChunkColumn = 2, ChunkReport = 3, ChunkTitle = 4 };
    static constexpr int ChunkHeaderBytes = 16;
    void WriteReportFile(std::ostream& out) const;
    // Replaces the content with the file's; a stream without the magic
    // leaves the model as it was.
    // Answers true when the file was whole; a damaged file (cut short, a
    // chunk that does not end where its header says) answers false, with
    // what could be read in the model.
    bool ReadReportFile(std::istream& in);

    const CStr& GetTitle() const { return m_title; }
    void SetTitle(const CStr& title) { m_title = title; }
    bool IsSaveNoteShown() const { return m_saveNote != 0; }
    void SetSaveNoteShown(bool on) { m_saveNote = on ? 1 : 0; }
    bool IsProvisional() const { return m_provisional != 0; }
    void SetProvisional(bool on = true) { m_provisional = on ? 1 : 0; }
    // How the report is made again from what it was made of (a fresh model
    // that knows the same way, or none when it cannot be made): the report
    // window makes it again when Options > Units changes. A report read
    // from a file has none and keeps its units.
    using Remake = std::function<std::shared_ptr<CReportModel>()>;
    void SetRemake(Remake remake) { m_remake = std::move(remake); }
    const Remake& GetRemake() const { return m_remake; }

private:
    void WriteColumnChunk(std::ostream& out, const CDataSetColumn& column) const;
    void WriteReportChunk(std::ostream& out, const CReportTypeData& report) const;
    void WriteTitleChunk(std::ostream& out) const;
    void ReadColumnChunk(std::istream& in);

    std::vector<std::unique_ptr<CReportTypeData>> m_reports;
    CDataSetColumnList m_columns;
    CStr m_title;
    uint8_t m_saveNote = 0;
    uint8_t m_provisional = 0;
    Remake m_remake;
};
