/*
 * Answers the link's start-up messages from one record, m_record, and takes in a file block by
 * block. Boot and start messages switch the record's second word between 0 and 1. A file header
 * opens a transfer: each block that arrives goes into a running CRC and the next is requested,
 * until the header's file size is reached and a result is sent. GetReceiveBuffer limits a block to
 * the length last requested, so a request has to come before its block.
 */
#include "instrument/demo/CSimulateStartupArm.h"

#include <cstring>

#include "instrument/link/LinkFrame.h"

using NLinkFrame::GetU32;
using NLinkFrame::PutU32;

namespace {
// Copies the terminator too and checks no room; bytes of the field behind it keep their old
// values.
void PutText(uint8_t* at, const char* text) { std::memcpy(at, text, std::strlen(text) + 1); }
} // namespace

CSimulateStartupArm::CSimulateStartupArm(CCommDataLink* link, int answerForm)
    : CCommStartupBase(link), m_answerForm(answerForm)
{
    PutU32(m_record, 1);     // state: ready
    PutU32(m_record + 4, 0); // the boot block runs
    PutText(m_record + 12, "Demo Boot Block");
    PutText(m_record + 44, "Demo Application");
    PutText(m_record + 85, "mmddyy000/00000/00");
}

CSimulateStartupArm::~CSimulateStartupArm() = default;

uint8_t* CSimulateStartupArm::GetReceiveBuffer(uint8_t id, uint32_t size)
{
    switch (id) {
    case MsgFileHeader: return size <= sizeof m_fileHeader ? m_fileHeader : nullptr;
    case MsgAddresses: return size <= sizeof m_addresses ? m_addresses : nullptr;
    case MsgTime: return size <= sizeof m_time ? m_time : nullptr;
    case MsgFileBlock:
        // Never more than the block asked for.
        if (size == 0 || size > GetU32(m_transfer + 4))
            return nullptr;
        // m_block keeps ownership, and a block still held from before is freed here.
        m_block = std::make_unique<uint8_t[]>(size);
        m_blockSize = size;
        return m_block.get();
    default: return nullptr;
    }
}

void CSimulateStartupArm::ReleaseReceiveBuffer(uint8_t id, uint8_t* buffer, uint32_t)
{
    // A block that OnMessage has used is already gone; this frees one that is still held.
    if (id == MsgFileBlock && buffer == m_block.get()) {
        m_block.reset();
        m_blockSize = 0;
    }
}

void CSimulateStartupArm::RequestNextBlock()
{
    uint32_t size = GetFileSize();
    uint32_t offset = GetU32(m_transfer);
    // The comparison keeps the unsigned subtraction from wrapping. A file of kBlockLength + 10
    // bytes is requested as kBlockLength, then 10.
    uint32_t remaining = offset < size ? size - offset : 0;
    PutU32(m_transfer + 4, remaining < kBlockLength ? remaining : kBlockLength);
    SendMessage(MsgFileRequest, m_transfer, sizeof m_transfer);
}

void CSimulateStartupArm::OnMessage(uint8_t id, uint8_t* data, uint32_t)
{
    switch (id) {
    case MsgBoot:
        PutU32(m_record + 4, 0);
        SendMessage(MsgBootAccepted, nullptr, 0);
        break;
    case MsgStart:
        PutU32(m_record + 4, 1);
        SendMessage(MsgStartAccepted, nullptr, 0);
        break;
    case MsgAskRecord:
        // With any other answer form the request stays unanswered.
        if (m_answerForm == 0)
            SendMessage(MsgStartRecord, m_record, kStartRecordSize);
        else if (m_answerForm == 1)
            SendMessage(MsgLongRecord, m_record, kLongRecordSize);
        break;
    case MsgFileHeader:
        if (!data)
            break;
        // Offset and CRC restart together, so a new header in mid-transfer begins the file again.
        PutU32(m_transfer, 0);
        PutU32(m_record + 8, 0);
        // An empty file ends at once: its request would be for 0 bytes, and GetReceiveBuffer
        // refuses such a block.
        if (GetFileSize() == 0) {
            m_result = 0; // nothing to take
            SendMessage(MsgFileEnd, &m_result, 1);
            break;
        }
        RequestNextBlock();
        break;
    case MsgFileBlock: {
        if (!data || data != m_block.get())
            break;
        // The CRC so far is carried from block to block in the record's third word.
        uint16_t crc = static_cast<uint16_t>(GetU32(m_record + 8));
        PutU32(m_record + 8, UpdateCrc16(m_block.get(), m_blockSize, crc));
        // Must be computed before m_blockSize is cleared below.
        uint32_t offset = GetU32(m_transfer) + m_blockSize;
        m_block.reset();
        m_blockSize = 0;
        if (offset >= GetFileSize()) {
            std::memset(m_record + 44, 0, 32);
            PutText(m_record + 44, "Demo Application");
            m_result = 0;
            SendMessage(MsgFileEnd, &m_result, 1);
        } else {
            PutU32(m_transfer, offset);
            RequestNextBlock();
        }
        break;
    }
    case MsgReady: SendMessage(MsgAnswer15, m_answer15, sizeof m_answer15); break;
    case MsgTime:
        if (data)
            SendMessage(MsgSession, m_time, sizeof m_time);
        break;
    default: break;
    }
}
