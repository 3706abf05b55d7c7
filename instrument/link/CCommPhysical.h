#pragma once
// The physical layer of the instrument link: moves whole link frames between
// the program and one unit and tells the data link (its event handler) when a
// frame has arrived and when a frame has been sent. Received frames wait in
// a ring of eight buffers until the data link releases them.

#include <cstddef>
#include <cstdint>

#include "foundation/CStr.h"
#include "instrument/link/LinkFrame.h"

class CCommPhysical;

// The event interface of a physical layer (implemented by the data link).
class CCommPhysicalEvH {
public:
    CCommPhysicalEvH() = default;
    CCommPhysicalEvH(const CCommPhysicalEvH&) = delete;
    CCommPhysicalEvH& operator=(const CCommPhysicalEvH&) = delete;
    virtual ~CCommPhysicalEvH();

    void Attach(CCommPhysical* physical);
    void Detach();

    virtual void OnSendComplete() = 0;
    virtual void OnFrameReceived() = 0;
    virtual void OnConnected() = 0;
    virtual void OnClosed() = 0;

protected:
    bool m_attached = false;
    CCommPhysical* m_watched = nullptr;
};

class CCommPhysical {
public:
    static constexpr int kRxBuffers = 8;

    CCommPhysical() = default;
    CCommPhysical(const CCommPhysical&) = delete;
    CCommPhysical& operator=(const CCommPhysical&) = delete;
    virtual ~CCommPhysical();

    virtual void OnResetStarted() {}
    virtual bool NoPayloadPacking() { return false; }
    virtual bool IsReliable() { return false; }
    virtual bool IsLocal() { return false; }
    virtual bool UsesLinkTimers() { return true; }
    virtual void SendFrame(const uint8_t* piece1, size_t length1, const uint8_t* piece2, size_t length2,
                           const uint8_t* piece3, size_t length3) = 0;
    virtual void CancelSend() = 0;
    virtual bool HasError() { return m_lastError != 0; }
    virtual void DumpState(char* buffer);
    virtual void GetName(CStr& name) { name = CStr(); }

    // The receive ring.
    uint8_t* AcquireRxBuffer();
    void CommitRxBuffer(size_t length);
    // Gives back a buffer taken by AcquireRxBuffer and never committed.
    void AbandonRxBuffer();
    const uint8_t* GetRxData() const { return m_rx[m_readIndex].data; }
    size_t GetRxLength() const { return m_rx[m_readIndex].length; }
    void ReleaseRxBuffer();
    void NotifySendComplete();
    void SetError(int code) { m_lastError = code; }
    int GetLastError() const { return m_lastError; }

    CCommPhysicalEvH* GetEventHandler() const { return m_handler; }
    void SetEventHandler(CCommPhysicalEvH* handler) { m_handler = handler; }

private:
    struct RxBuffer {
        uint32_t state = 0; // 0 free, 1 being filled, 2 ready
        uint32_t length = 0;
        uint8_t data[NLinkFrame::kRxBufferSize];
    };

    CCommPhysicalEvH* m_handler = nullptr;
    RxBuffer m_rx[kRxBuffers];
    int m_readIndex = 0;
    int m_writeIndex = 0;
    int m_lastError = 0;
};
