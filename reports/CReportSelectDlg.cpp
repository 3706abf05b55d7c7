/*
 * Fills a check list with the enabled report types and passes each toggle on to the options object
 * at once, so there is no separate step that applies the choice. The options pointer is used
 * without a test and must outlive the dialog.
 */
#include "reports/CReportSelectDlg.h"

#include "forms/CMMListBoxBase.h"
#include "reports/CReportTypeBase.h"
#include "samples/CReportOptionsBase.h"

CReportSelectDlg::CReportSelectDlg(plat::Window* parent, CReportOptionsBase* options)
    : CMMFormDialog(parent, TemplateId), m_options(options)
{
    m_list = new CMMCheckListBoxField(ListId);
    AddField(m_list);
    m_list->SubscribeCheckToggled(this, &CReportSelectDlg::OnCheckToggled, ListId);
}

bool CReportSelectDlg::OnInitDialog()
{
    const bool answer = CMMFormDialog::OnInitDialog();
    const CReportListBase& list = m_options->GetReportList();
    for (uint16_t i = 0; i < list.GetCount(); ++i) {
        CReportTypeBase* type = list.GetAt(i);
        if (!type || !type->IsEnabled())
            continue;
        // The item keeps the type's index in the report list, because skipped types shift the
        // rows: if type 1 is disabled, type 2 stands in row 1 with data 2.
        const int item = m_list->AddItemWithData(type->GetName(), i, false);
        if (item >= 0)
            m_list->SetCheck(item, m_options->IsSelectedAt(i) ? 1 : 0);
    }
    return answer;
}

int CReportSelectDlg::OnCheckToggled(zEvent*)
{
    const int item = m_list->GetCurSel();
    if (item < 0)
        return 0;
    CReportTypeBase* type = m_options->GetReportList().GetAt(uint16_t(m_list->GetItemData(item)));
    if (!type)
        return 0;
    if (m_list->IsItemChecked(item))
        m_options->SelectReport(type->GetKindCode());
    else
        m_options->DeselectReport(type->GetKindCode());
    return 0;
}
