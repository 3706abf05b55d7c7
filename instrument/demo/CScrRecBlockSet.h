#pragma once
// The recorded data of a script run as the simulated unit keeps it: N
// blocks of 1024 bytes shared out among up to 128 streams, each stream a
// ring of its blocks, plus one spare block that answers every invalid
// request.
//
// Block: u16 stream, u16 values per record v, u16 full, u16 block number,
// u16 records n, u16 unused, then n records of (v + 1) x 4 bytes (u32
// milliseconds since recording started, v 32-bit values).

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CTimeOneShot.h"

class CScrRecBlockSet {
public:
    static constexpr uint16_t kBlockSize = 1024;
    static constexpr uint16_t kMaxStreams = 128;
    static constexpr uint32_t kHeaderSize = 12;

    explicit CScrRecBlockSet(uint16_t blocks);

    void SetStreamCount(uint16_t count);
    void SetValuesPerRecord(uint16_t stream, uint16_t values);
    void StartRecording();
    void Clear() { SetStreamCount(0); }
    // The next record of the stream (the spare block's first record for an
    // invalid request); room for the values the stream's records hold.
    uint8_t* NextRecord(uint16_t stream, uint32_t* valueRoom = nullptr);
    void CommitRecord(uint16_t stream);
    void MarkAllFull();
    // A copy of the bytes in use of the block (block number modulo the
    // stream's ring), or of the spare block for an invalid stream.
    std::unique_ptr<uint8_t[]> CopyBlock(uint16_t stream, uint16_t blockNumber, uint32_t& size) const;

    uint16_t GetStreamCount() const { return m_streamCount; }
    uint16_t GetFirstBlock(uint16_t stream) const;
    uint16_t GetCurrentBlock(uint16_t stream) const;
    uint16_t GetRecordsInCurrent(uint16_t stream) const;
    bool IsRecording() const { return m_recording; }
    bool IsChanged() const { return m_changed; }
    void ResetChanged() { m_changed = false; }

private:
    struct Block {
        std::unique_ptr<uint8_t[]> data;
        uint16_t capacity = 0;
    };
    struct Stream {
        uint16_t first = 0;
        uint16_t current = 0;
        uint16_t blocks = 0;
        uint16_t values = 0;
        uint32_t firstEntry = 0; // index of the stream's first block entry
    };

    bool IsValid(uint16_t stream) const { return stream < m_streamCount && m_streams[stream].blocks > 0; }
    Block& EntryOf(const Stream& s, uint16_t blockNumber);
    const Block* FindEntry(const Stream& s, uint16_t blockNumber) const;
    void StartBlock(Block& b, uint16_t stream, uint16_t values, uint16_t number);
    uint32_t RecordBytes(uint16_t values) const { return (static_cast<uint32_t>(values) + 1) * 4; }
    uint32_t RecordsThatFit(uint16_t values) const { return (kBlockSize - kHeaderSize) / RecordBytes(values); }

    uint16_t m_blockCount;
    std::vector<Block> m_blocks; // N + 1 entries, the last one spare
    uint16_t m_streamCount = 0;
    Stream m_streams[kMaxStreams];
    bool m_recording = false;
    SElapsedTimer m_stopwatch;
    bool m_changed = false;
};
