#include "instrument/demo/CSimulateOperation.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "instrument/link/LinkFrame.h"
#include "instrument/demo/CSimulateManual.h"
#include "platform/os/Clock.h"

using NLinkFrame::GetU16;
using NLinkFrame::GetU32;
using NLinkFrame::PutU16;
using NLinkFrame::PutU32;

namespace {
float ReadF32(const uint8_t* p) { return std::bit_cast<float>(GetU32(p)); }
void PutF32(uint8_t* p, float v) { PutU32(p, std::bit_cast<uint32_t>(v)); }
constexpr uint8_t kMsgPoint = 1, kMsgSecondPoint = 3;

// The demo sample: hydrogen on a supported platinum catalyst, in cm3 STP
// per gram. The first isotherm holds the strong (irreversible) uptake, which
// saturates within a few mmHg, the weak (reversible) one and a little
// physisorption rising with the pressure; the repeat isotherm, after the
// evacuation between them, the weak uptake and the physisorption only.
constexpr float kStrongUptake = 0.22f, kStrongAffinity = 5.0f; // per mmHg
constexpr float kWeakUptake = 0.08f, kWeakAffinity = 2.0f;
constexpr float kPhysisorbedPerMmHg = 1.0e-4f;
// The free space the simulator measures (cm3), which the dosed quantity
// holds besides what the sample takes up.
constexpr float kFreeSpace = 20.0f;

float Langmuir(float capacity, float affinity, float pressure)
{
    return capacity * affinity * pressure / (1.0f + affinity * pressure);
}

// The quantity dosed to reach the pressure: the free space's gas and what
// the sample of the mass took up.
float DosedQuantity(float pressure, float mass, bool firstIsotherm)
{
    float uptake = Langmuir(kWeakUptake, kWeakAffinity, pressure) + kPhysisorbedPerMmHg * pressure;
    if (firstIsotherm)
        uptake += Langmuir(kStrongUptake, kStrongAffinity, pressure);
    return pressure * kFreeSpace / 760.0f + (mass > 0 ? mass : 1.0f) * uptake;
}
} // namespace

CSimulateOperation::CSimulateOperation(CCommDataLink* link, CSimulateManual* manual)
    : CCommOperationBase(link), m_manual(manual)
{
    // The parameter record (in the run block, all zero when made) stays as
    // it is until a message 7 fills it; a start without one runs on a
    // record of no tasks.
    m_status[3] = 1;
}

CSimulateOperation::SRun& CSimulateOperation::Run() const
{
    if (!m_run)
        m_run = std::make_unique<SRun>();
    return *m_run;
}

// The counts of lists not made yet are 0, as those of empty lists.
uint16_t CSimulateOperation::GetPointCount() const { return m_run ? GetU16(m_run->firstList) : 0; }
uint16_t CSimulateOperation::GetSecondPointCount() const { return m_run ? GetU16(m_run->secondList) : 0; }
uint16_t CSimulateOperation::GetEventCount() const { return m_run ? GetU16(m_run->events) : 0; }
uint16_t CSimulateOperation::GetLeakTestCount() const { return m_run ? GetU16(m_run->leakTests) : 0; }

uint8_t* CSimulateOperation::GetReceiveBuffer(uint8_t id, uint32_t size)
{
    if (id == kMsgPoint || id == kMsgSecondPoint)
        return size <= sizeof m_index ? m_index : nullptr;
    if (id == CDevice7310::MsgParameters)
        return size <= sizeof SRun::params ? Run().params : nullptr;
    return nullptr;
}

void CSimulateOperation::ClearRun()
{
    PutU16(m_status + 6, 0);
    PutU32(m_status + 8, 0);
    PutF32(m_status + 12, 0);
    std::memset(m_status + 32, 0, 8);
    SRun& run = Run();
    std::memset(run.firstList, 0, sizeof run.firstList);
    std::memset(run.secondList, 0, sizeof run.secondList);
    std::memset(run.events, 0, sizeof run.events);
    std::memset(run.leakTests, 0, sizeof run.leakTests);
    m_pointsMade = 0;
    m_runStarted = std::chrono::steady_clock::now();
    m_runStartTick = plat::TickCount64();
    m_freeSpaceDone = false;
}

uint16_t CSimulateOperation::RunSeconds() const
{
    const uint64_t now = plat::TickCount64();
    const uint64_t seconds = now > m_runStartTick ? (now - m_runStartTick) / 1000 : 0;
    return static_cast<uint16_t>(std::min<uint64_t>(seconds, 0xFFFF));
}

void CSimulateOperation::OnMessage(uint8_t id, uint8_t* data, uint32_t)
{
    switch (id) {
    case CDevice7310::MsgStatus:
        SendMessage(CDevice7310::ReplyStatus, m_status, sizeof m_status);
        SimulationStep();
        break;
    case kMsgPoint:
    case kMsgSecondPoint: {
        bool first = id == kMsgPoint;
        uint16_t index = data ? GetU16(m_index) : 0;
        uint8_t* reply = first ? m_pointReply : m_secondPointReply;
        const uint8_t* list = first ? Run().firstList : Run().secondList;
        std::memset(reply, 0, CDevice7310::kPointSize);
        PutU32(reply, index);
        // An index past the list's room answers an empty point.
        if (index < kMaxPoints)
            std::memcpy(reply + 8, list + 8 + 16 * index, 16);
        SendMessage(first ? CDevice7310::ReplyPoint : CDevice7310::ReplySecondPoint, reply, CDevice7310::kPointSize);
        break;
    }
    case CDevice7310::MsgPoints:
        SendMessage(CDevice7310::ReplyPoints, Run().firstList, 8 + 16u * GetPointCount());
        break;
    case CDevice7310::MsgSecondPoints:
        SendMessage(CDevice7310::ReplySecondPoints, Run().secondList, 8 + 16u * GetSecondPointCount());
        break;
    case CDevice7310::MsgEvents: SendMessage(CDevice7310::ReplyEvents, Run().events, 8 + 32u * GetEventCount()); break;
    case CDevice7310::MsgLeakTests:
        SendMessage(CDevice7310::ReplyLeakTests, Run().leakTests, 16 + 24u * GetLeakTestCount());
        break;
    case CDevice7310::MsgParameters: break; // already in the record
    case CDevice7310::MsgStart:
        ClearRun();
        m_position = kFirstTask;
        m_taskIndex = 0;
        m_status[0] = 1;
        m_status[1] = 0;
        m_accumulated = 0;
        break;
    case CDevice7310::MsgSuspend: m_status[1] = 1; break;
    case CDevice7310::MsgResume: m_status[1] = 0; break;
    case CDevice7310::MsgCancel:
        m_status[1] = 0;
        if (m_status[0] == 1)
            m_status[0] = 2;
        break;
    case CDevice7310::MsgAcknowledgeEnd:
        m_status[0] = 0;
        m_status[1] = 0;
        PutU16(m_status + 6, 0);
        if (m_manual) {
            m_manual->SetRunDetail(0);
            m_manual->SetRunState(0);
        }
        break;
    case CDevice7310::MsgAcknowledgeMessage: PutU16(m_status + 6, 0); break;
    default: break;
    }
}

uint16_t CSimulateOperation::TaskKind() const
{
    if (m_position + 2 > kRecordSize)
        return 1; // no room for a task: the size check ends the run
    if (m_taskIndex >= GetU16(Run().params))
        return 1; // past the last task the points task runs on
    return GetU16(Run().params + m_position);
}

void CSimulateOperation::NextTask(uint32_t size)
{
    m_position += size;
    ++m_taskIndex;
    m_pointsMade = 0;
    m_freeSpaceDone = false;
}

void CSimulateOperation::AddEvent(const uint8_t* task, uint8_t gas, float a, float b, uint16_t code, float c)
{
    uint16_t n = GetEventCount();
    if (n >= kMaxEvents)
        return; // the list is full: further events are not kept
    uint8_t* r = Run().events + 8 + 32 * n;
    std::memset(r, 0, 32);
    PutU16(r, GetU16(task));          // event type: the task's kind
    PutU16(r + 4, code);
    PutU16(r + 8, GetU16(task + 4));
    PutU16(r + 10, static_cast<uint16_t>(5 * m_taskIndex));
    r[12] = gas;                      // gas index
    PutF32(r + 16, a);
    PutF32(r + 20, b);
    PutF32(r + 24, c);
    PutU16(Run().events, static_cast<uint16_t>(n + 1));
    PutU16(m_status + 36, static_cast<uint16_t>(n + 1));
}

void CSimulateOperation::AddLeakTest(const uint8_t*)
{
    uint16_t n = GetLeakTestCount();
    if (n >= kMaxLeakTests)
        return;
    // Elapsed time, result (0 passed), the two rates.
    uint8_t* r = Run().leakTests + 16 + 24 * n;
    std::memset(r, 0, 24);
    PutU16(r, static_cast<uint16_t>(5 * m_taskIndex));
    PutU16(r + 2, 0);
    PutF32(r + 4, 1.0f);
    PutF32(r + 8, 0.9f);
    PutU16(Run().leakTests, static_cast<uint16_t>(n + 1));
    PutU16(m_status + 38, static_cast<uint16_t>(n + 1));
}

void CSimulateOperation::StepPoints()
{
    const uint8_t* task = Run().params + m_position;
    bool second = task[8] != 0;
    bool freeSpace = task[40] == 0;
    uint32_t n = std::min<uint32_t>(GetU16(task + 64), (kKind1Size - kTargetsOffset) / 8);
    uint32_t steps = (second ? 2 * n : n) + (freeSpace ? 1 : 0);
    // The analysis temperature (a whole number of degrees) goes with the points.
    float reference = static_cast<float>(static_cast<int16_t>(GetU16(task + 32)));
    uint32_t pointsTotal = second ? 2 * n : n;

    if (m_pointsMade < pointsTotal) {
        bool inFirst = m_pointsMade < n;
        uint32_t t = inFirst ? m_pointsMade : m_pointsMade - n;
        const uint8_t* target = task + kTargetsOffset + 8 * t;
        float pressure = inFirst ? ReadF32(target) : 0.98f * ReadF32(target);
        // The sample's mass is the parameter record's (offset 12).
        float quantity = DosedQuantity(pressure, ReadF32(Run().params + 12), inFirst);
        uint8_t* list = inFirst ? Run().firstList : Run().secondList;
        uint16_t count = GetU16(list);
        // A list holds at most 2000 points; further points are not kept.
        if (count < kMaxPoints) {
            uint8_t* r = list + 8 + 16 * count;
            PutF32(r, pressure);
            PutF32(r + 4, quantity);
            // The point's elapsed time: whole minutes since the run started.
            const auto minutes =
                std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now() - m_runStarted).count();
            PutU16(r + 8, static_cast<uint16_t>(std::min<long long>(minutes, 0xFFFF)));
            PutU16(r + 10, GetU16(target + 4));
            PutU16(list, static_cast<uint16_t>(count + 1));
            if (inFirst)
                PutF32(list + 4, reference);
            PutU16(m_status + (inFirst ? 32 : 34), static_cast<uint16_t>(count + 1));
        }
        m_accumulated += quantity;
        ++m_pointsMade;
        if (m_manual) {
            m_manual->SetRunState(2);
            m_manual->SetRunDetail(static_cast<uint8_t>(steps ? std::min<uint32_t>(m_pointsMade * 100 / steps, 100) : 100));
            // The point counter counts points: the free-space step is none.
            m_manual->SetCounters(static_cast<uint16_t>(m_pointsMade), static_cast<uint16_t>(pointsTotal));
            // The status reading is the quantity the sample took up, as the
            // isotherm has it: the unit's total is its gas in cm³·mmHg/K,
            // from which the manual channel takes the free space's share
            // (20 cm³ at 273.15 K) and converts the rest to cm³ STP.
            const double adsorbed = double(quantity) - double(pressure) * kFreeSpace / 760.0;
            const double toStp = double(273.15f) / 760.0;
            m_manual->SetReadings(pressure, pressure, 0, 0, adsorbed / toStp + pressure * 20 / double(273.15f));
        }
        return;
    }
    if (freeSpace && !m_freeSpaceDone) {
        m_freeSpaceDone = true;
        PutU32(m_status + 8, m_pointsMade + 1);
        PutF32(m_status + 12, kFreeSpace);
        if (m_manual)
            m_manual->SetRunDetail(100);
        return;
    }
    if (m_manual && m_manual->GetRunState() == 2) {
        AddEvent(task, task[24], 500.0f, 550.0f, 55, 760.0f);
        m_manual->SetRunState(3);
        return;
    }
    if (m_manual)
        m_manual->SetRunState(0);
    NextTask(kKind1Size);
    m_status[0] = 2;
}

void CSimulateOperation::SimulationStep()
{
    if (m_status[0] != 1 || m_status[1] != 0)
        return;
    bool pastLast = m_taskIndex >= GetU16(Run().params);
    uint16_t kind = TaskKind();
    uint32_t size = kind == 1 ? kKind1Size : kind == 2 ? kKind2Size : (kind >= 3 && kind <= 5) ? kKind3To5Size : 0;
    // A task that would reach past the end of the record ends the run.
    if (m_position > kRecordSize || (size && size > kRecordSize - m_position)) {
        m_status[0] = 2;
        if (m_manual)
            m_manual->SetRunState(0);
        return;
    }
    (void)pastLast;
    // The run's elapsed time, as long as it runs.
    if (m_manual)
        m_manual->SetTime(RunSeconds());
    const uint8_t* task = Run().params + m_position;
    switch (kind) {
    case 1: StepPoints(); break;
    case 2:
        AddEvent(task, task[16], 25.0f, 27.0f, 44, 0.0f);
        if (m_manual)
            m_manual->SetRunState(1);
        NextTask(kKind2Size);
        break;
    case 3:
        AddEvent(task, task[16], 300.0f, 330.0f, 33, 300.0f);
        NextTask(kKind3To5Size);
        break;
    case 4:
        AddEvent(task, 0, 100.0f, 110.0f, 11, 100.0f);
        AddLeakTest(task);
        NextTask(kKind3To5Size);
        break;
    case 5:
        AddEvent(task, task[16], 200.0f, 220.0f, 22, 200.0f);
        NextTask(kKind3To5Size);
        break;
    default:
        ++m_taskIndex; // unknown kind: the position stays
        break;
    }
}
