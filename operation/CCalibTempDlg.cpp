#include "operation/CCalibTempDlg.h"

#include <cstdio>
#include <sstream>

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
    std::string power = "---";
    if (resistance > 0) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.1f", supplyVoltage * supplyVoltage / resistance);
        power = buffer;
    }
    std::ostringstream voltage;
    voltage << supplyVoltage;
    return CStr(wformat(CStr(kTextPowerLine)) % CStr(voltage.str().c_str()) % CStr(power.c_str()));
}

int CCalFurnResistanceDlg::OnResistanceChanged(zEvent*)
{
    double resistance = 0;
    if (m_resistanceField) {
        m_resistanceField->GetValue(resistance);
    }
    if (plat::Window* line = IsCreated() ? GetDlgItem(PowerLine) : nullptr)
        line->SetText(PowerLineText(m_supplyVoltage, resistance).Text());
    return 1;
}
