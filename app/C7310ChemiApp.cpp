#include "app/C7310ChemiApp.h"

#include "foundation/NMeta.h"
#include "app/CMainFrameBase.h"
#include "app/CMaterial.h"
#include "services/COptionKeyNotify.h"
#include "app/ProgramServices.h"
#include "services/RestartRegistration.h"
#include "instrument/CInstInit7310.h"
#include "instrument/CInitStartupType.h"
#include "chemisorption/documents/CChemStatDefaultSample.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/editors/CChemStatSampleInfoEditor.h"
#include "chemisorption/ChemiEditorServices.h"
#include "chemisorption/ChemiOptionSets.h"
#include "chemisorption/editors/CHOAReportEditorChemStat.h"
#include "chemisorption/ChemiReportServices.h"
#include "files/CFileSelector.h"
#include "files/CFileSubsystem.h"
#include "foundation/CBaseUnits.h"
#include "foundation/GlobalFormatters.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/editors/CGasAdsAnalysisCondEditor.h"
#include "gasads/editors/CGasAdsDefSmpInfoEditor.h"
#include "gasads/documents/CGasAdsSample.h"
#include "gasads/editors/CGasAdsSimpleSampleEditor.h"
#include "gasads/editors/CSampleTubeEditor.h"
#include "gasads/reports/SurfaceAreaSelector.h"
#include "gasads/documents/CSampleTube.h"
#include "gasads/GasAdsLinks.h"
#include "instrument/CInstrumentManager.h"
#include "scripts/AddModelName.h"
#include "chemisorption/ScriptReportServices.h"

namespace {
int OnUnitsCommand(zEvent*)
{
    return GetBaseUnits().OnUnitsCommand(CMainFrameBase::Get());
}
} // namespace

CCoordSubset* C7310ChemiApp::CreateDefaultSample(CFileManager* manager, const CFileSpec& file, int mode)
{
    return NewChemStatDefaultSample(manager, file, CStr(Family), mode);
}

void C7310ChemiApp::InitProgramSettings()
{
    RegisterProductOptionTables();
    InstallChemisorptionOptionSets(CStr(Family));
    RegisterChemisorptionSubsets();
    InstallChemisorptionEditors();
    // A chemisorption default sample's mode goes through the gas-adsorption
    // default page's request.
    CChemStatDefaultSmpInfoEditor::SetModeHandler(&CGasAdsDefSmpInfoEditor::RequestSelectorChange);
    InstallScriptReports();
    InstallGasAdsLinks();
    RegisterGasAdsConditions();
    RegisterGasAdsSampleParts();
    RegisterGasAdsSampleDocuments();
    InstallGasAdsConditionEditors();
    InstallSampleTubeEditors();
    InstallGasAdsSampleEditors();
    InstallSurfaceAreaSelector();
    // The described types: registered when a description is first asked for.
    NMeta::DeferMetaTypeRegistration(&RegisterProgramMetaTypes);
    SetManifoldPressureFormatter(0.01, 925.0, 925.0, SNumberFormat::Fixed(7, 2), SNumberFormat::Fixed(0, 2), CUnitsList(GasPressure_T::Instance()));
    COptionKeyNotify::SetOption(13);
    COptionKeyNotify::SetOption(3);
    // A restart entry left by an earlier run is meant for one start only.
    RemoveRestartEntryAtStart();
}

CMainFrameBase* C7310ChemiApp::CreateMainFrame()
{
    auto* frame = new CMainFrameBase(201, nullptr);
    frame->SetRestrictedCommands({1033, 1185});
    frame->SetProductPage(CStr(ProductPage));
    return frame;
}

CFileSubsystem* C7310ChemiApp::CreateFileSubsystem() { return new CFileSubsystem(CStr(Family)); }

bool C7310ChemiApp::BuildReportLists(CFileSubsystem& files) { return BuildChemiReportList(files); }

void C7310ChemiApp::InitFileTypes(CMainFrameBase& frame)
{
    // 1. The large icon.
    frame.SetIconId(202);
    // 2. Families of groups 1 and 2.
    if (CFileSubsystem* files = CFileSubsystem::Get()) {
        files->GetFileManager().SetFamilyList({{0, CStr(u"7180Chemi"), 1}, {0, CStr(u"7310Chemi"), 1}});
        files->GetFileManager().SetSecondFamilyList({{0, CStr(u"7460"), 2}});
    }
    // 3. Model names.
    AddModelName(0, CStr(u"7310"));
    AddModelName(0, CStr(u"7150"));
    // 4. File types of group 501.
    frame.RegisterFileType(501, 501, CStr(u"*.SMP"), true, true);
    frame.RegisterFileType(501, 341, CStr(u"*.MTH"), false, true);
    frame.RegisterFileType(501, 725, CStr(u"*.DEG"), false, false);
    frame.RegisterFileType(501, 502, CStr(u"*.ANC"), false, false);
    frame.RegisterFileType(501, 320, CStr(u"*.ADP"), false, false);
    frame.RegisterFileType(501, 503, CStr(u"*.RPO"), false, false);
    // The gas-adsorption sample and method, with the parts they are saved as
    // on their own, share the group's patterns: a new or opened file of the
    // group still makes the chemisorption documents.
    frame.RegisterFileType(501, 300, CStr(u"*.SMP"), true, true);
    frame.RegisterFileType(501, 338, CStr(u"*.MTH"), false, true);
    frame.RegisterFileType(501, 302, CStr(u"*.ANC"), false, false);
    frame.RegisterFileType(501, 304, CStr(u"*.RPO"), false, false);
    // 5. The sample status filter of the file selectors.
    static const SStatusFilterEntry statusTable[] = {{1506, 1}, {1512, 1024}, {1507, 2}, {1508, 4}, {1510, 32},
                                                     {1511, 64}, {1509, 8}, {0, -1}};
    SetStatusFilterTable(statusTable);
    // 6. The report group.
    // Samples with data: complete, under analysis, imported, stopped.
    frame.RegisterReportGroup(501, 7 | 1024);
    // 7. The material database, made on first use.
    UseMaterialDatabase({0, CStr(u"7310Chemi"), 1}, GetMenu());
    // 8. Units: the tie, then the unit choice and its command 1100.
    static CTieUnits7310Chemi tie;
    static bool unitsReady = false;
    if (!unitsReady) {
        auto groups = CBaseUnits::StandardGroups();
        GetBaseUnits().InitUnitChoice(CBaseUnits::UnitDialogTemplate, uint16_t(groups.size()), groups.data());
        unitsReady = true;
    }
    if (zMenu* menu = GetMenu()) {
        static char owner;
        menu->Subscribe(EventMenuCommand, &owner, &OnUnitsCommand, CBaseUnits::UnitsCommand);
        // 9. The heat-of-adsorption dialog.
        CHOAReportEditorChemStat::SetupMenuProcessing(*menu);
    }
    // 10. The batch reports of group 1.
    frame.RegisterBatchReportHandler(1, 13060);
    // 11. Shell libraries do not exist on this platform.
}

void C7310ChemiApp::ScheduleInstrumentStart()
{
    PostDeferredStart(&StartAnalyzerUnits, 0, UnitMenuBase);
}

int C7310ChemiApp::ExitInstance()
{
    if (CInstrumentManager* manager = GetInstrumentManager(0))
        manager->Shutdown();
    // Units the main window did not close (the loop ended on an unexpected
    // error, or before a unit's start was through) go now with their links,
    // while their windows can still go with them.
    CInstInit7310::CloseAllUnits();
    DestroyMaterialDatabase();
    RemoveChemisorptionEditors();
    RemoveScriptReports();
    return CBaseApp::ExitInstance();
}
