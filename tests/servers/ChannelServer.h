// The channel server: opcode 1 on every accept; opcode 3 (the auth cookie) is
// answered with the configured result and, for 0 and 2, the three login texts;
// opcode 4 with the channel rows; opcode 5 (nickname, character) with the
// creation result (a character for the whole server, or for the cookie); opcode 6 with the deletion result; opcode 2 (keep-alive)
// is only logged.
#pragma once
#include <functional>
#include <map>
#include <optional>

#include "servers/LoopbackServer.h"

namespace wire {

struct ChannelRow {
    int16_t users = 0;
    std::string address = "127.0.0.1";
    std::string name = "Channel 1";
    int32_t port = 0;
};

struct ChannelConfig {
    uint16_t port = 0;  // 0: a free one
    // 2 (no character yet) turns into 0 once a creation on this server succeeded
    int8_t loginResult = 0;
    std::array<std::string, 3> loginTexts{"first", "second", "third"};
    std::optional<std::string> expectedCookie;  // when set, opcode 3 must carry it
    std::vector<ChannelRow> rows;
    int8_t createResult = 0;
    std::string createdText = "created";  // replaces the first login text on result 0
    int32_t deleteResult = 0;
    Faults faults;
    // With these the channel keeps a character per cookie (opcode 3's): a
    // login result of 2 turns into 0 for a cookie that has one, and a
    // successful creation is told with the cookie of its connection.
    std::function<bool(const std::string& cookie)> hasCharacter;
    std::function<void(const std::string& cookie, const std::string& nickname, int8_t character)> created;
};

namespace channel {
inline constexpr uint16_t kAuthRequest = 1, kAliveCheck = 2, kAuthLogin = 3, kList = 4, kCreate = 5,
                          kDelete = 6;
}

class ChannelServer : public LoopbackServer {
public:
    explicit ChannelServer(ChannelConfig config);
    ~ChannelServer() override;

private:
    void OnAccept(Conn& c) override;
    void OnFrame(Conn& c, const Received& frame) override;
    bool Created(const Conn& c) const;
    ChannelConfig config_;
    bool created_ = false;             // server thread only
    std::map<int, std::string> cookies_;  // by connection; server thread only
};

}  // namespace wire
