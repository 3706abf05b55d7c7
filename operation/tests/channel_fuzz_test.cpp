// Random, truncated and oversized messages on the manual-control and degas
// accessory channels, at both ends: nothing crashes, nothing is read or
// written outside a record (the sanitizer builds run this), the endpoints
// go on working afterwards. Program steps with random opcodes and payload
// lengths reach the manual simulator the same way.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "instrument/demo/CScrCommTransportSim.h"
#include "instrument/channels/CCommManualFE.h"
#include "operation/CCommQuellon.h"
#include "instrument/demo/CSimulateManual.h"
#include "instrument/demo/CSimulateQuellon.h"
#include "operation/tests/ChannelTestSupport.h"

namespace channel_fuzz_test {

using namespace channeltest;

// Generators with a constant seed build message ids, lengths and bytes, and three tests feed them
// to the host front ends, to the demo unit over the link, and to the simulators by direct calls.
// The draws lean towards known ids and towards sizes near the record lengths, so that many
// messages get past the first checks. In the two link tests nothing moves until Drain serves the
// loop, so they drain now and then while sending and once more before checking. The same build
// draws the same sequence again, which makes a failing run repeatable.
uint8_t PickId(std::mt19937& random, std::initializer_list<uint8_t> known)
{
    // One draw in four is any byte at all, so unknown ids are sent as well. The list must not be
    // empty, as its size is the divisor below.
    if (random() % 4 == 0)
        return uint8_t(random());
    return *(known.begin() + random() % known.size());
}

uint32_t PickLength(std::mt19937& random)
{
    // Case 2 gives 96 to 215 bytes, on both sides of the 168-byte calibration block and the
    // 200-byte status record. Cases 4 and 5 both end in the default, so a third of the draws are 0
    // to 259 bytes.
    switch (random() % 6) {
    case 0: return 0;
    case 1: return random() % 16;
    case 2: return 96 + random() % 120;
    case 3: return 1000 + random() % 1200; // more than one frame
    default: return random() % 260;
    }
}

Bytes RandomBytes(std::mt19937& random, uint32_t n)
{
    Bytes b(n);
    for (auto& x : b)
        x = uint8_t(random());
    return b;
}

// Asks again whenever a reply arrives, and counts them.
struct Asking : CCommManualFENotify {
    // Must be set before the first reply: the status and block handlers call through it.
    CCommManualFE* fe = nullptr;
    int replies = 0;
    // Asking from inside the reply keeps a receiver waiting for the whole run; without it only the
    // first whole record would be handed over.
    void OnStatusReply(const SStatusReply*) override { ++replies, fe->RequestStatus(this); }
    void OnCalBlock(const uint8_t*) override { ++replies, fe->RequestCalBlock(this); }
    void OnValveAction1(int16_t, uint16_t, uint32_t) override { ++replies; }
    void OnValveAction2(int16_t, uint16_t, uint32_t) override { ++replies; }
};

struct Counting : CCommQuellonNotify {
    using CCommQuellonNotify::CCommQuellonNotify;
    int calls = 0;
    // Reading the size of the text touches the string handed over. A long text counts twice, so
    // the total is only good for a comparison with zero.
    void OnPortState(uint8_t, int8_t, const CStr& t) override { calls += 1 + int(t.Text().size() > 1000); }
    // Building the strings reads both texts up to their terminators, so one that is not terminated
    // inside its record would be overrun here, under the sanitizer's eyes.
    void OnVersions(const char* a, const char* b) override { calls += int(std::string(a).size() + std::string(b).size() > 0); }
    void OnConnected(uint8_t, uint8_t) override { ++calls; }
};

TEST(ChannelFuzz, TheHostEndsTakeAnyMessageFromTheUnit)
{
    std::mt19937 random(6801);
    CLogger::Get().Reset();
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    CCommManualFE fe{&link};
    CCommQuellon quellon{&link, nullptr};
    RawPeer unit2{&phys.GetFarLink(), CCommManualBase::kChannel};
    RawPeer unit4{&phys.GetFarLink(), CCommQuellonBase::kChannel};
    Asking asking;
    asking.fe = &fe;
    Counting listener(&quellon);
    listener.Attach();
    fe.RequestStatus(&asking);
    fe.RequestCalBlock(&asking);
    for (int i = 0; i < 3000; ++i) {
        if (random() % 2)
            unit2.Send(PickId(random, {100, 101, 102, 103, 104}), RandomBytes(random, PickLength(random)));
        else
            unit4.Send(PickId(random, {100, 101, 102}), RandomBytes(random, PickLength(random)));
        // A valve reply uses up its receiver, so new requests are made all along, for valves 0 to
        // 11.
        if (random() % 8 == 0) {
            fe.ValveAction1(uint16_t(random() % 12), &asking);
            fe.ValveAction2(uint16_t(random() % 12), &asking);
        }
        if (i % 16 == 0)
            Drain(8);
    }
    Drain(200);
    EXPECT_GT(asking.replies, 0);
    EXPECT_GT(listener.calls, 0);
    // Afterwards a whole status record still goes through.
    const int before = asking.replies;
    fe.RequestStatus(&asking);
    Drain();
    // 200 bytes is exactly a whole status record, so this one must be delivered whatever came
    // before it.
    unit2.Send(100, Bytes(200, 0));
    Drain();
    EXPECT_GT(asking.replies, before);
    // Every copy the link was handed has been freed.
    EXPECT_EQ(fe.GetHeldCopies(), 0u);
    EXPECT_EQ(quellon.GetHeldCopies(), 0u);
    CLogger::Get().Reset();
}

TEST(ChannelFuzz, TheDemoUnitTakesAnyMessageFromTheHost)
{
    std::mt19937 random(6802);
    CCommPhysicalLocal phys;
    CCommDataLink link{&phys};
    RawPeer host2{&link, CCommManualBase::kChannel};
    RawPeer host4{&link, CCommQuellonBase::kChannel};
    CSimulateManual manual{&phys.GetFarLink(), true, true, true, true};
    CSimulateQuellon quellon{&phys.GetFarLink()};
    manual.SetQuellon(&quellon);
    for (int i = 0; i < 3000; ++i) {
        if (random() % 2)
            host2.Send(uint8_t(random() % 2 ? random() % 27 : random()), RandomBytes(random, PickLength(random)));
        else
            host4.Send(uint8_t(random() % 2 ? random() % 17 : random()), RandomBytes(random, PickLength(random)));
        if (i % 16 == 0)
            Drain(8);
    }
    Drain(200);
    EXPECT_FALSE(host2.got.empty());
    EXPECT_FALSE(host4.got.empty());
    for (const auto& m : host4.got) {
        if (m.first == CCommQuellonBase::ReplyStatus) {
            EXPECT_LE(m.second.size(), CCommQuellonBase::kStatusSize);
        }
    }
}

TEST(ChannelFuzz, RandomPayloadsAndStepsReachTheSimulatorsDirectly)
{
    // Each payload is a heap block of exactly its length, so that a read
    // past it is seen by the address sanitizer.
    std::mt19937 random(6803);
    CSimulateManual manual{nullptr, false, true, true, false};
    CSimulateQuellon quellon{nullptr};
    manual.SetQuellon(&quellon);
    CScrCommTransportSim script(nullptr, 3);
    script.GetRecordedData().StartRecording();
    uint32_t now = 0;
    // Each reading moves the clock by 5, so a step that waits for time to pass comes to its end
    // without real waiting.
    manual.SetClock([&] { return now += 5; });
    for (int i = 0; i < 20000; ++i) {
        // Two payloads in three have at most 11 bytes, where a step's fixed fields are cut short.
        const uint32_t n = random() % 3 == 0 ? random() % 200 : random() % 12;
        // A length of zero still allocates one byte, but the calls below then get a null pointer
        // with length 0.
        auto payload = std::make_unique<uint8_t[]>(n ? n : 1);
        for (uint32_t k = 0; k < n; ++k)
            payload[k] = uint8_t(random() % 4 == 0 ? random() : random() % 40);
        switch (random() % 3) {
        case 0: manual.Apply(uint8_t(random() % 30), n ? payload.get() : nullptr, n); break;
        case 1: quellon.Apply(uint8_t(random() % 20), n ? payload.get() : nullptr, n); break;
        default: manual.ExecuteStep(&script, random() % 16, n, n ? payload.get() : nullptr); break;
        }
        if (i % 50 == 0)
            quellon.StatusStep();
    }
    EXPECT_LE(quellon.GetStatusLength(), CCommQuellonBase::kStatusSize);
}

} // namespace channel_fuzz_test
