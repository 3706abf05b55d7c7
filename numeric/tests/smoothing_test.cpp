// Akima spline over point tables and isotherm smoothing.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "numeric/CAkima.h"
#include "numeric/CIsothermSmooth.h"

namespace smoothing_test {

namespace {

// Checks a spline built from point tables and a smoother that rewrites the pressures of an
// isotherm in place. The spline tests build from a small table, then compare Evaluate with values
// worked out by hand, often reusing one object to show that a new build replaces the last. The
// smoothing tests keep a copy of the table first, because Smooth and its two partial steps change
// their argument. In those tables x is the pressure and y the quantity, and the quantity must come
// back unchanged.
PointTable Points(std::initializer_list<CMMPoint> points)
{
    PointTable t;
    for (const CMMPoint& p : points)
        t.Append(p);
    return t;
}

} // namespace

TEST(CAkima, CollinearPointsAreExact)
{
    PointTable t = Points({{1, 1}, {2, 2}, {3, 3}});
    CAkima a;
    ASSERT_EQ(a.Build(t, 3, 0, 0, false, false, 2500), 1);
    for (double x = 1; x <= 3; x += 0.125)
        EXPECT_NEAR(a.Evaluate(x), x, 1e-14) << x;
    // Outside the table the spline holds its end values: below x = 1 it gives 1 and above x = 3 it
    // gives 3.
    EXPECT_EQ(a.Evaluate(0), 1);
    EXPECT_EQ(a.Evaluate(5), 3);
    // Descending questions search downwards from the remembered node.
    for (double x = 3; x >= 1; x -= 0.25)
        EXPECT_NEAR(a.Evaluate(x), x, 1e-14) << x;
}

TEST(CAkima, RepeatedXIsSkippedAndOtherCoordinate)
{
    PointTable t = Points({{1, 5}, {1, 6}, {2, 7}});
    CAkima a;
    ASSERT_EQ(a.Build(t, 3, 0, 0, false, false, 2500), 1);
    // The first of two points with the same x wins, so (1, 6) is dropped and two nodes remain.
    EXPECT_EQ(a.Evaluate(1), 5);
    EXPECT_EQ(a.Evaluate(2), 7);
    // x taken from coordinate 1.
    PointTable swapped = Points({{10, 0}, {20, 1}, {40, 2}, {80, 3}});
    // The last index picks the x coordinate and the one before it the y coordinate, so here x runs
    // 0 to 3 and Evaluate(2) finds the row {40, 2}.
    ASSERT_EQ(a.Build(swapped, 4, 0, 1, false, false, 2500), 1);
    EXPECT_EQ(a.Evaluate(2), 40);
    // One usable point: its y everywhere.
    ASSERT_EQ(a.Build(Points({{4, 9}}), 1, 0, 0, false, false, 2500), 1);
    EXPECT_EQ(a.Evaluate(-3), 9);
    EXPECT_EQ(a.Evaluate(30), 9);
}

TEST(CAkima, ThinsLongTables)
{
    PointTable t;
    for (int i = 0; i < 5000; ++i)
        t.Append({double(i), std::sin(i * 0.001)});
    CAkima a;
    ASSERT_EQ(a.Build(t, 5000, 0, 0, false, false, 2500), 1);
    // 5000 rows against a limit of 2500 give a step of 2.
    EXPECT_EQ(a.GetStep(), 2);
    EXPECT_LE(a.GetNodeCount() - 2, 2499);
    EXPECT_NEAR(a.Evaluate(1001), std::sin(1.001), 1e-9);
}

TEST(CAkima, StaysWithinNeighboursAndFailsOnBadArguments)
{
    PointTable t = Points({{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 1}, {6, 8}, {7, 8.5}});
    CAkima a;
    ASSERT_EQ(a.Build(t, 8, 0, 0, false, false, 2500), 1);
    EXPECT_EQ(a.Evaluate(-100), 0);
    EXPECT_EQ(a.Evaluate(100), 8.5);
    for (double x = 0; x <= 7; x += 0.01) {
        // The cap at 6 keeps s + 1 inside the eight rows when x reaches 7. For x = 5.5, s is 5 and
        // the value must lie between 1 and 8, so an overshoot at the jump would fail.
        const int s = std::min(int(x), 6);
        const double lo = std::min(t[s].y, t[s + 1].y), hi = std::max(t[s].y, t[s + 1].y);
        const double v = a.Evaluate(x);
        EXPECT_GE(v, lo) << x;
        EXPECT_LE(v, hi) << x;
    }
    EXPECT_EQ(a.Build(t, 8, 0, 0, false, false, 2), 0);
    // A failed build also drops the earlier spline, which gave 1 at x = 3.
    EXPECT_EQ(a.Evaluate(3), 0);
    EXPECT_EQ(a.Build(t, 9, 0, 0, false, false, 2500), 0);   // more than the table holds
}

TEST(CAkima, LogTransform)
{
    CAkima a;
    PointTable t = Points({{10, 100}, {100, 1000}, {1000, 10000}});
    ASSERT_EQ(a.Build(t, 3, 0, 0, true, true, 2500), 1);
    // With both logs on, the nodes are (1, 2), (2, 3) and (3, 4). Evaluate takes and returns
    // logarithms, so 1.5 gives 2.5.
    EXPECT_NEAR(a.Evaluate(1.5), 2.5, 1e-14);
    CMMPoint out;
    a.TransformPoint(out, CMMPoint(0, 1000));
    // Zero has no logarithm; TransformPoint gives -9 for it, while 1000 becomes 3.
    EXPECT_EQ(out.x, -9);
    EXPECT_EQ(out.y, 3);
}

namespace {

// A type II-like low-pressure isotherm: pressure as a function of quantity.
double TruePressure(double q) { return 0.002 * std::pow(q, 3) + 0.01 * q; }

// Row k holds quantity 1 + 0.1 k and its pressure, so row 0 is (0.012, 1). The noise is relative
// to the pressure: 0.01 scatters it by about 1%. A fixed seed makes each run repeatable.
PointTable Isotherm(int n, double noise, unsigned seed)
{
    std::mt19937 rng(seed);
    std::normal_distribution<double> g(0, noise);
    PointTable t;
    for (int k = 0; k < n; ++k) {
        const double q = 1 + 0.1 * k;
        t.Append({TruePressure(q) * (1 + g(rng)), q});
    }
    return t;
}

} // namespace

TEST(CIsothermSmooth, TablesLeftAlone)
{
    CIsothermSmooth s;
    PointTable four = Points({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    PointTable copy = four;
    EXPECT_EQ(s.Smooth(760, four), 0);
    for (uint16_t k = 0; k < 4; ++k)
        EXPECT_EQ(four[k], copy[k]);

    PointTable high = Isotherm(40, 0, 1);
    // The first pressure becomes 0.012 + 100 = 100.012, above 0.1 x 760 = 76.
    for (uint16_t k = 0; k < high.GetCount(); ++k)
        high[k].x += 100;   // the first point is already above 0.1 of Po
    PointTable highCopy = high;
    EXPECT_EQ(s.Smooth(760, high), 0);
    for (uint16_t k = 0; k < high.GetCount(); ++k)
        EXPECT_EQ(high[k], highCopy[k]);

    PointTable badQ = Isotherm(40, 0, 1);
    // One zero quantity is enough for the whole table to be refused, and the exact comparison
    // shows that no earlier row was touched.
    badQ[3].y = 0;
    PointTable badCopy = badQ;
    EXPECT_EQ(s.Smooth(760, badQ), 0);
    for (uint16_t k = 0; k < badQ.GetCount(); ++k)
        EXPECT_EQ(badQ[k], badCopy[k]);
}

TEST(CIsothermSmooth, TableLeftAloneIsNotShifted)
{
    // A zero pressure among too few points to smooth: no shift either.
    PointTable t = Points({{0, 1}, {0.1, 2}, {0.2, 3}, {0.3, 4}, {0.4, 5}, {0.5, 6}});
    // The comparison is exact, so even a shift of 5e-5 would show.
    PointTable copy = t;
    CIsothermSmooth s;
    EXPECT_EQ(s.Smooth(760, t), 0);
    for (uint16_t k = 0; k < t.GetCount(); ++k)
        EXPECT_EQ(t[k], copy[k]) << k;
}

TEST(CIsothermSmooth, NonPositivePressuresAreLiftedWhenSmoothing)
{
    PointTable t = Isotherm(60, 0, 1);
    t[0].x = -0.001;
    const double last = t[59].x;   // beyond the smoothed range (quantity above 0.9 x the last)
    CIsothermSmooth s;
    ASSERT_EQ(s.Smooth(760, t), 1);
    // The shift brings the lowest pressure, -0.001, up to 5e-5, which is 0.00105 added to each
    // row. The last row has quantity 6.9 and smoothing stops at 0.9 x 6.9 = 6.21, so that row
    // shows the shift alone.
    EXPECT_DOUBLE_EQ(t[59].x, last + (5e-5 + 0.001));
}

TEST(CIsothermSmooth, WorkTableIsCapped)
{
    PointTable t;
    for (int k = 0; k < 600; ++k)
        t.Append({0.01 * (k + 1), double(k + 1)});
    CIsothermSmooth s;
    ASSERT_EQ(s.Smooth(760, t), 1);
    // The work table stops at 1000 entries, though the table has 600 rows.
    EXPECT_EQ(s.GetWorkCount(), 1000);
    for (int k = 0; k < 600; ++k)
        EXPECT_EQ(t[uint16_t(k)].y, k + 1);   // quantities never change
}

TEST(CIsothermSmooth, SmoothingReducesNoise)
{
    PointTable clean = Isotherm(80, 0, 5);
    PointTable noisy = Isotherm(80, 0.01, 5);
    PointTable before = noisy;
    CIsothermSmooth s;
    ASSERT_EQ(s.Smooth(760, noisy), 1);
    double errBefore = 0, errAfter = 0;
    // The smoothed range: quantities up to 0.9 of the last.
    for (uint16_t k = 10; k < 60; ++k) {
        // Squared distance from the noise-free curve, over quantities 2.0 to 6.9. The last
        // quantity is 8.9, so these rows end below the limit of 8.01.
        errBefore += std::pow(before[k].x - clean[k].x, 2);
        errAfter += std::pow(noisy[k].x - clean[k].x, 2);
        EXPECT_EQ(noisy[k].y, before[k].y);
    }
    EXPECT_LT(errAfter, 0.5 * errBefore);
}

TEST(CIsothermSmooth, MovingAverage)
{
    double sum = 0;
    for (double w : CIsothermSmooth::Weights)
        sum += w;
    // The weights add up to slightly less than 1, so a smoothed straight line comes back scaled by
    // this sum and not equal to itself. The line test below must therefore multiply by it.
    EXPECT_NEAR(sum, 0.9999996, 1e-15);

    CIsothermSmooth s;
    PointTable line;
    for (int k = 0; k < 20; ++k)
        line.Append({2.0 * k + 3, double(k)});
    // With false the end rows are smoothed too, although a window of 11 centred on them runs off
    // the table.
    s.SmoothIsotherm(line, false);
    for (int k = 0; k < 20; ++k)
        EXPECT_NEAR(line[uint16_t(k)].x, (2.0 * k + 3) * sum, 1e-12) << k;

    PointTable bumpy;
    for (int k = 0; k < 12; ++k)
        bumpy.Append({double(k % 2), double(k)});
    PointTable kept = bumpy;
    // With true the first five rows stay as they are, and row 5 is the first whose window, rows 0
    // to 10, fits.
    s.SmoothIsotherm(kept, true);
    for (uint16_t k = 0; k < 5; ++k)
        EXPECT_EQ(kept[k].x, bumpy[k].x);
    double expected5 = 0;
    for (int w = 0; w < 11; ++w)
        expected5 += CIsothermSmooth::Weights[w] * bumpy[uint16_t(w)].x;
    EXPECT_DOUBLE_EQ(kept[5].x, expected5);
    EXPECT_NE(kept[6].x, bumpy[6].x);
}

TEST(CIsothermSmooth, PowerLawOnlyWithGoodCorrelation)
{
    // Low points on an exact power law with offset: replaced by the fit.
    CIsothermSmooth s;
    PointTable law;
    for (int k = 0; k < 50; ++k) {
        const double q = 1 + k;
        // At quantity 1 the law gives 0.001 + 0.0101 = 0.0111, and at 4 it gives 0.008 + 0.0101 =
        // 0.0181.
        law.Append({std::pow(10.0, 1.5 * std::log10(q) - 3) + 0.0101, q});
    }
    PointTable fitted = law;
    ASSERT_TRUE(s.FitLowPressure(fitted, 1.0));
    for (uint16_t k = 0; k < 10; ++k)
        EXPECT_NEAR(fitted[k].x, law[k].x, 1e-3 * law[k].x) << k;

    // Pressures that fall with quantity: no acceptable law, nothing changes.
    PointTable falling;
    for (int k = 0; k < 50; ++k)
        falling.Append({1.0 / (k + 1), double(k + 1)});
    PointTable copy = falling;
    EXPECT_FALSE(s.FitLowPressure(falling, 1.0));
    for (uint16_t k = 0; k < 50; ++k)
        EXPECT_EQ(falling[k], copy[k]);
}

} // namespace smoothing_test
