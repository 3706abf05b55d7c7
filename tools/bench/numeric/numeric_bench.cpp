// Numeric core: non-negative least squares on a pore-distribution-sized
// kernel, and the reduction of one isotherm from readings to BET.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "numeric/CBETCalculation.h"
#include "numeric/CFreeSpace.h"
#include "numeric/CGasCompressibilityTable.h"
#include "numeric/CIsothermSmooth.h"
#include "numeric/CNumNNLS.h"
#include "numeric/CPoAndT.h"

namespace {

// 200 relative pressures x 100 pore widths: each column a Langmuir-like
// isotherm whose filling pressure rises with the pore width.
struct Kernel {
    // Rows are pressures and columns pore widths, with one entry of b per row; the sizes must
    // match the loops in the constructor.
    DoubleMatrix a = DoubleMatrix(200, 100);
    DoubleArray b = DoubleArray(200);
    Kernel()
    {
        std::mt19937 rng(1);
        std::normal_distribution<double> noise(0, 1e-3);
        for (uint32_t i = 0; i < 200; ++i) {
            // Evenly spaced in the logarithm, from 1e-6 at i = 0 to 1 at i = 199; each step
            // multiplies p by about 1.07.
            const double p = std::pow(10.0, -6 + 6.0 * i / 199);
            double sum = 0;
            for (uint32_t j = 0; j < 100; ++j) {
                const double width = 0.4 * std::pow(10.0, 2.0 * j / 99);   // 0.4 .. 40 nm
                // Falls by four decades per decade of width: 1e8 at width 0.4, 1e4 at 4 and 1 at
                // 40. A column reaches half its height at p = 1 / k, so that pressure rises from
                // 1e-8 to 1.
                const double k = std::pow(10.0, 8 - 4 * std::log10(width / 0.4));
                a.At(i, j) = width * k * p / (1 + k * p);
                // The weights form a peak at width 2: 1 there, about 0.09 at widths 1 and 4. They
                // are all positive, so apart from the noise b has an exact non-negative solution.
                const double d = std::log(width / 2.0);
                sum += a.At(i, j) * std::exp(-d * d / 0.2);
            }
            b[i] = sum * (1 + noise(rng));
        }
    }
};

void BM_NNLS_200x100(benchmark::State& state)
{
    Kernel kernel;
    int iterations = 0;
    for (auto _ : state) {
        // A new solver per round, so that no Run starts from a finished solution; its construction
        // is timed too.
        CNumNNLS nnls(kernel.a, kernel.b);
        nnls.Run();
        benchmark::DoNotOptimize(nnls.GetSolution()[0]);
        iterations = nnls.GetIterations();
    }
    state.counters["active_set_iterations"] = iterations;
}
BENCHMARK(BM_NNLS_200x100)->Unit(benchmark::kMillisecond);

// A well-conditioned 200 x 100 problem (normal entries and right-hand side):
// about half the columns end up free.
void BM_NNLS_Gaussian200x100(benchmark::State& state)
{
    DoubleMatrix a(200, 100);
    DoubleArray b(200);
    std::mt19937 rng(2);
    std::normal_distribution<double> normal(0, 1);
    for (uint32_t i = 0; i < 200; ++i) {
        for (uint32_t j = 0; j < 100; ++j)
            a.At(i, j) = normal(rng);
        // Drawn independently of the matrix: with 200 equations for 100 unknowns a residual
        // remains, unlike in Kernel, where b is built from the columns.
        b[i] = normal(rng);
    }
    int iterations = 0;
    for (auto _ : state) {
        CNumNNLS nnls(a, b);
        nnls.Run();
        benchmark::DoNotOptimize(nnls.GetSolution()[0]);
        iterations = nnls.GetIterations();
    }
    state.counters["active_set_iterations"] = iterations;
}
BENCHMARK(BM_NNLS_Gaussian200x100)->Unit(benchmark::kMillisecond);

// A 100-point nitrogen isotherm at 77.35 K (BET-like up to 0.3, then rising).
struct Isotherm {
    // pressures, dosed and pointTimes share the point index; readings and times share the index of
    // the Po readings.
    DoubleArray pressures = DoubleArray(100), dosed = DoubleArray(100), readings;
    std::vector<uint32_t> times, pointTimes;
    CGasCompressibilityTable gas;
    Isotherm()
    {
        // NUMERIC_DATA_DIR has to be a string literal, since it is joined to the file name by
        // literal concatenation.
        if (gas.LoadFromFile(CStr(NUMERIC_DATA_DIR "/N2.FPI")) != 0)
            std::fprintf(stderr, "N2.FPI did not load\n");
        for (int k = 0; k < 20; ++k) {
            readings.Append(758 + 0.1 * k);
            times.push_back(k * 300000u);
        }
        for (int i = 0; i < 100; ++i) {
            // The square crowds the points at low pressure: x is 0.002 at i = 0, about 0.25 at i =
            // 50 and 0.982 at i = 99. Staying below 1 keeps the divisor 1 - x in the next line
            // above zero.
            const double x = 0.002 + 0.98 * std::pow(i / 99.0, 2);
            // The BET equation with a monolayer capacity of 1 and C = 100: their product is the
            // leading 100, and C - 1 is the 99. The last factor lowers the curve by up to about
            // half.
            const double q = 100 * 1 * x / ((1 - x) * (1 + 99 * x)) * (1 - 0.5 * x);
            pressures[i] = x * 759;
            // Adds a free-space share to the adsorbed gas, for the reduction to take off again.
            // The 0.2 and 25 return as arguments in BM_ReduceIsotherm100 and have to change
            // together with them.
            dosed[i] = q * 0.2 + 25 * pressures[i] / 760;
            // The Po readings end at 19 * 300000 = 5700000, the time of point 95, so the last four
            // points lie after the last reading.
            pointTimes.push_back(i * 60000u);
        }
    }
};

void BM_ReduceIsotherm100(benchmark::State& state)
{
    Isotherm iso;
    double area = 0;
    int smoothed = 0;
    for (auto _ : state) {
        auto po = std::make_shared<CMeasuredPo>(iso.readings, iso.times, iso.gas, 298.15);
        auto fs = std::make_shared<CCalculatedFreeSpace>(*po, 18, 25, 0.2, 2.2, 0.0075, 0);
        DoubleArray corrected, adsorbed, relative;
        // Comes first because the adsorbed quantities and the relative pressures are both computed
        // from the corrected pressures.
        CorrectThermalTranspirationToThreshold(corrected, iso.pressures, 0.5, 0.3681, *po, 0.99);
        CalcAdsorbedGasTable(adsorbed, iso.dosed, corrected, 0.2, *fs, *po, iso.gas, 34.7);
        ComputeRelativePressures(relative, corrected, iso.pointTimes, *po);
        PointTable points;
        for (uint32_t i = 0; i < 100; ++i)
            points.Append({corrected[i], adsorbed[i]});
        CIsothermSmooth smooth;
        // Works on the separate point table, so the BET calculation below uses the unsmoothed
        // arrays.
        smoothed = smooth.Smooth(po->GetMeanPo(), points);
        ShortArray flags(100);
        for (uint32_t i = 0; i < 100; ++i)
            flags[i] = (relative[i] >= 0.05 && relative[i] <= 0.3) ? 6 : 2;
        CBETCalculation bet(relative, adsorbed, flags, 0.162);
        area = bet.surfaceArea;
        benchmark::DoNotOptimize(area);
    }
    state.counters["bet_area_m2_per_g"] = area;
    state.counters["smoothed"] = smoothed;
}
BENCHMARK(BM_ReduceIsotherm100)->Unit(benchmark::kMicrosecond);

// Smoothing alone on 100 low-pressure points whose lowest fifth is wide
// enough for the power-law search (about 2000 weighted fits).
void BM_SmoothWithPowerLaw100(benchmark::State& state)
{
    PointTable original;
    for (int k = 0; k < 100; ++k) {
        // q runs from 1 to 10.9, which gives pressures from 0.012 to about 2.7, a small fraction
        // of the 760 passed to Smooth.
        const double q = 1 + 0.1 * k;
        original.Append({0.002 * q * q * q + 0.01 * q, q});
    }
    int smoothed = 0;
    for (auto _ : state) {
        // Copied in each round, so that no round starts from points an earlier one has smoothed;
        // the copy is part of the time.
        PointTable points = original;
        CIsothermSmooth smooth;
        smoothed = smooth.Smooth(760, points);
        benchmark::DoNotOptimize(points[0].x);
    }
    state.counters["smoothed"] = smoothed;
}
BENCHMARK(BM_SmoothWithPowerLaw100)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
