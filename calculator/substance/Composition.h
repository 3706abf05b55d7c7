#pragma once
// "Specify Mixture Composition" (Composition) in its edit mode: the
// fractions of the current mixture, or of one just defined, typed as mole
// or mass fractions into one box per component; OK makes them the current
// substance's mole fractions and sets the library up.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calculator/shell/State.h"

namespace plat {
class Dialog;
}

namespace praxol {

extern int16_t CompositionEditMode;   // 1 edit mode, 0 the varying-composition tables' mode
extern int16_t CompositionActivated;  // the activation set-up ran for this showing
extern int16_t FreshMixture;          // 1 while the dialog shows a mixture just defined
// The end compositions of a varying-composition table, each summing to 1,
// on the basis CompositionMassBasis names (component k at k-1).
inline std::array<double, MaxComponents> InitialComposition{}, FinalComposition{};

namespace CompositionIds {
enum : int {
    Window = 2520, NameLabel = 2521, NameBox = 2522, ComponentsFrame = 2523, SumBox = 2524, FractionChoice = 2525,
    NormalizeButton = 2526, AddFluidButton = 2527, RemoveFluidButton = 2528, Grid = 2529,
    CopyButton = 2571, PasteButton = 2572, StoreButton = 2573,
    InputLabel = 2575, InputBox = 2576, PointsLabel = 2577, PointsBox = 2578, InitialLabel = 2579, FinalLabel = 2580,
    FirstBox = 2530, /* TxtBox(k) = 2530 + k, k = 1..40 */
};
}
constexpr int MaxCompositionBoxes = 40;

// The Substance menu's "&Specify Composition".
void SpecifyComposition();
// Shows the dialog for a mixture just defined (its name in MixtureName);
// true when OK committed it.
bool ComposeNewMixture();
// The inputs of the saturation table with varying composition (SatMixTable's
// composition variables): the fixed temperature or pressure, the number of
// points and the two end compositions; true when OK stored them (the table
// windows then compute the table).
bool AskVaryingComposition();
plat::Dialog& CompositionWindow();

// Checks the active entries and fills a complement entry ("C"); the sum of
// the fractions, or false (reported) for an invalid entry.
bool GetComp(double& sum);
// Whether an entry's text is a valid fraction (as the check reads it).
bool ValidCompositionEntry(const std::string& text);
// The lines and TAB-separated fields (at most 5) of a pasted text, at most
// maxLines lines: a line ends at its first CR or LF.
std::vector<std::vector<std::string>> PastedFields(const std::string& text, int maxLines);

namespace GeneralCode {
// The dialog's part of FillCompositionGrid: names, and the boxes in mole
// (0) or mass (1) fractions, or kept as typed (2).
void FillCompositionBoxes(int16_t basis);
}

} // namespace praxol
