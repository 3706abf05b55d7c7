#pragma once
// A thermodynamic state into the numbers of one row of the row buffer: every
// output property of a phase slot (bulk, liquid, vapour) in the units of the
// evaluation's settings, special values where a value does not exist, and
// the row's warning as its message.
//
// Free of windows: table generators and passes over many rows call it on the
// calculation thread, where it calls the library and ReportLibraryError
// (which waits for the user-interface thread).

#include <array>
#include <cstdint>

#include "calculator/shell/State.h"

namespace praxol {

namespace EvaluationText {
enum : int { NotFinite = 2460 };
}

namespace PropertyCode {

using Composition = std::array<double, MaxComponents>;

// The error number of a state that is not finite (a library error of the row).
constexpr int32_t NotFiniteError = 990;

// Before a row is read or generated: the row's error and request state
// cleared, the buffer grown to hold the row (by steps of 100 rows), and its
// slots 1 .. RowSlotCount() in every phase slot and its message emptied.
void ClearRowResults(int32_t row);

// The slots a row of the current substance uses: the properties, then five
// groups of one slot per component beyond the first.
int RowSlotCount();
// The slot of component j (1..n) of a per-component property: the property's
// own for j = 1, else in group `group` (0 composition, 1 K value, 2
// fugacity, 3 fugacity coefficient) after the properties.
int ComponentSlot(int code, int group, int component);

// Evaluates one phase of a state into buffer row `row`:
// - temperature (K) and density (mol/dm3) of the phase, its composition;
// - quality: the molar quality, or a code (below 0 subcooled, above 1
//   superheated, 998 and 999 turned into 9999998 and 9999999 in place,
//   9999997 a saturation row, -9999998 a melting-line row);
// - phase: 0 the bulk of a single phase, 1 liquid, 2 vapour, 3 the bulk of a
//   two-phase state formed from slots 1 and 2 of the row;
// - tableSettings: 1 takes the units, bases and selection stored with
//   CurrentTable, 0 the current ones;
// - saturatedPair: StateDl, StateDv and the phase compositions already hold
//   the coexisting liquid and vapour.
// A single phase is evaluated as phases 0, 1, 2 (bulk density and
// composition each time), a two-phase state as 1, 2, 3. After a failure of a
// generated row (tableSettings 0) the row is lowered by one, once per row.
void EvaluateProperties(double& temperature, double& density, Composition& composition, double& quality,
                        int32_t& row, int16_t phase, int16_t tableSettings, int16_t saturatedPair);

// The values typed into one phase of buffer row `row` of table
// CurrentTable as library inputs: temperature, pressure, density (from the
// volume when only that is given, which then counts as a given density),
// energy, enthalpy, entropy and quality, and the row's own composition in
// mole fractions (converted from mass fractions in a mass-fraction table).
// MolarMass becomes the row composition's molar mass in a per-mass table,
// else 1. For a pure fluid "CR" becomes the critical temperature and
// density, "TR"/"TRL" and "TRV" the triple-point temperature with the
// saturated liquid or vapour asked for.
void ApplyRowComposition(double& T, double& p, double& D, double& e, double& h, double& s, double& q,
                         Composition& rowComposition, int16_t phase, int32_t row);

// The exergy (J/mol) of a state against the dead state of the last set-up:
// definition 0 h - h0 - T0 (s - s0), else e - e0 - T0 (s - s0) + p0 (1/D - 1/D0);
// 9999990 while the density or the dead state's density is 0.
double Exergy(int16_t definition, double density, double e, double h, double s);

// raw when it is a special value with a code of its own, else converted.
double KeepSpecialValue(double raw, double converted);

} // namespace PropertyCode

} // namespace praxol
