/*
 * Turns a sample's analysis conditions into one flat block of bytes, and measures the same needs
 * without writing. Building zeroes the block, fills the header, lets MakeRecordTasks assemble a
 * temporary task list, appends the records that fit and puts the analysis section right behind
 * them. Building and measuring share MakeRecordTasks and RecordSizeOf, so they agree on which
 * tasks have a record and how long it is. Fields are placed by fixed byte offsets, so moving one
 * changes the format the receiver reads.
 */
#include "chemisorption/analysis/AnalysisRecord.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "chemisorption/conditions/CAnalysisConditions.h"
#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CChemStatSampleInfo.h"
#include "chemisorption/conditions/EvacuationTask.h"
#include "chemisorption/conditions/FlowSoakTasks.h"
#include "chemisorption/conditions/LeakTask.h"
#include "adsorptives/CGasAdsAdsorptiveData.h"
#include "instrument/CInstConfig7310.h"


namespace analysis_record {
using namespace NAnalysisRecord;

// Stores the low byte first whatever the byte order of the host: 0x1234 becomes 34 12.
void PutU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v & 0xFF);
    p[1] = uint8_t(v >> 8);
}
void PutI16(uint8_t* p, int16_t v) { PutU16(p, static_cast<uint16_t>(v)); }
// Narrows to a 32-bit float and stores its bit pattern low byte first: 1.0 is 0x3F800000 and
// becomes 00 00 80 3F.
void PutF32(uint8_t* p, double v)
{
    const uint32_t bits = std::bit_cast<uint32_t>(static_cast<float>(v));
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t((bits >> (8 * i)) & 0xFF);
}
// Tests against zero without truncating, so 0.5 and negative values give 1 as well.
uint8_t Flag(double v) { return v != 0 ? 1 : 0; }

// Code 0 stands for no configuration or no gas name. Evacuation records allow helium in the
// lookup; the flow, soak and analysis gases do not.
uint8_t GasCode(const CInstConfig7310* config, const CStr& name, bool allowHelium)
{
    if (!config || name.IsEmpty())
        return 0;
    return static_cast<uint8_t>(config->FindGasPort(name, allowHelium));
}

// The size of a task's record by its kind; 0 for a kind the record has no
// layout for, or a task whose class does not match its kind.
uint32_t RecordSizeOf(const CTaskBase& task)
{
    // The class is checked along with the kind because WriteTask later uses static_cast on the
    // strength of this answer. A new kind needs a case here and one in WriteTask.
    switch (task.GetTaskKind()) {
    case TaskEvacuation: return dynamic_cast<const EvacuationTask*>(&task) ? kEvacuationSize : 0;
    case TaskLeak: return dynamic_cast<const LeakTask*>(&task) ? kTaskSize : 0;
    case TaskFlow: return dynamic_cast<const FlowTask*>(&task) ? kTaskSize : 0;
    case TaskSoak: return dynamic_cast<const SoakTask*>(&task) ? kTaskSize : 0;
    default: return 0;
    }
}

// The temporary task list of the record: the pretreatment tasks (when the
// task list is switched on) between evacuation A in front and evacuation B
// at the end.
std::unique_ptr<CTaskList> MakeRecordTasks(CAnalysisConditions& conditions)
{
    CPreparationOptions& preparation = conditions.GetPreparation();
    auto tasks = std::make_unique<CTaskList>(true, &GetFilledTaskCatalogue(), &conditions);
    // The pretreatment tasks are copied into the temporary list, and the two evacuations are added
    // to that list, not to the sample's own.
    if (preparation.TaskListSwitch() != 0)
        preparation.GetTaskList().CopyTo(*tasks);

    auto* first = new EvacuationTask(preparation.GetEvacuation(), &conditions);
    // Evacuation A runs with zero temperature and heating rate and takes the preparation gas.
    // Evacuation B below takes the analysis temperature and rate and a default gas description
    // instead.
    first->Temperature() = DTaskTemperature(0.0);
    first->HeatingRate() = DTaskHeatingRate(0.0);
    first->Gas() = GasDescription(preparation.GetGas());
    // A list that refuses the task leaves it with this function, which must then delete it. The
    // same holds for the append below.
    if (!tasks->InsertFront(first))
        delete first;

    // Evacuation B reuses the preparation's evacuation settings, but with the separate
    // pretreatment evacuation time.
    CEvacuationOptions lastOptions(preparation.GetEvacuation(), conditions.PretreatmentEvacuationTime(), &conditions);
    auto* last = new EvacuationTask(lastOptions, &conditions);
    last->Temperature() = conditions.GetTemperature().GetAnalysisTemperature();
    last->HeatingRate() = conditions.GetTemperature().GetHeatingRate();
    last->Gas() = GasDescription();
    if (!tasks->Append(last))
        delete last;
    return tasks;
}

void WriteEvacuation(uint8_t* r, const EvacuationTask& task, const CInstConfig7310* config)
{
    const CEvacuationOptions& options = task.Options();
    PutI16(r, WireEvacuation);
    PutI16(r + 2, task.GetTaskNumber());
    r[8] = Flag(options.GetOptionFlag());
    // Integer division gives whole minutes: 90000 ms is sent as 1, and anything under 60000 ms as
    // 0.
    PutU16(r + 10, static_cast<uint16_t>(options.GetTimeMilliseconds() / 60000u));
    PutF32(r + 12, options.GetPressure().GetValue());
    r[16] = GasCode(config, task.Gas().GetMnemonic(), true);
    PutF32(r + 20, options.GetVacuumLevel().GetValue() * 1000.0);
    PutI16(r + 24, Temperature16(task.GetTemperature().GetValue()));
    PutF32(r + 28, task.GetHeatingRate().GetValue());
}

// Writes the fields that leak, flow and soak records have in common, all below byte 16. The caller
// fills the bytes from 16 on, whose meaning differs by kind.
void WriteShortTask(uint8_t* r, const CTaskBase& task, uint16_t wireKind)
{
    PutI16(r, static_cast<int16_t>(wireKind));
    PutI16(r + 2, task.GetTaskNumber());
    PutI16(r + 8, Temperature16(task.GetTemperature().GetValue()));
    PutF32(r + 12, task.GetHeatingRate().GetValue());
}

// Writes one task's record at r; answers its size (0: nothing written).
uint32_t WriteTask(uint8_t* r, CTaskBase& task, const CInstConfig7310* config)
{
    // This check must come before the switch: a size above zero proves that the class fits the
    // kind, which the casts below rely on.
    const uint32_t size = RecordSizeOf(task);
    if (size == 0)
        return 0;
    switch (task.GetTaskKind()) {
    case TaskEvacuation: WriteEvacuation(r, static_cast<EvacuationTask&>(task), config); break;
    case TaskLeak: {
        auto& leak = static_cast<LeakTask&>(task);
        WriteShortTask(r, leak, WireLeak);
        PutI16(r + 16, Trunc16(leak.GetLeakValue()));
        break;
    }
    case TaskFlow: {
        auto& flow = static_cast<FlowTask&>(task);
        WriteShortTask(r, flow, WireFlow);
        r[16] = GasCode(config, flow.Gas().GetMnemonic(), false);
        // Flow and soak lay out their last bytes differently: the duration is at 18 in a flow
        // record but at 20 in a soak record.
        PutI16(r + 18, Trunc16(flow.Duration().GetValue()));
        PutI16(r + 20, flow.FlowSwitch());
        break;
    }
    case TaskSoak: {
        auto& soak = static_cast<SoakTask&>(task);
        WriteShortTask(r, soak, WireSoak);
        r[16] = GasCode(config, soak.Gas().GetMnemonic(), false);
        PutI16(r + 20, Trunc16(soak.Duration().GetValue()));
        PutI16(r + 22, Trunc16(soak.MinimumPressure().GetValue()));
        break;
    }
    default: return 0;
    }
    return size;
}

// Offsets count from the start of the section, not of the record, because the section moves with
// the number of task bytes before it. The section must be zeroed beforehand, as the gaps between
// the fields are not written here.
void WriteAnalysis(uint8_t* a, CAnalysisConditions& conditions, const CInstConfig7310* config)
{
    CEvacuationOptions& evacuation = conditions.GetPreparation().GetEvacuation();
    const CTemperatureOptions& temperature = conditions.GetTemperature();
    CFreeSpaceOptions& freeSpace = conditions.GetFreeSpace();
    CDosingOptions& dosing = conditions.GetDosing();

    PutI16(a, WireAnalysis);
    PutI16(a + 2, 1);
    a[8] = Flag(conditions.PreAnalysisEvacuationSwitch());
    a[16] = Flag(evacuation.GetOptionFlag());
    // The time is scaled before it is truncated, so fractions survive: 1.5 is sent as 90, not 60.
    PutI16(a + 18, Trunc16(conditions.PreAnalysisEvacuationTime().GetValue() * 60.0));
    PutF32(a + 20, evacuation.GetPressure().GetValue());
    a[24] = GasCode(config, conditions.GetAnalysisGas().GetAdsorptiveName(), false);
    PutF32(a + 28, evacuation.GetVacuumLevel().GetValue() * 1000.0);
    // Outside the control-to-temperature mode the stored temperature does not apply and 0 is sent.
    // The same value goes to bytes 32 and 56.
    const int16_t analysisTemperature = temperature.GetControlMode() == CTemperatureOptions::ControlToTemperature
                                            ? Temperature16(temperature.GetAnalysisTemperature().GetValue())
                                            : int16_t(0);
    PutI16(a + 32, analysisTemperature);
    PutF32(a + 36, temperature.GetHeatingRate().GetValue());
    a[40] = Flag(freeSpace.GetMode());
    a[41] = 15; // helium measures the free space
    PutF32(a + 48, freeSpace.GetValue(1).GetValue());
    PutF32(a + 52, freeSpace.GetValue(3).GetValue());
    PutI16(a + 56, analysisTemperature);
    PutF32(a + 60, temperature.GetHeatingRate().GetValue());

    std::vector<DPressureAbs> targets;
    conditions.GetTargets().ExpandTargetPressures(targets);
    PutU16(a + 64, static_cast<uint16_t>(std::min<size_t>(targets.size(), 0xFFFF)));
    // A slot is 8 bytes wide and the pressure fills its first four; the rest stay zero. The bound
    // keeps the last slot, number 1999, at 72 + 15992 = 16064, so it ends at 16072, just where the
    // next field begins.
    const size_t placed = std::min<size_t>(targets.size(), kTargetSlots);
    for (size_t i = 0; i < placed; ++i)
        PutF32(a + kTargetsOffset + 8 * i, targets[i].GetValue());

    a[16072] = Flag(dosing.GetDoseIncrementSwitch());
    PutI16(a + 16074, Trunc16(dosing.DoseDelay().GetValue()));
    PutF32(a + 16076, dosing.GetDoseIncrement().GetValue());
    PutU16(a + 16080, static_cast<uint16_t>(conditions.GetEquilibrationInterval().GetValue()));
    PutF32(a + 16088, dosing.RelativeTolerance().GetValue());
    PutF32(a + 16092, dosing.AbsoluteTolerance().GetValue());
}

} // namespace analysis_record


int16_t NAnalysisRecord::Trunc16(double value)
{
    // Infinities and NaN must be sorted out first, since converting them to an integer is
    // undefined. The range test below guards the same conversion for large finite values.
    if (!std::isfinite(value))
        return 0;
    const double t = std::trunc(value);
    if (t < double(std::numeric_limits<int32_t>::min()) || t > double(std::numeric_limits<int32_t>::max()))
        return 0;
    // Goes through unsigned types to keep just the low 16 bits: 70000 becomes 4464, and 40000
    // becomes -25536.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(static_cast<int32_t>(t)) & 0xFFFFu));
}

int16_t NAnalysisRecord::Temperature16(double value)
{
    // The sign is tested after the truncation, so -0.5 gives 0 by truncation and -5 gives 0 by the
    // test.
    const int16_t t = NAnalysisRecord::Trunc16(value);
    return t < 0 ? int16_t(0) : t;
}

void BuildAnalysisRecord(CChemStatSample* sample, const CInstConfig7310* config, uint8_t* record)
{
    if (!record)
        return;
    // Zeroing comes before the sample is looked at, so a missing sample or missing conditions
    // still leave a defined record with a task count of 0.
    std::memset(record, 0, NAnalysisRecord::kSize);
    CAnalysisConditions* conditions = sample ? sample->GetConditions() : nullptr;
    if (!conditions)
        return;
    CPreparationOptions& preparation = conditions->GetPreparation();
    CTerminationOptions& termination = conditions->GetTermination();

    record[8] = analysis_record::GasCode(config, preparation.GetGas().GetAdsorptiveName(), false);
    record[9] = analysis_record::Flag(termination.SecondSwitch());
    record[10] = analysis_record::Flag(termination.BackfillSwitch());
    // Without sample info the mass stays 0 and the rest of the record is still written.
    if (CChemStatSampleInfo* info = sample->GetInfo())
        analysis_record::PutF32(record + 12, info->GetSampleMass().mass.GetValue());

    std::unique_ptr<CTaskList> tasks = analysis_record::MakeRecordTasks(*conditions);
    uint32_t offset = NAnalysisRecord::kHeaderSize;
    uint16_t count = 0;
    // The room is 16848 - 16 - 16096 = 736 bytes. The two evacuations take 64 of them, which
    // leaves 672, or 28 tasks of 24 bytes. The loop skips a task that does not fit instead of
    // stopping, so a shorter one after it can still get in.
    for (uint16_t i = 0; i < tasks->GetCount(); ++i) {
        CTaskBase* task = tasks->GetAt(i);
        const uint32_t size = task ? analysis_record::RecordSizeOf(*task) : 0;
        // A task without room stays out; the count follows the records.
        if (size == 0 || offset + size > NAnalysisRecord::kHeaderSize + NAnalysisRecord::kTaskRoom)
            continue;
        offset += analysis_record::WriteTask(record + offset, *task, config);
        ++count;
    }
    // The count is written after the loop because only then is it known how many records were
    // placed.
    analysis_record::PutU16(record, count);
    // Tasks end at byte 752 at the latest, so the section's 16096 bytes always fit before 16848.
    // With an unset target table the section stays zero, including its kind.
    if (!conditions->GetTargets().IsUnsetTable())
        analysis_record::WriteAnalysis(record + offset, *conditions, config);
}

// Adds up the needs without applying the limits of the record, so TasksFit and TargetsFit can tell
// beforehand that something would not fit. Without conditions all three numbers are 0.
NAnalysisRecord::SRecordNeeds MeasureAnalysisRecord(CChemStatSample& sample)
{
    NAnalysisRecord::SRecordNeeds needs;
    CAnalysisConditions* conditions = sample.GetConditions();
    if (!conditions)
        return needs;
    std::unique_ptr<CTaskList> tasks = analysis_record::MakeRecordTasks(*conditions);
    for (uint16_t i = 0; i < tasks->GetCount(); ++i)
        if (const CTaskBase* task = tasks->GetAt(i))
            if (const uint32_t size = analysis_record::RecordSizeOf(*task)) {
                needs.taskBytes += size;
                ++needs.taskCount;
            }
    if (!conditions->GetTargets().IsUnsetTable()) {
        std::vector<DPressureAbs> targets;
        conditions->GetTargets().ExpandTargetPressures(targets);
        needs.targetCount = targets.size();
    }
    return needs;
}
