/*
 * Turns script commands into link messages and spreads incoming messages over registered sinks. A
 * buffer from GetReceiveBuffer comes back filled through OnMessage, which passes it to OnStatus,
 * to OnData or to the one sink waiting for a reply. OnStatus compares each record with the kept
 * header and items and reports what differs, so a newcomer needs the replay that AddStateSink and
 * AddDataSink give it. Sinks are plain pointers in fixed tables, and whichever side goes away
 * first clears the link to the other.
 */
#include "instrument/CScrCommTransport.h"

#include <bit>
#include <cstring>

#include "instrument/link/LinkFrame.h"
#include "instrument/CScrLogMonitor.h"
#include "instrument/CScrScriptBase.h"

using NLinkFrame::GetU16;
using NLinkFrame::GetU32;
using NLinkFrame::PutU16;
using NLinkFrame::PutU32;

// ---- sinks ----

CScrStateNotify::~CScrStateNotify() { Unsubscribe(); }

void CScrStateNotify::Subscribe()
{
    // The flag goes up before the table entry is made: AddStateSink may replay the kept state into
    // this sink at once, and an Unsubscribe from such a call does nothing unless the flag is set.
    m_subscribed = 1;
    if (m_transport)
        m_transport->AddStateSink(this);
}

void CScrStateNotify::Unsubscribe()
{
    if (!m_subscribed)
        return;
    m_subscribed = 0;
    if (m_transport)
        m_transport->RemoveStateSink(this);
}

// Moves a live subscription to another transport; an unsubscribed sink just gets the new pointer.
// A sink that subscribed while it had no transport is entered here. After Rebind(nullptr) the sink
// counts as unsubscribed, so a later Rebind does not subscribe it again.
void CScrStateNotify::Rebind(CScrCommTransport* transport)
{
    bool was = m_subscribed != 0;
    // Must run while m_transport still points to the old transport, or the old table would keep
    // this sink.
    if (was)
        Unsubscribe();
    m_transport = transport;
    if (was && m_transport)
        Subscribe();
}

CScrDataNotify::~CScrDataNotify() { Unsubscribe(); }

void CScrDataNotify::Subscribe()
{
    m_subscribed = 1;
    if (m_transport)
        m_transport->AddDataSink(this);
}

void CScrDataNotify::Unsubscribe()
{
    if (!m_subscribed)
        return;
    m_subscribed = 0;
    if (m_transport)
        m_transport->RemoveDataSink(this);
}

// ---- transport ----

CScrCommTransport::CScrCommTransport(CCommDataLink* link, int channel) : CScrCommTransportBase(link, channel) {}

CScrCommTransport::~CScrCommTransport()
{
    // Sinks that outlive the transport must not reach back into it.
    for (CScrStateNotify*& s : m_stateSinks)
        if (s) {
            // Detach also clears the subscribed flag, so the sink's destructor later leaves
            // Unsubscribe early instead of calling a destroyed transport.
            s->Detach();
            s = nullptr;
        }
    for (CScrDataNotify*& s : m_dataSinks)
        if (s) {
            s->Detach();
            s = nullptr;
        }
}

bool CScrCommTransport::SendInit() { return SendMessage(MsgInit, nullptr, 0); }

bool CScrCommTransport::StartLogMonitor(uint32_t argument, CScrDataNotify* consumer)
{
    // The consumer is in place before the message leaves, so OnData finds it when the records
    // arrive. It replaces a consumer still waiting, which then gets no OnLogEnd.
    m_logConsumer = consumer;
    // The bytes sit in a member, so the pointer given to SendMessage stays valid after this method
    // returns.
    PutU32(m_logArgument, argument);
    return SendMessage(MsgLogMonitor, m_logArgument, 4);
}

bool CScrCommTransport::SendRequest(uint16_t stream, uint16_t block, CScrDataNotify* replySink)
{
    // One sink waits at a time: a second request before the reply redirects that reply to the new
    // sink.
    m_replySink = replySink;
    PutU16(m_request, stream);
    PutU16(m_request + 2, block);
    return SendMessage(MsgRequest, m_request, 4);
}

bool CScrCommTransport::SendProgram(CScrScriptBase& program, int32_t stateValue)
{
    for (CScrStateNotify* s : m_stateSinks)
        if (s)
            s->OnStateValue(static_cast<uint32_t>(stateValue));
    // With the kept items zeroed, the next status record reports every stored item that has a
    // nonzero byte, even when its value equals the one from the previous program.
    std::memset(m_items, 0, sizeof m_items);
    uint32_t size = 0;
    // Ownership moves into m_programs before sending. When the vector grows it moves the
    // unique_ptrs and not the bytes, so pointers to earlier programs stay valid.
    m_programs.push_back(program.TakeProgram(size));
    const uint8_t* bytes = m_programs.back().get();
    bool sent = SendMessage(MsgProgram, bytes, size);
    if (!sent)
        ReleaseSentData(MsgProgram, bytes, size);
    if (m_runLog) {
        CScrLogMonitor::StartRecord start;
        // Base time and flag are both set before the write, so that the file holds the pair;
        // GetRecordTime uses the base only while the flag is set.
        m_runLog->SetStartRecord(start);
        m_runLog->SetRunning(1);
        m_runLog->WriteToOwnFile();
    }
    return sent;
}

bool CScrCommTransport::SendValue(float value)
{
    // The float travels as its bit pattern: 1.0f is sent as 0x3F800000.
    PutU32(m_value, std::bit_cast<uint32_t>(value));
    return SendMessage(MsgValue, m_value, 4);
}

bool CScrCommTransport::SendPause() { return SendMessage(MsgPause, nullptr, 0); }
bool CScrCommTransport::SendStop() { return SendMessage(MsgStop, nullptr, 0); }

bool CScrCommTransport::SendClear()
{
    bool sent = SendMessage(MsgClear, nullptr, 0);
    if (m_runLog) {
        // From here on GetRecordTime no longer counts from this run's base, and the write below
        // makes that hold after a restart too.
        m_runLog->SetRunning(0);
        m_runLog->WriteToOwnFile();
    }
    return sent;
}

void CScrCommTransport::SetStateValue(uint32_t value)
{
    // Only the low 16 bits are kept for replay: 0xFFFFFFFF reaches the present sinks whole, a
    // later subscriber gets 65535.
    m_stateValue = static_cast<uint16_t>(value);
    for (CScrStateNotify* s : m_stateSinks)
        if (s)
            s->OnStateValue(value);
}

void CScrCommTransport::SetPrompt(const CStr& text, int32_t kind)
{
    m_promptText = text;
    m_promptKind = kind;
    for (CScrStateNotify* s : m_stateSinks)
        if (s)
            s->OnPromptText(text, kind);
}

uint16_t CScrCommTransport::GetStepWord() const { return GetU16(m_header + 6); }

uint8_t* CScrCommTransport::GetReceiveBuffer(uint8_t id, uint32_t size)
{
    if (id != MsgStatus && id != MsgData && id != MsgReply)
        return nullptr;
    // The transport's messages are 16-bit sized; anything larger is refused.
    if (size > 0xFFFF)
        return nullptr;
    // Even an empty message gets a buffer, so null means a refusal.
    return new uint8_t[size ? size : 1];
}

void CScrCommTransport::ReleaseReceiveBuffer(uint8_t id, uint8_t* buffer, uint32_t)
{
    // The ids must match those GetReceiveBuffer allocates for. A buffer given to OnMessage is
    // freed there and must not come here as well.
    if (id == MsgStatus || id == MsgData || id == MsgReply)
        delete[] buffer;
}

void CScrCommTransport::ReleaseSentData(uint8_t id, const uint8_t* data, uint32_t)
{
    if (id != MsgProgram)
        return;
    // Programs are found by address. A pointer already released matches nothing, so a repeated
    // release has no effect.
    for (auto it = m_programs.begin(); it != m_programs.end(); ++it)
        if (it->get() == data) {
            m_programs.erase(it);
            return;
        }
}

void CScrCommTransport::ReleaseDroppedData(uint8_t id, const uint8_t* data, uint32_t size)
{
    ReleaseSentData(id, data, size);
}

void CScrCommTransport::OnMessage(uint8_t id, uint8_t* data, uint32_t size)
{
    if (!data)
        return;
    // Taking ownership first frees the buffer on every path, including an unknown id or a reply
    // nobody waits for.
    std::unique_ptr<uint8_t[]> owned(data);
    switch (id) {
    case MsgStatus: OnStatus(data, size); break;
    case MsgData: OnData(data, size); break;
    case MsgReply:
        if (CScrDataNotify* sink = m_replySink) {
            // Cleared before the call, so that a sink sending its next request from OnReply keeps
            // that new registration.
            m_replySink = nullptr;
            CScrReply reply{std::move(owned), size};
            sink->OnReply(reply);
        }
        break;
    default: break;
    }
}

void CScrCommTransport::DispatchHeader(const uint8_t* h)
{
    uint8_t old[kHeaderSize];
    std::memcpy(old, m_header, kHeaderSize);
    // The new header is stored before any sink is called, so GetHeader and GetScriptState already
    // answer with the new values inside a callback.
    std::memcpy(m_header, h, kHeaderSize);
    auto each = [this](auto fn) {
        for (CScrStateNotify* s : m_stateSinks)
            if (s)
                fn(s);
    };
    if (h[4] != old[4])
        each([&](CScrStateNotify* s) { s->OnRunState(static_cast<int8_t>(h[4])); });
    // Compared as a yes or no: a change from 1 to 2 calls nobody.
    if ((h[5] != 0) != (old[5] != 0))
        each([&](CScrStateNotify* s) { s->OnPauseFlag(h[5] != 0); });
    bool wordChanged = GetU32(h) != GetU32(old);
    if (wordChanged)
        each([&](CScrStateNotify* s) { s->OnRunWord(GetU32(h)); });
    // A new run word repeats the step position even if both of its words are unchanged.
    if (wordChanged || GetU16(h + 6) != GetU16(old + 6) || GetU16(h + 8) != GetU16(old + 8))
        each([&](CScrStateNotify* s) { s->OnStepPosition(GetU16(h + 6), GetU16(h + 8)); });
    // The word at offset 10 is not passed on, but a change in it repeats the call with otherwise
    // equal values. The word at 16 does the same for the value prompt below.
    if ((h[12] != 0) != (old[12] != 0) || h[13] != old[13] || GetU16(h + 14) != GetU16(old + 14) ||
        GetU16(h + 10) != GetU16(old + 10))
        each([&](CScrStateNotify* s) { s->OnContinuePrompt(h[12] != 0, h[13], GetU16(h + 14)); });
    if ((h[18] != 0) != (old[18] != 0) || GetU16(h + 20) != GetU16(old + 20) || GetU16(h + 16) != GetU16(old + 16))
        each([&](CScrStateNotify* s) { s->OnValuePrompt(h[18] != 0, GetU16(h + 20)); });
    if (GetU16(h + 22) != GetU16(old + 22) || GetU16(h + 24) != GetU16(old + 24))
        for (CScrDataNotify* d : m_dataSinks)
            if (d)
                d->OnHeaderWords(GetU16(h + 22), GetU16(h + 24));
}

void CScrCommTransport::OnStatus(const uint8_t* data, uint32_t size)
{
    // A record too short for its header is not a status record.
    if (size < kHeaderSize)
        return;
    DispatchHeader(data);
    // Only the items that lie inside the message are read.
    uint32_t count = GetU16(data + 26);
    // A 60-byte record has room for (60 - 28) / 8 = 4 items, so a stated count of 6 is cut to 4.
    uint32_t present = (size - kHeaderSize) / 8;
    if (count > present)
        count = present;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* item = data + kHeaderSize + 8 * i;
        // Items from 128 up have no kept copy and are reported every time. All 8 bytes are
        // compared although sinks get only the first three words.
        bool changed = i >= kStoredItems || std::memcmp(m_items[i], item, 8) != 0;
        if (changed)
            for (CScrDataNotify* d : m_dataSinks)
                if (d)
                    d->OnItem(static_cast<uint16_t>(i), GetU16(item), GetU16(item + 2), GetU16(item + 4));
        if (i < kStoredItems)
            std::memcpy(m_items[i], item, 8);
    }
    m_statusReceived = 1;
    // The flag is set only when an observer exists, so one attached late is told at the next
    // status record.
    if (!m_initReported && m_initObserver) {
        m_initReported = 1;
        m_initObserver->OnInitItemReady(this);
    }
    for (CScrStateNotify* s : m_stateSinks)
        if (s)
            s->OnStatusEnd();
}

void CScrCommTransport::OnData(const uint8_t* data, uint32_t size)
{
    CScrDataNotify* consumer = m_logConsumer;
    if (!consumer)
        return;
    uint32_t at = 0;
    // Each record starts with its length (itself included) and a word; a
    // record shorter than those four bytes or running past the message ends
    // the batch.
    while (at + 4 <= size) {
        uint32_t length = GetU16(data + at);
        if (length < 4 || length > size - at)
            break;
        consumer->OnLogRecord(data + at, length);
        uint16_t word = GetU16(data + at + 2);
        for (CScrDataNotify* d : m_dataSinks)
            if (d)
                d->OnDataRecord(word);
        at += length;
        if (m_logConsumer != consumer)
            break; // the consumer unsubscribed meanwhile
    }
    if (m_logConsumer == consumer) {
        // Cleared before OnLogEnd because the consumer may call StartLogMonitor from there;
        // clearing afterwards would wipe out that new request's consumer.
        m_logConsumer = nullptr;
        consumer->OnLogEnd();
    }
}

void CScrCommTransport::AddStateSink(CScrStateNotify* sink)
{
    for (CScrStateNotify*& s : m_stateSinks)
        if (!s) {
            s = sink;
            // Before the first status record there is nothing to replay, and the sink waits for
            // the normal calls.
            if (m_statusReceived)
                ReplayState(sink);
            return;
        }
}

void CScrCommTransport::RemoveStateSink(CScrStateNotify* sink)
{
    for (CScrStateNotify*& s : m_stateSinks)
        if (s == sink) {
            s = nullptr;
            return;
        }
}

void CScrCommTransport::AddDataSink(CScrDataNotify* sink)
{
    for (CScrDataNotify*& s : m_dataSinks)
        if (!s) {
            s = sink;
            if (m_statusReceived)
                ReplayData(sink);
            return;
        }
}

void CScrCommTransport::RemoveDataSink(CScrDataNotify* sink)
{
    // A leaving sink may also be the log consumer or await a reply; both pointers go, so OnData
    // and OnMessage cannot call it.
    if (m_logConsumer == sink)
        m_logConsumer = nullptr;
    if (m_replySink == sink)
        m_replySink = nullptr;
    for (CScrDataNotify*& s : m_dataSinks)
        if (s == sink) {
            s = nullptr;
            return;
        }
}

void CScrCommTransport::ReplayState(CScrStateNotify* sink)
{
    const uint8_t* h = m_header;
    // Prompt text and state value are not part of the header, so they are replayed from their own
    // members.
    sink->OnPromptText(m_promptText, m_promptKind);
    sink->OnStateValue(m_stateValue);
    sink->OnRunState(static_cast<int8_t>(h[4]));
    sink->OnPauseFlag(h[5] != 0);
    sink->OnStepPosition(GetU16(h + 6), GetU16(h + 8));
    sink->OnContinuePrompt(h[12] != 0, h[13], GetU16(h + 14));
    sink->OnValuePrompt(h[18] != 0, GetU16(h + 20));
    sink->OnStatusEnd();
}

void CScrCommTransport::ReplayData(CScrDataNotify* sink)
{
    const uint8_t* h = m_header;
    sink->OnHeaderWords(GetU16(h + 22), GetU16(h + 24));
    uint32_t count = GetU16(h + 26);
    for (uint32_t i = 0; i < count && i < kStoredItems; ++i)
        sink->OnItem(static_cast<uint16_t>(i), GetU16(m_items[i]), GetU16(m_items[i] + 2), GetU16(m_items[i] + 4));
}

void CScrCommTransport::DumpState(std::ostream& out)
{
    char buffer[8192];
    CCommTransport::DumpState(buffer);
    out << buffer;
}
