#pragma once
// CMMGridField: the grid control as a field of a view. Below a fixed header
// row and a fixed row-number column it keeps a remembered focus cell, the
// column information (title and status hint per column), marks invalid
// cells red and shows a red "X" in the top-left cell while any cell is in
// error. The owning table editor (CMMGridSubEditor) fills it and checks the
// cells; without one the grid stands alone.

#include <cstdint>
#include <memory>
#include <vector>

#include <unordered_map>

#include "forms/CMMBaseGridCell.h"
#include "forms/CMMField.h"
#include "foundation/CBaseUnits.h"
#include "foundation/CStr.h"
#include "platform/grid/Grid.h"

class CMMGridSubEditor;
class CBaseFormatter;

// Title and status hint of one grid column.
class CMMBaseColumnInfo {
public:
    CMMBaseColumnInfo(int column, const CStr& title, const CStr& hint) : m_column(column), m_title(title), m_hint(hint) {}
    virtual ~CMMBaseColumnInfo() = default;
    virtual CStr GetTitle() { return m_title; }
    virtual CStr GetHint() { return m_hint; }
    int GetColumn() const { return m_column; }
    const CBaseFormatter* GetFormatter() const { return m_formatter; }

protected:
    const CBaseFormatter* m_formatter = nullptr; // numeric columns only (none in the base)
    int m_poreDimension = 0;
    int m_column;
    CStr m_title;
    CStr m_hint;
};

class CMMGridField : public plat::Grid, public CMMField, public CBaseUnitsNotify {
public:
    // Error kinds of cells: empty, outside the limits, not a number,
    // refused by the table editor.
    enum { CellOk = 0, CellEmpty = 1, CellOutOfRange = 2, CellNotANumber = 4, CellRefused = 6 };

    explicit CMMGridField(uint32_t controlId, CMMGridSubEditor* owner = nullptr);
    ~CMMGridField() override;

    MMFIELD_WINDOW_OPERATIONS
    using CMMField::HasError;

    // The grid takes the place of the view's control with its id, then is
    // made ready (header row and column, column unit).
    bool Attach(CMMBaseView* view) override;
    plat::Window* GetWnd() override { return IsCreated() ? static_cast<plat::Grid*>(this) : nullptr; }
    plat::Window* GetWindowObject() override { return static_cast<plat::Grid*>(this); }
    bool HasError() override;
    void SetViewModified() override;

    // One header row and one row-number column; the column unit is the
    // width of "X" and column 0 is one unit wide.
    void InitGrid();
    int GetColumnUnit() const { return m_columnUnit; }

    virtual void SetCellTextLimit(int row, int column, int limit);
    // Reformats the program cells of the columns with information and
    // renews their titles.
    virtual void OnUnitsChanged(const CUnitsType& type);
    virtual bool ValidateCellText(int row, int column, const CStr& text);
    virtual void OnGridSelectionChanged();
    void OnUnitChanged(CUnitsType type, uint16_t code) override;
    using CBaseUnitsNotify::OnUnitsChanged;

    // --- program cells (grid indices) ------------------------------------
    // The program cell at a place, or null for a plain grid cell.
    CMMBaseGridCell* GetProgramCell(int row, int column) const;
    // Puts the cell in place (the old program cell is deleted).
    void ReplaceGridCell(int row, int column, std::unique_ptr<CMMBaseGridCell> cell);
    void ReleaseCell(int row, int column);
    // Deletes a row with its program cells.
    bool DeleteGridRow(int row);
    void DeleteDataRows();
    int GetProgramCellCount() const { return static_cast<int>(m_cells.size()); }

    void SetCellError(int row, int column, bool valid, bool markInvalid);
    void UpdateErrorMark();
    // Error cells red, read-only cells in the button face colour, others white.
    void UpdateCellColours(int row, int column);

    void SelectCell(int row, int column);
    void SyncFocusCell();
    int GetRememberedRow() const { return m_focusRow; }
    int GetRememberedColumn() const { return m_focusColumn; }
    int GetLastFocusRow() const { return m_lastFocusRow; }
    int GetLastFocusColumn() const { return m_lastFocusColumn; }

    void SetColumnInfo(int column, std::unique_ptr<CMMBaseColumnInfo> info);
    CMMBaseColumnInfo* FindColumnInfo(int column) const;
    bool DeleteGridColumn(int column); // with its column information

    CMMGridSubEditor* GetSubEditor() const { return m_owner; }
    void SetSubEditor(CMMGridSubEditor* owner) { m_owner = owner; }

    // Grid hooks.
    bool ValidateEdit(int row, int column, const std::u16string& text) override;
    void OnEndEditCell(int row, int column, const std::u16string& text, bool accepted) override;
    void OnSelChanged(int row, int column) override;
    bool IsCharAllowed(int row, int column, char16_t ch) override;
    bool OnCellMouseDown(int row, int column, int button, bool doubleClick) override;

protected:
    bool IsValidCell(int row, int column) const { return IsValid(row, column) && row > 0 && column > 0; }
    void ShowCellMessage(int row, int column);

    int m_focusRow = -1, m_focusColumn = -1;
    int m_lastFocusColumn = -1, m_lastFocusRow = -1;
    CMMGridSubEditor* m_owner;
    std::vector<std::unique_ptr<CMMBaseColumnInfo>> m_columnInfo;
    std::unordered_map<CMMBaseGridCell*, std::unique_ptr<CMMBaseGridCell>> m_cells;
    int m_columnUnit = 1;
};
