#pragma once
// The message endpoint on one channel of a unit's data link: queues up to 64
// outgoing messages (byte id + bytes), cuts them into frames of at most 1024
// data bytes, keeps them until every frame is acknowledged, and reassembles
// incoming messages from the frame bodies of its channel. While the
// channel's terminal stream is connected the messages travel over it as
// {id, u32 length, bytes} instead (stream mode).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CTCPTermFE.h"

class CCommTransport : public CCommDataLinkChannel, public CTCPTermFE::CObserver {
public:
    static constexpr unsigned kQueueEntries = 65;
    static constexpr unsigned kMaxQueued = 64;
    static constexpr uint32_t kMaxChunk = 1024;

    // withTerminal false: the channel never uses a terminal stream (the
    // start-up channel).
    CCommTransport(CCommDataLink* link, int channel, bool openTerminal, bool withTerminal = true);
    ~CCommTransport() override;

    // Queues a message (the data stays the caller's until ReleaseSentData or
    // ReleaseDroppedData names it). False when the queue is full.
    bool SendMessage(uint8_t id, const uint8_t* data, uint32_t length);
    int GetFreeQueueSlots() const;

    // Channel operations (called by the data link).
    void OnLinkReset() override;
    void OnChunkAcknowledged() override;
    void OnReceive(const uint8_t* bytes, size_t length) override;
    bool HasDataToSend() override;
    void GetNextChunk(const uint8_t** header, uint32_t* headerLength, const uint8_t** payload,
                      uint32_t* payloadLength) override;
    char* DumpState(char* buffer) override;
    void OnPhysicalConnected() override;

    // Terminal observer.
    void OnTerminalData(const std::vector<uint8_t>& bytes) override;
    void OnTerminalConnected() override;
    void OnTerminalClosed() override;
    void OnTerminalMessage(const CStr& text) override;

    CTCPTermFE* GetTerminal() const { return m_terminal; }
    bool IsTerminalAttempt() const { return m_terminalAttempt; }
    bool IsReceiving() const { return m_fRecieving; }

protected:
    virtual void ReleaseSentData(uint8_t id, const uint8_t* data, uint32_t size) { (void)id, (void)data, (void)size; }
    virtual void ReleaseDroppedData(uint8_t id, const uint8_t* data, uint32_t size) { (void)id, (void)data, (void)size; }
    virtual const uint8_t* GetChunkData(uint8_t id, uint32_t length) { (void)id, (void)length; return nullptr; }
    virtual void ReleaseChunkData(uint8_t id, const uint8_t* chunk) { (void)id, (void)chunk; }
    virtual uint8_t* GetReceiveBuffer(uint8_t id, uint32_t size) { (void)id, (void)size; return nullptr; }
    virtual void OnMessage(uint8_t id, uint8_t* data, uint32_t size) { (void)id, (void)data, (void)size; }
    virtual void ReleaseReceiveBuffer(uint8_t id, uint8_t* buffer, uint32_t size) { (void)id, (void)buffer, (void)size; }
    virtual void OnUnbufferedData(uint8_t id, const uint8_t* bytes, uint32_t length) { (void)id, (void)bytes, (void)length; }

private:
    struct QueueItem {
        uint8_t id = 0;
        uint32_t size = 0;
        uint8_t header[5] = {}; // first-frame header: id, u32 size
        const uint8_t* data = nullptr;
        uint32_t sent = 0xFFFFFFFFu;
        uint32_t inFlight = 0;
        const uint8_t* chunks[3] = {};
        uint32_t chunkIndex = 0;
    };

    void ReceiveStream(const uint8_t* bytes, size_t length);
    void BeginMessage(uint8_t id, uint32_t size);
    void EndMessage();
    void AbandonMessage();

    CTCPTermFE* m_terminal = nullptr;
    bool m_terminalAttempt = false;
    uint32_t m_uiChannel;
    QueueItem m_queue[kQueueEntries];
    uint32_t m_uiNextQueueItem = 0;
    uint32_t m_uiCurrentItem = 0;
    bool m_fRecieving = false;
    struct {
        uint8_t ubID = 0;
        uint32_t uiSize = 0;
    } m_RcvHeader;
    uint8_t* m_rcvBuffer = nullptr;
    uint32_t m_uiRecieved = 0;
    uint8_t m_streamHeader[5] = {}; // a stream header split across reads
    uint32_t m_streamHeaderCount = 0;
};
