#pragma once
// Choosing one fluid: the pure-fluid dialog "Select Fluid" (NewFluid),
// which also appends a component for the composition dialog, and the
// pseudo-pure fluid dialog (PseudoPure). Both are loaded once and then
// only shown and hidden; their lists show the catalogue's lists.

#include <cstdint>

namespace plat {
class Dialog;
}

namespace praxol {

// 1 while the composition dialog uses "Select Fluid" to append a component.
extern int16_t AddComponentMode;

namespace FluidSelectionIds {
enum : int {
    NewFluid = 2350, PureFluidsList = 2351, AllFluidsButton = 2353, InfoButton = 2354,
    FirstKeyOption = 2360, /* Option1(i) = 2360 + i, i = 0, 1, 2, 3, 5, 6 */
    PseudoPure = 2370, PseudoPureList = 2371, PseudoInfoButton = 2372, UncertaintyButton = 2373,
};
}

// The loaded dialogs (loaded at their first use).
plat::Dialog& NewFluidWindow();
plat::Dialog& PseudoPureWindow();
// "&All fluids" was pressed in this showing.
bool NewFluidAllFluidsShown();

// The Substance menu's commands: the library back on the current
// substance, the first entry selected, the dialog shown modally.
void ChoosePureFluid();
void ChoosePseudoPureFluid();
// The pure-fluid dialog in appending mode (the composition dialog's "Add Fluid").
void ShowNewFluidForComponent();

} // namespace praxol
