/*
 * Fills two slots of the container's services, one telling whether a document is a script report
 * type and one running its scripts, so that the container reaches the script reports through these
 * callbacks alone.
 */
#include "userreports/ScriptReportServices.h"

#include "app/CMainFrameBase.h"
#include "forms/CContainer.h"
#include "reports/OpenScriptReport.h"
#include "userreports/CUDRType.h"

void InstallScriptReports()
{
    SContainerServices& services = CContainer::Services();
    services.isScriptReportType = [](CCoordSubset* document) {
        return dynamic_cast<NStaticChemi::CUDRType*>(document) != nullptr;
    };
    services.runScriptReports = [](CCoordSubset* document, const CFileSpec&) {
        if (auto* type = dynamic_cast<NStaticChemi::CUDRType*>(document))
            OpenScriptReportResults(CMainFrameBase::Get(), type->GetScriptReport());
    };
    NStaticChemi::RegisterUDRTypeMetaTypes();
}

void RemoveScriptReports()
{
    SContainerServices& services = CContainer::Services();
    // The meta types registered by InstallScriptReports stay registered; only the callbacks are
    // cleared.
    services.isScriptReportType = nullptr;
    services.runScriptReports = nullptr;
}
