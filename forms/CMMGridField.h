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

#include "forms/CMMField.h"
#include "foundation/CStr.h"
#include "platform/grid/Grid.h"

class CMMGridSubEditor;

// Title and status hint of one grid column.
class CMMBaseColumnInfo {
public:
    CMMBaseColumnInfo(int column, const CStr& title, const CStr& hint) : m_column(column), m_title(title), m_hint(hint) {}
    virtual ~CMMBaseColumnInfo() = default;
    virtual CStr GetTitle() { return m_title; }
    virtual CStr GetHint() { return m_hint; }
    int GetColumn() const { return m_column; }

protected:
    void* m_formatter = nullptr; // numeric columns only (none in the base)
    int m_poreDimension = 0;
    int m_column;
    CStr m_title;
    CStr m_hint;
};

class CMMGridField : public plat::Grid, public CMMField {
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
    virtual bool ValidateCellText(int row, int column, const CStr& text);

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

    // Grid hooks.
    bool ValidateEdit(int row, int column, const std::u16string& text) override;
    void OnEndEditCell(int row, int column, const std::u16string& text, bool accepted) override;
    void OnSelChanged(int row, int column) override;

protected:
    bool IsValidCell(int row, int column) const { return IsValid(row, column) && row > 0 && column > 0; }
    void ShowColumnHint(int column);

    int m_focusRow = -1, m_focusColumn = -1;
    int m_lastFocusColumn = -1, m_lastFocusRow = -1;
    CMMGridSubEditor* m_owner;
    std::vector<std::unique_ptr<CMMBaseColumnInfo>> m_columnInfo;
    int m_columnUnit = 1;
};
