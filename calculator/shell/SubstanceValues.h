#pragma once
// The values of the current substance that the shell reads from the
// library: its molar mass and its equation limits.

#include <array>

#include "calculator/shell/State.h"

namespace praxol::PropertyCode {

// MolarMass: the molar mass of the current composition on a mass basis
// (1 when the library gives 0), exactly 1 on a molar basis; MassFactor
// follows it.
void UpdateMolarMass();
// The equation limits Tmin, Tmax, Dmax and pmax of the current substance.
void GetLimits();
// The cricondenbar of the mixture z (kPa), the highest pressure of its
// two-phase region: the highest of its phase envelope, found along the
// envelope by density, and no lower than its critical pressure; 0 when
// neither is found.
double CricondenbarOf(const std::array<double, MaxComponents>& z);

} // namespace praxol::PropertyCode
