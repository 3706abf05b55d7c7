#pragma once
// The form of the degas conditions, in the template of their layout: the
// degas-file picker; the step grid (layouts 1 to 3); the single heating step
// (layout 0 with option 3073); the evacuation group with the hold pressure
// and the backfill (layout 0 with option 3073, layouts 1 and 2); and, in
// the degas accessory's layouts, the unit and port pickers that copy the
// current conditions of one of its ports.

#include <cstdint>

#include "forms/Editor.h"
#include "gasads/conditions/GasAdsQuantities.h"

class CComboBoxField;
class CDegasCond;
class CDegasTableEditor;
class CFileSelectComboField;
class CMMComboBoxField;
class CMMRadioField;

class CDegasCondEditor : public CMMIEditor {
public:
    // Control ids of the form.
    enum Control : uint32_t {
        FileCombo = 99, StepGrid = 102, StepNote = 155,
        InsertStep = 2162, DeleteStep = 2164, ClearSteps = 2163, AppendStep = 2160,
        EvacRampRate = 201, EvacTargetTemp = 204, EvacRate = 207, UnrestrictedEvac = 210, VacuumLevel = 213,
        EvacTime = 216, HeatRampRate = 219, HeatTargetTemp = 222, SoakTime = 225, HoldPressure = 228,
        Backfill = 230, BackfillFirst = 231, BackfillSecond = 232,
        UnitCombo = 233, PortCombo = 234, UnitLabel = 235, PortLabel = 236,
    };
    static constexpr uint16_t FileLockMask = 3, FieldLockMask = 35;

    CDegasCondEditor(int templateId, CDegasCond& cond, CContainer* container);
    ~CDegasCondEditor() override;

    int OnDegasFileSelected(zEvent*);
    int OnAccessoryPortSelected(zEvent*);
    int OnVacSetCommitted(zEvent*);

    CDegasTableEditor* GetStepGrid() const { return m_pStepGrid; }
    CFileSelectComboField* GetFileCombo() const { return m_pFileCombo; }
    CMMComboBoxField* GetUnitCombo() const { return m_pUnitCombo; }
    CMMComboBoxField* GetPortCombo() const { return m_pPortCombo; }
    int GetAppliedPort() const { return m_appliedPort; }

private:
    bool HasControl(uint32_t id);
    void BuildAccessoryCombos();
    void BuildEvacuationGroup(int layout, bool vacSet);
    void ApplyLockState();
    void RefreshForm();

    CDegasCond* m_pCond;
    CDegasTableEditor* m_pStepGrid = nullptr;
    CFileSelectComboField* m_pFileCombo = nullptr;
    CMMComboBoxField* m_pUnitCombo = nullptr;
    CMMComboBoxField* m_pPortCombo = nullptr;
    CMMRadioField* m_pBackfillType = nullptr;
    int m_appliedPort = 0;
    bool m_snapshotSaved = false;
    bool m_vacSetUsed = false;
    DQDVacSet m_vacSet;
};
