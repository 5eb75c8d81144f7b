// The address this host tells the server and its peers for direct (LAN) links.
#pragma once
#include <cstdint>

#include "net/SockAddr.h"

// The first non-loopback IPv4 interface that is up, else 127.0.0.1, with the port.
SockAddr GetLocalAddress(uint16_t port);
