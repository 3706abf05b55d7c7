#pragma once
// A short table of measured (Po, T) points of an adsorptive, at most 10, and
// the two conversions through the vapour-pressure relation
//   ln P = c0 + c1/T + c2 ln T + c3 T + c4 T^2
// fitted afresh (with min(points, 5) terms) for every question.

#include <utility>
#include <vector>

class CPsatVsT {
public:
    static constexpr int MaxPoints = 10;
    // The inversion gives up after this many steps (it normally ends in a
    // few dozen).
    static constexpr int MaxInversionSteps = 10000;

    CPsatVsT() { m_points.reserve(MaxPoints); }
    virtual ~CPsatVsT() = default;

    void AddPoint(double pressure, double temperature);
    void InsertAt(int index, double pressure, double temperature);
    void RemoveAt(int index);
    void Clear() { m_points.clear(); }
    int GetCount() const { return static_cast<int>(m_points.size()); }
    double GetPressure(int index) const;
    double GetTemperature(int index) const;
    double GetLastPressure() const { return m_points.empty() ? 0 : m_points.back().first; }
    double GetLastTemperature() const { return m_points.empty() ? 0 : m_points.back().second; }
    void SetPressure(int index, double value);
    void SetTemperature(int index, double value);
    // (pressure, temperature) pairs in order.
    auto begin() const { return m_points.begin(); }
    auto end() const { return m_points.end(); }

    // Each writes its result and answers whether the fit was used.
    bool PressureAt(double temperature, double& pressure) const;
    bool TemperatureAt(double pressure, double& temperature) const;

    // The fitted coefficients (min(points, 5) of them).
    std::vector<double> FitCoefficients() const;
    static double FittedPressure(const std::vector<double>& c, double temperature);

private:
    std::vector<std::pair<double, double>> m_points;
};
