#pragma once
// A one-shot straight-line fit y = slope x + intercept over points, with
// standard errors and the correlation coefficient.

#include "foundation/TDynamicTable.h"
#include "numeric/TNumArray.h"
#include "foundation/CMMPoint.h"

class CLinearFit {
public:
    CLinearFit() = default;

    // A point this many rounding units of its terms off the line is on it.
    static constexpr double ExactFitUnits = 64;

    void Reset();
    // Points on the line (within rounding) give standard errors of 0; the
    // correlation is never beyond ±1.
    bool Fit(const CMMPoint* points, int count);
    bool FitPoints(const TDynamicTableBase<CMMPoint, 0>& points);
    // The unweighted fit first; slope and intercept then from the weighted
    // sums, errors and correlation staying those of the unweighted fit.
    bool FitWeighted(const TDynamicTableBase<CMMPoint, 0>& points, const DoubleArray& weights);

    static bool OnTheLine(const CMMPoint* points, int count, double slope, double intercept);

    double slope = 0;
    double slopeError = 0;
    double intercept = 0;
    double interceptError = 0;
    double correlation = 0;
    bool valid = false;
};
