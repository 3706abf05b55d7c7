// The Options menu's dialogs: Select Units, Select Reference State and
// Preferences.
#include "calculator/program/OptionsDialogs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "calculator/plots/Graphics.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/MainWindowPlacement.h"
#include "calculator/shell/MenuIds.h"
#include "calculator/shell/NumberBoxes.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/Preferences.h"
#include "calculator/shell/Help.h"
#include "calculator/program/Session.h"
#include "calculator/shell/State.h"
#include "calculator/shell/UnitsScreen.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/PxEntries.h"
#include "calculator/substance/UnitPresets.h"
#include "calculator/tables/TableModel.h"
#include "platform/os/Text.h"
#include "platform/text/NumberText.h"
#include "platform/window/Controls.h"
#include "platform/window/Dialog.h"

namespace praxol {

namespace options_dialogs {

using namespace OptionsIds;
// Runs the three Options dialogs as forms that are created on first use, kept while closed and
// shown modally from the menu commands. Each form's OnActivated copies the global settings into
// its controls, and its OnOK checks the typed numbers, writes the globals back and has the
// calculator apply them. Cancel closes without storing the controls, though two buttons in
// Preferences change globals as soon as they are pressed. The forms reach their controls through
// the shared Controls helper, which addresses them by id. Groups of ids must be consecutive,
// because loops and array indexes are computed from the first id of a group.
constexpr int kOk = 1, kCancel = 2;

// The table frame is the parent that Loaded passes to each form's Load.
plat::Window* MainWindow()
{
    return TableFrame();
}

// Helpers over a dialog's controls.
struct Controls {
    // A reference, not a copy: each form holds a Controls bound to itself, so the helper lives
    // exactly as long as its dialog.
    plat::Dialog& d;
    // An id without a control reads as an empty string, so callers can't tell a missing control
    // from an empty one.
    std::string Text(int id) const
    {
        const plat::Window* w = d.GetDlgItem(id);
        return w ? plat::Utf16ToUtf8(w->GetText()) : std::string();
    }
    void SetText(int id, const std::string& text) const
    {
        if (plat::Window* w = d.GetDlgItem(id))
            w->SetText(plat::Utf8ToUtf16(text));
    }
    // False for a missing control or one that isn't a button, and for a check state other than
    // Checked.
    bool Checked(int id) const
    {
        const auto* b = d.GetDlgItemAs<plat::Button>(id);
        return b && b->GetCheck() == plat::Button::Checked;
    }
    void Check(int id, bool on) const
    {
        if (auto* b = d.GetDlgItemAs<plat::Button>(id))
            b->SetCheck(on ? plat::Button::Checked : plat::Button::Unchecked);
    }
    // Selects option `index` of a group of radio buttons first..first+count-1.
    void Option(int first, int count, int index) const
    {
        // Every button of the group is written, so the old choice is cleared too. With count 2 and
        // index 1 the first button ends unchecked and the second checked.
        for (int k = 0; k < count; ++k)
            Check(first + k, k == index);
    }
    // Returns the offset of the first checked button, not its id. A group with nothing checked
    // counts as option 0.
    int Selected(int first, int count) const
    {
        for (int k = 0; k < count; ++k)
            if (Checked(first + k))
                return k;
        return 0;
    }
    void Enable(int id, bool on) const
    {
        if (plat::Window* w = d.GetDlgItem(id))
            w->Enable(on);
    }
    // May return null, so callers test the pointer before they use it.
    plat::ComboBox* Combo(int id) const { return d.GetDlgItemAs<plat::ComboBox>(id); }
    // Reads the text of the selected list entry. With no selection the index is negative and the
    // result is an empty string, which OnOK in UnitsForm would store as the unit name.
    std::string ComboText(int id) const
    {
        const plat::ComboBox* c = Combo(id);
        return c && c->GetCurSel() >= 0 ? plat::Utf16ToUtf8(c->GetLBText(c->GetCurSel())) : std::string();
    }
    // Text made up of spaces alone counts as blank, as does a missing control. UnitSelected and
    // ElevationDone use this to leave an unfilled number box alone.
    bool Blank(int id) const { return Text(id).find_first_not_of(' ') == std::string::npos; }
};

// The integer of a typed text, halves to even.
int RoundedInt(const std::string& text) { return static_cast<int>(std::nearbyint(Library::ParseNumber(text))); }

// ---------------------------------------------------------------- units

class UnitsForm : public plat::Dialog, public UnitsScreen {
public:
    UnitsForm() : plat::Dialog(OptionsIds::Units) {}
    // Unregisters only if this form is still the current screen, so a screen registered later
    // isn't dropped. Without this the registry would keep a pointer to a destroyed form.
    ~UnitsForm() override
    {
        if (UnitsScreen::Current() == this)
            UnitsScreen::Register(nullptr);
    }
    Controls c{*this};

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        // Registration comes before FillUnitBoxes so that a current screen exists when the boxes
        // are filled through the UnitsScreen overrides below.
        UnitsScreen::Register(this);
        PropertyCode::FillUnitBoxes();
        return false;
    }
    // UnitsScreen
    void SetUnitLabel(int index, const std::string& caption) override { c.SetText(UnitLabel0 + index, caption); }
    void ClearUnitBox(int index) override
    {
        if (auto* box = c.Combo(UnitBox0 + index))
            box->ResetContent();
    }
    void AddUnitBoxItem(int index, const std::string& text) override
    {
        if (auto* box = c.Combo(UnitBox0 + index))
            box->AddString(plat::Utf8ToUtf16(text));
    }
    // The result tells the caller whether the list holds this exact text. On a miss, -1 is passed
    // on as the selection and false is returned, and callers then skip UnitSelected so that the
    // dependent boxes don't follow a unit that wasn't found.
    bool SelectUnitBoxText(int index, const std::string& text) override
    {
        auto* box = c.Combo(UnitBox0 + index);
        if (!box)
            return false;
        const int at = box->FindStringExact(-1, plat::Utf8ToUtf16(text));
        box->SetCurSel(at);
        return at >= 0;
    }

    // Loads the controls from the globals. The order matters: the gauge boxes are set before
    // GaugeRules reads them, and the unit loop sets the BPunits and ELunits labels before the
    // elevation below is converted to the unit shown in ELunits.
    void OnActivated() override
    {
        c.Option(MassOption, 2, MassBasis == 1 ? 0 : 1);
        c.Option(CompMassOption, 2, CompositionMassBasis == 1 ? 0 : 1);
        c.Check(GaugeBox, GaugePressure != 0);
        c.Check(GaugeOptionBP, GaugeReference == 0);
        c.Check(GaugeOptionEL, GaugeReference != 0);
        // Which Btu and calorie the energy units mean (the headings say "Btu").
        c.SetText(BtuNote, SteamBtuCal != 0 ? "Btu and cal are the steam tables' (IT) units: 1 cal = 4.1868 J."
                                            : "Btu and cal are the thermochemical units: 1 cal = 4.184 J (the steam "
                                              "tables' IT units: Options > Preferences).");
        GaugeRules();
        // Dimensions count from 1 and boxes from 0, so dimension i belongs to box i - 1. A
        // dimension with no stored name keeps its box as it is.
        for (int i = 1; i <= UnitDimensions; ++i) {
            std::string unit = CurrentUnitNames[static_cast<size_t>(i)];
            if (unit.empty())
                continue;
            // Dimension 2 is the pressure. Its stored name goes through AbsoluteUnitName before
            // the search, as do the preset names in SetSystem.
            if (i == 2)
                unit = Library::AbsoluteUnitName(unit);
            if (SelectUnitBoxText(i - 1, unit))
                UnitSelected(i - 1);
        }
        // The stored barometric pressure is in kPa and the stored elevation in m, whatever units
        // are shown. Zero is treated as not set and writes nothing to the box.
        if (BarometricPressure != 0)
            c.SetText(BPbox, Library::FormatNumberTrimmed(
                                 GeneralCode::ConvertUnit(BarometricPressure, "P", "kPa",
                                                          Library::AbsoluteUnitName(CurrentUnitNames[2])),
                                 static_cast<int16_t>(DefaultDigits + 2)));
        if (Elevation != 0)
            c.SetText(ELbox, Library::FormatNumberTrimmed(GeneralCode::ConvertUnit(Elevation, "L", "m", c.Text(ELunits)),
                                                          static_cast<int16_t>(DefaultDigits + 2)));
        if (plat::Window* ok = GetDlgItem(kOk))
            ok->SetFocus();
    }

    // Derives which gauge controls are usable from the check states alone, so it can be called
    // after any change. With gauge pressure off, both options, both number boxes and both unit
    // labels are disabled. With it on and the elevation chosen, ELbox and ELunits are enabled
    // while BPbox and BPunits are disabled.
    void GaugeRules()
    {
        const bool on = c.Checked(GaugeBox);
        const bool elevation = c.Checked(GaugeOptionEL);
        c.Enable(GaugeOptionBP, on);
        c.Enable(GaugeOptionEL, on);
        c.Enable(BPunits, on);
        c.Enable(ELunits, on);
        c.Enable(BPbox, on && !elevation);
        c.Enable(ELbox, on && elevation);
        if (on) {
            // Narrows the two unit labels, which were both enabled above, to the one beside the
            // active number box.
            c.Enable(BPunits, !elevation);
            c.Enable(ELunits, elevation);
        }
    }

    // A unit box changed: the pressure and the elevation follow their units.
    void UnitSelected(int index)
    {
        const int16_t digits = static_cast<int16_t>(DefaultDigits + 2);
        if (index == 1) {
            const std::string unit = Library::AbsoluteUnitName(c.ComboText(UnitBox0 + 1));
            // The label still holds the old unit here, and the conversion needs it as its source,
            // so the label is changed only afterwards. For example, 101.325 with the label kPa and
            // bar newly chosen becomes 1.01325, and then the label reads bar.
            if (!c.Blank(BPbox))
                c.SetText(BPbox, Library::FormatNumberTrimmed(
                                     GeneralCode::ConvertUnit(Library::ParseNumber(c.Text(BPbox)), "P",
                                                              c.Text(BPunits), unit),
                                     digits));
            c.SetText(BPunits, unit);
        } else if (index == 2) {
            const std::string volume = c.ComboText(UnitBox0 + 2);
            // The elevation has no unit list of its own, so its unit is taken from the start of
            // the volume unit's name. A name starting with "m", "cm", "dm" or "L" gives m and
            // anything else gives ft, so "ft^3/lbm" leads to ft.
            const bool metric = volume.rfind("m", 0) == 0 || volume.rfind("cm", 0) == 0 ||
                                volume.rfind("dm", 0) == 0 || volume.rfind("L", 0) == 0;
            const std::string length = metric ? "m" : "ft";
            // As with the pressure, the typed elevation is converted from the old label's unit
            // before the label is replaced.
            if (!c.Blank(ELbox))
                c.SetText(ELbox, Library::FormatNumberTrimmed(
                                     GeneralCode::ConvertUnit(Library::ParseNumber(c.Text(ELbox)), "L",
                                                              c.Text(ELunits), length),
                                     digits));
            c.SetText(ELunits, length);
        }
    }

    // The elevation gives the barometric pressure when it loses the focus.
    void ElevationDone()
    {
        // A blank elevation leaves the barometric pressure as it was typed.
        if (c.Blank(ELbox))
            return;
        // The text is read by the locale's number rules first, and ParseNumber takes over only if
        // that fails. The height is then converted to m for BarometricPressureAt, whose result is
        // treated as kPa and shown in the unit of BPunits.
        double typed = 0;
        if (!plat::ParseLocaleNumber(plat::Utf8ToUtf16(c.Text(ELbox)), typed))
            typed = Library::ParseNumber(c.Text(ELbox));
        const double h = GeneralCode::ConvertUnit(typed, "L", c.Text(ELunits), "m");
        const double p = GeneralCode::BarometricPressureAt(h);
        if (!GeneralCode::AirAtElevation(h))
            c.SetText(ELbox, "0");
        c.SetText(BPbox, Library::FormatNumberTrimmed(GeneralCode::ConvertUnit(p, "P", "kPa", c.Text(BPunits)),
                                                      DefaultDigits));
    }

    // Fills the dialog from a named preset without touching the global units, which change only
    // when OK is pressed. An unknown code gives a negative preset index and leaves the controls
    // unchanged.
    void SetSystem(const std::string& code)
    {
        const int preset = UnitPresetIndex(code);
        if (preset < 0)
            return;
        for (int i = 1; i <= UnitDimensions; ++i) {
            const std::string name =
                Library::AbsoluteUnitName(Graphics::DisplayUnitText(PresetUnitName(preset, i)));
            // UnitSelected is called directly so that the pressure and elevation boxes follow the
            // preset just as they follow a choice made in the list.
            if (SelectUnitBoxText(i - 1, name))
                UnitSelected(i - 1);
        }
        // SI2 selects the second option of both basis groups, and every other preset selects the
        // first, which OnOK stores as mass basis 1.
        const bool molar = code == "SI2";
        c.Option(MassOption, 2, molar ? 1 : 0);
        c.Option(CompMassOption, 2, molar ? 1 : 0);
        if (plat::Window* ok = GetDlgItem(kOk))
            ok->SetFocus();
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        // The order must match the button ids from ButtonSI to ButtonUnitless, since the id minus
        // ButtonSI is the index into this table.
        static const char* const kCodes[] = {"SI", "SIC", "SI2", "mks", "cgs", "Mixed", "E", "NOU"};
        if (id >= ButtonSI && id <= ButtonUnitless && code == plat::Notify::Clicked) {
            SetSystem(kCodes[id - ButtonSI]);
            return true;
        }
        if (id >= UnitBox0 && id < UnitBox0 + UnitDimensions && code == plat::Notify::SelChange) {
            UnitSelected(id - UnitBox0);
            return true;
        }
        if ((id == GaugeBox || id == GaugeOptionBP || id == GaugeOptionEL) && code == plat::Notify::Clicked) {
            // The two options are switched by hand so that exactly one is checked. A click on the
            // gauge box itself leaves the choice between them alone.
            if (id != GaugeBox) {
                c.Check(GaugeOptionBP, id == GaugeOptionBP);
                c.Check(GaugeOptionEL, id == GaugeOptionEL);
            }
            GaugeRules();
            return true;
        }
        if ((id == BPbox || id == ELbox) && code == plat::Notify::SetFocus) {
            if (auto* e = GetDlgItemAs<plat::Edit>(id))
                e->SetSel(0, -1);
            return true;
        }
        if (id == ELbox && code == plat::Notify::KillFocus) {
            ElevationDone();
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    void OnOK() override
    {
        // A failed check returns before any global is written, so the dialog stays open with the
        // old settings in force.
        if (!NumberBoxes::Check(*this, {{BPbox, "Barometric Pressure"}, {ELbox, "Elevation"}}))
            return;
        MassBasis = c.Checked(MassOption) ? 1 : 0;
        CompositionMassBasis = c.Checked(CompMassOption) ? 1 : 0;
        GaugePressure = c.Checked(GaugeBox) ? 1 : 0;
        GaugeReference = c.Checked(GaugeOptionEL) ? 1 : 0;
        // The names are stored before the pressure is converted, because that conversion reads
        // CurrentUnitNames[2] to learn which unit the typed number is in.
        for (int i = 1; i <= UnitDimensions; ++i)
            CurrentUnitNames[static_cast<size_t>(i)] = c.ComboText(UnitBox0 + i - 1);
        BarometricPressure = GeneralCode::ConvertUnit(Library::ParseNumber(c.Text(BPbox)), "P",
                                                      Library::AbsoluteUnitName(CurrentUnitNames[2]), "kPa");
        Elevation = GeneralCode::ConvertUnit(Library::ParseNumber(c.Text(ELbox)), "L", c.Text(ELunits), "m");
        // Runs once the basis, gauge and unit globals all hold their new values.
        GeneralCode::ApplyUnits();
        DiagramPresetXCode.clear();
        DiagramPresetYCode.clear();
        if (ResetBounds)
            DiagramRangesReset = 1;
        EndDialog(kOk);
    }
    void OnCancel() override { EndDialog(kCancel); }
};

// ---------------------------------------------------------------- reference state

class RefStateForm : public plat::Dialog {
public:
    RefStateForm() : plat::Dialog(OptionsIds::RefState) {}
    Controls c{*this};

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        return false;
    }

    static std::string Shown(double v) { return Library::FormatNumberTrimmed(v, DefaultDigits); }

    // Shows the stored state in display units. The molar mass is updated first because the
    // enthalpy and entropy below are divided by MassFactor.
    void OnActivated() override
    {
        c.Option(RefOption0, 5, std::clamp<int>(RefStateIndex, 0, 4));
        PropertyCode::UpdateMolarMass();
        std::string first = "Use the &default reference state";
        if (ComponentCount == 1) {
            PxText code(3, "???");
            PxText herr(255);
            px_int flag = 1, ierr = 0;
            PX_CALL(PxSetReferenceState, code.Buffer(), &flag, BulkComposition.data(), &ReferenceEnthalpy, &ReferenceEntropy,
                    &ReferenceTemperature, &ReferencePressure, &ierr, herr.Buffer(), code.Length(), herr.Length());
            const std::string named = code.Text();
            if (named != "   " && named != "???" && !named.empty())
                first += Message(DefaultStateText) + named + (named == "OTH" ? Message(OtherStateText) : "") + ")";
        }
        c.SetText(RefOption0, first);
        // A zero factor is replaced by 1 so that the divisions below stay defined. OnOK uses the
        // same rule, which keeps the two directions inverse to each other.
        const double mass = MassFactor != 0 ? MassFactor : 1;
        c.SetText(RefValue0, Shown(UnitSet[kFactorE] * RefH0 / mass));
        c.SetText(RefValue0 + 1, Shown(UnitSet[kFactorS] * RefS0 / mass));
        // The display value is factor times stored value minus offset. With factor 1.8 and offset
        // 459.67, a stored 298.15 shows as 77, and OnOK turns 77 back into 298.15.
        c.SetText(RefValue0 + 2, Shown(UnitSet[kFactorT] * RefT0 - UnitSet[kOffsetT]));
        // The sign of RefP0 isn't part of the pressure: a negative value means that the
        // saturated-liquid box is ticked. The magnitude goes into the number box and the sign into
        // the check box.
        c.SetText(RefValue0 + 3, Shown(UnitSet[kFactorP] * std::fabs(RefP0) - UnitSet[kOffsetP]));
        c.Check(SatLiqBox, RefP0 < 0);
        c.SetText(RefUnit0, UnitLabels[6]);
        c.SetText(RefUnit0 + 1, UnitLabels[7]);
        c.SetText(RefUnit0 + 2, UnitLabels[1]);
        c.SetText(RefUnit0 + 3, UnitLabels[2]);
        c.Option(RefMixture0, 2, RefForMixture ? 1 : 0);
        c.SetText(ExergyRefValue0, Shown(UnitSet[kFactorT] * DeadStateT - UnitSet[kOffsetT]));
        c.SetText(ExergyRefValue1, Shown(UnitSet[kFactorP] * DeadStateP - UnitSet[kOffsetP]));
        const int kind = std::clamp<int>(DeadStateKind, 0, 2);
        c.Check(ExergyRefOption0, kind == 0);
        c.Check(ExergyRefOption1, kind == 1);
        c.Check(ExergyRefOption2, kind == 2);
        c.Option(ExergyDefinition0, 2, ExergyDefinition ? 1 : 0);
        c.SetText(ExergyUnit0, UnitLabels[1]);
        c.SetText(ExergyUnit1, UnitLabels[2]);
        Rules();
    }

    // Derives the enabled state from the checks. The four reference values and the
    // saturated-liquid box are usable only with the fifth option, and ticking that box disables
    // the pressure value again. The last line depends on the exergy options alone.
    void Rules()
    {
        const bool values = c.Checked(RefOption0 + 4);
        for (int k = 0; k < 4; ++k)
            c.Enable(RefValue0 + k, values);
        c.Enable(SatLiqBox, values);
        if (values && c.Checked(SatLiqBox))
            c.Enable(RefValue0 + 3, false);
        c.Enable(ExergyRefValue1, c.Checked(ExergyRefOption0));
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (code == plat::Notify::SetFocus &&
            ((id >= RefValue0 && id < RefValue0 + 4) || id == ExergyRefValue0 || id == ExergyRefValue1)) {
            if (auto* e = GetDlgItemAs<plat::Edit>(id))
                e->SetSel(0, -1);
            return true;
        }
        if (code == plat::Notify::Clicked) {
            if (id >= RefOption0 && id < RefOption0 + 5) {
                // The group is set by hand before Rules reads it, since Rules looks at the fifth
                // button.
                c.Option(RefOption0, 5, id - RefOption0);
                Rules();
                return true;
            }
            if (id == SatLiqBox) {
                Rules();
                return true;
            }
            if (id == ExergyRefOption0 || id == ExergyRefOption1 || id == ExergyRefOption2) {
                c.Check(ExergyRefOption0, id == ExergyRefOption0);
                c.Check(ExergyRefOption1, id == ExergyRefOption1);
                c.Check(ExergyRefOption2, id == ExergyRefOption2);
                Rules();
                return true;
            }
            if (id == RefStateInfo) {
                ShowHelpTopic(302);
                return true;
            }
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    void OnOK() override
    {
        // A table's substance may be the active one (a row typed in an older
        // table): the new reference state belongs to the user's own.
        if (!NumberBoxes::Check(*this, {{RefValue0, "h"}, {RefValue0 + 1, "s"}, {RefValue0 + 2, "T"}, {RefValue0 + 3, "P"},
                                       {ExergyRefValue0, "To"}, {ExergyRefValue1, "Po"}}))
            return;
        GeneralCode::ResetToCurrentSubstance();
        RefStateIndex = static_cast<int16_t>(c.Selected(RefOption0, 5));
        DeadStateKind = static_cast<int16_t>(c.Checked(ExergyRefOption1) ? 1 : c.Checked(ExergyRefOption2) ? 2 : 0);
        ExergyDefinition = static_cast<int16_t>(c.Selected(ExergyDefinition0, 2));
        // The reset above may have changed the active substance, so the molar mass is updated
        // before MassFactor is read.
        PropertyCode::UpdateMolarMass();
        const double mass = MassFactor != 0 ? MassFactor : 1;
        auto number = [this](int id) { return Library::ParseNumber(c.Text(id)); };
        // Reverses the conversion in OnActivated. With a factor of 1 and a mass of 18, a typed 100
        // is stored as 1800.
        RefH0 = number(RefValue0) / UnitSet[kFactorE] * mass;
        RefS0 = number(RefValue0 + 1) / UnitSet[kFactorS] * mass;
        RefT0 = (number(RefValue0 + 2) + UnitSet[kOffsetT]) / UnitSet[kFactorT];
        RefP0 = (number(RefValue0 + 3) + UnitSet[kOffsetP]) / UnitSet[kFactorP];
        DeadStateT = (number(ExergyRefValue0) + UnitSet[kOffsetT]) / UnitSet[kFactorT];
        DeadStateP = (number(ExergyRefValue1) + UnitSet[kOffsetP]) / UnitSet[kFactorP];
        // Zero can't carry the saturated-liquid flag, because negative zero doesn't compare as
        // less than zero. It is therefore replaced by 1 before the sign is applied, and a zero
        // with the box ticked is stored as -1.
        if (RefP0 == 0)
            RefP0 = 1.0;
        if (c.Checked(SatLiqBox))
            RefP0 = -RefP0;
        // Written as a negated test so that a value that isn't a number falls back as well as zero
        // and negative ones.
        if (!(DeadStateT > 0))
            DeadStateT = 298.15;
        if (DeadStateP < 0)
            DeadStateP = 101.325;
        RefForMixture = c.Checked(RefMixture1) ? 1 : 0;
        // Blanks the code remembered from the last set-up, so it no longer names the previous
        // reference state when PrepareSubstance runs.
        LastSetUp.referenceCode = "   ";
        SuppressSetupWarning = 1;
        // With no substance loaded the new reference state is just stored.
        if (ComponentCount > 0)
            PropertyCode::PrepareSubstance();
        GeneralCode::UpdateMainCaption();
        EndDialog(kOk);
    }
    void OnCancel() override { EndDialog(kCancel); }
};

// ---------------------------------------------------------------- preferences

// The globals of the check boxes by box number (nullptr: no such box).
int16_t* PrefGlobal(int box)
{
    switch (box) {
    case 0: return &CopyHeaders;
    case 1: return &PromptSaveSession;
    case 2: return &PromptDeleteRow;
    case 3: return &ShowSatBoundaries;
    case 5: return &SteamBtuCal;
    case 6: return &IgnoreErrorMessages;
    case 8: return &ResetBounds;
    case 9: return &FlipCommas;
    case 10: return &HideBanner;
    case 12: return &IgnoreWarningMessages;
    case 13: return &Aga8Mode;
    case 14: return &PRSatPressures;
    case 15: return &PRAllCalcs;
    case 16: return &UseFullGerg;
    case 17: return &NotesButton;
    default: return nullptr;
    }
}

// The order is fixed by use: OnActivated selects a style by index, and OnOK compares the chosen
// text with entries 1 and 2, taking anything else as fixed digits.
const char* const kStyles[] = {"Fixed digits", "Fixed decimal", "Scientific notation"};

class PreferencesForm : public plat::Dialog {
public:
    PreferencesForm() : plat::Dialog(OptionsIds::Preferences) {}
    Controls c{*this};

    bool OnInitDialog() override
    {
        plat::Dialog::OnInitDialog();
        if (auto* style = c.Combo(Style)) {
            for (const char* s : kStyles)
                style->AddString(plat::Utf8ToUtf16(s));
            style->SetCurSel(0);
        }
        return false;
    }

    void OnActivated() override
    {
        // DefaultDigits holds both the style and the digit count. Values from 1 to 254 are fixed
        // digits, values from 255 up are fixed decimal and values below 1 are scientific, so 6,
        // 260 and -5 select entries 0, 1 and 2.
        if (auto* style = c.Combo(Style))
            style->SetCurSel(DefaultDigits >= 255 ? 1 : DefaultDigits < 1 ? 2 : 0);
        for (int box = 0; box <= 17; ++box)
            if (const int16_t* g = PrefGlobal(box))
                c.Check(PrefBox0 + box, *g != 0);
        c.Check(PrefBox0 + 7, PlainSymbols == 0);
        c.Check(PrefBox0 + 4, CommentColumnCount > 0);
        c.SetText(NofColumns, std::to_string(CommentColumnCount));
        c.Check(ApplyBox, false);
        // Takes the count out of the combined value: 260 & 255 gives 4 decimals, and -5 gives 5
        // digits by its absolute value.
        const int digits = DefaultDigits >= 1 ? (DefaultDigits & 255) : std::abs(DefaultDigits);
        c.SetText(DigitsBox, std::to_string(std::clamp(digits, 0, 12)));
        c.SetText(FontSizeBox, std::to_string(TableFontSize));
        std::ostringstream size;
        size << LabelFontSize;
        c.SetText(LabelSizeBox, size.str());
    }

    bool OnCommand(int id, int code, plat::Window* ctrl) override
    {
        if (id == PrefBox0 + 4 && code == plat::Notify::Clicked) {
            // Ticking the comment columns box with no positive number beside it fills in 1, so
            // OnOK finds a usable count.
            if (c.Checked(PrefBox0 + 4) && !(Library::ParseNumber(c.Text(NofColumns)) > 0))
                c.SetText(NofColumns, "1");
            return true;
        }
        if ((id == DigitsBox || id == FontSizeBox || id == LabelSizeBox || id == NofColumns) &&
            code == plat::Notify::SetFocus) {
            if (auto* e = GetDlgItemAs<plat::Edit>(id))
                e->SetSel(0, -1);
            return true;
        }
        if (id == IgnoreErrorButton && code == plat::Notify::Clicked) {
            // A second press clears the mode; the caption shows it.
            IgnoreErrors = IgnoreErrors ? 0 : 1;
            // Both flags change at once and together, without waiting for OK, so Cancel doesn't
            // undo them.
            IgnoreSetupError = IgnoreErrors;
            GeneralCode::UpdateMainCaption();
            return true;
        }
        if (id == ReRead && code == plat::Notify::Clicked) {
            GeneralCode::ResetToCurrentSubstance();
            // Clearing the remembered component count keeps the last set-up from matching the
            // loaded substance, whose files are about to be read again.
            LastSetUp.componentCount = 0;
            // The buffers start with the current names and codes and are read back after the call,
            // so whatever the library leaves in them becomes the new setting.
            PxText files(10000, FluidFileList), mixing(255, MixingParameterFile), reference(3, ReferenceCode);
            PxText herr(255);
            px_int count = 0, ierr = 0;
            PX_CALL(PxSetup, &count, files.Buffer(), mixing.Buffer(), reference.Buffer(), &ierr, herr.Buffer(),
                    files.Length(), mixing.Length(), reference.Length(), herr.Length());
            FluidFileList = files.Text();
            MixingParameterFile = mixing.Text();
            ReferenceCode = reference.Text();
            LibErrorNumber = ierr;
            LibErrorText = herr.Text();
            if (ComponentCount > 0)
                PropertyCode::PrepareSubstance();
            // Closes the dialog without going through OnOK, so other edits made in it aren't
            // stored.
            EndDialog(kOk);
            return true;
        }
        return plat::Dialog::OnCommand(id, code, ctrl);
    }

    void OnOK() override
    {
        // (the number of comment columns counts only when they are asked for)
        if ((c.Checked(PrefBox0 + 4) && !NumberBoxes::Check(*this, {{NofColumns, "Number of columns"}})) ||
            !NumberBoxes::Check(*this, {{DigitsBox, "Number of digits"}, {FontSizeBox, "Table font size"},
                                        {LabelSizeBox, "Label font size"}}))
            return;
        auto box = [this](int k) { return static_cast<int16_t>(c.Checked(PrefBox0 + k) ? 1 : 0); };
        // A model switch sets the user's own substance up again, never a
        // table's that a row or a read left active.
        if (box(16) != UseFullGerg || (box(16) == 0 && box(13) != Aga8Mode))
            GeneralCode::ResetToCurrentSubstance();
        CopyHeaders = box(0);
        PromptSaveSession = box(1);
        PromptDeleteRow = box(2);
        ShowSatBoundaries = box(3);
        // Stays 0 unless box 4 is ticked; otherwise the typed number is rounded and held between 1
        // and 10.
        CommentColumnCount = 0;
        if (box(4))
            CommentColumnCount = static_cast<int16_t>(std::clamp(RoundedInt(c.Text(NofColumns)), 1, 10));
        // Selects the properties of the first CommentColumnCount columns and clears the rest, so a
        // count of 3 turns columns 1 to 3 on and later ones off. Codes outside 1 to
        // MaxPropertyCodes are skipped, which keeps the index inside PropertySelected.
        for (int k = 1; k <= CommentColumns; ++k)
            if (const int16_t code = CommentColumnCode[static_cast<size_t>(k)]; code > 0 && code <= MaxPropertyCodes)
                PropertySelected[static_cast<size_t>(code)] = k <= CommentColumnCount ? 1 : 0;
        SteamBtuCal = box(5);
        IgnoreErrorMessages = box(6);
        // The box has the opposite sense to the flag: ticked stores 0 and unticked stores 1.
        PlainSymbols = static_cast<int16_t>(1 - box(7));
        ResetBounds = box(8);
        FlipCommas = box(9);
        HideBanner = box(10);
        IgnoreWarningMessages = box(12);
        PRSatPressures = box(14);
        PRAllCalcs = box(15);
        NotesButton = box(17);
        // Only a real change clears the last set-up and the model choices, so pressing OK with the
        // same setting doesn't trigger this set-up again.
        if (box(16) != UseFullGerg) {
            UseFullGerg = box(16);
            LastSetUp.componentCount = 0;
            GeneralCode::ClearModelChoices();
            if (ComponentCount > 0)
                PropertyCode::PrepareSubstance();
        }
        // The full GERG setting wins over AGA8. With both boxes ticked, aga8 becomes 0 and the box
        // is cleared to show it. UseFullGerg must therefore be stored before this point.
        int16_t aga8 = box(13);
        if (UseFullGerg)
            aga8 = 0;
        c.Check(PrefBox0 + 13, aga8 != 0);
        if (aga8 != Aga8Mode) {
            Aga8Mode = aga8;
            if (ComponentCount > 0)
                PropertyCode::PrepareSubstance();
            if (Aga8Mode)
                GeneralCode::ShowAga8Notice();
        }
        // AGA8 mode also overrides the PRAllCalcs value stored from box 15 above. It has to come
        // before SendCubicMode, so that the mode is sent after the flags are settled.
        if (Aga8Mode)
            PRAllCalcs = 0;
        PropertyCode::SendCubicMode();
        GeneralCode::WriteStartPrefs();
        PropertyCode::FillUnitBoxes();
        GeneralCode::ApplyUnits();
        int digits = RoundedInt(c.Text(DigitsBox));
        // Clamping before the cast keeps a large typed number from wrapping in 16 bits to a value
        // that looks valid. The range test below then replaces anything outside 1 to 50 with 7.
        TableFontSize = static_cast<int16_t>(std::clamp(RoundedInt(c.Text(FontSizeBox)), -30000, 30000));
        LabelFontSize = static_cast<float>(Library::ParseNumber(c.Text(LabelSizeBox)));
        if (TableFontSize < 1 || TableFontSize > 50)
            TableFontSize = 7;
        if (!(LabelFontSize > 0) || LabelFontSize > 100)
            LabelFontSize = 6;
        // At most 16 digits keeps the fixed-decimal code between 256 and 272, where its low byte
        // is still the digit count.
        digits = std::clamp(digits, 0, 16);
        const std::string style = c.ComboText(Style);
        // Builds the value that OnActivated takes apart: 4 digits become 260 as fixed decimal, -4
        // as scientific and 4 as fixed digits. Zero digits become -1 or 1 in the last two styles,
        // because 0 would read back as scientific.
        if (style == kStyles[1])
            DefaultDigits = static_cast<int16_t>(256 + digits);
        else if (style == kStyles[2])
            DefaultDigits = static_cast<int16_t>(digits == 0 ? -1 : -digits);
        else
            DefaultDigits = static_cast<int16_t>(digits == 0 ? 1 : digits);
        EndDialog(kOk);
        // Runs after DefaultDigits has its new value, which ApplyFormatToTables writes into the
        // tables.
        if (c.Checked(ApplyBox))
            ApplyFormatToTables();
        // Gives the new font size to the tables that are in use and whose windows exist, setting
        // it on both the window and its grid.
        if (c.Checked(FontApplyBox))
            for (int t = 1; t <= std::min<int>(TableSlotCount, MaxTables); ++t)
                if (PropertyGrid* w = TableWindow(t); w && Tables[static_cast<size_t>(t)].inUse && w->IsCreated()) {
                    plat::Font font = plat::Font::DialogFont();
                    font.m_points = TableFontSize;
                    w->SetFont(font);
                    w->grid.SetFont(font);
                }
        GeneralCode::UpdateMainCaption();
    }
    void OnCancel() override { EndDialog(kCancel); }

    // Rewrites the shown cells from the numbers kept in grid2 rather than from the visible text,
    // so digits lost to an earlier, shorter format come back.
    static void ApplyFormatToTables()
    {
        // CurrentTable is pointed at each table while its cells are formatted and put back at the
        // end, so the user's active table doesn't change.
        const int16_t kept = CurrentTable;
        for (int t = 1; t <= std::min<int>(TableSlotCount, MaxTables); ++t) {
            PropertyGrid* w = TableWindow(t);
            if (!w || !Tables[static_cast<size_t>(t)].inUse)
                continue;
            CurrentTable = static_cast<int16_t>(t);
            for (int col = 1; col < w->Cols(); ++col) {
                // Row 0 of grid2 holds the digits setting of each column, so the new format is
                // recorded there as well as in the cell texts.
                w->grid2.SetText(0, col, std::to_string(DefaultDigits));
                const int16_t code = Tables[static_cast<size_t>(t)].columnProperty[static_cast<size_t>(
                    std::min(col, MaxPropertyCodes))];
                for (int row = 1; row < w->Rows(); ++row) {
                    const std::string& hidden = w->grid2.Text(row, col);
                    const double x = Library::ParseNumber(hidden);
                    // Empty cells and cells holding this value keep the text they already show.
                    if (hidden.empty() || x == 9999996)
                        continue;
                    w->SetText(row, col, PropertyCode::CellText(x, code, col));
                }
            }
        }
        CurrentTable = kept;
    }
};

// The pointer is returned by reference so that Loaded can fill it and ReleaseOptionsDialogs can
// empty it. It starts out null.
std::unique_ptr<UnitsForm>& TheUnits()
{
    static std::unique_ptr<UnitsForm> form;
    return form;
}
std::unique_ptr<RefStateForm>& TheRefState()
{
    static std::unique_ptr<RefStateForm> form;
    return form;
}
std::unique_ptr<PreferencesForm>& ThePreferences()
{
    static std::unique_ptr<PreferencesForm> form;
    return form;
}

// Creates and loads the form on the first request and returns the same one afterwards. If Load
// fails the form is discarded and null is returned, so the next request tries again instead of
// getting a half-built dialog.
template <typename Form>
Form* Loaded(std::unique_ptr<Form>& form)
{
    if (!form) {
        form = std::make_unique<Form>();
        if (!form->Load(MainWindow())) {
            form.reset();
            return nullptr;
        }
    }
    return form.get();
}

} // namespace options_dialogs

using namespace options_dialogs;

plat::Dialog* UnitsDialog() { return Loaded(TheUnits()); }
plat::Dialog* RefStateDialog() { return Loaded(TheRefState()); }
plat::Dialog* PreferencesDialog() { return Loaded(ThePreferences()); }

void ShowUnitsDialog()
{
    if (plat::Dialog* d = UnitsDialog())
        d->ShowModal();
}
void ShowRefStateDialog()
{
    if (plat::Dialog* d = RefStateDialog())
        d->ShowModal();
}
void ShowPreferencesDialog()
{
    if (plat::Dialog* d = PreferencesDialog())
        d->ShowModal();
}

// Loads the Units form if needed but doesn't show it. The preset lands in the controls, and the
// global units change only when the form's OnOK runs.
void SetUnitSystem(const std::string& code)
{
    if (UnitsDialog())
        TheUnits()->SetSystem(code);
}

// Destroys the kept forms, and the Units form unregisters itself as the current screen as it goes.
// A later request would create them afresh.
void ReleaseOptionsDialogs()
{
    TheUnits().reset();
    TheRefState().reset();
    ThePreferences().reset();
}

// The commands look up their dialog when they run, so registering them creates no form.
void RegisterOptionsCommands()
{
    MainWindowPlacement::SetCommand(MenuId::OptionsUnits, [] { ShowUnitsDialog(); });
    MainWindowPlacement::SetCommand(MenuId::OptionsReference, [] { ShowRefStateDialog(); });
    MainWindowPlacement::SetCommand(MenuId::OptionsPreferences, [] { ShowPreferencesDialog(); });
}

} // namespace praxol
