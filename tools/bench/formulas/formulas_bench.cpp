// The summary reports' formulas and the histogram's bins: parsing and
// evaluating 100 000 formulas of a few operators, functions and parentheses
// each, and counting 1 000 000 rows of six channels into six histograms of
// 1024 bins (as the histogram item counts, without its 65 535-row cap).

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "servicetests/CHistogramBins.h"
#include "servicetests/CSymExpression.h"

namespace {

// Times two loops over input made beforehand from fixed seeds, so that repeated runs of one build
// do the same work. The formula benchmark parses each text anew in every round against one shared
// context and adds up the results, which keeps the evaluation from being optimized away. The
// histogram benchmark counts normally distributed values into bins rebuilt each round. Both report
// items per second, an item being one formula in the first and one row of six values in the
// second.
void BM_ParseAndEvaluate100000Formulas(benchmark::State& state)
{
    std::mt19937 random(115);
    std::vector<std::string> formulas;
    const char* shapes[] = {"%d.5*(pi+%d)/2", "exp(%d/100)-log(%d+1)", "-(%d^2+%d)*3.25e-1", "(%d+1)/(%d+2)-1"};
    for (int i = 0; i < 100000; ++i) {
        char text[64];
        // Draws of 7 and 42 at i = 0 give "7.5*(pi+42)/2". The +1 and +2 in the other shapes keep
        // the logarithm's argument and the divisor above zero when a draw is 0.
        std::snprintf(text, sizeof text, shapes[i % 4], int(random() % 100), int(random() % 100));
        formulas.push_back(text);
    }
    CSymExpressionContext context;
    double sum = 0;
    for (auto _ : state) {
        for (const std::string& f : formulas) {
            uint8_t error = 0;
            CStr message;
            CSymExpression e = CSymExpression::Parse(f.c_str(), context, error, message);
            sum += e.Evaluate(context, error);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(formulas.size()));
}
BENCHMARK(BM_ParseAndEvaluate100000Formulas)->Unit(benchmark::kMillisecond);

void BM_BinAMillionRowsIntoSixHistograms(benchmark::State& state)
{
    constexpr int kRows = 1000000;
    std::mt19937 random(111);
    // Both 0 and 1 lie 2.5 standard deviations from the mean, so about 0.6 % of the values fall
    // below 0 and as many above 1: Find also meets values outside the bins' range.
    std::normal_distribution<float> value(0.5f, 0.2f);
    // Stored row by row: channel 3 of row 2 is element 2 * 6 + 3 = 15.
    std::vector<float> rows(size_t(kRows) * 6);
    for (float& v : rows)
        v = value(random);
    for (auto _ : state) {
        CHistogramBins bins[6];
        // Odd channels are logarithmic and start at 1e-3, because a logarithmic scale cannot start
        // at 0.
        for (int k = 0; k < 6; ++k)
            bins[k].Init(1024, k % 2 ? 1e-3 : 0.0, 1, k % 2 ? CHistogramBins::Logarithmic : CHistogramBins::Linear);
        for (int r = 0; r < kRows; ++r)
            for (int k = 0; k < 6; ++k)
                bins[k].Find(rows[size_t(r) * 6 + size_t(k)]) += 1;
        benchmark::DoNotOptimize(bins[0].GetCounts().data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_BinAMillionRowsIntoSixHistograms)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
