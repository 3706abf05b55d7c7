#pragma once
// A bin accumulator: n equal bins between a lower and an upper bound, on a
// linear or a logarithmic scale, with the values below and above the binned
// range counted apart.

#include <cstdint>
#include <vector>

class CHistogramBins {
public:
    enum EMode : int { Linear = 0, Logarithmic = 1 };

    // Sets up n bins and zeroes every count; the bounds are swapped when
    // lower > upper; equal bounds give no bins.
    void Init(uint32_t n, double lower, double upper, int mode);
    // The count x falls into: a bin, the underflow (below lower) or the
    // overflow (at or above upper, or not a number).
    double& Find(double x);
    // The bin centres in value units.
    std::vector<double> Centres() const;

    uint32_t GetBinCount() const { return m_n; }
    const std::vector<double>& GetCounts() const { return m_counts; }
    double GetUnderflow() const { return m_underflow; }
    double GetOverflow() const { return m_overflow; }

private:
    int m_mode = Linear;
    double m_lower = 0;
    double m_upper = 0;
    double m_overflow = 0;
    double m_underflow = 0;
    uint32_t m_n = 0;
    std::vector<double> m_counts;
    double m_tLower = 0;
    double m_tUpper = 0;
};
