// Generating a service-test data report with a one-variable item (all seven
// statistics) and a two-variable item (all fifteen) over 1 000 000 recorded
// rows of three channels held in memory. Reports rows per second.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "reports/CReportModel.h"
#include "scripts/CScrFamily.h"
#include "scripts/CScrRecordingSets.h"
#include "scripts/CScrRpt.h"
#include "servicetests/CScrRpt1DStat.h"
#include "servicetests/CScrRpt2DStat.h"

namespace {

// Fills the rows, the recording set and a two-item report once, outside the timed loop, then
// generates the whole report from them in each iteration. The row count sets both the data size
// and the reported rate, so the two stay in step.
constexpr uint32_t kRows = 1000000;

void BM_DataReportOverAMillionRows(benchmark::State& state)
{
    Register7310Family();
    CScrMemoryRows rows(3);
    // A fixed seed gives every run the same noise, keeping results comparable.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1, 1);
    for (uint32_t i = 0; i < kRows; ++i) {
        const float x = float(i) / 1000.f;
        rows.AddRow(i * 100, {x, 5 + 2 * x + noise(random), 760 + noise(random)});
    }
    CScrRecordingSets sets(0);
    CScrRecordingSet* definition = sets.Add(CStr(u"Continuous"));
    definition->GetChannels() = {0, 1, 2};

    CScrRptData report(0);
    auto one = std::make_unique<CScrRpt1DStat>(0);
    one->m_variable.m_channel = 2;
    for (uint16_t& e : one->m_enabled)
        e = 1;
    one->m_limits[0].failHighOn = 1;
    // Above every channel 2 value, which reaches 761 at most.
    one->m_limits[0].failHigh = 800;
    report.InsertItemAt(std::move(one), 0);
    auto two = std::make_unique<CScrRpt2DStat>(0);
    two->m_pair.m_xSource = 2;
    two->m_pair.m_xChannel = 0;
    two->m_pair.m_yChannel = 1;
    for (uint16_t& e : two->m_enabled)
        e = 1;
    report.InsertItemAt(std::move(two), 1);

    for (auto _ : state) {
        // A new model each time keeps earlier reports from piling up; making and destroying it is
        // timed too.
        CReportModel model;
        CReportTypeData* type = model.AddReport(CStr(u"bench"));
        benchmark::DoNotOptimize(report.GenerateFromRows(type, model, nullptr, definition, &rows, nullptr, nullptr));
    }
    // Rows count once per iteration, although both items work from them.
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_DataReportOverAMillionRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
