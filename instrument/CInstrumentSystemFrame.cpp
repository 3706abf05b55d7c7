#include "instrument/CInstrumentSystemFrame.h"

#include "forms/CWizzardView.h"
#include "forms/DialogFont.h"

CInstrumentSystemFrame::CInstrumentSystemFrame(CInstrumentControllerBase* controller) : m_controller(controller)
{
    m_views.assign(3, nullptr);
}

CInstrumentSystemFrame::~CInstrumentSystemFrame() = default;

void CInstrumentSystemFrame::SetButtonView(CWizzardButtonView* bar)
{
    m_buttonView = bar;
    LayoutViews();
}

void CInstrumentSystemFrame::SetWizardView(CMMFrameInterface* host) { m_wizardView = host; }

void CInstrumentSystemFrame::SetAuxView(CMMFrameInterface* header)
{
    m_auxView = header;
    if (header)
        AddView(header, 0);
    LayoutViews();
}

bool CInstrumentSystemFrame::CanClose()
{
    if (m_buttonView) {
        for (int index : {2, 3})
            if (m_buttonView->GetUsableButton(index)) {
                m_buttonView->Post(CWizzardButtonView::PostedClickMsg, static_cast<uintptr_t>(index));
                return false;
            }
    }
    return true;
}

void CInstrumentSystemFrame::OnSized(int state, int, int)
{
    if (state != 1)
        LayoutViews();
}

void CInstrumentSystemFrame::LayoutViews()
{
    if (!IsCreated() || !Client())
        return;
    const plat::Rect client = Client()->GetClientRect();
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    int top = 0;
    if (m_auxView)
        if (plat::Window* w = m_auxView->GetWindow()) {
            const int h = w->GetRect().Height() > 0 ? w->GetRect().Height() : 3 * tm.height;
            w->Move(plat::Rect::FromSize(0, 0, client.Width(), h));
            top = h;
        }
    int bottom = client.Height();
    if (m_buttonView && m_buttonView->IsCreated()) {
        const int h = (tm.externalLeading + tm.height) * 2 + 8;
        m_buttonView->Move(plat::Rect::FromSize(0, client.Height() - h, client.Width(), h));
        m_buttonView->Layout();
        bottom -= h;
    }
    m_pageRect = plat::Rect{0, top, client.Width(), std::max(top, bottom)};
    if (auto* host = dynamic_cast<CWizzardView*>(m_wizardView))
        host->MovePage(m_pageRect, true);
}

intptr_t CInstrumentSystemFrame::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == FrameCloseMsg) {
        plat::MdiChild::Close();
        return 1;
    }
    return CMMViewFrame::OnMessage(msg, wParam, lParam);
}
