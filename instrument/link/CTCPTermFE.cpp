#include "instrument/link/CTCPTermFE.h"

#include <algorithm>

#include "foundation/CUserMessage.h"
#include "platform/net/Socket.h"
#include "platform/window/Window.h"

namespace net = plat::net;

namespace {

using SocketOp = CUserMessage::SocketOp;

class TermWindow : public plat::Window {
public:
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        if (CTCPTermFE::TermWndProc(msg, wParam, lParam))
            return 0;
        return plat::Window::OnMessage(msg, wParam, lParam);
    }
};

TermWindow* g_termWindow = nullptr;
CTCPTermFE* g_frontEnds = nullptr;

plat::Window* TermHiddenWindow()
{
    if (!g_termWindow) {
        g_termWindow = new TermWindow; // kept for the rest of the run
        g_termWindow->CreateTopLevel(u"TCP Term Window", plat::Rect{});
    }
    return g_termWindow;
}

void Report(int code, int op) { CUserMessage().ReportSocketError(code, op); }

} // namespace

CTCPTermFE::CTCPTermFE(const CStr& host, uint16_t port, int repeatIntervalMs)
    : m_host(host), m_port(port), m_repeatInterval(repeatIntervalMs)
{
    TermHiddenWindow();
    // The first number of the 20 that no live front end uses; past them all
    // share the next one.
    unsigned number = kFirstMessage;
    for (; number < kFirstMessage + kMessages; ++number) {
        bool taken = false;
        for (CTCPTermFE* f = g_frontEnds; f; f = f->m_next)
            taken = taken || f->m_messageNumber == number;
        if (!taken)
            break;
    }
    m_messageNumber = number;
    m_next = g_frontEnds;
    g_frontEnds = this;
    m_timer.SetHandler(this);
    m_retryHandler.owner = this;
    m_retryTimer.SetHandler(&m_retryHandler);
}

CTCPTermFE::~CTCPTermFE()
{
    Close();
    m_observers.clear();
    m_timer.Stop();
    m_retryTimer.Stop();
    for (CTCPTermFE** p = &g_frontEnds; *p; p = &(*p)->m_next)
        if (*p == this) {
            *p = m_next;
            break;
        }
}

void CTCPTermFE::AddObserver(CObserver* observer)
{
    if (!observer || std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
        return;
    m_observers.push_back(observer);
    if (m_socket != net::kInvalidSocket)
        observer->OnTerminalConnected();
}

void CTCPTermFE::RemoveObserver(CObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void CTCPTermFE::TellMessage(const CStr& text)
{
    auto observers = m_observers;
    for (auto* o : observers)
        o->OnTerminalMessage(text);
}

void CTCPTermFE::Open()
{
    m_retryTimer.Stop();
    if (m_socket != net::kInvalidSocket) {
        m_connected = false;
        if (!net::AsyncSelect(m_socket, nullptr, 0, 0))
            Report(net::LastError(), SocketOp::OpAsyncSelect);
        if (!net::CloseSocket(m_socket))
            Report(net::LastError(), SocketOp::OpCloseSocket);
        m_socket = net::kInvalidSocket;
    }
    m_socket = net::CreateTcp();
    if (m_socket == net::kInvalidSocket) {
        Report(net::LastError(), SocketOp::OpSocket);
        auto observers = m_observers;
        for (auto* o : observers)
            o->OnSocketFailed(nullptr);
        return;
    }
    if (!net::AsyncSelect(m_socket, TermHiddenWindow(), m_messageNumber,
                          net::EvRead | net::EvWrite | net::EvConnect | net::EvClose)) {
        int code = net::LastError();
        Report(code, SocketOp::OpAsyncSelect);
        TellMessage(SocketErrorText(code));
        return;
    }
    if (!net::Connect(m_socket, m_host.ToUtf8(), m_port))
        Report(net::LastError(), SocketOp::OpConnect);
    m_timer.Start(1000);
}

void CTCPTermFE::Close()
{
    m_connected = false;
    if (m_socket == net::kInvalidSocket)
        return;
    if (!net::AsyncSelect(m_socket, nullptr, 0, 0))
        Report(net::LastError(), SocketOp::OpAsyncSelect);
    if (!net::CloseSocket(m_socket))
        Report(net::LastError(), SocketOp::OpCloseSocket);
    m_socket = net::kInvalidSocket;
    auto observers = m_observers;
    for (auto* o : observers)
        o->OnTerminalClosed();
}

void CTCPTermFE::RetryLater()
{
    // A refused attempt waits before the next one, longer each time.
    m_retryTimer.Start(m_retryMs);
    m_retryMs = std::min(m_retryMs * 2, kMaxRetryMs);
}

bool CTCPTermFE::TermWndProc(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    for (CTCPTermFE* f = g_frontEnds; f; f = f->m_next)
        if (f->m_messageNumber == msg) {
            f->OnSocketEvent(wParam, lParam);
            return true;
        }
    return false;
}

void CTCPTermFE::OnSocketEvent(uintptr_t socket, intptr_t lParam)
{
    if (m_socket == net::kInvalidSocket || socket != static_cast<uintptr_t>(m_socket))
        return; // an event of a socket closed since
    switch (net::EventOf(lParam)) {
    case net::EvRead:
        Receive();
        break;
    case net::EvWrite:
        SendWaiting();
        break;
    case net::EvConnect:
        if (net::ErrorOf(lParam) != 0) {
            Close();
            RetryLater();
            break;
        }
        if (!net::SetNoDelay(m_socket, true))
            Report(net::LastError(), SocketOp::OpSetSockOpt);
        m_connected = true;
        m_retryMs = kFirstRetryMs;
        {
            auto observers = m_observers;
            for (auto* o : observers)
                o->OnTerminalConnected();
        }
        SendWaiting();
        break;
    case net::EvClose:
        Close();
        Open();
        break;
    default:
        break;
    }
}

void CTCPTermFE::OnTimeOut()
{
    SendWaiting();
    Receive();
}

void CTCPTermFE::Broken(int code)
{
    TellMessage(SocketErrorText(code));
    Close();
    Open();
}

void CTCPTermFE::Receive()
{
    if (!m_connected || m_socket == net::kInvalidSocket)
        return;
    unsigned long waiting = 0;
    if (!net::BytesWaiting(m_socket, waiting))
        Report(net::LastError(), SocketOp::OpIoctlSocket);
    if (waiting == 0) {
        char probe;
        if (net::Recv(m_socket, &probe, 0) < 0 && net::LastError() != net::ErrWouldBlock)
            Broken(net::LastError());
        return;
    }
    // One buffer per read event: bytes beyond it bring another event, so a
    // peer that never stops sending cannot hold the program here.
    std::vector<uint8_t> bytes(std::min<size_t>(waiting, kReadBuffer));
    int n = net::Recv(m_socket, bytes.data(), bytes.size());
    if (n <= 0) {
        int code = n == 0 ? net::ErrConnReset : net::LastError();
        if (n < 0)
            Report(code, SocketOp::OpRecv);
        if (code != net::ErrWouldBlock)
            Broken(code);
        return;
    }
    bytes.resize(static_cast<size_t>(n));
    {
        auto observers = m_observers;
        for (auto* o : observers)
            o->OnTerminalData(bytes);
    }
}

bool CTCPTermFE::Send(const uint8_t* data, size_t length)
{
    // While the stream is down blocks wait; beyond the limit they are refused.
    if (m_sendList.size() >= kMaxWaitingBlocks)
        return false;
    m_sendList.emplace_back(data, data + length);
    SendWaiting();
    return true;
}

bool CTCPTermFE::Send(const std::vector<uint8_t>& block) { return Send(block.data(), block.size()); }

void CTCPTermFE::SendWaiting()
{
    if (!m_connected || m_socket == net::kInvalidSocket) {
        if (!m_sendList.empty() && !m_timer.IsRunning())
            m_timer.Start(100);
        return;
    }
    while (!m_sendList.empty()) {
        std::vector<uint8_t>& block = m_sendList.front();
        if (block.empty()) {
            m_sendList.pop_front();
            continue;
        }
        int n = net::Send(m_socket, block.data(), block.size(), true);
        if (n < 0) {
            int code = net::LastError();
            Report(code, SocketOp::OpSend);
            if (code != net::ErrWouldBlock)
                Broken(code);
            break;
        }
        if (static_cast<size_t>(n) == block.size())
            m_sendList.pop_front();
        else
            block.erase(block.begin(), block.begin() + n);
    }
    if (!m_sendList.empty() && !m_timer.IsRunning()) {
        m_timer.Start(100);
        return;
    }
    if (m_repeatInterval != 0)
        m_timer.Start(m_repeatInterval);
}
