/*
 * Places the views of a unit's child window and carries its life-cycle events to the controller.
 * Setting the header, the button bar or the drawing view, or a resize other than minimizing, leads
 * to LayoutViews, which returns at once until the frame and its client window exist, so views can
 * be set before the window is made. A close request may become a posted button click instead. On
 * destruction the controller pointer is cleared before the controller is told, and the destructor
 * reports only if that pointer is still set.
 */
#include "instrument/CInstrumentSystemFrame.h"

#include <algorithm>

#include "forms/CMMDrawView.h"
#include "instrument/wizard/CWizzardView.h"
#include "forms/DialogFont.h"
#include "instrument/CInstrumentControllerBase.h"
#include "platform/mdibar/MdiBar.h"

CInstrumentSystemFrame::CInstrumentSystemFrame(CInstrumentControllerBase* controller) : m_controller(controller)
{
    m_views.assign(3, nullptr);
}

CInstrumentSystemFrame::~CInstrumentSystemFrame()
{
    if (m_controller)
        m_controller->OnFrameDestroyed(this);
}

void CInstrumentSystemFrame::SetButtonView(CWizzardButtonView* bar)
{
    m_buttonView = bar;
    LayoutViews();
}

// Unlike the other setters this one does not lay out, so the host gets its rectangle at the next
// LayoutViews call.
void CInstrumentSystemFrame::SetWizardView(CMMFrameInterface* host) { m_wizardView = host; }

void CInstrumentSystemFrame::SetAuxView(CMMFrameInterface* header)
{
    m_auxView = header;
    // A null header clears only m_auxView; the views list is left as it was.
    if (header)
        AddView(header, 0);
    LayoutViews();
}

void CInstrumentSystemFrame::SetDrawView(CMMDrawView* view)
{
    m_drawView = view;
    LayoutViews();
}

bool CInstrumentSystemFrame::OnCreated()
{
    if (m_controller)
        m_controller->OnFrameCreated(this);
    return true;
}

bool CInstrumentSystemFrame::CanClose()
{
    if (m_buttonView) {
        for (int index : {2, 3})
            if (m_buttonView->GetUsableButton(index)) {
                // Posted, not called, so the click is handled after this close request has been
                // refused. The first usable button ends the loop, so one request never posts two
                // clicks.
                m_buttonView->Post(CWizzardButtonView::PostedClickMsg, static_cast<uintptr_t>(index));
                return false;
            }
    }
    return true;
}

void CInstrumentSystemFrame::OnClosing()
{
    if (m_controller)
        m_controller->OnFrameClosed(this);
}

void CInstrumentSystemFrame::OnDestroying()
{
    // Views go with their windows, after this frame object.
    ForgetViews();
    m_wizardView = nullptr;
    m_drawView = nullptr;
    if (m_controller) {
        // The local copy allows the member to be cleared first; the destructor then finds null and
        // does not report a second time.
        CInstrumentControllerBase* controller = m_controller;
        m_controller = nullptr;
        controller->OnFrameDestroyed(this);
    }
}

void CInstrumentSystemFrame::OnFinalDestroy()
{
    // The base must run before the delete, and nothing may touch the object after it.
    CMMViewFrame::OnFinalDestroy();
    if (m_deleteWithWindow)
        delete this;
}

void CInstrumentSystemFrame::OnSized(int state, int, int)
{
    // Set before the title call, so a controller that asks IsMinimizedFrame gets the new state.
    m_minimized = state == 1 ? 1 : 0;
    if (m_controller)
        m_controller->SetFrameTitle();
    if (state != 1)
        LayoutViews();
}

void CInstrumentSystemFrame::OnActivate(bool active)
{
    CMMViewFrame::OnActivate(active);
    if (!active || GetActiveView())
        return;
    if (m_wizardView)
        m_wizardView->Focus();
    else if (m_buttonView)
        m_buttonView->SetFocus();
    else if (m_auxView)
        m_auxView->Focus();
}

void CInstrumentSystemFrame::LayoutViews()
{
    if (!IsCreated() || !Client())
        return;
    const plat::Rect client = Client()->GetClientRect();
    const int W = client.Width(), H = client.Height();
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    // With no leading and a text height of 16, L is 32 and the header strip 42 high.
    const int L = 2 * (tm.externalLeading + tm.height);
    int top = 0;
    if (m_auxView)
        if (plat::Window* w = m_auxView->GetWindow()) {
            w->Move(plat::Rect::FromSize(0, 0, W, L + 10));
            top = L + 10;
        }
    int bottom = H;
    if (m_drawView) {
        // The clamp keeps the drawing view inside the client: a preferred 500 in a height of 300
        // gives 300.
        const int D = std::clamp(m_drawView->GetPreferredHeight(), 0, H);
        m_drawView->SetRect(plat::Rect{0, H - D, W, H});
        bottom = H - D;
    }
    if (m_buttonView && m_buttonView->IsCreated()) {
        // Strips stack upwards from bottom. With H 400, D 100, L 32 and a status height of 20, the
        // bar takes 268 to 300 and the status bar 248 to 268.
        m_buttonView->Move(plat::Rect::FromSize(0, bottom - L, W, L));
        m_buttonView->Layout();
        bottom -= L;
        plat::StatusBar& status = StatusBar();
        if (!status.IsCreated()) {
            auto* main = dynamic_cast<plat::MainFrame*>(Frame());
            // The height is settled once, when the status bar is created; later layouts reuse it.
            m_statusHeight = main ? plat::mdibar::StatusBarHeight(*main) : 0;
            if (m_statusHeight <= 0)
                m_statusHeight = tm.height + 6;
            status.Create(Client(), plat::Rect::FromSize(0, bottom - m_statusHeight, W, m_statusHeight));
            status.SetSimple(true);
        } else {
            status.Move(plat::Rect::FromSize(0, bottom - m_statusHeight, W, m_statusHeight));
        }
        bottom -= m_statusHeight;
    }
    // The max avoids an inverted rectangle in a small window: top 42 and bottom 30 give an empty
    // area at 42.
    m_viewContext = plat::Rect{0, top, W, std::max(top, bottom)};
    if (auto* host = dynamic_cast<CWizzardView*>(m_wizardView))
        host->MovePage(m_viewContext, true);
    else if (m_wizardView)
        if (plat::Window* w = m_wizardView->GetWindow())
            w->Move(m_viewContext);
    Client()->Invalidate();
}

intptr_t CInstrumentSystemFrame::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == FrameCloseMsg) {
        plat::MdiChild::Close();
        return 1;
    }
    return CMMViewFrame::OnMessage(msg, wParam, lParam);
}
