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
    if (auto* data = dynamic_cast<CScrRptData*>(m_report)) {
        for (uint16_t i = 0; i < data->GetItemCount(); ++i)
            list.InsertString(i, data->GetItemAt(i)->GetName());
    } else if (m_report) {
        list.InsertString(0, m_report->GetName());
    }
    list.SetCurSel(selection, false);
    return list.GetCount();
}

void CScrRptDataView::ShowItem(CMMListBoxField& list, plat::Window* pane)
{
    auto* report = dynamic_cast<CScrRptData*>(m_report);
    if (!report) {
        CloseItemView();
        return;
    }
    const int selection = list.GetCurSel();
    if (selection < 0 || selection >= report->GetItemCount() || !m_definitions || !m_data)
        return;
    const CScrRecordingSet* definition = m_definitions->Find(report->m_recordingName);
    if (!definition)
        return;
    CloseItemView();
    std::shared_ptr<CSampleBase> sample = m_sample.lock();
    m_pane = pane;
    CScrCollTableData& table = m_data->GetTable(m_definitions->IndexOf(report->m_recordingName));
    plat::Window* view = report->GetItemAt(uint16_t(selection))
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
