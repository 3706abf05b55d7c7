#pragma once
// A polynomial as (power, coefficient) terms; powers need be neither sorted
// nor distinct. Stream form: byte 1, the powers array (16-bit), the
// coefficients array (doubles).

#include <cstdint>
#include <istream>
#include <ostream>

#include "numeric/TNumArray.h"

class CPolynomial {
public:
    CPolynomial() = default;

    void InitLine(double c0, double c1);
    void AddTerm(uint16_t power, double coefficient);
    uint32_t GetTermCount() const { return m_coefficients.GetCount(); }
    double GetCoefficient(uint16_t power) const;
    uint16_t GetDegree() const;
    double Evaluate(double x) const;
    double EvaluateDerivative(double x) const;

    bool Write(std::ostream& out) const;
    bool Read(std::istream& in);
    // The two arrays without the version byte (the older curve record).
    bool ReadArrays(std::istream& in);
    bool WriteArrays(std::ostream& out) const;
    uint32_t GetStreamSize() const { return 1 + m_powers.GetStreamSize() + m_coefficients.GetStreamSize(); }

    const ShortArray& GetPowers() const { return m_powers; }
    const DoubleArray& GetCoefficients() const { return m_coefficients; }

private:
    ShortArray m_powers;        // read as unsigned
    DoubleArray m_coefficients;
};
