/*
 * Shows one report item at a time in a pane and keeps a log report's table current.
 * CScrRptDataView fills the item list, and ShowItem turns the list's selection into a child window
 * that the view owns until it is replaced or closed. For a log report that window is a
 * CScrRptLogView, which listens to the sample log and refills its table on each notice. Sample and
 * log are held by weak pointers, so an open view does not keep them alive.
 */
#include "scripts/CScrRptView.h"

#include "forms/CMMListBoxBase.h"
#include "platform/window/Window.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"
#include "reports/CReportTypeWin.h"
#include "samples/CSampleBase.h"
#include "scripts/CScrCollectedData.h"
#include "scripts/CScrRecordingSets.h"
#include "scripts/CScrRpt.h"

// Report, parent, definitions and data are borrowed and must stay valid while the view is in use.
// The rectangle is ignored, since PaneArea works out the place from the pane.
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
    // Tested first because a log report has a single view, whatever the list's selection is.
    if (auto* log = dynamic_cast<CScrRptLog*>(report)) {
        CloseItemView();
        m_pane = pane;
        m_itemView = log->CreateLogView(m_parent, pane, PaneArea(), m_sample);
        return;
    }
    if (!report || report->GetViewItemCount() == 0) {
        CloseItemView();
        return;
    }
    // A bad selection or missing data leaves the present view on screen, whereas a report without
    // items closes it.
    const int selection = list.GetCurSel();
    if (selection < 0 || selection >= report->GetViewItemCount() || !m_definitions || !m_data)
        return;
    const CScrRecordingSet* definition = report->GetViewRecording(m_definitions);
    if (!definition)
        return;
    // The old view goes only after the checks have passed, and before the new one is created in
    // the same place.
    CloseItemView();
    std::shared_ptr<CSampleBase> sample = m_sample.lock();
    m_pane = pane;
    // The table is found by the definition's position among the recording sets, so both must keep
    // the same order.
    CScrCollTableData& table = m_data->GetTable(m_definitions->IndexOf(definition->GetName()));
    plat::Window* view = report->GetViewItem(uint16_t(selection))
                             ->CreateView(m_parent, pane, PaneArea(), definition, &table,
                                          sample ? sample->GetSampleLog() : nullptr);
    // Takes ownership. An item without a live view answers null, and the pane then stays empty.
    m_itemView.reset(view);
}

void CScrRptDataView::CloseItemView()
{
    // Destroyed while the object is still complete; from a base destructor, the overrides of the
    // derived view would no longer be reached.
    if (m_itemView && m_itemView->IsCreated())
        m_itemView->Destroy();
    m_itemView.reset();
}

// The pane's place among the parent's children, where the item view goes
// (its client rectangle would put the view at the parent's corner, beside
// the pane).
plat::Rect CScrRptDataView::PaneArea() const
{
    if (!m_pane || !m_pane->IsCreated())
        return {};
    return m_pane->GetParent() == m_parent ? m_pane->GetRect() : m_pane->GetClientRect();
}

void CScrRptDataView::ResizeItemView()
{
    if (m_itemView && m_itemView->IsCreated() && m_pane && m_pane->IsCreated())
        m_itemView->Move(PaneArea());
}

// --- the log report's view ------------------------------------------------------------------------

namespace NScrLogView {
constexpr int ViewId = 7456;
} // namespace NScrLogView

CScrRptLogView::CScrRptLogView(const CStr& reportName, std::weak_ptr<CSampleBase> sample)
    : m_model(std::make_unique<CReportModel>()), m_sample(std::move(sample))
{
    m_model->SetTitle(CStr(u"SVT Log Report Model"));
    m_type = m_model->AddReport(reportName);
    // Without a live sample, a log or a report type there is no table, and OnLogChanged then does
    // nothing.
    if (std::shared_ptr<CSampleBase> owner = m_sample.lock())
        if (std::shared_ptr<CSampleLog> log = owner->GetSampleLog(); log && m_type) {
            m_log = log;
            m_table = log->MakeLogTable(m_type, nullptr, *m_model);
        }
}

CScrRptLogView::~CScrRptLogView()
{
    // Listening ends first, so the log cannot call a view that is being taken apart. The report
    // window is destroyed while the model it shows still exists.
    StopListening();
    if (m_window && m_window->IsCreated())
        m_window->Destroy();
}

bool CScrRptLogView::Create(plat::Window* parent, plat::Window* pane, const plat::Rect& rect)
{
    // An empty rectangle stands for the pane's whole client area.
    plat::Rect area = rect;
    if (area.IsEmpty() && pane && pane->IsCreated())
        area = pane->GetClientRect();
    if (!CreateChild(parent ? parent : pane, NScrLogView::ViewId, area))
        return false;
    m_window = std::make_unique<CReportTypeWin>(2);
    if (m_type)
        m_window->AttachTo(m_type);
    m_window->CreateTypeWindow(m_type ? m_type->GetTitle() : CStr(), GetClientRect(), this);
    if (std::shared_ptr<CSampleLog> log = m_log.lock())
        log->AddListener(this);
    // The listener hears of later changes only, so entries already in the log are filled in here.
    OnLogChanged();
    return true;
}

void CScrRptLogView::OnLogChanged()
{
    std::shared_ptr<CSampleLog> log = m_log.lock();
    // The log may outlive its sample; once the sample has gone, the table is no longer refilled.
    // An empty log leaves the table and the refresh count alone.
    if (m_sample.expired() || !log || log->GetEntries().empty() || !m_table)
        return;
    log->FillLogTable(*m_table);
    ++m_refreshes;
    if (m_window && m_window->IsCreated()) {
        m_window->Relayout();
        m_window->Invalidate();
    }
}

void CScrRptLogView::OnSize(int cx, int cy)
{
    plat::Window::OnSize(cx, cy);
    // A size message can arrive before Create has made the report window.
    if (m_window && m_window->IsCreated())
        m_window->Move({0, 0, cx, cy});
}

void CScrRptLogView::StopListening()
{
    if (std::shared_ptr<CSampleLog> log = m_log.lock())
        log->RemoveListener(this);
    // Clearing the pointer makes a second call harmless, as both OnDestroy and the destructor come
    // here.
    m_log.reset();
}

void CScrRptLogView::OnDestroy()
{
    StopListening();
    plat::Window::OnDestroy();
}

std::unique_ptr<plat::Window> CScrRptLog::CreateLogView(plat::Window* parent, plat::Window* pane,
                                                        const plat::Rect& rect, std::weak_ptr<CSampleBase> sample)
{
    auto view = std::make_unique<CScrRptLogView>(m_name, std::move(sample));
    if (!view->Create(parent, pane, rect))
        return nullptr;
    return view;
}
