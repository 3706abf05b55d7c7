#pragma once
// An instrument program under construction: a byte buffer of fixed capacity
// into which records {u32 opcode; u32 payload length L; L payload bytes},
// little-endian, are appended. The script channel sends the bytes up to the
// write position as the body of message 3 and takes the buffer over.
//
// A record is appended only when it ends strictly before the end of the
// buffer; otherwise the overflow flag is set and nothing is written. Each
// record is tested on its own, so a shorter record may still fit after a
// longer one failed.

#include <cstdint>
#include <memory>
#include <vector>

// Opcodes of the control records.
namespace NScrRecord {
constexpr uint32_t kBeginProgram = 0x7FF0;
constexpr uint32_t kStep = 0x7FF1;          // not produced by the host; read as a step marker
constexpr uint32_t kRepeat = 0x7FF2;        // u16 repeat count
constexpr uint32_t kRepeatEnd = 0x7FF3;
constexpr uint32_t kRepeatUntil = 0x7FF5;   // u16 a, u16 b, u32 0, condition bytes
constexpr uint32_t kNoAction1 = 0x7FF6;     // do-if start
constexpr uint32_t kNoAction2 = 0x7FF7;     // do-if end
constexpr uint32_t kDoIf = kNoAction1;
constexpr uint32_t kDoIfEnd = kNoAction2;
constexpr uint32_t kStreamCount = 0x7FF8;   // u16 number of recording sets
constexpr uint32_t kStreamValues = 0x7FF9;  // u16 set index, u16 channel count
constexpr uint32_t kStartRecording = 0x7FFA;
constexpr uint32_t kEndRecording = 0x7FFB;
constexpr uint32_t kRecord = 0x7FFC;        // u16 set index, u16 channel count, codes
constexpr uint32_t kStepAlt = 0x7FFD;       // u16 step index (the marker the host writes)
constexpr uint32_t kMarkStep = kStepAlt;
} // namespace NScrRecord

class CScrScriptBase {
public:
    explicit CScrScriptBase(uint32_t capacity);
    CScrScriptBase(const CScrScriptBase&) = delete;
    CScrScriptBase& operator=(const CScrScriptBase&) = delete;
    virtual ~CScrScriptBase();

    // Control records.
    void BeginProgram();
    void MarkStep(uint16_t stepIndex);
    void BeginRepeat(uint16_t count);
    void BeginRepeatUntil(uint16_t a, uint16_t b, const uint8_t* bytes, uint32_t count);
    void EndRepeat();
    void BeginDoIf(uint16_t a, const uint8_t* bytes, uint32_t count);
    void EndDoIf();
    void DeclareRecordingSets(uint16_t setCount);
    void DefineRecordingSet(uint16_t setIndex, uint16_t channelCount);
    void StartRecording(uint16_t setIndex, uint32_t intervalMs, uint16_t count, const uint16_t* codes);
    void EndRecording();
    void StoreRecording(uint16_t setIndex, uint16_t count, const uint16_t* codes);

    // A record with the given payload (the room rule applies).
    void AddRecord(uint32_t opcode, const std::vector<uint8_t>& payload);
    void AddRecordU16(uint32_t opcode, uint16_t a);
    void AddRecordU16(uint32_t opcode, uint16_t a, uint16_t b);

    const uint8_t* GetBuffer() const { return m_buffer; }
    uint32_t GetCapacity() const { return m_capacity; }
    uint32_t GetWritePosition() const { return m_position; }
    uint32_t GetLength() const { return m_position; }
    uint8_t GetOverflow() const { return m_overflow; }
    uint8_t GetTooManySets() const { return m_tooManySets; }
    void SetTooManySets(uint8_t flag) { m_tooManySets = flag; }
    // The bytes written so far.
    std::vector<uint8_t> GetBytes() const { return std::vector<uint8_t>(m_buffer, m_buffer + m_position); }

    // Detaches the buffer for the script channel: the caller owns it and
    // size is the program length. The object holds no buffer afterwards
    // (every later record overflows).
    std::unique_ptr<uint8_t[]> TakeProgram(uint32_t& size);

    // Reserves a record of payload length L and writes its header; answers
    // the payload (zeroed), or nullptr after setting the overflow flag.
    uint8_t* Append(uint32_t opcode, uint32_t payloadLength);

private:
    uint8_t* m_buffer = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_position = 0;
    uint8_t m_tooManySets = 0;
    uint8_t m_overflow = 0;
};

// Little-endian stores into a payload.
namespace NScrPut {
inline void U16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void U32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
void F32(uint8_t* p, float v);
void F64(uint8_t* p, double v);
} // namespace NScrPut
