#include <gtest/gtest.h>

#include <filesystem>

#include "calculator/shell/Messages.h"
#include "calculator/substance/FluidSets.h"
#include "calculator/substance/MixtureDefinition.h"
#include "calculator/substance/tests/SubstanceFixture.h"
#include "platform/window/Controls.h"

namespace mixture_definition_test {

using namespace praxol;
namespace ids = praxol::MixtureDefinitionIds;

struct MixtureDefinition : praxol::testing::SubstanceTest {
    void SetUp() override
    {
        SubstanceTest::SetUp();
        // Every shipped fluid file: more than 25 pure fluids.
        for (const auto& e : std::filesystem::directory_iterator(std::string(PROGRAM_DIR) + "/fluids"))
            if (e.path().extension() == ".FLD")
                std::filesystem::copy_file(e.path(), folder.Path("Fluids/" + e.path().filename().string()));
        GeneralCode::BuildFluidCatalogue(0);
    }
    static plat::ListBox* List(plat::Dialog& d, int id) { return d.GetDlgItemAs<plat::ListBox>(id); }
    static void Press(plat::Dialog& d, int id) { d.OnCommand(id, plat::Notify::Clicked, nullptr); }
    // Selects the fluid list's entries of these files (the others not).
    static void SelectFiles(plat::Dialog& d, const std::vector<std::string>& files)
    {
        plat::ListBox* list = List(d, ids::PureList);
        for (int i = 0; i < list->GetCount(); ++i) {
            const std::string& f = FluidFileName[list->GetItemData(i)];
            list->SetSel(i, std::find(files.begin(), files.end(), f) != files.end());
        }
    }
};

TEST_F(MixtureDefinition, TwentyFiveSelectedFluidsMoveTwentyAndTheRestStaySelected)
{
    ASSERT_GE(PureFluidsList.size(), 25u);
    int moved = 0, stillSelected = 0;
    std::vector<std::string> firstMoved;
    onModal = [&](plat::Dialog& d) {
        plat::ListBox* list = List(d, ids::PureList);
        for (int i = 0; i < 25; ++i)
            list->SetSel(i, true);
        const std::u16string first = list->GetText(0);
        Press(d, ids::AddButton);
        moved = List(d, ids::SelectedList)->GetCount();
        stillSelected = list->GetSelCount();
        EXPECT_EQ(List(d, ids::SelectedList)->GetText(0), first);  // in list order
        Shot(d, "define-mixture");
        d.OnCancel();
    };
    DefineNewMixture();
    EXPECT_EQ(moved, 20);
    EXPECT_EQ(stillSelected, 5);
    EXPECT_EQ(boxes, std::vector<std::string>{Message(MaxMixtureText)});
    EXPECT_EQ(ComponentCount, 0);  // Cancel made nothing
}

TEST_F(MixtureDefinition, InPickModeAllTwentyFiveMoveAndTheSetTakesThemInOrder)
{
    std::vector<int16_t> fluids;
    onModal = [&](plat::Dialog& d) {
        EXPECT_EQ(d.GetText(), u"Pick Fluids");
        EXPECT_EQ(List(d, ids::SelectedList)->GetCount(), 1);  // the set's fluid, preselected
        plat::ListBox* list = List(d, ids::PureList);
        for (int i = 0; i < list->GetCount(); ++i)
            list->SetSel(i, i < 25);
        Press(d, ids::AddButton);
        EXPECT_EQ(List(d, ids::SelectedList)->GetCount(), 26);
        d.OnOK();
    };
    fluids = {static_cast<int16_t>(Catalogue("WATER.FLD"))};
    FluidPickMode = 1;
    ASSERT_TRUE(PickFluidSet(fluids));
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(fluids.size(), 26u);
    EXPECT_EQ(fluids[0], Catalogue("WATER.FLD"));
    // Cancel leaves mode 2: the caller keeps the old set.
    onModal = [](plat::Dialog& d) { d.OnCancel(); };
    FluidPickMode = 1;
    EXPECT_FALSE(PickFluidSet(fluids));
    EXPECT_EQ(FluidPickMode, 2);
}

TEST_F(MixtureDefinition, OkNamesTheMixtureWithoutNormalAndGivesEqualFractions)
{
    // Short names "X (normal)" and "Y".
    folder.Write("Fluids/XN.FLD", "X (normal)\r\n1-1-1\r\nx\r\nX\r\nX\r\n");
    folder.Write("Fluids/YY.FLD", "Y\r\n2-2-2\r\ny\r\nY\r\nY\r\n");
    GeneralCode::BuildFluidCatalogue(0);
    UseFluid();
    ComponentCount = 0;
    onModal = [&](plat::Dialog& d) {
        SelectFiles(d, {"XN.FLD"});
        Press(d, ids::AddButton);
        SelectFiles(d, {"YY.FLD"});
        Press(d, ids::AddButton);
        d.OnOK();
    };
    DefineNewMixture();
    ASSERT_EQ(ComponentCount, 2);
    EXPECT_EQ(MixtureName, "X/Y");
    EXPECT_EQ(FluidFileName[static_cast<size_t>(ComponentFluid[1])], "XN.FLD");

    // Three components, added in this order, start at a third each.
    onModal = [&](plat::Dialog& d) {
        SelectFiles(d, {"WATER.FLD"});
        Press(d, ids::AddButton);
        SelectFiles(d, {"ARGON.FLD", "METHANE.FLD"});
        Press(d, ids::AddButton);
        d.OnOK();
    };
    DefineNewMixture();
    ASSERT_EQ(ComponentCount, 3);
    EXPECT_EQ(FluidFileName[static_cast<size_t>(ComponentFluid[1])], "WATER.FLD");
    EXPECT_EQ(FluidFileName[static_cast<size_t>(ComponentFluid[2])], "ARGON.FLD");
    for (int k = 0; k < 3; ++k)
        EXPECT_DOUBLE_EQ(BulkComposition[static_cast<size_t>(k)], 1.0 / 3);
    EXPECT_EQ(MixtureName, "water/argon/methane");
}

TEST_F(MixtureDefinition, OneComponentIsRefusedAndRemoveReturnsItToItsSortedPlace)
{
    std::u16string returned;
    int returnedAt = -1;
    onModal = [&](plat::Dialog& d) {
        SelectFiles(d, {"METHANE.FLD"});
        Press(d, ids::AddButton);
        d.OnOK();  // refused: the dialog stays
        plat::ListBox* chosen = List(d, ids::SelectedList);
        chosen->SetSel(0, true);
        Press(d, ids::RemoveButton);
        plat::ListBox* list = List(d, ids::PureList);
        for (int i = 0; i < list->GetCount(); ++i)
            if (FluidFileName[list->GetItemData(i)] == "METHANE.FLD") {
                returned = list->GetText(i);
                returnedAt = i;
            }
        EXPECT_EQ(chosen->GetCount(), 0);
        d.OnCancel();
    };
    DefineNewMixture();
    EXPECT_EQ(boxes, std::vector<std::string>{Message(TooFewComponentsText)});
    EXPECT_EQ(plat::Utf16ToUtf8(returned), MixturePureFluidsList[static_cast<size_t>(returnedAt)].text);
    // The sorted place: the same as the catalogue's list.
    int expected = -1;
    for (size_t i = 0; i < PureFluidsList.size(); ++i)
        if (FluidFileName[static_cast<size_t>(PureFluidsList[i].tag)] == "METHANE.FLD")
            expected = static_cast<int>(i);
    EXPECT_EQ(returnedAt, expected);
}

} // namespace mixture_definition_test
