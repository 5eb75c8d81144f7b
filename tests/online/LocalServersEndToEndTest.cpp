// The local servers that `scripts/run --online` starts (the same code), with
// two real programs, headless, on a newcomer's road: the first creates its
// character, the second (the channel knows one by then) goes straight in.
// The first, a guest, keeps the nickname it typed ("brawler"); the second
// guest, inside at the same time, is "user1".
// In the main village user0 asks user1 for a trade from the user action menu;
// user1 agrees; user0 puts up its glove and money; the two speak through the
// trade's chat line both ways; both press ready and confirm; the glove and the
// money change hands (the glove beside the one user1 holds), on both screens.
// Then user1 walks from the plateau where it came in down the ladder of planks
// into the lower town, plank by plank, to the item shop, whose NPC's panel
// opens on a click.
// And a room match: user0 goes through the village's gate into the room
// lobby and creates a room; user1, told by the servers once it is made, goes
// through the gate too and quick-joins it; user1 readies, user0 starts; both load,
// user0 runs right into the treasure map's goal and wins; both come back to
// the waiting room.
// And the ways into a place (the entry, the lobby's gate and way back, a
// channel change, the dungeon map's portal and way back, gates into other
// zones, the arcade dungeon's gate): after each the two see each other stand
// and move, and go on seeing each other while both stand still.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalPlay.h"
#include "OneClient.h"
#include "TwoClients.h"
#include "platform/TextCodec.h"
#include "servers/GameServer.h"
#include "servers/PortLease.h"
#include "servers/Village.h"
#include "servers/tool/LocalServers.h"
#include "support/GameProcess.h"
#include "support/PlaceholderScan.h"

namespace {

using two_clients::kClients;
using two_clients::Until;

constexpr uint64_t kStartMoney = 10000, kOffered = 300;
const std::string kGloveAt00 = "0:0:3001";
// where the servers put the two on the village's plateau, both in the lobby's gate
constexpr int kUser1X = 370, kStandY = 639;

using local_play::CreationRoad;

const std::string kCreationRoad = CreationRoad(60, 45, "brawler");

std::string Click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 300\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\n";
}

// The plateau's end and the ladder of planks right of it (one plank a row
// below the other, Raon's ledge among them), down to the lower town's ground.
constexpr int kPlateauEndX = 2272;
constexpr int kPlankLeftX = 2272, kPlankRightX = 2367;
constexpr int kPlankFeetY[] = {767, 895, 1023, 1119, 1215, 1311, 1407, 1535, 1663, 1791, 1919};
constexpr int kLowerTownY = 2047;
// The item shop's NPC stands at (5720, 2031); with the player at kShopStandX
// the view stands at (5168, 1632) and the NPC at (552, 370) on the screen.
constexpr int kShopStandX = 5600, kShopNpcX = 550, kShopNpcY = 370;

// From where a player comes in on the plateau: right over the bridge of the
// fisherman's dip (no jump: the way is level), off the plateau's end onto the top plank, down through each plank
// (Down, then Down and guard), then right along the lower town to the item
// shop and a click on its NPC. Each key is let go on the step the player
// gets where it goes.
std::string WalkDownToTheItemShop() {
    std::string s = "keydown 39\nuntil x>=" + std::to_string(kPlateauEndX + 2) + " 30000\nkeyup 39\nuntil y>=" +
                    std::to_string(kPlankFeetY[0]) + " 10000\nwait 500\nprobe\n";
    for (size_t i = 1; i <= std::size(kPlankFeetY); ++i) {
        const int next = i < std::size(kPlankFeetY) ? kPlankFeetY[i] : kLowerTownY;
        s += "keydown 40\nwait 60\nkeydown 67\nwait 60\nkeyup 67\nkeyup 40\nuntil y>=" + std::to_string(next) +
             " 5000\nwait 400\nprobe\n";
    }
    return s + "keydown 39\nuntil x>=" + std::to_string(kShopStandX) + " 60000\nkeyup 39\nwait 800\nprobe\n" +
           Click(kShopNpcX, kShopNpcY) + Until("menu", "31") + "probe\n";
}

// Each waits only on what the other cannot change next: user1 speaks once
// user0's line (sent after its offers) shows, user0 presses ready once the
// answer shows, user1 once user0's ready shows, user0 confirms once both are
// ready, user1 once user0 has confirmed; user1 closes the emptied trade,
// and once user0 has quit, its row leaves user1's village.
std::array<std::string, kClients> TradeAndChat() {
    const std::string probe = "probe\n";
    const std::string say = "wait 300\nkey 13\n";
    const std::string offers = std::to_string(kOffered) + ",0";
    const std::string end = Until("state", "7") + "wait 500\n" + probe + "close\n";
    return {two_clients::Sees(1, kUser1X, kStandY) + "wait 1500\n" + probe + Click(kUser1X + 5, 312) +
                "wait 700\n" + Click(400, 292) + Until("state", "25") + probe +
                // the glove off the first inventory cell onto the first trade cell, then the money
                Click(543, 105) + "wait 500\n" + Click(245, 120) + "wait 800\n" +
                "click 280 165\nwait 300\ntext " + std::to_string(kOffered) + "\nwait 500\nkey 13\nwait 500\n" +
                Until("offers", offers) + Until("goods", kGloveAt00) + probe +
                "text hello trade\n" + say + Until("tradeline", "[user1]_:_hi_there") + probe +
                Click(400, 167) + Until("flags", "1100") + Click(410, 394) + end,
            two_clients::Sees(0, 300, two_clients::kVillageStandY[0]) + "wait 1500\n" + probe +
                Until("menu", "29") + Click(379, 395) + Until("state", "25") +
                Until("tradeline", "[brawler]_:_hello_trade") + probe + "text hi there\n" + say +
                Until("flags", "1000") + Click(400, 336) + Until("flags", "1110") + Click(410, 394) +
                Until("offers", "0,0") + probe + "key 27\n" + Until("state", "7") + "wait 500\n" + probe +
                // user0 quits: its row goes
                Until("peer", "-1") + probe + WalkDownToTheItemShop() + "close\n"};
}

bool Saw(const GameRun& run, const std::string& field, const std::string& value) {
    for (const std::string& p : run.probes)
        if (ProbeValue(p, field) == value) return true;
    return false;
}

// The lobby's gate takes user0 out of the village, so it goes there only
// once user1 has seen it where it came in: the word "seen" (its script's
// Heard) once user1 has probed.
void SaySeenOnceUser1Looked(wire::LocalServers& servers, RunningGame& user1) {
    if (user1.WaitForProbes([](const std::vector<std::string>& p) { return !p.empty(); }, two_clients::kEventTimeoutMs))
        servers.Game().PushTo(1, {wire::Whisper(-1, "loopback", "seen")});
}

// The servers as the command starts them and two clients on a newcomer's
// road with these scripts after it; beside runs next to the clients once
// both are started. Server faults are test failures.
// With launcher cookies each starts as `scripts/run --online` starts a player,
// with the hand-off of an account of its own, and creates its own character
// on the road given (a guest otherwise: the second goes straight in).
struct Launched {
    std::array<std::string, kClients> creationRoads;
};

std::vector<GameRun> PlayLocal(const std::array<std::string, kClients>& afterRoad,
                               const std::function<void(wire::LocalServers&, std::vector<RunningGame*>&)>& beside = {},
                               const wire::UdpFaults& faults = {}, const std::optional<Launched>& launched = {}) {
    wire::LocalServersOptions options;
    options.faults = faults;
    options.listPort = options.channelPort = options.gamePort = 0;
    wire::LocalServers servers(options);
    const wire::PortLease ports(kClients);
    std::vector<std::string> folders;
    std::vector<std::unique_ptr<RunningGame>> clients;
    std::vector<RunningGame*> running;
    for (int i = 0; i < kClients; ++i) {
        folders.push_back(two_clients::OnlineGameFolder(servers.ServerListPort()));
        EXPECT_FALSE(folders.back().empty());
        if (folders.back().empty()) return {};
        // the one before has the game server's connection: this one is the next
        if (i > 0 && !servers.Game().WaitFor([&] { return servers.Game().Accepted() >= i; },
                                             two_clients::kEventTimeoutMs))
            ADD_FAILURE() << "client " << i - 1 << " never reached the game server";
        const std::string road = launched ? launched->creationRoads[i] : i == 0 ? kCreationRoad : two_clients::kRoad;
        std::vector<std::string> handoff;
        // the auth cookie (the channel's) and the CP cookie (the game server's) name one account
        const std::string cookie = "tb-player" + std::to_string(i);
        if (launched) handoff = {"1", "127.0.0.1", std::to_string(servers.ChannelPort()), cookie, cookie};
        clients.push_back(std::make_unique<RunningGame>(
            folders.back(), "udpport " + std::to_string(ports.First() + i) + "\n" + road + afterRoad[i], handoff));
        running.push_back(clients.back().get());
    }
    if (beside) beside(servers, running);
    std::vector<GameRun> runs;
    for (const auto& client : clients) runs.push_back(client->Finish());
    for (const std::string& folder : folders) std::filesystem::remove_all(folder);
    for (int side = 0; side < kClients; ++side) {
        EXPECT_EQ(runs[side].status, 0) << "user" << side;
        EXPECT_EQ(runs[side].timeouts, std::vector<std::string>{}) << "user" << side;
        if (!runs[side].timeouts.empty())
            for (const std::string& p : runs[side].probes) std::printf("user%d: %s\n", side, p.c_str());
    }
    EXPECT_EQ(servers.Failures(), std::vector<std::string>{});
    return runs;
}

TEST(LocalServersEndToEnd, TwoNewcomersSpeakAndTradeAGloveAndMoney) {
    const std::vector<GameRun> runs = PlayLocal(TradeAndChat());
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    for (int side = 0; side < kClients; ++side) {
        SCOPED_TRACE("user" + std::to_string(side));
        const GameRun& run = runs[side];
        ASSERT_FALSE(run.probes.empty());
        // each heard the other's line
        EXPECT_TRUE(Saw(run, "tradeline", side == 0 ? "[user1]_:_hi_there" : "[brawler]_:_hello_trade"));
        // the glove and the money went across
        const std::string& last = run.probes.back();
        EXPECT_EQ(ProbeValue(last, "state"), "7") << last;
        // no row of user0 stays behind on user1's screen
        if (side == 1) {
            EXPECT_EQ(ProbeValue(last, "peer"), "-1") << last;
        }
        EXPECT_EQ(ProbeValue(last, "money"), std::to_string(side == 0 ? kStartMoney - kOffered : kStartMoney + kOffered))
            << last;
        EXPECT_EQ(ProbeValue(last, "inv"), side == 0 ? "-" : kGloveAt00 + ",0:1:3001") << last;
    }
    // user1 stood on every plank on its way down, then in the lower town,
    // and clicked the item shop's NPC there
    const std::vector<std::string>& probes = runs[1].probes;
    std::string shown;
    for (const std::string& p : probes) shown += " " + ProbeValue(p, "x") + "," + ProbeValue(p, "y");
    SCOPED_TRACE("user1 stood at" + shown);
    size_t at = 0;
    for (const int feet : kPlankFeetY) {
        while (at < probes.size() && ProbeValue(probes[at], "y") != std::to_string(feet)) ++at;
        ASSERT_LT(at, probes.size()) << "never on the plank at y " << feet;
        const int x = std::stoi(ProbeValue(probes[at], "x"));
        EXPECT_TRUE(x >= kPlankLeftX && x <= kPlankRightX) << "at y " << feet << ", x " << x;
    }
    const std::string& clicked = probes.back();
    EXPECT_EQ(ProbeValue(clicked, "y"), std::to_string(kLowerTownY)) << clicked;
    EXPECT_GE(std::stoi(ProbeValue(clicked, "x")), kShopStandX) << clicked;
    EXPECT_EQ(ProbeValue(clicked, "menu"), "31") << clicked;  // the NPC's panel
}

std::string ProbeFor(int ms) { return two_clients::Repeat("wait 300\nprobe\n", ms / 300); }

TEST(LocalServersEndToEnd, TwoPlayersMeetInTheRoomLobbyAndFightARoomMatchToAWinner) {
    // every seat as seat:row:team:fighter, then ready:loaded
    const std::string seated = "0:0:A:0:0:0,10:1:B:0";
    const std::string probe = "probe\n";
    const std::string gate = "keydown 38\nwait 300\nkeyup 38\n" + Until("state", "20") + "wait 500\n" + probe;
    const std::string pickFreeBrawl = "move 554 293\nwait 100\nclick 554 293\nwait 200\n";
    const std::string afterMatch =
        Until("state", "13") + probe + Until("state", "10") + probe + Until("state", "8") + probe + "close\n";
    // both stand in the gate; user1 goes through it once told the room is made.
    // After the match user0, the room's host, stays until user1 has come back
    // to the room and left it (its seat gone): a host that leaves first sends a
    // player still on the result screen to the lobby.
    // user0 photographs each screen on the way (user1's shots would share the
    // folder); the match's shot waits out nothing, as the run is short
    const std::string shot = kShotLines;
    const std::array<std::string, kClients> scripts{
        two_clients::Sees(1, kUser1X, kStandY) + probe + two_clients::Heard("seen") + shot + gate + shot +
            "key 113\nwait 600\n" +
            pickFreeBrawl + "key 13\n" + Until("state", "8") + probe + Until("seats", seated + ":1:0") + probe +
            shot + "key 116\n" + Until("state", "11") + probe + Until("state", "9") + probe +
            "keydown 39\nwait 500\nkey 123\n" + ProbeFor(3000) + Until("state", "13") + "keyup 39\n" + probe + Until("state", "10") +
            probe + shot + Until("state", "8") + probe + Until("seats", "0:0:A:0:0:1") + "close\n",
        two_clients::Sees(0, 300, two_clients::kVillageStandY[0]) + probe + two_clients::Heard("room") +
            gate + "key 114\n" + Until("state", "8") +
            probe + "key 116\n" + Until("state", "11") + probe + Until("state", "9") + probe + ProbeFor(3000) +
            afterMatch};
    const ShotFolder shots;
    const std::vector<GameRun> runs = PlayLocal(scripts, [](wire::LocalServers& servers, std::vector<RunningGame*>& c) {
        SaySeenOnceUser1Looked(servers, *c[1]);
        const bool made = c[0]->WaitForProbes(
            [](const std::vector<std::string>& probes) {
                for (const std::string& p : probes)
                    if (ProbeValue(p, "state") == "8") return true;
                return false;
            },
            two_clients::kEventTimeoutMs);
        EXPECT_TRUE(made) << "user0 never made its room";
        // a whisper from nobody in the place: user1's word to go on
        if (made) servers.Game().PushTo(2, {wire::Whisper(-1, "loopback", "room")});
    });
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    for (int side = 0; side < kClients; ++side) {
        SCOPED_TRACE("user" + std::to_string(side));
        const GameRun& run = runs[side];
        // into the lobby, the waiting room, the match, its end and result
        // screen, and back in the room the match was played in (not the practice room)
        EXPECT_TRUE(Saw(run, "state", "20"));
        EXPECT_TRUE(Saw(run, "state", "9"));
        EXPECT_TRUE(Saw(run, "winner", "A"));
        EXPECT_TRUE(Saw(run, "state", "10"));
        ASSERT_FALSE(run.probes.empty());
        EXPECT_EQ(ProbeValue(run.probes.back(), "state"), "8") << run.probes.back();
        EXPECT_EQ(ProbeValue(run.probes.back(), "room"), "1") << run.probes.back();
    }
    shots.ExpectNoPlaceholder({"the village", "the room lobby", "the waiting room", "the match", "the result"});
}

// The probes holding field=value.
std::vector<std::string> ProbesWith(const GameRun& run, const std::string& field, const std::string& value) {
    std::vector<std::string> found;
    for (const std::string& p : run.probes)
        if (ProbeValue(p, field) == value) found.push_back(p);
    return found;
}

// user0 changes channel (the system menu's second row, yes, six seconds):
// on the channel list nothing of the game-server session is left (no user
// listed or present, no room, projectile or trade good, no own-player flag,
// so no keep-alive). It takes the channel again, and both see each other
// where they stand, once each, also after both stood still a while, and
// user0's village plays its music again.
TEST(LocalServersEndToEnd, AfterAChannelChangeNothingOfTheOldSessionStaysAndTheTwoMeetAgain) {
    const std::string probe = "probe\n";
    const std::string user0Stands = two_clients::Sees(0, 300, two_clients::kVillageStandY[0]);
    const std::string still = "wait " + std::to_string(local_play::kStillMs) + "\n";
    const std::string changeChannel = "wait 1000\nkeydown 27\nwait 100\nkeyup 27\nwait 400\n" + Click(300, 278) +
                                      "wait 500\n" + probe + "keydown 13\nwait 100\nkeyup 13\n";
    const std::array<std::string, kClients> scripts{
        two_clients::Sees(1, kUser1X, kStandY) + probe + changeChannel + Until("state", "3") + "wait 500\n" + probe +
            two_clients::PickTheChannel() + Until("state", "7") + two_clients::Sees(1, kUser1X, kStandY) + still +
            probe + "wait 1500\nclose\n",
        // user1 stays until user0 has gone again
        user0Stands + probe + Until("peer", "-1") + probe + user0Stands + probe + still + probe +
            Until("peer", "-1") + "close\n"};
    const std::vector<GameRun> runs = PlayLocal(scripts);
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    for (const GameRun& run : runs) ASSERT_GE(run.probes.size(), 3u);
    const std::vector<std::string>& user0 = runs[0].probes;
    const std::string& before = user0.front();
    EXPECT_EQ(ProbeValue(user0[1], "menu"), "18") << user0[1];
    const std::vector<std::string> onChannelList = ProbesWith(runs[0], "state", "3");
    ASSERT_EQ(onChannelList.size(), 1u) << one_client::Shown(user0);
    EXPECT_EQ(ProbeValue(onChannelList[0], "session"), "0,0,0,0,0,0") << onChannelList[0];
    EXPECT_EQ(ProbeValue(onChannelList[0], "loggedIn"), "0") << onChannelList[0];
    // back: the same place, lists and music as the first time
    const std::string& after = user0.back();
    EXPECT_EQ(ProbeValue(after, "state"), "7") << after;
    EXPECT_EQ(ProbeValue(after, "peer"), ProbeValue(before, "peer")) << after;
    EXPECT_EQ(ProbeValue(after, "session"), ProbeValue(before, "session")) << after;
    EXPECT_NE(ProbeValue(before, "music"), "-1") << before;
    EXPECT_EQ(ProbeValue(after, "music"), ProbeValue(before, "music")) << after;
    // user1 saw user0 go and come back where it stood, with one row for it
    const std::vector<std::string>& user1 = runs[1].probes;
    EXPECT_EQ(ProbeValue(user1[1], "peer"), "-1") << user1[1];
    EXPECT_EQ(ProbeValue(user1[2], "peer"), ProbeValue(user1.front(), "peer")) << user1[2];
    EXPECT_EQ(ProbeValue(user1[2], "session"), ProbeValue(user1.front(), "session")) << user1[2];
    ASSERT_GE(user1.size(), 4u);
    EXPECT_EQ(ProbeValue(user1[3], "peer"), ProbeValue(user1.front(), "peer")) << "after both stood still";
}

// With --udp-faults the records name a port nobody listens on: the two link
// through the UDP server's relay, whose faults they then meet, and still see
// each other stand where they are.
TEST(LocalServersEndToEnd, UnderUdpFaultsThePlayersReachEachOtherThroughTheRelay) {
    const std::string probe = "probe\n";
    const std::array<std::string, kClients> scripts{
        two_clients::Sees(1, kUser1X, kStandY) + probe + "wait 1500\nclose\n",
        two_clients::Sees(0, 300, two_clients::kVillageStandY[0]) + probe + "wait 1500\nclose\n"};
    wire::UdpFaultCounts counts;
    int relayed = 0;
    const std::vector<GameRun> runs = PlayLocal(
        scripts,
        [&](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
            // once both have seen the other; the counts before the servers go
            for (RunningGame* c : clients)
                c->WaitForProbes([](const std::vector<std::string>& p) { return !p.empty(); },
                                 two_clients::kEventTimeoutMs);
            counts = servers.Udp().Counts();
            relayed = two_clients::Relayed(servers.Udp());
        },
        *wire::UdpFaults::Parse("drop=0.1,duplicate=0.3,seed=7"));
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    EXPECT_GT(relayed, 0);
    EXPECT_GT(counts.dropped, 0);
    EXPECT_GT(counts.duplicated, 0);
}

}  // namespace

namespace {

// As `scripts/run --online` starts them: each player from the launcher's
// hand-off with a cookie of its own creates its own fighter (user0 the first
// card, user1 the third) under its own nickname. user0 adds user1 as a friend
// in the village, goes through the gate into the room lobby and creates a
// room; in the waiting room its invite button opens the invitation picker,
// whose friends tab lists user1; a double click invites it. user1, still in
// the village, accepts in the invitation box and both stand in the room. One
// click on the picker's CANCEL, where the difficulty button lies under it,
// closes the picker.
TEST(LocalServersEndToEnd, EachPlayerCreatesItsOwnFighterAndOneInvitesTheOtherFromTheWaitingRoom) {
    const std::string probe = "probe\n";
    // every seat as seat:row:team:fighter:ready:loaded; user1's fighter is its own
    const std::string seated = "0:0:A:0:0:0,10:1:B:2:0:0";
    const std::string friendRow = Click(400, 310);
    const std::string gate = "keydown 38\nwait 300\nkeyup 38\n" + Until("state", "20") + "wait 500\n" + probe;
    const std::string pickFreeBrawl = "move 554 293\nwait 100\nclick 554 293\nwait 200\n";
    // both clicks in one turn: within the game's 300 ms however late the steps run
    const std::string doubleClickFirstRow = "move 300 210\nwait 200\nclick 300 210\nclick 300 210\n";
    const std::array<std::string, kClients> scripts{
        two_clients::Sees(1, kUser1X, kStandY) + probe + Click(kUser1X + 5, 312) + "wait 700\n" + friendRow +
            "wait 3500\n" + two_clients::Heard("seen") + gate + "key 113\nwait 600\n" + pickFreeBrawl + "key 13\n" +
            Until("state", "8") + probe + Click(667, 575) + Until("menu", "4") + probe + Click(400, 120) + "wait 500\n" +
            doubleClickFirstRow + Until("seats", seated) + probe + "wait 1000\n" + Click(400, 515) +
            "wait 500\n" + probe + "wait 1000\nclose\n",
        two_clients::Sees(0, 300, two_clients::kVillageStandY[0]) + probe + Until("menu", "5") + probe +
            "move 394 395\nwait 100\nclick 394 395\n" + Until("state", "8") + Until("seats", seated) + probe +
            "wait 3000\nclose\n"};
    Launched launched;
    launched.creationRoads = {CreationRoad(60, 45, "brawler"), CreationRoad(60, 141, "kicker")};
    const auto seen = [](wire::LocalServers& servers, std::vector<RunningGame*>& c) {
        SaySeenOnceUser1Looked(servers, *c[1]);
    };
    const std::vector<GameRun> runs = PlayLocal(scripts, seen, {}, launched);
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    for (int side = 0; side < kClients; ++side) {
        SCOPED_TRACE("user" + std::to_string(side));
        ASSERT_FALSE(runs[side].probes.empty());
        const std::string& last = runs[side].probes.back();
        EXPECT_EQ(ProbeValue(last, "state"), "8") << last;
        EXPECT_EQ(ProbeValue(last, "room"), "1") << last;
        EXPECT_EQ(ProbeValue(last, "seats"), seated) << last;
    }
    EXPECT_TRUE(Saw(runs[0], "menu", "4")) << "the invite button opened the picker";
    EXPECT_EQ(ProbeValue(runs[0].probes.back(), "menu"), "0") << "one click on CANCEL closes the picker";
    EXPECT_TRUE(Saw(runs[1], "menu", "5")) << "the invitation box";
}

}  // namespace

namespace {

// After a player quits the two play again, as `scripts/run --online` starts
// them: user0 hosts a room and user1 joins it and readies; user0 quits, its room closes
// and user1 is taken back to the lobby (its lobby character announced to the
// servers); user0 is started again with its
// hand-off, goes straight in, makes a new room, which user1 (told by its
// lobby's list) quick-joins; user1 readies, user0 starts and the match loads
// on both screens.
TEST(LocalServersEndToEnd, AfterTheHostQuitsAndComesBackTheTwoPlayARoomMatchAgain) {
    const std::string probe = "probe\n";
    const std::string gate = "keydown 38\nwait 300\nkeyup 38\n" + Until("state", "20") + "wait 500\n" + probe;
    const std::string makeFreeBrawl = "key 113\nwait 600\nmove 554 293\nwait 100\nclick 554 293\nwait 200\nkey 13\n";
    // every seat as seat:row:team:fighter:ready:loaded; user1's fighter is its own
    const std::string ready = "0:0:A:0:0:0,10:1:B:2:1:0";
    // user0 quits once user1 is ready: only then is user1's own screen surely
    // in the room (a loaded machine may show the seat to the host first)
    const std::string first = CreationRoad(60, 45, "brawler") + two_clients::Sees(1, kUser1X, kStandY) + probe +
                              two_clients::Heard("seen") + gate + makeFreeBrawl + Until("state", "8") + probe +
                              Until("seats", ready) + probe + "close\n";
    const std::string again = two_clients::kRoad + "wait 1000\n" + gate + makeFreeBrawl + Until("state", "8") +
                              probe + Until("seats", ready) + probe + "key 116\n" + Until("state", "11") + probe +
                              Until("state", "9") + probe + "wait 1000\nclose\n";
    const std::string other = CreationRoad(60, 141, "kicker") + two_clients::Sees(0, 300, two_clients::kVillageStandY[0]) +
                              probe + two_clients::Heard("room") + gate + "key 114\n" + Until("state", "8") + probe +
                              "key 116\n" + Until("state", "20", 30000) + probe + Until("listed", "1") + probe + "key 114\n" +
                              Until("state", "8") + probe + "key 116\n" + Until("state", "11") + probe +
                              Until("state", "9") + probe + "wait 1000\nclose\n";

    wire::LocalServersOptions options;
    options.listPort = options.channelPort = options.gamePort = 0;
    wire::LocalServers servers(options);
    const wire::PortLease ports(kClients);
    std::array<std::string, kClients> folders;
    for (std::string& f : folders) {
        f = two_clients::OnlineGameFolder(servers.ServerListPort());
        ASSERT_FALSE(f.empty());
    }
    const auto handoff = [&](int i) {
        const std::string cookie = "tb-player" + std::to_string(i);
        return std::vector<std::string>{"1", "127.0.0.1", std::to_string(servers.ChannelPort()), cookie, cookie};
    };
    const auto script = [&](int i, const std::string& s) { return "udpport " + std::to_string(ports.First() + i) + "\n" + s; };
    const auto showed = [](const std::string& state) {
        return [state](const std::vector<std::string>& probes) {
            for (const std::string& p : probes)
                if (ProbeValue(p, "state") == state) return true;
            return false;
        };
    };
    std::vector<GameRun> runs;
    {
        RunningGame host(folders[0], script(0, first), handoff(0));
        ASSERT_TRUE(servers.Game().WaitFor([&] { return servers.Game().Accepted() >= 1; }, two_clients::kEventTimeoutMs));
        RunningGame guest(folders[1], script(1, other), handoff(1));
        SaySeenOnceUser1Looked(servers, guest);
        const bool made = host.WaitForProbes(showed("8"), two_clients::kEventTimeoutMs);
        EXPECT_TRUE(made) << "user0 never made its room";
        // a whisper from nobody in the place: user1's word to go on
        if (made) servers.Game().PushTo(2, {wire::Whisper(-1, "loopback", "room")});
        runs.push_back(host.Finish());
        RunningGame back(folders[0], script(0, again), handoff(0));
        runs.push_back(guest.Finish());
        runs.push_back(back.Finish());
    }
    for (const std::string& f : folders) std::filesystem::remove_all(f);
    const char* const names[] = {"user0", "user1", "user0 again"};
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(runs[i].status, 0);
        EXPECT_EQ(runs[i].timeouts, std::vector<std::string>{});
        if (!runs[i].timeouts.empty())
            for (const std::string& p : runs[i].probes) std::printf("%s: %s\n", names[i], p.c_str());
    }
    EXPECT_EQ(servers.Failures(), std::vector<std::string>{});
    // user1's way back to the lobby asks for its lobby character, which the servers serve
    for (const std::string& line : servers.NewLogLines())
        EXPECT_EQ(line.find("request type 23 "), std::string::npos) << line;
    // user1 was back in the lobby once user0's room closed, and both played the second match
    EXPECT_TRUE(Saw(runs[1], "state", "20"));
    EXPECT_TRUE(Saw(runs[1], "state", "9"));
    EXPECT_TRUE(Saw(runs[2], "state", "9"));
}

}  // namespace

namespace {

// user0 goes through the gate into the room lobby, and user1, standing, sees
// it go; meanwhile user1 changes channel and comes back into the village.
// user0 leaves the lobby and sees user1 stand where it came in, and user1
// sees it; both stand still a while and still see each other; user0 walks
// right and stops, and user1 sees it there; user1 walks left and stops, and
// user0 sees it there.
TEST(LocalServersEndToEnd, BackFromTheLobbyAPlayerSeesWhoCameMeanwhileAndEachSeesTheOtherMove) {
    using local_play::Duet;
    const std::string gate = "keydown 38\nwait 300\nkeyup 38\n" + Until("state", "20") + "wait 500\n";
    const std::string changeChannel = "wait 1000\nkeydown 27\nwait 100\nkeyup 27\nwait 400\n" + Click(300, 278) +
                                      "wait 500\nkeydown 13\nwait 100\nkeyup 13\n";
    Duet d;
    std::vector<local_play::Seen> seen;
    d.Lines(0, two_clients::Sees(1, kUser1X, kStandY));
    d.Probe(0);
    d.Lines(1, two_clients::Sees(0, 300, two_clients::kVillageStandY[0]));
    d.Probe(1);
    d.Await(0, 1);
    d.Lines(0, gate);
    const size_t inTheLobby = d.Probe(0);
    d.Lines(1, Until("peer", "-1"));
    const size_t sawItGo = d.Probe(1);
    d.Lines(1, changeChannel + Until("state", "3") + "wait 500\n" + two_clients::PickTheChannel() +
                   Until("state", "7"));
    d.connections[1] = 3;  // user1's second entry is the game server's third connection
    const size_t backIn = d.Probe(1);
    // the lobby hears no word: user1's second entry is the second user user0's lists hold;
    // back in the village, user0 comes down at its left end
    d.Lines(0, two_clients::UntilAtLeast("session", 2) + "key 27\n" + Until("state", "7") +
                   two_clients::Sees(1, kUser1X, kStandY) + two_clients::UntilAtLeast("y", kStandY) + "wait 500\n");
    const size_t leftTheLobby = d.Probe(0);
    d.Lines(1, two_clients::UntilAtLeast("peer", 0) + "wait 1000\n");
    d.Probe(1);
    local_play::BothStandStill(d, seen, "back from the lobby");
    local_play::EachSeesTheOtherMove(d, seen, "back from the lobby", 0, 150, true, 1, 250, false);
    d.Lines(0, "close\n");
    d.Lines(1, "close\n");
    const std::vector<GameRun> runs = PlayLocal({d.scripts[0], d.scripts[1]},
                                                [&](wire::LocalServers& servers, std::vector<RunningGame*>& c) {
                                                    d.Play(servers, c);
                                                });
    ASSERT_EQ(runs.size(), static_cast<size_t>(kClients));
    const std::vector<std::string>& user0 = runs[0].probes;
    const std::vector<std::string>& user1 = runs[1].probes;
    ASSERT_EQ(user0.size(), d.probes[0]) << one_client::Shown(user0);
    ASSERT_EQ(user1.size(), d.probes[1]) << one_client::Shown(user1);
    EXPECT_EQ(ProbeValue(user0[inTheLobby], "state"), "20") << user0[inTheLobby];
    EXPECT_EQ(ProbeValue(user1[sawItGo], "zone"), "0") << "user1 saw user0 leave for the lobby";
    EXPECT_EQ(ProbeValue(user1[backIn], "state"), "7") << user1[backIn];
    EXPECT_EQ(ProbeValue(user0[leftTheLobby], "state"), "7") << user0[leftTheLobby];
    EXPECT_EQ(ProbeValue(user0[leftTheLobby], "zone"), "0") << user0[leftTheLobby];
    local_play::ExpectSeen(runs, seen);
}

// The ways into a place, walked in turn by the two on the local servers with
// --dungeon, in orders that misled servers that guessed where a player went;
// after each, within seconds, each sees the other stand and move, and goes
// on seeing it while both stand still:
// - the servers' entry into the Darkwood entrance, both on its portal;
// - the portal up onto the dungeon map and its way back (user0): user1, on
//   the portal, sees it go and come back;
// - the entrance's gate home (user1, then user0): user0 sees user1 leave, and
//   the two meet beside the village's gate to the entrance;
// - while one stands still there, the other walks to the plateau's east end
//   and back, past the tutorial's gate (which the servers refuse online), and
//   goes through the gate into the entrance and home by its gate: the one
//   standing sees it go and come back, and twenty seconds on each still sees
//   the other where it stands (the servers tell the one who comes back who
//   is there a while after those there heard of it); user0 walks first, then
//   user1;
// - the village's arcade dungeon gate (user0), whose loading view leads into
//   the arcade dungeon: user1 sees it go.
TEST(LocalServersEndToEnd, AfterEachWayIntoAPlaceThePlayersThereSeeEachOtherStandAndMove) {
    using local_play::Duet;
    using local_play::EachSeesTheOtherMove;
    using local_play::kUp;
    using local_play::WalkTo;
    using two_clients::UntilAtLeast;
    constexpr int kPortalX = 320, kHomeGateX = 3 * 32 + 16;
    constexpr int kDarkwoodGateX = 50 * 32 + 16, kVillageFromEntranceX = 50 * 32 + 80;
    constexpr int kTutorialGateX = 54 * 32 + 16, kArcadeGateX = 58 * 32 + 16, kPlateauEastX = 2240;
    const std::string refused = plat::Utf8ToCp949("입장할수_없습니다");
    const std::string boxOk = "move 485 398\nwait 200\nclick 485 398\nwait 500\n";
    const std::string seesTheOther = UntilAtLeast("peer", 0) + "wait 1000\n";
    Duet d;
    std::vector<local_play::Seen> seen;
    // the servers put user0 at x 300 and user1 at x 370, both on the portal
    d.Lines(0, two_clients::Sees(1, kUser1X, kStandY));
    d.Lines(1, two_clients::Sees(0, 300, kStandY));
    d.Probe(0);
    d.Probe(1);
    EachSeesTheOtherMove(d, seen, "--dungeon", 0, 280, false, 1, 400, true);

    // up through the portal onto the dungeon map, and Escape back onto the
    // portal; the map hears no word, so user0 gives user1 seconds to see it gone
    d.Lines(0, kUp + Until("state", "35") + "wait 500\n");
    const size_t onTheMap = d.Probe(0);
    d.Lines(1, Until("peer", "-1"));
    const size_t sawItGoUp = d.Probe(1);
    d.Lines(0, "wait 3000\nkey 27\n" + Until("state", "7") + Until("zone", "95") + seesTheOther);
    d.Probe(0);
    d.Lines(1, two_clients::Sees(0, kPortalX, kStandY));
    d.Probe(1);
    local_play::BothStandStill(d, seen, "back from the dungeon map");
    EachSeesTheOtherMove(d, seen, "back from the dungeon map", 0, kPortalX - 40, false, 1, kHomeGateX + 8, false);

    // the entrance's gate home: user1, then user0
    d.Lines(1, kUp + Until("zone", "0") + "wait 500\n");
    const size_t home = d.Probe(1);
    d.Lines(0, Until("peer", "-1"));
    const size_t sawItGoHome = d.Probe(0);
    d.Lines(0, WalkTo(kHomeGateX + 8, false) + kUp + Until("zone", "0") +
                   two_clients::Sees(1, kVillageFromEntranceX, kStandY));
    d.Probe(0);
    d.Lines(1, two_clients::Sees(0, kVillageFromEntranceX, kStandY));
    d.Probe(1);
    EachSeesTheOtherMove(d, seen, "a gate home", 1, kVillageFromEntranceX + 48, true, 0, kDarkwoodGateX + 24,
                         false);

    // one walks far and back, past the tutorial's gate, into the entrance and
    // home, while the other stands still
    struct Trip {
        int mover;
        size_t refusedAt, sawItGo, sawItBack;
    };
    std::vector<Trip> trips;
    for (const int mover : {0, 1}) {
        const int watcher = 1 - mover;
        const std::string what = "user" + std::to_string(mover) + "'s trip";
        Trip t{mover, 0, 0, 0};
        d.Await(mover, watcher);
        // Up at the gate jumps as well: the probe waits for the landing
        d.Lines(mover, WalkTo(kPlateauEastX, true) + WalkTo(kTutorialGateX, false) + kUp + Until("boxline", refused) +
                           "wait 1000\n");
        t.refusedAt = d.Probe(mover);
        d.Await(watcher, mover);
        d.Lines(watcher, "wait 1000\n");
        seen.push_back({what + ": at the tutorial's gate", watcher, d.Probe(watcher), mover, t.refusedAt});
        d.Await(mover, watcher);
        // the entrance's gate home is where the village's gate leads, and a
        // gate takes no one within 2 s of the last one taken
        d.Lines(mover, boxOk + WalkTo(kDarkwoodGateX, false) + kUp + Until("zone", "95") + "wait 2000\n" +
                           WalkTo(kHomeGateX + 8, false) + kUp + Until("zone", "0") + seesTheOther);
        d.Probe(mover);
        d.Lines(watcher, Until("peer", "-1"));
        t.sawItGo = d.Probe(watcher);
        d.Lines(watcher, two_clients::Sees(mover, kVillageFromEntranceX, kStandY));
        t.sawItBack = d.Probe(watcher);
        local_play::BothStandStill(d, seen, what);
        trips.push_back(t);
    }

    // the arcade dungeon's gate, its loading view and the dungeon
    d.Lines(0, WalkTo(kArcadeGateX, true) + kUp + Until("state", "36") + Until("zone", "429") + "wait 500\n");
    const size_t inTheDungeon = d.Probe(0);
    d.Lines(1, Until("peer", "-1"));
    const size_t sawItGoIn = d.Probe(1);
    d.Await(0, 1);
    d.Lines(0, "close\n");
    d.Lines(1, "close\n");

    wire::LocalServersOptions options;
    options.dungeon = true;
    options.moverEntryLagMs = 1500;
    const local_play::Played played = local_play::Play(
        options, {d.scripts[0], d.scripts[1]},
        [&](wire::LocalServers& servers, std::vector<RunningGame*>& c) { d.Play(servers, c); });
    ASSERT_EQ(played.runs.size(), static_cast<size_t>(kClients));
    const std::array<const std::vector<std::string>*, kClients> probes{&played.runs[0].probes,
                                                                       &played.runs[1].probes};
    const std::vector<std::string>& user0 = *probes[0];
    const std::vector<std::string>& user1 = *probes[1];
    ASSERT_EQ(user0.size(), d.probes[0]) << one_client::Shown(user0);
    ASSERT_EQ(user1.size(), d.probes[1]) << one_client::Shown(user1);
    EXPECT_EQ(ProbeValue(user0[onTheMap], "state"), "35") << user0[onTheMap];
    EXPECT_EQ(ProbeValue(user1[sawItGoUp], "zone"), "95") << "user1 saw user0 leave for the map";
    // the Up held at a gate may lift the player as it arrives: its x tells where it came in
    EXPECT_EQ(ProbeValue(user1[home], "x"), std::to_string(kVillageFromEntranceX)) << user1[home];
    EXPECT_EQ(ProbeValue(user0[sawItGoHome], "zone"), "95") << "user0 saw user1 leave the entrance";
    for (const Trip& t : trips) {
        SCOPED_TRACE("user" + std::to_string(t.mover) + "'s trip");
        const std::vector<std::string>& mover = *probes[static_cast<size_t>(t.mover)];
        const std::vector<std::string>& watcher = *probes[static_cast<size_t>(1 - t.mover)];
        EXPECT_EQ(ProbeValue(mover[t.refusedAt], "zone"), "0") << "the tutorial is not entered online";
        EXPECT_EQ(ProbeValue(watcher[t.sawItGo], "zone"), "0") << watcher[t.sawItGo];
        EXPECT_EQ(ProbeValue(watcher[t.sawItBack], "zone"), "0") << watcher[t.sawItBack];
    }
    EXPECT_EQ(ProbeValue(user0[inTheDungeon], "zone"), "429") << user0[inTheDungeon];
    EXPECT_EQ(ProbeValue(user1[sawItGoIn], "zone"), "0") << "user1 saw user0 leave for the dungeon";
    local_play::ExpectSeen(played.runs, seen);
}

}  // namespace
