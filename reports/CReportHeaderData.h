#pragma once
// The header at the top of every report (item kind 4): one item that owns
// eight sub-items (logo image, top text, program, sample, information and
// comment tables, note text, preparation table) and keeps the data-set
// columns of its tables itself, under ids far above the model's.
//
// Record after the common record: tag 0x1D0B, version 19, top text shown,
// logo shown, preparation columns (uint16 each), column count (int32) and
// the column records, then the eight sub-item records (no kind in front).

#include <memory>
#include <vector>

#include "reports/CDataSetColumn.h"
#include "reports/CReportDataItemBase.h"

class CReportImageData;
class CReportTextData;
class CReportTableData;

class CReportHeaderData : public CReportDataItemBase, public CReportVersionCtrl {
public:
    static constexpr int32_t ColumnBase = 0xFF0000;
    static constexpr int32_t FirstPrepColumn = 0xFF000C;
    static constexpr uint16_t MaxInfoRows = 10;
    static constexpr uint16_t MaxCommentLines = 7;
    static constexpr uint16_t OldestVersion = 16;
    // The smallest column record.
    static constexpr int64_t MinColumnRecordBytes = 21;

    CReportHeaderData();
    ~CReportHeaderData() override;

    void SetHeaderText(const CStr& text);
    void SetImageFile(const CStr& file);
    void SetImageSize(double height, double width);
    void SetProgramCell(const CStr& text);
    void SetInstrumentCell(const CStr& first, const CStr& serial, int unit, int port);
    void SetPageCell(int number);
    void SetInfoCells(const CStr& label, const CStr& value);
    void SetSampleCell(const CStr& value, const CStr& label);
    void AddInfoPair(const CStr& label, const CStr& value);
    // A pair whose label and value are the texts of the two ids.
    void AddInfoPairIds(int labelId, int valueId) { AddInfoPair(CStr(labelId), CStr(valueId)); }
    void AddCommentLine(const CStr& text);
    void SetNoteLine(const CStr& text);
    void SetPrepColumns(uint16_t n);
    void AddPrepCell(int k, const CStr& text);

    void SetTopTextShown(bool on) { m_topTextShown = on ? 1 : 0; }
    bool IsTopTextShown() const { return m_topTextShown != 0; }
    void SetLogoShown(bool on) { m_logoShown = on ? 1 : 0; }
    bool IsLogoShown() const { return m_logoShown != 0; }
    uint16_t GetInfoRows() const { return m_infoRows; }
    uint16_t GetPairIndex() const { return m_pairIndex; }
    uint16_t GetCommentLines() const { return m_commentLines; }
    uint16_t GetPrepColumnCount() const { return m_prepColumns; }

    CReportImageData* GetLogo() const { return m_logo; }
    CReportTextData* GetTopText() const { return m_topText; }
    CReportTableData* GetProgramTable() const { return m_programTable; }
    CReportTableData* GetSampleTable() const { return m_sampleTable; }
    CReportTableData* GetInfoTable() const { return m_infoTable; }
    CReportTableData* GetCommentTable() const { return m_commentTable; }
    CReportTextData* GetNote() const { return m_note; }
    CReportTableData* GetPrepTable() const { return m_prepTable; }
    // The sub-items in the order logo, top text, program, sample,
    // information, comment, note, preparation.
    const std::vector<std::unique_ptr<CReportDataItemBase>>& GetSubItems() const { return m_subItems; }
    const CDataSetColumnList& GetHeaderColumns() const { return m_columns; }
    // Header column Hn (n from 1), or none.
    CDataSetColumn* GetHeaderColumn(int32_t n) const { return FindColumn(ColumnBase + n); }

    void MoveTo(int32_t left, int32_t top, bool notify) override;
    void SetSize(int32_t width, int32_t height, bool notify) override;
    void Write(std::ostream& out) const override;
    void ExportToSheet(CSheetBuilder& sheet, uint64_t row, uint64_t column, uint64_t& rows,
                       uint64_t& columns) const override;
    void WriteXml(pugi::xml_node& parent) const override;
    void Read(std::istream& in) override;

private:
    CDataSetColumn* FindColumn(int32_t id) const;
    CDataSetColumn* MakeColumn(int32_t id);
    void SetUpTable(CReportTableData& table);
    void SetCell0(int32_t n, const CStr& text);
    // The seven sub-items that move and size with the header.
    std::vector<CReportDataItemBase*> Followers() const;

    uint16_t m_infoRows = 0;
    uint16_t m_pairIndex = 0;
    uint16_t m_commentLines = 0;
    CReportImageData* m_logo = nullptr;
    CReportTextData* m_topText = nullptr;
    CReportTableData* m_programTable = nullptr;
    CReportTableData* m_sampleTable = nullptr;
    CReportTableData* m_infoTable = nullptr;
    CReportTableData* m_commentTable = nullptr;
    CReportTextData* m_note = nullptr;
    CReportTableData* m_prepTable = nullptr;
    uint16_t m_prepColumns = 0;
    std::vector<std::unique_ptr<CReportDataItemBase>> m_subItems;
    CDataSetColumnList m_columns;
    uint8_t m_topTextShown = 1;
    uint8_t m_logoShown = 1;
};
