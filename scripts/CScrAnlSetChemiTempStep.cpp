#include "scripts/CScrAnlSetChemiTempStep.h"

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "instrument/CScrScript7310.h"

void CScrAnlSetChemiTempStep::SetDefaults()
{
    m_target = DFurnaceTarget();
    m_ramp = DFurnaceRamp();
    m_flag = 0;
}

bool CScrAnlSetChemiTempStep::ReadBody(std::istream& in)
{
    m_target = DFurnaceTarget(NBinary::GetDouble(in));
    m_ramp = DFurnaceRamp(NBinary::GetDouble(in));
    m_flag = NBinary::Get<uint16_t>(in);
    return bool(in);
}

bool CScrAnlSetChemiTempStep::WriteBody(std::ostream& out) const
{
    NBinary::PutDouble(out, m_target.GetValue());
    NBinary::PutDouble(out, m_ramp.GetValue());
    NBinary::Put<uint16_t>(out, m_flag);
    return bool(out);
}

void CScrAnlSetChemiTempStep::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets&)
{
    CScrScript7310::SetChemiTemperature(program, NScrUnit::KelvinToCelsius(m_target.GetValue()), m_ramp.GetValue(),
                                        m_flag ? 1 : 0);
}

const CStr& CScrAnlSetChemiTempStep::GetKindName() const
{
    static const CStr name(32613);
    return name;
}

const CStr& CScrAnlSetChemiTempStep::GetDetailText() const
{
    CStr& text = ScrDeviceGroupText();
    text = CStr(wformat(u"%s %s %s") % CStr(wformat(CStr(32571)) % FormatValueAndUnit(m_target)) %
                CStr(wformat(CStr(32572)) % FormatValueAndUnit(m_ramp)) %
                CStr(wformat(CStr(32599)) % CStr(m_flag ? 32591 : 32592)));
    return text;
}

const CStr& CScrAnlSetChemiTempStep::GetReportText() const
{
    CStr detail = GetDetailText();
    CStr& text = ScrDeviceGroupText();
    text = GetKindName() + detail;
    return text;
}
