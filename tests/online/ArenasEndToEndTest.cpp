// The local servers that `scripts/run --online` starts (the same code), with
// real programs, headless, in the places the servers run by themselves:
// - two players at the lower town's item shop (--items) with the tournament
//   open (--tournament): the first opens the ranking page from the game menu,
//   which lists both; it walks to the sky arena's gate, where it takes the
//   floating item that takes off where it stands and uses it with SPACE, and
//   the sky arena's battle runs to its result board and sends it back beside
//   the gate, then
//   on to the colosseum's gate, whose battle (its two bosses) runs the same
//   way and hands the player an item into its first slot (photographed
//   with the chat and, Ctrl and Shift held, without it); the second meanwhile takes the village's tournament button into the
//   arena, and once the first has come too, the host welcomes them, draws the
//   two into the bracket (the match list), shows their versus intro and starts
//   their bout in the ring, the bout's time runs out, the loser names the winner, who goes
//   on through the empty stages to win, and the closed arena sends both back
//   to the village;
// - --war with the sample's marks served: the player goes onto a war field,
//   the war ends (its castles fall to the fields' winners) and takes the
//   player to the castle town, where the holders' marks load and the
//   fallen-castle banner shows; then the next war's applications open on the
//   castle town's board.
// Every screen on the way is photographed and scanned for placeholder tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <thread>
#include <string>
#include <vector>

#include "LocalPlay.h"
#include "OneClient.h"
#include "TwoClients.h"
#include "servers/Wire.h"
#include "servers/tool/LocalServers.h"
#include "support/GameProcess.h"
#include "support/PlaceholderScan.h"

namespace {

using local_play::OfType;
using one_client::Click;
using one_client::ExpectRoad;
using one_client::Shown;
using two_clients::Until;

const std::string kProbe = "probe\n";

// the status bar's MENU, the game menu's ranking row, the village's tournament button
constexpr int kMenuX = 776, kMenuY = 561, kRankingRowX = 748, kRankingRowY = 458;
constexpr int kTournamentX = 700, kTournamentY = 430;

// The rows of a ranking probe that hold a player.
size_t RankedRows(const std::string& probe) {
    const std::string rows = ProbeValue(probe, "rows");
    if (rows == "-" || rows == "?") return 0;
    return static_cast<size_t>(std::count(rows.begin(), rows.end(), ',')) + 1;
}

// --items: the players stand at x 5600 in the lower town; the sky arena's gate
// spans x 5440..5535, the colosseum's 6656..6751.
constexpr int kSkyGateX = 5500, kColosseumGateX = 6690;
// a battle's result board: phase 4, no longer running, the counters' ends
// (nobody was knocked out), shown, the player on it
const char* const kResultBoard = "4,0,0,0,1,1";
// the sky arena's twelve item kinds 0..11; an item used shows as its kind + 10
constexpr int kLastSkyItem = 11, kFirstSkyEffect = 10;
// The announcer's lines stand in the field chat over the left of the view,
// where side A's boss and fighters start: Ctrl and Shift held hide the chat
// while a shot is taken.
const std::string kWithoutTheChat = std::string("keydown 17\nkeydown 16\nwait 300\n") + kShotLines + "keyup 16\nkeyup 17\n";
// how long the ranking and the two arenas may take at most
constexpr int kArenasMs = 3 * two_clients::kEventTimeoutMs;

std::string ThroughGate(const std::string& zone) {
    return "keydown 38\nwait 100\nkeyup 38\n" + Until("zone", zone) + "wait 500\n" + kProbe;
}

// Into the arena by the village's button, the draw, the bout's result and the
// winner's way on through the empty stages, and back in the village once the
// arena closes. The first in photographs the hall's notice before the second
// comes, and the bracket once drawn (shown until the bout begins).
// The bout between rows 0 and 1: its versus intro at the versus picture, the
// bracket hidden; then the bout itself in the ring.
const char* const kVersus = "4,0,1,2,0,1";

std::string IntoTheTournament(const std::string& hallShot, const std::string& bracketShot,
                              const std::string& boutShot) {
    return "move " + std::to_string(kTournamentX) + " " + std::to_string(kTournamentY) + "\nwait 300\n" +
           Click(kTournamentX, kTournamentY) + Until("zone", "1") + "wait 500\n" + hallShot + kProbe +
           Until("stages", "2,0,0,0") + kProbe + bracketShot + Until("bracket", kVersus) + kProbe +
           Until("bout", "1") + kProbe + boutShot + Until("stages", "2,1,1,0") + kProbe + Until("zone", "0") +
           "wait 1000\n" + kProbe;
}

TEST(ArenasEndToEnd, TheRankingTheLowerTownsArenasAndTheTournamentEachRunAsTheirServerRunsThem) {
    ShotFolder shots;
    // user 0: the ranking page, the sky arena's gate and battle, the
    // colosseum's, then the tournament; user 1 goes to the tournament once
    // user 0 stands in its hall, and waits there for it
    const std::string ranking = two_clients::Heard("go") + Click(kMenuX, kMenuY) + Until("menu", "55") +
                                "wait 300\n" + Click(kRankingRowX, kRankingRowY) + Until("state", "21") +
                                "wait 1500\n" + kProbe + kShotLines + "key 27\n" + Until("state", "7") + "wait 500\n";
    const std::string arenas =
        "keydown 37\n" + two_clients::UntilAtMost("x", kSkyGateX) + "keyup 37\nwait 300\n" + ThroughGate("22") +
        // standing where a floor item takes off, it takes the item; SPACE uses it
        two_clients::UntilAtMost("held", kLastSkyItem) + kProbe + "key 32\n" +
        two_clients::UntilAtLeast("effect", kFirstSkyEffect) + kProbe + Until("arena", kResultBoard) + kProbe +
        kShotLines + Until("zone", "0") + "wait 1000\n" + kProbe +
        "keydown 39\n" + two_clients::UntilAtLeast("x", kColosseumGateX) + "keyup 39\nwait 300\n" +
        ThroughGate("23") + Until("arena", "2,1,0,0,0,0") + kProbe + Until("held", "4,255") + kProbe + kShotLines +
        kWithoutTheChat + Until("arena", kResultBoard) +
        kProbe + kShotLines + Until("zone", "0") + "wait 1000\n" + kProbe;
    const std::vector<std::string> scripts{
        ranking + arenas + IntoTheTournament(kShotLines, kShotLines, kShotLines) + "close\n",
        kProbe + two_clients::Heard("tourney", kArenasMs) + IntoTheTournament("", "", "") + "close\n"};
    wire::LocalServersOptions options;
    options.items = true;
    options.tournament = true;
    options.arenaStepMs = 1000;
    // the colosseum's first item comes with a reward request five seconds into its battle
    options.arenaBattleMs = 9000;
    // the versus intro reaches its versus picture some 1.4 s after it starts
    options.tournamentStepMs = 3000;
    options.tournamentBoutMs = 3000;
    const local_play::Played played =
        local_play::Play(options, scripts, [](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
            // the ranking is asked for once both are inside
            if (!clients[1]->WaitForProbes([](const std::vector<std::string>& p) { return !p.empty(); },
                                           two_clients::kEventTimeoutMs))
                return;
            local_play::Say(servers, 0, "go");
            // user 1 comes once user 0 has photographed the hall before the draw
            const auto inTheHall = [](const std::vector<std::string>& probes) {
                return std::any_of(probes.begin(), probes.end(),
                                   [](const std::string& p) { return ProbeValue(p, "zone") == "1"; });
            };
            if (clients[0]->WaitForProbes(inTheHall, kArenasMs)) local_play::Say(servers, 1, "tourney");
        });
    ASSERT_EQ(played.runs.size(), 2u);
    const std::vector<std::string>& user0 = played.runs[0].probes;
    const std::vector<std::string>& user1 = played.runs[1].probes;
    SCOPED_TRACE("user 0:\n" + Shown(user0) + "user 1:\n" + Shown(user1));
    ASSERT_FALSE(user0.empty());
    EXPECT_EQ(ProbeValue(user0[0], "state"), "21");
    EXPECT_EQ(ProbeValue(user0[0], "ranking"), "3,1,0") << "kind 3 from rank 1, answered";
    EXPECT_EQ(RankedRows(user0[0]), 2u);
    ExpectRoad(user0, {
        {"in the sky arena", {{"state", "7"}, {"zone", "22"}}},
        {"its item used, the slot free again", {{"zone", "22"}, {"held", "255,255"}}},
        {"its result board", {{"zone", "22"}, {"arena", kResultBoard}}},
        {"back beside its gate", {{"zone", "0"}, {"x", "5344"}, {"y", "2047"}}},
        {"in the colosseum", {{"zone", "23"}}},
        {"its battle with the bosses", {{"zone", "23"}, {"arena", "2,1,0,0,0,0"}}},
        {"its first item in the first slot", {{"zone", "23"}, {"held", "4,255"}}},
        {"its result board", {{"zone", "23"}, {"arena", kResultBoard}}},
        {"back beside its gate", {{"zone", "0"}, {"x", "6784"}, {"y", "2047"}}},
    });
    for (const std::vector<std::string>* user : {&user0, &user1})
        ExpectRoad(*user, {
            {"in the tournament's arena", {{"state", "7"}, {"zone", "1"}}},
            {"the two drawn, the match list shown", {{"zone", "1"}, {"stages", "2,0,0,0"}, {"bracket", "2,1,0,0,-1,-1"}}},
            {"their versus intro, the bracket hidden", {{"zone", "1"}, {"bracket", kVersus}}},
            {"their bout in the ring", {{"zone", "1"}, {"bout", "1"}}},
            {"the bout's winner on through the empty stages", {{"stages", "2,1,1,0"}}},
            {"back in the village beside the tournament's way home", {{"zone", "0"}, {"y", "639"}}},
        });
    // the two come home apart, not on one spot
    ASSERT_FALSE(user1.empty());
    EXPECT_NE(ProbeValue(user0.back(), "x"), ProbeValue(user1.back(), "x"));
    // the ways back are the game's own requests: zone 0 from the two arenas
    // and from the closed tournament
    size_t home = 0;
    for (const wire::Bytes& b : local_play::Heard(played, 0, 106))
        home += b.size() >= 6 && b[2] == 0 && b[3] == 0 && b[4] == 0 && b[5] == 0 ? 1 : 0;
    EXPECT_EQ(home, 3u);
    // the item taken in the sky arena was used with SPACE: request 36 sub 2
    const auto uses = local_play::Heard(played, 0, 36);
    EXPECT_EQ(std::count_if(uses.begin(), uses.end(), [](const wire::Bytes& b) { return b.size() >= 2 && b[1] == 2; }),
              1);
    // the bout's time ran out with both whole: the first drawn (user 0, first
    // into the game) lost and named the other
    EXPECT_EQ(local_play::Heard(played, 0, 48).size(), 1u);
    EXPECT_TRUE(local_play::Heard(played, 1, 48).empty());
    shots.ExpectNoPlaceholder({"the ranking page", "the sky arena's result", "the colosseum's battle",
                               "the colosseum's battle without the chat", "the colosseum's result", "the tournament hall's notice", "the bracket",
                               "the bout in the ring"});
}

// Two players who come back from one battle by one way home stand apart,
// each a step further from the gate, and each sees the other where it
// stands (photographed by the first: two name tags, each readable).
// The spots: the way home's own start point and the one a step on.
struct BackApart {
    local_play::Duet duet;
    std::array<size_t, 2> back{};
    std::vector<std::string> Scripts() const { return {duet.scripts[0], duet.scripts[1]}; }
    std::function<void(wire::LocalServers&, std::vector<RunningGame*>&)> Words() const {
        return [this](wire::LocalServers& servers, std::vector<RunningGame*>& c) { duet.Play(servers, c); };
    }
};
BackApart BothBackApart(const std::string& road, const std::string& home) {
    BackApart b;
    local_play::Duet& d = b.duet;
    d.Probe(0);
    d.Probe(1);
    d.Await(0, 1);
    d.Await(1, 0);
    for (const int c : {0, 1}) {
        d.Lines(c, road);
        d.Probe(c);  // there
        d.Lines(c, Until("zone", home) + two_clients::UntilAtLeast("peerat", 0) + "wait 1000\n");
        b.back[static_cast<size_t>(c)] = d.Probe(c);
    }
    d.Await(0, 1);
    d.Await(1, 0);
    d.Lines(0, kShotLines);
    d.Probe(0);
    d.Await(1, 0);
    d.Lines(0, "close\n");
    d.Lines(1, "close\n");
    return b;
}

void ExpectBackApart(const local_play::Played& played, const BackApart& b, const std::string& home,
                     const std::array<int, 2>& spotsX, int y) {
    ASSERT_EQ(played.runs.size(), 2u);
    std::array<std::string, 2> at;
    for (const size_t c : {0u, 1u}) {
        ASSERT_GT(played.runs[c].probes.size(), b.back[c]) << Shown(played.runs[c].probes);
        at[c] = played.runs[c].probes[b.back[c]];
        EXPECT_EQ(ProbeValue(at[c], "zone"), home) << at[c];
        EXPECT_EQ(ProbeValue(at[c], "y"), std::to_string(y)) << at[c];
    }
    // one on the way home's spot, the other a step on, whichever came first
    std::array<std::string, 2> xs{ProbeValue(at[0], "x"), ProbeValue(at[1], "x")};
    std::sort(xs.begin(), xs.end());
    std::array<std::string, 2> want{std::to_string(spotsX[0]), std::to_string(spotsX[1])};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(xs, want);
    // each sees the other where the other stands
    EXPECT_EQ(ProbeValue(at[0], "peer"), "1," + local_play::Spot(at[1]));
    EXPECT_EQ(ProbeValue(at[1], "peer"), "0," + local_play::Spot(at[0]));
}

TEST(ArenasEndToEnd, TwoPlayersBackFromTheSkyArenasBattleStandApartBesideItsGate) {
    ShotFolder shots;
    const std::string road = "keydown 37\n" + two_clients::UntilAtMost("x", kSkyGateX) +
                             "keyup 37\nwait 300\nkeydown 38\nwait 100\nkeyup 38\n" + Until("zone", "22") + "wait 500\n";
    const BackApart b = BothBackApart(road, "0");
    wire::LocalServersOptions options;
    options.items = true;
    options.arenaStepMs = 1000;
    options.arenaBattleMs = 6000;
    const local_play::Played played = local_play::Play(options, b.Scripts(), b.Words());
    // start point 11, left of the gate, and a step further left
    ExpectBackApart(played, b, "0", {5344, 5264}, 2047);
    shots.ExpectNoPlaceholder({"the two back beside the sky arena's gate"});
}

// --war: the village's war button, field 0's place in the battlefield choice.
constexpr int kWarButtonX = 413, kWarButtonY = 62;
constexpr int kField4X = 300, kField4Y = 303;
// the marks loaded: those of field 0's two guilds (2001, 2002), which its
// heads-up display shows, and the castles' holders in the castle town
const char* const kMarksLoaded = "2001,2002,2003,2005,2007";

TEST(ArenasEndToEnd, TheWarsEndTakesItsFightersToTheCastleTownWithItsHoldersAndTheNextApplications) {
    ShotFolder shots;
    const std::string script =
        kProbe + Until("war", "3,0,0,0,0,0") + Click(kWarButtonX, kWarButtonY) + Until("menu", "92") + "wait 300\n" +
        Click(kField4X, kField4Y) + Until("zone", "4") + "wait 500\n" + kProbe + Until("zone", "3") + "wait 500\n" +
        kProbe + Until("marks", kMarksLoaded) + kProbe + kShotLines + Until("war", "1,4,-1,-1,-1,-1") +
        "wait 500\n" + kProbe + kShotLines + "close\n";
    wire::LocalServersOptions options;
    options.war = true;
    // the war begins once the player stands in the village and ends once it
    // stands on the field, however long its road took
    options.warBeginsMs = -1;
    options.warBattleMs = 1000;
    options.warEndMs = -1;
    options.warApplicationsMs = 6000;
    const char* game = std::getenv("TB_GAME_DIR");
    ASSERT_NE(game, nullptr);
    options.markFolder = std::string(game) + "/GuildMarks";
    const local_play::Played played =
        local_play::Play(options, {script}, [](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
            if (!clients[0]->WaitForProbes([](const std::vector<std::string>& p) { return !p.empty(); },
                                           two_clients::kEventTimeoutMs))
                return;
            servers.BeginWar();
            const auto onTheField = [](const std::vector<std::string>& probes) {
                return std::any_of(probes.begin(), probes.end(),
                                   [](const std::string& p) { return ProbeValue(p, "zone") == "4"; });
            };
            if (clients[0]->WaitForProbes(onTheField, two_clients::kEventTimeoutMs)) servers.EndWar();
        });
    ASSERT_EQ(played.runs.size(), 1u);
    const std::vector<std::string>& probes = played.runs[0].probes;
    SCOPED_TRACE("probes:" + Shown(probes));
    // every field's side 0 won (no flag taken): guilds 2001, 2003, 2005 and 2007
    ExpectRoad(probes, {
        {"on war field 0", {{"zone", "4"}}},
        {"in the castle town beside castle 0's way back, the new holders, the castles' banner",
         {{"zone", "3"}, {"x", "96"}, {"war", "0,0,2001,2003,2005,2007"}}},
        {"the holders' marks loaded", {{"zone", "3"}, {"marks", kMarksLoaded}}},
        {"the applications open on the board", {{"zone", "3"}, {"war", "1,4,-1,-1,-1,-1"}, {"warboard", "1,3"}}},
    });
    const auto town = std::find_if(probes.begin(), probes.end(),
                                   [](const std::string& p) { return ProbeValue(p, "zone") == "3"; });
    ASSERT_NE(town, probes.end());
    EXPECT_NE(ProbeValue(*town, "banner"), "0") << "the fallen castles' banner";
    shots.ExpectNoPlaceholder({"the castle town with the holders' marks", "the applications' board"});
}


TEST(ArenasEndToEnd, TwoFightersOfOneFieldComeToTheCastleTownApartWhenTheWarEnds) {
    ShotFolder shots;
    const std::string road = Until("war", "3,0,0,0,0,0") + Click(kWarButtonX, kWarButtonY) + Until("menu", "92") +
                             "wait 300\n" + Click(kField4X, kField4Y) + Until("zone", "4") + "wait 500\n";
    const BackApart b = BothBackApart(road, "3");
    wire::LocalServersOptions options;
    options.war = true;
    options.warBeginsMs = -1;
    options.warBattleMs = 1000;
    options.warEndMs = -1;
    options.warApplicationsMs = 60000;
    const auto onTheField = [](const std::vector<std::string>& probes) {
        return std::any_of(probes.begin(), probes.end(),
                           [](const std::string& p) { return ProbeValue(p, "zone") == "4"; });
    };
    const local_play::Played played =
        local_play::Play(options, b.Scripts(), [&](wire::LocalServers& servers, std::vector<RunningGame*>& c) {
            // the duet's words go on beside the war's own course: it begins once
            // both stand in the village, and ends once both stand on the field
            std::thread words([&] { b.Words()(servers, c); });
            const auto in = [](const std::vector<std::string>& p) { return !p.empty(); };
            if (c[0]->WaitForProbes(in, two_clients::kEventTimeoutMs) &&
                c[1]->WaitForProbes(in, two_clients::kEventTimeoutMs)) {
                servers.BeginWar();
                if (c[0]->WaitForProbes(onTheField, two_clients::kEventTimeoutMs) &&
                    c[1]->WaitForProbes(onTheField, two_clients::kEventTimeoutMs))
                    servers.EndWar();
            }
            words.join();
        });
    // castle 0's way back, start point 1 at the plateau's left, and a step right
    ExpectBackApart(played, b, "3", {96, 176}, 639);
    shots.ExpectNoPlaceholder({"the two in the castle town"});
}

}  // namespace
