#pragma once
// Running statistics of doubles: count, mean, population standard
// deviation, minimum and maximum. The values are taken relative to the
// first one and their mean and squared deviations are updated one value at
// a time (Welford), so that a long flat series far from zero keeps its
// digits: the deviations never cancel against the offset.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

class CRunningStats {
public:
    CRunningStats() { Reset(); }

    void Reset()
    {
        m_count = 0;
        m_shift = m_mean = m_m2 = 0;
        m_min = std::numeric_limits<double>::max();
        m_max = std::numeric_limits<double>::lowest();
    }
    void AddValue(double x)
    {
        if (x > m_max)
            m_max = x;
        if (x < m_min)
            m_min = x;
        if (m_count == 0)
            m_shift = x;
        ++m_count;
        const double d = x - m_shift;
        const double delta = d - m_mean;
        m_mean += delta / double(m_count);
        m_m2 += delta * (d - m_mean);
    }
    double Mean() const { return m_count > 0 ? m_shift + m_mean : 0; }
    double StdDev() const
    {
        if (m_count <= 0)
            return 0;
        if (std::isnan(m_m2))
            return m_m2; // a value that is not a number leaves none
        return std::sqrt(std::max(0.0, m_m2 / double(m_count)));
    }
    double RelStdDev() const
    {
        const double mean = Mean();
        if (std::isnan(mean))
            return mean;
        return m_count > 0 && mean > 0 ? StdDev() / mean : 0;
    }
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    int64_t GetCount() const { return m_count; }

private:
    int64_t m_count = 0;
    double m_shift = 0;  // the first value
    double m_mean = 0;   // mean of the values less the shift
    double m_m2 = 0;     // sum of squared deviations from the mean
    double m_min = 0, m_max = 0;
};
