/*
 * Evaluates, differentiates and streams a polynomial kept as parallel arrays of powers and
 * coefficients. Powers are stored as signed 16-bit values, so each use casts them back to
 * unsigned. Evaluation and lookup stop at the shorter array, since a stream can supply arrays of
 * different lengths.
 */
#include "numeric/CPolynomial.h"

#include <algorithm>
#include <cmath>

void CPolynomial::InitLine(double c0, double c1)
{
    m_powers = ShortArray{0, 1};
    m_coefficients = DoubleArray{c0, c1};
}

void CPolynomial::AddTerm(uint16_t power, double coefficient)
{
    m_powers.Append(static_cast<int16_t>(power));
    m_coefficients.Append(coefficient);
}

// Returns the first match only, whereas Evaluate sums repeated powers.
double CPolynomial::GetCoefficient(uint16_t power) const
{
    uint32_t n = std::min(m_powers.GetCount(), m_coefficients.GetCount());
    for (uint32_t i = 0; i < n; ++i)
        if (static_cast<uint16_t>(m_powers[i]) == power)
            return m_coefficients[i];
    return 0;
}

uint16_t CPolynomial::GetDegree() const
{
    uint16_t degree = 0;
    for (int16_t p : m_powers)
        degree = std::max(degree, static_cast<uint16_t>(p));
    return degree;
}

double CPolynomial::Evaluate(double x) const
{
    uint32_t n = std::min(m_powers.GetCount(), m_coefficients.GetCount());
    double sum = 0;
    for (uint32_t i = 0; i < n; ++i) {
        uint16_t p = static_cast<uint16_t>(m_powers[i]);
        sum += p == 0 ? m_coefficients[i] : m_coefficients[i] * std::pow(x, p);
    }
    return sum;
}

double CPolynomial::EvaluateDerivative(double x) const
{
    uint32_t n = std::min(m_powers.GetCount(), m_coefficients.GetCount());
    double sum = 0;
    for (uint32_t i = 0; i < n; ++i) {
        uint16_t p = static_cast<uint16_t>(m_powers[i]);
        double c = m_coefficients[i];
        if (p == 1)
            sum += c;
        else if (p == 3)
            sum += 3 * c * (x * x);
        else if (p > 1)
            sum += p * c * std::pow(x, p - 1);
    }
    return sum;
}

bool CPolynomial::WriteArrays(std::ostream& out) const
{
    m_powers.Write(out);
    return m_coefficients.Write(out);
}

bool CPolynomial::ReadArrays(std::istream& in)
{
    return m_powers.Read(in) && m_coefficients.Read(in);
}

bool CPolynomial::Write(std::ostream& out) const
{
    out.put(1);
    return WriteArrays(out);
}

bool CPolynomial::Read(std::istream& in)
{
    char version = 0;
    if (!in.get(version))
        return false;
    if (version != 1) {
        // The failbit is needed because CPolyCurve::Read ignores the returned value and tests only
        // the stream.
        in.setstate(std::ios::failbit);
        return false;
    }
    return ReadArrays(in);
}
