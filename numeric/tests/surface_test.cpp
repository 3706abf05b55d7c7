// BET surface area and chemisorption uptakes.

#include <gtest/gtest.h>

#include <cmath>

#include "numeric/CBETCalculation.h"
#include "numeric/CChemUptakeResults.h"

namespace surface_test {

namespace {

// Checks surface areas and gas uptakes against values derived by hand from the same formulas. The
// BET tests make quantities from known constants, or repeat the line fit independently, and expect
// the calculation to recover them. The chemisorption tests fill an input with up to three
// isotherms and read the results by index, where 3 is the strong uptake. Both calculations run
// wholly in their constructors, so each test builds an object and reads its status and results.
constexpr double Area = 0.162;   // nm2, nitrogen

// The BET equation solved for the quantity; x must stay below 1. For x = 0.1, c = 100 and vm = 1
// it gives 10 / (0.9 x 10.9) = 1.019.
double BetQuantity(double x, double c, double vm) { return c * vm * x / ((1 - x) * (1 + (c - 1) * x)); }

} // namespace

TEST(CBETCalculation, ExactLine)
{
    DoubleArray x, q;
    ShortArray flags;
    for (double p : {0.05, 0.1, 0.15, 0.2, 0.25, 0.3}) {
        x.Append(p);
        q.Append(BetQuantity(p, 100, 1));
        // A point flagged 6 enters the fit. The two points added later, flagged 2 and 4, do not.
        flags.Append(6);
    }
    x.Append(0.6);   // used, outside the range
    q.Append(BetQuantity(0.6, 100, 1));
    flags.Append(2);
    x.Append(0.7);   // not used
    q.Append(5);
    flags.Append(4);
    CBETCalculation bet(x, q, flags, Area);
    EXPECT_EQ(bet.status, 4);
    // The BET line has slope (c - 1) / (c vm) = 99 / 100 and intercept 1 / (c vm) = 1 / 100.
    // Working back, c is slope / intercept + 1 = 100 and the monolayer is 1 / (slope + intercept)
    // = 1.
    EXPECT_NEAR(bet.slope, 0.99, 1e-9 * 0.99);
    EXPECT_NEAR(bet.intercept, 0.01, 1e-9 * 0.01);
    EXPECT_NEAR(bet.correlation, 1, 1e-12);
    EXPECT_NEAR(bet.c, 100, 1e-9 * 100);
    EXPECT_NEAR(bet.monolayerCapacity, 1, 1e-9);
    // 2.2414e22 joins the 22414 cm3 of a mole of gas with the 1e18 nm2 in a square metre. A
    // monolayer of 1 gives about 4.35.
    EXPECT_NEAR(bet.surfaceArea, Area * 6.02214129e23 / 2.2414e22, 1e-9 * bet.surfaceArea);
    EXPECT_EQ(bet.rangePressures.GetCount(), 6u);
    EXPECT_EQ(bet.otherPressures, DoubleArray{0.6});
    EXPECT_NEAR(bet.betOther[0], 0.6 / (0.4 * q[6]), 1e-15);
    // The Rouquerol value is quantity x (1 - x), here with x = 0.1.
    EXPECT_NEAR(bet.rouquerolRange[1], 0.9 * q[1], 1e-15);
    // The model has a value for each input point, fitted or not. The loop stops before the last
    // one, whose quantity of 5 was not taken from the model.
    ASSERT_EQ(bet.modelQuantities.GetCount(), 8u);
    for (uint32_t i = 0; i < 7; ++i)
        EXPECT_NEAR(bet.modelQuantities[i], q[i], 1e-8 * q[i]) << i;
}

TEST(CBETCalculation, ErrorsFromTheNormalisedSums)
{
    DoubleArray x{0.05, 0.1, 0.2, 0.3}, q{0.9, 1.1, 1.3, 1.5};
    ShortArray flags{6, 6, 6, 6};
    CBETCalculation bet(x, q, flags, Area);
    // Independent: ordinary least squares of the transform.
    double y[4], mx = 0, my = 0;
    for (int i = 0; i < 4; ++i) {
        y[i] = x[i] / ((1 - x[i]) * q[i]);
        mx += x[i] / 4;
        my += y[i] / 4;
    }
    double sxx = 0, sxy = 0;
    for (int i = 0; i < 4; ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    const double b = sxy / sxx, a = my - b * mx;
    double sse = 0;
    for (int i = 0; i < 4; ++i)
        sse += std::pow(y[i] - a - b * x[i], 2);
    // Four points less the two fitted constants leave two degrees of freedom.
    const double s2 = sse / 2;
    // The 0.25 is 1 / n for four points.
    const double seB = std::sqrt(s2 / sxx), seA = std::sqrt(s2 * (0.25 + mx * mx / sxx));
    EXPECT_NEAR(bet.slope, b, 1e-9 * std::fabs(b));
    EXPECT_NEAR(bet.slopeError, seB, 1e-9 * seB);
    EXPECT_NEAR(bet.interceptError, seA, 1e-9 * seA);
    // The area is proportional to 1 / (a + b), so its relative error is the error of a + b divided
    // by a + b. The two errors are added as squares, with no covariance term.
    EXPECT_NEAR(bet.surfaceAreaError, std::sqrt(seA * seA + seB * seB) * bet.surfaceArea / (a + b),
                1e-9 * bet.surfaceAreaError);
}

TEST(CBETCalculation, Statuses)
{
    {
        CBETCalculation two(DoubleArray{0.1, 0.2}, DoubleArray{1, 1.5}, ShortArray{6, 6}, Area);
        EXPECT_EQ(two.status, 4);
        // Two points lie exactly on their line and leave no degrees of freedom, so the errors are
        // reported as 0.
        EXPECT_EQ(two.slopeError, 0);
        EXPECT_EQ(two.interceptError, 0);
        EXPECT_GT(two.surfaceArea, 0);
    }
    {
        CBETCalculation one(DoubleArray{0.1, 0.2, 1.0}, DoubleArray{1, 1.5, 9}, ShortArray{6, 6, 6}, Area);
        // The transform divides by 1 - x, so the point at 1.0 is dropped. Status 35 records this,
        // but the other two points still give a result.
        EXPECT_EQ(one.status, 35);
        EXPECT_EQ(one.rangePressures.GetCount(), 2u);
        EXPECT_GT(one.surfaceArea, 0);
    }
    {
        CBETCalculation none(DoubleArray{0.1, 0.2}, DoubleArray{1, 1.5}, ShortArray{0, 4}, Area);
        EXPECT_EQ(none.status, 1);
        EXPECT_EQ(none.surfaceArea, 0);
        // Without a fit the model still has one entry per point, filled with zeros.
        EXPECT_EQ(none.modelQuantities, (DoubleArray{0, 0}));
    }
    {
        // 35 then 1: the later code wins.
        CBETCalculation both(DoubleArray{1.2, 0.2}, DoubleArray{1, 1.5}, ShortArray{6, 6}, Area);
        EXPECT_EQ(both.status, 1);
    }
    {
        // Transform points (0, 0) and (0.5, 1): the line passes through the origin.
        CBETCalculation zero(DoubleArray{0, 0.5}, DoubleArray{1, 1}, ShortArray{6, 6}, Area);
        // A zero intercept would mean dividing by zero to get c, so the results stay 0.
        EXPECT_EQ(zero.status, 17);
        EXPECT_EQ(zero.c, 0);
        EXPECT_EQ(zero.surfaceArea, 0);
        EXPECT_EQ(zero.modelQuantities, (DoubleArray{0, 0}));
    }
}

TEST(CBETCalculation, Transforms)
{
    DoubleArray out;
    ComputeBETTransform(DoubleArray{0.5, 0.25}, DoubleArray{0, 2}, out);
    // A zero quantity makes the denominator 0, and 1e-30 takes its place.
    EXPECT_EQ(out[0], 0.5 / 1e-30);
    EXPECT_DOUBLE_EQ(out[1], 0.25 / 1.5);
    ComputeRouquerolTransform(DoubleArray{0.5}, DoubleArray{4}, out);
    EXPECT_EQ(out[0], 2);
}

TEST(CChemUptakeResults, ExtrapolatesToZeroPressure)
{
    CChemUptakeResults::Input in;
    in.molesPer100g = 0.5;
    in.metalPercent = 1;
    in.stoichiometry = 2;
    in.crossSectionalArea = 0.0787;
    in.metalDensity = 21.45;
    // These points lie on 8 + 0.02 p, so the uptake at zero pressure is 8.
    in.usable[0] = {{100, 10}, {200, 12}, {300, 14}};
    in.extrapolation[0] = in.usable[0];
    in.extrapolation[1] = {{100, 4}, {200, 4.5}, {300, 5.5}};
    CChemUptakeResults r(in);
    EXPECT_EQ(r.GetStatus(), 0);
    EXPECT_FALSE(r.IsSinglePoint());
    EXPECT_NEAR(r.GetUptake(0), 8, 1e-12);
    EXPECT_EQ(r.GetPressure(0), 0);
    EXPECT_TRUE(r.IsValid(1));
    EXPECT_NEAR(r.GetUptake(1), 19.0 / 6, 1e-12);
    ASSERT_TRUE(r.IsValid(3));
    // Index 3 is the first isotherm less the second: 8 - 19 / 6 = 29 / 6.
    EXPECT_NEAR(r.GetUptake(3), 8 - r.GetUptake(1), 1e-12);
    // The strong error combines the normalised intercept variances.
    const double expected = std::sqrt(r.GetSums(0).InterceptVarianceFactor() + r.GetSums(1).InterceptVarianceFactor());
    EXPECT_EQ(r.GetStrongError(), expected);
    // Isotherm 0 lies on its line: its intercept has no error. Isotherm 1 is
    // off its line by (1/12)(1, -2, 1): s2 = 1/24, and the normalised
    // factor is s2 (1/3 + 200^2 / 20000) = 7/72.
    EXPECT_EQ(r.GetSums(0).InterceptVarianceFactor(), 0);
    EXPECT_NEAR(expected, std::sqrt(7.0 / 72), 1e-9);
    // The third isotherm was given no points. Indexes outside the results, such as 7 and -1, give
    // 0 or false and not a failure.
    EXPECT_FALSE(r.IsValid(2));
    EXPECT_EQ(r.GetUptake(7), 0);
    EXPECT_FALSE(r.IsValid(-1));

    // Stoichiometry 2 x uptake 8 x the atom's area, turned into square metres as in the BET test:
    // about 33.8.
    const double perSample = 2 * 8 * 0.0787 * 6.02214129e23 / 2.2414e22;
    EXPECT_NEAR(r.GetMetalAreaPerSample(0), perSample, 1e-9 * perSample);
    // The metal is 1% of the sample, hence the division by 0.01.
    EXPECT_NEAR(r.GetMetalAreaPerMetal(0), perSample / 0.01, 1e-9 * perSample / 0.01);
    EXPECT_NEAR(r.GetCrystalliteSize(0), 1e9 / (21.45e6 * perSample / 0.01), 1e-9);
    // One factor of 100 in 1e4 makes a percentage and the other matches moles given per 100 g:
    // 160000 / 11207 is about 14.3.
    EXPECT_NEAR(r.GetDispersion(0), 2 * 8 * 1e4 / (0.5 * 22414), 1e-9);
}

TEST(CChemUptakeResults, SingleRepeatPointLeavesStrongInvalid)
{
    CChemUptakeResults::Input in;
    in.molesPer100g = 1;
    in.usable[0] = {{100, 10}, {200, 12}};
    in.extrapolation[0] = in.usable[0];
    in.extrapolation[1] = {{100, 4}};
    in.extrapolation[2] = {{150, 3}};
    CChemUptakeResults r(in);
    EXPECT_EQ(r.GetStatus(), 4);   // no metal percent
    // The first isotherm has two points, so this is no single-point analysis and the second cannot
    // be extrapolated from one. The difference at index 3 fails with it, while the third
    // isotherm's lone point is taken as it is, pressure included.
    EXPECT_FALSE(r.IsValid(1));
    EXPECT_FALSE(r.IsValid(3));
    ASSERT_TRUE(r.IsValid(2));
    EXPECT_EQ(r.GetUptake(2), 3);
    EXPECT_EQ(r.GetPressure(2), 150);
    EXPECT_EQ(r.GetMetalAreaPerMetal(0), 0);
    EXPECT_EQ(r.GetCrystalliteSize(0), 0);
}

TEST(CChemUptakeResults, SinglePointAnalysisAndDispersion)
{
    CChemUptakeResults::Input in;
    in.stoichiometry = 2;
    in.molesPer100g = 1;
    in.metalPercent = 5;
    in.usable[0] = {{50, 22.414}};
    in.extrapolation[0] = in.usable[0];
    in.extrapolation[2] = {{50, 11}};
    CChemUptakeResults r(in);
    EXPECT_TRUE(r.IsSinglePoint());
    EXPECT_EQ(r.GetUptake(0), 22.414);
    EXPECT_EQ(r.GetPressure(0), 50);
    // 2 x 22.414 x 1e4 / (1 x 22414) = 20.
    EXPECT_NEAR(r.GetDispersion(0), 20, 1e-12);
    EXPECT_FALSE(r.IsValid(1));
    EXPECT_EQ(r.GetUptake(3), 11);   // a copy of the third isotherm's point
    EXPECT_TRUE(r.IsValid(3));
}

TEST(CChemUptakeResults, Statuses)
{
    EXPECT_EQ(CChemUptakeResults().GetStatus(), 5);
    CChemUptakeResults::Input in;
    // The input is filled in one step at a time, and the status moves on to the next thing that is
    // absent.
    EXPECT_EQ(CChemUptakeResults(in).GetStatus(), 1);
    in.usable[0] = {{1, 1}};
    EXPECT_EQ(CChemUptakeResults(in).GetStatus(), 2);
    in.extrapolation[0] = {{1, 1}};
    EXPECT_EQ(CChemUptakeResults(in).GetStatus(), 3);   // no metal moles
    EXPECT_EQ(CChemUptakeResults(in).GetDispersion(0), 0);
}

} // namespace surface_test
