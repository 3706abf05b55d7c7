/*
 * Arrived frames, finished sends and expired timers drive the link, mostly through Pump, which
 * handles the waiting frames and then sends one frame, again and again until there is nothing left
 * to do. m_sendBusy keeps a single frame at a time in the physical layer. Over an unreliable
 * physical layer the far end's acknowledgement numbers move the send window; over a reliable one
 * each completed send does. While a reset handshake is pending, no data frame is sent or accepted.
 * The window stores pointers into channel data, so a channel must keep a chunk unchanged until it
 * is acknowledged or the link resets.
 */
#include "instrument/link/CCommDataLink.h"

#include <cstring>

using namespace NLinkFrame;

namespace {
// Also limits the wait for a poll to be sent and, through timer 0, the wait for the answer to a
// reset.
int g_retransmitTimeoutMs = 2000;
int g_idleTimeMs = 5000;

// Sequence numbers wrap: 30 is followed by 0.
uint16_t Next(uint16_t s) { return static_cast<uint16_t>((s + 1) % kSequenceModulo); }
} // namespace

// --- CCommDataLinkChannel ----------------------------------------------------

CCommDataLinkChannel::CCommDataLinkChannel(CCommDataLink* link, int channel)
    : m_link(link), m_channel(channel >= 0 && channel < CCommDataLink::kChannels ? channel : 0)
{
}

CCommDataLinkChannel::~CCommDataLinkChannel()
{
    // The link is used here, so it must outlive every channel registered with it. ClearChannel
    // compares the user first, so a later user of the same channel number keeps its place.
    if (m_registered && m_link)
        m_link->ClearChannel(m_channel, this);
}

void CCommDataLinkChannel::Register()
{
    if (!m_link)
        return;
    m_link->SetChannel(m_channel, this);
    m_registered = true;
}

// --- CCommMonitor ------------------------------------------------------------

CCommMonitor::~CCommMonitor()
{
    if (m_registered && m_link)
        m_link->ClearMonitor(this);
}

void CCommMonitor::Register(CCommDataLink* link)
{
    m_link = link;
    if (link) {
        link->SetMonitor(this);
        m_registered = true;
    }
}

// --- CCommDataLink -----------------------------------------------------------

int CCommDataLink::GetRetransmitTimeoutMs() { return g_retransmitTimeoutMs; }
void CCommDataLink::SetRetransmitTimeoutMs(int ms) { g_retransmitTimeoutMs = ms; }
int CCommDataLink::GetIdleTimeMs() { return g_idleTimeMs; }
void CCommDataLink::SetIdleTimeMs(int ms) { g_idleTimeMs = ms; }

CCommDataLink::CCommDataLink(CCommPhysical* physical)
    : m_physical(physical), m_idleTimer(this, kIdleTimerId), m_pollTimer(this, kPollTimerId)
{
    for (auto& t : m_retransmitTimers)
        t.SetHandler(this);
    // Runs before Attach, so the link is in its start state before the physical layer can report
    // an event.
    Reset(true);
    Attach(physical);
}

CCommDataLink::~CCommDataLink()
{
    // A timer that fired after this point would call into a destroyed link.
    for (auto& t : m_retransmitTimers)
        t.Stop();
    m_idleTimer.Stop();
    m_pollTimer.Stop();
    Detach();
}

void CCommDataLink::SetChannel(int channel, CCommDataLinkChannel* user)
{
    if (channel >= 0 && channel < kChannels)
        m_channels[channel] = user;
}

void CCommDataLink::ClearChannel(int channel, CCommDataLinkChannel* user)
{
    if (channel >= 0 && channel < kChannels && m_channels[channel] == user)
        m_channels[channel] = nullptr;
}

CCommDataLinkChannel* CCommDataLink::GetChannelUser(int channel) const
{
    return channel >= 0 && channel < kChannels ? m_channels[channel] : nullptr;
}

void CCommDataLink::ClearMonitor(CCommMonitor* monitor)
{
    if (m_monitor == monitor)
        m_monitor = nullptr;
}

// The number of the last frame received in order. With 5 expected next it is 4; with 0 expected it
// wraps to 30, which is also what a link reports before it has received anything.
unsigned CCommDataLink::Acknowledgement() const { return m_nextExpected != 0 ? m_nextExpected - 1u : 30u; }

// Ids 0 to 30 are the sequence numbers of the window, each with its own retransmission timer; the
// two ids above them are the idle and poll timers. A running timer is restarted from zero.
void CCommDataLink::StartTimer(unsigned id)
{
    StopTimer(id);
    if (id < kWindow)
        m_retransmitTimers[id].Start(g_retransmitTimeoutMs);
    else if (id == kIdleTimerId)
        m_idleTimer.Start(g_idleTimeMs);
    else if (id == kPollTimerId)
        m_pollTimer.Start(g_retransmitTimeoutMs);
}

void CCommDataLink::StopTimer(unsigned id)
{
    if (id < kWindow)
        m_retransmitTimers[id].Stop();
    else if (id == kIdleTimerId)
        m_idleTimer.Stop();
    else if (id == kPollTimerId)
        m_pollTimer.Stop();
}

bool CCommDataLink::IsTimerRunning(unsigned id) const
{
    if (id < kWindow)
        return m_retransmitTimers[id].IsRunning();
    if (id == kIdleTimerId)
        return m_idleTimer.IsRunning();
    if (id == kPollTimerId)
        return m_pollTimer.IsRunning();
    return false;
}

void CCommDataLink::Reset(bool notifyChannels) { ResetState(notifyChannels, false); }

void CCommDataLink::ResetState(bool notifyChannels, bool keepHandshake)
{
    if (m_physical)
        m_physical->CancelSend();
    m_sendBusy = false;
    // Frames already announced belong to the old numbering, so their buffers go back to the ring
    // unread.
    while (m_pendingFrames > 0) {
        if (m_physical)
            m_physical->ReleaseRxBuffer();
        --m_pendingFrames;
    }
    // Keeping the handshake keeps the pending request and its timer 0.
    for (unsigned i = keepHandshake ? 1 : 0; i < kWindow; ++i)
        StopTimer(i);
    StopTimer(kIdleTimerId);
    StopTimer(kPollTimerId);
    m_resetPending = keepHandshake;
    m_resetAnswering = keepHandshake && m_resetAnswering;
    m_resetDeferred = false;
    m_windowBase = 0;
    m_nextExpected = 0;
    m_ackSent = true;
    m_nextSequence = 0;
    m_resendCursor = 0;
    m_outstanding = 0;
    // Rotation starts one after this value, so channel 0 is asked first: (31 + 1) % 32 = 0.
    m_lastChannelServed = 31;
    m_consecutiveTimeouts = 0;
    m_stopped = false;
    for (auto& e : m_window)
        e = SendEntry();
    // Channels are told last, when the link's own state is back at its start values.
    if (notifyChannels)
        for (auto* c : m_channels)
            if (c)
                c->OnLinkReset();
}

void CCommDataLink::SendControl(uint16_t control)
{
    PutU16(m_control + 2, control);
    uint16_t crc = m_physical->IsReliable() ? 0 : UpdateCrc16(m_control + 2, 2, 0);
    PutU16(m_control, crc);
    // Set before the frame is handed over, so that a completion reported during the call is not
    // overwritten.
    m_sendBusy = true;
    m_lastWasControl = true;
    m_physical->SendFrame(m_control, 4, nullptr, 0, nullptr, 0);
}

void CCommDataLink::StartReset()
{
    // A reset in the middle of the loop would clear the state that the loop is working on. The
    // request is noted, TrySend is held back, and Pump starts the reset when its loop has ended.
    if (m_inPump) {
        m_resetDeferred = true;
        return;
    }
    Reset(true);
    // Set after Reset, which clears both flags. Timer 0 is free for the handshake because the
    // window is empty and no data is sent until the answer arrives.
    m_resetPending = true;
    m_resetAnswering = false;
    StartTimer(0);
    SendControl(kResetRequest);
    m_physical->OnResetStarted();
}

void CCommDataLink::Pump()
{
    // Callbacks made inside the loop may call Pump again. The inner call returns at once and the
    // outer loop picks up the new work on its next round.
    if (m_inPump)
        return;
    m_inPump = true;
    if (m_physical->HasError() && m_monitor && m_monitor->IsLinkLost(m_consecutiveTimeouts))
        return; // lost for good: the owner destroys the link
    while (Service()) {
    }
    // Cleared before the deferred reset, which StartReset would otherwise put off again.
    m_inPump = false;
    if (m_resetDeferred) {
        m_resetDeferred = false;
        StartReset();
    }
}

bool CCommDataLink::AskMonitorLost()
{
    // While the monitor is being asked, m_stopped turns nested calls of Service and OnTimeout
    // away. If the link is lost it stays set, and only a reset of the state clears it.
    m_stopped = true;
    if (m_monitor && m_monitor->IsLinkLost(m_consecutiveTimeouts))
        return true;
    m_stopped = false;
    return false;
}

bool CCommDataLink::Service()
{
    if (m_physical->HasError() && AskMonitorLost())
        return false;
    if (m_stopped)
        return false;
    bool didWork = false;
    // Arrived frames come before sending, so the next frame out carries the newest acknowledgement
    // number.
    while (m_pendingFrames > 0) {
        OnFrame();
        didWork = true;
    }
    if (!m_sendBusy && !m_resetDeferred && TrySend())
        didWork = true;
    return didWork;
}

bool CCommDataLink::TrySend()
{
    if (m_resetPending)
        return false;
    // After a time-out the cursor is behind m_nextSequence, and one old frame is repeated per call
    // until it catches up. New chunks wait until then.
    if (m_resendCursor != m_nextSequence) {
        unsigned s = m_resendCursor;
        m_resendCursor = Next(m_resendCursor);
        SendFrame(s);
        return true;
    }
    // One of the 31 numbers stays unused. With base 0 and 30 frames out, the next number is 30, so
    // an acknowledgement of 30 still means that nothing new has arrived.
    if (m_outstanding >= kMaxOutstanding)
        return false;
    for (int i = 1; i <= kChannels; ++i) {
        int ch = (m_lastChannelServed + i) % kChannels;
        CCommDataLinkChannel* user = m_channels[ch];
        if (!user || !user->HasDataToSend())
            continue;
        SendEntry& e = m_window[m_nextSequence];
        // Cleared first, so that an output the channel leaves alone reads as null or zero.
        e = SendEntry();
        user->GetNextChunk(&e.header, &e.headerLength, &e.payload, &e.payloadLength);
        if (!e.header)
            e.headerLength = 0;
        if (!e.payload)
            e.payloadLength = 0;
        // No body is longer than the frame allows.
        if (e.headerLength > kMaxHeader)
            e.headerLength = kMaxHeader;
        if (e.headerLength + e.payloadLength > kMaxBody)
            e.payloadLength = static_cast<uint32_t>(kMaxBody - e.headerLength);
        e.channel = static_cast<uint32_t>(ch);
        unsigned s = m_nextSequence;
        m_nextSequence = Next(m_nextSequence);
        ++m_outstanding;
        // Moved along with the new frame; otherwise the next call would take the frame for one to
        // be repeated.
        m_resendCursor = m_nextSequence;
        m_lastChannelServed = ch;
        SendFrame(s);
        return true;
    }
    // Reached only when no channel had data, since a data frame carries the acknowledgement
    // itself. The control word holds the next unused number and the acknowledgement: with 3 to
    // send next and 5 expected it is (3 << 5) | 4 = 100. The number is not used up.
    if (!m_ackSent) {
        uint16_t control = static_cast<uint16_t>((m_nextSequence << 5) | Acknowledgement());
        m_ackSent = true;
        SendControl(control);
        return true;
    }
    return false;
}

void CCommDataLink::SendFrame(unsigned s)
{
    SendEntry& e = m_window[s];
    uint16_t control = MakeControl(e.channel, s, Acknowledgement());
    const uint8_t* piece2 = e.header;
    size_t length2 = e.headerLength;
    const uint8_t* piece3 = e.payload;
    size_t length3 = e.payloadLength;
    // The payload length alone decides, but header and payload are packed together. The pass count
    // then travels as the first body byte, ahead of the packed data. A repeated frame is packed
    // anew, because m_pack is shared by all frames.
    if (!m_physical->NoPayloadPacking() && e.payloadLength > kPackThreshold) {
        control |= 0x8000u;
        if (e.headerLength)
            std::memcpy(m_pack.a, e.header, e.headerLength);
        if (e.payloadLength)
            std::memcpy(m_pack.a + e.headerLength, e.payload, e.payloadLength);
        const uint8_t* packed = nullptr;
        length3 = PackLinkPayload(m_pack, m_pack.a, e.headerLength + e.payloadLength, m_passCount, &packed);
        piece2 = &m_passCount;
        length2 = 1;
        piece3 = packed;
    }
    // The checksum covers the control word and the body as sent, after packing, so the receiver
    // can check it before unpacking. A reliable link sends zero.
    uint16_t crc = 0;
    if (!m_physical->IsReliable()) {
        uint8_t cw[2];
        PutU16(cw, control);
        crc = UpdateCrc16(cw, 2, 0);
        if (length2)
            crc = UpdateCrc16(piece2, length2, crc);
        if (length3)
            crc = UpdateCrc16(piece3, length3, crc);
    }
    PutU16(e.head, crc);
    PutU16(e.head + 2, control);
    m_sendBusy = true;
    // The control word built above already carries the current acknowledgement, so no separate one
    // is due.
    m_ackSent = true;
    StartTimer(s);
    StopTimer(kIdleTimerId);
    m_lastWasControl = false;
    m_physical->SendFrame(e.head, 4, piece2, length2, piece3, length3);
}

// Retires the oldest frame of the window. The base moves before the channel is told, so a callback
// sees the frame as gone, and any progress restarts the count of time-outs.
void CCommDataLink::AcknowledgeBase()
{
    SendEntry& e = m_window[m_windowBase];
    CCommDataLinkChannel* user = m_channels[e.channel & 31u];
    StopTimer(m_windowBase);
    bool hadBody = e.headerLength > 0 || e.payloadLength > 0;
    if (m_outstanding > 0)
        --m_outstanding;
    m_windowBase = Next(m_windowBase);
    m_consecutiveTimeouts = 0;
    if (user && hadBody)
        user->OnChunkAcknowledged();
}

void CCommDataLink::OnFrame()
{
    const uint8_t* frame = m_physical->GetRxData();
    size_t length = m_physical->GetRxLength();
    int pendingBefore = m_pendingFrames;
    ProcessFrame(frame, length);
    // Released here unless the frame's own handling did it (a reset
    // releases every pending frame).
    if (m_pendingFrames == pendingBefore && m_pendingFrames > 0) {
        m_physical->ReleaseRxBuffer();
        --m_pendingFrames;
    }
}

void CCommDataLink::ProcessFrame(const uint8_t* frame, size_t length)
{
    if (length < kMinLinkFrame)
        return;
    const bool reliable = m_physical->IsReliable();
    if (!reliable && UpdateCrc16(frame + 2, length - 2, 0) != GetU16(frame))
        return;
    uint16_t control = GetU16(frame + 2);
    const uint8_t* body = frame + 4;
    size_t bodyLength = length - 4;
    if (IsPacked(control)) {
        const uint8_t* unpacked = nullptr;
        size_t unpackedLength = 0;
        if (!UnpackLinkPayload(m_pack, body, bodyLength, &unpacked, unpackedLength))
            return;
        body = unpacked;
        bodyLength = unpackedLength;
    }
    if (bodyLength > kMaxBody)
        return; // no sender builds such a body
    unsigned sequence = SequenceOf(control);
    const bool request = sequence == kControlSequence && AckOf(control) == 0;
    if (m_resetPending) {
        // Over a reliable link a request from the far end while ours waits
        // means that it has reset itself as well: it completes the
        // handshake and is answered.
        const bool answer = (control & 0x3FFu) == kResetAnswer;
        if (answer || (reliable && request)) {
            m_physical->ReleaseRxBuffer();
            --m_pendingFrames;
            // Read before Reset, which clears m_resetAnswering. The monitor hears only of
            // handshakes that this side began.
            const bool ours = !m_resetAnswering;
            Reset(true);
            if (!answer)
                SendControl(kResetAnswer);
            if (ours && m_monitor)
                m_monitor->OnLinkRestarted();
        }
        return;
    }
    if (sequence == kControlSequence) {
        if (request) {
            m_physical->ReleaseRxBuffer();
            --m_pendingFrames;
            Reset(true);
            if (reliable && control != kResetConfirm) {
                // Without a checksum a stray frame can read as a request:
                // resetting this side alone would leave the far end where
                // it was, and the link would never recover. A handshake of
                // this side's own, awaited and repeated at every time-out,
                // resets both ends whatever the frame was; its request is
                // answered, never asked back.
                m_resetPending = true;
                m_resetAnswering = true;
                StartTimer(0);
                SendControl(kResetConfirm);
            } else
                SendControl(kResetAnswer);
        }
        return;
    }
    // Checked after the reset handling, so a bypassed link still answers resets but ignores data
    // and acknowledgements.
    if (m_bypassed)
        return;
    if (!reliable) {
        unsigned a = AckOf(control);
        auto inWindow = [&](unsigned x) {
            unsigned base = m_windowBase, next = m_nextSequence;
            return (base <= x && x < next) || (next < base && base <= x) || (x < next && next < base);
        };
        // One number acknowledges every frame up to it. With base 29 and next 2 the window is 29,
        // 30, 0, 1; an acknowledgement of 0 retires 29, 30 and 0, and then base 1 puts 0 outside
        // the window and ends the loop.
        while (m_outstanding > 0 && inWindow(a))
            AcknowledgeBase();
    }
    if (sequence == m_nextExpected) {
        // A bare acknowledgement carries the sender's next number without using it up, so it must
        // not advance the count.
        if (bodyLength == 0)
            return;
        // Advanced before the channel is called, so that a Reset made from OnReceive is not undone
        // afterwards. Without a user on the channel the body is dropped but still counts as
        // received.
        m_nextExpected = Next(m_nextExpected);
        if (!reliable)
            m_ackSent = false;
        if (CCommDataLinkChannel* user = m_channels[ChannelOf(control)])
            user->OnReceive(body, bodyLength);
    } else {
        // A repeated frame, or one after a gap: the body is dropped, but over an unreliable link
        // the acknowledgement is sent again so that the far end learns where to go on.
        if (bodyLength == 0)
            return;
        if (!reliable)
            m_ackSent = false;
    }
}

void CCommDataLink::OnSendComplete()
{
    if (m_physical->IsReliable()) {
        // Only one frame is under way at a time, so the data frame just completed is the oldest in
        // the window.
        if (!m_lastWasControl) {
            if (m_outstanding > 0)
                AcknowledgeBase();
        } else {
            StopTimer(kPollTimerId);
        }
    } else if (m_lastWasControl) {
        StopTimer(kPollTimerId);
    }
    if (!m_resetPending)
        StartTimer(kIdleTimerId);
    m_sendBusy = false;
    Pump();
}

void CCommDataLink::OnFrameReceived()
{
    ++m_pendingFrames;
    Pump();
}

void CCommDataLink::OnConnected()
{
    for (auto* c : m_channels)
        if (c)
            c->OnPhysicalConnected();
}

void CCommDataLink::OnClosed()
{
    for (auto* c : m_channels)
        if (c)
            c->OnLinkReset();
    m_bypassed = false;
    // The channels have just let go of the data of the frames still in the
    // window: the window goes with the connection, so none of them is sent
    // again. A reset handshake under way survives the close (over TCP every
    // request is followed by one): it stays pending and its timer runs, so
    // that the request is repeated on the new connection.
    ResetState(false, m_resetPending);
}

// The poll timer runs until the physical layer reports the poll as sent; OnSendComplete then stops
// it and starts the idle timer again. If that report never comes, OnTimeout counts a time-out and
// polls once more.
void CCommDataLink::SendPoll()
{
    StopTimer(kIdleTimerId);
    StartTimer(kPollTimerId);
    SendControl(kPoll);
}

void CCommDataLink::OnTimeout()
{
    if (m_stopped)
        return;
    for (unsigned i = 0; i < kWindow; ++i)
        StopTimer(i);
    StopTimer(kPollTimerId);
    ++m_consecutiveTimeouts;
    // The monitor is asked at time-outs 3, 6, 9 and so on, or at once when the physical layer has
    // an error.
    if ((m_consecutiveTimeouts % 3 == 0 || m_physical->HasError()) && AskMonitorLost())
        return;
    if (m_resetPending) {
        StartTimer(0);
        SendControl(m_resetAnswering ? kResetConfirm : kResetRequest);
        return;
    }
    if (m_lastWasControl) {
        SendPoll();
        return;
    }
    m_physical->CancelSend();
    m_sendBusy = false;
    // Everything unacknowledged is sent again in order: with base 4 and next 7, frames 4, 5 and 6.
    m_resendCursor = m_windowBase;
    Pump();
}

void CCommDataLink::OnIdTimer(unsigned id)
{
    if (!m_physical->UsesLinkTimers())
        return;
    if (id == kIdleTimerId)
        SendPoll();
    else if (id == kPollTimerId)
        OnTimeout();
}

void CCommDataLink::SetBypassed(bool on)
{
    if (on && !m_bypassed) {
        m_bypassed = true;
        // The channels are not told of this reset, only the monitor is. The idle timer is started
        // by hand because Reset stops it and polling has to go on.
        Reset(false);
        StartTimer(kIdleTimerId);
        if (m_monitor)
            m_monitor->OnLinkRestarted();
        return;
    }
    m_bypassed = on;
}
