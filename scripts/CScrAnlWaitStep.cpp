#include "scripts/CScrAnlWaitStep.h"

#include <algorithm>

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "instrument/CScrScript7310.h"

namespace {
constexpr int kGaugeNames[7] = {32601, 32602, 32603, 32605, 32606, 32604, 32607};
} // namespace

CScrAnlWaitStep::CScrAnlWaitStep() { SetDefaults(); }

void CScrAnlWaitStep::SetDefaults()
{
    m_mode = 0;
    m_seconds = m_minutes = m_pressureLimit = m_slopeLimit = 1.0;
    m_pressure.SetValue(m_pressure.GetFormatter()->GetDefaultValue());
    m_limitedPressure.SetValue(m_limitedPressure.GetFormatter()->GetDefaultValue());
    m_gauge = 0;
    m_slope.SetValue(m_slope.GetFormatter()->GetDefaultValue());
    m_message = CStr(32578);
    m_direction = m_limitedDirection = 0;
    std::fill(std::begin(m_threeMinutes), std::end(m_threeMinutes), 1.0);
    std::fill(std::begin(m_threeSeconds), std::end(m_threeSeconds), 1.0);
}

CStr CScrAnlWaitStep::GetGaugeName(uint16_t gauge) { return gauge < 7 ? CStr(kGaugeNames[gauge]) : CStr(); }

CStr CScrAnlWaitStep::GetDirectionName(uint16_t direction)
{
    return direction == 0 ? CStr(32608) : direction == 1 ? CStr(32609) : CStr();
}

bool CScrAnlWaitStep::ReadBody(std::istream& in)
{
    using namespace NBinary;
    const uint8_t v = GetStoredVersion();
    m_mode = Get<uint16_t>(in);
    m_seconds = GetDouble(in);
    m_minutes = GetDouble(in);
    if (v == 1) {
        m_pressureLimit = m_slopeLimit = 1.0;
        m_pressure.SetValue(m_pressure.GetFormatter()->GetDefaultValue());
        m_limitedPressure.SetValue(m_limitedPressure.GetFormatter()->GetDefaultValue());
        m_slope.SetValue(m_slope.GetFormatter()->GetDefaultValue());
        m_gauge = 0;
        m_message.ReadNarrow(in, 64);
    } else {
        m_pressureLimit = GetDouble(in);
        m_slopeLimit = GetDouble(in);
        m_pressure = DScr7310WaitPressure(GetDouble(in));
        m_limitedPressure = DScr7310WaitPressure(GetDouble(in));
        m_gauge = v == 2 ? uint16_t(Get<uint32_t>(in)) : Get<uint16_t>(in);
        m_slope = DScr7310PressSlope(GetDouble(in));
        if (v <= 3)
            m_message.ReadNarrow(in, 128);
        else
            m_message.Read(in);
    }
    if (v == 3) {
        static const uint16_t map[8] = {0, 1, 1, 2, 2, 4, 5, 6};
        m_gauge = m_gauge < 8 ? map[m_gauge] : 0;
    }
    if (v >= 3) {
        m_direction = Get<uint16_t>(in);
        m_limitedDirection = Get<uint16_t>(in);
        if (v == 3) {
            double minutes[4], seconds[4];
            for (double& d : minutes)
                d = GetDouble(in);
            for (double& d : seconds)
                d = GetDouble(in);
            m_threeMinutes[0] = minutes[0], m_threeMinutes[1] = minutes[1], m_threeMinutes[2] = minutes[3];
            m_threeSeconds[0] = seconds[0], m_threeSeconds[1] = seconds[1], m_threeSeconds[2] = seconds[3];
        } else {
            for (double& d : m_threeMinutes)
                d = GetDouble(in);
            for (double& d : m_threeSeconds)
                d = GetDouble(in);
        }
    }
    if (v <= 2) {
        // Those versions had no three-time waits.
        if (m_mode >= 2 && m_mode <= 6)
            m_mode = uint16_t(m_mode + 2);
        if (m_gauge == 2)
            m_gauge = 1;
        else if (m_gauge == 3)
            m_gauge = 2;
    }
    return bool(in);
}

bool CScrAnlWaitStep::WriteBody(std::ostream& out) const
{
    using namespace NBinary;
    Put<uint16_t>(out, m_mode);
    PutDouble(out, m_seconds);
    PutDouble(out, m_minutes);
    PutDouble(out, m_pressureLimit);
    PutDouble(out, m_slopeLimit);
    PutDouble(out, m_pressure.GetValue());
    PutDouble(out, m_limitedPressure.GetValue());
    Put<uint16_t>(out, m_gauge);
    PutDouble(out, m_slope.GetValue());
    m_message.Write(out);
    Put<uint16_t>(out, m_direction);
    Put<uint16_t>(out, m_limitedDirection);
    for (double d : m_threeMinutes)
        PutDouble(out, d);
    for (double d : m_threeSeconds)
        PutDouble(out, d);
    return bool(out);
}

void CScrAnlWaitStep::EmitProgram(CScrScriptBase& p, uint16_t firstEvent, CScrRecordingSets&)
{
    using namespace NScrUnit;
    switch (m_mode) {
    case 0: CScrScript7310::WaitDuration(p, MinutesToMs(m_minutes)); break;
    case 1: CScrScript7310::WaitDuration(p, SecondsToMs(m_seconds)); break;
    case 2:
        CScrScript7310::WaitDurations(p, MinutesToMs(m_threeMinutes[0]), MinutesToMs(m_threeMinutes[1]),
                                      MinutesToMs(m_threeMinutes[2]));
        break;
    case 3:
        CScrScript7310::WaitDurations(p, SecondsToMs(m_threeSeconds[0]), SecondsToMs(m_threeSeconds[1]),
                                      SecondsToMs(m_threeSeconds[2]));
        break;
    case 4: CScrScript7310::WaitForUser(p, 0, firstEvent); break;
    case 5: CScrScript7310::WaitForValue(p, m_gauge, 0, m_direction, 0, m_pressure.GetValue()); break;
    case 6: CScrScript7310::WaitForSlope(p, m_gauge, 0, 0, m_slope.GetValue()); break;
    case 7:
        CScrScript7310::WaitForValue(p, m_gauge, 1, m_limitedDirection, MinutesToMs(m_pressureLimit),
                                     m_limitedPressure.GetValue());
        break;
    case 8: CScrScript7310::WaitForSlope(p, m_gauge, 1, MinutesToMs(m_slopeLimit), m_slope.GetValue()); break;
    default: break;
    }
}

const CStr& CScrAnlWaitStep::GetKindName() const
{
    static const CStr name(32543);
    return name;
}

const CStr& CScrAnlWaitStep::GetDescription() const
{
    CStr& text = ScrWaitGroupText();
    switch (m_mode) {
    case 0: text = CStr(wformat(CStr(32545)) % m_minutes); break;
    case 1: text = CStr(wformat(CStr(32544)) % m_seconds); break;
    case 2:
    case 3: {
        const double* t = m_mode == 2 ? m_threeMinutes : m_threeSeconds;
        text = CStr(wformat(CStr(m_mode == 2 ? 32547 : 32546)) % t[0] % CStr(32601) % t[1] % CStr(32602) % t[2] %
                    CStr(32603));
        break;
    }
    case 4: text = CStr(wformat(CStr(32548)) % m_message); break;
    case 5:
        text = CStr(wformat(CStr(32549)) % GetDirectionName(m_direction) % FormatValueAndUnit(m_pressure) %
                    GetGaugeName(m_gauge));
        break;
    case 6: text = CStr(wformat(CStr(32550)) % GetGaugeName(m_gauge) % FormatValueAndUnit(m_slope)); break;
    case 7:
        text = CStr(wformat(CStr(32551)) % GetDirectionName(m_limitedDirection) %
                    FormatValueAndUnit(m_limitedPressure) % GetGaugeName(m_gauge) % m_pressureLimit);
        break;
    case 8:
        text = CStr(wformat(CStr(32552)) % GetGaugeName(m_gauge) % m_slopeLimit % FormatValueAndUnit(m_slope));
        break;
    default: text = CStr(); break;
    }
    return text;
}

bool CScrAnlWaitStep::GetWaitSeconds(double& seconds) const
{
    seconds = 0;
    if (m_mode == 1)
        seconds = m_seconds;
    else if (m_mode == 3)
        seconds = std::max({0.0, m_threeSeconds[0], m_threeSeconds[1], m_threeSeconds[2]});
    else
        return false;
    return true;
}

bool CScrAnlWaitStep::GetWaitMinutes(double& minutes) const
{
    minutes = 0;
    switch (m_mode) {
    case 0: minutes = m_minutes; return true;
    case 2: minutes = std::max({0.0, m_threeMinutes[0], m_threeMinutes[1], m_threeMinutes[2]}); return true;
    case 7: minutes = m_pressureLimit; return true;
    case 8: minutes = m_slopeLimit; return true;
    default: return false;
    }
}
