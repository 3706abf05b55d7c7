/*
 * Describes the isotherm, Langmuir, Temkin and t-plot options for the metadata registry, and
 * computes the Langmuir surface area. The label functions serve two ends: they name the slots of
 * arrays indexed by an enumeration, and they give the text of single enumeration members. For the
 * Langmuir fit, InitReport has to run first to store the record pointers; Calculate then fits the
 * first record and leaves its results in members that GetSurfaceArea and other readers pick up.
 */
#include "reportdescriptions/GasAdsReportTypes.h"

#include "reportdescriptions/IReportIsotherm.h"
#include "numeric/CBETCalculation.h"
#include "foundation/CMMPoint.h"

namespace {

NMeta::LabelFunction Text(int id) { return NMeta::LabelFunctionFromTextId(id); }
// "{a} ({b})"
NMeta::LabelFunction Qualified(int a, int b) { return NMeta::AssignLabelPair(Text(a), Text(b)); }
// "{a}, {b}", made and called at once.
CStr Listed(int a, int b) { return NMeta::MakeLabelPair(Text(a), Text(b))(); }

// One on/off flag per value of E, named by E's label of the index.
template <class E, class C, size_t N>
NMeta::SMemberEntry FlagsByEnum(short (C::*member)[N], const NMeta::LabelFunction& name, CStr (*label)(const E&))
{
    using namespace NMeta;
    // The label function is passed in because the enumerations that index flag arrays here have no
    // TEnumLabel specialisation in the header.
    return MakeFixedArrayMember(member, name,
                                IntegerValueVisit<short>(std::function<CStr(const short&)>(ShortFlagLabel)),
                                EnumIndexLabel<E>(label));
}

// The range that CReportType describes, at its place in the derived class.
template <class C>
NMeta::SMemberEntry RangeMember(const NMeta::LabelFunction& name)
{
    // Naming the member through the base yields a pointer to a member of CReportType. The cast
    // turns it into one of C, so that the entry works on the derived object.
    return NMeta::MakeNestedMember<CPressureRange>(static_cast<CPressureRange C::*>(&CReportType::pressureRange), name);
}

} // namespace

// --- isotherm ---------------------------------------------------------------------

CStr EIsothermEnumLabel(const EIsothermEnum& value)
{
    switch (int32_t(value)) {
    case 0:
        return CStr(8765);
    case 1:
        return CStr(8784);
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr EIsothermReportEnumLabel(const EIsothermReportEnum& value)
{
    // These values index reportFlags, so the six cases and the six array elements must grow
    // together.
    switch (int32_t(value)) {
    case 0:
        return CStr(3567);
    case 1:
        return CStr(3594);
    case 2:
        return CStr(3593);
    case 3:
        return Listed(3594, 3544);
    case 4:
        return Listed(3593, 3544);
    case 5:
        return CStr(3595);
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr EIsothermTabularOptionsLabel(const EIsothermTabularOptions& value)
{
    switch (int32_t(value)) {
    case 0:
        return Listed(3537, 3608);
    case 1:
        return Listed(3537, 8805);
    case 2:
        return CStr(8806);
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr EIsothermVolAdsEnumLabel(const EIsothermVolAdsEnum& value)
{
    // Qualified returns a function, hence the extra call to get the text; Listed has already made
    // that call.
    switch (uint16_t(value)) {
    case 0:
        return CStr(8807);
    case 1:
        return Qualified(3627, 8785)();
    case 2:
        return Qualified(3627, 3609)();
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr CIsothermReportType::EInterPlotTypeLabel(const EInterPlotType& value)
{
    switch (uint16_t(value)) {
    case 0:
        return Listed(3514, 3543);
    case 1:
        return Listed(3514, 3544);
    case 2:
        return CStr(8806);
    default:
        return NMeta::GetUnknownValueText();
    }
}

void RegisterIsothermReportTypeMetaType()
{
    using namespace NMeta;
    using R = CIsothermReportType;
    // Builds the label of a plot from its list of ids: plot({3594, 3544}) reads "{3569} ({3568},
    // {3594}, {3544})".
    auto plot = [](std::vector<int> parts) {
        // {3569} ({3568}, {a}[, {b}])
        LabelFunction inner = Text(3568);
        // Each pass wraps the label built so far, so the ids read in the order they are listed.
        for (int id : parts)
            inner = MakeLabelPair(inner, Text(id));
        return AssignLabelPair(Text(3569), inner);
    };
    RegisterMetaType<R>(
        Text(3402),
        {
            MakeNestedMember<CPlotData>(&R::plotVolume, plot({3580})),
            MakeNestedMember<CPlotData>(&R::plotLinear, plot({3593})),
            MakeNestedMember<CPlotData>(&R::plotLogRelative, plot({3594, 3544})),
            MakeNestedMember<CPlotData>(&R::plotLinearRelative, plot({3593, 3544})),
            MakeNestedMember<CPlotData>(&R::plotFifth, plot({3595})),
            FlagsByEnum<EIsothermTabularOptions>(&R::tabularFlags, Qualified(3569, 3567), &EIsothermTabularOptionsLabel),
            MakeEnumMember<EIsothermVolAdsEnum>(&R::volumeAdsorbed, Qualified(3569, 8804)),
            MakeQuantityMember<double>(&R::quantity, Text(3627)),
            FlagsByEnum<EIsothermEnum>(&R::isothermFlags, Qualified(3569, 3568), &EIsothermEnumLabel),
            FlagsByEnum<EIsothermReportEnum>(&R::reportFlags, Qualified(3465, 3580), &EIsothermReportEnumLabel),
            MakeQuantityMember<double>(&R::secondQuantity, Qualified(3489, 3468)),
            MakeEnumMember<R::EInterPlotType>(&R::interPlot, Qualified(3465, 3576)),
        });
}

// --- Langmuir ---------------------------------------------------------------------

bool CLangmuirReportType::InitReport(const std::vector<const IReportIsotherm*>& list)
{
    // Records of an earlier sample are dropped first, since their pointers may no longer be valid.
    m_records.clear();
    // Null entries are left out, which lets Calculate dereference the front record without a test.
    // If the list starts with a null, the next record that is not null becomes the one fitted.
    for (const IReportIsotherm* record : list)
        if (record)
            m_records.push_back(record);
    // Clears the old results too, so that an area from the previous records cannot be read before
    // Calculate has run.
    surfaceArea.SetValue(0.0);
    monolayerCapacity = 0;
    fittedPoints = 0;
    return !m_records.empty();
}

void CLangmuirReportType::Calculate()
{
    // Reset here as well, because Calculate can be run again after the pressure range changes, and
    // each early return below relies on the area and capacity already being 0.
    surfaceArea.SetValue(0.0);
    monolayerCapacity = 0;
    fittedPoints = 0;
    if (m_records.empty())
        return;
    const IReportIsotherm& data = *m_records.front();
    TDynamicTableBase<CMMPoint, 0> measured;
    // Points and marks are fetched separately and matched by index, so mark i decides about point
    // i.
    data.KeptPoints().FillPoints(measured, 1);
    ShortArray marks;
    data.GetReportMarks(1, ReportId, marks);

    // Least squares of y = P/V against x = P.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    uint32_t n = 0;
    // Stops at the shorter of the two lists, so a point without a mark is not fitted, and an empty
    // mark list leaves nothing to fit.
    for (uint32_t i = 0; i < marks.GetCount() && i < measured.GetCount(); ++i) {
        const CMMPoint& point = measured.ItemAt(uint16_t(i));
        // A mark other than 0 keeps the point out. The volume must be above 0 because it is the
        // divisor below, and the negated comparisons also reject NaN, which a plain "<= 0" test
        // would let through.
        if (marks[i] != 0 || !pressureRange.Contains(point.x) || !(point.x > 0) || !(point.y > 0))
            continue;
        const double y = point.x / point.y;
        sx += point.x;
        sy += y;
        sxx += point.x * point.x;
        sxy += point.x * y;
        ++n;
    }
    // Stored before the checks that follow, so a fit that fails still reports how many points
    // qualified, with an area of 0.
    fittedPoints = uint16_t(n);
    if (n < 2)
        return;
    // This is 0 when all pressures are equal, as no slope exists then. Pressures 100 and 200 give
    // 2 * 50000 - 300 * 300 = 10000.
    const double denominator = n * sxx - sx * sx;
    if (!(denominator > 0))
        return;
    // With volumes 5 and 8 at pressures 100 and 200, P/V is 20 and 25, so the slope is (2 * 7000 -
    // 300 * 45) / 10000 = 0.05 and the capacity below is 20.
    const double slope = (n * sxy - sx * sy) / denominator;
    // A slope of 0 would divide by zero, and a negative one would give a negative capacity.
    if (!(slope > 0))
        return;
    // In the Langmuir form P/V = P/Vm + 1/(K Vm) the slope is 1/Vm, so the intercept is not
    // needed.
    monolayerCapacity = 1.0 / slope;
    // The capacity is in cm3 STP/g and the area in m2/g, so the divisor must be adapted if the
    // unit of any factor changes.
    surfaceArea.SetValue(data.CrossSectionalArea() * CBETCalculation::Avogadro * monolayerCapacity / 2.2414e22);
}

void RegisterLangmuirReportTypeMetaType()
{
    using namespace NMeta;
    using R = CLangmuirReportType;
    // Only options are described; the computed area, capacity and point count have no entries.
    RegisterMetaType<R>(
        Text(3404),
        {
            MakeNestedMember<CPlotData>(&R::plot, Qualified(3569, 3568)),
            MakeFlagMember<unsigned short>(&R::plotFlag, Text(3567)),
            MakeFlagMember<short>(&R::secondFlag, Text(3568)),
            MakeFlagMember<short>(&R::thirdFlag, Text(3580)),
            MakeNestedMember<CPlotData>(&R::secondPlot, Qualified(3569, 3523)),
            MakeRowTableMember<CPressureData, CPressureTableBase>(&R::pressureTable, Qualified(3576, 3466)),
            RangeMember<R>(Qualified(3514, 3566)),
            MakeQuantityMember<double>(&R::lowPressure, Qualified(8769, 3549)),
            MakeQuantityMember<double>(&R::highPressure, Qualified(8769, 3550)),
            MakeFlagMember<short>(&R::tableFlag, Text(3576)),
        });
}

// --- Temkin -----------------------------------------------------------------------

void RegisterTemkinReportTypeMetaType()
{
    using namespace NMeta;
    using R = CTemkinReportType;
    // Texts 3610 to 3612 label plain numbers here, while the Freundlich options use them for
    // on/off flags.
    RegisterMetaType<R>(Text(3414),
                        {
                            MakeFlagMember<short>(&R::firstFlag, Qualified(8808, 3460)),
                            MakeQuantityMember<double>(&R::firstValue, Text(8808)),
                            MakeFlagMember<short>(&R::secondFlag, Qualified(8809, 3460)),
                            MakeQuantityMember<double>(&R::secondValue, Text(8809)),
                            MakeFlagMember<short>(&R::tableFlag, Text(3567)),
                            MakeFlagMember<short>(&R::plotFlag, Text(3568)),
                            MakeNestedMember<CPlotData>(&R::plot, Qualified(3569, 3568)),
                            MakeFlagMember<short>(&R::thirdFlag, Text(3580)),
                            MakeNestedMember<CPlotData>(&R::secondPlot, Qualified(3569, 3523)),
                            MakeShortMember(&R::firstNumber, Qualified(3552, 3610)),
                            MakeShortMember(&R::secondNumber, Qualified(3552, 3611)),
                            MakeShortMember(&R::thirdNumber, Qualified(3552, 3612)),
                            RangeMember<R>(Qualified(3566, 3514)),
                        });
}

// --- t-plot -----------------------------------------------------------------------

CStr TPlotEnumLabel(const TPlotEnum& value)
{
    // The value is the index into the values array of CTPlotReportType. Texts 3549 and 3550 are
    // the ones that tell lower from upper limits in the Dubinin options.
    switch (int32_t(value)) {
    case 0:
        return Listed(8782, 3549);
    case 1:
        return Listed(8782, 3550);
    case 2:
        return Listed(3592, 3627);
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr TPlotTotAreaEnumLabel(const TPlotTotAreaEnum& value)
{
    // Value 2 is built from the same two texts, 3627 and 3460, that label the area member, though
    // joined by a comma instead of brackets.
    switch (uint16_t(value)) {
    case 0:
        return Listed(3627, 8785);
    case 1:
        return Listed(3627, 8787);
    case 2:
        return Listed(3627, 3460);
    default:
        return NMeta::GetUnknownValueText();
    }
}

void RegisterTPlotReportTypeMetaType()
{
    using namespace NMeta;
    using R = CTPlotReportType;
    // The list is fixed at registration, so all six thickness equations have an entry whichever
    // one the equation member selects.
    RegisterMetaType<R>(
        Text(3405),
        {
            MakeEnumMember<CThicknessFunction::EType>(&R::equation, Text(8776)),
            MakeNestedMember<HalseyEquation>(&R::halsey, Text(8770)),
            MakeNestedMember<HarkinsEquation>(&R::harkins, Text(8771)),
            MakeNestedMember<CPlotData>(&R::plot, Qualified(3569, 3568)),
            MakeFixedArrayMember(&R::values, Text(3475), DoubleValueVisit(), EnumIndexLabel<TPlotEnum>(&TPlotEnumLabel)),
            MakeFlagMember<short>(&R::tableFlag, Text(3567)),
            MakeFlagMember<short>(&R::plotFlag, Text(3568)),
            MakeNestedMember<CCarbonEquation>(&R::carbon, Text(8772)),
            RangeMember<R>(Qualified(3566, 3514)),
            MakeNestedMember<BroekhoffDeBoerEquation>(&R::broekhoffDeBoer, Text(8773)),
            MakeNestedMember<UserDefinedEquation>(&R::userDefined, Text(3615)),
            MakeNestedMember<KrukJaroniecSayariEquation>(&R::krukJaroniecSayari, Text(8774)),
            MakeEnumMember<TPlotTotAreaEnum>(&R::totalArea, Qualified(3627, 3465)),
            MakeQuantityMember<double>(&R::area, Qualified(3627, 3460)),
        });
}
