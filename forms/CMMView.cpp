#include "forms/CMMView.h"

#include "forms/CMMFormView.h"
#include "forms/DialogFont.h"
#include "foundation/CLogger.h"
#include "platform/window/Frame.h"
#include "platform/window/Navigation.h"

CMMView::CMMView(CMMViewFrame* frame, const plat::Rect& rect, int templateId)
    : CMMBaseView(templateId), CMMFrameInterface(frame), m_background(plat::GetSysColor(plat::SysColor::ButtonFace))
{
    plat::Window* parent = frame ? frame->Client() : nullptr;
    plat::Rect r = rect;
    if (r.top == r.bottom && r.left == r.right && parent)
        r = parent->GetClientRect();
    CreateChild(parent, 0, r, true);
}

CMMView::~CMMView()
{
    UnsubclassAll();
    BeginDestruction();
}

void CMMView::AddChild(CMMField* field, int alignment)
{
    if (!field || FindField(field->GetControlId()))
        return;
    AddField(field);
    Child c{field, alignment};
    if (alignment == AlignRightChild) {
        auto it = m_children.begin();
        while (it != m_children.end() && it->alignment != AlignRightChild)
            ++it;
        m_children.insert(it, c);
    } else {
        m_children.push_back(c);
    }
    CheckControlSizes();
}

void CMMView::Layout()
{
    if (!IsCreated() || m_children.empty())
        return;
    if (CMMViewFrame* f = GetFrame())
        if (f->IsMinimized())
            return;
    const plat::Rect client = GetClientRect();
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    const int mid = client.Height() / 2;
    int total = 0;
    bool spread = false;
    for (const Child& c : m_children) {
        if (plat::Window* w = c.field->GetWnd())
            total += w->GetRect().Width();
        spread = spread || c.alignment == AlignSpreadChild;
    }
    const int n = static_cast<int>(m_children.size());
    int gap = n > 1 ? (client.Width() - total - 20) / (n - 1) : client.Width() - total - 20;
    if (!spread && gap > 10)
        gap = 10;
    if (gap < 0)
        gap = 0; // children wider than the view: placed edge to edge
    int left = client.left + 10;
    int right = client.right - 10;
    plat::Rect previous{};
    for (const Child& c : m_children) {
        plat::Window* w = c.field->GetWnd();
        if (!w)
            continue;
        const plat::Rect wr = w->GetRect();
        const int h = wr.Height();
        const int top = mid - h / 2;
        plat::Rect at;
        if (c.alignment == AlignRightChild) {
            at = {right - wr.Width(), top, right, top + h};
            right = at.left - gap;
        } else if (c.alignment == AlignLeftChild || c.alignment == AlignSpreadChild) {
            at = {left, top, left + wr.Width(), top + h};
            left = at.right + gap;
        } else {
            at = {previous.left, top, previous.right, top + h};
        }
        w->Move(at);
        previous = at;
    }
    Invalidate();
}

void CMMView::EnterFromStart() { EnterViewFromStart(*this); }
void CMMView::EnterFromEnd() { EnterViewFromEnd(*this); }
void CMMView::AddTabGuards() { AddViewTabGuards(*this, *this); }

void CMMView::OnSize(int, int) { Layout(); }

void CMMView::OnPaint(plat::DC& dc) { dc.FillRect(GetClientRect(), m_background); }

void CMMView::OnSetFocus(plat::Window*)
{
    if (CMMViewFrame* f = GetFrame())
        f->SetActiveView(this);
    FocusCurrentFieldOnly();
}

bool CMMView::OnKeyDown(int virtualKey, bool, bool control, bool alt)
{
    if (virtualKey == plat::Key::Tab && control && !alt)
        return false; // left to the frame
    if (!alt)
        return false;
    return HandleViewAltKey(*this, *this, virtualKey);
}

// --- CMMMenuButtonField ----------------------------------------------------------------

CMMMenuButtonField::CMMMenuButtonField(CMMBaseView* view, const plat::Rect& rect, const CStr& text, uint32_t controlId,
                                       uint32_t commandId)
    : CMMButtonField(view, rect, WS_CHILD_STYLE | WS_VISIBLE_STYLE, text, controlId, 0), m_commandId(commandId)
{
}

void CMMMenuButtonField::OnClicked()
{
    plat::Window* main = CLogger::MainWindow();
    if (auto* frame = dynamic_cast<plat::MainFrame*>(main))
        frame->PostCommand(static_cast<int>(m_commandId));
    else if (main)
        main->Post(WM_COMMAND_MSG, m_commandId, 0);
}

// --- CStatusButtonView ----------------------------------------------------------------

CStatusButtonView::CStatusButtonView(CMMViewFrame* frame, const plat::Rect& rect, uint32_t commandBase,
                                     const SStatusButton* entries, int count, int alignment)
    : CMMView(frame, plat::Rect{0, 0, rect.right, 3 * GetDialogTextMetrics().height}, 0)
{
    const plat::TextMetrics& tm = GetDialogTextMetrics();
    if (entries && count > 0)
        m_entries.assign(entries, entries + count);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const SStatusButton& e = m_entries[i];
        const CStr text(static_cast<int>(e.textId));
        plat::Size extent{};
        {
            plat::Image image(4, 4);
            plat::DC dc(image);
            dc.SetFont(GetDialogFont());
            extent = dc.GetTextExtent(text.Text());
        }
        const uint32_t command = e.commandId ? e.commandId : commandBase + e.number;
        auto* button = new CMMMenuButtonField(this, plat::Rect::FromSize(0, 0, extent.cx + 8, extent.cy + 8), text,
                                              600 + static_cast<uint32_t>(i), command);
        AddChild(button, alignment);
    }
    m_preferredWidth = 115 * tm.aveCharWidth;
    m_preferredHeight = 3 * (tm.height + tm.externalLeading);
}

void CStatusButtonView::OnSize(int cx, int cy)
{
    if (cx < m_preferredWidth && IsCreated()) {
        plat::Rect r = GetRect();
        r.right = r.left + m_preferredWidth;
        Move(r);
        return; // the move brings the layout with it
    }
    CMMView::OnSize(cx, cy);
}
