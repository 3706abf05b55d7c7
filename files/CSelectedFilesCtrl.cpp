/*
 * Shows the caller's vector of paths as list rows and lets Up and Down reorder it. The vector is
 * the master copy: MoveItem swaps two entries there, rebuilds the rows with Refill and selects the
 * moved one again. The caller must keep the vector alive and call Refill after changing it.
 */
#include "files/CSelectedFilesCtrl.h"

#include <algorithm>

#include "platform/window/Input.h"
#include "platform/window/Window.h"

CSelectedFilesCtrl::CSelectedFilesCtrl(CMMBaseView* view, uint32_t controlId, std::vector<CStr>* pickedFiles)
    : CMMFancyListCtrl(view, controlId, 1), m_picked(pickedFiles), m_owner(view)
{
    // The rows are the caller's list: nothing is committed to the form.
    GetListField()->SetCommitEnabled(false);
}

void CSelectedFilesCtrl::Refill()
{
    CMMFancyListField* list = GetListField();
    list->ResetContent();
    for (const CStr& path : *m_picked)
        list->AddItemWithData(path, 0, false);
    // No row is selected after a refill.
    if (list->IsCreated())
        list->plat::ListBox::SetCurSel(-1);
}

std::vector<int> CSelectedFilesCtrl::SelectedRows() const
{
    CMMFancyListField* list = GetListField();
    std::vector<int> rows;
    if (!list->IsCreated())
        return rows;
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->IsSelected(i))
            rows.push_back(i);
    return rows;
}

// A single-selection list takes only the first entry, or -1 to clear. Otherwise every row is set
// on or off, so no earlier selection remains.
void CSelectedFilesCtrl::SelectRows(const std::vector<int>& rows)
{
    CMMFancyListField* list = GetListField();
    if (!list->IsMultiSel()) {
        list->SelectItem(rows.empty() ? -1 : rows.front(), true);
        return;
    }
    for (int i = 0; i < list->GetCount(); ++i)
        list->SelectItem(i, std::find(rows.begin(), rows.end(), i) != rows.end());
}

int CSelectedFilesCtrl::VisibleRows() const
{
    return GetListField()->GetVisibleRowCount();
}

int CSelectedFilesCtrl::OnKey(int virtualKey, int row)
{
    if (virtualKey != plat::Key::Up && virtualKey != plat::Key::Down)
        return 0;
    if (row < 0 || size_t(row) >= m_picked->size())
        return 1;
    // The neighbour must exist: with three paths, Down moves rows 0 and 1 but not 2.
    if (virtualKey == plat::Key::Up && row > 0)
        MoveItem(row, row - 1);
    else if (virtualKey == plat::Key::Down && size_t(row) + 1 < m_picked->size())
        MoveItem(row, row + 1);
    if (m_owner)
        m_owner->SetModified(true);
    return 1;
}

// Both indices must be valid, as nothing checks them here; OnKey does so before calling.
void CSelectedFilesCtrl::MoveItem(int from, int to)
{
    CMMFancyListField* list = GetListField();
    list->SetRedraw(false);
    // Taken before Refill empties the list, so the scroll position can be put back.
    const int top = list->GetTopIndex();
    std::swap((*m_picked)[size_t(from)], (*m_picked)[size_t(to)]);
    Refill();
    SelectRows({to});
    // Scrolls only as far as needed. With top 2 and 5 visible rows, target 7 gives 6 > 5 and a new
    // top of 3, showing rows 3 to 7; target 1 becomes the top itself.
    int newTop = top;
    if (to < top)
        newTop = to;
    else if (to - top + 1 > VisibleRows())
        newTop = to - VisibleRows() + 1;
    list->SetTopIndex(newTop);
    list->SetRedraw(true);
}
