/*
 * Runs a grid control as one field of a view and keeps cell objects, error marks and the focus
 * cell in step. An edit is checked by the program cell or the plain grid, then by the owning table
 * editor, after which the error flag, the view and the status line follow. Program cells belong to
 * m_cells, while the grid's item data holds just their raw pointers, so both must change together.
 * Grid indices count the header row and column, so the owner gets row and column less one.
 */
#include "forms/CMMGridField.h"

#include <algorithm>

#include "forms/CMMBaseView.h"
#include "forms/CMMGridSubEditor.h"
#include "forms/DialogFont.h"
#include "platform/draw/DC.h"

namespace {
constexpr plat::Color FieldErrorRed = plat::Rgb(255, 0, 0);
}

CMMGridField::CMMGridField(uint32_t controlId, CMMGridSubEditor* owner) : CMMField(controlId), m_owner(owner) {}

CMMGridField::~CMMGridField() = default;

// A second call returns at once and does not fill the grid again. On the first, InitGrid has to
// come before FillGrid, because the owner needs the header row, the header column and the column
// unit.
bool CMMGridField::Attach(CMMBaseView* view)
{
    if (IsCreated())
        return true;
    if (!CMMField::Attach(view))
        return false;
    plat::Window* viewWnd = m_view ? m_view->GetWnd() : nullptr;
    if (m_controlId == 0 || !viewWnd || !AttachTo(viewWnd, static_cast<int>(m_controlId)))
        return false;
    ApplyRememberedState();
    InitGrid();
    if (m_owner) {
        m_owner->SetColumnUnit(m_columnUnit);
        m_owner->FillGrid();
    }
    return true;
}

void CMMGridField::InitGrid()
{
    SetRedraw(false);
    // The font is set before "X" is measured below, as the column unit depends on it.
    SetFont(GetDialogFont());
    SetRedraw(true);
    SetColumnCount(1);
    SetRowCount(1);
    SetFixedRowCount(1);
    SetFixedColumnCount(1);
    // The lower bound keeps the unit at 1 or more even if the text measures zero.
    m_columnUnit = std::max(1, GetTextExtent(u"X").cx);
    SetColumnWidth(0, m_columnUnit);
    UpdateErrorMark();
    SetItemFormat(0, 0, FormatCenter | FormatVCenter | FormatSingleLine);
}

// Relies on the error flags of the cells alone; m_errorKind plays no part here.
bool CMMGridField::HasError()
{
    return HasAnyItemError();
}

// Also called after a refused edit, so the view becomes modified either way and hears the current
// error state each time.
void CMMGridField::SetViewModified()
{
    if (!m_view)
        return;
    m_view->SetModified(true);
    if (HasError())
        m_view->OnFieldError(this);
    else
        m_view->OnFieldErrorCleared(this);
}

void CMMGridField::SetCellTextLimit(int row, int column, int limit) { SetItemTextLimit(row, column, limit); }

bool CMMGridField::ValidateCellText(int row, int column, const CStr& text)
{
    // The table editor's cell check decides when it owns the grid.
    return m_owner ? m_owner->CheckCellValue(row - 1, column - 1, text) : true;
}

void CMMGridField::OnGridSelectionChanged()
{
    if (m_owner)
        m_owner->OnGridSelectionChanged();
}

// The owner is asked first; if it returns true, the grid does no reformatting of its own.
void CMMGridField::OnUnitChanged(CUnitsType type, uint16_t)
{
    if (!m_owner || !m_owner->OnUnitsChanged(type))
        OnUnitsChanged(type);
}

void CMMGridField::OnUnitsChanged(const CUnitsType&)
{
    if (!IsCreated())
        return;
    SetRedraw(false);
    // Columns without information are left as they are. Row 0 is skipped for cells because it
    // holds the title, which is fetched anew from the column information.
    for (const auto& info : m_columnInfo) {
        const int column = info->GetColumn();
        for (int row = 1; row < GetRowCount(); ++row)
            if (CMMBaseGridCell* cell = GetProgramCell(row, column))
                cell->Reformat(*this, row, column);
        if (IsValid(0, column))
            SetItemText(0, column, info->GetTitle().Text());
    }
    SetRedraw(true);
    // Only the current field may renew the status line, or the hint would replace another field's
    // message.
    if (m_view && m_view->GetCurrentField() == this)
        ShowCellMessage(m_lastFocusRow, m_lastFocusColumn);
}

// --- program cells ----------------------------------------------------------------------

CMMBaseGridCell* CMMGridField::GetProgramCell(int row, int column) const
{
    if (!IsValid(row, column))
        return nullptr;
    // Item data is a bare number, so the pointer is used only if m_cells knows it. A value stored
    // there for another purpose yields null and is not dereferenced.
    auto* cell = reinterpret_cast<CMMBaseGridCell*>(GetItemData(row, column));
    return cell && m_cells.count(cell) ? cell : nullptr;
}

// The item data is cleared before the erase, which deletes the cell, so the grid never points to a
// deleted object.
void CMMGridField::ReleaseCell(int row, int column)
{
    if (CMMBaseGridCell* old = GetProgramCell(row, column)) {
        SetItemData(row, column, 0);
        m_cells.erase(old);
    }
}

// Takes ownership in every case: with an invalid place the new cell is simply destroyed. A null
// cell just removes the old one.
void CMMGridField::ReplaceGridCell(int row, int column, std::unique_ptr<CMMBaseGridCell> cell)
{
    if (!IsValid(row, column))
        return;
    ReleaseCell(row, column);
    if (!cell)
        return;
    CMMBaseGridCell* raw = cell.get();
    m_cells.emplace(raw, std::move(cell));
    SetCellKind(row, column, raw->GetKind());
    SetItemData(row, column, reinterpret_cast<intptr_t>(raw));
}

// Refuses header rows. The cells are collected first, since their pointers can no longer be read
// from the row once it is gone, and are deleted only after the grid has really dropped the row.
bool CMMGridField::DeleteGridRow(int row)
{
    if (!IsValid(row, 0) || row < GetFixedRowCount())
        return false;
    std::vector<CMMBaseGridCell*> cells;
    for (int c = 0; c < GetColumnCount(); ++c)
        if (CMMBaseGridCell* cell = GetProgramCell(row, c))
            cells.push_back(cell);
    if (!DeleteRow(row))
        return false;
    for (CMMBaseGridCell* cell : cells)
        m_cells.erase(cell);
    return true;
}

void CMMGridField::DeleteDataRows()
{
    // Runs from the bottom up so that the remaining indices stay right: with five rows and one
    // header it deletes 4, 3, 2, 1.
    for (int row = GetRowCount() - 1; row >= GetFixedRowCount(); --row)
        DeleteGridRow(row);
}

// A numeric program cell decides alone; other cells follow the grid's own rule.
bool CMMGridField::IsCharAllowed(int row, int column, char16_t ch)
{
    CMMBaseGridCell* cell = GetProgramCell(row, column);
    if (cell && cell->IsNumeric())
        return cell->IsCharAllowed(ch);
    return plat::Grid::IsCharAllowed(row, column, ch);
}

bool CMMGridField::OnCellMouseDown(int row, int column, int button, bool doubleClick)
{
    // The owner hears of buttons other than 1, and only in an editable grid; the grid handles the
    // click in either case.
    if (IsEditable() && m_owner && button != 1)
        m_owner->OnGridMouse(button, row, column);
    return plat::Grid::OnCellMouseDown(row, column, button, doubleClick);
}

// An error outranks read-only, so a read-only cell in error is red.
void CMMGridField::UpdateCellColours(int row, int column)
{
    if (GetItemError(row, column))
        SetItemBkColour(row, column, FieldErrorRed);
    else if (GetItemState(row, column) & StateReadOnly)
        SetItemBkColour(row, column, FixedBkColour());
    else
        SetItemBkColour(row, column, DefaultBkColour());
}

// Valid clears the flag, invalid with markInvalid sets it, and invalid without markInvalid leaves
// the flag as it was. The colours are worked out afterwards because they depend on the flag.
void CMMGridField::SetCellError(int row, int column, bool valid, bool markInvalid)
{
    if (!IsValid(row, column))
        return;
    if (valid)
        SetItemError(row, column, false);
    else if (markInvalid)
        SetItemError(row, column, true);
    if (CMMBaseGridCell* cell = GetProgramCell(row, column))
        cell->UpdateColours(*this, row, column);
    else
        UpdateCellColours(row, column);
    RedrawCell(row, column);
    // Reached only when no cell is flagged any more. With two red cells, mending one skips this
    // block and the corner keeps its "X".
    if (!HasError()) {
        if (valid) {
            if (m_errorKind != 0) {
                m_errorKind = 0; // cleared, not shown
                if (m_view)
                    m_view->OnFieldErrorCleared(this);
            }
        } else {
            m_errorKind = 4; // marked invalid without a flag on the cell
        }
    }
    UpdateErrorMark();
}

// Needs the cell flags to be settled, so SetCellError calls it last.
void CMMGridField::UpdateErrorMark()
{
    if (!IsValid(0, 0))
        return;
    if (HasError()) {
        SetItemText(0, 0, u"X");
        SetItemFgColour(0, 0, FieldErrorRed);
    } else {
        SetItemText(0, 0, u"");
        ClearItemColours(0, 0);
    }
    RedrawCell(0, 0);
}

// Header rows pass unchecked. The result is true only if the cell's own check and, with an owner,
// the owner's check both agree.
bool CMMGridField::ValidateEdit(int row, int column, const std::u16string& text)
{
    if (row <= 0)
        return true;
    CMMBaseGridCell* cell = GetProgramCell(row, column);
    // A program cell replaces both plain checks; for a plain cell the second runs only if the
    // first passes.
    bool result = cell ? cell->Validate(*this, row, column, CStr(text))
                       : plat::Grid::ValidateEdit(row, column, text) && ValidateCellText(row, column, CStr(text));
    SetCellError(row, column, result, true);
    if (result && m_owner) {
        // Reformatting comes first, so the owner is given the cell's text as read after it.
        if (cell)
            cell->Reformat(*this, row, column);
        m_owner->OnCellChanged(row - 1, column - 1, CStr(GetItemText(row, column)));
        // The owner can still refuse a value that passed the first check; nothing is committed
        // then.
        result = m_owner->CheckCell(row - 1, column - 1);
        // Only a sub-editor knows how the cell reaches the data.
        if (result)
            CommitChange();
    }
    // Follows SetCellError because it reports the error state from the flags set there.
    SetViewModified();
    // The status line says what became of the edit: why a cell is in
    // error, or again the hint of its column.
    ShowCellMessage(row, column);
    return result;
}

void CMMGridField::OnEndEditCell(int row, int column, const std::u16string& text, bool accepted)
{
    // An invalid entry stays visible (red) for the user to mend.
    if (!accepted && row > 0 && GetItemError(row, column))
        SetItemText(row, column, text);
    // The base class gets the end of the edit in both cases, after a refused text has been put
    // back into the cell.
    plat::Grid::OnEndEditCell(row, column, text, accepted);
}

void CMMGridField::ShowCellMessage(int row, int column)
{
    if (!m_view)
        return;
    // A cell in error says why; any other the hint of its column.
    if (row > 0 && IsValid(row, column) && GetItemError(row, column)) {
        const CMMBaseGridCell* cell = GetProgramCell(row, column);
        const CStr message = cell ? cell->ErrorMessage() : CStr();
        // Falls back to error text 6, the number of CellRefused, when a plain cell is in error or
        // the program cell has no message.
        m_view->ShowMessage(message.IsEmpty() ? CStr(ErrorTextId(6)) : message);
        return;
    }
    // A column without information empties the status line, so no old hint stays behind.
    CMMBaseColumnInfo* info = FindColumnInfo(column);
    m_view->ShowMessage(info ? info->GetHint() : CStr());
}

void CMMGridField::SelectCell(int row, int column)
{
    // The grid returns the cell it really chose, with the row in y and the column in x, and that
    // one is remembered instead of the requested one.
    const plat::Point p = SetFocusCell(row, column);
    m_focusRow = p.y;
    m_focusColumn = p.x;
    // Header cells fail this test, so the last focus cell still names the latest data cell.
    if (IsValidCell(m_focusRow, m_focusColumn)) {
        m_lastFocusRow = m_focusRow;
        m_lastFocusColumn = m_focusColumn;
        EnsureVisible(m_focusRow, m_focusColumn);
        const unsigned state = GetItemState(m_focusRow, m_focusColumn) & ~(StateFocused | StateFixed);
        // The highlight and the message appear only while the grid has the focus. Otherwise the
        // cell is remembered but shown unselected.
        if (plat::Grid::HasFocus()) {
            if (!(state & StateSelected))
                SetItemState(m_focusRow, m_focusColumn, state | StateSelected);
            RedrawCell(m_focusRow, m_focusColumn);
            ShowCellMessage(m_focusRow, m_focusColumn);
        } else {
            SetItemState(m_focusRow, m_focusColumn, state & ~StateSelected);
            RedrawCell(m_focusRow, m_focusColumn);
        }
    }
    if (m_owner)
        m_owner->UpdateButtons(IsValidCell(m_focusRow, m_focusColumn));
}

// A valid remembered cell is imposed on the grid; if it is no longer valid, for example after its
// row was deleted, the grid's own focus cell is taken over.
void CMMGridField::SyncFocusCell()
{
    if (IsValidCell(m_focusRow, m_focusColumn)) {
        SetFocusCell(m_focusRow, m_focusColumn);
    } else {
        m_focusRow = m_lastFocusRow = GetFocusRow();
        m_focusColumn = m_lastFocusColumn = GetFocusColumn();
    }
    if (m_owner)
        m_owner->UpdateButtons(IsValidCell(m_focusRow, m_focusColumn));
}

void CMMGridField::OnSelChanged(int row, int column)
{
    if (IsValidCell(row, column))
        SelectCell(row, column);
    if (m_owner && GetProgramCell(GetFocusRow(), GetFocusColumn()) &&
        GetCellKind(GetFocusRow(), GetFocusColumn()) == CellKind::Combo)
        m_owner->OnComboCellFocused(row - 1, column - 1);
    OnGridSelectionChanged();
    plat::Grid::OnSelChanged(row, column);
    // SelectCell gives the message only while the grid has the focus; this call has no such
    // condition.
    ShowCellMessage(row, column);
}

// Returns to the remembered cell. On the first focus the indices are still -1, so the grid's focus
// cell is used instead.
void CMMGridField::OnSetFocus(plat::Window* previous)
{
    CMMField::OnSetFocus(previous);
    if (!IsValidCell(m_focusRow, m_focusColumn)) {
        m_focusRow = GetFocusRow();
        m_focusColumn = GetFocusColumn();
        if (!IsValidCell(m_focusRow, m_focusColumn))
            SyncFocusCell();
    }
    if (IsValidCell(m_focusRow, m_focusColumn))
        SelectCell(m_focusRow, m_focusColumn);
}

void CMMGridField::OnKillFocus(plat::Window* next)
{
    CMMField::OnKillFocus(next);
    if (m_owner)
        m_owner->UpdateButtons(IsValidCell(m_focusRow, m_focusColumn));
    // Only the highlight goes; the remembered indices stay, so OnSetFocus can select the same cell
    // again.
    if (IsValidCell(m_focusRow, m_focusColumn)) {
        SetItemState(m_focusRow, m_focusColumn,
                     GetItemState(m_focusRow, m_focusColumn) & ~(StateSelected | StateFocused | StateFixed));
        RedrawCell(m_focusRow, m_focusColumn);
    }
}

// Keeps one entry per column. Lookups go by the column number inside the information, so it must
// match the column passed here. Null removes the entry.
void CMMGridField::SetColumnInfo(int column, std::unique_ptr<CMMBaseColumnInfo> info)
{
    auto it = std::find_if(m_columnInfo.begin(), m_columnInfo.end(),
                           [column](const auto& i) { return i->GetColumn() == column; });
    if (it != m_columnInfo.end()) {
        m_columnInfo.erase(it);
        // The cells of the column take the new information's formatter.
        const CBaseFormatter* formatter = info ? info->GetFormatter() : nullptr;
        // Cells change formatter only when an earlier entry was replaced or removed; without new
        // information they get null.
        for (int row = 1; row < GetRowCount(); ++row)
            if (CMMBaseGridCell* cell = GetProgramCell(row, column))
                cell->SetFormatter(*this, row, column, formatter);
    }
    if (info)
        m_columnInfo.push_back(std::move(info));
}

// The result belongs to m_columnInfo and is no longer valid once that column's information is
// replaced or deleted.
CMMBaseColumnInfo* CMMGridField::FindColumnInfo(int column) const
{
    for (const auto& i : m_columnInfo)
        if (i->GetColumn() == column)
            return i.get();
    return nullptr;
}

bool CMMGridField::DeleteGridColumn(int column)
{
    auto it = std::find_if(m_columnInfo.begin(), m_columnInfo.end(),
                           [column](const auto& i) { return i->GetColumn() == column; });
    if (it != m_columnInfo.end())
        m_columnInfo.erase(it);
    // Cells are released before the column goes, header row included, because afterwards the same
    // index would name the next column.
    for (int row = 0; row < GetRowCount(); ++row)
        ReleaseCell(row, column);
    return DeleteColumn(column);
}
