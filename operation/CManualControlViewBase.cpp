#include "operation/CManualControlViewBase.h"

#include <algorithm>

#include "operation/CMCControl.h"
#include "platform/menu/PopupMenu.h"
#include "platform/window/MouseInput.h"

// --- CManualControlObserver -----------------------------------------------------------

CManualControlObserver::~CManualControlObserver()
{
    if (m_view)
        m_view->m_observer = nullptr;
}

void CManualControlObserver::OnViewDestroyed(CManualControlViewBase* view)
{
    if (view && view->m_observer == this)
        view->m_observer = nullptr;
    m_view = nullptr;
}

void CManualControlObserver::AttachObserver(CManualControlViewBase* view)
{
    if (m_view && m_view != view && m_view->m_observer == this)
        m_view->m_observer = nullptr;
    m_view = view;
    if (view) {
        if (view->m_observer && view->m_observer != this)
            view->m_observer->m_view = nullptr;
        view->m_observer = this;
    }
}

// --- CManualControlViewBase -----------------------------------------------------------

CManualControlViewBase::CManualControlViewBase(CMMViewFrame* frame, const plat::Rect& rect)
    : CMMDrawView(frame, rect, kBackground)
{
    plat::SetMouseTracking(this, true);
}

CManualControlViewBase::~CManualControlViewBase()
{
    if (m_observer)
        m_observer->OnViewDestroyed(this);
    m_pending.clear();
}

bool CManualControlViewBase::EnsurePicture()
{
    const plat::Rect client = IsCreated() ? GetClientRect() : plat::Rect{};
    const int w = std::max(1, client.Width()), h = std::max(1, client.Height());
    if (m_picture.IsNull() || m_picture.Width() != w || m_picture.Height() != h) {
        m_picture = plat::Image(w, h, kBackground);
        m_pictureValid = false;
    }
    return m_pictureValid;
}

void CManualControlViewBase::ComposeAll()
{
    EnsurePicture();
    m_picture = plat::Image(m_picture.Width(), m_picture.Height(), kBackground);
    {
        plat::DC dc(m_picture);
        dc.SetBkColor(kBackground);
        const int count = GetControlCount();
        for (int i = 0; i < count; ++i) {
            CMCControl* c = GetControl(i);
            if (!c)
                continue;
            if (c->m_visible)
                c->Draw(dc);
            else
                c->DrawHidden(dc);
        }
    }
    m_pictureValid = true;
    if (m_focused >= 0 && m_active && m_focusShown) {
        if (CMCControl* c = GetControl(m_focused))
            c->OnSetFocus();
        DrawFocusMark(m_focused, true);
    }
}

const plat::Image& CManualControlViewBase::GetPicture(bool repaintAll)
{
    if (!EnsurePicture() || repaintAll)
        ComposeAll();
    return m_picture;
}

void CManualControlViewBase::Draw(plat::DC& dc)
{
    if (!EnsurePicture())
        ComposeAll();
    dc.DrawImage(0, 0, m_picture);
}

void CManualControlViewBase::OnSize(int cx, int cy)
{
    CMMDrawView::OnSize(cx, cy);
    RedrawAll();
}

void CManualControlViewBase::RedrawAll()
{
    m_pictureValid = false;
    Show();
}

void CManualControlViewBase::Show()
{
    if (IsCreated())
        Invalidate();
}

void CManualControlViewBase::AddPending(CMCControl* control)
{
    if (control && std::find(m_pending.begin(), m_pending.end(), control) == m_pending.end())
        m_pending.push_back(control);
}

void CManualControlViewBase::RedrawPending()
{
    if (m_pending.empty())
        return;
    if (EnsurePicture()) {
        plat::DC dc(m_picture);
        dc.SetBkColor(kBackground);
        for (CMCControl* c : m_pending) {
            if (c->m_visible)
                c->Draw(dc);
            else
                c->DrawHidden(dc);
        }
    }
    m_pending.clear();
    Show();
}

void CManualControlViewBase::DrawFocusMark(int i, bool on)
{
    CMCControl* c = GetControl(i);
    if (!c || !EnsurePicture())
        return;
    plat::DC dc(m_picture);
    dc.SetBkColor(kBackground);
    if (c->DrawsOwnFocus()) {
        if (c->m_visible)
            c->Draw(dc);
        else
            c->DrawHidden(dc);
        Show();
        return;
    }
    const plat::Point pos = c->GetPosition();
    const plat::Size size = c->GetSize();
    const int l = pos.x - 2, t = pos.y - 2, r = pos.x + size.cx + 2, b = pos.y + size.cy + 2;
    auto mark = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= m_picture.Width() || y >= m_picture.Height())
            return;
        const plat::Color now = m_picture.Pixel(x, y) & 0xFFFFFF;
        if (now == 0 || now == 0xFFFFFF)
            dc.SetPixel(x, y, on ? 0 : 0xFFFFFF);
    };
    for (int x = l; x < r; x += 2) {
        mark(x, t);
        mark(x, b - 1);
    }
    for (int y = t; y < b; y += 2) {
        mark(l, y);
        mark(r - 1, y);
    }
    // Taking the mark off repaints what lay under it (the next paint
    // draws the picture anew).
    if (!on)
        m_pictureValid = false;
    Show();
}

void CManualControlViewBase::SetFocusControl(int oldIndex, int newIndex)
{
    const bool showing = m_active && m_focusShown;
    if (showing && oldIndex >= 0) {
        if (CMCControl* c = GetControl(oldIndex))
            c->OnKillFocus();
        DrawFocusMark(oldIndex, false);
    }
    m_focused = newIndex;
    if (newIndex >= 0 && showing) {
        if (CMCControl* c = GetControl(newIndex))
            c->OnSetFocus();
        DrawFocusMark(newIndex, true);
    }
    if (m_observer)
        m_observer->OnFocusChanged(newIndex);
}

void CManualControlViewBase::FocusControlIfAllowed(int i)
{
    if (i < 0 || i >= GetControlCount())
        return;
    CMCControl* c = GetControl(i);
    if (c && c->m_visible && c->m_tabStop)
        SetFocusControl(m_focused, i);
}

void CManualControlViewBase::SetActive(bool active)
{
    if (m_focused >= 0)
        DrawFocusMark(m_focused, false);
    m_active = active ? 1 : 0;
    if (m_active && m_focused < 0)
        FocusFirst();
    if (m_focused >= 0 && m_active && m_focusShown)
        DrawFocusMark(m_focused, true);
}

void CManualControlViewBase::SetOperable(bool operable) { m_operable = operable ? 1 : 0; }

void CManualControlViewBase::FocusView()
{
    m_focusShown = 1;
    if (m_focused >= 0 && m_active) {
        if (CMCControl* c = GetControl(m_focused))
            c->OnSetFocus();
        DrawFocusMark(m_focused, true);
    }
    if (IsCreated() && !HasFocus())
        SetFocus();
}

void CManualControlViewBase::FocusFirst()
{
    if (!m_active)
        return;
    const int count = GetControlCount();
    for (int i = 0; i < count; ++i) {
        CMCControl* c = GetControl(i);
        if (c && c->m_visible && c->m_tabStop) {
            SetFocusControl(m_focused, i);
            break;
        }
    }
    FocusView();
}

void CManualControlViewBase::FocusLast()
{
    if (!m_active)
        return;
    for (int i = GetControlCount() - 1; i >= 0; --i) {
        CMCControl* c = GetControl(i);
        if (c && c->m_visible && c->m_tabStop) {
            SetFocusControl(m_focused, i);
            break;
        }
    }
    FocusView();
}

void CManualControlViewBase::Focus()
{
    if (!m_active)
        return;
    if (CMMViewFrame* frame = GetFrame())
        frame->SetActiveView(this);
    FocusFirst();
}

int CManualControlViewBase::HitTestControls(plat::Point p)
{
    int best = -1, bestDistance = 0;
    const int count = GetControlCount();
    for (int i = 0; i < count; ++i) {
        CMCControl* c = GetControl(i);
        if (!c || !c->m_visible || !c->m_tabStop || !c->HitTest(p))
            continue;
        const int distance = p.x - c->GetPosition().x;
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void CManualControlViewBase::OnLButtonDown(plat::Point p)
{
    const int hit = HitTestControls(p);
    if (hit < 0)
        return;
    FocusView();
    SetFocusControl(m_focused, hit);
}

void CManualControlViewBase::OnLButtonDblClk(plat::Point p)
{
    const int hit = HitTestControls(p);
    if (hit < 0)
        return;
    SetFocusControl(m_focused, hit);
    if (m_operable)
        if (CMCControl* c = GetControl(hit))
            c->Activate(this);
}

void CManualControlViewBase::OnRButtonUp(plat::Point p)
{
    const int hit = HitTestControls(p);
    if (hit < 0)
        return;
    SetFocusControl(m_focused, hit);
    OpenPopupMenu(p);
}

void CManualControlViewBase::OnMouseMoveAt(plat::Point p)
{
    if (!m_operable)
        return;
    const int hit = HitTestControls(p);
    if (hit < 0)
        return;
    if (CMCControl* c = GetControl(hit))
        if (const uint16_t cursor = c->GetCursorId())
            plat::SetWindowCursorById(this, cursor);
}

void CManualControlViewBase::OpenPopupMenu(plat::Point p)
{
    if (m_focused < 0 || !m_operable)
        return;
    CMCControl* c = GetControl(m_focused);
    if (!c)
        return;
    FocusView();
    const uint16_t menuId = c->GetMenuId();
    if (menuId == 0)
        return;
    plat::PopupMenu menu;
    if (!menu.Load(menuId))
        return;
    plat::MenuHandle popup = menu.SubMenu(0);
    if (!popup.IsValid())
        return;
    c->PrepareMenu(popup);
    plat::PopupMenu::Track(popup, this, IsCreated() ? ClientToScreen(p) : p);
}

bool CManualControlViewBase::OnCommand(int id, int, plat::Window*)
{
    if (id >= 0 && id < 0x10000 && m_focused >= 0)
        if (CMCControl* c = GetControl(m_focused))
            c->OnCommand(id, this);
    return true;
}

void CManualControlViewBase::OnKeyDownKey(int key, bool shift, bool control, bool alt)
{
    if (m_focused < 0)
        return;
    CMCControl* focused = GetControl(m_focused);
    if (!focused)
        return;
    if (!shift && !control && !alt) {
        switch (key) {
        case plat::Key::Left: SetFocusControl(m_focused, FocusLeft(m_focused)); return;
        case plat::Key::Up: SetFocusControl(m_focused, FocusUp(m_focused)); return;
        case plat::Key::Right: SetFocusControl(m_focused, FocusRight(m_focused)); return;
        case plat::Key::Down: SetFocusControl(m_focused, FocusDown(m_focused)); return;
        case plat::Key::Space:
            if (m_operable)
                focused->Activate(this);
            return;
        default: break;
        }
    }
    if (key == plat::Key::Tab && !control && !alt) {
        const int next = shift ? FocusPrevious(m_focused) : FocusNext(m_focused);
        if (next == -1) {
            if (CMMViewFrame* frame = GetFrame())
                shift ? frame->PreviousView() : frame->NextView();
        } else {
            SetFocusControl(m_focused, next);
        }
        return;
    }
    if (key == plat::Key::F1 + 8 && shift && !control && !alt) {
        const plat::Point pos = focused->GetPosition();
        OpenPopupMenu(pos);
        return;
    }
    if (m_operable)
        focused->OnKey(key);
    else
        FocusView();
}

bool CManualControlViewBase::OnMouseDown(plat::Point p, int button, bool doubleClick)
{
    if (button == 1) {
        if (doubleClick)
            OnLButtonDblClk(p);
        else
            OnLButtonDown(p);
        return true;
    }
    return false;
}

bool CManualControlViewBase::OnMouseUp(plat::Point p, int button)
{
    if (button == 2) {
        OnRButtonUp(p);
        return true;
    }
    return false;
}

bool CManualControlViewBase::OnMouseMove(plat::Point p)
{
    OnMouseMoveAt(p);
    return false;
}

bool CManualControlViewBase::OnKeyDown(int virtualKey, bool shift, bool control, bool alt)
{
    OnKeyDownKey(virtualKey, shift, control, alt);
    return true;
}

bool CManualControlViewBase::OnKeyUp(int virtualKey, bool, bool, bool)
{
    OnKeyUpKey(virtualKey);
    return false;
}
