// The calls the network library makes into higher layers; installed once at
// start-up (app/seams/*Install.cpp).
#pragma once
#include <cstdint>

#include "core/Hooks.h"
#include "net/SockAddr.h"

class Packet;

struct NetSeams {
    // The peer-message dispatcher, which also applies the sender rules: one
    // opened frame (read cursor at its first body byte), where it came from
    // and when it arrived; main thread.
    Hook<void(Packet& frame, const SockAddr& source, uint32_t receivedMs)> HandlePeerDatagram{"HandlePeerDatagram"};
};
extern NetSeams g_NetSeams;
