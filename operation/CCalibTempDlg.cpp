/*
 * Keeps a power line in step with the resistance field. A text the field accepts arrives through
 * the subscribed event, a refused one through OnFieldError, and both paths end in PowerLineText,
 * where a resistance of 0 stands for no usable entry.
 */
#include "operation/CCalibTempDlg.h"

#include <cstdio>
#include <sstream>

#include "foundation/ShownNumber.h"
#include "forms/CEventServer.h"
#include "foundation/Format.h"

namespace cal_dialogs {
constexpr int kTextPowerLine = 32519;
}

using namespace cal_dialogs;

CCalFurnResistanceDlg::CCalFurnResistanceDlg(CMMNumericEditField<double>* resistanceField, double supplyVoltage,
                                             plat::Window* parent, uint16_t templateId)
    : CMessageFormDlg(parent, templateId, false, CStr(), true), m_supplyVoltage(supplyVoltage),
      m_resistanceField(resistanceField)
{
    if (m_resistanceField)
        m_resistanceField->Subscribe(EventTextChanged, this, &CCalFurnResistanceDlg::OnResistanceChanged,
                                     m_resistanceField->GetControlId());
}

CStr CCalFurnResistanceDlg::PowerLineText(double supplyVoltage, double resistance)
{
    // The test also keeps zero out of the division. At 100 V, 50 ohms give 100 * 100 / 50, shown
    // as 200.0.
    const CStr power = resistance > 0 ? ShownNumber(supplyVoltage * supplyVoltage / resistance, 'f', 1) : CStr(u"---");
    return CStr(wformat(CStr(kTextPowerLine)) % ShownNumber(supplyVoltage) % power);
}

void CCalFurnResistanceDlg::OnFieldError(CMMField* field)
{
    CMessageFormDlg::OnFieldError(field);
    // The null test keeps a null field from matching a dialog that was built without a resistance
    // field.
    if (field && field == m_resistanceField)
        if (plat::Window* line = IsCreated() ? GetDlgItem(PowerLine) : nullptr)
            line->SetText(PowerLineText(m_supplyVoltage, 0).Text());
}

int CCalFurnResistanceDlg::OnResistanceChanged(zEvent*)
{
    // An entry the field refuses (no number, outside its limits) gives no
    // power: "7,5" under English numbers is no 7 ohms.
    double resistance = 0;
    if (m_resistanceField && m_resistanceField->GetValue(resistance) != 0)
        resistance = 0;
    // Until the dialog window exists there is no line to write to, and the event is still answered
    // with 1.
    if (plat::Window* line = IsCreated() ? GetDlgItem(PowerLine) : nullptr)
        line->SetText(PowerLineText(m_supplyVoltage, resistance).Text());
    return 1;
}
