/*
 * Checks how CCommTransport cuts messages into link frames, joins them again, and gives back each
 * buffer when a message is sent, dropped or abandoned. A fake physical layer records outgoing
 * frames in `phys.sent`; a test completes them by hand or delivers frames it built itself, so the
 * order of events is under its control. RecordingTransport notes every callback and fences its
 * receive buffers to expose overruns. Later tests feed the terminal stream's bytes directly to the
 * endpoint, and the last one sends through the real in-process link.
 */
#include <gtest/gtest.h>

#include "instrument/CCommStartupFE.h"
#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CCommPhysicalLocal.h"
#include "instrument/link/CCommTransport.h"
#include "instrument/tests/LinkTestSupport.h"
#include "platform/os/TestFolder.h"

namespace transport_test {

using NLinkFrame::MakeControl;

namespace {

// An endpoint that records what the transport reports and hands out
// receive buffers of exactly the announced size, fenced by guard bytes.
class RecordingTransport : public CCommTransport {
public:
    RecordingTransport(CCommDataLink* link, int channel) : CCommTransport(link, channel, false) {}

    struct Msg {
        uint8_t id;
        bool buffered;
        Bytes data;
        uint32_t size;
    };
    std::vector<Msg> messages;
    std::vector<std::pair<uint8_t, uint32_t>> sentReleased, dropped, abandoned;
    bool giveBuffers = true;

    uint8_t* GetReceiveBuffer(uint8_t, uint32_t size) override
    {
        // The size comes from the received header, so a cap of 1 MB keeps a wrong one from causing
        // a huge allocation. Null is also the answer when a test wants the path without a buffer.
        if (!giveBuffers || size > 1 << 20)
            return nullptr;
        // The layout is 8 guard bytes, `size` usable bytes, 8 guard bytes. The map is keyed by the
        // pointer handed out, 8 bytes into the block, because that is what the callbacks bring
        // back.
        auto block = std::make_unique<uint8_t[]>(size + 16);
        std::memset(block.get(), 0xEE, size + 16);
        uint8_t* p = block.get() + 8;
        m_buffers[p] = {std::move(block), size};
        return p;
    }
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override
    {
        Msg m{id, data != nullptr, {}, size};
        if (data) {
            m.data.assign(data, data + size);
            // The guards must be checked before the erase, which frees the block. A message
            // without a buffer comes with null and has no entry to check.
            CheckGuards(data);
            m_buffers.erase(data);
        }
        messages.push_back(std::move(m));
    }
    // Called for a message given up half way. The guards are checked here too, since a sender that
    // brings too many bytes ends on this path and not in OnMessage.
    void ReleaseReceiveBuffer(uint8_t id, uint8_t* buffer, uint32_t size) override
    {
        abandoned.emplace_back(id, size);
        CheckGuards(buffer);
        m_buffers.erase(buffer);
    }
    void ReleaseSentData(uint8_t id, const uint8_t*, uint32_t size) override { sentReleased.emplace_back(id, size); }
    void ReleaseDroppedData(uint8_t id, const uint8_t*, uint32_t size) override { dropped.emplace_back(id, size); }

    // The rear fence starts right after the announced size: for 1100 bytes it is base[1108] to
    // base[1115]. ASSERT_NE needs a function returning void and leaves only this one, so the
    // caller carries on.
    void CheckGuards(uint8_t* p)
    {
        auto it = m_buffers.find(p);
        ASSERT_NE(it, m_buffers.end());
        uint8_t* base = it->second.first.get();
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(base[i], 0xEE);
            EXPECT_EQ(base[8 + it->second.second + i], 0xEE);
        }
    }

private:
    std::map<uint8_t*, std::pair<std::unique_ptr<uint8_t[]>, uint32_t>> m_buffers;
};

struct TransportTest : ::testing::Test {
    FakeClock clock;
    FakePhysical phys;
    // Must stay below `phys`: members are built in this order and destroyed in reverse, so the
    // link never outlives the layer it points to.
    CCommDataLink link{&phys};
    // Skips frames with sequence number 31, which carry no message bytes; data frames use 0 to 30.
    std::vector<Bytes> DataBodies() const
    {
        std::vector<Bytes> out;
        for (const Bytes& f : phys.sent)
            if (NLinkFrame::SequenceOf(FakePhysical::Control(f)) != 31)
                out.push_back(FakePhysical::Body(f));
        return out;
    }
};

// Gives 3, 10, 17 and so on. As 7 is odd, the values repeat only after 256 bytes, so a byte lost
// or doubled at a frame boundary shows in the comparison.
Bytes Pattern(size_t n)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<uint8_t>(i * 7 + 3);
    return b;
}

} // namespace

TEST_F(TransportTest, FrameBoundariesOfMessages)
{
    phys.packingOff = true;
    RecordingTransport t(&link, 1);
    // Up to 1024 bytes the header is the id alone. Above that it is the id and a 4-byte size, and
    // the first body still takes 1024 data bytes: 3000 gives 5 + 1024 = 1029, then 1024, then 952.
    struct Case {
        size_t size;
        std::vector<size_t> bodySizes;
        size_t headerOfFirst;
    } cases[] = {{0, {1}, 1}, {1024, {1025}, 1}, {1025, {1029, 1}, 5}, {3000, {1029, 1024, 952}, 5}};
    for (const auto& c : cases) {
        phys.sent.clear();
        Bytes data = Pattern(c.size);
        ASSERT_TRUE(t.SendMessage(9, data.data(), static_cast<uint32_t>(data.size())));
        // Later frames go out only as earlier ones complete, and a message is reported as sent
        // only after that, so this must come before the bodies are read.
        phys.CompleteAll();
        std::vector<Bytes> bodies = DataBodies();
        ASSERT_EQ(bodies.size(), c.bodySizes.size()) << c.size;
        Bytes joined;
        for (size_t i = 0; i < bodies.size(); ++i) {
            EXPECT_EQ(bodies[i].size(), c.bodySizes[i]) << c.size;
            size_t skip = i == 0 ? c.headerOfFirst : 0;
            joined.insert(joined.end(), bodies[i].begin() + skip, bodies[i].end());
        }
        EXPECT_EQ(bodies[0][0], 9);
        if (c.headerOfFirst == 5) {
            EXPECT_EQ(NLinkFrame::GetU32(bodies[0].data() + 1), c.size);
        }
        EXPECT_EQ(joined, data);
        ASSERT_FALSE(t.sentReleased.empty());
        EXPECT_EQ(t.sentReleased.back(), std::make_pair(uint8_t(9), uint32_t(c.size)));
    }
}

TEST_F(TransportTest, ReassemblesMessagesFromFrameBodies)
{
    RecordingTransport t(&link, 2);
    unsigned seq = 0;
    // Numbers the frames in sequence from one call to the next and goes from 30 back to 0, since
    // 31 is not a data number.
    auto deliver = [&](const Bytes& body) { phys.Deliver(MakeFrame(MakeControl(2, seq++ % 31, 30), body)); };
    deliver(B({5})); // a message of 0 bytes
    ASSERT_EQ(t.messages.size(), 1u);
    EXPECT_EQ(t.messages[0].id, 5);
    EXPECT_FALSE(t.messages[0].buffered);
    EXPECT_EQ(t.messages[0].size, 0u);
    Bytes data = Pattern(2500);
    // The four zeros only hold the place of the size written next. The 2500 bytes then arrive as
    // 1024, 1024 and 452.
    Bytes first{6, 0, 0, 0, 0};
    NLinkFrame::PutU32(first.data() + 1, 2500);
    first.insert(first.end(), data.begin(), data.begin() + 1024);
    deliver(first);
    deliver(Bytes(data.begin() + 1024, data.begin() + 2048));
    deliver(Bytes(data.begin() + 2048, data.end()));
    ASSERT_EQ(t.messages.size(), 2u);
    EXPECT_EQ(t.messages[1].data, data);
}

TEST_F(TransportTest, MoreBytesThanAnnouncedAreDiscardedWithoutOverrun)
{
    RecordingTransport t(&link, 2);
    Bytes first{6, 0, 0, 0, 0};
    // After the first frame 1100 - 1024 = 76 bytes are still due, so the 200 that follow overrun
    // the message. It is given up as a whole and not delivered cut short.
    NLinkFrame::PutU32(first.data() + 1, 1100);
    first.insert(first.end(), 1024, 0x11);
    phys.Deliver(MakeFrame(MakeControl(2, 0, 30), first));
    phys.Deliver(MakeFrame(MakeControl(2, 1, 30), Bytes(200, 0x22))); // 124 too many
    EXPECT_TRUE(t.messages.empty());
    ASSERT_EQ(t.abandoned.size(), 1u);
    EXPECT_EQ(t.abandoned[0].second, 1100u);
    EXPECT_FALSE(t.IsReceiving());
    // A first frame that announces fewer bytes than it brings.
    Bytes shortSize{7, 10, 0, 0, 0};
    shortSize.insert(shortSize.end(), 1024, 0x33);
    phys.Deliver(MakeFrame(MakeControl(2, 2, 30), shortSize));
    EXPECT_TRUE(t.messages.empty());
    EXPECT_EQ(t.abandoned.size(), 2u);
}

TEST_F(TransportTest, QueueHoldsSixtyFourMessages)
{
    RecordingTransport t(&link, 1);
    // No completion comes, so nothing leaves the queue.
    static uint8_t byte = 1;
    for (int i = 0; i < 64; ++i)
        ASSERT_TRUE(t.SendMessage(static_cast<uint8_t>(i), &byte, 1)) << i;
    EXPECT_EQ(t.GetFreeQueueSlots(), 0);
    // The 65th message is refused and the caller is told so by the false result.
    EXPECT_FALSE(t.SendMessage(64, &byte, 1));
}

TEST_F(TransportTest, FileBlocksThatTheFullQueueRefusesAreNotKept)
{
    // The unit asks for blocks faster than they leave: blocks beyond the
    // queue are refused and freed at once; the queued ones go with a reset.
    struct Startup : CCommStartupFE {
        using CCommStartupFE::CCommStartupFE;
        int progress = 0;
        void OnSessionId(uint32_t) override {}
        void OnFileProgress(uint32_t, uint32_t) override { ++progress; }
        // Plays the transport's part for an incoming request: it fetches the buffer, fills in
        // offset and length at 4 bytes each, and hands it to OnMessage.
        void Request(uint32_t offset, uint32_t length)
        {
            uint8_t* b = GetReceiveBuffer(MsgFileRequest, 8);
            ASSERT_NE(b, nullptr);
            NLinkFrame::PutU32(b, offset);
            NLinkFrame::PutU32(b + 4, length);
            OnMessage(MsgFileRequest, b, 8);
        }
    };
    OsTempFolder tmp;
    tmp.Write("image.bin", std::string(4096, 'i'));
    Startup startup(&link);
    startup.SendFile(CStr(tmp.Path("image.bin")), 1);
    // The offsets run through 0, 1024, 2048 and 3072, so each request lies inside the 4096-byte
    // file and is turned down only for lack of queue space.
    for (int i = 0; i < 500; ++i)
        startup.Request(uint32_t(i % 4) * 1024, 1024);
    EXPECT_EQ(startup.GetFreeQueueSlots(), 0);
    EXPECT_LE(startup.GetHeldBlockCount(), 63u);
    // Progress counts only blocks the queue took, so refused requests do not move it.
    EXPECT_EQ(static_cast<size_t>(startup.progress), startup.GetHeldBlockCount());
    link.Reset(true);
    EXPECT_EQ(startup.GetHeldBlockCount(), 0u);
}

TEST_F(TransportTest, LinkResetDropsQueuedMessagesInOrderAndAbandonsHalfReceivedOne)
{
    RecordingTransport t(&link, 1);
    static uint8_t data[3] = {1, 2, 3};
    t.SendMessage(1, data, 1);
    t.SendMessage(2, data, 2);
    t.SendMessage(3, data, 3);
    Bytes first{8, 0, 0, 0, 0};
    // 2000 bytes are announced and 1024 arrive, which leaves the message half received when the
    // reset comes.
    NLinkFrame::PutU32(first.data() + 1, 2000);
    first.insert(first.end(), 1024, 0);
    phys.Deliver(MakeFrame(MakeControl(1, 0, 30), first));
    EXPECT_TRUE(t.IsReceiving());
    link.Reset(true);
    // No frame was completed, so even the first message counts as dropped and not as sent. The
    // different lengths show that each entry kept its own size.
    EXPECT_EQ(t.dropped, (std::vector<std::pair<uint8_t, uint32_t>>{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(t.abandoned, (std::vector<std::pair<uint8_t, uint32_t>>{{8, 2000}}));
    EXPECT_EQ(t.GetFreeQueueSlots(), 64);
    EXPECT_FALSE(t.IsReceiving());
}

TEST_F(TransportTest, TwoChannelsInterleaveButEachArrivesWholeAndInOrder)
{
    phys.packingOff = true;
    RecordingTransport a(&link, 1), b(&link, 2);
    Bytes m1 = Pattern(2100), m2 = Pattern(1500), m3 = Pattern(10);
    a.SendMessage(1, m1.data(), 2100);
    a.SendMessage(2, m3.data(), 10);
    b.SendMessage(3, m2.data(), 1500);
    phys.CompleteAll();
    FakePhysical farPhys;
    CCommDataLink farLink(&farPhys);
    RecordingTransport ra(&farLink, 1), rb(&farLink, 2);
    std::vector<unsigned> channels;
    for (const Bytes& f : phys.sent) {
        channels.push_back(NLinkFrame::ChannelOf(FakePhysical::Control(f)));
        farPhys.Deliver(f);
    }
    // Channel 1 has four frames (1029, 1024 and 52 bytes, then the short message) and channel 2
    // has two (1029 and 476). They take turns until channel 2 runs out.
    EXPECT_EQ(channels, (std::vector<unsigned>{1, 2, 1, 2, 1, 1}));
    ASSERT_EQ(ra.messages.size(), 2u);
    EXPECT_EQ(ra.messages[0].data, m1);
    EXPECT_EQ(ra.messages[1].data, m3);
    ASSERT_EQ(rb.messages.size(), 1u);
    EXPECT_EQ(rb.messages[0].data, m2);
}

TEST_F(TransportTest, StreamModeReassemblesSplitHeadersAndSeveralMessagesPerRead)
{
    phys.local = false; // endpoints get a terminal front end (never opened here)
    RecordingTransport t(&link, 3);
    ASSERT_NE(t.GetTerminal(), nullptr);
    link.SetBypassed(true);
    Bytes stream;
    // In the stream every message has the 5-byte header, even an empty one, because no frame end
    // marks where it stops.
    auto add = [&](uint8_t id, const Bytes& d) {
        stream.push_back(id);
        uint8_t s[4];
        NLinkFrame::PutU32(s, static_cast<uint32_t>(d.size()));
        stream.insert(stream.end(), s, s + 4);
        stream.insert(stream.end(), d.begin(), d.end());
    };
    add(1, Pattern(10));
    add(2, {});
    add(3, Pattern(300));
    // Split inside the first header, then inside the third message.
    t.OnTerminalData(Bytes(stream.begin(), stream.begin() + 3));
    // The messages take 15, 5 and 305 bytes. At byte 100 the first two are complete and the third
    // has its header and 75 of its 300 bytes.
    t.OnTerminalData(Bytes(stream.begin() + 3, stream.begin() + 100));
    EXPECT_EQ(t.messages.size(), 2u);
    t.OnTerminalData(Bytes(stream.begin() + 100, stream.end()));
    ASSERT_EQ(t.messages.size(), 3u);
    EXPECT_EQ(t.messages[0].data, Pattern(10));
    EXPECT_EQ(t.messages[1].size, 0u);
    EXPECT_EQ(t.messages[2].data, Pattern(300));
}

TEST_F(TransportTest, StreamModeHandsAMessageWithoutABufferToItsUnbufferedData)
{
    phys.local = false;
    struct Unbuffered : RecordingTransport {
        using RecordingTransport::RecordingTransport;
        Bytes seen;
        // Collects the pieces as they come: 115 bytes from the first read, after the 5-byte
        // header, and 185 from the second.
        void OnUnbufferedData(uint8_t, const uint8_t* bytes, uint32_t n) override { seen.insert(seen.end(), bytes, bytes + n); }
    } t(&link, 3);
    t.giveBuffers = false;
    link.SetBypassed(true);
    Bytes stream = {9, 0, 0, 0, 0};
    NLinkFrame::PutU32(stream.data() + 1, 300);
    const Bytes body = Pattern(300);
    stream.insert(stream.end(), body.begin(), body.end());
    t.OnTerminalData(Bytes(stream.begin(), stream.begin() + 120));
    t.OnTerminalData(Bytes(stream.begin() + 120, stream.end()));
    EXPECT_EQ(t.seen, body);
    // The message is still reported once at its end, with null in place of the data.
    ASSERT_EQ(t.messages.size(), 1u);
    EXPECT_FALSE(t.messages[0].buffered);
}

// The in-process link keeps the frame it was handed: a channel that goes
// before the posted frame is delivered leaves its bytes intact.
TEST(LocalLinkFrames, AFrameOutlivesTheChannelThatSentIt)
{
    CCommPhysicalLocal phys;
    CCommDataLink near(&phys);
    RecordingTransport far(&phys.GetFarLink(), 5);
    const Bytes body = Pattern(40);
    {
        RecordingTransport sender(&near, 5);
        ASSERT_TRUE(sender.SendMessage(7, body.data(), uint32_t(body.size())));
    }
    ASSERT_TRUE(WaitFor([&] { return !far.messages.empty(); }, 2000));
    EXPECT_EQ(far.messages[0].id, 7);
    EXPECT_EQ(far.messages[0].data, body);
}

} // namespace transport_test

