/*
 * Sizes and draws a strip of equal tabs and ties its selection to the container frame. AddTab
 * breaks the caption, inserts the item and lets UpdateTabSize grow the common width; FitTabs later
 * adjusts that width to the client area. A selection arrives in OnSelChange, which stores the
 * page, calls the handler and ends in Focus, so the stored page is the one Focus restores.
 */
#include "forms/CTabPanel.h"

#include "forms/CMMBaseView.h"
#include "forms/DialogFont.h"
#include <algorithm>

CTabPanel::CTabPanel(CMMViewFrame* container) : CMMFrameInterface(container) {}

CTabPanel::~CTabPanel()
{
    if (IsCreated())
        Destroy();
}

bool CTabPanel::Create(const plat::Rect& rect)
{
    CMMViewFrame* frame = GetFrame();
    if (!frame || !frame->IsCreated())
        return false;
    if (!CreateTabs(frame->Client(), ControlId, rect))
        return false;
    SetFont(GetDialogFont());
    SetOwnerDraw(true);
    Show(false); // the container shows it with its pages
    return true;
}

std::u16string CTabPanel::BreakCaption(const std::u16string& caption)
{
    // A break after the first character means the caller has already chosen the lines; one at
    // position 0 does not count.
    if (caption.size() > 1 && caption.find(u'\n', 1) != std::u16string::npos)
        return caption;
    const size_t first = caption.find(u' ');
    if (first == std::u16string::npos || first == 0)
        return caption;
    std::u16string out = caption;
    if (caption.find(u' ', first + 1) == std::u16string::npos) {
        out[first] = u'\n';
        return out;
    }
    // With several spaces, the first one past the middle and those after it become breaks. In
    // "Alpha Beta Gamma" (16 characters, half is 8) the space at 5 is passed over and the one at
    // 10 is replaced. If no space lies past the middle, the caption stays as it was.
    const size_t half = caption.size() / 2;
    size_t from = first;
    while (from != std::u16string::npos && from <= half)
        from = caption.find(u' ', from + 1);
    for (size_t at = from; at != std::u16string::npos; at = caption.find(u' ', at + 1))
        out[at] = u'\n';
    return out;
}

void CTabPanel::UpdateTabSize(int index, const std::u16string& caption)
{
    // A caption without a break is measured as if it began with one, so its whole text counts as
    // the second part.
    std::u16string measured = caption;
    if (measured.find(u'\n') == std::u16string::npos)
        measured = u"\n" + measured;
    const size_t cut = measured.find(u'\n');
    plat::Image surface(1, 1);
    plat::DC dc(surface);
    dc.SetFont(GetDialogFont());
    const int before = dc.GetTextExtent(measured.substr(0, cut)).cx;
    const int after = dc.GetTextExtent(measured.substr(cut + 1)).cx;
    const int w = std::max({before, after, m_tabWidth});
    // The first tab sets the height and text offset for the whole strip; later tabs can only raise
    // the width.
    if (index == 0) {
        const int textHeight = dc.GetTextMetrics().height;
        const int natural = GetNaturalItemHeight();
        m_tabHeight = 3 * textHeight;
        m_textOffset = (natural - textHeight) / 2;
        m_tabWidth = w;
    } else if (w > m_tabWidth) {
        m_tabWidth = w;
    }
    SetItemSize(m_tabWidth, m_tabHeight);
}

int CTabPanel::AddTab(CMMBaseView* page, const CStr& caption)
{
    const std::u16string text = BreakCaption(caption.Text());
    const int index = InsertItem(GetItemCount(), text, 0);
    if (index < 0)
        return index;
    UpdateTabSize(index, text);
    SetTabFlag(index, page && page->HasErrors());
    Invalidate();
    return index;
}

void CTabPanel::SetTabFlag(int index, bool flag)
{
    if (index < 0 || index >= GetItemCount())
        return;
    SetItemData(index, flag ? 1 : 0);
    Invalidate();
}

bool CTabPanel::IsTabFlagged(int index) const { return GetItemData(index) != 0; }

int CTabPanel::FitTabs()
{
    const int n = GetItemCount();
    if (!IsCreated() || n == 0)
        return 0;
    const int w = GetClientRect().Width();
    // With as many tabs as pixels, or more, there is no width to share out.
    if (n >= w)
        return 0;
    // The change is the room left over per tab, and 2 pixels or less either way are ignored. For 3
    // tabs of 100 in a width of 400 it is 33, giving 133; the loop below then narrows them to 132,
    // where each tab has a whole pixel to spare, and the answer is 1.
    const int e = (w - n * m_tabWidth) / n;
    if (e > 2 || e < -2)
        m_tabWidth += e;
    while ((w - n * m_tabWidth) / n <= 0 && m_tabWidth > 0)
        --m_tabWidth;
    SetItemSize(m_tabWidth, m_tabHeight);
    return (w - n * m_tabWidth) / n;
}

void CTabPanel::OnDrawItem(plat::DC& dc, int index, const plat::Rect& rect, bool selected)
{
    std::u16string caption = GetItemText(index).substr(0, 500);
    const bool flagged = IsTabFlagged(index);
    dc.Save();
    plat::Color back = plat::GetSysColor(plat::SysColor::ButtonFace);
    if (selected)
        back = plat::GetSysColor(plat::SysColor::ThreeDShadow);
    // The flag colour wins over the selection colour, so a selected tab in error still shows its
    // flag.
    if (flagged)
        back = FlagColour;
    dc.SetBkTransparent(flagged);
    dc.SetBkColor(back);
    dc.FillRect(rect, back);
    plat::Rect text = rect;
    text.top += m_textOffset;
    dc.SetFont(GetDialogFont());
    dc.DrawText(caption, text, plat::Align::Center | plat::Align::WordBreak);
    dc.Restore();
}

void CTabPanel::OnSelChange()
{
    // Stored before Focus runs, because Focus compares the stored page with the selection and
    // would otherwise put the old tab back.
    m_currentPage = GetCurSel();
    if (m_onSelect)
        m_onSelect(m_currentPage);
    Focus();
}

void CTabPanel::Focus()
{
    CMMViewFrame* frame = GetFrame();
    if (!frame || !IsCreated())
        return;
    SetFocus();
    if (m_currentPage >= 0 && m_currentPage < GetItemCount() && GetCurSel() != m_currentPage)
        SetCurSel(m_currentPage);
    frame->SetActiveView(this);
}

void CTabPanel::OnSetFocus(plat::Window* previous)
{
    plat::TabControl::OnSetFocus(previous);
    if (CMMViewFrame* frame = GetFrame())
        frame->SetActiveView(this);
}

bool CTabPanel::OnChar(char16_t ch)
{
    // Tab was handled as a key (with its Shift state).
    return ch == u'\t' || plat::TabControl::OnChar(ch);
}

bool CTabPanel::OnKeyDown(int virtualKey, bool shift, bool control, bool alt)
{
    // Tab moves between the frame's elements (the strip keeps no Tab of its own).
    if (virtualKey == plat::Key::Tab && !control && !alt) {
        if (CMMViewFrame* frame = GetFrame()) {
            if (shift)
                frame->PreviousView();
            else
                frame->NextView();
        }
        // Tab counts as handled even without a frame, so the base control does not get it.
        return true;
    }
    return plat::TabControl::OnKeyDown(virtualKey, shift, control, alt);
}
