/*
 * The constructor does the whole calculation and leaves the results in public members. It sorts
 * the used points by flag into the fit range and the rest, transforms both groups, fits a line to
 * the range and derives the surface area, C and capacity from it. The model isotherm is then
 * computed for every input pressure, whatever its flags. Callers should check status before using
 * the fitted values, which stay 0 when there is no usable fit.
 */
#include "numeric/CBETCalculation.h"

#include <algorithm>
#include <cmath>

#include "numeric/CLinRegSums.h"

namespace {

// The replacement is positive whatever the sign, so -1e-31 also becomes 1e-30.
double Guard(double denominator) { return std::fabs(denominator) < 1e-30 ? 1e-30 : denominator; }

} // namespace

// Output has the length of the shorter input. For x = 0.2 and q = 10 it is 0.2 / (0.8 * 10) =
// 0.025.
void ComputeBETTransform(const DoubleArray& x, const DoubleArray& q, DoubleArray& out)
{
    const uint32_t n = std::min(x.GetCount(), q.GetCount());
    out.Resize(n);
    for (uint32_t i = 0; i < n; ++i)
        out[i] = x[i] / Guard((1 - x[i]) * q[i]);
}

void ComputeRouquerolTransform(const DoubleArray& x, const DoubleArray& q, DoubleArray& out)
{
    const uint32_t n = std::min(x.GetCount(), q.GetCount());
    out.Resize(n);
    for (uint32_t i = 0; i < n; ++i)
        out[i] = (1 - x[i]) * q[i];
}

CBETCalculation::CBETCalculation(const DoubleArray& x, const DoubleArray& q, const ShortArray& f, double area)
    : crossSectionalArea(area), relativePressures(x), quantities(q), flags(f)
{
    status = StatusOk;
    const uint32_t n = std::min({x.GetCount(), q.GetCount(), f.GetCount()});
    for (uint32_t i = 0; i < n; ++i) {
        const bool used = (f[i] & Used) != 0, inRange = (f[i] & InBetRange) != 0;
        // At x of 1 or more the factor 1 - x is no longer positive, so the point is left out of
        // both groups. The status reports it only if it was flagged, and a later fit failure
        // overwrites that status.
        if (x[i] >= 1) {
            if (used || inRange)
                status = StatusPressureAtOrAboveOne;
            continue;
        }
        if (!used)
            continue;
        // Flags 6 put a point in the fit, 2 in the other group; 4 without Used is ignored.
        if (inRange) {
            rangePressures.Append(x[i]);
            rangeQuantities.Append(q[i]);
        } else {
            otherPressures.Append(x[i]);
            otherQuantities.Append(q[i]);
        }
    }
    ComputeBETTransform(rangePressures, rangeQuantities, betRange);
    ComputeBETTransform(otherPressures, otherQuantities, betOther);
    ComputeRouquerolTransform(rangePressures, rangeQuantities, rouquerolRange);
    ComputeRouquerolTransform(otherPressures, otherQuantities, rouquerolOther);

    bool haveC = false;
    if (rangePressures.GetCount() < 2) {
        status = StatusTooFewPoints;
    } else {
        CLinRegSums sums(static_cast<int>(rangePressures.GetCount()), rangePressures.GetData(), betRange.GetData(), 0);
        sums.NormaliseByResidualVariance();
        slope = sums.Slope();
        intercept = sums.Intercept();
        slopeError = std::sqrt(sums.SlopeVarianceFactor());
        interceptError = std::sqrt(sums.InterceptVarianceFactor());
        correlation = sums.Correlation();
        if (intercept == 0) {
            status = StatusZeroIntercept;
        } else {
            // Slope plus intercept is the reciprocal of the monolayer capacity. A slope of 0.99
            // and an intercept of 0.01 give s = 1, c = 100 and a capacity of 1.
            const double s = slope + intercept;
            surfaceArea = crossSectionalArea * Avogadro / (s * 2.2414e22);
            // The two errors are combined in quadrature and scaled by area / s, because the area
            // varies as 1 / s.
            surfaceAreaError = std::sqrt(slopeError * slopeError + interceptError * interceptError) * surfaceArea / s;
            c = s / intercept;
            monolayerCapacity = 1 / (s / intercept * intercept);
            haveC = true;
        }
    }
    modelQuantities.Resize(x.GetCount());
    for (uint32_t i = 0; i < x.GetCount(); ++i) {
        if (!haveC) {
            modelQuantities[i] = 0;
            continue;
        }
        const double xi = x[i];
        // With c = 100, capacity 1 and x = 0.1 this is 10 / (10.9 * 0.9), about 1.02. Guard covers
        // x = 1, where the denominator is zero.
        modelQuantities[i] = c * monolayerCapacity * xi / Guard((1 + (c - 1) * xi) * (1 - xi));
    }
}
