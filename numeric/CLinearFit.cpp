/*
 * Fits a straight line by least squares, with errors and correlation. Fit works on a plain array,
 * FitPoints copies a table into one for it, and FitWeighted runs the unweighted fit first, then
 * replaces slope and intercept. After a weighted fit the errors and correlation therefore still
 * describe the unweighted line.
 */
#include "numeric/CLinearFit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

void CLinearFit::Reset()
{
    slope = slopeError = intercept = interceptError = correlation = 0;
    valid = false;
}

bool CLinearFit::Fit(const CMMPoint* points, int count)
{
    Reset();
    if (count <= 0 || points == nullptr)
        return false;
    double n = count;
    double sx = 0, sxx = 0, sy = 0, syy = 0, sxy = 0;
    for (int i = 0; i < count; ++i) {
        double x = points[i].x, y = points[i].y;
        sx += x;
        sxx += x * x;
        sy += y;
        syy += y * y;
        sxy += x * y;
    }
    double d = n * sxx - sx * sx;
    // A single point, or points that share one x, define no slope.
    if (d == 0)
        return false;
    slope = (n * sxy - sx * sy) / d;
    intercept = (sy - slope * sx) / n;
    double cxx = sxx - sx * sx / n;
    double cyy = syy - sy * sy / n;
    double cxy = sxy - sx * sy / n;
    correlation = (cxx > 0 && cyy > 0) ? std::clamp(cxy / std::sqrt(cyy * cxx), -1.0, 1.0) : 0;
    if (count > 2) {
        if (cxx == 0)
            return false;
        // Tested point by point, because on an exact line the difference of sums below may be
        // nothing but rounding. With no spread in y the correlation stays 0.
        if (OnTheLine(points, count, slope, intercept)) {
            // No residual: no error, and the correlation of a line.
            if (slope != 0 && cyy > 0)
                correlation = slope > 0 ? 1.0 : -1.0;
        } else {
            // The residual variance: points (0, 0), (1, 1), (2, 3) give cxx = 2, cxy = 3, cyy =
            // 4.667, so e = 4.667 - 4.5 = 0.167 and slopeError = sqrt(0.167 / 2) = 0.289.
            double e = (cyy - cxy * cxy / cxx) / (count - 2);
            slopeError = e / cxx > 0 ? std::sqrt(e / cxx) : 0;
            double ie = ((sx / n) * (sx / n) / cxx + 1 / n) * e;
            interceptError = ie > 0 ? std::sqrt(ie) : 0;
        }
    }
    valid = true;
    return true;
}

bool CLinearFit::OnTheLine(const CMMPoint* points, int count, double slope, double intercept)
{
    const double eps = std::numeric_limits<double>::epsilon();
    for (int i = 0; i < count; ++i) {
        const double x = points[i].x, y = points[i].y;
        // The tolerance grows with the point's own terms, so large and small data are judged
        // alike.
        const double scale = std::abs(y) + std::abs(slope * x) + std::abs(intercept);
        if (std::abs(y - (slope * x + intercept)) > ExactFitUnits * eps * scale)
            return false;
    }
    return true;
}

bool CLinearFit::FitPoints(const TDynamicTableBase<CMMPoint, 0>& points)
{
    if (points.GetCount() == 0) {
        Reset();
        return false;
    }
    std::vector<CMMPoint> copy;
    copy.reserve(points.GetCount());
    for (uint16_t i = 0; i < points.GetCount(); ++i)
        copy.push_back(points[i]);
    return Fit(copy.data(), static_cast<int>(copy.size()));
}

bool CLinearFit::FitWeighted(const TDynamicTableBase<CMMPoint, 0>& points, const DoubleArray& weights)
{
    if (!FitPoints(points))
        return false;
    // Without one weight per point the unweighted line stands and counts as success.
    if (weights.GetCount() != points.GetCount())
        return true;
    double w = 0, swx = 0, swxx = 0, swy = 0, swxy = 0;
    for (uint16_t i = 0; i < points.GetCount(); ++i) {
        double wi = weights[i], x = points[i].x, y = points[i].y;
        w += wi;
        swx += wi * x;
        swxx += wi * x * x;
        swy += wi * y;
        swxy += wi * x * y;
    }
    double d = w * swxx - swx * swx;
    // On this failure the unweighted results stay in the members, with valid still true.
    if (w == 0 || d == 0)
        return false;
    slope = (w * swxy - swx * swy) / d;
    intercept = (swy - slope * swx) / w;
    valid = true;
    return true;
}
