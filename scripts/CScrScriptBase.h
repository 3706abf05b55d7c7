#pragma once
// A compiled instrument program: a sequence of records {u32 type; u32
// length; length bytes}, little-endian, sent as the body of script-channel
// message 3. The control record types below are the ones the unit acts on
// itself; every other type is a step.

#include <cstdint>
#include <memory>
#include <vector>

namespace NScrRecord {
constexpr uint32_t kStep = 0x7FF1;          // u16 step number
constexpr uint32_t kRepeat = 0x7FF2;        // u16 repeat count; the repeated part follows
constexpr uint32_t kRepeatEnd = 0x7FF3;     // end of the repeated part
constexpr uint32_t kNoAction1 = 0x7FF6;
constexpr uint32_t kNoAction2 = 0x7FF7;
constexpr uint32_t kStreamCount = 0x7FF8;   // u16 number of recorded-data streams
constexpr uint32_t kStreamValues = 0x7FF9;  // u16 stream, u16 values per record
constexpr uint32_t kRecord = 0x7FFC;        // u16 stream, u16 number of values to record
constexpr uint32_t kStepAlt = 0x7FFD;       // u16 step number
} // namespace NScrRecord

class CScrScriptBase {
public:
    CScrScriptBase() = default;
    CScrScriptBase(const CScrScriptBase&) = delete;
    CScrScriptBase& operator=(const CScrScriptBase&) = delete;
    virtual ~CScrScriptBase() = default;

    // Appends one record.
    void AddRecord(uint32_t type, const std::vector<uint8_t>& operands);
    void AddRecordU16(uint32_t type, uint16_t a);
    void AddRecordU16(uint32_t type, uint16_t a, uint16_t b);
    void SetBytes(std::vector<uint8_t> bytes) { m_bytes = std::move(bytes); }

    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }
    // Hands the bytes over: the program is empty afterwards and the caller
    // owns the buffer (length in bytes in size).
    std::unique_ptr<uint8_t[]> TakeProgram(uint32_t& size);

private:
    std::vector<uint8_t> m_bytes;
};
