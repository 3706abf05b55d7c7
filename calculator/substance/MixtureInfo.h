#pragma once
// Predefined mixtures and mixture information: "Select Mixture"
// (PredefinedMixture) makes a mixture file's mixture current or shows it
// in "Mixture Information" (InfoMixture), which shows the current
// mixture's name, molar mass, estimated critical point and components.

#include <array>
#include <cstdint>
#include <string>

#include "calculator/shell/State.h"

namespace plat {
class Dialog;
class Grid;
}

namespace praxol {

// The fraction basis the mixture windows show (0 mole, 1 mass).
extern int16_t FractionBasis;

namespace MixtureInfoIds {
enum : int {
    Predefined = 2470, PredefinedList = 2471, PredefinedInfoButton = 2472,
    Info = 2480, NameLabel = 2481, MolarMassLabel = 2482, CritTLabel = 2483, CritPLabel = 2484, CritDLabel = 2485,
    FractionChoice = 2486, CompositionFrame = 2488, CriticalFrame = 2489, CompositionGrid = 2490,
};
}

// The Substance menu's "Predefined &Mixture".
void ChoosePredefinedMixture();
// The mixture information window for the current mixture in the
// composition basis of the units, shown modally.
void ShowMixtureInformation();
plat::Dialog& PredefinedMixtureWindow();
plat::Dialog& InfoMixtureWindow();
// The composition grid's texts (row, column), for tests.
std::string MixtureGridText(int row, int column);
int MixtureGridRows();

namespace PropertyCode {
// Fills the mixture information window for the current mixture.
void ShowMixtureInfo();
}

namespace GeneralCode {
// Reads a mixture file (its designation line, when it has one, then the
// mixture block) into the current substance, the modified pairs cleared
// first when asked; a damaged file is reported by name and changes nothing.
bool ReadMixtureFile(const std::string& path, bool clearPairs);
// Fills the composition grid of the composition dialog (target 1) or of
// the mixture information window (any other) in mole (basis 0) or mass (1)
// fractions; basis 2 keeps the dialog's entries as typed.
void FillCompositionGrid(int16_t target, int16_t basis);
// The grid's rows: one per component, its short name in column 0.
void FillComponentNames(plat::Grid& grid);
// The current fractions in the basis shown: mole (0) or mass (1).
std::array<double, MaxComponents> ShownFractions(int16_t basis);
}

} // namespace praxol
