/*
 * Converts typed values into library units, calls the property library and evaluates the phases of
 * the found states into table rows. A point runs from Rows::Begin through one or more library
 * calls, which fill a Found, to Found::State and the evaluation sets, and ends with
 * Rows::CancelTest. The wrappers that fill a Found pass the library a copy of f.z, so the
 * composition stays as it was whatever the call does with its argument. Their outcome is left in
 * LibErrorNumber and LibErrorText, which the next wrapper call overwrites, so a caller has to read
 * them before it goes on.
 */
#include "calculator/tables/GeneratorSteps.h"

#include <algorithm>
#include <cmath>

#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/shell/SubstanceValues.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/PropertyEvaluation.h"
#include "calculator/tables/TableTexts.h"

namespace praxol::Generator {

namespace {

// A phase of the current row was skipped because the run was cancelled.
thread_local bool t_cutShort = false;

// Collects one library call's error and publishes it when the scope ends, so a call that succeeds
// also replaces an older error with number 0. It is declared first in each wrapper and therefore
// destroyed last: a text changed after the call is still the one published, and so is the call's
// own number.
struct Err {
    px_int ierr = 0;
    PxText herr{255};
    ~Err()
    {
        LibErrorNumber = ierr;
        LibErrorText = herr.Text();
    }
};

} // namespace

// Undoes shown = T * factor - offset, then moves a pure fluid's value lying just below the triple
// point onto it. With factor 1.8 and offset 459.67, a triple point of 273.16 K is shown as 32.018.
double ShownToKelvin(double shown, double factor, double offset)
{
    const double T = (shown + offset) / factor;
    if (ComponentCount != 1 || !(factor > 0))
        return T;
    px_int icomp = 1;
    double wmm = 0, Ttp = 0, Tnbp = 0, Tc = 0, pc = 0, Dc = 0, Zc = 0, acf = 0, dip = 0, R = 0;
    PX_CALL(PxFluidInfo, &icomp, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &R);
    // Only a value below a known triple point goes on to the comparison; at or above it the plain
    // conversion stands.
    if (!(Ttp > 0) || T >= Ttp)
        return T;
    // Half a unit of the last digit the tables show of the triple point.
    const double tripleShown = Ttp * factor - offset;
    double halfDigit = 0;
    if (DefaultDigits >= 255) {
        // Codes from 256 up carry a count of decimals in their low byte: 258 gives 2 decimals and
        // a half digit of 0.005.
        halfDigit = 0.5 * std::pow(10.0, -(DefaultDigits & 255));
    } else {
        const int digits = DefaultDigits > 0 ? DefaultDigits : 5;
        // For significant digits the last place depends on the size of the number: 32.018 has
        // magnitude 1, so five digits give 0.5 * 10^(1 - 4) = 0.0005. Zero has no logarithm and
        // takes magnitude 0.
        const double magnitude = tripleShown != 0 ? std::floor(std::log10(std::fabs(tripleShown))) : 0;
        halfDigit = 0.5 * std::pow(10.0, magnitude - (digits - 1));
    }
    // In that example 32.0176 becomes the triple point, while 32.017 lies 0.001 below it and keeps
    // its own temperature, so a point really below the triple point is not hidden.
    return tripleShown - shown <= halfDigit ? Ttp : T;
}

double ToKelvin(double value) { return ShownToKelvin(value, UnitSet[kFactorT], UnitSet[kOffsetT]); }
double ToKPa(double value) { return (value + UnitSet[kOffsetP]) / UnitSet[kFactorP]; }
double ToMolarDensity(double value, double M) { return value / UnitSet[kFactorD] / M; }

// The sign of the step carries the margin in the right direction: 300 by 10 ends at 300.00001, and
// 300 by -10 at 299.99999.
double LoopEnd(double last, double step) { return last + 1e-6 * step; }

void ShowTypedPressure(int32_t from, int32_t to, double typed)
{
    for (int32_t r = from + 1; r <= to; ++r)
        for (int phase = 0; phase <= 2; ++phase) {
            double& cell = RowValues.At(r, phase, PressureCode);
            // The tolerance is relative, about 1e-10 for a typed 0.101325, which is wide enough
            // for rounding but not for a different pressure. Cells that are not finite are left
            // alone.
            if (std::isfinite(cell) && std::fabs(cell - typed) <= 1e-9 * std::max(std::fabs(typed), 1e-300))
                cell = typed;
        }
}

void Rows::Begin()
{
    ++row;
    t_cutShort = false;
    PropertyCode::ClearRowResults(row);
}

void Rows::Discard()
{
    // Clearing RowFresh makes a second call do nothing; otherwise it would give up the finished
    // row before this one as well.
    if (RowFresh && row > 0) {
        --row;
        RowFresh = false;
    }
}

bool Rows::CancelTest()
{
    if (CancelRequested == 0)
        return false;
    // A cancel that came after the point's last phase skipped nothing, so that complete row is
    // kept; only a row with a phase left out is given up.
    if (t_cutShort)
        Discard();
    return true;
}

PropertyCode::EvaluationResult Eval(Rows& rows, const PropertyCode::EvaluationState& state, int16_t phase,
                                    int16_t pair)
{
    // After a cancel the remaining phases are passed over but still answer with the state's own
    // values, so a chain such as TwoPhaseSet runs to its end without a special case. The flag
    // belongs to the thread, so CancelTest must run on the thread that evaluated.
    if (CancelRequested != 0) {
        t_cutShort = true;
        return Given(state);
    }
    return PropertyCode::EvaluateProperties(state, phase, rows.row, 0, pair);
}

// Only the phase to be evaluated is replaced; stateT, bulkD, bulkQ and z still describe the whole
// state.
PropertyCode::EvaluationState FlashedState(double T, double D, const Composition& x, double q)
{
    PropertyCode::EvaluationState s = FlashedState();
    s.T = T;
    s.D = D;
    s.x = x;
    s.q = q;
    return s;
}

PropertyCode::EvaluationState FlashedState() { return Found::Left().State(); }

// Takes a snapshot: later changes to the process-wide values do not reach the Found, nor the other
// way round.
Found Found::Left()
{
    Found f(BulkComposition);
    f.T = StateT;
    f.p = StateP;
    f.D = StateD;
    f.q = StateQ;
    f.Dl = StateDl;
    f.Dv = StateDv;
    f.xl = LiquidComposition;
    f.xv = VaporComposition;
    f.Tc = CritT;
    f.pc = CritP;
    f.Dc = CritD;
    return f;
}

PropertyCode::EvaluationState Found::State() const { return State(T, D, z, q); }

// T, D, x and q describe the phase to evaluate, while stateT, bulkD, bulkQ and z keep the whole
// state beside it. The evaluation sets read the second group, so they can go from phase to phase
// without losing the bulk values.
PropertyCode::EvaluationState Found::State(double phaseT, double phaseD, const Composition& x, double phaseQ) const
{
    PropertyCode::EvaluationState s;
    s.T = phaseT;
    s.D = phaseD;
    s.x = x;
    s.q = phaseQ;
    s.stateT = T;
    s.bulkD = D;
    s.bulkQ = q;
    s.Dl = Dl;
    s.Dv = Dv;
    s.z = z;
    s.xl = xl;
    s.xv = xv;
    s.p = p;
    s.Tc = Tc;
    s.pc = pc;
    s.Dc = Dc;
    return s;
}

void Found::Take(const PropertyCode::EvaluationResult& result)
{
    p = result.p;
    Tc = result.Tc;
    pc = result.pc;
    Dc = result.Dc;
}

// The state is taken by value, so the caller's stays unchanged for the next phase. Pressure and
// critical point come from the phase before; its quality does not, since q is given for each
// phase.
PropertyCode::EvaluationResult EvalNext(Rows& rows, PropertyCode::EvaluationState state,
                                        const PropertyCode::EvaluationResult& before, double T, double D,
                                        const Composition& x, double q, int16_t phase, int16_t pair)
{
    state.T = T;
    state.D = D;
    state.x = x;
    state.q = q;
    state.p = before.p;
    state.Tc = before.Tc;
    state.pc = before.pc;
    state.Dc = before.Dc;
    return Eval(rows, state, phase, pair);
}

PropertyCode::EvaluationResult Given(const PropertyCode::EvaluationState& state)
{
    // The values are matched by position, with the quality between the critical pressure and the
    // critical density.
    return {state.p, state.Tc, state.pc, state.q, state.Dc};
}

PropertyCode::EvaluationResult SinglePhaseSet(Rows& rows, const PropertyCode::EvaluationState& state)
{
    auto found = Given(state);
    for (int16_t phase : {0, 1, 2})
        found = EvalNext(rows, state, found, state.stateT, state.bulkD, state.z, state.bulkQ, phase, 0);
    return found;
}

// Phase 0 is not evaluated here, and the three phases share the bulk quality. Phases 2 and 3 get
// the same temperature, density and composition.
PropertyCode::EvaluationResult TwoPhaseSet(Rows& rows, const PropertyCode::EvaluationState& state, int16_t pair)
{
    auto found = Given(state);
    found = EvalNext(rows, state, found, state.stateT, state.Dl, state.xl, state.bulkQ, 1, pair);
    found = EvalNext(rows, state, found, state.stateT, state.Dv, state.xv, state.bulkQ, 2, pair);
    return EvalNext(rows, state, found, state.stateT, state.Dv, state.xv, state.bulkQ, 3, pair);
}

// Works at Ts instead of the state's own temperature and fixes the quality at 0 for liquid and 1
// for vapour. Phase 3 then repeats the side the boundary lies on.
PropertyCode::EvaluationResult BoundarySet(Rows& rows, const PropertyCode::EvaluationState& state, double Ts,
                                           bool vapourSide)
{
    auto found = Given(state);
    found = EvalNext(rows, state, found, Ts, state.Dl, state.xl, 0, 1, 0);
    found = EvalNext(rows, state, found, Ts, state.Dv, state.xv, 1, 2, 0);
    if (vapourSide)
        return EvalNext(rows, state, found, Ts, state.Dv, state.xv, 1, 3, 0);
    return EvalNext(rows, state, found, Ts, state.Dl, state.xl, 0, 3, 0);
}

void CriticalPoint(Found& f)
{
    Err e;
    Composition z = f.z;
    PX_CALL(PxCriticalPoint, z.data(), &f.Tc, &f.pc, &f.Dc, &e.ierr, e.herr.Buffer(), e.herr.Length());
}

void SaturationT(Found& f, double T, int kph, double& p, double& Dl, double& Dv)
{
    Err e;
    Composition z = f.z;
    px_int k = kph;
    PX_CALL(PxSaturationT, &T, z.data(), &k, &p, &Dl, &Dv, f.xl.data(), f.xv.data(), &e.ierr, e.herr.Buffer(),
            e.herr.Length());
}

void SaturationT(Found& f, double T, int kph) { SaturationT(f, T, kph, f.p, f.Dl, f.Dv); }

void SaturationP(Found& f, double p, int kph, double& T, double& Dl, double& Dv)
{
    Err e;
    Composition z = f.z;
    px_int k = kph;
    PX_CALL(PxSaturationP, &p, z.data(), &k, &T, &Dl, &Dv, f.xl.data(), f.xv.data(), &e.ierr, e.herr.Buffer(),
            e.herr.Length());
    // Only real errors, which are positive, get the clearer text; a warning keeps its own. The
    // error number is not changed.
    if (e.ierr > 0)
        if (const std::string above = AboveCricondenbar(p, f.z); !above.empty())
            e.herr.Set(above);
}

double Cricondenbar(const Composition& z) { return PropertyCode::CricondenbarOf(z); }

std::string AboveCricondenbar(double p, const Composition& z)
{
    if (ComponentCount < 2)
        return {};
    const double top = Cricondenbar(z);
    // A cricondenbar that was not found (0) yields no text. The relative margin keeps a pressure
    // at the bound from being called above it: for 5000 kPa it has to exceed 5000.005.
    if (!(top > 0) || !(p > top * (1 + 1e-6)))
        return {};
    auto shown = [](double kPa) {
        return Library::FormatNumberTrimmed(kPa * UnitSet[kFactorP] - UnitSet[kOffsetP], DefaultDigits) + " " +
               UnitLabels[2];
    };
    return Format(Message(TableText::AboveCricondenbar), shown(p), shown(top));
}

void SaturationP(Found& f, double p, int kph) { SaturationP(f, p, kph, f.T, f.Dl, f.Dv); }

// The side starts at 0, so that is the answer when the call does not set it.
int SaturationD(Found& f, double D, double& T, double& p)
{
    Err e;
    Composition z = f.z;
    px_int kph = 1, kr = 0;
    PX_CALL(PxSaturationD, &D, z.data(), &kph, &kr, &T, &p, &f.Dl, &f.Dv, f.xl.data(), f.xv.data(), &e.ierr,
            e.herr.Buffer(), e.herr.Length());
    return kr;
}

void Density(Found& f, int kph, int kguess)
{
    Err e;
    Composition z = f.z;
    px_int k = kph, g = kguess;
    PX_CALL(PxDensity, &f.T, &f.p, z.data(), &k, &g, &f.D, &e.ierr, e.herr.Buffer(), e.herr.Length());
}

namespace {

// The caloric values a flash gives beside its state; the evaluation computes its own.
struct Caloric {
    double e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
};

} // namespace

// T and p are stored before the call, so f holds the requested pair even when the flash fails.
void FlashTP(Found& f, double T, double p)
{
    Err e;
    Caloric c;
    Composition z = f.z;
    f.T = T;
    f.p = p;
    PX_CALL(PxFlashTP, &T, &p, z.data(), &f.D, &f.Dl, &f.Dv, f.xl.data(), f.xv.data(), &f.q, &c.e, &c.h, &c.s, &c.cv,
            &c.cp, &c.w, &e.ierr, e.herr.Buffer(), e.herr.Length());
}

void FlashTD(Found& f, double T, double D)
{
    Err e;
    Caloric c;
    Composition z = f.z;
    f.T = T;
    f.D = D;
    PX_CALL(PxFlashTD, &T, &D, z.data(), &f.p, &f.Dl, &f.Dv, f.xl.data(), f.xv.data(), &f.q, &c.e, &c.h, &c.s, &c.cv,
            &c.cp, &c.w, &e.ierr, e.herr.Buffer(), e.herr.Length());
}

void FlashPD(Found& f, double p, double D)
{
    Err e;
    Caloric c;
    Composition z = f.z;
    f.p = p;
    f.D = D;
    PX_CALL(PxFlashPD, &p, &D, z.data(), &f.T, &f.Dl, &f.Dv, f.xl.data(), f.xv.data(), &f.q, &c.e, &c.h, &c.s, &c.cv,
            &c.cp, &c.w, &e.ierr, e.herr.Buffer(), e.herr.Length());
}

void FlashPS(Found& f, double p, double s)
{
    Err e;
    Caloric c;
    Composition z = f.z;
    f.p = p;
    PX_CALL(PxFlashPS, &p, &s, z.data(), &f.T, &f.D, &f.Dl, &f.Dv, f.xl.data(), f.xv.data(), &f.q, &c.e, &c.h, &c.cv,
            &c.cp, &c.w, &e.ierr, e.herr.Buffer(), e.herr.Length());
}

void PairFlash1(Found& f, double a, double b, int kph, const std::string& code, double Dmin, double Dmax)
{
    Err e;
    Composition z = f.z;
    px_int k = kph;
    PxText ab(2, code);
    // The lengths of the texts come after all other arguments, in the order of the texts
    // themselves: the pair code first, then the error text.
    PX_CALL(PxPairFlash1, &a, &b, z.data(), &k, ab.Buffer(), &Dmin, &Dmax, &f.T, &f.p, &f.D, &e.ierr, e.herr.Buffer(),
            ab.Length(), e.herr.Length());
}

// Volumes are averaged, not densities: q 0.5 with Dl 10 and Dv 1 gives 1 / (0.5 + 0.05), about
// 1.82, not 5.5. A density that is not positive gives 0 instead of a division by zero.
double TwoPhaseDensity(double q, double Dl, double Dv)
{
    if (!(Dl > 0 && Dv > 0))
        return 0;
    return 1 / (q / Dv + (1 - q) / Dl);
}

void PairFlash2(Found& f, double a, double b, const std::string& code)
{
    Err e;
    Composition z = f.z, ybub{}, xdew{};
    px_int kq = 0, ksat = 0;
    double Tbub = 0, Tdew = 0, pbub = 0, pdew = 0, Dlbub = 0, Dvdew = 0;
    PxText ab(2, code);
    PX_CALL(PxPairFlash2, &a, &b, z.data(), &kq, &ksat, ab.Buffer(), &Tbub, &Tdew, &pbub, &pdew, &Dlbub, &Dvdew,
            ybub.data(), xdew.data(), &f.T, &f.p, &f.Dl, &f.Dv, f.xl.data(), f.xv.data(), &f.q, &e.ierr,
            e.herr.Buffer(), ab.Length(), e.herr.Length());
    // Outside the two-phase range, and exactly at quality 0 or 1, f.D keeps the value it had
    // before the call.
    if (f.q > 0 && f.q < 1)
        f.D = TwoPhaseDensity(f.q, f.Dl, f.Dv);
}

void DensityPairFlash2(Found& f, double D, double b, const std::string& code)
{
    Err e;
    Composition z = f.z;
    px_int kq = 0;
    PxText ab(2, code);
    f.D = D;
    PX_CALL(PxDensityPairFlash2, &D, &b, z.data(), &kq, ab.Buffer(), &f.T, &f.p, &f.Dl, &f.Dv, f.xl.data(),
            f.xv.data(), &f.q, &e.ierr, e.herr.Buffer(), ab.Length(), e.herr.Length());
}

std::string Number(double value) { return Library::FormatNumberTrimmed(value, DefaultDigits); }

std::string Unit(int slot)
{
    // A slot outside the table of labels gives an empty text instead of reading past its end.
    return slot >= 0 && slot < UnitLabelCount ? UnitLabels[static_cast<size_t>(slot)] : std::string();
}

} // namespace praxol::Generator
