// The values of the current substance that the shell reads from the
// library: its molar mass and its equation limits.
#include "calculator/shell/SubstanceValues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "calculator/shell/FluidLibrary.h"
#include "calculator/shell/State.h"

namespace praxol::PropertyCode {

void UpdateMolarMass()
{
    MolarMass = 1.0;
    if (MassBasis && ComponentCount > 0) {
        double wmm = 0;
        std::array<double, MaxComponents> z = BulkComposition;
        PX_CALL(PxMolarMass, z.data(), &wmm);
        MolarMass = wmm == 0 ? 1.0 : wmm;
    }
    MassFactor = MolarMass;
}

void GetLimits()
{
    if (ComponentCount <= 0)
        return;
    PxText code(3, "EOS");
    PxText herr(255);
    px_int ierr = 0;
    double T = StateT, D = StateD, p = StateP;
    if (ComponentCount == 1) {
        px_int component = 1;
        PX_CALL(PxFluidLimits, code.Buffer(), &component, &T, &D, &p, &LimitTmin, &LimitTmax, &LimitDmax,
                &LimitPmax, &ierr, herr.Buffer(), code.Length(), herr.Length());
    } else {
        PX_CALL(PxMixtureLimits, code.Buffer(), &T, &D, &p, BulkComposition.data(), &LimitTmin, &LimitTmax,
                &LimitDmax, &LimitPmax, &ierr, herr.Buffer(), code.Length(), herr.Length());
    }
    // The error number is the caller's to examine; nothing is shown here.
    LibErrorNumber = ierr;
    LibErrorText = herr.Text();
}

double CricondenbarOf(const std::array<double, MaxComponents>& z)
{
    std::array<double, MaxComponents> c = z;
    double Tc = 0, pc = 0, Dc = 0;
    {
        px_int ierr = 0;
        PxText herr(255);
        PX_CALL(PxCriticalPoint, c.data(), &Tc, &pc, &Dc, &ierr, herr.Buffer(), herr.Length());
        if (ierr > 0 || !(Dc > 0))
            return 0;
    }
    // The envelope's pressure at a density: the dew point below the
    // critical density, the bubble point above it (0 where there is none).
    double Tmin = 0, pmax = 0;
    {
        PxText code(3, "EOS");
        PxText herr(255);
        px_int ierr = 0;
        double T = 300, D = 0, p = 0, Tmax = 0, Dmax = 0;
        PX_CALL(PxMixtureLimits, code.Buffer(), &T, &D, &p, c.data(), &Tmin, &Tmax, &Dmax, &pmax, &ierr, herr.Buffer(),
                code.Length(), herr.Length());
        if (!(pmax > 0))
            pmax = std::numeric_limits<double>::max();
    }
    auto pressureAt = [&z, Dc, Tmin, pmax](double D) {
        std::array<double, MaxComponents> cz = z, x{}, y{};
        double T = 0, p = 0, Dl = 0, Dv = 0;
        px_int kph = D < Dc ? 2 : 1, kr = 0, ierr = 0;
        PxText herr(255);
        PX_CALL(PxSaturationD, &D, cz.data(), &kph, &kr, &T, &p, &Dl, &Dv, x.data(), y.data(), &ierr, herr.Buffer(),
                herr.Length());
        // (a point far outside the equation's range is none: the envelope of
        // a blend next to an azeotrope, not traced whole, answers states far
        // below its lowest temperature at pressures of 1e9 kPa and more)
        return ierr <= 0 && (kr == 1 || kr == 2) && p > 0 && p <= pmax && T >= 0.5 * Tmin ? p : 0.0;
    };
    // The highest pressure on a grid of densities around the critical one,
    // then narrowed down between its neighbours.
    constexpr int kPoints = 48;
    const double lo = std::log(0.05 * Dc), hi = std::log(4 * Dc);
    auto density = [&](double k) { return std::exp(lo + (hi - lo) * k / kPoints); };
    double best = 0;
    int at = -1;
    for (int k = 0; k <= kPoints; ++k)
        if (const double p = pressureAt(density(k)); p > best) {
            best = p;
            at = k;
        }
    if (at >= 0) {
        double a = std::max(0, at - 1), b = std::min(kPoints, at + 1);
        for (int i = 0; i < 40; ++i) {
            const double m1 = a + (b - a) * 0.382, m2 = a + (b - a) * 0.618;
            const double p1 = pressureAt(density(m1)), p2 = pressureAt(density(m2));
            best = std::max({best, p1, p2});
            if (p1 < p2)
                a = m1;
            else
                b = m2;
        }
    }
    return std::max(best, pc);
}

} // namespace praxol::PropertyCode
