// Heats of adsorption from isosteres: the pressure at a quantity on an
// isotherm, the isostere points and their fits, checked against exact
// Clausius-Clapeyron data.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chemisorption/reports/CHOAIsostere.h"

namespace hoa_isostere_test {

// An isotherm V = 10 P / (1 + P) at the pressures given.
struct Isotherm {
    std::vector<double> P, V;
    explicit Isotherm(std::vector<double> pressures) : P(std::move(pressures))
    {
        for (double p : P)
            V.push_back(10 * p / (1 + p));
    }
    int Find(const std::vector<double>& Q, std::vector<double>& out) const
    {
        out.assign(Q.size(), -1);
        return NHOA::FindPressureAtQuantity(int(P.size()), P.data(), V.data(), int(Q.size()), Q.data(), out.data());
    }
};

TEST(HOAIsostere, PressuresAtQuantitiesAlongTheIsotherm)
{
    const Isotherm iso({0.5, 1, 2, 4, 8});
    std::vector<double> out;
    // Inner targets lie between their bracketing pressures and on the curve.
    ASSERT_EQ(iso.Find({4.0, 6.0, 7.5}, out), 3);
    const double inner[3][2] = {{0.5, 1}, {1, 2}, {2, 4}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(out[size_t(i)], inner[i][0]) << i;
        EXPECT_LT(out[size_t(i)], inner[i][1]) << i;
    }
    // The last point's quantity is inside; one slightly above ends the
    // search for this sample, the targets after it are not handled.
    const double last = iso.V.back();
    ASSERT_EQ(iso.Find({last}, out), 1);
    EXPECT_LE(out[0], 8); // within 1e-6 in quantity: a few 1e-6 in pressure
    EXPECT_NEAR(10 * out[0] / (1 + out[0]), last, 1e-6);
    ASSERT_EQ(iso.Find({4.0, last + 1e-9, 5.0}, out), 1);
    EXPECT_EQ(out[1], -1);
    EXPECT_EQ(out[2], -1);
    // Below the first point: pressure 0, counted.
    ASSERT_EQ(iso.Find({1.0, 2.0}, out), 2);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    // The first point's quantity answers the first point's pressure (there
    // is no point below it to bracket with).
    ASSERT_EQ(iso.Find({iso.V.front()}, out), 1);
    EXPECT_EQ(out[0], 0.5);
    // No points, or no targets: nothing handled.
    EXPECT_EQ(NHOA::FindPressureAtQuantity(0, nullptr, nullptr, 1, iso.V.data(), out.data()), 0);
}

TEST(HOAIsostere, HeatsOfExactClausiusClapeyronData)
{
    // ln P = a - q / (R T) at three temperatures: the fit gives q back.
    const double R = CHOAIsostere::GasConstant;
    const struct {
        double q, a;
    } cases[] = {{20.0, 12.0}, {5.5, 3.0}, {41.0, 25.0}};
    CHOAIsostereTable isosteres;
    isosteres.SetSize(uint16_t(std::size(cases)));
    for (uint16_t i = 0; i < isosteres.GetCount(); ++i) {
        isosteres[i].quantity = i + 1;
        for (double T : {77.35, 87.3, 195.0})
            NHOA::AddIsosterePoint(isosteres[i], T, std::exp(cases[i].a - cases[i].q / (R * T)));
    }
    NHOA::FitIsosteres(isosteres);
    ASSERT_EQ(isosteres.GetCount(), 3);
    for (uint16_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(isosteres[i].fit.valid);
        EXPECT_NEAR(isosteres[i].GetHeat(), cases[i].q, 1e-9) << i;
        EXPECT_NEAR(isosteres[i].fit.intercept, cases[i].a, 1e-9) << i;
        EXPECT_NEAR(isosteres[i].points[0].x, 1 / 77.35, 1e-15);
    }
}

TEST(HOAIsostere, FittingDropsShortIsosteresAndTwoPointsHaveNoHeatError)
{
    CHOAIsostereTable isosteres;
    isosteres.SetSize(3);
    NHOA::AddIsosterePoint(isosteres[0], 77, 10);  // one point: dropped
    NHOA::AddIsosterePoint(isosteres[1], 77, 10);  // two points
    NHOA::AddIsosterePoint(isosteres[1], 87, 40);
    isosteres[1].quantity = 2;
    isosteres[2].quantity = 3;                     // none: dropped
    NHOA::FitIsosteres(isosteres);
    ASSERT_EQ(isosteres.GetCount(), 1);
    EXPECT_EQ(isosteres[0].quantity, 2);
    EXPECT_TRUE(isosteres[0].fit.valid);
    EXPECT_GT(isosteres[0].GetHeat(), 0);
    EXPECT_EQ(isosteres[0].GetHeatError(), 0);
    // A single isostere is left as it is: its reset fit, no heat.
    CHOAIsostereTable one;
    one.SetSize(1);
    NHOA::AddIsosterePoint(one[0], 77, 10);
    NHOA::AddIsosterePoint(one[0], 87, 40);
    NHOA::FitIsosteres(one);
    EXPECT_FALSE(one[0].fit.valid);
    EXPECT_EQ(one[0].GetHeat(), 0);
}

} // namespace hoa_isostere_test
