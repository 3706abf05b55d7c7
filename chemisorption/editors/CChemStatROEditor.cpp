/*
 * Edits report options in two ways: a full form that adds a filler-rod switch and diameter to the
 * common report-options form, and a one-line file picker that reads stored options into the
 * current ones. The form's fields are bound directly to the options' values, and ApplyShowRule
 * decides after each update or click which of them are visible. The picker reloads the whole view
 * after a successful read, because the values under its fields have changed.
 */
#include "chemisorption/editors/CChemStatROEditor.h"

#include <cerrno>

#include "chemisorption/reports/CChemStatReportOptions.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/CFileTypeData.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/CUserMessage.h"
#include "platform/window/Window.h"

namespace chem_ro_editor_cpp {
constexpr int32_t kRoDocKind = 4;
} // namespace chem_ro_editor_cpp

// Without options or a window the constructor stops early and both field pointers stay null, which
// ApplyShowRule checks for. The fields are added before AttachFields, and the closing update
// applies the show rule for the first time.
CChemStatROEditor::CChemStatROEditor(int templateId, CChemStatReportOptions* options, CContainer* container)
    : CROBaseEditor(templateId, options, container), m_chemOptions(options)
{
    if (!options || !GetWnd())
        return;
    m_check = new CMMCheckField(FillerRodCheck, &options->UseFillerRod());
    AddField(m_check);
    m_diameter =
        new CMMNumericEditField<double>(DiameterEdit, &options->FillerRodDiameter(), DiameterLabel, DiameterUnits);
    AddField(m_diameter);
    // The option is read once, so a change to it while the page is open does not affect what is
    // shown.
    const CCoordSubset* root = options->GetRoot();
    m_optionOn = root && root->GetSubsetOptions().GetOption(FillerRodOption) != 0;
    AttachFields();
    m_check->SubscribeClick(this, &CChemStatROEditor::OnFillerRodClicked, FillerRodCheck);
    UpdateAllFields();
}

// The check box needs the option; the diameter needs the option and a ticked box. With the option
// on and UseFillerRod at 0, the box is shown while the diameter, its label and its units are
// hidden.
void CChemStatROEditor::ApplyShowRule()
{
    if (!m_check || !m_diameter)
        return;
    m_check->Show(m_optionOn);
    const bool shown = m_optionOn && m_chemOptions->UseFillerRod() != 0;
    m_diameter->Show(shown);
    for (uint32_t id : {uint32_t(DiameterLabel), uint32_t(DiameterUnits)})
        if (plat::Window* w = GetDlgItem(int(id)))
            w->Show(shown);
}

void CChemStatROEditor::UpdateAllFields()
{
    CROBaseEditor::UpdateAllFields();
    ApplyShowRule();
}

int CChemStatROEditor::OnFillerRodClicked(zEvent*)
{
    ApplyShowRule();
    return 0;
}

bool OpenChemStatROEditor(CChemStatReportOptions& options, void* container)
{
    // Measuring the template first lets the call fail before any page is made.
    if (!MeasureDialogTemplate(CChemStatReportOptions::EditorTemplateId).ok)
        return false;
    new CChemStatROEditor(CChemStatReportOptions::EditorTemplateId, &options,
                          static_cast<CContainer*>(container)); // the container owns it
    return true;
}

// --- CChemStatNoviceReportsSubEditor -----------------------------------------------------

CChemStatNoviceReportsSubEditor::CChemStatNoviceReportsSubEditor(CMMBaseView* view, CChemStatReportOptions* options,
                                                                 uint32_t controlId)
    : CSubEditor(view), m_options(options)
{
    if (!view || !options)
        return;
    const CCoordSubset* root = options->GetRoot();
    const CStr label = root ? root->GetFileLabel() : CStr();
    CFileSubsystem* files = CFileSubsystem::Get();
    // Without a file subsystem the picker starts from the fallback folder information.
    const SDirectoryInfo folder = files ? SDirectoryInfo(files->GetDirectoryInfoForDocKind(chem_ro_editor_cpp::kRoDocKind))
                                        : SDirectoryInfo(FallbackSelectorInfo());
    m_combo = new CFileSelectComboField(controlId, &folder, &options->Description(),
                                        CFileTypeData::FindByDocKind(chem_ro_editor_cpp::kRoDocKind).mask, true, label);
    AddField(m_combo);
    view->AttachFields();
    m_combo->SubscribeSelChange(this, &CChemStatNoviceReportsSubEditor::ReportsSubEditorCallback, controlId);
    m_combo->UpdateControl();
}

CChemStatNoviceReportsSubEditor* CChemStatNoviceReportsSubEditor::Create(CChemStatReportOptions* options,
                                                                         CMMBaseView* view, uint32_t controlId)
{
    return new CChemStatNoviceReportsSubEditor(view, options, controlId);
}

// Reads the chosen file into the options; no choice or an empty one changes nothing. The result is
// 0 on every path, so failure shows only as a message to the user.
int CChemStatNoviceReportsSubEditor::ReportsSubEditorCallback(zEvent*)
{
    CFileSpec chosen;
    if (!m_combo || !m_combo->GetFile(chosen) || chosen.IsEmpty())
        return 0;
    if (!m_options->ReadFrom(chosen, 3)) {
        const CCoordSubset* root = m_options->GetRoot();
        int code = root ? root->GetFileError() : 0;
        // The root's own file error comes first. If it is 0, an existing file is reported as EIO
        // and an absent one as ENOENT.
        if (code == 0)
            code = chosen.FileExists() ? EIO : ENOENT;
        CUserMessage().FileErrorForSpec(code, chosen);
    } else if (m_view) {
        m_view->UpdateAllFields();
        m_view->SetModified(true);
    }
    return 0;
}
