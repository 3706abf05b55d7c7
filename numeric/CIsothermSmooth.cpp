/*
 * Smooths isotherm pressures by interpolating pressure over quantity, resampling on an even
 * quantity grid, averaging, and reading back at the measured quantities. Both entry points share
 * that path through the inherited Build and Evaluate, and each Build must precede the Evaluate
 * calls that rely on it. The low-pressure variant also tries a power-law fit, whose success
 * decides whether the averaging spares the first five grid points.
 */
#include "numeric/CIsothermSmooth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "numeric/CLinearFit.h"

int CIsothermSmooth::Smooth(double po, PointTable& points)
{
    const int count = points.GetCount();
    if (count < 5)
        return 0;
    auto P = [&points](int k) -> double& { return points[static_cast<uint16_t>(k)].x; };
    auto Q = [&points](int k) -> double { return points[static_cast<uint16_t>(k)].y; };

    double u = P(0);
    int i = 0;
    while (i < count && !(P(i) / po > 0.1))
        ++i;
    // Smoothing covers the leading points up to 90 % of the last quantity before P / po exceeds
    // 0.1: with 100 there, the cut lies at 90. If the very first point exceeds 0.1, j stays 0 and
    // nothing changes.
    const double limit = i == 0 ? 0 : 0.9 * Q(i - 1);
    int j = 0;
    for (; j < i; ++j) {
        if (!(Q(j) > 0))
            return 0;
        if (Q(j) > limit)
            break;
        u = std::min(u, P(j));
    }
    // Two grid points per examined point: 5 give 10 and stop here, 6 give 12 and go on.
    const int a = std::min(2 * j, WorkLimit);
    if (a < 11)
        return 0;
    // Only now that smoothing goes ahead: lift the pressures so that the
    // smallest examined one is 5e-5.
    if (!(u > 0)) {
        const double shift = 5e-5 - u;
        for (int k = 0; k < count; ++k)
            P(k) += shift;
    }
    const double dQ = (Q(j - 1) - Q(0)) / (a - 1);
    Build(points, j, 0, 1, false, false, DefaultMaxNodes);
    PointTable work;
    work.SetSize(static_cast<uint16_t>(a));
    for (int k = 0; k < a; ++k) {
        const double q = Q(0) + k * dQ;
        work[static_cast<uint16_t>(k)] = CMMPoint(Evaluate(q), q);
    }
    m_workCount = a;
    const bool keep = FitLowPressure(work, u);
    SmoothIsotherm(work, keep);
    Build(work, a, 0, 1, false, false, DefaultMaxNodes);
    for (int k = 0; k < j; ++k)
        P(k) = Evaluate(Q(k));
    return 1;
}

void CIsothermSmooth::SmoothIsotherm(PointTable& points, bool keepFirstFive)
{
    const int n = points.GetCount();
    if (n < 6)
        return;
    std::vector<double> padded;
    padded.reserve(n + 10);
    auto v = [&points](int k) { return points[static_cast<uint16_t>(k)].x; };
    // Point reflection continues the curve past its ends: v(0) = 1 and v(1) = 3 put -1 before the
    // start. As the weights are symmetric and sum to nearly 1, a reflected end point averages back
    // to almost its own value. Reading from this copy keeps smoothed values out of later windows.
    if (!keepFirstFive)
        for (int k = 5; k >= 1; --k)
            padded.push_back(2 * v(0) - v(k));
    for (int k = 0; k < n; ++k)
        padded.push_back(v(k));
    for (int k = 1; k <= 5; ++k)
        padded.push_back(2 * v(n - 1) - v(n - 1 - k));
    // The five kept points fill the left half of the window of point 5, so no padding is needed
    // there.
    const int first = keepFirstFive ? 5 : 0;
    const int offset = keepFirstFive ? 0 : 5;   // padded index of point 0
    for (int k = first; k < n; ++k) {
        const int centre = k + offset;
        double sum = 0;
        for (int w = 0; w < 11; ++w)
            sum += Weights[w] * padded[centre - 5 + w];
        points[static_cast<uint16_t>(k)].x = sum;
    }
}

bool CIsothermSmooth::FitLowPressure(PointTable& points, double lowestPressure)
{
    const int n = points.GetCount();
    if (n == 0)
        return false;
    // The fit takes the leading points up to a fifth of the last quantity and needs at least five.
    const double threshold = 0.2 * points[static_cast<uint16_t>(n - 1)].y;
    int g = 0;
    while (g < n && !(points[static_cast<uint16_t>(g)].y > threshold))
        ++g;
    if (g < 5)
        return false;
    std::vector<double> x(g);
    DoubleArray weights(g);
    for (int k = 0; k < g; ++k) {
        const CMMPoint& p = points[static_cast<uint16_t>(k)];
        x[k] = std::log10(p.y);
        weights[k] = p.x * p.x;
    }
    PointTable trial;
    trial.SetSize(static_cast<uint16_t>(g));
    double bestR = 0, bestA = 0, bestB = 0, bestP0 = 0;
    bool found = false;
    CLinearFit fit;
    // log10(x - p0) needs a positive argument, so the trial offsets stop short of lowestPressure.
    for (double p0 = -0.0999; std::fabs(p0) < 0.1 && p0 < lowestPressure; p0 += 1e-4) {
        for (int k = 0; k < g; ++k)
            trial[static_cast<uint16_t>(k)] = CMMPoint(x[k], std::log10(points[static_cast<uint16_t>(k)].x - p0));
        fit.FitWeighted(trial, weights);
        // This is the correlation of the unweighted fit, as FitWeighted replaces just slope and
        // intercept; the weights do not enter the value ranked here.
        const double r = fit.correlation;
        if (r > bestR && fit.slope > 0 && std::pow(10.0, fit.slope * x[0] + fit.intercept) + p0 >= 5e-5) {
            bestR = r;
            bestA = fit.slope;
            bestB = fit.intercept;
            bestP0 = p0;
            found = true;
        }
    }
    if (!found || !(bestR > 0.2))
        return false;
    for (int k = 0; k < g; ++k)
        points[static_cast<uint16_t>(k)].x = std::pow(10.0, bestA * x[k] + bestB) + bestP0;
    return true;
}

int CChemStatSmooth::SmoothPoints(PointTable& points)
{
    const int count = points.GetCount();
    if (count < 11)
        return TooFewPoints;
    double minX = points[0].x;
    double minY = points[0].y;
    double maxY = points[0].y;
    // Every quantity is checked before any pressure is changed, so an early return leaves the
    // table untouched.
    for (int k = 0; k < count; ++k) {
        const CMMPoint& p = points[static_cast<uint16_t>(k)];
        if (!(p.y > 0))
            return BadQuantity;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    if (minX <= 0)
        for (int k = 0; k < count; ++k)
            points[static_cast<uint16_t>(k)].x += 0.00005 - minX;
    const int m = static_cast<uint16_t>(2 * count);
    Build(points, count, 0, 1, false, false, DefaultMaxNodes);
    PointTable work;
    work.SetSize(static_cast<uint16_t>(m));
    // The grid runs from the smallest to the largest quantity, wherever they stand: 11 points from
    // 1 to 22 give 22 nodes, a step of 1 apart.
    const double step = m > 1 ? (maxY - minY) / (m - 1) : 0;
    for (int k = 0; k < m; ++k) {
        const double q = minY + k * step;
        work[static_cast<uint16_t>(k)] = CMMPoint(Evaluate(q), q);
    }
    SmoothIsotherm(work, false);
    Build(work, m, 0, 1, false, false, DefaultMaxNodes);
    for (int k = 0; k < count; ++k) {
        CMMPoint& p = points[static_cast<uint16_t>(k)];
        p.x = Evaluate(p.y);
    }
    return 0;
}
