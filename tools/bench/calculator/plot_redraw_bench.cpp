// Time per redraw of a praxol plot: frame, axes with grid lines, and 10 data
// sets of 10 000 points each with lines and symbols, into a 1600 x 1000
// picture (the plot window's kept image).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "calculator/plots/GraphForm.h"
#include "calculator/plots/Graphics.h"
#include "calculator/program/CalculatorApp.h"
#include "calculator/shell/State.h"

namespace {

using namespace praxol;

constexpr int kSets = 10, kPoints = 10000;

void MakePlot()
{
    BuildStartupState();
    Graphics::NewPlotWindow("Benchmark", 1);
    GraphForm& w = *PlotWindow(CurrentPlot);
    w.surface.SetKeptSize({1600, 1000});
    const auto p = static_cast<size_t>(CurrentPlot);
    PlotXMin[p] = 0;
    PlotXMax[p] = 100;
    PlotXStep[p] = 10;
    PlotYMin[p] = 0.1;
    PlotYMax[p] = 1000;
    PlotYStep[p] = 1;
    PlotYLog[p] = 1;
    PlotXGrid[p] = PlotYGrid[p] = 1;
    PlotXTitle[p] = "Temperature (K)";
    PlotYTitle[p] = "Density |r\\ (mol/L)";
    RedrawDataSets = 1;
    int16_t result = 0;
    Graphics::RedrawPlot(result);
    for (int k = 0; k < kSets; ++k) {
        std::vector<double> x{0}, y{0};
        for (int i = 0; i < kPoints; ++i) {
            x.push_back(100.0 * i / kPoints);
            y.push_back(std::pow(10.0, 2.5 * std::sin(0.001 * i + k) + 0.4));
        }
        CurveLineWidth = static_cast<int16_t>(1 + k % 3);
        CurveSymbol = static_cast<int16_t>(1 + k);
        CurveColor = static_cast<int16_t>(1 + k);
        Graphics::AddDataSet("set " + std::to_string(k), kPoints, x, y);
    }
}

void PlotRedraw(benchmark::State& state)
{
    MakePlot();
    for (auto _ : state) {
        RedrawDataSets = 1;
        int16_t result = 0;
        Graphics::RedrawPlot(result);
        Graphics::DrawDataSets();
        PlotWindow(CurrentPlot)->surface.Flush();
        benchmark::DoNotOptimize(result);
    }
    state.counters["points"] = kSets * kPoints;
    Graphics::CloseSessionPlots();
}
BENCHMARK(PlotRedraw)->Unit(benchmark::kMillisecond);

} // namespace
