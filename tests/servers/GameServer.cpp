/*
 * Plays scripted steps to each connection from the callbacks of LoopbackServer. An accept sends
 * the key and then the steps that await nothing; each later frame goes to the current step, to the
 * serve callback, to the unscripted types or to the failures. A frame the script takes advances
 * the step, matching or not, and releases the steps behind it that await nothing. PushTo can be
 * called from another thread: it queues under pushMutex_ and wakes the server, whose next turn
 * sends what was queued.
 */
#include "servers/GameServer.h"

#include <algorithm>

namespace wire {
namespace {

// The casts go through int8_t so that the sign is spread over the high byte: type 68 gives 0x0044,
// type 200 gives 0xFFC8.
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
    // The lower index is the low byte of each word: key bytes 0x3C, 0x91 make 0x913C.
    for (int i = 0; i < 16; i += 2) w.U16(static_cast<uint16_t>(key[i] | key[i + 1] << 8));
    return w;
}

Bytes LoginRequest(const uint8_t (&ip)[4], uint16_t udpPort, std::string_view cookie, std::string_view text3) {
    return Writer().U8(0).SockAddr(ip, udpPort).Str16(cookie).Str16(text3).U8(0).U32(32);
}

// The 17 bytes asked for are the type byte and a 16-byte socket address, and the length is tested
// before anything is indexed.
std::optional<ReportedAddress> LoginRequestAddress(const Bytes& request) {
    // u8 type 0, then the address: u16 family 2, u16 port high byte first, four octets, eight zeros
    if (request.size() < 17 || request[0] != 0 || (request[1] | request[2] << 8) != 2) return std::nullopt;
    ReportedAddress a;
    // Unlike the family word, the port has its high byte first: 0x1F, 0x90 is port 8080.
    a.port = static_cast<uint16_t>(request[3] << 8 | request[4]);
    for (int i = 0; i < 4; ++i) a.ip[i] = request[5 + i];
    return a;
}

Bytes LoginAccepted(int16_t localIndex) { return Writer().U8(1).I8(0).I16(localIndex); }

GameServer::GameServer(GameServerConfig config)
    : LoopbackServer(config.port, config.faults), config_(std::move(config)) {
    // Started in the body, when config_ and the push state exist, since the callbacks use them.
    Start();
}

GameServer::~GameServer() { Stop(); }

// Ids count from 1: with two connectionScripts, connection 2 runs entry [1] and connection 3 the
// common script.
const std::vector<GameStep>& GameServer::ScriptOf(const Conn& c) const {
    const size_t n = static_cast<size_t>(c.id - 1);
    return n < config_.connectionScripts.size() ? config_.connectionScripts[n] : config_.script;
}

// stepsDone_ is overwritten by whichever connection reports last; stepsOn_ keeps a count for each
// and still has it after a close.
void GameServer::Done(const Conn& c) {
    stepsDone_ = c.step;
    std::lock_guard lock(pushMutex_);
    if (stepsOn_.size() < static_cast<size_t>(c.id)) stepsOn_.resize(c.id, 0);
    stepsOn_[c.id - 1] = c.step;
}

size_t GameServer::StepsDoneOn(int connection) const {
    std::lock_guard lock(pushMutex_);
    return connection >= 1 && static_cast<size_t>(connection) <= stepsOn_.size() ? stepsOn_[connection - 1] : 0;
}

void GameServer::PushTo(int connection, std::vector<Bytes> messages) {
    {
        std::lock_guard lock(pushMutex_);
        pushes_.emplace_back(connection, std::move(messages));
    }
    Wake();
}

void GameServer::OnTurn() {
    std::vector<std::pair<int, std::vector<Bytes>>> pushes;
    {
        std::lock_guard lock(pushMutex_);
        // Taking the whole queue at once lets the sends below run without the lock; a push queued
        // meanwhile waits for the next turn.
        pushes.swap(pushes_);
    }
    for (auto& [id, messages] : pushes) {
        Conn* c = FindConn(id);
        if (!c) {
            Conn gone;
            gone.id = id;
            Fail(gone, "a push to a connection that is not open");
            continue;
        }
        for (const Bytes& m : messages)
            if (!m.empty()) Send(*c, OpcodeOf(m[0]), m);
        Flush(*c);
    }
}

void GameServer::OnPeerClose(Conn& c) {
    if (config_.closed) config_.closed(c.id);
}

void GameServer::OnAccept(Conn& c) {
    stepsDone_ = 0;
    Done(c);
    // The key message must be sent before c.key changes, because the client can open it with the
    // default key alone.
    Send(c, OpcodeOf(0), KeyMessage(config_.sessionKey));
    c.key = config_.sessionKey;
    RunPushes(c);
}

// The order is fixed replies, then later, then answer. Empty messages are skipped, as the opcode
// comes from their first byte.
void GameServer::SendReplies(Conn& c, const GameStep& step, const Bytes& request) {
    for (const Bytes& m : step.replies)
        if (!m.empty()) Send(c, OpcodeOf(m[0]), m);
    if (step.later)
        for (const Bytes& m : step.later())
            if (!m.empty()) Send(c, OpcodeOf(m[0]), m);
    if (step.answer)
        for (const Bytes& m : step.answer(request))
            if (!m.empty()) Send(c, OpcodeOf(m[0]), m);
}

void GameServer::RunPushes(Conn& c) {
    const auto& script = ScriptOf(c);
    while (c.step < script.size() && !script[c.step].request && script[c.step].type < 0) {
        SendReplies(c, script[c.step]);
        ++c.step;
        Done(c);
    }
}

void GameServer::OnFrame(Conn& c, const Received& f) {
    if (f.body.empty() || f.opcode != OpcodeOf(f.body[0])) {
        Fail(c, "opcode " + std::to_string(f.opcode) + " does not match the type byte of " + Hex(f.body));
        return;
    }
    const auto& script = ScriptOf(c);
    // The type byte alone decides here, so a request of the awaited type with wrong contents stays
    // with the step and is reported below instead of going to serve.
    const bool stepAwaitsIt =
        c.step < script.size() && (script[c.step].request ? !script[c.step].request->empty() &&
                                                                 (*script[c.step].request)[0] == f.body[0]
                                                           : script[c.step].type == f.body[0]);
    if (!stepAwaitsIt && config_.serve)
        if (const auto replies = config_.serve(c.id, f.body)) {
            for (const Bytes& m : *replies)
                if (!m.empty()) Send(c, OpcodeOf(m[0]), m);
            return;
        }
    if (!stepAwaitsIt && std::find(config_.unscripted.begin(), config_.unscripted.end(), f.body[0]) !=
                             config_.unscripted.end())
        return;
    if (c.step >= script.size()) {
        Fail(c, "request type " + std::to_string(f.body[0]) + " after the script's end: " + Hex(f.body));
        return;
    }
    const GameStep& step = script[c.step];
    // The body still has its zero pad, so the awaited request is padded before the two are
    // compared.
    if (step.request && f.body != Padded(*step.request))
        Fail(c, "step " + std::to_string(c.step) + " awaited " + Hex(*step.request) + ", got " + Hex(f.body));
    else if (!step.request && f.body[0] != step.type)
        Fail(c, "step " + std::to_string(c.step) + " awaited type " + std::to_string(step.type) + ", got " +
                    Hex(f.body));
    // the road goes on after a wrong request, so one fault does not hide the next
    SendReplies(c, step, f.body);
    ++c.step;
    Done(c);
    RunPushes(c);
}

}  // namespace wire
