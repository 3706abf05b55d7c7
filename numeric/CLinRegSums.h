#pragma once
// Running sums of a straight-line regression: slope, intercept, correlation,
// residual RMS and the variance factors of slope and intercept.

#include <cstdint>

class CLinRegSums {
public:
    // Mode 0: line with intercept; 1: line through the origin.
    explicit CLinRegSums(int32_t mode = 0) { Reset(mode); }
    CLinRegSums(int count, const double* x, const double* y, int32_t mode);

    void Reset(int32_t mode);
    void AddPoint(double x, double y);
    void AddPoints(int count, const double* x, const double* y);

    double Slope() const;
    double Intercept() const;
    double ResidualRms() const;
    double Covariance() const;
    // Never beyond ±1.
    double Correlation() const;
    double SlopeVarianceFactor() const;
    double InterceptVarianceFactor() const;
    double XOnYIntercept() const;
    // Divides the sums by the unbiased residual variance, so that the roots of
    // the variance factors become the standard errors. With no residual at
    // all (an exact fit, also one whose residual is only the rounding of
    // the sums) the sums stay and both variance factors become 0.
    void NormaliseByResidualVariance();
    // A residual within this many rounding units of the sums counts as none.
    static constexpr double ExactFitUnits = 64;

    int32_t GetCount() const { return m_count; }
    int32_t GetMode() const { return m_mode; }
    double GetWeight() const { return m_n; }

private:
    double Denominator() const { return m_n * m_sxx - m_sx * m_sx; }
    bool ResidualIsRounding() const;
    bool TwoPointsOnly() const { return m_count == 2 && m_n == 2; }

    int32_t m_count = 0;
    double m_n = 0;
    double m_sx = 0, m_sxx = 0, m_sy = 0, m_syy = 0, m_sxy = 0;
    int32_t m_mode = 0;
    bool m_exactFit = false;  // normalised with a residual of 0
};
