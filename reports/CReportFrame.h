#pragma once
// The report window on the main frame: an MDI child that shows a report
// model and lists itself with the main frame while it is open.

#include <memory>

#include "foundation/CStr.h"
#include "platform/window/Frame.h"

class CReportModel;
class CMainFrameBase;

class CReportFrame : public plat::MdiChild {
public:
    CReportFrame();
    ~CReportFrame() override;
    bool Create(CMainFrameBase* frame, std::shared_ptr<CReportModel> model);
    void SetFilePath(const CStr& path);
    const CStr& GetFilePath() const { return m_path; }
    void ShowNormal() { Show(); }
    void Layout() {}
    void OnFinalDestroy() override;

private:
    CMainFrameBase* m_main = nullptr;
    std::shared_ptr<CReportModel> m_model;
    CStr m_path;
};
