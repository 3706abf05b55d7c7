/*
 * Lets the user pick one pure or pseudo-pure fluid from a list and makes it the current substance,
 * or appends it to the components of a mixture. The lists are copies of the catalogue's lists, and
 * each entry carries its catalogue index as item data, which is how a selection is turned back
 * into a fluid. A choice passes through MakeCurrentFluid, which updates the shared substance state
 * and then the library, units, menus and caption. The global AddComponentMode decides whether the
 * pure-fluid dialog replaces the substance or appends to it, so it must be set before that dialog
 * is shown.
 */
#include "calculator/substance/FluidSelection.h"

#include <algorithm>

#include "calculator/shell/AsciiCase.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/Help.h"
#include "calculator/shell/State.h"
#include "calculator/substance/FluidCatalogue.h"
#include "calculator/substance/FluidInfo.h"
#include "calculator/substance/PropertyCode.h"
#include "platform/os/Text.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace praxol {

int16_t AddComponentMode = 0;

namespace {

namespace selIds = FluidSelectionIds;

constexpr int kHelpUncertainties = 407;

// Fills a list box from a catalogue list: texts in order, tags as item data.
void FillList(plat::ListBox* list, const SortedList& entries)
{
    if (!list)
        return;
    list->ResetContent();
    for (const ListEntry& e : entries) {
        // Position -1 adds at the end, which keeps the catalogue's order.
        const int at = list->InsertString(-1, plat::Utf8ToUtf16(e.text));
        list->SetItemData(at, static_cast<uint32_t>(e.tag));
    }
}

// The catalogue index of the list's current entry; 0 when there is none.
int16_t CurrentTag(const plat::ListBox* list)
{
    if (!list)
        return 0;
    const int at = list->GetCurSel();
    if (at < 0)
        return 0;
    const uint32_t tag = list->GetItemData(at);
    // Anything outside 1 to MaxFluids becomes 0, so callers need only test for zero before they
    // index the fluid tables. A tag of -1 would be stored as 4294967295 and give 0 as well.
    return tag >= 1 && tag <= static_cast<uint32_t>(MaxFluids) ? static_cast<int16_t>(tag) : 0;
}

// Shared by both dialogs: the current substance becomes the chosen pure fluid.
void MakeCurrentFluid(int16_t fluid)
{
    // Components count from 1 here, while the composition array below counts from 0.
    ComponentFluid[1] = fluid;
    ComponentCount = 1;
    BulkComposition = {};
    BulkComposition[0] = 1;
    int16_t changed = 0;
    // The pending model choices are taken over before the substance is prepared, so that they
    // apply to the new fluid. Whether any changed is not used here.
    GeneralCode::CommitModelChoices(changed);
    // Voids the record of the last set-up, so the one below is not measured against the previous
    // substance.
    LastSetUp.componentCount = 0;
    GeneralCode::ClearModifiedPairs();
    PropertyCode::PrepareSubstance();
    GeneralCode::ApplyUnits();
    GeneralCode::UpdateMenus();
    // The name is copied only after the substance has been prepared, and the caption is refreshed
    // last.
    MixtureName = SubstanceName;
    GeneralCode::UpdateMainCaption();
}

// Works in two modes: normally OK replaces the current substance, and with AddComponentMode set it
// only lengthens the component list.
class NewFluidDialog : public plat::Dialog {
public:
    NewFluidDialog() : plat::Dialog(selIds::NewFluid) {}
    // Set by the "All fluids" button; it tells Close that the catalogue must go back to the chosen
    // set.
    bool allFluidsShown = false;
    // The list key in force when the dialog was activated, which Cancel restores.
    int16_t keyAtOpen = 0;

    void OnActivated() override
    {
        keyAtOpen = FluidListKey;
        FillList(List(), praxol::PureFluidsList);
        // The current fluid is the entry in view (Enter keeps it), else the first.
        if (List()) {
            int at = 0;
            // When appending, or when the substance is a mixture, the loop does not run and the
            // first entry is selected; the same happens when the current fluid is not in the list.
            for (int i = 0; AddComponentMode == 0 && ComponentCount == 1 && i < List()->GetCount(); ++i)
                if (static_cast<int16_t>(List()->GetItemData(i)) == ComponentFluid[1])
                    at = i;
            List()->SetCurSel(at);
        }
        for (int i : {0, 1, 2, 3, 5, 6})
            if (auto* b = GetDlgItemAs<plat::Button>(selIds::FirstKeyOption + i))
                b->SetCheck(i == FluidListKey ? plat::Button::Checked : plat::Button::Unchecked);
        if (List())
            List()->SetFocus();
        // With set 0 in force there is no restriction to lift, so the button is off.
        if (plat::Window* all = GetDlgItem(selIds::AllFluidsButton))
            all->Enable(FluidSetIndex != 0);
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        // The option's distance from the first id is the list key itself: 2365 gives key 5.
        if (id >= selIds::FirstKeyOption && id <= selIds::FirstKeyOption + 6 && code == plat::Notify::Clicked) {
            KeyClicked(static_cast<int16_t>(id - selIds::FirstKeyOption));
            return true;
        }
        if (id == selIds::PureFluidsList) {
            if (code == plat::Notify::SelChange) {
                ListClicked();
                return true;
            }
            if (code == plat::Notify::DblClk) {
                // A double click is handled as a selection first, so that choices pending for
                // another fluid are dropped before OnOK commits them.
                ListClicked();
                OnOK();
                return true;
            }
        }
        if (code == plat::Notify::Clicked && id == selIds::AllFluidsButton) {
            // Argument 1 builds the catalogue with all fluids; Close returns to the chosen set
            // with 0.
            GeneralCode::BuildFluidCatalogue(1);
            allFluidsShown = true;
            if (plat::Window* all = GetDlgItem(selIds::AllFluidsButton))
                all->Enable(false);
            FirstEntry();
            return true;
        }
        if (code == plat::Notify::Clicked && id == selIds::InfoButton) {
            if (const int16_t tag = CurrentTag(List()))
                GeneralCode::ShowFluidInformation(FluidFileName[static_cast<size_t>(tag)]);
            if (List())
                List()->SetFocus();
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    void OnOK() override
    {
        const int16_t tag = CurrentTag(List());
        if (AddComponentMode != 0) {
            // Without a selection, or with the component list full, nothing is appended and the
            // dialog just closes. The library is not touched in this mode.
            if (tag != 0 && ComponentCount < MaxComponents) {
                ++ComponentCount;
                ComponentFluid[static_cast<size_t>(ComponentCount)] = tag;
            }
        } else if (tag != 0) {
            // (With an empty list nothing is set up from a missing entry.)
            const std::string lower = Ascii::Lower(FluidFileName[static_cast<size_t>(tag)]);
            ComponentFluid[1] = tag;
            // The test is on the file name in lower case. Both words are needed: "parahyd.fld"
            // does not contain "hydrogen".
            if (lower.find("hydrogen") != std::string::npos || lower.find("parahyd") != std::string::npos) {
                // The dialog goes first: the notice is then the only window
                // up, and the keys go to it.
                EndDialog(plat::IDOK);
                GeneralCode::ShowNoticeOnce(HydrogenNoticeOff, Message(2393), Message(2394));
            }
            MakeCurrentFluid(tag);
        }
        // Also needed when the dialog was ended early for the notice, because this is where the
        // catalogue is put back.
        Close();
    }
    // Cancel takes back a list key changed in this showing too.
    void OnCancel() override
    {
        // The lists are refilled only if the key really changed, since they are shared with the
        // rest of the program.
        if (FluidListKey != keyAtOpen) {
            FluidListKey = keyAtOpen;
            GeneralCode::FillFluidLists();
        }
        Close();
    }

    plat::ListBox* List() const { return GetDlgItemAs<plat::ListBox>(selIds::PureFluidsList); }

private:
    void Close()
    {
        // OK and Cancel both end with this result; the functions that show the dialog do not look
        // at it.
        EndDialog(plat::IDOK);
        if (allFluidsShown)
            GeneralCode::BuildFluidCatalogue(0);
        allFluidsShown = false;
    }
    void FirstEntry()
    {
        FillList(List(), praxol::PureFluidsList);
        if (List()) {
            List()->SetFocus();
            List()->SetCurSel(0);
        }
    }
    void KeyClicked(int16_t index)
    {
        // Clicking the key already in force leaves the list and its selection alone.
        if (index == FluidListKey)
            return;
        FluidListKey = index;
        GeneralCode::FillFluidLists();
        FirstEntry();
    }
    void ListClicked()
    {
        // Pending model choices belong to the current fluid, so selecting a different one discards
        // them. Having no selection gives 0 and counts as different.
        if (CurrentTag(List()) != ComponentFluid[1])
            GeneralCode::ClearPendingModelChoices();
    }
};

class PseudoPureDialog : public plat::Dialog {
public:
    PseudoPureDialog() : plat::Dialog(selIds::PseudoPure) {}
    // Raised by ChoosePseudoPureFluid before each showing and used up by the first activation, so
    // a later activation in the same showing does not select the first entry again.
    bool selectFirst = true;

    void OnActivated() override
    {
        FillList(List(), praxol::PseudoPureList);
        if (selectFirst && List())
            List()->SetCurSel(0);
        selectFirst = false;
        if (List())
            List()->SetFocus();
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (id == selIds::PseudoPureList && (code == plat::Notify::SelChange || code == plat::Notify::DblClk)) {
            if (CurrentTag(List()) != ComponentFluid[1])
                GeneralCode::ClearPendingModelChoices();
            // The pending choices have been dealt with above, so OnOK can commit at once.
            if (code == plat::Notify::DblClk)
                OnOK();
            return true;
        }
        if (code == plat::Notify::Clicked && id == selIds::PseudoInfoButton) {
            if (const int16_t tag = CurrentTag(List()))
                GeneralCode::ShowFluidInformation(FluidFileName[static_cast<size_t>(tag)]);
            if (List())
                List()->SetFocus();
            return true;
        }
        if (code == plat::Notify::Clicked && id == selIds::UncertaintyButton) {
            ShowHelpTopic(kHelpUncertainties);
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    void OnOK() override
    {
        // With nothing selected the dialog closes and the substance stays as it was.
        if (const int16_t tag = CurrentTag(List()))
            MakeCurrentFluid(tag);
        EndDialog(plat::IDOK);
    }

    plat::ListBox* List() const { return GetDlgItemAs<plat::ListBox>(selIds::PseudoPureList); }
};

NewFluidDialog& NewFluidForm()
{
    static NewFluidDialog dialog;
    if (!dialog.IsLoaded())
        dialog.Load(nullptr);
    return dialog;
}

PseudoPureDialog& PseudoPureForm()
{
    static PseudoPureDialog dialog;
    if (!dialog.IsLoaded())
        dialog.Load(nullptr);
    return dialog;
}

} // namespace

plat::Dialog& NewFluidWindow() { return NewFluidForm(); }
plat::Dialog& PseudoPureWindow() { return PseudoPureForm(); }
// Asking this loads the dialog if it has not been loaded yet.
bool NewFluidAllFluidsShown() { return NewFluidForm().allFluidsShown; }

void ChoosePureFluid()
{
    GeneralCode::ResetToCurrentSubstance();
    NewFluidForm().ShowModal();
}

void ChoosePseudoPureFluid()
{
    GeneralCode::ResetToCurrentSubstance();
    // An empty list gives a message instead of a dialog with nothing to choose.
    if (praxol::PseudoPureList.empty()) {
        ShowNote(Message(2392));
        return;
    }
    PseudoPureDialog& d = PseudoPureForm();
    d.selectFirst = true;
    d.ShowModal();
}

void ShowNewFluidForComponent()
{
    // The mode is read both on activation and in OnOK, so it must hold for the whole modal
    // showing. It has to be cleared afterwards, or the next ChoosePureFluid would append a
    // component instead of replacing the substance.
    AddComponentMode = 1;
    NewFluidForm().ShowModal();
    AddComponentMode = 0;
}

} // namespace praxol
