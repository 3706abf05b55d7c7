/*
 * Names the summary items, finds their flags by number and describes the summary report and its
 * pass/fail criteria for the value tree. The item number ties it together: the same number selects
 * a name, a flag member and a place in an availability group. The names serve both as labels of
 * the flags and as the text of the item that a criterion refers to. Availability is process-wide
 * state in two tables, which have to be filled before a report applies them, since a later change
 * does not reach flags already written.
 */
#include "reportdescriptions/SummaryReportType.h"

namespace {

using NMeta::LabelFunction;

// These helpers build label functions, not finished texts; a label function has to be called to
// give its CStr, as PassFailTypeLabel does.
LabelFunction SumText(int id) { return NMeta::LabelFunctionFromTextId(id); }
// [a, b]
LabelFunction SumPair(LabelFunction a, LabelFunction b) { return NMeta::MakeLabelPair(std::move(a), std::move(b)); }
// The overloads taking ids save wrapping each one: SumPair(8785, 8794) gives [text 8785, text
// 8794].
LabelFunction SumPair(int a, int b) { return SumPair(SumText(a), SumText(b)); }
// a (b)
LabelFunction SumQualified(LabelFunction a, LabelFunction b)
{
    return NMeta::AssignLabelPair(std::move(a), std::move(b));
}
LabelFunction SumQualified(int a, LabelFunction b) { return SumQualified(SumText(a), std::move(b)); }
LabelFunction SumQualified(int a, int b) { return SumQualified(SumText(a), SumText(b)); }
LabelFunction SumTriple(int a, int b, int c) { return NMeta::MakeLabelTriple(SumText(a), SumText(b), SumText(c)); }

// The heads of the item names: 3627, [3525, 3581], [3642, 3581].
LabelFunction SumValue(LabelFunction what) { return SumQualified(3627, std::move(what)); }
// The head is itself a pair, so names nest: item 7 becomes [3525, 3581] ([8786, 8765, 3604]).
LabelFunction SumPerMass(LabelFunction what) { return SumQualified(SumPair(3525, 3581), std::move(what)); }
LabelFunction SumPoreSize(LabelFunction what) { return SumQualified(SumPair(3642, 3581), std::move(what)); }

// Entry g belongs to group g of ApplyItemAvailability. With both tables at their initial 0,
// applying them switches every grouped item off.
int16_t gAvailabilityA[SummaryAvailabilityGroups] = {};
int16_t gAvailabilityB[SummaryAvailabilityGroups] = {};

} // namespace

// Hands out the first of SummaryAvailabilityGroups entries without a range check, so callers must
// index 0 to 8. The arrays are shared by all reports and stay valid for the whole run.
int16_t* SummaryAvailabilityA() { return gAvailabilityA; }
int16_t* SummaryAvailabilityB() { return gAvailabilityB; }

// The case numbers must agree with the table in ItemFlagMember and with the availability groups,
// because a flag is labelled by passing its item number here. Item 13, for example, reads [3642,
// 3581] ([8786, 8765, 3591]).
LabelFunction SummaryItemName(const uint16_t& item)
{
    switch (item) {
    case 0: return SumValue(SumPair(8785, 8794));
    case 1: return SumValue(SumPair(8785, 8795));
    case 2: return SumValue(SumText(8787));
    case 3: return SumValue(SumPair(8788, 8798));
    case 4: return SumValue(SumPair(8788, 3603));
    // Items 5 and 6 differ in one part, 8765 against 8784. The same switch separates 7 from 8, 10
    // from 11, 13 from 14, and the pairs from 25 to 30.
    case 5: return SumValue(SumTriple(8786, 8765, 3584));
    case 6: return SumValue(SumTriple(8786, 8784, 3584));
    case 7: return SumPerMass(SumTriple(8786, 8765, 3604));
    case 8: return SumPerMass(SumTriple(8786, 8784, 3604));
    case 9: return SumPerMass(SumPair(8788, 8798));
    case 10: return SumPerMass(SumTriple(8786, 8765, 3584));
    case 11: return SumPerMass(SumTriple(8786, 8784, 3584));
    case 12: return SumPoreSize(SumText(3591));
    case 13: return SumPoreSize(SumTriple(8786, 8765, 3591));
    case 14: return SumPoreSize(SumTriple(8786, 8784, 3591));
    case 15: return SumText(8796);
    case 16: return SumValue(SumPair(8789, 8798));
    case 17: return SumPerMass(SumPair(8789, 8798));
    case 18: return SumValue(SumPair(8790, 8798));
    case 19: return SumQualified(8797, 8789);
    case 20: return SumValue(SumPair(8792, 3584));
    case 21: return SumPerMass(SumPair(8792, 3584));
    case 22: return SumQualified(SumPair(3605, 3581), SumText(8792));
    case 23: return SumPerMass(SumPair(8793, 3550));
    case 24: return SumQualified(SumPair(3557, 3581), SumPair(8793, 3606));
    // Items 25 to 30 repeat the names of 5, 6, 10, 11, 13 and 14 with text 8791 in place of 8786.
    case 25: return SumValue(SumTriple(8791, 8765, 3584));
    case 26: return SumValue(SumTriple(8791, 8784, 3584));
    case 27: return SumPerMass(SumTriple(8791, 8765, 3584));
    case 28: return SumPerMass(SumTriple(8791, 8784, 3584));
    case 29: return SumPoreSize(SumTriple(8791, 8765, 3591));
    case 30: return SumPoreSize(SumTriple(8791, 8784, 3591));
    default: return SumText(3433);
    }
}

// EPassFailType has no named values and is stored as uint16_t, so the cast keeps the number
// unchanged. A criterion with an item above 30 therefore shows text 3433 and does not fail.
CStr PassFailTypeLabel(const CSummaryPassFail::EPassFailType& value)
{
    return SummaryItemName(uint16_t(value))();
}

// Gives a pointer to member, so one table serves both access to a live report and the
// registration, which has no object. It is null outside 0 to 30.
short CSummaryReportType::*CSummaryReportType::ItemFlagMember(int item)
{
    using R = CSummaryReportType;
    // A table is needed because the fields are not declared in item order: item25 and item26, for
    // instance, stand between item6 and item7, so the number cannot be used as an offset from
    // item0.
    static short R::*const members[ItemCount] = {
        &R::item0,  &R::item1,  &R::item2,  &R::item3,  &R::item4,  &R::item5,  &R::item6,  &R::item7,
        &R::item8,  &R::item9,  &R::item10, &R::item11, &R::item12, &R::item13, &R::item14, &R::item15,
        &R::item16, &R::item17, &R::item18, &R::item19, &R::item20, &R::item21, &R::item22, &R::item23,
        &R::item24, &R::item25, &R::item26, &R::item27, &R::item28, &R::item29, &R::item30};
    return item >= 0 && item < ItemCount ? members[item] : nullptr;
}

// An unknown item gets a reference to a dummy shared by all reports, so callers can read or write
// without a check. Setting ItemFlag(31) to 1 has no lasting effect, as the next such call clears
// the dummy and gives 0.
short& CSummaryReportType::ItemFlag(int item)
{
    static short none = 0;
    short CSummaryReportType::*member = ItemFlagMember(item);
    if (!member) {
        none = 0;
        return none;
    }
    return this->*member;
}

// Overwrites the flags of the 20 grouped items in both directions, so earlier choices for them are
// lost. Items 0, 7, 8, 12, 15 and 25 to 30 are in no group and keep their flags.
void CSummaryReportType::ApplyItemAvailability()
{
    // The items of each availability group, in group order.
    static const std::vector<int> groups[SummaryAvailabilityGroups] = {
        {1}, {2}, {3, 4, 9}, {5, 10, 13}, {6, 11, 14}, {23, 24}, {18, 19}, {16, 17}, {20, 21, 22}};
    for (int g = 0; g < SummaryAvailabilityGroups; ++g) {
        // Any non-zero switch counts as set, but the flag written is exactly 1 or 0. With A[2] = 1
        // and B[2] = 1 items 3, 4 and 9 go on; with B[2] = 0 all three go off.
        const short on = gAvailabilityA[g] != 0 && gAvailabilityB[g] != 0 ? 1 : 0;
        for (int item : groups[g])
            ItemFlag(item) = on;
    }
}

// In the described tree value 0 stands before item 8, value 1 after item 8 and value 2 after item
// 0, so the selector does not follow the order shown.
void CSummaryReportType::SetRangeValue(uint16_t selector, double value)
{
    switch (selector) {
    case 0: rangeValue0 = savedRangeValue0 = value; break;
    case 1: rangeValue1 = savedRangeValue1 = value; break;
    case 2: rangeValue2 = savedRangeValue2 = value; break;
    default: break;
    }
}

void CSummaryReportType::ResetRangeValue() { rangeValue2 = savedRangeValue2 = 0.0; }

// The selector is a signed int here, so a negative one also ends in 0.0. The result alone does not
// tell an unknown selector from a stored zero.
double CSummaryReportType::GetRangeValue(int selector) const
{
    return selector == 0 ? rangeValue0 : selector == 1 ? rangeValue1 : selector == 2 ? rangeValue2 : 0.0;
}

// Matches the live value as long as changes go through SetRangeValue or ResetRangeValue; the
// members are public, and a direct write to a range value leaves its copy behind.
double CSummaryReportType::GetSavedRangeValue(int selector) const
{
    return selector == 0 ? savedRangeValue0 : selector == 1 ? savedRangeValue1 : selector == 2 ? savedRangeValue2 : 0.0;
}

// The order of the entries is the order in the tree, not that of the fields. The item member shows
// its name through TEnumLabel, which leads to PassFailTypeLabel.
void RegisterSummaryPassFailMetaType()
{
    using namespace NMeta;
    using P = CSummaryPassFail;
    RegisterMetaType<P>(SumText(8783),
                        {
                            MakeFlagMember<short>(&P::checkFlag, SumText(3601)),
                            MakeEnumMember<P::EPassFailType>(&P::item, SumText(3465)),
                            MakeFlagMember<short>(&P::side1Flag, SumText(3599)),
                            MakeFlagMember<short>(&P::side2Flag, SumText(3600)),
                            MakeDoubleMember(&P::firstValue, SumQualified(SumText(3514), SumPair(3543, 8765))),
                            MakeDoubleMember(&P::secondValue, SumQualified(SumText(3514), SumPair(3543, 8784))),
                            MakeQuantityMember<double>(&P::side1Limit, SumQualified(3451, 3599)),
                            MakeQuantityMember<double>(&P::side2Limit, SumQualified(3451, 3600)),
                            MakeTextMember(&P::side2Text, SumQualified(3602, 3600)),
                            MakeTextMember(&P::side1Text, SumQualified(3602, 3599)),
                        });
}

void RegisterSummaryReportTypeMetaType()
{
    using namespace NMeta;
    using R = CSummaryReportType;
    // Flag and name come from the same number, so they cannot drift apart here. Numbers must stay
    // within 0 to 30, since ItemFlagMember returns null for others.
    auto item = [](int v) { return MakeFlagMember<short>(R::ItemFlagMember(v), SummaryItemName(uint16_t(v))); };
    auto range = [](double R::*member, LabelFunction what) {
        return MakeDoubleMember(member, SumQualified(SumText(3514), std::move(what)));
    };
    // The entries are collected step by step because the range values and options sit between the
    // item flags. Each of the 31 items is added once, and moving a push changes the order of the
    // tree.
    std::vector<SMemberEntry> entries{
        MakeHiddenMember(SPlace(&R::hiddenWord)),
        item(0),
        range(&R::rangeValue2, SumPair(8785, 8794)),
    };
    for (int v = 1; v <= 7; ++v)
        entries.push_back(item(v));
    // Each range value carries the same inner name as the item flag next to it: this one that of
    // item 7, the next one that of item 8.
    entries.push_back(range(&R::rangeValue0, SumTriple(8786, 8765, 3604)));
    entries.push_back(item(8));
    entries.push_back(range(&R::rangeValue1, SumTriple(8786, 8784, 3604)));
    for (int v = 9; v <= 14; ++v)
        entries.push_back(item(v));
    entries.push_back(MakeFlagMember<short>(&R::option8799, SumText(8799)));
    entries.push_back(MakeFlagMember<short>(&R::option8800, SumText(8800)));
    entries.push_back(MakeFlagMember<short>(&R::option8801, SumText(8801)));
    entries.push_back(MakeFlagMember<short>(&R::option3620A, SumQualified(SumPair(3607, 3581), SumText(3620))));
    entries.push_back(MakeFlagMember<short>(&R::option3620B, SumQualified(8803, 3620)));
    for (int v : {15, 23, 24, 18, 19, 16, 17, 20, 21, 22})
        entries.push_back(item(v));
    // Labels count from 1, so criteria[0] appears as number 1 and criteria[3] as number 4.
    entries.push_back(MakeFixedArrayMember(&R::criteria, SumText(8783), ObjectVisit<CSummaryPassFail>(),
                                           OneBasedIndexLabel()));
    for (int v = 25; v <= 30; ++v)
        entries.push_back(item(v));
    entries.push_back(MakeFlagMember<short>(&R::option8802, SumQualified(SumPair(3607, 3581), SumText(8802))));
    RegisterMetaType<R>(SumText(3400), entries);
}
