/*
 * Turns a degas servo setting into its stored form, its program command and its texts. ReadBody
 * fills the same five fields from either stored version; WriteBody puts them out in the current
 * layout, and EmitProgram makes one SetDegasServo call from them. The detail and report texts are
 * built in the ScrDeviceGroupText buffer.
 */
#include "scripts/CScrAnlDegasSetServoStep.h"

#include <cmath>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "instrument/CScrScript7310.h"

void CScrAnlDegasSetServoStep::SetDefaults()
{
    m_mode = 0;
    m_target = DServoTarget();
    m_rateOn = 0;
    m_rate = DServoTargetRate();
    m_time = 1.0;
}

bool CScrAnlDegasSetServoStep::ReadBody(std::istream& in)
{
    using namespace NBinary;
    if (GetStoredVersion() == 1) {
        // Version 1 holds just a byte and the target, and the byte runs opposite to m_mode: 0
        // becomes mode 1, anything else mode 0. The other fields get their SetDefaults values.
        uint8_t b = Get<uint8_t>(in);
        m_target = DServoTarget(GetDouble(in));
        m_mode = b == 0 ? 1 : 0;
        m_rateOn = 0;
        m_rate = DServoTargetRate();
        m_time = 1.0;
    } else {
        m_mode = Get<uint16_t>(in);
        m_target = DServoTarget(GetDouble(in));
        m_rateOn = Get<uint16_t>(in);
        m_rate = DServoTargetRate(GetDouble(in));
        m_time = GetDouble(in);
    }
    return bool(in);
}

bool CScrAnlDegasSetServoStep::WriteBody(std::ostream& out) const
{
    using namespace NBinary;
    Put<uint16_t>(out, m_mode);
    PutDouble(out, m_target.GetValue());
    Put<uint16_t>(out, m_rateOn);
    PutDouble(out, m_rate.GetValue());
    PutDouble(out, m_time);
    return bool(out);
}

void CScrAnlDegasSetServoStep::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets&)
{
    // The range test keeps the cast to int32_t defined: NaN, infinities and huge values give 0. A
    // target of 70000.9 becomes 70000 and is sent as 4464.
    double t = m_target.GetValue();
    // Truncated toward zero, low 16 bits.
    uint16_t target = std::isfinite(t) && std::fabs(t) < 2e9 ? uint16_t(int32_t(t)) : 0;
    CScrScript7310::SetDegasServo(program, m_mode == 0 ? 1 : 0, target, m_rateOn ? 1 : 0, m_rate.GetValue(),
                                  NScrUnit::MinutesToMs(m_time));
}

const CStr& CScrAnlDegasSetServoStep::GetKindName() const
{
    static const CStr name(32621);
    return name;
}

const CStr& CScrAnlDegasSetServoStep::GetDetailText() const
{
    CStr& text = ScrDeviceGroupText();
    if (m_mode != 0)
        text = CStr(32560);
    else if (m_rateOn)
        text = CStr(wformat(CStr(32559)) % FormatValueAndUnit(m_target) % FormatValueAndUnit(m_rate) % m_time);
    else
        text = CStr(wformat(CStr(32624)) % FormatValueAndUnit(m_target));
    return text;
}

const CStr& CScrAnlDegasSetServoStep::GetReportText() const
{
    // Copied, because the detail text comes back in the same buffer that is overwritten below.
    CStr detail = GetDetailText();
    CStr& text = ScrDeviceGroupText();
    text = CStr(wformat(u"%s: %s: ") % GetKindName() % detail);
    return text;
}
