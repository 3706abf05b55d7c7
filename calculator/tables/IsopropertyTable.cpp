// Isoproperty tables: one property held constant while temperature,
// pressure or density steps from a first to a last value, with a row for
// each saturation boundary the sweep passes upward.
#include <algorithm>
#include <cmath>
#include <string>

#include "calculator/shell/MainCaption.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/tables/GeneratorSteps.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/TableGenerators.h"
#include "calculator/tables/TableModel.h"

namespace praxol::PropertyCode {

namespace {

using namespace Generator;

constexpr double kMarkSuperheated = 9999998, kMarkSubcooled = -9999998;

// The sweep of one run: x from first by step while it has not passed end.
struct Sweep {
    double first = 0, step = 1, end = 0;
    bool Within(double x) const { return step > 0 ? x <= end : x >= end; }
    double At(int64_t k) const { return first + static_cast<double>(k) * step; }
};

bool Mixture() { return ComponentCount > 1 || PseudoPureSubstance != 0; }

bool Aga8Mixture() { return ComponentCount > 1 && Aga8Mode != 0; }
// A mixture's isotherm above its critical temperature passes through its
// two-phase region up to the cricondentherm (between its two dew points,
// where no bubble point bounds it): each of its rows there is phased by a
// flash at the row's temperature and pressure (or density). True, with f the
// two phases, where the flash finds two; f is left as it was otherwise.
bool TwoPhaseAboveCriticalT(Found& f, bool bySweepP)
{
    if (ComponentCount < 2 || Aga8Mixture() || !(f.T >= f.Tc))
        return false;
    const int32_t error = LibErrorNumber;
    const std::string text = LibErrorText;
    Found flashed = f;
    if (bySweepP)
        FlashTP(flashed, f.T, f.p);
    else
        FlashTD(flashed, f.T, f.D);
    if (LibErrorNumber > 0 || !(flashed.q > 0 && flashed.q < 1)) {
        LibErrorNumber = error;
        LibErrorText = text;
        return false;
    }
    f = flashed;
    return true;
}

// Isotherm: pressure (vary 2) or density (vary 3) sweep.
void Isotherm(const Sweep& sweep, double constant, int16_t vary, double M, Rows& rows)
{
    const bool bySweepP = vary != 3;
    Found f(BulkComposition);
    f.T = ToKelvin(constant);
    CriticalPoint(f);
    double bubP = f.pc, dewP = f.pc, bubDl = f.Dc, dewDv = f.Dc;
    if (f.T < f.Tc) {
        SaturationT(f, f.T, 1, bubP, bubDl, dewDv);
        dewP = bubP;
        if (Mixture()) {
            double unused = 0;
            SaturationT(f, f.T, 2, dewP, unused, dewDv);
        }
    }
    auto value = [&](double x) { return bySweepP ? ToKPa(x) : ToMolarDensity(x, M); };
    // A density sweep's first point passes no boundary.
    double previous = bySweepP ? dewP : value(sweep.first);
    int previousKph = 0;
    for (int64_t k = 0; sweep.Within(sweep.At(k)); ++k) {
        const double x = sweep.At(k);
        if (bySweepP)
            f.p = value(x);
        else
            f.D = value(x);
        const int32_t before = rows.row;
        rows.Begin();
        const double dewValue = bySweepP ? dewP : dewDv, bubValue = bySweepP ? bubP : bubDl;
        auto swept = [&] { return bySweepP ? f.p : f.D; };
        bool endRun = false;
        if (f.T < f.Tc) {
            if (ShowSatBoundaries && swept() > dewValue && previous < dewValue) {
                SaturationT(f, f.T, 2);
                f.Take(BoundarySet(rows, f.State(), f.T, true));
                if (Aga8Mixture())
                    break;
                if (bySweepP)
                    f.p = value(x);
                rows.Begin();
            } else if (Aga8Mixture() && swept() > dewValue) {
                rows.Discard();
                break;
            }
            if (ShowSatBoundaries && swept() > bubValue && previous < bubValue) {
                SaturationT(f, f.T, 1);
                f.Take(BoundarySet(rows, f.State(), f.T, false));
                if (Aga8Mixture())
                    endRun = true;
                else {
                    if (bySweepP)
                        f.p = value(x);
                    rows.Begin();
                }
            }
        }
        if (!endRun) {
            const double a = swept();
            if (dewValue < a && a < bubValue) {
                const double remembered = bySweepP ? 0 : f.D;
                if (bySweepP)
                    FlashTP(f, f.T, f.p);
                else
                    FlashTD(f, f.T, f.D);
                const double flashed = bySweepP ? f.D : remembered;
                if (f.q < 0 || f.q > 1) {
                    if (!IgnoreErrors) {
                        rows.Discard();
                    } else {
                        f.D = flashed;
                        LibErrorNumber = 0;
                        f.Take(SinglePhaseSet(rows, f.State()));
                    }
                } else {
                    f.Take(TwoPhaseSet(rows, f.State(), 1));
                }
            } else if (TwoPhaseAboveCriticalT(f, bySweepP)) {
                f.Take(TwoPhaseSet(rows, f.State(), 1));
            } else {
                int kph = a < dewValue ? 2 : 1;
                f.q = kph == 2 ? kMarkSuperheated : kMarkSubcooled;
                if (dewP == 0)
                    kph = 2;
                if (f.T > f.Tc)
                    f.q = kMarkSuperheated;
                int kguess = kph == previousKph ? 1 : 0;
                if (f.p < 1e-6)
                    kguess = 0;
                previousKph = kph;
                if (bySweepP)
                    Density(f, kph, kguess);
                f.Take(SinglePhaseSet(rows, f.State()));
            }
            previous = bySweepP ? value(x) : f.D;
        }
        if (bySweepP)
            ShowTypedPressure(before, rows.row, x);
        if (rows.CancelTest() || endRun)
            break;
        StepProgress();
    }
}

// Isobar: temperature (vary 1) or density (vary 3) sweep.
void Isobar(const Sweep& sweep, double constant, int16_t vary, double M, Rows& rows)
{
    const bool bySweepT = vary != 3;
    const double pressure = ToKPa(constant);
    Found f(BulkComposition);
    f.p = pressure;
    CriticalPoint(f);
    double bubT = f.Tc, dewT = f.Tc, bubDl = f.Dc, dewDv = f.Dc;
    if (f.p != 0 && f.p < f.pc) {
        SaturationP(f, f.p, 1, bubT, bubDl, dewDv);
        dewT = bubT;
        if (Mixture()) {
            double unused = 0;
            SaturationP(f, f.p, 2, dewT, unused, dewDv);
        }
    }
    auto value = [&](double x) { return bySweepT ? ToKelvin(x) : ToMolarDensity(x, M); };
    double previous = bySweepT ? dewT : value(sweep.first);
    int previousKph = 0;
    for (int64_t k = 0; sweep.Within(sweep.At(k)); ++k) {
        const double x = sweep.At(k);
        auto setSwept = [&] {
            if (bySweepT)
                f.T = value(x);
            else
                f.D = value(x);
        };
        auto swept = [&] { return bySweepT ? f.T : f.D; };
        setSwept();
        f.p = pressure;
        if (bySweepT && Aga8Mixture() && f.T < dewT) {
            previous = f.T;
            if (rows.CancelTest())
                break;
            StepProgress();
            continue;
        }
        const int32_t before = rows.row;
        rows.Begin();
        bool endRun = false;
        if (f.p < f.pc) {
            bool dewRow = false;
            if (f.p != 0 && ShowSatBoundaries) {
                if (swept() > (bySweepT ? bubT : bubDl) && previous < (bySweepT ? bubT : bubDl)) {
                    SaturationP(f, f.p, 1);
                    f.Take(BoundarySet(rows, f.State(), f.T, false));
                    setSwept();
                    rows.Begin();
                }
                if (swept() > (bySweepT ? dewT : dewDv) && previous < (bySweepT ? dewT : dewDv)) {
                    dewRow = true;
                    SaturationP(f, f.p, 2);
                    f.Take(BoundarySet(rows, f.State(), f.T, true));
                    if (!bySweepT && Aga8Mixture())
                        endRun = true;
                    else {
                        setSwept();
                        rows.Begin();
                    }
                }
            }
            if (!dewRow && !bySweepT && Aga8Mixture() && f.D > dewDv) {
                rows.Discard();
                break;
            }
        }
        if (!endRun) {
            const double a = swept();
            const bool twoPhase = bySweepT ? (bubT < a && a < dewT) : (dewDv < a && a < bubDl);
            if (twoPhase) {
                if (bySweepT)
                    FlashTP(f, f.T, f.p);
                else
                    FlashPD(f, f.p, f.D);
                if (f.q >= 0 && f.q <= 1) {
                    f.Take(TwoPhaseSet(rows, f.State(), 1));
                } else {
                    LibErrorNumber = 1;
                    LibErrorText = bySweepT ? "Error in FlashTP" : "Error in FlashPD";
                    f.Take(SinglePhaseSet(rows, f.State()));
                }
            } else {
                const bool vapour = bySweepT ? f.T > bubT : f.D < dewDv;
                const int kph = vapour ? 2 : 1;
                f.q = vapour ? kMarkSuperheated : kMarkSubcooled;
                const int kguess = kph == previousKph ? 1 : 0;
                previousKph = kph;
                if (bySweepT) {
                    Density(f, kph, kguess);
                } else {
                    // Only the temperature is taken.
                    Found flashed = f;
                    flashed.p = flashed.D = 0;
                    PairFlash1(flashed, f.D, f.p, 0, "DP", 0, 0);
                    f.T = flashed.T;
                }
                f.Take(SinglePhaseSet(rows, f.State()));
            }
            previous = swept();
        }
        ShowTypedPressure(before, rows.row, constant);
        if (rows.CancelTest() || endRun)
            break;
        StepProgress();
    }
}

// Isochore of a density (3) or specific volume (4): temperature (vary 1)
// or pressure (vary 2) sweep. False for a volume of 0 (no table).
bool Isochore(const Sweep& sweep, double constant, int16_t constantChoice, int16_t vary, double M, Rows& rows)
{
    if (constantChoice == 4 && constant == 0)
        return false;
    const double density = ToMolarDensity(constantChoice == 4 ? 1 / constant : constant, M);
    Found f(BulkComposition);
    f.D = density;
    CriticalPoint(f);
    double satT = 0, satP = 0;
    int side = SaturationD(f, f.D, satT, satP);
    if (LibErrorNumber == 2) {
        GetLimits();
        satT = LimitTmin;
        SaturationT(f, satT, f.D > f.Dc ? 1 : 2, satP, f.Dl, f.Dv);
    }
    const bool bySweepT = vary == 1;
    double previous = 0;
    for (int64_t k = 0; sweep.Within(sweep.At(k)); ++k) {
        const double x = sweep.At(k);
        LibErrorNumber = 0;
        rows.Begin();
        f.D = density;
        auto setSwept = [&] {
            if (bySweepT)
                f.T = ToKelvin(x);
            else
                f.p = ToKPa(x);
        };
        setSwept();
        const double bound = bySweepT ? satT : satP;
        auto swept = [&] { return bySweepT ? f.T : f.p; };
        if (previous != 0 && ShowSatBoundaries && swept() > bound && previous < bound) {
            f.q = f.D >= f.Dc ? 0 : 1;
            SaturationT(f, satT, side);
            // The boundary's saturated phases, evaluated in turn.
            const PropertyCode::EvaluationState state = f.State();
            auto found = Given(state);
            found = EvalNext(rows, state, found, satT, state.Dl, state.xl, 0, 1, 0);
            found = EvalNext(rows, state, found, satT, state.Dv, state.xv, 1, 2, 0);
            f.Take(EvalNext(rows, state, found, satT, state.Dl, state.xl, state.bulkQ, 3, 0));
            setSwept();
            rows.Begin();
        }
        const double single = f.D >= f.Dc ? kMarkSubcooled : kMarkSuperheated;
        if (swept() >= bound) {
            f.q = single;
            if (!bySweepT) {
                // Only the temperature is taken.
                Found flashed = f;
                flashed.p = flashed.D = 0;
                PairFlash1(flashed, f.D, f.p, 0, "DP", 0, 0);
                f.T = flashed.T;
            }
            f.Take(SinglePhaseSet(rows, f.State()));
        } else if (bySweepT) {
            FlashTD(f, f.T, f.D);
            f.D = density;
            const bool within = f.q >= 0 && f.q <= 1;
            // The flash's state, its phases evaluated in turn.
            const PropertyCode::EvaluationState state = f.State();
            const double T = state.stateT, q = state.bulkQ;
            auto found = Given(state);
            if (!within)
                found = EvalNext(rows, state, found, T, state.bulkD, state.z, q, 0, 0);
            found = EvalNext(rows, state, found, T, state.Dl, state.xl, q, 1, 1);
            found = EvalNext(rows, state, found, T, state.Dv, state.xv, q, 2, 1);
            if (within)
                found = EvalNext(rows, state, found, T, state.Dv, state.xv, q, 3, 1);
            f.Take(found);
        } else {
            FlashPD(f, f.p, f.D);
            if ((f.q < 0 || f.q > 1) && LibErrorNumber == 0) {
                LibErrorNumber = 1;
                LibErrorText = "Error in FlashPD";
            }
            f.Take(TwoPhaseSet(rows, f.State(), 1));
        }
        previous = swept();
        if (rows.CancelTest())
            break;
        StepProgress();
    }
    return true;
}

// Isenthalp (5) or isentrope (6): temperature, pressure or density sweep.
void IsenthalpOrIsentrope(const Sweep& sweep, double constant, int16_t constantChoice, int16_t vary, double M,
                          Rows& rows)
{
    const bool enthalpy = constantChoice == 5;
    // The constant enthalpy or entropy in the library's units.
    const double hConstant = constant / UnitSet[kFactorE] * M, sConstant = constant / UnitSet[kFactorS] * M;
    Found f(BulkComposition);
    CriticalPoint(f);
    struct Root {
        int side = 0;
        double T = 0, p = 0, D = 0;
    };
    std::array<Root, 3> roots{};
    int n = 0;
    {
        px_int kph = 0, count = 0, ierr = 0;
        std::array<px_int, 3> sides{};
        PxText herr(255);
        std::array<double, MaxComponents> z = BulkComposition;
        if (enthalpy) {
            double h = hConstant;
            PX_CALL(PxSaturationH, &h, z.data(), &kph, &count, &sides[0], &roots[0].T, &roots[0].p, &roots[0].D,
                    &sides[1], &roots[1].T, &roots[1].p, &roots[1].D, &ierr, herr.Buffer(), herr.Length());
        } else {
            double s = sConstant;
            PX_CALL(PxSaturationS, &s, z.data(), &kph, &count, &sides[0], &roots[0].T, &roots[0].p, &roots[0].D,
                    &sides[1], &roots[1].T, &roots[1].p, &roots[1].D, &sides[2], &roots[2].T, &roots[2].p,
                    &roots[2].D, &ierr, herr.Buffer(), herr.Length());
        }
        LibErrorNumber = ierr;
        LibErrorText = herr.Text();
        n = std::clamp<int>(count, 0, enthalpy ? 2 : 3);
        for (int k = 0; k < 3; ++k)
            roots[static_cast<size_t>(k)].side = sides[static_cast<size_t>(k)];
    }
    if (LibErrorNumber != 0) {
        // Near the critical point the critical point is the one root.
        double T = f.Tc, D = f.Dc, p = 0, e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0, jt = 0;
        std::array<double, MaxComponents> z = BulkComposition;
        PX_CALL(PxState, &T, &D, z.data(), &p, &e, &h, &s, &cv, &cp, &w, &jt);
        const double critical = enthalpy ? h : s, given = enthalpy ? hConstant : sConstant;
        n = 0;
        if (critical != 0 && 100 * std::fabs((critical - given) / critical) < 5) {
            n = 1;
            roots[0] = {1, f.Tc, f.pc, f.Dc};
        }
    }
    const std::string code = std::string(vary == 1 ? "T" : vary == 2 ? "P" : "D") + (enthalpy ? "H" : "S");
    auto rootValue = [&](int k) {
        const Root& r = roots[static_cast<size_t>(k)];
        return vary == 1 ? r.T : vary == 2 ? r.p : r.D;
    };
    double previous = 0;
    for (int64_t k = 0; sweep.Within(sweep.At(k)); ++k) {
        const double x = sweep.At(k);
        double a = 0, b = 0;
        auto setPoint = [&] {
            b = enthalpy ? hConstant : sConstant;
            a = vary == 1 ? ToKelvin(x) : vary == 2 ? ToKPa(x) : ToMolarDensity(x, M);
            (vary == 1 ? f.T : vary == 2 ? f.p : f.D) = a;
            LibErrorNumber = 0;
            rows.Begin();
        };
        setPoint();
        for (int r = 0; r < n; ++r) {
            const double s = rootValue(r);
            if (previous != 0 && ShowSatBoundaries && a > s && previous < s) {
                previous = a;
                const Root& root = roots[static_cast<size_t>(r)];
                f.D = root.D;
                int kph = 1;
                f.q = 0;
                if (root.D < f.Dc) {
                    f.q = 1;
                    kph = 2;
                }
                SaturationT(f, root.T, kph);
                // The boundary's saturated phases, evaluated in turn.
                const PropertyCode::EvaluationState state = f.State();
                auto found = Given(state);
                found = EvalNext(rows, state, found, root.T, state.Dl, state.xl, 0, 1, 0);
                found = EvalNext(rows, state, found, root.T, state.Dv, state.xv, 1, 2, 0);
                f.Take(EvalNext(rows, state, found, root.T, state.Dl, state.xl, state.bulkQ, 3, 0));
                setPoint();
                break;
            }
        }
        previous = a;
        const double s1 = n >= 1 ? rootValue(0) : 0, s2 = n >= 2 ? rootValue(1) : 0, s3 = n >= 3 ? rootValue(2) : 0;
        const bool twoPhase = (n == 1 && a < s1) || (n == 2 && s2 <= a && a <= s1) ||
                              (n == 3 && a <= s1 && (a <= s3 || a >= s2));
        if (twoPhase) {
            if (vary == 3)
                DensityPairFlash2(f, f.D, b, code);
            else
                PairFlash2(f, a, b, code);
        } else {
            LibErrorNumber = 0;
            double lower = 0, upper = LimitDmax;
            int kph = 2;
            if (n == 1 || (n >= 2 && a > s1)) {
                lower = roots[0].D;
                upper = LimitDmax;
                kph = 1;
                if (!enthalpy && vary == 1 && roots[0].D < f.Dc && a < f.Tc) {
                    double Dv = 0;
                    SaturationT(f, a, 1, f.p, f.D, Dv);
                    upper = Dv;
                }
            } else if (n >= 1) {
                lower = n == 3 ? roots[2].D : 0;
                upper = roots[1].D;
            }
            PairFlash1(f, a, b, kph, code, lower, upper);
            if (code == "PS" && LibErrorNumber > 0)
                FlashPS(f, a, b);
            f.q = 0;
        }
        if (LibErrorNumber > 0) {
            f.Take(Eval(rows, f.State(), 2, 0));
        } else if (f.q <= 0 || f.q >= 1) {
            f.q = f.D >= f.Dc ? kMarkSubcooled : kMarkSuperheated;
            f.Take(SinglePhaseSet(rows, f.State()));
        } else {
            f.Take(TwoPhaseSet(rows, f.State(), 0));
        }
        if (rows.CancelTest())
            break;
        StepProgress();
    }
}

} // namespace

void CalcIsopropertyTable()
{
    StartErrorReporting();
    UpdateMolarMass();
    GetLimits();
    const double M = MassFactor;
    const int16_t c = IsoConstant, v = IsoVary;
    if (c < 1 || c > 6 || v < 1 || v > 3) {
        EndProgress();
        return;
    }
    const auto& in = IsoRanges[c][v];
    const double constant = in[0], last = in[3];
    Sweep sweep;
    sweep.first = in[1];
    sweep.step = in[2];
    // (A step of 0 is a step of 1 before the end is placed, so that it reaches the last value too.)
    if (sweep.step == 0)
        sweep.step = 1;
    sweep.end = LoopEnd(last, sweep.step);
    if (!ConfirmTableSize(std::floor((sweep.end - sweep.first) / sweep.step) + 1, PhaseColumns ? 3 : 1)) {
        EndProgress();
        return;
    }
    StartProgress((sweep.end - sweep.first) / sweep.step);
    Rows rows;
    switch (c) {
    case 1: Isotherm(sweep, constant, v, M, rows); break;
    case 2: Isobar(sweep, constant, v, M, rows); break;
    case 3:
    case 4:
        if (!Isochore(sweep, constant, c, v, M, rows)) {
            EndProgress();
            return;
        }
        break;
    default: IsenthalpOrIsentrope(sweep, constant, c, v, M, rows); break;
    }
    NewRowCount = std::max(rows.row, 0);
    static const char* const kPrefix[] = {"", "T = ", "p = ", "rho = ", "v = ", "h = ", "s = "};
    static const int kUnitSlot[] = {0, 1, 2, 3, 4, 6, 7};
    std::string caption = std::string(kPrefix[c]) + Number(constant) + " " + Unit(kUnitSlot[c]);
    GeneralCode::AppendModelNotes(caption);
    if (!(c == 1 && NewRowCount == 0))
        NewTableWindow(0, PhaseColumns, -1, 1, 1, caption);
    EndProgress();
}

} // namespace praxol::PropertyCode
