/*
 * Drives the substance set-up against a fake property library and checks which library calls go
 * out, in what order and with which arguments, and what the globals hold afterwards. The fixture
 * builds a small fluid folder on disk, points the program at it and scripts the library's answers.
 * A test then fills the global choice (components, fractions, reference state, model options) and
 * calls PrepareSubstance, or SetupLibrary for the update alone. Results are read from the recorded
 * calls, the message boxes and the same globals. Since a set-up is compared with the one before
 * it, tests that repeat one reset LastSetUp.componentCount and clear the recorded calls first.
 */
#include <filesystem>

#include "calculator/shell/GeneralCode.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/testing/CalculatorTest.h"
#include "platform/os/TestFolder.h"

namespace substance_setup_test {

using namespace praxol;
using praxol::testing::CalculatorTest;

// The three error fields are read when a library call is answered, not when the fixture is built,
// so a test can change them between two set-ups. Zero means accepted.
struct SubstanceSetUp : CalculatorTest {
    OsTempFolder folder;
    int32_t setupError = 0;       // what PxSetup answers
    int32_t retryError = 0;       // what its retry answers
    int32_t referenceError = 0;   // what PxSetReferenceState answers

    void SetUp() override
    {
        CalculatorTest::SetUp();
        std::filesystem::create_directory(folder.Path("fluids"));
        // The fluid catalogue is counted from 1, so slot 0 of both arrays is an empty filler.
        // ComponentFluid values index this order: 1 is methane, 3 nitrogen, 4 R134a.
        const char* files[] = {"", "METHANE.FLD", "ETHANE.FLD", "NITROGEN.FLD", "R134A.FLD", "AIR.PPF"};
        const char* names[] = {"", "methane", "ethane", "nitrogen", "R134a", "air"};
        FluidCount = 5;
        for (int f = 1; f <= 5; ++f) {
            FluidFileName[f] = files[f];
            folder.Write(std::string("fluids/") + files[f], std::string(names[f]) + "   !short name\r\nrest\r\n");
        }
        folder.Write("fluids/mixparam.dat", "x\r\n");
        StartDir = folder.root.string();
        // Has to follow the writing of the files and the setting of StartDir, which names the
        // folder they are in.
        UseFluid();
        ComponentCount = 0;
        fake->SetAnswer("PxSetup", [this](const PxCall& c) {
            // The call being answered is already recorded, so the first PxSetup sees a count of 1
            // and gets setupError, the second sees 2 and gets retryError. ClearCalls starts the
            // count again, which a test must do before it expects setupError a second time.
            const bool retry = fake->CallsOf("PxSetup").size() > 1;
            c.SetInt(4, retry ? retryError : setupError);
            c.SetText(5, "setup error");
        });
        fake->SetAnswer("PxSetReferenceState", [this](const PxCall& c) {
            c.SetInt(7, referenceError);
            c.SetText(8, "reference error");
        });
        // The answer grows with the number passed in: 290 for 1, 390 for 2.
        fake->SetAnswer("PxFluidInfo", [](const PxCall& c) { c.SetReal(4, 190.0 + 100 * *static_cast<int32_t*>(c.args[0].ptr)); });
    }

    // Fills the global choice directly, without calling the library. Fluids are stored from index
    // 1 but fractions from index 0: Mixture({1, 4}, {0.4, 0.6}) gives ComponentFluid[1] = 1,
    // ComponentFluid[2] = 4, BulkComposition[0] = 0.4 and BulkComposition[1] = 0.6.
    void Mixture(std::initializer_list<int> fluids, std::initializer_list<double> fractions)
    {
        ComponentCount = static_cast<int16_t>(fluids.size());
        int i = 0;
        for (int f : fluids)
            ComponentFluid[++i] = static_cast<int16_t>(f);
        // Drops fractions left by a longer mixture before the new ones are written.
        BulkComposition = {};
        i = 0;
        for (double x : fractions)
            BulkComposition[i++] = x;
        MixtureName = "a mixture";
    }

    std::vector<std::string> CallNames() const { return fake->CallNames(); }
};

TEST_F(SubstanceSetUp, APureFluidIsSetUpFromItsCatalogueFile)
{
    ComponentCount = 1;
    ComponentFluid[1] = 3;
    PropertyCode::PrepareSubstance();
    EXPECT_EQ(ComponentCount, 1);
    EXPECT_EQ(SubstanceName, "nitrogen");
    const auto setups = fake->CallsOf("PxSetup");
    ASSERT_EQ(setups.size(), 1u);
    const auto texts = setups[0]->Texts();
    // The library gets a fixed field of 10000 characters, so the comparison is cut to the length
    // of FluidFileList. It also shows that a single fluid's list is the bare path, with no
    // separator after it.
    EXPECT_EQ(texts[0]->text.substr(0, FluidFileList.size()), folder.Path("fluids/NITROGEN.FLD"));
    EXPECT_EQ(texts[0]->length, 10000);
    EXPECT_EQ(texts[1]->text.substr(0, MixingParameterFile.size()), folder.Path("fluids/mixparam.dat"));
    EXPECT_EQ(texts[2]->text, "DEF");
    EXPECT_TRUE(fake->CallsOf("PxSetReferenceState").empty());
    EXPECT_EQ(SavedCurrent.componentCount, 1);
    // Nothing changed: no set-up call at all.
    fake->ClearCalls();
    PropertyCode::SetupLibrary();
    EXPECT_TRUE(fake->Calls().empty());
}

TEST_F(SubstanceSetUp, ChangingOnlyTheCompositionAsksForCriticalPointAndMolarMass)
{
    Mixture({1, 2}, {0.5, 0.5});
    PropertyCode::PrepareSubstance();
    ASSERT_EQ(ComponentCount, 2);
    EXPECT_NE(FluidFileList.find("METHANE.FLD|"), std::string::npos);
    EXPECT_NE(FluidFileList.find("ETHANE.FLD|"), std::string::npos);
    fake->ClearCalls();
    BulkComposition = {0.3, 0.7};
    PropertyCode::SetupLibrary();
    // The whole list is compared, so a PxSetup or any other extra call would fail here, as would
    // the two calls in the other order.
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"PxCriticalPoint", "PxMolarMass"}));
    EXPECT_EQ(MixtureMolarMass, MolarMass);
    EXPECT_EQ(MixtureCriticalTemperature, praxol::testing::FluidValues{}.Tc);
}

TEST_F(SubstanceSetUp, UserReferenceValuesGoThroughTheReferenceStateCall)
{
    ComponentCount = 1;
    ComponentFluid[1] = 1;
    // Index 4 selects the user's own values, which reach the library as "OTH".
    RefStateIndex = 4;
    RefH0 = 1000;
    RefS0 = 10;
    RefT0 = 250;
    RefP0 = -5;
    PropertyCode::PrepareSubstance();
    const auto setup = fake->CallsOf("PxSetup");
    ASSERT_EQ(setup.size(), 1u);
    // PxSetup itself is still given the default code; the user's values follow in a separate call.
    EXPECT_EQ(setup[0]->Texts()[2]->text, "DEF");
    const auto reference = fake->CallsOf("PxSetReferenceState");
    ASSERT_EQ(reference.size(), 1u);
    const PxCall& r = *reference[0];
    EXPECT_EQ(r.Texts()[0]->text, "OTH");
    EXPECT_EQ(r.args[1].i, 1);  // each component
    EXPECT_EQ(r.args[3].d, 1000);
    EXPECT_EQ(r.args[4].d, 10);
    EXPECT_EQ(r.args[5].d, 250);
    EXPECT_EQ(r.args[6].d, -1);  // a saturated-liquid reference goes as -1
    EXPECT_EQ(ReferenceCode, "OTH");
}

TEST_F(SubstanceSetUp, NoReferenceStateInAga8Mode)
{
    Mixture({1, 2}, {0.5, 0.5});
    RefStateIndex = 4;
    RefForMixture = 1;
    Aga8Mode = 1;
    PropertyCode::PrepareSubstance();
    EXPECT_EQ(fake->CallsOf("PxUseAga8Model").size(), 1u);
    EXPECT_TRUE(fake->CallsOf("PxSetReferenceState").empty());
    // Without AGA8 the mixture reference applies; a pure fluid with the
    // mixture target only for "OTH".
    Aga8Mode = 0;
    RefStateIndex = 1;
    PropertyCode::PrepareSubstance();
    EXPECT_EQ(fake->CallsOf("PxSetReferenceState").size(), 1u);
    ComponentCount = 1;
    PropertyCode::PrepareSubstance();
    // The calls are not cleared between these set-ups, so a count that stays at 1 means the pure
    // fluid added none.
    EXPECT_EQ(fake->CallsOf("PxSetReferenceState").size(), 1u);
}

TEST_F(SubstanceSetUp, ReferenceErrorsRetryWithTheDefaultReference)
{
    // Codes 22 to 26 and 119 lead to a second PxSetup with "DEF"; others do not. A negative code
    // still keeps the substance, as in {-5, 0} and in the retry of {119, -3}. So does 26 when the
    // retry repeats it, while 25 repeated drops the substance. With {30, 0} the 0 is never used,
    // because no retry takes place.
    const struct {
        int32_t first, retry;
        bool kept;
    } cases[] = {{26, 26, true}, {25, 25, false}, {22, 0, true}, {119, -3, true}, {30, 0, false}, {-5, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.first << " then " << c.retry);
        fake->ClearCalls();
        boxes.clear();
        // Forces a full set-up. The cases share one fluid, so otherwise an accepted case could
        // make the next look unchanged.
        LastSetUp.componentCount = 0;
        setupError = c.first;
        retryError = c.retry;
        ComponentCount = 1;
        ComponentFluid[1] = 2;
        RefStateIndex = 1;
        PropertyCode::PrepareSubstance();
        // With messages shown, a refusal leaves no substance, even when an earlier case was
        // accepted.
        EXPECT_EQ(ComponentCount, c.kept ? 1 : 0);
        EXPECT_EQ(SubstanceName, c.kept ? "ethane" : "");
        EXPECT_EQ(boxes.size(), 1u);
        const bool retried = (c.first >= 22 && c.first <= 26) || c.first == 119;
        EXPECT_EQ(fake->CallsOf("PxSetup").size(), retried ? 2u : 1u);
        if (retried) {
            EXPECT_EQ(fake->CallsOf("PxSetup")[1]->Texts()[2]->text, "DEF");
            // the substance has the default; the choice stays for the next one
            EXPECT_EQ(ReferenceCode, "DEF");
            EXPECT_EQ(RefStateIndex, 1);
        }
    }
    // While a file sets the substance up, a refused reference state falls back
    // to the default one without a word.
    ShowSetupMessages = 0;
    setupError = 25;
    retryError = 0;
    boxes.clear();
    fake->ClearCalls();
    LastSetUp.componentCount = 0;
    ComponentCount = 1;
    RefStateIndex = 2;
    PropertyCode::PrepareSubstance();
    EXPECT_EQ(ComponentCount, 1);
    EXPECT_EQ(ReferenceCode, "DEF");
    EXPECT_EQ(RefStateIndex, 2);
    EXPECT_EQ(fake->CallsOf("PxSetup").size(), 2u);
    EXPECT_TRUE(boxes.empty());
}

// A substance a file names (start-up, session, preference file) that the
// library refuses is no set-up: the substance before it stays current, and
// the library's reason is said once.
TEST_F(SubstanceSetUp, ARefusedSetUpFromAFileKeepsThePreviousSubstance)
{
    ComponentCount = 1;
    ComponentFluid[1] = 3;  // nitrogen
    PropertyCode::PrepareSubstance();
    ASSERT_EQ(SubstanceName, "nitrogen");
    fake->ClearCalls();
    boxes.clear();

    ShowSetupMessages = 0;
    int attempts = 0;
    // Replaces the fixture's answer and keeps its own counter, because here the second PxSetup is
    // the previous substance being put back, not a retry with another reference.
    fake->SetAnswer("PxSetup", [&attempts](const PxCall& c) {
        // The file's fluid is refused; the nitrogen set up again is taken.
        c.SetInt(4, ++attempts == 1 ? 101 : 0);
        c.SetText(5, attempts == 1 ? "R134a: fluid file cannot be read" : "");
    });
    Mixture({1, 4}, {0.4, 0.6});
    PropertyCode::PrepareSubstance();
    EXPECT_EQ(ComponentCount, 1);
    EXPECT_EQ(ComponentFluid[1], 3);
    EXPECT_EQ(SubstanceName, "nitrogen");
    // Mixture had overwritten this with 0.4, so the composition is restored along with the
    // component.
    EXPECT_DOUBLE_EQ(BulkComposition[0], 1);
    EXPECT_NE(FluidFileList.find("NITROGEN.FLD"), std::string::npos);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "R134a: fluid file cannot be read");
    // The library holds nitrogen again: the last set-up it was given.
    const auto setups = fake->CallsOf("PxSetup");
    ASSERT_EQ(setups.size(), 2u);
    EXPECT_NE(setups[1]->Texts()[0]->text.find("NITROGEN.FLD"), std::string::npos);

    // Without a substance before it, a refusal leaves none.
    AcceptedSubstance = SubstanceChoice{};
    // Without this reset the next PxSetup would be attempt 3 and be accepted.
    attempts = 0;
    boxes.clear();
    Mixture({1, 4}, {0.4, 0.6});
    PropertyCode::PrepareSubstance();
    EXPECT_EQ(ComponentCount, 0);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(SubstanceSetUp, Gerg2004ResetsTheEquationOfStateChoicesOnEveryFullSetUp)
{
    Mixture({1, 2}, {0.5, 0.5});
    // The first index picks the kind of model: 1 goes out under "EOS", 2 under "ETA".
    ModelCodes[1][1][1] = "BWR";
    ModelCodes[2][2][2] = "VS1";
    ModelChoice[1][1] = 1;
    ModelChoice[2][2] = 2;
    UseFullGerg = 1;
    PropertyCode::PrepareSubstance();
    auto models = fake->CallsOf("PxSetModels");
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0]->Texts()[0]->text, "EOS");
    EXPECT_EQ(models[0]->Texts()[1]->text, "MIX");
    // The codes travel as one 60-character text with three characters per slot. "BWR" fills the
    // first slot here; "VS1" below sits in the second, after three blanks.
    EXPECT_EQ(models[0]->Texts()[2]->text, "BWR" + std::string(57, ' '));
    EXPECT_EQ(models[1]->Texts()[0]->text, "ETA");
    EXPECT_EQ(models[1]->Texts()[2]->text.substr(0, 6), "   VS1");
    // The choice was sent before it was reset to -1, which is why this first set-up still makes an
    // "EOS" call.
    EXPECT_EQ(ModelChoice[1][1], -1);
    EXPECT_EQ(ModelChoice[1][2], -1);
    // The next full set-up sends no equation-of-state choice.
    fake->ClearCalls();
    LastSetUp.componentCount = 0;
    PropertyCode::PrepareSubstance();
    models = fake->CallsOf("PxSetModels");
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0]->Texts()[0]->text, "ETA");
    EXPECT_EQ(ModelChoice[1][1], -1);  // reset again after the GERG call
    EXPECT_EQ(fake->CallsOf("PxUseGergModel").size(), 1u);
}

TEST_F(SubstanceSetUp, AWideVolatilityMixtureAsksAndNoMeansNoSubstance)
{
    Mixture({1, 4}, {0.5, 0.5});  // R134a is none of the natural-gas fluids
    // Sets the two components far apart, 190 against 400, to bring up the question.
    fake->SetAnswer("PxFluidInfo", [](const PxCall& c) {
        c.SetReal(4, *static_cast<int32_t*>(c.args[0].ptr) == 1 ? 190.0 : 400.0);
    });
    yesNoAnswer = plat::MsgAnswer::No;
    PropertyCode::PrepareSubstance();
    EXPECT_EQ(ComponentCount, 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].rfind("Warning:  The defined mixture has components with a wide range", 0), 0u);

    boxes.clear();
    yesNoAnswer = plat::MsgAnswer::Yes;
    // The refusal left ComponentCount at 0, so the mixture has to be entered again.
    Mixture({1, 4}, {0.5, 0.5});
    LastSetUp.componentCount = 0;
    PropertyCode::PrepareSubstance();
    EXPECT_EQ(ComponentCount, 2);
    // Methane also brings the natural-gas notice.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].rfind("The equation parameters for mixtures composed of natural gas", 0), 0u);
}

TEST_F(SubstanceSetUp, AMissingFluidFileIsReportedAndTheLibraryDecides)
{
    std::filesystem::remove(folder.Path("fluids/ETHANE.FLD"));
    Mixture({1, 2}, {0.5, 0.5});
    PropertyCode::PrepareSubstance();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0], "Fluid file does not exist:  " + folder.Path("fluids/ETHANE.FLD"));
    // The missing file alone does not stop the set-up: the fake library accepts it, so both
    // components stay.
    EXPECT_EQ(ComponentCount, 2);
}

TEST_F(SubstanceSetUp, ModifiedPairsAndTheCubicModeReachTheLibrary)
{
    Mixture({1, 2, 3}, {0.2, 0.3, 0.5});
    // One of the three possible pairs is marked, so exactly one pair call is expected.
    PairModified[1][3] = 1;
    PairParameters[1][3] = {1, 2, 3, 4, 5, 6};
    PairRuleCode[1][3] = "KW0";
    PRAllCalcs = 1;
    PropertyCode::PrepareSubstance();
    const auto pairs = fake->CallsOf("PxSetPairParameters");
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0]->args[0].i, 1);
    EXPECT_EQ(pairs[0]->args[1].i, 3);
    EXPECT_EQ(pairs[0]->Texts()[0]->text, "KW0");
    EXPECT_EQ(pairs[0]->args[3].d, 1);
    const auto cubic = fake->CallsOf("PxUseCubicModel");
    ASSERT_EQ(cubic.size(), 1u);
    EXPECT_EQ(cubic[0]->args[0].i, 2);
    EXPECT_EQ(CubicMode, 2);
    // Switched off, the cubic mode goes back to 0 once.
    PRAllCalcs = 0;
    LastSetUp.componentCount = 0;
    fake->ClearCalls();
    PropertyCode::PrepareSubstance();
    ASSERT_EQ(fake->CallsOf("PxUseCubicModel").size(), 1u);
    EXPECT_EQ(fake->CallsOf("PxUseCubicModel")[0]->args[0].i, 0);
    // Clearing the modified pairs forces the next set-up and sends none.
    GeneralCode::ClearModifiedPairs();
    fake->ClearCalls();
    // Components and fractions are the same as in the last set-up, so the PxSetup seen here comes
    // from clearing the pairs.
    PropertyCode::SetupLibrary();
    EXPECT_EQ(fake->CallsOf("PxSetup").size(), 1u);
    EXPECT_TRUE(fake->CallsOf("PxSetPairParameters").empty());
}

} // namespace substance_setup_test
