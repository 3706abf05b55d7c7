// The BJH, DH, DFT, Dubinin, f-plot and Freundlich option descriptions.

#include "reportdescriptions/tests/DescriptionsTestSupport.h"

#include "reportdescriptions/BJHReportType.h"
#include "reportdescriptions/DFTReportType.h"
#include "reportdescriptions/DFTSubReports.h"
#include "reportdescriptions/DHReportType.h"
#include "reportdescriptions/DubininReportType.h"
#include "reportdescriptions/FPlotReportType.h"
#include "reportdescriptions/FreundlichReportType.h"

namespace pore_options_test {

using namespace descriptions_support;

std::string Q(const std::string& a, const std::string& b) { return a + " (" + b + ")"; }
std::string Q(int a, int b) { return Q(Id(a), Id(b)); }
std::string P(int a, int b) { return Id(a) + ", " + Id(b); }
// a ([3581, b])
std::string M(int a, int b) { return Q(Id(a), P(3581, b)); }

// Value text and display text of each member.
std::vector<std::string> Shown(const NMeta::STypeValue& node)
{
    std::vector<std::string> shown;
    for (const auto& m : node.members)
        shown.push_back(U8(m.valueText) + "|" + U8(m.displayText));
    return shown;
}

const std::vector<std::string>& BJHNames()
{
    static const std::vector<std::string> names{
        Id(8776), Id(8770),    Id(8771),    Id(8772),    Id(8773),    Id(3615),    Id(8774),
        M(3642, 3549), M(3642, 3550), Q(3583, 3581), Id(3564), Id(3567), Id(3555), Id(3592),
        Id(3584), Q(3466, 3581), Id(3468), Id(3589), Id(3559), Q(3566, 3514)};
    return names;
}

class PoreOptions : public IdTexts {};

TEST_F(PoreOptions, TypeDisplayNames)
{
    const struct {
        const std::type_info* type;
        std::string name;
    } cases[] = {
        {&typeid(CColumnArray<BJHColumnEnum, 6>), ""}, {&typeid(BJHColumnArray), ""},
        {&typeid(CBJHPlotData), ""},                    {&typeid(CBJHBaseReportType), ""},
        {&typeid(CBJHAdReportType), Id(3406)},          {&typeid(CBJHDesReportType), Id(3407)},
        {&typeid(CDHAdReportType), Id(3420)},           {&typeid(CDHDesReportType), Id(3421)},
        {&typeid(CDFTReportType), ""},                  {&typeid(CDFTPoreSizeReportType), Id(3418)},
        {&typeid(CDFTSurfaceEnergyReportType), Id(3419)}, {&typeid(CDFTDualModelReportType), Id(3425)},
        {&typeid(CDubXIsoPlotData), ""},                {&typeid(CColumnArray<EDUBColumnEnum, 6>), ""},
        {&typeid(CDUBColumnArray), ""},                 {&typeid(CDubininReportType), ""},
        {&typeid(CFPlotReportType), Id(3417)},          {&typeid(CFreundlichReportType), Id(3413)},
    };
    for (const auto& c : cases) {
        const NMeta::SMemberEntry& entry = NMeta::FindMetaType(*c.type);
        ASSERT_TRUE(bool(entry.visit)) << c.type->name();
        EXPECT_EQ(U8(entry.label()), c.name) << c.type->name();
    }
}

TEST_F(PoreOptions, BJHOptionsWalkTwentyNodes)
{
    CBJHBaseReportType bjh;
    bjh.reportFlags[3] = 1;
    bjh.correction = CBJHCalc::ECorrection(3);
    bjh.equation = CThicknessFunction::EType(4);
    bjh.tabularKind = BJHTabularReportEnum(1);
    bjh.cumulativePlot = ECumPlotDataEnum(1);
    const NMeta::STypeValue tree = NMeta::MakeTypeValue(&bjh);
    EXPECT_EQ(Names(tree), BJHNames());
    EXPECT_TRUE(tree.nested.empty());
    EXPECT_EQ(Leaf(tree.members[0]), "4|" + Id(3615) + "|" + Id(8776));
    EXPECT_EQ(Leaf(tree.members[13]), "3|" + Id(3433) + "|" + Id(3592));
    EXPECT_EQ(Leaf(tree.members[11]), "1|" + Id(3438) + "|" + Id(3567));
    EXPECT_EQ(Leaf(tree.members[14]), "1|" + Q(P(3525, 3584), Id(3588)) + "|" + Id(3584));
    // The equations hold their own members.
    EXPECT_FALSE(tree.members[1].IsLeaf());
    // Report flags: named by the report parts; the fourth is on.
    const NMeta::STypeValue& flags = tree.members[10];
    EXPECT_EQ(Names(flags), (std::vector<std::string>{Id(3567), M(3525, 3584), Q(8777, 3581), Q(8778, 3581),
                                                      M(3585, 3584), Q(8779, 3581), Q(8780, 3581), Id(3578)}));
    std::vector<std::string> shown(8, "0|" + Id(1481));
    shown[3] = "1|" + Id(1480);
    EXPECT_EQ(Shown(flags), shown);
    // An empty pore table; the plots by the six plot names.
    EXPECT_TRUE(tree.members[15].IsLeaf());
    EXPECT_EQ(Names(tree.members[18]), (std::vector<std::string>{M(3525, 3584), Q(8777, 3581), Q(8778, 3581),
                                                                 M(3585, 3584), Q(8779, 3581), Q(8780, 3581)}));
    const NMeta::STypeValue& plot = tree.members[18].members[0];
    ASSERT_EQ(plot.nested.size(), 1u); // the plot record's own part
    EXPECT_EQ(Names(plot), (std::vector<std::string>{Q(3596, 3571), Q(3597, 3465), Id(3465)}));
}

TEST_F(PoreOptions, BJHLabelsAndTheColumnList)
{
    CBJHPlotData plot;
    plot.xAxis = 2;
    plot.plotted = BJHPlotDataEnum(8);
    plot.data = BJHPlotDataEnum(9);
    NMeta::STypeValue tree = NMeta::MakeTypeValue(&plot);
    EXPECT_EQ(Shown(tree), (std::vector<std::string>{"2|" + P(3593, 3544), "8|" + Id(3598), "9|" + Id(3433)}));
    plot.xAxis = 5;
    EXPECT_EQ(Shown(NMeta::MakeTypeValue(&plot))[0], "5|" + Id(3433));

    BJHColumnArray columns;
    const uint16_t codes[6] = {0, 1, 10, 11, 12, 0xFFFF};
    for (int i = 0; i < 6; ++i)
        columns.columns[i] = BJHColumnEnum(codes[i]);
    tree = NMeta::MakeTypeValue(&columns);
    EXPECT_TRUE(tree.members.empty());
    ASSERT_EQ(tree.nested.size(), 1u);
    ASSERT_EQ(Names(tree.nested[0]), std::vector<std::string>{Id(3589)});
    const NMeta::STypeValue& list = tree.nested[0].members[0];
    EXPECT_EQ(Names(list), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"0|" + Id(3590), "1|" + M(3642, 3591), "10|" + Q(3514, 3543),
                                                     "11|" + Q(3642, 3536), "12|" + Id(3433), "65535|" + Id(3433)}));
    EXPECT_EQ(U8(CBJHCalc::ECorrectionLabel(CBJHCalc::ECorrection(2))), Id(8775));
    EXPECT_EQ(U8(BJHPlotEnumLabel(BJHPlotEnum(6))), Id(3433));
    EXPECT_EQ(U8(BJHReportEnumLabel(BJHReportEnum(8))), Id(3433));
}

TEST_F(PoreOptions, BJHAndDHReportTypesHoldTheBJHOptionsAsTheirOneBasePart)
{
    CBJHAdReportType ad;
    CBJHDesReportType des;
    CDHAdReportType dhAd;
    CDHDesReportType dhDes;
    for (CBJHBaseReportType* r : std::initializer_list<CBJHBaseReportType*>{&ad, &des, &dhAd, &dhDes}) {
        r->reportFlags[0] = 1;
        r->lowerBound = 17.5;
    }
    const NMeta::STypeValue trees[4] = {NMeta::MakeTypeValue(&ad), NMeta::MakeTypeValue(&des),
                                        NMeta::MakeTypeValue(&dhAd), NMeta::MakeTypeValue(&dhDes)};
    for (const auto& tree : trees) {
        EXPECT_TRUE(tree.members.empty());
        ASSERT_EQ(tree.nested.size(), 1u);
        EXPECT_EQ(U8(tree.nested[0].label), "");
        EXPECT_EQ(Names(tree.nested[0]), BJHNames());
        EXPECT_EQ(Shown(tree.nested[0]), Shown(trees[0].nested[0]));
        EXPECT_EQ(Leaf(tree.nested[0].members[7]), "17.5|17.5|" + M(3642, 3549));
    }
}

TEST_F(PoreOptions, DFTSubReportsAndTheSharedOptions)
{
    CDFTIsothermTable isotherm;
    CDFTPoreResultTable pores;
    CDFTResultGraph graph;
    CBaseReportList list{&isotherm, &pores, &graph};
    CDFTReportType dft;
    dft.subReports = &list;
    dft.secondName = CStr(u"abc");
    NMeta::STypeValue tree = NMeta::MakeTypeValue(&dft);
    EXPECT_EQ(Names(tree), (std::vector<std::string>{Q(3569, 3626), Q(3628, 3614), Q(3566, 3514), Id(3564),
                                                     Q(3563, 3629), Q(3628, 3629),
                                                     Q(Id(3566), P(3514, 3629))}));
    const NMeta::STypeValue& subReports = tree.members[3];
    ASSERT_EQ(Names(subReports), (std::vector<std::string>{"1", "2", "3"}));
    // Each by its own description: the pore table with its missing columns.
    EXPECT_EQ(Names(subReports.members[2]), Names(NMeta::MakeTypeValue(&graph)));
    EXPECT_EQ(Names(subReports.members[1]), Names(NMeta::MakeTypeValue(&pores)));
    EXPECT_EQ(Leaf(tree.members[4]), "abc|\"abc\"|" + Q(3563, 3629));
    // A null element, then a null list.
    list[1] = nullptr;
    tree = NMeta::MakeTypeValue(&dft);
    EXPECT_EQ(Leaf(tree.members[3].members[1]), Id(3433) + "|" + Id(3433) + "|2");
    dft.subReports = nullptr;
    tree = NMeta::MakeTypeValue(&dft);
    EXPECT_EQ(Leaf(tree.members[3]), Id(3433) + "|" + Id(3433) + "|" + Id(3564));
    EXPECT_TRUE(tree.members[3].IsLeaf());

    // The three report types: one base part with the seven nodes; equal
    // options give equal trees.
    CDFTPoreSizeReportType poreSize;
    CDFTSurfaceEnergyReportType surfaceEnergy;
    CDFTDualModelReportType dual;
    for (CDFTReportType* r : std::initializer_list<CDFTReportType*>{&poreSize, &surfaceEnergy, &dual})
        r->secondName = CStr(u"same");
    const NMeta::STypeValue a = NMeta::MakeTypeValue(&poreSize), b = NMeta::MakeTypeValue(&surfaceEnergy),
                            c = NMeta::MakeTypeValue(&dual);
    for (const auto* t : {&a, &b, &c}) {
        EXPECT_TRUE(t->members.empty());
        ASSERT_EQ(t->nested.size(), 1u);
        EXPECT_EQ(Names(t->nested[0]), Names(tree));
        EXPECT_EQ(Shown(t->nested[0]), Shown(a.nested[0]));
    }
}

TEST_F(PoreOptions, DubininOptions)
{
    CDubininReportType dub;
    const short flags[4] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i)
        dub.reportFlags[i] = flags[i];
    dub.values[0] = 1.0 / 3.0;
    dub.upperLimit0 = 0.25;
    const NMeta::STypeValue tree = NMeta::MakeTypeValue(&dub);
    EXPECT_EQ(Names(tree), (std::vector<std::string>{Id(3561), Id(3564), Id(3475), Q(Id(3569), P(8815, 3581)),
                                                     Q(Id(3569), P(3580, 3579)), Q(Id(3514), P(3549, 8790)),
                                                     Q(Id(3514), P(3550, 8790)), Q(Id(3514), P(3549, 8789)),
                                                     Q(Id(3514), P(3550, 8789)), Id(3589), Id(3468),
                                                     Q(3566, 3514)}));
    EXPECT_EQ(Names(tree.members[0]), (std::vector<std::string>{Id(8789), Id(8790), Q(8789, 3637)}));
    EXPECT_EQ(Names(tree.members[1]), (std::vector<std::string>{Id(3567), Q(3580, 3579), Q(8815, 3581), Id(3578)}));
    EXPECT_EQ(Shown(tree.members[1]), (std::vector<std::string>{"1|" + Id(1480), "0|" + Id(1481), "0|" + Id(1481),
                                                                "1|" + Id(1480)}));
    EXPECT_EQ(Leaf(tree.members[2].members.at(0)), "0.33333333333333|0.33333333333333|" + Id(3638));
    EXPECT_EQ(Leaf(tree.members[8]), "0.25|0.25|" + Q(Id(3514), P(3550, 8789)));
    // The plot record of report value 2 is its plot data's base part.
    ASSERT_EQ(tree.members[3].nested.size(), 1u);
    // The column list.
    for (int i = 0; i < 6; ++i)
        dub.columns.columns[i] = EDUBColumnEnum(i);
    const NMeta::STypeValue columns = NMeta::MakeTypeValue(&dub).members[9];
    ASSERT_EQ(columns.nested.size(), 1u);
    const NMeta::STypeValue& list = columns.nested[0].members.at(0);
    EXPECT_EQ(Shown(list), (std::vector<std::string>{"0|" + Id(3590), "1|" + Q(3514, 3543), "2|" + Q(3514, 3544),
                                                     "3|" + Id(8804), "4|" + Q(8804, 3593), "5|" + Id(8820)}));
    EXPECT_EQ(U8(EDUBColumnEnumLabel(EDUBColumnEnum(8))), Id(3433));
    EXPECT_EQ(U8(EDUBColumnEnumLabel(EDUBColumnEnum(7))), Id(8821));
    EXPECT_EQ(U8(EDUBDoubleEnumLabel(EDUBDoubleEnum(1))), Id(3433));
    // No record: the missing node named by the caller.
    NMeta::STypeValue parent;
    NMeta::FindMetaType(typeid(CDubininReportType))
        .visit(NMeta::SMemberDesc{nullptr, NMeta::LabelFunctionFromTextId(3410)}, parent);
    ASSERT_EQ(parent.members.size(), 1u);
    EXPECT_EQ(Leaf(parent.members[0]), Id(3433) + "|" + Id(3433) + "|" + Id(3410));
}

TEST_F(PoreOptions, FPlotOptions)
{
    CFPlotReportType fplot;
    NMeta::STypeValue tree = NMeta::MakeTypeValue(&fplot);
    EXPECT_EQ(Names(tree), (std::vector<std::string>{Q(3580, 3570), Id(3563), Id(3464), Id(3567), Id(3568),
                                                     Q(3569, 3568), Q(3514, 3566)}));
    EXPECT_TRUE(tree.members[0].IsLeaf());
    EXPECT_EQ(Leaf(tree.members[2]), "|\"\"|" + Id(3464));
    fplot.referenceName = CStr(u"abc");
    fplot.entries.resize(3);
    tree = NMeta::MakeTypeValue(&fplot);
    EXPECT_EQ(Leaf(tree.members[2]), "abc|\"abc\"|" + Id(3464));
    EXPECT_EQ(Names(tree.members[0]), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(PoreOptions, FreundlichOptions)
{
    CFreundlichReportType freundlich;
    freundlich.value8808.SetValue(1.0 / 3.0);
    const NMeta::STypeValue tree = NMeta::MakeTypeValue(&freundlich);
    EXPECT_EQ(Names(tree), (std::vector<std::string>{Q(8808, 3460), Id(8808), Id(3567), Id(3568), Q(3569, 3568),
                                                     Id(3580), Q(3569, 3523), Q(3552, 3610), Q(3552, 3611),
                                                     Q(3552, 3612)}));
    // The seven flags, all 0, in the tabled order.
    std::vector<std::string> flagNames;
    for (const auto& m : tree.members)
        if (U8(m.displayText) == Id(1481)) {
            EXPECT_EQ(U8(m.valueText), "0");
            flagNames.push_back(U8(m.label));
        }
    EXPECT_EQ(flagNames, (std::vector<std::string>{Q(8808, 3460), Id(3567), Id(3568), Id(3580), Q(3552, 3610),
                                                   Q(3552, 3611), Q(3552, 3612)}));
    EXPECT_EQ(U8(tree.members[1].valueText), "0.333333");
    EXPECT_EQ(U8(tree.members[1].displayText), U8(FormatValueAndUnit(freundlich.value8808)));
}

} // namespace pore_options_test
