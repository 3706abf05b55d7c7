/*
 * Builds a form view from a dialog template and links its fields to the surrounding frame. Two
 * zero-size tab guards sit at the ends of the tab order; one that gets the focus makes its view
 * the active one and asks the frame for the next or previous view. The EnterView functions pick
 * the field that becomes current when a view is entered from either end. Error states and status
 * texts go from the fields through the view to the frame, and those steps are skipped when there
 * is no frame.
 */
#include "forms/CMMFormView.h"

#include "forms/DialogFont.h"
#include "platform/window/Navigation.h"

// --- CMMTabField -----------------------------------------------------------------

CMMTabField::CMMTabField(CMMBaseView* view, uint32_t controlId, CMMFrameInterface* frameInterface)
    : CMMField(controlId, view), m_frameInterface(frameInterface),
      m_background(plat::GetSysColor(plat::SysColor::ButtonFace))
{
}

// Fails when the view has no window yet or the guard already has one, so a guard never gets a
// second window.
bool CMMTabField::Create(CMMBaseView* view)
{
    plat::Window* viewWnd = view ? view->GetWnd() : nullptr;
    if (!viewWnd || IsCreated())
        return false;
    m_view = view;
    const plat::Rect client = viewWnd->GetClientRect();
    // Both guards have no area. In a client area of 300 by 200 the end guard gets {300, 200, 300,
    // 200}, the start guard {0, 0, 0, 0}.
    const plat::Rect at = m_controlId == TabGuardStartId ? plat::Rect{0, 0, 0, 0}
                                                         : plat::Rect{client.right, client.bottom, client.right, client.bottom};
    if (!CreateChild(viewWnd, static_cast<int>(m_controlId), at, true))
        return false;
    plat::Window::SetText(u"TAB");
    plat::MakeTabStop(this);
    plat::PlaceInTabOrder(this, m_controlId == TabGuardStartId);
    return true;
}

// AddViewTabGuards creates the window before the guard joins the view, so a later attach normally
// finds it made and stops here. A guard whose window could not be made then gets it now.
bool CMMTabField::Attach(CMMBaseView* view)
{
    if (IsCreated())
        return true;
    return CMMField::Attach(view) && Create(m_view);
}

void CMMTabField::OnSetFocus(plat::Window*)
{
    if (!m_frameInterface)
        return;
    CMMViewFrame* frame = m_frameInterface->GetFrame();
    if (!frame)
        return;
    // The guard belongs to this view: the user tabbed out of it.
    frame->SetActiveView(m_frameInterface);
    if (m_controlId == TabGuardEndId)
        frame->NextView();
    else
        frame->PreviousView();
}

void CMMTabField::OnKillFocus(plat::Window*) {}

void CMMTabField::OnPaint(plat::DC& dc) { dc.FillRect(GetClientRect(), m_background); }

// Can be called again without doubling the guards, since each is looked up by its id first.
void AddViewTabGuards(CMMBaseView& view, CMMFrameInterface& frameInterface)
{
    if (!view.FindField(TabGuardStartId)) {
        auto* guard = new CMMTabField(&view, TabGuardStartId, &frameInterface);
        guard->Create(&view);
        view.InsertFieldAt(guard, 0);
    }
    if (!view.FindField(TabGuardEndId)) {
        auto* guard = new CMMTabField(&view, TabGuardEndId, &frameInterface);
        guard->Create(&view);
        view.AddField(guard);
    }
}

// The preferred field is taken only while it is usable; otherwise the view's first field becomes
// current.
void EnterViewFromStart(CMMBaseView& view)
{
    CMMField* f = view.GetPreferredFirstField();
    view.SetCurrentField(f && f->IsUsable() ? f : view.FirstField());
}

void EnterViewFromEnd(CMMBaseView& view)
{
    CMMField* f = view.GetPreferredLastField();
    view.SetCurrentField(f && f->IsUsable() ? f : view.LastField());
}

// Returns true when the key is used up. Virtual key codes of letters and digits equal their
// characters, so Alt+F arrives as 'F' and can be cast directly. Other keys return false and stay
// with the caller.
bool HandleViewAltKey(CMMBaseView& view, CMMFrameInterface& frameInterface, int virtualKey)
{
    const bool letter = (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9');
    if (!letter)
        return false;
    const char16_t key = static_cast<char16_t>(virtualKey);
    if (view.HandleMnemonic(key))
        return true;
    if (CMMViewFrame* frame = frameInterface.GetFrame())
        frame->Post(WM_SYSCOMMAND_MSG, SC_KEYMENU_CMD, key);
    // The key counts as handled even when there is no frame to post it to.
    return true;
}

// --- CMMFormView ------------------------------------------------------------------------

CMMFormView::CMMFormView(CMMViewFrame* frame, int templateId, const plat::Rect& rect, bool noScroll)
    : plat::FormView(templateId), CMMBaseView(templateId), CMMFrameInterface(frame),
      m_background(plat::GetSysColor(plat::SysColor::ButtonFace))
{
    plat::Rect r = rect;
    // Only a rectangle with neither width nor height counts as empty; its position is then dropped
    // too, so {10, 10, 10, 10} also ends up at 0, 0.
    if (r.top == r.bottom && r.left == r.right) {
        const TemplateMeasure m = MeasureDialogTemplate(templateId);
        r = {0, 0, m.width, m.height};
    }
    plat::Window* parent = frame ? frame->Client() : nullptr;
    // A failed creation leaves an object without a window, and GetWnd then returns null.
    if (!Create(parent, templateId))
        return;
    Move(r);
    // A form taller or wider than its frame scrolls, in steps of 10 pixels,
    // unless the caller asked for a form that does not.
    if (!noScroll)
        SetScrollSizes(TemplateSize(), {10, 10});
    if (frame)
        frame->SetStatusText(CStr());
}

// OnDestroy also calls UnsubclassAll; the call here covers a view that is deleted without that
// notification.
CMMFormView::~CMMFormView()
{
    UnsubclassAll();
    BeginDestruction();
}

void CMMFormView::OnFieldError(CMMField*)
{
    if (CMMViewFrame* f = GetFrame())
        f->OnViewErrorState(HasErrors(), this);
}

// Sends the state of the whole view, not of the one field: with two fields in error, clearing the
// first still reports an error.
void CMMFormView::OnFieldErrorCleared(CMMField*)
{
    if (CMMViewFrame* f = GetFrame())
        f->OnViewErrorState(HasErrors(), this);
}

void CMMFormView::ShowMessage(const CStr& text)
{
    if (CMMViewFrame* f = GetFrame())
        f->SetStatusText(text);
}

void CMMFormView::EnterFromStart() { EnterViewFromStart(*this); }
void CMMFormView::EnterFromEnd() { EnterViewFromEnd(*this); }

// A view that holds just its two guards counts as empty, because neither can take input.
bool CMMFormView::HasContent()
{
    if (m_fields.empty())
        return false;
    if (m_fields.size() == 2 && FindField(TabGuardStartId) && FindField(TabGuardEndId))
        return false;
    return true;
}

void CMMFormView::OnSetFocus(plat::Window*)
{
    if (CMMViewFrame* f = GetFrame())
        f->SetActiveView(this);
    FocusCurrentFieldOnly();
}

// The form is both the view and the frame interface, so it passes itself twice.
bool CMMFormView::OnKeyDown(int virtualKey, bool, bool, bool alt)
{
    if (!alt)
        return false;
    return HandleViewAltKey(*this, *this, virtualKey);
}

bool CMMFormView::OnMouseMove(plat::Point p)
{
    OnMouseMoved(p);
    return false;
}

bool CMMFormView::OnMouseDown(plat::Point p, int button, bool)
{
    if (button == 1)
        OnLeftDown(p);
    return false;
}

bool CMMFormView::OnMouseUp(plat::Point p, int button)
{
    if (button == 1)
        OnLeftUp(p);
    return false;
}

void CMMFormView::OnSize(int cx, int cy) { OnViewSized(cx, cy); }

// The hook runs first, while the controls are still subclassed.
void CMMFormView::OnDestroy()
{
    OnViewDestroying();
    UnsubclassAll();
}
