#pragma once
// The adsorptive-file pickers: a file-select combo over the adsorptive
// files of the library folder (document kind 0, "*.ADP"), listed with their
// descriptions (attribute 4), optionally limited by attribute values; and
// CNoviceAdsDataSubEditor, which places one such picker into another form:
// choosing a file reads the whole adsorptive from it.

#include <cstdint>

#include "files/CComboAddBrowseCtrl.h"
#include "forms/CMMBaseView.h"

class CAdsorptiveDataSubset;

class CAdsorptiveFileSelectCombo : public CFileSelectComboField {
public:
    CAdsorptiveFileSelectCombo(uint32_t controlId, CStr* boundText);
    void Fill() override;
};

// Makes the picker of the adsorptive page and the novice sub-editor.
CAdsorptiveFileSelectCombo* CreateAdsorptiveFilePicker(uint32_t controlId, CStr* boundText);

// Reads the adsorptive from a chosen file (open mode 3); a failure is
// reported for that file and the adsorptive keeps its values.
bool ReadAdsorptiveFromFile(CAdsorptiveDataSubset& adsorptive, const CFileSpec& file, plat::Window* owner);

class CNoviceAdsDataSubEditor : public CSubEditor {
public:
    static constexpr uint16_t LockMask = 3;
    CNoviceAdsDataSubEditor(CMMBaseView* view, CAdsorptiveDataSubset* adsorptive, uint32_t controlId);

    int OnFileChosen(zEvent* event);
    CAdsorptiveFileSelectCombo* GetPicker() const { return m_picker; }

private:
    CAdsorptiveDataSubset* m_adsorptive;
    CAdsorptiveFileSelectCombo* m_picker;
};

CNoviceAdsDataSubEditor* CreateNoviceAdsDataSubEditor(CMMBaseView* view, CAdsorptiveDataSubset* adsorptive,
                                                      uint32_t controlId);
