/*
 * Turns the numeric codes of the HK report into label texts and registers the descriptions of its
 * columns, plots, parameter records and report type. The label functions switch on the underlying
 * integer because the enums declare no enumerators, and a code without a case gives the
 * unknown-value text. The registration functions bind members to text ids, and pass two of the
 * label functions along to name array positions.
 */
#include "reportdescriptions/HKReportType.h"

namespace {

NMeta::LabelFunction HKText(int id) { return NMeta::LabelFunctionFromTextId(id); }
// Returns a label function, not a text. Code that needs a CStr calls the result at once, while the
// registrations below pass it on uncalled.
NMeta::LabelFunction HKQualified(int a, int b) { return NMeta::AssignLabelPair(HKText(a), HKText(b)); }
// {3525} ({3581}, {3584})
CStr HKFitLabel()
{
    return NMeta::AssignLabelPair(HKText(3525), NMeta::MakeLabelPair(HKText(3581), HKText(3584)))();
}
// {8777} ({3581})
CStr HKDistributionLabel() { return HKQualified(8777, 3581)(); }

} // namespace

// The two shared labels sit at different codes in each enum: the fit label is column 5, overlay 2,
// plot 0 and report 1, and the distribution label is the code after it each time. A code must
// therefore not be carried from one enum to another.
CStr HKColumnEnumLabel(const HKColumnEnum& value)
{
    switch (uint16_t(value)) {
    case 0:
        return CStr(3590);
    case 1:
        return HKQualified(3514, 3543)();
    case 2:
        return HKQualified(3514, 3544)();
    case 3:
        return CStr(8804);
    case 4:
        return HKQualified(3557, 3581)();
    case 5:
        return HKFitLabel();
    case 6:
        return HKDistributionLabel();
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr HKOverlayEnumLabel(const HKOverlayEnum& value)
{
    // Codes 4 to 6 use the same text ids as pore models 0 to 2 in CHKCalc::EPoreModelLabel, so a
    // changed id belongs in both switches.
    switch (int32_t(value)) {
    case 0:
        return CStr(3590);
    case 1:
        return CStr(3434);
    case 2:
        return HKFitLabel();
    case 3:
        return HKDistributionLabel();
    case 4:
        return CStr(3623);
    case 5:
        return CStr(3624);
    case 6:
        return CStr(3625);
    case 7:
        return CStr(3598);
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr HKPlotEnumLabel(const HKPlotEnum& value)
{
    switch (int32_t(value)) {
    case 0:
        return HKFitLabel();
    case 1:
        return HKDistributionLabel();
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr HKReportEnumLabel(const HKReportEnum& value)
{
    // These codes are also the positions in CHKReportType::reportFlags, whose four elements match
    // cases 0 to 3. A new flag needs a larger array and a new case together.
    switch (uint16_t(value)) {
    case 0:
        return CStr(3567);
    case 1:
        return HKFitLabel();
    case 2:
        return HKDistributionLabel();
    case 3:
        return CStr(3578);
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr EHK_IPSelectionsLabel(const EHK_IPSelections& value)
{
    switch (uint16_t(value)) {
    case 0:
        return CStr(3461);
    // Text 3460 also qualifies the label of ipValue in the report type's description, which ties
    // that number to this selection.
    case 1:
        return CStr(3460);
    default:
        return NMeta::GetUnknownValueText();
    }
}

CStr CHKCalc::EPoreModelLabel(const EPoreModel& value)
{
    switch (int32_t(value)) {
    case 0:
        return CStr(3623);
    case 1:
        return CStr(3624);
    case 2:
        return CStr(3625);
    default:
        return NMeta::GetUnknownValueText();
    }
}

void RegisterHKColumnEnumArrayMetaType()
{
    using namespace NMeta;
    using A = CColumnArray<HKColumnEnum, 6>;
    // The length 6 is part of the type, so this describes exactly the base class of HKColumnArray;
    // an array of another length would need its own registration.
    RegisterMetaType<A>(EmptyLabel(), {MakeFixedArrayMember(&A::columns, HKText(3589),
                                                            EnumValueVisit<HKColumnEnum>({}), OneBasedIndexLabel())});
}

void RegisterHKColumnArrayMetaType()
{
    using namespace NMeta;
    // HKColumnArray adds no members, so its description is the base part alone.
    RegisterMetaType<HKColumnArray>(
        EmptyLabel(), {MakeBasePartMember<HKColumnArray, CColumnArray<HKColumnEnum, 6>>(EmptyLabel())});
}

void RegisterHKPlotDataMetaType()
{
    using namespace NMeta;
    RegisterMetaType<HKPlotData>(EmptyLabel(),
                                 {
                                     MakeBasePartMember<HKPlotData, CPlotData>(EmptyLabel()),
                                     MakeEnumMember<HKOverlayEnum>(&HKPlotData::overlay, HKQualified(3597, 3465)),
                                     MakeEnumMember<HKOverlayEnum>(&HKPlotData::secondOverlay, HKText(3465)),
                                 });
}

void RegisterPhysParameterMetaType()
{
    using namespace NMeta;
    // The five values lie in the record's base part, one after the other.
    auto value = [](int i) {
        // A pointer to member cannot name a single array element, so the place is given as a
        // function that computes the address from the object: value(2) yields &values[2]. The
        // index is captured by value because the function outlives this call. The cast from void
        // requires that the object passed in really is a CPhysParameter, and i must stay within 0
        // to 4.
        SPlace place(0u);
        place.reach = [i](const void* object) -> const void* {
            return &static_cast<const CPhysParameter*>(object)->values[i];
        };
        return place;
    };
    RegisterMetaType<CPhysParameter>(EmptyLabel(),
                                     {
                                         MakeTextMember(&CPhysParameter::Name, HKText(3464)),
                                         MakeMemberAt(value(0), DoubleValueVisit(), HKText(3527)),
                                         MakeMemberAt(value(1), DoubleValueVisit(), HKQualified(3527, 8812)),
                                         MakeMemberAt(value(2), DoubleValueVisit(), HKText(3463)),
                                         MakeMemberAt(value(3), DoubleValueVisit(), HKText(8813)),
                                         MakeMemberAt(value(4), DoubleValueVisit(), HKText(8814)),
                                     });
}

void RegisterHKReportTypeMetaType()
{
    using namespace NMeta;
    using R = CHKReportType;
    // The flags and plots are labelled by position through the enum label functions, not by
    // number. pressureRange is declared in CReportType, so its address has the type of a pointer
    // to a base member; the static_cast turns it into a pointer to a member of R, which template
    // deduction would not do by itself.
    RegisterMetaType<R>(
        EmptyLabel(),
        {
            MakeFixedArrayMember(&R::reportFlags, HKText(3564),
                                 IntegerValueVisit<short>(std::function<CStr(const short&)>(ShortFlagLabel)),
                                 EnumIndexLabel<HKReportEnum>(&HKReportEnumLabel)),
            MakeEnumMember<EHK_IPSelections>(&R::ipSelection, HKText(8810)),
            MakeDoubleMember(&R::ipValue, HKQualified(8810, 3460)),
            MakeEnumMember<CHKCalc::EPoreModel>(&R::poreModel, HKQualified(3614, 3581)),
            MakeFlagMember<short>(&R::surfaceAreaFlag, HKQualified(3592, 8811)),
            MakePointerMember<CPhysParameter, const CPhysParameter*>(&R::physParameters, HKText(3468)),
            MakeNestedMember<HKColumnArray>(&R::columns, HKText(3589)),
            MakeFixedArrayMember(&R::plots, HKText(3559), ObjectVisit<HKPlotData>(),
                                 EnumIndexLabel<HKPlotEnum>(&HKPlotEnumLabel)),
            MakeNestedMember<CPressureRange>(static_cast<CPressureRange R::*>(&CReportType::pressureRange),
                                             HKQualified(3566, 3514)),
            MakeFlagMember<short>(&R::lastFlag, HKText(3555)),
        });
}
