#pragma once
// The sliding-window data link: an ordered, acknowledged frame service over
// a physical layer, shared by up to 32 channels. Data frames are numbered
// 0-30 (modulo 31), at most 30 unacknowledged; channels are served in
// rotation; a reset handshake restarts both ends; a monitor decides whether
// a link that keeps timing out is lost.

#include <cstddef>
#include <cstdint>

#include "foundation/CTimeOneShot.h"
#include "instrument/link/CCommPhysical.h"
#include "instrument/link/LinkFrame.h"

class CCommDataLink;

// Base of every user of a channel (the message endpoints).
class CCommDataLinkChannel {
public:
    CCommDataLinkChannel(CCommDataLink* link, int channel);
    CCommDataLinkChannel(const CCommDataLinkChannel&) = delete;
    CCommDataLinkChannel& operator=(const CCommDataLinkChannel&) = delete;
    virtual ~CCommDataLinkChannel();

    void Register();
    CCommDataLink* GetLink() const { return m_link; }
    int GetChannel() const { return m_channel; }

    virtual void OnLinkReset() = 0;
    virtual void OnChunkAcknowledged() = 0;
    virtual void OnReceive(const uint8_t* body, size_t length) = 0;
    virtual bool HasDataToSend() = 0;
    virtual void GetNextChunk(const uint8_t** header, uint32_t* headerLength, const uint8_t** payload,
                              uint32_t* payloadLength) = 0;
    virtual char* DumpState(char* buffer) = 0;
    virtual void OnPhysicalConnected() = 0;

protected:
    bool m_registered = false;
    CCommDataLink* m_link;
    int m_channel;
};

// The link's monitor (the start-up channel).
class CCommMonitor {
public:
    CCommMonitor() = default;
    CCommMonitor(const CCommMonitor&) = delete;
    CCommMonitor& operator=(const CCommMonitor&) = delete;
    virtual ~CCommMonitor();

    void Register(CCommDataLink* link);
    virtual void OnLinkRestarted() {}
    virtual bool IsLinkLost(int consecutiveTimeouts) { (void)consecutiveTimeouts; return false; }

protected:
    bool m_registered = false;
    CCommDataLink* m_link = nullptr;
};

class CCommDataLink : public CCommPhysicalEvH, public CTimeOneShotEvH {
public:
    static constexpr int kChannels = 32;
    static constexpr int kWindow = 31;
    static constexpr int kMaxOutstanding = 30;
    static constexpr unsigned kIdleTimerId = 31;
    static constexpr unsigned kPollTimerId = 32;

    // Process-wide time settings, read each time a timer starts.
    static int GetRetransmitTimeoutMs();
    static void SetRetransmitTimeoutMs(int ms);
    static int GetIdleTimeMs();
    static void SetIdleTimeMs(int ms);

    explicit CCommDataLink(CCommPhysical* physical);
    ~CCommDataLink() override;

    void Pump();
    void StartReset();
    void Reset(bool notifyChannels);
    void SetBypassed(bool on);
    bool IsBypassed() const { return m_bypassed; }
    CCommPhysical* GetPhysical() const { return m_physical; }

    void OnSendComplete() override;
    void OnFrameReceived() override;
    void OnConnected() override;
    void OnClosed() override;

    void OnTimeout();
    void OnIdTimer(unsigned id);
    // Timer entries (retransmission timers; idle and poll timers by id).
    void OnTimeOut() override { OnTimeout(); }
    void OnTimer(unsigned id) { OnIdTimer(id); }

    // Channel and monitor tables (used by their Register and destructors).
    void SetChannel(int channel, CCommDataLinkChannel* user);
    void ClearChannel(int channel, CCommDataLinkChannel* user);
    CCommDataLinkChannel* GetChannelUser(int channel) const;
    void SetMonitor(CCommMonitor* monitor) { m_monitor = monitor; }
    void ClearMonitor(CCommMonitor* monitor);

    // State, for tests and diagnostics.
    bool IsStopped() const { return m_stopped; }
    bool IsResetPending() const { return m_resetPending; }
    int GetOutstanding() const { return m_outstanding; }
    unsigned GetNextSequence() const { return m_nextSequence; }
    unsigned GetNextExpected() const { return m_nextExpected; }
    unsigned GetWindowBase() const { return m_windowBase; }
    int GetConsecutiveTimeouts() const { return m_consecutiveTimeouts; }
    bool IsTimerRunning(unsigned id) const;
    unsigned Acknowledgement() const;

private:
    struct SendEntry {
        const uint8_t* header = nullptr;
        uint32_t headerLength = 0;
        const uint8_t* payload = nullptr;
        uint32_t payloadLength = 0;
        uint32_t channel = 0;
        uint8_t head[4] = {}; // CRC, control word
    };

    // Reset; keepHandshake leaves a pending reset request and its timer 0
    // as they are (a close in the middle of the handshake).
    void ResetState(bool notifyChannels, bool keepHandshake);
    bool Service();
    bool TrySend();
    void SendFrame(unsigned s);
    void OnFrame();
    void ProcessFrame(const uint8_t* frame, size_t length);
    void AcknowledgeBase();
    void SendControl(uint16_t control);
    void SendPoll();
    void StartTimer(unsigned id);
    void StopTimer(unsigned id);
    bool AskMonitorLost();

    CCommPhysical* m_physical;
    bool m_bypassed = false;
    bool m_sendBusy = false;
    int m_pendingFrames = 0;
    bool m_lastWasControl = false;
    CCommDataLinkChannel* m_channels[kChannels] = {};
    CCommMonitor* m_monitor = nullptr;
    CTimeOneShot m_retransmitTimers[kWindow];
    CTimeIDOneShot<CCommDataLink, unsigned> m_idleTimer;
    CTimeIDOneShot<CCommDataLink, unsigned> m_pollTimer;
    int m_consecutiveTimeouts = 0;
    bool m_stopped = false;
    bool m_inPump = false;
    bool m_resetPending = false;
    bool m_resetAnswering = false;  // the pending handshake answers a request of the far end
    bool m_resetDeferred = false;
    uint16_t m_windowBase = 0;
    uint16_t m_nextExpected = 0;
    bool m_ackSent = true;
    SendEntry m_window[kWindow];
    uint8_t m_control[4] = {};
    uint16_t m_nextSequence = 0;
    uint16_t m_resendCursor = 0;
    int m_outstanding = 0;
    int m_lastChannelServed = 31;
    SLinkPackWork m_pack;
    uint8_t m_passCount = 0;
};
