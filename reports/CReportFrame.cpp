#include "reports/CReportFrame.h"

#include "app/CMainFrameBase.h"
#include "reports/CReportModel.h"

CReportFrame::CReportFrame() = default;

CReportFrame::~CReportFrame()
{
    if (m_main)
        m_main->RemoveReportFrame(this);
}

bool CReportFrame::Create(CMainFrameBase* frame, std::shared_ptr<CReportModel> model)
{
    if (!frame || !model || !MdiChild::Create(frame, u""))
        return false;
    m_main = frame;
    m_model = std::move(model);
    m_main->AddReportFrame(this);
    return true;
}

void CReportFrame::SetFilePath(const CStr& path)
{
    m_path = path;
    SetCaption(path.Text());
}

void CReportFrame::OnFinalDestroy()
{
    if (m_main)
        m_main->RemoveReportFrame(this);
    m_main = nullptr;
    delete this;
}
