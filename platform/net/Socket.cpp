#include "platform/net/Socket.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/window/Hook.h"
#include "platform/window/Window.h"

namespace plat::net {

namespace {

int g_lastError = 0;

struct ErrnoCode {
    int err;
    int code;
};
const ErrnoCode kCodes[] = {
    {EINTR, 10004}, {EBADF, 10009}, {EACCES, 10013}, {EFAULT, 10014}, {EINVAL, 10022},
    {EMFILE, 10024}, {EWOULDBLOCK, 10035}, {EINPROGRESS, 10036}, {EALREADY, 10037},
    {ENOTSOCK, 10038}, {EDESTADDRREQ, 10039}, {EMSGSIZE, 10040}, {EPROTOTYPE, 10041},
    {ENOPROTOOPT, 10042}, {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045},
    {EPFNOSUPPORT, 10046}, {EAFNOSUPPORT, 10047}, {EADDRINUSE, 10048}, {EADDRNOTAVAIL, 10049},
    {ENETDOWN, 10050}, {ENETUNREACH, 10051}, {ENETRESET, 10052}, {ECONNABORTED, 10053},
    {ECONNRESET, 10054}, {ENOBUFS, 10055}, {EISCONN, 10056}, {ENOTCONN, 10057},
    {ESHUTDOWN, 10058}, {ETIMEDOUT, 10060}, {ECONNREFUSED, 10061}, {EHOSTDOWN, 10064},
    {EHOSTUNREACH, 10065}, {EPIPE, 10058}};

int Fail(int err)
{
    g_lastError = FromErrno(err);
    return g_lastError;
}

bool MakeAddress(const std::string& address, uint16_t port, sockaddr_in& sa)
{
    std::memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    if (address.empty()) {
        sa.sin_addr.s_addr = htonl(INADDR_ANY);
        return true;
    }
    uint8_t b[4];
    if (!ParseIPv4(address, b)) {
        g_lastError = 10022;
        return false;
    }
    std::memcpy(&sa.sin_addr.s_addr, b, 4);
    return true;
}

bool MakeNonBlocking(int fd)
{
    int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// The notifications of one selected socket.
struct Selector {
    Socket s = kInvalidSocket;
    // Which selection of the socket's number this is: a number is given to
    // the next socket as soon as its socket is closed, and an event posted
    // for the closed one must not reach the next.
    uint64_t selection = 0;
    QPointer<Window::Hook> hook; // of the window the events go to, found once at the selection
    unsigned msg = 0;
    unsigned events = 0;
    bool listening = false;
    bool connecting = false;
    bool closed = false; // the close event went out: no more reads
    std::unique_ptr<QSocketNotifier> readNotifier;
    std::unique_ptr<QSocketNotifier> writeNotifier;

    void Post(unsigned event, int error);
    void ArmRead(bool on)
    {
        if (readNotifier)
            readNotifier->setEnabled(on && !closed);
    }
    void ArmWrite(bool on)
    {
        if (writeNotifier)
            writeNotifier->setEnabled(on);
    }
    void OnReadable();
    void OnWritable();
};

std::map<Socket, std::unique_ptr<Selector>>& Selectors()
{
    static std::map<Socket, std::unique_ptr<Selector>> map;
    return map;
}

Selector* FindSocket(Socket s)
{
    auto it = Selectors().find(s);
    return it == Selectors().end() ? nullptr : it->second.get();
}

// An event reaches the window only while the selection it was posted for
// stands: not after the socket was closed or its notifications turned off
// (its number may be another socket's by then).
void Selector::Post(unsigned event, int error)
{
    if (!(events & event) || !hook)
        return;
    const Socket socket = s;
    const uint64_t posted = selection;
    QCoreApplication::postEvent(hook, new MessageEvent(msg, static_cast<uintptr_t>(socket), MakeEventParam(event, error),
                                                       [socket, posted] {
                                                           const Selector* now = FindSocket(socket);
                                                           return now && now->selection == posted;
                                                       }));
}

void Selector::OnReadable()
{
    ArmRead(false);
    if (listening) {
        Post(EvAccept, 0); // armed again by Accept
        return;
    }
    char c;
    ssize_t n = ::recv(s, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) {
        Post(EvRead, 0); // armed again by Recv
        return;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        ArmRead(true);
        return;
    }
    int code = n == 0 ? 0 : FromErrno(errno);
    int type = 0;
    socklen_t len = sizeof type;
    if (getsockopt(s, SOL_SOCKET, SO_TYPE, &type, &len) == 0 && type == SOCK_DGRAM) {
        // A datagram socket has no close; an error (a refused send) is
        // reported to the next receive.
        Post(EvRead, 0);
        return;
    }
    closed = true;
    Post(EvClose, code);
}

void Selector::OnWritable()
{
    ArmWrite(false);
    if (connecting) {
        connecting = false;
        int err = 0;
        socklen_t len = sizeof err;
        if (getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
            err = errno;
        int code = err ? FromErrno(err) : 0;
        Post(EvConnect, code);
        if (code == 0) {
            Post(EvWrite, 0);
            ArmRead(true);
        }
        return;
    }
    Post(EvWrite, 0);
}

bool IsConnectedStream(Socket s)
{
    sockaddr_in sa;
    socklen_t len = sizeof sa;
    return getpeername(s, reinterpret_cast<sockaddr*>(&sa), &len) == 0;
}

} // namespace

int LastError() { return g_lastError; }
void SetLastError(int code) { g_lastError = code; }

int FromErrno(int err)
{
    for (const auto& c : kCodes)
        if (c.err == err)
            return c.code;
    return err;
}

bool Startup() { return true; }
bool Cleanup() { return true; }

static Socket Create(int type, int protocol)
{
    int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, protocol);
    if (fd < 0) {
        Fail(errno);
        return kInvalidSocket;
    }
    if (!MakeNonBlocking(fd)) {
        Fail(errno);
        ::close(fd);
        return kInvalidSocket;
    }
    return fd;
}

Socket CreateTcp() { return Create(SOCK_STREAM, IPPROTO_TCP); }
Socket CreateUdp() { return Create(SOCK_DGRAM, IPPROTO_UDP); }

bool CloseSocket(Socket s)
{
    Selectors().erase(s);
    if (s < 0 || ::close(s) != 0) {
        Fail(s < 0 ? EBADF : errno);
        return false;
    }
    return true;
}

static bool SetOption(Socket s, int level, int name, bool on)
{
    int v = on ? 1 : 0;
    if (setsockopt(s, level, name, &v, sizeof v) != 0) {
        Fail(errno);
        return false;
    }
    return true;
}

bool SetBroadcast(Socket s, bool on) { return SetOption(s, SOL_SOCKET, SO_BROADCAST, on); }
bool SetNoDelay(Socket s, bool on) { return SetOption(s, IPPROTO_TCP, TCP_NODELAY, on); }
bool SetReuseAddress(Socket s, bool on) { return SetOption(s, SOL_SOCKET, SO_REUSEADDR, on); }

bool Bind(Socket s, const std::string& address, uint16_t port)
{
    sockaddr_in sa;
    if (!MakeAddress(address == "0.0.0.0" ? std::string() : address, port, sa))
        return false;
    if (::bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        Fail(errno);
        return false;
    }
    return true;
}

bool Listen(Socket s, int backlog)
{
    if (::listen(s, backlog) != 0) {
        Fail(errno);
        return false;
    }
    if (Selector* sel = FindSocket(s)) {
        sel->listening = true;
        sel->ArmRead(true);
    }
    return true;
}

Socket Accept(Socket listener)
{
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    int err = errno;
    if (Selector* sel = FindSocket(listener))
        sel->ArmRead(true);
    if (fd < 0) {
        Fail(err);
        return kInvalidSocket;
    }
    return fd;
}

bool Connect(Socket s, const std::string& address, uint16_t port)
{
    sockaddr_in sa;
    if (!MakeAddress(address, port, sa))
        return false;
    Selector* sel = FindSocket(s);
    if (::connect(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) {
        if (sel) {
            sel->Post(EvConnect, 0);
            sel->Post(EvWrite, 0);
            sel->ArmRead(true);
        }
        return true;
    }
    int err = errno;
    if (err == EINPROGRESS || err == EAGAIN) {
        if (sel) {
            sel->connecting = true;
            sel->ArmWrite(true);
        }
        Fail(EWOULDBLOCK);
        return false;
    }
    if (sel && (sel->events & EvConnect)) {
        // Settled at once (a refusal on this machine): reported the same
        // way as an asynchronous result.
        sel->Post(EvConnect, FromErrno(err));
        Fail(EWOULDBLOCK);
        return false;
    }
    Fail(err);
    return false;
}

int Send(Socket s, const void* data, size_t length, bool dontRoute)
{
    ssize_t n = ::send(s, data, length, MSG_NOSIGNAL | (dontRoute ? MSG_DONTROUTE : 0));
    if (n < 0) {
        int err = errno;
        if (err == EAGAIN || err == EWOULDBLOCK)
            if (Selector* sel = FindSocket(s))
                sel->ArmWrite(true);
        Fail(err);
        return -1;
    }
    return static_cast<int>(n);
}

int SendTo(Socket s, const void* data, size_t length, const std::string& address, uint16_t port)
{
    sockaddr_in sa;
    if (!MakeAddress(address, port, sa))
        return -1;
    ssize_t n = ::sendto(s, data, length, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    if (n < 0) {
        Fail(errno);
        return -1;
    }
    return static_cast<int>(n);
}

int Recv(Socket s, void* data, size_t length)
{
    ssize_t n = ::recv(s, data, length, 0);
    int err = errno;
    if (Selector* sel = FindSocket(s))
        sel->ArmRead(true);
    if (n < 0) {
        Fail(err);
        return -1;
    }
    return static_cast<int>(n);
}

int RecvFrom(Socket s, void* data, size_t length, std::string* fromAddress, uint16_t* fromPort)
{
    sockaddr_in sa;
    socklen_t len = sizeof sa;
    ssize_t n = ::recvfrom(s, data, length, 0, reinterpret_cast<sockaddr*>(&sa), &len);
    int err = errno;
    if (Selector* sel = FindSocket(s))
        sel->ArmRead(true);
    if (n < 0) {
        Fail(err);
        return -1;
    }
    if (fromAddress) {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &sa.sin_addr, text, sizeof text);
        *fromAddress = text;
    }
    if (fromPort)
        *fromPort = ntohs(sa.sin_port);
    return static_cast<int>(n);
}

bool BytesWaiting(Socket s, unsigned long& count)
{
    int n = 0;
    if (::ioctl(s, FIONREAD, &n) != 0) {
        Fail(errno);
        count = 0;
        return false;
    }
    count = n < 0 ? 0 : static_cast<unsigned long>(n);
    return true;
}

uint16_t LocalPort(Socket s)
{
    sockaddr_in sa;
    socklen_t len = sizeof sa;
    if (getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        return 0;
    return ntohs(sa.sin_port);
}

bool AsyncSelect(Socket s, Window* window, unsigned msg, unsigned events)
{
    if (s < 0) {
        Fail(EBADF);
        return false;
    }
    if (!window || events == 0) {
        Selectors().erase(s);
        return true;
    }
    int type = 0;
    socklen_t len = sizeof type;
    if (getsockopt(s, SOL_SOCKET, SO_TYPE, &type, &len) != 0) {
        Fail(errno);
        return false;
    }
    auto sel = std::make_unique<Selector>();
    Selector* p = sel.get();
    p->s = s;
    // Selected again while open: the events already posted are still its.
    static uint64_t selections = 0;
    const Selector* before = FindSocket(s);
    p->selection = before ? before->selection : ++selections;
    p->hook = Window::Hook::Of(window->Widget());
    p->msg = msg;
    p->events = events;
    int accepting = 0;
    len = sizeof accepting;
    p->listening = getsockopt(s, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &len) == 0 && accepting;
    p->readNotifier = std::make_unique<QSocketNotifier>(s, QSocketNotifier::Read);
    p->writeNotifier = std::make_unique<QSocketNotifier>(s, QSocketNotifier::Write);
    QObject::connect(p->readNotifier.get(), &QSocketNotifier::activated, [p] { p->OnReadable(); });
    QObject::connect(p->writeNotifier.get(), &QSocketNotifier::activated, [p] { p->OnWritable(); });
    p->ArmWrite(false);
    // A stream socket is read once it is connected (or listens); before
    // that the connect event decides.
    bool readable = type == SOCK_DGRAM || p->listening || IsConnectedStream(s);
    p->ArmRead(readable);
    if (type == SOCK_STREAM && readable && !p->listening)
        p->ArmWrite(true); // the first write event of a connected socket
    Selectors()[s] = std::move(sel);
    return true;
}

bool ParseIPv4(const std::string& text, uint8_t out[4])
{
    int part = 0;
    int value = -1;
    int digits = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : '\0';
        if (c >= '0' && c <= '9') {
            if (++digits > 3)
                return false;
            value = (value < 0 ? 0 : value * 10) + (c - '0');
            if (value > 255)
                return false;
        } else if (c == '.' || c == '\0') {
            if (value < 0 || part > 3)
                return false;
            out[part++] = static_cast<uint8_t>(value);
            value = -1;
            digits = 0;
            if (c == '\0')
                break;
        } else {
            return false;
        }
    }
    return part == 4;
}

int RemoveNeighbourEntry(const std::string& address)
{
    uint8_t b[4];
    if (!ParseIPv4(address, b))
        return EINVAL;
    // Loopback, "this host", multicast and broadcast addresses have no
    // neighbour entry.
    if (b[0] == 127 || b[0] == 0 || b[0] >= 224)
        return EINVAL;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    arpreq req;
    std::memset(&req, 0, sizeof req);
    auto* pa = reinterpret_cast<sockaddr_in*>(&req.arp_pa);
    pa->sin_family = AF_INET;
    std::memcpy(&pa->sin_addr.s_addr, b, 4);
    int result = ::ioctl(fd, SIOCDARP, &req) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

} // namespace plat::net
