#include "servicetests/ServiceTestRuns.h"

#include "files/CFileSubsystem.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "servicetests/CScrScheduleDiagnosticData.h"

namespace service_test_runs {
bool g_installed = false;
} // namespace service_test_runs

void InstallServiceTestRuns() { service_test_runs::g_installed = true; }

void RemoveServiceTestRuns() { service_test_runs::g_installed = false; }

bool ServiceTestRunsInstalled() { return service_test_runs::g_installed; }

bool EditUnitSchedule(CInstrumentSystemBase& system)
{
    const std::shared_ptr<CInstConfigBase> config = system.GetConfiguration();
    CFileManager* manager = CFileSubsystem::AppFileManager();
    if (!config || !manager)
        return false;
    CScrScheduleDiagnosticData schedule(manager, config->GetFile(CInstConfigBase::FileSchedule), config);
    schedule.Open();
    if (!schedule.Edit(nullptr))
        return false;
    return schedule.Save();
}
