#pragma once
// Little-endian fields of the unit's binary records, read and written one
// by one (never a struct copied whole).

#include <bit>
#include <cstdint>

namespace NRecordBytes {
inline uint16_t LeU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t LeU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline uint64_t LeU64(const uint8_t* p) { return LeU32(p) | (static_cast<uint64_t>(LeU32(p + 4)) << 32); }
inline float LeF32(const uint8_t* p) { return std::bit_cast<float>(LeU32(p)); }
inline double LeF64(const uint8_t* p) { return std::bit_cast<double>(LeU64(p)); }

inline void PutLeU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutLeU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}
inline void PutLeU64(uint8_t* p, uint64_t v)
{
    PutLeU32(p, static_cast<uint32_t>(v));
    PutLeU32(p + 4, static_cast<uint32_t>(v >> 32));
}
inline void PutLeF32(uint8_t* p, float v) { PutLeU32(p, std::bit_cast<uint32_t>(v)); }
inline void PutLeF64(uint8_t* p, double v) { PutLeU64(p, std::bit_cast<uint64_t>(v)); }

// Floating values differ also when either one is not a number.
inline bool FloatDiffers(double a, double b) { return !(a == b); }
} // namespace NRecordBytes
