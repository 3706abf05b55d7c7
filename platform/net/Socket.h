#pragma once
// Non-blocking IPv4 sockets (UDP and TCP) whose readiness reaches the program
// as posted window messages.
//
// AsyncSelect binds a socket to a window and a message number: from then on
// every selected event is posted to the window as (msg, wParam = socket,
// lParam = event | error << 16). Events are edge-like: a read event is posted
// once and posted again only after the program has called Recv (or Accept on
// a listening socket); a write event after connect and after a Send that
// would block; a connect event when an asynchronous connect settles (with its
// error, 0 on success); a close event when the far end closed or reset the
// connection. An event still on its way when the socket is closed or its
// notifications are turned off is not delivered: the socket's number may be
// another socket's by then.
//
// Error codes use the socket-interface numbering the program logs with
// (10035 would block, 10061 refused ...); other failures keep their errno.
// Every call that fails leaves its code in LastError.

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {
class Window;
}

namespace plat::net {

using Socket = int;
constexpr Socket kInvalidSocket = -1;

// Event bits (low word of lParam).
constexpr unsigned EvRead = 0x01;
constexpr unsigned EvWrite = 0x02;
constexpr unsigned EvAccept = 0x08;
constexpr unsigned EvConnect = 0x10;
constexpr unsigned EvClose = 0x20;
constexpr unsigned EvAll = EvRead | EvWrite | EvAccept | EvConnect | EvClose;

inline unsigned EventOf(intptr_t lParam) { return static_cast<unsigned>(lParam) & 0xFFFFu; }
inline int ErrorOf(intptr_t lParam) { return static_cast<int>((static_cast<uintptr_t>(lParam) >> 16) & 0xFFFFu); }
inline intptr_t MakeEventParam(unsigned event, int error)
{
    return static_cast<intptr_t>((event & 0xFFFFu) | ((static_cast<unsigned>(error) & 0xFFFFu) << 16));
}

// Codes of the socket-interface numbering.
constexpr int ErrWouldBlock = 10035;
constexpr int ErrInProgress = 10036;
constexpr int ErrConnAborted = 10053;
constexpr int ErrConnReset = 10054;
constexpr int ErrNotConn = 10057;
constexpr int ErrTimedOut = 10060;
constexpr int ErrConnRefused = 10061;

int LastError();
void SetLastError(int code);
// An errno value in the socket-interface numbering (unchanged when it has
// no such code).
int FromErrno(int err);

// The socket library needs no start-up; kept for the callers' symmetry.
bool Startup();
bool Cleanup();

Socket CreateTcp();
Socket CreateUdp();
// Turns off notifications and closes.
bool CloseSocket(Socket s);

bool SetBroadcast(Socket s, bool on);
bool SetNoDelay(Socket s, bool on);
bool SetReuseAddress(Socket s, bool on);

// Address "" or "0.0.0.0" binds to any interface; port 0 takes a free port.
bool Bind(Socket s, const std::string& address, uint16_t port);
bool Listen(Socket s, int backlog = 8);
// A non-blocking accepted socket, or kInvalidSocket (LastError 10035 when
// none is waiting).
Socket Accept(Socket listener);
// Starts a connect. True when connected at once; false with LastError
// 10035 while it goes on (a selected socket then gets the connect event,
// also for a failure found at once), any other code for a failure.
bool Connect(Socket s, const std::string& address, uint16_t port);

// Bytes sent, or -1 (LastError 10035 when the socket would block).
int Send(Socket s, const void* data, size_t length, bool dontRoute = false);
int SendTo(Socket s, const void* data, size_t length, const std::string& address, uint16_t port);
// Bytes received; 0 when the far end closed; -1 on failure (10035: nothing
// waiting).
int Recv(Socket s, void* data, size_t length);
int RecvFrom(Socket s, void* data, size_t length, std::string* fromAddress = nullptr,
             uint16_t* fromPort = nullptr);
// FIONREAD: bytes waiting to be read.
bool BytesWaiting(Socket s, unsigned long& count);
// The local port a socket is bound to (0 when unknown).
uint16_t LocalPort(Socket s);

// Sends the selected events of s to window as message msg. events 0 or a
// null window turns notifications off.
bool AsyncSelect(Socket s, Window* window, unsigned msg, unsigned events);

// Dotted IPv4 text to its four numbers (a.b.c.d, each 0-255, nothing else).
bool ParseIPv4(const std::string& text, uint8_t out[4]);

// Removes the neighbour (ARP) entry of one IPv4 address, never more.
// Answers 0 when removed, or the errno value: EPERM/EACCES without the
// right to change the table, ENXIO when there is no entry, EINVAL for an
// address that has none (loopback, any, broadcast).
int RemoveNeighbourEntry(const std::string& address);

} // namespace plat::net
