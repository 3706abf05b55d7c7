/*
 * Finds the pressures at which an isotherm reaches given quantities and fits a line of ln P over
 * 1/T to each isostere. Points are added one sample at a time, and fitting comes last because it
 * removes isosteres with too few points.
 */
#include "chemisorption/reports/CHOAIsostere.h"

#include <cmath>

#include "numeric/CAkima.h"

namespace NHOA {

namespace {
constexpr int kMaxNodes = 2500;
constexpr double kBracketWidth = 1e-9;
constexpr double kQuantityTolerance = 1e-6;
} // namespace

int FindPressureAtQuantity(int n, const double* P, const double* V, int m, const double* Q, double* out)
{
    if (n <= 0 || m <= 0 || !P || !V || !Q || !out)
        return 0;
    PointTable points;
    points.SetSize(uint16_t(n > 65535 ? 65535 : n));
    for (uint16_t k = 0; k < points.GetCount(); ++k)
        points[k] = CMMPoint(P[k], V[k]);
    CAkima akima;
    akima.Build(points, points.GetCount(), 0, 0, false, false, kMaxNodes);
    // Quantities and targets must both rise, since the first target above the last point ends the
    // search.
    const double first = V[0];
    const double last = V[n - 1];
    int count = 0;
    for (int i = 0; i < m; ++i) {
        const double q = Q[i];
        if (q < first) {
            out[i] = 0;
            ++count;
            continue;
        }
        if (q > last)
            break;
        int j = 0;
        while (j < n - 1 && V[j] < q)
            ++j;
        if (j == 0) {
            // No lower neighbour: the first point itself holds the quantity.
            out[i] = P[0];
            ++count;
            continue;
        }
        double lo = P[j - 1], hi = P[j];
        double mid = (lo + hi) / 2;
        // The bracket between the two neighbouring points is halved until it is narrow enough or
        // the quantity matches. Between 10 and 20 the first try is 15; if the curve lies below the
        // target there, 15 becomes the lower end.
        for (;;) {
            if (hi - lo <= kBracketWidth)
                break;
            mid = (lo + hi) / 2;
            const double deviation = q - akima.Evaluate(mid);
            if (deviation > 0)
                lo = mid;
            else
                hi = mid;
            if (std::fabs(deviation) <= kQuantityTolerance)
                break;
        }
        out[i] = mid;
        ++count;
    }
    return count;
}

void AddIsosterePoint(CHOAIsostere& isostere, double T, double P)
{
    const uint16_t at = isostere.points.GetCount();
    isostere.points.SetSize(uint16_t(at + 1));
    // P must be above 0, which the caller has to ensure.
    isostere.points[at] = CMMPoint(1.0 / T, std::log(P));
}

void FitIsosteres(CHOAIsostereTable& isosteres)
{
    if (isosteres.GetCount() < 2)
        return;
    for (uint16_t i = 0; i < isosteres.GetCount();) {
        CHOAIsostere& isostere = isosteres[i];
        if (isostere.points.GetCount() < 2) {
            isosteres.RemoveAt(i);
            // Removal moves the next isostere to index i, so i must not advance.
            continue;
        }
        isostere.fit.FitPoints(isostere.points);
        ++i;
    }
}

void FitLoneIsostere(CHOAIsostereTable& isosteres)
{
    if (isosteres.GetCount() != 1)
        return;
    if (isosteres[0].points.GetCount() < 2)
        isosteres.RemoveAt(0);
    else
        isosteres[0].fit.FitPoints(isosteres[0].points);
}

} // namespace NHOA
