// The dungeon world map in the real program, online against the loopback
// game server, which each way in asks for the place it leads to. One player
// goes through the village's gate to the Darkwood dungeons' entrance and up
// through its portal onto the map's first page: a stage lights under the
// mouse, Escape puts the player back on the portal, and a click on an open
// stage enters it alone through the loading view, which leads on into the
// arcade dungeon. One
// player at the Silver Mountain entrance, with the normal stages cleared,
// takes the hard tab to the hard page and leaves it. And two players of a
// party both on the Darkwood map: the leader's pointer lights the stage on
// the member's map (peer message 50), and the leader's click asks for the
// party's zone change, whose answer starts both loading views.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "OneClient.h"
#include "TwoClients.h"
#include "servers/Dungeon.h"
#include "servers/Zones.h"

namespace {

using two_clients::Until;

constexpr int16_t kDarkwoodEntrance = 95, kDarkwoodMap = 96, kSilverEntrance = 325, kSilverMap = 326,
                  kSilverHardMap = 327;
constexpr int16_t kFirstStage = 19;  // page 0's first stage (level 1), always open
constexpr int16_t kArcadeDungeon = 429;  // where every loading view leads
constexpr int kStandY = 639;
constexpr int kDarkwoodGateX = 50 * 32 + 16;  // the village's gate to the Darkwood entrance
constexpr int kPortalX = 320;                 // where the entrances' way back stands
const std::string kStageSpot = "330 450";     // over the first stage of page 0
const std::string kUp = "keydown 38\nwait 300\nkeyup 38\n";
const std::string kProbe = "probe\n";

// Request 106: u8 kind, i32 zone (a zone below 65536 here).
wire::Bytes ZoneChange(uint8_t kind, int zone) {
    return {106, kind, static_cast<uint8_t>(zone & 0xFF), static_cast<uint8_t>(zone >> 8), 0, 0};
}
const wire::Bytes kLetIn{111, 1};  // type 111 code 1: enter the target

std::string Found(const std::vector<std::string>& probes, const std::map<std::string, std::string>& want) {
    const size_t at = one_client::Find(probes, 0, want);
    return at < probes.size() ? probes[at] : "";
}

TEST(DungeonMapEndToEnd, TheVillagesGateLeadsToTheEntranceWhosePortalShowsTheMapAndAStageIsEnteredAlone) {
    one_client::Setup setup;
    setup.x = kDarkwoodGateX;
    setup.y = 400;
    // the gate, the portal, the way back, the portal again, the loading view's end
    for (const int zone : {kDarkwoodEntrance, kDarkwoodMap, kDarkwoodEntrance, kDarkwoodMap, kArcadeDungeon})
        setup.afterEntry.push_back(wire::GameStep::Expect(ZoneChange(1, zone), {kLetIn}));
    const std::string script =
        kProbe + kUp + Until("zone", std::to_string(kDarkwoodEntrance)) + "wait 500\n" + kProbe +
        // on the portal, once the gates' two seconds since the village's have passed
        "keydown 39\n" + two_clients::UntilAtLeast("x", 300) + "keyup 39\nwait 2000\n" + kUp + Until("state", "35") +
        "wait 500\n" + kProbe + "move " + kStageSpot + "\nwait 600\n" + kProbe +
        // Escape: back on the portal; past the gates' two seconds, up onto the map again
        "key 27\n" + Until("state", "7") + "wait 500\n" + kProbe + "wait 2100\n" + kUp + Until("state", "35") +
        "wait 500\nclick " + kStageSpot + "\n" + Until("state", "36") + kProbe +
        Until("zone", std::to_string(kArcadeDungeon)) + kProbe + "close\n";
    const one_client::Played played = one_client::Play(script, setup);
    const std::vector<std::string>& probes = played.run.probes;
    SCOPED_TRACE(one_client::Shown(probes));
    EXPECT_EQ(played.run.status, 0);
    EXPECT_EQ(played.run.timeouts, std::vector<std::string>{});
    EXPECT_EQ(played.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(played.stepsDone, played.steps) << "a way in never asked the server";
    EXPECT_NE(Found(probes, {{"zone", "95"}, {"x", "192"}}), "") << "the gate never led to the entrance";
    EXPECT_NE(Found(probes, {{"state", "35"}, {"page", "0"}, {"lit", "-"}}), "") << "the portal showed no map";
    EXPECT_NE(Found(probes, {{"state", "35"}, {"lit", "0"}}), "") << "the stage under the mouse never lit";
    EXPECT_NE(Found(probes, {{"state", "7"}, {"zone", "95"}, {"x", std::to_string(kPortalX)}}), "")
        << "Escape did not put the player back on the portal";
    EXPECT_NE(Found(probes, {{"state", "36"}}), "") << "the stage's loading view never showed";
    EXPECT_NE(Found(probes, {{"state", "7"}, {"zone", "429"}}), "") << "the loading view never led on";
}

TEST(DungeonMapEndToEnd, TheSilverMapsHardTabLeadsToTheHardPageAndEscapeBackToThePortal) {
    one_client::Setup setup;
    setup.zone = kSilverEntrance;
    setup.x = kPortalX;
    setup.y = 400;
    // every normal stage of group 4 cleared: the hard tab leads on
    setup.dressInfo = [](wire::MyInfo& info) {
        for (int stage = 0; stage < 8; ++stage) info.missions[40 + stage] = 1;
    };
    setup.afterEntry = {wire::GameStep::Expect(ZoneChange(1, kSilverMap), {kLetIn}),
                        wire::GameStep::Expect(ZoneChange(1, kSilverHardMap), {kLetIn}),
                        wire::GameStep::Expect(ZoneChange(1, kSilverEntrance), {kLetIn})};
    const std::string script = kProbe + kUp + Until("state", "35") + "wait 500\n" + kProbe +
                               "move 720 545\nwait 300\nclick 720 545\n" + Until("page", "5") + "wait 500\n" + kProbe +
                               "key 27\n" + Until("state", "7") + "wait 500\n" + kProbe + "close\n";
    const one_client::Played played = one_client::Play(script, setup);
    const std::vector<std::string>& probes = played.run.probes;
    SCOPED_TRACE(one_client::Shown(probes));
    EXPECT_EQ(played.run.status, 0);
    EXPECT_EQ(played.run.timeouts, std::vector<std::string>{});
    EXPECT_EQ(played.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(played.stepsDone, played.steps);
    EXPECT_NE(Found(probes, {{"state", "35"}, {"page", "4"}}), "") << "the portal showed no Silver map";
    EXPECT_NE(Found(probes, {{"state", "35"}, {"page", "5"}}), "") << "the hard tab never led to the hard page";
    EXPECT_NE(Found(probes, {{"state", "7"}, {"zone", "325"}, {"x", std::to_string(kPortalX)}}), "");
}

// The leader (client 0) and the member (client 1) come into the Darkwood
// entrance on its portal; the server makes them a party; the member goes
// onto the map first, then the leader, whose pointer rests on the first
// stage. The server answers the leader's click only once the member's map
// shows that stage lit, with the loading of both.
TEST(DungeonMapEndToEnd, TheLeadersPointerLightsTheMembersMapAndItsClickTakesThePartyIn) {
    constexpr int16_t kParty = 3;
    two_clients::Loopback net;
    two_clients::Setup setup;
    setup.zone = kDarkwoodEntrance;
    setup.x = {300, 370};
    const auto sees = [](int other) { return two_clients::Sees(other, other == 0 ? 300 : 370, kStandY); };
    setup.afterRoad[0] = sees(1) + kProbe + Until("members", "0,1") + two_clients::Heard("go") + kUp +
                         Until("state", "35") + "move " + kStageSpot + "\nwait 1500\n" + kProbe + "click " +
                         kStageSpot + "\n" + Until("state", "36") + kProbe + "close\n";
    setup.afterRoad[1] = sees(0) + kProbe + Until("members", "0,1") + kUp + Until("state", "35") + kProbe +
                         Until("lit", "0") + kProbe + Until("state", "36") + kProbe + "close\n";
    const auto memberShows = [&net](const std::string& field, const std::string& value) {
        return net.WaitForProbes(
            1,
            [&](const std::vector<std::string>& probes) {
                for (const std::string& p : probes)
                    if (ProbeValue(p, field) == value) return true;
                return false;
            },
            field + "=" + value);
    };
    wire::GameStep choice = wire::GameStep::Expect(ZoneChange(2, kFirstStage));
    choice.answer = [&](const wire::Bytes&) {
        if (!memberShows("lit", "0")) return std::vector<wire::Bytes>{};
        const wire::Bytes loading = wire::DungeonLoading(kFirstStage);
        net.game->PushTo(2, {loading});
        return std::vector<wire::Bytes>{loading};
    };
    // each goes up through the portal into the map's place, which the server lets it into
    setup.afterEntry[0] = {wire::GameStep::Expect(ZoneChange(1, kDarkwoodMap), {kLetIn}), choice};
    setup.afterEntry[1] = {wire::GameStep::Expect(ZoneChange(1, kDarkwoodMap), {kLetIn})};
    setup.onceInside = [&] {
        if (!net.WaitForProbeCount(0, 1) || !net.WaitForProbeCount(1, 1)) return;
        net.game->PushTo(1, {wire::PartyCreated(kParty), wire::PartyJoined(kParty, 1)});
        net.game->PushTo(2, {wire::PartyMembers(kParty, {0, 1, -1, -1, -1, -1})});
        if (memberShows("state", "35")) net.Say(0, "go");
    };
    const std::vector<GameRun> runs = two_clients::Play(net, setup);
    ASSERT_EQ(runs.size(), 2u);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE("client " + std::to_string(side) + one_client::Shown(runs[side].probes));
        EXPECT_EQ(runs[side].status, 0);
        EXPECT_EQ(runs[side].timeouts, std::vector<std::string>{});
        EXPECT_NE(Found(runs[side].probes, {{"state", "36"}}), "") << "no loading view for the party";
    }
    EXPECT_NE(Found(runs[1].probes, {{"state", "35"}, {"lit", "0"}, {"choice", "0"}}), "")
        << "the leader's pointer never lit the member's map";
}

}  // namespace
