#include <gtest/gtest.h>

#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CCommTransport.h"
#include "instrument/tests/LinkTestSupport.h"

namespace datalink_test {

using NLinkFrame::MakeControl;

namespace {

// A channel user that records what the link tells it.
class RecordingChannel : public CCommDataLinkChannel {
public:
    RecordingChannel(CCommDataLink* link, int channel) : CCommDataLinkChannel(link, channel) { Register(); }
    std::vector<Bytes> toSend;   // bodies still to hand over (header 1 byte + rest)
    std::vector<Bytes> inFlight;
    std::vector<Bytes> received;
    int resets = 0;
    int acknowledged = 0;
    int connected = 0;

    void OnLinkReset() override { ++resets; }
    void OnChunkAcknowledged() override { ++acknowledged; }
    void OnReceive(const uint8_t* b, size_t n) override { received.emplace_back(b, b + n); }
    bool HasDataToSend() override { return !toSend.empty(); }
    void GetNextChunk(const uint8_t** h, uint32_t* hl, const uint8_t** p, uint32_t* pl) override
    {
        inFlight.push_back(toSend.front());
        toSend.erase(toSend.begin());
        const Bytes& b = inFlight.back();
        *h = b.data();
        *hl = 1;
        *p = b.data() + 1;
        *pl = static_cast<uint32_t>(b.size() - 1);
    }
    char* DumpState(char* buffer) override { return buffer; }
    void OnPhysicalConnected() override { ++connected; }
};

class RecordingMonitor : public CCommMonitor {
public:
    std::vector<int> asked;
    int restarted = 0;
    bool lost = false;
    void OnLinkRestarted() override { ++restarted; }
    bool IsLinkLost(int count) override
    {
        asked.push_back(count);
        return lost;
    }
};

struct DataLinkTest : ::testing::Test {
    FakeClock clock;
    FakePhysical phys;
    std::unique_ptr<CCommDataLink> link;
    void Make(bool reliable)
    {
        phys.reliable = reliable;
        link = std::make_unique<CCommDataLink>(&phys);
    }
};

} // namespace

TEST_F(DataLinkTest, FirstDataFrameAfterResetHasSequenceZeroAndAcknowledgement30)
{
    Make(true);
    RecordingChannel ch(link.get(), 1);
    ch.toSend.push_back(B({0x07, 'a', 'b', 'c'}));
    link->Pump();
    ASSERT_EQ(phys.sent.size(), 1u);
    EXPECT_EQ(phys.sent[0], B({0x00, 0x00, 0x1E, 0x04, 0x07, 0x61, 0x62, 0x63}));
    EXPECT_TRUE(link->IsTimerRunning(0));
    phys.Complete(); // reliable: sent counts as acknowledged
    EXPECT_EQ(ch.acknowledged, 1);
    EXPECT_EQ(link->GetOutstanding(), 0);
    EXPECT_FALSE(link->IsTimerRunning(0));
    EXPECT_TRUE(link->IsTimerRunning(CCommDataLink::kIdleTimerId));
}

TEST_F(DataLinkTest, ResetHandshake)
{
    Make(true);
    RecordingChannel ch(link.get(), 2);
    RecordingMonitor monitor;
    monitor.Register(link.get());
    link->StartReset();
    ASSERT_EQ(phys.sent.size(), 1u);
    EXPECT_EQ(FakePhysical::Control(phys.sent[0]), NLinkFrame::kResetRequest);
    EXPECT_EQ(phys.resetStarted, 1);
    EXPECT_EQ(ch.resets, 1);
    // While waiting for the answer, data from the far end is dropped and the
    // request is repeated at every time-out.
    phys.Complete();
    phys.Deliver(MakeFrame(MakeControl(2, 0, 30), B({1, 2})));
    EXPECT_TRUE(ch.received.empty());
    clock.Advance(CCommDataLink::GetRetransmitTimeoutMs());
    ASSERT_EQ(phys.sent.size(), 2u);
    EXPECT_EQ(FakePhysical::Control(phys.sent[1]), NLinkFrame::kResetRequest);
    EXPECT_EQ(phys.resetStarted, 1);
    phys.Complete();
    phys.Deliver(MakeFrame(NLinkFrame::kResetAnswer, {}));
    EXPECT_FALSE(link->IsResetPending());
    EXPECT_EQ(ch.resets, 2);
    EXPECT_EQ(monitor.restarted, 1);
}

TEST_F(DataLinkTest, ResetRequestFromTheFarEndIsAnswered)
{
    // With a checksum the request is answered at once.
    Make(false);
    RecordingChannel ch(link.get(), 0);
    RecordingMonitor monitor;
    monitor.Register(link.get());
    phys.Deliver(MakeFrame(NLinkFrame::kResetRequest, {}, true));
    ASSERT_EQ(phys.sent.size(), 1u);
    EXPECT_EQ(FakePhysical::Control(phys.sent[0]), NLinkFrame::kResetAnswer);
    EXPECT_EQ(ch.resets, 1);
    EXPECT_EQ(monitor.restarted, 0);
    EXPECT_FALSE(link->IsResetPending());
}

TEST_F(DataLinkTest, OnAReliableLinkARequestIsAnsweredByAHandshakeOfItsOwn)
{
    // Without a checksum a request may be a stray frame: the link resets
    // both ends with its own request, repeated until the answer comes.
    Make(true);
    RecordingChannel ch(link.get(), 0);
    RecordingMonitor monitor;
    monitor.Register(link.get());
    phys.Deliver(MakeFrame(NLinkFrame::kResetRequest, {}));
    ASSERT_EQ(phys.sent.size(), 1u);
    // A request (sequence 31, acknowledgement 0) that the far end answers
    // only.
    EXPECT_EQ(FakePhysical::Control(phys.sent[0]), NLinkFrame::kResetConfirm);
    EXPECT_EQ(NLinkFrame::SequenceOf(NLinkFrame::kResetConfirm), 31u);
    EXPECT_EQ(NLinkFrame::AckOf(NLinkFrame::kResetConfirm), 0u);
    EXPECT_EQ(phys.resetStarted, 0);  // the connection is kept
    EXPECT_EQ(ch.resets, 1);
    EXPECT_TRUE(link->IsResetPending());
    phys.Complete();
    clock.Advance(CCommDataLink::GetRetransmitTimeoutMs());
    ASSERT_EQ(phys.sent.size(), 2u);
    EXPECT_EQ(FakePhysical::Control(phys.sent[1]), NLinkFrame::kResetConfirm);
    phys.Complete();
    phys.Deliver(MakeFrame(NLinkFrame::kResetAnswer, {}));
    EXPECT_FALSE(link->IsResetPending());
    EXPECT_EQ(ch.resets, 2);
    EXPECT_EQ(monitor.restarted, 0);
    // A far end that asked at the same time: its request completes the
    // handshake and is answered; nothing more is asked.
    phys.Complete();
    phys.Deliver(MakeFrame(NLinkFrame::kResetRequest, {}));
    phys.Complete();
    ASSERT_EQ(phys.sent.size(), 3u);
    phys.Deliver(MakeFrame(NLinkFrame::kResetRequest, {}));
    ASSERT_EQ(phys.sent.size(), 4u);
    EXPECT_EQ(FakePhysical::Control(phys.sent[3]), NLinkFrame::kResetAnswer);
    EXPECT_FALSE(link->IsResetPending());
    // The answering request of the far end is answered only: two links
    // never ask each other on.
    phys.Complete();
    phys.Deliver(MakeFrame(NLinkFrame::kResetConfirm, {}));
    ASSERT_EQ(phys.sent.size(), 5u);
    EXPECT_EQ(FakePhysical::Control(phys.sent[4]), NLinkFrame::kResetAnswer);
    EXPECT_FALSE(link->IsResetPending());
    EXPECT_EQ(monitor.restarted, 0);
    // The link's own handshake met by a request of the far end completes
    // and tells the monitor.
    phys.Complete();
    link->StartReset();
    phys.Complete();
    phys.Deliver(MakeFrame(NLinkFrame::kResetRequest, {}));
    EXPECT_EQ(FakePhysical::Control(phys.sent.back()), NLinkFrame::kResetAnswer);
    EXPECT_FALSE(link->IsResetPending());
    EXPECT_EQ(monitor.restarted, 1);
}

TEST_F(DataLinkTest, EveryThirdTimeoutAsksTheMonitor)
{
    Make(true);
    RecordingChannel ch(link.get(), 1);
    RecordingMonitor monitor;
    monitor.Register(link.get());
    ch.toSend.push_back(B({1, 2, 3}));
    link->Pump();
    for (int i = 0; i < 10; ++i)
        link->OnTimeout(); // the completion never comes
    EXPECT_EQ(monitor.asked, (std::vector<int>{3, 6, 9}));
    // Each time-out went back and sent the outstanding frame again.
    EXPECT_EQ(phys.sent.size(), 11u);
    EXPECT_EQ(phys.sent.back(), phys.sent.front());
    // A lost link stops for good.
    monitor.lost = true;
    link->OnTimeout();
    link->OnTimeout();
    EXPECT_TRUE(link->IsStopped());
    size_t before = phys.sent.size();
    link->OnTimeout();
    EXPECT_EQ(phys.sent.size(), before);
}

TEST_F(DataLinkTest, UnreliableWindowHoldsThirtyFramesAndAcknowledgementsReleaseInOrder)
{
    Make(false);
    RecordingChannel ch(link.get(), 5);
    for (int i = 0; i < 40; ++i)
        ch.toSend.push_back(B({i, i}));
    link->Pump();
    phys.CompleteAll();
    EXPECT_EQ(link->GetOutstanding(), 30);
    EXPECT_EQ(ch.inFlight.size(), 30u);
    // The CRC of every frame covers bytes 2 to the end.
    for (const Bytes& f : phys.sent)
        EXPECT_EQ(UpdateCrc16(f.data() + 2, f.size() - 2, 0), NLinkFrame::GetU16(f.data()));
    // An acknowledgement of sequence 9 releases frames 0 to 9.
    phys.Deliver(MakeFrame(MakeControl(0, 0, 9), {}, true));
    EXPECT_EQ(ch.acknowledged, 10);
    EXPECT_EQ(link->GetWindowBase(), 10u);
    phys.CompleteAll();
    EXPECT_EQ(link->GetOutstanding(), 30);
    // A frame with a bad CRC is dropped.
    Bytes bad = MakeFrame(MakeControl(5, 0, 29), B({9}), true);
    bad[0] ^= 1;
    phys.Deliver(bad);
    EXPECT_TRUE(ch.received.empty());
}

TEST_F(DataLinkTest, TwoChannelsAlternateFrameByFrame)
{
    Make(true);
    RecordingChannel a(link.get(), 1), b(link.get(), 3);
    for (int i = 0; i < 3; ++i) {
        a.toSend.push_back(B({0xA0 + i}));
        b.toSend.push_back(B({0xB0 + i}));
    }
    link->Pump();
    phys.CompleteAll();
    std::vector<unsigned> order;
    for (const Bytes& f : phys.sent)
        if (f.size() > 4)
            order.push_back(NLinkFrame::ChannelOf(FakePhysical::Control(f)));
    EXPECT_EQ(order, (std::vector<unsigned>{1, 3, 1, 3, 1, 3}));
}

TEST_F(DataLinkTest, EmptyBodiesAreNeverDeliveredAndDuplicatesAreDropped)
{
    Make(true);
    RecordingChannel ch(link.get(), 4);
    phys.Deliver(MakeFrame(MakeControl(4, 0, 30), {}));
    EXPECT_EQ(link->GetNextExpected(), 0u);
    phys.Deliver(MakeFrame(MakeControl(4, 0, 30), B({1})));
    phys.Deliver(MakeFrame(MakeControl(4, 0, 30), B({2})));  // duplicate
    phys.Deliver(MakeFrame(MakeControl(4, 5, 30), B({3})));  // after a gap
    phys.Deliver(MakeFrame(MakeControl(4, 1, 30), B({4})));
    EXPECT_EQ(ch.received, (std::vector<Bytes>{B({1}), B({4})}));
}

TEST_F(DataLinkTest, ClosingReleasesTheWindow)
{
    Make(true);
    RecordingChannel ch(link.get(), 1);
    ch.toSend = {B({1}), B({2})};
    link->Pump();
    EXPECT_EQ(link->GetOutstanding(), 1);
    link->OnClosed();
    EXPECT_EQ(ch.resets, 1);
    EXPECT_EQ(link->GetOutstanding(), 0);
    EXPECT_FALSE(link->IsTimerRunning(0));
    // A late time-out sends nothing of the old window.
    size_t before = phys.sent.size();
    link->OnTimeout();
    phys.CompleteAll();
    for (size_t i = before; i < phys.sent.size(); ++i)
        EXPECT_NE(FakePhysical::Body(phys.sent[i]), B({1}));
}

TEST_F(DataLinkTest, PackedFramesCrossAnUnreliableLinkIntact)
{
    Make(false);
    FakePhysical farPhys;
    farPhys.reliable = false;
    CCommDataLink farLink(&farPhys);
    RecordingChannel tx(link.get(), 7), rx(&farLink, 7);
    Bytes body{0x22};
    for (int i = 0; i < 1024; ++i)
        body.push_back(static_cast<uint8_t>((i / 16) % 5));
    tx.toSend.push_back(body);
    link->Pump();
    ASSERT_EQ(phys.sent.size(), 1u);
    EXPECT_TRUE(NLinkFrame::IsPacked(FakePhysical::Control(phys.sent[0])));
    EXPECT_LT(phys.sent[0].size(), body.size());
    farPhys.Deliver(phys.sent[0]);
    ASSERT_EQ(rx.received.size(), 1u);
    EXPECT_EQ(rx.received[0], body);
    // The far end acknowledges in its next frame (an acknowledgement frame).
    ASSERT_FALSE(farPhys.sent.empty());
    EXPECT_EQ(NLinkFrame::AckOf(FakePhysical::Control(farPhys.sent.back())), 0u);
    phys.Deliver(farPhys.sent.back());
    EXPECT_EQ(tx.acknowledged, 1);
}

TEST_F(DataLinkTest, ClosingDuringTheResetHandshakeKeepsItGoing)
{
    Make(true);
    RecordingChannel ch(link.get(), 1);
    RecordingMonitor monitor;
    monitor.Register(link.get());
    link->StartReset();
    ASSERT_EQ(phys.sent.size(), 1u);
    // The connection drops before the answer could be read.
    link->OnClosed();
    EXPECT_TRUE(link->IsResetPending());
    EXPECT_TRUE(link->IsTimerRunning(0));
    // The request is repeated at the time-out, and its answer completes the
    // handshake.
    clock.Advance(CCommDataLink::GetRetransmitTimeoutMs());
    ASSERT_EQ(phys.sent.size(), 2u);
    EXPECT_EQ(FakePhysical::Control(phys.sent[1]), NLinkFrame::kResetRequest);
    phys.Complete();
    phys.Deliver(MakeFrame(NLinkFrame::kResetAnswer, {}));
    EXPECT_FALSE(link->IsResetPending());
    EXPECT_EQ(monitor.restarted, 1);
}

} // namespace datalink_test
