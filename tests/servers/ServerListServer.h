// The server-list server: opcode 1 on every accept; opcode 2 (u32 1) is
// answered with the configured i8 result, opcode 4 with the configured rows;
// opcode 3 (keep-alive) is only logged.
#pragma once
#include "servers/LoopbackServer.h"

namespace wire {

struct ServerRow {
    uint32_t id = 1;
    uint32_t listed = 1;
    std::string address = "127.0.0.1";
    uint16_t port = 0;
    uint32_t users = 0;
    uint32_t capacity = 100;
};

struct ServerListConfig {
    uint16_t port = 0;  // 0: a free one
    int8_t loginResult = 0;
    std::vector<ServerRow> rows;
    Faults faults;
};

namespace serverlist {
inline constexpr uint16_t kAuthRequest = 1, kAuthLogin = 2, kAliveCheck = 3, kList = 4;
}

class ServerListServer : public LoopbackServer {
public:
    explicit ServerListServer(ServerListConfig config);
    ~ServerListServer() override;

private:
    void OnAccept(Conn& c) override;
    void OnFrame(Conn& c, const Received& frame) override;
    ServerListConfig config_;
};

}  // namespace wire
