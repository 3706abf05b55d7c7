#pragma once
// The physical link over TCP: finds the unit with a UDP announcement, then
// carries u16 length-prefixed link frames over a TCP connection, and starts
// again with a new announcement whenever the connection fails, times out,
// is closed by the unit or is dropped after a link reset.
//
// States: 0 closed, 1 announced, 2 connecting, 3 connected, 5 closing after
// a link reset, 6 announcement failed.

#include <cstdint>

#include "foundation/CStr.h"
#include "foundation/CTimeOneShot.h"
#include "instrument/link/CCommPhysical.h"

class CCommPhysicalTCP;

// The owner's interface. Codes of OnFailed: 0 a socket could not be made or
// set up, five announcements failed in a row, or a socket error was pending
// at a timer tick; 4 the unit's address is not a usable IPv4 address.
class CCommPhysicalTCPNotify {
public:
    virtual ~CCommPhysicalTCPNotify() = default;
    virtual void OnConnected(CCommPhysicalTCP* endpoint) { (void)endpoint; }
    virtual void OnFailed(CCommPhysicalTCP* endpoint, int code) { (void)endpoint, (void)code; }
    virtual void OnClosed(CCommPhysicalTCP* endpoint) { (void)endpoint; }
};

class CCommPhysicalTCP : public CCommPhysical, public CTimeOneShotEvH {
public:
    enum EState { StateClosed = 0, StateAnnounced = 1, StateConnecting = 2, StateConnected = 3,
                  StateResetting = 5, StateAnnounceFailed = 6 };
    static constexpr int kAnnounceWaitMs = 3000;
    static constexpr int kConnectWaitMs = 10000;
    static constexpr int kServiceMs = 4000;
    static constexpr int kResetCloseMs = 3000;
    static constexpr int kMaxAnnounceErrors = 5;
    static constexpr unsigned kFirstMessage = 1125; // WM_USER + 100 + 1

    explicit CCommPhysicalTCP(CCommPhysicalTCPNotify* notify);
    ~CCommPhysicalTCP() override;

    void DetachNotify() { m_notify = nullptr; }
    void Configure(const CStr& model, const CStr& serial, const CStr& address, int port, const CStr& localAddress);
    void Announce();
    void Connect(int port, const char* address);
    void Close();

    void OnResetStarted() override;
    bool NoPayloadPacking() override { return true; }
    bool IsReliable() override { return true; }
    bool IsLocal() override { return false; }
    bool UsesLinkTimers() override { return true; }
    void SendFrame(const uint8_t* piece1, size_t length1, const uint8_t* piece2, size_t length2,
                   const uint8_t* piece3, size_t length3) override;
    void CancelSend() override;
    bool HasError() override { return GetLastError() != 0; }
    void DumpState(char* buffer) override;
    void GetName(CStr& name) override;

    void ReceiveFrames();
    void ResumeSend();
    void OnTimeOut() override;

    // A socket event for this endpoint (the hidden window's procedure).
    void OnSocketEvent(uintptr_t socket, intptr_t lParam);
    // The hidden window's procedure: finds the endpoint by message number;
    // false when none has it.
    static bool CommSocketWndProc(unsigned msg, uintptr_t wParam, intptr_t lParam);

    int GetState() const { return m_eState; }
    unsigned GetMessageNumber() const { return m_messageNumber; }
    const char* GetUnitAddress() const { return m_address; }
    const uint8_t* GetAnnouncement() const { return m_datagram; }
    CTimeOneShot& GetTimer() { return m_timer; }
    int GetSocket() const { return m_socket; }

private:
    void RemoveNeighbourEntry();
    void SendPending();
    void Restart(); // close and announce again
    void ReportSocketError(int code, int operation);

    CCommPhysicalTCPNotify* m_notify;
    char m_modelTag[4] = {};
    char m_serialTag[4] = {};
    char m_address[32] = {};
    int m_port = 1040;
    char m_localAddress[32] = {};
    uint16_t m_uiSendDataSize = 0;
    uint8_t m_sendBuffer[NLinkFrame::kMaxTcpFrame] = {};
    uint16_t m_uiStart = 0;
    uint16_t m_uiSize = 0;
    uint8_t* m_rxWrite = nullptr;
    uint8_t m_rxPrefix[2] = {};
    uint16_t m_rxLength = 0;
    uint16_t m_rxCount = 0;
    int m_socket = -1;
    CTimeOneShot m_timer;
    unsigned m_messageNumber = 0;
    int m_announceErrors = 0;
    int m_eState = StateClosed;
    CCommPhysicalTCP* m_next = nullptr;
    int dm_iSendError = 0;
    int dm_iRecvError = 0;
    uint8_t m_datagram[12] = {};
    bool m_neighbourRightsLogged = false;
};
