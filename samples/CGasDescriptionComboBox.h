#pragma once
// The gas pickers over the adsorptive files of the adsorptive folder:
//   CGasDescriptionComboBox fills a bound gas description from the chosen file;
//   CLocalAdsorptiveCombo copies the chosen file into a bound adsorptive;
//   CGasMnemonicComboBox offers the short names of the known adsorptives.
// Item data: -1 the current text (first item) and the Browse entry, -2 the
// "none" gas, n >= 1 the file at entry n of the path list.

#include <set>
#include <vector>

#include "forms/CComboAddBrowseCtrl.h"

class GasDescription;
class CAdsorptiveDataSubset;

// The one text all pickers share as their selection text.
CStr& GetSharedPickerText();

class CGasDescriptionComboBox : public CComboAddBrowseCtrl {
public:
    static constexpr uint32_t NoneGasData = 0xFFFFFFFEu;  // -2

    CGasDescriptionComboBox(uint32_t controlId, GasDescription* gas, bool offerNone);

    void CommitText(const CStr& text) override;
    bool RefreshIfFolderChanged() override;
    bool Attach(CMMBaseView* view) override;
    void UpdateControl() override;
    bool OnSelectionChanged() override;
    // Rebuilds the list from the bound description and the catalog; 0
    // without a bound description.
    int RefillList();

private:
    GasDescription* m_gas;
    bool m_offerNone;
};

class CLocalAdsorptiveCombo : public CComboAddBrowseCtrl {
public:
    CLocalAdsorptiveCombo(uint32_t controlId, CAdsorptiveDataSubset* adsorptive);
    ~CLocalAdsorptiveCombo() override;

    void CommitText(const CStr& text) override;
    bool RefreshIfFolderChanged() override;
    bool Attach(CMMBaseView* view) override;
    void UpdateControl() override;
    bool OnSelectionChanged() override;
    int RefillList();

    // A pick also empties the adsorptive's gas property table.
    bool ResetGasTableOnPick = false;

private:
    CAdsorptiveDataSubset* m_adsorptive;
};

class CGasMnemonicComboBox : public CComboAddBrowseCtrl {
public:
    CGasMnemonicComboBox(uint32_t controlId, const std::vector<CStr>& names, const CStr& current);

    // Adds a name the list does not hold yet (ignoring case); -1 otherwise.
    int AddItemWithData(const CStr& text, uint32_t data, bool select) override;

private:
    struct NoCaseLess {
        bool operator()(const CStr& a, const CStr& b) const { return a.CompareNoCase(b) < 0; }
    };
    std::set<CStr, NoCaseLess> m_names;
};
