/*
 * Keeps a registry that sockets enter on construction and leave on destruction, and polls them for
 * reading and writing in one pass. PumpSocketEvents works on a snapshot, because handlers run
 * without the registry lock and may create or destroy sockets. It therefore checks a socket again
 * before each event it delivers.
 */
#include "net/SocketPump.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/Tcp.h"

namespace {

// A function-local static is made at first use, so a socket constructed during static
// initialization already finds it ready.
std::mutex& RegistryLock() {
    static std::mutex lock;
    return lock;
}

std::vector<PumpedSocket*>& Registry() {
    static std::vector<PumpedSocket*> sockets;
    return sockets;
}

// Compares the pointer without following it, so it may be asked about a socket already destroyed.
bool IsLive(PumpedSocket* socket) {
    std::lock_guard guard(RegistryLock());
    const auto& r = Registry();
    return std::find(r.begin(), r.end(), socket) != r.end();
}

}  // namespace

PumpedSocket::PumpedSocket() {
    std::lock_guard guard(RegistryLock());
    Registry().push_back(this);
}

PumpedSocket::~PumpedSocket() {
    std::lock_guard guard(RegistryLock());
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

int PumpSocketEvents() {
    std::vector<PumpedSocket*> sockets;
    {
        std::lock_guard guard(RegistryLock());
        sockets = Registry();
    }
    std::vector<plat::TcpPollEntry> entries;
    std::vector<PumpedSocket*> polled;
    for (PumpedSocket* s : sockets) {
        const int handle = s->PumpHandle();
        // A skipped socket enters neither list, which keeps entries[i] and polled[i] on the same
        // socket.
        if (handle < 0) continue;
        plat::TcpPollEntry e;
        e.socket = handle;
        e.wantWrite = s->PumpWantsWrite();
        entries.push_back(e);
        polled.push_back(s);
    }
    if (entries.empty() || plat::TcpPoll(entries.data(), entries.size(), 0) <= 0) return 0;
    int events = 0;
    for (size_t i = 0; i < polled.size(); ++i) {
        PumpedSocket* s = polled[i];
        const auto& e = entries[i];
        // A handler of an earlier event may have closed, reconnected or
        // destroyed this socket: its events of this poll are stale then.
        // A hang-up or error is found by the read, which then closes.
        auto same = [&] { return IsLive(s) && s->PumpHandle() == e.socket; };
        if (e.readable || e.failed) {
            if (!same()) continue;
            s->PumpEvent(SocketEvent::kRead);
            ++events;
        }
        if (e.writable) {
            // Checked anew because the read handler just above may have closed or destroyed the
            // socket.
            if (!same()) continue;
            s->PumpEvent(SocketEvent::kWrite);
            ++events;
        }
    }
    return events;
}
