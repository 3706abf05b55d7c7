#pragma once
// The fluid search: the window "Fluid Search" (FluidSearch), shown without
// being modal, finds the pure fluids whose constants lie in the ranges the
// user gives. Each candidate is set up alone in the fluid library, on the
// calculation thread with the progress window and its Cancel; afterwards
// the library is set up again for the user's substance.

#include <string>

namespace plat {
class Dialog;
}

namespace praxol {

namespace FluidSearchIds {
enum : int {
    Window = 2420, AllFluidsOption = 2421, SetFluidsOption = 2422,
    FirstCriterion = 2430, FirstLower = 2440, FirstUpper = 2450, FirstUnits = 2460,  // + j, j = 0..6
};
}
constexpr int FluidSearchCriteria = 7;

// The Substance menu's "Fluid Search": the window shown modeless.
void ShowFluidSearch();
plat::Dialog& FluidSearchWindow();
// Runs the search with the window's settings (its OK); the message it
// showed, empty when the run was cancelled.
std::string RunFluidSearch();

} // namespace praxol
