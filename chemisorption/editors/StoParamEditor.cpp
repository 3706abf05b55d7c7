/*
 * Edits one metal's gases and factors through fields bound to the arrays m_gases and m_factors,
 * not to the metal itself. The constructor snapshots each metal and fills the arrays from the
 * first one; choosing another metal refills them through LoadSelected. OnOK copies the arrays into
 * the selected metal, OnCancel restores the snapshots, and the destructor drops them. Names, map
 * entries and picker positions share one order, so m_selected indexes m_names directly.
 */
#include "chemisorption/editors/StoParamEditor.h"

#include "adsorptives/ChemiQuantities.h"
#include "forms/CMMListBoxBase.h"
#include "forms/CMMNumericEditField.h"
#include "foundation/Format.h"
#include "platform/os/Text.h"
#include "platform/window/Window.h"
#include "adsorptives/CGasDescriptionComboBox.h"

StoParamEditor::StoParamEditor(CMMBaseView* owner, std::map<CStr, StoParameters>& metals, bool)
    : CMessageFormDlg(owner ? owner->GetWnd() : nullptr, TemplateId), m_owner(owner), m_metals(metals)
{
    // With no metals, no field is created and m_names stays empty, so the later methods must test
    // for this before they call GetSelectedName.
    if (m_metals.empty())
        return;
    m_metalPicker = new CMMComboBoxField(MetalPicker);
    AddField(m_metalPicker);
    for (auto& [name, parameters] : m_metals) {
        // Each push here is matched by one DropSnapshot in the destructor, which runs over the
        // same map; the map must therefore keep its entries while the dialog lives.
        parameters.PushSnapshot();
        m_names.push_back(name);
    }
    const StoParameters& first = m_metals.begin()->second;
    for (int i = 0; i < StoParameters::EntryCount; ++i) {
        m_gases[size_t(i)] = first.GetItem(i).Gas();
        m_factors[size_t(i)] = first.GetItem(i).GetFactor();
        // The picker and the factor field keep pointers to array elements, which stay valid
        // because the arrays are members of fixed size.
        auto* picker = new CGasDescriptionComboBox(FirstGasPicker + uint32_t(i), &m_gases[size_t(i)], false);
        m_gasPickers[size_t(i)] = picker;
        AddField(picker);
        auto* factor =
            new CMMNumericEditField<double>(FirstFactor + uint32_t(i), &m_factors[size_t(i)], 7, 3, 0, 0);
        factor->SetRange(0.001, 100);
        m_factorFields[size_t(i)] = factor;
        AddField(factor);
    }
}

StoParamEditor::~StoParamEditor()
{
    for (auto& [name, parameters] : m_metals)
        parameters.DropSnapshot();
}

bool StoParamEditor::OnInitDialog()
{
    const bool answer = CMessageFormDlg::OnInitDialog();
    if (m_metals.empty())
        return answer;
    for (const CStr& name : m_names)
        m_metalPicker->AddString(name);
    // Selecting before subscribing keeps this first selection from reaching OnMetalChosen; the
    // constructor has already loaded metal 0.
    m_metalPicker->SetCurSel(0, true);
    m_metalPicker->SubscribeSelChange(this, &StoParamEditor::OnMetalChosen, MetalPicker);
    for (int i = 0; i < StoParameters::EntryCount; ++i)
        m_gasPickers[size_t(i)]->SubscribeSelChange(this, &StoParamEditor::OnGasChosen, FirstGasPicker + uint32_t(i));
    const bool several = m_metals.size() >= 2;
    ShowControl(MetalPicker, several);
    ShowControl(MetalLabel, several);
    SetTitleText();
    return answer;
}

void StoParamEditor::SetTitleText()
{
    if (!m_names.empty())
        SetText(CStr((wformat(CStr(TextTitle)) % GetSelectedName()).str()).Text());
}

void StoParamEditor::LoadSelected()
{
    // The name was taken from this map, so operator[] finds the entry and does not insert a new
    // one.
    const StoParameters& parameters = m_metals[GetSelectedName()];
    for (int i = 0; i < StoParameters::EntryCount; ++i) {
        m_gases[size_t(i)] = parameters.GetItem(i).Gas();
        m_factors[size_t(i)] = parameters.GetItem(i).GetFactor();
    }
    UpdateAllFields();
    SetTitleText();
}

int StoParamEditor::OnMetalChosen(zEvent*)
{
    const int chosen = m_metalPicker ? m_metalPicker->GetCurSel() : -1;
    if (chosen < 0 || size_t(chosen) >= m_names.size())
        return 1;
    m_selected = chosen;
    LoadSelected();
    return 1;
}

void StoParamEditor::ApplyBlanking(int row)
{
    // Copied before the loop, because the loop may turn this row's own description from Default
    // into Blank.
    const CStr chosen = m_gases[size_t(row)].GetDescription();
    for (int i = 0; i < StoParameters::EntryCount; ++i) {
        GasDescription& gas = m_gases[size_t(i)];
        if (gas.GetDescription().EqualsText(u"Default")) {
            gas.SetDescription(CStr(NChemiTexts::Blank));
            continue;
        }
        // Blank is exempt, so several rows may be blank at once. The comparison ignores case:
        // picking "CO" in row 2 blanks a row 0 that holds "co".
        if (i != row && !gas.GetDescription().EqualsText(NChemiTexts::Blank) &&
            plat::EqualsNoCase(gas.GetDescription().Text(), chosen.Text())) {
            gas.SetDescription(CStr(NChemiTexts::Blank));
            m_gasPickers[size_t(i)]->RefillList();
        }
    }
    m_gasPickers[size_t(row)]->RefillList();
}

int StoParamEditor::OnGasChosen(zEvent* event)
{
    // The row comes from the control id: id 104 gives 104 - 101 = 3. A null event gives -1 and is
    // ignored.
    const int row = event ? int(event->id) - int(FirstGasPicker) : -1;
    if (row >= 0 && row < StoParameters::EntryCount)
        ApplyBlanking(row);
    return 1;
}

void StoParamEditor::OnOK()
{
    // A factor still being typed (OK pressed with Enter in it) is checked
    // and taken before the working copy is written.
    if (HasErrors())
        return;
    // All modified factors are validated before the first is committed, so one bad entry keeps the
    // dialog open with none of them taken.
    for (CMMField* factor : m_factorFields)
        if (factor && factor->IsModified() && factor->Validate() != 0)
            return;
    for (CMMField* factor : m_factorFields)
        if (factor && factor->IsModified())
            factor->CommitChange();
    if (!m_names.empty()) {
        StoParameters& parameters = m_metals[GetSelectedName()];
        bool changed = false;
        for (int i = 0; i < StoParameters::EntryCount; ++i) {
            StoichiometryItem& item = parameters.GetItem(i);
            // Exact comparison of the factors works here because an untouched factor is a plain
            // copy of the item's value.
            if (item.Gas().IsSameAs(m_gases[size_t(i)]) && item.GetFactor() == m_factors[size_t(i)])
                continue;
            item.Gas() = m_gases[size_t(i)];
            item.SetFactor(m_factors[size_t(i)]);
            changed = true;
        }
        // OK without a change leaves the metal's editor unchanged.
        if (changed && m_owner)
            m_owner->SetModified(true);
    }
    CMessageFormDlg::OnOK();
}

void StoParamEditor::OnCancel()
{
    // The snapshots are restored here but dropped only in the destructor, which runs after either
    // way of closing.
    for (auto& [name, parameters] : m_metals)
        parameters.RestoreSnapshot();
    CMessageFormDlg::OnCancel();
}
