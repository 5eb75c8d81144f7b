// Runs the three loopback servers with a happy road (the server list, a
// channel that has the account create its character, a game server that
// accepts the login) so the road can be watched in a window. Prints the ports
// and every frame received (opcode and size only: bodies may hold cookies).
//
//   loopback_servers [SERVER_LIST_PORT [CHANNEL_PORT [GAME_PORT]]]   (0: a free port)
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include "servers/ChannelServer.h"
#include "servers/GameServer.h"
#include "servers/ServerListServer.h"

namespace {

std::atomic<bool> g_stop{false};

uint16_t PortArg(int argc, char** argv, int i, uint16_t fallback) {
    return argc > i ? static_cast<uint16_t>(std::strtoul(argv[i], nullptr, 10)) : fallback;
}

void Report(const char* name, const wire::LoopbackServer& s, size_t& frames, size_t& failures) {
    const auto log = s.Log();
    for (; frames < log.size(); ++frames)
        std::printf("[%s] connection %d: opcode %u, sequence %u, %zu body bytes\n", name, log[frames].connection,
                    log[frames].opcode, log[frames].sequence, log[frames].body.size());
    const auto fails = s.Failures();
    for (; failures < fails.size(); ++failures) std::printf("[%s] FAULT %s\n", name, fails[failures].c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) try {
    using namespace wire;
    GameServerConfig game;
    game.port = PortArg(argc, argv, 3, 27702);
    game.script = {GameStep::ExpectType(0, {LoginAccepted(0)})};
    GameServer gameServer(game);

    ChannelConfig channel;
    channel.port = PortArg(argc, argv, 2, 27701);
    channel.loginResult = 2;  // no character yet: the road goes through the creation screen
    channel.rows = {{0, "127.0.0.1", "Loopback 1", gameServer.Port()}};
    ChannelServer channelServer(channel);

    ServerListConfig list;
    list.port = PortArg(argc, argv, 1, 27700);
    list.rows = {{1, 1, "127.0.0.1", channelServer.Port(), 0, 100}};
    ServerListServer listServer(list);

    std::printf("server list 127.0.0.1:%u, channel 127.0.0.1:%u, game server 127.0.0.1:%u\n", listServer.Port(),
                channelServer.Port(), gameServer.Port());
    std::printf("in Settings.ini: ServerListAddress = 127.0.0.1 and ServerListPort = %u; Ctrl+C ends\n",
                listServer.Port());
    std::fflush(stdout);
    std::signal(SIGINT, [](int) { g_stop = true; });
    std::signal(SIGTERM, [](int) { g_stop = true; });
    size_t seen[3][2] = {};
    while (!g_stop) {
        Report("server list", listServer, seen[0][0], seen[0][1]);
        Report("channel", channelServer, seen[1][0], seen[1][1]);
        Report("game", gameServer, seen[2][0], seen[2][1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "loopback_servers: %s\n", e.what());
    return 1;
}
