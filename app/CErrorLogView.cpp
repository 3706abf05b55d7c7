/*
 * Shows log lines in a list box that fills the form, drops the oldest as new ones arrive, and
 * tells the owning frame when the view is going away.
 */
#include "app/CErrorLogView.h"

#include "app/CErrorLogFrame.h"

CErrorLogView::CErrorLogView(CErrorLogFrame* frame)
    : CMMFormView(frame, TemplateId, {}, true), m_list(new CMMListBoxField(ListId))
{
    AddField(m_list);
    AttachFields();
}

CErrorLogView::~CErrorLogView() = default;

void CErrorLogView::AddLine(const CStr& line)
{
    // With 101 lines two are deleted and the new one makes 100; the next call finds 100, deletes
    // nothing and makes 101.
    if (m_list->IsCreated() && m_list->GetCount() > MaxLines)
        while (m_list->GetCount() > MaxLines - 1)
            m_list->DeleteString(0);
    const int index = m_list->AddString(line);
    if (index >= 0)
        m_list->SetCurSel(index, true);
}

int CErrorLogView::GetLineCount() { return m_list->GetCount(); }

CStr CErrorLogView::GetLine(int index) { return m_list->GetItemText(index); }

void CErrorLogView::OnViewSized(int cx, int cy)
{
    // The list fills the view.
    if (m_list->IsCreated())
        m_list->Move({0, 0, cx, cy});
}

void CErrorLogView::OnViewDestroying()
{
    if (auto* frame = dynamic_cast<CErrorLogFrame*>(GetFrame()))
        frame->OnViewDestroyed(this);
}
