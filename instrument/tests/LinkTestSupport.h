#pragma once
// Test support of the instrument link: a fake clock for the one-shot timers,
// an in-memory physical layer, and a fake unit that speaks the frame and
// window protocol over a loopback TCP socket.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

#include "foundation/CTimeOneShot.h"
#include "instrument/link/CCommPhysical.h"
#include "instrument/link/LinkFrame.h"
#include "platform/app/Application.h"
#include "platform/net/Socket.h"
#include "platform/os/Clock.h"
#include "platform/window/Window.h"

using Bytes = std::vector<uint8_t>;

inline Bytes B(std::initializer_list<int> v)
{
    Bytes b;
    for (int x : v)
        b.push_back(static_cast<uint8_t>(x));
    return b;
}

// The tick count under the tests' control; the one-shot timers fire when it
// is advanced.
class FakeClock {
public:
    FakeClock()
    {
        plat::SetTickSourceForTesting([this] { return m_now; });
    }
    ~FakeClock() { plat::SetTickSourceForTesting(nullptr); }
    void Advance(uint64_t ms)
    {
        // In steps of the 100 ms tick, so that timers started by expiring
        // timers fire in order.
        for (uint64_t done = 0; done < ms;) {
            uint64_t step = std::min<uint64_t>(100, ms - done);
            m_now += step;
            done += step;
            PumpOneShotTimers();
        }
    }

private:
    uint64_t m_now = 1000000;
};

// Serves the message loop until the condition holds or the time is up.
inline bool WaitFor(const std::function<bool()>& condition, int ms = 3000)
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

// An in-memory physical layer: records every frame handed to it.
class FakePhysical : public CCommPhysical {
public:
    bool reliable = true;
    bool local = true;
    bool packingOff = false;
    int resetStarted = 0;
    std::vector<Bytes> sent;
    std::string name = "127.0.0.1";

    bool IsReliable() override { return reliable; }
    bool IsLocal() override { return local; }
    bool NoPayloadPacking() override { return packingOff; }
    void OnResetStarted() override { ++resetStarted; }
    void GetName(CStr& n) override { n = CStr(name); }
    void SendFrame(const uint8_t* p1, size_t l1, const uint8_t* p2, size_t l2, const uint8_t* p3,
                   size_t l3) override
    {
        Bytes f;
        if (p1) f.insert(f.end(), p1, p1 + l1);
        if (p2) f.insert(f.end(), p2, p2 + l2);
        if (p3) f.insert(f.end(), p3, p3 + l3);
        sent.push_back(f);
    }
    void CancelSend() override {}
    // The far end's frame arrives.
    void Deliver(const Bytes& frame)
    {
        uint8_t* buffer = AcquireRxBuffer();
        if (!buffer)
            return;
        size_t n = std::min(frame.size(), NLinkFrame::kRxBufferSize);
        if (n)
            std::memcpy(buffer, frame.data(), n);
        CommitRxBuffer(n);
    }
    // Reports the frame handed over last as sent.
    void Complete() { NotifySendComplete(); }
    // Completes every frame until nothing new is handed over.
    void CompleteAll(int limit = 100000)
    {
        for (int i = 0; i < limit; ++i) {
            size_t before = sent.size();
            Complete();
            if (sent.size() == before)
                break;
        }
    }
    static uint16_t Control(const Bytes& f) { return NLinkFrame::GetU16(f.data() + 2); }
    static Bytes Body(const Bytes& f) { return Bytes(f.begin() + 4, f.end()); }
};

// A link frame: CRC (when asked), control word, body.
inline Bytes MakeFrame(uint16_t control, const Bytes& body, bool withCrc = false)
{
    Bytes f(4 + body.size());
    NLinkFrame::PutU16(f.data() + 2, control);
    std::copy(body.begin(), body.end(), f.begin() + 4);
    if (withCrc)
        NLinkFrame::PutU16(f.data(), UpdateCrc16(f.data() + 2, f.size() - 2, 0));
    return f;
}

// A unit on loopback: a TCP listener for the link, a UDP socket for the
// announcement; it answers reset requests and reassembles the messages of
// every channel.
class FakeUnit : public plat::Window {
public:
    static constexpr unsigned kMsgListen = 3001, kMsgConn = 3002, kMsgUdp = 3003;

    struct Message {
        int channel;
        uint8_t id;
        Bytes data;
    };

    bool answerReset = true;
    bool keepMessages = true;
    // Whether the raw bytes and the link frames are kept; off, they are only
    // counted (a benchmark's unit must not spend its time storing them).
    bool keepBytes = true;
    uint64_t rawBytes = 0;
    uint64_t frameCount = 0;
    std::vector<Bytes> frames;      // link frames received
    std::vector<Bytes> announcements;
    std::vector<Message> messages;
    uint64_t messageBytes = 0;
    int accepted = 0;
    int closedByPeer = 0;
    Bytes rawReceived;

    FakeUnit()
    {
        CreateTopLevel(u"fake unit", plat::Rect{});
        namespace net = plat::net;
        m_listener = net::CreateTcp();
        net::SetReuseAddress(m_listener, true);
        net::Bind(m_listener, "127.0.0.1", 0);
        net::AsyncSelect(m_listener, this, kMsgListen, net::EvAccept);
        net::Listen(m_listener, 4);
        m_udp = net::CreateUdp();
        net::Bind(m_udp, "127.0.0.1", 0);
        net::AsyncSelect(m_udp, this, kMsgUdp, net::EvRead);
    }
    ~FakeUnit() override
    {
        namespace net = plat::net;
        if (m_conn >= 0)
            net::CloseSocket(m_conn);
        net::CloseSocket(m_listener);
        net::CloseSocket(m_udp);
    }
    uint16_t Port() const { return plat::net::LocalPort(m_listener); }
    uint16_t AnnouncePort() const { return plat::net::LocalPort(m_udp); }
    bool Connected() const { return m_conn >= 0; }

    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        namespace net = plat::net;
        if (msg == kMsgListen) {
            net::Socket s = net::Accept(m_listener);
            if (s >= 0) {
                if (m_conn >= 0)
                    net::CloseSocket(m_conn);
                m_conn = s;
                m_rx.clear();
                m_out.clear();
                m_nextSeq = 0;
                m_expected = 0;
                net::AsyncSelect(m_conn, this, kMsgConn, net::EvRead | net::EvWrite | net::EvClose);
                ++accepted;
            }
        } else if (msg == kMsgUdp) {
            uint8_t buf[256];
            int n = net::RecvFrom(m_udp, buf, sizeof buf);
            if (n > 0)
                announcements.emplace_back(buf, buf + n);
        } else if (msg == kMsgConn && static_cast<int>(wParam) == m_conn) {
            unsigned ev = net::EventOf(lParam);
            if (ev == net::EvRead)
                Read();
            else if (ev == net::EvWrite)
                Flush();
            else if (ev == net::EvClose) {
                Read();
                net::CloseSocket(m_conn);
                m_conn = -1;
                ++closedByPeer;
            }
        }
        return 0;
    }

    void SendRaw(const Bytes& bytes)
    {
        m_out.insert(m_out.end(), bytes.begin(), bytes.end());
        Flush();
    }
    void SendLinkFrame(const Bytes& linkFrame)
    {
        Bytes tcp(2);
        NLinkFrame::PutU16(tcp.data(), static_cast<uint16_t>(linkFrame.size() + 2));
        tcp.insert(tcp.end(), linkFrame.begin(), linkFrame.end());
        SendRaw(tcp);
    }
    void SendData(int channel, const Bytes& body)
    {
        unsigned ack = m_expected ? m_expected - 1 : 30;
        SendLinkFrame(MakeFrame(NLinkFrame::MakeControl(channel, m_nextSeq, ack), body));
        m_nextSeq = (m_nextSeq + 1) % 31;
    }
    // Cuts a message into frame bodies as the program's transport does.
    void SendMessage(int channel, uint8_t id, const Bytes& data)
    {
        size_t sent = 0;
        bool first = true;
        do {
            Bytes body;
            if (first) {
                body.push_back(id);
                if (data.size() > 1024) {
                    uint8_t s[4];
                    NLinkFrame::PutU32(s, static_cast<uint32_t>(data.size()));
                    body.insert(body.end(), s, s + 4);
                }
            }
            size_t chunk = std::min<size_t>(1024, data.size() - sent);
            body.insert(body.end(), data.begin() + sent, data.begin() + sent + chunk);
            sent += chunk;
            first = false;
            SendData(channel, body);
        } while (sent < data.size());
    }
    void Drop()
    {
        if (m_conn >= 0)
            plat::net::CloseSocket(m_conn);
        m_conn = -1;
    }

private:
    struct Reassembly {
        bool receiving = false;
        uint8_t id = 0;
        uint32_t size = 0;
        uint32_t got = 0;
        Bytes data;
    };

    void Read()
    {
        uint8_t buf[65536];
        for (;;) {
            int n = plat::net::Recv(m_conn, buf, sizeof buf);
            if (n <= 0)
                break;
            rawBytes += uint64_t(n);
            if (keepBytes)
                rawReceived.insert(rawReceived.end(), buf, buf + n);
            m_rx.insert(m_rx.end(), buf, buf + n);
        }
        size_t at = 0;
        while (m_rx.size() - at >= 2) {
            uint16_t len = NLinkFrame::GetU16(m_rx.data() + at);
            if (len < 2 || m_rx.size() - at < len)
                break;
            OnLinkFrame(m_rx.data() + at + 2, len - 2u);
            at += len;
        }
        m_rx.erase(m_rx.begin(), m_rx.begin() + at);
    }
    void Flush()
    {
        while (!m_out.empty() && m_conn >= 0) {
            int n = plat::net::Send(m_conn, m_out.data(), m_out.size());
            if (n <= 0)
                break;
            m_out.erase(m_out.begin(), m_out.begin() + n);
        }
    }
    void OnLinkFrame(const uint8_t* frame, size_t length)
    {
        ++frameCount;
        if (keepBytes)
            frames.emplace_back(frame, frame + length);
        if (length < 4)
            return;
        uint16_t cw = NLinkFrame::GetU16(frame + 2);
        // Every control frame with acknowledgement 0 asks for a reset.
        if (NLinkFrame::SequenceOf(cw) == 31 && NLinkFrame::AckOf(cw) == 0 && answerReset) {
            m_nextSeq = 0;
            m_expected = 0;
            m_channels.clear();
            SendLinkFrame(MakeFrame(NLinkFrame::kResetAnswer, {}));
            return;
        }
        unsigned seq = NLinkFrame::SequenceOf(cw);
        if (seq == 31 || length == 4)
            return;
        m_expected = (seq + 1) % 31;
        Reassembly& r = m_channels[NLinkFrame::ChannelOf(cw)];
        const uint8_t* p = frame + 4;
        size_t n = length - 4;
        if (!r.receiving) {
            r.id = p[0];
            ++p;
            --n;
            r.size = static_cast<uint32_t>(n);
            if (n > 1024) {
                r.size = NLinkFrame::GetU32(p);
                p += 4;
                n -= 4;
            }
            r.got = 0;
            r.data.clear();
            r.receiving = true;
        }
        if (keepMessages)
            r.data.insert(r.data.end(), p, p + n);
        r.got += static_cast<uint32_t>(n);
        messageBytes += n;
        if (r.got >= r.size) {
            r.receiving = false;
            messages.push_back({static_cast<int>(NLinkFrame::ChannelOf(cw)), r.id, std::move(r.data)});
            r.data.clear();
        }
    }

    plat::net::Socket m_listener = -1;
    plat::net::Socket m_udp = -1;
    plat::net::Socket m_conn = -1;
    Bytes m_rx;
    Bytes m_out;
    unsigned m_nextSeq = 0;
    unsigned m_expected = 0;
    std::map<unsigned, Reassembly> m_channels;
};
