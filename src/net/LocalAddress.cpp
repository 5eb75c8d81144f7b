#include "net/LocalAddress.h"

#include <cstdio>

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

std::string FormatIPv4(const std::array<uint8_t, 4>& ip) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
    return text;
}

LocalAddressList ListLocalAddresses() {
    LocalAddressList list;
    list.hostName = plat::LocalHostName(kHostNameBytes);
    if (list.hostName.empty()) return list;
    for (const std::array<uint8_t, 4>& ip : plat::ResolveAllIPv4(list.hostName))
        list.addresses.push_back(FormatIPv4(ip));
    return list;
}
