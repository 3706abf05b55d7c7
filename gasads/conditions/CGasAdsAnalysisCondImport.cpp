// The analysis conditions taken from older records: the MGD record, the
// data of a .HIsh file and the conditions blocks of SK, SM and SI records.

#include <algorithm>

#include "foundation/Format.h"
#include "gasads/conditions/CGasAdsAnalysisCond.h"
#include "gasads/documents/HIshFileData.h"

namespace gas_cond_import_cpp {
// Used for MGD, SK and SI records; an SM block stores its own bath temperature.
constexpr double kLegacyBathTemperature = 77.15;
constexpr int kTextCurrentModel = 8620;
constexpr int kTextPointsLeftOut = 1791;
// The room of the MGD lists and of the SK, SM and SI point lists.
constexpr int kMgdRoom = 1000;
constexpr int kBlockRoom = 200;
constexpr size_t kBlockDescriptionBytes = 25;

// The values of a list whose signed count is at `countAt`; the count is
// held to the list's room, and 0 or less takes nothing.
std::vector<double> LegacyList(const CLegacyRecordView& r, size_t countAt, size_t valuesAt, int first, int room)
{
    const int count = std::min<int>(r.I16(countAt), room);
    std::vector<double> values;
    // The index runs over the stored list, so a skipped element still counts: a count of 5 with
    // `first` 1 gives elements 1 to 4. The values are 4-byte floats.
    for (int i = first; i < count; ++i)
        values.push_back(r.F32(valuesAt + 4 * size_t(i)));
    return values;
}
} // namespace gas_cond_import_cpp
using namespace gas_cond_import_cpp;

void CGasAdsAnalysisCond::ReplaceTargets(const std::vector<double>& relativePressures)
{
    // The old rows go first, so the table holds exactly the given points, in their order. Each
    // lands in slot 1 of a new row, and the other fields keep what CPressureData starts with.
    pressureTable.RemoveAll();
    for (double p : relativePressures) {
        CPressureData row;
        row.m_values[1] = p;
        pressureTable.Append(row);
    }
}

void CGasAdsAnalysisCond::ImportFromMgd(CStr&, const CLegacyRecordView& r)
{
    // The record covers few settings, so the rest is put on defaults first. The other imports do
    // not do this and leave what they do not set unchanged.
    SetDefaults();
    preparation.evacTime = r.F32(256);
    equilibration.SetSingleInterval(r.U16(8282));
    freeSpace.freeSpaceType = 0;
    poAndT.poSource = PoAndTDC::Enter;
    poAndT.SetApplicablePo(r.F32(8524));
    poAndT.temperatureSource = PoAndTDC::Entered;
    poAndT.bathTemperature = DBathTemp(kLegacyBathTemperature);
    // The list's room ends where the next list begins: 278 + 4 * 1000 = 4278, the offset of the
    // second count. A larger count would read into that list.
    std::vector<double> targets = LegacyList(r, 274, 278, 0, kMgdRoom);
    // Element 0 of the second list repeats the last of the first.
    const std::vector<double> second = LegacyList(r, 4278, 4280, 1, kMgdRoom);
    targets.insert(targets.end(), second.begin(), second.end());
    ReplaceTargets(targets);
    pressureTable.SetBaseFlag(0);
}

void CGasAdsAnalysisCond::ImportFromHish(CStr&, const HIshFileData& data)
{
    description = CStr(wformat(u"%s  (%s)") % CStr(kTextCurrentModel) % GetPropertyLibraryName());
    freeSpace.freeSpaceType = 0;
    freeSpace.ambientFreeSpace = DFreespaceVolume(data.warmFreeSpace);
    freeSpace.analysisFreeSpace = DFreespaceVolume(data.coldFreeSpace);
    poAndT.poSource = PoAndTDC::Enter;
    poAndT.SetApplicablePo(data.po);
    poAndT.temperatureSource = PoAndTDC::Entered;
    poAndT.bathTemperature = DBathTemp(data.meanAnalysisTemperature);
    // High-pressure data: the flag and the table's base flag are both 1 here, while the other
    // imports set the base flag to 0.
    highPressure = 1;
    auxiliaryFlag = 0;
    pressureTable.SetBaseFlag(1);
}

void CGasAdsAnalysisCond::ImportFromSk(CStr& messages, uint8_t mode, const CLegacyRecordView& block, double po)
{
    ImportLegacyBlock(messages, ELegacyKind::Sk, mode, block, po, 0, 0);
}

// The last two numbers are accepted for the caller's sake and not used.
void CGasAdsAnalysisCond::ImportFromSm(CStr& messages, uint8_t mode, const CLegacyRecordView& block, double po,
                                       double, double)
{
    ImportLegacyBlock(messages, ELegacyKind::Sm, mode, block, po, 0, 0);
}

void CGasAdsAnalysisCond::ImportFromSi(CStr& messages, uint8_t mode, const CLegacyRecordView& block, double po,
                                       uint8_t gasCode, uint8_t flag)
{
    ImportLegacyBlock(messages, ELegacyKind::Si, mode, block, po, gasCode, flag);
}

void CGasAdsAnalysisCond::ImportLegacyBlock(CStr& messages, ELegacyKind kind, uint8_t mode,
                                            const CLegacyRecordView& s, double po, uint8_t gasCode, uint8_t flag)
{
    const bool sm = kind == ELegacyKind::Sm, si = kind == ELegacyKind::Si;
    // Offsets of the fields the three blocks share: SK and SI alike, SM apart.
    auto at = [sm](size_t skSi, size_t smOffset) { return sm ? smOffset : skSi; };
    description = s.Text(0, kBlockDescriptionBytes);
    if (sm)
        preparation.evacTime = s.F32(25);
    equilibration.SetSingleInterval(s.U16(at(29, 55)));
    pressureOptions.useMaxVolumeInc = 0;
    pressureOptions.absPressTolerance = s.F32(at(31, 57));
    backfill.terminationFlag = 1;
    backfill.backfillOn = 1;
    pressureOptions.relPressTolerance = s.F32(at(35, 61));
    // Only the SM block stores this pressure; the other two get a fixed 10.
    preparation.evacPressure = sm ? s.F32(30) : 10.0;
    preparation.unrestrictedEvacuation = s.Flag(at(25, 29)) ? 1 : 0;
    preparation.timedStepOn = s.Flag(at(26, 34)) ? 1 : 0;
    preparation.timedStepDuration = s.U16(at(27, 35));
    backfill.backfillGasName = CStr(u"N2");

    if (sm) {
        pressureOptions.useAltDose = 1;
        pressureOptions.useLowPressDose = 0;
        pressureOptions.altDose = s.F32(44);
        pressureOptions.altRangeLow = s.F32(65);
        pressureOptions.altRangeHigh = s.F32(69);
    } else if (si) {
        // The low-pressure dose is switched on only by a stored amount above 0; otherwise the
        // amount already in the options is left alone.
        const double lowDose = s.F32(46);
        pressureOptions.useLowPressDose = lowDose > 0 ? 1 : 0;
        if (lowDose > 0)
            pressureOptions.lowPressDose = lowDose;
        pressureOptions.useAltDose = 0;
    } else {
        pressureOptions.useLowPressDose = 0;
        pressureOptions.useAltDose = 0;
    }

    if (sm) {
        const bool measured = s.Flag(73);
        // A measured free space is type 0 and takes no volumes from the block. Type 2 takes the
        // two stored volumes, but a stored 0 leaves the present value in place.
        freeSpace.freeSpaceType = measured ? 0 : 2;
        if (!measured) {
            if (s.F32(74) != 0)
                freeSpace.ambientFreeSpace = DFreespaceVolume(s.F32(74));
            if (s.F32(78) != 0)
                freeSpace.analysisFreeSpace = DFreespaceVolume(s.F32(78));
        }
        freeSpace.evacuationTime = DEvacuationTime(s.F32(82));
        freeSpace.outgasOn = s.Flag(34) ? 1 : 0;
        freeSpace.outgasDuration = DOutgasDuration(s.U16(37));
    } else if (si) {
        // For SI the free space settings change only with gas code 4; the flag then decides
        // whether measureFlag is set, together with an evacuation time of 0.25.
        if (gasCode == 4) {
            if (flag == 0) {
                freeSpace.measureFlag = 0;
            } else {
                freeSpace.measureFlag = 1;
                freeSpace.evacuationTime = DEvacuationTime(0.25);
            }
            freeSpace.outgasOn = 1;
            freeSpace.outgasDuration = DOutgasDuration(s.U16(40));
        }
    } else if (s.Byte(62) == 1) {
        freeSpace.measureFlag = 0;
        freeSpace.outgasOn = 1;
        freeSpace.outgasDuration = DOutgasDuration(s.U16(40));
    }

    const double storedPo = s.F32(at(42, 51));
    // The handed-in Po must be nonzero as well as flagged, so a measured source never brings a
    // divisor of 0.
    if (s.Flag(at(39, 48)) && po != 0)
        poAndT.poSource = si && gasCode == 4 ? PoAndTDC::CalculateFromPsat : PoAndTDC::MeasureInterval;
    else
        poAndT.poSource = PoAndTDC::Enter;
    // Points are divided by the Po that belongs to the chosen source. With a stored Po of 760, a
    // handed-in 750 and the flag set, a point of 375 becomes 0.5. The Po entered in the conditions
    // is the stored one either way.
    const double divisor = poAndT.poSource != PoAndTDC::Enter ? po : storedPo;
    poAndT.bathTemperature = DBathTemp(sm ? s.F32(39) : kLegacyBathTemperature);
    poAndT.SetApplicablePo(storedPo);
    poAndT.poMeasurementInterval = DPoMeasurementInterval(s.I16(at(40, 49)));
    poAndT.temperatureSource = PoAndTDC::Entered;

    const size_t countAt = sm ? 115 : si ? 87 : 88;
    const size_t flagsAt = sm ? 90 : si ? 62 : 63;
    // The values start right after the 2-byte count. Mode 1 skips the division below and takes
    // them as they stand.
    std::vector<double> points = LegacyList(s, countAt, countAt + 2, 0, kBlockRoom);
    // A stored Po of 0 leaves the values as they are rather than dividing by it.
    if (mode != 1 && divisor != 0)
        for (double& v : points)
            v /= divisor;
    // SI points are reduced to one rise and one fall, starting at the lowest point. From 0.3, 0.1,
    // 0.5, 0.9, 0.7, 0.8, 0.2 the first is dropped, the rise ends at 0.9, and 0.8 is dropped
    // because it climbs again: 0.1, 0.5, 0.9, 0.7, 0.2 remain.
    if (si && !points.empty()) {
        const size_t high = size_t(std::max_element(points.begin(), points.end()) - points.begin());
        const size_t low = size_t(std::min_element(points.begin(), points.end()) - points.begin());
        std::vector<double> kept;
        bool leftOut = false, rising = true;
        double previous = 0;
        for (size_t i = low; i < points.size(); ++i) {
            const double v = points[i];
            // Equal neighbours pass in both directions, since only a strict step the wrong way is
            // dropped. `previous` stays at the last kept point.
            if (rising ? v < previous : v > previous) {
                leftOut = true;
                continue;
            }
            kept.push_back(v);
            previous = v;
            // The turn comes after the highest point itself was kept, so it belongs to the rise
            // and the fall is measured from it.
            if (rising && i == high)
                rising = false;
        }
        // One message however many points were dropped; `low > 0` covers those before the lowest
        // point, which the loop never visits.
        if (leftOut || low > 0)
            messages.Append(CStr(kTextPointsLeftOut));
        points = kept;
    }
    // The rows must be in place before the report flags are applied to the table below.
    ReplaceTargets(points);
    const CLegacyRecordView flags = s.From(flagsAt);
    if (sm)
        pressureTable.AssignReportsFromFlags2(flags.Data(), flags.Size());
    else
        pressureTable.AssignReportsFromFlags(flags.Data(), flags.Size());
    pressureTable.SetBaseFlag(0);
}
