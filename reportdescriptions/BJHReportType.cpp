/*
 * Names the values of the BJH enumerations and describes the BJH column list, plot record and
 * report options to the meta system. The label functions look up text ids and put them together
 * through a few local helpers, with values outside the known range giving the unknown-value text.
 * The registration uses these labels for array positions, and its adsorption and desorption types
 * both build on one shared description of the options.
 */
#include "reportdescriptions/BJHReportType.h"

namespace {

using NMeta::LabelFunction;

LabelFunction BJHText(int id) { return NMeta::LabelFunctionFromTextId(id); }
LabelFunction BJHQualified(LabelFunction a, LabelFunction b) { return NMeta::AssignLabelPair(std::move(a), std::move(b)); }
LabelFunction BJHQualified(int a, int b) { return BJHQualified(BJHText(a), BJHText(b)); }
// a ([3581, b])
CStr BJHPerMass(int a, int b) { return BJHQualified(BJHText(a), NMeta::MakeLabelPair(BJHText(3581), BJHText(b)))(); }
// BJHPerMass and BJHQ return finished text, whereas BJHQualified returns a label function that can
// still be nested or registered.
CStr BJHQ(int a, int b) { return BJHQualified(a, b)(); }

// The six plots, in BJHPlotEnum order.
CStr BJHPlotName(int plot)
{
    // This order is shared: BJHPlotEnumLabel uses it directly and BJHReportEnumLabel with an
    // offset of one, so moving a case renames entries in both.
    switch (plot) {
    case 0: return BJHPerMass(3525, 3584);
    case 1: return BJHQ(8777, 3581);
    case 2: return BJHQ(8778, 3581);
    case 3: return BJHPerMass(3585, 3584);
    case 4: return BJHQ(8779, 3581);
    case 5: return BJHQ(8780, 3581);
    default: return NMeta::GetUnknownValueText();
    }
}

} // namespace

// The numbering differs from BJHPlotDataEnum, so a value must not be carried across: 3525 with
// 3581 and 3584 is column 3 but plot data 2.
CStr BJHColumnEnumLabel(const BJHColumnEnum& value)
{
    switch (uint16_t(value)) {
    case 0: return CStr(3590);
    case 1: return BJHPerMass(3642, 3591);
    case 2: return BJHPerMass(3525, 3532);
    case 3: return BJHPerMass(3525, 3584);
    case 4: return BJHQ(8777, 3581);
    case 5: return BJHQ(8778, 3581);
    case 6: return BJHPerMass(3585, 3532);
    case 7: return BJHPerMass(3585, 3584);
    case 8: return BJHQ(8779, 3581);
    case 9: return BJHQ(8780, 3581);
    case 10: return BJHQ(3514, 3543);
    case 11: return BJHQ(3642, 3536);
    default: return NMeta::GetUnknownValueText();
    }
}

// Values 2 to 7 carry the same names as plots 0 to 5 in BJHPlotName, written out again here, so a
// change to one list needs the same change in the other.
CStr BJHPlotDataEnumLabel(const BJHPlotDataEnum& value)
{
    switch (uint16_t(value)) {
    case 0: return CStr(3590);
    case 1: return CStr(3434);
    case 2: return BJHPerMass(3525, 3584);
    case 3: return BJHQ(8777, 3581);
    case 4: return BJHQ(8778, 3581);
    case 5: return BJHPerMass(3585, 3584);
    case 6: return BJHQ(8779, 3581);
    case 7: return BJHQ(8780, 3581);
    case 8: return CStr(3598);
    default: return NMeta::GetUnknownValueText();
    }
}

CStr BJHPlotEnumLabel(const BJHPlotEnum& value) { return BJHPlotName(int32_t(value)); }

CStr BJHReportEnumLabel(const BJHReportEnum& value)
{
    const uint16_t v = uint16_t(value);
    if (v == 0)
        return CStr(3567);
    // The six plots sit between the table at 0 and the last part at 7, hence the shift by one:
    // value 4 is plot 3, named 3585 (3581, 3584). The eight values match the eight slots of
    // reportFlags.
    if (v >= 1 && v <= 6)
        return BJHPlotName(v - 1);
    if (v == 7)
        return CStr(3578);
    return NMeta::GetUnknownValueText();
}

CStr BJHTabularReportEnumLabel(const BJHTabularReportEnum& value)
{
    switch (uint16_t(value)) {
    case 0: return CStr(3466);
    case 1: return CStr(3438);
    default: return NMeta::GetUnknownValueText();
    }
}

CStr ECumPlotDataEnumLabel(const ECumPlotDataEnum& value)
{
    // Both names share this pair as their head, and only the qualifier differs, 3587 or 3588.
    const LabelFunction head = NMeta::MakeLabelPair(BJHText(3525), BJHText(3584));
    switch (uint16_t(value)) {
    case 0: return BJHQualified(head, BJHText(3587))();
    case 1: return BJHQualified(head, BJHText(3588))();
    default: return NMeta::GetUnknownValueText();
    }
}

CStr CBJHCalc::ECorrectionLabel(const ECorrection& value)
{
    switch (int32_t(value)) {
    case 0: return CStr(3586);
    case 1: return CStr(8774);
    case 2: return CStr(8775);
    default: return NMeta::GetUnknownValueText();
    }
}

// Covers the types declared with the BJH options. The pore rows, the adsorbate array and the
// common report base are described by registration functions of their own.
void RegisterBJHMetaTypes()
{
    using namespace NMeta;
    using A = CColumnArray<BJHColumnEnum, 6>;
    // The six column slots are described on the template base, with positions counted from one.
    RegisterMetaType<A>(EmptyLabel(), {MakeFixedArrayMember(&A::columns, BJHText(3589),
                                                            EnumValueVisit<BJHColumnEnum>({}), OneBasedIndexLabel())});
    // The named column list adds no fields, so its base part is the whole description.
    RegisterMetaType<BJHColumnArray>(EmptyLabel(), {MakeBasePartMember<BJHColumnArray, A>(EmptyLabel())});

    using P = CBJHPlotData;
    // The x axis is stored as a plain uint16_t, so it needs PlotXAxisText passed in to show a name
    // instead of a number. The two BJHPlotDataEnum fields are registered as enum members.
    RegisterMetaType<P>(EmptyLabel(),
                        {
                            MakeBasePartMember<P, CPlotData>(EmptyLabel()),
                            MakeIntegerMember<uint16_t>(&P::xAxis, BJHQualified(3596, 3571),
                                                        IntegerAsEnumLabel<uint16_t>(&PlotXAxisText)),
                            MakeEnumMember<BJHPlotDataEnum>(&P::plotted, BJHQualified(3597, 3465)),
                            MakeEnumMember<BJHPlotDataEnum>(&P::data, BJHText(3465)),
                        });

    using R = CBJHBaseReportType;
    // Builds the same shape of label as BJHPerMass but leaves it uncalled, because the member
    // entries take label functions and not text.
    const auto perMass = [](int a, int b) {
        return BJHQualified(BJHText(a), MakeLabelPair(BJHText(3581), BJHText(b)));
    };
    // All six thickness equation records are listed, whatever the equation field holds. The
    // pressure range is inherited, so its member pointer is cast to R to match the other entries.
    // A field added to the class stays out of this description until it gets an entry here.
    RegisterMetaType<R>(
        EmptyLabel(),
        {
            MakeEnumMember<CThicknessFunction::EType>(&R::equation, BJHText(8776)),
            MakeNestedMember<HalseyEquation>(&R::halsey, BJHText(8770)),
            MakeNestedMember<HarkinsEquation>(&R::harkins, BJHText(8771)),
            MakeNestedMember<CCarbonEquation>(&R::carbon, BJHText(8772)),
            MakeNestedMember<BroekhoffDeBoerEquation>(&R::broekhoffDeBoer, BJHText(8773)),
            MakeNestedMember<UserDefinedEquation>(&R::userDefined, BJHText(3615)),
            MakeNestedMember<KrukJaroniecSayariEquation>(&R::krukJaroniecSayari, BJHText(8774)),
            MakeDoubleMember(&R::lowerBound, perMass(3642, 3549)),
            MakeDoubleMember(&R::upperBound, perMass(3642, 3550)),
            MakeDoubleMember(&R::value3583, BJHQualified(3583, 3581)),
            MakeFixedArrayMember(&R::reportFlags, BJHText(3564),
                                 IntegerValueVisit<short>(std::function<CStr(const short&)>(ShortFlagLabel)),
                                 EnumIndexLabel<BJHReportEnum>(&BJHReportEnumLabel)),
            MakeEnumMember<BJHTabularReportEnum>(&R::tabularKind, BJHText(3567)),
            MakeFlagMember<short>(&R::flag3555, BJHText(3555)),
            MakeEnumMember<CBJHCalc::ECorrection>(&R::correction, BJHText(3592)),
            MakeEnumMember<ECumPlotDataEnum>(&R::cumulativePlot, BJHText(3584)),
            MakeRowTableMember<CFixedPoreData, std::vector<CFixedPoreData>>(&R::poreTable, BJHQualified(3466, 3581)),
            MakeNestedMember<AdsParameters>(&R::adsorbate, BJHText(3468)),
            MakeNestedMember<BJHColumnArray>(&R::columns, BJHText(3589)),
            MakeFixedArrayMember(&R::plots, BJHText(3559), ObjectVisit<CBJHPlotData>(),
                                 EnumIndexLabel<BJHPlotEnum>(&BJHPlotEnumLabel)),
            MakeNestedMember<CPressureRange>(static_cast<CPressureRange R::*>(&CReportType::pressureRange),
                                             BJHQualified(3566, 3514)),
        });
    // Neither report type has fields of its own, so each refers to the shared options as its base
    // part and differs by its type label, 3406 or 3407.
    RegisterMetaType<CBJHAdReportType>(BJHText(3406), {MakeBasePartMember<CBJHAdReportType, R>(EmptyLabel())});
    RegisterMetaType<CBJHDesReportType>(BJHText(3407), {MakeBasePartMember<CBJHDesReportType, R>(EmptyLabel())});
}
