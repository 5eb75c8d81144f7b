#include "servers/ChannelServer.h"

namespace wire {

ChannelServer::ChannelServer(ChannelConfig config)
    : LoopbackServer(config.port, config.faults), config_(std::move(config)) {
    Start();
}

ChannelServer::~ChannelServer() { Stop(); }

void ChannelServer::OnAccept(Conn& c) { Send(c, channel::kAuthRequest, {}); }

void ChannelServer::OnFrame(Conn& c, const Received& f) {
    Reader r(f.body);
    switch (f.opcode) {
    case channel::kAliveCheck:
    case channel::kList:
    case channel::kDelete:
        if (!r.AtPaddedEnd()) Fail(c, "opcode " + std::to_string(f.opcode) + " with fields: " + Hex(f.body));
        break;
    case channel::kAuthLogin: {
        const std::string cookie = r.Str32();
        if (!r.AtPaddedEnd()) Fail(c, "opcode 3 is not one string: " + Hex(f.body));
        else if (config_.expectedCookie && cookie != *config_.expectedCookie)
            Fail(c, "opcode 3 carries another cookie");  // the cookie itself is not written out
        break;
    }
    case channel::kCreate:
        r.Str32();
        r.I8();
        if (!r.AtPaddedEnd()) Fail(c, "opcode 5 is not a string and a byte: " + Hex(f.body));
        break;
    default:
        Fail(c, "unexpected opcode " + std::to_string(f.opcode));
        return;
    }

    Writer w;
    switch (f.opcode) {
    case channel::kAuthLogin: {
        const int8_t result = config_.loginResult == 2 && created_ ? 0 : config_.loginResult;
        w.I8(result);
        if (result == 0 || result == 2)
            w.Str32(created_ ? config_.createdText : config_.loginTexts[0])
                .Str32(config_.loginTexts[1])
                .Str32(config_.loginTexts[2]);
        break;
    }
    case channel::kList:
        w.I16(static_cast<int16_t>(config_.rows.size()));
        for (const ChannelRow& row : config_.rows) w.I16(row.users).Str32(row.address).Str32(row.name).I32(row.port);
        break;
    case channel::kCreate:
        w.I8(config_.createResult);
        if (config_.createResult == 0) {
            w.Str32(config_.createdText);
            created_ = true;
        }
        break;
    case channel::kDelete:
        w.I32(config_.deleteResult);
        if (config_.deleteResult == 0) created_ = false;
        break;
    default:
        return;  // the keep-alive has no answer
    }
    Send(c, f.opcode, w);
}

}  // namespace wire
