/*
 * Keeps a local copy of the accessory's state and spreads its changes to listeners. One timer
 * drives both phases: it repeats Identify until a reply comes, then requests status records.
 * OnRecord sorts the replies, FindChanges compares a status record with the previous one, and
 * NotifyItem takes each changed item to the listeners through Tell. Replay uses the same Tell to
 * give a newcomer the whole state. Listeners are raw pointers, so attaching and detaching must go
 * through AddListener and RemoveListener, which keep running loops valid.
 */
#include "operation/CCommQuellon.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/CUserMessage.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/channels/RecordBytes.h"

using namespace NRecordBytes;

// ---- listeners -------------------------------------------------------------------

CCommQuellonNotify::~CCommQuellonNotify() { Detach(); }

// Leaving the former endpoint also clears m_attached; without that, the plain Attach below would
// return before registering with the new one.
void CCommQuellonNotify::Attach(CCommQuellon* endpoint)
{
    Detach();
    m_endpoint = endpoint;
    Attach();
}

void CCommQuellonNotify::Attach()
{
    if (m_attached)
        return;
    // Set before AddListener, which may replay the state at once; a callback that calls Attach
    // again then returns here and is not registered twice.
    m_attached = 1;
    if (m_endpoint)
        m_endpoint->AddListener(this);
}

// May be called repeatedly: RemoveListener ignores a listener it does not hold, and a null
// endpoint is skipped.
void CCommQuellonNotify::Detach()
{
    if (m_endpoint)
        m_endpoint->RemoveListener(this);
    m_endpoint = nullptr;
    m_attached = 0;
}

// ---- the endpoint ----------------------------------------------------------------

CCommQuellon::CCommQuellon(CCommDataLink* link, std::shared_ptr<CInstConfig7310> config)
    : CCommQuellonBase(link), m_config(std::move(config))
{
    m_timer.SetHandler(this);
    // This first request is not counted in m_identifyTries, which counts repeats.
    Identify();
    m_timer.Start(kIdentifyMs);
}

CCommQuellon::~CCommQuellon()
{
    m_timer.Stop();
    // Listeners can outlive the endpoint. Clearing their pointers keeps a later Detach, also the
    // one in their destructor, from calling into a destroyed object.
    for (CCommQuellonNotify* l : m_listeners) {
        l->m_endpoint = nullptr;
        l->m_attached = 0;
    }
}

// ---- senders ---------------------------------------------------------------------

bool CCommQuellon::SetValve(uint8_t valve, bool open)
{
    // The message is eight bytes long; the six after the valve number and the open flag go out as
    // 0.
    uint8_t p[8] = {valve, static_cast<uint8_t>(open ? 1 : 0)};
    return SendCopy(MsgSetValve, p, sizeof p);
}

bool CCommQuellon::SetHeater(uint8_t port, uint16_t target, float ramp)
{
    // Byte 1 stays 0, the target fills bytes 2 and 3, and the ramp fills bytes 4 to 7.
    uint8_t p[8] = {port};
    PutLeU16(p + 2, target);
    PutLeF32(p + 4, ramp);
    return SendCopy(MsgSetHeater, p, sizeof p);
}

// Common form of the commands whose body is a single byte; SetServoEnabled uses it too, with the
// on flag in place of a port.
bool CCommQuellon::SendPort(uint8_t id, uint8_t port) { return SendCopy(id, &port, 1); }

bool CCommQuellon::HeaterOff(uint8_t port) { return SendPort(MsgHeaterOff, port); }

bool CCommQuellon::SetServoPosition(uint16_t position)
{
    uint8_t p[2];
    PutLeU16(p, position);
    return SendCopy(MsgSetServoPosition, p, sizeof p);
}

bool CCommQuellon::SetServoEnabled(bool on) { return SendPort(MsgSetServoEnabled, on ? 1 : 0); }

bool CCommQuellon::SetPressureCalibration(uint16_t value)
{
    uint8_t p[2];
    PutLeU16(p, value);
    return SendCopy(MsgSetPressureCalibration, p, sizeof p);
}

bool CCommQuellon::SetVacuumGaugeCalibration(uint16_t value)
{
    uint8_t p[2];
    PutLeU16(p, value);
    return SendCopy(MsgSetVacuumGaugeCalibration, p, sizeof p);
}

bool CCommQuellon::StartPressureZero() { return SendCopy(MsgStartPressureZero, nullptr, 0); }
bool CCommQuellon::StartServoCalibration() { return SendCopy(MsgStartServoCalibration, nullptr, 0); }
bool CCommQuellon::Identify() { return SendCopy(MsgIdentify, nullptr, 0); }
bool CCommQuellon::RequestStatus() { return SendCopy(MsgRequestStatus, nullptr, 0); }
bool CCommQuellon::AbortPort(uint8_t port) { return SendPort(MsgAbortPort, port); }
bool CCommQuellon::AcknowledgeEnd(uint8_t port) { return SendPort(MsgAcknowledgeEnd, port); }
bool CCommQuellon::SkipStep(uint8_t port) { return SendPort(MsgSkipStep, port); }
bool CCommQuellon::AcknowledgeEvent(uint8_t port) { return SendPort(MsgAcknowledgeEvent, port); }
bool CCommQuellon::CheckPort(uint8_t port) { return SendPort(MsgCheckPort, port); }

// A null record answers false and sends nothing; any other pointer must lead to kDegasRecordSize
// readable bytes.
bool CCommQuellon::StartDegas(const uint8_t* record)
{
    return record && SendCopy(MsgStartDegas, record, kDegasRecordSize);
}

// ---- the degas start record -------------------------------------------------------------

uint16_t CCommQuellon::Truncated16(double value)
{
    // The range is tested before the cast because converting a double outside the int32_t range is
    // undefined in C++. Examples: 350.9 gives 350, -1.5 gives 65535, 70000 gives 4464, and NaN or
    // infinity gives 0.
    const double t = std::trunc(value);
    if (!std::isfinite(t) || t < -2147483648.0 || t > 2147483647.0)
        return 0;
    return static_cast<uint16_t>(static_cast<uint32_t>(static_cast<int32_t>(t)));
}

void CCommQuellon::FillDegasEntry(uint8_t* e, uint8_t port, const SDegasValues& v)
{
    // Clearing first makes the gaps that no field fills, such as bytes 6 and 7, go out as 0.
    std::memset(e, 0, kDegasEntrySize);
    e[0] = port;
    e[1] = v.backfillCheck ? 1 : 0;
    PutLeU16(e + 2, Truncated16(v.firstTarget));
    PutLeU16(e + 4, Truncated16(v.unrestrictedEvac));
    PutLeF32(e + 8, static_cast<float>(v.rampRate));
    PutLeF32(e + 12, static_cast<float>(v.evacRate));
    // Scaled before truncation so the fraction survives: a level of 0.5 is sent as 500.
    PutLeU16(e + 16, Truncated16(v.vacuumLevel * 1000));
    PutLeU16(e + 18, Truncated16(v.evacTime));
    // The preparation rate within the range of the first ramp rate.
    const double prep = std::isnan(v.prepRampRate) ? 0.1 : std::clamp(v.prepRampRate, 0.1, 10.0);
    // NaN is replaced separately because std::clamp would pass it through. A rate of 25 becomes
    // 10, and 0.02 becomes 0.1.
    PutLeF32(e + 20, static_cast<float>(prep));
    PutLeU16(e + 24, Truncated16(v.secondTarget));
    PutLeU16(e + 26, v.soakTime);
    PutLeU16(e + 28, Truncated16(v.holdPressure));
}

void CCommQuellon::BuildDegasRecord(uint8_t* record, const uint8_t* ports, const SDegasValues* values, uint8_t count)
{
    std::memset(record, 0, kDegasRecordSize);
    // Limited before it is stored, so the count in byte 0 agrees with the entries that follow.
    // Entries start at byte 8, the second at byte 40, and an entry not filled stays zero.
    count = std::min<uint8_t>(count, kDegasEntries);
    record[0] = count;
    for (uint8_t i = 0; i < count; ++i)
        FillDegasEntry(record + 8 + kDegasEntrySize * i, ports[i], values[i]);
}

// ---- polling -------------------------------------------------------------------------

void CCommQuellon::OnTimeOut()
{
    // The constructor sends once and the counter allows eleven repeats, as it is tested before it
    // is raised: values 0 to 10 pass, 11 gives up. The timer is not restarted then.
    if (m_identifyTries > kMaxIdentifyRepeats) {
        m_givenUp = true;
        CUserMessage().NoteById(kTextNoAccessory);
        return;
    }
    // The timer is not restarted here; OnStatusRecord does that when the record arrives, so the
    // next request waits for the answer to this one.
    if (m_replyReceived) {
        RequestStatus();
        return;
    }
    ++m_identifyTries;
    Identify();
    m_timer.Start(kIdentifyMs);
}

uint32_t CCommQuellon::GetRecordRoom(uint8_t id) const
{
    switch (id) {
    case ReplyVersions: return kVersionSize;
    case ReplyStatus: return kStatusSize;
    default: return 0;
    }
}

void CCommQuellon::OnRecord(uint8_t id, const uint8_t* bytes, uint32_t kept, uint32_t length)
{
    switch (id) {
    case ReplyVersions:
        if (!CheckLength(id, length, kVersionSize))
            return;
        std::memcpy(m_versions, bytes, kVersionSize);
        // Each text ends within its 64 bytes.
        m_versions[kVersionText - 1] = 0;
        m_versions[kVersionSize - 1] = 0;
        NotifyItem(18);
        break;
    // The length is checked against the minimum, so a shorter form of the record is accepted,
    // while the copy is bounded by the kept bytes.
    case ReplyStatus:
        if (CheckLength(id, length, kMinStatusSize))
            OnStatusRecord(bytes, kept);
        break;
    case ReplyUnavailable:
        // An unavailable accessory still counts as having replied, which ends the Identify
        // repeats; listeners learn of it through item 0 with m_ready at 0.
        m_replyReceived = 1;
        m_ready = 0;
        NotifyItem(0);
        break;
    default: break;
    }
}

// Marks items 1 to 16 from the two records. Items 0 and 17 to 20 stay false here, since
// connection, manual control, versions and samples are told from elsewhere.
void CCommQuellon::FindChanges(const uint8_t* c, const uint8_t* p, bool (&items)[kItems])
{
    // Flags are compared as truth values, so a byte going from 1 to 2 is no change.
    auto truth = [&](uint32_t at) { return (c[at] != 0) != (p[at] != 0); };
    auto u16 = [&](uint32_t at) { return LeU16(c + at) != LeU16(p + at); };
    auto u32 = [&](uint32_t at) { return LeU32(c + at) != LeU32(p + at); };
    auto f32 = [&](uint32_t at) { return FloatDiffers(LeF32(c + at), LeF32(p + at)); };
    std::fill(std::begin(items), std::end(items), false);
    items[1] = truth(PortOffset(1) + PortValve);
    items[2] = truth(PortOffset(2) + PortValve);
    items[3] = truth(StValve5);
    items[4] = truth(StValve6);
    items[5] = truth(StValve7);
    items[6] = u16(StServoPosition) || truth(StServoEnabled);
    items[7] = u16(StPressure);
    items[8] = u16(StVacuum);
    // Port items come in pairs, port 1 before port 2: for port 2 the temperature is item 10, the
    // heater 12, the state 14 and the event 16.
    for (int port = 1; port <= 2; ++port) {
        const uint32_t b = PortOffset(port);
        items[8 + port] = u16(b + PortTemperature);
        items[10 + port] = f32(b + PortRampRate) || truth(b + PortHeaterOn) || u16(b + PortTarget);
        // The two values count as part of the state because StateText puts them into the text; a
        // new value under the same state must be told again.
        items[12 + port] = c[b + PortState] != p[b + PortState] || f32(b + PortValue1) || f32(b + PortValue2);
        items[14 + port] = c[b + PortEvent] != p[b + PortEvent] || u32(b + PortEventSeconds) ||
                           f32(b + PortEventValue1) || f32(b + PortEventValue2) || f32(b + PortEventValue3);
    }
}

void CCommQuellon::OnStatusRecord(const uint8_t* bytes, uint32_t length)
{
    ++m_records;
    // A record of two ports leaves the room of ports 3 and 4 as it was.
    std::memcpy(m_current, bytes, std::min(length, kStatusSize));
    bool items[kItems];
    // The first record is compared with zeros, so fields that are zero in it raise no item.
    FindChanges(m_current, m_previous, items);
    // Brought level before any listener is called, so whatever a callback sets off, the next
    // comparison starts from this record.
    std::memcpy(m_previous, m_current, kStatusSize);
    for (int item = 1; item < kItems; ++item)
        if (items[item])
            NotifyItem(item);
    // On the first status record, item 0 follows the changed items. Both flags are set before it
    // is told, because Tell passes m_ready on and AddListener tests m_replyReceived.
    if (!m_replyReceived) {
        m_replyReceived = 1;
        m_ready = 1;
        NotifyItem(0);
    }
    // Started after the listeners have returned, so their work does not use up the polling
    // interval.
    m_timer.Start(kPollMs);
}

// ---- listeners and their notifications ----------------------------------------------------

void CCommQuellon::AddListener(CCommQuellonNotify* listener)
{
    if (!listener)
        return;
    // Added at the end, so a dispatch under way still reaches the newcomer.
    m_listeners.push_back(listener);
    if (m_replyReceived)
        Replay(listener);
}

void CCommQuellon::RemoveListener(CCommQuellonNotify* listener)
{
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end())
        return;
    const std::ptrdiff_t p = it - m_listeners.begin();
    m_listeners.erase(it);
    // Every running loop at or past the removed place steps back by one. With A, B, C and the loop
    // at B (1), removing B makes the index 0, and the loop's increment leads to C, now at 1.
    // Removing C leaves the index alone. The index is signed because it becomes -1 when the first
    // listener removes itself.
    for (std::ptrdiff_t* index : m_dispatch)
        if (*index >= p)
            --*index; // the dispatch's own step brings it to the listener now here
    if (m_replayTarget == listener)
        m_replayTarget = nullptr;
}

void CCommQuellon::Replay(CCommQuellonNotify* listener)
{
    if (!listener)
        return;
    CCommQuellonNotify* outer = m_replayTarget;
    m_replayTarget = listener;
    // The target is tested before each item: a listener that detaches during a callback has it
    // cleared by RemoveListener, which ends the loop before the next call.
    for (int item = 0; item < kItems && m_replayTarget == listener; ++item)
        Tell(listener, item);
    if (m_replayTarget == listener)
        m_replayTarget = outer;
}

void CCommQuellon::NotifyItem(int item)
{
    std::ptrdiff_t index = 0;
    // The address of the local index is published so that RemoveListener can correct it during a
    // callback; it must be taken out again before this function returns.
    m_dispatch.push_back(&index);
    for (; index < std::ssize(m_listeners); ++index)
        Tell(m_listeners[size_t(index)], item);
    m_dispatch.erase(std::find(m_dispatch.begin(), m_dispatch.end(), &index));
}

CStr CCommQuellon::StateText(int port) const
{
    const uint8_t* b = Port(port);
    const float values[2] = {LeF32(b + PortValue1), LeF32(b + PortValue2)};
    // The state byte is read as signed, so 3 selects text 1003 and 0xFF, which is -1, selects 999.
    // Without a configuration the text is empty.
    const auto code = static_cast<uint16_t>(kStateTextBase + static_cast<int8_t>(b[PortState]));
    return m_config ? m_config->GetItemText(code, 2, values) : CStr();
}

CStr CCommQuellon::EventText(int port) const
{
    const uint8_t* b = Port(port);
    const float values[3] = {LeF32(b + PortEventValue1), LeF32(b + PortEventValue2), LeF32(b + PortEventValue3)};
    // Built as in StateText, but from the event base and with three values: event 2 selects text
    // 1102.
    const auto code = static_cast<uint16_t>(kEventTextBase + static_cast<int8_t>(b[PortEvent]));
    return m_config ? m_config->GetItemText(code, 3, values) : CStr();
}

void CCommQuellon::Tell(CCommQuellonNotify* l, int item)
{
    // Values come from the stored record and not from the caller, so a replay and a change
    // notification report the same state.
    const uint8_t* r = m_current;
    switch (item) {
    case 0: l->OnConnected(m_ready, r[StPortCount]); break;
    case 1:
    case 2: l->OnValve(static_cast<uint8_t>(item), Port(item)[PortValve] != 0); break;
    case 3:
    case 4:
    // Items 3 to 5 are valves 5 to 7: item 4 reports valve 6 from the byte after StValve5. The
    // three flags must therefore lie side by side in the record.
    case 5: l->OnValve(static_cast<uint8_t>(item + 2), r[StValve5 + (item - 3)] != 0); break;
    case 6: l->OnServo(LeU16(r + StServoPosition), r[StServoEnabled] != 0); break;
    case 7: l->OnPressure(LeU16(r + StPressure)); break;
    case 8: l->OnVacuum(LeU16(r + StVacuum), LeU16(r + StPressure)); break;
    case 9:
    case 10: l->OnPortTemperature(static_cast<uint8_t>(item - 8), LeU16(Port(item - 8) + PortTemperature)); break;
    case 11:
    case 12: {
        const int port = item - 10;
        const uint8_t* b = Port(port);
        l->OnPortHeater(static_cast<uint8_t>(port), b[PortHeaterOn] != 0, LeF32(b + PortRampRate), LeU16(b + PortTarget));
        break;
    }
    case 13:
    case 14: {
        const int port = item - 12;
        l->OnPortState(static_cast<uint8_t>(port), static_cast<int8_t>(Port(port)[PortState]), StateText(port));
        break;
    }
    case 15:
    case 16: {
        const int port = item - 14;
        const uint8_t* b = Port(port);
        l->OnPortEvent(static_cast<uint8_t>(port), static_cast<int8_t>(b[PortEvent]), LeU32(b + PortEventSeconds),
                       EventText(port));
        break;
    }
    case 17: l->OnManualControl(m_manualControl); break;
    case 18: l->OnVersions(GetBootVersion(), GetApplicationVersion()); break;
    // Item 19 is port 1 and item 20 is port 2, held at indexes 0 and 1.
    case 19:
    case 20: l->OnPortSample(static_cast<uint8_t>(item - 18), m_portSample[item - 19]); break;
    default: break;
    }
}

void CCommQuellon::RedeliverEvent(uint8_t port, CCommQuellonNotify* listener)
{
    // Port computes an offset into the record without a check of its own, so the number is tested
    // first.
    if (!listener || !IsPort(port))
        return;
    const uint8_t* b = Port(port);
    listener->OnPortEvent(port, static_cast<int8_t>(b[PortEvent]), LeU32(b + PortEventSeconds), EventText(port));
}

void CCommQuellon::SetPortSample(uint8_t port, const CStr& text)
{
    if (!IsPort(port))
        return;
    // Stored before the calls, so a listener that attaches later gets this text through Replay.
    // The loop registers its index as NotifyItem does, for the same reason.
    m_portSample[port - 1] = text;
    std::ptrdiff_t index = 0;
    m_dispatch.push_back(&index);
    for (; index < std::ssize(m_listeners); ++index)
        m_listeners[size_t(index)]->OnPortSample(port, m_portSample[port - 1]);
    m_dispatch.erase(std::find(m_dispatch.begin(), m_dispatch.end(), &index));
}

void CCommQuellon::SetManualControl(uint8_t on)
{
    // Told on each call, even when the value is the same as before.
    m_manualControl = on;
    NotifyItem(17);
}

int8_t CCommQuellon::GetPortState(uint8_t port) const
{
    // A port number that is not valid answers 0, which a caller cannot tell from a state of 0.
    return IsPort(port) ? static_cast<int8_t>(Port(port)[PortState]) : 0;
}

int8_t CCommQuellon::GetPortEvent(uint8_t port) const
{
    return IsPort(port) ? static_cast<int8_t>(Port(port)[PortEvent]) : 0;
}
