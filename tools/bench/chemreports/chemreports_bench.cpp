// The chemisorption reports of a sample with 100 points in its first and
// repeat isotherms and 25 overlays like it: the set-up pass and every
// sub-report of the isotherm, difference, extrapolation and Freundlich
// reports, as one report run makes them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "chemisorption/reports/CAD.h"
#include "chemisorption/reports/CChemStatAnalysisReport.h"
#include "chemisorption/reports/CChemiFreundlichReport.h"
#include "chemisorption/reports/CChemiIsothermReport.h"
#include "reports/CReportModel.h"
#include "reports/CReportTypeData.h"

namespace {

constexpr int kPoints = 100;
constexpr int kSamples = 26;

void Fill(CChemStatPressureTable& table, double scale)
{
    table.RemoveAll();
    for (int i = 0; i < kPoints; ++i) {
        const double p = 5.0 + 7.9 * i;
        CPressureData row;
        row.m_values[0] = row.m_values[3] = p;
        row.m_values[4] = scale * p / (40 + p) + 0.001 * p;
        table.Append(row);
    }
}

std::unique_ptr<CADList> MakeList()
{
    auto list = std::make_unique<CADList>();
    for (int s = 0; s < kSamples; ++s) {
        auto* cad = new CAD;
        Fill(cad->GetTable(CAD::FirstTable), 1.2 + 0.01 * s);
        Fill(cad->GetTable(CAD::RepeatTable), 0.5 + 0.01 * s);
        cad->PairPoints();
        cad->ComputeDifference();
        list->Append(cad);
    }
    return list;
}

// One report run of a type over the list: its set-up and every sub-report.
int Run(CChemStatReportType& type, const CADList& list)
{
    CReportModel model;
    if (!type.InitReport(list))
        return 0;
    const int count = type.GetReportCount();
    for (int j = 0; j < count; ++j) {
        CReportTypeData* report = model.AddReport(type.GetSubReportName(j));
        type.GenerateSubReport(j, nullptr, *report, list, model, nullptr);
    }
    return model.GetReportCount();
}

void BM_ChemisorptionReports(benchmark::State& state)
{
    const std::unique_ptr<CADList> owned = MakeList();
    const CADList& list = *owned;
    CChemiIsothermReport isotherm(nullptr);
    CChemStatDifferenceReportType difference(nullptr);
    CChemStatSinfeltReportType extrapolation(nullptr);
    CChemiFreundlichReportType freundlich(nullptr);
    freundlich.m_useRepeat = freundlich.m_useDifference = 1;
    freundlich.m_showIsothermPlot = 1;
    // Every graph draws the 25 overlays too.
    isotherm.m_plot.m_showOverlays = 1;
    difference.m_plot.m_showOverlays = extrapolation.m_plot.m_showOverlays = 1;
    freundlich.m_logPlot.m_showOverlays = freundlich.m_isothermPlot.m_showOverlays = 1;
    int reports = 0;
    for (auto _ : state) {
        reports = 0;
        for (CChemStatReportType* type :
             std::initializer_list<CChemStatReportType*>{&isotherm, &difference, &extrapolation, &freundlich})
            reports += Run(*type, list);
        benchmark::DoNotOptimize(reports);
    }
    // The reports one run makes (a type whose set-up failed makes none).
    state.counters["reports"] = reports;
}
BENCHMARK(BM_ChemisorptionReports)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
