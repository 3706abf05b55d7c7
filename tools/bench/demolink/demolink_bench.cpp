// Moves 10 MB through channel 1 of the in-process link to the simulated
// unit: analysis parameter records (message 7, 16848 bytes each) from the
// program's operations endpoint to the demo unit's operations simulator,
// until the link has delivered every byte.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "services/CProgramSettings.h"
#include "instrument/CDevice7310.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/demo/CDemoPhysical7310.h"
#include "instrument/demo/CSimulateOperation.h"
#include "platform/app/Application.h"
#include "platform/os/TestFolder.h"

namespace {

class CountingDevice : public CDevice7310 {
public:
    using CDevice7310::CDevice7310;
    uint64_t delivered = 0;

protected:
    void ReleaseSentData(uint8_t, const uint8_t*, uint32_t size) override { delivered += size; }
};

void BM_TenMegabytesThroughChannel1Local(benchmark::State& state)
{
    constexpr uint64_t kTotal = 10ull << 20;
    constexpr uint32_t kRecord = CDevice7310::kParameterRecordSize;
    std::vector<uint8_t> record(kRecord);
    for (size_t i = 0; i < record.size(); ++i)
        record[i] = static_cast<uint8_t>(i * 13 + 5);

    OsTempFolder folder;
    folder.Write("palisor.INI", "[Unit 1]\nSerial=DEM01\nModel=7310\n");
    CProgramSettings::Get().SetProgramFile(CFileSpec(folder.Path("palisor").c_str()));
    auto config = std::make_shared<CInstConfig7310>(1, 1);

    for (auto _ : state) {
        CDemoPhysical7310 demo(config);
        CCommDataLink link(&demo);
        CountingDevice device(&link);
        uint64_t queued = 0;
        while (device.delivered < kTotal) {
            // Keep the queue fed; the record stays unchanged while queued.
            while (queued < kTotal && device.GetFreeQueueSlots() > 4) {
                device.SendAnalysisParameters(record.data());
                queued += kRecord;
            }
            plat::Application::ProcessPending();
        }
        benchmark::DoNotOptimize(demo.GetOperation()->GetStatus());
        state.SetBytesProcessed(state.bytes_processed() + static_cast<int64_t>(device.delivered));
    }
}
BENCHMARK(BM_TenMegabytesThroughChannel1Local)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    plat::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
