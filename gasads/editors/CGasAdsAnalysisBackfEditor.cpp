/*
 * Binds the backfill page's check boxes and gas choice to a CGasAdsAnalysisBackf and fits the gas
 * picker to the locks the hub reports. The gas is chosen either through a picker working on the
 * adsorptive object or through a combo of plain names, so later code tests which of the two
 * pointers is set. Fields are created first, then attached, and only then is the combo filled and
 * selected.
 */
#include "gasads/conditions/CGasAdsAnalysisBackf.h"

#include "forms/CMMButtonField.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMStaticField.h"
#include "foundation/CUserMessage.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "platform/window/Window.h"
#include "adsorptives/AdsorptiveFolder.h"
#include "adsorptives/CGasDescriptionComboBox.h"

namespace {
constexpr uint32_t kBackfTermination = 11704;
constexpr uint32_t kBackfSwitch = 11705;
constexpr uint32_t kBackfGasCombo = 11706;
constexpr uint32_t kBackfGasLabel = 11707;
constexpr uint32_t kBackfGasPicker = 12661;
constexpr int kBackfQuestion = 6792;
constexpr int32_t kBackfOptLockMask = 7178;
} // namespace

CGasAdsAnalysisBackfEditor::CGasAdsAnalysisBackfEditor(int templateId, Hub* hub, CGasAdsAnalysisBackf& backfill,
                                                       CContainer* container, const CFileSpec& file)
    : CMMIEditor(templateId, container, &backfill, hub, file), m_backfill(backfill)
{
    // 7 holds the bits 1, 2 and 4, and 5 leaves out bit 2, so this option takes the fields off one
    // of the locks.
    const uint16_t mask = backfill.IsOptionSet(kBackfOptLockMask) ? 5 : 7;
    backfill.PushSnapshot();
    if (HasControl(kBackfTermination)) {
        // The check field works on a short in place, so the cast holds only while the flag is 16
        // bits wide.
        m_termination = new CMMCheckField(kBackfTermination, reinterpret_cast<short*>(&backfill.terminationFlag));
        AddField(m_termination);
        AddLockableField(m_termination, mask);
    }
    m_backfillBox = new CMMCheckField(kBackfSwitch, reinterpret_cast<short*>(&backfill.backfillOn));
    AddField(m_backfillBox);
    AddLockableField(m_backfillBox, mask);
    auto* label = new CMMStaticField(kBackfGasLabel);
    AddField(label);
    AddLockableField(label, mask);
    m_backfillBox->EnableWhenChecked(label);
    // The picker needs both its control on the template and an adsorptive to work on; if either is
    // absent, the name combo is used.
    if (HasControl(kBackfGasPicker) && backfill.GetBackfillGas()) {
        m_picker = new CLocalAdsorptiveCombo(kBackfGasPicker, backfill.GetBackfillGas());
        AddField(m_picker);
        AddLockableField(m_picker, 7);
    } else {
        m_combo = new CMMComboBoxTypedField<int>(kBackfGasCombo, &m_comboValue);
        AddField(m_combo);
        AddLockableField(m_combo, mask);
    }
    m_backfillBox->SubscribeClick(this, &CGasAdsAnalysisBackfEditor::OnBackfillClicked, kBackfSwitch);
    AttachFields();
    if (m_combo) {
        FillGasCombo();
        // The stored name can be selected only once the list is filled. Subscribing last keeps
        // this first selection from running OnGasSelected.
        m_combo->SelectString(backfill.backfillGasName, true);
        m_combo->SubscribeSelChange(this, &CGasAdsAnalysisBackfEditor::OnGasSelected, kBackfGasCombo);
    }
    if (m_picker)
        ApplyGasFieldRule();
    if (m_termination)
        m_termination->SubscribeClick(this, &CGasAdsAnalysisBackfEditor::OnTerminationClicked, kBackfTermination);
    uint16_t lockMask = 0;
    if (AskLockState(lockMask) == 1)
        ApplyLockMask(lockMask, true);
}

CGasAdsAnalysisBackfEditor::~CGasAdsAnalysisBackfEditor() = default;

bool CGasAdsAnalysisBackfEditor::HasControl(int id)
{
    plat::Window* window = GetWnd();
    return window && window->GetDlgItem(id) != nullptr;
}

// Returns the hub's answer and puts the status value in mask. Without a hub it returns 0 and
// leaves mask untouched, so callers start it at 0.
int CGasAdsAnalysisBackfEditor::AskLockState(uint16_t& mask)
{
    Hub* hub = Binding().GetHub();
    if (!hub)
        return 0;
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    const int answer = hub->Ask(&Binding(), GetHubKey(), &request);
    mask = request.m_value;
    return answer;
}

void CGasAdsAnalysisBackfEditor::ApplyGasFieldRule()
{
    if (!m_picker)
        return;
    uint16_t mask = 0;
    // Mask 5 lets the picker follow the switch; 2 or 7 contains bit 2 and leaves it as it stands.
    if (AskLockState(mask) == 1 && (mask & 2) == 0)
        m_picker->Enable(m_backfill.backfillOn != 0);
}

int CGasAdsAnalysisBackfEditor::OnBackfillClicked(zEvent*)
{
    ApplyGasFieldRule();
    return 1;
}

int CGasAdsAnalysisBackfEditor::OnTerminationClicked(zEvent*)
{
    // Only switching the flag off raises the question. A nonzero answer sets it back to 1 and
    // redraws the box.
    if (m_backfill.terminationFlag != 0)
        return 1;
    if (CUserMessage().AskYesNoById(kBackfQuestion) != 0) {
        m_backfill.terminationFlag = 1;
        UpdateAllFields();
    }
    return 1;
}

int CGasAdsAnalysisBackfEditor::OnGasSelected(zEvent*)
{
    const int index = m_combo ? m_combo->GetCurSel() : -1;
    if (index >= 0)
        m_backfill.backfillGasName = m_combo->GetItemText(index);
    return 1;
}

void CGasAdsAnalysisBackfEditor::FillGasCombo()
{
    const CStr helium(u"He");
    std::vector<CStr> names{helium};
    // Drops empty names and repeats in any letter case: with He and N2 listed, a file's n2 is not
    // added.
    auto add = [&](const CStr& name) {
        if (name.IsEmpty())
            return;
        for (const CStr& known : names)
            if (known.CompareNoCase(name) == 0)
                return;
        names.push_back(name);
    };
    // The stored gas is listed even if no file names it, so that the constructor can select it.
    if (m_backfill.backfillGasName.CompareNoCase(helium) != 0)
        add(m_backfill.backfillGasName);
    const CStr extension(u"ADP");
    for (const SFolderFileRow& row : ListFolderFileRows(GetAdsorptiveDirectoryInfo().folder)) {
        if (row.file.GetExtensionNoDot().CompareNoCase(extension) != 0)
            continue;
        add(GetFileAttributeOf(row, 6));
    }
    for (const CStr& name : names)
        m_combo->AddString(name);
}

void CGasAdsAnalysisBackfEditor::RevertChanges()
{
    CMMIEditor::RevertChanges();
    CTermBackfillAdsorptiveData* gas = m_backfill.GetBackfillGas();
    // The gas object has a snapshot of its own, and it is restored here only when the picker was
    // in use.
    if (m_picker && gas && gas->HasSnapshot()) {
        gas->RestoreSnapshot();
        UpdateAllFields();
    }
}
