#pragma once
// The controller of a unit's service tests (kinds 0 and 2) or of its
// scheduled diagnostics (kind 3), as the unit's instrument system sees it:
// made for the system with the unit's script transport, instrument log,
// a view maker, a kind and a descriptor (the kind's own when none is
// given); it answers its wizard handler. The tests and their windows are
// built with the service-test subsystem; until then a controller only
// reserves its menu command.

#include <cstdint>
#include <functional>
#include <memory>

#include "instrument/CInstrumentControllerBase.h"
#include "platform/window/Geometry.h"
#include "servicetests/CScrScheduleDiagnosticData.h"

class CInstLog;
class CInstrumentSystemBase;
class CInstrumentSystemFrame;
class CMMFrameInterface;
class CScrCommTransport;
class CWizzardHandler;

class CServiceTestController : public CInstrumentControllerBase {
public:
    enum Kind : int { KindServiceTests = 0, KindCalibrationTests = 1, KindUserTests = 2, KindScheduled = 3 };
    // Makes a view for a system inside a frame at a rectangle.
    using ViewMaker =
        std::function<CMMFrameInterface*(CInstrumentSystemBase* system, CInstrumentSystemFrame* frame, const plat::Rect& rect)>;

    // The descriptor a kind takes when the caller gives none: command offset
    // 7 for kind 0, 13 for kind 1, 12 for kind 2 and 65535 for kind 3.
    static SControllerDescriptor DefaultDescriptor(int kind);

    CServiceTestController(CInstrumentSystemBase* system, CScrCommTransport* transport,
                           std::shared_ptr<CInstLog> log, ViewMaker viewMaker, int kind,
                           const SControllerDescriptor* descriptor, std::shared_ptr<CInstConfigBase> config);
    ~CServiceTestController() override;

    int GetKind() const { return m_kind; }
    // The wizard handler of the controller's frame (none until the service
    // tests exist).
    CWizzardHandler* GetWizard() const { return GetWizardHandler(); }
    CInstrumentSystemBase* GetSystem() const { return m_system; }
    CScrCommTransport* GetTransport() const { return m_transport; }

private:
    CInstrumentSystemBase* m_system;
    CScrCommTransport* m_transport;
    std::shared_ptr<CInstLog> m_log;
    ViewMaker m_viewMaker;
    int m_kind;
};

// The scheduled diagnostics' wizard (its steps come with the service tests).
class CSchedDiagWizard {
public:
    virtual ~CSchedDiagWizard() = default;
};

