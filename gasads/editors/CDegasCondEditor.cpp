/*
 * Builds the form of the degas conditions from their layout and evacuation option, and edits the
 * given CDegasCond in place. The constructor creates the fields, attaches and fills them, and
 * applies the lock state last. Most fields are bound directly to members of the conditions, so
 * picking a file or an accessory port copies whole conditions into that same object and then
 * refreshes the form. The vacuum level may instead be edited through a scaled copy, which has to
 * be kept in step in both directions.
 */
#include "gasads/editors/CDegasCondEditor.h"

#include <cerrno>
#include <memory>

#include "files/CFileManager.h"
#include "files/CFileSelectorInfo.h"
#include "files/CFileSubsystem.h"
#include "files/CComboAddBrowseCtrl.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "gasads/conditions/CDegasCond.h"
#include "gasads/editors/CDegasTableEditor.h"
#include "operation/CInstrumentSystem093.h"

namespace degas_cond_editor_cpp {
constexpr int32_t kDegasDocKind = 2;
constexpr int kNoAccessoryText = 2841;
// Multiplied in for display and divided out on commit, so a stored level of 0.05 is edited as 50.
constexpr double kVacSetScale = 1000.0;
constexpr int kSelectorReadMode = 3;
} // namespace degas_cond_editor_cpp
using namespace degas_cond_editor_cpp;

// The conditions must outlive the editor, because the editor keeps a pointer to them and its
// fields keep the addresses of their members.
CDegasCondEditor::CDegasCondEditor(int templateId, CDegasCond& cond, CContainer* container)
    : CMMIEditor(templateId, container, &cond, cond.GetHub(), cond.GetFileSpec()), m_pCond(&cond)
{
    CFileSubsystem* files = CFileSubsystem::Get();
    const SDirectoryInfo folder = files ? SDirectoryInfo(files->GetDirectoryInfoForDocKind(kDegasDocKind))
                                        : SDirectoryInfo(FallbackSelectorInfo());
    m_pFileCombo = new CFileSelectComboField(FileCombo, &folder, &cond.m_description, CStr(u"*.DEG"), true,
                                             cond.GetFileLabel());
    AddField(m_pFileCombo);
    // The picker's mask 3 lacks the bit 32 that FieldLockMask, 35, has, so the picker and the
    // value fields can be locked under different codes.
    AddLockableField(m_pFileCombo, FileLockMask);
    m_pFileCombo->SubscribeSelChange(this, &CDegasCondEditor::OnDegasFileSelected, FileCombo);

    const int layout = cond.GetDegasLayout();
    const bool vacSet = cond.GetSubsetOptions().GetOption(CDegasCond::OptionEvacuation) != 0;
    if (layout >= 1) {
        m_pStepGrid = new CDegasTableEditor(this, StepGrid, cond.GetStepTable());
        m_pStepGrid->AttachButtons(new CMMButtonField(InsertStep), new CMMButtonField(DeleteStep),
                                   new CMMButtonField(ClearSteps), new CMMButtonField(AppendStep));
    }
    if (layout == 0 && vacSet) {
        auto add = [this](CMMField* field) {
            AddField(field);
            AddLockableField(field, FieldLockMask);
        };
        // Each numeric field also takes the controls just before and after its own, here 218 and
        // 220 around 219. The ids in the enum are spaced three apart for this, and renumbering one
        // must keep its neighbours free.
        add(new CMMNumericEditField<double>(HeatRampRate, &cond.m_heatRampRate, HeatRampRate - 1, HeatRampRate + 1));
        add(new CMMNumericEditField<double>(HeatTargetTemp, &cond.m_heatTargetTemp, HeatTargetTemp - 1,
                                            HeatTargetTemp + 1));
        add(new CMMNumericEditField<unsigned short>(SoakTime, &cond.m_soakTime, SoakTime - 1, SoakTime + 1));
    }
    // The layout alone does not suffice: a template without the two combos simply goes without the
    // accessory pickers.
    if ((layout == 2 || layout == 3) && HasControl(UnitCombo) && HasControl(PortCombo))
        BuildAccessoryCombos();
    // Layout 0 has the group only with the evacuation option, layouts 1 and 2 have it in any case,
    // and layout 3 has none.
    if ((layout == 0 && vacSet) || layout == 1 || layout == 2)
        BuildEvacuationGroup(layout, vacSet);
    AttachFields();
    if ((layout == 2 || layout == 3) && !cond.GetSubsetOptions().GetOption(CDegasCond::OptionShowHeating))
        ShowControl(StepNote, false);
    UpdateAllFields();
    // Entry 0 of the port combo stands for no port, which agrees with m_appliedPort starting at 0.
    if (m_pUnitCombo)
        m_pUnitCombo->SelectItem(0, true);
    if (m_pPortCombo)
        m_pPortCombo->SelectItem(0, true);
    // Comes after all fields exist and are filled, since it disables fields and may make the step
    // grid read-only.
    ApplyLockState();
}

CDegasCondEditor::~CDegasCondEditor() = default;

// Also answers false while the form has no window.
bool CDegasCondEditor::HasControl(uint32_t id)
{
    plat::Window* window = GetWnd();
    return window && window->GetDlgItem(int(id)) != nullptr;
}

void CDegasCondEditor::BuildAccessoryCombos()
{
    m_pUnitCombo = new CMMComboBoxField(UnitCombo);
    m_pPortCombo = new CMMComboBoxField(PortCombo);
    AddField(m_pUnitCombo);
    AddField(m_pPortCombo);
    // Attached here already, ahead of the constructor's own call, because entries are inserted
    // into both combos below.
    AttachFields();
    // This text takes entry 0, so that from entry 1 on the index in the combo is the port number
    // itself.
    m_pPortCombo->InsertString(0, CStr(kNoAccessoryText));
    bool anyAccessory = false;
    for (int i = 0; i < DegasAccessoryUnitSlots(); ++i) {
        if (!FindDegasAccessoryUnit(i))
            continue;
        // Subscribed once, when the first unit turns up; with no unit at all there is nothing to
        // react to.
        if (!anyAccessory)
            m_pUnitCombo->SubscribeSelChange(this, &CDegasCondEditor::OnAccessoryPortSelected, UnitCombo);
        anyAccessory = true;
        // Slots may have gaps, so the slot is stored with the entry. Units in slots 0 and 2 appear
        // as "1" and "3" at entries 0 and 1, with 0 and 2 as their data.
        m_pUnitCombo->AddItemWithData(CStr(wformat(u"%d") % (i + 1)), uint32_t(i), false);
    }
    // With no unit both combos show the same text and are disabled with their labels. The early
    // return leaves out the port numbers and the port handler.
    if (!anyAccessory) {
        m_pUnitCombo->InsertString(0, CStr(kNoAccessoryText));
        for (uint32_t id : {UnitCombo, PortCombo, UnitLabel, PortLabel})
            EnableControl(id, false);
        return;
    }
    m_pPortCombo->SubscribeSelChange(this, &CDegasCondEditor::OnAccessoryPortSelected, PortCombo);
    for (int p = 1; p <= CInstrumentSystem093::Ports; ++p)
        m_pPortCombo->InsertString(p, CStr(wformat(u"%d") % p));
}

// Adds the evacuation and backfill fields, all lockable. vacSet decides whether the vacuum level
// is bound directly to the conditions or to the scaled copy m_vacSet.
void CDegasCondEditor::BuildEvacuationGroup(int layout, bool vacSet)
{
    CDegasCond& c = *m_pCond;
    auto add = [this](CMMField* field) {
        AddField(field);
        AddLockableField(field, FieldLockMask);
        return field;
    };
    auto number = [&](uint32_t id, TFormattedNumeric<double>* value) {
        return add(new CMMNumericEditField<double>(id, value, id - 1, id + 1));
    };
    number(EvacRampRate, &c.m_evacRampRate);
    number(EvacTargetTemp, &c.m_evacTargetTemp);
    number(EvacRate, &c.m_evacRate);
    number(UnrestrictedEvac, &c.m_unrestrictedEvac);
    if (vacSet) {
        // The vacuum level in the unit a thousand times smaller.
        m_vacSetUsed = true;
        m_vacSet.SetValue(c.m_vacuumLevel.GetValue() * kVacSetScale);
        CMMField* field = number(VacuumLevel, &m_vacSet);
        // The field writes into m_vacSet, so without this handler an entry would not reach the
        // conditions.
        field->SubscribeCommit(this, &CDegasCondEditor::OnVacSetCommitted, VacuumLevel);
    } else {
        number(VacuumLevel, &c.m_vacuumLevel);
    }
    number(EvacTime, &c.m_evacTime);
    number(HoldPressure, &c.m_holdPressure);
    auto* backfill = new CMMCheckField(Backfill, &c.m_backfill);
    add(backfill);
    if (layout == 1 || layout == 2) {
        // The radio pair knows the values 0 and 1; anything else is set to the first choice in the
        // conditions themselves, because the field is bound to that member.
        if (c.m_backfillType < 0 || c.m_backfillType > 1)
            c.m_backfillType = NDegasCond::BackfillFirst;
        m_pBackfillType = new CMMRadioField(BackfillFirst, BackfillSecond, &c.m_backfillType);
        add(m_pBackfillType);
        // The choice of backfill type follows the check box: it can be used while the backfill is
        // checked.
        backfill->EnableWhenChecked(m_pBackfillType, true);
    }
}

void CDegasCondEditor::ApplyLockState()
{
    Hub* hub = Binding().GetHub();
    if (!hub)
        return;
    CodeRequest request(0, CBaseRequest::CodeStatusQuery);
    const int answer = hub->Ask(&Binding(), GetHubKey(), &request);
    // Without a hub, or when nobody answers the query, the form stays as it was built.
    if (answer == 0)
        return;
    ApplyLockMask(request.m_value, false);
    // Done after the lock mask, so that the type stays disabled while the backfill is off,
    // whatever the mask did to it.
    if (m_pBackfillType && m_pCond->m_backfill == 0)
        m_pBackfillType->Disable();
    const int code = answer == 2 ? 8 : request.m_value;
    // The codes 1, 2 and 32 are the bits of FieldLockMask, so the grid locks on the same codes
    // although it is not registered as a lockable field here. An answer of 2 is treated as code 8,
    // which leaves the grid editable.
    if (m_pStepGrid && (code == 1 || code == 2 || code == 32))
        m_pStepGrid->SetReadOnly(true);
}

void CDegasCondEditor::RefreshForm()
{
    // The vacuum field shows the copy, so the copy must be renewed from the conditions before the
    // views are updated.
    if (m_vacSetUsed)
        m_vacSet.SetValue(m_pCond->m_vacuumLevel.GetValue() * kVacSetScale);
    if (GetContainer())
        GetContainer()->UpdateAllViews();
    else
        UpdateAllFields();
}

int CDegasCondEditor::OnDegasFileSelected(zEvent*)
{
    // The picker is bound to this member, so its text is kept here to be put back when no usable
    // file results.
    const CStr before = m_pCond->m_description;
    CFileSpec chosen;
    if (!m_pFileCombo || !m_pFileCombo->GetFile(chosen) || chosen.IsEmpty()) {
        m_pCond->m_description = before;
        return 1;
    }
    // Only conditions that were read from the file are taken; a file that
    // cannot be opened or read shows its error and changes nothing.
    Hub* hub = CFileManager::GetApp() ? static_cast<Hub*>(CFileManager::GetApp()) : m_pCond->GetHub();
    // The file is read into a separate object, and the edited conditions are touched only after
    // the whole read has succeeded.
    CDegasCond read(hub, chosen, kSelectorReadMode);
    if (read.IsOpen() && read.ReadFromFile(read.GetRootFile())) {
        m_pCond->CopyFrom(read);
        RefreshForm();
        SetModified(true);
    } else {
        const int code = read.GetFileError();
        m_pCond->m_description = before;
        UpdateAllFields();
        // When the read left no error code, one is chosen: an input/output error if the file
        // exists, otherwise "no such file".
        CUserMessage().FileErrorForSpec(code ? code : (chosen.FileExists() ? EIO : ENOENT), chosen);
    }
    return 1;
}

// Handles both combos, so changing the unit while a port is chosen copies the conditions of that
// port on the new unit.
int CDegasCondEditor::OnAccessoryPortSelected(zEvent*)
{
    if (!m_pUnitCombo || !m_pPortCombo)
        return 1;
    const int unitEntry = m_pUnitCombo->GetCurSel();
    const int unit = unitEntry < 0 ? -1 : int(m_pUnitCombo->GetItemData(unitEntry));
    const int port = m_pPortCombo->GetCurSel();
    // The user's own conditions are saved before the first copy only. Going from port 2 to port 5
    // keeps that snapshot, so returning to entry 0 brings back the original values and not those
    // of port 2.
    if (m_appliedPort == 0 && !m_snapshotSaved) {
        m_pCond->PushSnapshot();
        m_snapshotSaved = true;
    }
    if (port > 0) {
        CInstrumentSystem093* accessory = FindDegasAccessoryUnit(unit);
        // Entries count ports from 1 and the accessory from 0, so entry 3 asks for index 2. If the
        // unit or its conditions are absent, the form and m_appliedPort stay unchanged.
        std::shared_ptr<CDegasCond> conditions = accessory ? accessory->GetPortConditions(port - 1) : nullptr;
        if (conditions) {
            m_pCond->CopyFrom(*conditions);
            RefreshForm();
            SetModified(true);
            m_appliedPort = port;
        }
    } else {
        // Choosing a unit while the port is still on entry 0 also comes here: the snapshot just
        // taken is restored and dropped at once, with no net change.
        if (m_snapshotSaved) {
            m_pCond->RestoreSnapshot();
            m_pCond->DropSnapshot();
            m_snapshotSaved = false;
            RefreshForm();
        }
        m_appliedPort = 0;
    }
    return 1;
}

// The reverse of the scaling in RefreshForm: an entry of 50 is stored as 0.05.
int CDegasCondEditor::OnVacSetCommitted(zEvent*)
{
    m_pCond->m_vacuumLevel.SetValue(m_vacSet.GetValue() / kVacSetScale);
    return 1;
}
