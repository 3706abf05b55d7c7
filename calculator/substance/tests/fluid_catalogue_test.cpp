#include <cctype>
#include <filesystem>

#include "calculator/substance/FluidCatalogue.h"
#include "calculator/testing/CalculatorTest.h"
#include "calculator/testing/LocaleScope.h"
#include "platform/os/TestFolder.h"

namespace fluid_catalogue_test {

using namespace praxol;
using praxol::testing::CalculatorTest;

struct FluidCatalogue : CalculatorTest {
    OsTempFolder folder;
    void SetUp() override
    {
        CalculatorTest::SetUp();
        std::filesystem::create_directory(folder.Path("Fluids"));
        StartDir = folder.root.string();
    }
    void Fluid(const std::string& file, const std::string& shortName, const std::string& cas,
               const std::string& fullName, const std::string& formula = "CH4", const std::string& extra = "")
    {
        folder.Write("Fluids/" + file, shortName + "   !short name\r\n" + cas + "  !CAS number\r\n" + fullName +
                                           "  !full name\r\n" + formula + "\r\nsyn-" + shortName + "  !synonym\r\n" +
                                           extra + "\r\n\r\n#EOS\r\nUN Number 9999  !after the header\r\n");
    }
    static std::string TextOf(const SortedList& list, int tag)
    {
        for (const ListEntry& e : list)
            if (e.tag == tag)
                return e.text;
        return {};
    }
    std::vector<std::string> Texts(const SortedList& list) const
    {
        std::vector<std::string> t;
        for (const ListEntry& e : list)
            t.push_back(e.text);
        return t;
    }
};

TEST_F(FluidCatalogue, FluidsAreListedByDisplayNameAndPseudoPureFilesApart)
{
    Fluid("METHANE.FLD", "methane", "74-82-8", "methane");
    Fluid("BUTANE.FLD", "butane", "106-97-8", "n-butane");
    Fluid("R134A.FLD", "R134a", "811-97-2", "1,1,1,2-tetrafluoroethane");
    Fluid("air.ppf", "air", "1-1", "air (pseudo-pure)");
    GeneralCode::BuildFluidCatalogue(0);
    EXPECT_EQ(FluidCount, 4);
    EXPECT_EQ(FluidFileName[4], "air.ppf");  // pseudo-pure files after the fluid files
    EXPECT_EQ(Texts(PureFluidsList),
              (std::vector<std::string>{"butane", "methane", "R134a   (1,1,1,2-tetrafluoroethane)"}));
    EXPECT_EQ(Texts(MixturePureFluidsList), Texts(PureFluidsList));
    ASSERT_EQ(PseudoPureList.size(), 1u);
    EXPECT_EQ(PseudoPureList[0].text, "air   (air (pseudo-pure))");
    EXPECT_EQ(PseudoPureList[0].tag, 4);
    for (const ListEntry& e : PureFluidsList)
        EXPECT_EQ(FluidFileName[e.tag].find(".ppf"), std::string::npos);
    EXPECT_EQ(FluidUnNumber[1], "");  // the UN line after the first empty line is not read
}

TEST_F(FluidCatalogue, KeysOrderTheListsByTheirTexts)
{
    Fluid("A.FLD", "aaa", "1002-3", "aaa");
    Fluid("B.FLD", "bbb", "106-1", "bbb", "C2H6 !ethane {CH3CH3}", "UN Number 1035  !un");
    Fluid("C.FLD", "ccc", "12", "ccc");
    FluidListKey = 2;
    GeneralCode::BuildFluidCatalogue(0);
    EXPECT_EQ(Texts(PureFluidsList), (std::vector<std::string>{"1002-3      aaa", "106-1      bbb", "ccc"}));
    FluidListKey = 3;
    GeneralCode::FillFluidLists();
    EXPECT_EQ(TextOf(PureFluidsList, 2), "CH3CH3  [bbb]");
    EXPECT_EQ(PureFluidsList[0].text, "CH3CH3  [bbb]");
    FluidListKey = 4;
    GeneralCode::FillFluidLists();
    EXPECT_EQ(PureFluidsList[0].text, "C2H6  [bbb]");
    FluidListKey = 6;
    GeneralCode::FillFluidLists();
    EXPECT_EQ(Texts(PureFluidsList), (std::vector<std::string>{"[aaa]", "[ccc]", "UN Number 1035  [bbb]"}));
}

TEST_F(FluidCatalogue, AFluidSetFiltersTheLists)
{
    Fluid("METHANE.FLD", "methane", "74-82-8", "methane");
    Fluid("ETHANE.FLD", "ethane", "74-84-0", "ethane");
    Fluid("NITROGEN.FLD", "nitrogen", "7727-37-9", "nitrogen");
    folder.Write("fluidset.lst", "0\r\nfirst set\r\n      METHANE.FLD\r\nsecond set\r\n      ethane\r\n      nitrogen.fld\r\n");
    FluidSetIndex = 2;
    GeneralCode::BuildFluidCatalogue(0);
    EXPECT_EQ(FluidSetCount, 2);
    EXPECT_EQ(FluidSetMembers[1], "ETHANE.FLD");
    EXPECT_EQ(Texts(PureFluidsList), (std::vector<std::string>{"ethane", "nitrogen"}));
    GeneralCode::BuildFluidCatalogue(1);
    EXPECT_EQ(PureFluidsList.size(), 3u);
    FluidSetIndex = 7;  // beyond the sets: no filter
    GeneralCode::BuildFluidCatalogue(0);
    EXPECT_EQ(PureFluidsList.size(), 3u);
}

// In a Turkish locale the C library maps "i" to a dotted capital I: file
// names and the members of a fluid set are folded in ASCII, so a set that
// names "nitrogen.fld" keeps nitrogen, and the lists keep one order in every
// locale (ASCII letters without regard to case).
TEST_F(FluidCatalogue, NamesWithAnIMatchAndListsKeepTheirOrderInATurkishLocale)
{
    Fluid("METHANE.FLD", "methane", "74-82-8", "methane");
    Fluid("NITROGEN.FLD", "nitrogen", "7727-37-9", "nitrogen");
    Fluid("IBUTENE.FLD", "Isobutene", "115-11-7", "2-methyl-1-propene");
    Fluid("ISOBUTAN.FLD", "isobutane", "75-28-5", "2-methylpropane");
    Fluid("HYDROGEN.FLD", "hydrogen", "1333-74-0", "hydrogen");
    folder.Write("fluidset.lst", "0\r\nwith an i\r\n      nitrogen.fld\r\n      isobutan.fld\r\n      Ibutene.FLD\r\n");
    FluidSetIndex = 1;
    GeneralCode::BuildFluidCatalogue(1);
    const std::vector<std::string> everywhere = Texts(PureFluidsList);
    EXPECT_EQ(everywhere, (std::vector<std::string>{"hydrogen", "isobutane   (2-methylpropane)",
                                                    "Isobutene   (2-methyl-1-propene)", "methane", "nitrogen"}));
    praxol::testing::LocaleScope turkish("tr_TR.UTF-8");
    if (!turkish.Loaded())
        GTEST_SKIP() << "the locale tr_TR.UTF-8 is not installed (tools/install-deps.sh makes it)";
    ASSERT_NE(std::toupper(static_cast<unsigned char>('i')), 'I') << "the locale maps i as Turkish does";
    GeneralCode::BuildFluidCatalogue(0);
    EXPECT_EQ(FluidSetMembers[1], "NITROGEN.FLD");
    EXPECT_EQ(Texts(PureFluidsList), (std::vector<std::string>{"isobutane   (2-methylpropane)",
                                                               "Isobutene   (2-methyl-1-propene)", "nitrogen"}));
    GeneralCode::BuildFluidCatalogue(1);
    EXPECT_EQ(Texts(PureFluidsList), everywhere);
}

TEST_F(FluidCatalogue, FilesThatAreNoFluidFilesAreLeftOut)
{
    Fluid("METHANE.FLD", "methane", "74-82-8", "methane");
    std::filesystem::create_directory(folder.Path("Fluids/FOLDER.FLD"));
    folder.Write("Fluids/BINARY.FLD", std::string("bin\0ary\r\n", 9));
    GeneralCode::BuildFluidCatalogue(0);
    EXPECT_EQ(FluidCount, 1);
    EXPECT_EQ(FluidFileName[1], "METHANE.FLD");
}

TEST_F(FluidCatalogue, PredefinedMixturesComeFromTheMixturesFolder)
{
    GeneralCode::ListPredefinedMixtures();
    EXPECT_EQ(PredefinedMixtureCount, 0);
    std::filesystem::create_directory(folder.Path("Mixtures"));
    folder.Write("Mixtures/air.mix", "Air (dry)   !made of three\r\n");
    folder.Write("Mixtures/NATGAS.MIX", "natural gas\r\n");
    GeneralCode::ListPredefinedMixtures();
    EXPECT_EQ(PredefinedMixtureCount, 2);
    EXPECT_EQ(Texts(PredefinedMixtureList), (std::vector<std::string>{"Air (dry)", "natural gas"}));
    EXPECT_EQ(PredefinedMixtureFile[PredefinedMixtureList[0].tag], folder.Path("Mixtures/air.mix"));
}

} // namespace fluid_catalogue_test
