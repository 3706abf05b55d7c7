#include "scripts/CScrAnlSetChemiRampStep.h"

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "instrument/CScrScript7310.h"

void CScrAnlSetChemiRampStep::SetDefaults()
{
    m_target = DFurnaceTarget();
    m_ramp = DFurnaceRamp();
    m_mode = 0;
    m_flag = 0;
}

bool CScrAnlSetChemiRampStep::ReadBody(std::istream& in)
{
    m_target = DFurnaceTarget(NBinary::GetDouble(in));
    m_ramp = DFurnaceRamp(NBinary::GetDouble(in));
    if (GetStoredVersion() == 1) {
        m_mode = 0;
        m_flag = 0;
    } else {
        m_mode = NBinary::Get<uint16_t>(in);
        m_flag = NBinary::Get<uint16_t>(in);
    }
    return bool(in);
}

bool CScrAnlSetChemiRampStep::WriteBody(std::ostream& out) const
{
    NBinary::PutDouble(out, m_target.GetValue());
    NBinary::PutDouble(out, m_ramp.GetValue());
    NBinary::Put<uint16_t>(out, m_mode);
    NBinary::Put<uint16_t>(out, m_flag);
    return bool(out);
}

void CScrAnlSetChemiRampStep::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets&)
{
    CScrScript7310::SetChemiRamp(program, NScrUnit::KelvinToCelsius(m_target.GetValue()), m_ramp.GetValue(),
                                 m_mode == 0 ? 1 : 0, m_flag ? 1 : 0);
}

const CStr& CScrAnlSetChemiRampStep::GetKindName() const
{
    static const CStr name(32570);
    return name;
}

const CStr& CScrAnlSetChemiRampStep::GetDetailText() const
{
    CStr& text = ScrDeviceGroupText();
    CStr modeText(m_mode == 0 ? 32589 : 32590);
    CStr part1(wformat(CStr(32573)) % modeText);
    if (m_mode == 0)
        text = CStr(wformat(u"%s %s %s %s") % part1 % CStr(wformat(CStr(32571)) % FormatValueAndUnit(m_target)) %
                    CStr(wformat(CStr(32572)) % FormatValueAndUnit(m_ramp)) %
                    CStr(wformat(CStr(32599)) % CStr(m_flag ? 32591 : 32592)));
    else
        text = CStr(wformat(u"%s %s %s %s") % part1 % modeText % CStr() % CStr());
    return text;
}

const CStr& CScrAnlSetChemiRampStep::GetReportText() const
{
    CStr detail = GetDetailText();
    CStr& text = ScrDeviceGroupText();
    text = CStr(wformat(u"%s: %s") % GetKindName() % detail);
    return text;
}
