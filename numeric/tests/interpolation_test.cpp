// The interpolating curve, the difference isotherm, the vapour-pressure point
// table and its least-squares solver.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <Eigen/Dense>

#include "numeric/CNumInterpolator.h"
#include "numeric/CPsatVsT.h"
#include "numeric/LeastSquaresHFTI.h"

namespace interpolation_test {

TEST(CNumInterpolator, SortsAndMergesRepeatedX)
{
    double x[] = {3, 1, 2, 2}, y[] = {30, 10, 20, 40};
    CNumInterpolator c;
    c.SetPoints(4, x, y);
    EXPECT_EQ(c.GetX(), (DoubleArray{1, 2, 3}));
    EXPECT_EQ(c.GetY(), (DoubleArray{10, 30, 30}));
}

TEST(CNumInterpolator, LinearExtrapolatesAkimaHoldsTheEnds)
{
    DoubleArray x{0, 10}, y{0, 10};
    CNumInterpolator linear(x, y, 0);
    EXPECT_DOUBLE_EQ(linear.Evaluate(15), 15);
    EXPECT_DOUBLE_EQ(linear.Evaluate(-5), -5);
    CNumInterpolator akima(x, y, 1);
    EXPECT_DOUBLE_EQ(akima.Evaluate(15), 10);
    EXPECT_DOUBLE_EQ(akima.Evaluate(-5), 0);
    EXPECT_DOUBLE_EQ(akima.Evaluate(4), 4);
    CNumInterpolator empty;
    EXPECT_EQ(empty.Evaluate(3), 0);
    double one = 7;
    empty.SetPoints(1, &one, &one);
    EXPECT_EQ(empty.Evaluate(-100), 7);
}

TEST(CNumInterpolator, AkimaStaysBetweenNeighbours)
{
    DoubleArray x{0, 1, 2, 3, 4, 5, 6}, y{0, 0, 0, 1, 1, 1, 5};
    CNumInterpolator akima(x, y, 1);
    for (double t = 0; t <= 6; t += 0.01) {
        const uint32_t s = std::min<uint32_t>(uint32_t(t), 5);
        const double v = akima.Evaluate(t);
        EXPECT_GE(v, std::min(y[s], y[s + 1]) - 1e-15) << t;
        EXPECT_LE(v, std::max(y[s], y[s + 1]) + 1e-15) << t;
    }
    // Exact on a straight line, and through every node.
    CNumInterpolator line(DoubleArray{1, 2, 4, 7}, DoubleArray{3, 5, 9, 15}, 1);
    for (double t : {1.0, 1.5, 3.3, 6.9, 7.0})
        EXPECT_NEAR(line.Evaluate(t), 2 * t + 1, 1e-12) << t;
}

TEST(CNumInterpolator, SegmentSearchFromAnyHint)
{
    DoubleArray x;
    for (int i = 0; i < 50; ++i)
        x.Append(i * i);
    DoubleArray y = x;
    CNumInterpolator c(x, y, 0);
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> pick(-10, 2500);
    for (int k = 0; k < 2000; ++k) {
        const double t = pick(rng);
        const uint32_t s = c.FindSegment(t);
        ASSERT_LE(s, 48u);
        if (t >= 0 && t <= 2401) {
            EXPECT_LE(x[s], t);
            EXPECT_LE(t, x[s + 1]);
        }
    }
    // A node value reached from below stays in the lower segment; from above
    // the search stops in the segment that starts there.
    c.FindSegment(0);
    EXPECT_EQ(c.FindSegment(x[10]), 9u);
    c.FindSegment(2400);
    EXPECT_EQ(c.FindSegment(x[10]), 10u);
}

TEST(NearestValues, NearestAndMutual)
{
    EXPECT_EQ(FindNearestNonZero(3, DoubleArray{0, 0, 0}), -1);
    EXPECT_EQ(FindNearestNonZero(3, DoubleArray{0, 2, 4}), 1);   // first on ties
    DoubleArray a{1, 5, 12}, b{1, 10};
    EXPECT_EQ(FindMutualNearest(a, b, 2), 1);
    EXPECT_EQ(FindMutualNearest(a, DoubleArray{1, 10, 11}, 1), -1);   // 5 -> 1, whose nearest is a[0]
    EXPECT_EQ(FindMutualNearest(a, b, 3), -1);
    EXPECT_EQ(FindMutualNearest(a, DoubleArray(), 0), -1);
}

TEST(DifferenceIsotherm, InsideTheSecondRangeAndMutualNeighbours)
{
    DoubleArray secondP{1, 4, 10}, secondQ{2, 5, 8};
    DoubleArray firstP{2, 12, 20}, firstQ{10, 20, 30};
    DoubleArray diff, press;
    ComputeDifferenceIsotherm(diff, press, firstQ, firstP, secondQ, secondP);
    ASSERT_EQ(diff.GetCount(), 3u);
    EXPECT_DOUBLE_EQ(press[0], 2);
    EXPECT_DOUBLE_EQ(diff[0], 10 - 3);
    // 12 and 10 are each other's nearest: extrapolated along the last segment.
    EXPECT_DOUBLE_EQ(press[1], 12);
    EXPECT_DOUBLE_EQ(diff[1], 20 - (8 + 2 * 0.5));
    EXPECT_EQ(press[2], 0);   // 20: its nearest (10) prefers 12
    EXPECT_EQ(diff[2], 0);

    // Alone beyond the range, 13 and 10 are mutual neighbours.
    ComputeDifferenceIsotherm(diff, press, DoubleArray{10, 30}, DoubleArray{2, 13}, secondQ, secondP);
    EXPECT_DOUBLE_EQ(press[1], 13);
    EXPECT_DOUBLE_EQ(diff[1], 30 - (8 + 3 * 0.5));
}

TEST(DifferenceIsotherm, EmptySecondIsothermKeepsTheFirst)
{
    DoubleArray diff, press;
    ComputeDifferenceIsotherm(diff, press, DoubleArray{5, 6, 7}, DoubleArray{0.5, -1, 3}, DoubleArray{0, 0},
                              DoubleArray{0, 0});
    EXPECT_EQ(diff, (DoubleArray{5, 0, 7}));
    EXPECT_EQ(press, (DoubleArray{0.5, 0, 3}));
}

TEST(SolveLeastSquaresHFTI, SquareZeroAndRankDeficient)
{
    DoubleMatrix a(3, 3);
    const double values[3][3] = {{4, 1, 0}, {1, 3, 1}, {0, 1, 2}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            a.At(r, c) = values[r][c];
    const double xTrue[3] = {1, -2, 0.5};
    DoubleArray b(3);
    for (int r = 0; r < 3; ++r)
        b[r] = values[r][0] * xTrue[0] + values[r][1] * xTrue[1] + values[r][2] * xTrue[2];
    DoubleArray x;
    EXPECT_EQ(SolveLeastSquaresHFTI(a, b, x), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(x[c], xTrue[c], 1e-14);

    DoubleMatrix zero(4, 2);
    EXPECT_EQ(SolveLeastSquaresHFTI(zero, DoubleArray{1, 2, 3, 4}, x), 0);
    EXPECT_EQ(x, (DoubleArray{0, 0}));

    // Two equal columns: rank 1 and the minimal-length solution (equal halves).
    DoubleMatrix twin(3, 2);
    for (int r = 0; r < 3; ++r)
        twin.At(r, 0) = twin.At(r, 1) = r + 1;
    EXPECT_EQ(SolveLeastSquaresHFTI(twin, DoubleArray{2, 4, 6}, x), 1);
    EXPECT_NEAR(x[0], 1, 1e-12);
    EXPECT_NEAR(x[1], 1, 1e-12);
}

namespace {

// ln P = c0 + c1/T + c2 ln T + c3 T + c4 T^2 of a nitrogen-like gas.
const double Law[5] = {4.0, -700.0, 0.9, 0.004, -1e-5};
double LawPressure(double t)
{
    return std::exp(Law[0] + Law[1] / t + Law[2] * std::log(t) + Law[3] * t + Law[4] * t * t);
}

CPsatVsT LawTable(int points)
{
    CPsatVsT table;
    for (int i = 0; i < points; ++i) {
        const double t = 70 + 2.0 * i;
        table.AddPoint(LawPressure(t), t);
    }
    return table;
}

} // namespace

TEST(CPsatVsT, ReproducesAnExactVapourPressureLaw)
{
    CPsatVsT table = LawTable(10);
    const std::vector<double> c = table.FitCoefficients();
    ASSERT_EQ(c.size(), 5u);
    for (double t = 70; t <= 88; t += 0.37) {
        double p = 0;
        ASSERT_TRUE(table.PressureAt(t, p));
        EXPECT_NEAR(p, LawPressure(t), 1e-7 * LawPressure(t)) << t;
    }
    for (double p = LawPressure(70.5); p < LawPressure(87.5); p *= 1.13) {
        double t = 0;
        ASSERT_TRUE(table.TemperatureAt(p, t));
        EXPECT_NEAR(CPsatVsT::FittedPressure(c, t), p, 1e-5 * p) << p;
        double back = 0;
        table.PressureAt(t, back);
        EXPECT_NEAR(back, p, 1e-5 * p);
    }
}

TEST(CPsatVsT, OutsideTheTableAndSmallTables)
{
    CPsatVsT table = LawTable(6);
    double p = 0, t = 0;
    EXPECT_FALSE(table.PressureAt(69.999, p));
    EXPECT_EQ(p, table.GetPressure(0));
    EXPECT_FALSE(table.PressureAt(90.5, p));
    EXPECT_EQ(p, table.GetLastPressure());
    EXPECT_FALSE(table.TemperatureAt(table.GetPressure(0) * 0.99, t));
    EXPECT_EQ(t, 70);
    EXPECT_FALSE(table.TemperatureAt(1e9, t));
    EXPECT_EQ(t, table.GetLastTemperature());
    EXPECT_EQ(table.FitCoefficients().size(), 5u);

    CPsatVsT one;
    one.AddPoint(760, 77.35);
    ASSERT_EQ(one.FitCoefficients().size(), 1u);
    EXPECT_NEAR(one.FitCoefficients()[0], std::log(760.0), 1e-15);
    ASSERT_TRUE(one.PressureAt(77.35, p));
    EXPECT_NEAR(p, 760, 1e-12);

    CPsatVsT empty;
    EXPECT_FALSE(empty.PressureAt(77, p));
    EXPECT_EQ(p, 0);
    EXPECT_FALSE(empty.TemperatureAt(760, t));
    EXPECT_EQ(t, 0);
}

TEST(CPsatVsT, Editing)
{
    CPsatVsT table = LawTable(10);
    table.AddPoint(1, 1);
    EXPECT_EQ(table.GetCount(), 10);
    table.InsertAt(0, 1, 1);
    EXPECT_EQ(table.GetCount(), 10);
    table.RemoveAt(9);
    table.RemoveAt(42);
    EXPECT_EQ(table.GetCount(), 9);
    table.InsertAt(10, 5, 5);   // beyond the count: ignored
    EXPECT_EQ(table.GetCount(), 9);
    table.InsertAt(0, 5, 50);
    EXPECT_EQ(table.GetTemperature(0), 50);
    table.SetPressure(0, 6);
    table.SetTemperature(99, 1);
    EXPECT_EQ(table.GetPressure(0), 6);
    EXPECT_EQ(table.GetPressure(-1), 0);
    table.Clear();
    EXPECT_EQ(table.GetLastPressure(), 0);
}

} // namespace interpolation_test
