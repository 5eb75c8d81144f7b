// The calls the network library makes into higher layers; installed once at
// start-up (app/seams/*Install.cpp).
#pragma once
#include <cstdint>

#include "core/Hooks.h"
#include "net/SockAddr.h"

class Packet;

struct NetSeams {
    // The peer link's sender rules, asked on the main thread before a queued
    // peer datagram is handed on; empty: every source passes.
    Hook<bool(const Packet& frame, const SockAddr& source)> AcceptPeerSource{
        "AcceptPeerSource", [](const Packet&, const SockAddr&) { return true; }};
    // The peer-message dispatcher: one opened frame (read cursor at its first
    // body byte), where it came from and when it arrived; main thread.
    Hook<void(Packet& frame, const SockAddr& source, uint32_t receivedMs)> HandlePeerDatagram{"HandlePeerDatagram"};
};
extern NetSeams g_NetSeams;
