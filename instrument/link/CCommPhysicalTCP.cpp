/*
 * Drives the connection to the unit as a state machine fed by one timer and by socket events that
 * arrive as window messages. Announce sends the datagram and starts the timer, a tick in OnTimeOut
 * leads to Connect, and the connect event opens the way for frames. From then on read and write
 * events move data through ReceiveFrames and SendPending, with a four-second tick as a second
 * trigger. Failures pass through Restart, which closes and announces anew. The endpoints share a
 * hidden window, one UDP socket and a linked list without any locking, so they rely on being used
 * from one thread.
 */
#include "instrument/link/CCommPhysicalTCP.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/CUserMessage.h"
#include "foundation/Format.h"
#include "instrument/link/LinkSettings.h"
#include "platform/net/Socket.h"
#include "platform/window/Window.h"

namespace net = plat::net;

namespace {

using SocketOp = CUserMessage::SocketOp;

// Text numbers: CStr turns each into a format string whose placeholders are filled with %, so the
// arguments at the call must match the text in number and order.
constexpr int kTextNoNeighbourRights = 29800;
constexpr int kTextNeighbourFailed = 29801;
constexpr int kTextBadFrameLength = 29802;

// The hidden window that receives the socket events of every endpoint.
class CommSocketWindow : public plat::Window {
public:
    intptr_t OnMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override
    {
        // A message left over from a destroyed endpoint finds no owner in the list and falls
        // through to the default handling.
        if (CCommPhysicalTCP::CommSocketWndProc(msg, wParam, lParam))
            return 0;
        return plat::Window::OnMessage(msg, wParam, lParam);
    }
};

CommSocketWindow* g_window = nullptr;
// Linked through m_next. The list does not own its entries: the constructor links an endpoint in
// and the destructor takes it out.
CCommPhysicalTCP* g_endpoints = nullptr; // newest first
int g_liveCount = 0;
// Shared by the endpoints and opened by the first Announce that finds it invalid. A connect or the
// destruction of an endpoint closes it, so its being open must not be taken for granted.
net::Socket g_udp = net::kInvalidSocket;

plat::Window* HiddenWindow()
{
    if (!g_window) {
        g_window = new CommSocketWindow; // kept for the rest of the run
        g_window->CreateTopLevel(u"TCP Window", plat::Rect{});
    }
    return g_window;
}

// Pads with zeros and cuts at four characters: "A1" becomes A, 1, 0, 0, while "ABCDE" becomes ABCD
// with no terminator. A tag must therefore be copied by size and not read as a C string.
void CopyTag(char (&tag)[4], const CStr& text)
{
    std::memset(tag, 0, sizeof tag);
    const char* narrow = text.GetNarrow();
    for (int i = 0; i < 4 && narrow && narrow[i]; ++i)
        tag[i] = narrow[i];
}

// Keeps at most 31 characters; the cleared last byte remains as the terminator.
void CopyText(char (&field)[32], const CStr& text)
{
    std::memset(field, 0, sizeof field);
    const char* narrow = text.GetNarrow();
    if (narrow)
        std::strncpy(field, narrow, sizeof field - 1);
}

void CloseUdpSocket()
{
    if (g_udp == net::kInvalidSocket)
        return;
    // The handle is forgotten only after a successful close, so after a failure the next call
    // tries again.
    if (net::CloseSocket(g_udp))
        g_udp = net::kInvalidSocket;
    else
        CUserMessage().ReportSocketError(net::LastError(), SocketOp::OpCloseSocket);
}

} // namespace

CCommPhysicalTCP::CCommPhysicalTCP(CCommPhysicalTCPNotify* notify) : m_notify(notify)
{
    // Called once for each endpoint and matched by the Cleanup in the destructor.
    if (!net::Startup())
        CUserMessage().ReportSocketError(net::LastError(), 12);
    HiddenWindow();
    ++g_liveCount;
    // The first number from 1125 up that no live endpoint uses, so that
    // endpoints destroyed out of order never leave two with one number.
    unsigned number = kFirstMessage;
    // The list is not sorted by number, so each collision starts the scan again from its head.
    // With 1125 and 1127 in use, the first pass moves on to 1126, the second finds no match, and
    // 1126 is taken.
    for (bool taken = true; taken; ) {
        taken = false;
        for (CCommPhysicalTCP* e = g_endpoints; e; e = e->m_next)
            if (e->m_messageNumber == number) {
                taken = true;
                ++number;
                break;
            }
    }
    m_messageNumber = number;
    m_next = g_endpoints;
    g_endpoints = this;
    m_timer.SetHandler(this);
}

// Close leaves the timer running, so it is stopped separately; otherwise a tick could reach a
// destroyed handler. The sockets are closed before Cleanup because they need the network library.
CCommPhysicalTCP::~CCommPhysicalTCP()
{
    m_notify = nullptr; // the owner is going away or has let go
    Close();
    m_timer.Stop();
    --g_liveCount;
    for (CCommPhysicalTCP** p = &g_endpoints; *p; p = &(*p)->m_next)
        if (*p == this) {
            *p = m_next;
            break;
        }
    // Other endpoints may still be announcing through this socket; their next Announce opens a new
    // one.
    CloseUdpSocket();
    if (!net::Cleanup())
        CUserMessage().ReportSocketError(net::LastError(), 14);
}

void CCommPhysicalTCP::ReportSocketError(int code, int operation)
{
    CUserMessage().ReportSocketError(code, operation);
}

// Only stores the values. They take effect with the next Announce and the connect that follows it;
// an open connection is left as it is.
void CCommPhysicalTCP::Configure(const CStr& model, const CStr& serial, const CStr& address, int port,
                                 const CStr& localAddress)
{
    CopyTag(m_modelTag, model);
    CopyTag(m_serialTag, serial);
    CopyText(m_address, address);
    m_port = port;
    CopyText(m_localAddress, localAddress);
}

void CCommPhysicalTCP::Announce()
{
    const SLinkSettings& settings = SLinkSettings::Get();
    // Datagram layout: bytes 0 to 3 model tag, 4 to 7 serial tag, 8 to 11 the unit's IPv4 address.
    std::memcpy(m_datagram, m_modelTag, 4);
    std::memcpy(m_datagram + 4, m_serialTag, 4);
    uint8_t address[4] = {};
    bool valid = net::ParseIPv4(m_address, address);
    std::memcpy(m_datagram + 8, address, 4);
    // The OR of the four bytes is zero only when all of them are zero. This path starts no timer,
    // so it does not retry by itself.
    if (!valid || (address[0] | address[1] | address[2] | address[3]) == 0) {
        if (m_notify)
            m_notify->OnFailed(this, 4);
        return;
    }
    if (g_udp == net::kInvalidSocket) {
        net::Socket s = net::CreateUdp();
        if (s == net::kInvalidSocket) {
            if (m_notify)
                m_notify->OnFailed(this, 0);
            return;
        }
        g_udp = s; // recorded even when its set-up fails below
        if (!net::SetBroadcast(s, true)) {
            ReportSocketError(net::LastError(), SocketOp::OpSetSockOpt);
            if (m_notify)
                m_notify->OnFailed(this, 0);
            return;
        }
        if (!net::Bind(s, m_localAddress, settings.announceLocalPort)) {
            ReportSocketError(net::LastError(), SocketOp::OpBind);
            if (m_notify)
                m_notify->OnFailed(this, 0);
            return;
        }
    }
    if (net::SendTo(g_udp, m_datagram, sizeof m_datagram, settings.announceAddress, settings.announcePort) ==
        static_cast<int>(sizeof m_datagram)) {
        m_eState = StateAnnounced;
        m_announceErrors = 0;
    } else {
        ReportSocketError(net::LastError(), SocketOp::OpSendTo);
        ++m_announceErrors;
        m_eState = StateAnnounceFailed;
    }
    // Failures one to four go on to the timer, whose tick announces again. The fifth in a row
    // clears the count and reports code 0 without starting the timer. One successful send also
    // clears the count.
    if (m_eState == StateAnnounceFailed && m_announceErrors >= kMaxAnnounceErrors) {
        m_eState = StateConnecting;
        m_announceErrors = 0;
        if (m_notify)
            m_notify->OnFailed(this, 0);
        return;
    }
    // Success and retry share this wait; m_eState decides whether the tick connects or announces
    // again. No reply to the datagram is read here, so the tick alone leads on to Connect.
    m_timer.Start(kAnnounceWaitMs);
}

void CCommPhysicalTCP::RemoveNeighbourEntry()
{
    // Only the unit's own entry, and only where the program may change the
    // table; the rest of the host's table is never touched.
    int result = net::RemoveNeighbourEntry(m_address);
    // Nothing removed because there was nothing to remove counts as success.
    if (result == 0 || result == ENXIO || result == EINVAL)
        return;
    if (result == EPERM || result == EACCES) {
        // This runs before each connect made by the timer, so the missing right is logged once per
        // endpoint and not on every attempt. The connect goes ahead whatever the result.
        if (!m_neighbourRightsLogged)
            CUserMessage().Log(CStr(wformat(CStr(kTextNoNeighbourRights)) % m_address));
        m_neighbourRightsLogged = true;
        return;
    }
    CUserMessage().Log(CStr(wformat(CStr(kTextNeighbourFailed)) % m_address % SystemErrorText(result)));
}

void CCommPhysicalTCP::Connect(int port, const char* address)
{
    // Compares pointers, not text: OnTimeOut passes m_address itself, and clearing the field first
    // would wipe the very address to be copied.
    if (address != m_address) {
        std::memset(m_address, 0, sizeof m_address);
        if (address)
            std::strncpy(m_address, address, sizeof m_address - 1);
    }
    m_socket = net::CreateTcp();
    if (m_socket == net::kInvalidSocket) {
        ReportSocketError(net::LastError(), SocketOp::OpSocket);
        if (m_notify)
            m_notify->OnFailed(this, 0);
        return;
    }
    // Events are requested before the connect starts so that its completion cannot be missed. The
    // message number is what later leads the event back to this endpoint.
    if (!net::AsyncSelect(m_socket, HiddenWindow(), m_messageNumber,
                          net::EvRead | net::EvWrite | net::EvConnect | net::EvClose))
        ReportSocketError(net::LastError(), SocketOp::OpAsyncSelect);
    if (!net::Connect(m_socket, m_address, static_cast<uint16_t>(port)))
        ReportSocketError(net::LastError(), SocketOp::OpConnect);
    m_eState = StateConnecting;
    // If no connect event arrives within ten seconds, the tick finds StateConnecting and restarts.
    m_timer.Start(kConnectWaitMs);
}

// May be called in any state and repeatedly: without a socket it only resets the fields and tells
// nobody. The timer is left alone, so callers stop it or let Announce set it anew.
void CCommPhysicalTCP::Close()
{
    CancelSend();
    bool hadSocket = m_socket != net::kInvalidSocket;
    if (hadSocket) {
        if (!net::AsyncSelect(m_socket, nullptr, 0, 0))
            ReportSocketError(net::LastError(), SocketOp::OpAsyncSelect);
        if (!net::CloseSocket(m_socket))
            ReportSocketError(net::LastError(), SocketOp::OpCloseSocket);
        m_socket = net::kInvalidSocket;
    }
    // A frame half received on this connection never continues on the next.
    if (m_rxCount >= 2 && m_rxWrite)
        AbandonRxBuffer();
    m_rxCount = 0;
    m_rxLength = 0;
    m_rxWrite = nullptr;
    // The socket and the state are already reset when the callbacks below run, so they see a
    // closed endpoint.
    m_eState = StateClosed;
    if (!hadSocket)
        return;
    if (m_notify)
        m_notify->OnClosed(this);
    if (CCommPhysicalEvH* handler = GetEventHandler())
        handler->OnClosed();
}

void CCommPhysicalTCP::Restart()
{
    m_uiStart = 0;
    m_uiSize = 0;
    Close();
    Announce();
}

void CCommPhysicalTCP::OnTimeOut()
{
    // With an owner attached, a pending error is handed over and the timer is not started again
    // here; without one the state machine carries on.
    if (GetLastError() != 0 && m_notify) {
        m_notify->OnFailed(this, 0);
        return;
    }
    switch (m_eState) {
    case StateAnnounced:
        RemoveNeighbourEntry();
        Connect(m_port, m_address);
        break;
    case StateConnecting:
    case StateResetting:
        Restart();
        break;
    case StateConnected:
        ReceiveFrames();
        ResumeSend();
        // Either call above may have restarted the link, and Announce has then set its own wait.
        // Starting the service interval regardless would replace it.
        if (m_eState == StateConnected)
            m_timer.Start(kServiceMs);
        break;
    case StateAnnounceFailed:
        Announce();
        break;
    default:
        break;
    }
}

bool CCommPhysicalTCP::CommSocketWndProc(unsigned msg, uintptr_t wParam, intptr_t lParam)
{
    for (CCommPhysicalTCP* e = g_endpoints; e; e = e->m_next)
        if (e->m_messageNumber == msg) {
            e->OnSocketEvent(wParam, lParam);
            return true;
        }
    return false;
}

void CCommPhysicalTCP::OnSocketEvent(uintptr_t socket, intptr_t lParam)
{
    // An event of a socket that was closed since it was posted.
    if (m_socket == net::kInvalidSocket || socket != static_cast<uintptr_t>(m_socket))
        return;
    SetError(net::ErrorOf(lParam));
    switch (net::EventOf(lParam)) {
    case net::EvRead:
        ReceiveFrames();
        break;
    case net::EvWrite:
        ResumeSend();
        break;
    case net::EvConnect:
        // A connect event counts only while one is awaited.
        if (m_eState != StateConnecting)
            break;
        m_timer.Stop();
        CloseUdpSocket();
        // Set before the callbacks, because SendFrame drops frames in any other state and a
        // handler may want to send at once.
        m_eState = StateConnected;
        m_timer.Start(kServiceMs);
        // Turns off Nagle's algorithm, so small frames are not held back to be merged. A failure
        // is reported but the connection is kept.
        if (!net::SetNoDelay(m_socket, true))
            ReportSocketError(net::LastError(), SocketOp::OpSetSockOpt);
        if (m_notify)
            m_notify->OnConnected(this);
        if (CCommPhysicalEvH* handler = GetEventHandler())
            handler->OnConnected();
        break;
    case net::EvClose:
        // While resetting, the event is ignored, since the timer started by OnResetStarted does
        // the restart.
        if (m_eState == StateConnecting || m_eState == StateConnected) {
            m_timer.Stop();
            Close();
            Announce();
        }
        break;
    default:
        break;
    }
}

// Reassembles frames from the byte stream across any number of calls. m_rxCount counts the prefix
// too: a 10-byte link frame arrives with prefix 12, the count runs from 0 to 12, and 10 bytes are
// committed.
void CCommPhysicalTCP::ReceiveFrames()
{
    if (m_eState != StateConnected || m_socket == net::kInvalidSocket)
        return;
    net::SetLastError(0);
    unsigned long waiting = 0;
    bool ok = net::BytesWaiting(m_socket, waiting);
    while (ok && waiting > 0 && GetLastError() == 0 && m_eState == StateConnected) {
        int n = 0;
        if (m_rxCount < 2) {
            n = net::Recv(m_socket, m_rxPrefix + m_rxCount, 2u - m_rxCount);
            if (n > 0) {
                m_rxCount = static_cast<uint16_t>(m_rxCount + n);
                if (m_rxCount == 2) {
                    m_rxLength = NLinkFrame::GetU16(m_rxPrefix);
                    // A frame that cannot be a link frame or does not fit a
                    // receive buffer, or no free buffer: start again.
                    m_rxWrite = nullptr;
                    // Both limits include the two prefix bytes. The lower one also ensures that
                    // something remains to be read after the prefix.
                    if (m_rxLength >= NLinkFrame::kMinLinkFrame + 2 &&
                        m_rxLength <= NLinkFrame::kRxBufferSize + 2)
                        m_rxWrite = AcquireRxBuffer();
                    if (!m_rxWrite) {
                        CUserMessage().Log(CStr(wformat(CStr(kTextBadFrameLength)) % m_address % m_rxLength));
                        m_rxCount = 0;
                        Restart();
                        return;
                    }
                }
            }
        } else {
            // Asks for no more than the rest of this frame, so the next frame's prefix stays in
            // the socket.
            n = net::Recv(m_socket, m_rxWrite + (m_rxCount - 2), static_cast<size_t>(m_rxLength - m_rxCount));
            if (n > 0) {
                m_rxCount = static_cast<uint16_t>(m_rxCount + n);
                if (m_rxCount == m_rxLength) {
                    // Cleared before the commit: should that lead to Close, a buffer already
                    // handed over must not be abandoned as half received.
                    m_rxCount = 0;
                    m_rxWrite = nullptr;
                    CommitRxBuffer(static_cast<size_t>(m_rxLength - 2));
                }
            }
        }
        if (n < 0) {
            int code = net::LastError();
            dm_iRecvError = code;
            SetError(code);
            ReportSocketError(code, SocketOp::OpRecv);
            return;
        }
        if (n == 0)
            break; // closed by the unit: its close event follows
        // The commit may have closed or restarted the link, so the socket is checked before it is
        // used again.
        if (m_eState != StateConnected || m_socket == net::kInvalidSocket)
            return;
        ok = net::BytesWaiting(m_socket, waiting);
    }
    ReportSocketError(net::LastError(), SocketOp::OpIoctlSocket);
}

// Holds one frame at a time: the pieces are copied, so they need not outlive the call, but a new
// frame overwrites an unfinished one. When not connected, the frame is dropped without a
// completion notice.
void CCommPhysicalTCP::SendFrame(const uint8_t* piece1, size_t length1, const uint8_t* piece2, size_t length2,
                                 const uint8_t* piece3, size_t length3)
{
    if (m_eState != StateConnected)
        return;
    size_t total = length1 + length2 + length3 + 2;
    if (total > sizeof m_sendBuffer)
        return; // no link frame is that long
    // The length counts its own two bytes: pieces of 4, 6 and 0 bytes give 12.
    NLinkFrame::PutU16(m_sendBuffer, static_cast<uint16_t>(total));
    size_t at = 2;
    const uint8_t* pieces[3] = {piece1, piece2, piece3};
    size_t lengths[3] = {length1, length2, length3};
    for (int i = 0; i < 3; ++i)
        if (pieces[i] && lengths[i]) {
            std::memcpy(m_sendBuffer + at, pieces[i], lengths[i]);
            at += lengths[i];
        }
    m_uiStart = 0;
    m_uiSize = static_cast<uint16_t>(at);
    SendPending();
}

void CCommPhysicalTCP::SendPending()
{
    while (m_uiStart < m_uiSize) {
        int n = net::Send(m_socket, m_sendBuffer + m_uiStart, m_uiSize - m_uiStart);
        if (n < 0) {
            int code = net::LastError();
            ReportSocketError(code, SocketOp::OpSend);
            // m_uiStart and m_uiSize keep their values, so ResumeSend continues at the first
            // unsent byte. If 5 of 12 bytes have gone, the next call sends the remaining 7.
            if (code == net::ErrWouldBlock)
                return; // the write event goes on
            dm_iSendError = code;
            Restart();
            return;
        }
        m_uiStart = static_cast<uint16_t>(m_uiStart + n);
    }
    // Cleared before the notice, because its receiver may call SendFrame at once and clearing
    // afterwards would erase the new frame.
    m_uiStart = 0;
    m_uiSize = 0;
    NotifySendComplete();
}

void CCommPhysicalTCP::ResumeSend()
{
    // With nothing pending, SendPending would skip its loop and report the completion of a send
    // that never took place.
    if (m_eState != StateConnected || m_uiSize == 0)
        return;
    SendPending();
}

void CCommPhysicalTCP::CancelSend()
{
    m_uiStart = 0;
    m_uiSize = 0;
}

void CCommPhysicalTCP::OnResetStarted()
{
    // Leaving StateConnected stops sending and receiving at once, while the socket stays open
    // until the tick restarts the link.
    m_eState = StateResetting;
    m_timer.Start(kResetCloseMs);
}

void CCommPhysicalTCP::DumpState(char* buffer)
{
    if (!buffer)
        return;
    std::sprintf(buffer,
                 "m_eState = %d\r\nm_uiStart = %d\r\nm_uiSize = %d\r\nm_uiSendDataSize = %d\r\n"
                 "dm_iSendError = %d\r\ndm_iRecvError = %d\r\n",
                 m_eState, m_uiStart, m_uiSize, m_uiSendDataSize, dm_iSendError, dm_iRecvError);
}

// The name is the unit's address; CCommTransport uses it as the host of its terminal stream.
void CCommPhysicalTCP::GetName(CStr& name) { name = CStr(std::string(m_address)); }
