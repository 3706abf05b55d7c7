#include <gtest/gtest.h>

#include "calculator/shell/Messages.h"
#include "calculator/shell/Preferences.h"
#include "calculator/substance/FluidSelection.h"
#include "calculator/substance/tests/SubstanceFixture.h"
#include "calculator/shell/SmallDialogs.h"
#include "platform/window/Controls.h"
#include "platform/window/Input.h"

namespace fluid_selection_test {

using namespace praxol;
namespace ids = praxol::FluidSelectionIds;

struct FluidSelection : praxol::testing::SubstanceTest {
    // Selects the list entry of a catalogue index as a click does.
    static void Click(plat::Dialog& d, int listId, int catalogueIndex, int code = plat::Notify::SelChange)
    {
        auto* list = d.GetDlgItemAs<plat::ListBox>(listId);
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetItemData(i) == static_cast<uint32_t>(catalogueIndex))
                list->SetCurSel(i);
        d.OnCommand(listId, code, list);
    }
    size_t Notices() const
    {
        size_t n = 0;
        for (const std::string& b : boxes)
            n += b == Message(2394) ? 1 : 0;
        return n;
    }
};

TEST_F(FluidSelection, HydrogenFilesShowTheirNoticeOnOkUntilItsBoxIsTickedAlsoAfterARestart)
{
    AddFluids({"HYDROGEN.FLD", "PARAHYD.FLD", "NITROGEN.FLD"}, true);
    auto choose = [&](const char* file) {
        onModal = [&, file](plat::Dialog& d) {
            Click(d, ids::PureFluidsList, Catalogue(file));
            d.OnOK();
        };
        ChoosePureFluid();
    };
    choose("NITROGEN.FLD");
    EXPECT_EQ(Notices(), 0u);
    EXPECT_EQ(SubstanceName, "nitrogen");
    EXPECT_EQ(MixtureName, "nitrogen");
    choose("HYDROGEN.FLD");
    EXPECT_EQ(Notices(), 1u);
    EXPECT_EQ(ComponentCount, 1);
    EXPECT_EQ(ComponentFluid[1], Catalogue("HYDROGEN.FLD"));
    tickNotice = true;
    choose("PARAHYD.FLD");
    EXPECT_EQ(Notices(), 2u);
    EXPECT_EQ(HydrogenNoticeOff, 1);
    // The flag lives in "prefs": a fresh start reads it back.
    HydrogenNoticeOff = 0;
    GeneralCode::ReadStartPrefs();
    EXPECT_EQ(HydrogenNoticeOff, 1);
    choose("HYDROGEN.FLD");
    choose("PARAHYD.FLD");
    EXPECT_EQ(Notices(), 2u);
    // The chosen fluid is set up in the library.
    ASSERT_FALSE(fake->CallsOf("PxSetup").empty());
    EXPECT_NE(fake->CallsOf("PxSetup").back()->Texts()[0]->text.find("PARAHYD.FLD"), std::string::npos);
}

// OK on hydrogen in the shown dialog (Enter): the dialog has gone when the
// notice comes, so that the notice is the one window up and takes the keys.
TEST_F(FluidSelection, TheHydrogenNoticeComesAfterTheDialogHasGone)
{
    AddFluids({"HYDROGEN.FLD", "NITROGEN.FLD"}, true);
    plat::Dialog* select = nullptr;
    int notices = 0;
    bool selectUpUnderNotice = false;
    plat::Dialog::SetModalHook([&](plat::Dialog& d) {
        if (d.TemplateId() == SmallDialogIds::ErrorWindow) {
            ++notices;
            selectUpUnderNotice = select && select->IsVisible();
            d.OnOK();
            return;
        }
        // The dialog is shown for real with hydrogen chosen; Enter presses OK.
        select = &d;
        Click(d, ids::PureFluidsList, Catalogue("HYDROGEN.FLD"));
    });
    struct Presser : plat::Window {
        bool pressed = false;
        void OnTimer(int) override
        {
            if (!pressed && plat::SendKeyToActiveModal(plat::Key::Return))
                pressed = true;
        }
    } presser;
    ASSERT_TRUE(presser.CreateTopLevel(u"presser", {0, 0, 10, 10}));
    presser.SetTimer(1, 50);
    ChoosePureFluid();
    presser.Destroy();
    EXPECT_TRUE(presser.pressed);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(selectUpUnderNotice) << "the Select Fluid dialog is still up under the hydrogen notice";
    EXPECT_EQ(ComponentFluid[1], Catalogue("HYDROGEN.FLD"));
    EXPECT_EQ(SubstanceName, "hydrogen (normal)");
}

TEST_F(FluidSelection, TheSelectedKeyButtonDoesNotRefillTheListAndAnotherSortsByItsText)
{
    AddFluids({"NITROGEN.FLD", "METHANE.FLD", "R134A.FLD"}, true);
    FluidListKey = 0;
    int countAfterSameKey = 0, countAfterOtherKey = 0;
    std::vector<std::string> texts;
    onModal = [&](plat::Dialog& d) {
        auto* list = d.GetDlgItemAs<plat::ListBox>(ids::PureFluidsList);
        list->InsertString(-1, u"marker");
        d.OnCommand(ids::FirstKeyOption + 0, plat::Notify::Clicked, nullptr);
        countAfterSameKey = list->GetCount();
        d.OnCommand(ids::FirstKeyOption + 1, plat::Notify::Clicked, nullptr);
        countAfterOtherKey = list->GetCount();
        for (int i = 0; i < list->GetCount(); ++i)
            texts.push_back(plat::Utf16ToUtf8(list->GetText(i)));
        EXPECT_EQ(list->GetCurSel(), 0);
        Shot(d, "select-fluid");
        d.OnCancel();
    };
    ChoosePureFluid();
    EXPECT_EQ(countAfterSameKey, 4);
    EXPECT_EQ(countAfterOtherKey, 3);
    EXPECT_EQ(FluidListKey, 0);  // Cancel takes the key chosen there back
    EXPECT_EQ(texts, (std::vector<std::string>{"1,1,1,2-tetrafluoroethane", "methane", "nitrogen"}));
    EXPECT_EQ(ComponentCount, 0);  // Cancel chose nothing
}

TEST_F(FluidSelection, AppendingModeAddsTheCurrentEntryAndWithoutOneNothing)
{
    AddFluids({"NITROGEN.FLD", "METHANE.FLD"}, true);
    ComponentCount = 2;
    ComponentFluid[1] = 1;
    ComponentFluid[2] = 2;
    onModal = [&](plat::Dialog& d) {
        d.GetDlgItemAs<plat::ListBox>(ids::PureFluidsList)->SetCurSel(-1);
        d.OnOK();
    };
    ShowNewFluidForComponent();
    EXPECT_EQ(ComponentCount, 2);
    EXPECT_EQ(AddComponentMode, 0);
    onModal = [&](plat::Dialog& d) {
        Click(d, ids::PureFluidsList, Catalogue("METHANE.FLD"));
        d.OnOK();
    };
    ShowNewFluidForComponent();
    EXPECT_EQ(ComponentCount, 3);
    EXPECT_EQ(ComponentFluid[3], Catalogue("METHANE.FLD"));
    EXPECT_TRUE(fake->CallsOf("PxSetup").empty());  // the composition dialog sets it up
}

TEST_F(FluidSelection, AllFluidsListsEveryFluidForOneShowing)
{
    AddFluids({"NITROGEN.FLD", "METHANE.FLD", "R134A.FLD"}, true);
    folder.Write("fluidset.lst", "0\r\nGases\r\n      NITROGEN.FLD\r\n");
    FluidSetIndex = 1;
    GeneralCode::BuildFluidCatalogue(0);
    std::vector<int> counts;
    bool enabled = false;
    onModal = [&](plat::Dialog& d) {
        auto* list = d.GetDlgItemAs<plat::ListBox>(ids::PureFluidsList);
        counts.push_back(list->GetCount());
        enabled = d.GetDlgItem(ids::AllFluidsButton)->IsEnabled();
        d.OnCommand(ids::AllFluidsButton, plat::Notify::Clicked, nullptr);
        counts.push_back(list->GetCount());
        EXPECT_FALSE(d.GetDlgItem(ids::AllFluidsButton)->IsEnabled());
        d.OnCancel();
    };
    ChoosePureFluid();
    EXPECT_TRUE(enabled);
    EXPECT_EQ(counts, (std::vector<int>{1, 3}));
    EXPECT_EQ(PureFluidsList.size(), 1u);  // the set again
    EXPECT_FALSE(NewFluidAllFluidsShown());
}

TEST_F(FluidSelection, PseudoPureDoubleClickChoosesAndClosesAndOnlyAnotherFluidDropsPendingModels)
{
    AddFluids({"NITROGEN.FLD", "AIR.PPF"}, true);
    std::filesystem::copy_file(folder.Path("Fluids/AIR.PPF"), folder.Path("Fluids/AIRB.PPF"));
    GeneralCode::BuildFluidCatalogue(0);
    const int air = Catalogue("AIR.PPF"), airb = Catalogue("AIRB.PPF");
    onModal = [&](plat::Dialog& d) {
        Shot(d, "pseudo-pure");
        Click(d, ids::PseudoPureList, air, plat::Notify::DblClk);
    };
    ChoosePseudoPureFluid();
    EXPECT_FALSE(PseudoPureWindow().IsShownFlag());
    EXPECT_EQ(ComponentCount, 1);
    EXPECT_EQ(ComponentFluid[1], air);
    EXPECT_EQ(SubstanceName, "air");
    EXPECT_EQ(PseudoPureSubstance, 1);

    std::vector<int16_t> pending;
    onModal = [&](plat::Dialog& d) {
        PendingModelChoice[2][1] = 1;  // as picked in the information window
        Click(d, ids::PseudoPureList, air);
        pending.push_back(PendingModelChoice[2][1]);
        Click(d, ids::PseudoPureList, airb);
        pending.push_back(PendingModelChoice[2][1]);
        d.OnCancel();
    };
    ChoosePseudoPureFluid();
    EXPECT_EQ(pending, (std::vector<int16_t>{1, 0}));
    EXPECT_EQ(ComponentFluid[1], air);  // Cancel changed nothing
}

TEST_F(FluidSelection, WithoutPseudoPureFilesTheCommandSaysSo)
{
    AddFluids({"NITROGEN.FLD"}, true);
    onModal = [](plat::Dialog&) { FAIL() << "no window expected"; };
    ChoosePseudoPureFluid();
    EXPECT_EQ(boxes, std::vector<std::string>{"No pseudo-pure fluids are available"});
}

} // namespace fluid_selection_test
