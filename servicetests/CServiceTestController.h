#pragma once
// The controller of a unit's service tests of one kind (0 service test,
// 1 degas service test, 2 user diagnostics, 3 scheduled diagnostics): it
// owns the unit-relative menu command (c + 7, 13, 12; none for kind 3),
// decides whether the command is enabled, owns the kind's wizard and opens
// the script window frame (CScrWindowFrame) when the command is chosen.

#include <cstdint>
#include <functional>
#include <memory>

#include "instrument/CInstrumentControllerBase.h"
#include "platform/window/Geometry.h"
#include "servicetests/CScrScheduleDiagnosticData.h"
#include "servicetests/CServiceTestWizard.h"

class CInstLog;
class CInstrumentSystemBase;
class CInstrumentSystemFrame;
class CMMFrameInterface;
class CScrCommTransport;
class CWizardHeader;
class CWizardFrameBase;
class CWizzardHandler;

class CServiceTestController : public CInstrumentControllerBase {
public:
    enum Kind : int { KindServiceTests = 0, KindCalibrationTests = 1, KindUserTests = 2, KindScheduled = 3 };
    // Makes a view for a system inside a frame at a rectangle (the unit's
    // manual-control view).
    using ViewMaker =
        std::function<CMMFrameInterface*(CInstrumentSystemBase* system, CInstrumentSystemFrame* frame, const plat::Rect& rect)>;
    static constexpr int IconId = 2007;
    static constexpr int TextMinimised = 2639;
    static constexpr int FrameWidth = 800, FrameHeight = 565;
    static constexpr int EditScheduleOffset = 20;

    // The kind's own record: command offsets 7, 13, 12 and none (65535),
    // the state keys, the captions 2170 (kinds 0, 1) and 2193 (2, 3).
    static SControllerDescriptor DefaultDescriptor(int kind);

    CServiceTestController(CInstrumentSystemBase* system, CScrCommTransport* transport,
                           std::shared_ptr<CInstLog> log, ViewMaker viewMaker, int kind,
                           const SControllerDescriptor* descriptor, std::shared_ptr<CInstConfigBase> config);
    ~CServiceTestController() override;

    int GetKind() const { return m_kind; }
    CWizzardHandler* GetWizard() const { return m_wizard; }
    CServiceTestWizard* GetServiceWizard() const { return m_wizard; }
    CInstrumentSystemBase* GetSystem() const { return m_system; }
    CScrCommTransport* GetTransport() const { return m_transport; }
    const std::shared_ptr<CInstLog>& GetLog() const { return m_log; }
    const ViewMaker& GetViewMaker() const { return m_viewMaker; }
    bool HasScripts() const { return m_scriptsAvailable != 0; }

    // Whether the command may be chosen now.
    bool IsAllowed() const;
    void UpdateMenuItem(int32_t commandId) override;
    CInstrumentSystemFrame* MakeFrame() override;
    // The wizard header of a frame, handed to the wizard.
    CWizardHeader* CreateWizardHeader(CWizardFrameBase* frame);
    // Opens (or raises) the frame, unless the command is refused (1994).
    void Open();
    // Remembers the manual-control tab (values below 0 ignored).
    void SetManualTab(int tab)
    {
        if (tab >= 0)
            m_manualTab = tab;
    }
    int GetManualTab() const { return m_manualTab; }

private:
    CInstrumentSystemBase* m_system;
    CScrCommTransport* m_transport;
    std::shared_ptr<CInstLog> m_log;
    ViewMaker m_viewMaker;
    int32_t m_manualTab = 0;
    int m_kind;
    uint8_t m_scriptsAvailable = 0;
    CServiceTestWizard* m_wizard = nullptr; // owned by the controller base (kind 3: here)
    std::unique_ptr<CServiceTestWizard> m_ownedWizard;
};

// Adds a service-test controller of the kind to the unit's system (a null
// descriptor takes the kind's own) and registers the unit's service
// commands; kind 3 becomes the system's scheduled-diagnostics controller.
CServiceTestController* AddServiceTestController(CInstrumentSystemBase& system, CServiceTestController::ViewMaker viewMaker,
                                                 int kind, CScrCommTransport* transport,
                                                 const SControllerDescriptor* descriptor);
