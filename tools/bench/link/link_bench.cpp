// Moves 10 MB through channel 1 of a TCP link to a fake unit on loopback
// (announcement, connection, then 1 MB messages through the transport until
// the unit has received every byte), and beside it a plain TCP copy of the
// same bytes: the very frames the link sends (length prefix, frame head,
// message header and data), handed to a non-blocking socket one frame per
// send, to the same unit, which counts and drops what it receives. The two
// rates compare the link's own cost with that of the loopback socket.
#include <benchmark/benchmark.h>

#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CCommPhysicalTCP.h"
#include "instrument/link/CCommTransport.h"
#include "instrument/link/LinkSettings.h"
#include "instrument/tests/LinkTestSupport.h"

namespace {

constexpr uint32_t kMessage = 1 << 20;
constexpr int kMessages = 10;

Bytes MessageData()
{
    Bytes data(kMessage);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 31 + (i >> 9));
    return data;
}

class Endpoint : public CCommTransport {
public:
    Endpoint(CCommDataLink* link) : CCommTransport(link, 1, false) {}
    int released = 0;
    void ReleaseSentData(uint8_t, const uint8_t*, uint32_t) override { ++released; }
};

void ConfigureFor(const FakeUnit& unit)
{
    SLinkSettings::Get().announceAddress = "127.0.0.1";
    SLinkSettings::Get().announcePort = unit.AnnouncePort();
    SLinkSettings::Get().announceLocalPort = 0;
}

void BM_Link_TenMegabytesThroughChannel1(benchmark::State& state)
{
    const Bytes data = MessageData();
    FakeUnit unit;
    unit.keepMessages = false;
    unit.keepBytes = false;
    ConfigureFor(unit);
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
    const uint64_t rawBefore = unit.rawBytes, framesBefore = unit.frameCount;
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
    state.counters["tcp_bytes"] = double(unit.rawBytes - rawBefore) / double(state.iterations());
    state.counters["frames"] = double(unit.frameCount - framesBefore) / double(state.iterations());
}

// The TCP byte stream the link sends for the messages: every frame with its
// length prefix, a reliable link's head (CRC 0, control word) and the
// transport's body (message id and, for a long message, its size, then at
// most 1024 data bytes). The frames are cut as the transport cuts them.
std::vector<Bytes> LinkFrames(const Bytes& data)
{
    std::vector<Bytes> frames;
    unsigned seq = 0;
    for (int m = 0; m < kMessages; ++m) {
        size_t sent = 0;
        bool first = true;
        do {
            Bytes body;
            if (first) {
                body.push_back(1);
                uint8_t size[4];
                NLinkFrame::PutU32(size, kMessage);
                body.insert(body.end(), size, size + 4);
            }
            size_t chunk = std::min<size_t>(1024, data.size() - sent);
            body.insert(body.end(), data.begin() + sent, data.begin() + sent + chunk);
            sent += chunk;
            first = false;
            Bytes frame = MakeFrame(NLinkFrame::MakeControl(1, seq, 30), body);
            seq = (seq + 1) % 31;
            Bytes tcp(2);
            NLinkFrame::PutU16(tcp.data(), static_cast<uint16_t>(frame.size() + 2));
            tcp.insert(tcp.end(), frame.begin(), frame.end());
            frames.push_back(std::move(tcp));
        } while (sent < data.size());
    }
    return frames;
}

void BM_PlainTcp_SameBytesInTheLinksFrames(benchmark::State& state)
{
    namespace net = plat::net;
    const std::vector<Bytes> frames = LinkFrames(MessageData());
    uint64_t streamBytes = 0;
    for (const Bytes& f : frames)
        streamBytes += f.size();
    FakeUnit unit;
    unit.keepMessages = false;
    unit.keepBytes = false;
    // A non-blocking socket without send delay, as the link's.
    net::Socket s = net::CreateTcp();
    net::SetNoDelay(s, true);
    net::Connect(s, "127.0.0.1", unit.Port());
    if (!WaitFor([&] { return unit.Connected(); })) {
        state.SkipWithError("no connection");
        net::CloseSocket(s);
        return;
    }
    const uint64_t rawBefore = unit.rawBytes, framesBefore = unit.frameCount;
    for (auto _ : state) {
        const uint64_t target = unit.rawBytes + streamBytes;
        for (const Bytes& f : frames) {
            size_t at = 0;
            while (at < f.size()) {
                int n = net::Send(s, f.data() + at, f.size() - at);
                if (n > 0)
                    at += size_t(n);
                else
                    plat::Application::ProcessPending(); // the unit reads meanwhile
            }
        }
        if (!WaitFor([&] { return unit.rawBytes >= target; }, 60000)) {
            state.SkipWithError("transfer stalled");
            break;
        }
    }
    net::CloseSocket(s);
    state.SetBytesProcessed(int64_t(state.iterations()) * kMessage * kMessages);
    state.counters["tcp_bytes"] = double(unit.rawBytes - rawBefore) / double(state.iterations());
    state.counters["frames"] = double(unit.frameCount - framesBefore) / double(state.iterations());
}

} // namespace

BENCHMARK(BM_Link_TenMegabytesThroughChannel1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_PlainTcp_SameBytesInTheLinksFrames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
