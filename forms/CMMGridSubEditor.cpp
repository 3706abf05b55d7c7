#include "forms/CMMGridSubEditor.h"

#include <algorithm>

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"

CMMGridSubEditor::CMMGridSubEditor(CMMBaseView* view, uint32_t gridControlId) : CSubEditor(view)
{
    m_grid = new CMMGridField(gridControlId, this);
    AddField(m_grid); // the view owns it
}

CMMGridSubEditor::~CMMGridSubEditor()
{
    // The view deletes its sub-editors before its fields: the grid and the
    // buttons are still there and must not call back into this object.
    if (m_grid)
        m_grid->SetSubEditor(nullptr);
    ConnectButtons(false);
}

int CMMGridSubEditor::GetDataRowCount() const { return std::max(0, m_grid->GetRowCount() - 1); }

int CMMGridSubEditor::GetDataColumnCount() const { return std::max(0, m_grid->GetColumnCount() - 1); }

// --- set-up -------------------------------------------------------------------------------

int CMMGridSubEditor::AddColumn(const CStr& title, int width, const CStr& hint)
{
    const int column = m_grid->InsertColumn(title.Text());
    if (column < 0)
        return -1;
    m_grid->SetColumnWidth(column, width * m_columnUnit);
    m_grid->SetItemFormat(0, column,
                          plat::Grid::FormatCenter | plat::Grid::FormatWordBreak | plat::Grid::FormatEditControl);
    m_grid->SetItemText(0, column, title.Text());
    if (!hint.IsEmpty())
        m_grid->SetColumnInfo(column, std::make_unique<CMMBaseColumnInfo>(column, title, hint));
    return m_grid->GetColumnCount() - 2;
}

void CMMGridSubEditor::SetColumnWidth(int column, int width) { m_grid->SetColumnWidth(column + 1, width * m_columnUnit); }

void CMMGridSubEditor::TruncateColumns(int n)
{
    while (GetDataColumnCount() > n)
        if (!m_grid->DeleteGridColumn(m_grid->GetColumnCount() - 1))
            break;
}

void CMMGridSubEditor::AddRows(int n)
{
    const int rows = m_grid->GetRowCount();
    if (m_maxRows > 0 && rows - 1 + n > m_maxRows)
        n = std::max(0, m_maxRows - rows + 1);
    m_grid->SetRowCount(rows + n);
    Renumber();
}

int CMMGridSubEditor::InsertRowAt(int row)
{
    const int r = m_grid->InsertRow(u"", row + 1);
    return r < 0 ? -1 : r - 1;
}

void CMMGridSubEditor::SetRowNumber(int row)
{
    if (m_grid->GetFixedColumnCount() > 0)
        m_grid->SetItemText(row + 1, 0, CStr(wformat(u"%5d") % (row + 1)).Text());
}

void CMMGridSubEditor::Renumber()
{
    for (int n = 0, rows = GetDataRowCount(); n < rows; ++n)
        SetRowNumber(n);
}

void CMMGridSubEditor::SetStartColumn(int column)
{
    if (column < m_grid->GetColumnCount() - 1)
        m_startColumn = column;
}

CStr CMMGridSubEditor::GetCellText(int row, int column) const { return CStr(m_grid->GetItemText(row + 1, column + 1)); }

bool CMMGridSubEditor::IsCellChecked(int row, int column) const
{
    return m_grid->GetCellKind(row + 1, column + 1) == plat::Grid::CellKind::Check && m_grid->GetCheck(row + 1, column + 1);
}

void CMMGridSubEditor::RestoreFocusCell()
{
    if (m_grid->GetFocusRow() < 1 || m_grid->GetFocusColumn() < 1)
        m_grid->SelectCell(m_grid->GetLastFocusRow(), m_grid->GetLastFocusColumn());
}

int CMMGridSubEditor::GetFocusRow()
{
    RestoreFocusCell();
    return m_grid->GetFocusRow() - 1;
}

int CMMGridSubEditor::GetFocusColumn()
{
    RestoreFocusCell();
    return m_grid->GetFocusColumn() - 1;
}

// --- read-only cells --------------------------------------------------------------------

void CMMGridSubEditor::SetCellReadOnly(int row, int column)
{
    const int r = row + 1, c = column + 1;
    m_grid->SetItemState(r, c, m_grid->GetItemState(r, c) | plat::Grid::StateReadOnly);
    m_grid->SetItemBkColour(r, c, plat::Grid::FixedBkColour());
}

void CMMGridSubEditor::SetCellEditable(int row, int column)
{
    const int r = row + 1, c = column + 1;
    m_grid->SetItemState(r, c, m_grid->GetItemState(r, c) & ~plat::Grid::StateReadOnly);
    m_grid->SetItemBkColour(r, c, plat::Grid::DefaultBkColour());
}

void CMMGridSubEditor::SetColumnReadOnly(int column)
{
    for (int n = 0, rows = GetDataRowCount(); n < rows; ++n)
        SetCellReadOnly(n, column);
    m_grid->RedrawColumn(column + 1);
}

void CMMGridSubEditor::SetColumnEditable(int column)
{
    for (int n = 0, rows = GetDataRowCount(); n < rows; ++n)
        SetCellEditable(n, column);
    m_grid->RedrawColumn(column + 1);
}

void CMMGridSubEditor::GrowTo(int gridRow)
{
    if (m_grid->GetRowCount() <= gridRow)
        m_grid->SetRowCount(gridRow + 1);
}

void CMMGridSubEditor::SetCellCheck(int row, int column, bool checked)
{
    const int r = row + 1, c = column + 1;
    if (r >= m_grid->GetRowCount() - 1 && (m_maxRows == 0 || row < m_maxRows))
        GrowTo(r);
    if (!m_grid->IsValid(r, c))
        return;
    if (m_grid->GetCellKind(r, c) == plat::Grid::CellKind::Check)
        m_grid->SetCheck(r, c, checked);
    else
        SetGridCellCheck(r, c, checked);
}

// --- cell placement ---------------------------------------------------------------------

void CMMGridSubEditor::PlaceCell(int row, int column, std::unique_ptr<CMMBaseGridCell> cell, const CStr& text, int limit)
{
    GrowTo(row);
    // The new cell takes the attributes of the one it replaces.
    const unsigned state = m_grid->GetItemState(row, column);
    const unsigned format = m_grid->GetItemFormat(row, column);
    m_grid->ReplaceGridCell(row, column, std::move(cell));
    m_grid->SetItemState(row, column, state);
    m_grid->SetItemFormat(row, column, format);
    m_grid->SetCellTextLimit(row, column, limit);
    m_grid->SetItemText(row, column, text.Text());
}

void CMMGridSubEditor::SetGridCellText(int row, int column, const CStr& text, int limit)
{
    PlaceCell(row, column, std::make_unique<CMMBaseGridCell>(), text, limit);
}

void CMMGridSubEditor::SetGridCellCombo(int row, int column, const CStr& text, int limit)
{
    PlaceCell(row, column, std::make_unique<CMMGridCellCombo>(), text, limit);
}

void CMMGridSubEditor::SetGridCellCheck(int row, int column, bool checked)
{
    GrowTo(row);
    m_grid->ReleaseCell(row, column);
    m_grid->SetCellKind(row, column, plat::Grid::CellKind::Check);
    m_grid->SetItemBkColour(row, column, plat::Grid::DefaultBkColour());
    m_grid->SetCheck(row, column, checked);
}

void CMMGridSubEditor::ReplaceGridCell(int row, int column, std::unique_ptr<CMMBaseGridCell> cell)
{
    GrowTo(row);
    m_grid->ReplaceGridCell(row, column, std::move(cell));
}

// --- buttons ------------------------------------------------------------------------------

void CMMGridSubEditor::AttachButtons(CMMButtonField* insert, CMMButtonField* remove, CMMButtonField* clear,
                                     CMMButtonField* append)
{
    ConnectButtons(false);
    m_insert = insert;
    m_delete = remove;
    m_clear = clear;
    m_append = append;
    for (CMMButtonField* b : {insert, remove, clear, append}) {
        if (!b)
            continue;
        if (m_view && !m_view->FindField(b->GetControlId()))
            AddField(b);
        if (m_view && m_view->GetWnd())
            b->Attach(m_view);
    }
    ConnectButtons(true);
    UpdateButtons(false);
}

void CMMGridSubEditor::ConnectButtons(bool connect)
{
    const std::pair<CMMButtonField*, int (CMMGridSubEditor::*)(zEvent*)> buttons[] = {
        {m_insert, &CMMGridSubEditor::OnInsertClicked},
        {m_delete, &CMMGridSubEditor::OnDeleteClicked},
        {m_clear, &CMMGridSubEditor::OnClearClicked},
        {m_append, &CMMGridSubEditor::OnAppendClicked}};
    for (const auto& [button, handler] : buttons) {
        if (!button)
            continue;
        button->RemoveHandler(this, handler, EventClick, 0);
        if (connect)
            button->SubscribeClick(this, handler, 0);
    }
}

void CMMGridSubEditor::UpdateButtons(bool hasFocusCell)
{
    if (m_view)
        m_view->OnHook2(&hasFocusCell);
    auto enable = [](CMMButtonField* b, bool on) {
        if (b)
            b->Enable(on);
    };
    if (m_readOnly) {
        for (CMMButtonField* b : {m_insert, m_delete, m_clear, m_append})
            enable(b, false);
        return;
    }
    const int rows = GetDataRowCount();
    const bool atMaximum = m_maxRows > 0 && rows >= m_maxRows;
    if (hasFocusCell) {
        enable(m_insert, !atMaximum);
        enable(m_append, !atMaximum);
        enable(m_delete, rows > m_minRows);
        if (rows > 0)
            enable(m_clear, true);
    } else {
        enable(m_insert, false);
        enable(m_delete, false);
        enable(m_append, false);
        if (rows == 0)
            enable(m_clear, false);
    }
}

// --- checking -------------------------------------------------------------------------------

bool CMMGridSubEditor::CheckCell(int row, int column)
{
    const int r = row + 1, c = column + 1;
    if (!m_grid->IsValid(r, c))
        return true;
    bool valid = true;
    if (!m_readOnly) {
        const CStr text(m_grid->GetItemText(r, c));
        CMMBaseGridCell* cell = m_grid->GetProgramCell(r, c);
        valid = cell ? cell->ValidateEdit(*m_grid, r, c, text) : true;
        if (valid && !CheckCellValue(row, column, text)) {
            valid = false;
            if (cell)
                cell->errorKind = CMMGridField::CellRefused;
        }
    }
    m_grid->SetCellError(r, c, valid, true);
    return valid;
}

bool CMMGridSubEditor::ValidateRow(int row)
{
    bool all = true;
    for (int c = 0, columns = GetDataColumnCount(); c < columns; ++c)
        all = CheckCell(row, c) && all; // every cell gets its flag
    return all;
}

bool CMMGridSubEditor::ValidateAll()
{
    for (int r = 0, rows = GetDataRowCount(); r < rows; ++r)
        if (!ValidateRow(r))
            return false;
    return true;
}

// --- rows ----------------------------------------------------------------------------------

bool CMMGridSubEditor::InsertRow(int row) { return m_grid->InsertRow(u"", row + 1) != -1; }

bool CMMGridSubEditor::DeleteRow(int row) { return m_grid->DeleteGridRow(row + 1); }

bool CMMGridSubEditor::AppendRow() { return m_grid->InsertRow(u"", -1) > 0; }

void CMMGridSubEditor::DeleteAllRows()
{
    m_grid->DeleteDataRows();
    while (GetDataRowCount() > 0)
        if (!m_grid->DeleteGridRow(1))
            break;
    m_grid->SetError(true, 0, false);
    m_grid->UpdateErrorMark();
    m_grid->SyncFocusCell();
    m_grid->SelectCell(m_grid->GetFocusRow(), m_grid->GetFocusColumn());
}

void CMMGridSubEditor::ApplyReadOnly(bool readOnly)
{
    if (readOnly != m_readOnly) {
        m_readOnly = readOnly;
        ValidateAll();
    }
    for (int c = 0, columns = GetDataColumnCount(); c < columns; ++c) {
        if (!m_grid->IsEditable() || readOnly)
            SetColumnReadOnly(c);
        else
            SetColumnEditable(c);
    }
}

void CMMGridSubEditor::EnableAll()
{
    m_disabled = false;
    m_grid->SetEditable(true);
    ApplyReadOnly(m_disabled);
    UpdateButtons(true);
}

void CMMGridSubEditor::DisableAll()
{
    m_disabled = true;
    m_grid->SetEditable(false);
    ApplyReadOnly(m_disabled);
    UpdateButtons(true);
}

void CMMGridSubEditor::SetReadOnly(bool readOnly)
{
    m_disabled = readOnly;
    m_grid->SetEditable(!readOnly);
    ApplyReadOnly(readOnly);
    UpdateButtons(true);
}

// --- row commands ----------------------------------------------------------------------------

void CMMGridSubEditor::SelectAtStartColumn(int row)
{
    const int column = m_startColumn == -2 ? m_grid->GetLastFocusColumn() : m_startColumn + 1;
    m_grid->SelectCell(row + 1, column);
}

int CMMGridSubEditor::OnInsertClicked(zEvent*)
{
    RestoreFocusCell();
    if (m_maxRows > 0 && GetDataRowCount() >= m_maxRows)
        return 1;
    const int row = m_grid->GetFocusRow() - 1;
    if (row < 0 || !InsertRow(row))
        return 1;
    Renumber();
    if (ValidateRow(row))
        SelectAtStartColumn(row);
    m_grid->plat::Grid::SetFocus();
    m_grid->Invalidate();
    m_grid->CommitChange();
    return 1;
}

int CMMGridSubEditor::OnDeleteClicked(zEvent*)
{
    RestoreFocusCell();
    if (GetDataRowCount() <= m_minRows)
        return 1;
    const int row = m_grid->GetFocusRow() - 1;
    if (row < 0 || !DeleteRow(row))
        return 1;
    const int rows = GetDataRowCount();
    if (rows == 0) {
        // The data loses the row as the grid did.
        m_grid->CommitChange();
        return 1;
    }
    Renumber();
    const bool valid = ValidateAll();
    m_grid->UpdateErrorMark();
    if (valid) {
        // The row that took the deleted one's place, or the new last row.
        SelectAtStartColumn(std::min(row, rows - 1));
        if (m_view)
            m_view->OnFieldErrorCleared(m_grid);
    }
    m_grid->plat::Grid::SetFocus();
    m_grid->Invalidate();
    m_grid->CommitChange();
    return 1;
}

int CMMGridSubEditor::OnClearClicked(zEvent*)
{
    CUserMessage question;
    if (question.AskYesNoById(TextIdDeleteAllRows, m_view ? m_view->GetWnd() : nullptr) != CUserMessage::AnswerYes)
        return 1;
    SelectAtStartColumn(m_grid->GetLastFocusRow() - 1);
    DeleteAllRows();
    m_grid->CommitChange();
    if (GetDataRowCount() > 0)
        m_grid->plat::Grid::SetFocus();
    return 1;
}

int CMMGridSubEditor::OnAppendClicked(zEvent*)
{
    if (m_maxRows > 0 && GetDataRowCount() >= m_maxRows)
        return 1;
    if (!AppendRow())
        return 1;
    Renumber();
    const int last = GetDataRowCount() - 1;
    if (ValidateRow(last))
        SelectAtStartColumn(last);
    m_grid->plat::Grid::SetFocus();
    m_grid->Invalidate();
    m_grid->CommitChange();
    m_grid->EnsureVisible(last + 1, std::max(1, m_grid->GetFocusColumn()));
    return 1;
}
