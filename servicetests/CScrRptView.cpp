/*
 * Shows one item of a script report at a time as a view placed over a pane. FillItemList puts the
 * choices into the list, ShowItem turns the list's selection into a view created by that report
 * item, and ResizeItemView fits the view to the pane last used by ShowItem. The view is owned here
 * and goes away when another item is shown or this object is destroyed.
 */
#include "servicetests/CScrRptView.h"

#include "forms/CMMListBoxBase.h"
#include "platform/window/Window.h"
#include "samples/CSampleBase.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrRecordingSets.h"
#include "servicetests/CScrRpt.h"

CScrRptDataView::CScrRptDataView(CScrRpt* report, plat::Window* parent, const plat::Rect&,
                                 const CScrRecordingSets* definitions, CScrCollectedData* data,
                                 std::weak_ptr<CSampleBase> sample)
    : m_report(report), m_parent(parent), m_definitions(definitions), m_data(data), m_sample(std::move(sample))
{
}

CScrRptDataView::~CScrRptDataView() { CloseItemView(); }

int CScrRptDataView::FillItemList(CMMListBoxField& list, int selection)
{
    list.ResetContent();
    // A log report is listed as one row under its own name; without a report the list stays empty.
    if (m_report && m_report->GetReportKind() != CScrRpt::LogReport) {
        for (uint16_t i = 0; i < m_report->GetViewItemCount(); ++i)
            list.InsertString(i, m_report->GetViewItem(i)->GetName());
    } else if (m_report) {
        list.InsertString(0, m_report->GetName());
    }
    list.SetCurSel(selection, false);
    return list.GetCount();
}

void CScrRptDataView::ShowItem(CMMListBoxField& list, plat::Window* pane)
{
    CScrRpt* report = m_report;
    if (!report || report->GetViewItemCount() == 0) {
        CloseItemView();
        return;
    }
    const int selection = list.GetCurSel();
    // A selection outside the items, or missing data, returns here and leaves the current view
    // open.
    if (selection < 0 || selection >= report->GetViewItemCount() || !m_definitions || !m_data)
        return;
    const CScrRecordingSet* definition = report->GetViewRecording(m_definitions);
    if (!definition)
        return;
    CloseItemView();
    // The locked pointer keeps the sample alive while the view is created; an expired sample gives
    // a null log.
    std::shared_ptr<CSampleBase> sample = m_sample.lock();
    m_pane = pane;
    CScrCollTableData& table = m_data->GetTable(m_definitions->IndexOf(definition->GetName()));
    plat::Window* view = report->GetViewItem(uint16_t(selection))
                             ->CreateView(m_parent, pane, plat::Rect(), definition, &table,
                                          sample ? sample->GetSampleLog() : nullptr);
    m_itemView.reset(view);
}

void CScrRptDataView::CloseItemView()
{
    if (m_itemView && m_itemView->IsCreated())
        m_itemView->Destroy();
    m_itemView.reset();
}

void CScrRptDataView::ResizeItemView()
{
    if (m_itemView && m_itemView->IsCreated() && m_pane && m_pane->IsCreated())
        m_itemView->Move(m_pane->GetClientRect());
}
