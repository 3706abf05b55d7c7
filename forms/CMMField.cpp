/*
 * Holds the state of a form field whether or not its control exists: setters remember the value
 * and pass it to the window if there is one, and getters prefer the live window. Attaching binds
 * the control and then replays what was remembered. Focus drives the rest: gaining it makes the
 * field the view's current one, losing it validates a modified field and then commits it or
 * reports the error to the view. The qualified plat::Window:: calls bypass virtual dispatch, so
 * they reach the window's own function and not an override in the concrete field.
 */
#include "forms/CMMField.h"

#include "forms/CMMBaseView.h"
#include "platform/window/Window.h"

CMMField::CMMField(uint32_t controlId, CMMBaseView* view) : m_controlId(controlId), m_view(view) {}

CMMField::~CMMField() = default;

bool CMMField::Attach(CMMBaseView* view)
{
    // A null view changes nothing and only asks whether the view already known has a window. A
    // view without a window is refused and m_view stays as it was.
    if (!view)
        return m_view && m_view->GetWnd();
    if (!view->GetWnd())
        return false;
    m_view = view;
    return true;
}

bool CMMField::AttachDialogItem(CMMBaseView* view, plat::Window& self)
{
    if (self.IsCreated())
        return true;
    if (!CMMField::Attach(view))
        return false;
    plat::Window* viewWnd = m_view ? m_view->GetWnd() : nullptr;
    // Control id 0 counts as no control, so such a field cannot be bound to a dialog item.
    if (m_controlId == 0 || !viewWnd || !viewWnd->GetDlgItem(static_cast<int>(m_controlId)))
        return false;
    if (!self.plat::Window::Attach(viewWnd, static_cast<int>(m_controlId)))
        return false;
    ApplyRememberedState();
    // An empty cache leaves the text from the dialog template in place.
    if (!m_textCache.IsEmpty())
        SetText(m_textCache);
    return true;
}

void CMMField::SetText(const CStr& text)
{
    // AttachDialogItem passes the cache itself. Comparing would call GetText, which overwrites the
    // cache with the control's text, and the remembered text would be lost before it was written.
    if (&text != &m_textCache) {
        const CStr current = GetText();
        if (current.Equals(text))
            return;
    }
    m_textCache = text;
    if (plat::Window* w = GetWnd()) {
        w->plat::Window::SetText(m_textCache.Text());
        if (m_view)
            m_view->CheckControlSize(w);
    }
}

CStr CMMField::GetText()
{
    // Each read refreshes the cache, so after the window is gone the field answers with the text
    // last read or set.
    if (plat::Window* w = GetWnd())
        m_textCache = CStr(w->plat::Window::GetText());
    return m_textCache;
}

bool CMMField::IsUsable()
{
    plat::Window* w = GetWnd();
    return w && w->plat::Window::IsVisible() && w->plat::Window::IsEnabled();
}

// Without a window the list holds one null pointer and is not empty, so callers must test the
// entry.
std::list<plat::Window*> CMMField::GetWindows() { return {GetWnd()}; }

void CMMField::Enable(bool on)
{
    m_enableState = on ? 3 : 4;
    if (plat::Window* w = GetWnd())
        w->plat::Window::Enable(on);
}

void CMMField::Disable() { Enable(false); }

void CMMField::Show(bool on)
{
    m_visibleState = on ? 1 : 2;
    if (plat::Window* w = GetWnd())
        w->plat::Window::Show(on);
}

void CMMField::Hide() { Show(false); }

bool CMMField::IsEnabled()
{
    if (plat::Window* w = GetWnd())
        return w->plat::Window::IsEnabled();
    // Before the control exists, a state that was never set (0) answers false, just like a
    // disabled one.
    return m_enableState == 3;
}

bool CMMField::IsVisible()
{
    if (plat::Window* w = GetWnd())
        return w->plat::Window::IsVisible();
    return m_visibleState == 1;
}

bool CMMField::HasFocus()
{
    plat::Window* w = GetWnd();
    return w && w->plat::Window::HasFocus();
}

void CMMField::SetFocus()
{
    plat::Window* w = GetWnd();
    if (!w || w->plat::Window::HasFocus())
        return;
    w->plat::Window::SetFocus();
}

int CMMField::CommitChange()
{
    // Answers 0 when committing is switched off or there is no view; the modified flag then stays
    // set.
    if (!m_commitEnabled || !m_view)
        return 0;
    if (NotificationsEnabled() && m_marksViewModified)
        m_view->SetModified(true);
    m_modified = false;
    return 1;
}

void CMMField::SetError(bool valid, int kind, bool show)
{
    if (valid) {
        if (!HasError())
            return;
        // The kind is cleared before the view is told, because the view may ask for remaining
        // errors during that call, as CMMFormDialog does.
        m_errorKind = 0;
        if (m_view)
            m_view->OnFieldErrorCleared(this);
        if (show) {
            SetErrorMessage(0);
            ShowErrorMessage();
        }
        return;
    }
    // The first error wins: after kind 2, a call with kind 5 leaves 2 in place until the error is
    // cleared.
    if (HasError())
        return;
    m_errorKind = kind;
    if (show) {
        SetErrorMessage(kind);
        ShowErrorMessage();
    }
    if (m_view)
        m_view->OnFieldError(this);
}

void CMMField::OnSetFocus(plat::Window*)
{
    if (!m_view)
        return;
    // The field must be current before the message is shown, since ShowErrorMessage stays silent
    // for any other field.
    m_view->SetCurrentField(this);
    ShowErrorMessage();
}

void CMMField::OnKillFocus(plat::Window*)
{
    if (!m_view)
        return;
    if (IsModified()) {
        // Taken before Validate overwrites the kind, so that the view hears only of a change
        // between valid and invalid. A change from kind 2 to kind 5 updates the message alone.
        const bool hadError = HasError();
        m_errorKind = Validate();
        SetErrorMessage(m_errorKind);
        if (m_errorKind == 0) {
            CommitChange();
            if (hadError)
                m_view->OnFieldErrorCleared(this);
        } else if (!hadError) {
            m_view->OnFieldError(this);
        }
    }
    // Validation or the view's handlers may have made another field current; that one is left
    // alone.
    if (m_view->GetCurrentField() == this)
        m_view->SetCurrentField(nullptr);
}

int CMMField::ErrorTextId(int kind)
{
    switch (kind) {
    case 0: return 0;
    case 1: return 1701;
    case 2: return 1702;
    case 3: return 1704;
    case 4: return 1705;
    case 5: return 1706;
    case 7: return 1708;
    case 8: return 1709;
    // Kind 6 and unknown kinds get the general text. The numbers are not kind plus 1700
    // throughout: 1703 is RangeTextId, so kind 3 maps to 1704.
    default: return 1700;
    }
}

void CMMField::SetErrorMessage(int kind)
{
    const int id = ErrorTextId(kind);
    m_message = id ? CStr(id) : CStr();
}

void CMMField::ShowErrorMessage()
{
    if (m_view && IsUsable() && m_view->GetCurrentField() == this)
        m_view->ShowMessage(m_message);
}

void CMMField::SetViewModified()
{
    if (m_view && m_marksViewModified)
        m_view->SetModified(true);
}

void CMMField::ApplyRememberedState()
{
    // State 0 means nobody asked for a change, and the template's own setting stands.
    if (m_visibleState != 0)
        Show(m_visibleState == 1);
    if (m_enableState == 3)
        Enable(true);
    else if (m_enableState == 4)
        Disable();
}
