#include "instrument/demo/CScrRecBlockSet.h"

#include <algorithm>
#include <cstring>

#include "instrument/link/LinkFrame.h"

using NLinkFrame::GetU16;
using NLinkFrame::PutU16;
using NLinkFrame::PutU32;

CScrRecBlockSet::CScrRecBlockSet(uint16_t blocks) : m_blockCount(blocks), m_blocks(static_cast<size_t>(blocks) + 1)
{
    Block& spare = m_blocks.back();
    spare.data = std::make_unique<uint8_t[]>(kBlockSize);
    std::memset(spare.data.get(), 0, kBlockSize);
    spare.capacity = kBlockSize;
    m_streamCount = 1; // so that the first SetStreamCount(0) runs
    SetStreamCount(0);
}

void CScrRecBlockSet::SetStreamCount(uint16_t count)
{
    count = std::min<uint16_t>(count, kMaxStreams);
    if (count == m_streamCount)
        return;
    m_streamCount = count;
    uint16_t per = count ? static_cast<uint16_t>(m_blockCount / count) : 0;
    for (uint16_t i = 0; i < kMaxStreams; ++i) {
        Stream& s = m_streams[i];
        s = Stream();
        if (i < count && per > 0) {
            s.blocks = per;
            s.firstEntry = static_cast<uint32_t>(i) * per;
            // Each stream starts with an empty block 0.
            StartBlock(EntryOf(s, 0), i, 0, 0);
        } else {
            s.firstEntry = m_blockCount; // the spare block
        }
    }
    m_changed = true;
}

CScrRecBlockSet::Block& CScrRecBlockSet::EntryOf(const Stream& s, uint16_t blockNumber)
{
    Block& b = m_blocks[s.firstEntry + blockNumber % s.blocks];
    if (!b.data) {
        b.data = std::make_unique<uint8_t[]>(kBlockSize);
        std::memset(b.data.get(), 0, kBlockSize);
        b.capacity = kBlockSize;
    }
    return b;
}

const CScrRecBlockSet::Block* CScrRecBlockSet::FindEntry(const Stream& s, uint16_t blockNumber) const
{
    const Block& b = m_blocks[s.firstEntry + blockNumber % s.blocks];
    return b.data ? &b : nullptr;
}

void CScrRecBlockSet::StartBlock(Block& b, uint16_t stream, uint16_t values, uint16_t number)
{
    std::memset(b.data.get(), 0, kHeaderSize);
    PutU16(b.data.get(), stream);
    PutU16(b.data.get() + 2, values);
    PutU16(b.data.get() + 4, 0);
    PutU16(b.data.get() + 6, number);
    PutU16(b.data.get() + 8, 0);
}

void CScrRecBlockSet::SetValuesPerRecord(uint16_t stream, uint16_t values)
{
    if (!IsValid(stream))
        return;
    Stream& s = m_streams[stream];
    Block& b = EntryOf(s, 0);
    if (s.current != 0 || GetU16(b.data.get() + 8) != 0)
        return;
    // A record must fit a block: at most (1024 - 12) / 4 - 1 values.
    values = std::min<uint16_t>(values, (kBlockSize - kHeaderSize) / 4 - 1);
    s.values = values;
    StartBlock(b, stream, values, 0);
}

void CScrRecBlockSet::StartRecording()
{
    SetStreamCount(0);
    m_stopwatch.Start();
    m_recording = true;
}

uint8_t* CScrRecBlockSet::NextRecord(uint16_t stream, uint32_t* valueRoom)
{
    if (!IsValid(stream) || !m_recording) {
        if (valueRoom)
            *valueRoom = (kBlockSize - kHeaderSize - 4) / 4;
        return m_blocks.back().data.get() + kHeaderSize;
    }
    Stream& s = m_streams[stream];
    Block* b = &EntryOf(s, s.current);
    if (GetU16(b->data.get() + 4) != 0) {
        uint16_t next = static_cast<uint16_t>(s.current + 1);
        b = &EntryOf(s, next);
        StartBlock(*b, stream, s.values, next);
        if (next % s.blocks == s.first % s.blocks && next != s.first)
            ++s.first; // the oldest block is overwritten
        s.current = next;
        m_changed = true;
    }
    if (valueRoom)
        *valueRoom = s.values;
    uint32_t n = GetU16(b->data.get() + 8);
    return b->data.get() + kHeaderSize + n * RecordBytes(s.values);
}

void CScrRecBlockSet::CommitRecord(uint16_t stream)
{
    if (!IsValid(stream) || !m_recording)
        return;
    Stream& s = m_streams[stream];
    Block& b = EntryOf(s, s.current);
    uint32_t n = GetU16(b.data.get() + 8);
    if (GetU16(b.data.get() + 4) != 0 || n >= RecordsThatFit(s.values))
        return; // full: NextRecord starts the next block first
    PutU32(b.data.get() + kHeaderSize + n * RecordBytes(s.values), m_stopwatch.GetElapsedMs());
    ++n;
    PutU16(b.data.get() + 8, static_cast<uint16_t>(n));
    if (n >= RecordsThatFit(s.values))
        PutU16(b.data.get() + 4, 1);
    m_changed = true;
}

void CScrRecBlockSet::MarkAllFull()
{
    m_recording = false;
    for (uint16_t i = 0; i < m_streamCount; ++i)
        if (IsValid(i))
            PutU16(EntryOf(m_streams[i], m_streams[i].current).data.get() + 4, 1);
}

std::unique_ptr<uint8_t[]> CScrRecBlockSet::CopyBlock(uint16_t stream, uint16_t blockNumber, uint32_t& size) const
{
    const uint8_t* source = m_blocks.back().data.get();
    if (IsValid(stream))
        if (const Block* b = FindEntry(m_streams[stream], blockNumber))
            source = b->data.get();
    uint32_t v = GetU16(source + 2), n = GetU16(source + 8);
    size = std::min<uint32_t>((n * (v + 1) + 3) * 4, kBlockSize);
    auto copy = std::make_unique<uint8_t[]>(size);
    std::memcpy(copy.get(), source, size);
    return copy;
}

uint16_t CScrRecBlockSet::GetFirstBlock(uint16_t stream) const { return IsValid(stream) ? m_streams[stream].first : 0; }
uint16_t CScrRecBlockSet::GetCurrentBlock(uint16_t stream) const
{
    return IsValid(stream) ? m_streams[stream].current : 0;
}
uint16_t CScrRecBlockSet::GetRecordsInCurrent(uint16_t stream) const
{
    if (!IsValid(stream))
        return 0;
    const Block* b = FindEntry(m_streams[stream], m_streams[stream].current);
    return b ? GetU16(b->data.get() + 8) : 0;
}
