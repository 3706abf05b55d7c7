// The unit's manifold schematic: a full repaint of map 3 (every pipe,
// valve, readout, the furnace and the trigger, as a window repaint does),
// and one status reply of the unit fanned out to the three views that
// follow it (schematic, all-readings table, status view), every value
// changing from one reply to the next.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "services/COptionKeyNotify.h"
#include "forms/CMMViewFrame.h"
#include "foundation/CStr.h"
#include "instrument/CInstConfig7310.h"
#include "operation/CStatusView.h"
#include "instrument/channels/CManualSrc.h"
#include "operation/CManualViews7310.h"
#include "instrument/channels/CStatusSrc.h"
#include "platform/res/Resources.h"
#include "platform/window/Frame.h"

namespace {

struct BenchFrame : CMMViewFrame {
    bool OnCreated() override { return true; }
};

struct Fixture {
    Fixture()
    {
        SetTextSource([](int id, bool* found) { return plat::res::String16(id, found); });
        main.Create(u"Schematic benchmark", 0, {0, 0, 900, 700});
        frame.CreateFrame({0, 0, 800, 600}, &main);
        config = std::make_shared<CInstConfig7310>(1, 1);
        config->SetOptionFlag(4, 1);
        config->SetManualControl(1);
        COptionKeyNotify::SetOption(COptionKeyNotify::SwitchServiceMode);
        source = std::make_unique<CManualSrc>(SManualStatus(), std::weak_ptr<CCommManualFE>(), config);
        schematic = std::make_unique<CManualControlView7310>(&frame, source.get(), config, plat::Rect{0, 0, 700, 380});
        COptionKeyNotify::ClearOption(COptionKeyNotify::SwitchServiceMode);
    }
    ~Fixture()
    {
        schematic.reset();
        source.reset();
        frame.Destroy();
        main.Destroy();
    }
    plat::MainFrame main;
    BenchFrame frame;
    std::shared_ptr<CInstConfig7310> config;
    std::unique_ptr<CManualSrc> source;
    std::unique_ptr<CManualControlView7310> schematic;
};

void BM_RepaintMap3(benchmark::State& state)
{
    Fixture f;
    if (f.schematic->GetMapNumber() != CManualControlView7310::Map3)
        state.SkipWithError("map 3 was not chosen");
    for (auto _ : state) {
        const plat::Image& picture = f.schematic->GetPicture(true);
        benchmark::DoNotOptimize(picture.Width());
    }
}
BENCHMARK(BM_RepaintMap3)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_StatusReplyToThreeViews(benchmark::State& state)
{
    Fixture f;
    CAllReadingsView7310 readings(CAllReadingsView7310::UnitRows(), &f.frame, f.source.get(), f.config);
    SUnitStatus unit;
    CStatusSrc statusSource(unit, nullptr);
    CStatusView status(&statusSource, plat::Rect{0, 400, 700, 520}, &f.frame);
    SStatusReply replies[2];
    for (int k = 0; k < 2; ++k) {
        SStatusReply& r = replies[k];
        r.unit.active = r.unit.pressureValid = 1;
        r.unit.runState = int8_t(1 + k);
        r.unit.pressure = 100.0 + k;
        r.unit.timeSeconds = uint16_t(60 + k);
        for (int v = 0; v < SManualStatus::kValves; ++v)
            r.manual.valve[v] = uint8_t((v + k) % 2);
        r.manual.masterPressure = 500.0f + float(k);
        r.manual.vacuumLevel = 10.0f + float(k);
        r.manual.manifoldTemp = 308.0f + float(k);
        r.manual.has10Torr = r.manual.ok10Torr = 1;
        r.manual.p10Torr = 5.0f + float(k);
        r.manual.furnaceTemp = 400.0f + float(k);
    }
    int k = 0;
    for (auto _ : state) {
        const SStatusReply& r = replies[k ^= 1];
        statusSource.OnStatus(r.unit);
        f.source->OnManualStatus(r.manual);
    }
}
BENCHMARK(BM_StatusReplyToThreeViews)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
