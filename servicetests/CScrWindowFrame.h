#pragma once
// The script window of a service-test controller: the wizard's pages (the
// wizard, the unit status, the manual control), the wizard header with its
// prompt buttons, the button bar and the script progress strip.

#include <memory>

#include "instrument/wizard/CWizardFrameBase.h"
#include "servicetests/CScrWndStatus.h"

class CServiceTestController;
class CScrCommTransport;

class CScrWindowFrame : public CWizardFrameBase {
public:
    static constexpr int TextWizardPage = 2171, TextStatusPage = 2173, TextManualPage = 2174;
    CScrWindowFrame(CServiceTestController* controller);
    ~CScrWindowFrame() override;

    bool OnCreated() override;
    void OnDestroying() override;
    CWizardHeaderViewBase* CreateHeaderView() override;
    CMMFrameInterface* CreatePageView(int index) override;
    int RequiredClientHeight() override { return 565; }
    int RequiredClientWidth() override { return 800; }

    CScrWndStatus& GetStatus() { return *m_status; }
    CServiceTestController* GetServiceController() const { return m_serviceController; }
    void ForgetController() { m_serviceController = nullptr; }

private:
    CServiceTestController* m_serviceController;
    uint32_t m_foreColor = 0;
    uint32_t m_backColor = 0xFFFFFF;
    std::unique_ptr<CScrWndStatus> m_status;
    CMMFrameInterface* m_page = nullptr;
};
