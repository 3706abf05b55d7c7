// Report graphs: painting a graph of 10 smoothed curves of 10 000 points
// each into a 1600 x 1000 image (layout and drawing, as a repaint does).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/draw/DC.h"
#include "reports/CReportGraphData.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"
#include "reports/graph/CReportGraphWin.h"

namespace {

// Builds a model of ten curves, each with its own pair of columns, attaches a graph window to it
// once, and then renders into the same image in every timed round. Only the drawing context is
// made anew per round. There is no main here: the window needs an application object, which
// gui_bench_main.cpp creates before it runs the registered benchmarks.
void BM_PaintTenSmoothedCurves(benchmark::State& state)
{
    CReportModel model;
    CReportTypeData* report = model.AddReport(CStr(u"bench"));
    CReportGraphData* graph = report->AddGraphItem();
    graph->AddAxis(0, 1, CStr(u"Relative pressure"));
    graph->AddAxis(2, 2, CStr(u"Quantity adsorbed"));
    graph->SetLegendStyle(4);
    graph->SetTitle(CStr(u"Ten isotherms"));
    const int n = 10000;
    for (int c = 0; c < 10; ++c) {
        std::vector<double> x(n), y(n);
        for (int i = 0; i < n; ++i) {
            x[size_t(i)] = double(i) / (n - 1);
            // Without the ripple, curve c reaches (c + 1) * 10 / 1.05 at x = 1, about 9.5 for the
            // first and 95 for the last. The 0.05 keeps the divisor above zero at x = 0.
            y[size_t(i)] = (c + 1) * 10.0 * x[size_t(i)] / (0.05 + x[size_t(i)]) + std::sin(i * 0.01);
        }
        CDataSetColumn* cx = model.NewColumn();
        cx->SetNumbers(x.data(), n);
        CDataSetColumn* cy = model.NewColumn();
        cy->SetNumbers(y.data(), n);
        CRSGraphCurveData* curve = graph->AddCurve(CStr(u"curve"), cx, 1, cy, 2);
        curve->m_drawType = 1;
        curve->m_smooth = 1;
        // Runs from blue to red; the components stay within 0 to 255 up to c = 10.
        curve->m_color = plat::Rgb(25 * c, 0, 255 - 25 * c);
    }
    CReportGraphWin win;
    win.AttachTo(graph);
    plat::Image image(1600, 1000);
    for (auto _ : state) {
        plat::DC dc(image);
        win.Render(dc, {0, 0, 1600, 1000});
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintTenSmoothedCurves)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
