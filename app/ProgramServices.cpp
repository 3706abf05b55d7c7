#include "app/ProgramServices.h"

#include "files/CFileSelector.h"
#include "files/FileSelectorSettings.h"
#include "instrument/AnalyzerUnitSystem.h"
#include "instrument/CInstrumentSystemBase.h"
#include "reports/CRSysView.h"
#include "scripts/CScrAnalysisCondEditor.h"
#include "servicetests/ServiceTestReports.h"

namespace program_services {

bool RunReportSaveDialog(CFileSelector& selector, const CFileSpec&) { return selector.Run(); }

bool RunScriptEditorDialog(CFileSelector& selector, plat::Window*) { return selector.Run(); }

// Open (settings kind 1) or save (kind 2) of a calibration file.
bool ChooseCalibrationFile(bool save, const CStr& title, const CFileSpec& proposed, CFileSpec& chosen)
{
    FileSelectorSettings settings = GetFileSelectorSettings(save ? 2 : 1);
    settings.SetTitle(title);
    settings.mustExist = save ? 0 : 1;
    CFileSelector selector(settings, proposed.GetFullPath(), nullptr, 0);
    if (!selector.Run())
        return false;
    const CStr file = selector.GetFirstSelectedFile();
    if (file.IsEmpty())
        return false;
    chosen = CFileSpec(file);
    return true;
}

} // namespace program_services

void InstallProgramServices()
{
    CRSysView::SetSaveDialogRunner(&program_services::RunReportSaveDialog);
    SetScrEditorFileDialog(&program_services::RunScriptEditorDialog);
    CInstrumentSystemBase::SetCalibrationFileChooser(&program_services::ChooseCalibrationFile);
    InstallAnalyzerUnitSystem();
    InstallServiceTestReports();
}

void RemoveProgramServices()
{
    RemoveServiceTestReports();
    RemoveAnalyzerUnitSystem();
    CInstrumentSystemBase::SetCalibrationFileChooser(nullptr);
    SetScrEditorFileDialog(nullptr);
    CRSysView::SetSaveDialogRunner(nullptr);
}
