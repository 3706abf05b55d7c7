/*
 * Runs the dialogs that make isoproperty and saturation tables, and the retitling of windows. A
 * Calculate command checks the substance, presets a choice dialog from the remembered globals and
 * shows it modally; its OK stores the choice, then labels, fills and opens the one shared range
 * dialog. That dialog's OK checks the numbers, stores them in the range array of the chosen kind
 * and starts the generator that RangeDialogMode and the substance call for. Mixture tables of
 * varying composition skip the range dialog and go through a replaceable step. Dialogs are loaded
 * once and kept, so their controls hold the last state until they are set anew.
 */
#include "calculator/tables/TableDialogs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "calculator/shell/AsciiCase.h"
#include "calculator/shell/Banner.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/NumberBoxes.h"
#include "calculator/shell/SmallDialogs.h"
#include "calculator/shell/State.h"
#include "calculator/shell/TypedRanges.h"
#include "calculator/substance/Composition.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/PlotLink.h"
#include "calculator/tables/TableGenerators.h"
#include "calculator/tables/TableModel.h"
#include "platform/os/Text.h"
#include "platform/res/Resources.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace praxol {

// 1 for isoproperty tables, 2 for saturation tables. The choice dialogs set it before they open
// the range dialog, whose OnOK picks the range array and the generator by it.
int16_t RangeDialogMode = 1;

namespace {

using namespace TableDialogIds;

// Runs instead of the range dialog for mixture variables 5 and 6; while it is empty, the mixture
// generator is started directly.
std::function<void()> g_compositionTableStep;

// The index of the checked radio among count radios from first; -1 none.
int Checked(plat::Dialog& d, int first, int count)
{
    // The radios must have consecutive ids. The answer counts from 0, while the stored choices
    // count from 1, so callers add 1.
    for (int i = 0; i < count; ++i)
        if (auto* b = d.GetDlgItemAs<plat::Button>(first + i); b && b->GetCheck() == plat::Button::Checked)
            return i;
    return -1;
}

// Selects a radio as the user would: its click handling runs.
void Choose(plat::Dialog& d, int id)
{
    if (auto* b = d.GetDlgItemAs<plat::Button>(id)) {
        // The radio is enabled for the click and then gets its former state back, so an option
        // that is disabled at the moment can still be preset. Click handling may choose further
        // radios, so calls can nest.
        const bool enabled = b->IsEnabled();
        b->Enable(true);
        b->Click();
        b->Enable(enabled);
    }
}

void EnableItem(plat::Dialog& d, int id, bool enable)
{
    if (plat::Window* w = d.GetDlgItem(id))
        w->Enable(enable);
}

void SetItemText(plat::Dialog& d, int id, const std::string& text)
{
    // Texts are UTF-8 here and UTF-16 in the controls; a control the dialog does not have is
    // passed over.
    if (plat::Window* w = d.GetDlgItem(id))
        w->SetText(plat::Utf8ToUtf16(text));
}

std::string ItemText(plat::Dialog& d, int id)
{
    const plat::Window* w = d.GetDlgItem(id);
    return w ? plat::Utf16ToUtf8(w->GetText()) : std::string();
}

void ShowPicture(plat::Dialog& d, int control, int image)
{
    // Without such an image the control keeps the picture it had.
    if (auto* pic = d.GetDlgItemAs<plat::Static>(control))
        if (const auto* bytes = plat::res::Image(image))
            pic->SetImage(*bytes);
}

// The range entry of a table kind and the defaults last offered for it.
double* EntryOf(const TypedRanges::Slot& s, bool offered = false)
{
    // The four numbers of an entry are the constant, the first value, the increment and the last
    // value. Slot {1, 2, 1} gives IsoRanges[2][1], the range for constant pressure and varying
    // temperature. Clamping keeps a choice outside the array on an edge entry instead of reading
    // past it.
    const int a = s.a, b = s.b;
    switch (s.table) {
    case 1: {
        const int c = std::clamp(a, 0, 10), v = std::clamp(b, 0, 3);
        return offered ? OfferedIsoRanges[c][v] : IsoRanges[c][v];
    }
    case 2: {
        const int t = std::clamp(a, 0, 5), v = std::clamp(b, 0, 5);
        return offered ? OfferedPureSatRanges[t][v] : PureSatRanges[t][v];
    }
    default: {
        const int t = std::clamp(a, 0, 5), v = std::clamp(b, 0, 6);
        return offered ? OfferedMixSatRanges[t][v] : MixSatRanges[t][v];
    }
    }
}

// ------------------------------------------------------------------ IsoProperty2

class RangeDialog : public plat::Dialog {
public:
    // One window serves the three choice dialogs. Before Open each of them has to set the constant
    // row, the labels, the slot through FillFor and RangeDialogMode, or the window would still
    // carry the previous table's.
    RangeDialog() : plat::Dialog(IsoProperty2) {}

    void ShowConstantRow(bool shown)
    {
        for (int id : {FirstLabel, FirstProperty, FirstUnit})
            if (plat::Window* w = GetDlgItem(id))
                w->Show(shown);
    }
    bool ConstantRowShown()
    {
        const plat::Window* w = GetDlgItem(FirstProperty);
        return w && w->IsShownFlag();
    }
    void SetRow(int k, const std::string& label, const std::string& unit)
    {
        // An empty label leaves the one in place, as for the increment row, while an empty unit
        // does clear the old one, as quality has none.
        if (!label.empty())
            SetItemText(*this, FirstLabel + k, label);
        SetItemText(*this, FirstUnit + k, unit);
    }
    // The boxes from a remembered range. What they show is remembered with
    // the value it came from: a box left as it was gives back that value
    // itself, not its rounded text, so that a range the user did not type
    // still is the one offered and follows the substance and the units.
    void Fill(const double (&range)[4], bool constantToo)
    {
        for (int k = 0; k <= 3; ++k) {
            // Forgotten first for every row: a constant box that is not filled keeps its old text,
            // and this text must not be matched with a value from an earlier table.
            m_shown[static_cast<size_t>(k)].reset();
            if (k == 0 && !constantToo)
                continue;
            const std::string text = Library::FormatNumberTrimmed(range[k], DefaultDigits);
            SetItemText(*this, FirstProperty + k, text);
            m_shown[static_cast<size_t>(k)] = Shown{text, range[k]};
        }
    }
    // The boxes for a table kind: what the user typed for this substance,
    // or typed for another where it fits this one, else this one's defaults.
    void FillFor(const TypedRanges::Slot& slot, bool constantToo)
    {
        // The slot is kept because OnOK files the typed numbers under it.
        m_slot = slot;
        m_constantShown = constantToo;
        double shown[4];
        TypedRanges::Shown(slot, EntryOf(slot), EntryOf(slot, true), shown);
        Fill(shown, constantToo);
    }
    void SetCancelCaption(const char16_t* caption)
    {
        if (plat::Window* w = GetDlgItem(plat::IDCANCEL))
            w->SetText(caption);
    }
    // Shown without a modal run, with the focus.
    void Open()
    {
        ShowModeless();
        OnActivated();
    }

    void OnActivated() override
    {
        // Without the constant row the focus goes to the first value, as a hidden box cannot take
        // typing.
        if (plat::Window* box = GetDlgItem(ConstantRowShown() ? FirstProperty : FirstProperty + 1))
            box->SetFocus();
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (id >= FirstProperty && id <= FirstProperty + 3 && code == plat::Notify::SetFocus) {
            // Runs when one of the four boxes gets the focus, so a "C" typed as the constant turns
            // into its number as soon as the user moves on to the next box. The entered box then
            // has its text selected, ready to be typed over.
            CriticalConstant();
            if (auto* e = GetDlgItemAs<plat::Edit>(id))
                e->SetSel(0, 255);
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    // A constant that begins with "C" is the critical temperature.
    void CriticalConstant()
    {
        // Leading blanks and case do not matter: "c" and " Crit" both count. The critical
        // temperature is converted to the user's unit: with a factor of 1 and an offset of 273.15,
        // 304.13 becomes 30.98.
        std::string constant = ItemText(*this, FirstProperty);
        const size_t a = constant.find_first_not_of(' ');
        if (a != std::string::npos && Ascii::Upper(constant[a]) == 'C')
            SetItemText(*this, FirstProperty,
                        Library::FormatNumberTrimmed(CritT * UnitSet[kFactorT] - UnitSet[kOffsetT], DefaultDigits));
    }

    void OnOK() override
    {
        // OK can come while the focus is still in the constant box, so a "C" is replaced here as
        // well, before the boxes are checked as numbers.
        CriticalConstant();
        if (!NumberBoxes::Check(*this, {{FirstProperty, Label(0)}, {FirstProperty + 1, Label(1)},
                                        {FirstProperty + 3, Label(3)}, {FirstProperty + 2, Label(2)}}))
            return;
        double values[4];
        for (int k = 0; k <= 3; ++k) {
            const std::string text = ItemText(*this, FirstProperty + k);
            const auto& shown = m_shown[static_cast<size_t>(k)];
            // Texts are compared, not keystrokes: a number changed and then typed back the same
            // also counts as untouched and gives the full value.
            values[k] = shown && shown->text == text ? shown->value : Library::ParseNumber(text);
        }
        // Nothing has been stored up to here, so a refused entry leaves the ranges and the dialog
        // as they were.
        if (!StepAccepted(values[1], values[2], values[3]))
            return;
        // What is stored now is what the boxes show at the next opening.
        for (int k = 0; k <= 3; ++k)
            if (m_shown[static_cast<size_t>(k)])
                m_shown[static_cast<size_t>(k)] = Shown{ItemText(*this, FirstProperty + k), values[k]};
        // What was typed is kept for this substance (a hidden constant box
        // holds nothing typed).
        if (m_slot.table != 0) {
            // For a hidden constant the offered value stands in as typed, so the two do not differ
            // there and no constant passes for the user's own.
            const double* offered = EntryOf(m_slot, true);
            double typed[4];
            std::copy(values, values + 4, typed);
            if (!m_constantShown)
                typed[0] = offered[0];
            TypedRanges::Remember(m_slot, typed, offered);
        }
        // The dialog is hidden before the generator starts, unless the user wants it left open for
        // another table.
        const bool leaveActive = Checked(LeaveActive);
        if (!leaveActive)
            Hide();
        // Holds for this one run: the generator finds the flag set, and it is cleared at the end
        // so that later tables do not inherit it.
        AddToCurrentTable = Checked(AddTableBox) ? 1 : 0;
        // Copies the four values in the order constant, first, increment, last, by which the range
        // arrays are laid out.
        auto store = [&values](double (&range)[4]) { std::copy(values, values + 4, range); };
        if (RangeDialogMode == 1) {
            store(IsoRanges[std::clamp<int>(IsoConstant, 0, 10)][std::clamp<int>(IsoVary, 0, 3)]);
            PropertyCode::RunTableGenerator(PropertyCode::CalcIsopropertyTable);
        } else if (ComponentCount > 1 || (PseudoPureSubstance != 0 && PureSatType == 1)) {
            // A pseudo-pure fluid on saturation type 1 is run by the mixture generator, which goes
            // by the mixture choices. So its pure type and variable are copied there and the range
            // is stored twice: with type 1 and variable 2 it goes to PureSatRanges[1][2] and to
            // MixSatRanges[1][2].
            if (PseudoPureSubstance != 0 && ComponentCount <= 1) {
                MixSatType = PureSatType;
                MixSatVary = PureSatVary;
                store(PureSatRanges[std::clamp<int>(PureSatType, 0, 5)][std::clamp<int>(PureSatVary, 0, 5)]);
            }
            store(MixSatRanges[std::clamp<int>(MixSatType, 0, 5)][std::clamp<int>(MixSatVary, 0, 6)]);
            PropertyCode::RunTableGenerator(PropertyCode::CalcMixtureSaturationTable);
        } else {
            // Reached by pure fluids, and by pseudo-pure ones on the melting and sublimation lines
            // (types 2 and 3).
            store(PureSatRanges[std::clamp<int>(PureSatType, 0, 5)][std::clamp<int>(PureSatVary, 0, 5)]);
            PropertyCode::RunTableGenerator(PropertyCode::CalcPureSaturationTable);
        }
        if (leaveActive) {
            // The focus comes back from the new table, and the button now reads Close, since the
            // table is made and there is nothing left to cancel.
            SetFocus();
            SetCancelCaption(u"&Close");
        }
        AddToCurrentTable = 0;
    }
    // Hidden and not destroyed: the same window is filled again for the next table.
    void OnCancel() override { Hide(); }

private:
    // A box's text together with the unrounded value it was made from.
    struct Shown {
        std::string text;
        double value = 0;
    };
    // By row, 0 the constant to 3 the last value; empty for a row that the last Fill left out.
    std::array<std::optional<Shown>, 4> m_shown;
    TypedRanges::Slot m_slot;
    // Whether the constant was filled in by the last FillFor; if not, OnOK does not take its box
    // for something typed.
    bool m_constantShown = true;

    // Within this class it hides the free function of the same name; a missing check box counts as
    // not checked.
    bool Checked(int id)
    {
        auto* b = GetDlgItemAs<plat::Button>(id);
        return b && b->GetCheck() == plat::Button::Checked;
    }
    // A row's label as the user reads it (without its access key).
    std::string Label(int k)
    {
        // "&Initial Temperature" becomes "Initial Temperature", fit for a message.
        std::string text = ItemText(*this, FirstLabel + k);
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        return text;
    }
    // The increment must step from the first value towards the last: 0 never
    // gets there, nor a step away from it. Refused naming the box, which
    // gets the focus.
    bool StepAccepted(double first, double step, double last)
    {
        // From 300 to 200 a step of 10 gives (200 - 300) * 10 = -1000 and is refused, while -10
        // gives 1000 and passes. With equal first and last values the product is 0, so any step
        // but 0 is accepted.
        std::string said;
        if (step == 0)
            said = Format(Message(TableText::ZeroIncrement), Label(2));
        else if ((last - first) * step < 0)
            said = Format(Format(Message(TableText::IncrementAway), Label(2), Label(1)), Label(3));
        if (said.empty())
            return true;
        // Without the increment box there is nothing to give the focus to, so the reason is shown
        // as a plain note.
        if (plat::Window* box = GetDlgItem(FirstProperty + 2))
            return NumberBoxes::Refuse(*box, said);
        ShowNote(said);
        return false;
    }
};

RangeDialog& Range()
{
    // Made and loaded at the first use and kept until the program ends; the choice dialogs depend
    // on getting the same window each time.
    static RangeDialog* dialog = new RangeDialog;
    if (!dialog->IsLoaded())
        dialog->Load(nullptr);
    return *dialog;
}

// The range rows of the saturation tables by their variable (1 T, 2 p,
// 3 quality at T, 4 quality at p).
void SaturationRows(RangeDialog& r, int vary)
{
    // Variables 1 and 2 are also the places of temperature and pressure in UnitLabels. Their
    // constant row is hidden by the callers, so row 0 is not labelled for them.
    switch (vary) {
    case 1:
    case 2: {
        const std::string name = vary == 1 ? "Temperature" : "Pressure";
        r.SetRow(1, "&Initial " + name, UnitLabels[static_cast<size_t>(vary)]);
        r.SetRow(2, "", UnitLabels[static_cast<size_t>(vary)]);
        r.SetRow(3, "&Final " + name, UnitLabels[static_cast<size_t>(vary)]);
        break;
    }
    default:
        // For a quality table the constant is the temperature (variable 3, unit 1) or the pressure
        // (variable 4, unit 2); quality itself has no unit, so the old units are cleared.
        r.SetRow(0, vary == 3 ? "&Temperature" : "&Pressure", UnitLabels[vary == 3 ? 1 : 2]);
        r.SetRow(1, "&Initial Quality", "");
        r.SetRow(2, "", "");
        r.SetRow(3, "&Final Quality", "");
        break;
    }
}

// ------------------------------------------------------------------ IsoProperty1

class IsoChoiceDialog : public plat::Dialog {
public:
    // Keeps the constant and the varying property apart: a table cannot hold and step the same
    // quantity. Either radio group moves the other one away from a clash.
    IsoChoiceDialog() : plat::Dialog(IsoProperty1) {}

    // The range dialog may still read Close from a table made with it left open.
    void OnActivated() override { Range().SetCancelCaption(u"&Cancel"); }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (code == plat::Notify::Clicked && id >= FirstConstant && id < FirstConstant + 6) {
            ConstantClicked(id - FirstConstant);
            return true;
        }
        if (code == plat::Notify::Clicked && id >= FirstVary && id < FirstVary + 3) {
            // ConstantClicked disables the varying option that matches the constant, so this clash
            // arises through Choose, which can click a disabled radio. Varying temperature at
            // constant temperature moves the constant to pressure, and the other way round.
            const int i = id - FirstVary, constant = Checked(*this, FirstConstant, 6);
            if (i == 0 && constant == 0)
                Choose(*this, FirstConstant + 1);
            else if (i == 1 && constant == 1)
                Choose(*this, FirstConstant);
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    void ConstantClicked(int i)
    {
        // Everything is enabled first to undo the previous constant. Then a clashing choice is
        // moved and the matching option disabled: density constant (2) with density varying (2)
        // moves to temperature and disables option 2.
        for (int k = 0; k < 3; ++k)
            EnableItem(*this, FirstVary + k, true);
        const int vary = Checked(*this, FirstVary, 3);
        if (i == 0 && vary == 0)
            Choose(*this, FirstVary + 1);
        else if (i == 1 && vary == 1)
            Choose(*this, FirstVary);
        else if ((i == 2 || i == 3) && vary == 2)
            Choose(*this, FirstVary);
        // Volume (3) disables density just as density (2) does, one being the reciprocal of the
        // other. Enthalpy and entropy give -1, and the three options stay enabled.
        const int disabled = i == 0 ? 0 : i == 1 ? 1 : (i == 2 || i == 3) ? 2 : -1;
        if (disabled >= 0)
            EnableItem(*this, FirstVary + disabled, false);
    }

    void OnOK() override
    {
        // Stored from 1 up; with no radio checked, Checked gives -1 and the first option is taken.
        IsoConstant = static_cast<int16_t>(1 + std::max(0, Checked(*this, FirstConstant, 6)));
        IsoVary = static_cast<int16_t>(1 + std::max(0, Checked(*this, FirstVary, 3)));
        EndDialog(plat::IDOK);
        RangeDialog& r = Range();
        r.ShowConstantRow(true);
        static const char* const kLabels[] = {"", "&Temperature", "&Pressure", "&Density", "&Volume", "Ent&halpy",
                                              "E&ntropy"};
        // Places in UnitLabels by constant. They part from the constant's own number at enthalpy:
        // constant 5 takes unit 6 and constant 6 takes unit 7.
        static const int kUnitSlots[] = {0, 1, 2, 3, 4, 6, 7};
        r.SetRow(0, kLabels[IsoConstant], UnitLabels[static_cast<size_t>(kUnitSlots[IsoConstant])]);
        static const char* const kNames[] = {"", "Temperature", "Pressure", "Density"};
        // Temperature, pressure and density are 1 to 3 in both lists, so the varying property
        // needs no such table.
        const std::string unit = UnitLabels[static_cast<size_t>(IsoVary)];
        r.SetRow(1, std::string("&Initial ") + kNames[IsoVary], unit);
        r.SetRow(2, "", unit);
        r.SetRow(3, std::string("&Final ") + kNames[IsoVary], unit);
        r.FillFor({1, IsoConstant, IsoVary}, true);
        r.SetCancelCaption(u"&Cancel");
        RangeDialogMode = 1;
        r.Open();
    }
};

// ------------------------------------------------------------------ SatPureTable

class SatPureDialog : public plat::Dialog {
public:
    SatPureDialog() : plat::Dialog(SatPureTable) {}

    void OnActivated() override
    {
        // Both solid lines are enabled before they are tried, as an earlier substance may have
        // left them disabled.
        EnableItem(*this, FirstPureType + 1, true);
        EnableItem(*this, FirstPureType + 2, true);
        std::array<double, MaxComponents> z = BulkComposition;
        px_int ierr = 0;
        PxText herr(255);
        // The melting line is tried at a temperature of 300. The pressure starts at 0, so a call
        // that leaves it alone reads as no melting line, just as an error does. StateT and StateP
        // are overwritten by this, and nothing here puts them back.
        StateT = 300;
        StateP = 0;
        PX_CALL(PxMeltingPressure, &StateT, z.data(), &StateP, &ierr, herr.Buffer(), herr.Length());
        if (StateP == 0 || ierr != 0)
            Unavailable(2);
        // Must come before the next trial, which takes a temperature 1 below the lower limit to
        // look for a sublimation line.
        PropertyCode::GetLimits();
        double T = LimitTmin - 1, p = 0;
        ierr = 0;
        PX_CALL(PxSublimationPressure, &T, z.data(), &p, &ierr, herr.Buffer(), herr.Length());
        if (p == 0 || ierr != 0)
            Unavailable(3);
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (code == plat::Notify::Clicked && id >= FirstPureType && id < FirstPureType + 3) {
            // Quality tables exist for the first type only; with a quality selected (2 or 3), the
            // choice goes back to temperature on the melting and sublimation lines.
            const int i = id - FirstPureType;
            ShowPicture(*this, PurePicture, FirstPurePicture + i);
            EnableItem(*this, FirstPureVary + 2, i == 0);
            EnableItem(*this, FirstPureVary + 3, i == 0);
            if (i != 0 && Checked(*this, FirstPureVary, 4) >= 2)
                Choose(*this, FirstPureVary);
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    void OnOK() override
    {
        PureSatType = static_cast<int16_t>(1 + std::max(0, Checked(*this, FirstPureType, 3)));
        PureSatVary = static_cast<int16_t>(1 + std::max(0, Checked(*this, FirstPureVary, 4)));
        EndDialog(plat::IDOK);
        RangeDialog& r = Range();
        // Variables 3 and 4 step the quality at a constant temperature or pressure. FillFor gets
        // the same condition, so that a hidden constant is not taken as typed.
        r.ShowConstantRow(PureSatVary >= 3);
        SaturationRows(r, PureSatVary);
        r.FillFor({2, PureSatType, PureSatVary}, PureSatVary >= 3);
        RangeDialogMode = 2;
        r.Open();
    }

private:
    // A solid line the fluid has no equation for: its option is disabled.
    void Unavailable(int type)
    {
        // Types count from 1 and radios from 0: type 3 disables FirstPureType + 2. If it was the
        // remembered choice, the first type is clicked in its place, which also brings back the
        // picture and the quality options.
        EnableItem(*this, FirstPureType + type - 1, false);
        if (PureSatType == type) {
            PureSatType = 1;
            Choose(*this, FirstPureType);
        }
    }
};

// ------------------------------------------------------------------ SatMixTable

class SatMixDialog : public plat::Dialog {
public:
    SatMixDialog() : plat::Dialog(SatMixTable) {}

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (code == plat::Notify::Clicked && id >= FirstMixType && id < FirstMixType + 3) {
            // As for pure fluids, quality goes with the first type only. The variables at 4 and 5
            // are open to the three types and stay selected.
            const int i = id - FirstMixType;
            EnableItem(*this, FirstMixVary + 2, i == 0);
            EnableItem(*this, FirstMixVary + 3, i == 0);
            const int vary = Checked(*this, FirstMixVary, 6);
            if (i != 0 && (vary == 2 || vary == 3))
                Choose(*this, FirstMixVary);
            // Comes after a possible move of the variable, so that the picture fits the pair
            // finally selected.
            SetPicture();
            return true;
        }
        if (code == plat::Notify::Clicked && id >= FirstMixVary && id < FirstMixVary + 6) {
            SetPicture();
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    void SetPicture()
    {
        // An index of -1 (no such pair, or a group with nothing checked) leaves the last picture
        // and its number in place.
        const int index = MixturePictureIndex(Checked(*this, FirstMixType, 3), Checked(*this, FirstMixVary, 6));
        if (index >= 0) {
            ShowPicture(*this, MixPicture, FirstMixPicture + index);
            shownPicture = index;
        }
    }
    // -1 until a picture has been chosen for the first time.
    int shownPicture = -1;

    void OnOK() override
    {
        MixSatType = static_cast<int16_t>(1 + std::max(0, Checked(*this, FirstMixType, 3)));
        MixSatVary = static_cast<int16_t>(1 + std::max(0, Checked(*this, FirstMixVary, 6)));
        EndDialog(plat::IDOK);
        RangeDialog& r = Range();
        r.ShowConstantRow(MixSatVary >= 3);
        // Variables 5 and 6 have no rows to label, as they do not open the range dialog.
        if (MixSatVary <= 4)
            SaturationRows(r, MixSatVary);
        r.FillFor({3, MixSatType, MixSatVary}, true);
        RangeDialogMode = 2;
        if (MixSatVary >= 5) {
            if (g_compositionTableStep)
                g_compositionTableStep();
            else
                PropertyCode::RunTableGenerator(PropertyCode::CalcMixtureSaturationTable);
        } else {
            r.Open();
        }
    }
};

template <class D>
D& Loaded()
{
    // One instance for each dialog class, shared by the window functions below and the commands;
    // that is how presets made before ShowModal reach the dialog shown.
    static D* dialog = new D;
    if (!dialog->IsLoaded())
        dialog->Load(nullptr);
    return *dialog;
}

// The common start of the Calculate commands; false without a substance.
bool CommonStart()
{
    if (ComponentCount == 0) {
        PrintNoFluid();
        return false;
    }
    // The count is tested once more after this call, so a command goes on only with a substance in
    // place.
    PropertyCode::UseCurrentSubstance();
    return ComponentCount != 0;
}

} // namespace

plat::Dialog& IsoProperty1Window() { return Loaded<IsoChoiceDialog>(); }
plat::Dialog& IsoProperty2Window() { return Range(); }
plat::Dialog& SatPureTableWindow() { return Loaded<SatPureDialog>(); }
plat::Dialog& SatMixTableWindow() { return Loaded<SatMixDialog>(); }

int MixturePictureIndex(int basis, int variable)
{
    // Rows are the types and columns the variables, both from 0; -1 marks the quality tables the
    // other types lack. Type 1 with variable 4 gives picture 8.
    static const int kIndex[3][6] = {{0, 1, 2, 3, 4, 5}, {6, 7, -1, -1, 8, 9}, {10, 11, -1, -1, 12, 13}};
    if (basis < 0 || basis > 2 || variable < 0 || variable > 5)
        return -1;
    return kIndex[basis][variable];
}

int ShownMixturePicture() { return Loaded<SatMixDialog>().shownPicture; }

void SetCompositionTableStep(std::function<void()> step) { g_compositionTableStep = std::move(step); }

void ShowIsopropertyTables()
{
    if (!CommonStart())
        return;
    plat::Dialog& d = IsoProperty1Window();
    // The constant is chosen last, since its click handling settles which varying options are
    // enabled; Choose has by then put back the state of the varying radio. Clamping turns a stored
    // 0 into the first option.
    Choose(d, FirstVary + std::clamp<int>(IsoVary, 1, 3) - 1);
    Choose(d, FirstConstant + std::clamp<int>(IsoConstant, 1, 6) - 1);
    d.ShowModal();
}

void ShowSaturationTables()
{
    if (!CommonStart())
        return;
    // A pseudo-pure fluid has one component and so gets the pure dialog, even where the mixture
    // generator makes its table.
    if (ComponentCount > 1) {
        plat::Dialog& d = SatMixTableWindow();
        // The type goes first, so that its click handling has set the quality options before the
        // variable is selected.
        Choose(d, FirstMixType + std::clamp<int>(MixSatType, 1, 3) - 1);
        Choose(d, FirstMixVary + std::clamp<int>(MixSatVary, 1, 6) - 1);
        d.ShowModal();
    } else {
        plat::Dialog& d = SatPureTableWindow();
        Choose(d, FirstPureType + std::clamp<int>(PureSatType, 1, 3) - 1);
        Choose(d, FirstPureVary + std::clamp<int>(PureSatVary, 1, 4) - 1);
        d.ShowModal();
    }
}

void RenameActiveWindow()
{
    if (WindowMenuCount == 0)
        return;
    // The tag comes as a floating-point number and is rounded: 3 is table 3, -2 is plot 2, and 0
    // means no window to rename.
    const int n = static_cast<int>(std::lround(PropertyCode::ActiveWindowTag()));
    if (n == 0)
        return;
    TaggedChild* window = nullptr;
    if (n > 0)
        window = TableWindow(n);
    else
        window = PlotLink::Window(-n);
    if (!window)
        return;
    std::string title = plat::Utf16ToUtf8(window->Caption());
    if (!ShowRetitle(title, title))
        return;
    // The caption is held by the window and again by its list entry; both have to change before
    // UpdateMenus, or the two would differ.
    window->SetCaption(plat::Utf8ToUtf16(title));
    // (every entry of the list, the last one too)
    for (WindowListEntry& e : WindowList)
        if (e.tag == n)
            e.caption = title;
    GeneralCode::UpdateMenus();
}

void VaryingCompositionTable()
{
    // When the question about the compositions is answered with false, no table is made.
    if (AskVaryingComposition())
        PropertyCode::RunTableGenerator(PropertyCode::CalcMixtureSaturationTable);
}

void RegisterTableDialogCommands()
{
    MainWindowPlacement::SetCommand(MenuId::CalculateIsopropertyTables, [] { ShowIsopropertyTables(); });
    MainWindowPlacement::SetCommand(MenuId::CalculateSaturationTables, [] { ShowSaturationTables(); });
    MainWindowPlacement::SetCommand(MenuId::WindowRetitle, [] { RenameActiveWindow(); });
    // From here on mixture variables 5 and 6 ask for the compositions before the generator runs.
    SetCompositionTableStep(VaryingCompositionTable);
}

} // namespace praxol
