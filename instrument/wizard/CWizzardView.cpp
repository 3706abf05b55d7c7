/*
 * The page host pulls the current state's page from the handler and puts it into the frame, while
 * the button bar mirrors the handler's flags and captions and turns clicks into button indexes for
 * it. Handler and views point at each other, and whichever goes first tells the other to forget
 * it, so the handler pointer can be null during a view's life and is tested before use. The host
 * is deleted by the handler; the bar lives as long as its window.
 */
#include "instrument/wizard/CWizzardView.h"

#include "instrument/wizard/CWizardFrameBase.h"
#include "instrument/wizard/CWizzardState.h"
#include "forms/DialogFont.h"
#include "instrument/CInstrumentSystemFrame.h"

// --- CWizzardView ------------------------------------------------------------------------

CWizzardView::CWizzardView(CMMViewFrame* frame, CWizzardHandler* handler) : CMMFrameInterface(frame), m_handler(handler) {}

CWizzardView::~CWizzardView()
{
    DropPage();
    if (m_handler)
        m_handler->ForgetWizardView();
}

// The host owns the page a state made for it: the page goes, window and
// object, when another replaces it and when the host goes. (Its window may
// have gone before with the frame; the object still holds fields that watch
// the units and point into the wizard's values.)
void CWizzardView::DropPage()
{
    // The members are cleared before anything is torn down, so a call back into the host during
    // removal or destruction sees no page. The object is deleted last because its window is
    // destroyed through it.
    CMMFrameInterface* page = m_page;
    plat::Window* window = m_pageWindow;
    m_page = nullptr;
    m_pageWindow = nullptr;
    if (page && m_frame)
        m_frame->RemoveView(page);
    if (window && window->IsCreated())
        window->Destroy();
    delete page;
}

void CWizzardView::Refresh()
{
    // The test comes before GetPage: while the replace flag is off and a page is on show, no new
    // page is requested that nobody would take over.
    if (CanReplacePage() && m_handler)
        SetPage(m_handler->GetPage(this));
}

// Null just removes the present page. Passing the page already on show skips the drop, which would
// delete the very object about to be shown.
void CWizzardView::SetPage(CMMFrameInterface* page)
{
    if (page != m_page)
        DropPage();
    m_page = page;
    if (page && m_frame) {
        page->AddTabGuards();
        m_frame->AddView(page, 1);
        m_pageWindow = page->GetWindow();
        // A header view, when the handler has one that is also a frame view, becomes the active
        // view in place of the page. Focus then goes to whichever view the frame reports as
        // active.
        CMMFrameInterface* header = m_handler ? dynamic_cast<CMMFrameInterface*>(m_handler->GetHeaderView()) : nullptr;
        m_frame->SetActiveView(header ? header : page);
        if (CMMFrameInterface* active = m_frame->GetActiveView())
            active->Focus();
    }
    if (m_pageWindow) {
        if (auto* inst = dynamic_cast<CInstrumentSystemFrame*>(m_frame)) {
            const plat::Rect r = inst->GetPageRect();
            // A rectangle of four zeros is not applied, so the page keeps the place it has.
            if (r.left || r.top || r.right || r.bottom)
                MovePage(r, true);
        }
    }
}

void CWizzardView::MovePage(const plat::Rect& rect, bool repaint)
{
    if (!m_pageWindow)
        return;
    m_pageWindow->Move(rect);
    if (repaint)
        m_pageWindow->Invalidate();
}

// --- CWizzardButtonView ---------------------------------------------------------------------

namespace {
// The 4 by 4 image only supplies a drawing context to measure text in. The result is the extent of
// eight capital H in the dialog font plus 8 each way, so a 64 by 13 extent gives 72 by 21.
plat::Size WizardButtonSize()
{
    plat::Image image(4, 4);
    plat::DC dc(image);
    dc.SetFont(GetDialogFont());
    const plat::Size e = dc.GetTextExtent(u"HHHHHHHH");
    return {e.cx + 8, e.cy + 8};
}
} // namespace

CWizzardButtonView::CWizzardButtonView(CMMViewFrame* frame, CWizzardHandler* handler)
    : CMMView(frame, plat::Rect{0, 0, 1, 1}), m_handler(handler)
{
    if (frame)
        frame->AddView(this, 2);
    const plat::Size size = WizardButtonSize();
    for (int i = 0; i < 4; ++i) {
        const uint32_t id = CWizzardHandler::FirstButtonId + static_cast<uint32_t>(i);
        m_buttons[i] = new CMMButtonField(this, plat::Rect::FromSize(0, 0, size.cx, size.cy), 0,
                                          handler ? handler->GetCaption(i) : CStr(), id, 0);
        // Buttons 0 and 1 sit at the left end of the bar, 2 and 3 at the right.
        AddChild(m_buttons[i], i < 2 ? AlignLeftChild : AlignRightChild);
        m_buttons[i]->SubscribeClick(this, &CWizzardButtonView::OnButtonClicked, id);
    }
    AddTabGuards();
    // Brings in flags that were set on the handler before the bar existed.
    for (int i = 0; i < 4; ++i)
        UpdateButtonShown(i);
    CheckControlSizes();
    Layout();
}

CWizzardButtonView::~CWizzardButtonView()
{
    if (m_handler)
        m_handler->ForgetButtonView();
}

// The base class finishes first, since no member may be touched after the delete. The bar must
// therefore be created with new.
void CWizzardButtonView::OnFinalDestroy()
{
    CMMView::OnFinalDestroy();
    delete this;
}

// A button is enabled only if it is both shown and flagged enabled; without a handler it is
// disabled.
void CWizzardButtonView::UpdateButtonEnable(int index)
{
    CMMButtonField* b = GetButton(index);
    if (!b)
        return;
    if (m_handler && m_handler->IsShown(index) && m_handler->IsEnabledFlag(index)) {
        b->Enable(true);
        return;
    }
    // The current field is given up before the button is disabled, so the bar does not keep a
    // disabled button as its current field.
    if (b->HasFocus() || GetCurrentField() == b)
        SetCurrentField(nullptr);
    b->Disable();
}

void CWizzardButtonView::UpdateButtonShown(int index)
{
    CMMButtonField* b = GetButton(index);
    if (!b)
        return;
    b->Show(m_handler && m_handler->IsShown(index));
    // Hiding affects usability too, so the enabled state is worked out again after each change of
    // visibility.
    UpdateButtonEnable(index);
}

void CWizzardButtonView::UpdateButtonCaption(int index)
{
    if (CMMButtonField* b = GetButton(index); b && m_handler) {
        b->SetText(m_handler->GetCaption(index));
        CheckControlSizes();
    }
}

CMMButtonField* CWizzardButtonView::GetUsableButton(int index)
{
    return m_handler && m_handler->IsShown(index) && m_handler->IsEnabledFlag(index) ? GetButton(index) : nullptr;
}

// Button 1 is preferred, then 0, 2 and 3. If 1 is disabled and 0 is usable, 0 becomes current; if
// none is usable the current field stays as it is.
void CWizzardButtonView::SetDefaultButton()
{
    for (int index : {1, 0, 2, 3})
        if (CMMButtonField* b = GetUsableButton(index)) {
            SetCurrentField(b);
            return;
        }
}

int CWizzardButtonView::OnButtonClicked(zEvent* event)
{
    // Id 502 gives index 2. The signed casts make an id below 500 negative, so the range test
    // rejects it.
    const int index = static_cast<int>(event->id) - static_cast<int>(CWizzardHandler::FirstButtonId);
    if (index >= 0 && index < 4 && m_handler)
        m_handler->OnButton(index);
    return 1;
}

intptr_t CWizzardButtonView::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == PostedClickMsg) {
        // wParam carries the button index. Usability is tested when the message arrives, because
        // the button may have been hidden or disabled since it was posted; the message counts as
        // handled either way.
        if (CMMButtonField* b = GetUsableButton(static_cast<int>(wParam)))
            b->Click();
        return 1;
    }
    return CMMView::OnMessage(msg, wParam, lParam);
}
