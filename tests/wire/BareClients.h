// Bare test clients on the local servers: the entry as the game's client
// makes it, and reading what comes back by message type.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "servers/GameServer.h"
#include "servers/RawClient.h"
#include "servers/tool/LocalServers.h"

namespace bare_clients {

// Free ports; no UDP registration awaited, as these clients never register.
inline wire::LocalServersOptions Options() {
    wire::LocalServersOptions o;
    o.listPort = o.channelPort = o.gamePort = 0;
    o.registrationWaitMs = 0;
    return o;
}

// Logs in with the cookie and enters as the game server's connection n (user
// n - 1), once the server has taken both requests; nothing when it does not.
inline std::unique_ptr<wire::RawClient> Enter(wire::LocalServers& servers, const std::string& cookie, int connection) {
    auto c = std::make_unique<wire::RawClient>();
    if (!c->Connect(servers.Game().Port())) return nullptr;
    c->Next();  // the session key
    c->SetKey(wire::GameServerConfig().sessionKey);
    const uint8_t here[4] = {127, 0, 0, 1};
    c->SendFrame(0, wire::LoginRequest(here, 0, cookie, ""));
    c->SendFrame(1, wire::Bytes{1});
    if (!servers.Game().WaitFor([&] { return servers.Game().StepsDoneOn(connection) == 2; })) return nullptr;
    return c;
}

// The bodies of the next frames of these types, in order, skipping the rest.
inline std::vector<wire::Bytes> Next(wire::RawClient& c, const std::vector<uint8_t>& types, size_t count) {
    std::vector<wire::Bytes> out;
    for (int i = 0; i < 300 && out.size() < count; ++i) {
        const auto f = c.Next();
        if (!f) break;
        for (uint8_t t : types)
            if (!f->body.empty() && f->body[0] == t) out.push_back(f->body);
    }
    return out;
}

// The messages as they come on the wire, zero pad included.
inline std::vector<wire::Bytes> Padded(const std::vector<wire::Bytes>& messages) {
    std::vector<wire::Bytes> out;
    for (const wire::Bytes& m : messages) out.push_back(wire::Padded(m));
    return out;
}

}  // namespace bare_clients
