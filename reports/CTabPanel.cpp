/*
 * Sets up a tab strip on the client area of a frame that has already been created, keeps an image
 * per tab, and passes tab selections to a handler if one is set. AddView picks the image when a
 * tab is added; later changes come through SetImage.
 */
#include "reports/CTabPanel.h"

#include "forms/CMMBaseView.h"
#include "platform/res/Resources.h"

CTabPanel::CTabPanel(CMMViewFrame* frame) : CMMFrameInterface(frame) {}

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
    if (!CreateTabs(frame->Client(), 0, rect))
        return false;
    // Both slots exist even if an icon is not found, so image 1 stays the error mark.
    std::vector<std::vector<unsigned char>> images(2);
    if (const auto* none = plat::res::Icon(TabImageNoneIconId))
        images[0] = *none;
    if (const auto* error = plat::res::Icon(TabImageErrorIconId))
        images[1] = *error;
    SetImageList(images);
    return true;
}

int CTabPanel::AddView(CMMBaseView* view, const CStr& title)
{
    const int index = InsertItem(GetItemCount(), title.Text(), 0);
    if (index >= 0)
        SetItemImage(index, view && view->HasErrors() ? 1 : 0);
    return index;
}

void CTabPanel::SetImage(int index, int image)
{
    if (index >= 0)
        SetItemImage(index, image);
}

int CTabPanel::ComputeEqualWidths()
{
    const int count = GetItemCount();
    if (count <= 0 || !IsCreated())
        return 0;
    const int width = GetClientRect().Width();
    const int item = width / count;
    // Fixed width is reset before measuring. Width 300 with three tabs totalling 240 sets 100 each
    // and answers 20.
    SetFixedItemWidth(0);
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += GetItemRect(i).Width();
    const int spare = (width - total) / count;
    if (item > 0)
        SetFixedItemWidth(item);
    return spare;
}

void CTabPanel::OnSelChange()
{
    if (m_onSelect)
        m_onSelect(GetCurSel());
}
