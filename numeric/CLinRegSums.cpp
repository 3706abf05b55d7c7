/*
 * Accumulates the sums of a regression and derives each result from them on demand. m_n is the
 * weight behind the sums and m_count the true number of points; they agree until
 * NormaliseByResidualVariance rescales the sums. All points must be added before that step,
 * because a later one would enter at a different scale; Reset starts over.
 */
#include "numeric/CLinRegSums.h"

#include <algorithm>
#include <cmath>
#include <limits>

CLinRegSums::CLinRegSums(int count, const double* x, const double* y, int32_t mode)
{
    Reset(mode);
    AddPoints(count, x, y);
}

void CLinRegSums::Reset(int32_t mode)
{
    m_count = 0;
    m_n = m_sx = m_sxx = m_sy = m_syy = m_sxy = 0;
    // Any mode other than 1 becomes 0, the line with intercept.
    m_mode = mode == 1 ? 1 : 0;
    m_exactFit = false;
}

void CLinRegSums::AddPoint(double x, double y)
{
    ++m_count;
    m_exactFit = false;
    m_n += 1;
    m_sx += x;
    m_sxx += x * x;
    m_sy += y;
    m_syy += y * y;
    m_sxy += x * y;
}

void CLinRegSums::AddPoints(int count, const double* x, const double* y)
{
    for (int i = 0; i < count; ++i)
        AddPoint(x[i], y[i]);
}

double CLinRegSums::Slope() const
{
    if (m_mode == 1)
        return m_sxx != 0 ? m_sxy / m_sxx : 0;
    double d = Denominator();
    return d != 0 ? (m_n * m_sxy - m_sx * m_sy) / d : 0;
}

double CLinRegSums::Intercept() const
{
    if (m_mode == 1)
        return 0;
    double d = Denominator();
    return d != 0 ? (m_sy * m_sxx - m_sxy * m_sx) / d : 0;
}

double CLinRegSums::ResidualRms() const
{
    double m = 0;
    if (m_mode == 1) {
        if (m_sxx != 0 && m_n != 0)
            m = (m_syy - m_sxy * m_sxy / m_sxx) / m_n;
    } else if (m_mode == 0) {
        if (m_n != 0) {
            double b = Intercept();
            double a = Slope();
            // The mean of (y - a * x - b) squared, expanded so that no points need to be stored.
            // Rounding can take it slightly below 0, which the max before the root absorbs.
            m = (2 * m_sx * a * b - (2 * m_sy * b + 2 * m_sxy * a) + (a * a * m_sxx + m_syy + b * b * m_n)) / m_n;
        }
    }
    return std::sqrt(std::max(m, 0.0));
}

double CLinRegSums::Covariance() const
{
    if (m_n == 0)
        return 0;
    return m_sxy / m_n - (m_sy / m_n) * (m_sx / m_n);
}

double CLinRegSums::Correlation() const
{
    double varX = m_n != 0 ? m_sxx / m_n - (m_sx / m_n) * (m_sx / m_n) : 0;
    double varY = m_n != 0 ? m_syy / m_n - (m_sy / m_n) * (m_sy / m_n) : 0;
    double d = std::max(varY, 0.0) * std::max(varX, 0.0);
    if (!(d > 0))
        return 0;
    // Rounding may carry the quotient of a straight line past ±1.
    return std::clamp(Covariance() / std::sqrt(d), -1.0, 1.0);
}

double CLinRegSums::SlopeVarianceFactor() const
{
    if (m_exactFit)
        return 0;
    if (m_mode == 1) {
        if (m_sxx != 0 && 1 / m_sxx > 0)
            return 1 / m_sxx;
        return 0;
    }
    // Two points define the line exactly and leave no residual to judge an error by.
    if (TwoPointsOnly())
        return 0;
    double d = Denominator();
    if (d != 0 && m_n / d > 0)
        return m_n / d;
    return 0;
}

double CLinRegSums::InterceptVarianceFactor() const
{
    if (m_exactFit)
        return 0;
    if (m_mode == 1 || TwoPointsOnly())
        return 0;
    double d = Denominator();
    if (d != 0 && m_sxx / d > 0)
        return m_sxx / d;
    return 0;
}

double CLinRegSums::XOnYIntercept() const
{
    if (m_mode != 0)
        return 0;
    // Fits x over y and returns x at y = 0: points (3, 1) and (4, 2) give d = 2 * 5 - 3 * 3 = 1
    // and (7 * 5 - 11 * 3) / 1 = 2.
    double d = m_n * m_syy - m_sy * m_sy;
    return d != 0 ? (m_sx * m_syy - m_sxy * m_sy) / d : 0;
}

bool CLinRegSums::ResidualIsRounding() const
{
    // The mean squared residual is a difference of sums far larger than
    // itself when the points lie on the line: below the rounding of those
    // sums it is no residual at all.
    double sum = 0, scale = 0;
    if (m_mode == 1) {
        if (m_sxx == 0)
            return false;
        const double fitted = m_sxy * m_sxy / m_sxx;
        sum = m_syy - fitted;
        scale = std::abs(m_syy) + std::abs(fitted);
    } else {
        const double a = Slope(), b = Intercept();
        // The signed terms cancel to the residual, while their magnitudes add up to the scale its
        // rounding is measured against.
        const double terms[6] = {2 * m_sx * a * b, -2 * m_sy * b, -2 * m_sxy * a, a * a * m_sxx, m_syy, b * b * m_n};
        for (double t : terms) {
            sum += t;
            scale += std::abs(t);
        }
    }
    return std::abs(sum) <= ExactFitUnits * std::numeric_limits<double>::epsilon() * scale;
}

void CLinRegSums::NormaliseByResidualVariance()
{
    if (m_count <= 2)
        return;
    double s = ResidualRms();
    if (!(s > 0) || ResidualIsRounding()) {
        // The points lie on the line: slope and intercept have no error.
        m_exactFit = s == 0 || ResidualIsRounding();
        return;
    }
    // s * s * m_n is the residual sum of squares. Dividing all the sums by c leaves slope,
    // intercept and correlation alone but multiplies m_n / d by c: for x = 0 to 4 it is 5 / 50 =
    // 0.1, and c = 0.1 turns it into 50 / 5000 = 0.01, a slope error of 0.1.
    double c = s * s * m_n / (m_count - 2);
    m_n /= c;
    m_sx /= c;
    m_sxx /= c;
    m_sy /= c;
    m_syy /= c;
    m_sxy /= c;
}
