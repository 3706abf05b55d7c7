// Thickness-curve equations, fixed pore data, the report-type description
// and the DFT model change notice.

#include "reportdescriptions/tests/DescriptionsTestSupport.h"

#include "numeric/DFTModelChoice.h"
#include "reportdescriptions/CFixedPoreData.h"
#include "reportdescriptions/CReportType.h"
#include "reportdescriptions/ThicknessEquations.h"

namespace equations_test {

using namespace descriptions_support;
using CT = CThicknessFunction;

// The fixture adds nothing of its own to IdTexts. It gives these tests a separate suite name, with
// the Id() texts they compare against.
class Equations : public IdTexts {};

TEST_F(Equations, LabelsOfTheTwoEnumerations)
{
    // Values 0 to 5 each have a text, while 6 and -1 lie just outside on either side and must give
    // the unknown text 3433. The text ids do not follow the values: 4 takes 3615 and 5 takes 8774,
    // so a label computed as 8770 plus the value would fail here.
    const std::pair<int, std::string> types[] = {{0, Id(8770)}, {1, Id(8771)}, {2, Id(8772)}, {3, Id(8773)},
                                                 {4, Id(3615)}, {5, Id(8774)}, {6, Id(3433)}, {-1, Id(3433)}};
    for (const auto& [value, text] : types)
        EXPECT_EQ(U8(CT::ETypeLabel(CT::EType(value))), text) << value;
    // A field's label is text 3475 followed by its number, so value 1 gives that text and " 1".
    // The values 3 and -1 must not be numbered in the same way but fall to 3433.
    const std::pair<int, std::string> fields[] = {
        {0, Id(3475) + " 0"}, {1, Id(3475) + " 1"}, {2, Id(3475) + " 2"}, {3, Id(3433)}, {-1, Id(3433)}};
    for (const auto& [value, text] : fields)
        EXPECT_EQ(U8(CT::EFieldLabel(CT::EField(value))), text) << value;
}

TEST_F(Equations, AKindWalksAsOneUnnamedBasePartWithTheFiveEquationNodes)
{
    HalseyEquation halsey;
    halsey.name = CStr(u"t");
    halsey.fields = {3.54, -5.0, 0.333};
    halsey.relativePressures = {0.1, 0.2};
    // The kind itself contributes no direct members. All it shows comes from its base class, which
    // the walk puts under nested and not under members.
    const NMeta::STypeValue tree = NMeta::MakeTypeValue(&halsey);
    EXPECT_TRUE(tree.members.empty());
    ASSERT_EQ(tree.nested.size(), 1u);
    const NMeta::STypeValue& base = tree.nested[0];
    EXPECT_EQ(U8(base.label), "");
    EXPECT_EQ(Names(base), (std::vector<std::string>{Id(3450), Id(3475), Id(3465), Id(3514) + " (" + Id(3543) + ")",
                                                      Id(8782)}));
    // Leaf joins value, display text and label with bars. For a text the quotation marks belong to
    // the display text alone, so the stored value stays t.
    EXPECT_EQ(Leaf(base.members[0]), "t|\"t\"|" + Id(3450));
    EXPECT_EQ(Names(base.members[1]),
              (std::vector<std::string>{Id(3475) + " 0", Id(3475) + " 1", Id(3475) + " 2"}));
    EXPECT_EQ(U8(base.members[1].members[1].valueText), "-5");
    // The test does not set the type, so the 0 comes from the Halsey object itself.
    EXPECT_EQ(Leaf(base.members[2]), "0|" + Id(8770) + "|" + Id(3465));
    EXPECT_EQ(Names(base.members[3]), (std::vector<std::string>{"1", "2"}));
    // Elements are named from 1 but indexed from 0, so members[1] is the element called "2" and
    // holds 0.2.
    EXPECT_EQ(U8(base.members[3].members[1].valueText), "0.2");
    EXPECT_TRUE(base.members[4].members.empty()); // an empty dynamic array

    // Every kind is found by its run-time type through an Equation pointer,
    // and names its type in its own enumeration value.
    const std::unique_ptr<Equation> kinds[] = {
        std::make_unique<HalseyEquation>(),          std::make_unique<HarkinsEquation>(),
        std::make_unique<CCarbonEquation>(),         std::make_unique<BroekhoffDeBoerEquation>(),
        std::make_unique<UserDefinedEquation>(),     std::make_unique<KrukJaroniecSayariEquation>()};
    const int classNames[] = {8770, 8771, 8772, 8773, 3615, 8774};
    // The two lists are matched by position, so a new kind needs an entry at the same place in
    // both, and a higher loop limit.
    for (size_t k = 0; k < 6; ++k) {
        const NMeta::STypeValue t = NMeta::MakeTypeValue(kinds[k].get());
        ASSERT_EQ(t.nested.size(), 1u) << k;
        EXPECT_EQ(U8(t.nested[0].members[2].displayText), Id(classNames[k]));
        // Equation is polymorphic, so typeid of the dereferenced pointer names the concrete kind,
        // and the label found is that of its own registration.
        EXPECT_EQ(U8(NMeta::FindMetaType(typeid(*kinds[k])).label()), Id(classNames[k]));
    }
}

TEST_F(Equations, FixedPoreDataAndTheReportTypeRange)
{
    CFixedPoreData pores;
    // A seventh has no finite decimal form, so the expected text shows that doubles are written
    // with 14 significant digits.
    pores.value = 1.0 / 7.0;
    const NMeta::STypeValue tree = NMeta::MakeTypeValue(&pores);
    ASSERT_EQ(tree.members.size(), 1u);
    EXPECT_EQ(Leaf(tree.members[0]), "0.14285714285714|0.14285714285714|" + Id(3451));

    // A class that shows CReportType as a base part: inside it, one node for
    // the range, filled by the range's own description.
    struct Derived : CReportType {};
    // The base part is registered with an empty name and the range is reached through it: Derived
    // gives one nested part, and that part holds one member.
    NMeta::RegisterMetaType<Derived>(NMeta::EmptyLabel(),
                                     {NMeta::MakeBasePartMember<Derived, CReportType>(NMeta::EmptyLabel())});
    Derived report;
    report.pressureRange.Set(0.05, 0.3, CPressureRange::Relative);
    const NMeta::STypeValue walked = NMeta::MakeTypeValue(&report);
    ASSERT_EQ(walked.nested.size(), 1u);
    const NMeta::STypeValue& base = walked.nested[0];
    ASSERT_EQ(base.members.size(), 1u);
    EXPECT_EQ(U8(base.members[0].label), Id(3566) + " (" + Id(3514) + ")");
    EXPECT_EQ(base.members[0].members.size(), 3u);
}

struct CountingNotify : CModelSpecChangeNotify {
    int changed = 0;
    void OnModelSpecChanged() override { ++changed; }
};

TEST(ModelSpecChangeNotify, EachHandlerRunsItsHookOnceAndAnswersZero)
{
    CountingNotify observer;
    // The calls go through a base reference, so the counter rises only if the handler reaches the
    // overridden hook by virtual dispatch.
    CModelSpecChangeNotify& notify = observer;
    EXPECT_EQ(notify.HandleModelSpecChanged(nullptr), 0);
    EXPECT_EQ(observer.changed, 1);
    // The address passed is not a real zEvent, just something other than null. This call is valid
    // only as long as the handler does not read through its argument.
    EXPECT_EQ(notify.HandleModelSpecChanged(reinterpret_cast<zEvent*>(&observer)), 0);
    EXPECT_EQ(observer.changed, 2);
    // The other two pairs do nothing here and answer 0 too.
    EXPECT_EQ(notify.HandleSecondNotify(nullptr), 0);
    EXPECT_EQ(notify.HandleThirdNotify(nullptr), 0);
    EXPECT_EQ(observer.changed, 2);
    CModelSpecChangeNotify plain;
    EXPECT_EQ(plain.HandleModelSpecChanged(nullptr), 0);
    EXPECT_EQ(plain.HandleSecondNotify(nullptr), 0);
    EXPECT_EQ(plain.HandleThirdNotify(nullptr), 0);
}

} // namespace equations_test
