/*
 * Carries whole messages for one channel, either cut into chunks for the data link or written to a
 * separate terminal stream once the link is bypassed. Outgoing messages wait in a ring:
 * GetNextChunk takes chunks from it, and OnChunkAcknowledged frees the entry when the last chunk
 * is confirmed. Incoming bytes from both routes meet in BeginMessage and EndMessage, which obtain
 * a buffer and pass on the finished message. Buffers and payloads belong to the hooks that
 * supplied them and go back through the matching release calls, also after a link reset.
 */
#include "instrument/link/CCommTransport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/link/LinkFrame.h"
#include "instrument/link/LinkSettings.h"

using NLinkFrame::GetU32;
using NLinkFrame::PutU32;

namespace {
constexpr int kTextMessageTooLong = 29803;
// Marks a message whose header has not gone out. It differs from size 0, so an empty message still
// counts as unsent and gets its header frame.
constexpr uint32_t kNotStarted = 0xFFFFFFFFu;
} // namespace

CCommTransport::CCommTransport(CCommDataLink* link, int channel, bool openTerminal, bool withTerminal)
    : CCommDataLinkChannel(link, channel), m_uiChannel(static_cast<uint32_t>(m_channel))
{
    CCommPhysical* physical = link ? link->GetPhysical() : nullptr;
    // A local physical layer never gets a terminal, so its messages stay on the link.
    if (withTerminal && physical && !physical->IsLocal()) {
        CStr host;
        physical->GetName(host);
        // Each channel has its own port: channel 2 uses the base port plus 2.
        uint16_t port = static_cast<uint16_t>(SLinkSettings::Get().terminalBasePort + m_uiChannel);
        m_terminal = new CTCPTermFE(host, port);
        m_terminal->AddObserver(this);
        if (openTerminal) {
            m_terminalAttempt = true;
            m_terminal->Open();
        }
    }
    // Done last, when the channel is fully set up.
    Register();
}

CCommTransport::~CCommTransport()
{
    if (m_terminal) {
        m_terminal->RemoveObserver(this);
        delete m_terminal;
        m_terminal = nullptr;
    }
}

bool CCommTransport::SendMessage(uint8_t id, const uint8_t* data, uint32_t length)
{
    if (m_terminal && m_link && m_link->IsBypassed()) {
        // While the stream is down its blocks wait, up to the terminal's
        // limit: a message beyond it is refused as a full queue refuses it.
        const size_t blocks = length > 0 && data ? 2 : 1;
        // Header and payload are counted together before either is sent, so a nearly full terminal
        // cannot take the header and then refuse the payload.
        if (m_terminal->GetWaitingBlocks() + blocks > CTCPTermFE::kMaxWaitingBlocks)
            return false;
        uint8_t header[5] = {id};
        PutU32(header + 1, length);
        m_terminal->Send(header, sizeof header);
        if (length > 0 && data)
            m_terminal->Send(data, length);
        // The stream brings no chunk acknowledgements, so the release happens inside this call and
        // not later as for queued messages.
        ReleaseSentData(id, data, length);
        return true;
    }
    // One entry always stays empty, since equal indices mean an empty queue.
    if ((m_uiNextQueueItem + 1) % kQueueEntries == m_uiCurrentItem)
        return false; // full: callers check GetFreeQueueSlots first
    QueueItem& item = m_queue[m_uiNextQueueItem];
    item = QueueItem();
    item.id = id;
    item.size = length;
    // Only the pointer is stored, so the data must stay valid until ReleaseSentData or
    // ReleaseDroppedData. Null with a nonzero length means that GetChunkData supplies the payload
    // piece by piece.
    item.data = data;
    item.sent = kNotStarted;
    m_uiNextQueueItem = (m_uiNextQueueItem + 1) % kQueueEntries;
    if (m_link)
        m_link->Pump();
    return true;
}

int CCommTransport::GetFreeQueueSlots() const
{
    if (m_terminal && m_link && m_link->IsBypassed()) {
        size_t room = CTCPTermFE::kMaxWaitingBlocks - std::min(CTCPTermFE::kMaxWaitingBlocks, m_terminal->GetWaitingBlocks());
        // A message can take two blocks, header and payload: room for 7 blocks gives 3 slots.
        return static_cast<int>(std::min<size_t>(kMaxQueued, room / 2));
    }
    // Adding kQueueEntries keeps the unsigned difference right after the index wraps: next at 1
    // and current at kQueueEntries - 2 gives 3 used.
    int used = static_cast<int>((m_uiNextQueueItem + kQueueEntries - m_uiCurrentItem) % kQueueEntries);
    return std::max(0, static_cast<int>(kMaxQueued) - used);
}

bool CCommTransport::HasDataToSend()
{
    for (uint32_t i = m_uiCurrentItem; i != m_uiNextQueueItem; i = (i + 1) % kQueueEntries) {
        const QueueItem& item = m_queue[i];
        // Fully sent, but still queued until its chunks are acknowledged.
        if (item.sent == item.size)
            continue;
        // An entry remembers three supplied chunks; a fourth would overwrite a pointer not yet
        // released. Later messages wait as well, which keeps the order. GetNextChunk does not
        // check this itself, so ask here first.
        if (!item.data && item.size > 0 && item.inFlight >= 3)
            return false;
        return true;
    }
    return false;
}

void CCommTransport::GetNextChunk(const uint8_t** header, uint32_t* headerLength, const uint8_t** payload,
                                  uint32_t* payloadLength)
{
    *header = nullptr;
    *headerLength = 0;
    *payload = nullptr;
    *payloadLength = 0;
    QueueItem* item = nullptr;
    for (uint32_t i = m_uiCurrentItem; i != m_uiNextQueueItem; i = (i + 1) % kQueueEntries)
        if (m_queue[i].sent != m_queue[i].size) {
            item = &m_queue[i];
            break;
        }
    if (!item)
        return;
    if (item->sent == kNotStarted) {
        item->header[0] = item->id;
        PutU32(item->header + 1, item->size);
        *header = item->header;
        *headerLength = item->size > kMaxChunk ? 5 : 1;
        // The size goes along only when the message needs more than one chunk; otherwise the
        // receiver derives it from the frame length. OnReceive relies on the same rule.
        item->sent = 0;
        item->inFlight = 0;
        item->chunkIndex = 0;
    }
    uint32_t chunk = std::min(item->size - item->sent, kMaxChunk);
    if (item->data) {
        *payload = item->data + item->sent;
    } else if (item->size > 0) {
        const uint8_t* p = GetChunkData(item->id, chunk);
        item->chunks[item->chunkIndex] = p;
        item->chunkIndex = (item->chunkIndex + 1) % 3;
        *payload = p;
    }
    *payloadLength = *payload ? chunk : 0;
    item->sent += chunk;
    // A frame with only a header counts too, so that its acknowledgement can complete an empty
    // message.
    ++item->inFlight;
}

void CCommTransport::OnChunkAcknowledged()
{
    if (m_uiCurrentItem == m_uiNextQueueItem)
        return;
    QueueItem& item = m_queue[m_uiCurrentItem];
    if (item.inFlight == 0)
        return;
    if (!item.data && item.size > 0) {
        // chunkIndex is the next slot to write, so the oldest chunk lies inFlight places behind
        // it. After two chunks the index is 2 and two are in flight: slot 0. After one
        // acknowledgement, one is in flight: slot 1.
        uint32_t oldest = (item.chunkIndex + 3 - item.inFlight % 3) % 3;
        ReleaseChunkData(item.id, item.chunks[oldest]);
        item.chunks[oldest] = nullptr;
    }
    --item.inFlight;
    if (item.inFlight == 0 && item.sent == item.size) {
        // Copied because the entry is freed before the callback, which may queue a new message
        // into it.
        QueueItem done = item;
        m_uiCurrentItem = (m_uiCurrentItem + 1) % kQueueEntries;
        ReleaseSentData(done.id, done.data, done.size);
    }
}

void CCommTransport::BeginMessage(uint8_t id, uint32_t size)
{
    m_RcvHeader.ubID = id;
    m_RcvHeader.uiSize = size;
    m_rcvBuffer = size > 0 ? GetReceiveBuffer(id, size) : nullptr;
    m_uiRecieved = 0;
    m_fRecieving = true;
}

void CCommTransport::EndMessage()
{
    // The state is cleared before OnMessage, so a reset caused by the handler cannot release a
    // buffer that has already been passed on.
    uint8_t* buffer = m_rcvBuffer;
    m_rcvBuffer = nullptr;
    m_fRecieving = false;
    m_uiRecieved = 0;
    OnMessage(m_RcvHeader.ubID, buffer, m_RcvHeader.uiSize);
}

void CCommTransport::AbandonMessage()
{
    if (m_fRecieving && m_rcvBuffer)
        ReleaseReceiveBuffer(m_RcvHeader.ubID, m_rcvBuffer, m_RcvHeader.uiSize);
    m_rcvBuffer = nullptr;
    m_fRecieving = false;
    m_uiRecieved = 0;
}

void CCommTransport::OnReceive(const uint8_t* bytes, size_t length)
{
    if (m_terminal && m_link && m_link->IsBypassed()) {
        ReceiveStream(bytes, length);
        return;
    }
    if (!bytes || length == 0)
        return;
    const uint8_t* p = bytes;
    size_t n = length;
    if (!m_fRecieving) {
        uint8_t id = p[0];
        ++p;
        --n;
        uint32_t size = static_cast<uint32_t>(n);
        // A single-chunk message has at most kMaxChunk bytes after its id. A first frame of a
        // longer one has four size bytes plus a full chunk, which is always more, so the length
        // alone tells them apart.
        if (n > kMaxChunk) {
            size = GetU32(p);
            p += 4;
            n -= 4;
        }
        BeginMessage(id, size);
    }
    // A unit that sends more than it announced never gets past the buffer:
    // the message is discarded.
    if (n > m_RcvHeader.uiSize - m_uiRecieved) {
        CUserMessage().Log(CStr(wformat(CStr(kTextMessageTooLong)) % m_uiChannel % m_RcvHeader.ubID %
                                m_RcvHeader.uiSize));
        AbandonMessage();
        return;
    }
    if (n > 0) {
        if (m_rcvBuffer)
            std::memcpy(m_rcvBuffer + m_uiRecieved, p, n);
        else
            OnUnbufferedData(m_RcvHeader.ubID, p, static_cast<uint32_t>(n));
        m_uiRecieved += static_cast<uint32_t>(n);
    }
    if (m_uiRecieved == m_RcvHeader.uiSize)
        EndMessage();
}

// Reads do not follow message borders. A 12-byte read may hold a 5-byte header, its 3 data bytes
// and 4 bytes of the next header; those 4 are kept and the fifth completes them later.
void CCommTransport::ReceiveStream(const uint8_t* bytes, size_t length)
{
    while (length > 0) {
        if (!m_fRecieving) {
            size_t take = std::min<size_t>(5 - m_streamHeaderCount, length);
            std::memcpy(m_streamHeader + m_streamHeaderCount, bytes, take);
            m_streamHeaderCount += static_cast<uint32_t>(take);
            bytes += take;
            length -= take;
            if (m_streamHeaderCount < 5)
                return; // the rest of the header comes with the next read
            m_streamHeaderCount = 0;
            BeginMessage(m_streamHeader[0], GetU32(m_streamHeader + 1));
            if (m_RcvHeader.uiSize == 0) {
                EndMessage();
                continue;
            }
        }
        // Takes only what this message still lacks; the loop treats the rest as the next header.
        size_t n = std::min<size_t>(m_RcvHeader.uiSize - m_uiRecieved, length);
        if (m_rcvBuffer)
            std::memcpy(m_rcvBuffer + m_uiRecieved, bytes, n);
        else if (n > 0)
            OnUnbufferedData(m_RcvHeader.ubID, bytes, static_cast<uint32_t>(n));
        m_uiRecieved += static_cast<uint32_t>(n);
        bytes += n;
        length -= n;
        if (m_uiRecieved == m_RcvHeader.uiSize)
            EndMessage();
    }
}

void CCommTransport::OnLinkReset()
{
    if (m_terminal) {
        m_terminal->Close();
        m_terminal->ClearSendQueue();
        // Set after Close, because OnTerminalClosed clears the flag.
        m_terminalAttempt = true;
        m_terminal->Open();
    }
    std::vector<QueueItem> dropped;
    for (uint32_t i = m_uiCurrentItem; i != m_uiNextQueueItem; i = (i + 1) % kQueueEntries)
        dropped.push_back(m_queue[i]);
    // The queue is emptied before any release call, so that a message queued from one of them is
    // not dropped with the old ones.
    m_uiCurrentItem = m_uiNextQueueItem;
    for (const QueueItem& item : dropped) {
        if (!item.data && item.size > 0 && item.sent != kNotStarted)
            for (uint32_t k = 0; k < item.inFlight && k < 3; ++k) {
                // Walks the unacknowledged chunks from the oldest on, with the same index rule as
                // OnChunkAcknowledged.
                uint32_t idx = (item.chunkIndex + 3 - item.inFlight % 3 + k) % 3;
                ReleaseChunkData(item.id, item.chunks[idx]);
            }
        ReleaseDroppedData(item.id, item.data, item.size);
    }
    AbandonMessage();
    // A partly received stream header must not be joined to bytes of the new connection.
    m_streamHeaderCount = 0;
}

void CCommTransport::OnPhysicalConnected()
{
    // The attempt flag prevents a second Open while one is still under way.
    if (m_terminal && !m_terminal->IsConnected() && !m_terminalAttempt) {
        m_terminalAttempt = true;
        m_terminal->Open();
    }
}

void CCommTransport::OnTerminalData(const std::vector<uint8_t>& bytes)
{
    OnReceive(bytes.data(), bytes.size());
}

void CCommTransport::OnTerminalConnected()
{
    m_terminalAttempt = false;
    // From here on SendMessage uses the stream instead of the queue.
    if (m_link)
        m_link->SetBypassed(true);
}

void CCommTransport::OnTerminalClosed() { m_terminalAttempt = false; }

void CCommTransport::OnTerminalMessage(const CStr& text)
{
    if (!text.IsEmpty())
        CUserMessage().Log(text);
}

char* CCommTransport::DumpState(char* buffer)
{
    if (!buffer)
        return buffer;
    char* p = buffer;
    p += std::sprintf(p, "m_uiNextQueueItem = %d\r\nm_uiCurrentItem = %d\r\n", static_cast<int>(m_uiNextQueueItem),
                      static_cast<int>(m_uiCurrentItem));
    // Prints every entry, used or not; the signed cast shows a message not yet started as -1.
    for (unsigned i = 0; i < kQueueEntries; ++i)
        p += std::sprintf(p, "QueueItem  %d: ID = %d  Size = %ld Sent = %ld\r\n", static_cast<int>(i),
                          m_queue[i].id, static_cast<long>(m_queue[i].size),
                          static_cast<long>(static_cast<int32_t>(m_queue[i].sent)));
    p += std::sprintf(p, "m_fRecieving = %s\r\nm_RcvHeader.ubID = %d\r\nm_RcvHeader.uiSize = %ld\r\nm_uiRecieved = %ld\r\n",
                      m_fRecieving ? "true" : "false", m_RcvHeader.ubID, static_cast<long>(m_RcvHeader.uiSize),
                      static_cast<long>(m_uiRecieved));
    // Points at the terminating zero, so a caller can append further text there.
    return p;
}
