#pragma once
// The fluid-library calls the diagrams make, in library units, with the
// composition of the current substance unless one is given.

#include <array>
#include <cstdint>

#include "calculator/shell/State.h"

namespace praxol::DiagramLibrary {

using Fractions = std::array<double, MaxComponents>;

struct Saturation {
    double p = 0, T = 0, Dl = 0, Dv = 0;
    Fractions x{}, y{};
    int32_t ierr = 0;
    int32_t side = 0;  // PxSaturationD: 1 the liquid side, 2 the vapour side, 3 out of bounds
};
// PxSaturationT (given T) and PxSaturationP (given p); phase 1 liquid/bubble,
// 2 vapour/dew. The error goes to LibErrorNumber and LibErrorText, the phase
// compositions to LiquidComposition and VaporComposition.
Saturation SaturationT(double T, int32_t phase, const Fractions& z = BulkComposition);
Saturation SaturationP(double p, int32_t phase, const Fractions& z = BulkComposition);
// PxSaturationD: the saturation state whose liquid (phase 1) or vapour
// (phase 2) has density D; it follows a mixture's envelope where its
// temperature and pressure turn back.
Saturation SaturationD(double D, int32_t phase, const Fractions& z = BulkComposition);

struct State {
    double p = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0, hjt = 0;
    // PxStateExtended only.
    double Z = 0, A = 0, G = 0, kappa = 0, beta = 0, dpdd = 0, d2pdd2 = 0, dpdt = 0, dddt = 0, dddp = 0;
};
State Basic(double T, double D, const Fractions& z = BulkComposition);
State Extended(double T, double D, const Fractions& z = BulkComposition);

struct Transport {
    double eta = 0, tcx = 0;
    int32_t ierr = 0;
};
Transport TransportAt(double T, double D, const Fractions& z = BulkComposition);
double Dielectric(double T, double D, const Fractions& z = BulkComposition);
void HelmholtzGibbs(double T, double D, double& a, double& g, const Fractions& z = BulkComposition);

} // namespace praxol::DiagramLibrary
