#pragma once
// Pore-size distributions: a histogram of amounts over n bins bounded by
// n + 1 edges in descending order of width, and the cumulative and
// differential curves derived from it.

#include <vector>

#include "numeric/TNumArray.h"

class CPoreDistribution {
public:
    CPoreDistribution() = default;
    CPoreDistribution(const CPoreDistribution&) = default;
    CPoreDistribution& operator=(const CPoreDistribution&) = default;
    virtual ~CPoreDistribution() = default;

    virtual void GetCumulative(DoubleArray& out, bool forward) const;
    virtual bool GetDifferential(DoubleArray& out, bool smoothed) const = 0;
    virtual bool GetLogDifferential(DoubleArray& out, bool smoothed) const = 0;
    virtual bool GetCumulativeCurve(DoubleArray& x, DoubleArray& y, bool forward) const;

    // Edges not empty and one more edge than values.
    bool IsConsistent() const { return !BinEdges.IsEmpty() && BinEdges.GetCount() == BinValues.GetCount() + 1; }

    DoubleArray BinEdges;
    DoubleArray BinValues;
};

class CImportedPoreDistribution : public CPoreDistribution {
public:
    void GetCumulative(DoubleArray& out, bool forward) const override;
    bool GetDifferential(DoubleArray& out, bool smoothed) const override { return GetDensity(out, false, smoothed); }
    bool GetLogDifferential(DoubleArray& out, bool smoothed) const override { return GetDensity(out, true, smoothed); }
    bool GetCumulativeCurve(DoubleArray& x, DoubleArray& y, bool forward) const override;

    bool GetDensity(DoubleArray& out, bool perDecade, bool smoothed) const;
    bool BinDensity(DoubleArray& out, bool perDecade) const;
    void BinMidpoints(DoubleArray& out) const;
    bool SmoothedDensity(DoubleArray& mid, DoubleArray& out, bool perDecade) const;

    double LeadingAmount = 0;
    double TrailingAmount = 0;
};

// Running sums in place, forwards or backwards; false for an empty vector.
bool AccumulateInPlace(std::vector<double>& v, bool forward);
// The slope of a cumulative curve (x, y) at the positions xOut, taken over
// log10 of the width on a 200-point grid; per decade or per unit of width.
bool DifferentiateCumulativeCurve(const DoubleArray& x, const DoubleArray& y, const DoubleArray& xOut,
                                  DoubleArray& out, bool ascending, bool perDecade);
