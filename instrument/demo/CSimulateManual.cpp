#include "instrument/demo/CSimulateManual.h"

#include <algorithm>
#include <cstring>

#include "services/COptionKeyNotify.h"
#include "instrument/demo/CSimulateQuellon.h"
#include "instrument/channels/RecordBytes.h"
#include "platform/os/Clock.h"

using namespace NRecordBytes;

namespace manual_simulator_values {
constexpr float kZeroCelsius = 273.15f;
constexpr uint32_t kOptionRecordSize = 32;
constexpr uint32_t kReply104RequestSize = 60;
constexpr uint32_t kServoReplySize = 16;
// The tail of the manifold status (offsets 100 to 127) by record offset.
inline uint8_t* Tail(SManualStatus& s, uint32_t offset) { return s.tail + (offset - 100); }
} // namespace manual_simulator_values

using namespace manual_simulator_values;

CSimulateManual::CSimulateManual(CCommDataLink* link, bool hasPo, bool isMicropore, bool has10, bool has100m)
    : CCommManualBase(link), m_clock([] { return plat::TickCount(); })
{
    m_created = m_clock();
    SUnitStatus& u = m_reply.unit;
    u.gasCode = 1;
    u.active = u.pressureValid = u.poValid = 1;
    u.pressure2 = 0.777;
    u.po = 760.0;
    SManualStatus& m = m_reply.manual;
    m.manifoldTemp = 298.75f;
    m.vacuumLevel = 12.0f;
    m.masterPressure = 760.0f;
    m.poPressure = 759.1f;
    m.p10Torr = 7.6f;
    m.p1Torr = 0.76f;
    m.p100mTorr = 0.076f;
    m.hasPo = hasPo;
    m.ok10Torr = m.ok1Torr = m.ok100mTorr = 1;
    m.elevatorUp = 1;
    m.optionFlag1 = 1;
    m.optionFlag2 = 0;
    m.temperature2 = 25.3f;
    m.furnaceTemp = 25.2f;
    m.furnaceTarget = 35.0f;
    m.furnaceRate = 10.0f;
    if (!COptionKeyNotify::IsOptionSet(kSwitchNoTransducers)) {
        m.has10Torr = has10;
        const bool w = !COptionKeyNotify::IsOptionSet(kSwitch100mTorr) || has100m;
        m.has100mTorr = w && isMicropore;
        m.has1Torr = !w && isMicropore;
    }
    m.extraReadings = 1;
    PutLeF32(Tail(m, 116), kZeroCelsius);
    PutLeF32(Tail(m, 124), 298.15f);
}

void CSimulateManual::SetReadings(double p, double p2, double, double, double total)
{
    m_reply.unit.pressure = p;
    m_reply.unit.pressure2 = p2;
    m_reply.unit.quantity = (total - p * 20 / double(kZeroCelsius)) * 0.3594078867059005;
}

uint32_t CSimulateManual::GetRecordRoom(uint8_t id) const
{
    if (IsCalValueId(id) || id == MsgFurnace)
        return 8;
    switch (id) {
    case MsgCalBlock: return kCalBlockSize;
    case MsgValveAction1:
    case MsgValveAction2: return 4;
    case MsgCloseValve:
    case MsgTrigger: return 2;
    case MsgReply104Request: return kReply104RequestSize;
    case MsgOptions: return kOptionRecordSize;
    default: return 0;
    }
}

void CSimulateManual::OnRecord(uint8_t id, const uint8_t* bytes, uint32_t kept, uint32_t)
{
    Apply(id, bytes, kept);
}

// ---- calibration answers -----------------------------------------------------------
// The unit keeps the revision of its calibration in its block as well as in
// its status, so a block fetched after a change carries the revision the
// status reports; a block pushed by the host brings its own revision.
void CSimulateManual::CalibrationStep()
{
    m_reply.unit.calRevision = ++m_revision;
    PutLeU16(m_calBlock + kCalRevisionOffset, m_revision);
}

void CSimulateManual::TakeCalBlock(const uint8_t* block)
{
    std::memcpy(m_calBlock, block, kCalBlockSize);
    m_revision = LeU16(m_calBlock + kCalRevisionOffset);
    m_reply.unit.calRevision = m_revision;
}

// The furnace values land in the block words the host shows.
void CSimulateManual::CalibrateFurnace(uint8_t id, double value)
{
    PutLeF32(m_calBlock + (id == 18 ? kFurnaceResistanceOffset : kFurnaceVoltageOffset), static_cast<float>(value));
    CalibrationStep();
}

void CSimulateManual::SetValve(uint32_t index, uint8_t open)
{
    // The host never names a valve past 27; such an index changes nothing.
    if (index < SManualStatus::kValves)
        m_reply.manual.valve[index] = open;
}

void CSimulateManual::SetFurnace(float target, float rate)
{
    SManualStatus& m = m_reply.manual;
    m.furnaceTarget = target;
    m.furnaceRate = rate;
    m.temperature2 = target - 0.2f;
    m.furnaceTemp = target + 0.2f;
}

void CSimulateManual::Elevator(int action)
{
    SManualStatus& m = m_reply.manual;
    const uint8_t rising = m.elevatorRising;
    uint8_t flags[4] = {};
    if (action == 0)
        flags[2] = 1;
    else if (action == 1)
        flags[3] = 1;
    else
        flags[rising ? 0 : 1] = 1;
    m.elevatorUp = flags[0], m.elevatorDown = flags[1], m.elevatorRising = flags[2], m.elevatorLowering = flags[3];
}

void CSimulateManual::ServoReply(uint8_t replyId, uint16_t valve)
{
    if (!m_reply.manual.reserved78[0] || (valve != 0 && valve != 1 && valve != 11))
        return;
    uint8_t reply[kServoReplySize] = {};
    PutLeU32(reply + 8, valve);
    SendCopy(replyId, reply, sizeof reply);
}

void CSimulateManual::ApplyOptions(const uint8_t* r)
{
    SManualStatus& m = m_reply.manual;
    if (LeU16(r + 4)) {
        m.extraReadings = 1;
        PutLeU32(Tail(m, 108), LeU32(r + 16));
        PutLeU32(Tail(m, 112), LeU32(r + 20));
    }
    if (r[0])
        PutLeU32(Tail(m, 100), LeU32(r + 8));
    if (r[1])
        PutLeU32(Tail(m, 104), LeU32(r + 12));
    if (r[3])
        PutLeF32(Tail(m, 120), static_cast<float>(LeU32(r + 28) * 0.1));
    if (r[2])
        PutLeF32(Tail(m, 116), static_cast<float>(LeU32(r + 24) * 0.001));
}

void CSimulateManual::Apply(uint8_t id, const uint8_t* p, uint32_t length)
{
    SManualStatus& m = m_reply.manual;
    // A message shorter than its payload is not acted on.
    if (length < GetRecordRoom(id))
        return;
    auto f64 = [p] { return static_cast<float>(LeF64(p)); };
    switch (id) {
    case MsgRequestStatus: {
        uint8_t bytes[SStatusReply::kSize];
        m_reply.Write(bytes);
        SendCopy(ReplyStatus, bytes, sizeof bytes);
        break;
    }
    case MsgCalBlock: TakeCalBlock(p); break;
    case MsgRequestCalBlock: SendCopy(ReplyCalBlock, m_calBlock, kCalBlockSize); break;
    case MsgValveAction1:
        SetValve(LeU16(p), 1);
        ServoReply(ReplyValve1, LeU16(p));
        break;
    case MsgCloseValve: SetValve(LeU16(p), 0); break;
    case MsgValveAction2: ServoReply(ReplyValve2, LeU16(p)); break;
    case MsgElevatorRaise: Elevator(0); break;
    case MsgElevatorLower: Elevator(1); break;
    case MsgElevatorStop: Elevator(2); break;
    case 9: m.manifoldTemp = static_cast<float>(LeF64(p) + double(kZeroCelsius)), CalibrationStep(); break;
    case 10: m.masterPressure = f64(), CalibrationStep(); break;
    case 11: m.p10Torr = f64(), CalibrationStep(); break;
    case 12: m.p1Torr = f64(), CalibrationStep(); break;
    case 13: m.p100mTorr = f64(), CalibrationStep(); break;
    case 14: m.vacuumLevel = f64(), CalibrationStep(); break;
    case MsgFurnace: SetFurnace(LeF32(p), LeF32(p + 4)); break;
    case 16:
    case 17: m.temperature2 = f64(), CalibrationStep(); break;
    case 18:
    case 19: CalibrateFurnace(id, LeF64(p)); break;
    case 20: m.poPressure = f64(), CalibrationStep(); break;
    case MsgTrigger: m.triggerState = LeU16(p) != 0; break;
    case MsgCalState22: m.temperature2 = kZeroCelsius, CalibrationStep(); break;
    case MsgCalMode: m.manifoldTemp = kZeroCelsius, CalibrationStep(); break;
    case MsgCalReset:
        m.masterPressure = 1000.0f;
        m.poPressure = 0.01f;
        m.p10Torr = 0.0001f;
        m.p1Torr = 0.00001f;
        m.p100mTorr = 0.000001f;
        m.temperature2 = m.manifoldTemp = kZeroCelsius;
        CalibrationStep();
        break;
    case MsgReply104Request: SendCopy(Reply104, nullptr, 0); break;
    case MsgOptions: ApplyOptions(p); break;
    default: break;
    }
}

// ---- steps of a program ------------------------------------------------------------

void CSimulateManual::SetValveList(uint32_t length, const uint8_t* p, uint32_t at, uint8_t open)
{
    for (uint32_t i = 0; i < SManualStatus::kValves && at + 2 * i + 2 <= length; ++i) {
        const uint16_t valve = LeU16(p + at + 2 * i);
        if (valve == SManualStatus::kValves)
            break;
        SetValve(valve, open);
    }
}

void CSimulateManual::RecordRows(CScrCommTransportSim* sim, uint32_t length, const uint8_t* p)
{
    if (length < 8)
        return;
    const uint16_t set = LeU16(p + 4);
    // No more ids than the payload holds.
    const uint32_t count = std::min<uint32_t>(LeU16(p + 6), (length - 8) / 2);
    for (int row = 0; row < 10; ++row) {
        uint32_t room = 0;
        uint8_t* record = sim->BeginRow(set, &room);
        for (uint32_t i = 0; i < count && i < room; ++i) {
            const uint32_t turn = m_clock();
            const uint16_t id = LeU16(p + 8 + 2 * i);
            if (id < 19)
                PutLeF32(record + 4 + 4 * i, static_cast<float>(row * 0.1 + id));
            while (m_clock() - turn < kTurnMs) {
            }
        }
        sim->EndRow(set);
    }
}

void CSimulateManual::RecordOneRow(CScrCommTransportSim* sim, uint32_t length, const uint8_t* p)
{
    if (length < 4)
        return;
    const uint16_t set = LeU16(p);
    const uint32_t count = std::min<uint32_t>(LeU16(p + 2), (length - 4) / 2);
    uint32_t room = 0;
    uint8_t* record = sim->BeginRow(set, &room);
    for (uint32_t i = 0; i < count && i < room; ++i) {
        const uint16_t id = LeU16(p + 4 + 2 * i);
        if (id < 17)
            PutLeF32(record + 4 + 4 * i, id);
        else if (id <= 19)
            PutLeF32(record + 4 + 4 * i, (id - 17) * 1000.0f);
    }
    sim->EndRow(set);
}

void CSimulateManual::RecordPairs(CScrCommTransportSim* sim, uint32_t length, const uint8_t* p)
{
    if (length < 16)
        return;
    const uint16_t rows = LeU16(p);
    const double x = LeF64(p + 8);
    for (uint16_t i = 0; i < rows; ++i) {
        uint32_t room = 0;
        uint8_t* record = sim->BeginRow(0, &room);
        if (room > 0)
            PutLeF32(record + 4, static_cast<float>(i + x));
        if (room > 1)
            PutLeF32(record + 8, static_cast<float>(0.5 * x + i));
        sim->EndRow(0);
    }
}

void CSimulateManual::ExecuteStep(CScrCommTransportSim* sim, uint32_t opcode, uint32_t length, const uint8_t* p)
{
    if (length > 0 && !p)
        return;
    switch (opcode) {
    case 0:
        if (sim && length >= 2)
            sim->SetUpSets(LeU16(p));
        break;
    case 1:
        if (sim && length >= 4)
            sim->SetUpSet(LeU16(p), LeU16(p + 2));
        break;
    case 2:
        if (sim)
            RecordRows(sim, length, p);
        break;
    case 4:
        if (sim)
            RecordOneRow(sim, length, p);
        break;
    case 5:
        if (m_quellon && length >= 3) {
            m_quellon->Apply(CCommQuellonBase::MsgSetServoPosition, p, 2);
            m_quellon->Apply(CCommQuellonBase::MsgSetServoEnabled, p + 2, 1);
        }
        break;
    case 6:
        if (m_quellon)
            m_quellon->Apply(CCommQuellonBase::MsgSetHeater, p, length);
        break;
    case 7:
        if (m_quellon)
            m_quellon->Apply(CCommQuellonBase::MsgHeaterOff, p, length);
        break;
    case 8:
        if (m_quellon)
            m_quellon->Apply(CCommQuellonBase::MsgSetValve, p, length);
        break;
    case 9:
        if (length >= 2 && LeU16(p) <= 2)
            Elevator(LeU16(p));
        break;
    case 10:
    case 11:
        if (length >= 16)
            SetFurnace(static_cast<float>(LeF64(p)), static_cast<float>(LeF64(p + 8)));
        break;
    case 12:
        SetValveList(length, p, 0, 1);
        SetValveList(length, p, 64, 0);
        break;
    case 14:
        if (sim)
            RecordPairs(sim, length, p);
        break;
    default: break;
    }
}

bool CSimulateManual::TakeDataRequest(CScrCommTransportSim*, uint16_t, uint16_t, const uint8_t*) { return false; }
