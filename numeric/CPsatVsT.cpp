/*
 * Turns a short table of points into a smooth curve and answers from it in both directions.
 * FitCoefficients sets up one equation per point from Term and solves for ln P, FittedPressure
 * evaluates the result, PressureAt uses it directly and TemperatureAt inverts it by stepping. Both
 * conversions take the first and last points as the ends of the range, and nothing here sorts, so
 * points must be kept ascending in temperature and pressure.
 */
#include "numeric/CPsatVsT.h"

#include <algorithm>
#include <cmath>

#include "numeric/LeastSquaresHFTI.h"

namespace {

double Term(int k, double t)
{
    switch (k) {
    case 0: return 1;
    case 1: return 1 / t;
    case 2: return std::log(t);
    case 3: return t;
    default: return t * t;
    }
}

} // namespace

void CPsatVsT::AddPoint(double pressure, double temperature)
{
    if (GetCount() < MaxPoints)
        m_points.emplace_back(pressure, temperature);
}

void CPsatVsT::InsertAt(int index, double pressure, double temperature)
{
    // An index equal to the count is allowed and appends; a full table ignores the new point
    // rather than pushing one out.
    if (GetCount() >= MaxPoints || index < 0 || index > GetCount())
        return;
    m_points.insert(m_points.begin() + index, {pressure, temperature});
}

void CPsatVsT::RemoveAt(int index)
{
    if (index >= 0 && index < GetCount())
        m_points.erase(m_points.begin() + index);
}

double CPsatVsT::GetPressure(int index) const
{
    return index >= 0 && index < GetCount() ? m_points[index].first : 0;
}

double CPsatVsT::GetTemperature(int index) const
{
    return index >= 0 && index < GetCount() ? m_points[index].second : 0;
}

void CPsatVsT::SetPressure(int index, double value)
{
    if (index >= 0 && index < GetCount())
        m_points[index].first = value;
}

void CPsatVsT::SetTemperature(int index, double value)
{
    if (index >= 0 && index < GetCount())
        m_points[index].second = value;
}

std::vector<double> CPsatVsT::FitCoefficients() const
{
    const int n = GetCount();
    // Three points give the three terms 1, 1/T and ln T; from six points on there are more
    // equations than terms and the fit is a compromise.
    const int m = std::min(n, 5);
    std::vector<double> c(m, 0.0);
    if (m == 0)
        return c;
    DoubleMatrix a(n, m);
    DoubleArray b(n);
    for (int r = 0; r < n; ++r) {
        for (int k = 0; k < m; ++k)
            a.At(r, k) = Term(k, m_points[r].second);
        // Fitting the logarithm balances relative errors, not absolute ones, and needs pressures
        // above zero.
        b[r] = std::log(m_points[r].first);
    }
    DoubleArray x;
    SolveLeastSquaresHFTI(a, b, x);   // a failed solve leaves the zeros
    for (int k = 0; k < m; ++k)
        c[k] = x[k];
    return c;
}

double CPsatVsT::FittedPressure(const std::vector<double>& c, double temperature)
{
    double sum = 0;
    for (size_t k = 0; k < c.size(); ++k)
        sum += c[k] * Term(static_cast<int>(k), temperature);
    return std::exp(sum);
}

bool CPsatVsT::PressureAt(double temperature, double& pressure) const
{
    if (m_points.empty()) {
        pressure = 0;
        return false;
    }
    // Beyond either end the measured end value is given with false, so the fit is not
    // extrapolated.
    if (temperature < m_points.front().second) {
        pressure = m_points.front().first;
        return false;
    }
    if (temperature > m_points.back().second) {
        pressure = m_points.back().first;
        return false;
    }
    pressure = FittedPressure(FitCoefficients(), temperature);
    return true;
}

bool CPsatVsT::TemperatureAt(double pressure, double& temperature) const
{
    if (m_points.empty()) {
        temperature = 0;
        return false;
    }
    if (pressure < m_points.front().first) {
        temperature = m_points.front().second;
        return false;
    }
    if (pressure > m_points.back().first) {
        temperature = m_points.back().second;
        return false;
    }
    const std::vector<double> c = FitCoefficients();
    const int n = GetCount();
    int i = 0;
    while (i < n && !(FittedPressure(c, m_points[i].second) > pressure))
        ++i;
    // The fit need not pass through the measured points, so a pressure inside the measured range
    // can still lie outside the fitted ones; the end temperature then stands in.
    if (i == 0) {
        temperature = m_points.front().second;
        return true;
    }
    if (i == n) {
        temperature = m_points.back().second;
        return true;
    }
    double t = m_points[i].second;
    double g = FittedPressure(c, t);
    double e = (m_points[i - 1].second - t) * 0.5;
    for (int step = 0; std::fabs(g - pressure) > 1e-5 * pressure && step < MaxInversionSteps; ++step) {
        t += e;
        double f = FittedPressure(c, t);
        // Stepping past the target turns the step round and halves it. Between 77 and 78 with the
        // answer at 77.3, t runs 78, 77.5, 77 (crossed, step now +0.25), 77.25, 77.5 (crossed,
        // step now -0.125).
        if ((g - pressure) * (f - pressure) < 0)
            e *= -0.5;
        g = f;
    }
    temperature = t;
    return true;
}
