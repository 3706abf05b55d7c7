/*
 * Evaluates polynomials and their extended curves and moves them to and from a binary stream.
 * CPolyCurve delegates the middle range and the polynomial part of its record to CPolynomial,
 * which checks each array count with CountFits before allocating. Read failures are reported only
 * through the stream state, so callers must test the stream afterwards.
 */
#pragma once
// Polynomials as (power, coefficient) pairs and polynomial curves with
// straight-line extensions beyond their limits, with their stream forms:
//   array: uint32 count, then count elements (uint16 powers, double coefficients);
//   CPolynomial: byte 1, powers, coefficients;
//   CPolyCurve: byte 2, the polynomial, low mode (uint16), low limit, high
//   mode (uint16), high limit (older form: byte 1, then the two arrays).
// Counts are checked against the bytes left before anything is allocated.

#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "foundation/BinaryIO.h"

namespace NPolyStream {
constexpr uint32_t MaxCount = 10000000;

// Tells whether count elements can still be in the stream, so that a damaged count cannot cause a
// huge allocation. With 12 bytes left, a count of 7 two-byte powers needs 14 and is refused. The
// stream must be seekable, because the remaining length is found by seeking to the end.
inline bool CountFits(std::istream& in, uint32_t count, uint32_t elementBytes)
{
    if (count > MaxCount)
        return false;
    std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1))
        return false;
    in.seekg(0, std::ios::end);
    std::istream::pos_type end = in.tellg();
    // The position must be restored before any exit below, as the caller goes on to read the
    // elements from here.
    in.seekg(here);
    if (end == std::istream::pos_type(-1) || !in)
        return false;
    // The product is formed in 64 bits so that it cannot wrap round and pass the test.
    return uint64_t(count) * elementBytes <= uint64_t(end - here);
}
} // namespace NPolyStream

// A sum of terms held in two parallel arrays, where index i pairs a power with its coefficient.
// Terms may come in any order, and terms with equal powers add up in Evaluate.
class CPolynomial {
public:
    void InitLine(double c0, double c1)
    {
        m_powers = {0, 1};
        m_coefficients = {c0, c1};
    }
    double GetCoefficient(uint16_t power) const
    {
        for (size_t i = 0; i < m_powers.size(); ++i)
            if (m_powers[i] == power)
                return m_coefficients[i];
        return 0;
    }
    uint16_t GetDegree() const
    {
        uint16_t d = 0;
        for (uint16_t p : m_powers)
            d = p > d ? p : d;
        return d;
    }
    double Evaluate(double x) const
    {
        double sum = 0;
        for (size_t i = 0; i < m_powers.size() && i < m_coefficients.size(); ++i)
            sum += m_powers[i] == 0 ? m_coefficients[i] : m_coefficients[i] * std::pow(x, m_powers[i]);
        return sum;
    }
    // Differentiates term by term: 3 times x squared gives 2 * 3 * 2 = 12 at x = 2. Constant terms
    // are skipped, since p - 1 would be -1 and at x = 0 the product of zero and infinity would be
    // NaN.
    double EvaluateDerivative(double x) const
    {
        double sum = 0;
        for (size_t i = 0; i < m_powers.size() && i < m_coefficients.size(); ++i) {
            uint16_t p = m_powers[i];
            if (p == 1)
                sum += m_coefficients[i];
            else if (p > 1)
                sum += p * m_coefficients[i] * std::pow(x, p - 1);
        }
        return sum;
    }
    void Write(std::ostream& out) const
    {
        out.put(char(1));
        WriteArrays(out);
    }
    void Read(std::istream& in)
    {
        char v = 0;
        if (!in.get(v) || v != 1) {
            in.setstate(std::ios::failbit);
            return;
        }
        ReadArrays(in);
    }
    void WriteArrays(std::ostream& out) const
    {
        NBinary::Put<uint32_t>(out, uint32_t(m_powers.size()));
        for (uint16_t p : m_powers)
            NBinary::Put<uint16_t>(out, p);
        NBinary::Put<uint32_t>(out, uint32_t(m_coefficients.size()));
        for (double c : m_coefficients)
            NBinary::PutDouble(out, c);
    }
    // Reads into local arrays and stores them only once both are complete, so a failed read leaves
    // the polynomial as it was.
    void ReadArrays(std::istream& in)
    {
        uint32_t n = NBinary::Get<uint32_t>(in);
        if (!in || !NPolyStream::CountFits(in, n, 2)) {
            in.setstate(std::ios::failbit);
            return;
        }
        std::vector<uint16_t> powers(n);
        for (auto& p : powers)
            p = NBinary::Get<uint16_t>(in);
        uint32_t m = NBinary::Get<uint32_t>(in);
        if (!in || !NPolyStream::CountFits(in, m, 8)) {
            in.setstate(std::ios::failbit);
            return;
        }
        std::vector<double> coefficients(m);
        for (auto& c : coefficients)
            c = NBinary::GetDouble(in);
        if (!in)
            return;
        m_powers = std::move(powers);
        m_coefficients = std::move(coefficients);
    }
    // Compares the arrays element by element, so the same terms in another order count as unequal.
    bool operator==(const CPolynomial&) const = default;

    std::vector<uint16_t> m_powers;
    std::vector<double> m_coefficients;
};

class CPolyCurve {
public:
    CPolyCurve() = default;
    explicit CPolyCurve(const CPolynomial& p) : m_poly(p) {}

    double Evaluate(double x) const
    {
        // The limit itself belongs to the line, and the low end is tested first, so it wins if the
        // limits overlap.
        if (m_lowMode != 0 && x <= m_lowLimit)
            return m_lowSlope * x + m_lowIntercept;
        if (m_highMode != 0 && x >= m_highLimit)
            return m_highSlope * x + m_highIntercept;
        return m_poly.Evaluate(x);
    }
    // Must run after any change to the polynomial, a mode or a limit, because Evaluate uses the
    // stored lines. The intercept is chosen so that the line meets the polynomial at the limit:
    // with value 5 and slope 2 at limit 1 it is 5 - 1 * 2 = 3.
    void UpdateEndLines()
    {
        m_lowSlope = m_lowIntercept = m_highSlope = m_highIntercept = 0;
        if (m_lowMode != 0) {
            m_lowSlope = m_lowMode == 2 ? m_poly.EvaluateDerivative(m_lowLimit) : 0;
            m_lowIntercept = m_poly.Evaluate(m_lowLimit) - m_lowLimit * m_lowSlope;
        }
        if (m_highMode != 0) {
            m_highSlope = m_highMode == 2 ? m_poly.EvaluateDerivative(m_highLimit) : 0;
            m_highIntercept = m_poly.Evaluate(m_highLimit) - m_highLimit * m_highSlope;
        }
    }
    void Write(std::ostream& out) const
    {
        out.put(char(2));
        m_poly.Write(out);
        NBinary::Put<uint16_t>(out, m_lowMode);
        NBinary::PutDouble(out, m_lowLimit);
        NBinary::Put<uint16_t>(out, m_highMode);
        NBinary::PutDouble(out, m_highLimit);
    }
    void Read(std::istream& in)
    {
        char v = 0;
        // On an empty stream v stays 0 and falls into the last branch.
        in.get(v);
        if (v == 1) {
            m_poly.ReadArrays(in);
            m_lowMode = m_highMode = 0;
        } else if (v == 2) {
            m_poly.Read(in);
            m_lowMode = NBinary::Get<uint16_t>(in);
            m_lowLimit = NBinary::GetDouble(in);
            m_highMode = NBinary::Get<uint16_t>(in);
            m_highLimit = NBinary::GetDouble(in);
        } else {
            in.setstate(std::ios::failbit);
        }
        // The lines are not in the record and have to be rebuilt from what was read.
        UpdateEndLines();
    }
    const CPolynomial& GetPolynomial() const { return m_poly; }

    CPolynomial m_poly;
    uint16_t m_lowMode = 0;
    double m_lowLimit = 0;
    uint16_t m_highMode = 0;
    double m_highLimit = 0;
    // Derived by UpdateEndLines and used only while the matching mode is not 0.
    double m_lowSlope = 0, m_lowIntercept = 0, m_highSlope = 0, m_highIntercept = 0;
};
