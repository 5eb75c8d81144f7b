// The local servers that `scripts/run --online` starts (the same code), with
// the options that lead into the fields beside the village and into the guild
// war, and one real program, headless, on the road in:
// - --fishing: on the fishing ground's pier Gangtaegong's panel opens his
//   shop; the player uses its rod from the inventory, picks automatic fishing
//   in the fishing menu and stands fishing (the server shows its rod) until an
//   arrow key ends it;
// - --tantaloose: at the summit's gate a level-5 player is refused and asked
//   to go back to the village, whose OK takes it there; from there it walks
//   along the plateau through the gate into the platform field, where the
//   boards move over it, and home by the field's gate;
// - --war: once the war begins the village's war button opens the choice of
//   the four battlefields, and a field's click takes two players onto it,
//   where they see each other; one kicks its castle's gate down, walks from
//   its base down to flag 0 and crouches there until the server gives the
//   flag to its side, and both see the gate fall and the score.
// Every screen on the way is photographed and scanned for placeholder tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LocalPlay.h"
#include "OneClient.h"
#include "TwoClients.h"
#include "servers/PortLease.h"
#include "servers/Wire.h"
#include "servers/tool/LocalServers.h"
#include "support/GameProcess.h"
#include "support/PlaceholderScan.h"

namespace {

using local_play::ExpectClean;
using local_play::LocalRun;
using local_play::OfType;
using local_play::PlayLocal;
using one_client::Click;
using one_client::DoubleClick;
using one_client::ExpectRoad;
using one_client::Find;
using one_client::Shown;
using two_clients::Until;
using wire::Bytes;
using wire::Writer;
using Want = std::map<std::string, std::string>;

const std::string kProbe = "probe\n";
// a screen that has just come up draws its buttons from its next step on
const std::string kSettle = "wait 300\n";

// --fishing: the player stands on the pier at (760, 703), the view at (328, 224).
constexpr int kGangtaegongX = 620, kGangtaegongY = 440;  // his body (feet at 620, 479)
constexpr int kPanelRowX = 400, kPanelRowY = 263;         // the NPC panel's first row: the shop
constexpr int kRodCellX = 543, kRodCellY = 105;           // the inventory's first cell
constexpr int kAutoFishingX = 400, kAutoFishingY = 268;   // the fishing menu's first row

TEST(FieldRoadsEndToEnd, OnTheFishingGroundsPierGangtaegongKeepsHisShopAndTheRodFishesUntilAnArrowKey) {
    ShotFolder shots;
    const std::string script =
        kProbe + kShotLines + "keydown 9\nwait 300\n" + kShotLines + "keyup 9\nwait 200\n" +
        Click(kGangtaegongX, kGangtaegongY) + Until("menu", "31") + kSettle + kProbe + kShotLines +
        Click(kPanelRowX, kPanelRowY) + Until("state", "16") + kSettle + kProbe + kShotLines + "key 27\n" +
        Until("state", "7") + "key 73\nwait 800\n" + DoubleClick(kRodCellX, kRodCellY) + Until("menu", "70") + kSettle +
        kProbe + kShotLines + Click(kAutoFishingX, kAutoFishingY) + Until("fishing", "3") + "wait 1000\n" + kProbe +
        kShotLines + "keydown 37\nwait 300\nkeyup 37\n" + Until("fishing", "0") + kProbe + "close\n";
    wire::LocalServersOptions options;
    options.fishing = true;
    const LocalRun r = PlayLocal(options, script);
    const std::vector<std::string>& probes = r.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    ExpectClean(r);
    ASSERT_LT(Find(probes, 0, {{"state", "7"}, {"zone", "323"}, {"view", "328,224"}}), probes.size())
        << "not on the pier where the clicks are aimed";
    ExpectRoad(probes, {
        {"Gangtaegong's panel", {{"zone", "323"}, {"menu", "31"}}},
        {"his fishing shop", {{"state", "16"}}},
        {"the fishing menu of the bamboo rod", {{"zone", "323"}, {"menu", "70"}, {"fishing", "0"}}},
        {"fishing, the menu closed", {{"zone", "323"}, {"menu", "0"}, {"fishing", "3"}}},
        {"the rod put away", {{"zone", "323"}, {"fishing", "0"}}},
    });
    // the rod's kind when fishing starts, 0 when the arrow key ends it
    EXPECT_EQ(OfType(r.heard, 66), (std::vector<Bytes>{wire::Padded({66, 3}), wire::Padded({66, 0})}));
    shots.ExpectNoPlaceholder({"the fishing ground", "its map under Tab", "Gangtaegong's panel", "his fishing shop",
                               "the fishing menu", "fishing"});
}

// --tantaloose: the player stands on the summit's gate at (1296, 639).
constexpr int kVillageOkX = 480, kVillageOkY = 398;  // OK of the question to go back to the village
constexpr int kVillageStart8X = 1100, kVillageStandY = 639;
// The plateau's gate into the platform field (zone 671), the field's gate
// home, and where that gate brings a player: beside the plateau's gate.
constexpr int16_t kPlatformField = 671;
constexpr int kPlatformGateX = 44 * 32 + 16, kFieldHomeGateX = 84 * 32 + 16, kVillageFromFieldX = 44 * 32 + 80;

TEST(FieldRoadsEndToEnd, RefusedAtTantaloosesSummitThePlayerIsSentHomeAndWalksIntoThePlatformFieldAndBack) {
    using local_play::kUp;
    using local_play::WalkTo;
    ShotFolder shots;
    // a quick tap of Up at the gate is enough: a gate takes any step Up is held in;
    // a gate takes no one within 2 s of the last one taken
    const std::string script = kProbe + kShotLines + "keydown 38\nwait 100\nkeyup 38\n" + Until("menu", "50") +
                               "wait 500\n" + kProbe + kShotLines + Click(kVillageOkX, kVillageOkY) +
                               Until("zone", "0") + "wait 1000\n" + kProbe + kShotLines +
                               WalkTo(kPlatformGateX, true) + kUp + Until("zone", std::to_string(kPlatformField)) +
                               "wait 2000\n" + kProbe + kShotLines + WalkTo(kFieldHomeGateX + 8, false) + kUp +
                               Until("zone", "0") + "wait 1000\n" + kProbe + kShotLines + "close\n";
    wire::LocalServersOptions options;
    options.tantaloose = true;
    const LocalRun r = PlayLocal(options, script);
    const std::vector<std::string>& probes = r.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    ExpectClean(r);
    ExpectRoad(probes, {
        {"on the summit's gate", {{"state", "7"}, {"zone", "428"}, {"menu", "0"}}},
        {"the level refused, the way home offered", {{"zone", "428"}, {"menu", "50"}}},
        {"home at the village's start point 8",
         {{"zone", "0"}, {"menu", "0"}, {"x", std::to_string(kVillageStart8X)}, {"y", std::to_string(kVillageStandY)}}},
        {"in the platform field", {{"state", "7"}, {"zone", std::to_string(kPlatformField)}}},
        {"home beside the plateau's gate",
         {{"state", "7"}, {"zone", "0"}, {"x", std::to_string(kVillageFromFieldX)}, {"y", std::to_string(kVillageStandY)}}},
    });
    // the game server places the player: it is asked for the village (kind 1,
    // zone 0), then by the gates for the field and the village again
    const auto ask = [](int16_t zone) { return wire::Padded(Writer().U8(106).U8(1).I32(zone)); };
    EXPECT_EQ(OfType(r.heard, 106), (std::vector<Bytes>{ask(0), ask(kPlatformField), ask(0)}));
    shots.ExpectNoPlaceholder({"Tantaloose's summit gate", "the question to go back", "the village",
                               "the platform field", "the village by the field's gate"});
}

// --war: the player stands in the village; the war's button is at the top.
constexpr int kWarButtonX = 413, kWarButtonY = 62;

// War field 0 (zone 4): castle 0's gate (x 768 to 947) faces left, over
// side 0's base, and holds its players left of x 758 until it breaks; side 1's
// base lies lower, out of its reach. Flag 0 stands at x 2290 on the terrace
// under side 0's base.
constexpr int kField4X = 300, kField4Y = 303;
constexpr int kSide0X = 300, kSide0Y = 415, kSide1X = 9950, kSide1Y = 543;
constexpr int kGateFrontX = 758;
constexpr int kBesideFlag0X = 2270, kFlag0Y = 2463;
constexpr int kGateBlows = 3;

// Whether a probe so far showed field=value.
std::function<bool(const std::vector<std::string>&)> Showed(const std::string& field, const std::string& value) {
    return [field, value](const std::vector<std::string>& probes) {
        return std::any_of(probes.begin(), probes.end(),
                           [&](const std::string& p) { return ProbeValue(p, field) == value; });
    };
}

// Two players onto field 0 through the village's war button and the
// battlefield choice, the sides in turn; user 0 sees user 1 land on its base
// (and both, having stood still a while, still see each other), walks to the
// gate, kicks it down, walks through and down to flag 0 and
// crouches there until the server gives the flag to its side, while user 1
// watches the gate fall and the score come.
TEST(FieldRoadsEndToEnd, TwoOnAWarFieldSeeEachOtherAsOneKicksTheGateDownAndTakesAFlagForItsSide) {
    ShotFolder shots;
    const std::string toChoice =
        Until("war", "3,0,0,0,0,0") + Click(kWarButtonX, kWarButtonY) + Until("menu", "92") + kSettle;
    const std::string toField4 = Click(kField4X, kField4Y) + Until("zone", "4") + "wait 1500\n" + kProbe;
    const std::string kick = "keydown 88\nwait 100\nkeyup 88\nwait 400\n";
    const std::string still = "wait " + std::to_string(local_play::kStillMs) + "\n";
    const std::vector<std::string> scripts{
        kProbe + Until("war", "2,0,0,0,0,0") + kProbe + kShotLines + toChoice + kProbe + kShotLines + toField4 +
            kShotLines + two_clients::Sees(1, kSide1X, kSide1Y) + kProbe + still + kProbe + two_clients::Heard("walk") +
            "keydown 39\n" + two_clients::UntilAtLeast("x", kGateFrontX) + "keyup 39\nwait 300\n" + kProbe +
            two_clients::Repeat(kick, 2 * kGateBlows) + Until("gate", "0,0") + kProbe + kShotLines + "keydown 39\n" +
            two_clients::UntilAtLeast("x", kBesideFlag0X) + "keyup 39\nwait 300\n" + kProbe + "keydown 40\n" +
            Until("scores", "10,0") + kProbe + "wait 500\n" + kShotLines + "keyup 40\n" + Until("peer", "-1") +
            "close\n",
        // onto the field once user 0 stands there: side 1
        two_clients::Heard("go") + toChoice + toField4 + two_clients::Sees(0, kSide0X, kSide0Y) + kProbe + still +
            kProbe + Until("gate", "0,0") + kProbe + Until("scores", "10,0") + kProbe + "close\n"};
    wire::LocalServersOptions options;
    options.war = true;
    options.warBeginsMs = -1;  // once user 0 has seen the applications open
    options.warBattleMs = 3000;
    options.flagCaptureMs = 2000;
    options.gateBlows = kGateBlows;
    options.warEndMs = 600000;  // the war runs on through the run (its end has a run of its own)
    const local_play::Played played =
        local_play::Play(options, scripts, [](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
            const auto waitFor = [&](int client, const std::string& field, const std::string& value) {
                return clients[static_cast<size_t>(client)]->WaitForProbes(Showed(field, value),
                                                                           two_clients::kEventTimeoutMs);
            };
            if (!clients[0]->WaitForProbes([](const std::vector<std::string>& p) { return !p.empty(); },
                                           two_clients::kEventTimeoutMs))
                return;
            servers.BeginWar();
            if (!waitFor(0, "zone", "4")) return;
            local_play::Say(servers, 1, "go");
            // user 0 stays on its base until user 1 has seen it there, and
            // again once both have stood still a while
            if (clients[1]->WaitForProbes([](const std::vector<std::string>& p) { return p.size() >= 3; },
                                          2 * two_clients::kEventTimeoutMs))
                local_play::Say(servers, 0, "walk");
        });
    ASSERT_EQ(played.runs.size(), 2u);
    const std::vector<std::string>& user0 = played.runs[0].probes;
    const std::vector<std::string>& user1 = played.runs[1].probes;
    SCOPED_TRACE("user 0:\n" + Shown(user0) + "user 1:\n" + Shown(user1));
    const std::string side0 = std::to_string(kSide0X) + "," + std::to_string(kSide0Y);
    // side 0 of field 0 is guild 2001: flag 0 is its
    ExpectRoad(user0, {
        {"applications open at the entry", {{"zone", "0"}, {"war", "1,0,0,0,0,0"}}},
        {"the war begun", {{"zone", "0"}, {"war", "2,0,0,0,0,0"}, {"menu", "0"}}},
        {"the battlefield choice", {{"zone", "0"}, {"menu", "92"}}},
        {"on side 0's base of field 0, calmed, the gate whole",
         {{"zone", "4"},
          {"menu", "0"},
          {"ki", "0"},
          {"x", std::to_string(kSide0X)},
          {"gate", "12181,0"},
          {"flags", "-1:0,-1:0,-1:0,-1:0,-1:0"}}},
        {"user 1 seen on its base",
         {{"zone", "4"}, {"peer", "1," + std::to_string(kSide1X) + "," + std::to_string(kSide1Y)}}},
        {"user 1 still seen there after both stood still",
         {{"zone", "4"}, {"peer", "1," + std::to_string(kSide1X) + "," + std::to_string(kSide1Y)}}},
        {"held at the gate's front", {{"x", std::to_string(kGateFrontX)}}},
        {"the gate kicked down", {{"gate", "0,0"}}},
        {"at flag 0 on the terrace", {{"y", std::to_string(kFlag0Y)}}},
        {"flag 0 taken, its gauge filling meanwhile", {{"scores", "10,0"}, {"action", "12,255"}}},
    });
    ExpectRoad(user1, {
        {"on side 1's base, user 0 on side 0's",
         {{"zone", "4"}, {"x", std::to_string(kSide1X)}, {"y", std::to_string(kSide1Y)}, {"peer", "0," + side0}}},
        {"user 0 still seen there after both stood still", {{"zone", "4"}, {"peer", "0," + side0}}},
        {"the gate fallen here too", {{"gate", "0,0"}}},
        {"side 0's points", {{"scores", "10,0"}}},
    });
    ASSERT_FALSE(user0.empty() || user1.empty());
    EXPECT_EQ(ProbeValue(user0.back(), "flags").substr(0, 5), "2001:");
    EXPECT_EQ(ProbeValue(user1.back(), "flags").substr(0, 5), "2001:");
    EXPECT_GT(std::stoi(ProbeValue(user0.back(), "capture")), 0);
    // user 1 sees user 0 crouch at the flag
    const std::string peer = ProbeValue(user1.back(), "peer");
    EXPECT_EQ(peer.substr(0, 2), "0,");
    EXPECT_EQ(peer.substr(peer.rfind(',') + 1), std::to_string(kFlag0Y));
    // the blows went out as request 41 with a first byte of 4..99, the capture as its sub-code 2
    std::vector<Bytes> blows, flagRequests;
    for (const Bytes& b : local_play::Heard(played, 0, 41))
        (b.size() > 1 && b[1] >= 4 ? blows : flagRequests).push_back(b);
    EXPECT_GE(blows.size(), static_cast<size_t>(kGateBlows));
    EXPECT_EQ(flagRequests, std::vector<Bytes>{wire::Padded(Writer().U8(41).U8(2).U8(0))});
    EXPECT_EQ(local_play::Heard(played, 1, 41), std::vector<Bytes>{});
    for (int user = 0; user < 2; ++user)
        EXPECT_EQ(local_play::Heard(played, user, 106),
                  std::vector<Bytes>{wire::Padded(Writer().U8(106).U8(1).I32(4))});
    shots.ExpectNoPlaceholder({"the war's button in the village", "the battlefield choice",
                               "side 0's base before castle 0's gate on war field 0", "the gate kicked down",
                               "flag 0 taken"});
}

}  // namespace
