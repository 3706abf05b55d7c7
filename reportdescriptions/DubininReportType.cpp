/*
 * Turns Dubinin enumeration values into text and registers the descriptions of the report options
 * and their parts. The small helpers build label functions from text ids: the label switches call
 * the result at once to get a string, while the registration hands the functions over uncalled.
 * The parts, a plot record and a column list, are registered before the options that nest them.
 */
#include "reportdescriptions/DubininReportType.h"

namespace {

using NMeta::LabelFunction;

LabelFunction DubText(int id) { return NMeta::LabelFunctionFromTextId(id); }
// Reads "{a} ({b})", while DubPair reads "{a}, {b}". The parameters are taken by value, so moving
// them on does not touch the caller's functions.
LabelFunction DubQualified(LabelFunction a, LabelFunction b) { return NMeta::AssignLabelPair(std::move(a), std::move(b)); }
LabelFunction DubQualified(int a, int b) { return DubQualified(DubText(a), DubText(b)); }
LabelFunction DubPair(int a, int b) { return NMeta::MakeLabelPair(DubText(a), DubText(b)); }

} // namespace

CStr EDUBColumnEnumLabel(const EDUBColumnEnum& value)
{
    // The trailing call on the qualified cases runs the label function just built. Value 4, for
    // example, gives text 8804 with text 3593 in brackets, and value 8 falls through to the
    // unknown text.
    switch (uint16_t(value)) {
    case 0: return CStr(3590);
    case 1: return DubQualified(3514, 3543)();
    case 2: return DubQualified(3514, 3544)();
    case 3: return CStr(8804);
    case 4: return DubQualified(8804, 3593)();
    case 5: return CStr(8820);
    case 6: return DubQualified(8777, 3581)();
    case 7: return CStr(8821);
    default: return NMeta::GetUnknownValueText();
    }
}

CStr EDUBFlagEnumLabel(const EDUBFlagEnum& value)
{
    switch (int32_t(value)) {
    case 0: return CStr(8789);
    case 1: return CStr(8790);
    case 2: return DubQualified(8789, 3637)();
    default: return NMeta::GetUnknownValueText();
    }
}

CStr EDUBReportEnumLabel(const EDUBReportEnum& value)
{
    switch (int32_t(value)) {
    case 0: return CStr(3567);
    case 1: return DubQualified(3580, 3579)();
    case 2: return DubQualified(8815, 3581)();
    case 3: return CStr(3578);
    default: return NMeta::GetUnknownValueText();
    }
}

CStr EDUBDoubleEnumLabel(const EDUBDoubleEnum& value)
{
    // The enumeration indexes the one-element values array, so 0 is the only value with a name.
    return int32_t(value) == 0 ? CStr(3638) : NMeta::GetUnknownValueText();
}

void RegisterDubininMetaTypes()
{
    using namespace NMeta;
    RegisterMetaType<CDubXIsoPlotData>(EmptyLabel(),
                                       {MakeBasePartMember<CDubXIsoPlotData, CPlotData>(EmptyLabel())});
    using A = CColumnArray<EDUBColumnEnum, 6>;
    // The element member is declared in the array template, so the description belongs to that
    // type; CDUBColumnArray then reaches it as its base part.
    RegisterMetaType<A>(EmptyLabel(), {MakeFixedArrayMember(&A::columns, DubText(3589),
                                                            EnumValueVisit<EDUBColumnEnum>({}), OneBasedIndexLabel())});
    RegisterMetaType<CDUBColumnArray>(EmptyLabel(), {MakeBasePartMember<CDUBColumnArray, A>(EmptyLabel())});

    using R = CDubininReportType;
    const auto flag = IntegerValueVisit<short>(std::function<CStr(const short&)>(ShortFlagLabel));
    // Nests one label in the other: bound 3549 with branch 8790 reads "{3514} ({3549}, {8790})".
    // The branch id must be the text that EDUBFlagEnumLabel gives for the digit in the member's
    // name, 8790 for 1 and 8789 for 0.
    auto limit = [](double R::*member, int bound, int branch) {
        return MakeDoubleMember(member, DubQualified(DubText(3514), DubPair(bound, branch)));
    };
    RegisterMetaType<R>(
        EmptyLabel(),
        {
            MakeFixedArrayMember(&R::flags, DubText(3561), flag, EnumIndexLabel<EDUBFlagEnum>(&EDUBFlagEnumLabel)),
            MakeFixedArrayMember(&R::reportFlags, DubText(3564), flag,
                                 EnumIndexLabel<EDUBReportEnum>(&EDUBReportEnumLabel)),
            MakeFixedArrayMember(&R::values, DubText(3475), DoubleValueVisit(),
                                 EnumIndexLabel<EDUBDoubleEnum>(&EDUBDoubleEnumLabel)),
            MakeNestedMember<CDubXIsoPlotData>(&R::plot2, DubQualified(DubText(3569), DubPair(8815, 3581))),
            MakeNestedMember<CPlotData>(&R::plot1, DubQualified(DubText(3569), DubPair(3580, 3579))),
            limit(&R::lowerLimit1, 3549, 8790),
            limit(&R::upperLimit1, 3550, 8790),
            limit(&R::lowerLimit0, 3549, 8789),
            limit(&R::upperLimit0, 3550, 8789),
            MakeNestedMember<CDUBColumnArray>(&R::columns, DubText(3589)),
            MakeNestedMember<AdsParameters>(&R::adsorbate, DubText(3468)),
            MakeNestedMember<CPressureRange>(static_cast<CPressureRange R::*>(&CReportType::pressureRange),
                                             DubQualified(3566, 3514)),
        });
}
