/*
 * Turns a sample's isotherm points and the BET options into flagged points for the fit, and
 * describes those options to the meta system. GetSurfaceArea runs BuildPointSet and hands its
 * arrays to CBETCalculation. BuildPointSet either flags the measured points or, when the point
 * table is in use, replaces them with values interpolated at the table's pressures once
 * CheckPressureTable has accepted it. Problems go to the error list as text ids.
 */
#include "reportdescriptions/BETReportType.h"

#include "reportdescriptions/IReportIsotherm.h"
#include "numeric/CBETCalculation.h"
#include "numeric/CNumInterpolator.h"
#include "reportdescriptions/GasAdsReportTypes.h"
#include "foundation/CMMPoint.h"

namespace {

using NMeta::LabelFunction;

LabelFunction BETText(int id) { return NMeta::LabelFunctionFromTextId(id); }
LabelFunction BETQualified(LabelFunction a, LabelFunction b) { return NMeta::AssignLabelPair(std::move(a), std::move(b)); }
LabelFunction BETQualified(int a, int b) { return BETQualified(BETText(a), BETText(b)); }
// [3573, "X"] and [3573, "Y"]
LabelFunction BETAxis(const char16_t* axis) { return NMeta::MakeLabelPair(BETText(3573), NMeta::LabelFunctionFromText(CStr(axis))); }
// a ("2")
LabelFunction BETSecond(LabelFunction a) { return BETQualified(std::move(a), NMeta::LabelFunctionFromText(CStr(u"2"))); }

double BETRelativePressure(const CPressureData& row) { return row.GetPointValue(1); }

} // namespace

// Values 3 to 5 repeat the names of 2, 0 and 1 with BETSecond's 2 added: value 0 is 3573 with X,
// and value 4 is that name qualified by 2. The trailing call turns a label function into text.
CStr FlagEnumLabel(const FlagEnum& value)
{
    switch (int32_t(value)) {
    case 0: return BETAxis(u"X")();
    case 1: return BETAxis(u"Y")();
    case 2: return CStr(3559);
    case 3: return BETSecond(BETText(3559))();
    case 4: return BETSecond(BETAxis(u"X"))();
    case 5: return BETSecond(BETAxis(u"Y"))();
    default: return NMeta::GetUnknownValueText();
    }
}

CStr BaseReportEnumLabel(const BaseReportEnum& value)
{
    switch (int32_t(value)) {
    case 0: return CStr(3567);
    case 1: return NMeta::MakeLabelPair(BETText(3568), BETText(3579))();
    case 2: return NMeta::MakeLabelPair(BETText(3568), BETText(3580))();
    case 3: return CStr(3578);
    default: return NMeta::GetUnknownValueText();
    }
}

CStr ScaleEnumLabel(const ScaleEnum& value)
{
    switch (int32_t(value)) {
    case 0: return CStr(3574);
    case 1: return CStr(3575);
    case 2: return BETSecond(BETText(3574))();
    case 3: return BETSecond(BETText(3575))();
    default: return NMeta::GetUnknownValueText();
    }
}

void CBETReportType::BuildPointSet(SBETPoints& points, const IReportIsotherm& data)
{
    points.crossSectionalArea = data.CrossSectionalArea();
    // The limits and fit range come from the sample's own report type, while the point table and
    // its switch are read from this object. If none is found, the area is set and the arrays stay
    // as passed in.
    const auto* sample = dynamic_cast<const CBETReportType*>(data.FindReportType(GetReportId()));
    if (!sample)
        return;
    const double lower = sample->lowerLimit.GetValue(), upper = sample->upperLimit.GetValue();
    const double fitLower = sample->pressureRange.GetFrom(), fitUpper = sample->pressureRange.GetTo();

    TDynamicTableBase<CMMPoint, 0> measured;
    data.KeptPoints().FillPoints(measured, 1);
    ShortArray marks;
    data.GetReportMarks(1, ReportId, marks);

    // The marks decide how many points there are. With 10 marks and 8 measured points, the last
    // two become (0, 0).
    const uint32_t n = marks.GetCount();
    points.x.Resize(n);
    points.y.Resize(n);
    points.flags.Resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        const CMMPoint point = i < measured.GetCount() ? measured.ItemAt(uint16_t(i)) : CMMPoint(0, 0);
        points.x[i] = point.x;
        points.y[i] = point.y;
        points.flags[i] = SBETPoints::Present;
        // Both ends of the range are included, but x must be below 1 and the point's mark must be
        // 0.
        if (point.x >= fitLower && point.x <= fitUpper && point.x < 1 && marks[i] == 0)
            points.flags[i] |= SBETPoints::InFitRange;
    }

    auto inLimits = [lower, upper](double v) { return v >= lower && v <= upper && v < 1; };
    if (usePointTable == 0 || IsInteractive()) {
        for (uint32_t i = 0; i < n; ++i)
            if (inLimits(points.x[i]))
                points.flags[i] |= SBETPoints::InLimits;
        return;
    }

    // The leading run of rows whose relative pressures do not fall.
    uint16_t k = 0;
    // Starting at -1 lets a first pressure of 0 pass. Equal neighbours are kept: 0.05, 0.1, 0.1,
    // 0.08 gives k = 3.
    double previous = -1;
    for (; k < pointTable.GetCount(); ++k) {
        const double v = BETRelativePressure(pointTable.GetAt(k));
        if (v < previous)
            break;
        previous = v;
    }
    // On this return and the next, the measured points remain in the set with their fit-range
    // flags, but none has InLimits.
    if (k < 3) {
        AddErrorId(8120);
        return;
    }
    if (!CheckPressureTable(data))
        return;

    // The curve is built from the measured points, so this must come before the arrays are
    // overwritten below.
    CNumInterpolator curve(points.x, points.y, 1);
    SBETPoints table;
    uint32_t j = 0;
    for (uint16_t r = 0; r < k; ++r) {
        const double v = BETRelativePressure(pointTable.GetAt(r));
        // Since v never falls within the run, j can move forward only. A pressure below all the
        // remaining measured ones takes j to n and ends the table there.
        while (j < n && points.x[j] > v)
            ++j;
        if (j >= n)
            break;
        int16_t flag = SBETPoints::Present | SBETPoints::FromPointTable;
        // Table points skip the sample's fit range: below 1 is enough for InFitRange. With limits
        // 0.05 to 0.2, v = 0.1 gets flags 15, v = 0.3 gets 11 and v = 1 gets 9.
        if (v < 1)
            flag |= SBETPoints::InFitRange | (v >= lower && v <= upper ? SBETPoints::InLimits : 0);
        table.x.Append(v);
        table.y.Append(curve.Evaluate(v));
        table.flags.Append(flag);
    }
    AssignDoubleArray(points.x, table.x);
    AssignDoubleArray(points.y, table.y);
    AssignShortArray(points.flags, table.flags);
}

bool CBETReportType::CheckPressureTable(const IReportIsotherm& data)
{
    const uint16_t rows = pointTable.GetCount();
    // A table that is switched off or too short passes here; BuildPointSet reports the short one
    // itself as 8120.
    if (usePointTable == 0 || rows < 3)
        return true;
    // The table must start above the first kept pressure, and some later kept point must lie above
    // its second-last row. The last row may therefore exceed the data: with kept points from 0.01
    // to 0.30, the rows 0.05, 0.2, 0.35 pass because 0.30 > 0.2.
    if (BETRelativePressure(pointTable.GetAt(0)) > BETRelativePressure(data.KeptPoints().GetAt(0))) {
        const double w = BETRelativePressure(pointTable.GetAt(uint16_t(rows - 2)));
        for (uint16_t i = 1; i < data.KeptPoints().GetCount(); ++i)
            if (BETRelativePressure(data.KeptPoints().GetAt(i)) > w)
                return true;
    }
    AddErrorId(5150);
    return false;
}

double CBETReportType::GetSurfaceArea(const IReportIsotherm& data)
{
    SBETPoints points;
    BuildPointSet(points, data);
    // The calculation runs even if BuildPointSet returned early, on whatever points and flags it
    // left.
    const CBETCalculation bet(points.x, points.y, points.flags, points.crossSectionalArea);
    return bet.surfaceArea;
}

void RegisterBETReportTypeMetaType()
{
    using namespace NMeta;
    using R = CBETReportType;
    // One visitor serves both flag arrays; their index labels tell the entries apart.
    const auto flag = IntegerValueVisit<short>(std::function<CStr(const short&)>(ShortFlagLabel));
    RegisterMetaType<R>(
        BETText(3403),
        {
            MakeFixedArrayMember(&R::flags, BETText(3561), flag, EnumIndexLabel<FlagEnum>(&FlagEnumLabel)),
            MakeFixedArrayMember(&R::reportFlags, BETText(3564), flag,
                                 EnumIndexLabel<BaseReportEnum>(&BaseReportEnumLabel)),
            MakeFixedArrayMember(&R::scales, BETText(3524), ObjectVisit<CBETScale>(),
                                 EnumIndexLabel<ScaleEnum>(&ScaleEnumLabel)),
            MakeRowTableMember<CPressureData, CPressureTableBase>(&R::pointTable, BETQualified(3576, 3466)),
            MakeNestedMember<CPressureRange>(static_cast<CPressureRange R::*>(&CReportType::pressureRange),
                                             BETQualified(3514, 3566)),
            MakeQuantityMember<double>(&R::lowerLimit, BETQualified(8769, 3549)),
            MakeQuantityMember<double>(&R::upperLimit, BETQualified(8769, 3550)),
            MakeFlagMember<short>(&R::usePointTable, BETText(3576)),
        });
}
