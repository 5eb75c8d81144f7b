#include "servers/GameServer.h"

namespace wire {
namespace {

uint16_t OpcodeOf(uint8_t type) { return static_cast<uint16_t>(static_cast<int16_t>(static_cast<int8_t>(type))); }

}  // namespace

GameStep GameStep::Expect(Bytes request, std::vector<Bytes> replies) {
    GameStep s;
    s.request = std::move(request);
    s.replies = std::move(replies);
    return s;
}

GameStep GameStep::ExpectType(uint8_t type, std::vector<Bytes> replies) {
    GameStep s;
    s.type = type;
    s.replies = std::move(replies);
    return s;
}

GameStep GameStep::Push(std::vector<Bytes> replies) {
    GameStep s;
    s.replies = std::move(replies);
    return s;
}

Bytes KeyMessage(const Key& key) {
    Writer w;
    w.U8(0);
    for (int i = 0; i < 16; i += 2) w.U16(static_cast<uint16_t>(key[i] | key[i + 1] << 8));
    return w;
}

Bytes LoginRequest(const uint8_t (&ip)[4], uint16_t udpPort, std::string_view cookie, std::string_view text3) {
    return Writer().U8(0).SockAddr(ip, udpPort).Str16(cookie).Str16(text3).U8(0).U32(32);
}

Bytes LoginAccepted(int16_t localIndex) { return Writer().U8(1).I8(0).I16(localIndex); }

GameServer::GameServer(GameServerConfig config)
    : LoopbackServer(config.port, config.faults), config_(std::move(config)) {
    Start();
}

GameServer::~GameServer() { Stop(); }

void GameServer::OnAccept(Conn& c) {
    stepsDone_ = 0;
    Send(c, OpcodeOf(0), KeyMessage(config_.sessionKey));
    c.key = config_.sessionKey;
    RunPushes(c);
}

void GameServer::SendReplies(Conn& c, const GameStep& step) {
    for (const Bytes& m : step.replies)
        if (!m.empty()) Send(c, OpcodeOf(m[0]), m);
}

void GameServer::RunPushes(Conn& c) {
    while (c.step < config_.script.size() && !config_.script[c.step].request && config_.script[c.step].type < 0) {
        SendReplies(c, config_.script[c.step]);
        stepsDone_ = ++c.step;
    }
}

void GameServer::OnFrame(Conn& c, const Received& f) {
    if (f.body.empty() || f.opcode != OpcodeOf(f.body[0])) {
        Fail(c, "opcode " + std::to_string(f.opcode) + " does not match the type byte of " + Hex(f.body));
        return;
    }
    if (c.step >= config_.script.size()) {
        Fail(c, "request type " + std::to_string(f.body[0]) + " after the script's end: " + Hex(f.body));
        return;
    }
    const GameStep& step = config_.script[c.step];
    if (step.request && f.body != Padded(*step.request))
        Fail(c, "step " + std::to_string(c.step) + " awaited " + Hex(*step.request) + ", got " + Hex(f.body));
    else if (!step.request && f.body[0] != step.type)
        Fail(c, "step " + std::to_string(c.step) + " awaited type " + std::to_string(step.type) + ", got " +
                    Hex(f.body));
    // the road goes on after a wrong request, so one fault does not hide the next
    SendReplies(c, step);
    stepsDone_ = ++c.step;
    RunPushes(c);
}

}  // namespace wire
