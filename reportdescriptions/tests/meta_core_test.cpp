// The common form of the descriptions: member makers by kind, the walk,
// arrays, composed names and the registry's first-wins rule.

#include "reportdescriptions/tests/DescriptionsTestSupport.h"

#include <vector>

#include "reportdescriptions/PoTable.h"

namespace meta_core_test {

using namespace descriptions_support;
using namespace NMeta;

// Neither enumeration lists values. Because the underlying type is fixed, a cast from any number
// of that width is still well defined, which lets the tests use values such as 0xFFFF and -2.
enum EWide16 : uint16_t {};
enum ENarrow32 : int32_t {};

// Covers the three outcomes a text function can have: a text for 0 and 1, an empty text for 2, and
// the unknown text for the rest. In the walked tree, 2 and 3 both show {3433}, so an empty label
// is replaced there by the unknown text.
CStr Wide16Label(const EWide16& e)
{
    switch (int(e)) {
    case 0:
        return CStr(5000);
    case 1:
        return CStr(5001);
    case 2:
        return CStr(); // a known value without text
    default:
        return GetUnknownValueText();
    }
}

// The virtual destructor makes the type polymorphic, so typeid on an object reports its run-time
// class.
struct Inner {
    virtual ~Inner() = default;
    double x = 2.5;
};
// Must stay unregistered: two tests rely on the registry having no description for it.
struct Undescribed {
    int y = 0;
};

// Holds one member for each kind of maker. The initial values are the expected values of the tests
// below, so changing one means changing the matching leaf text.
struct Record {
    virtual ~Record() = default;
    short s = -3;
    unsigned short flag = 1;
    short flag2 = 0;
    double d = 0.1;
    CStr text;
    // Tells the two readings of 16 bits apart: unsigned gives 65535, signed would give -1. The
    // next member does the opposite for 32 bits, where -2 read unsigned would give 4294967294.
    EWide16 e16 = EWide16(0xFFFF);
    ENarrow32 e32 = ENarrow32(-2);
    Inner inner;
    Undescribed undescribed;
    Inner* pointer = nullptr;
    // Runs through each outcome of Wide16Label, then repeats 0 and 1, so equal values at different
    // positions must still get their own numbers.
    EWide16 flags[6] = {EWide16(0), EWide16(1), EWide16(2), EWide16(3), EWide16(0), EWide16(1)};
    std::array<double, 2> byEnum{1.5, 2.5};
    std::vector<double> list;
    PoTable rows;
};

// Runs before each test of the fixture. Repeating it is harmless, because a class that is already
// registered keeps its first list.
void RegisterRecord()
{
    RegisterMetaType<Inner>(LabelFunctionFromTextId(4000), {MakeDoubleMember(&Inner::x, LabelFunctionFromTextId(4001))});
    std::function<CStr(const EWide16&)> wide = &Wide16Label;
    // The order of this list is the order of the nodes in the tree. Its 15 entries give 14 nodes,
    // since the ignored member at the end leaves none.
    RegisterMetaType<Record>(
        EmptyLabel(),
        {
            MakeShortMember(&Record::s, LabelFunctionFromTextId(4100)),
            MakeFlagMember<unsigned short>(&Record::flag, LabelFunctionFromTextId(4101)),
            MakeShortMember(&Record::flag2, LabelFunctionFromTextId(4102), ShortFlagLabel),
            MakeDoubleMember(&Record::d, LabelFunctionFromTextId(4103)),
            MakeTextMember(&Record::text, LabelFunctionFromTextId(4104)),
            MakeEnumMember<EWide16>(&Record::e16, LabelFunctionFromTextId(4105), wide),
            MakeEnumMember<ENarrow32>(&Record::e32, LabelFunctionFromTextId(4106),
                                      [](const ENarrow32&) { return CStr(4199); }),
            MakeNestedMember<Inner>(&Record::inner, LabelFunctionFromTextId(4107)),
            MakeFixedTypeMember<Undescribed, Undescribed>(&Record::undescribed, LabelFunctionFromTextId(4108)),
            MakePointerMember<Inner, Inner*>(&Record::pointer, LabelFunctionFromTextId(4109)),
            MakeFixedArrayMember(&Record::flags, LabelFunctionFromTextId(4110), EnumValueVisit<EWide16>(wide),
                                 OneBasedIndexLabel()),
            MakeFixedArrayMember(&Record::byEnum, LabelFunctionFromTextId(4111), DoubleValueVisit(),
                                 EnumIndexLabel<EWide16>(wide)),
            MakeDynamicArrayMember<std::vector<double>>(&Record::list, LabelFunctionFromTextId(4112),
                                                        DoubleValueVisit()),
            MakeRowTableMember<PoPoint, PoTable>(&Record::rows, LabelFunctionFromTextId(4113)),
            MakeIgnoredMember(LabelFunctionFromTextId(4114)),
        });
}

class MetaCore : public IdTexts {
protected:
    void SetUp() override
    {
        IdTexts::SetUp();
        RegisterRecord();
    }
    // Returns a reference into the given tree, so the result must not be used after that tree is
    // reassigned or destroyed. With equal labels the first match wins.
    const STypeValue& Member(const STypeValue& tree, const std::string& name)
    {
        for (const auto& m : tree.members)
            if (U8(m.label) == name)
                return m;
        ADD_FAILURE() << "no member " << name;
        // A missing name has already been reported as a failure, but the caller still needs a node
        // to refer to. The static one outlives the call, so the test can run on and report its
        // other mismatches.
        static const STypeValue none;
        return none;
    }
};

TEST_F(MetaCore, EveryKindYieldsItsNodeInDescriptionOrder)
{
    Record r;
    const STypeValue tree = MakeTypeValue(&r);
    // The list ends at 4113: the ignored member's name, 4114, must not appear.
    EXPECT_EQ(Names(tree), (std::vector<std::string>{Id(4100), Id(4101), Id(4102), Id(4103), Id(4104), Id(4105),
                                                     Id(4106), Id(4107), Id(4108), Id(4109), Id(4110), Id(4111),
                                                     Id(4112), Id(4113)}));
    const struct {
        int name;
        std::string leaf;
    } leaves[] = {
        {4100, "-3|-3|{4100}"},                      // 16-bit integer without a text function
        {4101, "1|{1480}|{4101}"},                   // flag, unsigned width
        {4102, "0|{1481}|{4102}"},                   // flag, signed width
        {4103, "0.1|0.1|{4103}"},                    // double
        {4104, "|\"\"|{4104}"},                      // empty text: two quotation marks
        {4105, "65535|{3433}|{4105}"},               // 16-bit enumeration read unsigned, unknown value
        {4106, "-2|{4199}|{4106}"},                  // 32-bit enumeration read signed
        {4109, "{3433}|{3433}|{4109}"},              // null pointer: the missing node
    };
    for (const auto& c : leaves) {
        const STypeValue& node = Member(tree, Id(c.name));
        EXPECT_EQ(Leaf(node), c.leaf);
        EXPECT_TRUE(node.IsLeaf());
    }
    // A nested described object: an object node with the object's members.
    const STypeValue& inner = Member(tree, Id(4107));
    // An object node has neither value nor display text, just its name, which here is the member's
    // 4107 and not the 4000 that Inner was registered with.
    EXPECT_EQ(Leaf(inner), "||{4107}");
    ASSERT_EQ(inner.members.size(), 1u);
    EXPECT_EQ(Leaf(inner.members[0]), "2.5|2.5|{4001}");
    // An undescribed nested type: a named node without members.
    const STypeValue& undescribed = Member(tree, Id(4108));
    EXPECT_EQ(Leaf(undescribed), "||{4108}");
    EXPECT_TRUE(undescribed.IsLeaf());
    // Inner, though an object, is found under members. The nested list is for base parts, and
    // Record describes none.
    EXPECT_TRUE(tree.nested.empty());
}

TEST_F(MetaCore, ValuesOfTextAndDoubleAreCanonical)
{
    Record r;
    r.text = CStr(u"N2 at 77 K");
    // A third is cut to 14 significant digits, so the text ends after fourteen threes.
    r.d = 1.0 / 3.0;
    Inner target;
    // The walk follows this address, so target has to be alive when MakeTypeValue runs.
    r.pointer = &target;
    const STypeValue tree = MakeTypeValue(&r);
    EXPECT_EQ(Leaf(Member(tree, Id(4104))), "N2 at 77 K|\"N2 at 77 K\"|{4104}");
    EXPECT_EQ(U8(Member(tree, Id(4103)).valueText), "0.33333333333333");
    // A pointer that is set: the pointed object as a nested node.
    const STypeValue& pointed = Member(tree, Id(4109));
    ASSERT_EQ(pointed.members.size(), 1u);
    EXPECT_EQ(U8(pointed.members[0].label), Id(4001));
}

TEST_F(MetaCore, FixedArraysNameTheirElementsByNumberOrByLabel)
{
    Record r;
    const STypeValue tree = MakeTypeValue(&r);
    const STypeValue& flags = Member(tree, Id(4110));
    EXPECT_EQ(Leaf(flags), "||{4110}");
    EXPECT_EQ(Names(flags), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    // The third and fourth elements have the values 2 and 3. One has an empty label and the other
    // none at all, and both must show {3433}, while the raw number stays readable in the value.
    const std::string expected[6] = {"0|{5000}|1", "1|{5001}|2", "2|{3433}|3", "3|{3433}|4", "0|{5000}|5",
                                     "1|{5001}|6"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(Leaf(flags.members[i]), expected[i]);
    const STypeValue& byEnum = Member(tree, Id(4111));
    // Here the index is turned into EWide16 and given to Wide16Label, so elements 0 and 1 are
    // called {5000} and {5001} where the array above has "1" and "2".
    EXPECT_EQ(Names(byEnum), (std::vector<std::string>{Id(5000), Id(5001)}));
    EXPECT_EQ(U8(byEnum.members[1].valueText), "2.5");
}

TEST_F(MetaCore, DynamicArraysFollowTheirElementsOnEveryWalk)
{
    Record r;
    // None: the array node without members.
    STypeValue tree = MakeTypeValue(&r);
    EXPECT_TRUE(Member(tree, Id(4112)).members.empty());
    EXPECT_TRUE(Member(tree, Id(4113)).members.empty());
    // Three.
    r.list = {1, 2, 3};
    // Each SetAt writes one place past the end and so grows the table by a row. Row index 2 gets
    // 100 + 2 = 102 and 10 * 2 = 20, the values checked below.
    for (uint16_t i = 0; i < 3; ++i)
        r.rows.SetAt(i, 100.0 + i, uint16_t(10 * i));
    tree = MakeTypeValue(&r);
    EXPECT_EQ(Names(Member(tree, Id(4112))), (std::vector<std::string>{"1", "2", "3"}));
    const STypeValue& rows = Member(tree, Id(4113));
    ASSERT_EQ(Names(rows), (std::vector<std::string>{"1", "2", "3"}));
    // Each row is an object node filled by the point's description.
    EXPECT_EQ(Names(rows.members[2]), (std::vector<std::string>{Id(3514), Id(3537)}));
    EXPECT_EQ(Leaf(rows.members[2].members[0]), "102|102|" + Id(3514));
    EXPECT_EQ(Leaf(rows.members[2].members[1]), "20|20|" + Id(3537));
    // Elements added: the next walk has them.
    r.list.push_back(4);
    r.rows.SetAt(3, 1.0, 1);
    // A tree is a copy of the state at the time of the walk, so the added elements need a new one.
    // The assignment replaces the nodes that rows refers to, so rows must not be read from here
    // on.
    tree = MakeTypeValue(&r);
    EXPECT_EQ(Member(tree, Id(4112)).members.size(), 4u);
    EXPECT_EQ(Member(tree, Id(4113)).members.size(), 4u);
}

// Has its own type because a registration lasts beyond the test, and the first list given for a
// class is the one that stays.
struct Twice {
    virtual ~Twice() = default;
    double a = 1;
    double b = 2;
};

TEST_F(MetaCore, AClassRegisteredTwiceKeepsItsFirstList)
{
    RegisterMetaType<Twice>(EmptyLabel(), {MakeDoubleMember(&Twice::a, LabelFunctionFromTextId(4200))});
    // The second list is longer and starts with b. Replacing the first list or merging the two
    // would both show 4201 in the tree.
    RegisterMetaType<Twice>(EmptyLabel(), {MakeDoubleMember(&Twice::b, LabelFunctionFromTextId(4201)),
                                           MakeDoubleMember(&Twice::a, LabelFunctionFromTextId(4200))});
    Twice t;
    const STypeValue tree = MakeTypeValue(&t);
    EXPECT_EQ(Names(tree), std::vector<std::string>{Id(4200)});
}

TEST_F(MetaCore, ComposedNamesKeepTheirSeparatorsAroundAnEmptyPart)
{
    // The composing functions return label functions, not texts, hence the extra call brackets in
    // each check below.
    const LabelFunction a = LabelFunctionFromTextId(3514);
    const LabelFunction none = EmptyLabel();
    EXPECT_EQ(U8(AssignLabelPair(a, LabelFunctionFromTextId(3543))()), "{3514} ({3543})");
    EXPECT_EQ(U8(AssignLabelPair(a, none)()), "{3514} ()");
    EXPECT_EQ(U8(MakeLabelPair(a, none)()), "{3514}, ");
    EXPECT_EQ(U8(MakeLabelTriple(a, none, a)()), "{3514}, , {3514}");
    // A composed label can itself be a part: the inner pair gives "{3581}, {3584}", and the outer
    // one puts it in brackets after {3525}.
    EXPECT_EQ(U8(AssignLabelPair(LabelFunctionFromTextId(3525), MakeLabelPair(LabelFunctionFromTextId(3581),
                                                                              LabelFunctionFromTextId(3584)))()),
              "{3525} ({3581}, {3584})");
    // A maker given no name gives the empty text, which can be called.
    const SMemberEntry entry = MakeDoubleMember(0u, LabelFunction());
    // Checked with ASSERT because the next line calls the label, and calling an empty function
    // would end the test with an exception.
    ASSERT_TRUE(bool(entry.label));
    EXPECT_TRUE(entry.label().IsEmpty());
    // Both widths of the flag label.
    EXPECT_EQ(U8(ShortFlagLabel(short(-1))), "{1480}");
    EXPECT_EQ(U8(ShortFlagLabel(static_cast<unsigned short>(0))), "{1481}");
    EXPECT_EQ(U8(ShortFlagLabel(static_cast<unsigned short>(0xFFFF))), "{1480}");
}

TEST_F(MetaCore, NoObjectGivesTheMissingNodeAndAnUndescribedTypeNoTree)
{
    // The class visitor with no address: one missing node named by the caller.
    const SMemberEntry& entry = FindMetaType(typeid(Record));
    STypeValue parent;
    // The visitor is called directly with a null address, so it must check for that before reading
    // a member. The node takes its name from the descriptor, 4300, as Record itself is registered
    // without one.
    entry.visit(SMemberDesc{nullptr, LabelFunctionFromTextId(4300)}, parent);
    ASSERT_EQ(parent.members.size(), 1u);
    EXPECT_EQ(Leaf(parent.members[0]), "{3433}|{3433}|{4300}");
    // An undescribed type: the shared entry without a visitor.
    EXPECT_FALSE(bool(FindMetaType(typeid(Undescribed)).visit));
    Undescribed u;
    // With no visitor to run, the result is a bare leaf and not an error.
    EXPECT_TRUE(DescribeObject(&u, typeid(Undescribed)).IsLeaf());
}

} // namespace meta_core_test
