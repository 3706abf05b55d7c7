/*
 * Connects the valve editors, the sample information editors and the sample window opener to the
 * scripts subsystem, and runs the unit's schedule dialog. Removal undoes each hook that
 * installation set. The schedule command stands apart: it uses the application's file manager and
 * the unit's configuration, not the installed flag.
 */
#include "servicetests/ServiceTestRuns.h"

#include "files/CFileSubsystem.h"
#include "forms/CMMFormDialog.h"
#include "scripts/CScrSample.h"
#include "scripts/CScrSimpleSampleEditor.h"
#include "servicetests/CScrSmpInfoEditor.h"
#include "servicetests/ScrValveEditors.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "servicetests/CScrScheduleDiagnosticData.h"

namespace service_test_runs {
bool g_installed = false;
} // namespace service_test_runs

void InstallServiceTestRuns()
{
    InstallValveEditors();
    CScrSimpleSampleEditor::SetInformationSubEditorMaker([](CMMBaseView& view, CScrSample& sample) -> CSubEditor* {
        return new CScrSmpInfoSubEditor(&view, sample.GetScriptInformation());
    });
    CScrSimpleSampleEditor::SetInformationPageMaker([](CContainer& container, CScrSample& sample) {
        // False means no page was made: the sample has no script information, or the page's dialog
        // template cannot be measured.
        if (!sample.GetScriptInformation() || !MeasureDialogTemplate(CScrSmpInfoEditor::TemplateId).ok)
            return false;
        new CScrSmpInfoEditor(&sample, &container); // the container owns its pages
        return true;
    });
    SetScriptSampleWindowOpener([](CScrSample& sample) { return sample.OpenWindow(); });
    service_test_runs::g_installed = true;
}

void RemoveServiceTestRuns()
{
    RemoveValveEditors();
    CScrSimpleSampleEditor::SetInformationSubEditorMaker(nullptr);
    CScrSimpleSampleEditor::SetInformationPageMaker(nullptr);
    SetScriptSampleWindowOpener(nullptr);
    service_test_runs::g_installed = false;
}

bool ServiceTestRunsInstalled()
{
    // The flag alone is not enough, as the valve hooks can be removed separately through
    // RemoveValveEditors.
    return service_test_runs::g_installed && NScrSelectValve::HasEditorHook() && NScrSelectValve::HasPromptHook() &&
           NScrSetValves::HasEditorHook();
}

bool EditUnitSchedule(CInstrumentSystemBase& system)
{
    // The local shared pointer keeps the configuration alive while the dialog is open.
    const std::shared_ptr<CInstConfigBase> config = system.GetConfiguration();
    CFileManager* manager = CFileSubsystem::AppFileManager();
    if (!config || !manager)
        return false;
    CScrScheduleDiagnosticData schedule(manager, config->GetFile(CInstConfigBase::FileSchedule), config);
    schedule.Open();
    if (!schedule.Edit(nullptr))
        return false;
    // Reached only after the dialog was accepted, so a cancelled edit writes nothing; a failed
    // write also gives false.
    return schedule.Save();
}
