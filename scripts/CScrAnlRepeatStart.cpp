/*
 * Implements the step that opens a repeated block, run either a fixed number of times or under a
 * pressure or vacuum slope condition with its own limit count. The value in m_mode picks which
 * fields count: EmitProgram turns them into a program instruction and GetDescription into text,
 * and both ignore the fields of the other modes. The stream carries every field whatever the mode,
 * so settings of an unused mode survive saving. ReadBody and WriteBody must keep the same field
 * order.
 */
#include "scripts/CScrAnlRepeatStart.h"

#include "foundation/BinaryIO.h"
#include "foundation/CBaseFormatter.h"
#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "scripts/CScrAnlDoIfStart.h"
#include "instrument/CScrScript7310.h"
#include "scripts/CScrStepEditors.h"

// --- repeat start -----------------------------------------------------------------------

void CScrAnlRepeatStart::SetDefaults()
{
    m_count = 1;
    m_pressureLimitCount = 1;
    m_vacuumLimitCount = 1;
    m_mode = 0;
    m_pressureGauge = 0;
    m_vacuumGauge = 0;
    m_pressureTestTime = 1;
    m_pressureTestCount = 11;
    m_vacuumTestTime = 1;
    m_vacuumTestCount = 11;
}

bool CScrAnlRepeatStart::ReadBody(std::istream& in)
{
    using namespace NBinary;
    // Version 1 holds nothing but the count. The defaults come first because SetDefaults also
    // resets m_count and would wipe out the value just read.
    if (GetStoredVersion() == 1) {
        const uint16_t count = Get<uint16_t>(in);
        SetDefaults();
        m_count = count;
        return bool(in);
    }
    // The order of this list is the stream layout. Ten 16-bit values and two doubles make 36
    // bytes, and the version byte brings them to the 37 of GetStreamSize.
    for (uint16_t* field : {&m_count, &m_pressureLimitCount, &m_vacuumLimitCount, &m_mode, &m_pressureGauge,
                            &m_vacuumGauge, &m_pressureTestTime, &m_pressureTestCount})
        *field = Get<uint16_t>(in);
    m_pressureSlope = DScr7310PressSlope(GetDouble(in));
    m_vacuumTestTime = Get<uint16_t>(in);
    m_vacuumTestCount = Get<uint16_t>(in);
    m_vacuumSlope = DScr7310VacSlope(GetDouble(in));
    return bool(in);
}

bool CScrAnlRepeatStart::WriteBody(std::ostream& out) const
{
    using namespace NBinary;
    for (uint16_t field : {m_count, m_pressureLimitCount, m_vacuumLimitCount, m_mode, m_pressureGauge, m_vacuumGauge,
                           m_pressureTestTime, m_pressureTestCount})
        Put<uint16_t>(out, field);
    PutDouble(out, m_pressureSlope.GetValue());
    Put<uint16_t>(out, m_vacuumTestTime);
    Put<uint16_t>(out, m_vacuumTestCount);
    PutDouble(out, m_vacuumSlope.GetValue());
    return bool(out);
}

std::unique_ptr<CScrAnlStep> CScrAnlRepeatStart::MakeBlockEnd() const { return MakeRepeatStop(2); }

void CScrAnlRepeatStart::EmitProgram(CScrScriptBase& program, uint16_t, CScrRecordingSets&)
{
    auto emitCondition = [&program](uint16_t limitCount, double slope, uint32_t gaugeCode, uint16_t time,
                                    uint16_t count) {
        // The condition block has a fixed layout: slope in bytes 0 to 7, gauge code in 8 to 11,
        // test time in 12 and 13, test count in 14 and 15.
        uint8_t condition[16] = {};
        NScrPut::F64(condition, slope);
        NScrPut::U32(condition + 8, gaugeCode);
        NScrPut::U16(condition + 12, time);
        NScrPut::U16(condition + 14, count);
        CScrScript7310::BeginRepeatCondition(program, limitCount, condition);
    };
    switch (m_mode) {
    case 0: program.BeginRepeat(m_count); break;
    case 1:
        if (m_pressureGauge <= 3)
            emitCondition(m_pressureLimitCount, m_pressureSlope.GetValue(), m_pressureGauge, m_pressureTestTime,
                          m_pressureTestCount);
        break;
    case 2:
        // Both gauge kinds share one code range: pressure gauges use 0 to 3 and vacuum gauges
        // follow from 4, so m_vacuumGauge 1 is emitted as 5.
        if (m_vacuumGauge <= 1)
            emitCondition(m_vacuumLimitCount, m_vacuumSlope.GetValue(), 4u + m_vacuumGauge, m_vacuumTestTime,
                          m_vacuumTestCount);
        break;
    default: break;
    }
}

const CStr& CScrAnlRepeatStart::GetKindName() const
{
    static const CStr name(32614);
    return name;
}

const CStr& CScrAnlRepeatStart::GetDescription() const
{
    // The result refers to a string obtained from ScrWaitGroupText, not to a member, so copy it if
    // it must outlast a later use of that string.
    CStr& text = ScrWaitGroupText();
    switch (m_mode) {
    case 0: text = CStr(wformat(CStr(32615)) % m_count); break;
    case 1:
        text = CStr(wformat(CStr(32616)) % CStr(32601 + m_pressureGauge) % m_pressureLimitCount %
                    FormatValueAndUnit(m_pressureSlope) % m_pressureTestTime % m_pressureTestCount);
        break;
    case 2:
        text = CStr(wformat(CStr(32616)) % CStr(32606 + m_vacuumGauge) % m_vacuumLimitCount %
                    FormatValueAndUnit(m_vacuumSlope) % m_vacuumTestTime % m_vacuumTestCount);
        break;
    default: text = CStr(); break;
    }
    return text;
}

bool CScrAnlRepeatStart::Edit(plat::Window* parent, bool mayChange, CScrRecordingSets&, bool)
{
    CScrRepeatEditor editor(parent, *this, mayChange);
    return editor.Run();
}
