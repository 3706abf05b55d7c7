/*
 * Writes the options block of a calculator file into memory, reads it back and compares the
 * program's global state with what went in. The fixture registers a window that records its calls,
 * so the block has a main window to ask for its place and to hand state and arrangement to. A test
 * sets globals, takes the bytes from Written, resets or edits something, then calls Read, whose
 * effects are seen only in those globals and in the window. Older, empty and damaged inputs are
 * covered too, most of them made by altering freshly written bytes.
 */
#include <random>

#include "calculator/plots/Graphics.h"
#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/testing/CalculatorTest.h"

namespace options_block_test {

using namespace praxol;
using praxol::testing::CalculatorTest;

// GetPlace answers with different numbers for each side, so a swapped order would show in the
// written line. State and arrangement begin at -1, a value no test expects, so a setter that was
// not called is noticed.
struct RecordingWindow : MainWindowPlacement {
    float place[4] = {0, 0, 0, 0};
    int places = 0;
    int16_t state = -1, arrangement = -1;
    void GetPlace(float& l, float& t, float& h, float& w, int16_t& s) const override
    {
        l = 1;
        t = 2;
        h = 3000;
        w = 4000;
        s = 0;
    }
    void SetPlace(float l, float t, float h, float w) override
    {
        place[0] = l;
        place[1] = t;
        place[2] = h;
        place[3] = w;
        ++places;
    }
    void SetState(int16_t s) override { state = s; }
    void Arrange(int16_t a) override { arrangement = a; }
};

struct OptionsBlock : CalculatorTest {
    RecordingWindow window;
    void SetUp() override
    {
        CalculatorTest::SetUp();
        MainWindowPlacement::Register(&window);
    }
    void TearDown() override
    {
        // The window is a member of the fixture and dies with it, so its registration is withdrawn
        // first.
        MainWindowPlacement::Register(nullptr);
        CalculatorTest::TearDown();
    }
    // Mode 0 writes the full eight lines, mode 1 just the version line and the plot defaults.
    std::string Written(int16_t mode = 0)
    {
        CalcFileWriter out;
        GeneralCode::WriteOptionsBlock(out, mode);
        return out.Bytes();
    }
    bool Read(const std::string& bytes)
    {
        CalcFileReader in(bytes);
        return GeneralCode::ReadOptionsBlock(in);
    }
};

TEST_F(OptionsBlock, PlotDefaultsAloneAreTwoLines)
{
    // Each number is written with a space on both sides, so neighbours stand two spaces apart. The
    // line holds 12 numbers, one 0 and 21 more zeros, 34 in all, and the space after the last one
    // is dropped before the line end.
    EXPECT_EQ(Written(1), "8.0\r\n 3  3  0  0  0  0  8  8  2  1  1  0 " + std::string(" 0 ") + [] {
        std::string z;
        for (int k = 0; k < 21; ++k)
            z += " 0 ";
        z.pop_back();
        return z;
    }() + "\r\n");
    const std::string block = Written(0);
    size_t lines = 0;
    // The search goes on two characters after each hit, past the line end just counted.
    for (size_t at = block.find("\r\n"); at != std::string::npos; at = block.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 8u);
    // Line 3 starts with the window's place as the main window gives it.
    EXPECT_EQ(block.substr(block.find("\r\n", 5) + 2, 21), " 1  2  3000  4000  0 ");
}

TEST_F(OptionsBlock, EveryValueReadsBack)
{
    PlotXDigits[0] = -4;
    PlotXLog[0] = 1;
    PlotScaleFontSize[0] = 9.5;
    PlotDefaultColor = 7;
    WindowArrangement = 1;
    RefStateIndex = 4;
    DeadStateKind = 2;
    RefForMixture = 0;
    DefaultDigits = 262;
    FlipCommas = 1;
    MassBasis = 1;
    DelimiterKind = 1;
    LabelFontSize = 7.5;
    PrintFontSize = 10.25;
    GaugePressure = 1;
    CommentColumnCount = 3;
    FluidSearchInSet = 1;
    RefH0 = -1234.5;
    RefP0 = -1;
    DeadStateT = 300.5;
    BarometricPressure = 99.8;
    Elevation = 1609;
    CurrentUnitNames[1] = "\u00B0C";
    CurrentUnitNames[3] = "cm\u00B3";
    CurrentUnitNames[12] = "extra";
    PropertySelected[17] = 1;
    PropertyPosition[17] = 3;
    PropertyPosition[3] = 17;
    const std::string bytes = Written();
    // The file holds the plain forms: the degree sign is dropped and the raised 3 becomes ^3.
    // Reading turns them back into the display forms checked below.
    EXPECT_NE(bytes.find("\"C\" \"MPa\" \"cm^3\""), std::string::npos);

    // Without this reset the checks below would pass on the values set above, even if Read did
    // nothing.
    ResetState();
    BuildStartupState();
    ASSERT_TRUE(Read(bytes));
    EXPECT_EQ(FileVersion, "8.0");
    EXPECT_EQ(PlotXDigits[0], -4);
    EXPECT_EQ(PlotXLog[0], 1);
    EXPECT_EQ(PlotScaleFontSize[0], 9.5);
    EXPECT_EQ(PlotDefaultColor, 7);
    EXPECT_EQ(WindowArrangement, 1);
    EXPECT_EQ(RefStateIndex, 4);
    EXPECT_EQ(DeadStateKind, 2);
    EXPECT_EQ(RefForMixture, 0);
    EXPECT_EQ(DefaultDigits, 262);
    EXPECT_EQ(FlipCommas, 1);
    EXPECT_EQ(MassBasis, 1);
    EXPECT_EQ(DelimiterKind, 1);
    EXPECT_EQ(LabelFontSize, 7.5f);
    EXPECT_EQ(PrintFontSize, 10.25);
    EXPECT_EQ(GaugePressure, 1);
    EXPECT_EQ(CommentColumnCount, 3);
    EXPECT_EQ(FluidSearchInSet, 1);
    EXPECT_EQ(RefH0, -1234.5);
    EXPECT_EQ(RefP0, -1);
    EXPECT_EQ(DeadStateT, 300.5);
    EXPECT_EQ(BarometricPressure, 99.8);
    EXPECT_EQ(Elevation, 1609);
    EXPECT_EQ(CurrentUnitNames[1], "\u00B0C");  // the units dialog's display form
    EXPECT_EQ(CurrentUnitNames[3], "cm\u00B3");
    EXPECT_EQ(CurrentUnitNames[12], "extra");
    EXPECT_EQ(PropertySelected[17], 1);
    EXPECT_EQ(PropertyPosition[17], 3);
    EXPECT_EQ(PropertyPosition[3], 17);
    // The start-up file places nothing; the window takes its state and arrangement.
    EXPECT_EQ(window.places, 0);
    EXPECT_EQ(window.state, 0);
    EXPECT_EQ(window.arrangement, 1);
    // The same bytes read a second time no longer count as the start-up file, so now the window is
    // placed, with the height of 3000 that GetPlace gave.
    ASSERT_TRUE(Read(bytes));
    EXPECT_EQ(window.places, 1);
    EXPECT_EQ(window.place[2], 3000);
}

TEST_F(OptionsBlock, OlderVersionsAndEmptyFiles)
{
    BarometricPressure = 95;
    Elevation = 300;
    std::string bytes = Written();
    const auto version = bytes.find("8.0");
    bytes.replace(version, 3, "7.0a");
    // Version 7.0a ends line 5 after Po: a file of that version has no
    // barometric pressure and elevation there, and none is read.
    {
        size_t line5 = 0;
        for (int k = 0; k < 4; ++k)
            line5 = bytes.find("\r\n", line5) + 2;
        const size_t end = bytes.find("\r\n", line5);
        const std::string five = bytes.substr(line5, end - line5);
        // The last " 95 " in the line is the barometric pressure, with the elevation behind it.
        // Cutting there removes both.
        const size_t cut = five.rfind(" 95 ");
        ASSERT_NE(cut, std::string::npos) << five;
        bytes.replace(line5, end - line5, five.substr(0, cut));
    }
    ASSERT_TRUE(Read(bytes));
    EXPECT_EQ(FileVersion, "7.0a");
    // Neither 1 nor 2 was in force when the bytes were written, so finding them unchanged after
    // another read shows that both values were left alone.
    BarometricPressure = 1;
    Elevation = 2;
    ASSERT_TRUE(Read(bytes));
    EXPECT_EQ(BarometricPressure, 1);
    EXPECT_EQ(Elevation, 2);

    WindowArrangement = 1;
    MainWindowState = 0;
    LabelFontSize = 9;
    // Empty input is accepted, not refused: the state goes from 0 to 2 and the other values
    // checked take their defaults, except the label font size.
    ASSERT_TRUE(Read(""));
    EXPECT_EQ(MainWindowState, 2);
    EXPECT_EQ(window.state, 2);
    EXPECT_EQ(window.arrangement, 1);
    EXPECT_EQ(PlotXDigits[0], 3);
    EXPECT_EQ(DefaultDigits, 5);
    EXPECT_EQ(ResetBounds, 1);
    EXPECT_EQ(RefT0, 298.15);
    EXPECT_EQ(LabelFontSize, 9);  // no default on reading: kept
}

TEST_F(OptionsBlock, ReadingCorrectsFontDelimiterAndOrder)
{
    LabelFontSize = 0;
    DelimiterKind = 5;
    PropertyPosition[17] = 0;
    // Slot 3 holds a volume unit by default, yet a pressure unit comes back unchanged: a known
    // name is not matched against its quantity.
    CurrentUnitNames[3] = "kPa";
    ASSERT_TRUE(Read(Written()));
    EXPECT_EQ(LabelFontSize, 6);
    EXPECT_EQ(DelimiterKind, 2);
    EXPECT_EQ(PropertyPosition[17], 17);
    EXPECT_EQ(CurrentUnitNames[3], "kPa");
}

TEST_F(OptionsBlock, LegacyUnitNamesTakeTheirPresentForm)
{
    std::string bytes = Written();
    const auto at = bytes.find("\"K\" \"MPa\" \"m^3\" \"kg; kmol\" \"kJ\" \"m/s\" \"uPa-s\" \"mW/m-K\"");
    ASSERT_NE(at, std::string::npos);
    // These are single bytes, degree sign and micro sign in Latin-1, not UTF-8. The literals are
    // split after \xB0 because C and F are hex digits and would otherwise be taken into the
    // escape.
    bytes.replace(at, 59, "\"\xB0" "C\" \"MPa\" \"m^3\" \"kg; kmol\" \"kJ\" \"m/s\" \"\xB5Pa-s\" \"Btu/h-ft-\xB0" "F\"");
    ASSERT_TRUE(Read(bytes));
    EXPECT_EQ(Graphics::PlainUnitText(CurrentUnitNames[1]), "C");
    EXPECT_EQ(Graphics::PlainUnitText(CurrentUnitNames[7]), "uPa-s");
    EXPECT_EQ(Graphics::PlainUnitText(CurrentUnitNames[8]), "Btu/h-ft-F");
}

// A preference file (options and mixture block) cut short anywhere or with
// random bytes changed reads or is refused whole, never more.
TEST_F(OptionsBlock, DamagedPreferenceFilesReadOrAreRefusedWhole)
{
    FluidCount = 2;
    FluidFileName[1] = "METHANE.FLD";
    FluidFileName[2] = "ETHANE.FLD";
    ComponentCount = 2;
    // Fluid and component slots are filled from 1, while the composition list starts at 0.
    ComponentFluid[1] = 1;
    ComponentFluid[2] = 2;
    BulkComposition = {0.4, 0.6};
    PairModified[1][2] = 1;
    PairParameters[1][2] = {1, -2, 3e-5, 4, 5, 6};
    PairRuleCode[1][2] = "KW0";
    CalcFileWriter out;
    GeneralCode::WriteOptionsBlock(out, 0);
    GeneralCode::WriteMixtureBlock(out);
    const std::string file = out.Bytes();

    auto readFile = [&](const std::string& bytes) {
        CalcFileReader in(bytes);
        const bool options = GeneralCode::ReadOptionsBlock(in);
        // The mixture block follows in the same reader, so it is tried only while the options
        // block has left the reader undamaged.
        const bool mixture = !in.Damaged() && GeneralCode::ReadMixtureBlock(in);
        return std::make_pair(options, mixture);
    };
    // The cuts run from the empty file up to and including the whole one.
    for (size_t cut = 0; cut <= file.size(); ++cut) {
        SCOPED_TRACE(cut);
        readFile(file.substr(0, cut));
        ASSERT_GE(ComponentCount, 0);
        ASSERT_LE(ComponentCount, 20);
    }
    // The fixed seed repeats the same damage on each run with the same standard library.
    std::mt19937 rng(20261214);
    std::uniform_int_distribution<int> byte(0, 255);
    int refused = 0, read = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = file.substr(0, std::uniform_int_distribution<size_t>(0, file.size())(rng));
        // One to six changes, so round 0 makes 1, round 5 makes 6 and round 6 makes 1 again. An
        // empty string gets none, since its size less one would wrap round.
        const int changes = 1 + round % 6;
        for (int k = 0; k < changes && !bytes.empty(); ++k)
            bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(rng)] = static_cast<char>(byte(rng));
        // Marked values: a refused block must leave them exactly.
        DefaultDigits = 77;
        RefH0 = -7.5;
        CurrentUnitNames[2] = "marked";
        PropertyPosition[50] = 99;
        ComponentCount = 2;
        BulkComposition = {0.25, 0.75};
        MixtureName = "marked";
        CalcFileReader in(bytes);
        const bool options = GeneralCode::ReadOptionsBlock(in);
        if (!options) {
            ASSERT_TRUE(in.Damaged());
            ASSERT_EQ(DefaultDigits, 77);
            ASSERT_EQ(RefH0, -7.5);
            ASSERT_EQ(CurrentUnitNames[2], "marked");
            ASSERT_EQ(PropertyPosition[50], 99);
            ++refused;
            // After a refusal the reader is damaged, so there is no mixture block to go on to.
            continue;
        }
        const bool mixture = GeneralCode::ReadMixtureBlock(in);
        // The options block was accepted by now and its values stay in force, so only the marks of
        // the mixture are compared.
        if (!mixture) {
            ASSERT_TRUE(in.Damaged());
            ASSERT_EQ(ComponentCount, 2);
            ASSERT_EQ(BulkComposition[0], 0.25);
            ASSERT_EQ(MixtureName, "marked");
            ++refused;
        } else {
            ++read;
        }
        ASSERT_GE(ComponentCount, 0);
        ASSERT_LE(ComponentCount, 20);
        for (double f : BulkComposition)
            ASSERT_TRUE(std::isfinite(f));
    }
    // Both outcomes must occur, otherwise the rounds would have tested only one of the two
    // branches.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

} // namespace options_block_test
