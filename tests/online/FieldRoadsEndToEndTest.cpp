// The local servers that `scripts/run --online` starts (the same code), with
// the options that lead into the fields beside the village and into the guild
// war, and one real program, headless, on the road in:
// - --fishing: on the fishing ground's pier Gangtaegong's panel opens his
//   shop; the player uses its rod from the inventory, picks automatic fishing
//   in the fishing menu and stands fishing (the server shows its rod) until an
//   arrow key ends it;
// - --tantaloose: at the summit's gate a level-5 player is refused and asked
//   to go back to the village, whose OK takes it there;
// - --war: once the war begins the village's war button opens the choice of
//   the four battlefields, and a field's click takes the player onto it;
//   once the battle opens the player walks from its base down to flag 0 and
//   crouches there until the server gives the flag to its side.
// Every screen on the way is photographed and scanned for placeholder tiles.
#include <gtest/gtest.h>

#include <filesystem>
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

TEST(FieldRoadsEndToEnd, RefusedAtTantaloosesSummitForItsLevelThePlayerIsSentBackToTheVillage) {
    ShotFolder shots;
    // a quick tap of Up at the gate is enough: a gate takes any step Up is held in
    const std::string script = kProbe + kShotLines + "keydown 38\nwait 100\nkeyup 38\n" + Until("menu", "50") +
                               "wait 500\n" + kProbe + kShotLines + Click(kVillageOkX, kVillageOkY) +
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
    });
    // the way home is the player's own: no zone change is asked for
    EXPECT_EQ(OfType(r.heard, 106), std::vector<Bytes>{});
    shots.ExpectNoPlaceholder({"Tantaloose's summit gate", "the question to go back", "the village"});
}

// --war: the player stands in the village; the war's button is at the top.
constexpr int kWarButtonX = 413, kWarButtonY = 62;
constexpr int kField5X = 496, kField5Y = 303;

TEST(FieldRoadsEndToEnd, OnceTheWarBeginsTheVillagesWarButtonOffersTheBattlefieldsAndOneTakesThePlayerThere) {
    ShotFolder shots;
    const std::string script = kProbe + Until("war", "2,0,0,0,0,0") + "wait 500\n" + kProbe + kShotLines +
                               Click(kWarButtonX, kWarButtonY) + Until("menu", "92") + kSettle + kProbe + kShotLines +
                               Click(kField5X, kField5Y) + Until("zone", "5") + "wait 1500\n" + kProbe + kShotLines +
                               "close\n";
    wire::LocalServersOptions options;
    options.war = true;
    const LocalRun r = PlayLocal(options, script);
    const std::vector<std::string>& probes = r.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    ExpectClean(r);
    ExpectRoad(probes, {
        {"applications open at the entry", {{"zone", "0"}, {"war", "1,0,0,0,0,0"}}},
        {"the war begun", {{"zone", "0"}, {"war", "2,0,0,0,0,0"}, {"menu", "0"}}},
        {"the battlefield choice", {{"zone", "0"}, {"menu", "92"}}},
        {"on field 5, calmed", {{"zone", "5"}, {"menu", "0"}, {"ki", "0"}}},
    });
    EXPECT_EQ(OfType(r.heard, 106), std::vector<Bytes>{wire::Padded(Writer().U8(106).U8(1).I32(5))});
    shots.ExpectNoPlaceholder({"the war's button in the village", "the battlefield choice", "war field 5"});
}

// On field 1 flag 0 stands at x 2290 on the terrace under side 0's base.
constexpr int kBesideFlag0X = 2270;

TEST(FieldRoadsEndToEnd, OnAWarFieldAFighterWalksDownToAFlagAndCrouchingThereTakesItForItsSide) {
    ShotFolder shots;
    const std::string script = Until("war", "3,0,0,0,0,0") + Click(kWarButtonX, kWarButtonY) + Until("menu", "92") +
                               kSettle + Click(kField5X, kField5Y) + Until("zone", "5") + "wait 1500\n" + kProbe +
                               kShotLines + "keydown 39\n" + two_clients::UntilAtLeast("x", kBesideFlag0X) +
                               "keyup 39\nwait 300\n" + kProbe + "keydown 40\n" + Until("scores", "10,0") + kProbe +
                               "wait 500\n" + kShotLines + "keyup 40\nwait 300\nclose\n";
    wire::LocalServersOptions options;
    options.war = true;
    options.warBattleMs = 1000;
    options.flagCaptureMs = 2000;
    const LocalRun r = PlayLocal(options, script);
    const std::vector<std::string>& probes = r.run.probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    ExpectClean(r);
    // side 0 of field 1 is guild 2003: flag 0 is its, the others neutral
    ExpectRoad(probes, {
        {"on field 1, the flags neutral", {{"zone", "5"}, {"flags", "-1:0,-1:0,-1:0,-1:0,-1:0"}}},
        {"at flag 0 on the terrace", {{"zone", "5"}, {"y", "2463"}}},
        {"flag 0 taken, its gauge filling meanwhile", {{"zone", "5"}, {"scores", "10,0"}, {"action", "12,255"}}},
    });
    ASSERT_FALSE(probes.empty());
    EXPECT_EQ(ProbeValue(probes.back(), "flags").substr(0, 5), "2003:");
    EXPECT_GT(std::stoi(ProbeValue(probes.back(), "capture")), 0);
    EXPECT_EQ(OfType(r.heard, 41), std::vector<Bytes>{wire::Padded(Writer().U8(41).U8(2).U8(0))});
    shots.ExpectNoPlaceholder({"side 0's base on war field 1", "flag 0 taken"});
}

}  // namespace
