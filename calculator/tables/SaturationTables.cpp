// Saturation tables: the vapour-liquid, melting and sublimation lines of a
// pure fluid, and the same-composition, bubble-point, dew-point, quality and
// varying-composition tables of a mixture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/MainCaption.h"
#include "calculator/shell/Messages.h"
#include "calculator/substance/CalcRun.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/tables/GeneratorSteps.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/tables/TableGenerators.h"
#include "calculator/tables/TableModel.h"
#include "calculator/tables/TableTexts.h"

namespace praxol {

std::array<double, MaxComponents> SavedComposition{};
int32_t FlashQualityBasis = 1;

namespace PropertyCode {

namespace {

using namespace Generator;

constexpr double kMarkSaturated = 9999997, kMarkMelting = -9999998;
// A cell left empty.
constexpr double kNoValue = 9999996;

// A range loop: from first by step while the value has not passed end.
template <class Point>
void RangeLoop(double first, double step, double end, Rows& rows, Point point)
{
    for (int64_t k = 0;; ++k) {
        const double x = first + static_cast<double>(k) * step;
        if (step > 0 ? x > end : x < end)
            break;
        point(x);
        if (rows.CancelTest())
            break;
    }
}

// A quality of a quality loop, with 0 and 1 met exactly.
double Snapped(double q)
{
    if (std::fabs(q - 1) < 1e-12)
        q = 1;
    if (std::fabs(q) < 1e-12)
        q = 0;
    return q;
}

// A quality as plain decimal text (shortest form, up to 15 digits).
std::string PlainNumber(double value)
{
    char buffer[40];
    for (int digits = 1; digits <= 15; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value)
            return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string RangeCaption(bool byTemperature, double first, double last)
{
    return std::string(byTemperature ? "T=" : "p=") + Number(first) + " to " + Number(last) + " " +
           Unit(byTemperature ? 1 : 2);
}

std::string QualityCaption(bool atTemperature, double fixed, double first, double last)
{
    return std::string("V/L sat. ") + (atTemperature ? "T=" : "p=") + Number(fixed) + " " +
           Unit(atTemperature ? 1 : 2) + ", q=" + PlainNumber(first) + " to " + PlainNumber(last);
}

// The hand-over of a quality table: no separator rows while it is placed.
void QualityHandOver(std::string caption)
{
    NoPhaseSeparators = 1;
    GeneralCode::AppendModelNotes(caption);
    NewTableWindow(0, PhaseColumns, -1, 1, 1, caption);
    NoPhaseSeparators = 0;
}

// The last value of a range entry as its loop's end.
struct Range {
    double fixed = 0, first = 0, step = 1, last = 0;
};
template <size_t N>
Range ReadRange(const double (&slots)[N])
{
    Range r{slots[0], slots[1], slots[2], slots[3]};
    if (r.step == 0)
        r.step = 1;
    return r;
}

// The points of a range (of a varying-composition table: its step is their count).
double RangePoints(const Range& r, bool counted)
{
    if (counted)
        return std::floor(r.step);
    return std::floor((LoopEnd(r.last, r.step) - r.first) / r.step) + 1;
}

void PureQualityTable(const Range& r, int16_t vary, Rows& rows)
{
    StartProgress((r.last - r.first) / r.step);
    Found f(BulkComposition);
    if (vary == 3) {
        f.T = ToKelvin(r.fixed);
        SaturationT(f, f.T, 1);
    } else {
        f.p = ToKPa(r.fixed);
        SaturationP(f, f.p, 1);
    }
    if (LibErrorNumber != 0) {
        const std::string text = LibErrorText;
        CalcRun::OnUiThread([text] { ShowNote(text); });
        EndProgress();
        return;
    }
    RangeLoop(r.first, r.step, LoopEnd(r.last, r.step), rows, [&](double x) {
        f.q = Snapped(x);
        rows.Begin();
        f.D = TwoPhaseDensity(f.q, f.Dl, f.Dv);
        // The saturation state at this quality, its phases evaluated in turn.
        const PropertyCode::EvaluationState state = f.State();
        auto found = Given(state);
        found = EvalNext(rows, state, found, state.stateT, state.Dl, state.z, state.bulkQ, 1, 0);
        found = EvalNext(rows, state, found, state.stateT, state.Dv, state.z, state.bulkQ, 2, 0);
        f.Take(EvalNext(rows, state, found, state.stateT, state.Dl, state.z, state.bulkQ, 3, 0));
        StepProgress();
    });
    NewRowCount = rows.row;
    QualityHandOver(QualityCaption(vary == 3, r.fixed, r.first, r.last));
    EndProgress();
}

// Melting (type 2) or sublimation (type 3) line by temperature or pressure.
void SolidLine(const Range& r, int16_t type, int16_t vary, Rows& rows)
{
    const bool melting = type == 2, byT = vary == 1;
    const int kph = melting ? 1 : 2;
    const bool water = ComponentCount == 1 && melting && byT && ComponentFluid[1] >= 1 &&
                       ComponentFluid[1] <= MaxFluids && FluidShortName[static_cast<size_t>(ComponentFluid[1])] == "water";
    StartProgress((r.last - r.first) / r.step);
    Found f(BulkComposition);
    auto evaluate = [&] {
        if (LibErrorNumber <= 0)
            Density(f, kph, 0);
        f.Take(SinglePhaseSet(rows, f.State()));
    };
    RangeLoop(r.first, r.step, LoopEnd(r.last, r.step), rows, [&](double x) {
        rows.Begin();
        px_int ierr = 0;
        PxText herr(255);
        std::array<double, MaxComponents> z = f.z;
        if (byT) {
            f.T = ToKelvin(x);
            if (melting)
                PX_CALL(PxMeltingPressure, &f.T, z.data(), &f.p, &ierr, herr.Buffer(), herr.Length());
            else
                PX_CALL(PxSublimationPressure, &f.T, z.data(), &f.p, &ierr, herr.Buffer(), herr.Length());
        } else {
            f.p = ToKPa(x);
            if (melting)
                PX_CALL(PxMeltingTemperature, &f.p, z.data(), &f.T, &ierr, herr.Buffer(), herr.Length());
            else
                PX_CALL(PxSublimationTemperature, &f.p, z.data(), &f.T, &ierr, herr.Buffer(), herr.Length());
        }
        LibErrorNumber = ierr;
        LibErrorText = herr.Text();
        f.q = melting ? kMarkMelting : kMarkSaturated;
        evaluate();
        if (water && f.T <= 273.16 && CancelRequested == 0) {
            StepProgress();
            // Below the triple point of ice Ih water melts at a second, higher pressure too.
            rows.Begin();
            double T = f.T, p1 = 0, p2 = 0;
            PX_CALL(PxWaterMeltingPressures, &T, &p1, &p2);
            f.p = p2;
            f.q = kMarkMelting;
            evaluate();
        }
        StepProgress();
    });
    NewRowCount = rows.row;
    std::string caption = std::string(melting ? "Melting line" : "Sublimation line") + " " +
                          RangeCaption(byT, r.first, r.last);
    GeneralCode::AppendModelNotes(caption);
    NewTableWindow(0, 0, -1, 1, 1, caption);
    EndProgress();
}

const char* MixturePrefix(int16_t type)
{
    return type == 2 ? "Bubble Point. " : type == 3 ? "Dew Point. " : "V/L sat. ";
}

// The hand-over of a mixture table by temperature or pressure (vary 1, 2).
void MixtureHandOver(int16_t type, int16_t vary, std::string caption)
{
    GeneralCode::AppendModelNotes(caption);
    const int16_t shared = type == 1 ? (vary == 1 ? TemperatureCode : PressureCode) : int16_t(-1);
    NewTableWindow(1, 0, shared, 1, type == 1 ? 0 : 1, caption);
}

void MixtureQualityTable(const Range& r, int16_t vary, Rows& rows)
{
    StartProgress((r.last - r.first) / r.step);
    Found f(BulkComposition);
    RangeLoop(r.first, r.step, LoopEnd(r.last, r.step), rows, [&](double x) {
        rows.Begin();
        f.q = Snapped(x);
        FlashQualityBasis = MassBasis ? 2 : 1;
        px_int ierr = 0, kq = FlashQualityBasis;
        PxText herr(255);
        std::array<double, MaxComponents> z = f.z;
        double e = 0, h = 0, s = 0, cv = 0, cp = 0, w = 0;
        if (vary == 3) {
            f.T = ToKelvin(r.fixed);
            PX_CALL(PxFlashTQ, &f.T, &f.q, z.data(), &kq, &f.p, &f.D, &f.Dl, &f.Dv, f.xl.data(), f.xv.data(), &e, &h,
                    &s, &cv, &cp, &w, &ierr, herr.Buffer(), herr.Length());
        } else {
            f.p = ToKPa(r.fixed);
            PX_CALL(PxFlashPQ, &f.p, &f.q, z.data(), &kq, &f.T, &f.D, &f.Dl, &f.Dv, f.xl.data(), f.xv.data(), &e, &h,
                    &s, &cv, &cp, &w, &ierr, herr.Buffer(), herr.Length());
        }
        LibErrorNumber = ierr;
        LibErrorText = herr.Text();
        MolarQuality(f.q, MassBasis != 0);
        // The flash's two-phase state, its phases evaluated in turn.
        const PropertyCode::EvaluationState state = f.State();
        auto found = Given(state);
        found = EvalNext(rows, state, found, state.stateT, state.Dl, state.xl, state.bulkQ, 1, 1);
        found = EvalNext(rows, state, found, state.stateT, state.Dv, state.xv, state.bulkQ, 2, 1);
        f.Take(EvalNext(rows, state, found, state.stateT, state.bulkD, state.z, state.bulkQ, 3, 1));
        StepProgress();
    });
    NewRowCount = rows.row;
    QualityHandOver(QualityCaption(vary == 3, r.fixed, r.first, r.last));
    EndProgress();
}

// Composition from InitialComposition to FinalComposition in n points at
// the fixed temperature (vary 5) or pressure (vary 6).
void VaryingCompositionTable(const Range& r, int16_t type, int16_t vary, Rows& rows)
{
    const double count = std::floor(r.step);
    const int32_t n = count > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                   : static_cast<int32_t>(std::max(count, 0.0));
    SavedComposition = BulkComposition;
    StartProgress(n);
    PropertyCode::EvaluationState carried;
    const int components = std::clamp<int>(ComponentCount, 0, MaxComponents);
    for (int32_t i = 0; i < n; ++i) {
        const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        std::array<double, MaxComponents> z{};
        double sum = 0;
        for (int j = 0; j < components; ++j) {
            const size_t jj = static_cast<size_t>(j);
            z[jj] = InitialComposition[jj] + (FinalComposition[jj] - InitialComposition[jj]) * t;
            sum += z[jj];
        }
        if (!(sum > 0)) {
            BulkComposition = SavedComposition;
            EndProgress();
            return;
        }
        for (int j = 0; j < components; ++j)
            z[static_cast<size_t>(j)] /= sum;
        BulkComposition = z;
        if (CompositionMassBasis) {
            std::array<double, MaxComponents> moles{};
            double wmm = 0;
            PX_CALL(PxMassToMoleFractions, z.data(), moles.data(), &wmm);
            BulkComposition = moles;
        }
        CalcSaturationPoint(type, static_cast<int16_t>(vary - 4), rows.row, r.fixed, BulkComposition, carried);
        if (rows.CancelTest())
            break;
    }
    NewRowCount = rows.row;
    const bool atT = vary == 5;
    MixtureHandOver(type, static_cast<int16_t>(vary - 4),
                    std::string(MixturePrefix(type)) + (atT ? "T=" : "p=") + Number(r.fixed) + " " + Unit(atT ? 1 : 2) +
                        ": vary composition");
    BulkComposition = SavedComposition;
    EndProgress();
}

// The library's error state (LibErrorNumber, LibErrorText), put back as it
// was when the keeper goes.
class KeptLibraryError {
public:
    KeptLibraryError() = default;
    KeptLibraryError(const KeptLibraryError&) = delete;
    KeptLibraryError& operator=(const KeptLibraryError&) = delete;
    ~KeptLibraryError()
    {
        LibErrorNumber = m_number;
        LibErrorText = m_text;
    }

private:
    int32_t m_number = LibErrorNumber;
    std::string m_text = LibErrorText;
};

// The critical point of the mixture c was made for; false where the library
// finds none. The library's error state stays as it was.
bool KnownCriticalPoint(Found& c)
{
    const KeptLibraryError kept;
    CriticalPoint(c);
    return LibErrorNumber <= 0;
}

// The mixture's states on the dew side of its envelope by the vapour's
// density (PxSaturationD): false where there is none at D.
bool DewAtDensity(const Composition& z, double D, Found& f)
{
    Composition cz = z;
    px_int kph = 2, kr = 0, ierr = 0;
    PxText herr(255);
    PX_CALL(PxSaturationD, &D, cz.data(), &kph, &kr, &f.T, &f.p, &f.Dl, &f.Dv, f.xl.data(), f.xv.data(), &ierr,
            herr.Buffer(), herr.Length());
    return ierr <= 0 && kr == 2 && f.p > 0 && f.Dv > 0;
}

// The second dew point at the pressure p (kPa), or with byTemperature at the
// temperature p (K), of a mixture whose first one (its vapour density Dfrom)
// lies nearer its cricondentherm (cricondenbar): between the cricondenbar and
// the critical point c the dew line falls back to the critical pressure as
// the vapour's density rises to the critical density, and passes p once more
// where p lies above the critical pressure (likewise from the cricondentherm
// back to the critical temperature). Found on a grid of densities up to next
// to the critical one, then narrowed to p; false where the line does not pass
// p there. The library's error state stays as it was.
bool SecondDewPoint(const Composition& z, const Found& c, double p, bool byTemperature, double Dfrom, Found& out)
{
    if (!(c.Dc > Dfrom) || !(p > (byTemperature ? c.Tc : c.pc)))
        return false;
    // ln(p(D) / p) (or of T) along the dew line, NaN where it has no state
    auto excess = [&](double lnD, Found& f) {
        return DewAtDensity(z, std::exp(lnD), f) ? std::log((byTemperature ? f.T : f.p) / p) : std::nan("");
    };
    constexpr int kPoints = 32;
    const double lo = std::log(Dfrom), hi = std::log(0.999 * c.Dc);
    double a = lo, ga = 0;
    bool above = false;
    for (int k = 1; k <= kPoints; ++k) {
        double b = lo + (hi - lo) * k / kPoints;
        Found f(z);
        double gb = excess(b, f);
        if (!std::isfinite(gb) && above) {
            // The dew line ends next to the critical point, where the
            // envelope turns to its bubble side, and may end below the
            // density grid's next point: its end, by halving between the
            // last density with a dew point and the first without, stands
            // for that point.
            double A = a, B = b;
            Found last(z);
            double gLast = std::nan("");
            for (int it = 0; it < 30; ++it) {
                const double m = 0.5 * (A + B);
                Found fm(z);
                const double gm = excess(m, fm);
                if (std::isfinite(gm)) {
                    A = m;
                    last = fm;
                    gLast = gm;
                } else {
                    B = m;
                }
            }
            if (std::isfinite(gLast) && gLast <= 0) {
                b = A;
                gb = gLast;
                f = last;
            }
        }
        if (!std::isfinite(gb))
            continue;
        if (gb > 0) {
            above = true;
        } else if (above) {
            // narrowed by regula falsi (Illinois) between a (above p) and b (below)
            double A = a, gA = ga, B = b, gB = gb;
            int side = 0;
            Found best = f;
            double gBest = gb;
            for (int it = 0; it < 60 && std::fabs(gBest) > 1e-12; ++it) {
                const double m = std::clamp(A - gA * (B - A) / (gB - gA), A + 1e-6 * (B - A), B - 1e-6 * (B - A));
                Found fm(z);
                const double gm = excess(m, fm);
                if (!std::isfinite(gm))
                    return false;
                if (std::fabs(gm) < std::fabs(gBest)) {
                    best = fm;
                    gBest = gm;
                }
                if (gm > 0) {
                    A = m;
                    gA = gm;
                    if (side == 1)
                        gB *= 0.5;
                    side = 1;
                } else {
                    B = m;
                    gB = gm;
                    if (side == -1)
                        gA *= 0.5;
                    side = -1;
                }
            }
            if (!(std::fabs(gBest) <= 1e-9))
                return false;
            out = best;
            return true;
        }
        a = b;
        ga = gb;
    }
    return false;
}

// The text of a same-composition row by pressure p (kPa), or by temperature
// p (K), that has dew points only, beside the mixture's critical point c.
std::string NoBubblePointText(double p, bool byTemperature, const Found& c)
{
    auto shown = [byTemperature](double v) {
        const double u = byTemperature ? GeneralCode::ShowT(v) : GeneralCode::ShowP(v);
        return Library::FormatNumberTrimmed(u, DefaultDigits) + " " + UnitLabels[byTemperature ? 1 : 2];
    };
    return Format(Message(byTemperature ? TableText::NoBubblePointAtT : TableText::NoBubblePoint), shown(p),
                  shown(byTemperature ? c.Tc : c.pc));
}

} // namespace

SaturationPoint CalcSaturationPoint(int16_t kind, int16_t vary, int32_t& row, double value, const Composition& z,
                                    PropertyCode::EvaluationState& carried)
{
    Rows rows;
    rows.row = row;
    rows.Begin();
    StepProgress();
    SaturationPoint point;
    const double converted = vary == 1 ? ToKelvin(value) : ToKPa(value);
    (vary == 1 ? point.T : point.p) = converted;
    // The phases are evaluated in the state the saturation calls found,
    // beside what the rows before left (carried); each phase is given the
    // pressure and critical point the one before found.
    PropertyCode::EvaluationState& state = carried;
    Found f(z);
    auto evaluate = [&](double D, const Composition& x, int16_t phase) {
        state.T = state.stateT = point.T;
        state.D = D;
        state.x = x;
        state.q = state.bulkQ = kMarkSaturated;
        state.Dl = point.Dl;
        state.Dv = point.Dv;
        state.xl = point.xl;
        state.xv = point.xv;
        state.z = z;
        const auto found = Eval(rows, state, phase, 1);
        state.p = found.p;
        state.Tc = found.Tc;
        state.pc = found.pc;
        state.Dc = found.Dc;
    };
    // The saturation calls' phase compositions.
    auto found = [&] {
        point.xl = f.xl;
        point.xv = f.xv;
    };
    // (the rows a pressure was typed for show it as typed)
    const int32_t before = row;
    auto end = [&] {
        if (vary == 2)
            ShowTypedPressure(before, rows.row, value);
        row = rows.row;
        return point;
    };
    if (!(converted > 0)) {
        rows.Discard();
        return end();
    }
    // A same-composition row whose bubble call failed: where the mixture has
    // dew points at this pressure (between its critical pressure and its
    // cricondenbar) or temperature (between its critical temperature and its
    // cricondentherm), a row for each, its vapour side the dew point, its
    // liquid side empty, and the row's message saying that no bubble point
    // exists there. False (the bubble call's error kept) where there is none.
    auto dewPointsOnly = [&] {
        const bool byT = vary == 1;
        // only above the critical point's temperature or pressure (the
        // critical point asked once for the row)
        Found c(z);
        if (!KnownCriticalPoint(c) || !(byT ? point.T > c.Tc && c.Tc > 0 : point.p > c.pc && c.pc > 0))
            return false;
        Found first(z);
        double held = 0, Dl = 0, Dv = 0;
        {
            // Where there is no dew point the row keeps the bubble call's error.
            const KeptLibraryError bubble;
            if (byT)
                SaturationT(first, point.T, 2, held, Dl, Dv);
            else
                SaturationP(first, point.p, 2, held, Dl, Dv);
            if (LibErrorNumber > 0 || !(Dv > 0))
                return false;
        }
        first.T = byT ? point.T : held;
        first.p = byT ? held : point.p;
        first.Dl = Dl;
        first.Dv = Dv;
        const std::string text = NoBubblePointText(byT ? point.T : point.p, byT, c);
        auto dewRow = [&](const Found& dew) {
            if (byT)
                point.dewP = dew.p;
            else
                point.T = dew.T;
            point.Dl = dew.Dl;
            point.Dv = dew.Dv;
            point.xl = dew.xl;
            point.xv = dew.xv;
            LibErrorNumber = 0;
            LibErrorText.clear();
            state.p = byT ? point.dewP : point.p;
            const int32_t at = rows.row;
            evaluate(point.Dv, z, 2);
            if (rows.row != at || CancelRequested != 0)
                return;  // given up by the evaluation, or cut short
            const auto r = static_cast<size_t>(at);
            for (int i = 1; i <= RowSlotCount(); ++i)
                RowValues.At(at, 1, i) = kNoValue;
            RowMessages[r] = text;
            WarningRowsPending = 1;
        };
        dewRow(first);
        Found second(z);
        if (CancelRequested == 0 && SecondDewPoint(z, c, byT ? point.T : point.p, byT, first.Dv, second)) {
            rows.Begin();
            dewRow(second);
        }
        LibErrorNumber = 0;
        LibErrorText.clear();
        return true;
    };
    if (kind == 1) {
        if (vary == 1)
            SaturationT(f, point.T, 1, point.bubbleP, point.Dl, point.Dv);
        else
            SaturationP(f, point.p, 1, point.T, point.Dl, point.Dv);
        found();
        if (LibErrorNumber > 0 && !IgnoreErrors && ComponentCount > 1 && dewPointsOnly())
            return end();
        if (LibErrorNumber > 0 && !IgnoreErrors) {
            rows.Discard();
            ReportLibraryError(true);
            return end();
        }
        // Each phase is given its own saturation pressure.
        state.p = vary == 1 ? point.bubbleP : point.p;
        evaluate(point.Dl, z, 1);
        if (CancelRequested != 0) {
            rows.Discard();
            return end();
        }
        if (vary == 1)
            SaturationT(f, point.T, 2, point.dewP, point.Dl, point.Dv);
        else
            SaturationP(f, point.p, 2, point.T, point.Dl, point.Dv);
        found();
        state.p = vary == 1 ? point.dewP : point.p;
        evaluate(point.Dv, z, 2);
    } else {
        const int kph = kind == 2 ? 1 : 2;
        if (vary == 1)
            SaturationT(f, point.T, kph, point.p, point.Dl, point.Dv);
        else
            SaturationP(f, point.p, kph, point.T, point.Dl, point.Dv);
        found();
        // A pure fluid's point beyond its triple or critical point: the row
        // is left out, and the bound told once.
        if (LibErrorNumber > 0 && !IgnoreErrors && ComponentCount == 1) {
            rows.Discard();
            ReportLibraryError(true);
            return end();
        }
        if (kind == 2 && vary == 2 && point.Dl == 0 && point.Dv != 0) {
            rows.Discard();
            return end();
        }
        state.p = point.p;
        evaluate(point.Dv, point.xv, 2);
        if (CancelRequested != 0) {
            rows.Discard();
            return end();
        }
        const int32_t at = rows.row;
        evaluate(point.Dl, point.xl, 1);
        // A dew-point table by pressure between the mixture's critical
        // pressure and its cricondenbar: the second dew point, nearer the
        // critical point, in a row of its own.
        Found c(z), second(z);
        if (kind == 3 && vary == 2 && ComponentCount > 1 && rows.row == at && CancelRequested == 0 &&
            point.Dv > 0 && KnownCriticalPoint(c) && SecondDewPoint(z, c, point.p, false, point.Dv, second)) {
            rows.Begin();
            point.T = second.T;
            point.Dl = second.Dl;
            point.Dv = second.Dv;
            point.xl = second.xl;
            point.xv = second.xv;
            state.p = point.p;
            evaluate(point.Dv, point.xv, 2);
            if (CancelRequested != 0) {
                rows.Discard();
                return end();
            }
            evaluate(point.Dl, point.xl, 1);
        }
    }
    return end();
}

void CalcPureSaturationTable()
{
    StartErrorReporting();
    const int16_t type = PureSatType, vary = PureSatVary;
    if (type < 1 || type > 3 || vary < 1 || vary > 4 || (type != 1 && vary > 2))
        return;
    const Range r = ReadRange(PureSatRanges[type][vary]);
    if (!ConfirmTableSize(RangePoints(r, false), 2)) {
        EndProgress();
        return;
    }
    Rows rows;
    if (type != 1) {
        SolidLine(r, type, vary, rows);
        return;
    }
    if (vary >= 3) {
        PureQualityTable(r, vary, rows);
        return;
    }
    StartProgress((r.last - r.first) / r.step);
    PropertyCode::EvaluationState carried;
    RangeLoop(r.first, r.step, LoopEnd(r.last, r.step), rows,
              [&](double x) { CalcSaturationPoint(2, vary, rows.row, x, BulkComposition, carried); });
    NewRowCount = rows.row;
    std::string caption = "V/L sat. " + RangeCaption(vary == 1, r.first, r.last);
    GeneralCode::AppendModelNotes(caption);
    NewTableWindow(1, 0, -1, 1, 1, caption);
    EndProgress();
}

void CalcMixtureSaturationTable()
{
    StartErrorReporting();
    const int16_t type = MixSatType, vary = MixSatVary;
    if (type < 1 || type > 3 || vary < 1 || vary > 6 || (type != 1 && (vary == 3 || vary == 4)))
        return;
    const Range r = ReadRange(MixSatRanges[type][vary]);
    if (!ConfirmTableSize(RangePoints(r, vary >= 5), 2)) {
        EndProgress();
        return;
    }
    Rows rows;
    if (vary == 3 || vary == 4) {
        MixtureQualityTable(r, vary, rows);
        return;
    }
    if (vary >= 5) {
        VaryingCompositionTable(r, type, vary, rows);
        return;
    }
    StartProgress((r.last - r.first) / r.step);
    PropertyCode::EvaluationState carried;
    RangeLoop(r.first, r.step, LoopEnd(r.last, r.step), rows,
              [&](double x) { CalcSaturationPoint(type, vary, rows.row, x, BulkComposition, carried); });
    NewRowCount = rows.row;
    MixtureHandOver(type, vary, MixturePrefix(type) + RangeCaption(vary == 1, r.first, r.last));
    EndProgress();
}

bool RunTableGenerator(const std::function<void()>& generator) { return CalcRun::Execute(generator); }

} // namespace PropertyCode

} // namespace praxol
