#pragma once
// A message endpoint of the unit channels that carry fixed records (the
// manual-control and degas-accessory channels, both ends): every payload it
// sends is copied when it is queued and freed when the link is done with
// it, and every message it receives is kept up to the room of its record in
// one member buffer, whatever length the peer announced. The subclass sees
// the kept bytes and the length that came, so it can drop a short record
// and cut a long one.

#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

#include "instrument/link/CCommTransport.h"

class CCommRecordTransport : public CCommTransport {
public:
    static constexpr uint32_t kMaxRecord = 256;

    CCommRecordTransport(CCommDataLink* link, int channel);
    ~CCommRecordTransport() override;
    CCommRecordTransport(const CCommRecordTransport&) = delete;
    CCommRecordTransport& operator=(const CCommRecordTransport&) = delete;

    // Queues a copy of the payload; false, and nothing kept, when the queue
    // is full.
    bool SendCopy(uint8_t id, const uint8_t* data, uint32_t length);
    size_t GetHeldCopies() const { return m_copies.size(); }

protected:
    // How many bytes of a message are kept (0: its payload is not read).
    virtual uint32_t GetRecordRoom(uint8_t id) const = 0;
    // A complete message: at most its record's room of bytes (kept), and the
    // length the peer sent.
    virtual void OnRecord(uint8_t id, const uint8_t* bytes, uint32_t kept, uint32_t length) = 0;
    // True when the record is whole; else logs, once per message id, that
    // a reply shorter than its record was dropped.
    bool CheckLength(uint8_t id, uint32_t length, uint32_t record);

private:
    uint8_t* GetReceiveBuffer(uint8_t id, uint32_t size) override;
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override;
    void OnUnbufferedData(uint8_t id, const uint8_t* bytes, uint32_t length) override;
    void ReleaseSentData(uint8_t id, const uint8_t* data, uint32_t size) override;
    void ReleaseDroppedData(uint8_t id, const uint8_t* data, uint32_t size) override;
    void Free(const uint8_t* data);

    std::vector<std::unique_ptr<uint8_t[]>> m_copies;
    uint8_t m_rx[kMaxRecord] = {};
    uint8_t m_rxId = 0;
    bool m_rxActive = false;
    uint32_t m_rxCount = 0;
    std::bitset<256> m_loggedShort;
};
