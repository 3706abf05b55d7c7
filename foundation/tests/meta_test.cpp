/*
 * Checks how a live object is turned into a tree of labelled texts by visits kept in a registry
 * that lasts for the whole process. A type is registered with one entry per member, and describing
 * an object runs those visits, which put plain values in the parent's members and nested objects
 * in its nested records. The Meta tests share types registered once by the fixture, while the
 * MetaRegistrars tests use types of their own, because an entry made by one test is still there
 * for the next. Registrars are held back until a look-up needs them, so those tests depend on the
 * order of additions and look-ups.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <string>
#include <thread>
#include <vector>

#include "foundation/FilePath.h"
#include "foundation/GlobalFormatters.h"
#include "foundation/NMeta.h"
#include "foundation/tests/EnglishNumbers.h"

namespace meta_test {

using namespace NMeta;

namespace {

struct Table {
    int16_t rows = 3;
};

// Only count, pressure and table get an entry in the registry. The other fields are handed to
// visits directly in KindsOfValues, so they do not show up when the whole object is described.
struct Settings {
    int32_t count = 5;
    DManifoldPress pressure{760.0};
    Table table;
    const Table* missing = nullptr;
    int16_t points[3] = {10, 20, 30};
    uint8_t flag = 1;
    double ratio = 0.123456789;
    CStr name{u"N2"};
    Table tables[2];
};

// Must stay without a registration: the tests rely on its look-up giving an entry with an empty
// visit.
struct Unregistered {
    int x = 0;
};

struct Holder {
    Unregistered inner;
};

// Gives text for 5 alone. The empty result for any other number is what makes the description fall
// back to the unknown text.
CStr Word(long long v) { return v == 5 ? CStr(u"five") : CStr(); }

// SetUp calls this before each test, but the registry outlives the fixture, so the static flag
// limits the work to the first call.
void RegisterTestTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterMetaType<Table>(LabelFunctionFromText(CStr(u"Table")),
                            {MakeMemberEntry(IntegerVisit<int16_t>([](long long v) { return CStr(std::to_string(v)); }),
                                             LabelFunctionFromText(CStr(u"Rows")), OffsetOf(&Table::rows))});
    // The entries' order decides the order of the described members. The last entry has an empty
    // visit function and must be passed over, leaving two members and one nested record out of
    // four entries.
    RegisterMetaType<Settings>(
        LabelFunction(),
        {
            MakeMemberEntry(IntegerVisit<int32_t>(Word), LabelFunctionFromText(CStr(u"Count")), OffsetOf(&Settings::count)),
            MakeMemberEntry(FormattedVisit<double>(), LabelFunctionFromText(CStr(u"Pressure")),
                            OffsetOf(&Settings::pressure)),
            MakeMemberEntry(NestedVisit<Table>(), LabelFunctionFromText(CStr(u"Table")), OffsetOf(&Settings::table)),
            MakeMemberEntry(VisitFunction(), LabelFunctionFromText(CStr(u"Skipped")), 0),
        });
    // Offset 0 is right because inner is the first and only field of Holder.
    RegisterMetaType<Holder>(LabelFunction(), {MakeMemberEntry(NestedVisit<Unregistered>(),
                                                               LabelFunctionFromText(CStr(u"Inner")), 0)});
}

class Meta : public ::testing::Test {
protected:
    // The pressure unit is chosen before each test because the expected display text, such as
    // "760.00 mmHg", depends on it.
    void SetUp() override
    {
        RegisterTestTypes();
        GetBaseUnits().SetCurrentUnit(GasPressure_T::Instance(), 34);
    }
    EnglishNumbers numbers; // the descriptions' numbers with a full stop
};

} // namespace

TEST_F(Meta, DescribesMembersAndNestedObjects)
{
    Settings s;
    STypeValue root = DescribeObject(&s);
    // Count and Pressure are plain values and land in members. Table is registered third but is
    // the first nested record, so it is found at nested[0].
    ASSERT_EQ(root.members.size(), 2u);
    ASSERT_EQ(root.nested.size(), 1u);
    EXPECT_EQ(root.members[0].valueText.Text(), u"5");
    EXPECT_EQ(root.members[0].displayText.Text(), u"five");
    EXPECT_EQ(root.members[0].label.Text(), u"Count");
    // The value text is the bare number, while the display text adds the two decimals and the
    // unit.
    EXPECT_EQ(root.members[1].valueText.Text(), u"760");
    EXPECT_EQ(root.members[1].displayText.Text(), u"760.00 mmHg");
    EXPECT_EQ(root.nested[0].label.Text(), u"Table");
    ASSERT_EQ(root.nested[0].members.size(), 1u);
    EXPECT_EQ(root.nested[0].members[0].valueText.Text(), u"3");

    // An integer whose text function gives nothing shows as unknown.
    s.count = 6;
    EXPECT_EQ(DescribeObject(&s).members[0].displayText.Text(), GetUnknownValueText().Text());
    EXPECT_EQ(GetUnknownValueText().Text(), u"(unknown)");
}

// Calls the visits directly with an address and a label, without registering the fields. Each
// visit appends its result to the parent, so the parent is replaced by a fresh one between the
// groups.
TEST_F(Meta, KindsOfValues)
{
    Settings s;
    auto label = LabelFunctionFromText(CStr(u"L"));
    STypeValue parent;
    SMemberDesc missing{nullptr, label};
    // The address given is that of the pointer itself, not of a Table. As the pointer is null, the
    // nested visit has nothing to describe, and one plain member with the unknown text stands in
    // for the record.
    PointerVisit(NestedVisit<Table>())(SMemberDesc{&s.missing, label}, parent);
    ASSERT_EQ(parent.members.size(), 1u);
    EXPECT_EQ(parent.members[0].valueText.Text(), u"(unknown)");
    EXPECT_EQ(parent.members[0].displayText.Text(), u"(unknown)");
    EXPECT_EQ(parent.members[0].label.Text(), u"L");

    parent = STypeValue();
    // The argument is the number of decimals: 0.123456789 with 3 gives "0.123".
    NumberVisit<double>(3)(SMemberDesc{&s.ratio, label}, parent);
    BoolVisit<uint8_t>()(SMemberDesc{&s.flag, label}, parent);
    StringVisit()(SMemberDesc{&s.name, label}, parent);
    // Adds no member, which is why four visits leave three.
    NothingVisit()(SMemberDesc{&s.name, label}, parent);
    ASSERT_EQ(parent.members.size(), 3u);
    EXPECT_EQ(parent.members[0].valueText.Text(), u"0.123");
    EXPECT_EQ(parent.members[1].displayText.Text(), u"Yes");
    EXPECT_EQ(parent.members[2].displayText.Text(), u"\"N2\"");

    // An array: one record whose members carry the index labels.
    parent = STypeValue();
    auto index = [](size_t k) { return CStr(u"#") + CStr(std::to_string(k)) + CStr(u" "); };
    // Elements are found by stepping the element size from the start address. Index 2 reads the
    // third int16_t, 30, and takes the label "#2 " from the index function.
    ArrayVisit(3, sizeof(int16_t), NumberVisit<int16_t>(2), index)(SMemberDesc{s.points, label}, parent);
    ASSERT_EQ(parent.members.size(), 1u);
    const STypeValue& array = parent.members[0];
    EXPECT_EQ(array.label.Text(), u"L");
    ASSERT_EQ(array.members.size(), 3u);
    EXPECT_EQ(array.members[2].label.Text(), u"#2 ");
    EXPECT_EQ(array.members[2].valueText.Text(), u"30");
    // Elements that yield nested records add nothing to the array.
    parent = STypeValue();
    ArrayVisit(2, sizeof(Table), NestedVisit<Table>(), index)(SMemberDesc{s.tables, label}, parent);
    // The record for the array itself is still appended, so members[0] exists even though it holds
    // no elements.
    EXPECT_TRUE(parent.members[0].members.empty());
}

TEST_F(Meta, RegistryKeepsFirstEntryAndAnswersUnknownTypesEmpty)
{
    // SetUp has already registered Table, so this second entry, with another label and no members,
    // must be ignored.
    RegisterMetaType<Table>(LabelFunctionFromText(CStr(u"Other")), {});
    EXPECT_EQ(CallLabel(FindMetaType(typeid(Table)).label).Text(), u"Table");
    // Looking up an unknown type is no error: it answers with an entry whose visit is empty, which
    // callers test before use.
    EXPECT_FALSE(FindMetaType(typeid(Unregistered)).visit);

    Holder h;
    STypeValue root = DescribeObject(&h);
    ASSERT_EQ(root.nested.size(), 1u);
    EXPECT_EQ(root.nested[0].label.Text(), u"Inner");
    // The nested record keeps the label from Holder's entry, though its type supplies neither
    // members nor a value.
    EXPECT_TRUE(root.nested[0].IsLeaf());
    EXPECT_TRUE(root.nested[0].valueText.IsEmpty());

    // The file name is registered by the foundation itself: no members.
    CFileSpec f(u"/tmp/a.smp");
    EXPECT_TRUE(DescribeObject(&f).IsLeaf());
}

TEST_F(Meta, ComposedLabels)
{
    auto name = LabelFunctionFromText(CStr(u"Pressure"));
    auto unit = LabelFunctionFromText(CStr(u"kPa"));
    // The label makers return functions, so the trailing call is what produces the joined text.
    EXPECT_EQ(MakeLabelParenthesized(name, unit)().Text(), u"Pressure (kPa)");
    EXPECT_EQ(MakeLabelPair(name, unit)().Text(), u"Pressure, kPa");
    EXPECT_EQ(MakeLabelTriple(name, unit, name)().Text(), u"Pressure, kPa, Pressure");
    EXPECT_EQ(LabelFunctionFromTextId(1480)().Text(), u"Yes");
}

namespace {

// Registrars added for the first look-up: each a type of its own, since the
// registry is the process's.
struct LazyA {
    int16_t v = 1;
};
struct LazyB {
    int16_t v = 2;
};
struct LazyC {
    int16_t v = 3;
};
struct LazyD {
    int16_t v = 4;
};
struct EarlyE {
    int16_t v = 5;
};
struct EarlyF {
    int16_t v = 6;
};
// The registrars' lambdas capture nothing and report through these variables. The run counter is
// atomic because eight threads look up the type whose registrar increases it.
std::string g_lazyRan;
bool g_lazyCFoundInsideA = false;
std::atomic<int> g_lazyDRuns{0};

// T needs an int16_t field named v. The label is what tells competing registrations of the same
// type apart.
template <class T>
void RegisterLazy(const char16_t* label)
{
    RegisterMetaType<T>(LabelFunctionFromText(CStr(label)),
                        {MakeMemberEntry(IntegerVisit<int16_t>([](long long v) { return CStr(std::to_string(v)); }),
                                         LabelFunctionFromText(CStr(u"V")), OffsetOf(&T::v))});
}

} // namespace

TEST(MetaRegistrars, WaitForTheFirstLookUpAndRunOnceEachInOrderAlsoWhenOneLooksATypeUp)
{
    // The letter is added before the inner look-up. Looking up LazyB starts A, whose search for
    // LazyC runs B and C before A returns, giving "ABC"; adding the letter afterwards would give
    // "BCA".
    AddMetaTypeRegistrar([] {
        g_lazyRan += 'A';
        RegisterLazy<LazyA>(u"A");
        // A look-up from inside a registrar runs the others first.
        g_lazyCFoundInsideA = bool(FindMetaType(typeid(LazyC)).visit);
    });
    AddMetaTypeRegistrar([] {
        g_lazyRan += 'B';
        RegisterLazy<LazyB>(u"B");
    });
    AddMetaTypeRegistrar([] {
        g_lazyRan += 'C';
        RegisterLazy<LazyC>(u"C");
    });
    // A null registrar is accepted and has no effect on the run.
    AddMetaTypeRegistrar(nullptr);
    EXPECT_EQ(g_lazyRan, "");

    const SMemberEntry& b = FindMetaType(typeid(LazyB));
    EXPECT_EQ(g_lazyRan, "ABC");
    EXPECT_TRUE(g_lazyCFoundInsideA);
    ASSERT_TRUE(bool(b.visit));
    EXPECT_EQ(CallLabel(b.label).Text(), u"B");
    // The registry is keyed by the type's name from typeid, and LazyC has exactly one entry.
    EXPECT_EQ(GetMetaTypeRegistry().count(typeid(LazyC).name()), 1u);
    // Registrars that have run are used up, so another look-up leaves the record at "ABC".
    FindMetaType(typeid(LazyA));
    EXPECT_EQ(g_lazyRan, "ABC");
}

TEST(MetaRegistrars, RegistrationsAndDeferredOnesKeepTheirOrderAndTheFirstEntryOfAType)
{
    // Before or after the first look-up alike: a type keeps the entry of
    // the registration made first, deferred or not, and a registrar added
    // earlier does not overtake them.
    AddMetaTypeRegistrar([] { RegisterLazy<EarlyF>(u"F by a registrar"); });
    RegisterLazy<EarlyE>(u"E at once");
    DeferMetaTypeRegistration([] {
        RegisterLazy<EarlyE>(u"E deferred");
        RegisterLazy<EarlyF>(u"F deferred");
    });
    DeferMetaTypeRegistration(nullptr);
    // Comes too late for EarlyF, because the deferred registration was made before it, even if
    // that has not run yet.
    RegisterLazy<EarlyF>(u"F at once");
    EXPECT_EQ(CallLabel(FindMetaType(typeid(EarlyE)).label).Text(), u"E at once");
    EXPECT_EQ(CallLabel(FindMetaType(typeid(EarlyF)).label).Text(), u"F deferred");
    EarlyF f;
    const STypeValue tree = DescribeObject(&f);
    ASSERT_EQ(tree.members.size(), 1u);
}

TEST(MetaRegistrars, ThreadsLookingUpAtOnceAllFindTheTypeOfASlowRegistrar)
{
    AddMetaTypeRegistrar([] {
        ++g_lazyDRuns;
        // The pause keeps the registrar busy while other threads arrive. They must wait for it to
        // finish rather than get an empty entry, and must not start it again.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        RegisterLazy<LazyD>(u"D");
    });
    std::atomic<int> found{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&found] {
            if (FindMetaType(typeid(LazyD)).visit)
                ++found;
        });
    // All threads are joined before the counters are read and before found, which they hold by
    // reference, goes out of scope.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(found.load(), 8);
    EXPECT_EQ(g_lazyDRuns.load(), 1);
}

} // namespace meta_test
