#include "instrument/channels/CCommRecordTransport.h"

#include <algorithm>
#include <cstring>

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"

namespace record_transport_texts {
constexpr int kTextShortReply = 32289;
} // namespace record_transport_texts

CCommRecordTransport::CCommRecordTransport(CCommDataLink* link, int channel) : CCommTransport(link, channel, true) {}

CCommRecordTransport::~CCommRecordTransport() = default;

bool CCommRecordTransport::SendCopy(uint8_t id, const uint8_t* data, uint32_t length)
{
    uint8_t* copy = nullptr;
    if (data && length > 0) {
        m_copies.push_back(std::make_unique<uint8_t[]>(length));
        copy = m_copies.back().get();
        std::memcpy(copy, data, length);
    } else {
        length = 0;
    }
    // The link may be done with it before SendMessage returns (a terminal
    // stream sends at once), so the copy is held first.
    if (SendMessage(id, copy, length))
        return true;
    Free(copy);
    return false;
}

void CCommRecordTransport::Free(const uint8_t* data)
{
    if (!data)
        return;
    auto it = std::find_if(m_copies.begin(), m_copies.end(), [data](const auto& c) { return c.get() == data; });
    if (it != m_copies.end())
        m_copies.erase(it);
}

void CCommRecordTransport::ReleaseSentData(uint8_t, const uint8_t* data, uint32_t) { Free(data); }
void CCommRecordTransport::ReleaseDroppedData(uint8_t, const uint8_t* data, uint32_t) { Free(data); }

uint8_t* CCommRecordTransport::GetReceiveBuffer(uint8_t id, uint32_t size)
{
    m_rxId = id;
    m_rxActive = true;
    m_rxCount = 0;
    const uint32_t room = std::min(GetRecordRoom(id), kMaxRecord);
    if (room == 0 || size > room)
        return nullptr; // a longer message comes through OnUnbufferedData
    std::memset(m_rx, 0, sizeof m_rx);
    return m_rx;
}

void CCommRecordTransport::OnUnbufferedData(uint8_t id, const uint8_t* bytes, uint32_t length)
{
    if (!m_rxActive || id != m_rxId)
        return;
    const uint32_t room = std::min(GetRecordRoom(id), kMaxRecord);
    if (m_rxCount < room)
        std::memcpy(m_rx + m_rxCount, bytes, std::min(length, room - m_rxCount));
    m_rxCount = length > UINT32_MAX - m_rxCount ? UINT32_MAX : m_rxCount + length;
}

void CCommRecordTransport::OnMessage(uint8_t id, uint8_t* data, uint32_t size)
{
    // The record is copied out first: a receiver may send, and an
    // in-process peer may answer into the buffer before the call returns.
    uint8_t bytes[kMaxRecord] = {};
    uint32_t kept = 0;
    const uint32_t room = std::min(GetRecordRoom(id), kMaxRecord);
    if (room > 0 && size > 0 && m_rxActive && id == m_rxId) {
        kept = std::min({size, room, data ? size : m_rxCount});
        std::memcpy(bytes, m_rx, kept);
    }
    m_rxActive = false;
    OnRecord(id, bytes, kept, size);
}

bool CCommRecordTransport::CheckLength(uint8_t id, uint32_t length, uint32_t record)
{
    if (length >= record)
        return true;
    if (!m_loggedShort.test(id)) {
        m_loggedShort.set(id);
        CUserMessage().Log(CStr(wformat(CStr(record_transport_texts::kTextShortReply)) % GetChannel() %
                                static_cast<int>(id) % length % record));
    }
    return false;
}
