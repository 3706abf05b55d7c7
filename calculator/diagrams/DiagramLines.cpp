// The isoline loop of a diagram family and the routines that compute one
// line each: isotherms, isobars, isochores, lines of constant quality,
// isenthalps, isentropes and the composition lines of a binary mixture.
#include <algorithm>
#include <cmath>
#include <limits>

#include "calculator/diagrams/DiagramRunWork.h"
#include "calculator/shell/Library.h"
#include "calculator/substance/PropertyCode.h"

namespace praxol::Diagrams {

namespace {

// A value in the user's unit as titles and labels show it.
std::string Shown(double v) { return Library::FormatNumberTrimmed(v, DefaultDigits); }

// An empty text counts as blank too, since the search then also finds nothing.
bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

} // namespace

// ---------------------------------------------------------------- stepped values

FamilySteps ReadFamilySteps(const std::string& from, const std::string& to, const std::string& step)
{
    // A step text that begins with '*' multiplies instead of adding: "*10" from 1 to 1000 gives 1,
    // 10, 100, 1000. A zero step becomes 1, and a factor of 1 or less becomes 2, because such a
    // factor could not make a positive value grow.
    FamilySteps s;
    std::string stepText = step;
    if (!stepText.empty() && stepText[0] == '*') {
        s.multiply = true;
        stepText.erase(0, 1);
    }
    s.step = Library::ParseNumber(stepText);
    if (s.step == 0)
        s.step = 1;
    if (s.multiply && s.step <= 1)
        s.step = 2;
    s.from = Library::ParseNumber(from);
    s.to = Library::ParseNumber(to);
    s.given = !Blank(from) && !Blank(to) && !Blank(step);
    return s;
}

// Calls line for each value from From up to To and tells why it ended. Without all three texts
// given it draws nothing and reports Reached. The limit is tested before the call, so at most
// limit lines are drawn.
FamilySteps::End FamilySteps::Each(int limit, const std::function<bool(double)>& line) const
{
    if (!given)
        return End::Reached;
    // The margin keeps the last value despite rounding: 0 to 0.3 by 0.1 arrives at
    // 0.30000000000000004, which a bare comparison with 0.3 would drop. The absolute value makes
    // the margin widen the range for a negative To as well.
    const double end = to + 1e-8 * std::fabs(to);
    double v = from;
    for (int n = 0;; ++n) {
        if (n == limit)
            return End::TooMany;
        if (!line(v))
            return End::Stopped;
        double next = multiply ? v * step : v + step;
        // Zero times a factor stays zero, so the series goes on from the factor itself: 0 to 1000
        // by *10 gives 0, 10, 100, 1000.
        if (multiply && next == 0)
            next = step;
        if (!(next <= end))
            return End::Reached;
        // A negative step, or a factor applied to a negative value, moves away from To and would
        // otherwise run until the limit.
        if (!(next > v))
            return End::Stuck;
        v = next;
    }
}

// ---------------------------------------------------------------- the isoline loop

void DiagramRun::IsoLoop(int family, std::array<std::string, 15> texts)
{
    // texts holds From, To and step in its first three entries and twelve single values after
    // them. Isotherm may record saturated vapour states while these are drawn, and the two loops
    // at the end use them, so the count must be reset before the first line.
    Work& w = *m;
    PropertyCode::GetLimits();
    w.Tmin = LimitTmin, w.Tmax = LimitTmax, w.Dmax = LimitDmax, w.Pmax = LimitPmax;
    showTwoPhase = currentFrame >= 1 && currentFrame <= 3 && twoPhase[static_cast<size_t>(currentFrame)] ? 1 : 0;
    // Bounds from the plot's axes.
    LineLimits b{lowTemperature, 1.5 * w.Tmax, 2 * w.Pmax, 0};
    // A shown temperature or pressure is the library value times the factor minus the offset, so
    // the way back is (v + offset) / factor. With factor 1 and offset 273.15, a shown 25 becomes
    // 298.15.
    const double TF = UnitSet[kFactorT], TO = UnitSet[kOffsetT], PF = UnitSet[kFactorP], PO = UnitSet[kOffsetP], M = w.massFactor;
    if (w.xCode == "t") {
        b.THigh = (w.xMax + TO) / TF;
        b.TLow = (w.xMin + TO) / TF;
    }
    if (w.xCode == "p")
        b.PLimit = (w.xMax + PO) / PF;
    if (w.xCode == "h")
        b.HLimit = w.xMax / UnitSet[kFactorE] * M;
    if (w.yCode == "p")
        b.PLimit = (w.yMax + PO) / PF;
    if (w.yCode == "t") {
        b.THigh = (w.yMax + TO) / TF;
        b.TLow = (w.yMin + TO) / TF;
    }
    // An axis that ends at or below 0 K or 0 kPa still bounds the lines (a
    // bound of 0 would be none).
    b.THigh = b.THigh > 0 ? b.THigh : std::numeric_limits<double>::min();
    b.PLimit = b.PLimit > 0 ? b.PLimit : std::numeric_limits<double>::min();
    const FamilySteps steps = ReadFamilySteps(texts[0], texts[1], texts[2]);
    labelCounter = 0;
    satVaporCount = 0;

    auto line = [&](double v) {
        // Anchor, last point and flags are members that the line routines and the label use, so
        // they are cleared here to keep one line from inheriting them from the one before.
        anchorX = anchorY = 0;
        lastX = lastY = 0;
        lineInFrame = false;
        allowNegativePressure = false;
        w.NewLine();
        if (lineHook) {
            // Indexed by family, so the order must match the switch below and family must lie
            // within 0 to 8. With a hook set, the converted value goes to it and no line is
            // computed here.
            const double values[9] = {0, (v + TO) / TF, (v + PO) / PF, SwapDensityVolume ? (v > 0 ? 1 / (v * M * UnitSet[kFactorD]) : 0)
                                                                                           : v / UnitSet[kFactorD] / M,
                                      v / UnitSet[kFactorE] * M, v / UnitSet[kFactorS] * M, v, (v + PO) / PF, (v + TO) / TF};
            lineHook(family, values[family]);
            return;
        }
        switch (family) {
        case 1: Isotherm((v + TO) / TF, b.PLimit); break;
        case 2: Isobar((v + PO) / PF, b.TLow, b.THigh); break;
        case 3:
            if (SwapDensityVolume) {
                // A volume of zero or less has no density, so the value is skipped before the
                // division.
                if (v <= 0)
                    return;
                Isochore(1 / (v * M * UnitSet[kFactorD]), b.PLimit, b.THigh, b.HLimit);
            } else {
                Isochore(v / UnitSet[kFactorD] / M, b.PLimit, b.THigh, b.HLimit);
            }
            break;
        case 4: Isenthalp(v / UnitSet[kFactorE] * M); break;
        case 5: Isentrope(v / UnitSet[kFactorS] * M, b.PLimit, b.THigh, b.HLimit); break;
        case 6: IsoQuality(v); break;
        case 7: VaryCompT((v + PO) / PF); break;
        case 8: VaryCompP((v + TO) / TF); break;
        default: break;
        }
        Flush();
    };

    // The stepped lines, at most kMaxFamilyLines of them. A step that does
    // not move From towards To draws From only.
    bool cancelled = false;
    // The result of Each is not used here; the cancelled flag carries the stop out of the lambda
    // so that the single values are skipped too.
    steps.Each(kMaxFamilyLines, [&](double v) {
        line(v);
        // Equal ends would divide by zero. Otherwise a family covers 1000 units of progress: at 5
        // on the way from 0 to 10 it stands at 500 above progressBase.
        if (steps.to != steps.from)
            SetProgress((v - steps.from) / (steps.to - steps.from) * 1000 + progressBase);
        cancelled = Cancelled();
        return !cancelled;
    });
    if (cancelled)
        return;
    // The additional values, as given.
    for (int k = 3; k < 15; ++k) {
        if (Blank(texts[static_cast<size_t>(k)]))
            continue;
        line(Library::ParseNumber(texts[static_cast<size_t>(k)]));
        if (Cancelled())
            return;
    }
    progressBase += 1000;
    // Isochores and isentropes through the saturated vapour of the isotherms.
    const int recorded = std::min(satVaporCount, 100);
    for (int k = 1; k <= recorded && !Cancelled(); ++k) {
        anchorX = anchorY = 0;
        allowNegativePressure = false;
        w.NewLine();
        Isochore(satVaporDensity[static_cast<size_t>(k)], b.PLimit, b.THigh, b.HLimit);
        Flush();
    }
    for (int k = 1; k <= recorded && !Cancelled(); ++k) {
        anchorX = anchorY = 0;
        allowNegativePressure = false;
        w.NewLine();
        Isentrope(satVaporEntropy[static_cast<size_t>(k)], b.PLimit, b.THigh, b.HLimit);
        Flush();
    }
}

// ---------------------------------------------------------------- isotherm

void DiagramRun::Isotherm(double T, double PLimit)
{
    Work& w = *m;
    // Steps upward in density at constant temperature, from thin vapour through the two-phase
    // region to compressed liquid. Saturation states are inserted when a step passes them, which
    // is why the previous density is kept.
    if (T <= 0)
        return;
    const double Tc = w.Tc, Dc = w.Dc, pc = w.pc;
    int16_t newCurve = 1;
    const double shownT = T * UnitSet[kFactorT] - UnitSet[kOffsetT];
    const std::string value = std::fabs(shownT) < 1e-12 ? "0" : Shown(shownT);
    const std::string title = "Isotherm T=" + value;
    // Start density.
    double D = 0;
    w.FlashTP(T, 0.1, D);
    if (w.components == 1 && showTwoPhase)
        D = 1e-4;
    if (D == 0)
        D = 0.1;
    // Saturation states.
    const DiagramLibrary::Saturation liquid = DiagramLibrary::SaturationT(T, 1, w.z);
    int32_t el = liquid.ierr;
    double pl = liquid.p, Dl = liquid.Dl;
    const DiagramLibrary::Saturation vapour = DiagramLibrary::SaturationT(T, 2, w.z);
    double pv = vapour.p, Dv = vapour.Dv;
    // Within 2 K of the critical temperature or above it, a failed saturation search is not
    // treated as an error. Densities left at 0 then become Dc below, and Dv equal to Dc marks that
    // there is no vapour state to insert.
    if (T > Tc - 2 && el > 0)
        el = 0;
    if (el > 0)
        Dl *= 3;
    if (Dl == 0)
        Dl = Dc;
    if (Dv == 0)
        Dv = Dc;
    // With Dv at 0 no density counts as vapour, so what lies below Dl is handled as two-phase.
    if (T < Tc / 5 && Dv == Dc)
        Dv = 0;
    // Starting at Dl keeps the first pass from reporting a crossing of the saturated liquid, since
    // previous < Dl is then false.
    double previous = Dl;
    bool labelled = false;
    double p = 0;
    for (int n = 0; LineGoesOn(n); ++n) {
        libraryError = 0;
        if (T < Tc && D >= Dl && previous < Dl) {
            // With ConnectSaturationStates off, the liquid part begins as a curve of its own at
            // the saturated liquid.
            if (!ConnectSaturationStates) {
                newCurve = 1;
                if (el <= 0)
                    AddData(T, pl, Dl, 0, 0, newCurve, title);
            } else {
                if (el <= 0)
                    AddData(T, pl, Dl, 0, 0, newCurve, title);
                // The label goes to the saturated liquid point if that is in the frame; otherwise
                // labelled stays false and the label is placed after the loop.
                if (lastInFrame) {
                    labelled = true;
                    int16_t vertical = 1, horizontal = 3;
                    const std::string axes = w.yCode + w.xCode;
                    if (axes == "ph")
                        anchorX = lastX, anchorY = lastY;
                    if (axes == "pv")
                        horizontal = 2;
                    if (axes == "zp")
                        horizontal = 1, vertical = 3;
                    Label(value, 1, vertical, horizontal, false);
                }
            }
        }
        if (T < Tc && Dv != Dc && D >= Dv && previous < Dv) {
            AddData(T, pv, Dv, 1, 0, newCurve, title);
            // Remembers this vapour state for the isochores and isentropes that IsoLoop draws
            // after the family. The count is raised before storing, so entries run from 1 to 100
            // and further states are not recorded.
            if (SaturatedTempLines && satVaporCount < 100) {
                ++satVaporCount;
                satVaporEntropy[static_cast<size_t>(satVaporCount)] = DiagramLibrary::Basic(T, Dv, w.z).s;
                satVaporDensity[static_cast<size_t>(satVaporCount)] = Dv;
            }
        }
        previous = D;
        libraryError = 0;
        const bool vapourSide = D < Dv, liquidSide = D > Dl;
        allowNegativePressure = false;
        double q = -1;
        if (liquidSide || vapourSide) {
            p = w.Pressure(T, D);
        } else {
            libraryError = 1;
            if (showTwoPhase) {
                // The two-phase state at this density: for a pure fluid the
                // saturation pressure, so the isotherm runs flat across the dome.
                libraryError = w.FlashTD(T, D, p);
                q = w.q;
            }
            // previous already holds the density of this pass, so it restores D should the flash
            // leave 0. The next step multiplies D, and from 0 it could not advance.
            if (D == 0)
                D = previous;
        }
        if (std::fabs(p) > 1.2 * PLimit && !allowNegativePressure)
            break;
        AddData(T, p, D, q, 0, newCurve, title);
        // The next density, by the curvature of the isotherm.
        const double curvature = w.PressureCurvature(T, D);
        // The tests run from fine to coarse and a later one overrides an earlier one. At T = 1.3
        // Tc a curvature of 200 fails the first test and passes the other two, so f is 0.2. The
        // negated form sends a curvature that is not a number to the coarsest step, 1.3.
        double f = 0.05;
        if (!(curvature >= 1000 && T <= 1.2 * Tc))
            f = 0.2;
        if (!(curvature >= 150 && T <= 1.5 * Tc))
            f = 0.4;
        if (!(curvature >= -100 && T <= 2 * Tc))
            f = 1.3;
        // Dense liquid below five critical pressures takes the smallest step, since a little more
        // density there raises the pressure a lot.
        if (D > 2 * Dc && p < 5 * pc)
            f = 0.01;
        bool landing = false;
        if (allowNegativePressure) {
            f = 0.05;
        } else if (T < Tc && Dv < D && D < Dl) {
            // Checks whether a normal two-phase step would reach Dl. With spacing 5, D = 9 and Dl
            // = 10, the step would give 10.8, so this one is cut to end on 10. Using Dl itself
            // avoids a rounded product just short of it, which would miss the crossing test of the
            // next pass.
            landing = !((1 + 1 / spacing) * D < Dl);
            f = landing ? (Dl / D - 1) * spacing : 1;
        }
        // The step that lands on the saturated liquid lands there exactly.
        const double next = landing ? Dl : D * (1 + f / spacing);
        // Written with negations so that a density that is not a number also ends the line, as
        // does a step that does not advance.
        if (!(next > D) || !(next <= densityLimit))
            break;
        D = next;
    }
    if (!labelled)
        Label(value, 1, 0, 0, false);
}

// ---------------------------------------------------------------- isobar

void DiagramRun::Isobar(double p, double TLow, double THigh)
{
    Work& w = *m;
    const double Tc = w.Tc, pc = w.pc;
    int16_t newCurve = 1;
    const std::string value = Shown(p * UnitSet[kFactorP] - UnitSet[kOffsetP]);
    const std::string title = "Isobar p=" + value;
    double T = TLow;
    double Tl = 0, Tv = 0, Tf = 0, Dl = 0, Dv = 0;
    int32_t el = 0, ev = 0;
    // For a pressure of 0 or less no saturation is asked for; Tl and Tv stay 0 and any positive
    // temperature counts as vapour.
    if (p > 0) {
        const DiagramLibrary::Saturation l = DiagramLibrary::SaturationP(p, 1, w.z);
        const DiagramLibrary::Saturation v = DiagramLibrary::SaturationP(p, 2, w.z);
        const DiagramLibrary::Saturation f = DiagramLibrary::SaturationP(p, 3, w.z);
        Tl = l.T, Dl = l.Dl, el = l.ierr;
        Tv = v.T, Dv = v.Dv, ev = v.ierr;
        Tf = f.T;
        // Where a search fails, its limit is moved so that the phase choice below still works.
        // Error 2 puts it at the low end, so temperatures above it are not liquid; other errors
        // put it at Tc + 50. If both fail that way, Tl equals Tv and no two-phase gap opens
        // between them.
        if (el != 0)
            Tl = el == 2 ? TLow : Tc + 50;
        if (ev != 0)
            Tv = ev == 2 ? TLow : Tc + 50;
        if (f.ierr == 2)
            Tf = TLow;
    }
    if (T == 0)
        T = 10;
    if (Tf != 0 && T < Tf)
        T = Tf;
    double previousT = 0, D = 0;
    int previousPhase = 0;
    for (int n = 0; LineGoesOn(n); ++n) {
        libraryError = 0;
        // The liquid point is tested before the vapour point, so a step that jumps over both still
        // adds them in order of rising temperature.
        if (p < pc && previousT < Tl && Tl <= T && el == 0)
            AddData(Tl, p, Dl, 0, 0, newCurve, title);
        if (p < pc && previousT < Tv && Tv <= T) {
            if (!ConnectSaturationStates)
                newCurve = 1;
            if (ev == 0)
                AddData(Tv, p, Dv, 1, 0, newCurve, title);
        }
        libraryError = 0;
        const int phase = T < Tl ? 1 : T > Tv ? 2 : 0;
        double q = -1;
        if (phase != 0) {
            libraryError = 0;
            // The density of the last pass is passed along with word of whether it belongs to the
            // same phase. previousPhase starts at 0, so the first call says it does not.
            D = w.Density(T, p, phase, phase == previousPhase, D, libraryError);
        } else {
            libraryError = 1;
            if (showTwoPhase) {
                libraryError = w.FlashTP(T, p, D);
                q = w.q;
            }
        }
        previousPhase = phase;
        // Negative codes are accepted as results and cleared. A positive code drops the point
        // altogether, so AddData is not called for it.
        if (libraryError <= 0) {
            libraryError = 0;
            AddData(T, p, D, q, 0, newCurve, title);
        }
        if (THigh != 0 && T > THigh)
            break;
        // A tenth of the range, divided by spacing: from 200 to 700 with spacing 5 the points lie
        // 10 apart. An upper end that no temperature axis has replaced is still exactly 1.5 Tmax,
        // and that wide range gets steps five times finer.
        double dT = (THigh - TLow) / 10;
        if (THigh == 1.5 * w.Tmax)
            dT /= 5;
        if (dT <= 0)
            dT = 10;
        previousT = T;
        T += dT / spacing;
        if (!(T <= THigh))
            break;
    }
    Label(value, 2, 0, 0, false);
}

// ---------------------------------------------------------------- isochore

void DiagramRun::Isochore(double D, double PLimit, double THigh, double HLimit)
{
    Work& w = *m;
    const double Tc = w.Tc, Dc = w.Dc, pc = w.pc;
    int16_t newCurve = 1;
    const bool volume = SwapDensityVolume != 0;
    const double shown = volume ? 1 / (D * UnitSet[kFactorD] * w.massFactor) : D * UnitSet[kFactorD] * w.massFactor;
    const std::string value = Shown(shown);
    const std::string title = (volume ? "Isochore v=" : "Isochore d=") + value;
    int32_t phaseCode = 0;
    double Ts = 0, ps = 0;
    // Ts divides two-phase below from single-phase above. A failed search puts it at the critical
    // temperature; phase code 3, out of bounds, puts it at the start, so the whole line is
    // computed as single-phase.
    if (w.SaturationD(D, phaseCode, Ts, ps) != 0)
        Ts = Tc;
    double T = lowTemperature;
    if (phaseCode == 3)
        Ts = lowTemperature;
    double previousT = 0;
    double dT = std::fabs(Tc - lowTemperature) / 5;
    if (dT <= 0)
        dT = 1;  // a line that cannot step ends after its first point
    for (int n = 0; LineGoesOn(n); ++n) {
        // the saturation state; none where the search found none (out of
        // bounds, or failed: its pressure is 0)
        libraryError = ps > 0 ? 0 : 1;
        // previousT starts at 0, so a saturation temperature equal to the start is inserted on the
        // first pass.
        if (previousT < Ts && Ts <= T)
            AddData(Ts, ps, D, -1, 0, newCurve, title);
        libraryError = 0;
        double q = -1, p = 0;
        double hNow = 0;
        if (T >= Ts) {
            libraryError = 0;
            p = w.Pressure(T, D);
            // A pressure that is not positive is the equation's loop inside the
            // two-phase region (a line that starts there because no saturation
            // temperature was found): a failed point, and the line goes on.
            if (!(p > 0))
                libraryError = 1;
        } else {
            libraryError = 1;
            if (showTwoPhase) {
                libraryError = w.FlashTD(T, D, p);
                q = w.q;
            }
        }
        // Clears what a failed state or an earlier pass left behind, so that old values cannot
        // trip the limits below and end the line.
        if (libraryError != 0) {
            w.h = 0;
            p = 0;
        }
        AddData(T, p, D, q, 0, newCurve, title);
        hNow = libraryError == 0 ? w.h : 0;
        // The test follows AddData, so the first point past a limit is still part of the line. A
        // limit of 0 means there is none.
        if (!((std::fabs(p) <= PLimit || PLimit == 0) && (T <= THigh || THigh == 0) && (hNow <= HLimit || HLimit == 0)))
            break;
        double step = std::fabs(Tc - lowTemperature) / 5;
        if (step <= 0)
            break;
        // Once a step would carry a dense, low-pressure line past Ts it is cut to a tenth, because
        // the pressure of liquid held at constant density climbs steeply. With Tc 300, a start at
        // 200 and spacing 5, that is 0.4 instead of 4.
        if (D > 2 * Dc && p < 3 * pc && T + step / spacing > Ts)
            step /= 10;
        previousT = T;
        T += step / spacing;
    }
    Label(value, volume ? 4 : 3, 0, 0, false);
}

// ---------------------------------------------------------------- quality

void DiagramRun::IsoQuality(double q)
{
    Work& w = *m;
    // Qualities of 0 and 1 are the saturation lines themselves, so only values strictly between
    // them are drawn.
    if (!(q > 0 && q < 1))
        return;
    const int32_t basis = MassBasis == 1 ? 2 : 1;
    int16_t newCurve = 1;
    const std::string value = Shown(q);
    const std::string title = "q=" + value;
    const double Tc = w.Tc;
    const double step = (Tc - lowTemperature) / 10 / spacing;
    // Runs downward from the critical temperature in tenths of the range divided by spacing, and
    // may go up to 5 K below lowTemperature. A flash that fails still goes to AddData, with its
    // code in libraryError.
    double T = Tc;
    for (int n = 0; LineGoesOn(n) && T >= lowTemperature - 5; ++n) {
        double p = 0, D = 0;
        libraryError = w.FlashTQ(T, q, basis, p, D);
        AddData(T, p, D, q, 0, newCurve, title);
        // With lowTemperature at or above Tc the temperature would not fall, so the line ends
        // after one point.
        if (!(step > 0))
            break;
        T -= step;
    }
    Label(value, 0, 5, 4, false);
}

// ---------------------------------------------------------------- composition lines

void DiagramRun::VaryCompT(double p)
{
    Work& w = *m;
    // The loop writes trial compositions into the shared w.z, which the other lines read as the
    // composition of the substance. It must be put back before the routine returns.
    const Fractions kept = w.z;
    const std::string value = Shown(p * UnitSet[kFactorP] - UnitSet[kOffsetP]);
    // The small addition keeps a quotient such as 24.9999999999 from losing a step. Spacing 5
    // gives 25 steps of 0.04.
    const int steps = static_cast<int>(std::floor(1 / (0.2 / spacing) + 1e-9));
    for (int phase = 1; phase <= 2; ++phase) {
        int16_t newCurve = 1;
        const std::string title = (phase == 1 ? "Liquid Isobar p=" : "Vapor Isobar p=") + value;
        auto point = [&](double x, const std::string& t) {
            w.z[0] = x;
            w.z[1] = 1 - x;
            const double shown = w.massFractions ? w.FirstMassFraction(w.z) : x;
            const DiagramLibrary::Saturation s = DiagramLibrary::SaturationP(p, phase, w.z);
            libraryError = s.ierr;
            AddData(s.T, p, phase == 1 ? s.Dl : s.Dv, phase == 1 ? 0 : 1, shown, newCurve, t);
        };
        for (int k = 0; k <= steps; ++k)
            point(k * 0.2 / spacing, title);
        // Closes the line at the pure first component even when the steps do not end there: with
        // spacing 1.5 there are 7 steps and the last is at about 0.933.
        point(1, "");
        Flush();
    }
    Label(value, 2, 0, 0, false);
    w.z = kept;
}

void DiagramRun::VaryCompP(double T)
{
    Work& w = *m;
    const Fractions kept = w.z;
    // A pure fluid has no saturation state above its critical temperature. The return comes before
    // w.z is changed, so nothing has to be restored.
    if (w.components == 1 && T > w.Tc)
        return;
    const double shownT = T * UnitSet[kFactorT] - UnitSet[kOffsetT];
    const std::string value = Shown(shownT);
    double xlo = 0, xhi = 1;
    // If the horizontal axis lies within 0 to 1, the points are spread over the visible part
    // alone. From 0.2 to 0.6 with spacing 5 the step is 0.016 instead of 0.04.
    if (w.xMin >= 0 && w.xMin <= 1 && w.xMax >= 0 && w.xMax <= 1 && w.xMax > w.xMin)
        xlo = w.xMin, xhi = w.xMax;
    const double step = (xhi - xlo) / 5 / spacing;
    for (int phase = 1; phase <= 2; ++phase) {
        int16_t newCurve = 1;
        const std::string title = (phase == 1 ? "Liquid Isotherm T=" : "Vapor Isotherm T=") + value;
        auto point = [&](double x, const std::string& t) {
            w.z[0] = x;
            w.z[1] = 1 - x;
            const double shown = w.massFractions ? w.FirstMassFraction(w.z) : x;
            const DiagramLibrary::Saturation s = DiagramLibrary::SaturationT(T, phase, w.z);
            libraryError = s.ierr;
            AddData(T, s.p, phase == 1 ? s.Dl : s.Dv, phase == 1 ? 0 : 1, shown, newCurve, t);
        };
        const int steps = static_cast<int>(std::floor((xhi - xlo) / step + 1e-9));
        for (int k = 0; k <= steps; ++k)
            point(xlo + k * step, title);
        point(xhi, "");
        Flush();
    }
    Label(value, 1, 0, 0, false);
    w.z = kept;
}

// ---------------------------------------------------------------- isenthalp

void DiagramRun::Isenthalp(double h)
{
    Work& w = *m;
    const double Tc = w.Tc, pc = w.pc, Dc = w.Dc;
    int16_t newCurve = 1;
    const double shownH = h * UnitSet[kFactorE] / w.massFactor;
    const std::string value = std::fabs(shownH) < 1e-9 ? "0" : Shown(shownH);
    const std::string title = "Isenthalp h=" + value;
    bool pressureLimit = false;
    Work::SatState sm, unused, s1, s2;
    int32_t roots = 0;
    // Only sm is used from this first search; the second call sets roots anew. sm marks the
    // density at which the line ends.
    w.SaturationH(h, 3, roots, sm, unused);
    const int32_t err = w.SaturationH(h, 0, roots, s1, s2);
    int32_t n = roots;
    // After other errors the critical point stands in as the single saturation state, so the tests
    // on s1 still have a density to compare with.
    if (err != 0 && err != 2 && err != 4) {
        s1 = {0, Tc, pc, Dc};
        n = 1;
    }
    // Density is stepped by a factor, so it must start above 0. Without a single root the line
    // starts as very thin gas; with one it starts at that root, or inside the two-phase region if
    // that is shown.
    double D = 1e-6;
    if (n == 1) {
        if (showTwoPhase) {
            double T = 0, p = 0;
            w.PairFlash2TH(lowTemperature, h, T, p);
            D = Dc;
            // The phase volumes add up by quality, not the densities: q = 0.5 with Dl = 10 and Dv
            // = 0.1 gives 1 / (0.05 + 5), about 0.198.
            if (w.Dv != 0)
                D = 1 / ((1 - w.q) / w.Dl + w.q / w.Dv);
        } else {
            D = s1.D;
        }
    }
    double previous = 0;
    bool fromLimit = false;
    double T = 0, p = 0;
    for (int k = 0; LineGoesOn(k); ++k) {
        if (!fromLimit) {
            p = 0;
        }
        libraryError = 0;
        if (sm.T > 0 && sm.p > 0 && sm.D != 0 && D > sm.D) {
            int16_t continuing = 0;
            AddData(sm.T, sm.p, sm.D, -1, 0, continuing, "");
            break;
        }
        // s2 is the less dense root, where the line enters the two-phase region. If that region is
        // not shown, D jumps to s1.D, and the next test then holds in the same pass and starts a
        // new curve at s1.
        if (n > 0 && previous < s2.D && D > s2.D) {
            AddData(s2.T, s2.p, s2.D, -1, 0, newCurve, title);
            if (s1.D != 0 && !showTwoPhase)
                D = s1.D;
        }
        if (n > 0 && previous < s1.D && D >= s1.D) {
            if (!showTwoPhase)
                newCurve = 1;
            libraryError = 0;
            AddData(s1.T, s1.p, s1.D, -1, 0, newCurve, title);
        }
        // With one root the states denser than s1 are single-phase; with two, those outside the
        // span from s2.D to s1.D are.
        const bool single = n == 0 || (n == 1 && D >= s1.D) || (n == 2 && (D <= s2.D || D >= s1.D)) || n > 2;
        double q = -1;
        libraryError = 0;
        if (fromLimit) {
            // The state on the pressure limit, from the flash of the last pass.
        } else if (single) {
            libraryError = w.PairFlash1(D, h, "DH", 0, 0, T, p, D);
        } else {
            libraryError = 1;
            if (showTwoPhase) {
                libraryError = w.DensityPairFlash2(D, h, T, p);
                if (libraryError == 0) {
                    // The flash gives the phase densities and compositions; the entropy of the
                    // mixture is the quality-weighted sum of both phases, each taken at its own
                    // composition.
                    const double sl = DiagramLibrary::Basic(T, w.Dl, w.x).s;
                    const double sv = DiagramLibrary::Basic(T, w.Dv, w.y).s;
                    q = w.q;
                    w.s = (1 - q) * sl + q * sv;
                    w.h = h;
                }
            }
        }
        if (p <= 1.0001 * w.Pmax && libraryError <= 0) {
            if (p < 0 && libraryError == 0)
                break;
            libraryError = 0;
            AddData(T, p, D, q, 0, newCurve, title);
        }
        if ((w.Tmax != 0 && T > w.Tmax) || pressureLimit)
            break;
        // The first state beyond Pmax is replaced by the one exactly at Pmax. The next pass skips
        // the flash because of fromLimit, adds that state, and ends through pressureLimit, so the
        // line finishes on the limit.
        if (w.Pmax != 0 && p > w.Pmax) {
            pressureLimit = true;
            fromLimit = true;
            libraryError = w.FlashPH(w.Pmax, h, T, D);
            p = w.Pmax;
            continue;
        }
        // Thin gas allows coarser steps: with spacing 5 the density grows by a factor of 1.8 below
        // Dc / 2 and by 1.2 above.
        const double factor = D < Dc / 2 ? 4 : 1;
        previous = D;
        D *= 1 + factor / spacing;
    }
    Label(value, 6, 0, 0, false);
}

// ---------------------------------------------------------------- isentrope

void DiagramRun::Isentrope(double s, double PLimit, double THigh, double HLimit)
{
    Work& w = *m;
    const double Tc = w.Tc, pc = w.pc, Dc = w.Dc;
    int16_t newCurve = 1;
    const double shownS = s * UnitSet[kFactorS] / w.massFactor;
    const std::string value = std::fabs(shownS) < 1e-9 ? "0" : Shown(shownS);
    const std::string title = "Isentrope s=" + value;
    double triple = 0;
    if (w.components == 1)
        triple = w.TriplePoint();
    Work::SatState s1, s2, s3;
    int32_t n = 0;
    const int32_t err = w.SaturationS(s, n, s1, s2, s3);
    if (err == 2)
        return;
    // Without a usable root, the entropy is compared with that of saturated vapour at the lowest
    // temperature. A larger one means the line stays in the gas, marked by n = -1. lowTemperature
    // is a member, so moving it near the triple point also affects later lines.
    if (n == 0 || (s1.D == 0 && s1.T == 0 && err != 161)) {
        n = 0;
        if (w.components == 1 && triple != 0 && triple < lowTemperature)
            lowTemperature = triple + 0.1;
        const DiagramLibrary::Saturation sat = DiagramLibrary::SaturationT(lowTemperature, 1, w.z);
        if (sat.ierr == 0) {
            const double sv = DiagramLibrary::Basic(lowTemperature, sat.Dv, w.z).s;
            if (s > sv) {
                n = -1;
                s1.D = sat.Dv;
            }
        }
    }
    if (err != 0 && err != 2 && err != 4 && !(s1.T != 0 && err == 162))
        s1 = {0, Tc, pc, Dc};
    if (s1.D == 0)
        s1.D = w.Dmax;
    // If the only root lies below the usual start, the line begins just above it, in the
    // single-phase region.
    double T = lowTemperature;
    if (s1.T != 0 && n == 1 && s1.T < lowTemperature && err == 0)
        T = s1.T + 0.1;
    double previousT = 0;
    for (int k = 0; LineGoesOn(k); ++k) {
        double p = 0, D = 0;
        w.h = 0;
        libraryError = 0;
        // The roots are tested from s3 to s1, which is rising temperature, so several passed in
        // one step are added in line order.
        if (s3.T != 0 && previousT < s3.T && s3.T <= T)
            AddData(s3.T, s3.p, s3.D, -1, 0, newCurve, title);
        libraryError = 0;
        if (s2.T != 0 && previousT < s2.T && s2.T <= T)
            AddData(s2.T, s2.p, s2.D, -1, 0, newCurve, title);
        libraryError = 0;
        if (s1.T != 0 && previousT < s1.T && s1.T <= T) {
            newCurve = 1;
            AddData(s1.T, s1.p, s1.D, -1, 0, newCurve, title);
        }
        libraryError = 0;
        // With two roots the line is two-phase between s2.T and s1.T. With three it is also
        // two-phase up to s3.T, which leaves a single-phase stretch between s3 and s2.
        const bool twoPhase = (n == 1 && T < s1.T) || (n == 2 && s2.T <= T && T <= s1.T) ||
                              (n == 3 && T <= s1.T && (T <= s3.T || T >= s2.T)) || (n > 3 && T <= s1.T);
        double q = -1;
        if (!twoPhase) {
            // Brackets the density for the flash, since it rises with temperature along an
            // isentrope. Above s1 the search starts at s1.D; below s2 it ends at s2.D. A line that
            // left the dome on the vapour side is capped by the vapour density while T is below
            // Tc, which keeps the search off the liquid side.
            double lo = 0, hi = w.Dmax;
            if (n == 1 || ((n == 2 || n == 3) && T > s1.T)) {
                lo = s1.D;
                hi = w.Dmax;
                if (s1.D < Dc && T < Tc)
                    hi = DiagramLibrary::SaturationT(T, 1, w.z).Dv;
            } else if (n == -1) {
                lo = 0, hi = Dc / 4;
            } else if (n == 0) {
                lo = 0, hi = w.Dmax;
            } else {
                lo = n == 3 ? s3.D : 0;
                hi = s2.D;
            }
            double Tout = 0;
            libraryError = w.PairFlash1(T, s, "TS", lo, hi, Tout, p, D);
        } else {
            libraryError = 1;
            if (showTwoPhase) {
                libraryError = w.FlashTS(T, s, p, D);
                q = w.q;
                // Zero pressure and enthalpy keep a failed flash from tripping the limits, and 3
                // Dc makes the step rule below choose its fine step, so the line goes on
                // carefully.
                if (libraryError != 0) {
                    p = 0;
                    w.h = 0;
                    D = 3 * Dc;
                }
            }
        }
        AddData(T, p, D, q, 0, newCurve, title);
        const double hNow = libraryError == 0 ? w.h : 0;
        if (!((p <= PLimit || PLimit == 0) && (T <= THigh || THigh == 0) && (hNow <= HLimit || HLimit == 0)))
            break;
        // The factors combine. For a range of 150 the base is 10 before spacing: dense liquid gets
        // 1, thin gas 50, and a density of 0 gets 10 / 10 * 5 = 5. A two-phase step that would
        // pass s1.T is cut by ten once more, to approach the boundary closely.
        double dT = std::fabs(Tc - lowTemperature) / 15;
        if (D == 0 || (D > 2 * Dc && p < 3 * pc))
            dT /= 10;
        if (D < Dc / 2)
            dT *= 5;
        if (twoPhase && s1.T > 0 && T + dT / spacing > s1.T)
            dT /= 10;
        if (!(dT > 0))
            break;
        previousT = T;
        T += dT / spacing;
    }
    Label(value, 7, 0, 1, false);
}

} // namespace praxol::Diagrams
