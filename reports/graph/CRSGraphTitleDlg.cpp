#include "reports/graph/CRSGraphTitleDlg.h"

#include "reports/graph/GraphDialogHooks.h"

CRSGraphTitleDlg::CRSGraphTitleDlg(CReportTextData& title)
    : plat::Dialog(TemplateId), m_text(title.GetText().Text()), m_font(title.GetFont()), m_title(title)
{
}

bool CRSGraphTitleDlg::OnInitDialog()
{
    if (plat::Window* e = GetDlgItem(TitleEdit))
        e->SetText(m_text);
    if (GraphDialogShownHook())
        GraphDialogShownHook()(*this);
    return true;
}

bool CRSGraphTitleDlg::OnCommand(int id, int code, plat::Window* ctrl)
{
    if (id == FontButton && code == plat::Notify::Clicked) {
        if (GraphEditItemFont())
            GraphEditItemFont()(m_font, this, 0);
        return true;
    }
    return plat::Dialog::OnCommand(id, code, ctrl);
}

void CRSGraphTitleDlg::OnOK()
{
    if (plat::Window* e = GetDlgItem(TitleEdit))
        m_text = e->GetText();
    m_title.SetText(CStr(m_text));
    m_title.SetFont(m_font);
    plat::Dialog::OnOK();
}
