#pragma once
// The grid of a degas step table (up to five steps): the soak temperature,
// the ramp rate the table's degas type uses and the soak time of each step.
// One grid row per step; the row commands keep one to five steps.

#include <cstdint>

#include "forms/CMMGridSubEditor.h"

class CDegasTable;

class CDegasTableEditor : public CMMGridSubEditor {
public:
    CDegasTableEditor(CMMBaseView* view, uint32_t gridId, CDegasTable& table);
    ~CDegasTableEditor() override;

    void FillGrid() override;
    void OnCellChanged(int row, int column, const CStr& text) override;
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    void DeleteAllRows() override;
    bool AppendRow() override;

    CDegasTable& GetTable() const { return m_table; }

private:
    void SetupColumns();
    void FillRow(int row);

    CDegasTable& m_table;
};
