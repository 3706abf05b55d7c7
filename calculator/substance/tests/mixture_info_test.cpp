#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "calculator/shell/Messages.h"
#include "calculator/substance/FluidInfo.h"
#include "calculator/substance/MixtureInfo.h"
#include "calculator/substance/SubstanceCommands.h"
#include "calculator/substance/tests/SubstanceFixture.h"
#include "platform/grid/Grid.h"
#include "platform/window/Controls.h"

namespace mixture_info_test {

using namespace praxol;
namespace ids = praxol::MixtureInfoIds;

const char* const kAir =
    "Air\r\nAir\r\n 28.9586 132.368 3754.55 11.6395\r\n 3 \r\nNITROGEN.FLD\r\nARGON.FLD\r\nOXYGEN.FLD\r\n"
    " 0.7812\r\n 0.0092\r\n 0.2096\r\n 0\r\n";

struct MixtureInfo : praxol::testing::SubstanceTest {
    void SetUp() override
    {
        SubstanceTest::SetUp();
        AddFluids({"NITROGEN.FLD", "ARGON.FLD", "OXYGEN.FLD", "METHANE.FLD"}, true);
        std::filesystem::create_directory(folder.Path("Mixtures"));
        folder.Write("Mixtures/Air.mix", kAir);
        folder.Write("Mixtures/Air2.mix", kAir);
        UseFluid();
        fake->SetAnswer("PxMoleToMassFractions", [](const PxCall& c) {
            for (int k = 0; k < 3; ++k)
                c.SetReal(1, 0.1 * (k + 1), static_cast<size_t>(k));
        });
    }
    static void Select(plat::Dialog& d, int index)
    {
        d.GetDlgItemAs<plat::ListBox>(ids::PredefinedList)->SetCurSel(index);
    }
    // The user's substance: methane, with an alternative model and a modified pair.
    void UseMethane()
    {
        ComponentFluid[1] = static_cast<int16_t>(Catalogue("METHANE.FLD"));
        PropertyCode::PrepareSubstance();
        MixtureName = SubstanceName;
        ModelChoice[1][1] = 1;
        ModelChoice[2][2] = 1;
        PairModified[1][2] = 1;
    }
};

TEST_F(MixtureInfo, OkMakesTheMixtureCurrentWithRecommendedModelsAndOnlyTheBlocksPairs)
{
    UseMethane();
    std::vector<std::string> entries;
    onModal = [&](plat::Dialog& d) {
        auto* list = d.GetDlgItemAs<plat::ListBox>(ids::PredefinedList);
        for (int i = 0; i < list->GetCount(); ++i)
            entries.push_back(plat::Utf16ToUtf8(list->GetText(i)));
        Shot(d, "select-mixture");
        Select(d, 1);
        d.OnOK();
    };
    ChoosePredefinedMixture();
    // Two files of one name: each shows its file.
    EXPECT_EQ(entries, (std::vector<std::string>{"Air (Air.mix)", "Air (Air2.mix)"}));
    ASSERT_EQ(ComponentCount, 3);
    EXPECT_EQ(FluidFileName[static_cast<size_t>(ComponentFluid[3])], "OXYGEN.FLD");
    EXPECT_DOUBLE_EQ(BulkComposition[1], 0.0092);
    EXPECT_EQ(MixtureName, "Air");
    EXPECT_EQ(ModelChoice[1][1], 0);
    EXPECT_EQ(ModelChoice[2][2], 0);
    EXPECT_EQ(PairModified[1][2], 0);
    EXPECT_NE(PredefinedMixtureIndex, 0);
    // The next opening preselects it.
    int preselected = -1;
    onModal = [&](plat::Dialog& d) {
        auto* list = d.GetDlgItemAs<plat::ListBox>(ids::PredefinedList);
        preselected = static_cast<int>(list->GetItemData(list->GetCurSel()));
        d.OnCancel();
    };
    ChoosePredefinedMixture();
    EXPECT_EQ(preselected, PredefinedMixtureIndex);
}

TEST_F(MixtureInfo, InfoShowsTheMixtureAndEitherButtonLeavesTheSubstanceFromBefore)
{
    UseMethane();
    const std::string substance = SubstanceName;
    const int16_t index = PredefinedMixtureIndex;
    for (bool ok : {false, true}) {
        std::string name;
        std::vector<std::string> rows;
        onModal = [&](plat::Dialog& d) {
            if (d.TemplateId() == ids::Predefined) {
                Select(d, 0);
                d.OnCommand(ids::PredefinedInfoButton, plat::Notify::Clicked, nullptr);
                d.OnCancel();
                return;
            }
            name = plat::Utf16ToUtf8(d.GetDlgItem(ids::NameLabel)->GetText());
            for (int r = 0; r < MixtureGridRows(); ++r)
                rows.push_back(MixtureGridText(r, 0) + " " + MixtureGridText(r, 1));
            if (ok)
                Shot(d, "mixture-information");
            ok ? d.OnOK() : d.OnCancel();
        };
        ChoosePredefinedMixture();
        EXPECT_EQ(name, "Mixture name:  Air");
        EXPECT_EQ(rows, (std::vector<std::string>{"nitrogen 0.7812", "argon 0.0092", "oxygen 0.2096"}));
        EXPECT_EQ(ComponentCount, 1) << ok;
        EXPECT_EQ(FluidFileName[static_cast<size_t>(ComponentFluid[1])], "METHANE.FLD");
        EXPECT_EQ(SubstanceName, substance);
        EXPECT_EQ(PairModified[1][2], 1);
        EXPECT_EQ(PredefinedMixtureIndex, index);
    }
}

TEST_F(MixtureInfo, ADamagedMixtureFileIsReportedByNameAndChangesNothing)
{
    UseMethane();
    // A component count above 20; fractions -1 and 2 (which sum to one).
    for (const char* bad : {"Bad\r\nBad\r\n 1 2 3 4\r\n 99 \r\nNITROGEN.FLD\r\n",
                            "Bad\r\nBad\r\n 28 130 3700 11\r\n 2 \r\nNITROGEN.FLD\r\nOXYGEN.FLD\r\n-1\r\n 2\r\n 0\r\n"}) {
        SCOPED_TRACE(bad);
        boxes.clear();
        folder.Write("Mixtures/Bad.mix", bad);
        GeneralCode::ListPredefinedMixtures();
        onModal = [&](plat::Dialog& d) {
            auto* list = d.GetDlgItemAs<plat::ListBox>(ids::PredefinedList);
            for (int i = 0; i < list->GetCount(); ++i)
                if (list->GetText(i) == u"Bad")
                    list->SetCurSel(i);
            d.OnOK();
            d.OnCancel();
        };
        ChoosePredefinedMixture();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("Bad.mix"), std::string::npos);
        EXPECT_EQ(ComponentCount, 1);
        EXPECT_EQ(FluidFileName[static_cast<size_t>(ComponentFluid[1])], "METHANE.FLD");
        EXPECT_EQ(PairModified[1][2], 1);
        EXPECT_EQ(ModelChoice[1][1], 1);
        EXPECT_EQ(PredefinedMixtureIndex, 0);
    }
}

// A mixture file with a fluid that is not in the catalogue, a fraction that
// is not a number, or cut short is refused naming the file, the line and
// the cause (the missing component file, the fraction that is not a
// number): no fluid takes the place of another, no fraction is half read,
// and the substance stays the user's.
TEST_F(MixtureInfo, AMixtureFileDamagedAnyWayIsRefusedWithItsLine)
{
    UseMethane();
    const std::string head = "Bad\r\nBad\r\n 28 130 3700 11\r\n 2 \r\n";
    const struct {
        std::string text;
        int line;
        const char* cause;
    } cases[] = {
        {head + "NITROGEN.FLD\r\nNOSUCH.FLD\r\n .5\r\n .5\r\n 0\r\n", 6,
         "the fluid file NOSUCH.FLD of component 2 does not exist"},
        {head + "NITROGEN.FLD\r\nOXYGEN.FLD\r\n 0.9x\r\n 0.1\r\n 0\r\n", 7, "a mole fraction that is not a number"},
        {head + "NITROGEN.FLD\r\nOXYGEN.FLD\r\n 0.9\r\n abc\r\n 0\r\n", 8, "a mole fraction that is not a number"},
        {head + "NITROGEN.FLD\r\n", 6, "no fluid file of component 2"},
        {head + "NITROGEN.FLD\r\nOXYGEN.FLD\r\n 0.9\r\n 0.1\r\n", 9, "no pair count"},
        // What follows the last pair line (none here) is no part of the mixture.
        {head + "NITROGEN.FLD\r\nOXYGEN.FLD\r\n 0.9\r\n 0.1\r\n 0\r\n\r\nmore\r\n", 11,
         "more follows the end of the mixture"},
        {head + "NITROGEN.FLD\r\nOXYGEN.FLD\r\n 0.9\r\n 0.1\r\n 0\r\n" + std::string(kAir), 10,
         "more follows the end of the mixture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.clear();
        folder.Write("Mixtures/Bad.mix", c.text);
        GeneralCode::ListPredefinedMixtures();
        onModal = [&](plat::Dialog& d) {
            auto* list = d.GetDlgItemAs<plat::ListBox>(ids::PredefinedList);
            for (int i = 0; i < list->GetCount(); ++i)
                if (list->GetText(i) == u"Bad")
                    list->SetCurSel(i);
            d.OnOK();
            d.OnCancel();
        };
        ChoosePredefinedMixture();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("Bad.mix"), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("(line " + std::to_string(c.line) + ": " + c.cause + ")"), std::string::npos)
            << boxes[0];
        EXPECT_EQ(ComponentCount, 1);
        EXPECT_EQ(FluidFileName[static_cast<size_t>(ComponentFluid[1])], "METHANE.FLD");
        EXPECT_EQ(BulkComposition[0], 1);
        EXPECT_EQ(PairModified[1][2], 1);
        EXPECT_EQ(PredefinedMixtureIndex, 0);
    }
}

// A mixture file above 1 MiB (a mixture with 2 MB of lines after it) is
// listed under its file name, and choosing it says that it is too large to
// be read; the substance stays the user's. Blank lines after a mixture's end
// are no damage.
TEST_F(MixtureInfo, AMixtureFileTooLargeIsListedAndRefusedWithAMessage)
{
    UseMethane();
    std::string large = kAir;
    while (large.size() < (2u << 20))
        large += " 0.123456789 0.123456789 0.123456789\r\n";
    folder.Write("Mixtures/Large.mix", large);
    folder.Write("Mixtures/Blank.mix", "Blank air" + std::string(kAir).substr(3) + "\r\n  \r\n\r\n");
    GeneralCode::ListPredefinedMixtures();
    for (const char* name : {"Large.mix", "Blank air"}) {
        SCOPED_TRACE(name);
        std::vector<std::string> entries;
        onModal = [&](plat::Dialog& d) {
            auto* list = d.GetDlgItemAs<plat::ListBox>(ids::PredefinedList);
            for (int i = 0; i < list->GetCount(); ++i) {
                entries.push_back(plat::Utf16ToUtf8(list->GetText(i)));
                if (entries.back() == name)
                    list->SetCurSel(i);
            }
            d.OnOK();
            d.OnCancel();
        };
        boxes.clear();
        ChoosePredefinedMixture();
        EXPECT_NE(std::find(entries.begin(), entries.end(), name), entries.end()) << ::testing::PrintToString(entries);
        if (std::string(name) == "Large.mix") {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find("Large.mix"), std::string::npos) << boxes[0];
            EXPECT_NE(boxes[0].find("far larger than any mixture file"), std::string::npos) << boxes[0];
            EXPECT_EQ(ComponentCount, 1);
            EXPECT_EQ(FluidFileName[static_cast<size_t>(ComponentFluid[1])], "METHANE.FLD");
        } else {
            EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
            EXPECT_EQ(ComponentCount, 3);
            EXPECT_EQ(MixtureName, "Air");
        }
    }
}

// The mixture files that come with the program read whole against the
// fluid files that come with it.
TEST_F(MixtureInfo, TheShippedMixtureFilesReadWhole)
{
    std::vector<std::string> fluids;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PROGRAM_DIR) + "/fluids"))
        fluids.push_back(entry.path().filename().string());
    FluidCount = 0;
    for (const std::string& f : fluids)
        if (FluidCount < MaxFluids)
            FluidFileName[static_cast<size_t>(++FluidCount)] = f;
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(PROGRAM_DIR) + "/Mixtures")) {
        if (entry.path().extension() != ".mix")
            continue;
        SCOPED_TRACE(entry.path().string());
        boxes.clear();
        EXPECT_TRUE(GeneralCode::ReadMixtureFile(entry.path().string(), true));
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? std::string() : boxes[0]);
        EXPECT_GE(ComponentCount, 2);
        ++read;
    }
    EXPECT_GE(read, 5);
}

TEST_F(MixtureInfo, TheSubstanceInformationOfAMixtureOpensAComponentFromItsName)
{
    onModal = [](plat::Dialog& d) { d.OnOK(); };
    ChoosePredefinedMixture();
    ASSERT_EQ(ComponentCount, 3);
    CompositionMassBasis = 1;
    std::vector<std::string> shown;
    int infoComponent = 0;
    onModal = [&](plat::Dialog& d) {
        if (d.TemplateId() == FluidInfoIds::Window) {
            shown.push_back(plat::Utf16ToUtf8(d.GetText()));
            infoComponent = InfoComponent;
            d.OnCancel();
            return;
        }
        auto* grid = dynamic_cast<plat::Grid*>(d.GetDlgItem(ids::CompositionGrid));
        ASSERT_NE(grid, nullptr);
        shown.push_back(MixtureGridText(1, 1));  // mass fractions, as the units say
        grid->OnCellMouseDown(1, 1, 1, false);   // the fraction column opens nothing
        grid->OnCellMouseDown(2, 0, 1, false);
        d.OnCancel();
    };
    ShowSubstanceInformation();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "0.2");
    EXPECT_EQ(shown[1].rfind("oxygen", 0), 0u);
    EXPECT_EQ(infoComponent, 3);
}

TEST_F(MixtureInfo, WithoutMixtureFilesTheCommandSaysSo)
{
    std::filesystem::remove_all(folder.Path("Mixtures"));
    onModal = [](plat::Dialog&) { FAIL() << "no window expected"; };
    ChoosePredefinedMixture();
    EXPECT_EQ(boxes, std::vector<std::string>{"No mixture files found"});
}

} // namespace mixture_info_test
