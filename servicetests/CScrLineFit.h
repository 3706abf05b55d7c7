#pragma once
// The straight line (y on x) through the points of a recording, with the
// covariance and correlation of the pair. The points are taken relative to
// the first one, and the means and co-moments are updated one point at a
// time (Welford), so that long flat recordings far from zero keep their
// digits where sums of squares would cancel.

#include <algorithm>
#include <cmath>
#include <cstdint>

class CScrLineFit {
public:
    void AddPoint(double x, double y)
    {
        if (m_count == 0) {
            m_x0 = x;
            m_y0 = y;
        }
        ++m_count;
        const double dx = x - m_x0 - m_mx;
        const double dy = y - m_y0 - m_my;
        const double n = double(m_count);
        m_mx += dx / n;
        m_my += dy / n;
        // dx times the deviation from the new mean: (n-1)/n dx dy.
        const double ex = x - m_x0 - m_mx, ey = y - m_y0 - m_my;
        m_cxx += dx * ex;
        m_cyy += dy * ey;
        m_cxy += dx * ey;
    }
    int32_t GetCount() const { return m_count; }
    double MeanX() const { return m_count > 0 ? m_x0 + m_mx : 0; }
    double MeanY() const { return m_count > 0 ? m_y0 + m_my : 0; }

    double Slope() const { return m_cxx != 0 ? m_cxy / m_cxx : 0; }
    double Intercept() const
    {
        if (m_cxx == 0)
            return 0;
        // About the first point first, so that an offset does not take the
        // digits of the product.
        return m_y0 + (m_my - Slope() * m_mx) - Slope() * m_x0;
    }
    // The intercept of the line of x on y.
    double XOnYIntercept() const
    {
        if (m_cyy == 0)
            return 0;
        const double b = m_cxy / m_cyy;
        return m_x0 + (m_mx - b * m_my) - b * m_y0;
    }
    // Population covariance.
    double Covariance() const { return m_count > 0 ? m_cxy / double(m_count) : 0; }
    // Never beyond ±1; 0 when either variable does not vary.
    double Correlation() const
    {
        if (!(m_cxx > 0) || !(m_cyy > 0))
            return 0;
        return std::clamp(m_cxy / std::sqrt(m_cxx * m_cyy), -1.0, 1.0);
    }

private:
    int32_t m_count = 0;
    double m_x0 = 0, m_y0 = 0;             // the first point
    double m_mx = 0, m_my = 0;             // means less the first point
    double m_cxx = 0, m_cyy = 0, m_cxy = 0; // sums of products of deviations
};
