#pragma once
// Isotherms on an exact Clausius-Clapeyron relation ln P = a - q / (R T),
// for the heat-of-adsorption tests: the quantity q0 is reached at
// P(T) = exp(a - H / (R T)) (mmHg), and a sample's reduced isotherm passes
// through fractions of q0 at the same fractions of P(T).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "chemisorption/documents/CChemStatSample.h"
#include "chemisorption/documents/CollectedData.h"
#include "chemisorption/editors/CHOAReportEditorChemStat.h"
#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CHOAIsostere.h"
#include "files/CFileManager.h"

namespace hoa_relation {

constexpr double kHeat = 21.5, kIntercept = 13.0, kQuantity = 2.0;
inline double PressureAt(double T) { return std::exp(kIntercept - kHeat / (CHOAIsostere::GasConstant * T)); }

// How far the heat of quantity q may lie from the exact one: the inversion
// of an isotherm stops within 1e-6 of the quantity, so on V = q0 P / P(T)
// each ln P is off by at most 1e-6 / q, and the least-squares slope over
// x = 1 / T by at most that times sum |x - mean| / sum (x - mean)^2.
inline double HeatTolerance(const std::vector<double>& temperatures, double q)
{
    double mean = 0;
    for (double T : temperatures)
        mean += 1 / T / double(temperatures.size());
    double spread = 0, squares = 0;
    for (double T : temperatures) {
        spread += std::fabs(1 / T - mean);
        squares += (1 / T - mean) * (1 / T - mean);
    }
    return CHOAIsostere::GasConstant * 1e-6 / q * spread / squares;
}

// The kelvin temperature of a chemisorption sample analysed at celsius (the
// sample holds its analysis temperature in single precision).
inline double ChemiKelvin(double celsius) { return double(float(celsius)) + CHOAReportEditorChemStat::CelsiusOffset; }

// Writes a chemisorption sample file at celsius on the relation, its first
// isotherm at the fractions 0.5, 1 and 1.5: the dosed amounts are solved
// against the sample's own reduction.
inline CFileSpec WriteChemiSample(CFileManager& manager, const CFileSpec& file, double celsius)
{
    const double T = ChemiKelvin(celsius);
    const std::vector<double> fractions = {0.5, 1.0, 1.5};
    std::vector<double> dosed(fractions.size(), 1.0);
    auto make = [&] {
        auto sample = std::make_unique<CChemStatSample>(&manager, file, 4);
        sample->FinishConstruction(true);
        for (size_t k = 0; k < fractions.size(); ++k)
            sample->GetData()->AddFirstIsothermPoint(fractions[k] * PressureAt(T), dosed[k], 0, 0, 0);
        sample->GetData()->SetAnalysisTemperature(celsius);
        return sample;
    };
    auto reduced = [&](std::vector<double>* pressures = nullptr) {
        auto sample = make();
        CAD cad(sample.get());
        EXPECT_EQ(sample->GetData()->FillCAD(cad), CAD::Ok);
        const CChemStatPressureTable& first = cad.GetTable(CAD::FirstTable);
        std::vector<double> v;
        for (uint16_t k = 0; k < first.GetCount(); ++k) {
            v.push_back(first.GetAt(k).m_values[4]);
            if (pressures)
                pressures->push_back(first.GetAt(k).m_values[3]);
        }
        EXPECT_EQ(v.size(), fractions.size());
        v.resize(fractions.size());
        return v;
    };
    // The quantity is affine in the dosed amount at a fixed pressure: a
    // slope from two trials, then a few corrections.
    const std::vector<double> one = reduced();
    dosed.assign(fractions.size(), 2.0);
    const std::vector<double> two = reduced();
    for (int pass = 0; pass < 4; ++pass) {
        const std::vector<double> now = pass == 0 ? two : reduced();
        for (size_t k = 0; k < fractions.size(); ++k)
            dosed[k] += (fractions[k] * kQuantity - now[k]) / (two[k] - one[k]);
    }
    std::vector<double> pressures;
    const std::vector<double> last = reduced(&pressures);
    pressures.resize(fractions.size());
    for (size_t k = 0; k < fractions.size(); ++k) {
        EXPECT_NEAR(last[k], fractions[k] * kQuantity, 1e-12) << file.GetFileName().ToUtf8() << " " << k;
        EXPECT_NEAR(pressures[k], fractions[k] * PressureAt(T), 1e-12 * PressureAt(T)) << k;
    }
    auto sample = make();
    EXPECT_TRUE(sample->WriteTo(CFileSpec()));
    return sample->GetFileSpec();
}

} // namespace hoa_relation
