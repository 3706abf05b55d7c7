#include "app/CErrorLogFrame.h"

#include "app/CErrorLogView.h"

CErrorLogFrame::CErrorLogFrame() : m_caption(CaptionTextId) {}

CErrorLogFrame::~CErrorLogFrame()
{
    // The view goes first, while the frame can still hear it go.
    m_view.reset();
    if (IsCreated())
        Destroy();
}

bool CErrorLogFrame::Make(plat::MainFrame* mainFrame)
{
    const TemplateMeasure size = MeasureDialogTemplate(CErrorLogView::TemplateId);
    if (!size.ok)
        return false;
    if (!CreateFrame({0, 0, size.width, size.height}, mainFrame))
        return false;
    plat::Window::Show(false);
    SetClientSize({size.width, size.height});
    return true;
}

bool CErrorLogFrame::OnCreated()
{
    m_view = std::make_unique<CErrorLogView>(this);
    if (!m_view->IsCreated()) {
        m_view.reset();
        return false;
    }
    m_viewAlive = true;
    AddView(m_view.get());
    SetCaption(m_caption.Text());
    return true;
}

void CErrorLogFrame::OnViewDestroyed(CErrorLogView* view)
{
    if (view == m_view.get())
        m_viewAlive = false;
}

void CErrorLogFrame::AddLogLine(const CStr& line)
{
    // A window whose view is gone drops the line.
    if (CErrorLogView* view = GetView())
        view->AddLine(line);
}

void CErrorLogFrame::ShowLog(bool show)
{
    if (!IsCreated())
        return;
    if (!show) {
        plat::Window::Show(false);
        return;
    }
    plat::Window::Show(true);
    Activate();
}

void CErrorLogFrame::OnSized(int, int cx, int cy)
{
    if (CErrorLogView* view = GetView())
        view->Move({0, 0, cx, cy});
}

bool CErrorLogFrame::OnClose()
{
    // A visible window is only hidden; a hidden one may close.
    if (IsShownFlag()) {
        plat::Window::Show(false);
        return false;
    }
    return CMMViewFrame::OnClose();
}
