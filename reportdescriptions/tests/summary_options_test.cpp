// The summary, HK physical-parameter, alpha-s and BET option descriptions,
// the target-pressure table's description, and the summary and parameter-set
// operations.

#include "reportdescriptions/tests/DescriptionsTestSupport.h"

#include <cstring>
#include <random>
#include <sstream>

#include "foundation/BinaryIO.h"
#include "reportdescriptions/AlphaSReportType.h"
#include "reportdescriptions/BETReportType.h"
#include "reportdescriptions/HKPhysicalParams.h"
#include "reportdescriptions/SummaryReportType.h"

namespace summary_options_test {

using namespace descriptions_support;

// Taking strings lets the parts be names that are already joined, or literals such as "2"; the
// overload for two ids builds on it.
std::string Q(const std::string& a, const std::string& b) { return a + " (" + b + ")"; }
std::string Q(int a, int b) { return Q(Id(a), Id(b)); }
std::string P(int a, int b) { return Id(a) + ", " + Id(b); }
std::string T(int a, int b, int c) { return Id(a) + ", " + Id(b) + ", " + Id(c); }

// Finds a node by its label, so a test need not know its position in the walk. The result refers
// into the given tree, which has to outlive it, and the first of several equal labels wins.
const NMeta::STypeValue& Member(const NMeta::STypeValue& tree, const std::string& name)
{
    for (const auto& m : tree.members)
        if (U8(m.label) == name)
            return m;
    // Not fatal, since a function that returns a value cannot use the ASSERT macros; the search
    // then needs something to return.
    ADD_FAILURE() << "no member " << name;
    // Static, so that the returned reference stays valid after the function ends.
    static const NMeta::STypeValue none;
    return none;
}

// The item names as the summary report names them, transcribed.
std::string ItemName(int v)
{
    // Three beginnings shared by many names, kept apart so the table below shows only what
    // differs.
    const std::string value = Id(3627), perMass = P(3525, 3581), pore = P(3642, 3581);
    // The position in this table is the item number. Item 7, for example, is perMass with three
    // parts: "{3525}, {3581} ({8786}, {8765}, {3604})".
    const std::string names[31] = {
        Q(value, P(8785, 8794)),       Q(value, P(8785, 8795)),       Q(value, Id(8787)),
        Q(value, P(8788, 8798)),       Q(value, P(8788, 3603)),       Q(value, T(8786, 8765, 3584)),
        Q(value, T(8786, 8784, 3584)), Q(perMass, T(8786, 8765, 3604)), Q(perMass, T(8786, 8784, 3604)),
        Q(perMass, P(8788, 8798)),     Q(perMass, T(8786, 8765, 3584)), Q(perMass, T(8786, 8784, 3584)),
        Q(pore, Id(3591)),             Q(pore, T(8786, 8765, 3591)),   Q(pore, T(8786, 8784, 3591)),
        Id(8796),                      Q(value, P(8789, 8798)),       Q(perMass, P(8789, 8798)),
        Q(value, P(8790, 8798)),       Q(8797, 8789),                 Q(value, P(8792, 3584)),
        Q(perMass, P(8792, 3584)),     Q(P(3605, 3581), Id(8792)),    Q(perMass, P(8793, 3550)),
        Q(P(3557, 3581), P(8793, 3606)), Q(value, T(8791, 8765, 3584)), Q(value, T(8791, 8784, 3584)),
        Q(perMass, T(8791, 8765, 3584)), Q(perMass, T(8791, 8784, 3584)), Q(pore, T(8791, 8765, 3591)),
        Q(pore, T(8791, 8784, 3591))};
    // There is no range check, so callers must stay within 0 to 30; numbers beyond that are tested
    // directly against text 3433.
    return names[v];
}

// The two availability tables outlive a single test, so they are cleared on both sides of each
// one. Otherwise a switch left on by one test would change which items another finds available.
class SummaryOptions : public IdTexts {
protected:
    void SetUp() override
    {
        IdTexts::SetUp();
        // One index serves both tables: entry g of A and entry g of B belong to the same group of
        // items.
        for (int g = 0; g < SummaryAvailabilityGroups; ++g)
            SummaryAvailabilityA()[g] = SummaryAvailabilityB()[g] = 0;
    }
    void TearDown() override
    {
        // Cleared before the base fixture is taken down, in the reverse of the order used by
        // SetUp.
        for (int g = 0; g < SummaryAvailabilityGroups; ++g)
            SummaryAvailabilityA()[g] = SummaryAvailabilityB()[g] = 0;
        IdTexts::TearDown();
    }
};

// The names are compared with the transcribed table over the whole range, then with the fallback
// text just past the end and at the largest 16-bit number.
TEST_F(SummaryOptions, ItemNamesAndTheCriterionLabel)
{
    // SummaryItemName returns a label function and not a text, hence the second pair of
    // parentheses that calls it.
    for (uint16_t v = 0; v <= 30; ++v)
        EXPECT_EQ(U8(SummaryItemName(v)()), ItemName(v)) << v;
    // Compared with the id itself, so this item does not rest on the transcribed table alone.
    EXPECT_EQ(U8(SummaryItemName(15)()), Id(8796));
    EXPECT_EQ(U8(SummaryItemName(31)()), Id(3433));
    EXPECT_EQ(U8(SummaryItemName(0xFFFF)()), Id(3433));
    // A criterion's type uses the same numbering and names as the summary items.
    EXPECT_EQ(U8(PassFailTypeLabel(CSummaryPassFail::EPassFailType(24))), ItemName(24));
}

TEST_F(SummaryOptions, TheWalkHas41NodesInRegistrationOrderAndFourCriteria)
{
    CSummaryReportType summary;
    // Set to a number that would stand out, although the expected list has no entry for it: this
    // member is stored but not described.
    summary.hiddenWord = 77;
    // Set before the tree is made, so that the third criterion differs from the others when their
    // leaves are compared at the end.
    summary.criteria[2].item = CSummaryPassFail::EPassFailType(7);
    const NMeta::STypeValue tree = NMeta::MakeTypeValue(&summary);
    // The order is that of registration, not of item numbers: range values stand next to the items
    // they belong to, and later items come in groups. The parts add up as 2 + 7 + 3 + 6 + 5 + 10 +
    // 1 + 6 + 1 = 41.
    std::vector<std::string> expected{ItemName(0), Q(Id(3514), P(8785, 8794))};
    for (int v = 1; v <= 7; ++v)
        expected.push_back(ItemName(v));
    // The second range value, at index 9. Other tests reach range values by such positions, so a
    // node added before this one shifts them.
    expected.push_back(Q(Id(3514), T(8786, 8765, 3604)));
    expected.push_back(ItemName(8));
    expected.push_back(Q(Id(3514), T(8786, 8784, 3604)));
    for (int v = 9; v <= 14; ++v)
        expected.push_back(ItemName(v));
    for (const std::string& s : {Id(8799), Id(8800), Id(8801), Q(P(3607, 3581), Id(3620)), Q(8803, 3620)})
        expected.push_back(s);
    // Not in numeric order: these ten follow the registration, so sorting them would break the
    // comparison.
    for (int v : {15, 23, 24, 18, 19, 16, 17, 20, 21, 22})
        expected.push_back(ItemName(v));
    // The criteria form a single node here, between items 22 and 25; their own members are not
    // counted in the 41.
    expected.push_back(Id(8783));
    for (int v = 25; v <= 30; ++v)
        expected.push_back(ItemName(v));
    expected.push_back(Q(P(3607, 3581), Id(8802)));
    // Checks the expected list itself, so that a slip in the loops above is not mistaken for a
    // fault in the description.
    ASSERT_EQ(expected.size(), 41u);
    EXPECT_EQ(Names(tree), expected);
    // A second registration is discarded: the first description stays.
    NMeta::RegisterMetaType<CSummaryReportType>(NMeta::LabelFunctionFromTextId(1),
                                                {NMeta::MakeDoubleMember(&CSummaryReportType::rangeValue0,
                                                                         NMeta::LabelFunctionFromTextId(2))});
    // The regular registration may be called again as well. It changes nothing, so callers need
    // not know whether it has already run.
    RegisterSummaryReportTypeMetaType();
    EXPECT_EQ(Names(NMeta::MakeTypeValue(&summary)), expected);
    EXPECT_TRUE(tree.nested.empty());
    EXPECT_EQ(U8(NMeta::FindMetaType(typeid(CSummaryReportType)).label()), Id(3400));
    EXPECT_EQ(U8(NMeta::FindMetaType(typeid(CSummaryPassFail)).label()), Id(8783));

    const NMeta::STypeValue& criteria = Member(tree, Id(8783));
    ASSERT_EQ(Names(criteria), (std::vector<std::string>{"1", "2", "3", "4"}));
    // The second name, at index 1, is the item the criterion judges; the leaves below are read
    // from there.
    const std::vector<std::string> criterion{Id(3601), Id(3465), Id(3599), Id(3600), Q(Id(3514), P(3543, 8765)),
                                             Q(Id(3514), P(3543, 8784)), Q(3451, 3599), Q(3451, 3600),
                                             Q(3602, 3600), Q(3602, 3599)};
    for (const auto& c : criteria.members)
        EXPECT_EQ(Names(c), criterion);
    // A criterion judging item 7 names it.
    EXPECT_EQ(Leaf(criteria.members[2].members[1]), "7|" + ItemName(7) + "|" + Id(3465));
    // A criterion that was not set judges item 0, so an untouched one shows the name of item 0 and
    // not an empty text.
    EXPECT_EQ(Leaf(criteria.members[0].members[1]), "0|" + ItemName(0) + "|" + Id(3465));
}

// Each kind of member has its own text form: flags show one of two texts, doubles have 14 digits,
// quantities have six digits and a display with their unit, and texts are quoted for display.
TEST_F(SummaryOptions, ValueTextsOfFlagsNumbersQuantitiesAndTexts)
{
    CSummaryReportType summary;
    // A flag of 2 counts as set and keeps its number in the value text.
    summary.item0 = 2;
    summary.item1 = 0;
    // The numbers of the range values do not follow the walk: rangeValue2 is the node at index 1
    // and rangeValue0 the node at index 9.
    summary.rangeValue2 = 1.0 / 3.0;
    summary.rangeValue0 = 0.1;
    // A reference into the summary, so what is set through it is in the tree made below.
    CSummaryPassFail& c = summary.criteria[0];
    c.side1Limit.SetValue(1.0 / 3.0);
    c.side2Text = CStr(u"abc");
    const NMeta::STypeValue tree = NMeta::MakeTypeValue(&summary);
    EXPECT_EQ(Leaf(tree.members[0]), "2|" + Id(1480) + "|" + ItemName(0));
    EXPECT_EQ(Leaf(tree.members[2]), "0|" + Id(1481) + "|" + ItemName(1));
    EXPECT_EQ(U8(tree.members[1].valueText), "0.33333333333333");
    EXPECT_EQ(U8(tree.members[1].displayText), "0.33333333333333");
    EXPECT_EQ(U8(tree.members[9].valueText), "0.1");
    const NMeta::STypeValue& first = Member(tree, Id(8783)).members[0];
    EXPECT_EQ(U8(first.members[6].valueText), "0.333333");
    // The display is compared with the formatter's own result, so the test does not depend on how
    // the unit is written.
    EXPECT_EQ(U8(first.members[6].displayText), U8(FormatValueAndUnit(c.side1Limit)));
    EXPECT_EQ(Leaf(first.members[8]), "abc|\"abc\"|" + Q(3602, 3600));
    // An empty text still has a leaf: nothing before the first bar, then a pair of quotes.
    EXPECT_EQ(Leaf(first.members[9]), "|\"\"|" + Q(3602, 3599));
}

// A listed item is on only when its group is on in both tables. The other items are not touched.
TEST_F(SummaryOptions, ItemAvailabilitySwitchesTheTwentyListedItems)
{
    // Twenty of the 31 items. The eleven left out are 0, 7, 8, 12, 15 and 25 to 30.
    const std::vector<int> listed{1, 2, 3, 4, 9, 5, 10, 13, 6, 11, 14, 23, 24, 18, 19, 16, 17, 20, 21, 22};
    // The position here is the group's index in both availability tables, so the nine entries must
    // keep that order. Together they hold each listed item once: 1 + 1 + 3 + 3 + 3 + 2 + 2 + 2 + 3
    // = 20.
    const std::vector<std::vector<int>> groups{{1}, {2}, {3, 4, 9}, {5, 10, 13}, {6, 11, 14},
                                               {23, 24}, {18, 19}, {16, 17}, {20, 21, 22}};
    // Every switch 0: the listed items go off, the others keep their value.
    CSummaryReportType summary;
    // Everything starts on, so an item that goes off can be told from one that was left alone.
    for (int v = 0; v < CSummaryReportType::ItemCount; ++v)
        summary.ItemFlag(v) = 1;
    summary.option8802 = 1;
    // SetUp has left both tables at 0, so no group is available at this call.
    summary.ApplyItemAvailability();
    for (int v = 0; v < CSummaryReportType::ItemCount; ++v) {
        const bool isListed = std::find(listed.begin(), listed.end(), v) != listed.end();
        EXPECT_EQ(summary.ItemFlag(v), isListed ? 0 : 1) << v;
    }
    EXPECT_EQ(summary.option8802, 1);
    // One group on in both tables; the same group on in one table only.
    for (int g = 0; g < SummaryAvailabilityGroups; ++g) {
        SCOPED_TRACE(g);
        // Two different numbers other than 0, to show that the tables are read as yes or no: the
        // flags must come out as 1, not as 3 or -1.
        SummaryAvailabilityA()[g] = 3;
        SummaryAvailabilityB()[g] = -1;
        // The items were switched off by an earlier call and must come back on. The flags follow
        // the tables at each call, so an earlier off does not stick.
        summary.ApplyItemAvailability();
        for (int v : listed) {
            const auto& members = groups[size_t(g)];
            const bool inGroup = std::find(members.begin(), members.end(), v) != members.end();
            EXPECT_EQ(summary.ItemFlag(v), inGroup ? 1 : 0) << v;
        }
        // Table A still has the group on, and that alone must not be enough.
        SummaryAvailabilityB()[g] = 0;
        summary.ApplyItemAvailability();
        for (int v : groups[size_t(g)])
            EXPECT_EQ(summary.ItemFlag(v), 0) << v;
        // B is already back at 0; with A cleared too, the next group starts with everything off.
        SummaryAvailabilityA()[g] = 0;
    }
}

TEST_F(SummaryOptions, RangeValuesAreSetWithTheirSavedCopies)
{
    CSummaryReportType summary;
    // The selector comes first, then the value; one call sets both the current value and its saved
    // copy.
    summary.SetRangeValue(0, 0.05);
    summary.SetRangeValue(1, 0.3);
    summary.SetRangeValue(2, 0.99);
    const double set[3] = {0.05, 0.3, 0.99};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(summary.GetRangeValue(s), set[s]);
        EXPECT_EQ(summary.GetSavedRangeValue(s), set[s]);
    }
    // Selectors above 2 are ignored. The value 7.0 differs from the three set above, so a write to
    // any of them or their copies would show.
    for (uint16_t selector : {3, 100, 0xFFFF}) {
        summary.SetRangeValue(selector, 7.0);
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(summary.GetRangeValue(s), set[s]);
            EXPECT_EQ(summary.GetSavedRangeValue(s), set[s]);
        }
    }
    // Clears the third range value and its saved copy; the first two keep what they were given.
    summary.ResetRangeValue();
    EXPECT_EQ(summary.GetRangeValue(2), 0.0);
    EXPECT_EQ(summary.GetSavedRangeValue(2), 0.0);
    EXPECT_EQ(summary.GetRangeValue(0), 0.05);
    EXPECT_EQ(summary.GetRangeValue(1), 0.3);
}

// --- physical parameter sets ---------------------------------------------------------

CPhysParameter Set(const char16_t* name, double first = 2.0)
{
    // The first value serves as a mark by which the tests recognise a set; the other four keep
    // what the constructor gave them.
    CPhysParameter p{CStr(name)};
    p.values[0] = first;
    return p;
}

TEST_F(SummaryOptions, BuiltInParameterSets)
{
    // The order is part of the check, since the sets are fetched by index.
    const struct {
        const char* name;
        double v[5];
    } expected[BuiltInPhysParameterCount] = {
        {"N2", {3.0, 2.574, 6.71e14, 1.76e-24, 3.6e-29}},
        {"Ar", {2.95, 2.53, 7.608e14, 1.63e-24, 3.22e-29}},
        {"CO2", {3.23, 2.77, 5.45e14, 2.7e-24, 5e-29}},
        {"Carbon-Graphite (Ross/Olivier)", {3.4, 2.918, 3.845e15, 1.02e-24, 1.05e-29}},
        {"Carbon-Graphite (HK)", {3.4, 2.918, 3.845e15, 1.02e-24, 1.35e-28}},
        {"Aluminophosphate", {2.6, 2.232, 1.48e15, 2.5e-24, 1.3e-29}},
        {"Aluminosilicate", {2.76, 2.369, 1.31e15, 2.5e-24, 1.3e-29}},
        {"Zeolite", {3.04, 2.609, 3.75e15, 8.5e-25, 1.94e-29}},
        {"Other", {3.0, 2.575, 1.5e15, 1e-24, 1e-29}},
    };
    for (int i = 0; i < BuiltInPhysParameterCount; ++i) {
        const CPhysParameter& set = GetBuiltInPhysParameter(i);
        EXPECT_EQ(U8(set.Name), expected[i].name);
        // Compared without a tolerance: these are fixed constants and not results, so any changed
        // digit should fail.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(set.values[k], expected[i].v[k]) << expected[i].name << " " << k;
    }
    // Compares addresses: the last built-in set and the "Other" set have to be one object, not two
    // with equal content.
    EXPECT_EQ(&GetOtherPhysParameter(), &GetBuiltInPhysParameter(8));
    const CPhysParameter& adsorptive = GetDefaultPhysParameter();
    EXPECT_EQ(U8(adsorptive.Name), "N2");
    // Compares all five values at once, bit for bit, with those of the N2 set.
    EXPECT_EQ(std::memcmp(adsorptive.values, GetN2PhysParameter().values, sizeof adsorptive.values), 0);
}

TEST_F(SummaryOptions, AdsorptiveSetsAreFoundByNameAndStoredInPlace)
{
    // The three sets stand at 0, 1 and 2. The one without a name in the middle is the free place
    // the later stores depend on.
    CHKPhysicalParams params;
    params.adsorptiveSets.Append(Set(u"Ar", 1));
    params.adsorptiveSets.Append(Set(u""));
    params.adsorptiveSets.Append(Set(u"N2", 3));
    // Names are found without regard to case. The result is the position in the table, or -1 when
    // no set has the name.
    EXPECT_EQ(params.FindAdsorptiveSet(CStr(u"n2")), 2);
    EXPECT_EQ(params.FindAdsorptiveSet(CStr(u"AR")), 0);
    EXPECT_EQ(params.FindAdsorptiveSet(CStr(u"Kr")), -1);
    // A set of a known name overwrites it.
    EXPECT_EQ(params.StoreAdsorptiveSet(Set(u"ar", 9)), 0);
    // Storing replaces the whole set, including the spelling of its name: "Ar" has become "ar".
    EXPECT_EQ(U8(params.adsorptiveSets.ItemAt(0).Name), "ar");
    EXPECT_EQ(params.adsorptiveSets.ItemAt(0).values[0], 9);
    // A new name takes the empty-named set; then there is no room.
    EXPECT_EQ(params.StoreAdsorptiveSet(Set(u"Kr", 5)), 1);
    EXPECT_EQ(U8(params.adsorptiveSets.ItemAt(1).Name), "Kr");
    EXPECT_EQ(params.adsorptiveSets.ItemAt(1).values[0], 5);
    // No name matches and no empty name is left, so the store is refused with -1. The table does
    // not grow, and the checks below show that the other sets stay as they were.
    EXPECT_EQ(params.StoreAdsorptiveSet(Set(u"Xe", 6)), -1);
    ASSERT_EQ(params.adsorptiveSets.GetCount(), 3);
    EXPECT_EQ(params.FindAdsorptiveSet(CStr(u"Xe")), -1);
    EXPECT_EQ(params.adsorptiveSets.ItemAt(2).values[0], 3);
}

TEST_F(SummaryOptions, AdsorptiveTableAgainstAModelUnderRandomStores)
{
    // A table of sets, some with empty names, stored into by random names
    // that differ in case; the model is a list of (name, first value).
    std::mt19937 random(79);
    // Holds pairs that differ in case and also the empty name, so random picks lead to repeated
    // names, matches in another case and free places.
    const std::vector<std::u16string> pool{u"N2", u"n2", u"Ar", u"AR", u"Kr", u"CO2", u"co2", u"Xe", u""};
    // Folds only the letters A to Z, which is enough for the names in the pool.
    auto lower = [](std::u16string t) {
        for (char16_t& c : t)
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c - u'A' + u'a');
        return t;
    };
    for (int round = 0; round < 200; ++round) {
        CHKPhysicalParams params;
        std::vector<std::pair<std::u16string, double>> model;
        // Between 0 and 5 sets, so the empty table occurs as well.
        const int size = int(random() % 6);
        for (int i = 0; i < size; ++i) {
            const std::u16string name = pool[random() % pool.size()];
            // Names may repeat within a table. The position serves as the first value, so sets of
            // equal name can still be told apart.
            params.adsorptiveSets.Append(Set(name.c_str(), double(i)));
            model.emplace_back(name, double(i));
        }
        for (int op = 0; op < 100; ++op) {
            const std::u16string name = pool[random() % pool.size()];
            // The rule for finding, written out plainly: the first set whose name matches without
            // regard to case, else -1. An empty name matches the first set without a name.
            int expected = -1;
            for (size_t i = 0; i < model.size() && expected < 0; ++i)
                if (lower(model[i].first) == lower(name))
                    expected = int(i);
            // About half of the steps only look up, so the table is also checked between stores.
            if (random() % 2) {
                ASSERT_EQ(params.FindAdsorptiveSet(CStr(name.c_str())), expected);
                continue;
            }
            // Only a store falls back to the first empty name. The condition on expected skips
            // this loop when a name has already matched.
            for (size_t i = 0; i < model.size() && expected < 0; ++i)
                if (model[i].first.empty())
                    expected = int(i);
            // The half keeps stored values apart from the whole numbers given at the start, and
            // each step has its own value, so a write to the wrong place shows.
            const double value = double(op) + 0.5;
            ASSERT_EQ(params.StoreAdsorptiveSet(Set(name.c_str(), value)), expected);
            // With -1 the model stays as it is, so the final comparison also catches a refused
            // store that changed the table.
            if (expected >= 0)
                model[size_t(expected)] = {name, value};
        }
        ASSERT_EQ(params.adsorptiveSets.GetCount(), model.size());
        for (size_t i = 0; i < model.size(); ++i) {
            EXPECT_EQ(params.adsorptiveSets.ItemAt(uint16_t(i)).Name.Text(), model[i].first);
            EXPECT_EQ(params.adsorptiveSets.ItemAt(uint16_t(i)).values[0], model[i].second);
        }
    }
}

TEST_F(SummaryOptions, ParameterSetRecordsOfVersionsOneAndTwo)
{
    // Written and read back: the name and every bit of the five values.
    CPhysParameter set{CStr(u"Zéolithe")};
    // Values that are easily lost on the way: a fraction without an exact binary form, a negative
    // zero, the smallest positive double and one close to the largest.
    set.SetPhysParameterValues(1.0 / 3.0, -0.0, 6.02214129e23, 5e-324, 1e308);
    std::stringstream stream;
    ASSERT_TRUE(set.Write(stream));
    EXPECT_EQ(stream.str().size(), set.GetStreamSize());
    // The record starts with its version; writing uses 2.
    EXPECT_EQ(uint8_t(stream.str()[0]), 2);
    CPhysParameter read;
    ASSERT_TRUE(read.Read(stream));
    EXPECT_EQ(U8(read.Name), U8(set.Name));
    // Compared as bytes, because -0.0 == 0.0 is true and would hide a lost sign.
    EXPECT_EQ(std::memcmp(read.values, set.values, sizeof set.values), 0);

    // Version 1: a 41-byte narrow name.
    std::ostringstream old;
    old.put(1);
    // The initialiser fills the rest of the array with zeros, so the name ends after "Carbon" and
    // the byte set below lies beyond its end.
    char name[CPhysParameter::NarrowNameBytes] = "Carbon";
    name[20] = 'x'; // after the first zero: not part of the name
    old.write(name, sizeof name);
    // With the version byte and the name this gives 1 + 41 + 5 * 8 = 82 bytes, the full length of
    // a version 1 record.
    for (double v : {3.4, 2.918, 3.845e15, 1.02e-24, 1.35e-28})
        NBinary::PutDouble(old, v);
    std::istringstream in(old.str());
    CPhysParameter legacy;
    ASSERT_TRUE(legacy.Read(in));
    // The version that was read is remembered, but it does not decide how the set is written: the
    // rewritten record starts with 2.
    EXPECT_EQ(legacy.GetStoredVersion(), 1);
    EXPECT_EQ(U8(legacy.Name), "Carbon");
    EXPECT_EQ(legacy.values[4], 1.35e-28);
    std::ostringstream rewritten;
    ASSERT_TRUE(legacy.Write(rewritten));
    EXPECT_EQ(uint8_t(rewritten.str()[0]), 2);
    EXPECT_EQ(rewritten.str().size(), legacy.GetStreamSize());
    // Reading the rewritten record closes the circle: a name from the narrow form survives the
    // change to the current one.
    std::istringstream back(rewritten.str());
    CPhysParameter again;
    ASSERT_TRUE(again.Read(back));
    EXPECT_EQ(U8(again.Name), "Carbon");

    // Another version, or a record cut short: the defaults and a failed read.
    for (const std::string& bytes : {std::string("\x03", 1) + rewritten.str().substr(1), old.str().substr(0, 30)}) {
        // The first record is complete apart from its version byte, now 3, so only the version can
        // make it fail. The second stops after 30 bytes, inside the 41-byte name.
        std::istringstream bad(bytes);
        // The target starts with a name and a value of its own, so anything left over from before
        // the failed read would show.
        CPhysParameter target{CStr(u"kept?")};
        target.values[0] = 42;
        EXPECT_FALSE(target.Read(bad));
        EXPECT_TRUE(target.Name.IsEmpty());
        EXPECT_EQ(target.values[0], 2.0);
    }
}

TEST_F(SummaryOptions, PhysicalParamsDescribeTheirTwoTables)
{
    CHKPhysicalParams params;
    params.adsorptiveSetName = CStr(u"N2");
    // Shown as it is stored; it need not agree with the two sets added below.
    params.value = 4;
    params.sets.Append(GetBuiltInPhysParameter(0));
    params.sets.Append(GetBuiltInPhysParameter(1));
    const NMeta::STypeValue tree = NMeta::MakeTypeValue(&params);
    EXPECT_EQ(Names(tree), (std::vector<std::string>{Q(3468, 3464), Q(3468, 3630), Id(3632), Id(3468)}));
    EXPECT_EQ(Leaf(tree.members[0]), "N2|\"N2\"|" + Q(3468, 3464));
    EXPECT_EQ(Leaf(tree.members[1]), "4|4|" + Q(3468, 3630));
    ASSERT_EQ(Names(tree.members[2]), (std::vector<std::string>{"1", "2"}));
    // A set is described by its name followed by its five values.
    const std::vector<std::string> set{Id(3464), Id(3527), Q(3527, 8812), Id(3463), Id(8813), Id(8814)};
    EXPECT_EQ(Names(tree.members[2].members[1]), set);
    EXPECT_EQ(Leaf(tree.members[2].members[1].members[0]), "Ar|\"Ar\"|" + Id(3464));
    // Nothing was added to the adsorptive sets, so their node is there without children.
    EXPECT_TRUE(tree.members[3].members.empty());
    // The class is registered with an empty text, so it has no heading of its own.
    EXPECT_EQ(U8(NMeta::FindMetaType(typeid(CHKPhysicalParams)).label()), "");
}

// --- alpha-s, BET and the target-pressure table -----------------------------------------

TEST_F(SummaryOptions, AlphaSOptions)
{
    CAlphaSReportType alpha;
    // This is the member at index 4, read below as a set flag.
    alpha.tableFlag = 1;
    NMeta::STypeValue tree = NMeta::MakeTypeValue(&alpha);
    EXPECT_EQ(Names(tree), (std::vector<std::string>{Id(8768), Q(3566, 3549), Q(3566, 3550), Q(3566, 3514),
                                                     Id(3567), Id(3568), Id(3569), Id(3563), Q(3627, 3570)}));
    EXPECT_EQ(U8(NMeta::FindMetaType(typeid(CAlphaSReportType)).label()), Id(3416));
    EXPECT_TRUE(tree.members[0].IsLeaf()); // an empty table
    EXPECT_EQ(Leaf(tree.members[4]), "1|" + Id(1480) + "|" + Id(3567));
    // The pressure range holds the range's own members.
    EXPECT_FALSE(tree.members[3].members.empty());
    alpha.overlays.resize(2);
    // The tree is made again because the first one was taken while the table was empty.
    tree = NMeta::MakeTypeValue(&alpha);
    ASSERT_EQ(Names(tree.members[0]), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Names(tree.members[0].members[1]), Names(tree.members[6])); // both plot records
}

// Three arrays of flags or numbers with named elements, a table of points, and labels for numbers
// outside each enumeration.
TEST_F(SummaryOptions, BETOptions)
{
    CBETReportType bet;
    bet.flags[0] = 1;
    // A negative number in the last report flag; it is shown as set and keeps its -2.
    bet.reportFlags[3] = -2;
    bet.pointTable.Append(CPressureData(0, 0.1, 2, 0, 0));
    const NMeta::STypeValue tree = NMeta::MakeTypeValue(&bet);
    EXPECT_EQ(Names(tree), (std::vector<std::string>{Id(3561), Id(3564), Id(3524), Q(3576, 3466), Q(3514, 3566),
                                                     Q(8769, 3549), Q(8769, 3550), Id(3576)}));
    EXPECT_EQ(U8(NMeta::FindMetaType(typeid(CBETReportType)).label()), Id(3403));
    const std::string axisX = Id(3573) + ", X", axisY = Id(3573) + ", Y";
    // Where a label occurs a second time, the text "2" in parentheses tells the two apart. It is a
    // literal and not a text id, hence the string form of Q.
    EXPECT_EQ(Names(tree.members[0]), (std::vector<std::string>{axisX, axisY, Id(3559), Q(Id(3559), "2"),
                                                                Q(axisX, "2"), Q(axisY, "2")}));
    EXPECT_EQ(Leaf(tree.members[0].members[0]), "1|" + Id(1480) + "|" + axisX);
    EXPECT_EQ(Leaf(tree.members[0].members[1]), "0|" + Id(1481) + "|" + axisY);
    EXPECT_EQ(Names(tree.members[1]), (std::vector<std::string>{Id(3567), P(3568, 3579), P(3568, 3580), Id(3578)}));
    EXPECT_EQ(Leaf(tree.members[1].members[3]), "-2|" + Id(1480) + "|" + Id(3578));
    EXPECT_EQ(Names(tree.members[2]), (std::vector<std::string>{Id(3574), Id(3575), Q(Id(3574), "2"),
                                                                Q(Id(3575), "2")}));
    // The single point gives a single row, named "1".
    EXPECT_EQ(Names(tree.members[3]), std::vector<std::string>{"1"});
    EXPECT_FALSE(tree.members[3].members[0].members.empty()); // the row's own members
    // The array of flags has six elements and the one of scales has four, so 6 and 4 are the first
    // numbers past their ends; -1 tries the other side.
    EXPECT_EQ(U8(FlagEnumLabel(FlagEnum(6))), Id(3433));
    EXPECT_EQ(U8(BaseReportEnumLabel(BaseReportEnum(-1))), Id(3433));
    EXPECT_EQ(U8(ScaleEnumLabel(ScaleEnum(4))), Id(3433));
}

TEST_F(SummaryOptions, TargetPressureTableBaseShowsItsFlagAsYesOrNo)
{
    // Built without rows and with a null pointer as its argument; describing it needs neither. Its
    // flag starts at 1.
    CPressureTableBase table(nullptr);
    NMeta::STypeValue tree = NMeta::MakeTypeValue(&table);
    EXPECT_EQ(U8(NMeta::FindMetaType(typeid(CPressureTableBase)).label()), Id(8695));
    ASSERT_EQ(Names(tree), std::vector<std::string>{Q(8681, 3466)});
    EXPECT_EQ(Leaf(tree.members[0]), "1|" + Id(1480) + "|" + Q(8681, 3466));
    // Fatal, since the next line reads the first nested part.
    ASSERT_EQ(tree.nested.size(), 1u); // the table part
    EXPECT_EQ(U8(tree.nested[0].label), "");
    // The table has no rows, so the change takes effect and the flag turns to 0, shown with text
    // 1481.
    table.SetAbsoluteModeIfEmpty(0);
    tree = NMeta::MakeTypeValue(&table);
    EXPECT_EQ(Leaf(tree.members[0]), "0|" + Id(1481) + "|" + Q(8681, 3466));
}

} // namespace summary_options_test
