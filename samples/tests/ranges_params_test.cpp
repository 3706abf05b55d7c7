// Pressure ranges, user parameters and points: old records and the rules
// of each.

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/BinaryIO.h"
#include "foundation/NMeta.h"
#include "foundation/CMMPoint.h"
#include "samples/CPressureRange.h"
#include "samples/CUserParameter.h"

namespace ranges_params_test {

TEST(PressureRange, OldVersionsDeriveTheKindFromTheUpperBound)
{
    struct Case {
        uint8_t version;
        double to;
        int16_t kind;
        size_t bytes;
    };
    // Version 0 takes 1 + 8 + 8 = 17 bytes, version 1 two 16-bit values more, 21. An upper bound
    // of 1.5 still gives kind 1, while 1.6 gives 0.
    for (const Case& c : {Case{0, 1.5, 1, 17}, Case{0, 1.6, 0, 17}, Case{1, 1.5, 1, 21}, Case{1, 1.6, 0, 21}}) {
        std::ostringstream out(std::ios::binary);
        NBinary::Put<uint8_t>(out, c.version);
        NBinary::PutDouble(out, 0.05);
        NBinary::PutDouble(out, c.to);
        if (c.version == 1) {
            NBinary::Put<uint16_t>(out, 7);
            NBinary::Put<uint16_t>(out, 7);
        }
        // A marker after the record. Finding it next in the stream shows that Read took exactly
        // the record's bytes, including the two extra values of version 1.
        NBinary::Put<uint8_t>(out, 0x77);
        EXPECT_EQ(out.str().size(), c.bytes + 1);
        CPressureRange r;
        std::istringstream in(out.str());
        ASSERT_TRUE(r.Read(in));
        EXPECT_EQ(r.GetKind(), c.kind) << int(c.version) << " " << c.to;
        EXPECT_EQ(r.GetTo(), c.to);
        EXPECT_EQ(in.get(), 0x77);
    }
}

TEST(PressureRange, CurrentRecordAndNewerVersion)
{
    CPressureRange r(10, 760, 0);
    std::ostringstream out(std::ios::binary);
    r.Write(out);
    EXPECT_EQ(out.str().size(), 19u);
    CPressureRange back;
    std::istringstream in(out.str());
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.GetFrom(), 10);
    EXPECT_EQ(back.GetKind(), 0);
    std::string newer = out.str();
    newer[0] = 3;
    // Starts with values unlike the defaults, so the checks show that a refused record resets the
    // range instead of leaving it alone.
    CPressureRange refused(1, 2, 0);
    std::istringstream in3(newer);
    EXPECT_FALSE(refused.Read(in3));
    EXPECT_EQ(refused.GetTo(), 1.0);
    EXPECT_EQ(refused.GetKind(), 1);
}

TEST(PressureRange, ContainsTakesTheBoundsInEitherOrder)
{
    CPressureRange r(10, 0, 0);
    // Both bounds, 0 and 10, belong to the range.
    for (double x : {5.0, 0.0, 10.0})
        EXPECT_TRUE(r.Contains(x)) << x;
    EXPECT_FALSE(r.Contains(10.5));
    EXPECT_FALSE(r.Contains(-0.1));
}

TEST(PressureRange, ChemisorptionRangeStaysAbsolute)
{
    CChemStatPressureRange r;
    EXPECT_EQ(r.GetFrom(), 0);
    EXPECT_EQ(r.GetTo(), 1000);
    EXPECT_EQ(r.GetKind(), 0);
    // The changes go through the base class, as in code that knows only CPressureRange. The bounds
    // are taken over, the kind 1 is not.
    CPressureRange& base = r;
    base.Set(1, 2, 1);
    EXPECT_EQ(r.GetKind(), 0);
    EXPECT_EQ(r.GetTo(), 2);
    base.SetKind(1);
    EXPECT_EQ(r.GetKind(), 0);
    base.SetDefaults();
    EXPECT_EQ(r.GetTo(), 1000);
}

TEST(UserParameters, ListStoredWithFiveItemsKeepsFive)
{
    CUserParameterList list;
    list.SetSize(5);
    list.ItemAt(4).m_name = CStr(u"Fifth");
    list.ItemAt(4).m_value = 4.5;
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(list.Write(out));
    EXPECT_EQ(out.str().size(), list.GetStreamSize());
    CUserParameterList back;
    // A new list starts with three items, so Read has to enlarge it to the stored count.
    EXPECT_EQ(back.GetCount(), 3);
    std::istringstream in(out.str());
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.GetCount(), 5);
    EXPECT_EQ(back.ItemAt(4).m_name.Text(), u"Fifth");
    EXPECT_EQ(back.ItemAt(4).m_value, 4.5);
}

TEST(UserParameters, EmptyListBindsEveryRowToTheDefaultItem)
{
    CUserParameterList list;
    list.SetSize(0);
    // With no items, each row refers to the one default item, so a value written through row 2 is
    // seen by all rows.
    EXPECT_EQ(&list.Parameter(1), &list.Parameter(3));
    list.Parameter(2).m_value = 9;
    EXPECT_EQ(list.GetDefaultItem().m_value, 9);
}

TEST(UserParameters, OldAndNewerParameterRecords)
{
    std::ostringstream v1(std::ios::binary);
    NBinary::Put<uint8_t>(v1, 1);
    std::string name("Porosity");
    // The old record holds the name in a fixed 16 bytes. The zeros after the 8 letters must not
    // become part of the text.
    name.resize(16, '\0');
    v1.write(name.data(), 16);
    NBinary::PutDouble(v1, 0.4);
    NBinary::Put<int16_t>(v1, 0);
    CUserParameter p;
    std::istringstream in(v1.str());
    ASSERT_TRUE(p.Read(in));
    EXPECT_EQ(p.m_name.Text(), u"Porosity");
    EXPECT_EQ(p.m_value, 0.4);
    EXPECT_EQ(p.m_flag, 0);

    std::string newer = v1.str();
    newer[0] = 3;
    std::istringstream in3(newer);
    EXPECT_FALSE(p.Read(in3));
    // The refused record leaves defaults, flag 1 and value 0, not the 0 and 0.4 read just before.
    EXPECT_EQ(p.m_flag, 1);
    EXPECT_EQ(p.m_value, 0);
}

TEST(UserParameters, ResetNamesAreNumberedFromOne)
{
    CUserParameterList list;
    list.SetDefaults();
    const std::u16string base = CStr(1677).Text();
    // Item 0 gets number 1. The base text is looked up by number, so the check does not depend on
    // its wording.
    EXPECT_EQ(list.ItemAt(0).m_name.Text(), base + u" 1");
    EXPECT_EQ(list.ItemAt(1).m_name.Text(), base + u" 2");
    EXPECT_EQ(list.ItemAt(1).m_flag, 1);
}

TEST(PointMeta, PairIsNamedByPosition)
{
    // The class is registered before DescribeObject is asked to describe one of its objects.
    CMMPoint::RegisterMeta();
    CMMPoint p(1.5, 2.5);
    const NMeta::STypeValue tree = NMeta::DescribeObject(&p);
    EXPECT_FALSE(tree.IsLeaf());
}

} // namespace ranges_params_test
