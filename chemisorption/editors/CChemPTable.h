#pragma once
// The grids and the dialog of measured point pairs: CChemPTable shows the
// pairs of a first and a repeat isotherm point (either may be missing)
// with one check column per report type of the report list, a set check
// leaving the point out of that report; CChemStatCollDataGrid shows only
// the check column of the report being edited and lets it be changed;
// CChemStatReportPressuresDlg chooses a report's pressure ranges and
// its points.

#include <cstdint>
#include <memory>
#include <vector>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CChemStatReportType.h"
#include "forms/CMMFormDialog.h"
#include "forms/CMMGridSubEditor.h"

class CReportListBase;
class CPressureRange;
class CPressureRangeSubEditor;

class CChemPTable : public CMMGridSubEditor {
public:
    static constexpr int MinRows = 1, MaxRows = 2000;
    static constexpr int FirstCheckColumn = 4;

    // The pairs are copied; their rows stay the record's.
    CChemPTable(CMMBaseView* view, uint32_t controlId, const std::vector<CAD::PointPair>& pairs,
                const CReportListBase& reports);

    void FillGrid() override;
    bool OnUnitsChanged(const CUnitsType&) override
    {
        FillGrid();
        return true;
    }

    const std::vector<CAD::PointPair>& Pairs() const { return m_pairs; }
    const CReportListBase& Reports() const { return m_reports; }

protected:
    void SetUpColumns();
    virtual void AfterFill() {}

    std::vector<CAD::PointPair> m_pairs;
    const CReportListBase& m_reports;
};

class CChemStatCollDataGrid : public CChemPTable {
public:
    static constexpr uint32_t GridId = 12920, SetAllButton = 11433, ClearAllButton = 11432;

    CChemStatCollDataGrid(CMMBaseView* view, const std::vector<CAD::PointPair>& pairs,
                          const CReportListBase& reports, uint16_t kindCode);

    bool CheckCellValue(int, int, const CStr&) override { return true; }
    void OnCellChanged(int row, int column, const CStr& text) override;
    int OnSetAll(zEvent*);
    int OnClearAll(zEvent*);
    // Sets or clears the current report's bit in every pair's rows.
    void SetAll(bool on);
    int GetReportColumn() const;
    // A grid that may not be edited keeps its check column read-only.
    void SetEditable(bool on) { m_editable = on; }

protected:
    void AfterFill() override;

private:
    uint16_t m_kind;
    bool m_editable = true;
};

class CChemStatReportPressuresDlg : public CMessageFormDlg {
public:
    // Without a record or a report list the dialog has no point grid;
    // without a second range its seven controls are hidden; when the
    // report's sample may not be edited, the ranges and the points are
    // shown read-only.
    CChemStatReportPressuresDlg(plat::Window* parent, int templateId, const CStr& title, const CAD* record,
                                   const CReportListBase* reports, uint16_t kindCode, CPressureRange* first,
                                   CPressureRange* second, bool editable = true);
    bool OnInitDialog() override;
    CChemStatCollDataGrid* GetGrid() const { return m_grid; }

private:
    const CAD* m_record;
    const CReportListBase* m_reports;
    uint16_t m_kind;
    CPressureRange* m_first;
    CPressureRange* m_second;
    bool m_editable;
    CChemStatCollDataGrid* m_grid = nullptr;
};

// Runs the report pressures dialog for a report type's request; true when
// it ended cancelled. The start-up registers it with the report types.
bool RunReportPressuresDialog(CChemStatReportPressuresDialog::Request& request);
