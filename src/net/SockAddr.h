// An IPv4 peer or server address as the wire carries it: the 16-byte
// sockaddr_in layout (family 2 little-endian, port and address in network
// byte order, 8 zero bytes). Kept here in host terms.
#pragma once
#include <array>
#include <cstdint>

struct SockAddr {
    uint16_t family = 2;
    uint16_t port = 0;                       // host order
    std::array<uint8_t, 4> ip{127, 0, 0, 1};  // a.b.c.d as written
    bool operator==(const SockAddr&) const = default;
};
