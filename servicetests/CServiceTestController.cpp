#include "servicetests/CServiceTestController.h"

#include "app/CInstLog.h"
#include "instrument/CInstConfigBase.h"

SControllerDescriptor CServiceTestController::DefaultDescriptor(int kind)
{
    SControllerDescriptor d;
    switch (kind) {
    case KindServiceTests: d.commandOffset = 7; break;
    case KindCalibrationTests: d.commandOffset = 13; break;
    case KindUserTests: d.commandOffset = 12; break;
    default: d.commandOffset = 65535; break;
    }
    d.placementKey = CStr(kind == KindScheduled ? u"ScheduledDiagnostics" : u"ServiceTests");
    return d;
}

CServiceTestController::CServiceTestController(CInstrumentSystemBase* system, CScrCommTransport* transport,
                                               std::shared_ptr<CInstLog> log, ViewMaker viewMaker, int kind,
                                               const SControllerDescriptor* descriptor,
                                               std::shared_ptr<CInstConfigBase> config)
    : CInstrumentControllerBase(std::move(config), descriptor ? *descriptor : DefaultDescriptor(kind), false),
      m_system(system), m_transport(transport), m_log(std::move(log)), m_viewMaker(std::move(viewMaker)), m_kind(kind)
{
    // The scheduled diagnostics have no menu command of their own.
    if (kind != KindScheduled)
        RegisterCommand();
}

CServiceTestController::~CServiceTestController() = default;
