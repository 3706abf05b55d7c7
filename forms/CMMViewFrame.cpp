#include "forms/CMMViewFrame.h"

#include <algorithm>

#include "foundation/CLogger.h"

// --- CMMFrameInterface ----------------------------------------------------------

CMMFrameInterface::CMMFrameInterface(CMMViewFrame* frame) : m_frame(frame) {}

CMMFrameInterface::~CMMFrameInterface()
{
    if (m_frame)
        m_frame->RemoveView(this);
}

void CMMFrameInterface::ApplyTrackRects(MinMaxInfo& info) const
{
    if (m_minTrack.Width())
        info.minTrack.cx = m_minTrack.Width();
    if (m_minTrack.Height())
        info.minTrack.cy = m_minTrack.Height();
    if (m_maxTrack.Width())
        info.maxTrack.cx = m_maxTrack.Width();
    if (m_maxTrack.Height())
        info.maxTrack.cy = m_maxTrack.Height();
}

// --- CMMViewFrame -------------------------------------------------------------------

CMMViewFrame::CMMViewFrame() : m_background(plat::GetSysColor(plat::SysColor::ButtonFace)) {}

CMMViewFrame::~CMMViewFrame() { ForgetViews(); }

void CMMViewFrame::ForgetViews()
{
    for (CMMFrameInterface*& v : m_views)
        if (v) {
            v->ForgetFrame();
            v = nullptr;
        }
}

bool CMMViewFrame::CreateFrame(const plat::Rect& rect, plat::MainFrame* mainFrame)
{
    m_created = true;
    if (!mainFrame)
        mainFrame = dynamic_cast<plat::MainFrame*>(CLogger::MainWindow());
    plat::Size size{};
    if (!(rect.top == rect.bottom && rect.left == rect.right))
        size = {rect.Width(), rect.Height()};
    if (!mainFrame || !Create(mainFrame, u"", size))
        return false;
    if (!(rect.top == rect.bottom && rect.left == rect.right))
        Move(plat::Rect{rect.left, rect.top, rect.right, rect.bottom});
    if (OnCreated())
        return true;
    if (IsCreated())
        Destroy();
    return false;
}

void CMMViewFrame::AddView(CMMFrameInterface* view, int index)
{
    if (!view)
        return;
    RemoveView(view);
    if (index < 0) {
        m_views.push_back(view);
        return;
    }
    if (index >= static_cast<int>(m_views.size()))
        m_views.resize(static_cast<size_t>(index) + 1, nullptr);
    m_views[static_cast<size_t>(index)] = view;
}

CMMFrameInterface* CMMViewFrame::FirstViewWithContent()
{
    for (CMMFrameInterface* v : m_views)
        if (v && v->HasContent())
            return v;
    return nullptr;
}

void CMMViewFrame::SetMinTrackRect(const plat::Rect& rect)
{
    m_minTrack = rect;
    ApplyTrackSizesToWindow();
}

void CMMViewFrame::SetMaxTrackRect(const plat::Rect& rect)
{
    m_maxTrack = rect;
    ApplyTrackSizesToWindow();
}

void CMMViewFrame::ApplyTrackSizesToWindow()
{
    if (!IsCreated())
        return;
    MinMaxInfo info{{0, 0}, {16777215, 16777215}};
    ApplyTrackSizes(info);
    SetMinTrackSize(info.minTrack);
    SetMaxTrackSize(info.maxTrack);
}

void CMMViewFrame::RemoveView(CMMFrameInterface* view)
{
    if (!view)
        return;
    auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it != m_views.end())
        *it = nullptr;
    if (m_activeView == view)
        m_activeView = nullptr;
}

void CMMViewFrame::Activate()
{
    if (IsMinimized())
        Restore();
    else
        plat::MdiChild::Activate();
    if (m_activeView)
        m_activeView->Focus();
}

void CMMViewFrame::SetStatusText(const CStr& text)
{
    if (m_statusBar.IsCreated())
        m_statusBar.SetSimpleText(text.Text());
}

bool CMMViewFrame::NextView()
{
    if (!m_activeView)
        return true;
    auto it = std::find(m_views.begin(), m_views.end(), m_activeView);
    CMMFrameInterface* candidate = FirstViewWithContent();
    if (it != m_views.end())
        for (auto j = it + 1; j != m_views.end(); ++j)
            if (*j && (*j)->HasContent()) {
                candidate = *j;
                break;
            }
    if (!candidate)
        return false;
    m_activeView = candidate;
    candidate->EnterFromStart();
    candidate->Focus();
    return true;
}

bool CMMViewFrame::PreviousView()
{
    if (!m_activeView)
        return true;
    auto pos = std::find(m_views.begin(), m_views.end(), m_activeView);
    CMMFrameInterface* candidate = nullptr;
    for (auto j = m_views.rbegin(); j != m_views.rend(); ++j)
        if (*j && (*j)->HasContent()) {
            candidate = *j;
            break;
        }
    for (auto j = pos; j != m_views.begin();) {
        --j;
        if (*j && (*j)->HasContent()) {
            candidate = *j;
            break;
        }
    }
    if (!candidate)
        return false;
    m_activeView = candidate;
    candidate->EnterFromEnd();
    candidate->Focus();
    return true;
}

void CMMViewFrame::SetActiveView(CMMFrameInterface* view)
{
    if (!view || view == m_activeView || !view->HasContent())
        return;
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        m_activeView = view;
}

void CMMViewFrame::ApplyTrackSizes(MinMaxInfo& info)
{
    if (m_minTrack.Width())
        info.minTrack.cx = m_minTrack.Width();
    if (m_minTrack.Height())
        info.minTrack.cy = m_minTrack.Height();
    if (m_maxTrack.Width())
        info.maxTrack.cx = m_maxTrack.Width();
    if (m_maxTrack.Height())
        info.maxTrack.cy = m_maxTrack.Height();
}

bool CMMViewFrame::EraseBackground(plat::DC& dc)
{
    if (plat::Window* c = Client())
        dc.FillRect(c->GetClientRect(), m_background);
    return true;
}

bool CMMViewFrame::OnClose()
{
    if (!CanClose())
        return false;
    OnClosing();
    FireEvent(this, EventFrame, FrameEventClose, 0, 0);
    return true;
}

void CMMViewFrame::OnDestroy()
{
    OnDestroying();
    FireEvent(this, EventFrame, FrameEventDestroy, 0, 0);
}

void CMMViewFrame::OnSize(int, int)
{
    plat::Rect r = Client() ? Client()->GetClientRect() : plat::Rect{};
    OnSized(IsMinimized() ? 1 : IsMaximized() ? 2 : 0, r.Width(), r.Height());
}

void CMMViewFrame::OnMove()
{
    plat::Rect r = GetRect();
    OnMoved(r.left, r.top);
}

void CMMViewFrame::OnActivate(bool active)
{
    if (active && m_activeView)
        m_activeView->Focus();
}

intptr_t CMMViewFrame::OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    if (msg == WM_SYSCOMMAND_MSG && (wParam & 0xFFF0) == SC_KEYMENU_CMD) {
        const char16_t key = static_cast<char16_t>(lParam);
        for (size_t i = 0; i < m_views.size(); ++i) {
            CMMFrameInterface* v = m_views[i];
            if (v && v->HasContent() && v->HandleMnemonic(key))
                return 1;
        }
        return 0;
    }
    return plat::MdiChild::OnMessage(msg, wParam, lParam);
}
