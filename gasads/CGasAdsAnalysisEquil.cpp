/*
 * Holds the equilibration settings of an analysis: a table of intervals by pressure, a delay for
 * high pressure, and a method with its value. ReadBody takes two older short layouts and the full
 * table, and WriteBody produces the full one. AddReportRows shows either the method or the
 * interval table, depending on the owner's options, and RegisterMeta describes the members for
 * generic visiting.
 */
#include "gasads/CGasAdsAnalysisEquil.h"

#include <algorithm>

#include "chemisorption/ChemiQuantities.h"
#include "foundation/BinaryIO.h"
#include "foundation/Format.h"
#include "foundation/NMeta.h"
#include "gasads/CondMeta.h"
#include "gasads/CPressureData.h"
#include "gasads/DPressureRel.h"
#include "gasads/GasAdsCondQuantities.h"
#include "reports/CReportColumnTable.h"
#include "reports/CReportParamTable.h"

namespace {
// The first option makes the report show the method in place of the interval table; the second,
// when set, leaves out the high pressure delay.
constexpr int32_t kEquilOptMethodTable = 1029;
constexpr int32_t kEquilOptHighPressure = 1047;
} // namespace

CGasAdsAnalysisEquil::CGasAdsAnalysisEquil(CCoordSubset* owner) : CLinkSubsetOptions(owner) { SetDefaults(); }

void CGasAdsAnalysisEquil::SetDefaults()
{
    SetSingleInterval(5);
    highPressureDelay = 600;
    analysisMethod = MethodInterval;
    methodValue = 10;
}

void CGasAdsAnalysisEquil::SetSingleInterval(uint16_t interval)
{
    // Only row 0 is replaced. The rows behind it keep their contents, and the count of 1 keeps
    // them out of the report.
    intervalCount = 1;
    intervals[0] = {interval, 1.0};
}

bool CGasAdsAnalysisEquil::ReadBody(std::istream& in)
{
    const uint8_t version = GetStoredVersion();
    // The layouts up to version 2 hold one interval and the delay, which become a table of one
    // row.
    if (version <= 2) {
        const uint16_t interval = NBinary::Get<uint16_t>(in);
        const uint16_t delay = NBinary::Get<uint16_t>(in);
        // Tested before storing, so a record that ends inside these two values changes nothing.
        if (!in)
            return false;
        SetSingleInterval(interval);
        highPressureDelay = delay;
        // Version 2 adds the method and its value. For version 1 both members keep what they had.
        if (version == 2) {
            analysisMethod = NBinary::Get<uint16_t>(in);
            methodValue = NBinary::Get<uint16_t>(in);
        }
        return bool(in);
    }
    // The table holds ten rows: a larger stored count is taken as ten.
    // The table holds ten rows: a larger stored count is taken as ten. The
    // rows are kept only when the whole record was there.
    const uint16_t count = std::min<uint16_t>(NBinary::Get<uint16_t>(in), MaxIntervals);
    // The record carries all ten rows whatever the count says. With a count of 2 the loop must
    // still read ten, or the delay would be taken from the third row's bytes.
    std::array<SEquil, MaxIntervals> rows{};
    for (SEquil& row : rows) {
        row.interval = NBinary::Get<uint16_t>(in);
        row.pressure = NBinary::GetDouble(in);
    }
    const uint16_t delay = NBinary::Get<uint16_t>(in);
    const uint16_t method = NBinary::Get<uint16_t>(in);
    const uint16_t value = NBinary::Get<uint16_t>(in);
    if (!in)
        return false;
    // Everything has been read by now, so the members change together or not at all.
    intervalCount = count;
    intervals = rows;
    highPressureDelay = delay;
    analysisMethod = method;
    methodValue = value;
    return true;
}

bool CGasAdsAnalysisEquil::WriteBody(std::ostream& out) const
{
    NBinary::Put<uint16_t>(out, intervalCount);
    // Unused rows are written too, because ReadBody expects the full number of rows ahead of the
    // delay.
    for (const SEquil& row : intervals) {
        NBinary::Put<uint16_t>(out, row.interval);
        NBinary::PutDouble(out, row.pressure);
    }
    NBinary::Put<uint16_t>(out, highPressureDelay);
    NBinary::Put<uint16_t>(out, analysisMethod);
    NBinary::Put<uint16_t>(out, methodValue);
    return bool(out);
}

CReportDataItemBase* CGasAdsAnalysisEquil::AddReportRows(CReportTypeData* report, CReportModel& model,
                                                         CReportDataItemBase* previous, bool highPressure,
                                                         bool titleShown) const
{
    if (IsOptionSet(kEquilOptMethodTable)) {
        CReportParamTable table;
        CReportParamTable::Create(table, titleShown, report, previous, CStr(6707), 75, 775, model);
        // 0 is the interval method, and any other value is reported with methodValue.
        table.AddRowIds(6924, analysisMethod != 0 ? 6927 : 6925);
        if (analysisMethod != 0) {
            const CStr unit(1452);
            table.AddNumberRow(6911, 0, methodValue, &unit);
        } else {
            // This form has room for a single interval, so it takes the first row and ignores the
            // others.
            const UIEquilibrationInterval interval(intervals[0].interval);
            table.AddRowId(6705, CStr(interval.GetValueText().Text() + u" " + interval.GetUnitsText().Text()));
        }
        table.Release();
        // Returns here so that neither the interval table nor the delay follows the method table.
        return previous;
    }
    CReportColumnTable columns;
    columns.CreateTitled(titleShown, report, previous, CStr(6702), 3, 75, 775, model);
    columns.SetHeading(0, CStr(u" "));
    columns.SetHeading(1, highPressure ? CStr(wformat(CStr(6300)) % DPressureAbs().GetUnitsText())
                                       : CStr(wformat(CStr(6295)) % DPressureRel().GetUnitsText()));
    columns.SetHeading(2, CStr(6312));
    // Keeps the loop inside the array whatever intervalCount holds.
    const uint16_t count = std::min<uint16_t>(intervalCount, MaxIntervals);
    for (uint16_t i = 0; i < count; ++i) {
        const SEquil& row = intervals[i];
        columns.AddText(0, CStr(wformat(u"%d") % (i + 1)));
        // The same stored number is read in two ways: as a relative pressure as it stands, or
        // times 1000 as an absolute one, so that 2.5 is passed on as 2500.
        columns.AddText(1, highPressure ? DPressureAbs(row.pressure * 1000.0).GetFieldText()
                                        : DPressureRel(row.pressure).GetFieldText());
        columns.AddText(2, CStr(wformat(u"%d") % row.interval));
    }
    columns.Release();
    // The delay belongs to the relative pressure form of the report. It gets a table of its own
    // with an empty title, since it continues the one above.
    if (!highPressure && !IsOptionSet(kEquilOptHighPressure)) {
        CReportParamTable delay;
        CReportParamTable::Create(delay, titleShown, report, previous, CStr(), 75, 775, model);
        const DHighPressureEquilDelay value(highPressureDelay);
        delay.AddRow(CStr(wformat(CStr(6704)) % DPressureRel().GetUnitsText()),
                     CStr(value.GetValueText().Text() + u" " + value.GetUnitsText().Text()));
        delay.Release();
    }
    return previous;
}

CStr CGasAdsAnalysisEquil::AnalysisMethodText(long long value)
{
    // Only 0 and 1 have texts; a stored 2, which ReadBody accepts, gives the text for unknown
    // values.
    return value == 0 ? CStr(8693) : value == 1 ? CStr(3535) : NMeta::GetUnknownValueText();
}

void CGasAdsAnalysisEquil::RegisterMeta()
{
    // The flag lets later calls return without registering the types again.
    static bool done = false;
    if (done)
        return;
    done = true;
    using namespace NMeta;
    auto id = [](int t) { return LabelFunctionFromTextId(t); };
    auto plain = [](long long v) { return CStr(std::to_string(v)); };
    using S = SEquil;
    RegisterMetaType<S>(LabelFunction(),
                        {MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(3536), OffsetOf<S>(&S::interval)),
                         MakeMemberEntry(NumberVisit<double>(6), MakeLabelPair(id(3514), id(3543)),
                                         OffsetOf<S>(&S::pressure))});
    using E = CGasAdsAnalysisEquil;
    // The visit covers all MaxIntervals rows, not just intervalCount of them. Its labels start at
    // 0, so the row that the report numbers 1 is element 0 here.
    RegisterMetaType<E>(
        id(8694),
        {MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(3536), OffsetOf<E>(&E::intervalCount)),
         MakeMemberEntry(ArrayVisit(MaxIntervals, sizeof(S), RecordElementVisit(NestedVisit<S>()),
                                    [](size_t i) { return CStr(std::to_string(i)); }),
                         id(3537), OffsetOf<E>(&E::intervals)),
         MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(3538), OffsetOf<E>(&E::highPressureDelay)),
         MakeMemberEntry(IntegerVisit<uint16_t>(&E::AnalysisMethodText), id(3539), OffsetOf<E>(&E::analysisMethod)),
         MakeMemberEntry(IntegerVisit<uint16_t>(plain), id(3540), OffsetOf<E>(&E::methodValue))});
}
