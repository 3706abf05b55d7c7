#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/testing/CalculatorTest.h"

namespace mixture_block_test {

using namespace praxol;
using praxol::testing::CalculatorTest;

struct MixtureBlock : CalculatorTest {
    void SetUp() override
    {
        CalculatorTest::SetUp();
        const char* files[] = {"", "METHANE.FLD", "ETHANE.FLD", "NITROGEN.FLD", "CO2.FLD"};
        FluidCount = 4;
        for (int f = 1; f <= 4; ++f)
            FluidFileName[f] = files[f];
    }
    bool Read(const std::string& text)
    {
        CalcFileReader in(text);
        return GeneralCode::ReadMixtureBlock(in);
    }
};

TEST_F(MixtureBlock, ABlockWrittenReadsBackEqual)
{
    MixtureName = "my gas";
    MixtureMolarMass = 17.5;
    MixtureCriticalTemperature = 200.25;
    MixtureCriticalPressure = 4700;
    MixtureCriticalDensity = 10.5;
    ComponentCount = 3;
    ComponentFluid[1] = 1;
    ComponentFluid[2] = 2;
    ComponentFluid[3] = 4;
    BulkComposition = {0.5, 0.3, 0.2};
    PairModified[1][2] = 1;
    PairParameters[1][2] = {-0.25, 1.5e-5, 0, 1, -3.25e-12, 12345.5};
    PairRuleCode[1][2] = "KW0";
    PairModified[2][3] = 1;
    PairParameters[2][3] = {1, 2, 3, -4, 5, -6};
    PairRuleCode[2][3] = "LJ";
    CalcFileWriter out;
    GeneralCode::WriteMixtureBlock(out);
    const std::string bytes = out.Bytes();
    EXPECT_NE(bytes.find(" 3 \r\nMETHANE.FLD\r\nETHANE.FLD\r\nCO2.FLD\r\n .5\r\n .3\r\n .2\r\n 2 \r\n"),
              std::string::npos)
        << bytes;

    const auto parameters = PairParameters;
    MixtureName.clear();
    MixtureCriticalTemperature = MixtureCriticalDensity = 0;
    ComponentCount = 0;
    ComponentFluid = {};
    BulkComposition = {};
    PairModified = {};
    PairParameters = {};
    PairRuleCode = {};
    ASSERT_TRUE(Read(bytes));
    EXPECT_EQ(MixtureName, "my gas");
    EXPECT_EQ(MixtureCriticalTemperature, 200.25);
    EXPECT_EQ(MixtureCriticalDensity, 10.5);
    EXPECT_EQ(ComponentCount, 3);
    EXPECT_EQ(ComponentFluid[3], 4);
    EXPECT_EQ(BulkComposition[1], 0.3);
    EXPECT_EQ(PairModified[1][2], 1);
    EXPECT_EQ(PairModified[2][3], 1);
    EXPECT_EQ(PairModified[1][3], 0);
    EXPECT_EQ(PairParameters[1][2], parameters[1][2]);
    EXPECT_EQ(PairParameters[2][3], parameters[2][3]);
    EXPECT_EQ(PairRuleCode[1][2], "KW0");
    EXPECT_EQ(PairRuleCode[2][3], "LJ ");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MixtureBlock, FractionsThatDoNotSumToOneAreNormalized)
{
    ASSERT_TRUE(Read("mix\r\n 16 190 4600 10\r\n 2 \r\nmethane.fld\r\n ETHANE.FLD \r\n .3\r\n .6\r\n 0 \r\n"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "The composition of the fluid mixture does not sum to one (sum=0.9). The compositions have "
                        "been normalized.");
    EXPECT_NEAR(BulkComposition[0], 1.0 / 3, 1e-15);
    EXPECT_NEAR(BulkComposition[1], 2.0 / 3, 1e-15);
    EXPECT_EQ(ComponentFluid[1], 1);  // lower case matches the catalogue
    EXPECT_EQ(ComponentFluid[2], 2);

    boxes.clear();
    ASSERT_TRUE(Read("mix\r\n 16 190 4600 10\r\n 2 \r\nMETHANE.FLD\r\nETHANE.FLD\r\n .50000005\r\n .5\r\n 0 \r\n"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(BulkComposition[0], 0.50000005);

    // One component: never normalized.
    ASSERT_TRUE(Read("methane\r\n 16 190 4600 10\r\n 1 \r\nMETHANE.FLD\r\n .7\r\n 0 \r\n"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(BulkComposition[0], 0.7);
}

TEST_F(MixtureBlock, AFluidThatIsGoneBecomesTheFirstOfTheCatalogue)
{
    ASSERT_TRUE(Read("x\r\n 1 2 3 4\r\n 2 \r\nMETHANE.FLD\r\nUNOBTAIN.FLD\r\n .5\r\n .5\r\n 0 \r\n"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Fluid file unobtain.fld no longer exists, using fluid file methane.fld as default");
    EXPECT_EQ(ComponentFluid[2], 1);
}

TEST_F(MixtureBlock, DamagedBlocksChangeNothing)
{
    ComponentCount = 1;
    ComponentFluid[1] = 3;
    MixtureName = "before";
    const char* damaged[] = {
        "x\r\n 1 2 3 4\r\n 25 \r\nMETHANE.FLD\r\n",                                         // count above 20
        "x\r\n 1 2 3 4\r\n-1 \r\n",                                                         // count below 0
        "x\r\n 1 2 3 4\r\n 2 \r\nMETHANE.FLD\r\nETHANE.FLD\r\n .5\r\n .5\r\n 2 \r\n",         // two pairs of two
        "x\r\n 1 2 3 1E+999\r\n 1 \r\nMETHANE.FLD\r\n 1\r\n 0 \r\n",                         // not finite
        "x\r\n 1 2 3 4\r\n 1 \r\nMETHANE.FLD\r\n 1\r\n 1 \r\n 1  2  1 2 3 4 5 nan KW0\r\n",  // not finite
        "x\r\n 1 2 3 4\r\n 2 \r\nMETHANE.FLD\r\nETHANE.FLD\r\n-1\r\n 2\r\n 0 \r\n",          // sum 1, -1 and 2
        "x\r\n 1 2 3 4\r\n 2 \r\nMETHANE.FLD\r\nETHANE.FLD\r\n-.3\r\n-.7\r\n 0 \r\n",        // negative sum
        "x\r\n 1 2 3 4\r\n 3 \r\nMETHANE.FLD\r\nETHANE.FLD\r\nCO2.FLD\r\n .5\r\n .6\r\n-.1\r\n 0 \r\n",
        "x\r\n 1 2 3 4\r\n 1 \r\nMETHANE.FLD\r\n 2\r\n 0 \r\n",                             // pure, above 1
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        CalcFileReader in(text);
        EXPECT_FALSE(GeneralCode::ReadMixtureBlock(in));
        EXPECT_TRUE(in.Damaged());
        EXPECT_GT(in.Line(), 0);
        EXPECT_EQ(ComponentCount, 1);
        EXPECT_EQ(ComponentFluid[1], 3);
        EXPECT_EQ(MixtureName, "before");
    }
    EXPECT_TRUE(boxes.empty());
    // A short block reads what is there.
    ASSERT_TRUE(Read("short\r\n"));
    EXPECT_EQ(MixtureName, "short");
    EXPECT_EQ(ComponentCount, 1);
}

// A fraction that is not a number, and a component's line missing once the
// count was read, damage any block (naming the line); a mixture file is
// damaged besides by a fluid the catalogue does not hold and by any line
// missing up to its last pair. Nothing is substituted and nothing changes.
TEST_F(MixtureBlock, DamagedLinesRefuseTheBlockWithTheirLine)
{
    ComponentCount = 1;
    ComponentFluid[1] = 3;
    BulkComposition = {1};
    MixtureName = "before";
    const std::string head = "x\r\n 16 190 4600 10\r\n 2 \r\n";
    const struct {
        std::string text;
        bool wholeOnly;
        int line;
    } cases[] = {
        {head + "METHANE.FLD\r\nETHANE.FLD\r\n 0.9x\r\n 0.1\r\n 0 \r\n", false, 6},
        {head + "METHANE.FLD\r\nETHANE.FLD\r\n 0.9\r\nabc\r\n 0 \r\n", false, 7},
        {head + "METHANE.FLD\r\nETHANE.FLD\r\n 0.9 0.1\r\n 0.1\r\n 0 \r\n", false, 6},
        {head + "METHANE.FLD\r\n", false, 5},
        {head + "METHANE.FLD\r\nETHANE.FLD\r\n 0.9\r\n", false, 7},
        {"x\r\n 16 190 4600 10\r\n two \r\nMETHANE.FLD\r\n", false, 3},
        {head + "METHANE.FLD\r\nNOSUCH.FLD\r\n 0.5\r\n 0.5\r\n 0 \r\n", true, 5},
        {head + "METHANE.FLD\r\nETHANE.FLD\r\n 0.9\r\n 0.1\r\n", true, 8},
        {head + "METHANE.FLD\r\nETHANE.FLD\r\n 0.9\r\n 0.1\r\n 1 \r\n 1  2  1 2 3 4 5 6x KW0\r\n", true, 9},
        {head + "METHANE.FLD\r\nETHANE.FLD\r\n 0.9\r\n 0.1\r\n 1 \r\n", true, 9},
        {"x\r\n 16 190 4600 10\r\n", true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (const bool whole : {true, false}) {
            CalcFileReader in(c.text);
            const bool read = GeneralCode::ReadMixtureBlock(in, whole);
            if (!whole && c.wholeOnly) {
                ComponentCount = 1;
                ComponentFluid[1] = 3;
                BulkComposition = {1};
                MixtureName = "before";
                boxes.clear();
                continue;
            }
            EXPECT_FALSE(read) << whole;
            EXPECT_EQ(in.Line(), c.line) << whole << ": " << in.DamageReason();
            EXPECT_EQ(ComponentCount, 1);
            EXPECT_EQ(ComponentFluid[1], 3);
            EXPECT_EQ(BulkComposition[0], 1);
            EXPECT_EQ(MixtureName, "before");
            EXPECT_TRUE(boxes.empty());
        }
    }
    // The blocks as written read whole either way.
    for (const bool whole : {true, false}) {
        CalcFileReader in(head + "methane.fld\r\n ETHANE.FLD \r\n .25\r\n 0.75 \r\n 0 \r\n");
        ASSERT_TRUE(GeneralCode::ReadMixtureBlock(in, whole));
        EXPECT_EQ(ComponentFluid[2], 2);
        EXPECT_EQ(BulkComposition[1], 0.75);
    }
}

// A block that an editor saved with a byte-order mark (and so in UTF-8)
// reads as the block without it.
TEST_F(MixtureBlock, ABlockWithAByteOrderMarkReads)
{
    ASSERT_TRUE(Read("\xEF\xBB\xBF\xC2\xB5 gas\r\n 16 190 4600 10\r\n 1 \r\nMETHANE.FLD\r\n 1\r\n 0 \r\n"));
    EXPECT_EQ(MixtureName, "\u00B5 gas");
    EXPECT_EQ(MixtureMolarMass, 16);
    EXPECT_EQ(ComponentFluid[1], 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MixtureBlock, LineBreaksAndComments)
{
    EXPECT_EQ(GeneralCode::EncodeLineBreaks("a\r\nb"), "a\u00BF\u00BFb");
    EXPECT_EQ(GeneralCode::DecodeLineBreaks("a\u00BF\u00BFb"), "a\r\nb");
    EXPECT_EQ(GeneralCode::DecodeLineBreaks("a\u00BFb"), "a\u00BFb");
    EXPECT_EQ(GeneralCode::DecodeLineBreaks("\u00BF\u00BF\u00BF"), "\r\n\u00BF");
    EXPECT_EQ(GeneralCode::EncodeLineBreaks("x\ny\rz"), "x\u00BFy\u00BFz");
    EXPECT_EQ(GeneralCode::StripComment("methane  !short name"), "methane");
    EXPECT_EQ(GeneralCode::StripComment("!only a comment"), "");
    EXPECT_EQ(GeneralCode::StripComment("  lead kept   "), "  lead kept");
}

} // namespace mixture_block_test
