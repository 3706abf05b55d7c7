#pragma once
// The fluid catalogue from the header lines of the fluid files below the
// start folder, the fluid lists of the selection dialogs and the list of
// predefined mixtures.

#include <cstdint>

namespace praxol::GeneralCode {

// Rebuilds the fluid-set members, the catalogue and the pseudo-pure list,
// then the fluid lists; ignoreSet 1 lists every fluid whatever set is chosen.
void BuildFluidCatalogue(int16_t ignoreSet);
// Refills the pure-fluid lists from the catalogue by FluidListKey and empties
// the mixture dialog's chosen components.
void FillFluidLists();
// Refills the predefined mixtures from the files in Mixtures/.
void ListPredefinedMixtures();

} // namespace praxol::GeneralCode
