/*
 * Holds the evacuation, backfill and heating settings of an analysis preparation, and stores them,
 * prints them and describes them to the metadata layer. The constructor fills in defaults, so a
 * record of an older layout can lack fields and still give a complete object. ReadBody and
 * WriteBody share one field order, but reading skips what the stored version does not hold, while
 * writing puts out the full layout. AddReportRows picks its rows from the document's options as
 * well as from the settings. RegisterMeta lists the same members in the order of the record.
 */
#include "gasads/CGasAdsAnalysisPrep.h"

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"
#include "gasads/CGasAdsAdsorptiveData.h"
#include "reports/CReportParamTable.h"

namespace {
// Options of the document's option table that shape the report.
constexpr int32_t kPrepOptPerMinuteRate = 1030;
constexpr int32_t kPrepOptTimedStep = 1033;
constexpr int32_t kPrepOptEvacRate = 1037;
constexpr int32_t kPrepOptAuxFlag = 1038;
constexpr int32_t kPrepOptEvacPressure = 1040;
// Changes the report most: with it set, the backfill, heating and elevator rows become possible,
// the vacuum level takes the place of vacSet, and the auxFlag row is dropped.
constexpr int32_t kPrepOptVacuumLevel = 1042;
} // namespace

// The gas pointer is kept as given and may be null; the report then shows an empty gas name.
CGasAdsAnalysisPrep::CGasAdsAnalysisPrep(CCoordSubset* owner, CPrepBackfillAdsorptiveData* backfillGas)
    : CLinkSubsetOptions(owner), m_backfillGas(backfillGas)
{
    SetDefaults();
}

void CGasAdsAnalysisPrep::SetDefaults()
{
    unrestrictedEvacuation = 0;
    evacRate = 5.0;
    evacPressure = 5.0;
    evacTime = 0.1;
    timedStepOn = 0;
    timedStepDuration = 120;
    auxFlag = 0;
    vacSet = DVacSet();
    vacuumLevel = DVacuumLevel();
    // Sixty times the 5.0 of evacRate. The two are separate fields and nothing here converts one
    // into the other, so a change to one leaves the other as it was.
    evacRatePerMinute = 300.0;
    backfillOn = 1;
    heatingOn = 0;
    svTempTarget = DSVTempTarget();
    mantleRampRate = DHeatingMantleRampRate();
    svHoldPress = DSVHoldPress();
    // The heating starts without steps.
    heatingTable.SetDefaults();
    heatingTable.Clear();
    // Set after SetDefaults and Clear, just as ReadBody sets it after reading, so that the table
    // ends up with the heating kind whatever the earlier calls leave behind.
    heatingTable.SetDegasType(HeatingTableKind);
    elevatorOperation = ElevatorFirst;
}

// Each version test stands at its field's place because the fields are not stored in version
// order. A version 3 record, for example, holds auxFlag and vacSet and then ends: vacuumLevel gets
// its default, evacRatePerMinute is not touched and the else branch resets the heating part. A
// version 1 record ends after timedStepDuration.
bool CGasAdsAnalysisPrep::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    unrestrictedEvacuation = NBinary::Get<uint16_t>(in);
    evacRate = NBinary::GetDouble(in);
    evacPressure = NBinary::GetDouble(in);
    evacTime = NBinary::GetDouble(in);
    timedStepOn = NBinary::Get<uint16_t>(in);
    timedStepDuration = NBinary::Get<uint16_t>(in);
    auxFlag = version >= 3 ? NBinary::Get<uint16_t>(in) : uint16_t(0);
    vacSet = version >= 2 ? DVacSet(NBinary::GetDouble(in)) : DVacSet();
    vacuumLevel = version >= 6 ? DVacuumLevel(NBinary::GetDouble(in)) : DVacuumLevel();
    // Below version 4 the member keeps its present value, which is 300.0 on an object that has
    // only been constructed.
    if (version >= 4)
        evacRatePerMinute = NBinary::GetDouble(in);
    if (version >= 5) {
        backfillOn = NBinary::Get<uint16_t>(in);
        heatingOn = NBinary::Get<uint16_t>(in);
        svTempTarget = DSVTempTarget(NBinary::GetDouble(in));
        mantleRampRate = DHeatingMantleRampRate(NBinary::GetDouble(in));
        svHoldPress = DSVHoldPress(NBinary::GetDouble(in));
        // A table that refuses its record leaves the stream short of the
        // elevator field: the preparation fails with it.
        if (!in || !heatingTable.Read(in))
            return false;
        heatingTable.SetDegasType(HeatingTableKind);
        elevatorOperation = NBinary::Get<int32_t>(in);
    } else {
        // Records below version 5 have no backfill or heating part. The values repeat those of
        // SetDefaults, because the object may still hold settings from an earlier read; a changed
        // default has to be changed in both places.
        backfillOn = 1;
        heatingOn = 0;
        svTempTarget = DSVTempTarget();
        mantleRampRate = DHeatingMantleRampRate();
        svHoldPress = DSVHoldPress();
        heatingTable.SetDefaults();
        heatingTable.Clear();
        heatingTable.SetDegasType(HeatingTableKind);
        elevatorOperation = ElevatorFirst;
    }
    return bool(in);
}

// Order and widths must stay those that ReadBody expects: flags take 16 bits, elevatorOperation
// 32. No version is tested, so the newest layout that ReadBody knows is written; a new field also
// needs its own version test there.
bool CGasAdsAnalysisPrep::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, unrestrictedEvacuation);
    NBinary::PutDouble(out, evacRate);
    NBinary::PutDouble(out, evacPressure);
    NBinary::PutDouble(out, evacTime);
    NBinary::Put<uint16_t>(out, timedStepOn);
    NBinary::Put<uint16_t>(out, timedStepDuration);
    NBinary::Put<uint16_t>(out, auxFlag);
    NBinary::PutDouble(out, vacSet.GetValue());
    NBinary::PutDouble(out, vacuumLevel.GetValue());
    NBinary::PutDouble(out, evacRatePerMinute);
    NBinary::Put<uint16_t>(out, backfillOn);
    NBinary::Put<uint16_t>(out, heatingOn);
    NBinary::PutDouble(out, svTempTarget.GetValue());
    NBinary::PutDouble(out, mantleRampRate.GetValue());
    NBinary::PutDouble(out, svHoldPress.GetValue());
    heatingTable.Write(out);
    NBinary::Put<int32_t>(out, elevatorOperation);
    return bool(out);
}

// Adds a parameter table, the heating steps if they apply, and a second parameter table. The
// return value is what the heating table handed back if it was added, otherwise the previous that
// came in.
CReportDataItemBase* CGasAdsAnalysisPrep::AddReportRows(CReportTypeData* report, CReportModel& model,
                                                        CReportDataItemBase* previous, bool titleShown) const
{
    const bool perMinute = IsOptionSet(kPrepOptPerMinuteRate);
    const bool vacuumLevelOption = IsOptionSet(kPrepOptVacuumLevel);
    const bool pressureOption = IsOptionSet(kPrepOptEvacPressure);
    {
        CReportParamTable table;
        CReportParamTable::Create(table, titleShown, report, previous, CStr(6665), 75, 775, model);
        bool rateRows = true;
        // The only case in which unrestrictedEvacuation counts. If it is set, rateRows turns false
        // and the rate and pressure rows are left out; with either option set they do not depend
        // on it.
        if (!perMinute && !vacuumLevelOption) {
            table.AddYesNoRow(6666, unrestrictedEvacuation != 0);
            rateRows = unrestrictedEvacuation == 0;
        } else if (vacuumLevelOption) {
            table.AddYesNoRow(8253, backfillOn != 0);
            table.AddRowId(6714, m_backfillGas ? m_backfillGas->GetName() : CStr());
        }
        if (rateRows) {
            // The per-minute option wins over kPrepOptEvacRate. Both rows use label 6667, so at
            // most one rate is shown.
            if (perMinute)
                AddValueRowById(table, 6667, DEvacRateMin(evacRatePerMinute));
            else if (IsOptionSet(kPrepOptEvacRate))
                AddValueRowById(table, 6667, DEvacRate(evacRate));
            if (pressureOption)
                AddValueRowById(table, 6670, DEvacPress(evacPressure));
        }
        if (vacuumLevelOption)
            AddValueRowById(table, 6717, vacuumLevel);
        else if (pressureOption)
            AddValueRowById(table, 6716, vacSet);
        // Only the unit text follows the option; evacTime is printed as stored, without
        // conversion.
        const CStr timeUnit(perMinute ? 1452 : 1450);
        table.AddNumberRow(6671, 2, evacTime, &timeUnit);
        if (vacuumLevelOption) {
            table.AddYesNoRow(8254, heatingOn != 0);
            if (heatingOn) {
                AddValueRowById(table, 8339, svTempTarget);
                AddValueRowById(table, 8338, mantleRampRate);
                AddValueRowById(table, 8347, svHoldPress);
                // The parameter table is released before the heating table is added, and previous
                // moves on to the new item so that the second block is attached after the heating
                // steps.
                table.Release();
                previous = heatingTable.AddReportTable(previous, model, report, CStr());
            }
        }
        table.Release();
    }
    CReportParamTable second;
    CReportParamTable::Create(second, titleShown, report, previous, CStr(), 75, 775, model);
    if (IsOptionSet(kPrepOptTimedStep)) {
        second.AddYesNoRow(6680, timedStepOn != 0);
        if (timedStepOn) {
            const CStr unit(1451);
            second.AddNumberRow(6681, 0, timedStepDuration, &unit);
        }
    }
    if (vacuumLevelOption) {
        static const int values[] = {8256, 8257, 8258};
        // The range test guards the array of three texts. An operation of 1 gives text 8257, while
        // -1 or 3, which ReadBody would accept from a record, gives the unknown text.
        second.AddRowId(8255, elevatorOperation >= 0 && elevatorOperation <= 2 ? CStr(values[elevatorOperation])
                                                                               : NMeta::GetUnknownValueText());
    } else if (IsOptionSet(kPrepOptAuxFlag)) {
        second.AddYesNoRow(6718, auxFlag != 0);
    }
    second.Release();
    return previous;
}

// The metadata wording of elevatorOperation. Its text ids differ from those in AddReportRows, so a
// new value has to be added in both places.
CStr CGasAdsAnalysisPrep::ElevatorOperationText(long long value)
{
    switch (value) {
    case 0: return CStr(3454);
    case 1: return CStr(3456);
    case 2: return CStr(3457);
    default: return NMeta::GetUnknownValueText();
    }
}

void CGasAdsAnalysisPrep::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work starts, so that a call arriving during the registration returns at once.
    done = true;
    // Comes first because the heatingTable entry below visits a CDegasTable through that type's
    // own description.
    CDegasTable::RegisterMeta();
    using namespace NMeta;
    using P = CGasAdsAnalysisPrep;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto yesNo = BoolVisit<uint16_t>();
    auto number = NumberVisit<double>(6);
    auto quantity = FormattedVisit<double>();
    auto plain = [](long long v) { return CStr(std::to_string(v)); };
    // Members are reached by offset, so the type given to each visit has to fit the member:
    // uint16_t for the flags, int32_t for elevatorOperation.
    RegisterMetaType<P>(
        id(6665),
        {MakeMemberEntry(yesNo, id(8669), OffsetOf<P>(&P::unrestrictedEvacuation)),
         MakeMemberEntry(number, id(8667), OffsetOf<P>(&P::evacRate)),
         MakeMemberEntry(number, id(8668), OffsetOf<P>(&P::evacPressure)),
         MakeMemberEntry(number, id(8672), OffsetOf<P>(&P::evacTime)),
         MakeMemberEntry(yesNo, id(8686), OffsetOf<P>(&P::timedStepOn)),
         MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(8687), OffsetOf<P>(&P::timedStepDuration)),
         MakeMemberEntry(yesNo, id(8708), OffsetOf<P>(&P::auxFlag)),
         MakeMemberEntry(quantity, id(8671), OffsetOf<P>(&P::vacSet)),
         MakeMemberEntry(quantity, id(8670), OffsetOf<P>(&P::vacuumLevel)),
         MakeMemberEntry(number, MakeLabelPair(id(8667), id(8714)), OffsetOf<P>(&P::evacRatePerMinute)),
         MakeMemberEntry(yesNo, id(8689), OffsetOf<P>(&P::backfillOn)),
         MakeMemberEntry(yesNo, id(8690), OffsetOf<P>(&P::heatingOn)),
         MakeMemberEntry(quantity, id(8666), OffsetOf<P>(&P::svTempTarget)),
         MakeMemberEntry(quantity, id(8665), OffsetOf<P>(&P::mantleRampRate)),
         MakeMemberEntry(quantity, id(8674), OffsetOf<P>(&P::svHoldPress)),
         MakeMemberEntry(NestedVisit<CDegasTable>(), id(8677), OffsetOf<P>(&P::heatingTable)),
         MakeMemberEntry(IntegerVisit<int32_t>(&P::ElevatorOperationText), id(3534),
                         OffsetOf<P>(&P::elevatorOperation))});
}
