#pragma once
// The property catalogue, the unit-name lists and the substance values the
// shell reads (molar mass, equation limits).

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

} // namespace praxol::PropertyCode
