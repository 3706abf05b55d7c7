#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>
#include <vector>

#include "platform/app/Application.h"
#include "platform/net/Socket.h"
#include "platform/testing/HeldMessages.h"
#include "platform/window/Window.h"

namespace net_socket_test {

namespace net = plat::net;

namespace {

struct Event {
    unsigned msg;
    uintptr_t socket;
    unsigned event;
    int error;
};

class Sink : public plat::Window {
public:
    Sink() { CreateTopLevel(u"sockets", plat::Rect{}); }
    std::vector<Event> events;
    intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override
    {
        events.push_back({msg, w, net::EventOf(l), net::ErrorOf(l)});
        return 0;
    }
    bool Has(unsigned event, int* error = nullptr)
    {
        for (const Event& e : events)
            if (e.event == event) {
                if (error)
                    *error = e.error;
                return true;
            }
        return false;
    }
};

bool WaitFor(const std::function<bool()>& condition, int ms = 3000)
{
    auto start = std::chrono::steady_clock::now();
    while (!condition()) {
        plat::Application::ProcessPending();
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(ms))
            return condition();
        usleep(200);
    }
    return true;
}

} // namespace

TEST(NetSocket, DatagramArrivesAsReadEvent)
{
    Sink sink;
    net::Socket rx = net::CreateUdp();
    ASSERT_TRUE(net::Bind(rx, "127.0.0.1", 0));
    ASSERT_TRUE(net::AsyncSelect(rx, &sink, 2000, net::EvRead));
    net::Socket tx = net::CreateUdp();
    ASSERT_TRUE(net::SetBroadcast(tx, true));
    const char text[] = "hello";
    ASSERT_EQ(net::SendTo(tx, text, 5, "127.0.0.1", net::LocalPort(rx)), 5);
    ASSERT_TRUE(WaitFor([&] { return sink.Has(net::EvRead); }));
    EXPECT_EQ(sink.events[0].msg, 2000u);
    EXPECT_EQ(sink.events[0].socket, static_cast<uintptr_t>(rx));
    char buf[16];
    std::string from;
    EXPECT_EQ(net::RecvFrom(rx, buf, sizeof buf, &from), 5);
    EXPECT_EQ(from, "127.0.0.1");
    EXPECT_EQ(net::Recv(rx, buf, sizeof buf), -1);
    EXPECT_EQ(net::LastError(), net::ErrWouldBlock);
    net::CloseSocket(rx);
    net::CloseSocket(tx);
}

TEST(NetSocket, StreamConnectReadWriteAndClose)
{
    Sink server, client;
    net::Socket listener = net::CreateTcp();
    ASSERT_TRUE(net::Bind(listener, "127.0.0.1", 0));
    ASSERT_TRUE(net::AsyncSelect(listener, &server, 2001, net::EvAccept));
    ASSERT_TRUE(net::Listen(listener));
    net::Socket c = net::CreateTcp();
    ASSERT_TRUE(net::AsyncSelect(c, &client, 2002, net::EvAll));
    bool now = net::Connect(c, "127.0.0.1", net::LocalPort(listener));
    if (!now) {
        EXPECT_EQ(net::LastError(), net::ErrWouldBlock);
    }
    int error = -1;
    ASSERT_TRUE(WaitFor([&] { return client.Has(net::EvConnect, &error); }));
    EXPECT_EQ(error, 0);
    ASSERT_TRUE(WaitFor([&] { return client.Has(net::EvWrite) && server.Has(net::EvAccept); }));
    net::Socket s = net::Accept(listener);
    ASSERT_GE(s, 0);
    ASSERT_TRUE(net::AsyncSelect(s, &server, 2003, net::EvRead | net::EvClose));
    ASSERT_TRUE(net::SetNoDelay(c, true));
    ASSERT_EQ(net::Send(c, "abcd", 4), 4);
    ASSERT_TRUE(WaitFor([&] { return server.Has(net::EvRead); }));
    unsigned long waiting = 0;
    ASSERT_TRUE(net::BytesWaiting(s, waiting));
    EXPECT_EQ(waiting, 4u);
    char buf[8];
    EXPECT_EQ(net::Recv(s, buf, 2), 2);
    // The rest is announced again once the program has read.
    server.events.clear();
    ASSERT_TRUE(WaitFor([&] { return server.Has(net::EvRead); }));
    EXPECT_EQ(net::Recv(s, buf, 8), 2);
    net::CloseSocket(c);
    ASSERT_TRUE(WaitFor([&] { return server.Has(net::EvClose, &error); }));
    EXPECT_EQ(error, 0);
    net::CloseSocket(s);
    net::CloseSocket(listener);
}

TEST(NetSocket, RefusedConnectIsReportedAsConnectEventWithItsError)
{
    Sink sink;
    net::Socket reserved = net::CreateTcp();
    ASSERT_TRUE(net::Bind(reserved, "127.0.0.1", 0));
    net::Socket c = net::CreateTcp();
    ASSERT_TRUE(net::AsyncSelect(c, &sink, 2004, net::EvAll));
    EXPECT_FALSE(net::Connect(c, "127.0.0.1", net::LocalPort(reserved)));
    EXPECT_EQ(net::LastError(), net::ErrWouldBlock);
    int error = 0;
    ASSERT_TRUE(WaitFor([&] { return sink.Has(net::EvConnect, &error); }));
    EXPECT_EQ(error, net::ErrConnRefused);
    WaitFor([] { return false; }, 50);
    EXPECT_FALSE(sink.Has(net::EvClose));
    net::CloseSocket(c);
    net::CloseSocket(reserved);
}

// A connect posts its connect and its first write event together. The
// program closes that socket at the connect event and makes another, given
// the closed one's number: the write event still on its way was the closed
// socket's and does not reach the new one, whose own events come in their
// order (connect, then write).
TEST(NetSocket, AnEventOfAClosedSocketDoesNotReachTheSocketThatTakesItsNumber)
{
    struct Switching : Sink {
        net::Socket first = net::kInvalidSocket, second = net::kInvalidSocket;
        uint16_t port = 0;
        bool numberTaken = false; // by another descriptor before the new socket could have it
        intptr_t OnMessage(unsigned msg, uintptr_t w, intptr_t l) override
        {
            Sink::OnMessage(msg, w, l);
            if (net::EventOf(l) == net::EvConnect && second == net::kInvalidSocket && !numberTaken) {
                const net::Socket made = net::CreateTcp();
                net::CloseSocket(first);
                // The kernel gives the lowest free number, which need not be
                // the one just closed: the new socket is moved to that
                // number. A copy never takes a number in use; when another
                // descriptor took it meanwhile (a toolkit thread makes and
                // frees its own) the test is made again.
                const int moved = fcntl(made, F_DUPFD_CLOEXEC, first);
                ::close(made);
                if (moved != first) {
                    if (moved >= 0)
                        ::close(moved);
                    numberTaken = true;
                    return 0;
                }
                second = moved;
                net::AsyncSelect(second, this, 2005, net::EvAll);
                net::Connect(second, "127.0.0.1", port);
            }
            return 0;
        }
    };
    for (int attempt = 0; attempt < 20; ++attempt) {
        Switching sink;
        net::Socket listener = net::CreateTcp();
        ASSERT_TRUE(net::Bind(listener, "127.0.0.1", 0));
        ASSERT_TRUE(net::Listen(listener));
        sink.port = net::LocalPort(listener);
        sink.first = net::CreateTcp();
        ASSERT_TRUE(net::AsyncSelect(sink.first, &sink, 2005, net::EvAll));
        net::Connect(sink.first, "127.0.0.1", sink.port);
        // The last event the new socket has: its first write.
        const bool ended = WaitFor([&] {
            return sink.numberTaken || (sink.events.size() >= 2 && sink.events.back().event == net::EvWrite);
        });
        if (sink.second >= 0)
            net::CloseSocket(sink.second);
        net::CloseSocket(listener);
        if (sink.numberTaken)
            continue;
        ASSERT_TRUE(ended);
        std::vector<unsigned> kinds;
        for (const Event& e : sink.events)
            kinds.push_back(e.event);
        EXPECT_EQ(kinds, (std::vector<unsigned>{net::EvConnect, net::EvConnect, net::EvWrite}));
        for (const Event& e : sink.events) {
            EXPECT_EQ(e.socket, static_cast<uintptr_t>(sink.first));
            EXPECT_EQ(e.error, 0);
        }
        return;
    }
    GTEST_SKIP() << "another descriptor of the process took the closed socket's number first, every time";
}

// Events posted before the notifications of a socket were turned off are not
// delivered; those posted before it was selected again (open all the while)
// are.
TEST(NetSocket, EventsOnTheirWayGoWithTheSelectionTheyWerePostedFor)
{
    for (const bool off : {true, false}) {
        SCOPED_TRACE(off ? "turned off" : "selected again");
        Sink sink;
        net::Socket rx = net::CreateUdp();
        ASSERT_TRUE(net::Bind(rx, "127.0.0.1", 0));
        ASSERT_TRUE(net::AsyncSelect(rx, &sink, 2006, net::EvRead));
        net::Socket tx = net::CreateUdp();
        // The read event is found and posted; the loop does not come to it
        // until the selection has changed.
        std::optional<plat::HeldMessages> held(std::in_place, 2006u);
        ASSERT_EQ(net::SendTo(tx, "x", 1, "127.0.0.1", net::LocalPort(rx)), 1);
        ASSERT_TRUE(WaitFor([&] { return held->Count() == 1; }));
        if (off)
            ASSERT_TRUE(net::AsyncSelect(rx, nullptr, 0, 0));
        else
            ASSERT_TRUE(net::AsyncSelect(rx, &sink, 2006, net::EvRead));
        held.reset();
        if (!off) { // the held event and the new selection's own
            ASSERT_TRUE(WaitFor([&] { return sink.events.size() >= 2; }));
        }
        // Whatever was on its way to the sink comes before a message posted
        // after it.
        ASSERT_TRUE(sink.Post(2099));
        ASSERT_TRUE(WaitFor([&] { return !sink.events.empty() && sink.events.back().msg == 2099; }));
        EXPECT_EQ(sink.events.size() - 1, off ? 0u : 2u);
        net::CloseSocket(rx);
        net::CloseSocket(tx);
    }
}

TEST(NetSocket, ParsesDottedAddresses)
{
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"127.0.0.1", true}, {"255.255.255.255", true}, {"0.0.0.0", true}, {"1.2.3", false},
                 {"1.2.3.4.5", false}, {"256.0.0.1", false}, {"a.b.c.d", false}, {"", false},
                 {"1..2.3", false}, {"0001.2.3.4", false}, {" 1.2.3.4", false}};
    for (const auto& c : cases) {
        uint8_t b[4];
        EXPECT_EQ(net::ParseIPv4(c.text, b), c.ok) << c.text;
    }
    uint8_t b[4];
    ASSERT_TRUE(net::ParseIPv4("10.20.30.40", b));
    EXPECT_EQ(b[0], 10);
    EXPECT_EQ(b[3], 40);
}

TEST(NetSocket, NeighbourRemovalLeavesAddressesWithoutEntriesAlone)
{
    for (const char* address : {"127.0.0.1", "0.0.0.0", "255.255.255.255", "224.0.0.1", "bad"})
        EXPECT_EQ(net::RemoveNeighbourEntry(address), EINVAL) << address;
}

} // namespace net_socket_test
