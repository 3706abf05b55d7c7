#pragma once
// The grid of a target-pressure table: one grid row a range of targets
// (start, increment between intermediate targets, dose, equilibration
// interval, end). Each range starts where the previous one ends; only the
// first row's start is typed. The grid edits the table in place; its
// editor's snapshot undoes it. Pressures are shown absolute (the rows hold
// them divided by 1000) or relative.

#include <cstdint>

#include "forms/CMMGridSubEditor.h"

class CPressureTableBase;

class CPTable : public CMMGridSubEditor {
public:
    enum Column { StartColumn = 0, IncrementColumn = 1, DoseColumn = 2, IntervalColumn = 3, EndColumn = 4 };
    static constexpr int MaxRows = 2000;
    // The range layout, the only one the program uses.
    static constexpr int RangeLayout = 6;

    CPTable(CMMBaseView* view, uint32_t controlId, int layout, CPressureTableBase& table);

    // The editor's two switches: the dose and interval columns are shown,
    // and absolute pressures take the high range (to 7500 mmHg).
    void SetFlags(bool showDoseAndInterval, bool highRange);
    void SetAbsoluteMode(bool on);
    // Appended ends may lie below the previous end.
    void SetAnyOrder(bool on) { m_anyOrder = on; }
    bool IsAbsoluteMode() const { return m_absolute; }
    bool ShowsDoseAndInterval() const { return m_showDoseAndInterval; }

    // Columns again, then the rows from the table.
    void Rebuild();

    void FillGrid() override { Rebuild(); }
    bool CheckCellValue(int row, int column, const CStr& text) override;
    void OnCellChanged(int row, int column, const CStr& text) override;
    bool OnUnitsChanged(const CUnitsType&) override
    {
        Rebuild();
        return true;
    }
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    bool AppendRow() override;
    void DeleteAllRows() override;

    // The stored value a pressure text stands for (the formatter's default
    // when it is no number).
    double ParsePressure(const CStr& text) const;

private:
    void FillRows();
    void ShowRow(int row);
    double Shown(double stored) const { return m_absolute ? stored * 1000.0 : stored; }
    const TFormatter<double>& PressureFormatter() const;

    CPressureTableBase& m_table;
    bool m_absolute = false;
    bool m_showDoseAndInterval = true;
    bool m_highRange = false;
    bool m_anyOrder = true;
};
