/*
 * Lets the user pick a mixture from files, preview it or make it current, and shows the current
 * mixture's data. Both windows are static dialogs reached through PredefinedForm and InfoForm,
 * which load them on demand so that they can be filled before they are shown. Choosing runs from
 * ChoosePredefinedMixture through the list's OK to ReadMixtureFile and then PrepareSubstance. A
 * preview takes the same path but first keeps the modified pairs and the mixture, and puts both
 * back once the information window closes. The composition grid belongs to the information window,
 * so FillCompositionGrid and the grid accessors load that window when needed.
 */
#include "calculator/substance/MixtureInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "calculator/shell/CalcFile.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/State.h"
#include "calculator/substance/Composition.h"
#include "calculator/substance/FluidCatalogue.h"
#include "calculator/substance/FluidInfo.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "platform/grid/Grid.h"
#include "platform/os/Text.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"
#include "platform/window/Navigation.h"
#include "platform/os/SizeText.h"

namespace praxol {

// Copied from CompositionMassBasis each time the selection dialog is activated; a preview then
// opens the information window in this basis.
int16_t FractionBasis = 0;

namespace {

namespace mixIds = MixtureInfoIds;

} // namespace

// Works directly on the current substance and undoes its changes on failure: the modified pairs
// and the recorded component count are taken first, and both failure paths put them back before
// showing a note that names the path. True means that the block was read in full; the library is
// not set up here, so callers run PrepareSubstance afterwards.
bool GeneralCode::ReadMixtureFile(const std::string& path, bool clearPairs)
{
    // Must be constructed before ClearModifiedPairs runs, or PutBack would have only the cleared
    // pairs to give back.
    const ModifiedPairsKept kept;
    const int32_t loaded = LastSetUp.componentCount;
    if (clearPairs)
        GeneralCode::ClearModifiedPairs();
    bool opened = false;
    CalcFileReader in = CalcFileReader::FromFile(path, &opened, CalcFileReader::kMaxMixtureBytes);
    // Tested before a line is read, so an oversized file gets its own note with its size rather
    // than the general one for damaged files.
    if (in.TooLarge()) {
        kept.PutBack();
        LastSetUp.componentCount = loaded;
        ShowNote(Format(Message(2475), path, plat::SizeText(in.FileBytes())));
        return false;
    }
    // A block written by Store is the whole file; the shipped files put a
    // designation line before it (their second line is then no number line).
    const auto numeric = [](const std::string& line) {
        const size_t a = line.find_first_not_of(" \t");
        return a != std::string::npos && (std::isdigit(static_cast<unsigned char>(line[a])) || line[a] == '.' ||
                                          line[a] == '-' || line[a] == '+');
    };
    {
        // The two lines are read from a copy, so the real reader stays at the start of the file.
        // It moves past one line only when the second line is no number line; a file with fewer
        // than two lines is left for the block reader to judge.
        CalcFileReader peek = in;
        std::string first, second;
        if (peek.ReadLine(first) && peek.ReadLine(second) && !numeric(second)) {
            std::string designation;
            in.ReadLine(designation);
        }
    }
    if (opened && !in.Damaged() && GeneralCode::ReadMixtureBlock(in, true, true))
        return true;
    kept.PutBack();
    LastSetUp.componentCount = loaded;
    ShowNote(Format(Message(2474), path, DamageDetail(in)));
    return false;
}

namespace {

// Shows whatever mixture is current when ShowMixtureInfo fills it. The dialog handles the basis
// choice and clicks on names; the labels and the grid are written from outside.
class InfoMixtureDialog : public plat::Dialog {
public:
    InfoMixtureDialog() : plat::Dialog(mixIds::Info) {}
    plat::Grid grid;

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        // The grid is created in code rather than taken from the dialog's controls, and its place
        // is given in dialog units. It must exist before FillCompositionGrid runs.
        grid.Create(this, mixIds::CompositionGrid, MapDialogRect(plat::Rect::FromSize(14, 118, 232, 70)));
        grid.SetColumnCount(2);
        grid.SetFixedRowCount(0);
        grid.SetFixedColumnCount(0);
        grid.onCellMouseDown = [this](int row, int column, int, bool) {
            // A name opens that component's fluid information.
            if (column == 0 && row >= 0 && row < grid.GetRowCount() && row < ComponentCount) {
                // Grid rows count from 0 and components from 1: a click on row 0 opens component
                // 1, whose entry in ComponentFluid is the index of its file name.
                InfoComponent = static_cast<int16_t>(row + 1);
                GeneralCode::ShowFluidInformation(FluidFileName[static_cast<size_t>(ComponentFluid[row + 1])]);
            }
            return true;
        };
        // The order of the two entries matters, because Basis takes index 1 as mass and anything
        // else as mole.
        if (auto* choice = GetDlgItemAs<plat::ComboBox>(mixIds::FractionChoice)) {
            choice->AddString(u"Mole Fraction");
            choice->AddString(u"Mass Fraction");
            choice->SetCurSel(0);
        }
        return true;
    }
    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (id == mixIds::FractionChoice && code == plat::Notify::SelChange) {
            GeneralCode::FillCompositionGrid(2, static_cast<int16_t>(Basis()));
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }
    void OnOK() override
    {
        // The component count in the record of the last set-up is zeroed first, so that record no
        // longer describes the substance in use when PrepareSubstance runs.
        LastSetUp.componentCount = 0;
        PropertyCode::PrepareSubstance();
        GeneralCode::UpdateMainCaption();
        EndDialog(plat::IDOK);
    }
    // Falls back to mole fractions (0) when the choice box is missing or has nothing selected.
    int Basis() const
    {
        const auto* choice = GetDlgItemAs<plat::ComboBox>(mixIds::FractionChoice);
        return choice && choice->GetCurSel() == 1 ? 1 : 0;
    }
    void SetBasis(int basis)
    {
        if (auto* choice = GetDlgItemAs<plat::ComboBox>(mixIds::FractionChoice))
            choice->SetCurSel(basis == 1 ? 1 : 0);
    }
};

// One instance serves the preview, the menu command and the grid accessors, so they all see the
// same controls and the same chosen basis.
InfoMixtureDialog& InfoForm()
{
    static InfoMixtureDialog dialog;
    if (!dialog.IsLoaded())
        dialog.Load(nullptr);
    return dialog;
}

// OK makes the selected mixture current and closes; the information button previews it and leaves
// this dialog open. Both go through Tag, so neither acts without a valid selection.
class PredefinedMixtureDialog : public plat::Dialog {
public:
    PredefinedMixtureDialog() : plat::Dialog(mixIds::Predefined) {}

    void OnActivated() override
    {
        FractionBasis = CompositionMassBasis;
        if (plat::Window* list = GetDlgItem(mixIds::PredefinedList))
            list->SetFocus();
    }
    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (id == mixIds::PredefinedList && code == plat::Notify::DblClk) {
            OnOK();
            return true;
        }
        if (id == mixIds::PredefinedInfoButton && code == plat::Notify::Clicked) {
            ShowInfo();
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }
    void OnOK() override
    {
        const int16_t tag = Tag();
        if (tag == 0)
            return;
        if (!GeneralCode::ReadMixtureFile(PredefinedMixtureFile[static_cast<size_t>(tag)], true))
            return;  // the substance stays as it was; the dialog stays for another choice
        // Remembered only after the file has been read, so that Fill selects the mixture that is
        // really in use the next time. The old model choices are then cleared before
        // PrepareSubstance, so that they are not carried into the new mixture's set-up.
        PredefinedMixtureIndex = tag;
        SuppressSetupWarning = 1;
        SuppressSetupNotices = 1;
        GeneralCode::ClearModelChoices();
        PropertyCode::PrepareSubstance();
        GeneralCode::ApplyUnits();
        GeneralCode::UpdateMenus();
        EndDialog(plat::IDOK);
        GeneralCode::UpdateMainCaption();
    }
    // Each row carries its mixture's tag as item data, so the row's position need not equal the
    // tag. The row whose tag equals PredefinedMixtureIndex is selected; with no such index, or one
    // that is no longer listed, the first row is.
    void Fill()
    {
        auto* list = GetDlgItemAs<plat::ListBox>(mixIds::PredefinedList);
        if (!list)
            return;
        list->ResetContent();
        for (const ListEntry& e : PredefinedMixtureList) {
            const int at = list->InsertString(-1, plat::Utf8ToUtf16(e.text));
            list->SetItemData(at, static_cast<uint32_t>(e.tag));
        }
        int select = 0;
        if (PredefinedMixtureIndex != 0) {
            select = -1;
            for (int i = 0; i < list->GetCount() && select < 0; ++i)
                if (list->GetItemData(i) == static_cast<uint32_t>(PredefinedMixtureIndex))
                    select = i;
            if (select < 0)
                select = 0;
        }
        list->SetCurSel(select);
    }

private:
    // Returns 0 for no usable selection. The range check matters because callers use the tag as an
    // index into PredefinedMixtureFile.
    int16_t Tag() const
    {
        const auto* list = GetDlgItemAs<plat::ListBox>(mixIds::PredefinedList);
        const int at = list ? list->GetCurSel() : -1;
        if (at < 0)
            return 0;
        const uint32_t tag = list->GetItemData(at);
        return tag >= 1 && tag <= static_cast<uint32_t>(PredefinedMixtureCount) ? static_cast<int16_t>(tag) : 0;
    }
    // Shows the mixture without keeping it.
    void ShowInfo()
    {
        const int16_t tag = Tag();
        if (tag == 0)
            return;
        const ModifiedPairsKept kept;
        PropertyCode::SaveMixtureSnapshot();
        if (!GeneralCode::ReadMixtureFile(PredefinedMixtureFile[static_cast<size_t>(tag)], false))
            return;
        SuppressSetupWarning = 1;
        SuppressSetupNotices = 1;
        PropertyCode::PrepareSubstance();
        InfoMixtureDialog& info = InfoForm();
        // The basis is set before ShowMixtureInfo, which reads it back from the choice box to fill
        // the grid.
        info.SetBasis(FractionBasis);
        PropertyCode::ShowMixtureInfo();
        info.ShowModal();
        // The pairs go back before the mixture, because RestoreMixtureSnapshot does a full set-up
        // and that should already find the user's own pairs.
        kept.PutBack();
        PropertyCode::RestoreMixtureSnapshot();
    }
};

PredefinedMixtureDialog& PredefinedForm()
{
    static PredefinedMixtureDialog dialog;
    if (!dialog.IsLoaded())
        dialog.Load(nullptr);
    return dialog;
}

} // namespace

namespace PropertyCode {

// Writes into the form whether or not it is visible. Critical values are converted as factor times
// value minus offset: with a factor of 1.8 and an offset of 459.67, 300 is shown as 80.33. The
// density is also multiplied by the molar mass, so it appears on a mass basis.
void ShowMixtureInfo()
{
    InfoMixtureDialog& d = InfoForm();
    UpdateMolarMass();
    auto set = [&](int id, const std::string& text) {
        if (plat::Window* w = d.GetDlgItem(id))
            w->SetText(plat::Utf8ToUtf16(text));
    };
    auto num = [](double v) { return Library::FormatNumberTrimmed(v, DefaultDigits); };
    std::string name = "Mixture name:  " + MixtureName;
    // A long name breaks at its "/" when the label is too narrow for it.
    if (const plat::Window* label = d.GetDlgItem(mixIds::NameLabel);
        label && plat::MeasureText(*label, plat::Utf8ToUtf16(name)).cx > label->GetClientRect().Width()) {
        // Spaces around each "/" give the label places to wrap: "A/B" becomes "A / B".
        std::string wide;
        for (char c : name)
            wide += c == '/' ? std::string(" / ") : std::string(1, c);
        name = wide;
    }
    set(mixIds::NameLabel, name);
    set(mixIds::MolarMassLabel, "Molar mass:  " + num(MixtureMolarMass) + " " + UnitLabels[0]);
    set(mixIds::CritTLabel, "Temperature:  " + num(MixtureCriticalTemperature * UnitSet[kFactorT] - UnitSet[kOffsetT]) + " " + UnitLabels[1]);
    set(mixIds::CritPLabel, "Pressure:  " + num(MixtureCriticalPressure * UnitSet[kFactorP] - UnitSet[kOffsetP]) + " " + UnitLabels[2]);
    set(mixIds::CritDLabel, "Density:  " + num(MixtureCriticalDensity * UnitSet[kFactorD] * MolarMass) + " " + UnitLabels[3]);
    GeneralCode::FillCompositionGrid(2, static_cast<int16_t>(d.Basis()));
}

} // namespace PropertyCode

namespace GeneralCode {

// Also sets the grid's size, which FillCompositionGrid relies on for its own loop. A fluid number
// outside the catalogue leaves the name blank instead of indexing past the table.
void FillComponentNames(plat::Grid& grid)
{
    const int n = std::clamp<int>(ComponentCount, 0, MaxComponents);
    grid.SetRowCount(n);
    grid.SetColumnCount(2);
    for (int r = 0; r < n; ++r) {
        const int fluid = ComponentFluid[static_cast<size_t>(r + 1)];
        grid.SetItemText(r, 0, plat::Utf8ToUtf16(fluid >= 1 && fluid <= MaxFluids ? FluidShortName[static_cast<size_t>(fluid)] : ""));
        grid.SetRowHeight(r, n < 6 ? 20 : 17);
    }
}

// Any basis other than 1 gives the stored mole fractions. The result counts from 0, unlike
// ComponentFluid, whose first component is at 1.
std::array<double, MaxComponents> ShownFractions(int16_t basis)
{
    std::array<double, MaxComponents> shown = BulkComposition;
    // A mixture just defined shows its equal fractions in either basis.
    if (basis == 1 && FreshMixture == 0 && ComponentCount > 0) {
        std::array<double, MaxComponents> mole = BulkComposition;
        double wmm = 0;
        PX_CALL(PxMoleToMassFractions, mole.data(), shown.data(), &wmm);
    }
    return shown;
}

void FillCompositionGrid(int16_t target, int16_t basis)
{
    if (target == 1) {
        FillCompositionBoxes(basis);
        return;
    }
    plat::Grid& grid = InfoForm().grid;
    FillComponentNames(grid);
    const std::array<double, MaxComponents> shown = ShownFractions(basis);
    // The row count was clamped to MaxComponents by FillComponentNames, so the index stays within
    // the array of fractions.
    for (int r = 0; r < grid.GetRowCount(); ++r)
        grid.SetItemText(r, 1, plat::Utf8ToUtf16(Library::FormatNumberTrimmed(shown[static_cast<size_t>(r)], DefaultDigits)));
    const int width = grid.GetClientRect().Width();
    // The name column takes six tenths in whole pixels and the fractions the rest less 4: a width
    // of 232 gives 139 and 89.
    grid.SetColumnWidth(0, width * 6 / 10);
    grid.SetColumnWidth(1, width - width * 6 / 10 - 4);
}

} // namespace GeneralCode

// The list is built anew on each call, before the dialog is filled; with no mixtures a note is
// shown and no dialog opens.
void ChoosePredefinedMixture()
{
    GeneralCode::ClearPendingModelChoices();
    GeneralCode::ListPredefinedMixtures();
    if (PredefinedMixtureCount == 0) {
        ShowNote(Message(2473));
        return;
    }
    PredefinedMixtureDialog& d = PredefinedForm();
    d.Fill();
    d.ShowModal();
}

// The basis comes from the current units and has to be set before the fill, as in the preview.
void ShowMixtureInformation()
{
    InfoMixtureDialog& d = InfoForm();
    d.SetBasis(CompositionMassBasis);
    PropertyCode::ShowMixtureInfo();
    d.ShowModal();
}

plat::Dialog& PredefinedMixtureWindow() { return PredefinedForm(); }
plat::Dialog& InfoMixtureWindow() { return InfoForm(); }
std::string MixtureGridText(int row, int column) { return plat::Utf16ToUtf8(InfoForm().grid.GetItemText(row, column)); }
int MixtureGridRows() { return InfoForm().grid.GetRowCount(); }

} // namespace praxol
