#include <gtest/gtest.h>

#include "numeric/CCompressibilityDataContainer.h"
#include "numeric/DFTModelChoice.h"
#include "numeric/CImportedPoreDataSet.h"
#include "numeric/NumericMeta.h"

namespace meta_descriptions_test {

namespace {
const NMeta::STypeValue* FindLabel(const NMeta::STypeValue& tree, const CStr& label)
{
    for (const auto& m : tree.members)
        if (m.label.Equals(label))
            return &m;
    for (const auto& n : tree.nested) {
        if (n.label.Equals(label))
            return &n;
        if (const auto* inner = FindLabel(n, label))
            return inner;
    }
    return nullptr;
}
} // namespace

TEST(NumericMeta, DescribedMembers)
{
    RegisterNumericMetaTypes();
    CImportedPoreDataSet set;
    set.Name = CStr(u"imported");
    set.BinEdges = {10, 1};
    set.BinValues = {4};
    set.TrailingAmount = 2;
    const NMeta::STypeValue tree = NMeta::DescribeObject(&set);
    const auto* name = FindLabel(tree, CStr(3531));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->valueText.ToUtf8(), "imported");
    const auto* edges = FindLabel(tree, CStr(3527));
    ASSERT_NE(edges, nullptr);
    ASSERT_EQ(edges->members.size(), 2u);
    EXPECT_EQ(edges->members[1].valueText.ToUtf8(), "1");

    CDFTModelSpec choice;
    choice.Set(0, 2, 1, 77.35, CStr(u"N2"), CStr(u"kernel"));
    const NMeta::STypeValue s = NMeta::DescribeObject(&choice);
    const auto* type = FindLabel(s, CStr(3465));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->displayText.ToUtf8(), CStr(3433).ToUtf8());
    const auto* geometry = FindLabel(s, CStr(3618));
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->displayText.ToUtf8(), CStr(3624).ToUtf8());

    CCompressibilityDataContainer c;
    c.flag = 1;
    c.record.molecularWeight = 28.0134;
    const NMeta::STypeValue t = NMeta::DescribeObject(&c);
    const auto* flag = FindLabel(t, CStr(3510));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->displayText.ToUtf8(), CStr(1480).ToUtf8());
    const auto* weight = FindLabel(t, CStr(3489));
    ASSERT_NE(weight, nullptr);
    EXPECT_EQ(weight->valueText.ToUtf8(), "28.0134");
}

} // namespace meta_descriptions_test
