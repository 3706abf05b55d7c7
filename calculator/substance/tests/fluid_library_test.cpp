#include <fstream>
#include <string>

#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PxEntries.h"
#include "calculator/testing/CalculatorTest.h"
#include "platform/os/Library.h"
#include "platform/window/MessageBox.h"

namespace fluid_library_test {

using namespace praxol;
using praxol::testing::CalculatorTest;

struct FluidLibraryBinding : CalculatorTest {
    std::vector<std::string> reports;
    void SetUp() override
    {
        CalculatorTest::SetUp();
        FluidLibrary::Get().SetFailureHandler([this](const std::string& text) { reports.push_back(text); });
    }
    void TearDown() override
    {
        FluidLibrary::Get().ResetFailureHandler();
        CalculatorTest::TearDown();
    }
};

// The molar mass a fluid file states on its "!molar mass" line.
double MolarMassOfFluidFile(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.find("!molar mass") != std::string::npos)
            return std::stod(line);
    return 0;
}

TEST_F(FluidLibraryBinding, NitrogenSetUpInTheRealLibraryHasTheMolarMassOfItsFile)
{
    fake.reset();
    FluidLibrary::Get().UseModule(std::string(PROGRAM_DIR) + "/libpraxol.so");  // the program folder's library
    const std::string folder = std::string(PROGRAM_DIR) + "/fluids/";
    const double fileMolarMass = MolarMassOfFluidFile(folder + "NITROGEN.FLD");
    ASSERT_GT(fileMolarMass, 28);

    px_int count = 1, ierr = -1;
    PxText files(10000, folder + "NITROGEN.FLD");
    PxText mixing(255, folder + "MIXPARAM.DAT");
    PxText reference(3, "DEF");
    PxText herr(255);
    PX_CALL(PxSetup, &count, files.Buffer(), mixing.Buffer(), reference.Buffer(), &ierr, herr.Buffer(),
            files.Length(), mixing.Length(), reference.Length(), herr.Length());
    ASSERT_EQ(ierr, 0) << herr.Text();
    double z[PRAXOL_NC] = {1};
    double wmm = 0;
    PX_CALL(PxMolarMass, z, &wmm);
    EXPECT_NEAR(wmm, fileMolarMass, 1e-9);
    EXPECT_TRUE(reports.empty());
    EXPECT_NE(FluidLibrary::Get().Where().find("libpraxol.so"), std::string::npos);
}

TEST_F(FluidLibraryBinding, EveryEntryPointOfTheLibraryIsBoundByName)
{
    const std::vector<std::string> names = FakeFluidLibrary::EntryNames();
    EXPECT_EQ(names.size(), static_cast<size_t>(PRAXOL_ENTRY_COUNT));
    plat::Library real;
    ASSERT_TRUE(real.Load(std::string(PROGRAM_DIR) + "/libpraxol.so")) << real.LastError();
    for (const std::string& name : names)
        EXPECT_NE(real.Symbol(name), nullptr) << name;
}

TEST_F(FluidLibraryBinding, TextsGoInBlankPaddedWithTheirLengthsAndComeBackCopied)
{
    fake->SetAnswer("PxSetup", [](const PxCall& c) {
        c.SetInt(4, -117);
        c.SetText(5, "wide volatility range");
        c.SetText(3, "NBP");
    });
    px_int count = 2, ierr = 0;
    PxText files(10000, "a.fld|b.fld");
    PxText mixing(255, "MIXPARAM.DAT");
    PxText reference(3, "DEF");
    PxText herr(255);
    PX_CALL(PxSetup, &count, files.Buffer(), mixing.Buffer(), reference.Buffer(), &ierr, herr.Buffer(),
            files.Length(), mixing.Length(), reference.Length(), herr.Length());

    const auto calls = fake->CallsOf("PxSetup");
    ASSERT_EQ(calls.size(), 1u);
    const PxCall& call = *calls[0];
    EXPECT_EQ(call.args[0].kind, PxArg::Int);
    EXPECT_EQ(call.args[0].i, 2);
    const auto texts = call.Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->length, 10000);
    EXPECT_EQ(texts[0]->text, "a.fld|b.fld" + std::string(10000 - 11, ' '));
    EXPECT_EQ(texts[1]->length, 255);
    EXPECT_EQ(texts[1]->text, "MIXPARAM.DAT" + std::string(255 - 12, ' '));
    EXPECT_EQ(texts[2]->text, "DEF");
    EXPECT_EQ(texts[3]->text, std::string(255, ' '));
    // The lengths are the last four arguments, by value.
    ASSERT_EQ(call.args.size(), 10u);
    for (size_t k = 6; k < 10; ++k)
        EXPECT_EQ(call.args[k].kind, PxArg::Length);

    EXPECT_EQ(ierr, -117);
    EXPECT_EQ(herr.Text(), "wide volatility range");
    EXPECT_EQ(reference.Text(), "NBP");
}

TEST_F(FluidLibraryBinding, TextBuffersUseTheSingleByteCodePage)
{
    PxText t(8, "\u00B0C x");
    EXPECT_EQ(t.Raw(), std::string("\xB0" "C x    "));
    EXPECT_EQ(t.Text(), "\u00B0C x");
    PxText cut(3, "ABCDEF");
    EXPECT_EQ(cut.Raw(), "ABC");
    PxText nul(6);
    nul.Buffer()[0] = 'o';
    nul.Buffer()[1] = 'k';
    nul.Buffer()[2] = '\0';
    nul.Buffer()[3] = 'x';
    EXPECT_EQ(nul.Text(), "ok");
}

TEST_F(FluidLibraryBinding, AMissingEntryPointIsReportedOnceAndNothingIsCalled)
{
    fake->Remove("PxMolarMass");
    double z[PRAXOL_NC] = {1};
    double wmm = 42;
    PX_CALL(PxMolarMass, z, &wmm);
    PX_CALL(PxMolarMass, z, &wmm);
    double T = 300, D = 1, h = 7;
    PX_CALL(PxEnthalpy, &T, &D, z, &h);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("PxMolarMass"), std::string::npos);
    EXPECT_NE(reports[0].find("the test library"), std::string::npos);
    EXPECT_EQ(wmm, 42);
    EXPECT_TRUE(fake->Calls().empty());
}

TEST_F(FluidLibraryBinding, ALibraryThatCannotBeLoadedIsReportedOnceWithItsPath)
{
    fake.reset();
    FluidLibrary::Get().UseModule("/nonexistent/folder/libnothere.so");
    double z[PRAXOL_NC] = {1};
    double wmm = 42;
    PX_CALL(PxMolarMass, z, &wmm);
    PX_CALL(PxMolarMass, z, &wmm);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("/nonexistent/folder/libnothere.so"), std::string::npos);
    EXPECT_EQ(wmm, 42);
    FluidLibrary::Get().UseModule();
}

TEST_F(FluidLibraryBinding, WithoutAHandlerTheProgramTellsTheUserAndEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto callWithoutTheEntry = [this] {
        FluidLibrary::Get().ResetFailureHandler();
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest& box) {
            std::fprintf(stderr, "box: %s\n", std::string(box.text.begin(), box.text.end()).c_str());
            return plat::MsgAnswer::Ok;
        });
        fake->Remove("PxCriticalPoint");
        double z[PRAXOL_NC] = {1}, Tc = 0, pc = 0, Dc = 0;
        px_int ierr = 0;
        PxText herr(255);
        PX_CALL(PxCriticalPoint, z, &Tc, &pc, &Dc, &ierr, herr.Buffer(), herr.Length());
    };
    EXPECT_EXIT(callWithoutTheEntry(), ::testing::ExitedWithCode(1), "box: .*PxCriticalPoint");
}

} // namespace fluid_library_test
