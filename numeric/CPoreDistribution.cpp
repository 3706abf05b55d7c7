/*
 * Sums pore distribution bins into cumulative curves and turns them into densities, either bin by
 * bin or through a smoothed derivative. The smoothed path takes the forward cumulative curve of an
 * imported distribution, resamples it evenly in log10 of x, differentiates it there and
 * interpolates the result at the bin midpoints. Bin edges are expected in descending order, which
 * keeps bin widths positive and explains the reversals and the sign change.
 */
#include "numeric/CPoreDistribution.h"

#include <cmath>

#include "numeric/CNumInterpolator.h"

namespace {
constexpr int GridPoints = 200;
constexpr int AkimaMode = 1;

void Assign(DoubleArray& out, const std::vector<double>& v)
{
    out.Resize(uint32_t(v.size()));
    for (uint32_t i = 0; i < v.size(); ++i)
        out[i] = v[i];
}

double SafeLog10(double v) { return v > 0 ? std::log10(v) : 1e-9; }
} // namespace

// Forward turns 1, 2, 3 into 1, 3, 6; backward turns it into 6, 5, 3.
bool AccumulateInPlace(std::vector<double>& v, bool forward)
{
    if (v.empty())
        return false;
    const size_t n = v.size();
    if (forward) {
        for (size_t i = 1; i < n; ++i)
            v[i] = v[i - 1] + v[i];
    } else {
        // The test comes before the decrement, so the unsigned index starts at n - 2 and a single
        // element skips the loop.
        for (size_t i = n - 1; i-- > 0;)
            v[i] = v[i + 1] + v[i];
    }
    return true;
}

void CPoreDistribution::GetCumulative(DoubleArray& out, bool forward) const
{
    out.Resize(0);
    if (!IsConsistent())
        return;
    std::vector<double> v = BinValues.Items();
    AccumulateInPlace(v, forward);
    Assign(out, v);
}

bool CPoreDistribution::GetCumulativeCurve(DoubleArray& x, DoubleArray& y, bool forward) const
{
    if (!IsConsistent())
        return false;
    GetCumulative(y, forward);
    const uint32_t n = BinValues.GetCount();
    x.Resize(n);
    // Each sum is placed at the far edge of its bin, so the first edge has no point.
    for (uint32_t i = 0; i < n; ++i)
        x[i] = BinEdges[i + 1];
    return true;
}

void CImportedPoreDistribution::GetCumulative(DoubleArray& out, bool forward) const
{
    out.Resize(0);
    if (!IsConsistent())
        return;
    std::vector<double> v = BinValues.Items();
    // One outer amount is added, even if it is 0, so that n bins give the n + 1 values needed for
    // the n + 1 edges. Bins 2, 3 with a leading 1 accumulate forward to 1, 3, 6.
    if (LeadingAmount > 0 || TrailingAmount == 0)
        v.insert(v.begin(), LeadingAmount);
    else
        v.push_back(TrailingAmount);
    AccumulateInPlace(v, forward);
    Assign(out, v);
}

bool CImportedPoreDistribution::GetCumulativeCurve(DoubleArray& x, DoubleArray& y, bool forward) const
{
    if (!IsConsistent())
        return false;
    GetCumulative(y, forward);
    x = BinEdges;
    if (x.GetCount() != y.GetCount()) {
        x.Resize(0);
        y.Resize(0);
        return false;
    }
    return true;
}

bool CImportedPoreDistribution::GetDensity(DoubleArray& out, bool perDecade, bool smoothed) const
{
    if (!smoothed)
        return BinDensity(out, perDecade);
    DoubleArray mid;
    return SmoothedDensity(mid, out, perDecade);
}

bool CImportedPoreDistribution::BinDensity(DoubleArray& out, bool perDecade) const
{
    if (!IsConsistent())
        return false;
    const uint32_t n = BinValues.GetCount();
    out.Resize(n);
    for (uint32_t i = 0; i < n; ++i) {
        double width;
        if (perDecade) {
            // Edges 1000 and 100 have ratio 10 and so a width of one decade, against a linear
            // width of 900.
            const double ratio = BinEdges[i] / BinEdges[i + 1];
            width = ratio > 0 ? std::log10(ratio) : 1e-9;
        } else {
            width = BinEdges[i] - BinEdges[i + 1];
        }
        out[i] = BinValues[i] / width;
    }
    return true;
}

void CImportedPoreDistribution::BinMidpoints(DoubleArray& out) const
{
    if (!IsConsistent())
        return;
    const uint32_t n = BinValues.GetCount();
    out.Resize(n);
    for (uint32_t k = 0; k < n; ++k)
        out[k] = (BinEdges[k] + BinEdges[k + 1]) / 2;
}

bool CImportedPoreDistribution::SmoothedDensity(DoubleArray& mid, DoubleArray& out, bool perDecade) const
{
    if (!IsConsistent())
        return false;
    BinMidpoints(mid);
    DoubleArray x, y;
    GetCumulativeCurve(x, y, true);
    return DifferentiateCumulativeCurve(x, y, mid, out, false, perDecade);
}

bool DifferentiateCumulativeCurve(const DoubleArray& x, const DoubleArray& y, const DoubleArray& xOut,
                                  DoubleArray& out, bool ascending, bool perDecade)
{
    const uint32_t n = x.GetCount();
    DoubleArray X(n), Y(n);
    for (uint32_t i = 0; i < n; ++i) {
        // The interpolation runs on ascending x, so descending input is reversed.
        const uint32_t k = ascending ? i : n - 1 - i;
        X[i] = SafeLog10(x[k]);
        Y[i] = k < y.GetCount() ? y[k] : 0.0;
    }
    CNumInterpolator s1(X, Y, AkimaMode);
    const double x0 = n ? X[0] : 0.0, x1 = n ? X[n - 1] : 0.0;
    const double h = (x1 - x0) / (GridPoints - 1);
    std::vector<double> G(GridPoints), g(GridPoints);
    for (int j = 0; j < GridPoints; ++j) {
        G[j] = x0 + j * h;
        g[j] = s1.Evaluate(G[j]);
    }
    // Continues the curve past each end by reflecting it through the end point, so the slope
    // carries on: grid values 1, 3 give 2 * 1 - 3 = -1 just before the start.
    auto at = [&g](int j) {
        if (j < 0)
            return 2 * g[0] - g[-j];
        if (j > GridPoints - 1)
            return 2 * g[GridPoints - 1] - g[2 * (GridPoints - 1) - j];
        return g[j];
    };
    DoubleArray gridX(GridPoints), D(GridPoints);
    for (int j = 0; j < GridPoints; ++j) {
        double d = 0;
        for (int k = 1; k <= 4; ++k)
            d += k * (at(j + k) - at(j - k));
        // The least-squares slope over nine points. A rise of s per step adds 2 * s * (1 + 4 + 9 +
        // 16) = 60 * s, so the division leaves s.
        d /= 60.0;
        // Dividing by h gives the slope per decade; the linear form also divides by x * ln 10, by
        // the chain rule.
        if (perDecade)
            d /= h;
        else
            d /= std::pow(10.0, G[j]) * std::log(10.0) * h;
        gridX[j] = G[j];
        D[j] = d;
    }
    CNumInterpolator s2(gridX, D, AkimaMode);
    out.Resize(xOut.GetCount());
    for (uint32_t k = 0; k < xOut.GetCount(); ++k) {
        out[k] = s2.Evaluate(xOut[k] > 0 ? std::log10(xOut[k]) : 1e-9);
        // A sum that runs from large to small x falls as x grows, so the sign is turned to make
        // the density of positive amounts positive.
        if (!ascending)
            out[k] = -out[k];
    }
    return true;
}
