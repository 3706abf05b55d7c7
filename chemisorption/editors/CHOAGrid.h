#pragma once
// The grids of the heat-of-adsorption set-up: the samples grid (a row per
// sample file with its bath temperature and one check column per quantity
// adsorbed, the checks saying which sample takes part in which isostere)
// and the one-column quantity grid of the quantity dialog, kept ascending.

#include <vector>

#include "forms/CMMGridSubEditor.h"
#include "foundation/CStr.h"

// The set-up's tables: sample files (full paths), their bath temperatures
// (kelvin) and mark texts (character k '1' when the sample takes part in
// quantity k), and the quantities adsorbed (internal unit, ascending).
struct CHOATables {
    std::vector<CStr> files;
    std::vector<double> temperatures;
    std::vector<CStr> marks;
    std::vector<double> quantities;
};

class CHOAGrid : public CMMGridSubEditor {
public:
    static constexpr uint32_t GridId = 120;
    // Grid columns before the first check column (row number, name, temperature).
    static constexpr int FixedColumns = 3;
    static constexpr int TextFileHeading = 7149, TextTemperatureHeading = 7150;
    // Names longer than this are cut to their first 30 characters and "...".
    static constexpr size_t LongestName = 40, ShortenedName = 30;

    CHOAGrid(CMMBaseView* view, CHOATables& tables);

    // Rebuilds the columns from the quantities and the rows from the tables.
    void Refresh();
    void SetUp();
    void Fill();
    void FillRow(int row, const CStr& name, double temperature, const CStr& marks);
    // The set-up's remove command: the focused sample leaves the grid and
    // the tables; false when no data row has the focus.
    bool RemoveFocusedRow();

    // The number of quantity columns.
    int GetQuantityCount() const;
    // Whether sample row i has quantity j checked.
    bool IsChecked(int i, int j) const;
    // The mark texts from the checks (the checks are the state).
    void ReadMarks();
    // The shown name of a sample path.
    static CStr ShownName(const CStr& path);

    // CMMGridSubEditor
    void FillGrid() override { SetUp(); }
    bool CheckCellValue(int, int, const CStr&) override { return true; }
    void OnCellChanged(int, int, const CStr&) override {}
    void DeleteAllRows() override { CMMGridSubEditor::DeleteAllRows(); }
    bool OnUnitsChanged(const CUnitsType&) override;

private:
    CHOATables& m_tables;
};

class CHOAVolumeGrid : public CMMGridSubEditor {
public:
    static constexpr uint32_t GridId = 150;
    static constexpr int MaximumQuantities = 1000;
    static constexpr int TextHeading = 7151, TextUnits = 7153;

    CHOAVolumeGrid(CMMBaseView* view, std::vector<double>& quantities);

    void Refresh();
    void ResetToDefault();
    // Inserts q before the first greater quantity (not at 1000 quantities).
    bool AddSorted(double q);
    double GetQuantity(int i) const;
    void FillRange(double start, double end, int count);

    // CMMGridSubEditor
    void FillGrid() override;
    bool CheckCellValue(int row, int column, const CStr& text) override;
    void OnCellChanged(int row, int column, const CStr& text) override;
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    void DeleteAllRows() override { ResetToDefault(); }
    bool AppendRow() override;
    bool OnUnitsChanged(const CUnitsType&) override;

    static CStr Shown(double q);
    static double DefaultQuantity();

private:
    void WriteRow(int row);

    std::vector<double>& m_quantities;
    bool m_columnsMade = false;
};
