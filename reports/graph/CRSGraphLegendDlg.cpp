#include "reports/graph/CRSGraphLegendDlg.h"

#include "reports/graph/GraphDialogHooks.h"

CRSGraphLegendDlg::CRSGraphLegendDlg(CReportGraphData& graph)
    : plat::Dialog(TemplateId), m_style(graph.GetLegendStyle()), m_font(graph.GetLegendFont()), m_graph(graph)
{
}

bool CRSGraphLegendDlg::OnInitDialog()
{
    for (int i = 0; i < StyleCount; ++i)
        if (auto* b = GetDlgItemAs<plat::Button>(FirstStyleRadio + i))
            b->SetCheck(i == m_style ? plat::Button::Checked : plat::Button::Unchecked);
    if (GraphDialogShownHook())
        GraphDialogShownHook()(*this);
    return true;
}

bool CRSGraphLegendDlg::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (id == FontButton && code == plat::Notify::Clicked) {
        if (GraphEditItemFont())
            GraphEditItemFont()(m_font, this, 0x100D3);
        return true;
    }
    return plat::Dialog::OnCommand(id, code, ctrl);
}

void CRSGraphLegendDlg::OnOK()
{
    for (int i = 0; i < StyleCount; ++i)
        if (auto* b = GetDlgItemAs<plat::Button>(FirstStyleRadio + i); b && b->GetCheck() == plat::Button::Checked)
            m_style = i;
    m_graph.SetLegendStyle(uint8_t(m_style));
    m_graph.GetLegendFontForEdit() = m_font;
    plat::Dialog::OnOK();
}
