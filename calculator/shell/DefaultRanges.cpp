// Default input ranges of the table and diagram dialogs, and the rounding
// they rest on.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "calculator/shell/DiagramDefaults.h"
#include "calculator/shell/UnitText.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/State.h"
#include "calculator/shell/FluidLibrary.h"
#include "calculator/shell/SubstanceValues.h"
#include "calculator/shell/RangeDefaults.h"

namespace praxol::GeneralCode {

namespace {

// Exact decimal multiples come out of binary division a rounding unit off
// the integer (0.3 / 0.1 = 2.9999999999999996): a value this close to an
// integer counts as that integer before it is floored.
double SnapToInteger(double v)
{
    const double n = std::nearbyint(v);
    return std::fabs(v - n) <= 1e-9 * std::max(1.0, std::fabs(n)) ? n : v;
}

// n x 10^e, rounded once (dividing by an exact power of ten for e < 0, so
// that 3 x 10^-1 is the double nearest 0.3).
double DecimalMultiple(double n, double e)
{
    return e >= 0 ? n * std::pow(10.0, e) : n / std::pow(10.0, -e);
}

// n such that n x 10^e is x rounded down (up: the next step above) to a
// multiple of 10^e.
double StepsDown(double x, double e)
{
    return std::floor(SnapToInteger(e >= 0 ? x / std::pow(10.0, e) : x * std::pow(10.0, -e)));
}

} // namespace

double RoundNice(double x, int16_t mode)
{
    if (x == 0)
        return 0;
    const double d = std::floor(SnapToInteger(std::log10(std::fabs(x))));
    switch (mode) {
    case 1:
        return DecimalMultiple(StepsDown(x, d), d);
    case 2:
        return DecimalMultiple(StepsDown(x, d) + 1, d);
    case 3:
        return DecimalMultiple(StepsDown(x, d - 1), d - 1);
    case 5:
        return DecimalMultiple(StepsDown(x, 1), 1);
    case 6:
        return x < 5 ? RoundNice(x, 2) : DecimalMultiple(StepsDown(x, 1) + 1, 1);
    case 4:
    default:
        return DecimalMultiple(StepsDown(x, d - 1) + 1, d - 1);
    }
}

double HalfDecade(double x)
{
    if (x == 0)
        return 0;
    return std::pow(10.0, std::floor(std::log10(std::fabs(x)))) / 2;
}

namespace {

double IntegerPart(double x) { return std::trunc(x); }


// The lowest temperature a saturation table can start at (K): the limit of
// the equations, and for a pure fluid (its triple point Ttp) not below its
// triple point.
double LowestSaturationTemperature(double Tmin, double Ttp)
{
    if (ComponentCount != 1)
        return Tmin;
    return std::max(Tmin, std::isfinite(Ttp) ? Ttp : 0.0);
}

// The first value of a saturation range from the lowest temperature shown:
// the whole number at or above it (in a reduced unit the hundredth), so that
// the first row has a saturation state.
double SaturationStart(double shown, bool reduced)
{
    const double resolution = reduced ? 100 : 1;
    return std::ceil(SnapToInteger(shown * resolution)) / resolution;
}

// The first pressure of a pure fluid's saturation table: 100 kPa (rounded,
// as given), or where the pressure at its triple point Ttp lies above it
// that pressure rounded up to two digits.
double SaturationStartPressure(double p100, double Ttp)
{
    if (ComponentCount != 1)
        return p100;
    const double ptp = TriplePointPressure(Ttp);
    if (!(ptp > 0) || !(ShowP(ptp) > p100))
        return p100;
    return RoundNice(ShowP(ptp), 4);
}

// A saturation range by temperature spans the liquid range, from `lowest`
// to the critical temperature `critical` (both as shown), in every unit:
// where the round numbers meet or pass each other (helium's 2.2 K to 5.2 K
// is -270.97 C to -267.95 C, which rounds to -270 C both ways) or the last
// lies above the critical point, the range runs from the whole unit (in a
// reduced unit the hundredth), or where need be a finer one, at or above
// the lowest temperature to the one at or below the critical point.
void SpanLiquidRange(double lowest, double critical, bool reduced, double& first, double& last)
{
    if (!(critical > lowest) || (last > first && last <= critical))
        return;
    double resolution = reduced ? 0.01 : 1;
    for (int finer = 0; finer < 6; ++finer, resolution /= 10) {
        const double from = std::ceil(SnapToInteger(lowest / resolution)) * resolution;
        const double to = std::floor(SnapToInteger(critical / resolution)) * resolution;
        if (to > from) {
            first = from;
            last = to;
            return;
        }
    }
}

// Mode 1 or 3 for an upper temperature, by its size.
double RoundUpperTemperature(double t) { return RoundNice(t, std::fabs(t) <= 100 ? 1 : 3); }

// The four range tables the dialogs read, as one value.
struct RangeTables {
    decltype(IsoRanges) iso;
    decltype(PureSatRanges) pure;
    decltype(MixSatRanges) mix;
    decltype(DiagramRanges) diagram;
};

RangeTables SaveRanges()
{
    RangeTables t;
    std::memcpy(t.iso, IsoRanges, sizeof t.iso);
    std::memcpy(t.pure, PureSatRanges, sizeof t.pure);
    std::memcpy(t.mix, MixSatRanges, sizeof t.mix);
    std::memcpy(t.diagram, DiagramRanges, sizeof t.diagram);
    return t;
}

// Each entry of `fields` values: the computed one is offered; the user's own
// entry (neither empty nor the last offered) is kept unless reset. By field:
// each value the user typed is kept, the others of the entry are offered.
void OfferEntry(double* entry, const double* kept, double* offered, size_t fields, bool reset, bool byField = false)
{
    const bool empty = std::all_of(kept, kept + fields, [](double v) { return v == 0; });
    const bool program = empty || std::equal(kept, kept + fields, offered);
    for (size_t f = 0; f < fields; ++f) {
        const bool typed = byField ? !empty && kept[f] != offered[f] : !program;
        offered[f] = entry[f];
        if (!reset && typed)
            entry[f] = kept[f];
    }
}

void Offer(bool reset, const RangeTables& kept)
{
    for (size_t c = 0; c < 11; ++c)
        for (size_t v = 0; v < 4; ++v)
            OfferEntry(IsoRanges[c][v], kept.iso[c][v], OfferedIsoRanges[c][v], 4, reset, true);
    for (size_t t = 0; t < 6; ++t)
        for (size_t v = 0; v < 6; ++v)
            OfferEntry(PureSatRanges[t][v], kept.pure[t][v], OfferedPureSatRanges[t][v], 4, reset, true);
    for (size_t b = 0; b < 6; ++b)
        for (size_t v = 0; v < 7; ++v)
            OfferEntry(MixSatRanges[b][v], kept.mix[b][v], OfferedMixSatRanges[b][v], 4, reset, true);
    for (size_t k = 0; k < 7; ++k)
        OfferEntry(DiagramRanges[k], kept.diagram[k], OfferedDiagramRanges[k], 3, reset);
}

// A pure fluid's sublimation line as a table can give it: the temperatures
// (K) at which the library gives its pressure and the vapour's properties
// there (the equation's limits allow the state), found by bisection below
// the equation's lowest temperature Tmin (the line's top), with the
// pressures at its ends. False where it has none.
struct SolidLineRange {
    double Tlo = 0, Thi = 0, plo = 0, phi = 0;
};
bool SublimationLineRange(double Tmin, SolidLineRange& range)
{
    auto pressure = [](double T) {
        std::array<double, MaxComponents> z = BulkComposition;
        double p = 0;
        px_int ierr = 0;
        PxText herr(255);
        PX_CALL(PxSublimationPressure, &T, z.data(), &p, &ierr, herr.Buffer(), herr.Length());
        if (ierr != 0 || !(p > 0))
            return 0.0;
        PxText code(3, "EOS");
        px_int component = 1;
        double D = 0, Tmin = 0, Tmax = 0, Dmax = 0, pmax = 0;
        PX_CALL(PxFluidLimits, code.Buffer(), &component, &T, &D, &p, &Tmin, &Tmax, &Dmax, &pmax, &ierr,
                herr.Buffer(), code.Length(), herr.Length());
        return ierr > 0 ? 0.0 : p;
    };
    if (ComponentCount != 1 || !(Tmin > 1) || !(pressure(Tmin - 1) > 0))
        return false;
    double below = 0, above = Tmin - 1;  // not answered, answered
    for (int k = 0; k < 60 && above - below > 1e-9 * above; ++k) {
        const double m = 0.5 * (below + above);
        (pressure(m) > 0 ? above : below) = m;
    }
    range.Tlo = above;
    range.Thi = Tmin;
    if (!(pressure(Tmin) > 0)) {
        double answered = Tmin - 1, refused = Tmin;
        for (int k = 0; k < 60 && refused - answered > 1e-12 * Tmin; ++k) {
            const double m = 0.5 * (answered + refused);
            (pressure(m) > 0 ? answered : refused) = m;
        }
        range.Thi = answered;
    }
    range.plo = pressure(range.Tlo);
    range.phi = pressure(range.Thi);
    return range.Thi > range.Tlo && range.plo > 0 && range.phi > range.plo;
}

// A range from `lo` to `hi` (as shown, hi above lo) in steps of `step`:
// from the first multiple of the step at or above lo to the last at or
// below hi, or where those do not span a step, lo and hi themselves.
void StepRange(double lo, double hi, double step, double& first, double& last)
{
    first = std::ceil(SnapToInteger(lo / step)) * step;
    last = std::floor(SnapToInteger(hi / step)) * step;
    if (!(last > first)) {
        first = lo;
        last = hi;
    }
}

void ComputeDefaultRanges();

} // namespace

double TriplePointTemperature()
{
    px_int icomp = 1;
    double wmm = 0, Ttp = 0, Tnbp = 0, Tc = 0, pc = 0, Dc = 0, Zc = 0, acf = 0, dip = 0, R = 0;
    PX_CALL(PxFluidInfo, &icomp, &wmm, &Ttp, &Tnbp, &Tc, &pc, &Dc, &Zc, &acf, &dip, &R);
    return Ttp;
}

double TriplePointPressure(double Ttp)
{
    if (!(Ttp > 0))
        return 0;
    double T = Ttp, ptp = 0, Dl = 0, Dv = 0;
    std::array<double, MaxComponents> z = BulkComposition, x{}, y{};
    px_int kph = 1, ierr = 0;
    PxText herr(255);
    PX_CALL(PxSaturationT, &T, z.data(), &kph, &ptp, &Dl, &Dv, x.data(), y.data(), &ierr, herr.Buffer(),
            herr.Length());
    return ierr > 0 || !(ptp > 0) ? 0 : ptp;
}

void SetDefaultRanges(int16_t reset)
{
    StateT = 300;
    StateD = StateP = 0;
    if (ComponentCount <= 0)
        return;
    PropertyCode::GetLimits();
    {
        px_int ierr = 0;
        PxText herr(255);
        PX_CALL(PxCriticalPoint, BulkComposition.data(), &CritT, &CritP, &CritD, &ierr, herr.Buffer(),
                herr.Length());
    }
    // A table's own substance offers no ranges: the dialogs belong to the
    // user's substance.
    if (SettingUpTableSubstance != 0)
        return;
    // Without a reset the ranges the user entered stay; the entries that
    // still hold what was offered (or nothing) take the new defaults.
    const RangeTables kept = SaveRanges();
    ComputeDefaultRanges();
    Offer(reset != 0, kept);
}

namespace {

void ComputeDefaultRanges()
{
    PropertyCode::UpdateMolarMass();
    double hc = 0, sc = 0;
    {
        double T = CritT, D = CritD;
        PX_CALL(PxEnthalpy, &T, &D, BulkComposition.data(), &hc);
        PX_CALL(PxEntropy, &T, &D, BulkComposition.data(), &sc);
    }
    const double Tc = CritT, pc = CritP, Dc = CritD;
    const double Tmin = LimitTmin, Tmax = LimitTmax, Dmax = LimitDmax, pmax = LimitPmax;
    const bool reduced = Graphics::PlainUnitText(CurrentUnitNames[1]) == "T/Tc";

    // Isoproperty tables.
    const double pu = std::min(pmax, 3 * pc);
    const double isoT = RoundNice(ShowT(0.8 * Tc), 4);
    const double p100 = RoundNice(ShowP(100), 1);
    const double pUpper = RoundNice(ShowP(pu), 1);
    const double d1 = RoundNice(ShowD(1), 1);
    const double dUpper = RoundNice(ShowD(std::floor(Dmax)), 1);
    const double isoP = RoundNice(ShowP(0.8 * pc), 1);
    double tLow = IntegerPart(ShowT(Tmin));
    if (tLow == 0)
        tLow = std::trunc(ShowT(Tmin) * 100) / 100;
    tLow = RoundNice(tLow, std::fabs(tLow) <= 100 ? 2 : 4);
    double tHigh = IntegerPart(ShowT(2 * Tc));
    if (2 * Tc > Tmax)
        tHigh = IntegerPart(ShowT(Tmax));
    if (Tc < 50)
        tHigh = IntegerPart(ShowT(100));
    if (std::fabs(tHigh) < 10)
        tHigh = 10;
    tHigh = RoundUpperTemperature(tHigh);
    const double isoD = RoundNice(ShowD(1.5 * Dc), 1);
    const double isoH = RoundNice(ShowE(1.5 * hc), 1);
    const double isoS = RoundNice(ShowS(1.5 * sc), 1);
    const double isoV = isoD != 0 ? 1 / isoD : 0;

    DefaultRoundedTemperature = isoT;
    DefaultUpperPressure = pUpper;
    DefaultPressureOffset = UnitSet[kOffsetP];

    using namespace TableRanges;
    struct Range {
        double first, last;
    };
    const Range varied[4] = {{0, 0}, {tLow, tHigh}, {p100, pUpper}, {d1, dUpper}};
    const double constant[7] = {0, isoT, isoP, isoD, isoV, isoH, isoS};
    for (int c = IsoTemperature; c <= IsoEntropy; ++c) {
        for (int v = ByTemperature; v <= 3; ++v) {
            if (v == c || (v == IsoDensity && c == IsoVolume))
                continue;
            double* r = IsoRanges[c][v];
            r[Constant] = constant[c];
            r[First] = varied[v].first;
            r[Last] = varied[v].last;
            r[Step] = HalfDecade(varied[v].last - varied[v].first);
        }
    }

    // Saturation tables: they start at the lowest temperature (and a pure
    // fluid's lowest pressure) that has a saturation state, rounded up.
    // (a pure fluid's triple point, asked once)
    const double Ttp = ComponentCount == 1 ? TriplePointTemperature() : 0;
    double satTmin = SaturationStart(ShowT(LowestSaturationTemperature(Tmin, Ttp)), reduced);
    double satTc = IntegerPart(ShowT(Tc));
    if (satTc == 0)
        satTc = 1;
    satTc = RoundUpperTemperature(satTc);
    SpanLiquidRange(ShowT(LowestSaturationTemperature(Tmin, Ttp)), ShowT(Tc), reduced, satTmin, satTc);
    const double satPc = RoundNice(ShowP(pc), 4);
    const double satPmax50 = RoundNice(ShowP(pmax / 50), 1);
    const double satPmax = RoundNice(ShowP(pmax), 1);
    const double subFirst = RoundNice(ShowT(Tmin / 2), 2);
    const double subLast = RoundNice(ShowT(Tmin - 5), 2);
    const double stepWide = 10;
    double stepNarrow = 5;
    if (Tc < 50)
        stepNarrow = 1;
    if (reduced)
        stepNarrow = 0.05;
    const double qualityStep = 0.1, qualityLast = 1;

    auto set = [](double* r, double constantValue, double first, double step, double last) {
        r[Constant] = constantValue;
        r[First] = first;
        r[Step] = step;
        r[Last] = last;
    };
    const double vlePStep = HalfDecade(satPc - p100);
    // (a range narrower than the step takes steps of its own size)
    const double satTStep = satTc - satTmin < stepNarrow ? HalfDecade(satTc - satTmin) : stepNarrow;
    set(PureSatRanges[VaporLiquid][ByTemperature], 0, satTmin, satTStep, satTc);
    const double satP = SaturationStartPressure(p100, Ttp);
    set(PureSatRanges[VaporLiquid][ByPressure], 0, satP, p100 == satP ? vlePStep : HalfDecade(satPc - satP), satPc);
    set(PureSatRanges[VaporLiquid][QualityAtT], isoT, 0, qualityStep, qualityLast);
    set(PureSatRanges[VaporLiquid][QualityAtP], isoP, 0, qualityStep, qualityLast);
    set(PureSatRanges[Melting][ByTemperature], 0, satTmin, stepWide, tHigh);
    set(PureSatRanges[Melting][ByPressure], 0, satPmax50, HalfDecade(satPmax - satPmax50), satPmax);
    // The sublimation line is offered over its own range, where the library
    // gives it: below the triple point, from the lowest temperature of its
    // equation.
    if (SolidLineRange sub; SublimationLineRange(Tmin, sub)) {
        double first = 0, last = 0;
        const double lo = ShowT(sub.Tlo), hi = ShowT(sub.Thi);
        StepRange(std::min(lo, hi), std::max(lo, hi), stepNarrow, first, last);
        const double step = last - first < stepNarrow ? HalfDecade(last - first) : stepNarrow;
        set(PureSatRanges[Sublimation][ByTemperature], 0, first, step, last);
        const double plo = ShowP(sub.plo), phi = ShowP(sub.phi);
        const double pStep = HalfDecade(phi - plo);
        StepRange(plo, phi, pStep, first, last);
        set(PureSatRanges[Sublimation][ByPressure], 0, first, HalfDecade(last - first), last);
    } else {
        set(PureSatRanges[Sublimation][ByTemperature], 0, subFirst, stepNarrow, subLast);
        set(PureSatRanges[Sublimation][ByPressure], 0, satPmax50, HalfDecade(satPmax - satPmax50), satPmax);
    }

    // Copies: every composition basis of a mixture offers the vapour-liquid ranges.
    for (int basis = 1; basis <= 3; ++basis) {
        for (int v = ByTemperature; v <= QualityAtP; ++v)
            std::copy_n(PureSatRanges[VaporLiquid][v], 4, MixSatRanges[basis][v]);
        set(MixSatRanges[basis][CompositionAtT], isoT, 0, 11, 0);
        set(MixSatRanges[basis][CompositionAtP], isoP, 0, 11, 0);
    }

    // Diagram isoline families.
    using namespace DiagramFamilies;
    auto family = [](Kind kind, double from, double to, double step) {
        DiagramRanges[kind][From] = from;
        DiagramRanges[kind][To] = to;
        DiagramRanges[kind][DiagramFamilies::Step] = step;
    };
    family(DiagramFamilies::Temperature, tLow, tHigh, HalfDecade(tHigh - tLow));
    family(DiagramFamilies::Pressure, p100, pUpper, HalfDecade(pUpper - p100));
    family(DiagramFamilies::Density, d1, dUpper, HalfDecade(dUpper - d1));
    family(DiagramFamilies::Enthalpy, 0, isoH, HalfDecade(isoH));
    family(DiagramFamilies::Entropy, 0, isoS, HalfDecade(isoS));
    family(DiagramFamilies::Quality, qualityStep, 1 - qualityStep, qualityStep);
    for (int kind = Temperature; kind <= Quality; ++kind)
        for (double& value : DiagramRanges[kind])
            if (value == 0)
                value = kUnsetDefault;
}

} // namespace

} // namespace praxol::GeneralCode
