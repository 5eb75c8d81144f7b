// TCP sockets on POSIX: non-blocking from the start, a connect that waits a
// bounded time, sends that never raise SIGPIPE, and one poll over many
// sockets for the main loop's socket pump.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

inline constexpr int kNoTcpSocket = -1;

// A fresh non-blocking TCP socket with both system buffers set to bufferBytes
// (0 leaves them alone), or kNoTcpSocket.
int TcpOpen(int bufferBytes);

enum class TcpConnectResult { kConnected, kRefused, kTimedOut, kBadAddress, kError };
// Connects to a dotted IPv4 address, waiting at most timeoutMs.
TcpConnectResult TcpConnect(int socket, const std::string& dottedAddress, uint16_t port, uint32_t timeoutMs);
TcpConnectResult TcpConnect(int socket, const std::array<uint8_t, 4>& ip, uint16_t port, uint32_t timeoutMs);

// Bytes taken (> 0), or one of these.
inline constexpr long kTcpWouldBlock = 0;
inline constexpr long kTcpClosed = -1;  // the peer closed its side (reading)
inline constexpr long kTcpError = -2;   // reset, or any other failure
long TcpSend(int socket, const void* bytes, size_t n);
long TcpReceive(int socket, void* buffer, size_t n);

// shutdown both ways, then close. Nothing for kNoTcpSocket.
void TcpClose(int socket);

// The last socket error (a failed connect's too) and its text, for log lines.
int TcpLastError();
std::string TcpLastErrorText();

// One socket of a poll: what to wait for and what happened.
struct TcpPollEntry {
    int socket = kNoTcpSocket;
    bool wantWrite = false;
    bool readable = false;  // data waiting, or the peer closed (a read tells)
    bool writable = false;
    bool failed = false;  // hang-up or error
};
// Polls the entries for at most timeoutMs (0: only looks). The number of
// entries that have something, or -1.
int TcpPoll(TcpPollEntry* entries, size_t count, int timeoutMs);

// A host name or dotted address as an IPv4 address. Blocks for the lookup.
bool ResolveIPv4(const std::string& host, std::array<uint8_t, 4>& ip);
// Every IPv4 address of a host name (or the dotted address itself), in the
// resolver's order; none when it does not resolve. Blocks for the lookup.
std::vector<std::array<uint8_t, 4>> ResolveAllIPv4(const std::string& host);
// This host's name, cut to maxBytes; empty when the system gives none.
std::string LocalHostName(size_t maxBytes);

// A bound, listening loopback socket for tests and the test servers: port 0
// picks a free one, which port then receives. kNoTcpSocket on failure.
int TcpListenLoopback(uint16_t& port, int backlog);
// Accepts one waiting connection (non-blocking), or kNoTcpSocket.
int TcpAccept(int listener);

// The first IPv4 address of an interface that is up and not loopback.
bool FirstLanIPv4(std::array<uint8_t, 4>& ip);

}  // namespace plat
