#include "servicetests/CHistogramBins.h"

#include <cmath>
#include <utility>

void CHistogramBins::Init(uint32_t n, double lower, double upper, int mode)
{
    if (lower > upper)
        std::swap(lower, upper);
    m_n = n;
    m_mode = mode;
    m_lower = lower;
    m_upper = upper;
    if (lower == upper)
        m_n = 0;
    m_counts.assign(m_n, 0.0);
    m_tLower = mode == Logarithmic ? std::log(lower) : lower;
    m_tUpper = mode == Logarithmic ? std::log(upper) : upper;
    m_underflow = 0;
    m_overflow = 0;
}

double& CHistogramBins::Find(double x)
{
    if (x < m_lower)
        return m_underflow;
    if (x >= m_upper)
        return m_overflow;
    if (m_mode == Logarithmic)
        x = std::log(x);
    const double q = double(m_n) * (x - m_tLower) / (m_tUpper - m_tLower);
    // Only a finite quotient below the bin count is a bin: rounding at the
    // top and a value that is not a number count as overflow.
    if (!(q >= 0 && q < double(m_n)))
        return m_overflow;
    const uint32_t b = uint32_t(q);
    return b < m_n ? m_counts[b] : m_overflow;
}

std::vector<double> CHistogramBins::Centres() const
{
    std::vector<double> centres(m_n);
    for (uint32_t i = 0; i < m_n; ++i) {
        const double t = m_tLower + (m_tUpper - m_tLower) * (double(i) + 0.5) / double(m_n);
        centres[i] = m_mode == Logarithmic ? std::exp(t) : t;
    }
    return centres;
}
