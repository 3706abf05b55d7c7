#pragma once
// What the shell reaches of the substance code above it: the set-up of the
// substance in the library, the return to the user's own substance and the
// rebuilding of the fluid catalogue. Start-up (BuildStartupState) sets the
// calls; a call before that stops the program with a message naming it.

#include <cstdint>

namespace praxol::SubstanceLink {

struct Calls {
    void (*prepareSubstance)() = nullptr;                 // PropertyCode::PrepareSubstance
    void (*useCurrentSubstance)() = nullptr;              // PropertyCode::UseCurrentSubstance
    void (*buildFluidCatalogue)(int16_t ignoreSet) = nullptr;  // GeneralCode::BuildFluidCatalogue
};
void Set(const Calls& calls);

void PrepareSubstance();
void UseCurrentSubstance();
void BuildFluidCatalogue(int16_t ignoreSet);

} // namespace praxol::SubstanceLink
