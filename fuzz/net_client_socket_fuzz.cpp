// The connection's own receive path over arbitrary bytes: a loopback peer
// sends the input as the whole stream of a fresh connection and closes it;
// the read events cut, open and hand on the frames, then report the close.
// Every frame handed on lies within the stream, the close comes once, and
// nothing reads outside the connection's buffers.
#include <cstddef>
#include <cstdint>

#include "net/ClientSocket.h"
#include "platform/Tcp.h"

namespace {

class Counting final : public ClientSocket {
public:
    void OnReceive(Packet& packet) override { framed += packet.GetLength(); }
    void OnClose() override { ++closes; }

    size_t framed = 0;
    int closes = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static uint16_t port = 0;
    static const int listener = plat::TcpListenLoopback(port, 4);
    static Counting client;
    if (listener < 0) __builtin_trap();
    if (client.Connect("127.0.0.1", port) != 0) __builtin_trap();
    client.framed = 0;
    client.closes = 0;
    const int peer = plat::TcpAccept(listener);
    if (peer < 0) __builtin_trap();
    for (size_t sent = 0; sent < size;) {
        const long n = plat::TcpSend(peer, data + sent, size - sent);
        if (n <= 0) break;  // the loopback takes far more than an input holds
        sent += static_cast<size_t>(n);
    }
    plat::TcpClose(peer);
    // the events the pump would hand on, until the close is seen
    for (int events = 0; events < 1000 && client.closes == 0 && client.IsConnected(); ++events) client.OnRead();
    if (client.closes != 1 || client.IsConnected()) __builtin_trap();
    if (client.framed > size) __builtin_trap();
    return 0;
}
