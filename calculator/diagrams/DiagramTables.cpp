// The default ranges of the diagram dialog: a handful of reference states of
// the current substance (saturated liquid and vapour at a low temperature,
// the near-critical liquid, the normal boiling point, the critical point,
// the ideal gas at 1.3 Tc) give the ends of every axis range and the
// isoline families' values, rounded in the current units.
#include "calculator/diagrams/DiagramTables.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "calculator/diagrams/DiagramAxes.h"
#include "calculator/diagrams/DiagramLibrary.h"
#include "calculator/shell/GeneralCode.h"
#include "calculator/shell/Library.h"
#include "calculator/shell/Messages.h"
#include "calculator/substance/PropertyCode.h"
#include "calculator/substance/PropertyEvaluation.h"

namespace praxol::Diagrams {

namespace {

// The one set of tables, shared through DialogTables. RecomputeDefaults writes into it in place,
// and OfferDefaults keeps a snapshot to go back to.
Tables g_tables;

using namespace DiagramFamilies;
namespace L = DiagramLibrary;

// The reference values the range ends are made of.
struct References {
    // These seven and the three critical values below have no initialisers because
    // RecomputeDefaults fills them by position. All are doubles, so a changed order would still
    // compile and silently swap factors.
    double TF, TO, PF, DF, EF, SF, MBF;
    double Tc, pc, Dc;
    double cv1 = 0, cp1 = 0;
    // zr is (Z - 1) divided by density for the vapour at the normal boiling state, already in the
    // shown density unit.
    double Dlb = 0, Dvb = 0, zr = 0;
    double T15 = 0;
    double Dl = 0, Dv = 0;
    // A trailing l stands for the saturated liquid at the low temperature, a trailing v for the
    // vapour in equilibrium with it; values stay in library units until a range end is formed.
    double el = 0, hl = 0, sl = 0, wl = 0, jtl = 0;
    double ev = 0, hv = 0, sv = 0, cvv = 0, cpv = 0, jtv = 0;
    double sc = 0, eig = 0, hig = 0, cpIdeal = 0;
    double dpdd = 0, d2pdd2 = 0, dpdt = 0, dddt = 0;
    // The transport values may hold a mark instead of a number, so test them with IsMark before
    // scaling.
    double etal = 0, tcxl = 0, etav = 0, tcxv = 0, cptl = 0, cptv = 0, Dvt = 0;
    double Tlow = 0;
    // Range ends of the common quantities.
    double tLow = 0, tHigh = 0, pLow = 0, pHigh = 0, vLow = 0, vHigh = 0, uLow = 0, uHigh = 0;
    double hLow = 0, hHigh = 0, sLow = 0, sHigh = 0, cvLow = 0, cvHigh = 0, cpLow = 0, cpHigh = 0, wHigh = 0;
};

// Accepts the mark with either sign. The exact comparison works only while a mark is handed on
// unscaled.
bool IsMark(double v) { return std::fabs(v) == kNoTransportEquation; }

// The highest temperature (K) of a mixture's phase envelope, its
// cricondentherm, where the dew line turns back towards the critical point
// above the critical temperature: the dew points by the vapour's density
// from far below the critical density Dc up to it, then finer about the
// hottest of them. 0 where the library gives no dew point by density.
double EnvelopeTop(double Dc)
{
    auto dewT = [](double D) {
        // Answers 0 for a failed or unusable dew point, which can never win the search for the
        // highest temperature; a negative ierr is still accepted.
        const L::Saturation s = L::SaturationD(D, 2);
        return s.ierr <= 0 && s.T > 0 && s.p > 0 && s.side != 3 ? s.T : 0.0;
    };
    // The coarse pass tries Dc/24 to 23Dc/24. The finer pass looks up to 7/8 of a step to each
    // side of the best: with the best at 6Dc/24 it covers 5.125Dc/24 to 6.875Dc/24. If the coarse
    // pass finds nothing, top stays 0 and the finer pass does not run.
    constexpr int kSteps = 24, kFiner = 8;
    double top = 0, at = 0;
    for (int k = 1; k < kSteps; ++k)
        if (const double T = dewT(Dc * k / kSteps); T > top)
            top = T, at = Dc * k / kSteps;
    for (int k = -kFiner + 1; k < kFiner && top > 0; ++k)
        if (const double T = dewT(at + Dc / kSteps * k / kFiner); T > top)
            top = T;
    return top;
}

// The shown low temperature from a temperature in K by ten-up (or, below
// 50 K, the next whole number), and the low temperature in K from it.
void SetLowTemperature(Tables& t, const References& r, double limit, bool small)
{
    // The kelvin value is derived back from the rounded shown one, so the axis start and the
    // computed state agree. In Celsius a limit of 13.8 K is -259.35, which becomes -259 and then
    // 14.15 K. A shown value that is already whole still moves up by one.
    const double shown = limit * r.TF - r.TO;
    t.lowTemperatureShown = small ? std::floor(shown) + 1 : TenUp(shown);
    t.lowTemperature = (r.TO + t.lowTemperatureShown) / r.TF;
}

// Range ends of an x entry (y: the y list's presets); false for an unknown code.
bool XRange(const std::string& code, const References& r, const Tables& t, double& lo, double& hi)
{
    if (code == "t") {
        lo = r.tLow, hi = r.tHigh;
    } else if (code == "-1/t") {
        lo = Up(-1 / (r.T15 * r.TF));
        hi = Down(-1 / (t.lowTemperature * r.TF));
    } else if (code == "p") {
        lo = r.pLow, hi = r.pHigh;
    } else if (code == "d") {
        lo = 0, hi = Up(LimitDmax * r.DF * r.MBF);
    } else if (code == "v") {
        lo = r.vLow, hi = r.vHigh;
    } else if (code == "u") {
        lo = r.uLow, hi = r.uHigh;
    } else if (code == "h") {
        lo = r.hLow, hi = r.hHigh;
    } else if (code == "s") {
        lo = r.sLow, hi = r.sHigh;
    } else if (code == "z") {
        lo = 0, hi = 2;
    } else if (code == "ex") {
        // Runs from the saturated liquid to the vapour at the low temperature; EF / MBF turns the
        // library's molar energy into the shown unit and basis.
        lo = Down(PropertyCode::Exergy(ExergyDefinition, r.Dl, r.el, r.hl, r.sl) * r.EF / r.MBF);
        hi = Up(PropertyCode::Exergy(ExergyDefinition, r.Dv, r.ev, r.hv, r.sv) * r.EF / r.MBF);
    } else if (code == "x") {
        lo = 0, hi = 1;
    } else {
        return false;
    }
    return true;
}

bool YRange(const std::string& code, References& r, const Tables& t, double& lo, double& hi)
{
    const double mark = kNoTransportEquation;
    if (code == "d") {
        lo = 0, hi = Down(LimitDmax * r.DF * r.MBF);
    } else if (code == "de") {
        // Starts at 1, the dielectric constant of empty space, and ends at the dense
        // low-temperature liquid.
        lo = 1, hi = L::Dielectric(t.lowTemperature, r.Dl);
    } else if (code == "jt") {
        lo = Down(r.jtl * r.TF / r.PF);
        hi = Up((r.jtv == kNotComputed ? 0.5 : r.jtv) * r.TF / r.PF);
    } else if (code == "ex") {
        // A near-zero vapour density is lifted to 0.001 before it reaches Exergy; the x list's
        // entry of the same code does not do this.
        const double Dv = r.Dv < 0.001 ? 0.001 : r.Dv;
        lo = Down(PropertyCode::Exergy(ExergyDefinition, r.Dl, r.el, r.hl, r.sl) * r.EF / r.MBF);
        hi = Up(PropertyCode::Exergy(ExergyDefinition, Dv, r.ev, r.hv, r.sv) * r.EF / r.MBF);
    } else if (code == "cv") {
        lo = r.cvLow, hi = r.cvHigh;
    } else if (code == "cp") {
        lo = r.cpLow, hi = r.cpHigh;
    } else if (code == "cp/cv") {
        lo = r.cvLow != 0 ? r.cpLow / r.cvLow : 0;
        hi = r.cpLow != 0 ? r.cpHigh / r.cpLow : 0;
    } else if (code == "w") {
        lo = 0, hi = r.wHigh;
    } else if (code == "(z-1)/rho") {
        // An extreme slope below -10 is replaced by -1 so that one bad vapour state does not
        // flatten the curve; the top is 0, the ideal gas value.
        lo = Down(r.zr < -10 ? -1 : r.zr), hi = 0;
    } else if (code == "a" || code == "g") {
        double a = 0, g = 0;
        L::HelmholtzGibbs(LimitTmax, r.Dc, a, g);
        double start = code == "a" ? a : g;
        if (std::fabs(start) > 1e6)
            start = 1e6;
        L::HelmholtzGibbs(t.lowTemperature, r.Dl, a, g);
        lo = start * r.EF / r.MBF;
        hi = (code == "a" ? a : g) * r.EF / r.MBF;
    } else if (code == "vis") {
        lo = Down(r.etal * UnitSet[kFactorEta]);
        // A missing equation puts the bare mark into the table, without unit factor or rounding,
        // so that InCurrentUnits can still recognise it.
        hi = IsMark(r.etal) ? mark : Up(r.etav * UnitSet[kFactorEta]);
    } else if (code == "kv") {
        // The floor keeps the quotient finite for a very thin vapour. It is written into r, which
        // is why r is not const here, and a td entry later in the list divides by the raised
        // density too.
        if (r.Dvt < 0.1)
            r.Dvt = 0.1;
        lo = 0;
        hi = IsMark(r.etal) ? mark : Up(r.etav / r.Dvt / r.MBF / 100 * UnitSet[kFactorArea]);
    } else if (code == "tcx") {
        lo = 0;
        hi = IsMark(r.tcxl) ? mark : Up(r.tcxl * UnitSet[kFactorTcx]);
    } else if (code == "td") {
        lo = 0;
        // With neither a mark nor a usable heat capacity, hi keeps the value the caller passed in,
        // and the division by zero is avoided.
        if (IsMark(r.tcxl))
            hi = mark;
        else if (r.cptv != 0)
            hi = Up(r.tcxv / r.Dvt / r.cptv * 10 * UnitSet[kFactorArea]);
    } else if (code == "pr") {
        lo = 0;
        // The Prandtl number needs both viscosity and conductivity, so either missing equation
        // marks the entry.
        if (IsMark(r.etal) || IsMark(r.tcxl))
            hi = mark;
        else if (r.tcxl != 0)
            hi = Up(r.etal * r.cptl / r.tcxl / r.MBF / 1000);
    } else if (code == "ict") {
        lo = 0, hi = Up(0.01 / r.PF);
    } else if (code == "vexp") {
        lo = 0, hi = 0.05;
    } else if (code == "ies" || code == "iet") {
        lo = 0, hi = 100;
    } else if (code == "ac") {
        lo = 0, hi = Up(0.002 / r.PF);
    } else if (code == "abm" || code == "ibm") {
        lo = 0, hi = Up(1e6 * r.PF);
    } else if (code == "itc") {
        lo = Down(1 / (0.1 * r.DF * r.MBF));
        hi = Up(1 / (-0.1 * r.DF * r.MBF));
    } else if (code == "gr") {
        lo = 0, hi = 3;
    } else if (code == "w3") {
        lo = 0, hi = 1e9;
    } else if (code == "dpdd") {
        lo = 0, hi = Up(r.dpdd * r.PF / r.DF / r.MBF);
    } else if (code == "d2pdd2") {
        // The upper end comes first because the lower one is taken from it: an hi of 50 gives
        // -Up(10).
        hi = Up(r.d2pdd2 * r.PF / r.DF / r.MBF);
        lo = -Up(hi / 5);
    } else if (code == "dpdt") {
        lo = 0, hi = Up(r.dpdt * r.PF / r.TF);
    } else if (code == "dddt") {
        // A liquid's density normally falls on heating, so the slope is negative and 0 is the
        // upper end; ten times the liquid's slope leaves room for steeper ones.
        lo = Down(10 * r.dddt * r.DF * r.MBF / r.TF), hi = 0;
    } else if (code == "dddp") {
        lo = 0, hi = Up(0.01 * r.DF * r.MBF / r.PF);
    } else {
        // Codes common to both lists are answered there. One handled above takes precedence:
        // density rounds its end down on y and up on x.
        return XRange(code, r, t, lo, hi);
    }
    return true;
}

void FamilyPresets(Tables& t, const References& r)
{
    // The values are kept as the texts of the dialog boxes; the numeric DiagramRanges is parsed
    // from them at the end, so both hold the same numbers.
    auto& f = t.familyValues;
    auto set = [&f](int kind, double from, double to, double step) {
        f[kind][From] = BoxText(from);
        f[kind][To] = BoxText(to);
        f[kind][Step] = BoxText(step);
    };
    // Temperature.
    {
        const double lowShown = t.lowTemperatureShown;
        double step = 10;
        // Later tests override earlier ones. A range from 5 to 300 on an absolute scale first gets
        // step 1, then 20 because it spans 295. The fine steps need a zero offset, since a low
        // number on another scale does not mean a cold range.
        if (lowShown < 10 && r.TO == 0)
            step = 1;
        if (lowShown < 1 && r.TO == 0)
            step = 0.1;
        if (r.tHigh - lowShown > 200)
            step = 20;
        if (r.tHigh - lowShown > 500)
            step = 25;
        // Against quality only the two-phase region matters, so the isotherms end at the critical
        // temperature.
        const double to = DiagramXCode == "x" ? Up(r.Tc * r.TF - r.TO) : r.tHigh;
        set(Temperature, lowShown, to, step);
    }
    // Pressure.
    {
        const bool heat = DiagramYCode == "cv" || DiagramYCode == "cp" || DiagramYCode == "w";
        double to = Up(2 * r.pc * r.PF);
        double from = GeneralCode::HalfDecade(to);
        // Quality exists only below the critical pressure, so the isobars then run from a fifth of
        // it up to it.
        if (DiagramXCode == "x") {
            from = Down(r.pc * r.PF / 5);
            to = Up(r.pc * r.PF);
        }
        // Comes after the quality case and overrides it for the heat capacity and speed of sound
        // diagrams.
        if (heat) {
            to = Up(2 * r.pc * r.PF);
            from = GeneralCode::HalfDecade(Library::ParseNumber(BoxText(to)));
        }
        // The step must be taken before from is cleared: a start of 5 then becomes isobars from 0
        // in steps of 5.
        double step = from;
        if (heat)
            from = 0;
        // For 5 to 20 a step of 5 would draw only four isobars, so both start and step become 1. A
        // heat diagram never gets here with a start of 5.
        if (step == 5 && to == 20 && from == 5)
            step = from = 1;
        set(Pressure, from, to, step);
    }
    // Density.
    {
        const double to = Down(LimitDmax * r.DF * r.MBF);
        double from = GeneralCode::HalfDecade(to);
        // Widens a span of less than a decade: to 30 with from 5 is a ratio of 6, so from becomes
        // Down(1). The zero test comes first because of the division.
        if (from != 0 && to / from < 10)
            from = Down(from / 5);
        set(Density, from, to, from);
    }
    set(Enthalpy, r.hLow, r.hHigh, Down((r.hHigh - r.hLow) / 5));
    set(Entropy, r.sLow, r.sHigh, Down((r.sHigh - r.sLow) / 10));
    set(Quality, 0, 1, 0.25);
    // The family table the rest of the shell reads follows.
    for (int kind = Temperature; kind <= Quality; ++kind)
        for (int field = From; field <= DiagramFamilies::Step; ++field)
            DiagramRanges[kind][field] = Library::ParseNumber(f[kind][field]);
}

// 1 / (x DF MBF) rounded by `round` when x is not 0, else 0.
template <class Round>
double Volume(double D, const References& r, Round round)
{
    // A missing saturation density of 0 gives a volume of 0 instead of a division by zero.
    return D != 0 ? round(1 / (D * r.DF * r.MBF)) : 0;
}

// The scale of a unit dimension (shown = library value x scale - offset).
double Scale(int16_t dimension, const std::array<double, kUnitSetSize>& u, double mbf, double& offset)
{
    // Only temperature has an offset; setting 0 first means the caller always gets a defined one.
    offset = 0;
    // Density carries the mass factor and energy and entropy divide by it, so a change between
    // molar and mass basis is converted like a change of units.
    const double TF = u[kFactorT], PF = u[kFactorP], DM = u[kFactorD] * mbf;
    switch (dimension) {
    case 1: offset = u[kOffsetT]; return TF;
    case 2: return PF;
    case 3: return DM;
    case 4: return 1 / DM;
    case 6: return u[kFactorE] / mbf;
    case 7: return u[kFactorS] / mbf;
    case 8: return u[kFactorW];
    case 9: return u[kFactorEta];
    case 10: return u[kFactorTcx];
    case 14: return TF / PF;
    case 15: return 1 / TF;
    case 16: return 1 / PF;
    case 17: return u[kFactorArea];
    case 18: return PF / DM;
    case 19: return PF / DM / DM;
    case 20: return PF / TF;
    case 21: return DM / TF;
    case 22: return DM / PF;
    // Dimensionless quantities are left as they are; the callers use 13 for these and for unknown
    // axis codes.
    default: return 1;
    }
}

} // namespace

Tables& DialogTables() { return g_tables; }
void ResetTables() { g_tables = Tables(); }

// The number selects the rounding mode. Low range ends generally go through Down and high ones
// through Up, so the rounded range still holds the reference states.
double Down(double x) { return GeneralCode::RoundNice(x, 1); }
double Up(double x) { return GeneralCode::RoundNice(x, 2); }
double TenUp(double x) { return GeneralCode::RoundNice(x, 6); }

double LeadingNumber(const std::string& text)
{
    // Brings the text to the locale's decimal sign for scanning; the number found is swapped back
    // below before it is parsed.
    const std::string s = FlipCommas ? Library::SwapSeparators(text) : text;
    const char decimal = LocaleDecimal(".")[0];
    size_t at = s.find_first_not_of(' ');
    // An empty or blank box counts as 0.
    if (at == std::string::npos)
        return 0;
    size_t end = at;
    if (s[end] == '-' || s[end] == '+')
        ++end;
    bool separator = false;
    // Stops at the first character that cannot belong to a plain number: "12.5 kPa" gives 12.5, a
    // second separator ends the number, and an exponent is not read. The cast is needed because
    // isdigit is undefined for negative char values.
    while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || (s[end] == decimal && !separator))) {
        separator = separator || s[end] == decimal;
        ++end;
    }
    const std::string number = s.substr(at, end - at);
    return Library::ParseNumber(FlipCommas ? Library::SwapSeparators(number) : number);
}

namespace {

bool LogarithmicAxis(const std::string& code, const std::string& from)
{
    // A negative start cannot stand on a logarithmic axis, so it makes pressure and volume linear.
    // An empty box reads as 0 and passes.
    return (code == "p" || code == "v") && LeadingNumber(from) >= 0;
}

} // namespace

bool LogarithmicX(const std::string& from) { return LogarithmicAxis(DiagramXCode, from); }

bool LogarithmicY(const std::string& from)
{
    // Viscosity against temperature is logarithmic whatever the box holds.
    return LogarithmicAxis(DiagramYCode, from) || (DiagramYCode == "vis" && DiagramXCode == "t");
}

double ConvertedValue(double value)
{
    // Infinities, NaN and 0 go back unchanged.
    if (!std::isfinite(value) || value == 0)
        return value;
    char buf[40];
    // Twelve digits remove the noise of a unit conversion, so 99.99999999999999 becomes 100 again
    // and the box shows a clean number.
    std::snprintf(buf, sizeof buf, "%.12g", value);
    double back = value;
    std::from_chars(buf, buf + std::char_traits<char>::length(buf), back);
    return back;
}

std::string BoxText(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    double back = 0;
    std::from_chars(buf, buf + std::char_traits<char>::length(buf), back);
    std::string text = buf;
    // Fifteen digits read well but may lose the last bits. The sum 0.1 + 0.2 prints as 0.3, which
    // reads back differently, so the shortest exact form 0.30000000000000004 is used instead.
    if (back != value) {
        const auto res = std::to_chars(buf, buf + sizeof buf, value);
        text.assign(buf, res.ptr);
    }
    text = LocaleDecimal(text);
    return FlipCommas ? Library::SwapSeparators(text) : text;
}

bool RecomputeDefaults()
{
    // Works directly on the shared tables, so a false answer leaves them partly rewritten;
    // OfferDefaults puts the snapshot back.
    Tables& t = g_tables;
    References r{UnitSet[kFactorT], UnitSet[kOffsetT], UnitSet[kFactorP], UnitSet[kFactorD], UnitSet[kFactorE], UnitSet[kFactorS], MassFactor,
                 CritT, CritP, CritD};
    // 1. Limits and the mass basis.
    PropertyCode::GetLimits();
    PropertyCode::UpdateMolarMass();
    // Read again because UpdateMolarMass may have changed the factor since r was filled.
    r.MBF = MassFactor;
    const double Tc = r.Tc, pc = r.pc, Dc = r.Dc;
    // 2. The near-critical liquid.
    const double T1 = Tc < 10 ? Tc - 0.1 : Tc - 3;
    {
        // Heat capacities climb towards the critical point, so the liquid just below it supplies
        // the upper ends of the cv and cp ranges. The distance is 3 K, or 0.1 K for a very cold
        // critical point: 304 K gives 301 K, 5.2 K gives 5.1 K.
        const L::Saturation s = L::SaturationT(T1, 1);
        const L::State st = L::Basic(T1, s.Dl);
        r.cv1 = st.cv;
        r.cp1 = st.cp;
    }
    // 3. The normal boiling state (or the saturation at 1000 kPa).
    {
        double p = 101.325;
        L::Saturation s = L::SaturationP(p, 1);
        // Where no saturation exists at atmospheric pressure, a higher one is tried; p must change
        // with it because the compressibility factor below uses it.
        if (s.ierr != 0) {
            p = 1000;
            s = L::SaturationP(p, 1);
        }
        r.Dlb = s.Dl;
        r.Dvb = s.Dv;
        if (r.Dvb != 0)
            r.zr = ((p / (s.T * r.Dvb * GasConstant)) - 1) / r.Dvb / r.DF / r.MBF;
    }
    // 4, 5. 1.5 Tc and the low temperature.
    r.T15 = 1.5 * Tc;
    SetLowTemperature(t, r, LimitTmin, LimitTmin < 50);
    // Both forms of the low temperature are set again together, since the saturation calls below
    // use the one in kelvin.
    if (t.lowTemperatureShown == 10) {
        t.lowTemperatureShown = Up(LimitTmin * r.TF - r.TO);
        t.lowTemperature = (r.TO + t.lowTemperatureShown) / r.TF;
    }
    // 6. The saturated liquid and vapour there.
    L::Saturation low = L::SaturationT(t.lowTemperature, 1);
    r.Dl = low.Dl;
    r.Dv = low.Dv;
    // Two equal densities above the critical one mean that the vapour side came back as liquid, so
    // the dew state is asked for separately.
    if (std::fabs(r.Dl - r.Dv) < 1e-12 && r.Dv > Dc && low.ierr == 0) {
        const L::Saturation dew = L::SaturationT(t.lowTemperature, 2);
        r.Dv = dew.Dv;
        low.y = dew.y;
    }
    // A copy, taken again after each retry, because step 9 evaluates the gas at this composition
    // after further library calls.
    auto vapour = VaporComposition;
    // 7. Raise the low temperature until the saturation succeeds.
    int32_t error = low.ierr;
    // Gives up within 10 K of the critical temperature, so with Tc at 300 K the last try lies
    // below 290 K. A substance with Tc under 10 K moves its limit by 0.1 K and stops once it
    // passes Tc.
    while (error != 0 && !(t.lowTemperature + 10 >= Tc && Tc >= 10)) {
        // This raises the shared limit itself, and it stays raised after the function returns.
        LimitTmin += Tc <= 10 ? 0.1 : 10;
        SetLowTemperature(t, r, LimitTmin, false);
        if (t.lowTemperature > Tc)
            break;
        low = L::SaturationT(t.lowTemperature, 1);
        error = low.ierr;
        r.Dl = low.Dl;
        r.Dv = low.Dv;
        vapour = VaporComposition;
    }
    // 8. The critical point in place of the saturation.
    if (error > 0) {
        // Only a positive error gets here; a negative one keeps the saturation found. Setting both
        // densities to Dc makes liquid and vapour the same state, which step 12 tests for.
        SetLowTemperature(t, r, Tc, false);
        r.Dl = r.Dv = Dc;
    }
    r.Tlow = t.lowTemperature;
    // A mixture's envelope may reach above 1.3 Tc (a natural gas's dew line
    // to 1.45 Tc): its axes hold it whole, to the ideal gas there.
    const double top = ComponentCount > 1 && Dc > 0 ? EnvelopeTop(Dc) : 0.0;
    // With Tc at 200 K and an envelope top of 290 K the hot end is 290 K instead of 260 K; for a
    // pure substance top is 0 and 1.3 Tc stands.
    const double Thot = std::max(1.3 * Tc, top);
    // 9. The reference states.
    {
        // The liquid needs the extended call because its density and pressure slopes give the ends
        // of the derivative axes; the basic call is enough for the others.
        const L::State liquid = L::Extended(t.lowTemperature, r.Dl);
        r.el = liquid.e, r.hl = liquid.h, r.sl = liquid.s, r.wl = liquid.w, r.jtl = liquid.hjt;
        r.dpdd = liquid.dpdd, r.d2pdd2 = liquid.d2pdd2, r.dpdt = liquid.dpdt, r.dddt = liquid.dddt;
        const L::State gas = L::Basic(t.lowTemperature, r.Dv, vapour);
        r.ev = gas.e, r.hv = gas.h, r.sv = gas.s, r.cvv = gas.cv, r.cpv = gas.cp, r.jtv = gas.hjt;
        r.sc = L::Basic(Tc, Dc).s;
        // Zero density asks for the ideal gas, whose energy and enthalpy at the hot end close the
        // u and h ranges.
        const L::State ideal = L::Basic(Thot, 0);
        r.eig = ideal.e, r.hig = ideal.h, r.cpIdeal = ideal.cp;
    }
    // 10. Reference states of a very large energy scale.
    if (r.el > 1e10)
        for (double* v : {&r.el, &r.ev, &r.hl, &r.hv, &r.sl, &r.sv, &r.eig, &r.hig, &r.sc})
            *v /= 1e10;
    // 11. The common range ends.
    r.tLow = t.lowTemperatureShown;
    r.tHigh = Up(1.3 * Tc * r.TF - r.TO);
    if (top > 1.3 * Tc)
        r.tHigh = std::max(r.tHigh, TenUp(top * r.TF - r.TO));
    // The cap comes last, so it also limits an envelope top; it applies to the shown number,
    // whatever the unit.
    r.tHigh = std::min(r.tHigh, 1000.0);
    r.pLow = Down(pc * r.PF / 10);
    // Rounding down can reach 0, where a logarithmic pressure axis cannot start, so the end is
    // then rounded up instead.
    if (r.pLow == 0)
        r.pLow = Up(pc * r.PF / 10);
    r.pHigh = Up(20 * pc * r.PF);
    // Volume is the inverse of density, so the liquid gives the low end and the vapour the high
    // end.
    r.vLow = Volume(r.Dlb, r, Down);
    r.vHigh = Volume(r.Dvb, r, Up);
    r.uLow = Down(r.el * r.EF / r.MBF), r.uHigh = Up(r.eig * r.EF / r.MBF);
    r.hLow = Down(r.hl * r.EF / r.MBF), r.hHigh = Up(r.hig * r.EF / r.MBF);
    // The critical entropy can exceed that of the cold vapour, so the larger of the two closes the
    // range.
    r.sLow = Down(r.sl * r.SF / r.MBF), r.sHigh = Up(std::max(r.sv, r.sc) * r.SF / r.MBF);
    r.cvLow = Down(r.cvv * r.SF / r.MBF), r.cvHigh = Up(r.cv1 * r.SF / r.MBF);
    r.cpLow = Down(r.cpv * r.SF / r.MBF), r.cpHigh = Up(r.cp1 * r.SF / r.MBF);
    r.wHigh = Up(r.wl * UnitSet[kFactorW]);
    if (r.cvHigh == r.cvLow)
        r.cvHigh = 2 * r.cvHigh;
    // Equal ends would leave an axis without width. The absolute value keeps the new end above a
    // negative start: -50 and -50 become -50 and 100.
    if (r.hHigh == r.hLow)
        r.hHigh = std::fabs(2 * r.hLow);
    if (r.uHigh == r.uLow)
        r.uHigh = std::fabs(2 * r.uLow);
    if (r.sHigh == r.sLow)
        r.sHigh = std::fabs(2 * r.sLow);
    if (r.tHigh == r.tLow)
        r.tHigh = 2 * r.tLow;
    if (r.pHigh == r.pLow)
        r.pHigh = 2 * r.pLow;
    // 12. The transport reference states.
    {
        double Tt = t.lowTemperature, Dlt = r.Dl, Dvt = r.Dv;
        // A library error is no missing equation: only a mark returned without one is.
        auto liquidChecked = [&] {
            // Tt and Dlt are captured by reference, so each retry below evaluates the state just
            // moved to.
            const L::Transport tr = L::TransportAt(Tt, Dlt);
            r.etal = tr.eta, r.tcxl = tr.tcx;
            if (tr.ierr <= 0) {
                if (IsMark(r.etal))
                    r.etal = kNoTransportEquation;
                if (IsMark(r.tcxl))
                    r.tcxl = kNoTransportEquation;
            }
            return tr.ierr;
        };
        int32_t terr = liquidChecked();
        // Models may fail close to the low limit, so the liquid is followed up the saturation
        // curve in steps of 10 K, at most 200 K. The vapour density moves along so that both
        // phases belong to the same temperature.
        for (int k = 0; k < 20 && (r.etal == kNotComputed || r.tcxl == kNotComputed); ++k) {
            Tt += 10;
            const L::Saturation s = L::SaturationT(Tt, 1);
            Dlt = s.Dl, Dvt = s.Dv;
            terr = liquidChecked();
        }
        if (r.etal == kNotComputed || terr > 0)
            r.etal = 1000;
        if (r.tcxl == kNotComputed || terr > 0)
            r.tcxl = 1;
        const L::Transport v = L::TransportAt(Tt, Dvt);
        r.etav = v.eta == kNotComputed || v.ierr > 0 ? r.etal / 1000 : v.eta;
        r.tcxv = v.tcx == kNotComputed || v.ierr > 0 ? r.tcxl / 1000 : v.tcx;
        // Equal densities mean there is no separate vapour, as after step 8, so fixed values
        // replace both phases.
        if (Dlt == Dvt) {
            r.etav = r.tcxv = 0;
            r.etal = 1000;
            r.tcxl = 1;
        }
        // Taken at the temperature where the transport values were found, so the Prandtl number
        // and the diffusivity combine properties of one state.
        r.cptl = L::Basic(Tt, Dlt).cp;
        const L::State vs = L::Basic(Tt, Dvt);
        r.cptv = vs.cp;
        r.Dvt = Dvt;
    }
    // 13, 14. The range tables.
    const auto& xs = DiagramAxes::XList();
    // Entry 0 of the lists is not used, and the range tables share the list's index. A code
    // without a rule ends the whole computation.
    for (int i = 1; i <= DiagramAxes::XCount(); ++i)
        if (!XRange(xs[static_cast<size_t>(i)].code, r, t, t.xMin[static_cast<size_t>(i)], t.xMax[static_cast<size_t>(i)]))
            return false;
    const auto& ys = DiagramAxes::YList();
    for (int i = 1; i <= DiagramAxes::YCount(); ++i)
        if (!YRange(ys[static_cast<size_t>(i)].code, r, t, t.yMin[static_cast<size_t>(i)], t.yMax[static_cast<size_t>(i)]))
            return false;
    // 15. The families.
    FamilyPresets(t, r);
    // Records the units these numbers are written in; OfferDefaults needs them to convert typed
    // values after a change. Set last, so they only ever describe complete tables.
    t.unitSet = UnitSet;
    t.massFactor = MassFactor;
    t.massBasis = MassBasis;
    t.unitsKnown = true;
    return true;
}

namespace {

// A number of the tables in `from`'s units rewritten in the current ones
// (a difference, such as a step, without the offset).
double InCurrentUnits(double v, int16_t dimension, bool difference, const Tables& from)
{
    // Marks are not quantities: scaling one would make it unrecognisable.
    if (std::fabs(v) == kNoTransportEquation || std::fabs(v) == kNoDielectricEquation)
        return v;
    double oldOffset = 0, newOffset = 0;
    const double oldScale = Scale(dimension, from.unitSet, from.massFactor, oldOffset);
    const double newScale = Scale(dimension, UnitSet, MassFactor, newOffset);
    // A step of 20 in Celsius is 36 in Fahrenheit; adding the offsets would be wrong for a
    // difference.
    if (difference)
        return v / oldScale * newScale;
    // Goes back to the library unit and out again: 25 °C is (25 + 273.15) x 1.8 - 459.67 = 77 °F.
    return (v + oldOffset) / oldScale * newScale - newOffset;
}

// A typed range of a diagram rewritten in the current units.
void ConvertTypedAxes(Tables& t, const Tables& before)
{
    for (auto& [pair, typed] : t.typedAxes) {
        auto& range = typed.range;
        const int xi = DiagramAxes::XIndex(pair.first), yi = DiagramAxes::YIndex(pair.second);
        // An axis code no longer in the list is treated as dimensionless, so its typed numbers
        // stay unchanged.
        const int16_t xd = xi > 0 ? DiagramAxes::XList()[static_cast<size_t>(xi)].dimension : 13;
        const int16_t yd = yi > 0 ? DiagramAxes::YList()[static_cast<size_t>(yi)].dimension : 13;
        // The first two of the four numbers belong to x, the last two to y.
        for (size_t k = 0; k < 4; ++k)
            range[k] = ConvertedValue(InCurrentUnits(range[k], k < 2 ? xd : yd, false, before));
    }
}

} // namespace

bool OfferDefaults(bool reset, bool& changed)
{
    changed = false;
    // Must be taken before the recomputation: it is the way back on failure, the source of the old
    // units and typed values, and the measure for changed.
    const Tables before = g_tables;
    if (!RecomputeDefaults()) {
        g_tables = before;
        return false;
    }
    Tables& t = g_tables;
    // Kept before typed values are laid over them, so that the next call can tell an edited family
    // from an untouched one.
    t.offeredFamilyValues = t.familyValues;
    // Before the first computation every entry is the program's.
    if (reset)
        t.typedAxes.clear();
    // On a reset, or when no earlier units are recorded, there is nothing to carry over and the
    // new defaults stand.
    if (before.unitsKnown && !reset) {
        ConvertTypedAxes(t, before);
        // Indexed by family kind, with entry 0 unused; quality uses 13 and so is not scaled.
        const int16_t familyDimension[7] = {0, 1, 2, 3, 6, 7, 13};
        for (int kind = Temperature; kind <= Quality; ++kind) {
            const auto k = static_cast<size_t>(kind);
            // An untouched family takes the new defaults; one edited box is enough to keep all
            // three of its values, converted.
            if (before.familyValues[k] == before.offeredFamilyValues[k])
                continue;
            for (int field = From; field <= DiagramFamilies::Step; ++field) {
                const std::string& text = before.familyValues[k][static_cast<size_t>(field)];
                const double v = InCurrentUnits(Library::ParseNumber(text), familyDimension[kind],
                                                field == DiagramFamilies::Step, before);
                // A box left empty stays empty instead of turning into 0.
                t.familyValues[k][static_cast<size_t>(field)] = text.empty() ? text : BoxText(ConvertedValue(v));
            }
        }
    }
    // The family table the rest of the shell reads follows.
    for (int kind = Temperature; kind <= Quality; ++kind)
        for (int field = From; field <= DiagramFamilies::Step; ++field)
            DiagramRanges[kind][field] =
                Library::ParseNumber(t.familyValues[static_cast<size_t>(kind)][static_cast<size_t>(field)]);
    // Compared after the conversion, so a change of units counts even when no typed value differs;
    // the first computation always counts.
    changed = !before.unitsKnown || t.xMin != before.xMin || t.xMax != before.xMax || t.yMin != before.yMin ||
              t.yMax != before.yMax || t.typedAxes != before.typedAxes || t.familyValues != before.familyValues ||
              t.unitSet != before.unitSet ||
              t.massBasis != before.massBasis || t.massFactor != before.massFactor;
    return true;
}

} // namespace praxol::Diagrams
