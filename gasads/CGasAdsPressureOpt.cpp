/*
 * Holds the dosing, volume and tolerance settings of a pressure table, and stores, reports and
 * registers them. ReadBody accepts several record versions and fills in defaults for most of what
 * an older one does not hold; WriteBody puts out the full layout in the same order. AddReportTable
 * selects its rows by two document options, high pressure and alternative dose, and then by the
 * flags of the object itself. The metadata entries follow the order of the record.
 */
#include "gasads/CGasAdsPressureOpt.h"

#include "chemisorption/ChemiQuantities.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "gasads/DPressureRel.h"
#include "reports/CReportParamTable.h"

namespace {
constexpr int kPressureOptTitle = 6651;
constexpr int kPressureOptTypeName = 8696;
constexpr int kPressureOptRangeUnit = 1450;
} // namespace

CGasAdsPressureOpt::CGasAdsPressureOpt(CCoordSubset* owner) : CLinkSubsetOptions(owner) { SetDefaults(); }

void CGasAdsPressureOpt::SetDefaults()
{
    useLowPressDose = 0;
    lowPressDose = 0.01;
    useMaxVolumeInc = 0;
    maxVolumeInc = 25.0;
    absPressTolerance = 5.0;
    relPressTolerance = 5.0;
    useAltDose = 0;
    altDose = 0.01;
    altRangeLow = 0.0;
    altRangeHigh = 999.0;
    maxDecants = DMaxDecants();
    highPressEquilDelay = DHighPressureEquilDelay();
}

// The alternative dose opens the record in all versions, and later parts are read only if the
// version includes them. Since there are no markers between fields, the statements must keep this
// order.
bool CGasAdsPressureOpt::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    useAltDose = NBinary::Get<int16_t>(in);
    altDose = NBinary::GetDouble(in);
    altRangeLow = NBinary::GetDouble(in);
    altRangeHigh = NBinary::GetDouble(in);
    if (version >= 2) {
        useLowPressDose = NBinary::Get<int16_t>(in);
        lowPressDose = NBinary::GetDouble(in);
        // A stored zero is replaced by the default dose of 0.01. altDose gets no such replacement
        // and is kept as read.
        if (lowPressDose == 0)  // +0 and -0 alike
            lowPressDose = 0.01;
    } else {
        useLowPressDose = 0;
        lowPressDose = 0.01;
    }
    // Below version 3 these four keep what they held, which is 0, 25.0, 5.0 and 5.0 on an object
    // that was just constructed or reset.
    if (version >= 3) {
        useMaxVolumeInc = NBinary::Get<int16_t>(in);
        maxVolumeInc = NBinary::GetDouble(in);
        absPressTolerance = NBinary::GetDouble(in);
        relPressTolerance = NBinary::GetDouble(in);
    }
    // Present from version 5, yet placed ahead of the delay that is present from version 4, so the
    // two statements cannot be swapped. In a version 4 record the next double is the delay, and
    // maxDecants takes its default.
    maxDecants = version >= 5 ? DMaxDecants(NBinary::GetDouble(in)) : DMaxDecants();
    highPressEquilDelay =
        version >= 4 ? DHighPressureEquilDelay(NBinary::GetDouble(in)) : DHighPressureEquilDelay();
    return bool(in);
}

// Doses are written even when their flags are off, so switching a flag back on after loading finds
// the earlier value.
bool CGasAdsPressureOpt::WriteBody(std::ostream& out) const
{
    NBinary::Put<int16_t>(out, useAltDose);
    NBinary::PutDouble(out, altDose);
    NBinary::PutDouble(out, altRangeLow);
    NBinary::PutDouble(out, altRangeHigh);
    NBinary::Put<int16_t>(out, useLowPressDose);
    NBinary::PutDouble(out, lowPressDose);
    NBinary::Put<int16_t>(out, useMaxVolumeInc);
    NBinary::PutDouble(out, maxVolumeInc);
    NBinary::PutDouble(out, absPressTolerance);
    NBinary::PutDouble(out, relPressTolerance);
    NBinary::PutDouble(out, maxDecants.GetValue());
    NBinary::PutDouble(out, highPressEquilDelay.GetValue());
    return bool(out);
}

// hideHighPressure matters only when the high-pressure and alternative-dose options are both set.
// It then removes the delay row alone, and the range rows stay. previous is returned as it came
// in.
CReportDataItemBase* CGasAdsPressureOpt::AddReportTable(CReportTypeData* report, CReportModel& model,
                                                        CReportDataItemBase* previous, bool hideHighPressure,
                                                        bool showTitle) const
{
    CReportParamTable table;
    CReportParamTable::Create(table, showTitle, report, previous, CStr(kPressureOptTitle), 75, 775, model);
    const bool highPressure = IsOptionSet(OptionHighPressure);
    // High pressure leaves out the low-pressure dose and the volume increment altogether,
    // including their yes/no rows.
    if (!highPressure) {
        table.AddYesNoRow(6652, useLowPressDose != 0);
        if (useLowPressDose)
            table.AddValueWithUnitsRow(CStr(6653), DLowPressDose(lowPressDose));
        table.AddYesNoRow(6654, useMaxVolumeInc != 0);
        if (useMaxVolumeInc)
            table.AddValueWithUnitsRow(CStr(6655), DMaxVolumeInc(maxVolumeInc));
    }
    // Shown in both modes. The doubled percent sign prints as one, so a relative tolerance of 5
    // starts the text with "5.0% or ", followed by the absolute tolerance and its unit.
    table.AddRowId(6656, CStr(wformat(u"%0.1f%% or %s") % relPressTolerance %
                              FormatValueAndUnit(DAbsPressTolerance(absPressTolerance))));
    if (IsOptionSet(OptionAltDose)) {
        if (!highPressure) {
            table.AddYesNoRow(6661, useAltDose != 0);
            if (useAltDose)
                table.AddValueWithUnitsRow(CStr(6662), DLowPressDose(altDose));
        } else if (!hideHighPressure) {
            table.AddValueWithUnitsRow(CStr(wformat(CStr(6704)) % DPressureRel().GetUnitsText()),
                                       highPressEquilDelay);
        }
        const CStr unit(kPressureOptRangeUnit);
        // The range serves both modes, so high pressure shows it even when useAltDose is 0.
        if (useAltDose || highPressure) {
            table.AddNumberRow(6663, 2, altRangeLow, &unit);
            table.AddNumberRow(6664, 2, altRangeHigh, &unit);
        }
        // Depends on useAltDose alone, so with high pressure on and the flag at 0 the range rows
        // appear without this one.
        if (useAltDose)
            table.AddRowId(6668, maxDecants.GetValueText());
    }
    table.Release();
    return previous;
}

void CGasAdsPressureOpt::RegisterMeta()
{
    static bool done = false;
    if (done)
        return;
    // Marks the type as registered before the entries are built, so that later calls do nothing.
    done = true;
    using namespace NMeta;
    using P = CGasAdsPressureOpt;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto pair = [id](int a, int b) { return AssignLabelPair(id(a), id(b)); };
    // Signed here, to agree with the int16_t flags that ReadBody and WriteBody handle. The members
    // are reached by offset, so the visited type has to fit the stored one.
    auto yesNo = BoolVisit<int16_t>();
    auto number = NumberVisit<double>(6);
    auto quantity = FormattedVisit<double>();
    RegisterMetaType<P>(id(kPressureOptTypeName),
                        {MakeMemberEntry(yesNo, id(8735), OffsetOf<P>(&P::useAltDose)),
                         MakeMemberEntry(number, id(8736), OffsetOf<P>(&P::altDose)),
                         MakeMemberEntry(number, pair(8737, 3549), OffsetOf<P>(&P::altRangeLow)),
                         MakeMemberEntry(number, pair(8737, 3550), OffsetOf<P>(&P::altRangeHigh)),
                         MakeMemberEntry(yesNo, id(8738), OffsetOf<P>(&P::useLowPressDose)),
                         MakeMemberEntry(number, id(8739), OffsetOf<P>(&P::lowPressDose)),
                         MakeMemberEntry(yesNo, pair(8741, 3526), OffsetOf<P>(&P::useMaxVolumeInc)),
                         MakeMemberEntry(number, id(8741), OffsetOf<P>(&P::maxVolumeInc)),
                         MakeMemberEntry(number, id(8742), OffsetOf<P>(&P::absPressTolerance)),
                         MakeMemberEntry(number, id(8743), OffsetOf<P>(&P::relPressTolerance)),
                         MakeMemberEntry(quantity, id(8744), OffsetOf<P>(&P::maxDecants)),
                         MakeMemberEntry(quantity, id(8745), OffsetOf<P>(&P::highPressEquilDelay))});
}
