#pragma once
// The computation of isosteric heats of adsorption: for chosen quantities
// adsorbed, the pressure at which each sample's isotherm reaches them; the
// points (1/T, ln P) of one quantity form an isostere, and the slope of a
// straight line through them gives the heat (Clausius-Clapeyron).

#include <cstdint>

#include "foundation/TDynamicTable.h"
#include "numeric/CLinearFit.h"
#include "foundation/CMMPoint.h"

// One isostere: its quantity (internal unit of the quantity adsorbed), its
// points (x = 1/T in 1/K, y = ln P) and the straight-line fit of them.
class CHOAIsostere {
public:
    // The gas constant in kJ per mol and kelvin: heats come out in kJ/mol.
    static constexpr double GasConstant = 0.00831441;

    CHOAIsostere() { fit.Reset(); }
    explicit CHOAIsostere(double q) : quantity(q) { fit.Reset(); }

    // -slope R of a valid fit, else 0.
    double GetHeat() const { return fit.valid ? -fit.slope * GasConstant : 0.0; }
    // The slope's standard error times R for a valid fit, else 0.
    double GetHeatError() const { return fit.valid ? fit.slopeError * GasConstant : 0.0; }

    double quantity = 0;
    TDynamicTableBase<CMMPoint, 0> points;
    CLinearFit fit;
};

using CHOAIsostereTable = TDynamicTableBase<CHOAIsostere, 0>;

namespace NHOA {

// For each target quantity Q[i] in order, the pressure at which the
// isotherm through the n points (P[k], V[k]) reaches it, into out[i]: 0 for
// a target below the first point's quantity (counted); a target above the
// last point's quantity ends the search (neither it nor any later target is
// counted). A target equal to the first point's quantity answers the first
// point's pressure. Answers the number of targets handled.
int FindPressureAtQuantity(int n, const double* P, const double* V, int m, const double* Q, double* out);

// Appends the point (1/T, ln P).
void AddIsosterePoint(CHOAIsostere& isostere, double T, double P);

// With two or more isosteres: those with fewer than two points are removed,
// the others get a straight-line fit of ln P over 1/T.
void FitIsosteres(CHOAIsostereTable& isosteres);

// A table of one isostere: the isostere is fitted when it has two points or
// more, else removed (FitIsosteres leaves a lone isostere as it is).
void FitLoneIsostere(CHOAIsostereTable& isosteres);

} // namespace NHOA
