/*
 * Binds the fields of an adsorptive page directly to the data of a CAdsorptiveDataSubset and keeps
 * dependent fields in step. BuildFields creates what the template and the option keys allow, then
 * runs the handlers once to reach the starting state. Several handlers accept a null event, which
 * means recompute from the data without committing a control first, and this lets them call one
 * another. Control runs from dosing mode to vapour mode, on to the active gas and then to the
 * balance gas, where the premix values are computed.
 */
#include "adsorptives/CAdsorptiveDataEditor.h"

#include <algorithm>
#include <cmath>

#include "files/CFileManager.h"
#include "forms/CContainer.h"
#include "forms/CMMButtonField.h"
#include "forms/CMMEditField.h"
#include "forms/CMMNumericEditField.h"
#include "forms/CMMStaticField.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "forms/CMMMinMaxSubEditor.h"
#include "numeric/PSatTableEditor.h"
#include "adsorptives/CNoviceAdsDataSubEditor.h"

namespace {
// One chooser serves all editors. Until SetGasFileChooser has run it is empty, and the load and
// save buttons do nothing.
CAdsorptiveDataEditor::GasFileChooser& TheGasFileChooser()
{
    static CAdsorptiveDataEditor::GasFileChooser chooser;
    return chooser;
}
constexpr int kTextValuesReplaced = 3241;
constexpr int kTextLoadTitle = 3242;
constexpr int kTextSaveTitle = 3243;
// First of ten consecutive texts: status 1 uses 3300, status 10 uses 3309.
constexpr int kTextFirstStatus = 3300;
constexpr double kLowestVaporTemperature = -200;

} // namespace

void CAdsorptiveDataEditor::SetGasFileChooser(GasFileChooser chooser) { TheGasFileChooser() = std::move(chooser); }

CAdsorptiveDataEditor::CAdsorptiveDataEditor(int templateId, CAdsorptiveDataSubset* adsorptive, CContainer* container,
                                             bool fiveModes)
    : CMMIEditor(templateId, container, adsorptive, adsorptive ? adsorptive->GetHub() : nullptr,
                 adsorptive ? adsorptive->GetFileSpec() : CFileSpec()),
      m_adsorptive(adsorptive), m_fiveModes(fiveModes)
{
    // Without an adsorptive or a window no field is made, so the field pointers have to be tested
    // before use elsewhere.
    if (m_adsorptive && GetWnd())
        BuildFields();
}

CAdsorptiveDataEditor::~CAdsorptiveDataEditor() = default;

// Creates the fields, hides what the options leave out, attaches and fills the fields, and only
// then lets the handlers set ranges and enabled states. The handlers need the complete set, since
// they reach across to fields made at different points here.
void CAdsorptiveDataEditor::BuildFields()
{
    // The fields receive addresses inside this record, so it must stay in place for as long as
    // they exist.
    CAdsorptiveDataSubset::SData& d = m_adsorptive->Data();
    auto add = [this](CMMField* f) {
        AddField(f);
        return f;
    };
    if (HasControl(130)) {
        m_filePicker = AddLockable(CreateAdsorptiveFilePicker(130, &d.Description), LockMask);
        m_filePicker->SubscribeSelChange(this, &CAdsorptiveDataEditor::OnAdsorptiveFileChosen, 130);
    }
    AddLockable(new CMMTextEditField(114, &d.AdsorptiveName, 6, 115, 0), NameLockMask);
    m_manifold = new CMMNumericEditField<double>(111, &d.MaxManifoldPressure, 112, 113);
    AddLockable(m_manifold, IsOn(CAdsorptiveDataSubset::KeyManifoldLock5) ? ManifoldLockMask : LockMask);
    m_manifold->SubscribeCommit(this, &CAdsorptiveDataEditor::UpdateVaporModeButton, 111);
    auto* hsd = new CMMNumericEditField<double>(122, &d.HardSphereDiameter, 6, 3, 123, 124,
                                                CUnitsList(SmallLength_T::Instance()));
    hsd->SetRange(1.0, 10.0);
    add(hsd);
    auto* area = new CMMNumericEditField<double>(102, &d.CrossSectionalArea, 103, 104);
    area->SetRange(0.001, 1.0);
    add(area);
    add(new CMMNumericEditField<double>(132, &d.MolecularWeight, 133, 0));
    add(new CMMNumericEditField<double>(107, &d.MfcGasConstant, 108, 0));
    // All four fields were added above without a condition, which is why the result of FindField
    // is used untested. Making one of them optional needs a test here.
    for (uint32_t id : {122u, 102u, 132u, 107u})
        FindField(id)->SubscribeCommit(this, &CAdsorptiveDataEditor::OnComponentPropertyChanged, id);
    AddLockable(new CMMNumericEditField<double>(153, &d.ThermalConductivity, 152, 0), LockMask);
    auto* nonCondensing = new CMMCheckField(116, &d.NonCondensing);
    add(nonCondensing);
    nonCondensing->SubscribeClick(this, &CAdsorptiveDataEditor::OnCorrectionChanged, 116);
    auto* psat = new CMMButtonField(119);
    add(psat);
    psat->SubscribeClick(this, &CAdsorptiveDataEditor::OnPsatTable, 119);
    nonCondensing->DisableWhenChecked(psat);
    if (IsOn(CAdsorptiveDataSubset::KeyFullPage)) {
        m_correction = AddLockable(new CMMRadioField(150, 151, &d.CompressibilityCorrection), LockMask);
        m_correction->SubscribeClick(this, &CAdsorptiveDataEditor::OnCorrectionChanged, 150);
        m_fileName = new CMMStaticField(129);
        add(m_fileName);
        if (HasControl(173)) {
            m_relation = new CMMRadioField(172, 173, &d.VaporPressureRelation);
            add(m_relation);
            m_relation->SubscribeClick(this, &CAdsorptiveDataEditor::OnVaporRelationChanged, 172);
            auto* note = new CMMStaticField(175);
            add(note);
            m_relation->EnableWhenSelected(note, 173);
            const std::pair<uint32_t, TFormattedNumeric<double>*> parameters[] = {
                {177, &d.VaporParamA}, {179, &d.VaporParamB}, {181, &d.VaporParamC}};
            for (const auto& [id, bound] : parameters) {
                // The control passed third has the id just below the field's own: 176 for 177.
                auto* field = new CMMNumericEditField<double>(id, bound, id - 1, 0);
                add(field);
                m_relation->EnableWhenSelected(field, 173);
            }
            auto* tmin = new CMMNumericEditField<double>(183, &d.RelationTmin, 182, 184);
            auto* tmax = new CMMNumericEditField<double>(186, &d.RelationTmax, 185, 187);
            add(tmin);
            add(tmax);
            m_relation->EnableWhenSelected(tmin, 173);
            m_relation->EnableWhenSelected(tmax, 173);
            new CMMMinMaxSubEditor<double>(this, tmin, tmax, 0.0);
        }
        auto* option = AddLockable(new CMMCheckField(109, &d.Compressibility.flag), LockMask);
        m_correction->EnableWhenSelected(option, 150);
        if (!IsOn(CAdsorptiveDataSubset::KeyCompressibilityOption))
            ShowControl(109, false);
        auto* load = AddLockable(new CMMButtonField(110), LockMask);
        load->SubscribeClick(this, &CAdsorptiveDataEditor::LoadGasPropertyFile, 110);
        auto* save = new CMMButtonField(121);
        add(save);
        save->SubscribeClick(this, &CAdsorptiveDataEditor::SaveGasPropertyFile, 121);
    }
    // The factors are edited wherever the page shows them: with their key,
    // and on the short page, which shows them always.
    const bool factorsShown =
        IsOn(CAdsorptiveDataSubset::KeyNonIdealityFactor) || !IsOn(CAdsorptiveDataSubset::KeyFullPage);
    if (factorsShown && HasControl(117) && HasControl(105)) {
        auto* factor = new CMMNumericEditField<double>(117, &d.NonIdealityFactor, 9, 7, 118, 0);
        factor->SetRange(-1.0, 1.0);
        AddLockable(factor, LockMask);
        auto* density = new CMMNumericEditField<double>(105, &d.DensityConversionFactor, 9, 7, 106, 0);
        density->SetRange(1e-07, 1.0);
        AddLockable(density, LockMask);
    }
    if (HasControl(140)) {
        // The buttons are numbered from 140, so DosingMode 3 is button 143. The group ends at 144
        // with five modes, at 143 with the key for mode 3, and at 142 otherwise.
        const int last = m_fiveModes ? 144 : IsOn(CAdsorptiveDataSubset::KeyDosingMode3) ? 143 : 142;
        m_dosing = AddLockable(new CMMRadioField(140, last, &d.DosingMode), LockMask);
        m_dosing->SubscribeClick(this, &CAdsorptiveDataEditor::OnDosingModeChanged, 140);
        if (HasControl(100)) {
            m_modeFlag1 = AddLockable(new CMMCheckField(100, &d.ModeFlag1), LockMask);
            m_modeFlag2 = AddLockable(new CMMCheckField(120, &d.ModeFlag2), LockMask);
            m_modeFlag3 = AddLockable(new CMMCheckField(101, &d.ModeFlag3), LockMask);
            m_modeFlag3->SubscribeClick(this, &CAdsorptiveDataEditor::UpdateVaporTemperatureLimits, 101);
            m_vaporTemperature = new CMMNumericEditField<double>(125, &d.VaporTemperature, 0, 127);
            add(m_vaporTemperature);
        }
    }
    // DosingMode holds the real state. This flag is a copy that check box 169 can bind to, so it
    // has to be set again whenever the mode changes.
    m_vaporModeFlag = d.DosingMode == 3 ? 1 : 0;
    if (HasControl(169)) {
        m_vaporModeCheck = new CMMCheckField(169, &m_vaporModeFlag);
        add(m_vaporModeCheck);
        m_vaporModeCheck->SubscribeClick(this, &CAdsorptiveDataEditor::OnVaporModeChanged, 169);
    }
    m_mixture = AddLockable(new CMMCheckField(160, &d.IsGasMixture), LockMask);
    m_mixture->SubscribeClick(this, &CAdsorptiveDataEditor::OnActiveGasChosen, 160);
    auto* concentration =
        AddLockable(new CMMNumericEditField<double>(162, &d.ActiveGasConcentration, 163, 164), LockMask);
    concentration->SubscribeCommit(this, &CAdsorptiveDataEditor::OnActiveGasChosen, 162);
    m_mixture->EnableWhenChecked(concentration);
    // The premix components: pure adsorptives only, and no fixed-temperature dosing.
    auto premixPicker = [&](uint32_t id, CStr* bound, int (CAdsorptiveDataEditor::*handler)(zEvent*)) {
        // A template without the control gives a null picker; the handlers of both gases test for
        // that and return.
        if (!HasControl(id))
            return static_cast<CAdsorptiveFileSelectCombo*>(nullptr);
        CAdsorptiveFileSelectCombo* picker = AddLockable(CreateAdsorptiveFilePicker(id, bound), LockMask);
        // True demands the text and false rules it out: attribute 10 must read 0, attribute 11
        // must not read 3.
        picker->AddRequiredAttribute(true, CStr(u"0"), 10);
        picker->AddRequiredAttribute(false, CStr(u"3"), 11);
        picker->SetBrowseEnabled(false);
        picker->SubscribeSelChange(this, handler, id);
        m_mixture->EnableWhenChecked(picker);
        return picker;
    };
    m_balancePicker = premixPicker(165, &d.BalanceGasFile, &CAdsorptiveDataEditor::OnBalanceGasChosen);
    m_activePicker = premixPicker(167, &d.ActiveGasFile, &CAdsorptiveDataEditor::OnActiveGasChosen);

    // What the options leave out of the page.
    if (!IsOn(CAdsorptiveDataSubset::KeyFullPage))
        for (uint32_t id : {128u, 109u, 129u, 110u, 121u})
            ShowControl(id, false);
    else if (!IsOn(CAdsorptiveDataSubset::KeyNonIdealityFactor))
        for (uint32_t id : {117u, 118u, 150u, 151u, 105u, 106u, 119u})
            ShowControl(id, false);
    if (!IsOn(CAdsorptiveDataSubset::KeyMfcGasConstant))
        ShowControl(107, false);
    if (m_adsorptive->IsCompressibilitySourceSet()) {
        ShowControl(119, false);
        EnableControl(116, false);
    }
    if (IsOn(CAdsorptiveDataSubset::KeyFullPage) && !IsOn(CAdsorptiveDataSubset::KeyNonIdealityFactor))
        ShowControl(116, false);
    if (!IsOn(CAdsorptiveDataSubset::KeyPremix))
        for (uint32_t id : {160u, 161u, 162u, 165u, 166u, 167u, 168u})
            ShowControl(id, false);
    if (m_dosing) {
        if (!IsOn(CAdsorptiveDataSubset::KeyDosingMode1) && !IsOn(CAdsorptiveDataSubset::KeyDosingMode2))
            for (uint32_t id : {100u, 120u})
                ShowControl(id, false);
        // Either key alone brings out button 141; button 142 needs both keys. With neither, only
        // 140 is left of these three.
        m_dosing->ShowButton(141, IsOn(CAdsorptiveDataSubset::KeyDosingMode1) ||
                                      IsOn(CAdsorptiveDataSubset::KeyDosingMode2));
        m_dosing->ShowButton(142, IsOn(CAdsorptiveDataSubset::KeyDosingMode1) &&
                                      IsOn(CAdsorptiveDataSubset::KeyDosingMode2));
        if (!IsOn(CAdsorptiveDataSubset::KeyDosingMode3))
            for (uint32_t id : {143u, 101u, 126u, 125u, 127u})
                ShowControl(id, false);
    }
    AttachFields();
    // When this runs during construction, the override of this class is the one called, even if
    // the object is of a derived class.
    UpdateAllFields();
    // The same rule as after loading a file: a table factor of zero or less closes the gas
    // constant field.
    if (m_adsorptive->GetGasPropertyTable().factor <= 0)
        EnableControl(107, false);
    if (plat::Window* label = GetWnd()->GetDlgItem(161))
        label->SetText(CStr(IsOn(CAdsorptiveDataSubset::KeyMfcGasConstant) ? TextMfcShown : TextMfcHidden).Text());
    // OnDosingModeChanged ends in OnVaporModeChanged, so the other branch calls that one directly
    // for pages without the dosing group.
    if (m_dosing && m_manifold) {
        UpdateVaporModeButton(nullptr);
        OnDosingModeChanged(nullptr);
    } else {
        OnVaporModeChanged(nullptr);
    }
    OnCorrectionChanged(nullptr);
    UpdateVaporTemperatureLimits(nullptr);
    OnActiveGasChosen(nullptr);
    QueryLockMask();
    // Repeated after the lock query, because the state of button 143 depends on whether the dosing
    // group is enabled.
    UpdateVaporModeButton(nullptr);
}

// Locking or unlocking acts on the dosing group as a whole, so the pressure rule for button 143
// has to be applied again afterwards.
int CAdsorptiveDataEditor::ApplyLockMask(uint16_t mask, bool leaveOthers)
{
    const int count = CMMIEditor::ApplyLockMask(mask, leaveOthers);
    UpdateVaporModeButton(nullptr);
    return count;
}

void CAdsorptiveDataEditor::OnDataNotify(const HubKey& key, intptr_t request)
{
    CMMIEditor::OnDataNotify(key, request);
    // A notification may have changed the pressure or the enabled state, and button 143 depends on
    // both.
    UpdateVaporModeButton(nullptr);
}

void CAdsorptiveDataEditor::UpdateAllFields()
{
    CMMIEditor::UpdateAllFields();
    // The handlers below use m_adsorptive without testing it, so this return has to stay ahead of
    // them.
    if (!m_adsorptive || !GetWnd())
        return;
    UpdateVaporModeButton(nullptr);
    if (m_dosing)
        OnDosingModeChanged(nullptr);
    UpdateGasPropertyFileControls();
}

void CAdsorptiveDataEditor::RefreshField(uint32_t id)
{
    if (CMMField* f = FindField(id))
        f->UpdateControl();
}

// Offers vapour mode only while the maximum manifold pressure is not above VaporModeManifoldLimit;
// a pressure equal to the limit still allows it. With KeyComputedDensity the button is left as it
// is.
int CAdsorptiveDataEditor::UpdateVaporModeButton(zEvent* event)
{
    // The typed pressure must reach the data first, or the test below would judge the previous
    // value.
    if (event && m_manifold)
        m_manifold->CommitChange();
    if (!m_dosing || !HasControl(143) || IsOn(CAdsorptiveDataSubset::KeyComputedDensity))
        return 0;
    const bool tooHigh = m_adsorptive->GetMaximumManifoldPressure(0).GetValue() > VaporModeManifoldLimit;
    // The group's own state is included so that a disabled group does not get this one button
    // back.
    m_dosing->EnableButton(143, !tooHigh && m_dosing->IsEnabled());
    return 0;
}

// Fits the manifold range, the mode flags and the vapour controls to the dosing mode. It may be
// called with a null event, and then takes the mode from the data as it stands.
int CAdsorptiveDataEditor::OnDosingModeChanged(zEvent* event)
{
    if (event && m_dosing)
        m_dosing->CommitChange();
    CAdsorptiveDataSubset::SData& d = m_adsorptive->Data();
    CFileManager* manager = CFileManager::GetApp();
    if (m_manifold && !IsOn(CAdsorptiveDataSubset::KeyComputedDensity) &&
        !(manager && manager->IsCompanionProgramType(0))) {
        const TFormatter<double>* f = d.MaxManifoldPressure.GetFormatter();
        // The formatter's maximum holds only with KeyManifoldUpperLimit and without
        // KeyManifold1050. KeyManifold1050 gives 1050, and neither key gives 925. Mode 3 is tested
        // last and so overrides all of these.
        double upper = f->GetMaxValue();
        if (IsOn(CAdsorptiveDataSubset::KeyManifold1050))
            upper = 1050;
        else if (!IsOn(CAdsorptiveDataSubset::KeyManifoldUpperLimit))
            upper = 925;
        if (d.DosingMode == 3)
            upper = VaporModeManifoldLimit;
        m_manifold->SetRange(f->GetMinValue(), upper);
        m_manifold->UpdateControl();
    }
    if (d.DosingMode == 3) {
        // Flags 1 and 2 go with the modes other than 3, and ModeFlag3 goes with mode 3 alone. The
        // ones that do not apply are cleared in the data too, so no stale setting is stored.
        d.ModeFlag1 = d.ModeFlag2 = 0;
        for (CMMCheckField* c : {m_modeFlag1, m_modeFlag2})
            if (c)
                c->UpdateControl();
    } else {
        d.ModeFlag3 = 0;
        if (m_modeFlag3)
            m_modeFlag3->UpdateControl();
        // Clearing ModeFlag3 moves the lower temperature limit, so the range has to follow.
        UpdateVaporTemperatureLimits(nullptr);
    }
    // Must come before OnVaporModeChanged, which reads this flag and not DosingMode. The null
    // event there keeps it from committing the check box again.
    m_vaporModeFlag = d.DosingMode == 3 ? 1 : 0;
    if (m_vaporModeCheck)
        m_vaporModeCheck->UpdateControl();
    OnVaporModeChanged(nullptr);
    return 0;
}

int CAdsorptiveDataEditor::UpdateVaporTemperatureLimits(zEvent* event)
{
    if (event && m_modeFlag3)
        m_modeFlag3->CommitChange();
    if (!m_vaporTemperature)
        return 0;
    const TFormatter<double>* f = m_adsorptive->Data().VaporTemperature.GetFormatter();
    // With ModeFlag3 set the formatter's range of 20 to 43 applies; without it the range is -200
    // to 43.
    const double low = m_adsorptive->Data().ModeFlag3 ? f->GetMinValue() : kLowestVaporTemperature;
    m_vaporTemperature->SetRange(low, f->GetMaxValue());
    m_vaporTemperature->UpdateControl();
    return 0;
}

int CAdsorptiveDataEditor::OnCorrectionChanged(zEvent* event)
{
    // Two controls lead here, the correction group and check box 116. Both are committed, so it
    // does not matter which one sent the event.
    if (event) {
        if (m_correction)
            m_correction->CommitChange();
        if (CMMField* f = FindField(116))
            f->CommitChange();
    }
    UpdateGasPropertyFileControls();
    if (!IsOn(CAdsorptiveDataSubset::KeyNonIdealityFactor))
        return 0;
    const CAdsorptiveDataSubset::SData& d = m_adsorptive->Data();
    // Correction 1 works with the factor and any other value with the table. Field 117 needs
    // correction 1; field 105 needs NonCondensing to be 0 as well.
    const bool factor = d.CompressibilityCorrection == 1;
    EnableControl(117, factor);
    EnableControl(105, factor && d.NonCondensing == 0);
    return 0;
}

void CAdsorptiveDataEditor::UpdateGasPropertyFileControls()
{
    const CAdsorptiveDataSubset::SData& d = m_adsorptive->Data();
    // The path in FpiFile can be set while no table is loaded, so the name is shown only when the
    // table is there.
    const bool missing = d.Compressibility.record.IsTableMissing();
    const CStr name = CFileSpec(d.FpiFile).GetFileName();
    if (m_fileName && m_fileName->GetWnd())
        m_fileName->SetText(missing ? CStr() : name);
    const bool table = d.CompressibilityCorrection != 1;
    EnableControl(109, table);
    EnableControl(110, table);
    // Saving needs table correction, a loaded table, and no compressibility source set on the
    // adsorptive.
    EnableControl(121, table && !missing && !m_adsorptive->IsCompressibilitySourceSet());
}

// Sorts the load status: 0 passes silently, 1 and 2 show a message but pass, 3 to 10 show a
// message and fail, and anything else fails without one. Status 4, for example, shows text 3303.
bool CAdsorptiveDataEditor::CheckGasPropertyFileStatus(int status)
{
    if (status == 0)
        return true;
    if (status < 1 || status > 10)
        return false;
    const CStr text(wformat(CStr(kTextFirstStatus + status - 1)) % m_adsorptive->GetGasPropertyTable().fileName);
    CUserMessage().Error(text, this);
    return status <= 2;
}

int CAdsorptiveDataEditor::LoadGasPropertyFile(zEvent*)
{
    if (!TheGasFileChooser())
        return 0;
    // The chooser gets 1 for loading and 2 for saving; an empty spec in return ends the action
    // without a change.
    const CFileSpec file = TheGasFileChooser()(1, kTextLoadTitle);
    if (!file.IsEmpty())
        LoadGasPropertyFileFrom(file);
    return 0;
}

// Loads the table and takes over the gas properties that come with it. A property of zero or less
// counts as not given, and the adsorptive keeps its own value.
bool CAdsorptiveDataEditor::LoadGasPropertyFileFrom(const CFileSpec& file)
{
    CAdsorptiveDataSubset::SData& d = m_adsorptive->Data();
    CGasCompressibilityTable& record = d.Compressibility.record;
    const int status = record.LoadFromFile(file.GetFullPath());
    d.FpiFile = file.GetFullPath();
    if (!CheckGasPropertyFileStatus(status))
        return false;
    bool changed = false;
    if (record.hardSphereDiameter > 0) {
        // The record's diameter is a tenth of the unit used in the data: 0.386 becomes 3.86.
        const double hsd = record.hardSphereDiameter * 10;
        changed = changed || hsd != d.HardSphereDiameter;
        d.HardSphereDiameter = hsd;
        RefreshField(122);
    }
    if (record.molecularWeight > 0) {
        changed = changed || d.MolecularWeight.DiffersAsShown(record.molecularWeight);
        d.MolecularWeight.SetValue(record.molecularWeight);
        RefreshField(132);
    }
    if (record.factor > 0) {
        changed = changed || record.factor != d.MfcGasConstant.GetValue();
        d.MfcGasConstant.SetValue(record.factor);
        RefreshField(107);
    } else {
        EnableControl(107, false);
    }
    if (record.thermalConductivity > 0) {
        changed = changed || d.ThermalConductivity.DiffersAsShown(record.thermalConductivity);
        d.ThermalConductivity.SetValue(record.thermalConductivity);
        RefreshField(153);
    }
    // One message covers all replaced values, and it appears only if at least one of them
    // differed.
    if (changed)
        CUserMessage().ErrorById(kTextValuesReplaced, this);
    UpdateGasPropertyFileControls();
    // Set even when no property differed, since the table itself was loaded anew.
    SetModified(true);
    return true;
}

int CAdsorptiveDataEditor::SaveGasPropertyFile(zEvent*)
{
    if (!TheGasFileChooser() || m_adsorptive->GetGasPropertyTable().IsTableMissing())
        return 0;
    const CFileSpec file = TheGasFileChooser()(2, kTextSaveTitle);
    if (!file.IsEmpty())
        SaveGasPropertyFileTo(file);
    return 0;
}

bool CAdsorptiveDataEditor::SaveGasPropertyFileTo(const CFileSpec& file)
{
    // A copy writes: saving does not change the record's own file name.
    CGasCompressibilityTable copy = m_adsorptive->GetGasPropertyTable();
    const int status = copy.SaveToFile(file.GetFullPath());
    if (status != 0) {
        // CannotCreate is reported as an access error, any other failure as an input/output error.
        CUserMessage().FileErrorForSpec(status == CGasCompressibilityTable::CannotCreate ? EACCES : EIO, file);
        return false;
    }
    return true;
}

// Mixes the gas constant and the thermal conductivity of active gas a and balance gas b into the
// edited data; no other member is changed. If a needed input is zero or less, the old mixed value
// stays.
void CAdsorptiveDataEditor::ComputePremixProperties(const CAdsorptiveDataSubset::SData& a,
                                                    const CAdsorptiveDataSubset::SData& b,
                                                    CAdsorptiveDataSubset::SData& edited)
{
    // Percent to fraction, held within 0 and 1: 10 gives 0.1, 150 gives 1, and a negative value
    // gives 0.
    double x = std::min(edited.ActiveGasConcentration.GetValue() * 0.01, 1.0);
    if (x <= 0)
        x = 0;
    const double y = 1 - x;
    // The reciprocals are averaged by share. With x = 0.1, ca = 1.0 and cb = 1.4 the result is 1.4
    // / (0.9 + 0.14), about 1.346.
    const double ca = a.MfcGasConstant.GetValue(), cb = b.MfcGasConstant.GetValue();
    if (x == 1)
        edited.MfcGasConstant = a.MfcGasConstant;
    else if (x == 0)
        edited.MfcGasConstant = b.MfcGasConstant;
    else if (ca > 0 && cb > 0)
        edited.MfcGasConstant = DMFCGasConstant(ca * cb / (ca * y + cb * x));
    const double sa = a.HardSphereDiameter, sb = b.HardSphereDiameter;
    const double ma = a.MolecularWeight.GetValue(), mb = b.MolecularWeight.GetValue();
    // A pure gas keeps its exact conductivity. Handling x = 1 and x = 0 first also keeps y / x and
    // 1 / r below from dividing by zero.
    if (x == 1) {
        edited.ThermalConductivity = a.ThermalConductivity;
    } else if (x == 0) {
        edited.ThermalConductivity = b.ThermalConductivity;
    } else if (sa > 0 && sb > 0 && ma > 0 && mb > 0) {
        const double ka = a.ThermalConductivity.GetValue(), kb = b.ThermalConductivity.GetValue();
        const double r = y / x;
        // Each gas's conductivity is reduced by the share of the other, weighted by diameters and
        // molecular weights. For 10% hydrogen in argon with the library's values, r is 9, ta about
        // 0.79 and tb about 0.52, together 1.32.
        const double ta = ka / (1 + r * std::pow((sa + sb) / (2 * sa), 2) * std::sqrt((ma + mb) / (2 * mb)));
        const double tb = kb / (1 + (1 / r) * std::pow((sa + sb) / (2 * sb), 2) * std::sqrt((ma + mb) / (2 * ma)));
        edited.ThermalConductivity = DThermalConductivity(ta + tb);
    }
}

// ---- files, the saturation table, vapour mode and premix ------------------------------------

int CAdsorptiveDataEditor::OnAdsorptiveFileChosen(zEvent*)
{
    CFileSpec file;
    if (!m_filePicker || !m_filePicker->GetSelectedFile(file, false) || file.IsEmpty())
        return 0;
    // The file is read into the edited adsorptive itself, and only a successful read refreshes the
    // page and marks it modified.
    if (ReadAdsorptiveFromFile(*m_adsorptive, file, this)) {
        UpdateAllFields();
        SetModified(true);
    }
    UpdateGasPropertyFileControls();
    return 0;
}

// The saturation-pressure table in a child of the editor frame: the child
// that shows it already comes to the front.
int CAdsorptiveDataEditor::OnPsatTable(zEvent*)
{
    if (!m_container)
        return 0;
    const int shown = m_container->FindChild(PSatTableEditor::TemplateId);
    if (shown >= 0) {
        m_container->ShowChild(shown, true);
        return 0;
    }
    const int opened = m_container->OpenChild(this, nullptr);
    CContainer* child = m_container->GetChildContainer(opened);
    if (!child)
        return 0;
    // The new view belongs to the child container and is not remembered here; GetPsatTableEditor
    // finds it again by its template id.
    new PSatTableEditor(m_adsorptive->GetPsatVsT(), child, m_adsorptive->GetName(), m_adsorptive->GetHub(),
                        m_adsorptive->GetFileSpec());
    m_container->LayoutChild(opened);
    return 0;
}

PSatTableEditor* CAdsorptiveDataEditor::GetPsatTableEditor() const
{
    // Looked up on each call, so the answer is null when no such child is open and no stale
    // pointer can be returned.
    const int shown = m_container ? m_container->FindChild(PSatTableEditor::TemplateId) : -1;
    CContainer* child = m_container ? m_container->GetChildContainer(shown) : nullptr;
    return child ? dynamic_cast<PSatTableEditor*>(child->FindViewByTemplate(PSatTableEditor::TemplateId)) : nullptr;
}

// Shows or hides the vapour pressure controls and then goes on to the active gas, since vapour
// mode decides whether a premix is possible.
int CAdsorptiveDataEditor::OnVaporModeChanged(zEvent* event)
{
    if (event && m_vaporModeCheck)
        m_vaporModeCheck->CommitChange();
    const bool vapor = m_vaporModeFlag != 0;
    for (uint32_t id : {172u, 173u, 170u, 175u, 177u, 179u, 181u, 183u, 186u})
        ShowControl(id, vapor);
    CAdsorptiveDataSubset::SData& d = m_adsorptive->Data();
    if (m_mixture) {
        // Vapour mode and premix exclude each other: the mixture flag is cleared in the data, and
        // its box stays disabled until vapour mode ends.
        if (vapor) {
            d.IsGasMixture = 0;
            m_mixture->UpdateControl();
        }
        m_mixture->Enable(!vapor);
    }
    // Without the dosing group the check box is the only source of the mode, so it writes 3 or 0
    // itself. With the group, the radio buttons have already set the mode.
    if (!m_dosing)
        d.DosingMode = vapor ? 3 : 0;
    return OnActiveGasChosen(event);
}

int CAdsorptiveDataEditor::OnVaporRelationChanged(zEvent* event)
{
    if (event && m_relation)
        m_relation->CommitChange();
    // The relation closes the gas property file controls only on a page without the dosing group;
    // with the group they are enabled for either relation.
    const bool files = m_dosing || m_adsorptive->Data().VaporPressureRelation == 0;
    for (uint32_t id : {128u, 129u, 121u, 110u})
        EnableControl(id, files);
    return 0;
}

void CAdsorptiveDataEditor::ShowComponentNote(const CStr& text)
{
    for (int id : {10013, 10014, 10015})
        if (plat::Window* note = GetWnd() ? GetWnd()->GetDlgItem(int(id)) : nullptr)
            note->SetText(text.Text());
}

// Answers whether an active gas is at hand. With nothing selected the gas opened earlier is kept;
// a selected file is opened anew and replaces it.
bool CAdsorptiveDataEditor::OpenCachedActiveGas()
{
    CFileSpec file;
    if (!m_activePicker->GetSelectedFile(file, false) || file.IsEmpty())
        return m_activeGas != nullptr;
    m_activeGas.reset(OpenLibraryAdsorptive(CFileManager::GetApp(), file, 3));
    // A subset that did not open is dropped, so a non-null m_activeGas can be used without a
    // further test.
    if (m_activeGas && !m_activeGas->IsOpen())
        m_activeGas.reset();
    return m_activeGas != nullptr;
}

int CAdsorptiveDataEditor::OnActiveGasChosen(zEvent* event)
{
    // The guard stops nested calls while the fields are refreshed. It is released on the last
    // lines, so a return added in between would block the handler from then on.
    if (!m_activePicker || m_inActiveGas)
        return 0;
    m_inActiveGas = true;
    if (event) {
        if (m_mixture && event->id == 160)
            m_mixture->CommitChange();
    }
    OpenCachedActiveGas();
    CAdsorptiveDataSubset::SData& d = m_adsorptive->Data();
    if (d.IsGasMixture && m_activeGas) {
        // The active gas's properties come first and the balance step then replaces the two mixed
        // values; in reverse order the copy could overwrite the mix.
        m_adsorptive->CopyPropertiesFrom(m_activeGas->Data());
        // The base version is called on purpose: the override would run the dosing and vapour
        // handlers, which lead back here.
        CMMIEditor::UpdateAllFields();
        UpdateGasPropertyFileControls();
        ShowComponentNote(CStr(wformat(CStr(TextComponentNote)) % m_activeGas->GetAdsorptiveName()));
        OnBalanceGasChosen(event);
    } else {
        ShowComponentNote(CStr());
    }
    m_inActiveGas = false;
    return 0;
}

int CAdsorptiveDataEditor::OnBalanceGasChosen(zEvent* event)
{
    CFileSpec file;
    if (!m_balancePicker || !m_balancePicker->GetSelectedFile(file, false) || file.IsEmpty())
        return 0;
    std::unique_ptr<CAdsorptiveDataSubset> balance(OpenLibraryAdsorptive(CFileManager::GetApp(), file, 3));
    if (!balance || !balance->IsOpen())
        return 0;
    // Only a real event computes the mix. A null event, as sent while the page is being built,
    // just refreshes the two fields.
    if (event && m_activeGas)
        ComputePremixProperties(m_activeGas->Data(), balance->Data(), m_adsorptive->Data());
    // Thermal conductivity and gas constant, the two values that ComputePremixProperties sets.
    RefreshField(153);
    RefreshField(107);
    return 0;
}

// Carries hand-edited properties into the open active gas, so that the next mix uses them instead
// of the values read from its file. Only the object in memory is changed here, and choosing the
// active gas again reads the file's values back.
int CAdsorptiveDataEditor::OnComponentPropertyChanged(zEvent* event)
{
    const CAdsorptiveDataSubset::SData& d = m_adsorptive->Data();
    if (!d.IsGasMixture || !m_activeGas)
        return 0;
    CAdsorptiveDataSubset::SData& a = m_activeGas->Data();
    a.HardSphereDiameter = d.HardSphereDiameter;
    a.CrossSectionalArea = d.CrossSectionalArea;
    a.MolecularWeight = d.MolecularWeight;
    a.MfcGasConstant = d.MfcGasConstant;
    return OnBalanceGasChosen(event);
}
