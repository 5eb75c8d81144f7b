// The scriptable game server. On every accept it sends game message 0 with the
// session key, sealed with the default key, and from the next frame on seals
// and opens everything of that connection with the session key. Then it
// follows its script from the first step: a step awaits one request (checked
// byte for byte, or by its type alone) and answers with its replies; a step
// that awaits nothing sends its replies as soon as the step before it is done
// (steps of that kind at the start go in the same write event as the key, so
// the frame after the key may arrive in the same read).
// A request that differs from its step, or comes after the last step, is a
// failure, except the types named unscripted, which are logged and taken at
// any time without an answer. Each connection runs a script of its own from
// the first step: connection n the n-th of connectionScripts when there is
// one, else the common script, so two clients on one server can be told apart.
// A test can also push messages to one connection (PushTo), for what one
// client hears when another does something, and have requests outside the
// script answered whenever they come (serve).
//
// Requests and replies are whole game messages, type byte first; each goes in
// a frame whose opcode is the type byte widened with its sign.
#pragma once
#include <functional>
#include <optional>

#include "servers/LoopbackServer.h"

namespace wire {

struct GameStep {
    std::optional<Bytes> request;  // the exact request awaited
    int type = -1;                 // else the type awaited; -1: awaits nothing
    std::vector<Bytes> replies;
    // more replies, made when the step is answered (for what is known only
    // then, such as the address a client registered from)
    std::function<std::vector<Bytes>()> later;
    // more replies made from the request the step took (its body as received,
    // zero pad included), for answers that echo what a client asked for
    std::function<std::vector<Bytes>(const Bytes& request)> answer;

    static GameStep Expect(Bytes request, std::vector<Bytes> replies = {});
    static GameStep ExpectType(uint8_t type, std::vector<Bytes> replies = {});
    static GameStep Push(std::vector<Bytes> replies);
};

struct GameServerConfig {
    uint16_t port = 0;  // 0: a free one
    Key sessionKey{0x3C, 0x91, 0x0E, 0x77, 0xA2, 0x5B, 0xD4, 0x18, 0x6F, 0xC0, 0x29, 0x83, 0xE5, 0x4A, 0xB7, 0x12};
    std::vector<GameStep> script;
    std::vector<std::vector<GameStep>> connectionScripts;  // [n - 1]: connection n's own
    std::vector<uint8_t> unscripted;                       // request types taken at any time
    // Answers a request of connection n that its step does not await, at any
    // time: its replies, or nothing when it does not take that request (which
    // then goes on as unscripted or unexpected).
    std::function<std::optional<std::vector<Bytes>>(int connection, const Bytes& request)> serve;
    // Called on the server's thread when the client closes connection n.
    std::function<void(int connection)> closed;
    Faults faults;
};

// Game message 0: the 16 key bytes as eight u16 in payload order.
Bytes KeyMessage(const Key& key);
// The login request: u8 0, addr, str cookie, str third login text, u8 0, u32 32.
Bytes LoginRequest(const uint8_t (&ip)[4], uint16_t udpPort, std::string_view cookie, std::string_view text3);
// The LAN address of a login request's UDP socket, as it reports it: nullopt
// for another request.
struct ReportedAddress {
    uint8_t ip[4] = {};
    uint16_t port = 0;
};
std::optional<ReportedAddress> LoginRequestAddress(const Bytes& request);
// Game message 1 with result 0 (accepted) and the local user's index.
Bytes LoginAccepted(int16_t localIndex);

class GameServer : public LoopbackServer {
public:
    explicit GameServer(GameServerConfig config);
    ~GameServer() override;
    // The steps the latest connection has finished.
    size_t StepsDone() const { return stepsDone_; }
    // The steps connection n (from 1) has finished; 0 before its accept.
    size_t StepsDoneOn(int connection) const;
    // Sends these messages to connection n at the server's next turn, which
    // comes at once; a push to a connection that is not open then is listed
    // in Failures().
    void PushTo(int connection, std::vector<Bytes> messages);

private:
    void OnAccept(Conn& c) override;
    void OnFrame(Conn& c, const Received& frame) override;
    void OnTurn() override;
    void OnPeerClose(Conn& c) override;
    const std::vector<GameStep>& ScriptOf(const Conn& c) const;
    void SendReplies(Conn& c, const GameStep& step, const Bytes& request = {});
    void RunPushes(Conn& c);
    void Done(const Conn& c);
    GameServerConfig config_;
    std::atomic<size_t> stepsDone_{0};
    mutable std::mutex pushMutex_;
    std::vector<std::pair<int, std::vector<Bytes>>> pushes_;
    std::vector<size_t> stepsOn_;  // [n - 1], under pushMutex_
};

}  // namespace wire
