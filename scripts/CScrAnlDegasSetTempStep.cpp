/*
 * Holds the heater settings of two degas ports and turns them into stored bytes, program commands
 * and texts. The per-port arrays are indexed from 0, while the program and the texts number the
 * ports from 1. A port takes part only when its m_portOn is set, and then its mode decides between
 * heating and stopping.
 */
#include "scripts/CScrAnlDegasSetTempStep.h"

#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "instrument/CScrScript7310.h"

void CScrAnlDegasSetTempStep::SetDefaults()
{
    for (int i = 0; i < 2; ++i) {
        m_portOn[i] = 1;
        m_portMode[i] = 1;
        m_target[i] = DHeaterTarget();
        m_rate[i] = DHeaterRate();
    }
    m_flag = 0;
}

bool CScrAnlDegasSetTempStep::ReadBody(std::istream& in)
{
    using namespace NBinary;
    // Version 1 stored each mode in 32 bits and had no flag word, so its body is 44 bytes against
    // 42 now. Reading a mode at the wrong width would shift everything after it.
    const bool v1 = GetStoredVersion() == 1;
    m_portOn[0] = Get<uint16_t>(in);
    m_portOn[1] = Get<uint16_t>(in);
    for (uint16_t& mode : m_portMode)
        mode = v1 ? uint16_t(Get<uint32_t>(in)) : Get<uint16_t>(in);
    for (int i = 0; i < 2; ++i) {
        m_target[i] = DHeaterTarget(GetDouble(in));
        m_rate[i] = DHeaterRate(GetDouble(in));
    }
    m_flag = v1 ? 0 : Get<uint16_t>(in);
    return bool(in);
}

bool CScrAnlDegasSetTempStep::WriteBody(std::ostream& out) const
{
    using namespace NBinary;
    Put<uint16_t>(out, m_portOn[0]);
    Put<uint16_t>(out, m_portOn[1]);
    Put<uint16_t>(out, m_portMode[0]);
    Put<uint16_t>(out, m_portMode[1]);
    for (int i = 0; i < 2; ++i) {
        PutDouble(out, m_target[i].GetValue());
        PutDouble(out, m_rate[i].GetValue());
    }
    Put<uint16_t>(out, m_flag);
    return bool(out);
}

void CScrAnlDegasSetTempStep::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets&)
{
    for (uint8_t i = 0; i < 2; ++i) {
        // A port that is off gets no command at all, which differs from mode other than 1: that
        // one sends an explicit stop.
        if (!m_portOn[i])
            continue;
        const uint8_t port = uint8_t(i + 1);
        if (m_portMode[i] == 1)
            CScrScript7310::SetDegasTemperature(program, port,
                                                NScrUnit::KelvinToCelsiusRounded(m_target[i].GetValue()),
                                                float(m_rate[i].GetValue()), m_flag ? 1 : 0);
        else
            CScrScript7310::StopDegasHeater(program, port);
    }
}

const CStr& CScrAnlDegasSetTempStep::GetKindName() const
{
    static const CStr name(32561);
    return name;
}

const CStr& CScrAnlDegasSetTempStep::GetDetailText() const
{
    CStr& text = ScrDeviceGroupText();
    text = CStr();
    for (int i = 0; i < 2; ++i) {
        if (!m_portOn[i])
            continue;
        if (m_portMode[i] == 1)
            text.Append(CStr(wformat(CStr(32562)) % (i + 1) % FormatValueAndUnit(m_rate[i]) %
                             FormatValueAndUnit(m_target[i])));
        else
            text.Append(CStr(wformat(CStr(32563)) % (i + 1)));
        text.AppendChar(u'\n');
    }
    // The flag line is added even when both ports are off, so the text is not empty then.
    text.Append(CStr(wformat(CStr(32599)) % CStr(m_flag ? 32591 : 32592)));
    return text;
}

const CStr& CScrAnlDegasSetTempStep::GetReportText() const
{
    // A copy is needed: the detail text lives in the buffer that the report is about to replace.
    CStr detail = GetDetailText();
    CStr& text = ScrDeviceGroupText();
    text = CStr(wformat(u"%s: %s") % GetKindName() % detail);
    return text;
}
