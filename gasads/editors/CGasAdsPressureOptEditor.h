#pragma once
// The pressure-options page of the gas-adsorption analysis conditions: the
// low-pressure dose and the maximum volume increment with their switches,
// the two pressure tolerances, the high-pressure delay, and the alternative
// dose switch with the maximum decants. The two dose modes exclude each
// other. Which groups exist follows the template.

#include <cstdint>

#include "forms/CMMButtonField.h"
#include "forms/Editor.h"
#include "gasads/conditions/CGasAdsPressureOpt.h"

class CContainer;

class CGasAdsPressureOptEditor : public CMMIEditor {
public:
    static constexpr int TemplateId = 5186;
    static constexpr int TemplateIdNoAltDose = 5031;
    // The page of models with the dose and interval columns.
    static constexpr int TemplateIdHighPressure = 5521;

    CGasAdsPressureOptEditor(int templateId, Hub* hub, CGasAdsPressureOpt& options, CContainer* container,
                             const CFileSpec& file, bool hideHighPressure);
    ~CGasAdsPressureOptEditor() override;

    // The conditions' high-pressure switch changed: the delay group shows
    // only while it is off.
    void ShowHighPressureGroup(bool hideHighPressure);
    int OnLowPressDoseClicked(zEvent* event);
    int OnAltDoseClicked(zEvent* event);

    CMMCheckField* GetLowPressDoseBox() const { return m_lowPressDose; }
    CMMCheckField* GetAltDoseBox() const { return m_altDose; }
    // Whether a field is registered with the page's lock mask.
    bool IsLockable(const CMMField* field) const;

private:
    bool HasControl(int id);

    CGasAdsPressureOpt& m_options;
    CMMCheckField* m_lowPressDose = nullptr;
    CMMCheckField* m_volumeInc = nullptr;
    CMMCheckField* m_altDose = nullptr;
};
