/*
 * Connects the script-defined reports to the program through callbacks in the container services,
 * an opener on the report type and a kernel folder for the DFT models. Removing clears those hooks
 * and the model list, but does not take back the deferred meta type registration.
 */
#include "chemisorption/ScriptReportServices.h"

#include "foundation/NMeta.h"
#include "services/CDefaults.h"
#include "services/IMainFrame.h"
#include "forms/CContainer.h"
#include "numeric/DFTModelChoice.h"
#include "reports/OpenScriptReport.h"
#include "chemisorption/editors/CUDRChemiInteractiveEdit.h"
#include "chemisorption/reports/CUDRType.h"

CStr KernelFolder()
{
    const CDefaults* defaults = CDefaults::Get();
    // Without program defaults the folder is empty, not a relative "kernels/".
    return defaults ? CStr(defaults->GetProgramFolder().Text() + u"kernels/") : CStr();
}

void InstallScriptReports()
{
    SContainerServices& services = CContainer::Services();
    services.isScriptReportType = [](CCoordSubset* document) {
        return dynamic_cast<NStaticChemi::CUDRType*>(document) != nullptr;
    };
    services.runScriptReports = [](CCoordSubset* document, const CFileSpec&) {
        // The runner checks the type again for itself, so a document of another class is ignored.
        if (auto* type = dynamic_cast<NStaticChemi::CUDRType*>(document))
            OpenScriptReportResults(IMainFrame::Get(), type->GetScriptReport());
    };
    NStaticChemi::CUDRType::SetInteractiveOpener(&NStaticChemi::OpenUDRChemiInteractiveEdit);
    NMeta::DeferMetaTypeRegistration(&NStaticChemi::RegisterUDRTypeMetaTypes);
    CDFTModelList& models = CDFTModelList::Instance();
    // Clearing first makes a repeated install start from an empty model list.
    models.RemoveAll();
    models.AddKernelFolderOnFirstUse(KernelFolder());
}

void RemoveScriptReports()
{
    SContainerServices& services = CContainer::Services();
    services.isScriptReportType = nullptr;
    services.runScriptReports = nullptr;
    NStaticChemi::CUDRType::SetInteractiveOpener(nullptr);
    CDFTModelList::Instance().RemoveAll();
}
