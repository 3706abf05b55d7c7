#pragma once
// The property catalogue, the unit-name lists and the substance values the
// shell reads (molar mass, equation limits).

#include <string>

namespace praxol::PropertyCode {

// The catalogue of the 85 property codes (once, at start-up).
void BuildPropertyNames();
// The unit lists of the units dialog and of the column conversion, the
// presets, and the SI preset as the current units (once, at start-up).
void BuildUnitNames();
// The units dialog's nine labels and lists from the unit lists, each showing
// the current unit; the current unit names follow the symbol preference.
void FillUnitBoxes();

// MolarMass of the current composition (1 without a fluid) and MassFactor
// (the molar mass on a mass basis, else 1).
void UpdateMolarMass();
// The equation limits Tmin, Tmax, Dmax and pmax of the current substance.
void GetLimits();

// Derives the active settings from the entered ones and the components,
// checks the fluid files and sets the library up; ComponentCount is 0
// afterwards when the set-up failed or was refused.
void PrepareSubstance();
// Loads the active settings into the library: the full set-up only when
// something the library holds changed; then, for a mixture, its critical
// point and molar mass.
void SetupLibrary();
// The library set up for the user's own substance again (after a table's
// substance was loaded), from what its last set-up kept.
void UseCurrentSubstance();
// The exergy dead state of the last set-up (its own calls are made by the
// dead-state code; without it nothing is computed).
void SetDeadState();

// Shows the library's error (LibErrorNumber, LibErrorText) in the error
// window unless the preferences ignore it or the answer in force covers it.
void ReportLibraryError();
// Before every row: a "Yes" answer covers one row only.
void ClearRowErrorAnswer();

// The folder of the fluid files below the start folder ("Fluids", matched
// without regard to case), with a final "/".
std::string FluidsFolder();

} // namespace praxol::PropertyCode
