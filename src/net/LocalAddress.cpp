#include "net/LocalAddress.h"

#include "platform/Tcp.h"

// The host name resolves to a loopback address on many systems, which a peer
// cannot reach; an interface that is up tells the LAN address.
SockAddr GetLocalAddress(uint16_t port) {
    SockAddr address;
    address.port = port;
    std::array<uint8_t, 4> ip{};
    if (plat::FirstLanIPv4(ip)) address.ip = ip;
    return address;
}
