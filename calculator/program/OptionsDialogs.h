#pragma once
// The Options menu's dialogs: units, reference state and preferences. Each
// is made on first use and then only shown and hidden; OK stores into the
// calculator's state and sets up what depends on it.

#include <cstdint>
#include <string>

namespace plat {
class Dialog;
}

namespace praxol {

namespace OptionsIds {
enum : int {
    Units = 2030, UnitLabel0 = 2031, UnitBox0 = 2040, ButtonSI = 2050, ButtonSIC, ButtonSI2, Buttonmks, Buttoncgs,
    ButtonMixed, ButtonEnglish, ButtonUnitless, MassOption = 2058, MolarOption, CompositionFrame, CompMassOption,
    CompMolarOption, GaugeBox, GaugeOptionBP, BPbox, BPunits, GaugeOptionEL, ELbox, ELunits, BtuNote,

    RefState = 2100, RefOption0 = 2101, RefValue0 = 2106, RefUnit0 = 2110, SatLiqBox = 2114, RefStateInfo,
    ExergyRefValue0, ExergyUnit0, ExergyRefOption0, ExergyRefValue1, ExergyUnit1, ExergyRefOption1,
    ExergyRefOption2, ExergyDefinition0, ExergyDefinition1, ReferenceStateFrame, RefMixture0, RefMixture1,
    DefaultStateText = 2128, OtherStateText = 2129,

    Preferences = 2150, PrefBox0 = 2151, NofColumns = 2170, DigitsBox, Style, ApplyBox, FontSizeBox, FontApplyBox,
    LabelSizeBox, IgnoreErrorButton, ReRead,
};
}

// The dialogs, shown modally (made on first use; the units dialog
// registers itself as the UnitsScreen that the unit lists fill).
void ShowUnitsDialog();
void ShowRefStateDialog();
void ShowPreferencesDialog();
// The loaded dialogs (tests drive them; nullptr before first use).
plat::Dialog* UnitsDialog();
plat::Dialog* RefStateDialog();
plat::Dialog* PreferencesDialog();
// Units dialog: the work of the eight system buttons ("SI", "SIC", "SI2",
// "mks", "cgs", "Mixed", "E", "NOU").
void SetUnitSystem(const std::string& code);
// Forgets the loaded dialogs (the main window goes).
void ReleaseOptionsDialogs();

// Options Units, Reference State and Preferences registered with the main window.
void RegisterOptionsCommands();

} // namespace praxol
