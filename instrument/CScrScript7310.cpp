/*
 * Encodes the unit's own operations as program records and converts minutes, seconds and kelvin to
 * the integers such records carry. Each encoder asks the program's Append for an opcode and a
 * fixed payload length, then stores its fields at fixed little-endian offsets; bytes it does not
 * store keep the zeros Append put there. When Append returns null the encoder writes nothing and
 * reports nothing, so the program's overflow flag is the only sign that a record is missing. The
 * two condition encoders at the end go through the base class's control records instead of an
 * opcode of their own.
 */
#include "instrument/CScrScript7310.h"

#include <cmath>

namespace NScrUnit {
namespace {
// Both range tests must come before the casts, because converting a NaN or an out-of-range double
// to an integer is undefined in C++. Going through int64_t lets negative values wrap in two's
// complement: -1.5 truncates to -1 and returns 0xFFFFFFFF.
uint32_t TruncLow32(double v)
{
    if (!std::isfinite(v))
        return 0;
    double t = std::trunc(v);
    // Low 32 bits of the truncated integer (values beyond 64 bits give 0).
    if (std::fabs(t) >= 9.2e18)
        return 0;
    return uint32_t(uint64_t(int64_t(t)));
}
} // namespace
// Results past 32 bits wrap instead of saturating: 0.5 minutes gives 30000, but 72000 minutes is
// 4320000000 ms and comes back as 25032704.
uint32_t MinutesToMs(double minutes) { return TruncLow32(minutes * 60000.0); }
uint32_t SecondsToMs(double seconds) { return TruncLow32(seconds * 1000.0); }
// Adding 0.5 before the truncation does the rounding: 300.0 K is about 26.85 degrees, becomes
// 27.35 and gives 27.
uint16_t KelvinToCelsiusRounded(double kelvin) { return uint16_t(TruncLow32(kelvin - kZeroCelsius + 0.5)); }
} // namespace NScrUnit

void CScrScript7310::PutOp0(CScrScriptBase& p, uint16_t value)
{
    if (uint8_t* d = p.Append(0, 2))
        NScrPut::U16(d, value);
}

void CScrScript7310::PutOp1(CScrScriptBase& p, uint16_t a, uint16_t b)
{
    if (uint8_t* d = p.Append(1, 4)) {
        NScrPut::U16(d, a);
        NScrPut::U16(d + 2, b);
    }
}

void CScrScript7310::SetDegasServo(CScrScriptBase& p, uint16_t on, uint16_t target, uint16_t rampOn, double rate,
                                   uint32_t durationMs)
{
    // The payload order differs from the parameter order: target comes first, then on. Bytes 6 to
    // 7 and 20 to 23 stay zero.
    if (uint8_t* d = p.Append(5, 24)) {
        NScrPut::U16(d, target);
        NScrPut::U16(d + 2, on);
        NScrPut::U16(d + 4, rampOn);
        NScrPut::F64(d + 8, rate);
        NScrPut::U32(d + 16, durationMs);
    }
}

void CScrScript7310::SetDegasTemperature(CScrScriptBase& p, uint8_t port, uint16_t celsius, float rate, uint8_t flag)
{
    // Byte 1 stays zero, which puts the u16 at offset 2 and the float at offset 4.
    if (uint8_t* d = p.Append(6, 9)) {
        d[0] = port;
        NScrPut::U16(d + 2, celsius);
        NScrPut::F32(d + 4, rate);
        d[8] = flag;
    }
}

void CScrScript7310::StopDegasHeater(CScrScriptBase& p, uint8_t port)
{
    if (uint8_t* d = p.Append(7, 1))
        d[0] = port;
}

void CScrScript7310::SetDegasValve(CScrScriptBase& p, uint8_t valve, uint8_t closed)
{
    if (uint8_t* d = p.Append(8, 8)) {
        d[0] = valve;
        d[1] = closed;
    }
}

void CScrScript7310::MoveElevator(CScrScriptBase& p, uint16_t position, uint16_t flag)
{
    if (uint8_t* d = p.Append(9, 8)) {
        NScrPut::U16(d, position);
        NScrPut::U16(d + 2, flag);
    }
}

void CScrScript7310::SetChemiRamp(CScrScriptBase& p, double celsius, double second, uint8_t firstOff, uint8_t secondOn)
{
    if (uint8_t* d = p.Append(10, 18)) {
        NScrPut::F64(d, celsius);
        NScrPut::F64(d + 8, second);
        d[16] = firstOff;
        d[17] = secondOn;
    }
}

void CScrScript7310::SetChemiTemperature(CScrScriptBase& p, double celsius, double second, uint8_t flag)
{
    if (uint8_t* d = p.Append(11, 17)) {
        NScrPut::F64(d, celsius);
        NScrPut::F64(d + 8, second);
        d[16] = flag;
    }
}

void CScrScript7310::SetValves(CScrScriptBase& p, const uint16_t (&words)[68])
{
    // 68 words of two bytes make the 136. The array reference parameter makes the compiler reject
    // an array of another length, so the loop cannot read past it.
    if (uint8_t* d = p.Append(12, 136))
        for (int i = 0; i < 68; ++i)
            NScrPut::U16(d + 2 * i, words[i]);
}

void CScrScript7310::PutPressureZero(CScrScriptBase& p, uint8_t value)
{
    if (uint8_t* d = p.Append(13, 1))
        d[0] = value;
}

void CScrScript7310::PutVolumeCalibration(CScrScriptBase& p, uint16_t a, uint8_t port, double first, double second)
{
    // Bytes 3 to 7 stay zero so that the two doubles start at offsets 8 and 16.
    if (uint8_t* d = p.Append(14, 24)) {
        NScrPut::U16(d, a);
        d[2] = port;
        NScrPut::F64(d + 8, first);
        NScrPut::F64(d + 16, second);
    }
}

void CScrScript7310::WaitDuration(CScrScriptBase& p, uint32_t ms)
{
    if (uint8_t* d = p.Append(15, 4))
        NScrPut::U32(d, ms);
}

void CScrScript7310::WaitDurations(CScrScriptBase& p, uint32_t first, uint32_t second, uint32_t third)
{
    if (uint8_t* d = p.Append(16, 12)) {
        NScrPut::U32(d, first);
        NScrPut::U32(d + 4, second);
        NScrPut::U32(d + 8, third);
    }
}

void CScrScript7310::WaitForUser(CScrScriptBase& p, uint16_t zero, uint16_t eventIndex)
{
    if (uint8_t* d = p.Append(17, 4)) {
        NScrPut::U16(d, zero);
        NScrPut::U16(d + 2, eventIndex);
    }
}

void CScrScript7310::WaitForValue(CScrScriptBase& p, uint16_t item, uint16_t limited, uint16_t mode, uint32_t limitMs,
                                  double target)
{
    // The target is stored ahead of limitMs, the reverse of the parameter order, so that the
    // double falls on offset 8.
    if (uint8_t* d = p.Append(18, 24)) {
        NScrPut::U16(d, item);
        NScrPut::U16(d + 2, limited);
        NScrPut::U16(d + 4, mode);
        NScrPut::F64(d + 8, target);
        NScrPut::U32(d + 16, limitMs);
    }
}

void CScrScript7310::WaitForSlope(CScrScriptBase& p, uint16_t item, uint8_t limited, uint32_t limitMs, double slope)
{
    // Here limited takes one byte, where WaitForValue stores it as a u16; byte 3 stays zero.
    if (uint8_t* d = p.Append(19, 16)) {
        NScrPut::U16(d, item);
        d[2] = limited;
        NScrPut::U32(d + 4, limitMs);
        NScrPut::F64(d + 8, slope);
    }
}

void CScrScript7310::SelectValve(CScrScriptBase& p, uint16_t selection)
{
    if (uint8_t* d = p.Append(20, 2))
        NScrPut::U16(d, selection);
}

void CScrScript7310::BeginDoIfInputs(CScrScriptBase& p, const uint16_t (&conditions)[4])
{
    // BeginDoIf takes raw bytes, so the words are laid out little-endian here first; it copies
    // them, which lets this local array end with the call. The payload comes to 8 + 8 = 16 bytes.
    uint8_t bytes[8];
    for (int i = 0; i < 4; ++i)
        NScrPut::U16(bytes + 2 * i, conditions[i]);
    p.BeginDoIf(0, bytes, 8);
}

void CScrScript7310::BeginRepeatCondition(CScrScriptBase& p, uint16_t a, const uint8_t (&condition)[16])
{
    p.BeginRepeatUntil(a, 0, condition, 16);
}
