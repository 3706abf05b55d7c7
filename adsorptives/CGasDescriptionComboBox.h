#pragma once
// The gas pickers over the adsorptive files of the adsorptive folder:
//   CGasDescriptionComboBox fills a bound gas description from the chosen file;
//   CLocalAdsorptiveCombo copies the chosen file into a bound adsorptive;
//   CGasMnemonicComboBox offers the short names of the known adsorptives.
// Item data: -1 the current text (first item) and the Browse entry, -2 the
// "none" gas, n >= 1 the file at entry n of the path list.

#include <set>
#include <vector>

#include "files/CComboAddBrowseCtrl.h"

class GasDescription;
class CAdsorptiveDataSubset;

// The one text all pickers share as their selection text.
CStr& GetSharedPickerText();

// What the pickers add to the file combo: attribute filters on the files
// they list, the list completed with the Browse entry, and a Browse that
// lists the chosen file by one of its attributes.
class CAdsorptivePickerBase : public CComboAddBrowseCtrl {
public:
    static constexpr uint32_t NoFileData = 0xFFFFFFFFu;  // -1

    CAdsorptivePickerBase(uint32_t controlId, CStr* selectionText, const SDirectoryInfo& folder, const CStr& mask);

    void SetBrowseOption(bool on) { m_browseShown = on; }
    bool GetBrowseOption() const { return m_browseShown; }
    void AddAttributeFilter(uint16_t attributeId, const CStr& text, bool mustEqual);
    void AddAttributeFilter(uint16_t attributeId, int flagValue);
    // Whether a file passes every attribute filter.
    bool PassesFilters(const CFileSpec& file) const;

    // The control's text is committed.
    virtual void CommitText(const CStr& text);
    // Refills when the folder changed; the base does nothing.
    virtual bool RefreshIfFolderChanged() { return false; }
    // True when the folder's time moved since the last check.
    bool HasFolderChanged();
    virtual bool CanCreateFiles() const { return false; }
    virtual bool CreateNewFile(const CFileSpec&) { return false; }

    // Text without the Browse entry's leading bullet.
    CStr GetItemText(int index) override;
    int CommitChange() override;

    const std::vector<CStr>& GetPaths() const { return m_paths; }
    CStr GetSelectionText() const { return m_boundText ? *m_boundText : CStr(); }
    const SDirectoryInfo& GetFolderRecord() const { return m_folderRecord; }

protected:
    // Appends the Browse entry (while it is shown) and remembers the
    // selected index.
    void CompleteList();
    // The Browse entry was chosen: runs the file dialog and adds the chosen
    // file (its attribute as text). Answers true when a file was added.
    bool HandleBrowse(uint16_t attributeId);
    void RememberSelection() { m_remembered = GetCurSel(); }

    int m_remembered = -1;

private:
    struct SAttributeFilter {
        uint16_t id;
        CStr text;
        bool mustEqual;
    };
    std::vector<SAttributeFilter> m_filters;
    int64_t m_folderTime = 0;
};

class CGasDescriptionComboBox : public CAdsorptivePickerBase {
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

class CLocalAdsorptiveCombo : public CAdsorptivePickerBase {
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

class CGasMnemonicComboBox : public CAdsorptivePickerBase {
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
