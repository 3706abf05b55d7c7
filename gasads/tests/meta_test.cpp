// The member descriptions of the Po and temperature options and of the
// target-pressure row, as the sample log and the exports list them.

#include <gtest/gtest.h>

#include "foundation/NMeta.h"
#include "adsorptives/CPressureData.h"
#include "gasads/conditions/CPressureTable.h"
#include "gasads/conditions/GasAdsServices.h"
#include "gasads/conditions/PoAndTDC.h"
#include "gasads/tests/GasAdsTestSupport.h"
#include "reports/CReportTypeBase.h"

namespace meta_test {

namespace {
// Describes hand-filled objects through NMeta::DescribeObject and compares the resulting trees
// with texts looked up by resource number. Each test turns on the resource texts first, and the
// two that describe objects also register the meta types before the first description. Paren
// builds the expected form of a two-part label, "first (second)". Most members are addressed by
// index, so a change in their order or number has to be followed here.
CStr Paren(int a, int b) { return CStr(CStr(a).Text() + u" (" + CStr(b).Text() + u")"); }
} // namespace

TEST(GasAdsMeta, PoOptionsListTheirMembersWithTheSourceTexts)
{
    chemitest::UseResourceTexts();
    RegisterGasAdsMetaTypes();
    PoAndTDC po;
    po.poSource = 12;  // no such source
    po.temperatureSource = 1;
    const NMeta::STypeValue tree = NMeta::DescribeObject(&po);
    // An assertion, not an expectation, because the indexes below go up to 10 and a shorter list
    // would be read past its end.
    ASSERT_EQ(tree.members.size(), 11u);
    ASSERT_EQ(tree.nested.size(), 1u);  // the saturation table
    EXPECT_EQ(tree.nested[0].label.Text(), CStr(3491).Text());
    EXPECT_EQ(tree.members[0].label.Text(), Paren(3465, 3582).Text());
    EXPECT_EQ(tree.members[0].valueText.Text(), u"12");
    // An unmapped source keeps its number in valueText; only displayText falls back to the unknown
    // text.
    EXPECT_EQ(tree.members[0].displayText.Text(), NMeta::GetUnknownValueText().Text());
    EXPECT_EQ(tree.members[1].displayText.Text(), CStr(3461).Text());
    EXPECT_EQ(tree.members[5].label.Text(), Paren(3462, 8753).Text());
    EXPECT_NE(tree.members[7].displayText.Text().find(u"N2"), std::u16string::npos);
    EXPECT_EQ(tree.members[10].label.Text(), Paren(3462, 3582).Text());
    EXPECT_EQ(PoAndTDC::PoSourceText(4).Text(), CStr(8753).Text());
}

TEST(GasAdsMeta, ARowListsEveryReportIdSlotAndItsValues)
{
    chemitest::UseResourceTexts();
    RegisterGasAdsMetaTypes();
    CPressureData row;
    row.m_values[1] = 0.25;
    row.UpdateReportId(103, true);
    row.m_pointFlag = 1;
    const NMeta::STypeValue tree = NMeta::DescribeObject(&row);
    ASSERT_EQ(tree.nested.size(), 1u);
    ASSERT_EQ(tree.nested[0].members.size(), 3u);
    EXPECT_EQ(tree.nested[0].members[1].label.Text(), Paren(3514, 3543).Text());
    EXPECT_EQ(tree.nested[0].members[1].valueText.Text(), u"0.25");
    // The slot list is found by its label, so its place among the row's members is free. The
    // pointer stays null without a match, hence the assertion before it is used.
    const NMeta::STypeValue* ids = nullptr;
    for (const NMeta::STypeValue& m : tree.members)
        if (m.label.Equals(CStr(3564)))
            ids = &m;
    ASSERT_NE(ids, nullptr);
    ASSERT_EQ(ids->members.size(), 31u);
    EXPECT_EQ(ids->members[0].valueText.Text(), u"103");
    EXPECT_EQ(ids->members[0].displayText.Text(), CReportTypeBase::ReportIdText(103).Text());
    EXPECT_EQ(ids->members[30].valueText.Text(), u"0");
    // A slot's label comes from its index, its display text from the id stored in it: slot 30 is
    // labelled with the text of id 30 although it holds 0, while slot 0 displays the text of the
    // stored 103.
    EXPECT_EQ(ids->members[30].label.Text(), CReportTypeBase::ReportIdText(30).Text());

    gasadstest::Reports reports({100});
    CPressureTable table(&reports.list);
    table.SetTableFlag(1);
    const NMeta::STypeValue tableTree = NMeta::DescribeObject(&table);
    ASSERT_EQ(tableTree.members.size(), 1u);
    EXPECT_EQ(tableTree.members[0].label.Text(), Paren(8681, 3438).Text());
    EXPECT_EQ(tableTree.members[0].displayText.Text(), NMeta::BoolText(1).Text());
    ASSERT_EQ(tableTree.nested.size(), 1u);  // the base part with baseFlag
    EXPECT_EQ(tableTree.nested[0].members[0].label.Text(), Paren(8681, 3466).Text());
}

TEST(GasAdsMeta, FreeSpaceKindsHaveTheirTexts)
{
    chemitest::UseResourceTexts();
    EXPECT_EQ(FreeSpaceTypeText(0).Text(), CStr(8710).Text());
    // Kind 5 is the composed one: two resource texts joined, not a single lookup.
    EXPECT_EQ(FreeSpaceTypeText(5).Text(), CStr(3461).Text() + u" (" + CStr(8714).Text() + u")");
    EXPECT_EQ(FreeSpaceTypeText(7).Text(), NMeta::GetUnknownValueText().Text());
}

} // namespace meta_test
