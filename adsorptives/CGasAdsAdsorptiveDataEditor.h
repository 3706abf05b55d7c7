#pragma once
// The user-interface pieces of the gas-adsorption adsorptives: the page of
// a gas-adsorption adsorptive (the common adsorptive page with the gas
// mixture button, which stays disabled: the mixture dialog is not offered),
// the picker of the Psat gas among the adsorptive files, and the share of
// one mixture component.

#include <cstdint>
#include <memory>
#include <vector>

#include "forms/CMMListBoxBase.h"
#include "foundation/GlobalFormatters.h"
#include "foundation/FilePath.h"
#include "adsorptives/CAdsorptiveDataEditor.h"

class CGasAdsAdsorptiveData;
class CMMButtonField;

// The share of one mixture component, in percent (0 to 100).
TFormatter<double>& GetGasMixturePercentFormatter();
PALISOR_QUANTITY_CLASS(DGasMixturePercent, double, GetGasMixturePercentFormatter)

class CGasAdsAdsorptiveDataEditor : public CAdsorptiveDataEditor {
public:
    static constexpr uint32_t MixtureButton = 11439;
    static constexpr int TextMixtureMissing = 3246;

    CGasAdsAdsorptiveDataEditor(int templateId, CGasAdsAdsorptiveData* adsorptive, CContainer* container, int flag = 0);
    ~CGasAdsAdsorptiveDataEditor() override;

    // The mixture button: the dialog is not offered; the mixture state of
    // the record is checked.
    int OnMixture(zEvent*);
    void CheckMixtureState();
    CMMButtonField* GetMixtureButton() const { return m_mixture; }
    bool MixtureErrorRaised() const { return m_mixtureErrorRaised; }

private:
    CGasAdsAdsorptiveData* m_gas;
    bool m_mixtureErrorRaised = false;
    CMMButtonField* m_mixture = nullptr;
};

// The Psat gas picker: the adsorptive files of the adsorptive folder by
// their display text, with the bound name first (item data -1) when no file
// shows it exactly.
class CAdsorptiveComboBox : public CMMComboBoxField {
public:
    static constexpr uint32_t DefaultItem = 0xFFFFFFFFu;

    CAdsorptiveComboBox(uint32_t controlId, CStr& boundText);
    ~CAdsorptiveComboBox() override;

    bool Attach(CMMBaseView* view) override;
    // The adsorptive of the selection, opened from its file (kept until the
    // selection names another file); null for the bound name's own item.
    CGasAdsAdsorptiveData* GetSelectedAdsorptive();
    // The item data of the last selection read (-1: none or the bound name).
    int GetLastSelection() const { return m_lastSelection; }
    int GetLastItemData() const { return m_lastItemData; }
    // How often an adsorptive file was opened (the same file picked twice
    // is opened once).
    int GetOpenCount() const { return m_opened; }
    void Fill();

    struct SRow {
        CFileSpec file;
        CStr display;
    };
    const std::vector<SRow>& Rows() const { return m_rows; }

private:
    CStr& m_bound;
    std::vector<SRow> m_rows;
    std::unique_ptr<CGasAdsAdsorptiveData> m_loaded;
    int m_lastSelection = -1;
    int m_lastItemData = -1;
    int m_opened = 0;
};
