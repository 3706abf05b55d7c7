#pragma once
// The table editor: a sub-editor that owns a grid field, maps data rows and
// columns below the header row and the row-number column, numbers the
// rows, runs the row commands of up to four buttons within row limits,
// checks cells and rows, and switches between editable and read-only.
// Owners fill the grid (FillGrid) and override the hooks.
//
// All operations take data indices (data row n is grid row n + 1, data
// column c grid column c + 1) unless they say grid indices.

#include <cstdint>
#include <memory>

#include "forms/CMMBaseView.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMGridField.h"

class CMMGridSubEditor : public CSubEditor {
public:
    // Text of the question before every row is deleted.
    static constexpr int TextIdDeleteAllRows = 2568;

    CMMGridSubEditor(CMMBaseView* view, uint32_t gridControlId);
    ~CMMGridSubEditor() override;

    virtual void FillGrid() = 0;
    virtual void ConnectButtons(bool connect);
    virtual void UpdateButtons(bool hasFocusCell);
    virtual bool CheckCellValue(int, int, const CStr&) { return true; }
    virtual void OnCellChanged(int, int, const CStr&) {}
    virtual bool ValidateRow(int row);
    virtual bool ValidateAll();
    virtual bool OnUnitsChanged(const CUnitsType&) { return false; }
    virtual void OnComboCellFocused(int, int) {}
    virtual void OnGridSelectionChanged() {}
    virtual void OnGridMouse(int, int, int) {}
    virtual bool InsertRow(int row);
    virtual bool DeleteRow(int row);
    virtual void DeleteAllRows();
    virtual bool AppendRow();
    virtual void ApplyReadOnly(bool readOnly);

    void EnableAll() override;
    void DisableAll() override;

    // --- set-up ---------------------------------------------------------------
    // A column `width` column units wide; answers its data index.
    int AddColumn(const CStr& title, int width, const CStr& hint = CStr());
    void SetColumnWidth(int column, int width);
    void TruncateColumns(int n);
    void AddRows(int n);
    int InsertRowAt(int row);
    void Renumber();
    void SetRowNumber(int row);
    void SetRowLimits(int minimum, int maximum)
    {
        m_minRows = minimum;
        m_maxRows = maximum;
    }
    int GetMinRows() const { return m_minRows; }
    int GetMaxRows() const { return m_maxRows; }
    int GetDataRowCount() const;
    int GetDataColumnCount() const;
    void SetStartColumn(int column);
    int GetStartColumn() const { return m_startColumn; }

    CStr GetCellText(int row, int column) const;
    bool IsCellChecked(int row, int column) const;
    int GetFocusRow();
    int GetFocusColumn();

    void SetCellReadOnly(int row, int column);
    void SetCellEditable(int row, int column);
    void SetColumnReadOnly(int column);
    void SetColumnEditable(int column);
    void SetCellCheck(int row, int column, bool checked);
    // A numeric cell with the column's formatter (data indices).
    template <class T>
    CMMNumericGridCell<T>* SetNumericCell(int row, int column, T value, bool emptyMeansZero = false);

    void AttachButtons(CMMButtonField* insert, CMMButtonField* remove, CMMButtonField* clear, CMMButtonField* append);
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return m_readOnly; }
    bool CheckCell(int row, int column);

    // --- cell placement (grid indices) -------------------------------------------
    void SetGridCellText(int row, int column, const CStr& text, int limit = 0);
    void SetGridCellCombo(int row, int column, const CStr& text, int limit = 0);
    void SetGridCellCheck(int row, int column, bool checked);
    void ReplaceGridCell(int row, int column, std::unique_ptr<CMMBaseGridCell> cell);

    // --- row commands (button handlers; each answers 1) ------------------------------
    int OnInsertClicked(zEvent* e);
    int OnDeleteClicked(zEvent* e);
    int OnClearClicked(zEvent* e);
    int OnAppendClicked(zEvent* e);

    CMMGridField* GetGrid() const { return m_grid; }
    int GetColumnUnit() const { return m_columnUnit; }
    void SetColumnUnit(int unit) { m_columnUnit = unit; }

protected:
    // Makes the grid's focus cell valid again, from the last focus cell.
    void RestoreFocusCell();
    void SelectAtStartColumn(int row);
    void PlaceCell(int row, int column, std::unique_ptr<CMMBaseGridCell> cell, const CStr& text, int limit);
    void GrowTo(int gridRow);

    CMMButtonField* m_insert = nullptr;
    CMMButtonField* m_delete = nullptr;
    CMMButtonField* m_append = nullptr;
    CMMButtonField* m_clear = nullptr;
    CMMGridField* m_grid = nullptr;
    int m_maxRows = 0;
    int m_minRows = 0;
    int m_columnUnit = 1;
    bool m_readOnly = false;
    bool m_disabled = false;
    int m_startColumn = -1;
};

template <class T>
CMMNumericGridCell<T>* CMMGridSubEditor::SetNumericCell(int row, int column, T value, bool emptyMeansZero)
{
    auto cell = std::make_unique<CMMNumericGridCell<T>>(value, emptyMeansZero);
    CMMNumericGridCell<T>* raw = cell.get();
    const int r = row + 1, c = column + 1;
    GrowTo(r);
    m_grid->ReplaceGridCell(r, c, std::move(cell));
    CMMBaseColumnInfo* info = m_grid->FindColumnInfo(c);
    raw->SetFormatter(*m_grid, r, c, info ? info->GetFormatter() : nullptr);
    raw->Reformat(*m_grid, r, c);
    return raw;
}
