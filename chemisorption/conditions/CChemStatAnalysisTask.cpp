/*
 * Loads the older analysis step from its record versions 1 to 4 into one set of members, and turns
 * those members into a line of text for a task list. ReadBody takes the common task part first,
 * then its own fields, then the nested free-space, low-pressure and target records. Settings a
 * version lacks get a default, so code that uses the members need not ask which version was read.
 * The stream carries no field names: the order of the reads is the format.
 */
#include "chemisorption/conditions/CChemStatAnalysisTask.h"

#include <limits>

#include "files/CFileSubsystem.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"

// The setting starts nonzero, so Describe shows a new task's dose amount instead of the text for
// none.
void LowPressure::SetDefaults()
{
    setting = 10;
    doseAmount = DDoseAmount();
    doseDelay = 10;
}

bool LowPressure::ReadBody(std::istream& in)
{
    setting = NBinary::Get<int16_t>(in);
    const double amount = NBinary::GetDouble(in);
    // Both versions hold the same 12 bytes (2 + 8 + 2). The version decides only how the amount
    // enters: through SetValue on the existing object for version 1, through the constructor for
    // later ones.
    if (GetStoredVersion() == 1)
        doseAmount.SetValue(amount);
    else
        doseAmount = DDoseAmount(amount);
    doseDelay = NBinary::Get<uint16_t>(in);
    return bool(in);
}

CChemStatAnalysisTask::CChemStatAnalysisTask(CCoordSubset* owner)
    : CTaskBase(owner), freeSpace(owner), targets(ChemisorptionReportList()),
      evacuation(owner, CEvacuationOptions::Minutes)
{
    SetDefaults();
}

CChemStatAnalysisTask::CChemStatAnalysisTask(const CChemStatAnalysisTask& other, CCoordSubset* owner)
    : CTaskBase(other, owner), freeSpace(owner), lowPressure(other.lowPressure), targets(other.targets),
      relativeTolerance(other.relativeTolerance), absoluteTolerance(other.absoluteTolerance),
      maxVolumeSwitch(other.maxVolumeSwitch), maxVolumeIncrement(other.maxVolumeIncrement),
      equilibrationCount(other.equilibrationCount), summarySwitch(other.summarySwitch),
      evacuation(other.evacuation, owner)
{
    freeSpace = other.freeSpace;
    // A member array cannot be initialized from another array in the initializer list, so the
    // entries are copied here.
    std::copy(std::begin(other.equilibration), std::end(other.equilibration), std::begin(equilibration));
}

void CChemStatAnalysisTask::SetDefaults()
{
    CTaskBase::SetDefaults();
    m_gas.SetMnemonic(CStr(3283));
    m_gas.SetDescription(CStr(3284));
    lowPressure.SetDefaults();
    targets.SetDefaults();
    maxVolumeSwitch = 0;
    maxVolumeIncrement = DMaxVolumeInc();
    summarySwitch = 0;
    relativeTolerance = DRelPressTolerance(5.0);
    absoluteTolerance = DAbsPressTolerance(5.0);
    evacuation.SetDefaults();
    std::fill(std::begin(equilibration), std::end(equilibration), CEquilibrationOptions::SEntry{});
    equilibrationCount = 1;
    // The one active entry reaches up to the largest target pressure. ReadBody builds the same
    // kind of entry for records that hold a single interval.
    equilibration[0] = CEquilibrationOptions::SEntry{5, GetDTargetPressureFormatter().GetMaxValue()};
}

bool CChemStatAnalysisTask::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    CTaskBase::ReadBody(in);
    // Versions 1 to 3 keep one interval ahead of the tolerances. In version 3 it must still be
    // read to keep the stream in step, although the entries and the count read further down
    // replace it.
    if (version <= 3) {
        equilibration[0].interval = uint16_t(NBinary::Get<int16_t>(in));
        equilibration[0].pressure = GetDTargetPressureFormatter().GetMaxValue();
        equilibrationCount = 1;
    }
    relativeTolerance = DRelPressTolerance(NBinary::GetDouble(in));
    absoluteTolerance = DAbsPressTolerance(NBinary::GetDouble(in));
    summarySwitch = NBinary::Get<int16_t>(in);
    if (version >= 4) {
        evacuation.Read(in);
    } else {
        int16_t flag = 0;
        // The older block changes with the version: 1 holds flag, pressure and minutes; 2 adds the
        // level; 3 has no flag but adds the rate. A version-3 block therefore gets flag 0. A
        // stored level of 50 becomes 0.05.
        if (version <= 2)
            flag = NBinary::Get<int16_t>(in) != 0 ? 1 : 0;
        const double pressure = NBinary::GetDouble(in);
        const uint16_t minutes = NBinary::Get<uint16_t>(in);
        // A version-1 block stores no vacuum level: it keeps the level's
        // default, not that default taken for thousandths.
        double level = GetDVacuumLevelFormatter().GetDefaultValue();
        if (version >= 2)
            level = NBinary::GetDouble(in) / 1000.0;
        double rate = GetDEvacRateFormatter().GetDefaultValue();
        if (version == 3)
            rate = NBinary::GetDouble(in);
        evacuation = CEvacuationOptions(rate, pressure, level, double(minutes), CEvacuationOptions::Minutes, flag,
                                        GetOwner());
    }
    if (version >= 3) {
        maxVolumeSwitch = NBinary::Get<int16_t>(in);
        maxVolumeIncrement = DMaxVolumeInc(NBinary::GetDouble(in));
        for (CEquilibrationOptions::SEntry& entry : equilibration) {
            entry.interval = NBinary::Get<uint16_t>(in);
            // An entry takes 16 bytes: the u16, 6 skipped bytes and the f64. Without the skip, the
            // pressure and everything after it would be read from the wrong place. All entries are
            // stored, whatever the count that follows them.
            in.ignore(6);
            entry.pressure = NBinary::GetDouble(in);
        }
        equilibrationCount = NBinary::Get<int16_t>(in);
    } else {
        maxVolumeSwitch = 0;
        maxVolumeIncrement = DMaxVolumeInc();
    }
    freeSpace.Read(in);
    lowPressure.Read(in);
    targets.Read(in);
    if (version <= 2) {
        for (uint16_t i = 0; i < targets.GetCount(); ++i)
            targets.RowAt(i)->ShiftReportIds(880);
        targets.RebuildMasks();
    }
    return bool(in);
}

void CChemStatAnalysisTask::Describe(CStr& out) const
{
    const CStr none(13363);
    const CStr volume = maxVolumeSwitch != 0 ? CStr(wformat(CStr(13357)) % maxVolumeIncrement.GetValueText())
                                             : CStr(wformat(CStr(13357)) % none);
    const CStr dose = lowPressure.setting != 0 ? CStr(wformat(CStr(13358)) % lowPressure.doseAmount.GetValueText())
                                               : CStr(wformat(CStr(13358)) % none);
    const CStr summary(wformat(CStr(13356)) % (summarySwitch != 0 ? CStr(1480) : none));
    // The four parts fill the placeholders of text 13354 in this order, so the text and the
    // argument list must change together.
    out = CStr(wformat(CStr(13354)) % m_gas.GetMnemonic() % volume % dose % summary);
}

void CChemStatAnalysisTask::FillTableRow(STaskTableRow& row) const { FillBaseTableRow(row, m_gas.GetDescription()); }
