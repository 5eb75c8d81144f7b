// Two real programs, headless, on the online road against the loopback test
// servers at once, each with a UDP port of its own, into one place of the
// game server's choosing: connection n is user n - 1, put where its place says.
// The game server answers a beast-form request to both.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "servers/GameServer.h"
#include "servers/Rooms.h"
#include "servers/UdpServer.h"
#include "servers/Village.h"
#include "support/GameProcess.h"

namespace two_clients {

inline constexpr int kClients = 2;
inline constexpr int kLoadMs = 3000;  // the place loads
inline constexpr int kOffMapX = -1000;  // a row is kept there until its link is set up

// The road into the place: START, the listed server, the first channel.
extern const std::string kRoad;

std::string Repeat(const std::string& lines, int times);

struct Setup {
    // the records name a port nobody listens on: the direct path is refused
    // and the two speak through the relay after the world's fallback
    bool forceRelay = false;
    int16_t zone = 0;
    std::array<int16_t, kClients> x{300, 450};
    int16_t y = 400;
    // each client's script before the road (a wait there makes the order in
    // which they log in, and so their user indexes, certain) and once in the place
    std::array<std::string, kClients> beforeRoad, afterRoad;
    // changes a client's game folder (its files are links to the sample's)
    std::function<void(const std::string& folder)> prepareFolder;
    // runs beside the clients from when the game server has let both in
    std::function<void()> onceInside;
    // changes user n's record before the game server tells anyone of it
    std::function<void(int index, wire::VillageUser& user)> dressUser;
    // changes user n's own record (money, inventory) before it enters
    std::function<void(int index, wire::MyInfo& info)> dressInfo;
    // what the game server awaits of each connection after the place's entry
    std::array<std::vector<wire::GameStep>, kClients> afterEntry;
    // request types it takes at any time besides the place's usual ones
    std::vector<uint8_t> alsoUnscripted;
};

// The servers and who the game server has let in (connection, user).
struct Loopback {
    wire::UdpServer udp;
    wire::GameServer* game = nullptr;  // while the clients run
    std::mutex mutex;
    std::vector<std::pair<int, wire::VillageUser>> inside;
};

// The room flow's view of the clients: a connection's member record from who
// the game server let in, and its pushes through the game server.
void ConnectRoomFlow(wire::RoomFlowConfig& config, Loopback& net);

// Adds a zone on the village's map and backdrop, off the world map, to a
// client's game folder (its zone table is a link to the sample's: replaced,
// never written through). False when the table could not be written.
// With parties the zone allows them.
bool AddVillageLikeZone(const std::string& folder, int16_t zone, const char* name, bool parties = false);

// Runs both to their ends; the runs come back in client order, empty when a
// game folder could not be made. Server failures are test failures.
std::vector<GameRun> Play(Loopback& net, const Setup& setup);

// The datagrams the UDP server relayed.
int Relayed(const wire::UdpServer& udp);

}  // namespace two_clients
