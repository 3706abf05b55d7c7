// Recomputing a gas-adsorption sample: 1000 collected points with measured
// Po, relative pressures, quantities adsorbed, smoothing and the
// decomposition of a five-component mass-spectrometer channel list.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "files/CCoordSubset.h"
#include "gasads/documents/CGasAdsCollectedData.h"
#include "gasads/reports/CGasAdsReportOpt.h"
#include "reports/CReportTypeBase.h"
#include "samples/CReportListBase.h"

namespace {

// Builds one synthetic sample in memory and times its recomputation. BenchDocument is a minimal
// owner for the collected data: it keeps no content, and its read and write report success without
// touching the stream. The Sample constructor connects document, report list, options and data,
// then fills the Po table, the gas list, the pressure rows and the spectra. Each round recomputes
// that same sample, so building it is not timed.
class BenchDocument : public CCoordSubset {
public:
    BenchDocument() : CCoordSubset(static_cast<Hub*>(nullptr)) {}
    uint16_t GetSubsetId() const override { return 300; }
    void SetDefaults() override {}
    uint32_t GetStreamSize() const override { return 1; }
    bool ReadBody(std::istream&) override { return true; }
    bool WriteBody(std::ostream&) const override { return true; }
};

// Gas 0 peaks at masses 2 and 4, gas 4 at 18 and 20, so the five gases share no mass. The second
// peak grows from 0.3 to 0.7 of the first.
SMassSpecTableEntry Gas(int k)
{
    SMassSpecTableEntry e;
    e.name = CStr(std::to_string(k));
    // Two peaks per gas over ten channel masses.
    e.masses[0] = 2.0 + 4 * k;
    e.intensities[0] = 1.0;
    e.masses[1] = 4.0 + 4 * k;
    e.intensities[1] = 0.3 + 0.1 * k;
    return e;
}

// The data object is given the addresses of the three members above it. Declared last, it is
// destroyed first, while they still exist.
struct Sample {
    BenchDocument document;
    CReportListBase reports;
    CGasAdsReportOpt options;
    std::unique_ptr<CGasAdsCollectedData> data;

    Sample()
    {
        data = std::make_unique<CGasAdsCollectedData>(&document, &reports);
        options.ReductionFlag() = 1;
        data->AttachReportOptions(&options);
        CGasCollPoAndT& po = data->GetPoAndTPart();
        po.poType = PoAndTDC::MeasureEach;
        for (uint16_t m = 0; m < 100; ++m)
            po.eachPoTable.SetAt(m, 760.0 + std::sin(m * 0.1), uint16_t(m * 10));
        std::mt19937 rng(62);
        std::uniform_real_distribution<double> share(0.0, 1.0);
        CPressureTable& table = data->GetPressureTable().GetTable();
        for (int k = 0; k < 5; ++k)
            table.MassSpecChannels().Append(Gas(k));
        const int n = 1000;
        for (int i = 0; i < n; ++i) {
            CPressureData row;
            // Rises from 1.25 at i = 0 to 750 at i = 599, starts again at 750 for i = 600 and
            // falls to 1.875 at i = 999. It stays below the lowest Po, about 759, so relative
            // pressures stay below 1.
            const double p = 750.0 * (i < 600 ? (i + 1) / 600.0 : (n - i) / 400.0);
            row.m_values[0] = p;
            // Depends on the pressure alone, so the falling branch retraces the rising one without
            // hysteresis.
            row.m_values[2] = 30.0 * std::log1p(p / 50.0) + 0.02 * p;
            row.m_kind = int16_t(i);
            table.Append(row);
        }
        // Must agree with the 600 in the pressure formula, where the branch turns.
        data->GetPressureTable().SetAdsorptionPoints(600);
        // Masses 2 to 20, where Gas puts its peaks; entry j belongs to column j of the spectra.
        for (int j = 0; j < 10; ++j)
            data->GetSpectraMasses().Append(2.0 + 2 * j);
        data->GetSpectra().Resize(uint32_t(n), 10);
        for (int i = 0; i < n; ++i) {
            // One share per gas, drawn anew for each point and not scaled to a sum of 1. Each
            // reading is the gases' patterns weighted by these shares.
            double w[5];
            for (double& x : w)
                x = share(rng);
            for (int j = 0; j < 10; ++j) {
                double reading = 0;
                for (int k = 0; k < 5; ++k) {
                    const SMassSpecTableEntry e = Gas(k);
                    reading += w[k] * e.GetFraction(2.0 + 2 * j);
                }
                data->GetSpectra().At(uint32_t(i), uint32_t(j)) = reading;
            }
        }
    }
};

void BM_RecomputeThousandPoints(benchmark::State& state)
{
    Sample sample;
    for (auto _ : state)
        benchmark::DoNotOptimize(sample.data->Recompute(false));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_RecomputeThousandPoints)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
