/*
 * Lets the user pick which reports to print. OnInitDialog lists the model's reports and preselects
 * the visible ones, the buttons replace the selection through SelectRowsWhere, and OnOK copies the
 * chosen rows into m_selection.
 */
#include "reports/CRSPrintDlg.h"

#include "foundation/CUserMessage.h"
#include "platform/window/Controls.h"
#include "reports/CRSysView.h"
#include "reports/CReportFrame.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

CRSPrintDlg::CRSPrintDlg(CRSysView* view) : plat::PrintDialog(TemplateId), m_view(view) {}

CRSPrintDlg::~CRSPrintDlg() { m_list.reset(); }

bool CRSPrintDlg::OnInitDialog()
{
    const bool answer = plat::PrintDialog::OnInitDialog();
    m_list = std::make_unique<plat::ListView>();
    if (m_list->AttachTo(this, List)) {
        m_list->SetMultiSelect(true);
        m_list->InsertColumn(0, CStr(3067).Text(), m_list->GetClientRect().Width());
        CReportModel* model = m_view ? m_view->GetModel() : nullptr;
        for (int i = 0; model && i < model->GetReportCount(); ++i) {
            CReportTypeData* type = model->GetReport(i);
            const int row = m_list->InsertItem(-1, type->GetTitle().Text());
            // The row carries a plain pointer to its report, which the selection rules cast back,
            // so the reports must outlive the open dialog.
            m_list->SetItemData(row, reinterpret_cast<intptr_t>(type));
        }
    }
    SelectVisible();
    return answer;
}

// Sets the state of every row, selected or not, so a new rule replaces the earlier selection
// instead of adding to it. The rule is a plain function pointer, so its lambdas cannot capture;
// the view is passed in for that reason.
void CRSPrintDlg::SelectRowsWhere(bool (*wanted)(CRSysView*, CReportTypeData*))
{
    if (!m_list)
        return;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        m_list->SetItemSelected(row, wanted(m_view, reinterpret_cast<CReportTypeData*>(m_list->GetItemData(row))));
}

void CRSPrintDlg::SelectAll()
{
    SelectRowsWhere([](CRSysView*, CReportTypeData*) { return true; });
}

void CRSPrintDlg::ClearSelection()
{
    SelectRowsWhere([](CRSysView*, CReportTypeData*) { return false; });
}

void CRSPrintDlg::SelectVisible()
{
    // Without a view or a frame no row is selected.
    SelectRowsWhere([](CRSysView* view, CReportTypeData* type) {
        return view && view->GetFrame() && view->GetFrame()->IsReportVisible(type) != 0;
    });
}

void CRSPrintDlg::SelectShown()
{
    SelectRowsWhere([](CRSysView* view, CReportTypeData* type) {
        return view && type && view->GetShownReport() == type;
    });
}

bool CRSPrintDlg::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (code == plat::Notify::Clicked) {
        switch (id) {
        case SelectAllButton: SelectAll(); return true;
        case ClearButton: ClearSelection(); return true;
        case VisibleButton: SelectVisible(); return true;
        case ShownButton: SelectShown(); return true;
        default: break;
        }
    }
    return plat::PrintDialog::OnCommand(id, code, ctrl);
}

void CRSPrintDlg::OnOK()
{
    // An empty selection shows a message and keeps the dialog open.
    if (!m_list || m_list->GetSelectedCount() == 0) {
        CUserMessage().ErrorById(3075, this);
        return;
    }
    m_selection.clear();
    // The search starts before the first row at -1 and goes on from the last hit until the answer
    // is negative: with rows 1 and 4 selected, row takes 1, then 4, then ends.
    for (int row = m_list->GetNextSelected(-1); row >= 0; row = m_list->GetNextSelected(row))
        m_selection.emplace_back(row, CStr(m_list->GetItemText(row, 0)));
    // The base handler runs last, when m_selection is complete.
    plat::PrintDialog::OnOK();
}
