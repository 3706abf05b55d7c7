// Moves 10 MB through channel 1 of a TCP link to a fake unit on loopback:
// announcement, connection, then 1 MB messages through the transport until
// the unit has received every byte.
#include <benchmark/benchmark.h>

#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CCommPhysicalTCP.h"
#include "instrument/link/CCommTransport.h"
#include "instrument/link/LinkSettings.h"
#include "instrument/tests/LinkTestSupport.h"

namespace {

class Endpoint : public CCommTransport {
public:
    Endpoint(CCommDataLink* link) : CCommTransport(link, 1, false) {}
    int released = 0;
    void ReleaseSentData(uint8_t, const uint8_t*, uint32_t) override { ++released; }
};

void BM_TenMegabytesThroughChannel1(benchmark::State& state)
{
    constexpr uint32_t kMessage = 1 << 20;
    constexpr int kMessages = 10;
    Bytes data(kMessage);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 31 + (i >> 9));

    FakeUnit unit;
    unit.keepMessages = false;
    SLinkSettings::Get().announceAddress = "127.0.0.1";
    SLinkSettings::Get().announcePort = unit.AnnouncePort();
    SLinkSettings::Get().announceLocalPort = 0;
    CCommPhysicalTCP phys(nullptr);
    phys.Configure(CStr(u"7310"), CStr(u"3001"), CStr(u"127.0.0.1"), unit.Port(), CStr(u""));
    // The link's timers run on a clock of their own: only the announcement
    // wait is skipped.
    FakeClock clock;
    phys.Announce();
    clock.Advance(CCommPhysicalTCP::kAnnounceWaitMs);
    if (!WaitFor([&] { return phys.GetState() == CCommPhysicalTCP::StateConnected && unit.Connected(); })) {
        state.SkipWithError("no connection");
        return;
    }
    CCommDataLink link(&phys);
    Endpoint endpoint(&link);
    for (auto _ : state) {
        uint64_t target = unit.messageBytes + uint64_t(kMessage) * kMessages;
        for (int i = 0; i < kMessages; ++i)
            endpoint.SendMessage(1, data.data(), kMessage);
        if (!WaitFor([&] { return unit.messageBytes >= target; }, 60000)) {
            state.SkipWithError("transfer stalled");
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kMessage * kMessages);
}

} // namespace

BENCHMARK(BM_TenMegabytesThroughChannel1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
