/*
 * Simulates a two-port degas unit held in one byte record, m_status: messages write fields into
 * it, and a status request sends it and then moves the simulation on by one step. OnRecord hands
 * an arriving payload to Apply, which drops one too short for its message and otherwise edits the
 * record or starts a degas run. Sending comes before stepping, so a reply shows the state before
 * the step it causes. Port states drive the steps: 3 and 5 are counting procedures on port 1, 12
 * heats, 14 cools, and 1 and 2 are ends that an acknowledgement returns to 0.
 */
#include "instrument/demo/CSimulateQuellon.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "instrument/channels/RecordBytes.h"

using namespace NRecordBytes;

CSimulateQuellon::CSimulateQuellon(CCommDataLink* link) : CCommQuellonBase(link)
{
    // strcpy checks no room: this text takes 16 bytes with its terminator and must end before
    // kVersionText, where the second one starts.
    std::strcpy(reinterpret_cast<char*>(m_versions), "Boot Demo v1.00");
    std::strcpy(reinterpret_cast<char*>(m_versions + kVersionText), "Degas Demo App v1.00");
    PutLeU16(m_status + StServoPosition, 760);
    PutLeU16(m_status + StPressure, 760);
    PutLeU16(m_status + StVacuum, 1000);
    m_status[StPortCount] = 2;
    for (int port = 1; port <= 2; ++port) {
        uint8_t* b = Port(port);
        PutLeU16(b + PortTemperature, kAmbient);
        PutLeF32(b + PortRampRate, 1.0f);
        PutLeU16(b + PortTarget, kAmbient);
    }
}

uint32_t CSimulateQuellon::GetStatusLength() const
{
    // The limit keeps a larger count, which a caller can write through Status(), from sending
    // bytes past the port blocks.
    return kStatusHeader + kPortBlockSize * std::min<uint32_t>(m_status[StPortCount], kMaxPorts);
}

uint32_t CSimulateQuellon::GetRecordRoom(uint8_t id) const
{
    // Room may exceed what Apply needs: a valve message has 8 bytes here, while Needed asks for 2.
    switch (id) {
    case MsgSetValve:
    case MsgSetHeater: return 8;
    case MsgSetServoPosition:
    case MsgSetPressureCalibration:
    case MsgSetVacuumGaugeCalibration: return 2;
    case MsgHeaterOff:
    case MsgSetServoEnabled:
    case MsgAbortPort:
    case MsgAcknowledgeEnd:
    case MsgSkipStep:
    case MsgAcknowledgeEvent:
    case MsgCheckPort: return 1;
    case MsgStartDegas: return kDegasRecordSize;
    default: return 0;
    }
}

// Passes the kept count on, so that Apply's length check and its degas copy go by the bytes held.
void CSimulateQuellon::OnRecord(uint8_t id, const uint8_t* bytes, uint32_t kept, uint32_t) { Apply(id, bytes, kept); }

namespace quellon_simulator_steps {
// Payload bytes each message needs before it is acted on.
uint32_t Needed(uint8_t id)
{
    switch (id) {
    case CCommQuellonBase::MsgSetValve: return 2;
    case CCommQuellonBase::MsgSetHeater: return 8;
    case CCommQuellonBase::MsgSetServoPosition:
    case CCommQuellonBase::MsgSetPressureCalibration:
    case CCommQuellonBase::MsgSetVacuumGaugeCalibration: return 2;
    case CCommQuellonBase::MsgHeaterOff:
    case CCommQuellonBase::MsgSetServoEnabled:
    case CCommQuellonBase::MsgAbortPort:
    case CCommQuellonBase::MsgAcknowledgeEnd:
    case CCommQuellonBase::MsgAcknowledgeEvent: return 1;
    // One byte, the entry count, is enough because Apply fills the rest of a short record with
    // zeros.
    case CCommQuellonBase::MsgStartDegas: return 1;
    default: return 0;
    }
}

uint16_t ClampTemperature(double t)
{
    // These tests come before the cast because converting NaN or an out-of-range double to
    // uint16_t is undefined. Fractions are cut: 24.9 gives 24.
    if (!std::isfinite(t) || t <= 0)
        return 0;
    return t >= 65535 ? 65535 : static_cast<uint16_t>(t);
}
} // namespace quellon_simulator_steps

void CSimulateQuellon::Apply(uint8_t id, const uint8_t* p, uint32_t length)
{
    using quellon_simulator_steps::Needed;
    // Must precede the reads of p below. A null payload passes only with length 0, as for a status
    // request.
    if (length < Needed(id) || (length > 0 && !p))
        return;
    switch (id) {
    case MsgSetValve:
        if (IsPort(p[0]))
            Port(p[0])[PortValve] = p[1];
        else if (p[0] >= 5 && p[0] <= 7)
            m_status[StValve5 + (p[0] - 5)] = p[1];
        break;
    case MsgSetHeater:
        if (IsPort(p[0])) {
            uint8_t* b = Port(p[0]);
            b[PortHeaterOn] = 1;
            PutLeF32(b + PortRampRate, LeF32(p + 4));
            PutLeU16(b + PortTarget, LeU16(p + 2));
            // The temperature jumps straight to the target here; only a degas run climbs step by
            // step, in StepPort.
            PutLeU16(b + PortTemperature, LeU16(p + 2));
        }
        break;
    case MsgHeaterOff:
        if (IsPort(p[0])) {
            Port(p[0])[PortHeaterOn] = 0;
            PutLeU16(Port(p[0]) + PortTemperature, kAmbient);
        }
        break;
    case MsgSetServoPosition: {
        const uint16_t v = LeU16(p);
        PutLeU16(m_status + StServoPosition, v);
        // The pressure follows the servo upwards only: from 760, position 800 raises it to 800,
        // while position 500 leaves it at 760.
        if (v > LeU16(m_status + StPressure))
            PutLeU16(m_status + StPressure, v);
        break;
    }
    case MsgSetServoEnabled: m_status[StServoEnabled] = p[0] != 0; break;
    case MsgSetPressureCalibration: PutLeU16(m_status + StPressure, LeU16(p)); break;
    case MsgSetVacuumGaugeCalibration: PutLeU16(m_status + StVacuum, LeU16(p)); break;
    case MsgStartPressureZero:
        Port(1)[PortState] = 3;
        PutLeF32(Port(1) + PortValue1, 0);
        break;
    case MsgStartServoCalibration:
        Port(1)[PortState] = 5;
        PutLeF32(Port(1) + PortValue1, 600.0f);
        PutLeF32(Port(1) + PortValue2, 0);
        break;
    case MsgIdentify:
        // Identify gets two answers, the versions and then the status, and so advances the
        // simulation as a status request does.
        SendCopy(ReplyVersions, m_versions, kVersionSize);
        StatusStep();
        break;
    case MsgRequestStatus: StatusStep(); break;
    case MsgAbortPort:
        if (IsPort(p[0]))
            Port(p[0])[PortState] = 2;
        break;
    case MsgAcknowledgeEnd:
        // Only an ended port is reset; acknowledging a port that still heats or cools leaves its
        // run going.
        if (IsPort(p[0]) && (Port(p[0])[PortState] == 1 || Port(p[0])[PortState] == 2))
            Port(p[0])[PortState] = 0;
        break;
    case MsgAcknowledgeEvent:
        if (IsPort(p[0]))
            Port(p[0])[PortEvent] = 0;
        break;
    case MsgStartDegas: {
        // Clearing first keeps an earlier run's bytes from showing through behind a shorter
        // record.
        std::memset(m_degas, 0, sizeof m_degas);
        std::memcpy(m_degas, p, std::min(length, kDegasRecordSize));
        StartDegas(m_degas);
        break;
    }
    default: break;
    }
}

void CSimulateQuellon::StartDegas(const uint8_t* r)
{
    // The record has room for two entries; a larger count reads no further.
    const uint32_t entries = std::min<uint32_t>(r[0], kDegasEntries);
    for (uint32_t i = 0; i < entries; ++i) {
        // Entries follow an 8-byte head. In each, byte 0 is the port, offset 20 the ramp rate and
        // offset 24 the target temperature.
        const uint8_t* e = r + 8 + kDegasEntrySize * i;
        if (!IsPort(e[0]))
            continue;
        uint8_t* b = Port(e[0]);
        b[PortState] = 12;
        PutLeF32(b + PortValue1, LeF32(e + 20));
        PutLeF32(b + PortValue2, LeU16(e + 24));
        PutLeF32(b + PortRampRate, LeF32(e + 20));
        PutLeU16(b + PortTarget, LeU16(e + 24));
        b[PortHeaterOn] = 1;
    }
}

// Heats by ten times the ramp rate per step, then cools by 10 per step. With rate 1 and target
// 100, a port at 25 reaches 105 after eight steps, as the rise is not cut at the target, and
// enters state 14. Six more steps bring it to 45, below the 50 stored in PortValue1, and the run
// ends: port 1 in state 1, port 2 in state 2 with event 12.
void CSimulateQuellon::StepPort(int port)
{
    using quellon_simulator_steps::ClampTemperature;
    uint8_t* b = Port(port);
    const uint16_t temperature = LeU16(b + PortTemperature);
    if (b[PortState] == 12) {
        const double rise = std::trunc(double(LeF32(b + PortRampRate)) * 10);
        const uint16_t now = ClampTemperature(temperature + (std::isfinite(rise) ? rise : 0));
        PutLeU16(b + PortTemperature, now);
        if (now >= LeU16(b + PortTarget)) {
            b[PortState] = 14;
            b[PortEvent] = 8;
            PutLeF32(b + PortEventValue1, 10.0f);
            PutLeF32(b + PortValue1, 50.0f);
            b[PortHeaterOn] = 0;
        }
    } else if (b[PortState] == 14) {
        const uint16_t now = ClampTemperature(double(temperature) - 10);
        PutLeU16(b + PortTemperature, now);
        if (LeF32(b + PortValue1) > now) {
            if (port == 1) {
                b[PortState] = 1;
            } else {
                b[PortState] = 2;
                b[PortEvent] = 12;
                PutLeF32(b + PortEventValue1, 20.0f);
            }
        }
    }
}

void CSimulateQuellon::StatusStep()
{
    SendCopy(ReplyStatus, m_status, GetStatusLength());
    uint8_t* p1 = Port(1);
    if (p1[PortState] == 3) {
        const float v = LeF32(p1 + PortValue1) + 1.0f;
        PutLeF32(p1 + PortValue1, v);
        if (v >= 10.0f)
            p1[PortState] = 1;
    } else if (p1[PortState] == 5) {
        // PortValue2 counts to 10 twice: the first pass finds 600 in PortValue1 and replaces it
        // with 100, the second finds 100 and ends. That makes twenty steps from the start message.
        const float v = LeF32(p1 + PortValue2) + 1.0f;
        PutLeF32(p1 + PortValue2, v);
        if (v >= 10.0f) {
            PutLeF32(p1 + PortValue2, 0);
            if (LeF32(p1 + PortValue1) >= 500.0f)
                PutLeF32(p1 + PortValue1, 100.0f);
            else
                p1[PortState] = 1;
        }
    }
    // StepPort acts on states 12 and 14 only, so it leaves the countings above alone.
    StepPort(1);
    StepPort(2);
}
