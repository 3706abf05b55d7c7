#pragma once
// The stoichiometry dialog (template 1378): the twelve gas entries of one
// metal's stoichiometry, each a gas and its factor, edited on a working
// copy; OK writes the copy into the metal, Cancel restores every metal the
// dialog was given as it was when the dialog opened. With several metals a
// picker (113, label 114) chooses the one edited.

#include <array>
#include <map>
#include <vector>

#include "chemisorption/documents/StoParameters.h"
#include "forms/CMMFormDialog.h"
#include "adsorptives/GasDescription.h"

class CGasDescriptionComboBox;
class CMMComboBoxField;
class CMMField;

class StoParamEditor : public CMessageFormDlg {
public:
    static constexpr int TemplateId = 1378;
    static constexpr uint32_t MetalPicker = 113, MetalLabel = 114, FirstGasPicker = 101, FirstFactor = 201;
    static constexpr int TextTitle = 3159;

    StoParamEditor(CMMBaseView* owner, std::map<CStr, StoParameters>& metals, bool flag);
    ~StoParamEditor() override;

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    int OnMetalChosen(zEvent*);
    int OnGasChosen(zEvent*);

    // The metal edited now.
    const CStr& GetSelectedName() const { return m_names[size_t(m_selected)]; }
    GasDescription& WorkingGas(int i) { return m_gases[size_t(i)]; }
    double& WorkingFactor(int i) { return m_factors[size_t(i)]; }

private:
    void LoadSelected();
    void SetTitleText();
    // Keeps each gas once: the row's pick blanks the same gas in the other rows.
    void ApplyBlanking(int row);

    CMMBaseView* m_owner;
    std::map<CStr, StoParameters>& m_metals;
    std::vector<CStr> m_names;
    int m_selected = 0;
    CMMComboBoxField* m_metalPicker = nullptr;
    std::array<GasDescription, StoParameters::EntryCount> m_gases;
    std::array<double, StoParameters::EntryCount> m_factors{};
    std::array<CGasDescriptionComboBox*, StoParameters::EntryCount> m_gasPickers{};
    std::array<CMMField*, StoParameters::EntryCount> m_factorFields{};
};
