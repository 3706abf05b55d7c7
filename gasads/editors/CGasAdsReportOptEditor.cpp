/*
 * Loads, edits and reports the options of a gas-adsorption report. The full page binds a check box
 * and a diameter field to the options and hides them when the root lacks the correction option.
 * The small file list loads a chosen file through LoadGasAdsReportOptionsFromFile, which reads
 * into a temporary object and then copies its contents across, and afterwards refreshes the
 * hosting view.
 */
#include "gasads/editors/CGasAdsReportOptEditor.h"

#include <cerrno>
#include <sstream>

#include "files/CFileManager.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/CFileTypeData.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/CUserMessage.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "platform/window/Window.h"
#include "reports/CReportParamTable.h"
#include "reports/CReportTypeBase.h"
#include "samples/CReportListBase.h"

namespace gas_ro_editor_cpp {
constexpr int kTextCorrection = 6842, kTextDiameter = 6840, kTextMillimetres = 1455;

bool RoRootOption(const CCoordSubset& subset, int32_t key)
{
    const CCoordSubset* root = subset.GetRoot();
    return (root ? root : &subset)->GetSubsetOptions().GetOption(key) != 0;
}

// Copies by writing the source to a binary memory stream and reading that back into the target, so
// what is carried over is exactly what Write emits and Read accepts. Both objects must therefore
// share one stream format.
bool CopyOptionsImage(const CDataContainer& from, CDataContainer& to)
{
    std::ostringstream out(std::ios::binary);
    from.Write(out);
    std::istringstream in(out.str(), std::ios::binary);
    return to.Read(in);
}
} // namespace gas_ro_editor_cpp
using namespace gas_ro_editor_cpp;

bool LoadGasAdsReportOptionsFromFile(CGasAdsReportOpt& options, const CFileSpec& file)
{
    bool ok = false;
    int code = 0;
    // Without a hub, or when the file does not exist, nothing is opened and code stays 0; the
    // failure branch below then picks an error.
    if (Hub* hub = CFileManager::GetApp(); hub && file.FileExists()) {
        CGasAdsReportOpt read(hub, file, 3, &options.GetReportList());
        ok = read.IsOpen() && read.ReadFrom(CFileSpec(), 3);
        code = read.GetFileError();
        if (ok) {
            ok = CopyOptionsImage(read, options);
            CReportListBase& from = read.GetReportList();
            CReportListBase& to = options.GetReportList();
            // Reports are paired by position up to the shorter list: with five in the file and
            // three in the options, positions 0 to 2 are copied. Empty positions on either side
            // are skipped.
            for (uint16_t i = 0; ok && i < to.GetCount() && i < from.GetCount(); ++i)
                if (from.GetAt(i) && to.GetAt(i))
                    CopyOptionsImage(*from.GetAt(i), *to.GetAt(i));
        }
    }
    if (!ok) {
        // A failure without a code of its own still needs a message: EIO when the file exists,
        // ENOENT when it does not.
        if (code == 0)
            code = file.FileExists() ? EIO : ENOENT;
        CUserMessage().FileErrorForSpec(code, file);
    }
    return ok;
}

// --- the options -------------------------------------------------------------------------

uint16_t CGasAdsReportOpt::Edit(void* container)
{
    // The template is measured before the editor is made, so a template that cannot be used
    // returns 0 and leaves nothing behind.
    if (!MeasureDialogTemplate(CGasAdsReportOptEditor::TemplateId).ok)
        return 0;
    new CGasAdsReportOptEditor(CGasAdsReportOptEditor::TemplateId, this,
                               static_cast<CContainer*>(container)); // the frame owns it
    return 1;
}

void CGasAdsReportOpt::AddOptionRows(CReportParamTable& table)
{
    if (!RoRootOption(*this, CGasAdsReportOptEditor::CorrectionOption))
        return;
    table.AddYesNoRow(kTextCorrection, useThermTransCorrection != 0);
    // The diameter matters just while the correction is on, so its row is left out otherwise.
    if (useThermTransCorrection) {
        const CStr units(kTextMillimetres);
        table.AddNumberRow(kTextDiameter, 2, insideDiameterOfTube, &units);
    }
}

// --- CGasAdsReportOptEditor ------------------------------------------------------------

CGasAdsReportOptEditor::CGasAdsReportOptEditor(int templateId, CGasAdsReportOpt* options, CContainer* container)
    : CROBaseEditor(templateId, options, container)
{
    plat::Window* wnd = GetWnd();
    // Leaving here keeps both field pointers null, and the getters then return null.
    if (!options || !wnd)
        return;
    // This decides visibility alone. The fields are created and bound even when the option is off,
    // then hidden after they are attached.
    const bool shown = RoRootOption(*options, CorrectionOption);
    if (wnd->GetDlgItem(int(CorrectionCheck))) {
        m_check = new CMMCheckField(CorrectionCheck, &options->ThermTransCorrection());
        AddField(m_check);
    }
    if (wnd->GetDlgItem(int(DiameterEdit))) {
        m_diameter =
            new CMMNumericEditField<double>(DiameterEdit, &options->InsideDiameter(), 5, 2, DiameterLabel, DiameterUnits);
        m_diameter->SetRange(1.0, 12.0);
        AddField(m_diameter);
        if (m_check)
            m_check->EnableWhenChecked(m_diameter, true);
    }
    AttachFields();
    if (m_check)
        m_check->ApplyRules();
    if (!shown) {
        if (m_check)
            m_check->Hide();
        if (m_diameter)
            m_diameter->Hide();
    }
    Hub* hub = Binding().GetHub();
    if (hub) {
        CodeRequest request(0, CBaseRequest::CodeStatusQuery);
        if (hub->Ask(&Binding(), GetHubKey(), &request) != 0)
            ApplyLockMask(request.m_value, true);
    }
}

CGasAdsReportOptEditor::~CGasAdsReportOptEditor() = default;

// --- CNoviceReportsSubEditor -----------------------------------------------------------

CNoviceReportsSubEditor::CNoviceReportsSubEditor(CGasAdsReportOpt* options, CMMBaseView* view, uint32_t controlId)
    : CSubEditor(view), m_options(options)
{
    // An early return leaves m_combo null, which OnFileSelected checks for.
    if (!view || !options)
        return;
    const CCoordSubset* root = options->GetRoot();
    CFileSubsystem* files = CFileSubsystem::Get();
    const SDirectoryInfo folder = files ? SDirectoryInfo(files->GetDirectoryInfoForDocKind(DocKind))
                                        : SDirectoryInfo(FallbackSelectorInfo());
    // The registered mask of the document kind comes first; *.RPO fills in when that mask is
    // empty.
    CStr mask = CFileTypeData::FindByDocKind(DocKind).mask;
    if (mask.IsEmpty())
        mask = CStr(u"*.RPO");
    m_combo = new CFileSelectComboField(controlId, &folder, &options->Description(), mask, true,
                                        root ? root->GetFileLabel() : CStr());
    AddField(m_combo);
    view->AttachFields();
    m_combo->SubscribeSelChange(this, &CNoviceReportsSubEditor::OnFileSelected, controlId);
    m_combo->UpdateControl();
}

CNoviceReportsSubEditor::~CNoviceReportsSubEditor() = default;

int CNoviceReportsSubEditor::OnFileSelected(zEvent*)
{
    CFileSpec chosen;
    if (!m_combo || !m_combo->GetFile(chosen) || chosen.IsEmpty())
        return 0;
    // Both outcomes refresh the view, so it shows what the options now hold. Only a successful
    // load marks it modified.
    if (LoadGasAdsReportOptionsFromFile(*m_options, chosen) && m_view) {
        m_view->UpdateAllFields();
        m_view->SetModified(true);
    } else if (m_view) {
        m_view->UpdateAllFields();
    }
    return 0;
}

CNoviceReportsSubEditor* CreateNoviceReportsSubEditor(CGasAdsReportOpt* options, CMMBaseView* view,
                                                      uint32_t controlId)
{
    return new CNoviceReportsSubEditor(options, view, controlId);
}
