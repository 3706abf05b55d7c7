#pragma once
// The 32-byte header at the start of every container file, and the 18-byte
// header that opens every block. Little-endian, field by field.

#include <cstdint>
#include <istream>
#include <ostream>

namespace NContainer {

constexpr uint32_t kFileHeaderSize = 32;
constexpr uint32_t kBlockHeaderSize = 18;
constexpr uint16_t kAttributeId = 100;
constexpr uint16_t kDirectoryId = 101;
constexpr uint16_t kDocumentId = 102;
constexpr uint16_t kFirstSegmentId = 2000;
constexpr uint16_t kLastSegmentId = 3409;
constexpr uint16_t kMaxEntries = 1410;
constexpr uint16_t kOldMaxEntries = 60;
constexpr uint16_t kFreeListStep = 50;

// Seconds since 1970 clamped into the signed 32-bit range.
int32_t ClampTime(int64_t seconds);
int32_t Now();

} // namespace NContainer

struct SFileHeader {
    char signature[12];
    char major[2];
    char minor[2];
    int32_t created = 0;
    int32_t modified = 0;
    uint32_t dirOffset = 0xFFFFFFFFu;
    int32_t dirLength = -1;

    // A fresh header: current signature, "02", "00", current times,
    // directory offset and length -1.
    SFileHeader();
    bool IsValid() const;
    bool IsOldLayout() const { return major[0] == '0' && major[1] == '1'; }
    bool HasOldSignature() const;
    void SetOldSignature();
    void Write(std::ostream& out) const;
    // False on a short read.
    bool Read(std::istream& in);
};

struct SBlockHeader {
    bool free = false;
    int16_t id = 0;
    int32_t length = 0;

    // The 18 bytes of the header at `bytes`.
    void Put(char* bytes) const;
    void Parse(const char* bytes);
    void Write(std::ostream& out) const;
    bool Read(std::istream& in);
};
