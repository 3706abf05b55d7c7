#pragma once
// The values of the current substance that the shell reads from the
// library: its molar mass and its equation limits.

namespace praxol::PropertyCode {

// MolarMass: the molar mass of the current composition on a mass basis
// (1 when the library gives 0), exactly 1 on a molar basis; MassFactor
// follows it.
void UpdateMolarMass();
// The equation limits Tmin, Tmax, Dmax and pmax of the current substance.
void GetLimits();

} // namespace praxol::PropertyCode
