// Two real programs, headless, on the online road against the loopback test
// servers at once, each with a UDP port of its own, into one place of the
// game server's choosing: connection n is user n - 1, put where its place says.
// The game server answers a beast-form request to both and relays a chat
// line to the other user of the same zone.
// The road itself (its servers, game folder and script lines) is shared by
// every test that starts real programs against the loopback servers.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "servers/ChannelServer.h"
#include "servers/GameServer.h"
#include "servers/Rooms.h"
#include "servers/ServerListServer.h"
#include "servers/UdpServer.h"
#include "servers/Village.h"
#include "support/GameProcess.h"

namespace two_clients {

inline constexpr int kClients = 2;
inline constexpr int kOffMapX = -1000;  // a row is kept there until its link is set up
// How long a wait on an event lasts at most (in a script, on its clock): a
// bound that only matters when the event never comes.
inline constexpr int kEventTimeoutMs = 60000;

// The road into the place: START, the listed server, the first channel; it
// ends a second after the game server's place shows (state 7).
extern const std::string kRoad;
// A script line that holds until the probe shows field=value, at most kEventTimeoutMs.
std::string Until(const std::string& field, const std::string& value, int timeoutMs = kEventTimeoutMs);
// Clicks on the server list's listed server and on the channel list's first
// channel, the mouse resting on each first.
inline constexpr const char* kListedServerClick = "move 575 248\nwait 200\nclick 575 248\n";
inline constexpr const char* kFirstChannelClick = "move 200 377\nwait 200\nclick 200 377\n";
// Script lines that await the server list (state 2) and click its listed
// server; and that await the channel list (state 3) and click its first
// channel. Each click waits for the rows, which come with a server's answer,
// and stays half a second past the click before it.
std::string PickTheServer();
std::string PickTheChannel();
// Script lines that hold until the field's first number is at least or at
// most `bound`, judged after every step, drawn or not: a key held through one
// is let go on the step that got there, however loaded the machine is.
std::string UntilAtLeast(const std::string& field, int bound, int timeoutMs = kEventTimeoutMs);
std::string UntilAtMost(const std::string& field, int bound, int timeoutMs = kEventTimeoutMs);
// A script line that holds until the game server's word (Loopback::Say) has
// come: the last line of the field's chat (state 7).
std::string Heard(const std::string& word, int timeoutMs = kEventTimeoutMs);
// A script line that holds until the client shows user `row` standing at
// (x, y): its link to that user is up. On the village's map the default
// places come to stand at y 639 (x 300, the plateau's ground) and 543 (x 450,
// on the hill's slope).
std::string Sees(int row, int x, int y);
inline constexpr std::array<int, kClients> kVillageStandY{639, 543};

std::string Repeat(const std::string& lines, int times);
// One pass of a chase, for a loop's body: steps toward the enemy the probe
// field `toward` places (its distance, left below 0; 0 when none), a long
// step from 60 px away and a short one nearer, which faces it, then a punch.
std::string StepAndPunch(const std::string& toward);

struct Setup {
    // the records name a port nobody listens on: the direct path is refused
    // and the two speak through the relay after the world's fallback
    bool forceRelay = false;
    int16_t zone = 0;
    std::array<int16_t, kClients> x{300, 450};
    int16_t y = 400;  // over the ground: each comes to stand on it
    // each client's script once in the place; client 0 starts first and the
    // other once the game server has taken its connection, so that client n
    // is connection n + 1 and user n
    std::array<std::string, kClients> afterRoad;
    // changes a client's game folder (its files are links to the sample's)
    std::function<void(const std::string& folder)> prepareFolder;
    // runs beside the clients from when the game server has let both in; it
    // may wait on what they probe (Loopback::WaitForProbes)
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

// The servers, who the game server has let in (connection, user) and the clients.
struct Loopback {
    wire::UdpServer udp;
    wire::GameServer* game = nullptr;  // while the clients run
    std::mutex mutex;
    std::vector<std::pair<int, wire::VillageUser>> inside;
    std::array<RunningGame*, kClients> clients{};  // while they run

    // Waits until client n's probes so far satisfy done; a failure when
    // kEventTimeoutMs pass first or the client ends without.
    bool WaitForProbes(int client, const std::function<bool(const std::vector<std::string>&)>& done,
                       const std::string& what);
    // Waits until client n has probed at least count times.
    bool WaitForProbeCount(int client, size_t count);
    // The game server tells client n a word (no spaces) for its script to go
    // on (Heard): a whisper from nobody in the place.
    void Say(int client, const std::string& word);
};

// The room flow's view of the clients: a connection's member record from who
// the game server let in, and its pushes through the game server.
void ConnectRoomFlow(wire::RoomFlowConfig& config, Loopback& net);

// Adds a zone on the village's map and backdrop, off the world map, to a
// client's game folder, in place of the sample's record of that zone (its
// zone table is a link to the sample's: replaced, never written through). False when the table could not be written.
// With parties the zone allows them.
bool AddVillageLikeZone(const std::string& folder, int16_t zone, const char* name, bool parties = false);

// The road's servers in front of a game server: a server list whose row is
// the channel server, whose channel is the game server. The configs may bring
// results and faults; one without rows gets the usual row (the listed server,
// the channel "Loopback 1"), and the first row of each names the port of the
// server behind it.
struct RoadServers {
    explicit RoadServers(uint16_t gamePort, wire::ChannelConfig channelConfig = {},
                         wire::ServerListConfig listConfig = {});
    wire::ChannelServer channel;
    wire::ServerListServer serverList;
};

// The request types a game server takes at any time in the place, and also these.
std::vector<uint8_t> PlaceUnscripted(const std::vector<uint8_t>& also = {});

// A game folder whose files link to the sample's and whose Settings.ini names
// the server list at 127.0.0.1:listPort, then the settings lines given; empty
// when it could not be made.
std::string OnlineGameFolder(uint16_t listPort, const std::string& moreSettings = "");

// The program run to the script's end in a game folder of OnlineGameFolder,
// readied by prepareFolder first and removed after; an empty run (and a test
// failure) when the folder could not be made.
GameRun RunOnline(uint16_t listPort, const std::string& script,
                  const std::function<void(const std::string& folder)>& prepareFolder = {},
                  const std::string& moreSettings = "");

// Runs both to their ends; the runs come back in client order, empty when a
// game folder could not be made. Server failures are test failures.
std::vector<GameRun> Play(Loopback& net, const Setup& setup);

// The datagrams the UDP server relayed.
int Relayed(const wire::UdpServer& udp);

}  // namespace two_clients
