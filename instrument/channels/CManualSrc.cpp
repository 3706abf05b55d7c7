#include "instrument/channels/CManualSrc.h"

#include <algorithm>
#include <sstream>

#include "foundation/Format.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/channels/CCommManualFE.h"
#include "instrument/channels/RecordBytes.h"

using NRecordBytes::FloatDiffers;

// ---- sinks and listeners ---------------------------------------------------------

CManualSnk::~CManualSnk() { Unsubscribe(); }

void CManualSnk::Subscribe(CManualSrc* source)
{
    Unsubscribe();
    m_source = source;
    Subscribe();
}

void CManualSnk::Subscribe()
{
    if (!m_source || m_subscribed)
        return;
    m_subscribed = 1;
    m_source->Add(this);
    m_source->NotifyAll(this);
}

void CManualSnk::Refresh()
{
    if (m_source && m_subscribed)
        m_source->NotifyAll(this);
}

void CManualSnk::Unsubscribe()
{
    if (m_subscribed && m_source)
        m_source->Remove(this);
    m_subscribed = 0;
}

CManualNotify::~CManualNotify() { Unregister(); }

void CManualNotify::Register(CManualSrc* source)
{
    Unregister();
    m_source = source;
    Register();
}

void CManualNotify::Register()
{
    if (!m_source || m_registered)
        return;
    m_registered = 1;
    m_source->AddNotify(this);
}

void CManualNotify::Unregister()
{
    if (m_registered && m_source)
        m_source->RemoveNotify(this);
    m_registered = 0;
}

// ---- the source --------------------------------------------------------------------

CManualSrc::CManualSrc(const SManualStatus& initial, std::weak_ptr<CCommManualFE> frontEnd,
                       std::shared_ptr<CInstConfig7310> config)
    : m_frontEnd(std::move(frontEnd)), m_status(initial), m_config(std::move(config))
{
}

CManualSrc::~CManualSrc()
{
    for (CManualSnk* s : m_sinks) {
        s->m_subscribed = 0;
        s->m_source = nullptr;
    }
    for (CManualNotify* n : m_notifies) {
        n->m_registered = 0;
        n->m_source = nullptr;
    }
}

bool CManualSrc::IsFirstUnitKind() const { return !m_config || m_config->GetUnitKind() == 0; }

void CManualSrc::OnManualStatus(const SManualStatus& n)
{
    const SManualStatus& o = m_status;
    auto truth = [](uint8_t a, uint8_t b) { return (a != 0) != (b != 0); };
    bool c[kCodes] = {};
    for (int i = 0; i < SManualStatus::kValves; ++i)
        c[i] = truth(n.valve[i], o.valve[i]);
    c[28] = truth(n.valveH9Enabled, o.valveH9Enabled);
    c[29] = FloatDiffers(n.manifoldTemp, o.manifoldTemp);
    c[30] = FloatDiffers(n.vacuumLevel, o.vacuumLevel);
    c[31] = FloatDiffers(n.masterPressure, o.masterPressure);
    c[32] = FloatDiffers(n.poPressure, o.poPressure);
    c[33] = truth(n.has10Torr, o.has10Torr) || truth(n.ok10Torr, o.ok10Torr) || FloatDiffers(n.p10Torr, o.p10Torr);
    c[34] = truth(n.has1Torr, o.has1Torr) || truth(n.ok1Torr, o.ok1Torr) || FloatDiffers(n.p1Torr, o.p1Torr);
    c[35] = truth(n.has100mTorr, o.has100mTorr) || truth(n.ok100mTorr, o.ok100mTorr) ||
            FloatDiffers(n.p100mTorr, o.p100mTorr);
    c[36] = truth(n.elevatorUp, o.elevatorUp) || truth(n.elevatorDown, o.elevatorDown) ||
            truth(n.elevatorRising, o.elevatorRising) || truth(n.elevatorLowering, o.elevatorLowering);
    c[37] = FloatDiffers(n.temperature2, o.temperature2);
    c[38] = FloatDiffers(n.furnaceTemp, o.furnaceTemp) || FloatDiffers(n.furnaceTarget, o.furnaceTarget) ||
            FloatDiffers(n.furnaceRate, o.furnaceRate);
    c[39] = truth(n.triggerState, o.triggerState);
    m_status = n;
    c[kRecordCode] = std::find(std::begin(c), std::end(c), true) != std::end(c);
    NotifyCodes(c);
}

void CManualSrc::SetGasNameA(uint16_t i, const CStr& name)
{
    if (i >= kGasNames)
        return;
    m_gasA[i] = name;
    NotifyItem(40 + i);
}

void CManualSrc::SetGasNameB(uint16_t i, const CStr& name)
{
    if (i >= kGasNames)
        return;
    m_gasB[i] = name;
    NotifyItem(46 + i);
}

void CManualSrc::NotifyItem(int code)
{
    if (code < 0 || code >= kCodes)
        return;
    bool c[kCodes] = {};
    c[code] = true;
    NotifyCodes(c);
}

void CManualSrc::NotifyCodes(const bool (&codes)[kCodes])
{
    SLoop loop;
    m_loops.push_back(&loop);
    for (int code = 0; code < kCodes && !loop.ended; ++code) {
        if (!codes[code])
            continue;
        for (loop.index = 0; !loop.ended && loop.index < std::ssize(m_sinks); ++loop.index)
            Dispatch(m_sinks[size_t(loop.index)], code);
    }
    m_loops.erase(std::find(m_loops.begin(), m_loops.end(), &loop));
}

void CManualSrc::SendAllItems(CManualSnk* sink, const uint8_t* mask)
{
    if (!sink)
        return;
    SLoop loop;
    loop.target = sink;
    m_loops.push_back(&loop);
    for (int code = 0; code < kCodes && !loop.ended; ++code)
        if (!mask || mask[code])
            Dispatch(sink, code);
    m_loops.erase(std::find(m_loops.begin(), m_loops.end(), &loop));
}

void CManualSrc::Dispatch(CManualSnk* s, int code)
{
    const SManualStatus& r = m_status;
    if (code < SManualStatus::kValves) {
        s->OnValve(static_cast<uint16_t>(code), r.valve[code]);
        return;
    }
    if (code >= 40 && code < 46) {
        s->OnGasNameA(static_cast<uint16_t>(code - 40), m_gasA[code - 40]);
        return;
    }
    if (code >= 46 && code < 52) {
        s->OnGasNameB(static_cast<uint16_t>(code - 46), m_gasB[code - 46]);
        return;
    }
    switch (code) {
    case 28: s->OnValveH9Enabled(r.valveH9Enabled); break;
    case 29: s->OnManifoldTemp(r.manifoldTemp); break;
    case 30: s->OnVacuum(r.vacuumLevel, r.masterPressure); break;
    case 31: s->OnMasterPressure(r.masterPressure); break;
    case 32: s->OnPoPressure(r.poPressure); break;
    case 33: s->On10Torr(r.has10Torr, r.ok10Torr, r.p10Torr); break;
    case 34: s->On1Torr(r.has1Torr, r.ok1Torr, r.p1Torr); break;
    case 35: s->On100mTorr(r.has100mTorr, r.ok100mTorr, r.p100mTorr); break;
    case 36: s->OnElevator(r.elevatorUp, r.elevatorDown, r.elevatorRising, r.elevatorLowering); break;
    case 37: s->OnTemperature2(r.temperature2); break;
    case 38: s->OnFurnace(r.furnaceTemp, r.furnaceTarget, r.furnaceRate); break;
    case 39: s->OnTrigger(r.triggerState != 0); break;
    case kRecordCode: {
        s->OnRecordDone();
        // A sink that left in OnRecordDone is not handed the record.
        if (std::find(m_sinks.begin(), m_sinks.end(), s) != m_sinks.end())
            s->OnRecord(&m_status);
        break;
    }
    default: break;
    }
}

void CManualSrc::Add(CManualSnk* sink)
{
    if (std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end())
        m_sinks.push_back(sink);
}

void CManualSrc::Remove(CManualSnk* sink)
{
    auto it = std::find(m_sinks.begin(), m_sinks.end(), sink);
    if (it == m_sinks.end())
        return;
    const std::ptrdiff_t p = it - m_sinks.begin();
    m_sinks.erase(it);
    for (SLoop* loop : m_loops) {
        if (loop->target)
            loop->ended |= loop->target == sink;
        else if (loop->index >= p)
            --loop->index; // the loop's own step brings it back to the sink now here
    }
}

void CManualSrc::AddNotify(CManualNotify* notify) { m_notifies.push_back(notify); }

void CManualSrc::RemoveNotify(CManualNotify* notify)
{
    auto it = std::find(m_notifies.begin(), m_notifies.end(), notify);
    if (it != m_notifies.end())
        m_notifies.erase(it);
}

// ---- manual commands -------------------------------------------------------------------

CStr CManualSrc::GetValveName(uint16_t i) const
{
    if (m_config)
        return m_config->GetManualItemName(i);
    return i < SManualStatus::kValves ? CStr(TextFirstValveName + i) : CStr();
}

CStr CManualSrc::StreamNumber(double value)
{
    std::ostringstream out;
    out << value;
    return CStr::FromUtf8(out.str());
}

void CManualSrc::TellCommand(const CStr& logText)
{
    // A listener may register or leave while it is told: walk a copy and
    // skip those gone.
    const std::vector<CManualNotify*> list = m_notifies;
    for (CManualNotify* n : list)
        if (std::find(m_notifies.begin(), m_notifies.end(), n) != m_notifies.end())
            n->OnManualCommand(logText);
}

bool CManualSrc::Permitted(const CStr& logText)
{
    const std::vector<CManualNotify*> list = m_notifies;
    for (CManualNotify* n : list)
        if (std::find(m_notifies.begin(), m_notifies.end(), n) != m_notifies.end() && !n->PermitsManualCommand(logText))
            return false;
    return true;
}

template <class Send>
void CManualSrc::Command(const CStr& logText, bool confirmed, Send&& send)
{
    if (m_frontEnd.expired())
        return;
    if (!confirmed && !Permitted(logText))
        return;
    // (The unit may have gone while a question was open.)
    {
        const std::shared_ptr<CCommManualFE> fe = m_frontEnd.lock();
        if (!fe || !send(*fe))
            return;
    }
    TellCommand(logText);
}

void CManualSrc::CloseValve(uint16_t i)
{
    Command(CStr(wformat(CStr(TextCloseValve)) % GetValveName(i)), false, [i](CCommManualFE& fe) {
        fe.CloseValve(i);
        return true;
    });
}

void CManualSrc::ValveAction1(uint16_t i, CCommManualFENotify* receiver, bool confirmed)
{
    Command(CStr(wformat(CStr(TextOpenValve)) % GetValveName(i)), confirmed, [i, receiver](CCommManualFE& fe) {
        fe.ValveAction1(i, receiver);
        return true;
    });
}

void CManualSrc::ValveAction2(uint16_t i, CCommManualFENotify* receiver, bool confirmed)
{
    // Too little room: not even the log line (nor a question).
    auto room = [this] {
        const std::shared_ptr<CCommManualFE> fe = m_frontEnd.lock();
        return fe && fe->GetFreeQueueSlots() >= static_cast<int>(CCommManualBase::kMinFreeEntries);
    };
    if (!room())
        return;
    Command(CStr(wformat(CStr(TextValveAction2)) % GetValveName(i)), confirmed, [i, receiver](CCommManualFE& fe) {
        if (fe.GetFreeQueueSlots() < static_cast<int>(CCommManualBase::kMinFreeEntries))
            return false;
        fe.ValveAction2(i, receiver);
        return true;
    });
}

void CManualSrc::SetFurnace(double target, double rate)
{
    Command(CStr(wformat(CStr(TextFurnace)) % StreamNumber(target) % StreamNumber(rate)), false,
            [target, rate](CCommManualFE& fe) {
                fe.SetFurnace(target, rate);
                return true;
            });
}

void CManualSrc::ElevatorAction1()
{
    Command(CStr(TextRaiseElevator), false, [](CCommManualFE& fe) {
        fe.ElevatorAction1();
        return true;
    });
}

void CManualSrc::ElevatorAction2()
{
    Command(CStr(TextLowerElevator), false, [](CCommManualFE& fe) {
        fe.ElevatorAction2();
        return true;
    });
}

void CManualSrc::ElevatorAction3()
{
    Command(CStr(TextStopElevator), false, [](CCommManualFE& fe) {
        fe.ElevatorAction3();
        return true;
    });
}

void CManualSrc::SetTrigger(bool on)
{
    Command(CStr(on ? TextTriggerOn : TextTriggerOff), false, [on](CCommManualFE& fe) {
        fe.SetTrigger(on);
        return true;
    });
}

bool CManualSrc::HandOperation(const CStr& logText, const std::function<bool()>& send)
{
    if (!Permitted(logText) || !send())
        return false;
    TellCommand(logText);
    return true;
}
