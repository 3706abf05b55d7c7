/*
 * Tests the composition dialog: checking and completing entries, switching between mole and mass
 * fractions, removing a fluid, copy and paste, storing a mixture file and the varying-composition
 * table. The fixture sets up a nitrogen, argon and oxygen mixture in the shared globals. A dialog
 * test puts its script into onModal before it opens the dialog, because the opening call returns
 * only when the script has closed it with OK or Cancel; the globals are checked afterwards. Boxes
 * and ComponentFluid count from 1, BulkComposition from 0.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/substance/Composition.h"
#include "calculator/substance/MixtureDefinition.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/tests/SubstanceFixture.h"
#include "calculator/tables/TableDialogs.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/window/Clipboard.h"
#include "platform/window/Controls.h"
#include "calculator/substance/MixtureInfo.h"
#include "calculator/tables/TableGenerators.h"
#include "calculator/tables/TableModel.h"
#include "calculator/shell/Banner.h"
#include "platform/window/Frame.h"

namespace composition_test {

using namespace praxol;
namespace ids = praxol::CompositionIds;

struct Composition : praxol::testing::SubstanceTest {
    void SetUp() override
    {
        SubstanceTest::SetUp();
        // Methane is in the catalogue but not in the mixture, which leaves it for the tests that
        // define a new one.
        AddFluids({"NITROGEN.FLD", "ARGON.FLD", "OXYGEN.FLD", "METHANE.FLD"}, true);
        UseFluid();
        // The user's mixture: nitrogen, argon, oxygen.
        ComponentCount = 3;
        // Catalogue answers 0 for a file it does not find, and the place depends on the
        // catalogue's order, so it is looked up by file name.
        ComponentFluid[1] = static_cast<int16_t>(Catalogue("NITROGEN.FLD"));
        ComponentFluid[2] = static_cast<int16_t>(Catalogue("ARGON.FLD"));
        ComponentFluid[3] = static_cast<int16_t>(Catalogue("OXYGEN.FLD"));
        BulkComposition = {};
        BulkComposition[0] = 0.78;
        BulkComposition[1] = 0.01;
        BulkComposition[2] = 0.21;
        MixtureName = "air3";
        // Comes after the globals are set, since it takes the mixture from them; the check after
        // it makes sure all three components were kept.
        PropertyCode::PrepareSubstance();
        ASSERT_EQ(ComponentCount, 3);
    }
    // k counts from 1, so the first component's box is FirstBox + 1.
    static std::string Box(plat::Dialog& d, int k) { return plat::Utf16ToUtf8(d.GetDlgItem(ids::FirstBox + k)->GetText()); }
    // Fills boxes from the first on and leaves those beyond the given texts as they were. Setting
    // a text does not count as leaving the box; Leave sends that notification separately.
    static void Type(plat::Dialog& d, std::vector<const char16_t*> texts)
    {
        for (size_t k = 0; k < texts.size(); ++k)
            d.GetDlgItem(ids::FirstBox + static_cast<int>(k) + 1)->SetText(texts[k]);
    }
    // Imitates the focus moving out of box k, the moment at which the dialog works out a
    // complement entry and the sum.
    static void Leave(plat::Dialog& d, int k) { d.OnCommand(ids::FirstBox + k, plat::Notify::KillFocus, nullptr); }
    // Counts how often the question about normalising was asked, by comparing the recorded
    // messages with its text.
    size_t Questions() const
    {
        size_t n = 0;
        for (const std::string& b : boxes)
            n += b == Message(2512) ? 1 : 0;
        return n;
    }
};

TEST_F(Composition, EntriesAreNumbersWithoutSignsOrOperatorsExceptAnExponentsSign)
{
    // An empty entry and a leading blank are valid, and so is d as the exponent letter.
    for (const char* valid : {"1E-3", "2.5d+2", ".5", "0", "", " 0.25", "1e+2"})
        EXPECT_TRUE(ValidCompositionEntry(valid)) << valid;
    // A sign is refused even where the number would be positive, as in "+0.5", and hexadecimal is
    // refused too.
    for (const char* invalid : {"+0.5", "0.5-", "1/3", "2*0.1", "0x1", "abc", "-0.2"})
        EXPECT_FALSE(ValidCompositionEntry(invalid)) << invalid;
}

TEST_F(Composition, AComplementEntryTakesTheRestAndOkCommitsTheFractions)
{
    std::string third, sum;
    onModal = [&](plat::Dialog& d) {
        EXPECT_EQ(Box(d, 1), "0.78");  // the current fractions
        // The letter c asks for the rest to one: 1 - 0.5 - 0.3 gives 0.2. It is worked out when
        // box 1 is left, before OK.
        Type(d, {u"0.5", u"0.3", u"c"});
        Leave(d, 1);
        third = Box(d, 3);
        sum = plat::Utf16ToUtf8(d.GetDlgItem(ids::SumBox)->GetText());
        Shot(d, "composition");
        d.OnOK();
    };
    SpecifyComposition();
    EXPECT_EQ(third, "0.2");
    EXPECT_EQ(sum, "Sum = " + Library::FormatNumber(1, DefaultDigits));
    EXPECT_EQ(Questions(), 0u);
    ASSERT_EQ(ComponentCount, 3);
    EXPECT_DOUBLE_EQ(BulkComposition[0], 0.5);
    EXPECT_DOUBLE_EQ(BulkComposition[1], 0.3);
    // The complement comes from a subtraction, so it is compared with a tolerance, unlike the two
    // typed fractions.
    EXPECT_NEAR(BulkComposition[2], 0.2, 1e-12);
}

TEST_F(Composition, AnOverfullComplementAsksToNormaliseAndNoKeepsTheMixture)
{
    yesNoAnswer = plat::MsgAnswer::No;
    // With the preference on, the dialog would have no reason to ask, and the question is what
    // this test is about.
    NormalizeCompositions = 0;  // "Normalize composition to one" not ticked
    std::string third;
    onModal = [&](plat::Dialog& d) {
        // 0.6 + 0.6 is already 0.2 over one. The complement shows that 0.2 without a sign, so the
        // entries still do not add up to one and OK has to ask.
        Type(d, {u"0.6", u"0.6", u"C"});
        Leave(d, 2);
        third = Box(d, 3);
        d.OnOK();  // asks; No keeps the dialog open
        // After No the dialog is still open, so the script has to close it itself, and Cancel
        // leaves 0.78 in place.
        d.OnCancel();
    };
    SpecifyComposition();
    EXPECT_EQ(third, "0.2");
    EXPECT_EQ(Questions(), 1u);
    EXPECT_DOUBLE_EQ(BulkComposition[0], 0.78);
    EXPECT_EQ(MixtureName, "air3");
}

TEST_F(Composition, PercentagesAreCommittedWithoutAQuestionAndInvalidEntriesKeepTheDialog)
{
    onModal = [&](plat::Dialog& d) {
        // The minus sign makes the third entry invalid, so the first OK commits nothing. The
        // second set adds up to 100 and is taken as percentages: 60 becomes 0.6 without the
        // question.
        Type(d, {u"60", u"30", u"-10"});
        d.OnOK();  // invalid: reported, the dialog stays
        Type(d, {u"60", u"30", u"10"});
        d.OnOK();
    };
    SpecifyComposition();
    EXPECT_EQ(Questions(), 0u);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), Message(2510)), 1);
    EXPECT_DOUBLE_EQ(BulkComposition[0], 0.6);
    EXPECT_DOUBLE_EQ(BulkComposition[2], 0.1);
}

TEST_F(Composition, OnAMassBasisTheCommittedCompositionHoldsMoleFractions)
{
    CompositionMassBasis = 1;
    // (The library would answer for another substance: the components' own
    // molar masses convert.)
    fake->SetAnswer("PxMassToMoleFractions", [](const PxCall& c) {
        // These fractions are far from the expected ones, so an answer taken from the library
        // would show up in the result.
        c.SetReal(1, 0.7, 0);
        c.SetReal(1, 0.1, 1);
        c.SetReal(1, 0.2, 2);
    });
    std::vector<std::string> typed;
    onModal = [&](plat::Dialog& d) {
        Type(d, {u"0.5", u"0.25", u"0.25"});
        d.OnOK();
        for (int k = 1; k <= 3; ++k)
            typed.push_back(Box(d, k));
    };
    SpecifyComposition();
    // 0.5, 0.25 and 0.25 kg of nitrogen, argon and oxygen (28.01348, 39.948 and 31.9988 g/mol).
    const double moles[] = {0.5 / 28.01348, 0.25 / 39.948, 0.25 / 31.9988};
    // The moles are about 0.017849, 0.006258 and 0.007813, in total 0.031919, which gives mole
    // fractions near 0.5592, 0.1961 and 0.2448.
    const double total = moles[0] + moles[1] + moles[2];
    EXPECT_NEAR(BulkComposition[0], moles[0] / total, 1e-14);
    EXPECT_NEAR(BulkComposition[1], moles[1] / total, 1e-14);
    EXPECT_NEAR(BulkComposition[2], moles[2] / total, 1e-14);
    // Read after OK: committing converts the composition but leaves the typed mass fractions in
    // the boxes.
    EXPECT_EQ(typed, (std::vector<std::string>{"0.5", "0.25", "0.25"}));
    EXPECT_EQ(CompositionMassBasis, 1);
}

// Switching between mole and mass fractions converts the entries shown by
// the components' molar masses (28.01348, 39.948 and 31.9988 g/mol in their
// files): the mixture stays the one typed, whatever the library answers.
TEST_F(Composition, SwitchingTheBasisConvertsTheEntriesShown)
{
    // A library that converts for other molar masses (28, 40 and 32 g/mol).
    static const double M[] = {28, 40, 32};
    // Answers in fractions of one, converted by M. For 50/25/25 by mole it would give
    // 1400/1000/800 of 3200, or 43.75/31.25/25 percent, close to but distinct from the
    // 43.78/31.216/25.004 expected from the components' own molar masses.
    auto convert = [](bool toMass) {
        return [toMass](const PxCall& c) {
            const double* in = static_cast<const double*>(c.args[0].ptr);
            double sum = 0, out[3];
            for (int k = 0; k < 3; ++k)
                sum += out[k] = toMass ? in[k] * M[k] : in[k] / M[k];
            for (int k = 0; k < 3; ++k)
                c.SetReal(1, out[k] / sum, static_cast<size_t>(k));
        };
    };
    fake->SetAnswer("PxMoleToMassFractions", convert(true));
    fake->SetAnswer("PxMassToMoleFractions", convert(false));
    CompositionMassBasis = 0;
    std::vector<std::string> mass, mole;
    onModal = [&](plat::Dialog& d) {
        Type(d, {u"50", u"25", u"25"});  // percentages by mole
        auto* choice = d.GetDlgItemAs<plat::ComboBox>(ids::FractionChoice);
        choice->SetCurSel(1);
        // Selecting an item in code does not notify the dialog here, so the script sends the
        // change itself. Item 0 is mole fractions and item 1 mass fractions.
        d.OnCommand(ids::FractionChoice, plat::Notify::SelChange, choice);
        for (int k = 1; k <= 3; ++k)
            mass.push_back(Box(d, k));
        choice->SetCurSel(0);
        d.OnCommand(ids::FractionChoice, plat::Notify::SelChange, choice);
        for (int k = 1; k <= 3; ++k)
            mole.push_back(Box(d, k));
        // Ends on the mass basis on purpose: OK now has rounded mass entries on show.
        choice->SetCurSel(1);
        d.OnCommand(ids::FractionChoice, plat::Notify::SelChange, choice);
        d.OnOK();
    };
    SpecifyComposition();
    // 50/25/25 by mole is 1400.674/998.7/799.97 parts by mass: 43.780/31.216/25.004 percent.
    EXPECT_EQ(mass, (std::vector<std::string>{"43.78", "31.216", "25.004"}));
    // (back as typed; the mass entries shown stand for what was typed)
    EXPECT_EQ(mole, (std::vector<std::string>{"50", "25", "25"}));
    // Exact halves and quarters come out only if the typed mole entries are remembered; converting
    // the shown 43.78, 31.216 and 25.004 back would bring in their rounding.
    EXPECT_DOUBLE_EQ(BulkComposition[0], 0.5);
    EXPECT_DOUBLE_EQ(BulkComposition[1], 0.25);
    EXPECT_DOUBLE_EQ(BulkComposition[2], 0.25);
    EXPECT_EQ(CompositionMassBasis, 1);
}

// Every predefined mixture, its fractions typed as its file gives them:
// switched to mass fractions and back the boxes show what was typed, OK
// after a switch commits exactly the fractions typed, and opening the
// dialog on the mass basis and pressing OK leaves the composition as it was.
TEST_F(Composition, EveryPredefinedMixtureComesBackAsTypedThroughEitherBasis)
{
    struct Mix {
        std::string name;
        std::vector<std::string> files, fractions;
    };
    std::vector<Mix> mixtures;
    const std::filesystem::path shipped = std::filesystem::path(PROGRAM_DIR) / "Mixtures";
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        if (entry.path().extension() != ".mix")
            continue;
        std::ifstream in(entry.path());
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            // Strips the carriage return of files with Windows line ends, together with trailing
            // blanks, so that the texts can be compared with the boxes.
            while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                line.pop_back();
            // For a blank line the search finds nothing and returns npos; taking the smaller of
            // that and the size gives an empty text instead of an out-of-range exception.
            lines.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
        }
        ASSERT_GE(lines.size(), 4u) << entry.path();
        Mix m{entry.path().stem().string(), {}, {}};
        // The fourth line holds the component count n; n file names follow and then n fractions.
        // For n = 3 the names are lines[4] to lines[6] and the fractions lines[7] to lines[9], so
        // at least ten lines are needed.
        const int n = std::stoi(lines[3]);
        ASSERT_GE(lines.size(), static_cast<size_t>(4 + 2 * n)) << entry.path();
        for (int k = 0; k < n; ++k) {
            m.files.push_back(lines[static_cast<size_t>(4 + k)]);
            m.fractions.push_back(lines[static_cast<size_t>(4 + n + k)]);
        }
        mixtures.push_back(m);
    }
    // Guards against a folder that is empty or was read wrongly, for which the loops below would
    // pass without testing anything.
    ASSERT_GT(mixtures.size(), 100u);
    // Everything is copied first so that the catalogue is built only once. Mixtures share fluids,
    // so a file can be copied again over itself.
    for (const Mix& m : mixtures)
        for (const std::string& f : m.files)
            std::filesystem::copy_file(std::string(PROGRAM_DIR) + "/fluids/" + f, folder.Path("Fluids/" + f),
                                       std::filesystem::copy_options::overwrite_existing);
    GeneralCode::BuildFluidCatalogue(0);
    const auto choiceOf = [](plat::Dialog& d) { return d.GetDlgItemAs<plat::ComboBox>(ids::FractionChoice); };
    const auto choose = [&](plat::Dialog& d, int basis) {
        choiceOf(d)->SetCurSel(basis);
        d.OnCommand(ids::FractionChoice, plat::Notify::SelChange, choiceOf(d));
    };
    for (const Mix& m : mixtures) {
        SCOPED_TRACE(m.name);
        const int n = static_cast<int>(m.files.size());
        ComponentCount = n;
        // Clears fractions left by an earlier mixture that had more components.
        BulkComposition = {};
        std::vector<double> typed;
        double sum = 0;
        for (int k = 0; k < n; ++k) {
            ComponentFluid[static_cast<size_t>(k + 1)] = static_cast<int16_t>(Catalogue(m.files[static_cast<size_t>(k)]));
            // A catalogue place of 0 means the fluid file was not found, and the mixture could not
            // be set up.
            ASSERT_GT(ComponentFluid[static_cast<size_t>(k + 1)], 0);
            typed.push_back(Library::ParseNumber(m.fractions[static_cast<size_t>(k)]));
            // The sum turns the file's numbers into fractions whether or not they add up to one:
            // entries of 50, 25 and 25 are divided by 100.
            sum += typed.back();
        }
        for (int k = 0; k < n; ++k)
            BulkComposition[static_cast<size_t>(k)] = typed[static_cast<size_t>(k)] / sum;
        MixtureName = m.name;
        PropertyCode::PrepareSubstance();
        // The mixture before ended on the mass basis, while the file's fractions are typed as mole
        // fractions.
        CompositionMassBasis = 0;
        std::vector<std::string> back;
        onModal = [&](plat::Dialog& d) {
            for (int k = 1; k <= n; ++k)
                d.GetDlgItem(ids::FirstBox + k)->SetText(plat::Utf8ToUtf16(m.fractions[static_cast<size_t>(k - 1)]));
            // To mass and straight back without an edit, so the boxes have to return to the same
            // texts and not merely to equal numbers.
            choose(d, 1);
            choose(d, 0);
            for (int k = 1; k <= n; ++k)
                back.push_back(Box(d, k));
            // The commit happens on the mass basis, which the second opening below then starts
            // from.
            choose(d, 1);
            d.OnOK();
        };
        SpecifyComposition();
        EXPECT_EQ(back, m.fractions);
        EXPECT_EQ(CompositionMassBasis, 1);
        EXPECT_EQ(MixtureName, m.name);
        std::array<double, MaxComponents> committed{};
        for (int k = 0; k < n; ++k) {
            EXPECT_DOUBLE_EQ(BulkComposition[static_cast<size_t>(k)], typed[static_cast<size_t>(k)] / sum) << k;
            // Kept to compare bit for bit after the second OK; a conversion to mass and back could
            // change the last digits.
            committed[static_cast<size_t>(k)] = BulkComposition[static_cast<size_t>(k)];
        }
        // Opened on the mass basis, OK without a change.
        onModal = [&](plat::Dialog& d) { d.OnOK(); };
        SpecifyComposition();
        for (int k = 0; k < n; ++k)
            EXPECT_EQ(BulkComposition[static_cast<size_t>(k)], committed[static_cast<size_t>(k)]) << k;
        EXPECT_EQ(MixtureName, m.name);
        // The first mixture that fails ends the loop, so one cause does not repeat for the rest;
        // the trace above gives its name.
        if (HasFailure())
            break;
    }
}

TEST_F(Composition, RemoveFluidMovesTheNextComponentAndItsEntryUp)
{
    std::string second;
    onModal = [&](plat::Dialog& d) {
        Type(d, {u"0.5", u"0.1", u"0.4"});
        // Remove acts on the box that last had the focus, so argon's box is made the current one
        // first.
        d.OnCommand(ids::FirstBox + 2, plat::Notify::SetFocus, nullptr);
        d.OnCommand(ids::RemoveFluidButton, plat::Notify::Clicked, nullptr);
        // Oxygen's 0.4 has moved up from box 3, which is hidden now that two components are left.
        // The entries add up to 0.9, so OK asks about normalising and commits 0.4 / 0.9, about
        // 0.4444.
        second = Box(d, 2);
        EXPECT_FALSE(d.GetDlgItem(ids::FirstBox + 3)->IsShownFlag());
        d.OnOK();
    };
    SpecifyComposition();
    EXPECT_EQ(second, "0.4");
    ASSERT_EQ(ComponentCount, 2);
    EXPECT_EQ(FluidFileName[static_cast<size_t>(ComponentFluid[2])], "OXYGEN.FLD");
    EXPECT_NEAR(BulkComposition[1], 0.4 / 0.9, 1e-12);  // normalised on request (answered Yes)
}

TEST_F(Composition, AJustDefinedMixtureShowsEqualFractionsInEitherBasisAndCancelRestores)
{
    CompositionMassBasis = 1;
    // Makes DefineNewMixture go on to the composition dialog. The script therefore runs for two
    // windows and tells them apart by their template number.
    SetCompositionStep([] { return ComposeNewMixture(); });
    std::vector<std::string> shown;
    onModal = [&](plat::Dialog& d) {
        if (d.TemplateId() == MixtureDefinitionIds::Window) {
            auto* list = d.GetDlgItemAs<plat::ListBox>(MixtureDefinitionIds::PureList);
            for (int i = 0; i < list->GetCount(); ++i)
                list->SetSel(i, true);
            d.OnCommand(MixtureDefinitionIds::AddButton, plat::Notify::Clicked, nullptr);
            d.OnOK();
            return;
        }
        // All four catalogue fluids were added, so each starts at 1/4. The boxes show this on the
        // mass basis as well, without a conversion by molar mass.
        for (int k = 1; k <= 4; ++k)
            shown.push_back(Box(d, k));
        d.OnCancel();
    };
    DefineNewMixture();
    // The step is a global setting and would otherwise carry over into later tests.
    SetCompositionStep(nullptr);
    EXPECT_EQ(shown, (std::vector<std::string>{"0.25", "0.25", "0.25", "0.25"}));
    EXPECT_EQ(ComponentCount, 3);  // the mixture from before
    EXPECT_EQ(MixtureName, "air3");
    EXPECT_DOUBLE_EQ(BulkComposition[0], 0.78);
}

// A mixture being defined switches between mole and mass fractions by its
// own components' molar masses (methane 16.0428, nitrogen 28.01348 g/mol),
// though the library still holds the pure fluid from before: 0.85/0.15 by
// mole shows 0.76444/0.23556 by mass, back by mole 0.85/0.15, and OK on the
// mass basis commits the mole fractions typed.
TEST_F(Composition, ANewMixtureSwitchesBasisByItsOwnComponents)
{
    // The library answers for its pure fluid: all of the first component.
    const auto pure = [](const PxCall& c) {
        // Fills the whole output array, 1 for the first component and 0 for the others, so using
        // it would show 1 and 0 in the boxes.
        for (size_t k = 0; k < MaxComponents; ++k)
            c.SetReal(1, k == 0 ? 1 : 0, k);
    };
    fake->SetAnswer("PxMoleToMassFractions", pure);
    fake->SetAnswer("PxMassToMoleFractions", pure);
    CompositionMassBasis = 0;
    SetCompositionStep([] { return ComposeNewMixture(); });
    std::vector<std::string> mass, mole;
    onModal = [&](plat::Dialog& d) {
        if (d.TemplateId() == MixtureDefinitionIds::Window) {
            auto* list = d.GetDlgItemAs<plat::ListBox>(MixtureDefinitionIds::PureList);
            for (int i = 0; i < list->GetCount(); ++i)
                list->SetSel(i, list->GetText(i) == u"methane" || list->GetText(i) == u"nitrogen");
            d.OnCommand(MixtureDefinitionIds::AddButton, plat::Notify::Clicked, nullptr);
            d.OnOK();
            return;
        }
        auto* choice = d.GetDlgItemAs<plat::ComboBox>(ids::FractionChoice);
        // The order of the two components is not assumed; the entries are typed to suit the order
        // found, so that methane always gets 0.85.
        const bool methaneFirst = FluidFileName[static_cast<size_t>(ComponentFluid[1])] == "METHANE.FLD";
        Type(d, methaneFirst ? std::vector<const char16_t*>{u"0.85", u"0.15"}
                             : std::vector<const char16_t*>{u"0.15", u"0.85"});
        choice->SetCurSel(1);
        d.OnCommand(ids::FractionChoice, plat::Notify::SelChange, choice);
        for (int k = 1; k <= 2; ++k)
            mass.push_back(Box(d, k));
        Shot(d, "composition-mass");
        choice->SetCurSel(0);
        d.OnCommand(ids::FractionChoice, plat::Notify::SelChange, choice);
        for (int k = 1; k <= 2; ++k)
            mole.push_back(Box(d, k));
        choice->SetCurSel(1);
        d.OnCommand(ids::FractionChoice, plat::Notify::SelChange, choice);
        // Puts methane first in the collected texts, so that one expected list serves both orders.
        if (!methaneFirst) {
            std::swap(mass[0], mass[1]);
            std::swap(mole[0], mole[1]);
        }
        d.OnOK();
    };
    DefineNewMixture();
    SetCompositionStep(nullptr);
    // 0.85 × 16.0428 is 13.636 and 0.15 × 28.01348 is 4.202, in total 17.838; methane's share by
    // mass is therefore 0.76444.
    EXPECT_EQ(mass, (std::vector<std::string>{"0.76444", "0.23556"}));
    EXPECT_EQ(mole, (std::vector<std::string>{"0.85", "0.15"}));
    ASSERT_EQ(ComponentCount, 2);
    // An index into BulkComposition, which counts from 0; 1 - methane is then nitrogen's.
    const size_t methane = FluidFileName[static_cast<size_t>(ComponentFluid[1])] == "METHANE.FLD" ? 0 : 1;
    EXPECT_DOUBLE_EQ(BulkComposition[methane], 0.85);
    EXPECT_DOUBLE_EQ(BulkComposition[1 - methane], 0.15);
    EXPECT_EQ(CompositionMassBasis, 1);
}

TEST_F(Composition, CopyWritesNamesAndEntriesAsTypedAndPasteFillsTheBoxes)
{
    struct Case {
        std::u16string clipboard;
        std::vector<const char16_t*> before;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        // Copy's own text pastes back by its fraction column.
        {u"nitrogen\t0.4\r\nargon\t.6\r\n", {u"9", u"9", u"9"}, {"0.4", ".6", ""}},
        // A column of numbers not adding up to 1 fills the boxes from the current one.
        {u"1\r\n2\r\n3\r\n", {u"", u"", u""}, {"1", "2", "3"}},
        // The second fields add up to 1; the third box is emptied.
        {u"a\t0.5\r\nb\t0.5\r\n", {u"7", u"7", u"7"}, {"0.5", "0.5", ""}},
        // One number goes into the current box.
        {u"0.125", {u"1", u"2", u"3"}, {"0.125", "2", "3"}},
        // More lines than components: the first three; a sixth field is dropped.
        {u"x\t\t\t\t\t0.2\r\nx\t1\r\nx\t2\r\nx\t3\r\n", {u"", u"", u""}, {"", "1", "2"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> after;
        onModal = [&](plat::Dialog& d) {
            Type(d, c.before);
            // Sets the current box, the one where a plain column of numbers or a single number
            // starts to fill.
            d.OnCommand(ids::FirstBox + 1, plat::Notify::SetFocus, nullptr);
            plat::SetClipboardText(c.clipboard);
            d.OnCommand(ids::PasteButton, plat::Notify::Clicked, nullptr);
            for (int k = 1; k <= 3; ++k)
                after.push_back(Box(d, k));
            // Cancel leaves the mixture alone, so the cases do not affect one another.
            d.OnCancel();
        };
        SpecifyComposition();
        EXPECT_EQ(after, c.after) << plat::Utf16ToUtf8(c.clipboard);
    }
    std::u16string copied;
    onModal = [&](plat::Dialog& d) {
        Type(d, {u"0.4", u".6", u"0"});
        d.OnCommand(ids::CopyButton, plat::Notify::Clicked, nullptr);
        copied = plat::GetClipboardText();
        d.OnCancel();
    };
    SpecifyComposition();
    // One line per component, name and entry parted by a tab and each line ended by CR LF. The
    // entry is the text as typed, so .6 does not become 0.6.
    EXPECT_EQ(copied, u"nitrogen\t0.4\r\nargon\t.6\r\noxygen\t0\r\n");
}

TEST_F(Composition, StoreChecksTheEntriesSetsUpAndWritesTheMixtureFileItsListReadsBack)
{
    std::filesystem::create_directory(folder.Path("Mixtures"));
    std::vector<std::u16string> proposed;
    std::u16string chosen = u"R410A.mix";
    plat::FileDialog::SetShowHook([&](plat::FileDialog& f) {
        // Read before a name is typed, so it is what the dialog proposed itself.
        proposed.push_back(f.GetFileName());
        f.TypeFileName(chosen);
        f.PressOk();
    });
    size_t setupsByStore = 0;
    auto store = [&](std::u16string name, std::vector<const char16_t*> entries) {
        onModal = [&, name, entries](plat::Dialog& d) {
            d.GetDlgItem(ids::NameBox)->SetText(name);
            Type(d, entries);
            // Counted just around the click, because opening the dialog may set up the library too
            // and must not be attributed to Store.
            const size_t before = fake->CallsOf("PxSetup").size();
            d.OnCommand(ids::StoreButton, plat::Notify::Clicked, nullptr);
            setupsByStore = fake->CallsOf("PxSetup").size() - before;
            // Store is checked on its own: the dialog is cancelled afterwards, so nothing is
            // committed through OK.
            d.OnCancel();
        };
        SpecifyComposition();
    };
    // An invalid entry stops Store before anything is set up or written.
    store(u"R410A", {u"0.5", u"-0.2", u"0.7"});
    EXPECT_TRUE(proposed.empty());
    EXPECT_EQ(setupsByStore, 0u);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), Message(2510)), 1);

    store(u"R410A", {u"0.5", u"0.25", u"0.25"});
    ASSERT_EQ(proposed.size(), 1u);
    EXPECT_EQ(proposed[0], u"R410A");
    ASSERT_TRUE(std::filesystem::exists(folder.Path("Mixtures/R410A.mix")));
    // Read back as a predefined mixture.
    GeneralCode::ListPredefinedMixtures();
    ASSERT_EQ(PredefinedMixtureCount, 1);
    onModal = [](plat::Dialog& d) { d.OnOK(); };
    ChoosePredefinedMixture();
    EXPECT_EQ(MixtureName, "R410A");
    // Argon was 0.01 in the fixture's mixture and 0.25 in the entries stored, so this value shows
    // that the file was read.
    EXPECT_DOUBLE_EQ(BulkComposition[1], 0.25);

    // Over an existing R4... file the dialog asks to replace it first (Yes),
    // then Store asks about the designation (No): nothing is written.
    const std::string before = folder.Read("Mixtures/R410A.mix");
    std::vector<std::string> questions;
    plat::SetMessageBoxHook([&](const plat::MessageBoxRequest& box) {
        // The text is recorded before the answer is chosen, so the first question is answered Yes
        // and any later one No.
        questions.push_back(plat::Utf16ToUtf8(box.text));
        // none
        return questions.size() == 1 ? plat::MsgAnswer::Yes : plat::MsgAnswer::No;
    });
    store(u"R410A", {u"0.2", u"0.3", u"0.5"});
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1], Message(2516));
    // Yes to replacing the file is not enough: the No to the second question leaves its contents
    // as they were.
    EXPECT_EQ(folder.Read("Mixtures/R410A.mix"), before);
    // A name holding "/" proposes nothing.
    chosen = u"other.mix";
    // The slash cannot be part of a file name, so the proposal is empty and the script types
    // other.mix instead.
    store(u"ethane/methane", {u"0.2", u"0.3", u"0.5"});
    EXPECT_EQ(proposed.back(), u"");
    EXPECT_TRUE(std::filesystem::exists(folder.Path("Mixtures/other.mix")));
    // The hook refers to locals of this test and must not outlive them.
    plat::FileDialog::SetShowHook(nullptr);
}

// The varying-composition mode: the end compositions side by side with the
// fixed value and the number of points; OK refuses what cannot make a table
// before it closes, then computes the table.
TEST_F(Composition, TheVaryingCompositionModeChecksItsInputsBeforeItMakesTheTable)
{
    // The table windows need a main frame. It is a local, so the end of the test has to detach it
    // before it goes out of scope.
    plat::MainFrame frame;
    ASSERT_TRUE(frame.Create(u"praxol", 0));
    SetTableFrame(&frame);
    ResetTables();
    PropertySelected.fill(0);
    PropertySelected[static_cast<size_t>(TemperatureCode)] = 1;
    // The same answer for every point is enough, since the test checks the number of rows and not
    // their values.
    fake->SetAnswer("PxSaturationT", [](const PxCall& c) {
        c.SetReal(3, 500);
        c.SetReal(4, 20);
        c.SetReal(5, 1);
    });
    MixSatType = 2;
    MixSatVary = 5;
    // The first element holds the fixed value and the third the number of points; both differ from
    // what is typed later, so a change can be seen.
    MixSatRanges[2][5][0] = 120;
    MixSatRanges[2][5][2] = 4;
    InitialComposition = {1, 0, 0};
    FinalComposition = {0, 0.5, 0.5};
    std::vector<std::string> shown;
    std::vector<double> stored;  // the fixed value after each refused OK: nothing stored
    // Boxes 1 to 3 hold the initial composition and 4 to 6 the final one, so the seventh is
    // hidden.
    onModal = [&](plat::Dialog& d) {
        for (int k = 1; k <= 6; ++k)
            shown.push_back(Box(d, k));
        EXPECT_TRUE(d.GetDlgItem(ids::InputBox)->IsShownFlag());
        EXPECT_FALSE(d.GetDlgItem(ids::StoreButton)->IsShownFlag());
        EXPECT_FALSE(d.GetDlgItem(ids::FirstBox + 7)->IsShownFlag());
        EXPECT_EQ(plat::Utf16ToUtf8(d.GetDlgItem(ids::InputLabel)->GetText()), "&Temperature (K)");
        Shot(d, "composition-varying");
        // An invalid entry, a final column of zeros, a fixed value that is no number: the dialog stays.
        Type(d, {u"1", u"0", u"0", u"0", u"-0.5", u"0.5"});
        d.OnOK();
        // Still 120 after each refusal, because all inputs are checked before any is stored.
        stored.push_back(MixSatRanges[2][5][0]);
        Type(d, {u"1", u"0", u"0", u"0", u"0", u"0"});
        d.OnOK();
        stored.push_back(MixSatRanges[2][5][0]);
        // Neither column adds up to one, yet both are accepted: 2, 0, 0 is stored as 1, 0, 0 and
        // 0, 1, 1 as 0, 0.5, 0.5. Only the fixed value "abc" stops this OK.
        Type(d, {u"2", u"0", u"0", u"0", u"1", u"1"});
        d.GetDlgItem(ids::InputBox)->SetText(u"abc");
        d.OnOK();
        stored.push_back(MixSatRanges[2][5][0]);
        // An empty count is 11 points.
        d.GetDlgItem(ids::InputBox)->SetText(u"130");
        d.GetDlgItem(ids::PointsBox)->SetText(u"");
        d.OnOK();
    };
    VaryingCompositionTable();
    EXPECT_EQ(shown, (std::vector<std::string>{"1.0", "0.0", "0.0", "0.0", "0.5", "0.5"}));
    EXPECT_EQ(stored, (std::vector<double>{120, 120, 120}));
    // Compares the complete list: one message for each refusal in order, and no question about
    // normalising.
    EXPECT_EQ(boxes, (std::vector<std::string>{Message(2510), Message(2581), Message(2582)}));
    EXPECT_EQ(MixSatRanges[2][5][0], 130);
    EXPECT_EQ(MixSatRanges[2][5][2], 11);
    EXPECT_EQ(InitialComposition[0], 1);
    EXPECT_EQ(FinalComposition[1], 0.5);
    // The empty count was taken as 11, and each point gave one row.
    EXPECT_EQ(NewRowCount, 11);
    EXPECT_EQ(TableSlotCount, 1);
    EXPECT_EQ(CompositionEditMode, 1);
    // The mixture itself is unchanged.
    EXPECT_EQ(BulkComposition[0], 0.78);
    // The progress window and the tables go while the frame still exists; only then is the frame
    // detached.
    EndProgressWindow();
    ResetTables();
    SetTableFrame(nullptr);
}

} // namespace composition_test
