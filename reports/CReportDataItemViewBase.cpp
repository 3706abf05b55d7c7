#include "reports/CReportDataItemViewBase.h"

#include <algorithm>
#include <map>

#include "reports/CReportTableWinFwd.h"
#include "reports/CReportHeaderWin.h"
#include "reports/CReportImageWin.h"
#include "reports/CReportTextWin.h"
#include "reports/CReportTypeWin.h"
#include "reports/graph/CReportGraphWinFwd.h"

namespace {
std::map<int32_t, CReportDataItemViewBase::Factory>& Factories()
{
    static std::map<int32_t, CReportDataItemViewBase::Factory> factories;
    return factories;
}
} // namespace

CReportDataItemViewBase::CReportDataItemViewBase() { m_placement.self = this; }

CReportDataItemViewBase::~CReportDataItemViewBase()
{
    ResetPlacement();
    CLinkView<CReportDataItemBase>::Detach();
}

void CReportDataItemViewBase::RegisterFactory(int32_t kind, Factory factory)
{
    if (factory)
        Factories()[kind] = std::move(factory);
    else
        Factories().erase(kind);
}

std::unique_ptr<CReportDataItemViewBase> CReportDataItemViewBase::CreateItemView(int32_t kind, const CStr& name)
{
    std::unique_ptr<CReportDataItemViewBase> view;
    auto it = Factories().find(kind);
    if (it != Factories().end())
        view = it->second();
    else if (kind == CReportDataItemBase::KindText)
        view = std::make_unique<CReportTextWin>();
    else if (kind == CReportDataItemBase::KindTable)
        view = MakeTableView();
    else if (kind == CReportDataItemBase::KindGraph)
        view = MakeGraphView();
    else if (kind == CReportDataItemBase::KindImage)
        view = std::make_unique<CReportImageWin>();
    else if (kind == CReportDataItemBase::KindHeader)
        view = std::make_unique<CReportHeaderWin>();
    if (view)
        view->SetName(name);
    return view;
}

int32_t CReportDataItemViewBase::ToPixels(int32_t hundredths, int dpi) const
{
    return static_cast<int32_t>((int64_t(hundredths) * dpi + 50) / 100);
}

int32_t CReportDataItemViewBase::ToHundredths(int32_t pixels, int dpi) const
{
    return dpi > 0 ? static_cast<int32_t>((int64_t(pixels) * 100 + 50) / dpi) : 0;
}

void CReportDataItemViewBase::AttachTo(CReportDataItemBase* item)
{
    CLinkView<CReportDataItemBase>::AttachTo(item);
    if (m_frozen && item && m_screenX > 0 && m_screenY > 0) {
        const SReportRect& r = item->GetRect();
        plat::Rect px{ToPixels(r.left, m_screenX), ToPixels(r.top, m_screenY) + ToPixels(m_verticalOffset, m_screenY),
                      ToPixels(r.right, m_screenX) + 1,
                      ToPixels(r.bottom, m_screenY) + ToPixels(m_verticalOffset, m_screenY) + 1};
        if (!(px == m_frozenRect)) {
            m_frozenRect = px;
            OnLinkNotify(NReportHint::RectSet);
        }
    }
}

void CReportDataItemViewBase::Detach() { CLinkView<CReportDataItemBase>::Detach(); }

void CReportDataItemViewBase::PlaceWindow(int what)
{
    plat::Window* w = GetItemWindow();
    if (!w || !w->IsCreated())
        return;
    plat::Rect r = GetPixelRect();
    int sx = 0, sy = 0;
    if (m_typeWin)
        m_typeWin->GetScrollPos(sx, sy);
    plat::Rect cur = w->GetRect();
    int x = r.left - sx, y = r.top - sy;
    int cx = r.right - r.left + 1, cy = r.bottom - r.top + 1;
    if (r.IsEmpty() && r.right == r.left && r.bottom == r.top && !GetItem())
        return;
    if (what == 1) {
        cx = cur.Width();
        cy = cur.Height();
    } else if (what == 2) {
        x = cur.left;
        y = cur.top;
    }
    w->Move(plat::Rect::FromSize(x, y, std::max(cx, 0), std::max(cy, 0)));
    UpdateFrameMargin();
}

void CReportDataItemViewBase::OnRectChanged() { PlaceWindow(0); }
void CReportDataItemViewBase::OnMoved() { PlaceWindow(1); }
void CReportDataItemViewBase::OnResized() { PlaceWindow(2); }

plat::Size CReportDataItemViewBase::GetPixelSize(plat::Size) const
{
    plat::Rect r = GetPixelRect();
    return {r.Width(), r.Height()};
}

void CReportDataItemViewBase::SetVisibleArea(int, int, int, int) {}

void CReportDataItemViewBase::InitScreenResolution(plat::Window* parent)
{
    // The program lays reports out at 96 logical pixels per inch.
    (void)parent;
    m_screenX = 96;
    m_screenY = 96;
}

void CReportDataItemViewBase::SetVerticalOffset(int32_t offset)
{
    m_verticalOffset = offset;
    OnMoved();
}

void CReportDataItemViewBase::SetDeviceOrigin(int32_t x, int32_t y)
{
    m_originX = x;
    m_originY = y;
}

void CReportDataItemViewBase::PrepareCreate(CReportDataItemBase* item, plat::Window* parent)
{
    m_typeWin = dynamic_cast<CReportTypeWin*>(parent);
    InitScreenResolution(parent);
    if (item)
        AttachTo(item);
}

SReportRect CReportDataItemViewBase::GetItemRect() const
{
    if (m_frozen) {
        if (m_screenX <= 0 || m_screenY <= 0)
            return {};
        int32_t off = ToPixels(m_verticalOffset, m_screenY);
        return {ToHundredths(m_frozenRect.left, m_screenX), ToHundredths(m_frozenRect.top - off, m_screenY),
                ToHundredths(m_frozenRect.right - 1, m_screenX), ToHundredths(m_frozenRect.bottom - off - 1, m_screenY)};
    }
    if (CReportDataItemBase* item = GetItem())
        return item->GetRect();
    return {};
}

plat::Rect CReportDataItemViewBase::GetPixelRect() const
{
    if (m_frozen)
        return m_frozenRect;
    CReportDataItemBase* item = GetItem();
    if (!item || m_screenX <= 0 || m_screenY <= 0)
        return {};
    const SReportRect& r = item->GetRect();
    const int32_t off = ToPixels(m_verticalOffset, m_screenY);
    return {ToPixels(r.left, m_screenX), ToPixels(r.top, m_screenY) + off, ToPixels(r.right, m_screenX) + 1,
            ToPixels(r.bottom, m_screenY) + off + 1};
}

plat::Rect CReportDataItemViewBase::GetDeviceRect(const plat::DC& dc)
{
    m_deviceX = dc.GetDpiX();
    m_deviceY = dc.GetDpiY();
    CReportDataItemBase* item = GetItem();
    if (!item)
        return {};
    const SReportRect r = GetItemRect();
    const int32_t off = ToPixels(m_verticalOffset, m_deviceY);
    return {ToPixels(r.left, m_deviceX) - m_originX, ToPixels(r.top, m_deviceY) + off - m_originY,
            ToPixels(r.right, m_deviceX) - m_originX, ToPixels(r.bottom, m_deviceY) + off - m_originY};
}

void CReportDataItemViewBase::SetRectFromDevice(const plat::DC& dc, const plat::Rect& d)
{
    m_deviceX = dc.GetDpiX();
    m_deviceY = dc.GetDpiY();
    if (m_deviceX <= 0 || m_deviceY <= 0)
        return;
    const int32_t off = ToPixels(m_verticalOffset, m_deviceY);
    auto back = [](int64_t px, int dpi) { return static_cast<int32_t>((px * 100 - 50) / dpi); };
    SReportRect r{back(d.left + m_originX, m_deviceX), back(d.top + m_originY - off, m_deviceY),
                  back(d.right + m_originX, m_deviceX), back(d.bottom + m_originY - off, m_deviceY)};
    SetRect(r, true);
}

plat::Rect CReportDataItemViewBase::ToTwips(const plat::Rect& d) const
{
    auto tw = [](int64_t v, int dpi) { return dpi > 0 ? static_cast<int>((dpi / 2 + v * 1440) / dpi) : 0; };
    return {tw(d.left, m_deviceX), tw(d.top, m_deviceY), tw(d.right, m_deviceX), tw(d.bottom, m_deviceY)};
}

void CReportDataItemViewBase::MoveTo(int32_t x, int32_t y, bool notify)
{
    if (!m_frozen) {
        if (CReportDataItemBase* item = GetItem())
            item->MoveTo(x, y, notify);
        return;
    }
    MoveToPixels(ToPixels(x, m_screenX), ToPixels(y, m_screenY) + ToPixels(m_verticalOffset, m_screenY), notify);
}

void CReportDataItemViewBase::SetRect(const SReportRect& r, bool notify)
{
    if (!m_frozen) {
        if (CReportDataItemBase* item = GetItem())
            item->SetRect(r.left, r.top, r.right, r.bottom, notify);
        return;
    }
    const int32_t off = ToPixels(m_verticalOffset, m_screenY);
    SetRectPixels({ToPixels(r.left, m_screenX), ToPixels(r.top, m_screenY) + off, ToPixels(r.right, m_screenX) + 1,
                   ToPixels(r.bottom, m_screenY) + off + 1},
                  notify);
}

void CReportDataItemViewBase::SetSize(int32_t width, int32_t height, bool notify)
{
    if (!m_frozen) {
        if (CReportDataItemBase* item = GetItem())
            item->SetSize(width, height, notify);
        return;
    }
    SetSizePixels(ToPixels(width, m_screenX), ToPixels(height, m_screenY), notify);
}

void CReportDataItemViewBase::MoveToPixels(int x, int y, bool notify)
{
    if (m_frozen) {
        plat::Rect r{x, y, x + m_frozenRect.Width(), y + m_frozenRect.Height()};
        if (r == m_frozenRect)
            return;
        m_frozenRect = r;
        if (notify)
            OnLinkNotify(NReportHint::Moved);
        return;
    }
    if (m_screenX <= 0 || m_screenY <= 0)
        return;
    MoveTo(ToHundredths(x, m_screenX), ToHundredths(y, m_screenY) - m_verticalOffset, notify);
}

void CReportDataItemViewBase::SetRectPixels(const plat::Rect& rect, bool notify)
{
    if (m_frozen) {
        if (rect == m_frozenRect)
            return;
        m_frozenRect = rect;
        if (notify)
            OnLinkNotify(NReportHint::RectSet);
        return;
    }
    if (m_screenX <= 0 || m_screenY <= 0)
        return;
    SetRect({ToHundredths(rect.left, m_screenX), ToHundredths(rect.top, m_screenY) - m_verticalOffset,
             ToHundredths(rect.right - 1, m_screenX), ToHundredths(rect.bottom - 1, m_screenY) - m_verticalOffset},
            notify);
}

void CReportDataItemViewBase::SetSizePixels(int width, int height, bool notify)
{
    if (m_frozen) {
        plat::Rect r{m_frozenRect.left, m_frozenRect.top, m_frozenRect.left + width - 1, m_frozenRect.top + height - 1};
        if (r == m_frozenRect)
            return;
        m_frozenRect = r;
        if (notify)
            OnLinkNotify(NReportHint::Resized);
        return;
    }
    if (m_screenX <= 0 || m_screenY <= 0)
        return;
    SetSize(ToHundredths(width, m_screenX), ToHundredths(height, m_screenY), notify);
}

void CReportDataItemViewBase::SetHeightPixels(int height, bool notify)
{
    if (m_frozen) {
        SetSizePixels(m_frozenRect.right - m_frozenRect.left + 1, height, notify);
        return;
    }
    CReportDataItemBase* item = GetItem();
    if (!item || m_screenY <= 0)
        return;
    const int32_t h = ToHundredths(height, m_screenY);
    if (h == item->GetHeight())
        return;
    item->SetSize(item->GetWidth(), h, notify);
}

void CReportDataItemViewBase::StoreItemRect()
{
    m_frozenRect = GetPixelRect();
    m_frozen = 1;
}

bool CReportDataItemViewBase::IsInteractive() const
{
    CReportDataItemBase* item = GetItem();
    return item && item->IsInteractive();
}

bool CReportDataItemViewBase::HasSliceOnPage(int page) const
{
    return std::any_of(m_slices.begin(), m_slices.end(), [&](const SPageSlice& s) { return s.page == page; });
}

plat::Rect CReportDataItemViewBase::GetSliceRect(int page) const
{
    for (const SPageSlice& s : m_slices)
        if (s.page == page)
            return s.rect;
    return {};
}

void CReportDataItemViewBase::HandleLinkHint(unsigned long hint)
{
    switch (hint) {
    case NReportHint::All:
    case NReportHint::RectSet: OnRectChanged(); break;
    case NReportHint::Moved: OnMoved(); break;
    case NReportHint::Resized: OnResized(); break;
    case NReportHint::Graph: OnGraphChanged(); break;
    default: break;
    }
}

void CReportDataItemViewBase::QueueHint(int32_t hint)
{
    if (std::find(m_hintQueue.begin(), m_hintQueue.end(), hint) == m_hintQueue.end())
        m_hintQueue.push_back(hint);
}

void CReportDataItemViewBase::SetHintsSuspended(bool suspended)
{
    m_hintsSuspended = suspended ? 1 : 0;
    if (suspended)
        return;
    while (!m_hintQueue.empty()) {
        int32_t h = m_hintQueue.front();
        m_hintQueue.pop_front();
        OnLinkNotify(static_cast<unsigned long>(h));
    }
}

void CReportDataItemViewBase::ResetPlacement()
{
    if (m_placement.left && m_placement.left->m_placement.rightBack == this)
        m_placement.left->m_placement.rightBack = nullptr;
    if (m_placement.upper && m_placement.upper->m_placement.belowBack == this)
        m_placement.upper->m_placement.belowBack = nullptr;
    if (m_placement.rightBack && m_placement.rightBack->m_placement.left == this) {
        m_placement.rightBack->m_placement.left = nullptr;
        m_placement.rightBack->m_placement.horz = 4;
    }
    if (m_placement.belowBack && m_placement.belowBack->m_placement.upper == this) {
        m_placement.belowBack->m_placement.upper = nullptr;
        m_placement.belowBack->m_placement.vert = 4;
    }
    m_placement = SItemPlacement{};
    m_placement.self = this;
}

void CReportDataItemViewBase::PlaceBelow(CReportDataItemViewBase* upper)
{
    if (!upper || upper == this)
        return;
    m_placement.upper = upper;
    m_placement.vert = 3;
    upper->m_placement.belowBack = this;
    m_placement.needsPlacing = 1;
}

void CReportDataItemViewBase::PlaceRightOf(CReportDataItemViewBase* left)
{
    if (!left || left == this)
        return;
    m_placement.left = left;
    m_placement.horz = 1;
    left->m_placement.rightBack = this;
    m_placement.needsPlacing = 1;
}

int32_t CReportDataItemViewBase::BottomOfRow(int direction)
{
    int32_t bottom = GetItemRect().bottom;
    const auto chained = [](CReportDataItemViewBase* v) {
        return v && !(v->GetItem() && v->GetItem()->GetVertPlacement() == CReportDataItemBase::PlacedBelow);
    };
    int guard = 0;
    if (direction != 1)
        for (CReportDataItemViewBase* v = m_placement.left; chained(v) && v != this && guard < 10000;
             v = v->m_placement.left, ++guard)
            bottom = std::max(bottom, v->GetItemRect().bottom);
    guard = 0;
    if (direction != 0)
        for (CReportDataItemViewBase* v = m_placement.rightBack; chained(v) && v != this && guard < 10000;
             v = v->m_placement.rightBack, ++guard)
            bottom = std::max(bottom, v->GetItemRect().bottom);
    return bottom + 1;
}

CReportDataItemViewBase* CReportDataItemViewBase::LatestEndingView(int direction)
{
    CReportDataItemViewBase* best = this;
    auto later = [](CReportDataItemViewBase* a, CReportDataItemViewBase* b) {
        if (b->m_slices.empty())
            return false;
        if (a->m_slices.empty())
            return true;
        const SPageSlice& x = a->m_slices.back();
        const SPageSlice& y = b->m_slices.back();
        return y.page > x.page || (y.page == x.page && y.rect.bottom > x.rect.bottom);
    };
    const auto chained = [](CReportDataItemViewBase* v) {
        return v && !(v->GetItem() && v->GetItem()->GetVertPlacement() == CReportDataItemBase::PlacedBelow);
    };
    int guard = 0;
    if (direction != 1)
        for (CReportDataItemViewBase* v = m_placement.left; chained(v) && v != this && guard < 10000;
             v = v->m_placement.left, ++guard)
            if (later(best, v))
                best = v;
    guard = 0;
    if (direction != 0)
        for (CReportDataItemViewBase* v = m_placement.rightBack; chained(v) && v != this && guard < 10000;
             v = v->m_placement.rightBack, ++guard)
            if (later(best, v))
                best = v;
    return best;
}

void CReportDataItemViewBase::PageStart(plat::DC& dc, const plat::Rect& A, const plat::Rect& B, int& p, int& t)
{
    plat::Rect R = GetDeviceRect(dc);
    const int U = A.bottom - A.top - B.top + 1;
    p = U > 0 ? (R.top - B.top) / U : 0;
    t = R.top - p * U;
    if (m_placement.upper) {
        CReportDataItemViewBase* up = m_placement.upper->LatestEndingView(3);
        if (!up->m_slices.empty()) {
            p = up->m_slices.back().page;
            CReportDataItemBase* item = GetItem();
            const int gap = item ? static_cast<int>(int64_t(item->GetLink(0).spacing) * m_deviceY / 100) : 0;
            t = up->m_slices.back().rect.bottom + gap;
            if (t >= B.bottom) {
                t = B.top;
                ++p;
            }
        }
    }
}

int CReportDataItemViewBase::Paginate(plat::DC& dc, const plat::Rect& A, const plat::Rect& B)
{
    plat::Rect R = GetDeviceRect(dc);
    const int h = R.bottom - R.top;
    const int U = A.bottom - A.top - B.top + 1;
    int p = U > 0 ? (R.top - B.top) / U : 0;
    int t = R.top - p * U;
    if (m_placement.upper) {
        CReportDataItemViewBase* up = m_placement.upper->LatestEndingView(3);
        if (!up->m_slices.empty()) {
            p = up->m_slices.back().page;
            CReportDataItemBase* item = GetItem();
            const int gap = item ? static_cast<int>(int64_t(item->GetLink(0).spacing) * m_deviceY / 100) : 0;
            t = up->m_slices.back().rect.bottom + gap;
            if (t >= B.bottom) {
                t = B.top;
                ++p;
            }
        }
    }
    if (uint32_t(t + h + 1) >= uint32_t(B.bottom)) {
        t = B.top;
        ++p;
    }
    m_slices.clear();
    SPageSlice s;
    s.page = p;
    s.rect = {R.left, t, R.right, t + h};
    s.first = 1;
    if (s.rect.bottom > B.bottom) {
        CReportDataItemBase* item = GetItem();
        if (item && (item->GetFlags() & CReportDataItemBase::FlagKeepWhole))
            return 0;
        s.rect.bottom = B.bottom;
    }
    m_slices.push_back(s);
    return p;
}

int CReportDataItemViewBase::PaginateShrinkToPage(plat::DC& dc, const plat::Rect& A, const plat::Rect& B)
{
    plat::Rect R = GetDeviceRect(dc);
    int h = R.bottom - R.top;
    const int U = A.bottom - A.top - B.top + 1;
    int p = U > 0 ? (R.top - B.top) / U : 0;
    int t = R.top - p * U;
    if (m_placement.upper) {
        CReportDataItemViewBase* up = m_placement.upper->LatestEndingView(3);
        if (!up->m_slices.empty()) {
            p = up->m_slices.back().page;
            CReportDataItemBase* item = GetItem();
            const int gap = item ? static_cast<int>(int64_t(item->GetLink(0).spacing) * m_deviceY / 100) : 0;
            t = up->m_slices.back().rect.bottom + gap;
        }
    }
    if (t + h + 1 >= B.bottom) {
        plat::Rect shrunk = R;
        shrunk.bottom = R.top + (B.bottom - 1 - t) - 1;
        SetRectFromDevice(dc, shrunk);
        R = GetDeviceRect(dc);
        h = R.bottom - R.top;
    }
    m_slices.clear();
    SPageSlice s;
    s.page = p;
    s.rect = {R.left, t, R.right, std::min(B.bottom, t + h)};
    s.first = 1;
    m_slices.push_back(s);
    return p;
}

void CReportDataItemViewBase::TakeFocus()
{
    CFocusItem::TakeFocus();
    if (!CanTakeFocus())
        return;
    plat::Window* w = GetItemWindow();
    if (w && w->IsCreated() && !w->HasFocus())
        w->SetFocus();
}

void CReportDataItemViewBase::OnItemCreate()
{
    m_frameColor = plat::GetSysColor(plat::SysColor::Window);
    plat::Window* w = GetItemWindow();
    if (!w || !w->IsCreated())
        return;
    m_nonClient.Attach(w);
    m_nonClient.onPaintFrame = [this](plat::DC& dc, const plat::Rect& wr, const plat::Rect& cr) {
        DrawFrame(dc, wr, cr);
    };
    m_nonClient.onBorderHit = [this] { OnItemBorderHit(); };
    m_pointerWatch.Attach(w);
    m_pointerWatch.onLeave = [this] { OnItemMouseLeave(); };
    UpdateFrameMargin();
}

void CReportDataItemViewBase::UpdateFrameMargin()
{
    m_edgeX = plat::EdgeWidth();
    m_edgeY = plat::EdgeHeight();
    if (!m_nonClient.IsAttached())
        return;
    if (IsInteractive())
        m_nonClient.SetMargins(m_edgeX, m_edgeY);
    else
        m_nonClient.SetMargins(0, 0);
    m_nonClient.RepaintFrame();
}

plat::Rect CReportDataItemViewBase::ItemClientRect()
{
    if (m_nonClient.IsAttached())
        return m_nonClient.ClientRect();
    plat::Window* w = GetItemWindow();
    return w ? w->GetClientRect() : plat::Rect{};
}

void CReportDataItemViewBase::OnItemSetFocus()
{
    if (!IsInteractive())
        return;
    CFocusItem::TakeFocus();
    m_focused = 1;
    UpdateFrameMargin();
    if (m_typeWin)
        m_typeWin->BringIntoView(this);
}

void CReportDataItemViewBase::OnItemKillFocus(plat::Window* next)
{
    if (!IsInteractive())
        return;
    plat::Window* w = GetItemWindow();
    if (next && w && next->IsChildOf(w))
        return;
    m_focused = 0;
    UpdateFrameMargin();
}

bool CReportDataItemViewBase::OnItemKeyDown(int vk, bool shift, bool control)
{
    using namespace plat;
    if (m_typeWin) {
        switch (vk) {
        case Key::PageUp: m_typeWin->ScrollBy(control, PageUp); return true;
        case Key::PageDown: m_typeWin->ScrollBy(control, PageDown); return true;
        case Key::Up: m_typeWin->ScrollBy(control, LineUp); return true;
        case Key::Down: m_typeWin->ScrollBy(control, LineDown); return true;
        case Key::End: m_typeWin->ScrollBy(false, Bottom); return true;
        case Key::Home: m_typeWin->ScrollBy(false, Top); return true;
        default: break;
        }
    }
    if (vk == Key::Tab) {
        if (shift && !control)
            FocusPrevious();
        else if (!shift && !control)
            FocusNext();
        return true;
    }
    return false;
}

void CReportDataItemViewBase::OnItemMouseMove()
{
    const bool wasHover = m_hover != 0;
    m_hover = 1;
    m_onBorder = 0;
    if (IsInteractive() && !m_focused && !wasHover) {
        // The hover frame goes when the mouse leaves the window (moving
        // into a child window of its own does not count as leaving).
        m_pointerWatch.RequestLeaveNotice();
        UpdateFrameMargin();
    }
}

void CReportDataItemViewBase::OnItemMouseDown()
{
    if (!IsInteractive())
        return;
    if (plat::Window* w = GetItemWindow())
        w->SetFocus();
}

void CReportDataItemViewBase::OnItemMouseLeave()
{
    m_hover = 0;
    UpdateFrameMargin();
}

void CReportDataItemViewBase::OnItemBorderHit()
{
    m_onBorder = 1;
    if (m_hover) {
        m_hover = 0;
        UpdateFrameMargin();
    }
}

CReportDataItemViewBase::Frame CReportDataItemViewBase::GetFrame() const
{
    if (m_frameColor == 1 || !IsInteractive())
        return Frame::None;
    if (m_focused)
        return Frame::Focus;
    return m_hover ? Frame::Hover : Frame::None;
}

int CReportDataItemViewBase::FrameMargin() const { return IsInteractive() ? m_edgeX : 0; }

void CReportDataItemViewBase::DrawFrame(plat::DC& dc, const plat::Rect& wr, const plat::Rect& cr) const
{
    if (m_frameColor == 1 || !IsInteractive())
        return;
    // Erase: the ring between window and client as nested one-pixel frames.
    const int bx = (wr.Width() - cr.Width()) / 2, by = (wr.Height() - cr.Height()) / 2;
    plat::Rect r = wr;
    for (int i = 1; i <= std::max(bx, by); ++i) {
        dc.FrameRect(r, m_frameColor);
        if (bx >= i) {
            r.left += 1;
            r.right -= 1;
        }
        if (by >= i) {
            r.top += 1;
            r.bottom -= 1;
        }
    }
    switch (GetFrame()) {
    case Frame::Focus: plat::DrawBumpEdge(dc, wr); break;
    case Frame::Hover: dc.DrawFocusRect(wr); break;
    case Frame::None: dc.FrameRect(wr, m_frameColor); break;
    }
}
