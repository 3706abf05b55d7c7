#include "chemisorption/ChemiEditorServices.h"

#include "chemisorption/editors/CChemPTable.h"
#include "chemisorption/editors/CChemStatROEditor.h"
#include "chemisorption/reports/CChemStatReportOptions.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/editors/CChemStatSampleInfoEditor.h"
#include "chemisorption/documents/Metal.h"
#include "chemisorption/documents/MetalSubset.h"
#include "chemisorption/editors/MetalTableEditor.h"
#include "chemisorption/editors/ChemiInteractiveEditors.h"
#include "chemisorption/editors/ChemiReportEditors.h"
#include "files/CFileSubsystem.h"
#include "files/filedialog/ProgramFileDialogs.h"
#include "services/CDefaults.h"
#include "forms/CContainer.h"
#include "reports/CInteractive.h"
#include "reports/graph/CLiveGraphBase.h"
#include "platform/window/Window.h"
#include "samples/CROBaseEditor.h"

void OpenSampleMetalTable(CChemStatSampleInfo& info, plat::Window* owner)
{
    CContainer* container = nullptr;
    for (plat::Window* w = owner; w && !container; w = w->GetParent())
        container = dynamic_cast<CContainer*>(w);
    if (!container || !MeasureDialogTemplate(MetalTableEditor::SampleTemplateId).ok)
        return;
    const int existing = container->FindChild(MetalTableEditor::SampleTemplateId);
    if (existing >= 0) {
        container->ShowChild(existing, true);
        return;
    }
    const int index = container->OpenChild(nullptr, &info);
    CContainer* child = container->GetChildContainer(index);
    if (!child)
        return;
    new MetalTableEditor(MetalTableEditor::SampleTemplateId, child, info.GetMetalTable());
    container->LayoutChild(index);
    container->ShowChild(index, true);
}

void InstallChemisorptionEditors()
{
    CChemStatSampleSubEditor::SetMetalTableOpener(&OpenSampleMetalTable);
    CChemStatReportOptions::SetEditorOpener(&OpenChemStatROEditor);
    CROBaseEditor::SetPictureChooser([] { return BrowseForPictureFile(CFileSpec()); });
    CChemStatReportPressuresDialog::SetRunner(&RunReportPressuresDialog);
    InstallChemiReportEditors();
    InstallChemiInteractiveEditors();
    // The live graphs take the program's grid settings; interactive graphs
    // are not interactive for a restricted user.
    LiveGraphGridDefaults().applyHorz = [](CRSGraphAxisData& axis) {
        if (const CDefaults* defaults = CDefaults::Get())
            defaults->ApplyHorzGrid(axis);
    };
    LiveGraphGridDefaults().applyVert = [](CRSGraphAxisData& axis) {
        if (const CDefaults* defaults = CDefaults::Get())
            defaults->ApplyVertGrid(axis);
    };
    CInteractive::s_restrictUser = [] {
        const CFileSubsystem* files = CFileSubsystem::Get();
        return files && files->IsRestrictedUser();
    };
    Metal::s_libraryDensity = [](const CStr& name) {
        const MetalSubset* library = MetalSubset::GetLibrary();
        if (!library)
            return 0.0;
        const uint16_t found = library->GetTable().FindMetalByName(name);
        return found == MetalTable::NotFound ? 0.0 : library->GetTable().GetRow(found).GetDensity().GetValue();
    };
}

void RemoveChemisorptionEditors()
{
    CChemStatSampleSubEditor::SetMetalTableOpener(nullptr);
    CChemStatDefaultSmpInfoEditor::SetModeHandler(nullptr);
    CChemStatReportOptions::SetEditorOpener(nullptr);
    CROBaseEditor::SetPictureChooser(nullptr);
    CChemStatReportPressuresDialog::SetRunner(nullptr);
    RemoveChemiReportEditors();
    RemoveChemiInteractiveEditors();
    LiveGraphGridDefaults() = SLiveGraphGridDefaults();
    CInteractive::s_restrictUser = nullptr;
    Metal::s_libraryDensity = nullptr;
}
