#pragma once
// The analysis parameter record: everything the chemisorption unit needs to
// run a whole analysis on its own, sent as message 7 on its operations
// channel. 16,848 bytes, little-endian: a 16-byte header, the task records
// of the pretreatment (evacuation 32 bytes, leak test, flow and soak 24
// bytes each) and the 16,096-byte analysis section right behind the last
// task. Bytes no field writes stay zero.

#include <cstddef>
#include <cstdint>

class CChemStatSample;
class CInstConfig7310;

namespace NAnalysisRecord {
constexpr uint32_t kSize = 16848;
constexpr uint32_t kHeaderSize = 16;
constexpr uint32_t kAnalysisSize = 16096;
constexpr uint32_t kEvacuationSize = 32;
constexpr uint32_t kTaskSize = 24;
// The bytes left for task records (tasks end before byte 752).
constexpr uint32_t kTaskRoom = kSize - kHeaderSize - kAnalysisSize;
constexpr uint32_t kTargetSlots = 2000;
constexpr uint32_t kTargetsOffset = 72;

// Wire kinds of the records.
enum : uint16_t { WireAnalysis = 1, WireEvacuation = 2, WireFlow = 3, WireLeak = 4, WireSoak = 5 };

// What a sample's record needs: the bytes of its task records (the two
// evacuations the record adds included), the number of task records and
// the number of target pressures.
struct SRecordNeeds {
    uint32_t taskBytes = 0;
    uint32_t taskCount = 0;
    size_t targetCount = 0;
    bool TasksFit() const { return taskBytes <= kTaskRoom; }
    bool TargetsFit() const { return targetCount <= kTargetSlots; }
};

// The 16-bit truncation of the record: toward zero, the low 16 bits of the
// 32-bit value (out-of-range and non-numbers give 0).
int16_t Trunc16(double value);
// A temperature field: truncated, a negative one sent as 0.
int16_t Temperature16(double value);
} // namespace NAnalysisRecord

// Fills the record (kSize bytes) from the sample; gas codes come from the
// unit configuration (0 without one). Without a sample it stays zero. Task
// records that would pass the task room are left out and not counted.
void BuildAnalysisRecord(CChemStatSample* sample, const CInstConfig7310* config, uint8_t* record);

// What the sample's record would hold.
NAnalysisRecord::SRecordNeeds MeasureAnalysisRecord(CChemStatSample& sample);
