/*
 * Floods the near side of an in-process link with 3000 pseudo-random messages and checks that the
 * start-up, device and script code get through them. Sender objects on the far side send on
 * channels 0, 1 and 3, while Everything receives what the device and script transports pass on. It
 * reads each reply as far as its counts claim and renews most requests, so that later messages
 * still find a receiver. The requests therefore have to be out before the flood begins.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "instrument/CDevice7310.h"
#include "instrument/CInstConfig7310.h"
#include "instrument/CInstInitStartup.h"
#include "instrument/CScrCommTransport.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "instrument/tests/UnitTestSupport.h"

namespace unit_fuzz_test {

namespace {

class Sender : public CCommTransport {
public:
    Sender(CCommDataLink* link, int channel) : CCommTransport(link, channel, false) {}
    void Send(uint8_t id, Bytes body)
    {
        // SendMessage gets a bare pointer, so the body must outlive the call. A deque leaves its
        // other elements in place when it grows at the back and shrinks at the front. A body is
        // dropped 200 sends later, after at least 10 of the test's drains.
        m_keep.push_back(std::move(body));
        if (m_keep.size() > 200)
            m_keep.pop_front(); // long acknowledged by then
        SendMessage(id, m_keep.back().data(), static_cast<uint32_t>(m_keep.back().size()));
    }

private:
    std::deque<Bytes> m_keep;
};

struct Everything : CDevice7310Notify, CScrDataNotify, CScrStateNotify {
    CDevice7310* device;
    CScrCommTransport* script;
    uint64_t sum = 0;
    // The bases take the parameter s, because the member script is not yet set when they are
    // built.
    Everything(CDevice7310* d, CScrCommTransport* s) : CScrDataNotify(s), CScrStateNotify(s), device(d), script(s) {}
    void Touch(const uint8_t* p, size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            sum += p[i];
    }
    // Each reply is read as far as its counted records reach.
    void OnStatus(const uint8_t* r) override { Touch(r, 40), device->RequestStatus(this); }
    void OnPoint(const uint8_t* r) override { Touch(r, 24); }
    // A count of 3 reads 8 + 16 * 3 = 56 bytes. The comma makes the read finish before the next
    // request is made.
    void OnPoints(const uint8_t* r) override { Touch(r, 8 + 16u * NLinkFrame::GetU16(r)), device->RequestPoints(this); }
    void OnExperimentEvents(const uint8_t* r) override
    {
        Touch(r, 8 + 32u * NLinkFrame::GetU16(r)), device->RequestExperimentEvents(this);
    }
    void OnLeakTests(const uint8_t* r) override { Touch(r, 8 + 24u * NLinkFrame::GetU16(r)), device->RequestLeakTests(this); }
    void OnLogRecord(const uint8_t* r, uint32_t length) override { Touch(r, length); }
    void OnLogEnd() override { script->StartLogMonitor(0, this); }
    void OnReply(CScrReply& reply) override { Touch(reply.data.get(), reply.length); }
    void OnItem(uint16_t i, uint16_t a, uint16_t b, uint16_t c) override { sum += i + a + b + c; }
};

TEST(UnitFuzz, RandomTruncatedAndOversizedMessagesOnChannels013)
{
    FakeClock clock;
    ProgramFolder program;
    program.folder.Write("Hardware/7310.BIN", MakeImage(5000, 100, "v1"));
    FakeOwner owner;
    owner.lostFrom = 1000000;
    auto config = std::make_shared<CInstConfig7310>(1, 1);
    CCommPhysicalLocal phys;
    CCommDataLink link(&phys);
    CInstInitStartup startup(&link, &owner, config, nullptr);
    CDevice7310 device(&link);
    CScrCommTransport script(&link, 3);
    Everything sink(&device, &script);
    // Both notify bases have a Subscribe, so the cast says which one is meant.
    static_cast<CScrDataNotify&>(sink).Subscribe();
    static_cast<CScrStateNotify&>(sink).Subscribe();
    script.StartLogMonitor(0, &sink);
    device.RequestStatus(&sink);
    device.RequestPoints(&sink);
    device.RequestExperimentEvents(&sink);
    device.RequestLeakTests(&sink);
    startup.CheckFirmware(false);
    Sender ch0(&phys.GetFarLink(), 0), ch1(&phys.GetFarLink(), 1), ch3(&phys.GetFarLink(), 3);

    // The fixed seed repeats the same messages on each run of a build, so a failure can be
    // reproduced.
    std::mt19937 rng(20261214);
    const uint8_t ids0[] = {1, 3, 5, 7, 9, 12, 14, 15, 16, 18, 40};
    const uint8_t ids1[] = {100, 101, 102, 103, 104, 105, 106, 7};
    const uint8_t ids3[] = {11, 12, 13, 0};
    const uint32_t sizes[] = {0, 1, 3, 7, 8, 19, 24, 28, 40, 84, 100, 2132, 2137, 2200, 5000};
    for (int i = 0; i < 3000; ++i) {
        int ch = static_cast<int>(rng() % 3);
        uint32_t size = sizes[rng() % std::size(sizes)] + (rng() % 4 == 0 ? rng() % 64 : 0);
        Bytes body(size);
        for (uint8_t& b : body)
            b = static_cast<uint8_t>(rng() % 4 == 0 ? 0xFF : rng());
        // Counts and lengths that claim more than is there.
        if (size >= 2 && rng() % 2)
            NLinkFrame::PutU16(body.data(), static_cast<uint16_t>(rng()));
        // This second count takes bytes 26 and 27, hence the minimum size of 28.
        if (size >= 28 && rng() % 2)
            NLinkFrame::PutU16(body.data() + 26, static_cast<uint16_t>(rng() % 300));
        if (ch == 0)
            ch0.Send(ids0[rng() % std::size(ids0)], std::move(body));
        else if (ch == 1)
            ch1.Send(ids1[rng() % std::size(ids1)], std::move(body));
        else
            ch3.Send(ids3[rng() % std::size(ids3)], std::move(body));
        // Runs 150 times in all, letting queued messages arrive and timeouts fall due in the
        // middle of the flood.
        if (i % 20 == 0) {
            Drain(10);
            clock.Advance(100);
        }
    }
    Drain(100);
    // Guards against a run in which no reply reached the sink.
    EXPECT_GT(sink.sum, 0u);
}

} // namespace

} // namespace unit_fuzz_test
