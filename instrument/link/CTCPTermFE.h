#pragma once
// The terminal front end: a plain TCP byte stream to the unit for one
// channel (port = terminal base port + channel). It keeps trying to connect
// for as long as it exists; a refused attempt is retried after a pause that
// starts at 1 s and doubles up to 30 s.

#include <cstdint>
#include <deque>
#include <vector>

#include "foundation/CStr.h"
#include "foundation/CTimeOneShot.h"

class CTCPTermFE : public CTimeOneShotEvH {
public:
    class CObserver {
    public:
        virtual ~CObserver() = default;
        virtual void OnTerminalUnused() {}
        virtual void OnTerminalData(const std::vector<uint8_t>& bytes) { (void)bytes; }
        virtual void OnTerminalConnected() {}
        virtual void OnTerminalClosed() {}
        virtual void OnSocketFailed(void* unused) { (void)unused; }
        virtual void OnTerminalMessage(const CStr& text) { (void)text; }
    };

    static constexpr unsigned kFirstMessage = 1144; // WM_USER + 120
    static constexpr unsigned kMessages = 20;
    static constexpr int kFirstRetryMs = 1000;
    static constexpr int kMaxRetryMs = 30000;

    CTCPTermFE(const CStr& host, uint16_t port, int repeatIntervalMs = 0);
    ~CTCPTermFE() override;
    CTCPTermFE(const CTCPTermFE&) = delete;
    CTCPTermFE& operator=(const CTCPTermFE&) = delete;

    void AddObserver(CObserver* observer);
    void RemoveObserver(CObserver* observer);
    void Open();
    void Close();
    bool IsConnected() const { return m_connected; }
    // Blocks that may wait in the send list (two for each message of a
    // full message queue); a block beyond them is refused (false).
    static constexpr size_t kMaxWaitingBlocks = 128;
    // The most bytes taken from the stream at one read event.
    static constexpr size_t kReadBuffer = 65536;
    bool Send(const std::vector<uint8_t>& block);
    bool Send(const uint8_t* data, size_t length);
    void ClearSendQueue() { m_sendList.clear(); }

    void OnTimeOut() override;
    void OnSocketEvent(uintptr_t socket, intptr_t lParam);
    static bool TermWndProc(unsigned msg, uintptr_t wParam, intptr_t lParam);

    uint16_t GetPort() const { return m_port; }
    const CStr& GetHost() const { return m_host; }
    unsigned GetMessageNumber() const { return m_messageNumber; }
    int GetSocket() const { return m_socket; }
    size_t GetWaitingBlocks() const { return m_sendList.size(); }
    int GetNextRetryMs() const { return m_retryMs; }
    bool IsRetryPending() const { return m_retryTimer.IsRunning(); }
    CTimeOneShot& GetRetryTimer() { return m_retryTimer; }

private:
    struct RetryHandler : CTimeOneShotEvH {
        CTCPTermFE* owner = nullptr;
        void OnTimeOut() override { owner->Open(); }
    };

    void Receive();
    void SendWaiting();
    void Broken(int code);
    void RetryLater();
    void TellMessage(const CStr& text);

    CStr m_host;
    uint16_t m_port;
    unsigned m_messageNumber;
    int m_socket = -1;
    std::vector<CObserver*> m_observers;
    std::deque<std::vector<uint8_t>> m_sendList;
    CTimeOneShot m_timer;
    bool m_connected = false;
    int m_repeatInterval;
    CTimeOneShot m_retryTimer;
    RetryHandler m_retryHandler;
    int m_retryMs = kFirstRetryMs;
    CTCPTermFE* m_next = nullptr;
};
