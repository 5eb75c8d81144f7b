/*
 * Answers each request in two passes over the opcode: OnFrame first checks the body's fields and
 * reports a mismatch through Fail, then builds the reply from ChannelConfig and sends it under the
 * request's own opcode. A reported mismatch does not hold back the reply; an unknown opcode does.
 * Login stores the connection's cookie, and both Created and the creation callback look it up
 * later, so a creation without a login before it is told with an empty cookie.
 */
#include "servers/ChannelServer.h"

namespace wire {

// The base is initialised before config_, so port and faults are read while config is still whole;
// the move comes after.
ChannelServer::ChannelServer(ChannelConfig config)
    : LoopbackServer(config.port, config.faults), config_(std::move(config)) {
    Start();
}

// Stop runs here, while config_, cookies_ and the overridden handlers still exist; in the base
// destructor they would be gone.
ChannelServer::~ChannelServer() { Stop(); }

void ChannelServer::OnAccept(Conn& c) { Send(c, channel::kAuthRequest, {}); }

bool ChannelServer::Created(const Conn& c) const {
    if (!config_.hasCharacter) return created_;
    const auto it = cookies_.find(c.id);
    return config_.hasCharacter(it == cookies_.end() ? std::string() : it->second);
}

void ChannelServer::OnFrame(Conn& c, const Received& f) {
    Reader r(f.body);
    std::string nickname;
    int8_t character = -1;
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
        // Stored even after a mismatch, and before the reply is built, because Created reads it
        // for this same frame.
        cookies_[c.id] = cookie;
        break;
    }
    case channel::kCreate:
        nickname = r.Str32();
        character = r.I8();
        if (!r.AtPaddedEnd()) Fail(c, "opcode 5 is not a string and a byte: " + Hex(f.body));
        break;
    default:
        Fail(c, "unexpected opcode " + std::to_string(f.opcode));
        return;
    }

    Writer w;
    switch (f.opcode) {
    case channel::kAuthLogin: {
        const bool created = Created(c);
        // With loginResult 2 and an existing character the reply is 0 and its first text is
        // createdText; with no character it stays 2 and carries loginTexts[0]. Results other than
        // 0 and 2 go out alone, without texts.
        const int8_t result = config_.loginResult == 2 && created ? 0 : config_.loginResult;
        w.I8(result);
        if (result == 0 || result == 2)
            w.Str32(created ? config_.createdText : config_.loginTexts[0])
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
            if (config_.created) {
                const auto it = cookies_.find(c.id);
                config_.created(it == cookies_.end() ? std::string() : it->second, nickname, character);
            }
        }
        break;
    case channel::kDelete:
        w.I32(config_.deleteResult);
        // Created reads this flag only when hasCharacter is not set.
        if (config_.deleteResult == 0) created_ = false;
        break;
    default:
        return;  // the keep-alive has no answer
    }
    Send(c, f.opcode, w);
}

}  // namespace wire
