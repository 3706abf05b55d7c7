#include "instrument/demo/CScrCommTransportSim.h"

#include <bit>
#include <cstring>
#include <ctime>

#include "instrument/link/LinkFrame.h"
#include "instrument/CScrScriptBase.h"

using NLinkFrame::GetU16;
using NLinkFrame::GetU32;
using NLinkFrame::PutU16;
using NLinkFrame::PutU32;

namespace {
constexpr uint8_t kMsgStatusRequest = 0, kMsgMonitor = 1, kMsgBlock = 2, kMsgProgram = 3, kMsgStepNow = 4,
                  kMsgPause = 7, kMsgResume = 8, kMsgStop = 9, kMsgClear = 10;
constexpr uint8_t kMsgStatus = 11, kMsgBlockReply = 13;
constexpr uint32_t kMaxProgram = 16u << 20; // a sane bound for a program
} // namespace

CScrCommTransportSim::CScrCommTransportSim(CCommDataLink* link, int channel)
    : CScrCommTransportBase(link, channel), m_random(static_cast<uint32_t>(std::time(nullptr)))
{
    m_timer.SetHandler(this);
}

CScrCommTransportSim::~CScrCommTransportSim()
{
    m_timer.Stop();
    delete[] m_receiving;
}

uint8_t* CScrCommTransportSim::GetReceiveBuffer(uint8_t id, uint32_t size)
{
    switch (id) {
    case kMsgMonitor:
        return size <= 4 ? m_value : nullptr;
    case kMsgBlock:
        return size <= 4 ? m_request : nullptr;
    case kMsgProgram:
        if (size > kMaxProgram)
            return nullptr;
        delete[] m_receiving;
        m_receiving = new uint8_t[size ? size : 1];
        return m_receiving;
    default:
        return nullptr;
    }
}

uint8_t* CScrCommTransportSim::Keep(std::unique_ptr<uint8_t[]> bytes)
{
    m_sent.push_back(std::move(bytes));
    return m_sent.back().get();
}

void CScrCommTransportSim::Free(const uint8_t* bytes)
{
    for (auto it = m_sent.begin(); it != m_sent.end(); ++it)
        if (it->get() == bytes) {
            m_sent.erase(it);
            return;
        }
}

void CScrCommTransportSim::ReleaseSentData(uint8_t id, const uint8_t* data, uint32_t)
{
    Free(data);
    if (id == kMsgStatus) {
        m_statusInFlight = false;
        if (m_statusWanted) {
            m_statusWanted = false;
            SendStatus();
        }
    }
}

void CScrCommTransportSim::ReleaseDroppedData(uint8_t id, const uint8_t* data, uint32_t size)
{
    // A record discarded by a link reset is released like an acknowledged one.
    ReleaseSentData(id, data, size);
}

void CScrCommTransportSim::SendStatus()
{
    if (m_statusInFlight) {
        m_statusWanted = true;
        return;
    }
    uint16_t streams = m_store.GetStreamCount();
    uint32_t size = CScrCommTransport::kHeaderSize + 8u * streams;
    uint8_t* record = Keep(std::make_unique<uint8_t[]>(size));
    std::memset(record, 0, size);
    std::memcpy(record, m_header, CScrCommTransport::kHeaderSize);
    PutU16(record + 26, streams);
    for (uint16_t i = 0; i < streams; ++i) {
        uint8_t* item = record + CScrCommTransport::kHeaderSize + 8 * i;
        PutU16(item, m_store.GetFirstBlock(i));
        PutU16(item + 2, m_store.GetCurrentBlock(i));
        PutU16(item + 4, m_store.GetRecordsInCurrent(i));
    }
    m_statusInFlight = true;
    if (!SendMessage(kMsgStatus, record, size)) {
        Free(record);
        m_statusInFlight = false;
    }
}

void CScrCommTransportSim::FreeProgram()
{
    m_program.reset();
    m_programSize = 0;
    m_current = 0;
}

void CScrCommTransportSim::OnMessage(uint8_t id, uint8_t* data, uint32_t size)
{
    switch (id) {
    case kMsgStatusRequest: SendStatus(); break;
    case kMsgMonitor:
        if (data)
            m_message1 = GetU32(m_value);
        break;
    case kMsgBlock: {
        if (!data)
            break;
        uint32_t n = 0;
        const uint8_t* copy = Keep(m_store.CopyBlock(GetU16(m_request), GetU16(m_request + 2), n));
        if (!SendMessage(kMsgBlockReply, copy, n))
            Free(copy);
        break;
    }
    case kMsgProgram:
        if (!data || data != m_receiving)
            break;
        m_program.reset(m_receiving);
        m_receiving = nullptr;
        m_programSize = size;
        m_current = 0;
        m_repeatCount = 0;
        m_repeatStart = 0;
        m_stopRequested = false;
        m_header[4] = RunRunning;
        SendStatus();
        m_store.StartRecording();
        m_timer.Start(kFirstStepMs);
        break;
    case kMsgStepNow: OnTimeOut(); break;
    case kMsgPause: m_header[5] = 1; SendStatus(); break;
    case kMsgResume: m_header[5] = 0; SendStatus(); break;
    case kMsgStop:
        m_stopRequested = true;
        m_current = m_programSize;
        m_header[4] = RunStopped;
        SendStatus();
        break;
    case kMsgClear:
        std::memset(m_header, 0, sizeof m_header);
        SendStatus();
        m_store.Clear();
        m_timer.Stop();
        break;
    default: break;
    }
}

void CScrCommTransportSim::SetUpSets(uint16_t count)
{
    m_store.SetStreamCount(count);
    SendStatus();
}

void CScrCommTransportSim::SetUpSet(uint16_t set, uint16_t values)
{
    m_store.SetValuesPerRecord(set, values);
    SendStatus();
}

uint8_t* CScrCommTransportSim::BeginRow(uint16_t set, uint32_t* valueRoom) { return m_store.NextRecord(set, valueRoom); }

void CScrCommTransportSim::EndRow(uint16_t set)
{
    m_store.CommitRecord(set);
    SendStatus();
}

void CScrCommTransportSim::Record(uint16_t stream, uint16_t count)
{
    uint32_t room = 0;
    uint8_t* record = m_store.NextRecord(stream, &room);
    uint32_t n = count < room ? count : room;
    for (uint32_t i = 0; i < n; ++i) {
        int r = static_cast<int>(m_random() % 32768u);
        int value = m_lower + (m_upper - m_lower) * r / 32768;
        PutU32(record + 4 + 4 * i, std::bit_cast<uint32_t>(static_cast<float>(value)));
    }
    m_store.CommitRecord(stream);
    SendStatus();
}

void CScrCommTransportSim::OnTimeOut()
{
    if (!m_program)
        return;
    if (m_header[5] || (m_stepHandler && !m_stepHandler->IsReady())) {
        m_timer.Start(kStepMs);
        return;
    }
    // A record that does not fit the rest of the program ends it.
    if (m_current < m_programSize && m_programSize - m_current >= 8) {
        const uint8_t* p = m_program.get() + m_current;
        uint32_t type = GetU32(p);
        uint32_t length = GetU32(p + 4);
        if (length > m_programSize - m_current - 8) {
            m_current = m_programSize;
        } else {
            const uint8_t* ops = p + 8;
            m_current += 8 + length;
            auto u16 = [&](uint32_t at) -> uint16_t { return length >= at + 2 ? GetU16(ops + at) : 0; };
            switch (type) {
            case NScrRecord::kStep:
            case NScrRecord::kStepAlt: {
                uint16_t step = u16(0);
                PutU16(m_header + 6, step);
                if (step > GetU16(m_header + 8))
                    PutU16(m_header + 8, step);
                break;
            }
            case NScrRecord::kRepeat:
                m_repeatCount = u16(0);
                m_repeatStart = m_current;
                break;
            case NScrRecord::kRepeatEnd:
                if (m_repeatCount > 1) {
                    --m_repeatCount;
                    m_current = m_repeatStart;
                }
                break;
            case NScrRecord::kBeginProgram:
            case NScrRecord::kNoAction1:
            case NScrRecord::kNoAction2: break;
            case NScrRecord::kStreamCount:
                m_store.SetStreamCount(u16(0));
                SendStatus();
                break;
            case NScrRecord::kStreamValues:
                m_store.SetValuesPerRecord(u16(0), u16(2));
                SendStatus();
                break;
            case NScrRecord::kRecord:
                if (!m_stepHandler || !m_stepHandler->TakeDataRequest(this, u16(0), u16(2), ops))
                    Record(u16(0), u16(2));
                break;
            default:
                SendStatus();
                if (m_stepHandler)
                    m_stepHandler->ExecuteStep(this, type, length, ops);
                break;
            }
        }
    } else {
        m_current = m_programSize;
    }
    if (m_current >= m_programSize) {
        FreeProgram();
        m_header[4] = m_stopRequested ? RunStopped : RunFinished;
        SendStatus();
        m_store.MarkAllFull();
        return;
    }
    m_timer.Start(kStepMs);
}
