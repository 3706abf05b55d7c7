#pragma once
// The preparation page of the gas-adsorption analysis conditions: the
// evacuation (rate-limited or not, its rate, time and pressure, the vacuum
// level), the timed step and, with option 1042, the backfill with its gas,
// the heating with its step table and quantities, and the elevator's
// operation. One page for every analyzer model: its fields follow the
// template's controls and the document's options.

#include <cstdint>

#include "forms/CMMButtonField.h"
#include "forms/CMMGridSubEditor.h"
#include "forms/Editor.h"
#include "gasads/editors/CDegasTableEditor.h"
#include "gasads/conditions/CGasAdsAnalysisPrep.h"

class CContainer;
class CLocalAdsorptiveCombo;

class CGasAdsAnalysisPrepEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 5212;
    static constexpr int TemplateIdHeating = 5482;
    static constexpr int TemplateIdMethod = 5034;

    CGasAdsAnalysisPrepEditor(int templateId, Hub* hub, CGasAdsAnalysisPrep& prep, CContainer* container,
                              const CFileSpec& file = CFileSpec());
    ~CGasAdsAnalysisPrepEditor() override;

    // A click of the heating switch: the step table, the target, the ramp
    // rate and the hold pressure follow it.
    int OnHeatingClicked(zEvent* event);
    void RevertChanges() override;

    CDegasTableEditor* GetHeatingTable() const { return m_heatingTable; }
    CLocalAdsorptiveCombo* GetBackfillPicker() const { return m_picker; }
    bool IsLockable(const CMMField* field, uint16_t* mask = nullptr) const;

private:
    bool HasControl(int id);
    void ApplyHeatingRule();

    CGasAdsAnalysisPrep& m_prep;
    CDegasTableEditor* m_heatingTable = nullptr;
    CLocalAdsorptiveCombo* m_picker = nullptr;
    CMMField* m_heatingFields[3] = {};
};
