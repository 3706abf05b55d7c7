#pragma once
// The degas-conditions selector of the basic sample forms: a picker over
// the degas-conditions files ("*.DEG") with its label; choosing a file reads
// the sample's degas conditions from it. The full degas editor comes with
// the gas-adsorption documents.

#include <cstdint>

#include "forms/CMMBaseView.h"
#include "foundation/CStr.h"

class CCoordSubset;
class CFileSelectComboField;

class CNoviceDegasCondEditor : public CSubEditor {
public:
    static constexpr uint16_t LockMask = 3;
    CNoviceDegasCondEditor(CMMBaseView* view, CCoordSubset* degas, uint32_t pickerId, uint32_t labelId);
    int OnFileChosen(zEvent*);
    CFileSelectComboField* GetPicker() const { return m_picker; }

private:
    CCoordSubset* m_degas;
    CStr m_name;
    CFileSelectComboField* m_picker = nullptr;
};
