#pragma once
// A one-dimensional interpolating curve over (x, y) pairs, linear (mode 0) or
// Akima (mode 1). The points are sorted by x and repeated x values merged
// into their mean y; a remembered segment makes ascending evaluation cheap.
// Also the nearest-value helpers and the difference isotherm.

#include <cstdint>

#include "numeric/TNumArray.h"

class CNumInterpolator {
public:
    explicit CNumInterpolator(int32_t mode = 0) : m_mode(mode) {}
    CNumInterpolator(const DoubleArray& x, const DoubleArray& y, int32_t mode);

    void SetPoints(uint32_t count, const double* x, const double* y);
    void Reset(int32_t mode);
    double Evaluate(double x);
    uint32_t FindSegment(double x);

    uint32_t GetCount() const { return m_x.GetCount(); }
    const DoubleArray& GetX() const { return m_x; }
    const DoubleArray& GetY() const { return m_y; }
    int32_t GetMode() const { return m_mode; }

private:
    void PrepareAkima();

    int32_t m_mode = 0;
    DoubleArray m_x;
    DoubleArray m_y;
    uint32_t m_hint = 0;
    bool m_prepared = false;
    DoubleArray m_slopes;       // n + 4 entries
    DoubleArray m_derivatives;  // n entries
};

// The index of the non-zero value closest to x (the first on ties), or -1.
int FindNearestNonZero(double x, const DoubleArray& values);
// j = the nearest of b to a[i]; j when a[i] is in turn the nearest of a to
// b[j], else -1.
int FindMutualNearest(const DoubleArray& a, const DoubleArray& b, int i);

// The first isotherm minus the second at the first isotherm's pressures; both
// outputs get the first isotherm's length (0 where no difference is formed).
void ComputeDifferenceIsotherm(DoubleArray& differences, DoubleArray& pressures,
                               const DoubleArray& firstQuantities, const DoubleArray& firstPressures,
                               const DoubleArray& secondQuantities, const DoubleArray& secondPressures);
