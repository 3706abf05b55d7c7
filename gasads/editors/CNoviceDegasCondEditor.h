#pragma once
// The compact degas selector that sample set-up pages and the degas
// accessory's start form embed: a picker over the degas-conditions files
// ("*.DEG"), bound to the conditions' description, with an optional label.
// Choosing a file reads the conditions from it; a file that cannot be read
// shows its file error and leaves the conditions as they were.

#include <cstdint>

#include "forms/CMMBaseView.h"

class CDegasCond;
class CFileSelectComboField;

class CNoviceDegasCondEditor : public CSubEditor {
public:
    static constexpr uint16_t ComboLockMask = 35, LabelLockMask = 3;
    CNoviceDegasCondEditor(CDegasCond* cond, CMMBaseView* view, uint32_t comboId, uint32_t staticId);
    int OnNoviceDegasFileSelected(zEvent*);
    CFileSelectComboField* GetPicker() const { return m_pFileCombo; }

private:
    CDegasCond* m_pCond;
    CFileSelectComboField* m_pFileCombo = nullptr;
    CMMBaseView* m_pView;
};
