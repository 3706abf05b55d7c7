/*
 * Computes the uptakes once, in the constructor, and derives the metal figures from them on each
 * call. The constructor copies the input, picks single-point or straight-line mode from the first
 * isotherm alone, and fills a pressure, an uptake and a valid mark per kind. The getters change
 * nothing, so their order does not matter. They build on one another: crystallite size uses the
 * area per metal, which uses the area per sample, which uses the stored uptake.
 */
#include "numeric/CChemUptakeResults.h"

#include <algorithm>
#include <cmath>
#include <limits>

CChemUptakeResults::CChemUptakeResults() = default;

double CChemUptakeResults::RoundedToZero(double intercept, const PointList& points)
{
    // An intercept within the rounding of the quantities it came from is
    // an uptake of 0 (an exact line through the origin).
    double largest = 0;
    for (const auto& point : points)
        largest = std::max(largest, std::abs(point.second));
    // The limit scales with the largest quantity, so the test is relative. With no points or all
    // zeros the limit is 0 and just an exact 0 passes.
    return std::abs(intercept) <= CLinRegSums::ExactFitUnits * std::numeric_limits<double>::epsilon() * largest
               ? 0
               : intercept;
}

CChemUptakeResults::CChemUptakeResults(const Input& input) : m_input(input)
{
    // Every path replaces this value. Status 1 and 2 return early with no kind valid, while 3 and
    // 4 are set after the uptakes are computed and leave them usable.
    m_status = 5;
    for (auto& s : m_sums)
        s.Reset(0);
    if (input.usable[0].empty()) {
        m_status = 1;
        return;
    }
    if (input.extrapolation[0].empty()) {
        m_status = 2;
        return;
    }
    auto take = [this](int kind, const std::pair<double, double>& point) {
        m_pressure[kind] = point.first;
        m_uptake[kind] = point.second;
        m_valid[kind] = true;
    };
    m_singlePoint = input.extrapolation[0].size() == 1;
    if (m_singlePoint) {
        take(First, input.extrapolation[0][0]);
        if (!input.extrapolation[1].empty())
            take(Repeat, input.extrapolation[1][0]);
        if (!input.extrapolation[2].empty()) {
            take(Third, input.extrapolation[2][0]);
            // In this mode the strong uptake is the third isotherm's own point, pressure included;
            // no difference is formed and m_strongError stays 0.
            take(Strong, input.extrapolation[2][0]);
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            for (const auto& [p, q] : input.extrapolation[i])
                m_sums[i].AddPoint(p, q);
            // A line needs two points. A first or repeat isotherm with fewer stays invalid, and so
            // does the strong uptake that depends on both.
            if (input.extrapolation[i].size() > 1) {
                m_sums[i].NormaliseByResidualVariance();
                m_uptake[i] = RoundedToZero(m_sums[i].Intercept(), input.extrapolation[i]);
                m_pressure[i] = 0;
                m_valid[i] = true;
            }
        }
        if (input.extrapolation[2].size() == 1)
            take(Third, input.extrapolation[2][0]);
        if (m_valid[First] && m_valid[Repeat]) {
            m_uptake[Strong] = m_uptake[First] - m_uptake[Repeat];
            // The variances of a difference add, so the error is the root of their sum: factors 9
            // and 16 give 5.
            m_strongError = std::sqrt(m_sums[0].InterceptVarianceFactor() + m_sums[1].InterceptVarianceFactor());
            m_valid[Strong] = true;
        }
    }
    // Missing moles are tested first, so status 3 hides a metal percent that is 0 as well.
    if (input.molesPer100g == 0)
        m_status = 3;
    else
        m_status = input.metalPercent != 0 ? 0 : 4;
}

double CChemUptakeResults::GetPressure(int kind) const { return IsKind(kind) ? m_pressure[kind] : 0; }
double CChemUptakeResults::GetUptake(int kind) const { return IsKind(kind) ? m_uptake[kind] : 0; }
bool CChemUptakeResults::IsValid(int kind) const { return IsKind(kind) && m_valid[kind]; }

// Accepts any number: Strong shares the sums of the third isotherm, and an unknown kind gets those
// of the first.
const CLinRegSums& CChemUptakeResults::GetSums(int kind) const
{
    if (kind == 1)
        return m_sums[1];
    if (kind == 2 || kind == 3)
        return m_sums[2];
    return m_sums[0];
}

bool CChemUptakeResults::HasMetalFigures(int kind) const
{
    // Looks at the value and not at m_valid; a kind that was never filled holds 0 and fails here
    // too.
    return IsKind(kind) && m_uptake[kind] > 0;
}

double CChemUptakeResults::GetDispersion(int kind) const
{
    if (!HasMetalFigures(kind) || m_input.molesPer100g < 1e-30)
        return 0;
    // One factor 100 offsets the moles being per 100 g, the other makes a percentage:
    // stoichiometry 2, uptake 1.1207 and 0.01 moles give 100.
    return m_input.stoichiometry * m_uptake[kind] * 100 * 100 / (m_input.molesPer100g * 22414);
}

double CChemUptakeResults::GetMetalAreaPerSample(int kind) const
{
    if (!HasMetalFigures(kind))
        return 0;
    // The divisor is 22414 times 1e18, the nm2 in one m2, so the cross section in nm2 yields an
    // area in m2.
    return m_input.stoichiometry * m_uptake[kind] * m_input.crossSectionalArea * 6.02214129e23 / 2.2414e22;
}

double CChemUptakeResults::GetMetalAreaPerMetal(int kind) const
{
    if (!IsKind(kind) || m_input.metalPercent < 1e-30)
        return 0;
    // Divides by the metal's mass fraction: 4 m2 per gram of sample at 2 percent metal is 200 m2
    // per gram of metal.
    return GetMetalAreaPerSample(kind) / (m_input.metalPercent * 0.01);
}

double CChemUptakeResults::GetCrystalliteSize(int kind) const
{
    const double perMetal = GetMetalAreaPerMetal(kind);
    // The negated comparisons also turn away NaN, which a plain test for zero or less would let
    // through.
    if (!HasMetalFigures(kind) || !(m_input.metalDensity > 0) || !(perMetal > 0))
        return 0;
    // The 1e6 turns g/cm3 into g/m3 and the 1e9 turns metres into nanometres.
    return 1e9 / (m_input.metalDensity * 1e6 * perMetal);
}
