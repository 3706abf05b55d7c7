/*
 * Drives the tab strip: tabs are found by the number they carry, and one observer hears of changes
 * of selection or display area. Selections made in code and by the user both end in
 * OnTabSelChanged. The strip also sits in a focus ring, which the Tab key walks.
 */
#include "reports/CRptTabCtrl.h"

#include <algorithm>

#include "platform/draw/DC.h"

CRptTabCtrl::CRptTabCtrl() = default;
// Destroyed here, while the overrides of this class still apply; during the base destructor they
// would no longer be reached.
CRptTabCtrl::~CRptTabCtrl() { Destroy(); }

bool CRptTabCtrl::CreateTabCtrl(const plat::Rect& rect, plat::Window* parent, int id)
{
    if (!CreateTabs(parent, id, rect))
        return false;
    SetFont(plat::Font(u"MS Sans Serif", 8.0));
    // One row of tabs, each with its whole title; tabs beyond the strip's
    // width are reached by its scroll arrows (and the keys).
    SetShortenTexts(false);
    return true;
}

void CRptTabCtrl::InsertTab(const CStr& text, int position, int32_t data)
{
    if (!IsCreated())
        return;
    const int count = GetItemCount();
    InsertItem(position < 0 || position >= count ? count : position, text.Text(), data);
}

void CRptTabCtrl::DeleteAllTabs()
{
    if (!IsCreated())
        return;
    // Runs from the back so that the indexes still to be deleted do not shift.
    for (int i = GetItemCount() - 1; i >= 0; --i)
        DeleteItem(i);
}

int CRptTabCtrl::FindTabByData(int32_t data) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemData(i) == data)
            return i;
    return -1;
}

int32_t CRptTabCtrl::GetFocusedData() const
{
    const int i = GetCurFocus();
    return i >= 0 ? GetItemData(i) : 0;
}

void CRptTabCtrl::SelectTabAt(int index)
{
    const int count = GetItemCount();
    // The index is cut to 16 bits and held between 0 and count. With three tabs, -1 selects the
    // first, while 7 becomes 3 and selects none; the observer is told in both cases.
    const int i = std::max(0, std::min<int>(int16_t(index), count));
    if (i < count)
        SetCurSel(i);
    if (m_observer)
        m_observer->OnTabSelChanged();
}

bool CRptTabCtrl::SelectTabByData(int32_t data)
{
    const int i = FindTabByData(data);
    if (i < 0)
        return false;
    SetCurSel(i);
    if (m_observer)
        m_observer->OnTabSelChanged();
    return true;
}

void CRptTabCtrl::TakeFocus()
{
    CFocusItem::TakeFocus();
    // OnSetFocus calls only the CFocusItem part, so setting the window focus here does not lead
    // back into this method.
    if (IsCreated() && !HasFocus())
        SetFocus();
}

void CRptTabCtrl::OnSelChange()
{
    if (m_observer)
        m_observer->OnTabSelChanged();
}

plat::Rect CRptTabCtrl::DisplayAreaFor(int cx, int cy)
{
    // Measured once, when the first tab exists; until then the height is 21, and a 200 by 100
    // strip gives 4, 25, 196, 96.
    if (GetItemCount() > 0 && !m_tabHeightMeasured) {
        m_tabHeight = GetItemRect(0).Height() - 1;
        m_tabHeightMeasured = 1;
    }
    const int fx = 4, fy = 4; // the sizing frame
    return {fx, fy + m_tabHeight, cx - fx, cy - fy};
}

void CRptTabCtrl::OnSize(int, int)
{
    // The toolkit may size the strip after its parent placed the panes (a
    // maximised frame): the panes are told to follow.
    const plat::Rect c = GetClientRect();
    const plat::Rect area = DisplayAreaFor(c.Width(), c.Height());
    if (area == m_display)
        return;
    // Stored before the notice, so the observer reads the new area from GetDisplayArea.
    m_display = area;
    if (m_observer)
        m_observer->OnDisplayAreaChanged();
}

void CRptTabCtrl::OnSetFocus(plat::Window*) { CFocusItem::TakeFocus(); }

bool CRptTabCtrl::OnKeyDown(int vk, bool shift, bool control, bool)
{
    // Ctrl+Tab is consumed without moving the focus.
    if (vk == plat::Key::Tab) {
        if (shift)
            FocusPrevious();
        else if (!control)
            FocusNext();
        return true;
    }
    return false;
}
