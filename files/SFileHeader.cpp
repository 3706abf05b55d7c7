/*
 * Converts the file header and the block header between their structs and their fixed byte
 * layouts. SFileHeader passes field by field through the stream, while SBlockHeader is laid out in
 * an 18-byte array by Put and taken apart by Parse, so it can also be read from a block already in
 * memory. Reading tests just that enough bytes came; whether a file header is acceptable is a
 * separate question for IsValid.
 */
#include "files/SFileHeader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>

#include "foundation/BinaryIO.h"

namespace {
// Both signatures fill 12 bytes including the closing zero, which is written and compared too.
const char kSignature[12] = {'^', 'v', 'Z', 'E', 'L', '#', '#', '&', '&', 'F', 'S', 0};
const char kOldSignature[12] = {'C', '+', '+', ' ', 'I', 'S', ' ', 'G', 'O', 'O', 'D', 0};
} // namespace

namespace NContainer {

int32_t ClampTime(int64_t seconds)
{
    // Clamping keeps the order of times: 2147483648 becomes 2147483647, where a plain cast would
    // give a negative number.
    if (seconds < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (seconds > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return int32_t(seconds);
}

int32_t Now()
{
    auto s = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    return ClampTime(int64_t(s));
}

} // namespace NContainer

SFileHeader::SFileHeader()
{
    std::memcpy(signature, kSignature, 12);
    major[0] = '0';
    major[1] = '2';
    minor[0] = '0';
    minor[1] = '0';
    created = modified = NContainer::Now();
}

bool SFileHeader::HasOldSignature() const { return std::memcmp(signature, kOldSignature, 12) == 0; }

void SFileHeader::SetOldSignature()
{
    std::memcpy(signature, kOldSignature, 12);
    // Turns version "02" into "01", which is what IsOldLayout looks at.
    major[1] = '1';
}

bool SFileHeader::IsValid() const
{
    bool sig = std::memcmp(signature, kSignature, 12) == 0 || HasOldSignature();
    bool maj = major[0] == '0' && (major[1] == '2' || major[1] == '1');
    bool min = minor[0] == '0' && minor[1] == '0';
    return sig && maj && min;
}

void SFileHeader::Write(std::ostream& out) const
{
    out.write(signature, 12);
    out.write(major, 2);
    out.write(minor, 2);
    NBinary::Put<int32_t>(out, created);
    NBinary::Put<int32_t>(out, modified);
    NBinary::Put<uint32_t>(out, dirOffset);
    NBinary::Put<int32_t>(out, dirLength);
}

bool SFileHeader::Read(std::istream& in)
{
    // Read into a local first, so a short read leaves this header as it was. One test at the end
    // is enough, since a failed stream stays failed.
    SFileHeader h;
    in.read(h.signature, 12);
    in.read(h.major, 2);
    in.read(h.minor, 2);
    h.created = NBinary::Get<int32_t>(in);
    h.modified = NBinary::Get<int32_t>(in);
    h.dirOffset = NBinary::Get<uint32_t>(in);
    h.dirLength = NBinary::Get<int32_t>(in);
    if (!in)
        return false;
    *this = h;
    return true;
}

void SBlockHeader::Put(char* bytes) const
{
    // Layout: tag in bytes 0 to 5, id as digits from 6, id in binary at 12 and 13, length at 14 to
    // 17. Clearing first leaves zeros behind short digits.
    std::memset(bytes, 0, NContainer::kBlockHeaderSize);
    std::memcpy(bytes, free ? "FREE  " : "SUBSET", 6);
    char digits[8];
    std::snprintf(digits, sizeof digits, "%d", int(id));
    // Five digits and a zero byte at most; the rest stays zero.
    std::memcpy(bytes + 6, digits, std::min<size_t>(std::strlen(digits), 5));
    uint16_t i = uint16_t(id);
    // Low byte first: id 2000 is stored as D0 07, beside the digits "2000".
    bytes[12] = char(i & 0xFF);
    bytes[13] = char(i >> 8);
    uint32_t n = uint32_t(length);
    for (int k = 0; k < 4; ++k)
        bytes[14 + k] = char((n >> (8 * k)) & 0xFF);
}

void SBlockHeader::Parse(const char* bytes)
{
    // Going through uint8_t keeps bytes from 0x80 up from being sign-extended into the higher
    // bits.
    auto b = [bytes](int k) { return uint32_t(uint8_t(bytes[k])); };
    // Whatever tag is not "FREE  " counts as a block in use, and the digits at byte 6 are not read
    // back.
    free = std::memcmp(bytes, "FREE  ", 6) == 0;
    id = int16_t(uint16_t(b(12) | b(13) << 8));
    length = int32_t(b(14) | b(15) << 8 | b(16) << 16 | b(17) << 24);
}

void SBlockHeader::Write(std::ostream& out) const
{
    char bytes[NContainer::kBlockHeaderSize];
    Put(bytes);
    out.write(bytes, sizeof bytes);
}

bool SBlockHeader::Read(std::istream& in)
{
    char bytes[NContainer::kBlockHeaderSize];
    if (!in.read(bytes, sizeof bytes))
        return false;
    Parse(bytes);
    return true;
}
