#include "net/LocalAddress.h"

// Stands in until the interface lookup lands.
SockAddr GetLocalAddress(uint16_t port) {
    SockAddr address;
    address.port = port;
    return address;
}
