#pragma once
// The two number fields of a pressure range, bound to its bounds directly,
// in the units and limits of the range's kind at construction (relative:
// 0 to 1 with 9 decimals; absolute: 0 to 380000 mmHg without decimals),
// tied so that the first may not exceed the second.

#include "forms/CMMBaseView.h"
#include "forms/CMMMinMaxSubEditor.h"
#include "forms/CMMNumericEditField.h"

class CPressureRange;

class CPressureRangeSubEditor : public CSubEditor {
public:
    CPressureRangeSubEditor(CMMBaseView* view, CPressureRange* range, uint32_t fromId, uint32_t fromUnitsId,
                            uint32_t toId, uint32_t toUnitsId);
    ~CPressureRangeSubEditor() override;

    CMMNumericEditField<double>* GetFromField() const { return m_fromField; }
    CMMNumericEditField<double>* GetToField() const { return m_toField; }
    CMMMinMaxSubEditor<double>* GetOrder() const { return m_order; }

private:
    CMMNumericEditField<double>* m_fromField = nullptr;
    CMMNumericEditField<double>* m_toField = nullptr;
    CMMMinMaxSubEditor<double>* m_order = nullptr;
};
