/*
 * Gives the label texts for the codes of the MP method report and registers the descriptions of
 * its columns, plots and report type. Four labels recur in all of the enums, built by MPOne and
 * MPTwo, but under different codes. Codes without a case give the unknown-value text.
 */
#include "reportdescriptions/MPReportType.h"

namespace {

NMeta::LabelFunction MPText(int id) { return NMeta::LabelFunctionFromTextId(id); }
// {a} ({3581})
CStr MPOne(int a) { return NMeta::AssignLabelPair(MPText(a), MPText(3581))(); }
// {a} ({3581}, {b})
CStr MPTwo(int a, int b) { return NMeta::AssignLabelPair(MPText(a), NMeta::MakeLabelPair(MPText(3581), MPText(b)))(); }

} // namespace

CStr MPReportEnumLabel(const MPReportEnum& value)
{
    // The codes are the positions in reportFlags, whose six elements match cases 0 to 5.
    switch (uint16_t(value)) {
    case 0:
        return CStr(3567);
    case 1:
        return MPTwo(3525, 3584);
    case 2:
        return MPOne(8777);
    case 3:
        return MPTwo(3585, 3584);
    case 4:
        return MPOne(8779);
    case 5:
        return CStr(3578);
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr MPPlotEnumLabel(const MPPlotEnum& value)
{
    // Plot i carries the same label as report i + 1 and overlay i + 2: plot 2 matches report 3 and
    // overlay 4. Inserting a code in one enum breaks this correspondence for the codes after it.
    switch (int32_t(value)) {
    case 0:
        return MPTwo(3525, 3584);
    case 1:
        return MPOne(8777);
    case 2:
        return MPTwo(3585, 3584);
    case 3:
        return MPOne(8779);
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr MPOverlayEnumLabel(const MPOverlayEnum& value)
{
    switch (int32_t(value)) {
    case 0:
        return CStr(3590);
    case 1:
        return CStr(3434);
    case 2:
        return MPTwo(3525, 3584);
    case 3:
        return MPOne(8777);
    case 4:
        return MPTwo(3585, 3584);
    case 5:
        return MPOne(8779);
    case 6:
        return CStr(3598);
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr MPColumnEnumLabel(const MPColumnEnum& value)
{
    // The shift is not constant here, because codes 1 and 4 add variants with text 3532. The label
    // of plot 0 is column 2, but that of plot 2 is column 5.
    switch (uint16_t(value)) {
    case 0:
        return CStr(3590);
    case 1:
        return MPTwo(3525, 3532);
    case 2:
        return MPTwo(3525, 3584);
    case 3:
        return MPOne(8777);
    case 4:
        return MPTwo(3585, 3532);
    case 5:
        return MPTwo(3585, 3584);
    case 6:
        return MPOne(8779);
    // Codes 8 and 9 stand behind a gap; closing it would change the label of a column that holds
    // either of them.
    case 8:
        return MPOne(8819);
    case 9:
        return MPTwo(8819, 3591);
    default: // 7 has no text of its own
        return NMeta::GetUnknownValueText();
    }
}

void RegisterMPColumnEnumArrayMetaType()
{
    using namespace NMeta;
    using A = CColumnArray<MPColumnEnum, 6>;
    RegisterMetaType<A>(EmptyLabel(), {MakeFixedArrayMember(&A::columns, MPText(3589),
                                                            EnumValueVisit<MPColumnEnum>({}), OneBasedIndexLabel())});
}

void RegisterMPColumnArrayMetaType()
{
    using namespace NMeta;
    RegisterMetaType<MPColumnArray>(
        EmptyLabel(), {MakeBasePartMember<MPColumnArray, CColumnArray<MPColumnEnum, 6>>(EmptyLabel())});
}

void RegisterMPPlotDataMetaType()
{
    using namespace NMeta;
    // The description lists overlay before secondOverlay, the reverse of their declaration.
    // Members are reached through member pointers, so the layout of the class does not matter
    // here.
    RegisterMetaType<MPPlotData>(
        EmptyLabel(), {
                          MakeBasePartMember<MPPlotData, CPlotData>(EmptyLabel()),
                          MakeEnumMember<MPOverlayEnum>(&MPPlotData::overlay, AssignLabelPair(MPText(3597), MPText(3465))),
                          MakeEnumMember<MPOverlayEnum>(&MPPlotData::secondOverlay, MPText(3465)),
                      });
}

void RegisterMPMethodReportTypeMetaType()
{
    using namespace NMeta;
    using R = CMPMethodReportType;
    // The equation code and both parameter sets are described side by side, whichever equation is
    // selected. The static_cast is needed because pressureRange is a member of the base class,
    // while the other member pointers belong to R.
    RegisterMetaType<R>(
        MPText(3410),
        {
            MakeEnumMember<CThicknessFunction::EType>(&R::equation, MPText(8776)),
            MakeNestedMember<HalseyEquation>(&R::halsey, MPText(8770)),
            MakeNestedMember<HarkinsEquation>(&R::harkins, MPText(8771)),
            MakeFixedArrayMember(&R::reportFlags, MPText(3564),
                                 IntegerValueVisit<short>(std::function<CStr(const short&)>(ShortFlagLabel)),
                                 EnumIndexLabel<MPReportEnum>(&MPReportEnumLabel)),
            MakeNestedMember<MPColumnArray>(&R::columns, MPText(3589)),
            MakeFixedArrayMember(&R::plots, MPText(3559), ObjectVisit<MPPlotData>(),
                                 EnumIndexLabel<MPPlotEnum>(&MPPlotEnumLabel)),
            MakeNestedMember<CPressureRange>(static_cast<CPressureRange R::*>(&CReportType::pressureRange),
                                             AssignLabelPair(MPText(3566), MPText(3514))),
        });
}
