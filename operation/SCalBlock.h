#pragma once
// The 168-byte calibration block of a unit, in the unit's own little-endian
// layout. The program reads and changes only the named words; every other
// byte belongs to the unit and travels unchanged between unit, memory and
// file.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

struct SCalBlock {
    static constexpr uint32_t kSize = 168;

    // Byte offsets of the words the program uses.
    enum EOffset : uint32_t {
        SysVolume1 = 0, SysVolume2 = 4, MasterZero = 12, Zero10 = 24, Zero1 = 32, Zero01 = 40, PoZero = 48,
        MasterGain = 56, Gain10 = 68, Gain1 = 76, Gain01 = 84, PoGain = 92,
        FurnaceResistance = 152, FurnaceVoltage = 156, CalRevision = 160
    };

    // The bias a zero word carries and the nominal value of a gain word.
    static constexpr float kMasterBias = 10.0f;
    static constexpr float kPoBias = 10.0f;
    static constexpr float kZero1Bias = 0.01f;
    static constexpr float kZero01Bias = 0.001f;
    // One unit below the float nearest to 0.1: the unit's 10-range default
    // and the bias the display subtracts.
    static float Zero10Bias() { return std::bit_cast<float>(0x3DCCCCCCu); }

    std::array<uint8_t, kSize> bytes{};

    float GetF32(uint32_t offset) const
    {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | bytes[offset + i];
        return std::bit_cast<float>(v);
    }
    void SetF32(uint32_t offset, float value) { SetU32(offset, std::bit_cast<uint32_t>(value)); }
    uint32_t GetU32(uint32_t offset) const
    {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | bytes[offset + i];
        return v;
    }
    void SetU32(uint32_t offset, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    uint16_t GetRevision() const { return static_cast<uint16_t>(bytes[CalRevision] | (bytes[CalRevision + 1] << 8)); }
    void SetRevision(uint16_t value)
    {
        bytes[CalRevision] = static_cast<uint8_t>(value);
        bytes[CalRevision + 1] = static_cast<uint8_t>(value >> 8);
    }

    // The unit's defaults (the unnamed words included).
    void SetDefaults();

    bool operator==(const SCalBlock& other) const { return bytes == other.bytes; }
};
