/*
 * Evaluates a polynomial between two limits and a straight line beyond either limit whose mode is
 * not 0. The slopes and intercepts are derived data: UpdateEndLines computes them, the setters and
 * Read end by calling it, and the stream carries only modes and limits.
 */
#include "numeric/CPolyCurve.h"

#include "foundation/BinaryIO.h"

double CPolyCurve::Evaluate(double x) const
{
    if (m_lowMode != 0 && x <= m_lowLimit)
        return m_lowSlope * x + m_lowIntercept;
    if (m_highMode != 0 && x >= m_highLimit)
        return m_highSlope * x + m_highIntercept;
    return m_polynomial.Evaluate(x);
}

void CPolyCurve::UpdateEndLines()
{
    if (m_lowMode != 0) {
        // Mode 2 continues the curve along its tangent; other non-zero modes hold the value at the
        // limit. For x squared with limit 3, mode 2 gives slope 6 and intercept 9 - 18 = -9.
        m_lowSlope = m_lowMode == 2 ? m_polynomial.EvaluateDerivative(m_lowLimit) : 0;
        m_lowIntercept = m_polynomial.Evaluate(m_lowLimit) - m_lowLimit * m_lowSlope;
    }
    if (m_highMode != 0) {
        m_highSlope = m_highMode == 2 ? m_polynomial.EvaluateDerivative(m_highLimit) : 0;
        m_highIntercept = m_polynomial.Evaluate(m_highLimit) - m_highLimit * m_highSlope;
    }
}

void CPolyCurve::SetLowEnd(int16_t mode, double limit)
{
    m_lowMode = mode;
    m_lowLimit = limit;
    UpdateEndLines();
}

void CPolyCurve::SetHighEnd(int16_t mode, double limit)
{
    m_highMode = mode;
    m_highLimit = limit;
    UpdateEndLines();
}

bool CPolyCurve::Write(std::ostream& out) const
{
    out.put(2);
    m_polynomial.Write(out);
    NBinary::Put<int16_t>(out, m_lowMode);
    NBinary::PutDouble(out, m_lowLimit);
    NBinary::Put<int16_t>(out, m_highMode);
    NBinary::PutDouble(out, m_highLimit);
    return bool(out);
}

bool CPolyCurve::Read(std::istream& in)
{
    char version = 0;
    in.get(version);
    if (in) {
        if (version == 1) {
            m_polynomial.ReadArrays(in);
            // The older form has no limits, so both extensions are switched off.
            m_lowMode = m_highMode = 0;
        } else if (version == 2) {
            m_polynomial.Read(in);
            m_lowMode = NBinary::Get<int16_t>(in);
            m_lowLimit = NBinary::GetDouble(in);
            m_highMode = NBinary::Get<int16_t>(in);
            m_highLimit = NBinary::GetDouble(in);
        } else {
            in.setstate(std::ios::failbit);
        }
    }
    UpdateEndLines();
    return bool(in);
}
