#include <gtest/gtest.h>

#include <fcntl.h>
#include <optional>
#include <unistd.h>

#include "instrument/link/CCommDataLink.h"
#include "instrument/link/CCommTransport.h"
#include "instrument/link/CTCPTermFE.h"
#include "instrument/link/LinkSettings.h"
#include "instrument/tests/LinkTestSupport.h"
#include "platform/testing/HeldMessages.h"

namespace termfe_test {

namespace net = plat::net;

namespace {

// A loopback listener that is read by polling.
struct Listener {
    net::Socket s = net::CreateTcp();
    net::Socket conn = -1;
    Listener()
    {
        net::Bind(s, "127.0.0.1", 0);
        net::Listen(s, 4);
    }
    ~Listener()
    {
        if (conn >= 0)
            net::CloseSocket(conn);
        net::CloseSocket(s);
    }
    uint16_t Port() const { return net::LocalPort(s); }
    bool AcceptNow()
    {
        if (conn < 0)
            conn = net::Accept(s);
        return conn >= 0;
    }
    Bytes ReadSome()
    {
        Bytes out;
        uint8_t buf[4096];
        int n;
        while (conn >= 0 && (n = net::Recv(conn, buf, sizeof buf)) > 0)
            out.insert(out.end(), buf, buf + n);
        return out;
    }
};

class StreamEndpoint : public CCommTransport {
public:
    StreamEndpoint(CCommDataLink* link, int channel) : CCommTransport(link, channel, true) {}
    std::vector<std::pair<uint8_t, Bytes>> messages;
    int sentReleased = 0;
    uint8_t* GetReceiveBuffer(uint8_t, uint32_t size) override
    {
        m_buffer.assign(size, 0);
        return m_buffer.data();
    }
    void OnMessage(uint8_t id, uint8_t* data, uint32_t size) override
    {
        messages.emplace_back(id, data ? Bytes(data, data + size) : Bytes());
    }
    void ReleaseSentData(uint8_t, const uint8_t*, uint32_t) override { ++sentReleased; }
    // Every byte the stream has read so far.
    size_t bytesRead = 0;
    void OnTerminalData(const std::vector<uint8_t>& bytes) override
    {
        bytesRead += bytes.size();
        CCommTransport::OnTerminalData(bytes);
    }

private:
    Bytes m_buffer;
};

// Descriptors on every free number below `number` for the life of the
// object: the next descriptor the process makes takes `number` when it is
// free (unless another thread frees one below it meanwhile).
class NumbersBelow {
public:
    explicit NumbersBelow(int number)
    {
        for (;;) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                break;
            if (fd >= number) {
                ::close(fd);
                break;
            }
            m_fds.push_back(fd);
        }
    }
    ~NumbersBelow()
    {
        for (int fd : m_fds)
            ::close(fd);
    }
    NumbersBelow(const NumbersBelow&) = delete;
    NumbersBelow& operator=(const NumbersBelow&) = delete;

private:
    std::vector<int> m_fds;
};

} // namespace

TEST(TerminalStream, PortIsBasePlusChannelOnTheUnitAddress)
{
    FakePhysical phys;
    phys.local = false;
    phys.name = "127.0.0.1";
    CCommDataLink link(&phys);
    CCommTransport t(&link, 3, false);
    ASSERT_NE(t.GetTerminal(), nullptr);
    EXPECT_EQ(t.GetTerminal()->GetPort(), 51003);
    EXPECT_EQ(t.GetTerminal()->GetHost().ToUtf8(), "127.0.0.1");
    // The in-process link has no terminal streams.
    FakePhysical local;
    CCommDataLink localLink(&local);
    CCommTransport inProcess(&localLink, 3, true);
    EXPECT_EQ(inProcess.GetTerminal(), nullptr);
}

TEST(TerminalStream, MessageNumbersAreTheFirstFreeOfTwentyThenShared)
{
    std::vector<std::unique_ptr<CTCPTermFE>> fronts;
    for (int i = 0; i < 21; ++i)
        fronts.push_back(std::make_unique<CTCPTermFE>(CStr(u"127.0.0.1"), 51000));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(fronts[i]->GetMessageNumber(), 1144u + i);
    EXPECT_EQ(fronts[20]->GetMessageNumber(), 1164u);
    fronts[5].reset();
    CTCPTermFE again(CStr(u"127.0.0.1"), 51000);
    EXPECT_EQ(again.GetMessageNumber(), 1149u);
}

TEST(TerminalStream, RefusedConnectionIsRetriedAfterAGrowingPause)
{
    FakeClock clock;
    net::Socket reserved = net::CreateTcp(); // bound, not listening: refuses
    net::Bind(reserved, "127.0.0.1", 0);
    CTCPTermFE fe(CStr(u"127.0.0.1"), net::LocalPort(reserved));
    fe.Open();
    for (int expected : {1000, 2000, 4000, 8000, 16000, 30000, 30000}) {
        ASSERT_TRUE(WaitFor([&] { return fe.IsRetryPending(); })) << expected;
        EXPECT_EQ(fe.GetRetryTimer().GetDuration(), expected);
        clock.Advance(expected - 100);
        EXPECT_TRUE(fe.IsRetryPending()); // no attempt before the pause is over
        clock.Advance(100);
        EXPECT_FALSE(fe.IsRetryPending());
    }
    net::CloseSocket(reserved);
}

TEST(TerminalStream, BlocksWaitForTheConnectionAndGoOutInOrder)
{
    Listener unit;
    CTCPTermFE fe(CStr(u"127.0.0.1"), unit.Port());
    fe.Send(B({1, 2, 3}));
    fe.Send(B({4, 5}));
    EXPECT_EQ(fe.GetWaitingBlocks(), 2u);
    fe.Open();
    ASSERT_TRUE(WaitFor([&] { return unit.AcceptNow() && fe.IsConnected(); }));
    Bytes got;
    ASSERT_TRUE(WaitFor([&] {
        Bytes more = unit.ReadSome();
        got.insert(got.end(), more.begin(), more.end());
        return got.size() >= 5;
    }));
    EXPECT_EQ(got, B({1, 2, 3, 4, 5}));
    EXPECT_EQ(fe.GetWaitingBlocks(), 0u);
}

TEST(TerminalStream, ConnectedStreamBypassesTheLinkAndCarriesMessages)
{
    SLinkSettings saved = SLinkSettings::Get();
    Listener unit;
    const int channel = 2;
    SLinkSettings::Get().terminalBasePort = static_cast<uint16_t>(unit.Port() - channel);
    FakePhysical phys;
    phys.local = false;
    CCommDataLink link(&phys);
    StreamEndpoint endpoint(&link, channel);
    ASSERT_TRUE(WaitFor([&] { return unit.AcceptNow() && link.IsBypassed(); }));
    EXPECT_FALSE(endpoint.IsTerminalAttempt());

    static const uint8_t hi[2] = {'h', 'i'};
    endpoint.SendMessage(4, hi, 2);
    EXPECT_EQ(endpoint.sentReleased, 1);
    EXPECT_TRUE(phys.sent.empty());
    Bytes got;
    ASSERT_TRUE(WaitFor([&] {
        Bytes more = unit.ReadSome();
        got.insert(got.end(), more.begin(), more.end());
        return got.size() >= 7;
    }));
    EXPECT_EQ(got, B({4, 2, 0, 0, 0, 'h', 'i'}));

    // From the unit: a header split across two writes.
    Bytes first = B({9, 3, 0}), rest = B({0, 0, 'a', 'b', 'c'});
    net::Send(unit.conn, first.data(), first.size());
    // The rest goes only once the first part was read on its own.
    ASSERT_TRUE(WaitFor([&] { return endpoint.bytesRead == first.size(); }));
    EXPECT_TRUE(endpoint.messages.empty());
    net::Send(unit.conn, rest.data(), rest.size());
    ASSERT_TRUE(WaitFor([&] { return endpoint.messages.size() == 1; }));
    EXPECT_EQ(endpoint.messages[0], std::make_pair(uint8_t(9), B({'a', 'b', 'c'})));
    SLinkSettings::Get() = saved;
}

// A stream whose attempt was refused goes while the refusal is still on its
// way (a stream of the unit that is closed as its unit refuses it). The next
// stream takes its message number and its socket's number: the refusal is
// not its own and leaves its connection alone, so that the unit gets what is
// sent on the connection it accepted, and no second connection is made.
TEST(TerminalStream, ARefusalLeftByAStreamThatWentLeavesTheNextStreamsConnectionAlone)
{
    net::Socket reserved = net::CreateTcp(); // bound, not listening: refuses
    ASSERT_TRUE(net::Bind(reserved, "127.0.0.1", 0));
    // A new socket takes the lowest free number, and a toolkit thread (the
    // fonts read at start) makes and frees descriptors of its own meanwhile:
    // the reuse is set up again until the next stream's socket has the
    // number.
    for (int attempt = 0; attempt < 20; ++attempt) {
        auto unit = std::make_unique<Listener>();
        auto gone = std::make_unique<CTCPTermFE>(CStr(u"127.0.0.1"), net::LocalPort(reserved));
        const unsigned number = gone->GetMessageNumber();
        // The loop does not come to the streams' events until they are
        // released.
        std::optional<plat::HeldMessages> held(std::in_place, number);
        // Events of sockets closed before (an earlier test's, an earlier
        // attempt's, posted again as their hold ended) may come first under
        // the same message number: only those still meant count.
        const auto meantFrom = [&](size_t from) -> std::optional<size_t> {
            for (size_t i = from; i < held->Count(); ++i)
                if (held->StillMeant(i))
                    return i;
            return std::nullopt;
        };
        gone->Open();
        std::optional<size_t> refusal;
        ASSERT_TRUE(WaitFor([&] { return (refusal = meantFrom(0)).has_value(); }));
        ASSERT_EQ(net::EventOf(held->LParam(*refusal)), net::EvConnect);
        ASSERT_EQ(net::ErrorOf(held->LParam(*refusal)), net::ErrConnRefused);
        const uintptr_t itsSocket = held->WParam(*refusal);
        std::unique_ptr<CTCPTermFE> fe;
        {
            // Every free number below the stream's taken: once it is closed
            // its number is the lowest free one.
            const NumbersBelow below(static_cast<int>(itsSocket));
            gone.reset();
            fe = std::make_unique<CTCPTermFE>(CStr(u"127.0.0.1"), unit->Port());
            fe->Open();
        }
        ASSERT_EQ(fe->GetMessageNumber(), number);
        std::optional<size_t> connect; // the next stream's
        ASSERT_TRUE(WaitFor([&] { return (connect = meantFrom(*refusal + 1)).has_value(); }));
        if (held->WParam(*connect) != itsSocket)
            continue;
        held.reset();
        ASSERT_TRUE(WaitFor([&] { return unit->AcceptNow() && fe->IsConnected(); }));
        fe->Send(B({4, 2, 0, 0, 0, 'h', 'i'}));
        Bytes got;
        WaitFor([&] {
            Bytes more = unit->ReadSome();
            got.insert(got.end(), more.begin(), more.end());
            return got.size() >= 7;
        });
        EXPECT_EQ(got, B({4, 2, 0, 0, 0, 'h', 'i'}));
        EXPECT_TRUE(fe->IsConnected());
        // With no retry waiting the stream makes no further attempt.
        EXPECT_FALSE(fe->IsRetryPending());
        const net::Socket second = net::Accept(unit->s);
        EXPECT_EQ(second, net::kInvalidSocket) << "the stream connected a second time";
        if (second != net::kInvalidSocket)
            net::CloseSocket(second);
        net::CloseSocket(reserved);
        return;
    }
    net::CloseSocket(reserved);
    GTEST_SKIP() << "the next stream's socket never took the closed one's number (sockets are given fresh numbers); "
                    "NetSocket.AnEventOfAClosedSocketDoesNotReachTheSocketThatTakesItsNumber holds the fix";
}

TEST(TerminalStream, WaitingBlocksStopAtTheLimitWhileTheStreamIsDown)
{
    Listener unit;
    CTCPTermFE fe(CStr(u"127.0.0.1"), unit.Port());
    size_t taken = 0;
    for (int i = 0; i < 1000; ++i)
        taken += fe.Send(B({uint8_t(i)})) ? 1 : 0;
    EXPECT_EQ(taken, CTCPTermFE::kMaxWaitingBlocks);
    EXPECT_EQ(fe.GetWaitingBlocks(), CTCPTermFE::kMaxWaitingBlocks);
    // Once they are out there is room again.
    fe.Open();
    ASSERT_TRUE(WaitFor([&] { return unit.AcceptNow() && fe.IsConnected() && fe.GetWaitingBlocks() == 0; }));
    EXPECT_TRUE(fe.Send(B({1})));
}

TEST(TerminalStream, MessagesToAStreamThatIsDownAreRefusedBeyondTheLimit)
{
    SLinkSettings saved = SLinkSettings::Get();
    auto unit = std::make_unique<Listener>();
    const int channel = 2;
    SLinkSettings::Get().terminalBasePort = static_cast<uint16_t>(unit->Port() - channel);
    FakePhysical phys;
    phys.local = false;
    CCommDataLink link(&phys);
    StreamEndpoint endpoint(&link, channel);
    ASSERT_TRUE(WaitFor([&] { return unit->AcceptNow() && link.IsBypassed(); }));
    // The unit goes away; the link stays bypassed while the stream retries.
    unit.reset();
    ASSERT_TRUE(WaitFor([&] { return !endpoint.GetTerminal()->IsConnected(); }));
    static const uint8_t data[3] = {1, 2, 3};
    int taken = 0;
    for (int i = 0; i < 500; ++i)
        taken += endpoint.SendMessage(7, data, 3) ? 1 : 0;
    EXPECT_EQ(taken, static_cast<int>(CTCPTermFE::kMaxWaitingBlocks / 2));
    EXPECT_EQ(endpoint.GetFreeQueueSlots(), 0);
    EXPECT_EQ(endpoint.sentReleased, taken);
    SLinkSettings::Get() = saved;
}

TEST(TerminalStream, ABurstIsReadOneBufferAtEachEvent)
{
    SLinkSettings saved = SLinkSettings::Get();
    Listener unit;
    const int channel = 3;
    SLinkSettings::Get().terminalBasePort = static_cast<uint16_t>(unit.Port() - channel);
    FakePhysical phys;
    phys.local = false;
    CCommDataLink link(&phys);
    struct Counting : StreamEndpoint {
        using StreamEndpoint::StreamEndpoint;
        size_t largest = 0, total = 0;
        void OnTerminalData(const std::vector<uint8_t>& bytes) override
        {
            largest = std::max(largest, bytes.size());
            total += bytes.size();
            StreamEndpoint::OnTerminalData(bytes);
        }
    } endpoint(&link, channel);
    ASSERT_TRUE(WaitFor([&] { return unit.AcceptNow() && link.IsBypassed(); }));
    // One message of 1 MB. The stream's events are held until more than one
    // buffer waits at its socket, so that its first read event finds more
    // than it may take.
    Bytes message(5 + (1 << 20), 'm');
    message[0] = 9;
    NLinkFrame::PutU32(message.data() + 1, 1u << 20);
    size_t sent = 0;
    auto sendSome = [&] {
        const int n = net::Send(unit.conn, message.data() + sent, message.size() - sent);
        if (n > 0)
            sent += size_t(n);
        return sent == message.size();
    };
    {
        plat::HeldMessages held(endpoint.GetTerminal()->GetMessageNumber());
        const net::Socket stream = endpoint.GetTerminal()->GetSocket();
        unsigned long waiting = 0;
        ASSERT_TRUE(WaitFor([&] {
            sendSome();
            return net::BytesWaiting(stream, waiting) && waiting > CTCPTermFE::kReadBuffer;
        }));
        ASSERT_EQ(endpoint.total, 0u);
    }
    // The send goes on as the stream makes room.
    ASSERT_TRUE(WaitFor([&] { return sendSome(); }));
    ASSERT_TRUE(WaitFor([&] { return endpoint.messages.size() == 1; }));
    EXPECT_EQ(endpoint.total, message.size());
    EXPECT_LE(endpoint.largest, CTCPTermFE::kReadBuffer);
    EXPECT_EQ(endpoint.messages[0].second.size(), 1u << 20);
    SLinkSettings::Get() = saved;
}

} // namespace termfe_test
