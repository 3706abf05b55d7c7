#pragma once
// Running statistics of doubles: count, the sums of the first four powers,
// minimum and maximum, with the mean and the population standard deviation
// taken from the sums.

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
        m_sum = m_sum2 = m_sum3 = m_sum4 = 0;
        m_min = std::numeric_limits<double>::max();
        m_max = std::numeric_limits<double>::lowest();
    }
    void AddValue(double x)
    {
        if (x > m_max)
            m_max = x;
        if (x < m_min)
            m_min = x;
        ++m_count;
        const double x2 = x * x;
        m_sum += x;
        m_sum2 += x2;
        m_sum3 += x2 * x;
        m_sum4 += x2 * x2;
    }
    double Mean() const { return m_count > 0 ? m_sum / double(m_count) : 0; }
    double StdDev() const
    {
        if (m_count <= 0)
            return 0;
        const double mean = Mean();
        return std::sqrt(std::max(0.0, m_sum2 / double(m_count) - mean * mean));
    }
    double RelStdDev() const
    {
        const double mean = Mean();
        return m_count > 0 && mean > 0 ? StdDev() / mean : 0;
    }
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    int64_t GetCount() const { return m_count; }
    double GetSum() const { return m_sum; }
    double GetSumOfSquares() const { return m_sum2; }

private:
    int64_t m_count = 0;
    double m_sum = 0, m_sum2 = 0, m_sum3 = 0, m_sum4 = 0;
    double m_min = 0, m_max = 0;
};
