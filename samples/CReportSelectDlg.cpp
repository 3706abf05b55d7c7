/*
 * Shows the enabled report types of an options object as a check list and carries ticks over to it
 * as they change. OnInitDialog fills the rows from the report list and then widens the dialog to
 * suit the longest name. The rows carry the report-list index as item data, which is how
 * OnCheckToggled gets back from a row to its type. The options object is only pointed to and must
 * outlive the dialog.
 */
#include "samples/CReportSelectDlg.h"

#include <algorithm>

#include "forms/CMMListBoxBase.h"
#include "forms/DialogFont.h"
#include "platform/draw/DC.h"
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
    m_names.clear();
    const CReportListBase& list = m_options->GetReportList();
    for (uint16_t i = 0; i < list.GetCount(); ++i) {
        CReportTypeBase* type = list.GetAt(i);
        if (!type || !type->IsEnabled()) // its program switch is off
            continue;
        const CStr name = type->GetName();
        // Disabled types have no row, so the row number and the list index can differ: with type 1
        // of 0, 1 and 2 disabled, rows 0 and 1 carry the indices 0 and 2.
        const int item = m_list->AddItemWithData(name, i, false);
        if (item >= 0) {
            m_list->SetCheck(item, m_options->IsSelectedAt(i) ? 1 : 0);
            m_names.push_back(name);
        }
    }
    FitLongestName();
    return answer;
}

int CReportSelectDlg::WideningFor(int nameWidth, int listWidth)
{
    // A name of 300 pixels in a list 250 wide gives 300 + 30 - 250 = 80. A name of 900 would give
    // 680 and is held at 600.
    return std::min(nameWidth + 30 - listWidth, MaxWidening);
}

int CReportSelectDlg::GapGrowth(int a)
{
    if (a <= 5)
        return 0;
    if (a <= 7)
        return 2;
    if (a <= 9)
        return 4;
    return 6;
}

int CReportSelectDlg::FitLongestName()
{
    if (!m_list || !m_list->IsCreated() || m_names.empty())
        return 0;
    // Length is compared in characters, and the first of equally long names is kept. Only that one
    // is measured in pixels.
    const CStr* longest = &m_names.front();
    for (const CStr& name : m_names)
        if (name.GetLength() > longest->GetLength())
            longest = &name;
    plat::Image surface(1, 1);
    plat::DC dc(surface);
    dc.SetFont(GetDialogFont());
    const plat::Rect listRect = m_list->GetRect();
    const int a = WideningFor(dc.GetTextExtent(longest->Text()).cx, listRect.Width());
    if (a <= 0)
        return 0;
    m_list->Move({listRect.left, listRect.top, listRect.right + a, listRect.bottom});
    const plat::Rect dialogRect = GetRect();
    Move({dialogRect.left, dialogRect.top, dialogRect.right + a, dialogRect.bottom});
    plat::Window* ok = GetDlgItem(plat::IDOK);
    plat::Window* cancel = GetDlgItem(plat::IDCANCEL);
    if (ok && cancel) {
        const int g = GapGrowth(a);
        const plat::Rect o = ok->GetRect(), c = cancel->GetRect();
        // The two shifts differ by g, so the gap grows by g while the pair stays about centred.
        // For a = 80 and g = 6, OK moves by 37 and Cancel by 43.
        const int dOk = (a - g) / 2, dCancel = (a + g) / 2;
        ok->Move({o.left + dOk, o.top, o.right + dOk, o.bottom});
        cancel->Move({c.left + dCancel, c.top, c.right + dCancel, c.bottom});
    }
    return a;
}

int CReportSelectDlg::OnCheckToggled(zEvent*)
{
    // Every row whose tick differs from the options' selection of its
    // report type brings the options in line (the toggled row is one).
    const CReportListBase& list = m_options->GetReportList();
    for (int item = 0; item < m_list->GetCount(); ++item) {
        const uint32_t index = m_list->GetItemData(item);
        if (index >= list.GetCount())
            continue;
        CReportTypeBase* type = list.GetAt(uint16_t(index));
        if (!type)
            continue;
        const bool checked = m_list->IsItemChecked(item);
        // When SelectReport refuses because 30 reports are selected, the row stays ticked without
        // being selected. It still differs at the next toggle and is then tried again.
        if (checked == m_options->IsSelectedAt(uint16_t(index)))
            continue;
        if (checked)
            m_options->SelectReport(type->GetKindCode());
        else
            m_options->DeselectReport(type->GetKindCode());
    }
    return 0;
}
