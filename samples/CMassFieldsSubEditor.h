#pragma once
// The mass and density fields of a sample information form: the mass, or
// tare and total (by the mass-type buttons), a disabled display of the
// mass, and the density. Total = tare + mass is kept in step both ways.

#include <cstdint>

#include "forms/CMMBaseView.h"
#include "samples/CSampleMass.h"

class CMMRadioField;
template <class T> class CMMNumericEditField;

class CMassFieldsSubEditor : public CSubEditor {
public:
    CMassFieldsSubEditor(CMMBaseView* view, CSampleMass* mass);
    // Control ids in the order mass, density, tare, total, display, first
    // mass-type button; 0 or a control the dialog lacks leaves that part out.
    CMassFieldsSubEditor(CMMBaseView* view, CSampleMass* mass, uint32_t massId, uint32_t densityId,
                         uint32_t tareId, uint32_t totalId, uint32_t displayId, uint32_t typeId);

    void Update() override;
    void CommitAll();
    void EnableFields(bool on);
    void ShowFields(bool on);
    void SyncDisplay();

    int OnMassCommitted(zEvent* event);
    int OnTareOrTotalCommitted(zEvent* event);

    double GetTotal() const { return m_mass->total; }
    CMMNumericEditField<double>* GetMassField() const { return m_massField; }
    CMMNumericEditField<double>* GetTareField() const { return m_tareField; }
    CMMNumericEditField<double>* GetTotalField() const { return m_totalField; }
    int GetDisplayRefreshes() const { return m_displayRefreshes; }

private:
    bool Has(uint32_t id) const;

    CSampleMass* m_mass;
    DSampleMass m_displayMass;
    DSampleDensity m_displayDensity;
    CMMRadioField* m_typeField = nullptr;
    CMMNumericEditField<double>* m_massField = nullptr;
    CMMNumericEditField<double>* m_tareField = nullptr;
    CMMNumericEditField<double>* m_totalField = nullptr;
    CMMNumericEditField<double>* m_displayField = nullptr;
    CMMNumericEditField<double>* m_densityField = nullptr;
    int m_displayRefreshes = 0;
};
