/*
 * Shows the model's report types in a list and passes the user's choices on to the report frame.
 * RefreshList fills the rows, each carrying a pointer to its report type; SelectedReports turns
 * the selected rows back into those pointers for showing, hiding and deleting. Buttons arrive
 * through OnCommand, the double click and the Delete key through the small list class, and both
 * ways lead to the same methods.
 */
#include "reports/CTBRptSel.h"

#include <algorithm>

#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "reports/CReportFrame.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace {
// The list of report types: a double click shows, Delete deletes.
class CRptSelList : public plat::ListView {
public:
    explicit CRptSelList(CTBRptSel* bar) : m_bar(bar) {}
    void OnItemClick(int, int button, bool doubleClick) override
    {
        if (doubleClick && button == 1)
            m_bar->ShowSelected();
    }
    bool OnKeyDown(int vk, bool shift, bool control, bool alt) override
    {
        if (vk == plat::Key::Delete) {
            m_bar->DeleteSelected();
            return true;
        }
        return plat::ListView::OnKeyDown(vk, shift, control, alt);
    }

private:
    // Not owned; the bar owns this list and so outlives it.
    CTBRptSel* m_bar;
};
} // namespace

CTBRptSel::CTBRptSel(CReportFrame* frame, CReportModel* model)
    : plat::FormView(TemplateId), m_frame(frame), m_model(model)
{
}

CTBRptSel::~CTBRptSel()
{
    // The list is attached to a control of this form and points back to the bar, so it goes before
    // the window does.
    m_list.reset();
    Destroy();
}

bool CTBRptSel::CreateToolbar(plat::Window* parent)
{
    if (!Create(parent, TemplateId))
        return false;
    m_list = std::make_unique<CRptSelList>(this);
    if (m_list->AttachTo(this, List)) {
        m_list->SetMultiSelect(true);
        // The title column starts 14 pixels narrower than the list, but never below zero;
        // RefreshList then fits it to the titles.
        m_list->InsertColumn(0, plat::res::String16(3067), std::max(0, m_list->GetClientRect().Width() - 14));
        m_list->InsertColumn(1, u"V", 0);
        m_list->SetColumnOrder({1, 0}); // "V" first, the titles second
    }
    RefreshList();
    return true;
}

void CTBRptSel::RefreshList()
{
    if (!m_list || !m_list->IsCreated() || !m_model)
        return;
    m_list->DeleteAllItems();
    for (int i = 0; i < m_model->GetReportCount(); ++i) {
        CReportTypeData* type = m_model->GetReport(i);
        const int row = m_list->InsertItem(-1, type->GetTitle().Text());
        // The row keeps a bare pointer, so the list must be filled again whenever a report type is
        // deleted.
        m_list->SetItemData(row, reinterpret_cast<intptr_t>(type));
    }
    // The title column as wide as the widest title and 10 pixels.
    int widest = 0;
    for (int i = 0; i < m_model->GetReportCount(); ++i)
        widest = std::max(widest, m_list->GetTextExtent(m_model->GetReport(i)->GetTitle().Text()).cx);
    m_list->SetColumnWidth(0, widest + 10);
    if (plat::Window* save = GetDlgItem(SaveAsButton))
        save->Enable(m_list->GetItemCount() > 0);
}

std::vector<CReportTypeData*> CTBRptSel::SelectedReports() const
{
    std::vector<CReportTypeData*> out;
    if (!m_list)
        return out;
    // The search starts before the first row and ends at a negative answer. The result is a copy,
    // so callers can loop over it while the frame's calls change the list.
    for (int i = m_list->GetNextSelected(-1); i >= 0; i = m_list->GetNextSelected(i))
        out.push_back(reinterpret_cast<CReportTypeData*>(m_list->GetItemData(i)));
    return out;
}

void CTBRptSel::ShowSelected()
{
    const std::vector<CReportTypeData*> selected = SelectedReports();
    for (CReportTypeData* t : selected)
        m_frame->ShowReportType(t);
    // All selected types are shown first; then the topmost of them becomes the current one.
    if (!selected.empty())
        m_frame->SelectReportType(selected.front());
}

void CTBRptSel::DeleteSelected()
{
    // Taken before the question is asked, so what is deleted is what was selected when the command
    // came. An empty selection asks nothing.
    const std::vector<CReportTypeData*> selected = SelectedReports();
    if (selected.empty())
        return;
    plat::Dialog confirm(ConfirmTemplateId);
    if (confirm.DoModal(this) != plat::IDOK)
        return;
    for (CReportTypeData* t : selected)
        m_frame->DeleteReportType(t);
    // The rows of the deleted types still hold their pointers until this call.
    RefreshList();
}

void CTBRptSel::HideSelected()
{
    for (CReportTypeData* t : SelectedReports())
        m_frame->HideReportType(t);
}

bool CTBRptSel::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (code != plat::Notify::Clicked)
        return plat::FormView::OnCommand(id, code, ctrl);
    switch (id) {
    case ShowButton: ShowSelected(); return true;
    case DeleteButton: DeleteSelected(); return true;
    case HideButton: HideSelected(); return true;
    case SaveAsButton: m_frame->OnCommand(CReportFrame::IdFileSaveAs, 0, nullptr); return true;
    case PrintButton: m_frame->OnCommand(CReportFrame::IdFilePrint, 0, nullptr); return true;
    case StylesButton: m_frame->EditDefaultStyles(); return true;
    // Posted rather than called, so the frame closes after this handler has returned and not
    // beneath it.
    case CloseButton: m_frame->Post(CReportFrame::CloseRequest); return true;
    default: return plat::FormView::OnCommand(id, code, ctrl);
    }
}

void CTBRptSel::OnSize(int, int cy)
{
    plat::Window* styles = GetDlgItem(StylesButton);
    plat::Window* close = GetDlgItem(CloseButton);
    if (!styles || !close)
        return;
    const plat::Rect s = styles->GetRect();
    // The limit is the bottom of the styles button plus twice its height: with top 100 and bottom
    // 120 it is 160. In a lower window the close button stays where it is.
    if (cy < 3 * s.bottom - 2 * s.top)
        return;
    const plat::Rect c = close->GetRect();
    // Keeps the button 8 pixels above the lower edge: at cy = 200 a button 20 high runs from 172
    // to 192.
    close->Move({c.left, cy - 8 - c.Height(), c.right, cy - 8});
}
