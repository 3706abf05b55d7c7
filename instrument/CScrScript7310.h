#pragma once
// The unit-operation records of the 7310 unit. The encoders keep no state
// besides the program's own fields, so the static forms append to any
// program object (compilation hands the steps a plain CScrScriptBase).

#include "instrument/CScrScriptBase.h"

// Conversions of values leaving the program for the unit.
namespace NScrUnit {
// 273.15 in single precision, widened.
constexpr double kZeroCelsius = double(273.15f);
// Minutes or seconds to milliseconds: truncated toward zero, low 32 bits.
uint32_t MinutesToMs(double minutes);
uint32_t SecondsToMs(double seconds);
// Kelvin to whole degrees Celsius rounded half up (low 16 bits).
uint16_t KelvinToCelsiusRounded(double kelvin);
inline double KelvinToCelsius(double kelvin) { return kelvin - kZeroCelsius; }
} // namespace NScrUnit

class CScrScript7310 : public CScrScriptBase {
public:
    explicit CScrScript7310(uint16_t capacity) : CScrScriptBase(capacity) {}

    static void PutOp0(CScrScriptBase& p, uint16_t value);
    static void PutOp1(CScrScriptBase& p, uint16_t a, uint16_t b);
    static void SetDegasServo(CScrScriptBase& p, uint16_t on, uint16_t target, uint16_t rampOn, double rate,
                              uint32_t durationMs);
    static void SetDegasTemperature(CScrScriptBase& p, uint8_t port, uint16_t celsius, float rate, uint8_t flag);
    static void StopDegasHeater(CScrScriptBase& p, uint8_t port);
    static void SetDegasValve(CScrScriptBase& p, uint8_t valve, uint8_t closed);
    static void MoveElevator(CScrScriptBase& p, uint16_t position, uint16_t flag);
    static void SetChemiRamp(CScrScriptBase& p, double celsius, double second, uint8_t firstOff, uint8_t secondOn);
    static void SetChemiTemperature(CScrScriptBase& p, double celsius, double second, uint8_t flag);
    // words: 68 values (codes, end codes and mode, prepared by the step).
    static void SetValves(CScrScriptBase& p, const uint16_t (&words)[68]);
    static void PutPressureZero(CScrScriptBase& p, uint8_t value);
    static void PutVolumeCalibration(CScrScriptBase& p, uint16_t a, uint8_t port, double first, double second);
    static void WaitDuration(CScrScriptBase& p, uint32_t ms);
    static void WaitDurations(CScrScriptBase& p, uint32_t first, uint32_t second, uint32_t third);
    static void WaitForUser(CScrScriptBase& p, uint16_t zero, uint16_t eventIndex);
    static void WaitForValue(CScrScriptBase& p, uint16_t item, uint16_t limited, uint16_t mode, uint32_t limitMs,
                             double target);
    static void WaitForSlope(CScrScriptBase& p, uint16_t item, uint8_t limited, uint32_t limitMs, double slope);
    static void SelectValve(CScrScriptBase& p, uint16_t selection);
    // 0x7FF6 with a = 0 and four u16 input conditions.
    static void BeginDoIfInputs(CScrScriptBase& p, const uint16_t (&conditions)[4]);
    // 0x7FF5 with the given a, b = 0 and a 16-byte condition.
    static void BeginRepeatCondition(CScrScriptBase& p, uint16_t a, const uint8_t (&condition)[16]);
};
