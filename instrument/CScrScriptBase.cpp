/*
 * Builds an instrument program by appending length-prefixed records to one fixed buffer that never
 * grows. Every record goes through Append, which alone tests the room, writes the header and
 * advances the write position; the other methods only choose an opcode and length and fill the
 * payload it returns. Begin and end records are not matched up here, so the caller must pair them.
 * TakeProgram ends the building by handing the buffer over.
 */
#include "instrument/CScrScriptBase.h"

#include <bit>
#include <cstring>

namespace NScrPut {
void F32(uint8_t* p, float v) { U32(p, std::bit_cast<uint32_t>(v)); }
void F64(uint8_t* p, double v)
{
    // Storing the low word first gives eight little-endian bytes on any host: 1.0 becomes six zero
    // bytes, then F0 3F.
    uint64_t bits = std::bit_cast<uint64_t>(v);
    U32(p, uint32_t(bits));
    U32(p + 4, uint32_t(bits >> 32));
}
} // namespace NScrPut

namespace {
// Rounds up to a multiple of 8: 0 stays 0, 8 stays 8 and 9 becomes 16.
uint32_t Pad8(uint32_t x) { return (x + 7u) & ~7u; }
} // namespace

// A zero capacity still allocates one byte, but m_capacity stays 0, so each Append fails.
CScrScriptBase::CScrScriptBase(uint32_t capacity) : m_buffer(new uint8_t[capacity ? capacity : 1]), m_capacity(capacity)
{
}

CScrScriptBase::~CScrScriptBase() { delete[] m_buffer; }

uint8_t* CScrScriptBase::Append(uint32_t opcode, uint32_t payloadLength)
{
    // Widened so that a huge payload cannot wrap the test.
    uint64_t end = uint64_t(m_position) + 8u + payloadLength;
    // The >= keeps the last byte of the buffer unused: with capacity 16 in an empty program, a
    // 7-byte payload ends at 15 and fits, while an 8-byte one ends at 16 and is refused.
    if (!m_buffer || end >= m_capacity) {
        // Nothing in this class clears the flag again, so one test after the last record reveals a
        // loss anywhere in the program.
        m_overflow = 1;
        return nullptr;
    }
    uint8_t* p = m_buffer + m_position;
    NScrPut::U32(p, opcode);
    NScrPut::U32(p + 4, payloadLength);
    std::memset(p + 8, 0, payloadLength);
    m_position = uint32_t(end);
    return p + 8;
}

void CScrScriptBase::AddRecord(uint32_t opcode, const std::vector<uint8_t>& payload)
{
    // An empty vector may have a null data pointer, which must not reach memcpy.
    if (uint8_t* p = Append(opcode, uint32_t(payload.size())); p && !payload.empty())
        std::memcpy(p, payload.data(), payload.size());
}

void CScrScriptBase::AddRecordU16(uint32_t opcode, uint16_t a)
{
    if (uint8_t* p = Append(opcode, 2))
        NScrPut::U16(p, a);
}

void CScrScriptBase::AddRecordU16(uint32_t opcode, uint16_t a, uint16_t b)
{
    if (uint8_t* p = Append(opcode, 4)) {
        NScrPut::U16(p, a);
        NScrPut::U16(p + 2, b);
    }
}

void CScrScriptBase::BeginProgram() { Append(NScrRecord::kBeginProgram, 0); }

void CScrScriptBase::MarkStep(uint16_t stepIndex)
{
    if (uint8_t* p = Append(NScrRecord::kMarkStep, 8))
        NScrPut::U16(p, stepIndex);
}

void CScrScriptBase::BeginRepeat(uint16_t count)
{
    if (uint8_t* p = Append(NScrRecord::kRepeat, 8))
        NScrPut::U16(p, count);
}

void CScrScriptBase::BeginRepeatUntil(uint16_t a, uint16_t b, const uint8_t* bytes, uint32_t count)
{
    // The limit keeps 8 + Pad8(count) from wrapping to a small length that the copy below would
    // overrun.
    if (count > 0x7FFFFFF0u) {
        m_overflow = 1;
        return;
    }
    if (uint8_t* p = Append(NScrRecord::kRepeatUntil, 8 + Pad8(count))) {
        NScrPut::U16(p, a);
        NScrPut::U16(p + 2, b);
        if (count)
            std::memcpy(p + 8, bytes, count);
    }
}

void CScrScriptBase::EndRepeat() { Append(NScrRecord::kRepeatEnd, 0); }

void CScrScriptBase::BeginDoIf(uint16_t a, const uint8_t* bytes, uint32_t count)
{
    if (count > 0x7FFFFFF0u) {
        m_overflow = 1;
        return;
    }
    if (uint8_t* p = Append(NScrRecord::kDoIf, 8 + Pad8(count))) {
        NScrPut::U16(p, a);
        if (count)
            std::memcpy(p + 8, bytes, count);
    }
}

void CScrScriptBase::EndDoIf() { Append(NScrRecord::kDoIfEnd, 0); }

void CScrScriptBase::DeclareRecordingSets(uint16_t setCount)
{
    if (uint8_t* p = Append(NScrRecord::kStreamCount, 8))
        NScrPut::U16(p, setCount);
}

void CScrScriptBase::DefineRecordingSet(uint16_t setIndex, uint16_t channelCount)
{
    if (uint8_t* p = Append(NScrRecord::kStreamValues, 8)) {
        NScrPut::U16(p, setIndex);
        NScrPut::U16(p + 2, channelCount);
    }
}

void CScrScriptBase::StartRecording(uint16_t setIndex, uint32_t intervalMs, uint16_t count, const uint16_t* codes)
{
    // The codes are padded to a multiple of 8: three codes take 6 bytes, padded to 8, for a
    // payload of 16. The stored count tells the codes from the zero padding.
    if (uint8_t* p = Append(NScrRecord::kStartRecording, 8 + Pad8(2u * count))) {
        NScrPut::U32(p, intervalMs);
        NScrPut::U16(p + 4, setIndex);
        NScrPut::U16(p + 6, count);
        for (uint16_t i = 0; i < count; ++i)
            NScrPut::U16(p + 8 + 2 * i, codes[i]);
    }
}

void CScrScriptBase::EndRecording() { Append(NScrRecord::kEndRecording, 0); }

void CScrScriptBase::StoreRecording(uint16_t setIndex, uint16_t count, const uint16_t* codes)
{
    if (uint8_t* p = Append(NScrRecord::kRecord, 8 + Pad8(2u * count))) {
        NScrPut::U16(p, setIndex);
        NScrPut::U16(p + 2, count);
        for (uint16_t i = 0; i < count; ++i)
            NScrPut::U16(p + 8 + 2 * i, codes[i]);
    }
}

std::unique_ptr<uint8_t[]> CScrScriptBase::TakeProgram(uint32_t& size)
{
    size = m_position;
    // A second call finds no buffer and answers a fresh one-byte array with size 0, so the result
    // is not null.
    std::unique_ptr<uint8_t[]> buffer(m_buffer ? m_buffer : new uint8_t[1]);
    m_buffer = nullptr;
    // Zero capacity makes later appends fail; the overflow flag keeps its value.
    m_capacity = 0;
    m_position = 0;
    return buffer;
}
