// The HK, micropore and script-defined report descriptions: column
// selections, plot records, physical parameters, flags by label, base parts
// and pointers.

#include "reportdescriptions/tests/DescriptionsTestSupport.h"

#include "reportdescriptions/DFTSubReports.h"
#include "reportdescriptions/HKReportType.h"
#include "reportdescriptions/MPReportType.h"
#include "reportdescriptions/UserDefinedReport.h"

namespace report_options_test {

using namespace descriptions_support;

std::string Q(int a, int b) { return Id(a) + " (" + Id(b) + ")"; }
// {a} ({3581}, {b})
std::string Q2(int a, int b) { return Id(a) + " (" + Id(3581) + ", " + Id(b) + ")"; }

class ReportOptions : public IdTexts {};

TEST_F(ReportOptions, EveryClassWalksItsMembersAndBasePartsInOrder)
{
    const HKColumnArray hkColumns;
    const HKPlotData hkPlot;
    const CPhysParameter physical(CStr(u"N2"));
    const CHKReportType hk;
    const MPColumnArray mpColumns;
    const MPPlotData mpPlot;
    const CMPMethodReportType mp;
    const NGasAds::SUDRConfig config;
    const SUDRGasAdsState state;
    const NGasAds::CUDRType udr;
    const struct {
        const char* what;
        const std::type_info* type;
        NMeta::STypeValue tree;
        std::string classText;
        std::vector<std::string> members;
        std::vector<std::vector<std::string>> baseParts; // the members of each base part
    } cases[] = {
        {"HK columns", &typeid(hkColumns), NMeta::MakeTypeValue(&hkColumns), "", {}, {{Id(3589)}}},
        {"HK plot", &typeid(hkPlot), NMeta::MakeTypeValue(&hkPlot), "", {Q(3597, 3465), Id(3465)}, {{"?"}}},
        {"physical parameters", &typeid(physical), NMeta::MakeTypeValue(&physical), "",
         {Id(3464), Id(3527), Q(3527, 8812), Id(3463), Id(8813), Id(8814)}, {}},
        {"HK", &typeid(hk), NMeta::MakeTypeValue(&hk), "",
         {Id(3564), Id(8810), Q(8810, 3460), Q(3614, 3581), Q(3592, 8811), Id(3468), Id(3589), Id(3559),
          Q(3566, 3514), Id(3555)},
         {}},
        {"MP columns", &typeid(mpColumns), NMeta::MakeTypeValue(&mpColumns), "", {}, {{Id(3589)}}},
        {"MP plot", &typeid(mpPlot), NMeta::MakeTypeValue(&mpPlot), "", {Q(3597, 3465), Id(3465)}, {{"?"}}},
        {"MP", &typeid(mp), NMeta::MakeTypeValue(&mp), Id(3410),
         {Id(8776), Id(8770), Id(8771), Id(3564), Id(3589), Id(3559), Q(3566, 3514)}, {}},
        {"script configuration", &typeid(config), NMeta::MakeTypeValue(&config), "",
         {Id(3633), Id(3635), Id(3464), Id(3450), Q(3566, 3514)}, {}},
        {"script state", &typeid(state), NMeta::MakeTypeValue(&state), "", {Id(3564)}, {{Id(3639)}}},
        {"script report type", &typeid(udr), NMeta::MakeTypeValue(&udr), Id(3424), {}, {{Q(3566, 3514)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Names(c.tree), c.members);
        ASSERT_EQ(c.tree.nested.size(), c.baseParts.size());
        for (size_t b = 0; b < c.baseParts.size(); ++b) {
            EXPECT_EQ(U8(c.tree.nested[b].label), "");
            if (c.baseParts[b] != std::vector<std::string>{"?"}) { // "?": the plot record's own description
                EXPECT_EQ(Names(c.tree.nested[b]), c.baseParts[b]);
            }
        }
        const NMeta::SMemberEntry& entry = NMeta::FindMetaType(*c.type);
        ASSERT_TRUE(bool(entry.visit));
        EXPECT_EQ(U8(entry.label()), c.classText);
    }
}

TEST_F(ReportOptions, HKFlagsColumnsPlotsAndPhysicalParameters)
{
    CHKReportType hk;
    hk.reportFlags[1] = 1;
    hk.reportFlags[3] = -1;
    NMeta::STypeValue tree = NMeta::MakeTypeValue(&hk);
    const std::string flags[4] = {"0|{1481}|" + Id(3567), "1|{1480}|" + Q2(3525, 3584),
                                  "0|{1481}|" + Q(8777, 3581), "-1|{1480}|" + Id(3578)};
    ASSERT_EQ(tree.members[0].members.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Leaf(tree.members[0].members[i]), flags[i]);
    // No parameters: the missing node.
    EXPECT_EQ(Leaf(tree.members[5]), "{3433}|{3433}|" + Id(3468));
    // The plot array names its two records by label.
    EXPECT_EQ(Names(tree.members[7]), (std::vector<std::string>{Q2(3525, 3584), Q(8777, 3581)}));
    EXPECT_EQ(tree.members[7].members[0].nested.size(), 1u);

    CPhysParameter physical(CStr(u"N2"));
    physical.SetPhysParameterValues(1.0 / 3.0, 0.1, 2, 3, 4);
    hk.physParameters = &physical;
    tree = NMeta::MakeTypeValue(&hk);
    ASSERT_EQ(tree.members[5].members.size(), 6u);
    EXPECT_EQ(Leaf(tree.members[5].members[0]), "N2|\"N2\"|" + Id(3464));
    EXPECT_EQ(Leaf(tree.members[5].members[1]), "0.33333333333333|0.33333333333333|" + Id(3527));

    HKColumnArray columns;
    const uint16_t values[6] = {0, 5, 6, 7, 1, 3};
    for (int i = 0; i < 6; ++i)
        columns.columns[i] = HKColumnEnum(values[i]);
    tree = NMeta::MakeTypeValue(&columns);
    const NMeta::STypeValue& slots = tree.nested[0].members[0];
    EXPECT_EQ(Names(slots), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(U8(slots.members[1].displayText), Q2(3525, 3584));
    EXPECT_EQ(Leaf(slots.members[3]), "7|{3433}|4");
    EXPECT_EQ(U8(HKOverlayEnumLabel(HKOverlayEnum(8))), Id(3433));
    EXPECT_EQ(U8(HKOverlayEnumLabel(HKOverlayEnum(7))), Id(3598));
    EXPECT_EQ(U8(EHK_IPSelectionsLabel(EHK_IPSelections(1))), Id(3460));
    EXPECT_EQ(U8(CHKCalc::EPoreModelLabel(CHKCalc::EPoreModel(3))), Id(3433));
}

TEST_F(ReportOptions, MPColumnsFlagsAndPlots)
{
    MPColumnArray columns;
    const uint16_t values[6] = {0, 1, 2, 3, 4, 7};
    for (int i = 0; i < 6; ++i)
        columns.columns[i] = MPColumnEnum(values[i]);
    NMeta::STypeValue tree = NMeta::MakeTypeValue(&columns);
    const NMeta::STypeValue& slots = tree.nested[0].members[0];
    const std::string shown[6] = {Id(3590), Q2(3525, 3532), Q2(3525, 3584), Q(8777, 3581), Q2(3585, 3532), Id(3433)};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(U8(slots.members[i].displayText), shown[i]);
        EXPECT_EQ(U8(slots.members[i].valueText), std::to_string(values[i]));
    }
    CMPMethodReportType mp;
    tree = NMeta::MakeTypeValue(&mp);
    EXPECT_EQ(Names(tree.members[3]), (std::vector<std::string>{Id(3567), Q2(3525, 3584), Q(8777, 3581),
                                                                 Q2(3585, 3584), Q(8779, 3581), Id(3578)}));
    const NMeta::STypeValue& plots = tree.members[5];
    EXPECT_EQ(Names(plots),
              (std::vector<std::string>{Q2(3525, 3584), Q(8777, 3581), Q2(3585, 3584), Q(8779, 3581)}));
    for (const auto& plot : plots.members) {
        EXPECT_EQ(plot.nested.size(), 1u);
        EXPECT_EQ(plot.members.size(), 2u);
    }
    const std::pair<CStr, std::string> unknown[] = {
        {MPReportEnumLabel(MPReportEnum(6)), Id(3433)},   {MPPlotEnumLabel(MPPlotEnum(4)), Id(3433)},
        {MPOverlayEnumLabel(MPOverlayEnum(7)), Id(3433)}, {MPColumnEnumLabel(MPColumnEnum(10)), Id(3433)},
        {MPColumnEnumLabel(MPColumnEnum(9)), Q2(8819, 3591)}};
    for (const auto& [text, expected] : unknown)
        EXPECT_EQ(U8(text), expected);
}

TEST_F(ReportOptions, ScriptReportFlagsAndPointers)
{
    EXPECT_EQ(U8(LongFlagLabel(1)), Id(1480));
    EXPECT_EQ(U8(LongFlagLabel(-1)), Id(1480));
    EXPECT_EQ(U8(LongFlagLabel(2)), Id(1480));
    EXPECT_EQ(U8(LongFlagLabel(0)), Id(1481));
    NGasAds::SUDRConfig config;
    config.flag = -1;
    config.option = 2;
    config.id = 7;
    NMeta::STypeValue tree = NMeta::MakeTypeValue(&config);
    EXPECT_EQ(Leaf(tree.members[0]), "-1|{1480}|" + Id(3633));
    EXPECT_EQ(Leaf(tree.members[1]), "2|{1480}|" + Id(3635));
    EXPECT_EQ(Leaf(tree.members[2]), "7|7|" + Id(3464));
    EXPECT_EQ(Leaf(tree.members[3]), "{3062}|\"{3062}\"|" + Id(3450)); // the name a new configuration gets
    EXPECT_EQ(tree.members[4].members.size(), 3u);                       // the range, by its own description

    SUDRGasAdsState state;
    tree = NMeta::MakeTypeValue(&state);
    ASSERT_EQ(tree.members[0].members.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Leaf(tree.members[0].members[i]), "{3433}|{3433}|" + std::to_string(i + 1));
    // The state base's script list: missing too.
    EXPECT_EQ(Leaf(tree.nested[0].members[0]), "{3433}|{3433}|" + Id(3639));
    // The third pointer set: only "3" carries the object's members.
    state.extra[2] = std::make_shared<CPressureRange>(0.05, 0.3, CPressureRange::Relative);
    tree = NMeta::MakeTypeValue(&state);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(tree.members[0].members[i].members.size(), i == 2 ? 3u : 0u) << i;
    EXPECT_EQ(U8(tree.members[0].members[2].label), "3");
}

TEST_F(ReportOptions, PoreColumnsAndDFTSubReports)
{
    CPoreColumns columns;
    const uint16_t values[6] = {0, 1, 2, 3, 4, 5};
    for (int i = 0; i < 6; ++i)
        columns.columns[i] = NPoreCols::EPoreCols(values[i]);
    NMeta::STypeValue tree = NMeta::MakeTypeValue(&columns);
    EXPECT_TRUE(tree.members.empty());
    ASSERT_EQ(tree.nested.size(), 1u);
    const NMeta::STypeValue& slots = tree.nested[0].members[0];
    EXPECT_EQ(U8(slots.label), Id(3589));
    const std::string shown[6] = {Id(3590), Q(3642, 3581), Q2(3525, 3532), Q2(3525, 3584), Q(8815, 3581),
                                  Q(8816, 3581)};
    ASSERT_EQ(Names(slots), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(Leaf(slots.members[i]), std::to_string(i) + "|" + shown[i] + "|" + std::to_string(i + 1));
    columns.columns[5] = NPoreCols::EPoreCols(0xFFFF);
    tree = NMeta::MakeTypeValue(&columns);
    EXPECT_EQ(Leaf(tree.nested[0].members[0].members[5]), "65535|{3433}|6");
    EXPECT_EQ(U8(NPoreCols::EPoreColsLabel(NPoreCols::EPoreCols(10))), Id(3433));

    // A pore result table without columns: its base chain and the missing node.
    CDFTPoreResultTable table;
    tree = NMeta::MakeTypeValue(&table);
    ASSERT_EQ(tree.nested.size(), 1u);
    EXPECT_EQ(tree.nested[0].nested.size(), 1u); // CDFTSubReport holds the CBaseReport node
    ASSERT_EQ(tree.members.size(), 1u);
    EXPECT_EQ(Leaf(tree.members[0]), "{3433}|{3433}|" + Id(3589));
    table.columns = &columns;
    tree = NMeta::MakeTypeValue(&table);
    EXPECT_EQ(tree.members[0].nested.size(), 1u);

    const std::unique_ptr<CDFTSubReport> kinds[] = {
        std::make_unique<CDFTIsothermTable>(), std::make_unique<CDFTSurfaceEnergyResultTable>(),
        std::make_unique<CDFTGoodnessOfFitGraph>(), std::make_unique<CDFTGoodnessVsSmoothing>(),
        std::make_unique<CDFTSubReport>()};
    for (const auto& kind : kinds) {
        const NMeta::STypeValue t = NMeta::MakeTypeValue(kind.get());
        EXPECT_TRUE(t.members.empty());
        EXPECT_EQ(t.nested.size(), 1u);
        EXPECT_TRUE(bool(NMeta::FindMetaType(typeid(*kind)).visit));
        EXPECT_EQ(U8(NMeta::FindMetaType(typeid(*kind)).label()), "");
    }

    CDFTResultGraph graph;
    graph.type = CDFTResultGraph::EType(4);
    tree = NMeta::MakeTypeValue(&graph);
    EXPECT_EQ(tree.nested.size(), 1u);
    EXPECT_EQ(Names(tree), (std::vector<std::string>{Id(3465), Id(3635), Q(3569, 3596), Q(3569, 3597)}));
    EXPECT_EQ(Leaf(tree.members[1]), "4|" + Q(8818, 3627) + "|" + Id(3635));
    EXPECT_EQ(U8(NMeta::FindMetaType(typeid(CDFTResultGraph)).label()), Id(3634));
    const std::pair<CStr, std::string> labels[] = {
        {CDFTResultGraph::EPlotTypeLabel(CDFTResultGraph::EPlotType(0)), Id(3572)},
        {CDFTResultGraph::EPlotTypeLabel(CDFTResultGraph::EPlotType(1)), Id(3636)},
        {CDFTResultGraph::EPlotTypeLabel(CDFTResultGraph::EPlotType(2)), Id(3433)},
        {CDFTResultGraph::ETypeLabel(CDFTResultGraph::EType(10)), Id(8815)},
        {CDFTResultGraph::ETypeLabel(CDFTResultGraph::EType(11)), Id(3433)},
        {CDFTResultGraph::ETypeLabel(CDFTResultGraph::EType(0xFFFF)), Id(3433)}};
    for (const auto& [text, expected] : labels)
        EXPECT_EQ(U8(text), expected);
}

} // namespace report_options_test
