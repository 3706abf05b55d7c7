#pragma once
// Chemisorption uptakes at zero pressure: each isotherm (first, repeat,
// third) extrapolated by a straight line over its chosen points, or the single
// point of a single-point analysis; the strong uptake (first minus repeat);
// and from any uptake the metal dispersion, metallic surface area and
// crystallite size.

#include <cstdint>
#include <utility>
#include <vector>

#include "numeric/CLinRegSums.h"

class CChemUptakeResults {
public:
    using PointList = std::vector<std::pair<double, double>>;   // (pressure, quantity)

    struct Input {
        double crossSectionalArea = 0;   // nm2 per surface metal atom
        double stoichiometry = 0;
        double metalDensity = 0;         // g/cm3
        double metalPercent = 0;         // percent of the sample mass
        double molesPer100g = 0;         // moles of metal atoms per 100 g of sample
        uint8_t flag1 = 0;
        uint8_t flag2 = 0;
        // Per isotherm (0 first, 1 repeat, 2 third): its usable points in the
        // report's range, the extrapolation points, the points kept for the report.
        PointList usable[3];
        PointList extrapolation[3];
        PointList kept[3];
    };

    // Uptake kinds.
    static constexpr int First = 0;
    static constexpr int Repeat = 1;
    static constexpr int Third = 2;
    static constexpr int Strong = 3;

    CChemUptakeResults();
    explicit CChemUptakeResults(const Input& input);

    int32_t GetStatus() const { return m_status; }
    bool IsSinglePoint() const { return m_singlePoint; }
    double GetPressure(int kind) const;
    double GetUptake(int kind) const;
    bool IsValid(int kind) const;
    double GetStrongError() const { return m_strongError; }
    const Input& GetInput() const { return m_input; }
    const CLinRegSums& GetSums(int kind) const;
    // An uptake of zero or less has no dispersion, metal areas or
    // crystallite size: they answer 0 and the report shows them as not
    // computable.
    bool HasMetalFigures(int kind) const;
    double GetDispersion(int kind) const;
    double GetMetalAreaPerSample(int kind) const;
    double GetMetalAreaPerMetal(int kind) const;
    double GetCrystalliteSize(int kind) const;

private:
    static bool IsKind(int kind) { return kind >= 0 && kind <= 3; }
    static double RoundedToZero(double intercept, const PointList& points);

    int32_t m_status = 5;
    bool m_singlePoint = false;
    Input m_input;
    CLinRegSums m_sums[3];
    double m_pressure[4] = {};
    double m_uptake[4] = {};
    double m_strongError = 0;
    bool m_valid[4] = {};
};
