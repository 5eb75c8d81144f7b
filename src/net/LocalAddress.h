// The address this host tells the server and its peers for direct (LAN) links.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/SockAddr.h"

// The first non-loopback IPv4 interface that is up, else 127.0.0.1, with the port.
SockAddr GetLocalAddress(uint16_t port);

// "a.b.c.d"
std::string FormatIPv4(const std::array<uint8_t, 4>& ip);

// This host's name (at most 50 bytes) and each IPv4 address it resolves to,
// as "a.b.c.d". Nothing keeps them.
struct LocalAddressList {
    std::string hostName;
    std::vector<std::string> addresses;
};
inline constexpr size_t kHostNameBytes = 50;
LocalAddressList ListLocalAddresses();
