/*
 * Builds a sorted curve without repeated x, evaluates it, and subtracts one isotherm from another
 * with it. SetPoints puts the data in the order the other methods rely on and drops the Akima
 * tables; the next Evaluate rebuilds them in mode 1. FindSegment starts from the segment found
 * last, so Evaluate changes the object and concurrent calls on one object need a lock.
 * ComputeDifferenceIsotherm lays a linear curve through the second isotherm.
 */
#include "numeric/CNumInterpolator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

CNumInterpolator::CNumInterpolator(const DoubleArray& x, const DoubleArray& y, int32_t mode) : m_mode(mode)
{
    SetPoints(std::min(x.GetCount(), y.GetCount()), x.GetData(), y.GetData());
}

void CNumInterpolator::SetPoints(uint32_t count, const double* x, const double* y)
{
    m_x.Resize(count);
    m_y.Resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        m_x[i] = x[i];
        m_y[i] = y[i];
    }
    bool ascending = true;
    for (uint32_t i = 1; i < count && ascending; ++i)
        ascending = m_x[i - 1] <= m_x[i];
    if (!ascending) {
        // Selection sort: each place takes the smallest remaining x, the first
        // of equal ones.
        for (uint32_t i = 0; i + 1 < count; ++i) {
            uint32_t best = i;
            for (uint32_t j = i + 1; j < count; ++j)
                if (m_x[j] < m_x[best])
                    best = j;
            if (best != i) {
                std::swap(m_x[i], m_x[best]);
                std::swap(m_y[i], m_y[best]);
            }
        }
    }
    // Merge runs of equal x into their mean y.
    uint32_t out = 0;
    // Merging in place works because out never passes i: x = 1, 1, 2 with y = 4, 6, 9 becomes x =
    // 1, 2 with y = 5, 9. Distinct x values keep segment widths, which are divisors later, from
    // being 0.
    for (uint32_t i = 0; i < count;) {
        uint32_t j = i;
        double sum = 0;
        while (j < count && m_x[j] == m_x[i])
            sum += m_y[j++];
        m_x[out] = m_x[i];
        m_y[out] = sum / (j - i);
        ++out;
        i = j;
    }
    m_x.Resize(out);
    m_y.Resize(out);
    m_hint = 0;
    m_prepared = false;
    m_slopes.Free();
    m_derivatives.Free();
}

void CNumInterpolator::Reset(int32_t mode)
{
    m_mode = mode;
    m_prepared = false;
    m_slopes.Free();
    m_derivatives.Free();
}

uint32_t CNumInterpolator::FindSegment(double x)
{
    uint32_t n = m_x.GetCount();
    if (n < 2)
        return 0;
    // The result stays within 0 to n - 2, so an x outside the points gets the first or last
    // segment.
    uint32_t s = m_hint > n - 2 ? 0 : m_hint;
    while (s > 0 && x < m_x[s]) {
        // Above 3, a jump back of four cannot pass 0; the loop then tests again.
        if (s > 3) {
            if (x >= m_x[s - 1])
                s -= 1;
            else if (x >= m_x[s - 2])
                s -= 2;
            else if (x >= m_x[s - 3])
                s -= 3;
            else
                s -= 4;
        } else {
            --s;
        }
    }
    while (s < n - 2 && x > m_x[s + 1])
        ++s;
    m_hint = s;
    return s;
}

void CNumInterpolator::PrepareAkima()
{
    uint32_t n = m_x.GetCount();
    if (n < 2)
        return;
    m_slopes.Resize(n + 4);
    m_derivatives.Resize(n);
    DoubleArray& m = m_slopes;
    // Slopes are stored from index 2, so m[i + 1] and m[i + 2] lie left and right of point i; the
    // padding lets end points use the same formula.
    for (uint32_t i = 0; i + 1 < n; ++i)
        m[i + 2] = (m_y[i + 1] - m_y[i]) / (m_x[i + 1] - m_x[i]);
    m[n + 1] = m[n];
    m[n + 2] = m[n + 1];
    if (n >= 3) {
        m[1] = 2 * m[2] - m[3];
        m[0] = 2 * m[1] - m[2];
    } else {
        m[1] = m[2];
        m[0] = m[1];
    }
    for (uint32_t i = 0; i < n; ++i) {
        double a = std::fabs(m[i + 1] - m[i]);
        double b = std::fabs(m[i + 3] - m[i + 2]);
        // Each slope is weighted by the change on the opposite side: slopes 1, 1, 3, 4 give a = 0,
        // b = 1 and derivative 1. The plain mean avoids 0 / 0 when neither side changes.
        m_derivatives[i] = a + b == 0 ? (m[i + 1] + m[i + 2]) / 2 : (m[i + 2] * a + m[i + 1] * b) / (a + b);
    }
}

double CNumInterpolator::Evaluate(double x)
{
    if (!m_prepared) {
        m_prepared = true;
        if (m_mode == 1)
            PrepareAkima();
    }
    uint32_t n = m_x.GetCount();
    if (n == 0)
        return 0;
    if (n == 1)
        return m_y[0];
    if (m_mode == 1) {
        if (x <= m_x[0])
            return m_y[0];
        if (x >= m_x[n - 1])
            return m_y[n - 1];
        uint32_t s = FindSegment(x);
        double h = m_x[s + 1] - m_x[s];
        double f = x - m_x[s];
        double slope = m_slopes[s + 2];
        double t0 = m_derivatives[s], t1 = m_derivatives[s + 1];
        double v = m_y[s] + t0 * f + (3 * slope - 2 * t0 - t1) * f * f / h + (t0 + t1 - 2 * slope) * f * f * f / (h * h);
        double lo = std::min(m_y[s], m_y[s + 1]), hi = std::max(m_y[s], m_y[s + 1]);
        // The cubic can overshoot between its points; clamping holds it between the two
        // neighbouring y values.
        return std::clamp(v, lo, hi);
    }
    // Unlike mode 1, which holds the end values, this extends the end segments: (0, 0) and (1, 2)
    // give 6 at x = 3.
    uint32_t s = FindSegment(x);
    return m_y[s] + (m_y[s + 1] - m_y[s]) * (x - m_x[s]) / (m_x[s + 1] - m_x[s]);
}

int FindNearestNonZero(double x, const DoubleArray& values)
{
    int best = -1;
    double bestDistance = 0;
    for (uint32_t i = 0; i < values.GetCount(); ++i) {
        if (values[i] == 0)
            continue;
        double d = std::fabs(values[i] - x);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

int FindMutualNearest(const DoubleArray& a, const DoubleArray& b, int i)
{
    if (i < 0 || uint32_t(i) >= a.GetCount() || b.GetCount() == 0)
        return -1;
    int j = FindNearestNonZero(a[i], b);
    if (j < 0)
        return -1;
    // With a = {1, 2}, b = {2.1} and i = 0 the answer is -1, as 2.1 is nearer to 2. A zero a[i]
    // also gives -1, since the search back skips zeros.
    return FindNearestNonZero(b[j], a) == i ? j : -1;
}

void ComputeDifferenceIsotherm(DoubleArray& differences, DoubleArray& pressures,
                               const DoubleArray& firstQuantities, const DoubleArray& firstPressures,
                               const DoubleArray& secondQuantities, const DoubleArray& secondPressures)
{
    uint32_t n1 = std::min(firstQuantities.GetCount(), firstPressures.GetCount());
    uint32_t n2 = std::min(secondQuantities.GetCount(), secondPressures.GetCount());
    DoubleArray keptP, keptQ;
    double lo = DBL_MAX, hi = 0;
    for (uint32_t k = 0; k < n2; ++k) {
        if (secondPressures[k] == 0 && secondQuantities[k] == 0)
            continue;
        keptP.Append(secondPressures[k]);
        keptQ.Append(secondQuantities[k]);
    }
    if (keptP.GetCount() > 0) {
        lo = *std::min_element(keptP.begin(), keptP.end());
        hi = *std::max_element(keptP.begin(), keptP.end());
        lo = std::max(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    CNumInterpolator curve(keptP, keptQ, 0);
    differences.Resize(n1);
    pressures.Resize(n1);
    for (uint32_t g = 0; g < n1; ++g) {
        double p = firstPressures[g];
        // With no point kept, lo is DBL_MAX and hi is 0; put in order they admit p from 0 up, the
        // curve gives 0, and the difference is the first quantity itself.
        bool inside = (p >= std::min(lo, hi) && p <= std::max(lo, hi));
        // A pressure outside the range still counts if it pairs with a measured one; the curve is
        // then extrapolated.
        if (inside || FindMutualNearest(firstPressures, secondPressures, static_cast<int>(g)) >= 0) {
            pressures[g] = p;
            differences[g] = firstQuantities[g] - curve.Evaluate(p);
        } else {
            pressures[g] = 0;
            differences[g] = 0;
        }
    }
}
