#pragma once
// The grid of a target-pressure table: one grid row a range of targets
// (start, increment between intermediate targets, dose, equilibration
// interval, end). Each range starts where the previous one ends; only the
// first row's start is typed. The grid edits the table in place; its
// editor's snapshot undoes it. Pressures are shown absolute (the rows hold
// them divided by 1000) or relative. The right button on the increment,
// dose or interval column fills or clears that column.

#include <cstdint>

#include "forms/CMMFormDialog.h"
#include "forms/CMMGridSubEditor.h"
#include "foundation/TFormatter.h"

class CPressureTableBase;

class CPTable : public CMMGridSubEditor {
public:
    enum Column { StartColumn = 0, IncrementColumn = 1, DoseColumn = 2, IntervalColumn = 3, EndColumn = 4 };
    static constexpr int MaxRows = 2000;
    // The range layout, the only one the program uses.
    static constexpr int RangeLayout = 6;

    // Fill commands of the column menus.
    enum Command { FillSelected = 40001, FillAll = 40002, ClearSelected = 40003, ClearAll = 40004 };
    static constexpr int IncrementDoseMenu = 101;
    static constexpr int IntervalMenu = 3552;

    // With allowHeaderVariant, program switch 3 selects the other pressure
    // unit texts and relaxes the end-pressure checks.
    CPTable(CMMBaseView* view, uint32_t controlId, int layout, CPressureTableBase& table,
            bool allowHeaderVariant = false);

    // The editor's two switches: the dose and interval columns are shown,
    // and absolute pressures take the high range (to 7500 mmHg).
    void SetFlags(bool showDoseAndInterval, bool highRange);
    void SetAbsoluteMode(bool on);
    // Appended ends may lie below the previous end, and the strict
    // neighbour checks are off.
    void SetAnyOrder(bool on);
    bool IsAbsoluteMode() const { return m_absolute; }
    bool IsHeaderVariant() const { return m_headerVariant; }
    bool IsAnyOrder() const { return m_anyOrder; }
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
    // The right button on a cell of the increment, dose or interval column.
    void OnGridMouse(int button, int row, int column) override;
    // Runs a command of the column menu on a cell (data indices).
    void RunColumnCommand(int command, int row, int column);
    // Commits the text into the column of every row, or of the selected
    // cells (the clicked cell when none is selected); then the grid again.
    void FillColumn(int row, int column, const CStr& text, bool everyRow);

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
    bool m_headerVariant = false;
};

// The fill dialog of a column (template 1370): one value of the column's
// kind, started from the clicked cell's text.
class CPTableColumnEditor : public CMessageFormDlg {
public:
    static constexpr int TemplateId = 1370;
    enum : uint32_t { LabelId = 2599, UnitsId = 2600, EditId = 2601 };

    CPTableColumnEditor(plat::Window* parent, const CStr& cellText, int column, bool absoluteMode, int promptId);
    bool AttachFields() override;
    // A message given before the dialog runs is shown once it is up.
    void ShowMessage(const CStr& text) override;
    // The edit field's text once OK was pressed.
    CStr GetText() const { return m_text; }
    void OnOK() override;

private:
    int m_column;
    int m_promptId;
    CStr m_message;
    TFormattedNumeric<double> m_pressure;
    TFormattedNumeric<double> m_dose;
    TFormattedNumeric<unsigned short> m_interval;
    CStr m_text;
};
