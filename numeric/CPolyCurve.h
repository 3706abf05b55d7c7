#pragma once
// A polynomial with straight-line extensions beyond its two limits. End mode
// 0: no extension; 1: constant beyond the limit; 2: tangent beyond the limit.
// The lines are derived, never stored.

#include <cstdint>
#include <istream>
#include <ostream>

#include "numeric/CPolynomial.h"

class CPolyCurve {
public:
    CPolyCurve() = default;
    explicit CPolyCurve(const CPolynomial& polynomial) : m_polynomial(polynomial) {}

    double Evaluate(double x) const;
    void UpdateEndLines();
    void SetLowEnd(int16_t mode, double limit);
    void SetHighEnd(int16_t mode, double limit);

    const CPolynomial& GetPolynomial() const { return m_polynomial; }
    int16_t GetLowMode() const { return m_lowMode; }
    int16_t GetHighMode() const { return m_highMode; }
    double GetLowLimit() const { return m_lowLimit; }
    double GetHighLimit() const { return m_highLimit; }

    // Byte 2, the polynomial with its own version byte, low mode, low limit,
    // high mode, high limit.
    bool Write(std::ostream& out) const;
    // Also reads the older record (byte 1, the bare arrays, both modes 0).
    bool Read(std::istream& in);
    uint32_t GetStreamSize() const { return 1 + m_polynomial.GetStreamSize() + 20; }

private:
    CPolynomial m_polynomial;
    int16_t m_lowMode = 0;
    double m_lowLimit = 0;
    int16_t m_highMode = 0;
    double m_highLimit = 0;
    double m_lowSlope = 0;
    double m_lowIntercept = 0;
    double m_highSlope = 0;
    double m_highIntercept = 0;
};
