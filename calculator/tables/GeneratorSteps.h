#pragma once
// The steps the table generators share: unit conversion of the typed
// values, the library calls into a generator's state (Found), the row
// counter and the phase evaluations. Used by the generators' sources (the
// row reading takes its temperature conversion too).

#include <array>
#include <cstdint>
#include <string>

#include "calculator/shell/State.h"
#include "calculator/substance/PropertyEvaluation.h"

namespace praxol::Generator {

using Composition = std::array<double, MaxComponents>;

// The pressure cells of the rows after `from` up to `to` that hold the
// pressure typed (in the user's unit: a constant pressure, a pressure of a
// sweep or of a saturation table) show that value itself: the equation's
// pressure at the state found differs from it by a rounding error, which
// would round a value typed on a half unit of its last digit (0.101325 MPa
// to five digits) one way in some rows and the other way in others. A cell
// of another pressure (a saturation row of an isotherm) keeps its own.
void ShowTypedPressure(int32_t from, int32_t to, double typed);

// A temperature shown in a unit of this factor and offset, in kelvin. A
// pure fluid's triple point typed as the tables show it (to half a unit of
// their last digit) is the triple point itself, not the rounding error below
// it that the unit's conversion gives (0.01 C is 273.15999999999997 K).
double ShownToKelvin(double shown, double factor, double offset);
// Typed values (user's units) into library units; M is the run's MassFactor.
double ToKelvin(double value);
double ToKPa(double value);
double ToMolarDensity(double value, double M);

// The end of a range loop from `last` by `step` (not 0): the last value
// moved on by a millionth of the step, so that the last value is met even
// when the sum of steps misses it by a rounding error, whichever the
// direction and whatever the size of the values.
double LoopEnd(double last, double step);

// The point being computed: Begin opens the next row (row + 1, cleared);
// Discard gives the row up, once; CancelTest after a point: true when the
// run is to end (a row cut short by the cancel is given up).
class Rows {
public:
    int32_t row = 0;
    void Begin();
    void Discard();
    bool CancelTest();
};

// What a generator's library calls found, carried from step to step through
// its loop and given to its evaluations (K, kPa, mol/dm3, mole fractions):
// the temperature, pressure, bulk density and quality, the coexisting
// densities and compositions, the composition the calls are made for, and
// the critical point the last call or evaluation found. A call writes what
// it finds into it and leaves the rest as it was.
struct Found {
    double T = 0, p = 0, D = 0, q = 0, Dl = 0, Dv = 0;
    Composition z{}, xl{}, xv{};
    double Tc = 0, pc = 0, Dc = 0;

    // A fresh state of composition z.
    explicit Found(const Composition& composition) : z(composition) {}
    // The state the process-wide values hold (StateT, StateP, StateD, StateQ,
    // the phase densities and compositions, the bulk composition, the
    // critical point).
    static Found Left();
    // The state as the one to evaluate (its bulk phase), or with the phase
    // to be evaluated at temperature T, density D, composition x and quality q.
    PropertyCode::EvaluationState State() const;
    PropertyCode::EvaluationState State(double T, double D, const Composition& x, double q) const;
    // The pressure and critical point an evaluation of the state found.
    void Take(const PropertyCode::EvaluationResult& result);
};

// The state the process-wide values hold (StateT, StateD, StateQ, StateP,
// the phase densities and compositions, the bulk composition, the critical
// point) as a state to evaluate, or with the phase to be evaluated at
// temperature T, density D, composition x and quality q. The generators and
// the typed rows keep their own state (Found); this is for a caller that
// sets a state up in those values by hand.
PropertyCode::EvaluationState FlashedState();
PropertyCode::EvaluationState FlashedState(double T, double D, const Composition& x, double q);

// One phase of a state evaluated into the current row; what it found for
// the next phase.
PropertyCode::EvaluationResult Eval(Rows& rows, const PropertyCode::EvaluationState& state, int16_t phase,
                                    int16_t pair);
// What a state gives its first phase: its own pressure and critical point.
PropertyCode::EvaluationResult Given(const PropertyCode::EvaluationState& state);
// One phase of `state` at temperature T, density D, composition x and
// quality q, given what the phase before it found (before); what it found.
PropertyCode::EvaluationResult EvalNext(Rows& rows, PropertyCode::EvaluationState state,
                                        const PropertyCode::EvaluationResult& before, double T, double D,
                                        const Composition& x, double q, int16_t phase, int16_t pair);
// The three evaluations of a single phase of `state` (phases 0, 1, 2 at its
// temperature, bulk density, composition and quality), of a two-phase state
// (1 liquid, 2 and 3 vapour) and of a saturation boundary at Ts (phase 3 on
// the liquid or vapour side); each phase is given what the one before found.
// What the last phase found.
PropertyCode::EvaluationResult SinglePhaseSet(Rows& rows, const PropertyCode::EvaluationState& state);
PropertyCode::EvaluationResult TwoPhaseSet(Rows& rows, const PropertyCode::EvaluationState& state, int16_t pair);
PropertyCode::EvaluationResult BoundarySet(Rows& rows, const PropertyCode::EvaluationState& state, double Ts,
                                           bool vapourSide);

// Library calls for the composition f.z, into f; each leaves LibErrorNumber
// and LibErrorText.
// The critical point: Tc, pc, Dc.
void CriticalPoint(Found& f);
// Saturation at T (kph 1 bubble, 2 dew): p, Dl, Dv (into f or the places
// given) and the phase compositions xl, xv.
void SaturationT(Found& f, double T, int kph);
void SaturationT(Found& f, double T, int kph, double& p, double& Dl, double& Dv);
// Saturation at p (kph 1 bubble, 2 dew): T, Dl, Dv (into f or the places
// given) and xl, xv.
// A mixture's saturation by pressure that failed above the mixture's
// cricondenbar says so in the error text.
void SaturationP(Found& f, double p, int kph);
void SaturationP(Found& f, double p, int kph, double& T, double& Dl, double& Dv);
// The cricondenbar of the mixture z (kPa): the highest pressure of its phase
// envelope, found along the envelope by density; 0 when it is not found.
double Cricondenbar(const Composition& z);
// The text that says a pressure (kPa) lies above the cricondenbar of the
// mixture z and names both in the current unit; empty for a pure fluid or a
// pressure that does not.
std::string AboveCricondenbar(double p, const Composition& z);
// Saturation of density D: T and p into the places given, Dl, Dv, xl, xv
// into f; the side (1 liquid, 2 vapour).
int SaturationD(Found& f, double D, double& T, double& p);
// The density D at f's T and p of phase kph (kguess 1: f's D the guess).
void Density(Found& f, int kph, int kguess);
// Flashes: the given pair and what they find of T, p, D, Dl, Dv, xl, xv, q.
void FlashTP(Found& f, double T, double p);
void FlashTD(Found& f, double T, double D);
void FlashPD(Found& f, double p, double D);
void FlashPS(Found& f, double p, double s);
// A single-phase flash of the pair (a, b) named by code ("DP", "TH", "PS",
// ...) within density bounds: T, p, D.
void PairFlash1(Found& f, double a, double b, int kph, const std::string& code, double Dmin, double Dmax);
// The bulk density of a two-phase state of molar quality q: the molar
// volumes of its phases weighed by their amounts.
double TwoPhaseDensity(double q, double Dl, double Dv);
// Two-phase flashes of the pair: T, p, Dl, Dv, xl, xv, q, and of the pair
// without a density the bulk density D of a two-phase state.
void PairFlash2(Found& f, double a, double b, const std::string& code);
void DensityPairFlash2(Found& f, double D, double b, const std::string& code);

// The caption's number: FormatNumberTrimmed with DefaultDigits.
std::string Number(double value);
// The run's unit label of a dimension slot (1 temperature, 2 pressure, ...).
std::string Unit(int slot);

} // namespace praxol::Generator
