#include <gtest/gtest.h>

#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CCommPhysicalTCP.h"
#include "instrument/link/LinkSettings.h"
#include "instrument/tests/LinkTestSupport.h"
#include "platform/testing/HeldMessages.h"

namespace physical_tcp_test {

namespace {

class Owner : public CCommPhysicalTCPNotify {
public:
    int connected = 0;
    int closed = 0;
    std::vector<int> failed;
    void OnConnected(CCommPhysicalTCP*) override { ++connected; }
    void OnFailed(CCommPhysicalTCP*, int code) override { failed.push_back(code); }
    void OnClosed(CCommPhysicalTCP*) override { ++closed; }
};

// A channel that sends the bodies it is given and records what arrives.
class Channel : public CCommDataLinkChannel {
public:
    Channel(CCommDataLink* link, int channel) : CCommDataLinkChannel(link, channel) { Register(); }
    std::vector<Bytes> toSend, inFlight, received;
    int resets = 0;
    void OnLinkReset() override { ++resets; }
    void OnChunkAcknowledged() override {}
    void OnReceive(const uint8_t* b, size_t n) override { received.emplace_back(b, b + n); }
    bool HasDataToSend() override { return !toSend.empty(); }
    void GetNextChunk(const uint8_t** h, uint32_t* hl, const uint8_t** p, uint32_t* pl) override
    {
        inFlight.push_back(toSend.front());
        toSend.erase(toSend.begin());
        *h = inFlight.back().data();
        *hl = 1;
        *p = inFlight.back().data() + 1;
        *pl = static_cast<uint32_t>(inFlight.back().size() - 1);
    }
    char* DumpState(char* b) override { return b; }
    void OnPhysicalConnected() override {}
};

class RecordingMonitorTcp : public CCommMonitor {
public:
    int restarted = 0;
    void OnLinkRestarted() override { ++restarted; }
    bool IsLinkLost(int) override { return false; }
};

struct TcpLinkTest : ::testing::Test {
    SLinkSettings saved = SLinkSettings::Get();
    FakeClock clock;
    FakeUnit unit;
    Owner owner;
    CCommPhysicalTCP phys{&owner};

    void SetUp() override
    {
        SLinkSettings& s = SLinkSettings::Get();
        s.announceAddress = "127.0.0.1";
        s.announcePort = unit.AnnouncePort();
        s.announceLocalPort = 0;
        phys.Configure(CStr(u"7310"), CStr(u"3001"), CStr(u"127.0.0.1"), unit.Port(), CStr(u""));
    }
    void TearDown() override { SLinkSettings::Get() = saved; }

    void ConnectNow()
    {
        phys.Announce();
        ASSERT_TRUE(WaitFor([&] { return unit.announcements.size() == 1; }));
        clock.Advance(CCommPhysicalTCP::kAnnounceWaitMs);
        ASSERT_TRUE(WaitFor([&] { return owner.connected == 1 && unit.Connected(); }));
        EXPECT_EQ(phys.GetState(), CCommPhysicalTCP::StateConnected);
    }
};

} // namespace

TEST_F(TcpLinkTest, UnusableAddressReportsCode4AndSendsNothing)
{
    for (const char16_t* address : {u"0.0.0.0", u"10.0.0", u"unit", u"256.1.1.1", u""}) {
        owner.failed.clear();
        phys.Configure(CStr(u"7310"), CStr(u"3001"), CStr(address), unit.Port(), CStr(u""));
        phys.Announce();
        EXPECT_EQ(owner.failed, std::vector<int>{4}) << CStr(address).ToUtf8();
        EXPECT_FALSE(phys.GetTimer().IsRunning());
    }
    WaitFor([] { return false; }, 50);
    EXPECT_TRUE(unit.announcements.empty());
}

TEST_F(TcpLinkTest, AnnouncementThenConnectionAndFrameBytes)
{
    ConnectNow();
    EXPECT_EQ(unit.announcements[0], B({'7', '3', '1', '0', '3', '0', '0', '1', 127, 0, 0, 1}));
    CCommDataLink link(&phys);
    Channel ch(&link, 1);
    ch.toSend.push_back(B({0x07, 'a', 'b', 'c'}));
    link.Pump();
    ASSERT_TRUE(WaitFor([&] { return unit.rawReceived.size() >= 10; }));
    EXPECT_EQ(unit.rawReceived, B({0x0A, 0x00, 0x00, 0x00, 0x1E, 0x04, 0x07, 0x61, 0x62, 0x63}));
    EXPECT_EQ(link.GetOutstanding(), 0); // sent counts as acknowledged

    // A frame from the unit, its length prefix split across two reads.
    Bytes tcp = B({0x07, 0x00, 0x00, 0x00, 0x1E, 0x04, 'x'});
    // The endpoint's events are held until the first byte waits at its
    // socket alone; let go, they have it read before the rest is sent.
    {
        plat::HeldMessages held(phys.GetMessageNumber());
        unit.SendRaw(Bytes(tcp.begin(), tcp.begin() + 1));
        unsigned long waiting = 0;
        ASSERT_TRUE(WaitFor([&] { return held.Count() >= 1 && plat::net::BytesWaiting(phys.GetSocket(), waiting) && waiting == 1; }));
    }
    unsigned long waiting = 1;
    ASSERT_TRUE(WaitFor([&] { return plat::net::BytesWaiting(phys.GetSocket(), waiting) && waiting == 0; }));
    EXPECT_TRUE(ch.received.empty());
    unit.SendRaw(Bytes(tcp.begin() + 1, tcp.end()));
    ASSERT_TRUE(WaitFor([&] { return ch.received.size() == 1; }));
    EXPECT_EQ(ch.received[0], B({'x'}));
}

TEST_F(TcpLinkTest, ResetRequestBytesAndTheConnectionIsDroppedThreeSecondsLater)
{
    ConnectNow();
    CCommDataLink link(&phys);
    RecordingMonitorTcp monitor;
    monitor.Register(&link);
    link.StartReset();
    ASSERT_TRUE(WaitFor([&] { return unit.rawReceived.size() >= 6; }));
    EXPECT_EQ(unit.rawReceived, B({0x06, 0x00, 0x00, 0x00, 0xE0, 0x03}));
    // In state 5 nothing is read: the answer waits, and 3 s later the
    // connection is dropped and announced again.
    EXPECT_EQ(phys.GetState(), CCommPhysicalTCP::StateResetting);
    WaitFor([] { return false; }, 50);
    EXPECT_TRUE(link.IsResetPending());
    clock.Advance(CCommPhysicalTCP::kResetCloseMs);
    EXPECT_EQ(owner.closed, 1);
    ASSERT_TRUE(WaitFor([&] { return unit.announcements.size() == 2 && unit.closedByPeer == 1; }));
    // A frame handed over while not connected goes nowhere.
    size_t before = unit.rawReceived.size();
    phys.SendFrame(B({0, 0, 0xFE, 0x03}).data(), 4, nullptr, 0, nullptr, 0);
    WaitFor([] { return false; }, 50);
    EXPECT_EQ(unit.rawReceived.size(), before);
    // The close dropped the window but not the handshake: the request is
    // still pending and its timer runs.
    EXPECT_TRUE(link.IsResetPending());
    EXPECT_TRUE(link.IsTimerRunning(0));
    EXPECT_EQ(monitor.restarted, 0);
    // On the new connection the repeated request is answered and the
    // monitor hears that the link restarted.
    clock.Advance(CCommPhysicalTCP::kAnnounceWaitMs);
    ASSERT_TRUE(WaitFor([&] { return phys.GetState() == CCommPhysicalTCP::StateConnected && unit.Connected(); }));
    size_t framesBefore = unit.frames.size();
    clock.Advance(CCommDataLink::GetRetransmitTimeoutMs());
    ASSERT_TRUE(WaitFor([&] { return monitor.restarted == 1; }));
    EXPECT_FALSE(link.IsResetPending());
    ASSERT_GT(unit.frames.size(), framesBefore);
    EXPECT_EQ(NLinkFrame::GetU16(unit.frames[framesBefore].data() + 2), NLinkFrame::kResetRequest);
}

TEST_F(TcpLinkTest, AStrayResetRequestIsAnsweredByAHandshakeAndTheLinkRecovers)
{
    // The unit numbers its frames on; one frame that reads as a reset
    // request arrives without the unit having reset. Both ends are reset by
    // the program's own handshake, and data flows again both ways.
    ConnectNow();
    CCommDataLink link(&phys);
    RecordingMonitorTcp monitor;
    monitor.Register(&link);
    Channel ch(&link, 1);
    unit.SendData(1, B({0x01, 'a'}));
    unit.SendData(1, B({0x01, 'b'}));
    ASSERT_TRUE(WaitFor([&] { return ch.received.size() == 2; }));
    unit.SendLinkFrame(MakeFrame(NLinkFrame::kResetRequest, {}));
    ASSERT_TRUE(WaitFor([&] { return ch.resets >= 1 && !link.IsResetPending(); }));
    // The program asked for the reset itself, and the unit answered it.
    bool asked = false;
    for (const Bytes& f : unit.frames)
        asked = asked || NLinkFrame::GetU16(f.data() + 2) == NLinkFrame::kResetConfirm;
    EXPECT_TRUE(asked);
    EXPECT_EQ(monitor.restarted, 0);
    unit.SendData(1, B({0x01, 'c'}));
    ASSERT_TRUE(WaitFor([&] { return ch.received.size() == 3; }));
    EXPECT_EQ(ch.received[2], B({0x01, 'c'}));
    size_t before = unit.frameCount;
    ch.toSend.push_back(B({0x07, 'z'}));
    link.Pump();
    ASSERT_TRUE(WaitFor([&] { return unit.frameCount > before; }));
    EXPECT_EQ(NLinkFrame::SequenceOf(NLinkFrame::GetU16(unit.frames.back().data() + 2)), 0u);
}

TEST_F(TcpLinkTest, ImpossibleFrameLengthsRestartTheConnection)
{
    for (Bytes prefix : {B({0x03, 0x00}), B({0x05, 0x00}), B({0xFF, 0xFF}), B({0x0F, 0x04})}) {
        SCOPED_TRACE(prefix[0] | prefix[1] << 8);
        int closedBefore = unit.closedByPeer;
        size_t announcementsBefore = unit.announcements.size();
        phys.Announce();
        ASSERT_TRUE(WaitFor([&] { return unit.announcements.size() == announcementsBefore + 1; }));
        clock.Advance(CCommPhysicalTCP::kAnnounceWaitMs);
        ASSERT_TRUE(WaitFor([&] { return phys.GetState() == CCommPhysicalTCP::StateConnected && unit.Connected(); }));
        unit.SendRaw(prefix);
        ASSERT_TRUE(WaitFor([&] { return unit.closedByPeer == closedBefore + 1; }));
        ASSERT_TRUE(WaitFor([&] { return unit.announcements.size() == announcementsBefore + 2; }));
        phys.Close();
    }
}

TEST_F(TcpLinkTest, UnitClosingTheConnectionRestartsTheAnnouncement)
{
    ConnectNow();
    CCommDataLink link(&phys);
    Channel ch(&link, 2);
    unit.Drop();
    ASSERT_TRUE(WaitFor([&] { return unit.announcements.size() == 2; }));
    EXPECT_EQ(ch.resets, 1);
    EXPECT_EQ(owner.closed, 1);
    EXPECT_EQ(phys.GetState(), CCommPhysicalTCP::StateAnnounced);
}

TEST_F(TcpLinkTest, FailedConnectionIsReportedAtTheNextTick)
{
    // Nothing listens at the unit's port: the failed connect leaves its
    // error pending, and the next tick hands it to the owner.
    plat::net::Socket reserved = plat::net::CreateTcp();
    plat::net::Bind(reserved, "127.0.0.1", 0);
    phys.Configure(CStr(u"7310"), CStr(u"3001"), CStr(u"127.0.0.1"), plat::net::LocalPort(reserved), CStr(u""));
    phys.Announce();
    clock.Advance(CCommPhysicalTCP::kAnnounceWaitMs);
    ASSERT_TRUE(WaitFor([&] { return phys.GetState() == CCommPhysicalTCP::StateConnected; }));
    EXPECT_TRUE(phys.HasError());
    clock.Advance(CCommPhysicalTCP::kServiceMs);
    EXPECT_EQ(owner.failed, std::vector<int>{0});
    plat::net::CloseSocket(reserved);
}

} // namespace physical_tcp_test
