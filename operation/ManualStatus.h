#pragma once
// The status record of the manual-control channel (channel 2): the unit's
// status (72 bytes) followed by its 128-byte manual status record. Only
// the sizes, the offset of the manual part and the simulator's fields are
// fixed here; the meaning of the rest belongs to manual control.

#include <cstddef>

namespace NManualStatus {
constexpr size_t kRecordSize = 200;
constexpr size_t kManualOffset = 72;
constexpr size_t kManualSize = 128;

// Fields the demo unit's simulator keeps (unit part).
constexpr size_t kMode = 0;        // byte
constexpr size_t kProgress = 1;    // byte, percent
constexpr size_t kStep = 2;        // u16, step n
constexpr size_t kStepCount = 4;   // u16, of m
constexpr size_t kElapsed = 8;     // u32
constexpr size_t kValue0 = 12;     // f32
constexpr size_t kValue1 = 16;     // f32
} // namespace NManualStatus
