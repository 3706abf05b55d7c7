#include <gtest/gtest.h>

#include <random>

#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CCommPhysicalTCP.h"
#include "instrument/link/CCommTransport.h"
#include "instrument/link/LinkSettings.h"
#include "instrument/tests/LinkTestSupport.h"

namespace link_fuzz_test {

namespace {

// An endpoint whose receive buffers are exactly the announced size between
// guard bytes; any write past them is caught.
class GuardedEndpoint : public CCommTransport {
public:
    GuardedEndpoint(CCommDataLink* link, int channel) : CCommTransport(link, channel, false) {}
    int messages = 0;
    int overruns = 0;
    uint8_t* GetReceiveBuffer(uint8_t, uint32_t size) override
    {
        if (size > 200000)
            return nullptr;
        m_block.assign(size + 32, 0xA5);
        m_size = size;
        return m_block.data() + 16;
    }
    void OnMessage(uint8_t, uint8_t* data, uint32_t) override
    {
        ++messages;
        if (data)
            Check();
    }
    void ReleaseReceiveBuffer(uint8_t, uint8_t*, uint32_t) override { Check(); }
    void Check()
    {
        for (int i = 0; i < 16; ++i)
            if (m_block[i] != 0xA5 || m_block[16 + m_size + i] != 0xA5)
                ++overruns;
    }

private:
    Bytes m_block;
    uint32_t m_size = 0;
};

Bytes ValidFrame(std::mt19937& rng, bool crc)
{
    unsigned channel = rng() % 4;
    unsigned seq = rng() % 32;
    size_t n = rng() % 1100;
    Bytes body(n);
    for (auto& b : body)
        b = static_cast<uint8_t>(rng() % 3);
    bool packed = rng() % 2;
    uint16_t cw = NLinkFrame::MakeControl(channel, seq, rng() % 32, false);
    if (packed && n <= NLinkFrame::kMaxBody) {
        static SLinkPackWork work;
        uint8_t passes = 0;
        const uint8_t* p = nullptr;
        size_t m = PackLinkPayload(work, body.data(), n, passes, &p);
        body.assign(p, p + m);
        body.insert(body.begin(), passes);
        cw |= 0x8000;
    }
    return MakeFrame(cw, body, crc);
}

Bytes Mutate(std::mt19937& rng, Bytes f)
{
    switch (rng() % 5) {
    case 0: // flip bytes
        for (int i = 0, k = 1 + rng() % 8; i < k && !f.empty(); ++i)
            f[rng() % f.size()] ^= static_cast<uint8_t>(1 + rng() % 255);
        break;
    case 1: // truncate
        f.resize(f.empty() ? 0 : rng() % f.size());
        break;
    case 2: // random garbage
        f.resize(rng() % 1100);
        for (auto& b : f)
            b = static_cast<uint8_t>(rng());
        break;
    case 3: // bad pack header
        if (f.size() > 4) {
            f[3] |= 0x80;
            f[4] = static_cast<uint8_t>(rng());
        }
        break;
    default:
        break;
    }
    return f;
}

} // namespace

TEST(LinkFuzz, RandomAndMutatedFramesNeverOverrunReceiveBuffers)
{
    FakeClock clock;
    std::mt19937 rng(12345);
    for (bool reliable : {true, false}) {
        FakePhysical phys;
        phys.reliable = reliable;
        CCommDataLink link(&phys);
        std::vector<std::unique_ptr<GuardedEndpoint>> endpoints;
        for (int ch = 0; ch < 4; ++ch)
            endpoints.push_back(std::make_unique<GuardedEndpoint>(&link, ch));
        static const uint8_t out[3000] = {};
        for (int i = 0; i < 20000; ++i) {
            Bytes f = Mutate(rng, ValidFrame(rng, !reliable));
            phys.Deliver(f);
            if (i % 97 == 0)
                endpoints[rng() % 4]->SendMessage(1, out, rng() % 3000);
            if (i % 5 == 0)
                phys.Complete();
            if (i % 1000 == 0)
                link.OnTimeout();
        }
        int overruns = 0;
        for (auto& e : endpoints)
            overruns += e->overruns;
        EXPECT_EQ(overruns, 0);
    }
}

TEST(LinkFuzz, GarbageFromTheUnitOverTcpNeverCrashes)
{
    SLinkSettings saved = SLinkSettings::Get();
    FakeClock clock;
    FakeUnit unit;
    SLinkSettings::Get().announceAddress = "127.0.0.1";
    SLinkSettings::Get().announcePort = unit.AnnouncePort();
    SLinkSettings::Get().announceLocalPort = 0;
    CCommPhysicalTCP phys(nullptr);
    phys.Configure(CStr(u"7310"), CStr(u"3001"), CStr(u"127.0.0.1"), unit.Port(), CStr(u""));
    CCommDataLink link(&phys);
    GuardedEndpoint endpoint(&link, 1);
    std::mt19937 rng(99);
    int connections = 0;
    for (int round = 0; round < 40; ++round) {
        if (phys.GetState() != CCommPhysicalTCP::StateConnected) {
            phys.Close();
            phys.Announce();
            clock.Advance(CCommPhysicalTCP::kAnnounceWaitMs);
            if (!WaitFor([&] { return phys.GetState() == CCommPhysicalTCP::StateConnected && unit.Connected(); }))
                continue;
            ++connections;
        }
        for (int i = 0; i < 30; ++i) {
            Bytes f = Mutate(rng, ValidFrame(rng, false));
            if (rng() % 4 == 0) {
                unit.SendRaw(f); // no length prefix at all
            } else {
                Bytes tcp(2 + f.size());
                uint16_t len = static_cast<uint16_t>(rng() % 8 == 0 ? rng() : f.size() + 2);
                NLinkFrame::PutU16(tcp.data(), len);
                std::copy(f.begin(), f.end(), tcp.begin() + 2);
                unit.SendRaw(tcp);
            }
        }
        // The round is over once the program has read all of it or has
        // dropped the connection.
        EXPECT_TRUE(WaitFor([&] {
            unsigned long waiting = 0;
            return phys.GetState() != CCommPhysicalTCP::StateConnected ||
                   (plat::net::BytesWaiting(phys.GetSocket(), waiting) && waiting == 0);
        }));
    }
    EXPECT_GT(connections, 1);
    EXPECT_EQ(endpoint.overruns, 0);
    SLinkSettings::Get() = saved;
}

} // namespace link_fuzz_test
