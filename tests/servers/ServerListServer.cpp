/*
 * Plays the server side of a small opcode protocol from a fixed configuration: OnAccept and
 * OnFrame override the base class's hooks, reply with Send and hand malformed or unexpected frames
 * to Fail.
 */
#include "servers/ServerListServer.h"

namespace wire {

ServerListServer::ServerListServer(ServerListConfig config)
    : LoopbackServer(config.port, config.faults), config_(std::move(config)) {
    // Started in the body because the handlers read config_, which is set up only by then.
    Start();
}

// Stops while config_ and the overrides still exist; the base destructor runs after both are gone.
ServerListServer::~ServerListServer() { Stop(); }

void ServerListServer::OnAccept(Conn& c) { Send(c, serverlist::kAuthRequest, {}); }

void ServerListServer::OnFrame(Conn& c, const Received& f) {
    Reader r(f.body);
    switch (f.opcode) {
    case serverlist::kAuthLogin:
        if (r.U32() != 1 || !r.AtPaddedEnd()) Fail(c, "opcode 2 is not u32 1: " + Hex(f.body));
        Send(c, serverlist::kAuthLogin, Writer().I8(config_.loginResult));
        return;
    case serverlist::kAliveCheck:
        if (!r.AtPaddedEnd()) Fail(c, "opcode 3 with fields: " + Hex(f.body));
        return;
    case serverlist::kList: {
        if (!r.AtPaddedEnd()) Fail(c, "opcode 4 with fields: " + Hex(f.body));
        Writer w;
        w.U32(static_cast<uint32_t>(config_.rows.size()));
        for (const ServerRow& row : config_.rows)
            w.U32(row.id).U32(row.listed).Str32(row.address).U16(row.port).U32(row.users).U32(row.capacity);
        Send(c, serverlist::kList, w);
        return;
    }
    default:
        Fail(c, "unexpected opcode " + std::to_string(f.opcode));
    }
}

}  // namespace wire
