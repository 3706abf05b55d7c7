// The report types whose options are described: every class's walk in
// order with its names, the labels of their enumerations, and the flags,
// numbers and arrays the descriptions show.

#include "reportdescriptions/tests/DescriptionsTestSupport.h"

#include <sstream>

#include "foundation/BinaryIO.h"
#include "reportdescriptions/AdsData.h"
#include "reportdescriptions/FlagReportTypes.h"
#include "reportdescriptions/GasAdsReportTypes.h"

namespace report_types_test {

using namespace descriptions_support;

// "{a} ({b})" and "{a}, {b}" as the Parts write them.
std::string Q(int a, int b) { return Id(a) + " (" + Id(b) + ")"; }
// Combined with literal parentheses, this also spells the nested names below: Id(3569) + " (" +
// L(3568, 3580) + ")" is "{3569} ({3568}, {3580})".
std::string L(int a, int b) { return Id(a) + ", " + Id(b); }

// Adds nothing to IdTexts; it gives these tests a suite name of their own.
class ReportTypes : public IdTexts {};

// Each class is checked from two sides: the tree built from a default-constructed object gives the
// member names and their order, and the registry entry found by type gives the class text.
TEST_F(ReportTypes, EveryClassWalksItsMembersInDescriptionOrder)
{
    const CIsothermReportType isotherm;
    const CLangmuirReportType langmuir;
    const CTemkinReportType temkin;
    const CTPlotReportType tplot;
    const CSmpLogReportType smpLog;
    const COptionsReportType options;
    const CManuIsothermReport manufacturer;
    const CValidationReportType validation;
    const AdsData adsData;
    const AdsParameters adsParameters;
    // The trees are built while this table is initialised, so the objects they describe have to be
    // declared above it.
    const struct {
        const char* what;
        NMeta::STypeValue tree;
        int classText; // 0: the empty text
        std::vector<std::string> names;
    } cases[] = {
        {"isotherm", NMeta::MakeTypeValue(&isotherm), 3402,
         {Id(3569) + " (" + L(3568, 3580) + ")", Id(3569) + " (" + L(3568, 3593) + ")",
          Id(3569) + " (" + L(3568, 3594) + ", " + Id(3544) + ")",
          Id(3569) + " (" + L(3568, 3593) + ", " + Id(3544) + ")", Id(3569) + " (" + L(3568, 3595) + ")",
          Q(3569, 3567), Q(3569, 8804), Id(3627), Q(3569, 3568), Q(3465, 3580), Q(3489, 3468), Q(3465, 3576)}},
        {"Langmuir", NMeta::MakeTypeValue(&langmuir), 3404,
         {Q(3569, 3568), Id(3567), Id(3568), Id(3580), Q(3569, 3523), Q(3576, 3466), Q(3514, 3566), Q(8769, 3549),
          Q(8769, 3550), Id(3576)}},
        {"Temkin", NMeta::MakeTypeValue(&temkin), 3414,
         {Q(8808, 3460), Id(8808), Q(8809, 3460), Id(8809), Id(3567), Id(3568), Q(3569, 3568), Id(3580),
          Q(3569, 3523), Q(3552, 3610), Q(3552, 3611), Q(3552, 3612), Q(3566, 3514)}},
        {"t-plot", NMeta::MakeTypeValue(&tplot), 3405,
         {Id(8776), Id(8770), Id(8771), Q(3569, 3568), Id(3475), Id(3567), Id(3568), Id(8772), Q(3566, 3514),
          Id(8773), Id(3615), Id(8774), Q(3627, 3465), Q(3627, 3460)}},
        {"sample log", NMeta::MakeTypeValue(&smpLog), 3401, {Id(3564)}},
        {"options", NMeta::MakeTypeValue(&options), 3401, {Id(3564)}},
        {"manufacturer isotherm", NMeta::MakeTypeValue(&manufacturer), 3411, {Id(3564), Q(3635, 3434), Q(3525, 3641)}},
        {"validation", NMeta::MakeTypeValue(&validation), 3422, {Id(3564)}},
        {"adsorbate data", NMeta::MakeTypeValue(&adsData), 0, {Id(3464), Id(8781)}},
        {"adsorbate parameters", NMeta::MakeTypeValue(&adsParameters), 0, {Id(3475)}},
    };
    // Runs parallel to the cases above and is read by position. A class added or moved there needs
    // the same change here, or its text is compared with that of another class.
    const std::type_info* types[] = {&typeid(CIsothermReportType), &typeid(CLangmuirReportType),
                                     &typeid(CTemkinReportType),   &typeid(CTPlotReportType),
                                     &typeid(CSmpLogReportType),   &typeid(COptionsReportType),
                                     &typeid(CManuIsothermReport), &typeid(CValidationReportType),
                                     &typeid(AdsData),             &typeid(AdsParameters)};
    size_t k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Names(c.tree), c.names);
        // Base parts would appear under nested; none of these ten classes shows one.
        EXPECT_TRUE(c.tree.nested.empty());
        // The index advances here, once per case, so this lookup has to stay outside any
        // condition.
        const NMeta::SMemberEntry& entry = NMeta::FindMetaType(*types[k++]);
        // A fatal check: it ends the test before the label of an entry without a visit function is
        // called.
        ASSERT_TRUE(bool(entry.visit));
        // A class text of 0 means an empty string here, not the text with id 0.
        EXPECT_EQ(U8(entry.label()), c.classText ? Id(c.classText) : "");
    }
}

// Numbers inside an enumeration give their own label, and numbers on either side of it give text
// 3433. EManufactIso shows the upper edge: 3 gives "{3465} (4)" and 4 gives "{3433}".
TEST_F(ReportTypes, LabelsOfTheEnumerations)
{
    // The casts let a row ask for numbers the enumeration does not name, such as -1 or 65535,
    // which a stored record could also hold.
    const struct {
        CStr text;
        std::string expected;
    } cases[] = {
        {EIsothermEnumLabel(EIsothermEnum(1)), Id(8784)},
        {EIsothermEnumLabel(EIsothermEnum(2)), Id(3433)},
        {EIsothermReportEnumLabel(EIsothermReportEnum(3)), L(3594, 3544)},
        {EIsothermReportEnumLabel(EIsothermReportEnum(5)), Id(3595)},
        {EIsothermReportEnumLabel(EIsothermReportEnum(6)), Id(3433)},
        {EIsothermReportEnumLabel(EIsothermReportEnum(-1)), Id(3433)},
        {EIsothermTabularOptionsLabel(EIsothermTabularOptions(2)), Id(8806)},
        {CIsothermReportType::EInterPlotTypeLabel(CIsothermReportType::EInterPlotType(2)), Id(8806)},
        {EIsothermVolAdsEnumLabel(EIsothermVolAdsEnum(1)), Q(3627, 8785)},
        {TPlotEnumLabel(TPlotEnum(2)), L(3592, 3627)},
        {TPlotEnumLabel(TPlotEnum(3)), Id(3433)},
        {TPlotEnumLabel(TPlotEnum(-1)), Id(3433)},
        {TPlotTotAreaEnumLabel(TPlotTotAreaEnum(3)), Id(3433)},
        {TPlotTotAreaEnumLabel(TPlotTotAreaEnum(65535)), Id(3433)},
        {ESmpLogReportEnumLabel(ESmpLogReportEnum(0)), Id(3567)},
        {ESmpLogReportEnumLabel(ESmpLogReportEnum(1)), Id(3433)},
        {OptionsReportEnumLabel(OptionsReportEnum(-1)), Id(3433)},
        {EManufactIsoLabel(EManufactIso(0)), Id(3465) + " (1)"},
        {EManufactIsoLabel(EManufactIso(3)), Id(3465) + " (4)"},
        {EManufactIsoLabel(EManufactIso(4)), Id(3433)},
        {CValidationReportType::ESelLabel(CValidationReportType::ESel(0)), Id(3400)},
        {CValidationReportType::ESelLabel(CValidationReportType::ESel(21)), Id(3421)},
        {CValidationReportType::ESelLabel(CValidationReportType::ESel(22)), Id(3433)},
        {CValidationReportType::ESelLabel(CValidationReportType::ESel(-1)), Id(3433)},
    };
    // The rows carry no name, so the index is printed to tell which one failed.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(U8(cases[i].text), cases[i].expected) << i;
}

// An array member becomes a node with one child per element. Leaf joins a child's value text,
// display text and label with bars, so "1|{1480}|{3567}" is a stored 1, shown as text 1480, under
// label 3567.
TEST_F(ReportTypes, FlagArraysShowTheirFlagsByLabel)
{
    CIsothermReportType isotherm;
    // The copy below is bounded by this array and not by its target, so the length has to match
    // reportFlags.
    const short flags[6] = {1, 0, 0, 1, 1, 0};
    std::copy(std::begin(flags), std::end(flags), isotherm.reportFlags);
    // A number without a label of its own: the leaf checked at the end of this block keeps the 3
    // as its value and shows text 3433.
    isotherm.volumeAdsorbed = EIsothermVolAdsEnum(3);
    NMeta::STypeValue tree = NMeta::MakeTypeValue(&isotherm);
    // This refers into the tree, which is assigned anew for the next class, so it must not be used
    // after that point.
    const NMeta::STypeValue& report = tree.members[9];
    // Fatal, because the loop below indexes six children.
    ASSERT_EQ(report.members.size(), 6u);
    const std::string rows[6] = {"1|{1480}|" + Id(3567),      "0|{1481}|" + Id(3594),
                                 "0|{1481}|" + Id(3593),      "1|{1480}|" + L(3594, 3544),
                                 "1|{1480}|" + L(3593, 3544), "0|{1481}|" + Id(3595)};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(Leaf(report.members[i]), rows[i]);
    EXPECT_EQ(Leaf(tree.members[6]), "3|{3433}|" + Q(3569, 8804));

    CManuIsothermReport manufacturer;
    // The 7 checks that a flag need not be 1 to count as set: it shows text 1480 and still keeps 7
    // as its value.
    const short manuFlags[4] = {0, 1, 0, 7};
    std::copy(std::begin(manuFlags), std::end(manuFlags), manufacturer.flags);
    manufacturer.number = -3;
    manufacturer.value = 1.0 / 3.0;
    tree = NMeta::MakeTypeValue(&manufacturer);
    // The labels count from 1 while the array counts from 0, so element 3 is named "{3465} (4)".
    const std::string manu[4] = {"0|{1481}|" + Id(3465) + " (1)", "1|{1480}|" + Id(3465) + " (2)",
                                 "0|{1481}|" + Id(3465) + " (3)", "7|{1480}|" + Id(3465) + " (4)"};
    ASSERT_EQ(tree.members[0].members.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Leaf(tree.members[0].members[i]), manu[i]);
    EXPECT_EQ(Leaf(tree.members[1]), "-3|-3|" + Q(3635, 3434));
    // A plain double is written with 14 significant digits, which for 1/3 gives fourteen threes.
    EXPECT_EQ(U8(tree.members[2].valueText), "0.33333333333333");

    CValidationReportType validation;
    // The last of the 22 flags, set to a negative number, which counts as set just as a positive
    // one does. The first flag is left alone and reads 0.
    validation.flags[21] = -1;
    tree = NMeta::MakeTypeValue(&validation);
    ASSERT_EQ(tree.members[0].members.size(), 22u);
    EXPECT_EQ(Leaf(tree.members[0].members[0]), "0|{1481}|" + Id(3400));
    EXPECT_EQ(Leaf(tree.members[0].members[21]), "-1|{1480}|" + Id(3421));

    CSmpLogReportType smpLog;
    smpLog.flags[0] = 2;
    tree = NMeta::MakeTypeValue(&smpLog);
    // An array of one element still gets a node with a child, rather than being shown as a leaf
    // itself.
    ASSERT_EQ(tree.members[0].members.size(), 1u);
    EXPECT_EQ(Leaf(tree.members[0].members[0]), "2|{1480}|" + Id(3567));
}

TEST_F(ReportTypes, TPlotTemkinAndLangmuirValues)
{
    CTPlotReportType tplot;
    // The three values try the number format: 1/3 is cut at 14 digits, 0.1 gets no trailing
    // digits, and 1e20 switches to an exponent and becomes "1e+20".
    tplot.values[0] = 1.0 / 3.0;
    tplot.values[1] = 0.1;
    tplot.values[2] = 1e20;
    // Has no label, so the leaf shows 6 with text 3433.
    tplot.equation = CThicknessFunction::EType(6);
    tplot.totalArea = TPlotTotAreaEnum(2);
    NMeta::STypeValue tree = NMeta::MakeTypeValue(&tplot);
    EXPECT_EQ(Leaf(tree.members[0]), "6|{3433}|" + Id(8776));
    const NMeta::STypeValue& values = tree.members[4];
    ASSERT_EQ(values.members.size(), 3u);
    EXPECT_EQ(Leaf(values.members[0]), "0.33333333333333|0.33333333333333|" + L(8782, 3549));
    EXPECT_EQ(Leaf(values.members[1]), "0.1|0.1|" + L(8782, 3550));
    EXPECT_EQ(Leaf(values.members[2]), "1e+20|1e+20|" + L(3592, 3627));
    // An enumeration with a known number shows that number as its value and the enumeration's
    // label as its display text; the last part is the member's own name.
    EXPECT_EQ(Leaf(tree.members[12]), "2|" + L(3627, 3460) + "|" + Q(3627, 3465));
    // The equations are walked by their own descriptions: one base part each.
    EXPECT_EQ(tree.members[1].nested.size(), 1u);
    // The range: the same node as the report-type description gives.
    EXPECT_EQ(tree.members[8].members.size(), 3u);

    CTemkinReportType temkin;
    // DGeneric0 is written with six significant digits, unlike the plain doubles above: 1/3
    // becomes "0.333333".
    temkin.firstValue = DGeneric0(1.0 / 3.0);
    temkin.firstNumber = -5;
    tree = NMeta::MakeTypeValue(&temkin);
    EXPECT_EQ(U8(tree.members[1].valueText), "0.333333");
    EXPECT_EQ(Leaf(tree.members[9]), "-5|-5|" + Q(3552, 3610));
    // The first member was not set, so it also checks that this flag starts at 0.
    EXPECT_EQ(U8(tree.members[0].displayText), "{1481}");

    CLangmuirReportType langmuir;
    tree = NMeta::MakeTypeValue(&langmuir);
    // A table without rows still has its node, at the same position but without children, so the
    // positions of later members do not depend on the data.
    EXPECT_TRUE(tree.members[5].members.empty());
    for (int i = 0; i < 3; ++i)
        langmuir.pressureTable.Append(CPressureData());
    // The earlier tree was made before the rows were added, so a new one is needed to see them.
    tree = NMeta::MakeTypeValue(&langmuir);
    // Rows are named by their position counted from 1, not by their content: these three are
    // identical.
    EXPECT_EQ(Names(tree.members[5]), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(ReportTypes, AdsorbateDataKeepsItsStoredFormsAndShowsTwoOfItsThreeEntries)
{
    AdsData empty;
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(empty.Write(out));
    // The two doubles take 16 of the 24 bytes. A record in the older form, 8 bytes of text and two
    // doubles, is also 24 bytes long, so the length cannot tell the forms apart.
    EXPECT_EQ(out.str().size(), 24u);
    EXPECT_EQ(empty.GetStreamSize(), 24u);
    // The cast is needed because char may be signed, and 0xE0 would then compare as -32. The two
    // marker bytes set this form apart from an older record, which starts with its text.
    EXPECT_EQ(uint8_t(out.str()[0]), 0xE0);
    EXPECT_EQ(uint8_t(out.str()[1]), 0xE0);

    AdsData named;
    named.text = CStr(u"N2");
    named.value1 = 16.2;
    named.value2 = 0.5;
    std::ostringstream o2(std::ios::binary);
    named.Write(o2);
    // The size has to follow the text, so it is compared again with a name that is not empty.
    EXPECT_EQ(o2.str().size(), named.GetStreamSize());
    AdsData back;
    std::istringstream in(o2.str(), std::ios::binary);
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.text, named.text);
    // Exact comparison is right here: the value travels as a binary double and is never turned
    // into text.
    EXPECT_EQ(back.value2, 0.5);

    // The older form: 8 narrow bytes of text, then the values.
    std::ostringstream old(std::ios::binary);
    // Five letters and three spaces fill the 8 bytes. The spaces belong to the stored text and are
    // still there after reading.
    old << "Argon   ";
    NBinary::PutDouble(old, 14.2);
    NBinary::PutDouble(old, 1.5);
    AdsData legacy;
    // The bytes go to the same Read as the current form, so the reader itself has to recognise the
    // older one.
    std::istringstream lin(old.str(), std::ios::binary);
    ASSERT_TRUE(legacy.Read(lin));
    EXPECT_EQ(legacy.text.ToUtf8(), "Argon   ");
    EXPECT_EQ(legacy.value1, 14.2);
    // Cut short: the defaults.
    std::istringstream cut(old.str().substr(0, 12), std::ios::binary);
    // Twelve bytes hold the text and half of the first double. The object still carries "Argon"
    // and 14.2 from the read above, so the empty text and 0.0 show that a failed read resets it
    // instead of leaving old or partial data.
    EXPECT_FALSE(legacy.Read(cut));
    EXPECT_TRUE(legacy.text.IsEmpty());
    EXPECT_EQ(legacy.value1, 0.0);

    // Three entries described, two shown; the array of eight named 1 to 8.
    const NMeta::STypeValue tree = NMeta::MakeTypeValue(&named);
    ASSERT_EQ(tree.members.size(), 2u);
    // A text member gives the bare text as its value and the quoted text for display.
    EXPECT_EQ(Leaf(tree.members[0]), "N2|\"N2\"|" + Id(3464));
    AdsParameters parameters;
    const NMeta::STypeValue array = NMeta::MakeTypeValue(&parameters);
    ASSERT_EQ(array.members[0].members.size(), 8u);
    EXPECT_EQ(U8(array.members[0].members[7].label), "8");
    // The eight elements are nodes themselves, and this one shows two members, just as a single
    // AdsData does.
    EXPECT_EQ(array.members[0].members[7].members.size(), 2u);
    EXPECT_TRUE(GetStaticAdsData().text.IsEmpty());
}

} // namespace report_types_test
