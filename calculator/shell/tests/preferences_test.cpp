/*
 * Drives the saving and loading of preference, mixture, session and start-up flag files through
 * GeneralCode, plus the file chooser. The settings are globals, so a typical test sets them,
 * writes a file, changes them again and loads, and whatever then differs must have come from the
 * file. Files live in a temporary folder that the fixture makes the StartDir. Messages to the user
 * collect in boxes, which is cleared between steps so that a count of one belongs to the last
 * load. Refused files must leave both the globals and their own bytes as they were.
 */
#include <filesystem>
#include <functional>
#include <fstream>

#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Preferences.h"
#include "calculator/program/SessionFile.h"
#include "calculator/substance/MixtureInfo.h"
#include "calculator/testing/CalculatorTest.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/os/TestFolder.h"
#include "platform/os/SizeText.h"

namespace preferences_test {

using namespace praxol;
using praxol::testing::CalculatorTest;

struct Preferences : CalculatorTest {
    OsTempFolder folder;
    // Taken when the fixture is constructed, before a test can move the process elsewhere;
    // TearDown goes back to it.
    std::filesystem::path cwd = std::filesystem::current_path();
    void SetUp() override
    {
        CalculatorTest::SetUp();
        std::filesystem::create_directory(folder.Path("fluids"));
        // ReadStartPrefs and WriteStartPrefs take no path; the tests find their file "prefs" under
        // this folder.
        StartDir = folder.root.string();
        // Fluid slots are used from 1, matching the numbers 1 and 2 that ComponentFluid gets in
        // the test of cut files.
        FluidCount = 2;
        FluidFileName[1] = "METHANE.FLD";
        FluidFileName[2] = "ETHANE.FLD";
    }
    void TearDown() override
    {
        // One of the hooks captures the fixture by this, so it must be gone before the fixture is
        // destroyed.
        plat::FileDialog::SetShowHook(nullptr);
        // The chooser test leaves the process inside the temporary folder; without this step later
        // tests would start there.
        std::filesystem::current_path(cwd);
        CalculatorTest::TearDown();
    }
    std::string Read(const std::string& name) const
    {
        // Binary mode keeps each \r\n as two bytes, which the comparisons with written text and
        // the size check rely on.
        std::ifstream in(folder.Path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(Preferences, APreferenceFileSavedLoadsBack)
{
    DefaultDigits = 7;
    FlipCommas = 1;
    CurrentUnitNames[1] = "F";
    ASSERT_TRUE(GeneralCode::SavePreferenceFile(folder.Path("mine.prf")));
    GeneralCode::SetFactoryDefaults();
    // Set by hand to something other than the saved unit, so that the check below can only pass
    // through the load.
    CurrentUnitNames[1] = "K";
    EXPECT_EQ(DefaultDigits, 5);
    GeneralCode::LoadPreferenceFile(folder.Path("mine.prf"));
    EXPECT_EQ(DefaultDigits, 7);
    EXPECT_EQ(FlipCommas, 1);
    // The name was saved as a bare "F" and comes back with the degree sign, so loading also brings
    // unit names to their full form.
    EXPECT_EQ(CurrentUnitNames[1], "\u00B0F");
    EXPECT_NEAR(UnitSet[kFactorT], 1.8, 1e-12);  // the units were applied
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0]);
}

TEST_F(Preferences, ADamagedPreferenceFileIsReportedAndChangesNothing)
{
    DefaultDigits = 7;
    CalcFileWriter out;
    GeneralCode::WriteOptionsBlock(out, 0);
    std::string bytes = out.Bytes();
    // Changed after the block was written: the file holds 7 and memory holds 3, so a 7 after the
    // load would betray a half-applied file.
    DefaultDigits = 3;
    ComponentCount = 0;
    // A mixture block with 25 components after a sound options block.
    bytes += "x\r\n 1 2 3 4\r\n 25 \r\n";
    folder.Write("bad.prf", bytes);
    GeneralCode::LoadPreferenceFile(folder.Path("bad.prf"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(folder.Path("bad.prf")), std::string::npos);
    EXPECT_EQ(DefaultDigits, 3);  // the options block is undone too
    // Loading must not rewrite or repair the damaged file.
    EXPECT_EQ(Read("bad.prf"), bytes);
    // A missing file reads nothing and reports nothing.
    boxes.clear();
    GeneralCode::LoadPreferenceFile(folder.Path("none.prf"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(DefaultDigits, 3);
}

// A preference file cut short anywhere (a half of it gave the reference
// state of the half read, T0 273.29 K for 298.15 K), and an empty one, are
// refused whole: one message naming the file and why, and nothing of it is
// taken.
TEST_F(Preferences, ACutOrEmptyPreferenceFileIsRefusedWholeAndChangesNothing)
{
    DefaultDigits = 7;
    // An unusual value that can be searched for in the written text to find where to cut.
    RefT0 = 273.29;
    ComponentCount = 2;
    ComponentFluid[1] = 1;
    ComponentFluid[2] = 2;
    BulkComposition = {0.5, 0.5};
    MixtureName = "saved";
    CalcFileWriter out;
    GeneralCode::WriteOptionsBlock(out, 0);
    // Size before the mixture block is added, so a cut here leaves a complete options block with
    // no mixture after it.
    const size_t optionsEnd = out.Bytes().size();
    GeneralCode::WriteMixtureBlock(out);
    const std::string whole = out.Bytes();
    const size_t t0 = whole.find("273.29");
    ASSERT_NE(t0, std::string::npos);
    const size_t pairCount = whole.rfind(" 0 ");
    // Each cut is a prefix of the same good text. The cut after the reference temperature is at t0
    // + 6 because "273.29" has six characters. A file of nothing but spaces and line ends counts
    // as empty, not as damaged.
    const struct {
        const char* name;
        std::string text;
        const char* said;  // the cause the message gives
    } cases[] = {
        {"half", whole.substr(0, whole.size() / 2), "is damaged (line "},
        {"after the reference temperature", whole.substr(0, t0 + 6), "is damaged (line "},
        {"options alone", whole.substr(0, optionsEnd), "is damaged (line "},
        {"without the pair count", whole.substr(0, pairCount), "is damaged (line "},
        {"empty", "", "is empty"},
        {"blank lines", " \r\n\r\n", "is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralCode::SetFactoryDefaults();
        // Must follow SetFactoryDefaults, which puts 5 here; 3 is neither the default nor the 7 in
        // the file, so either one leaking in would show.
        DefaultDigits = 3;
        ComponentCount = 0;
        MixtureName = "before";
        boxes.clear();
        folder.Write("cut.prf", c.text);
        EXPECT_FALSE(GeneralCode::LoadPreferenceFile(folder.Path("cut.prf")));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(folder.Path("cut.prf")), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(c.said), std::string::npos) << boxes[0];
        EXPECT_EQ(RefT0, 298.15);
        EXPECT_EQ(DefaultDigits, 3);
        EXPECT_EQ(ComponentCount, 0);
        EXPECT_EQ(MixtureName, "before");
        EXPECT_EQ(Read("cut.prf"), c.text);
    }
    // The whole file reads.
    boxes.clear();
    folder.Write("whole.prf", whole);
    EXPECT_TRUE(GeneralCode::LoadPreferenceFile(folder.Path("whole.prf")));
    // Messages about other matters are let through; only one that names this file would mean it
    // was refused.
    for (const std::string& box : boxes)
        EXPECT_EQ(box.find("whole.prf"), std::string::npos) << box;
    EXPECT_EQ(RefT0, 273.29);
    EXPECT_EQ(DefaultDigits, 7);
    EXPECT_EQ(MixtureName, "saved");
    // A whole file of version 7.0a (line 5 ends after the dead state) reads;
    // the barometric pressure and elevation keep their values.
    std::string old = whole;
    old.replace(old.find("8.0"), 3, "7.0a");
    size_t line5 = 0;
    // Each pass steps past one line end; after four passes line5 is the start of the fifth line.
    for (int k = 0; k < 4; ++k)
        line5 = old.find("\r\n", line5) + 2;
    const size_t end5 = old.find("\r\n", line5);
    std::string five = old.substr(line5, end5 - line5);
    // Each pass cuts the last field and the space before it, ignoring trailing spaces: " 5 6 7 "
    // becomes " 5 6", then " 5".
    for (int k = 0; k < 2; ++k)
        five = five.substr(0, five.find_last_of(' ', five.find_last_not_of(' ')));
    // The length is that of the old line, since five is already shorter.
    old.replace(line5, end5 - line5, five);
    // A value set just before the load, so that finding 55 afterwards shows the shorter line did
    // not touch it.
    BarometricPressure = 55;
    boxes.clear();
    folder.Write("old.prf", old);
    EXPECT_TRUE(GeneralCode::LoadPreferenceFile(folder.Path("old.prf")));
    for (const std::string& box : boxes)
        EXPECT_EQ(box.find("old.prf"), std::string::npos) << box;
    EXPECT_EQ(BarometricPressure, 55);
    EXPECT_EQ(RefT0, 273.29);
}

// A preference, mixture or session file far larger than any of its kind
// is refused before it is read, saying so with its size; the substance and
// the options stay as they were.
TEST_F(Preferences, FilesFarLargerThanTheirKindAreRefusedUnread)
{
    CalcFileWriter out;
    GeneralCode::WriteOptionsBlock(out, 0);
    GeneralCode::WriteMixtureBlock(out);
    const std::string preference = out.Bytes();
    const struct {
        const char* name;
        uint64_t limit;
        const char* said;
        std::function<void(const std::string&)> open;
    } cases[] = {
        {"big.prf", CalcFileReader::kMaxPreferenceBytes, "is far larger than any preference file",
         [](const std::string& path) { EXPECT_FALSE(GeneralCode::LoadPreferenceFile(path)); }},
        {"big.mix", CalcFileReader::kMaxMixtureBytes, "is far larger than any mixture file",
         [](const std::string& path) { EXPECT_FALSE(GeneralCode::ReadMixtureFile(path, true)); }},
        {"big.pxs", GeneralCode::kMaxSessionBytes, "is far larger than any session file",
         [](const std::string& path) {
             bool opened = false;
             // An oversized file still reports as opened; the refusal and its message come from
             // LoadSession, which gets the reader and a name to show instead of a path.
             CalcFileReader in = CalcFileReader::FromFile(path, &opened, GeneralCode::kMaxSessionBytes);
             EXPECT_TRUE(opened);
             EXPECT_FALSE(GeneralCode::LoadSession(std::move(in), "big.pxs"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DefaultDigits = 3;
        RefT0 = 298.15;
        MixtureName = "before";
        boxes.clear();
        // A sound beginning, then more than any such file holds (a sparse file).
        const std::string path = folder.Write(c.name, preference);
        // Growing a file this way fills it with zero bytes. One byte over the limit is the
        // smallest size that must be refused.
        std::filesystem::resize_file(path, c.limit + 1);
        c.open(path);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.name), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(c.said), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(plat::SizeText(c.limit + 1)), std::string::npos) << boxes[0];
        EXPECT_EQ(DefaultDigits, 3);
        EXPECT_EQ(MixtureName, "before");
    }
    // At the limit a file is read (and found damaged: zeros are no text).
    boxes.clear();
    const std::string path = folder.Write("edge.prf", preference);
    // Exactly the limit, one byte less than the refused size above, so the limit itself is
    // allowed. The different message proves that the content was looked at.
    std::filesystem::resize_file(path, CalcFileReader::kMaxPreferenceBytes);
    EXPECT_FALSE(GeneralCode::LoadPreferenceFile(path));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("bytes that are not text"), std::string::npos) << boxes[0];
}

TEST_F(Preferences, StartPrefsAreFiveFlagsAndThirtyZeros)
{
    HideBanner = 1;
    HydrogenNoticeOff = 1;
    ASSERT_TRUE(GeneralCode::WriteStartPrefs());
    const std::string text = Read("prefs");
    // Five fields of three characters, a space, the digit and a space, make the 15 characters; the
    // two ones are the two flags set above.
    EXPECT_EQ(text.substr(0, 15), " 1  0  0  1  0 ");
    EXPECT_EQ(text.size(), 15 + 89 + 2u);
    // Cleared so that the ones checked next must come from the file.
    HideBanner = HydrogenNoticeOff = 0;
    GeneralCode::ReadStartPrefs();
    EXPECT_EQ(HideBanner, 1);
    EXPECT_EQ(HydrogenNoticeOff, 1);
    EXPECT_EQ(GergNoticeOff, 0);
    // The length of 8 counts the control byte and the line end. That byte spoils the whole file:
    // the flag reads 0 although the first field is 1, and one message is shown.
    folder.Write("prefs", std::string("1 1\x02 1\r\n", 8));
    GeneralCode::ReadStartPrefs();
    EXPECT_EQ(HideBanner, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("prefs"), std::string::npos);
    std::filesystem::remove(folder.Path("prefs"));
    // With no file the flags fall back to 0.
    GeneralCode::ReadStartPrefs();
    EXPECT_EQ(HydrogenNoticeOff, 0);
    // Saved by an editor with a byte-order mark.
    boxes.clear();
    // The three leading bytes are the UTF-8 mark; they must be skipped, not taken for damage or
    // for part of the first flag.
    folder.Write("prefs", "\xEF\xBB\xBF 1  0  0  1  0 \r\n");
    GeneralCode::ReadStartPrefs();
    EXPECT_EQ(HideBanner, 1);
    EXPECT_EQ(HydrogenNoticeOff, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Preferences, FactoryDefaults)
{
    // Moved off their defaults first, so the checks show a real reset and not values that were
    // already there.
    RefH0 = 1;
    PRAllCalcs = 1;
    ModelChoice[1][1] = 2;
    GeneralCode::SetFactoryDefaults();
    EXPECT_EQ(RefH0, 100000);
    EXPECT_EQ(RefS0, 1000);
    EXPECT_EQ(DeadStateT, 298.15);
    EXPECT_EQ(DeadStateP, 101.325);  // the standard ambient
    EXPECT_EQ(RefP0, 1.0);
    EXPECT_EQ(PRAllCalcs, 0);
    EXPECT_EQ(ModelChoice[1][1], 0);
    EXPECT_EQ(IsoVary, 2);
    EXPECT_EQ(LabelFontSize, 6);
    EXPECT_EQ(FractionKinds, (std::vector<std::string>{"Mole Fraction", "Mass Fraction"}));
}

// A stored dead state comes back as it was saved, whatever the defaults.
TEST_F(Preferences, AStoredDeadStateKeepsItsValues)
{
    DeadStateT = 300;
    DeadStateP = 1.0;
    ASSERT_TRUE(GeneralCode::SavePreferenceFile(folder.Path("old.prf")));
    GeneralCode::SetFactoryDefaults();
    // Makes sure the defaults really replaced 1.0; otherwise the load below would prove nothing.
    ASSERT_EQ(DeadStateP, 101.325);
    GeneralCode::LoadPreferenceFile(folder.Path("old.prf"));
    EXPECT_EQ(DeadStateT, 300);
    EXPECT_EQ(DeadStateP, 1.0);
}

TEST_F(Preferences, TheChooserKeepsTheNameTheUserChose)
{
    std::filesystem::create_directory(folder.Path("sub"));
    // Starts outside "sub", so that the change of folder made by the chooser can be seen.
    std::filesystem::current_path(folder.root);
    plat::FileDialog::SetShowHook([this](plat::FileDialog& dialog) {
        dialog.SetFolder(plat::Utf8ToUtf16(folder.Path("sub")));
        // The extra dot checks that the name is neither cut at its first dot nor given a second
        // extension.
        dialog.TypeFileName(u"test.x.prf");
        dialog.PressOk();
    });
    const std::string name = GeneralCode::ChooseFile("*.prf", "defaults.prf", GeneralCode::ChooseMode::Save);
    EXPECT_EQ(name, "test.x.prf");
    // The result is a bare name; its folder reaches the caller as the process's current directory,
    // so the name is to be used relative to that.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(folder.Path("sub")));
    EXPECT_EQ(ChosenFileExists, 0);

    plat::FileDialog::SetShowHook([](plat::FileDialog& dialog) { dialog.Cancel(); });
    EXPECT_EQ(GeneralCode::ChooseFile("*.pxs", "", GeneralCode::ChooseMode::Open), "");

    plat::FileDialog::SetShowHook([](plat::FileDialog& dialog) {
        dialog.TypeFileName(u"plain");
        dialog.PressOk();
    });
    // A name typed without an extension gets the one from the pattern: "plain" with "*.prf" gives
    // "plain.prf".
    EXPECT_EQ(GeneralCode::ChooseFile("*.prf", "", GeneralCode::ChooseMode::Save), "plain.prf");
}

} // namespace preferences_test
