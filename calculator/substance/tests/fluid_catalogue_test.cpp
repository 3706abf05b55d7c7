#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "calculator/substance/FluidCatalogue.h"
#include "calculator/substance/FluidCatalogueCache.h"
#include "calculator/substance/PropertyCode.h"
#include "platform/os/Process.h"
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

// The extensions match in any case; the lists go by their texts without
// regard to case, and texts equal that way keep the catalogue's order (the
// files' names in byte order).
TEST_F(FluidCatalogue, ListsIgnoreCaseAndKeepTheCatalogueOrderOfEqualTexts)
{
    Fluid("B.FLD", "Beta", "1", "Beta");
    Fluid("C.Fld", "beta", "2", "beta");
    Fluid("a.fld", "alpha", "3", "alpha");
    Fluid("notes.fld.bak", "gamma", "4", "gamma");
    Fluid("e.ppf", "air", "5", "air");
    Fluid("D.PPF", "AIR", "6", "AIR");
    GeneralCode::BuildFluidCatalogue(0);
    ASSERT_EQ(FluidCount, 5);
    EXPECT_EQ(std::vector<std::string>(FluidFileName.begin() + 1, FluidFileName.begin() + 6),
              (std::vector<std::string>{"B.FLD", "C.Fld", "a.fld", "D.PPF", "e.ppf"}));
    EXPECT_EQ(Texts(PureFluidsList), (std::vector<std::string>{"alpha", "Beta", "beta"}));
    EXPECT_EQ(PureFluidsList[1].tag, 1);
    EXPECT_EQ(PureFluidsList[2].tag, 2);
    EXPECT_EQ(Texts(PseudoPureList), (std::vector<std::string>{"AIR", "air"}));
    EXPECT_EQ(PseudoPureList[0].tag, 4);
    // Read again from the catalogue's cache: the same lists.
    const std::vector<std::string> pure = Texts(PureFluidsList), pseudo = Texts(PseudoPureList);
    GeneralCode::BuildFluidCatalogue(0);
    EXPECT_EQ(Texts(PureFluidsList), pure);
    EXPECT_EQ(Texts(PseudoPureList), pseudo);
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
    // Copies of one mixture show their files' names; a file larger than any
    // mixture file, and one that is no text, are listed under their file
    // names (choosing them says why they are not read).
    folder.Write("Mixtures/air copy.mix", "Air (dry)\r\n");
    folder.Write("Mixtures/AIR-2.MIX", "air (DRY) ! another\r\n");
    folder.Write("Mixtures/large.mix", "Large\r\n" + std::string(2u << 20, ' ') + "\r\n");
    folder.Write("Mixtures/binary.mix", std::string("Bin\0ary\r\n", 9));
    GeneralCode::ListPredefinedMixtures();
    EXPECT_EQ(PredefinedMixtureCount, 6);
    EXPECT_EQ(Texts(PredefinedMixtureList),
              (std::vector<std::string>{"Air (dry) (air copy.mix)", "air (DRY) (AIR-2.MIX)", "Air (dry) (air.mix)",
                                        "binary.mix", "large.mix", "natural gas"}));
    for (const ListEntry& e : PredefinedMixtureList) {
        const std::string file = std::filesystem::path(PredefinedMixtureFile[e.tag]).filename().string();
        const size_t open = e.text.rfind(" (");
        if (e.text.back() == ')') {
            EXPECT_EQ(e.text.substr(open + 2, e.text.size() - open - 3), file) << e.text;
        } else if (e.text != "natural gas") {
            EXPECT_EQ(e.text, file);
        }
    }
}

// ------------------------------------------------------------ the catalogue's cache

// The catalogue's cache in the test's own settings folder.
struct CatalogueCache : FluidCatalogue {
    std::string oldConfig;
    bool hadConfig = false;
    void SetUp() override
    {
        FluidCatalogue::SetUp();
        hadConfig = plat::GetEnv("XDG_CONFIG_HOME", &oldConfig);
        std::filesystem::create_directory(folder.Path("settings"));
        plat::SetEnv("XDG_CONFIG_HOME", folder.Path("settings"));
    }
    void TearDown() override
    {
        if (hadConfig)
            plat::SetEnv("XDG_CONFIG_HOME", oldConfig);
        FluidCatalogue::TearDown();
    }
    std::string CachePath() const { return folder.Path("settings/praxol/fluids.cache"); }
    std::string CacheText() const
    {
        std::ifstream in(CachePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Writes new contents of the same size into a fluid file and gives it
    // its old time back: a file that changed without the cache seeing it.
    void RewriteUnseen(const std::string& file, const std::string& from, const std::string& to)
    {
        ASSERT_EQ(from.size(), to.size());
        const std::string path = folder.Path("Fluids/" + file);
        const auto time = std::filesystem::last_write_time(path);
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::string s = text.str();
        const size_t at = s.find(from);
        ASSERT_NE(at, std::string::npos);
        s.replace(at, from.size(), to);
        folder.Write("Fluids/" + file, s);
        std::filesystem::last_write_time(path, time);
    }
    static std::vector<std::string> Catalogue()
    {
        std::vector<std::string> names;
        for (int i = 1; i <= FluidCount; ++i)
            names.push_back(FluidFileName[i] + "=" + FluidShortName[i] + "/" + FluidFullName[i]);
        return names;
    }
};

// The first build writes the cache beside the user's settings; a later one
// takes unchanged files from it without reading them, and reads again the
// files whose time or size changed, the added ones, and leaves out removed ones.
TEST_F(CatalogueCache, ALaterBuildReadsOnlyTheFilesThatChanged)
{
    Fluid("METHANE.FLD", "methane", "74-82-8", "methane");
    Fluid("ETHANE.FLD", "ethane", "74-84-0", "ethane");
    Fluid("air.ppf", "air", "1-1", "air mix");
    GeneralCode::BuildFluidCatalogue(0);
    const std::vector<std::string> first = Catalogue();
    EXPECT_EQ(first, (std::vector<std::string>{"ETHANE.FLD=ethane/ethane", "METHANE.FLD=methane/methane",
                                               "air.ppf=air/air mix"}));
    ASSERT_TRUE(std::filesystem::exists(CachePath()));
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Fluids/fluids.cache")));
    // Changed behind the cache's back (same size, same time): the cache is believed.
    RewriteUnseen("METHANE.FLD", "methane  !full", "METHANX  !full");
    GeneralCode::BuildFluidCatalogue(0);
    EXPECT_EQ(Catalogue(), first);
    // Its time changes: it is read again.
    const std::string methane = folder.Path("Fluids/METHANE.FLD");
    std::filesystem::last_write_time(methane, std::filesystem::last_write_time(methane) + std::chrono::seconds(5));
    std::filesystem::remove(folder.Path("Fluids/ETHANE.FLD"));
    Fluid("PROPANE.FLD", "propane", "74-98-6", "propane");
    GeneralCode::BuildFluidCatalogue(0);
    EXPECT_EQ(Catalogue(), (std::vector<std::string>{"METHANE.FLD=methane/METHANX", "PROPANE.FLD=propane/propane",
                                                     "air.ppf=air/air mix"}));
    // The cache was written anew: unseen changes of the other files stay unseen.
    RewriteUnseen("PROPANE.FLD", "propane  !full", "PROPANX  !full");
    GeneralCode::BuildFluidCatalogue(0);
    EXPECT_EQ(Catalogue()[1], "PROPANE.FLD=propane/propane");
}

// A cache that is damaged, cut short, of another version or of another
// folder is not believed: the catalogue comes from the files, and the cache
// is written anew.
TEST_F(CatalogueCache, ADamagedOrForeignCacheIsRebuiltFromTheFiles)
{
    Fluid("METHANE.FLD", "methane", "74-82-8", "methane");
    Fluid("ETHANE.FLD", "ethane", "74-84-0", "ethane");
    GeneralCode::BuildFluidCatalogue(0);
    const std::vector<std::string> truth = Catalogue();
    const std::string good = CacheText();
    ASSERT_NE(good.find("\tmethane\t"), std::string::npos);
    // The cache as it would be believed: every entry names the file's own size and time.
    const std::string lying = [&] {
        std::string s = good;
        for (size_t at; (at = s.find("\tmethane\t")) != std::string::npos;)
            s.replace(at, 9, "\tMETHANX\t");
        return s;
    }();
    auto replaceFirst = [](std::string s, const std::string& from, const std::string& to) {
        const size_t at = s.find(from);
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    const std::string endLine = "end\t2\n";
    ASSERT_NE(lying.find(endLine), std::string::npos);
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut short", lying.substr(0, lying.find(endLine))},
        {"cut within a line", lying.substr(0, lying.find("METHANX") + 3)},
        {"a wrong count", replaceFirst(lying, endLine, "end\t3\n")},
        {"another version", replaceFirst(lying, "praxol fluid catalogue 1", "praxol fluid catalogue 9")},
        {"another folder", replaceFirst(lying, PropertyCode::FluidsFolder(), "/elsewhere/Fluids/")},
        {"a size that is no number", replaceFirst(lying, "METHANE.FLD\t", "METHANE.FLD\tx")},
        {"a bad escape", replaceFirst(lying, "METHANX", "METH\\qNX")},
        {"bytes that are no text", replaceFirst(lying, "\tMETHANX", std::string("\t\0ETHANX", 8))},
        {"a field too many", replaceFirst(lying, "\t.\n", "\tx\t.\n")},
        {"nothing", ""},
    };
    for (const auto& c : cases) {
        folder.Write("settings/praxol/fluids.cache", c.text);
        GeneralCode::BuildFluidCatalogue(0);
        EXPECT_EQ(Catalogue(), truth) << c.what;
        EXPECT_EQ(CacheText(), good) << c.what;
    }
    // The same entries whole and sound are believed (what makes the cases above tell).
    folder.Write("settings/praxol/fluids.cache", lying);
    GeneralCode::BuildFluidCatalogue(0);
    EXPECT_EQ(Catalogue()[1], "METHANE.FLD=METHANX/METHANX");
}

// Texts with tabs, backslashes and characters beyond ASCII come back from the cache as they went in.
TEST_F(CatalogueCache, TextsComeBackFromTheCacheAsTheyWentIn)
{
    const std::vector<GeneralCode::CachedFluid> entries = [] {
        GeneralCode::CachedFluid a;
        a.name = "A\tB.FLD";
        a.size = 123456789012ull;
        a.timeNs = -5;
        a.header = {true, "sh\\ort", "1-2\t3", "full\r\nname", "C\\t", "{C}", "synonym \xc3\xa9", "UN 1"};
        GeneralCode::CachedFluid b;
        b.name = "B.FLD";
        return std::vector<GeneralCode::CachedFluid>{a, b};
    }();
    ASSERT_TRUE(GeneralCode::WriteFluidCatalogueCache(CachePath(), "/x/Fluids/", entries));
    std::map<std::string, GeneralCode::CachedFluid> back;
    ASSERT_TRUE(GeneralCode::ReadFluidCatalogueCache(CachePath(), "/x/Fluids/", back));
    ASSERT_EQ(back.size(), 2u);
    const GeneralCode::CachedFluid& a = back.at("A\tB.FLD");
    EXPECT_EQ(a.size, 123456789012ull);
    EXPECT_EQ(a.timeNs, -5);
    EXPECT_TRUE(a.header.fluid);
    EXPECT_EQ(a.header.shortName, "sh\\ort");
    EXPECT_EQ(a.header.casNumber, "1-2\t3");
    EXPECT_EQ(a.header.fullName, "full\r\nname");
    EXPECT_EQ(a.header.formula, "C\\t");
    EXPECT_EQ(a.header.synonym, "synonym \xc3\xa9");
    EXPECT_EQ(a.header.unNumber, "UN 1");
    EXPECT_FALSE(back.at("B.FLD").header.fluid);
    EXPECT_FALSE(GeneralCode::ReadFluidCatalogueCache(CachePath(), "/y/Fluids/", back));
    EXPECT_TRUE(back.empty());
}

} // namespace fluid_catalogue_test
