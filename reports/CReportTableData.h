#pragma once
// The table of a report (item kind 1): an optional title, optional column
// headings and columns whose cells come from data-set columns of the report
// model. Each column info (STableColumnInfo) is bound to one data-set column
// by id and name and says how it is shown.
//
// Record after the common record: tag 0x1D04, version 18, keep-together
// rows (int32), table flags (uint8), title, heading and cell fonts (51 bytes
// each), title set (uint8), title (string record), nominal width (int32),
// info count (int32), the column-info records.

#include <memory>
#include <vector>

#include "reports/CDataSetColumn.h"
#include "reports/CReportDataItemBase.h"
#include "reports/CReportFont.h"

struct SNumberFormat;

struct STableColumnInfo {
    // Flag bits.
    static constexpr uint8_t Visible = 0x01, AlignCentered = 0x02, AlignRight = 0x04, Resizable = 0x08;
    enum FormatKind : int32_t { KindExponent = 0, KindFixed = 1, KindGeneral = 2, KindOldRange = 3, KindRange = 4 };
    // Field width and digits read from a file are kept within this.
    static constexpr int32_t MaxFormatDigits = 40;

    STableColumnInfo() = default;
    virtual ~STableColumnInfo() = default;
    virtual void Write(std::ostream& out) const;
    virtual void Read(std::istream& in);

    void SetRangeFormat(int32_t digits, double upper, double lower, int32_t digitsOutside);
    void SetCellText(int index, const CStr& text);
    // The cell's text as shown: numbers with the user's decimal sign.
    CStr FormatCell(int index);
    // The cell's text for data files other programs read: numbers with the
    // full stop whatever the user's decimal sign.
    CStr FormatDataCell(int index);
    bool IsOutsideLimits(int index) const;
    // A number cell as shown, in another form: conversion 'f' (fixed) or
    // 'e' (exponent) with that many digits after the decimal sign, without
    // the field width's blanks; empty for a text or empty cell.
    CStr FormatCellAs(int index, char conversion, int digits) const;
    void Bind(CDataSetColumn* column);
    bool IsVisible() const { return (flags & Visible) != 0; }

    CStr heading;
    int32_t fieldWidth = 5;
    int32_t columnWidth = 100;
    int32_t position = 0;
    uint8_t flags = Visible | Resizable;
    int32_t formatKind = KindFixed;
    int32_t digits = 2;
    int32_t digitsOutside = 0;
    double upperLimit = 0;
    double lowerLimit = 0;
    int32_t columnId = -1;
    CStr columnName;
    CDataSetColumn* column = nullptr;
    CStr cellText;

private:
    CStr FormatCell(int index, bool shown);
};

class CReportTableData : public CReportDataItemBase, public CReportVersionCtrl {
public:
    // Table flag bits.
    static constexpr uint8_t ShowHeadings = 0x01, Flag1 = 0x02, Flag2 = 0x04, ShowTitle = 0x08, WrapRows = 0x10;
    // The smallest column-info record (two empty texts and six numbers).
    static constexpr int64_t MinInfoRecordBytes = 35;

    CReportTableData();
    ~CReportTableData() override;

    STableColumnInfo* AddColumn(int32_t position, const CStr& heading, CDataSetColumn* column);
    STableColumnInfo* FindColumnInfo(int32_t columnId) const;
    void RemoveAllColumns();
    void BindAllModelColumns(const CDataSetColumnList& columns);
    void BindColumns(const CDataSetColumnList& columns);
    void MoveColumn(int32_t from, int32_t to);
    void SetColumnWidth(int32_t position, int32_t width);
    // Forgets every binding to the column (it is about to be deleted).
    void UnbindColumn(const CDataSetColumn* column);

    void SetTitle(const CStr& text);
    const CStr& GetTitle() const { return m_title; }
    uint8_t IsTitleSet() const { return m_titleSet; }
    void SetTitleFont(const CReportFont& font);
    void SetHeadingFont(const CReportFont& font);
    void SetCellFont(const CReportFont& font);
    void SetTitleFace(const CStr& face, int32_t size, int32_t width);
    const CReportFont& GetTitleFont() const { return m_titleFont; }
    const CReportFont& GetHeadingFont() const { return m_headingFont; }
    const CReportFont& GetCellFont() const { return m_cellFont; }
    void SetShowHeadings(bool on) { SetTableFlag(ShowHeadings, on); }
    void SetFlag1(bool on) { SetTableFlag(Flag1, on); }
    void SetFlag2(bool on) { SetTableFlag(Flag2, on); }
    void SetShowTitle(bool on) { SetTableFlag(ShowTitle, on); }
    void SetWrapRows(bool on) { SetTableFlag(WrapRows, on); }
    bool IsHeadingsShown() const { return (m_tableFlags & ShowHeadings) != 0; }
    bool IsTitleShown() const { return (m_tableFlags & ShowTitle) != 0; }
    uint8_t GetTableFlags() const { return m_tableFlags; }
    void SetNominalWidth(int32_t width);
    int32_t GetNominalWidth() const { return m_nominalWidth; }
    int32_t GetKeepTogetherRows() const { return m_keepTogetherRows; }
    void SetKeepTogetherRows(int32_t rows) { m_keepTogetherRows = rows; }
    bool IsOptionTable() const;
    // A table of results (set by the report that builds it, not stored):
    // its text cells that read as numbers go to a workbook as numbers.
    void SetHoldsResults(bool on) { m_holdsResults = on; }
    bool HoldsResults() const { return m_holdsResults; }
    // A table of mixed information (the report header's): a text cell that
    // reads as a number followed by its unit ("0.2500 g", "308.1 K") goes
    // to the sheet as a number with its unit beside it; a bare number
    // (a sample ID "0001") stays text.
    void SetHoldsFigures(bool on) { m_holdsFigures = on; }
    bool HoldsFigures() const { return m_holdsFigures; }

    int GetColumnCount() const { return int(m_infos.size()); }
    STableColumnInfo* GetColumnInfo(int index) const
    {
        return index >= 0 && size_t(index) < m_infos.size() ? m_infos[size_t(index)].get() : nullptr;
    }

    void Write(std::ostream& out) const override;
    void ExportToSheet(CSheetBuilder& sheet, uint64_t row, uint64_t column, uint64_t& rows,
                       uint64_t& columns) const override;
    void WriteXml(pugi::xml_node& parent) const override;
    void Read(std::istream& in) override;
    virtual void WriteOptionTableXml(pugi::xml_node& parent) const;
    virtual void WriteTableXml(pugi::xml_node& parent) const;

private:
    void SetTableFlag(uint8_t bit, bool on);
    void Renumber();

    CReportFont m_titleFont;
    CReportFont m_headingFont;
    CReportFont m_cellFont;
    uint8_t m_titleSet = 0;
    bool m_holdsResults = false;
    bool m_holdsFigures = false;
    CStr m_title;
    int32_t m_nominalWidth = 700;
    int32_t m_keepTogetherRows = 2;
    uint8_t m_tableFlags = ShowHeadings | Flag1 | ShowTitle;
    const CDataSetColumnList* m_modelColumns = nullptr;
    std::vector<std::unique_ptr<STableColumnInfo>> m_infos;
};

// Applies a number-format choice of the units system to a column info:
// fixed, exponent and general notation give kinds 1, 0 and 2, switching
// notation gives the range format.
void SetTableColumnFormat(STableColumnInfo& info, const SNumberFormat& format);
