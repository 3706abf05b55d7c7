// Correlations outside the equation of state: transport properties, surface
// tension, dielectric constant, melting and sublimation lines.
#pragma once

#include "thermo.hpp"

namespace praxol {

// Viscosity (uPa s) and thermal conductivity (W/(m K)) at (T, D): a pure fluid's
// published correlations where the library knows their form; a mixture on the
// reference equations by extended corresponding states with its components'
// own correlations; else extended corresponding states on propane (the method
// of Chung and co-workers where the reference fluid's file is absent).
bool transport(const Substance& s, double T, double D, const Comp& x, double& eta, double& tcx);
// Surface tension (N/m) of component i at T; 0 above its critical temperature.
double surfaceTension(const Substance& s, int i, double T);
// Dielectric constant from the molar polarization (Clausius-Mossotti) of a
// substance without a dipole; kNoDielectricEquation for one with a dipole.
constexpr double kNoDielectricEquation = 9999990;
double dielectricConstant(const Substance& s, double T, double D, const Comp& x);
// Sublimation pressure of component i (0 when it has no sublimation line or T > Ttp).
double sublimationPressure(const Substance& s, int i, double T);
double sublimationTemperature(const Substance& s, int i, double p);
// Melting temperature of component i at p; 0 when none.
double meltingTemperature(const Substance& s, int i, double p);

}  // namespace praxol
