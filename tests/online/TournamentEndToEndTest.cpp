// The real program, headless, walks the online road into the tournament arena
// (zone 1). The game server draws the bracket of 16 with the match list shown
// and starts the versus intro of the first pair; the program loads the arena's
// sheet, shows the bracket and runs the intro through to its versus picture.
// Two real programs against the local servers (--tournament) fight a bout in
// the ring to its winner and come home apart.
// With XDG_DESKTOP_DIR set, the F12 presses leave their screenshots there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "LocalPlay.h"
#include "OneClient.h"
#include "TwoClients.h"
#include "servers/tool/LocalServers.h"
#include "support/PlaceholderScan.h"
#include "support/WireFields.h"

namespace {

using one_client::Click;
using one_client::Find;
using one_client::Played;
using one_client::Shown;
using two_clients::Repeat;
using two_clients::Until;

constexpr int16_t kArena = 1;
constexpr int16_t kStandX = 640, kStandY = 639;

// 52 sub 2 in state 2: the sixteen entrants, the local row first.
wire::Bytes Draw() {
    WireFields m;
    m.U8(52).U8(2).U8(2);
    for (int i = 0; i < 16; ++i) m.U16(i);
    return m.b;
}

one_client::Played PlayInArena(const std::string& script, std::vector<wire::GameStep> afterEntry) {
    one_client::Setup setup;
    setup.x = kStandX;
    setup.y = kStandY;
    setup.zone = kArena;
    setup.dressUser = [](wire::VillageUser& me) { me.record.level = 5; };
    setup.moreUnscripted = {48};
    setup.afterEntry = std::move(afterEntry);
    return one_client::Play(script, std::move(setup));
}

TEST(TournamentEndToEnd, TheBracketAndTheVersusIntroShowInTheArena) {
    std::vector<wire::GameStep> steps;
    // the draw and the first pair's intro (stage 0, pair 0, rows 0 and 1)
    steps.push_back(wire::GameStep::Push(
        {Draw(), WireFields().U8(52).U8(3).U8(2).U8(0).U16(0).U16(0).U16(1).b}));
    const std::string script = Repeat("wait 300\nprobe\n", 4) + "key 123\nwait 1500\nprobe\nkey 123\nwait 300\n" +
                               Repeat("wait 1000\nprobe\n", 3) + "close\n";
    const Played p = PlayInArena(script, std::move(steps));
    const std::vector<std::string>& probes = p.run.probes;
    std::string shown;
    for (const std::string& s : probes) shown += "\n  " + s;
    SCOPED_TRACE("probes:" + shown);
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});

    using Want = std::map<std::string, std::string>;
    const std::vector<std::pair<const char*, Want>> road = {
        {"in the arena, the match list shown, the versus picture between rows 0 and 1",
         {{"state", "7"}, {"zone", "1"}, {"bracket", "2,1,1,2,0,1"}}},
        {"the portraits sliding out", {{"state", "7"}, {"bracket", "2,1,1,3,0,1"}}},
    };
    size_t at = 0;
    for (const auto& [what, want] : road) {
        at = Find(probes, at, want);
        ASSERT_LT(at, probes.size()) << "never seen: " << what;
    }
    const auto fields = ProbeFields(probes[at]);
    ASSERT_TRUE(fields.count("sheet"));
    EXPECT_GT(std::stoi(fields.at("sheet")), 77) << "the arena sheet holds the portraits of type 24";
}

// With the tournament open (the own record's flags) the village shows the
// entry button; a click on it asks the game server for zone 1.
TEST(TournamentEndToEnd, TheVillageButtonAsksForTheArenaWhileTheTournamentIsOpen) {
    one_client::Setup setup;
    setup.x = kStandX;
    setup.y = kStandY;
    setup.dressInfo = [](wire::MyInfo& info) {
        info.tournamentRunning = 1;
        info.tournamentZone = 1;
    };
    setup.afterEntry = {wire::GameStep::Expect({106, 1, kArena, 0, 0, 0})};
    const std::string script = "wait 500\nmove 700 430\nwait 300\nkey 123\nwait 300\n" + Click(700, 430) + "probe\nclose\n";
    const Played p = one_client::Play(script, std::move(setup));
    EXPECT_EQ(p.run.status, 0);
    EXPECT_EQ(p.gameFailures, std::vector<std::string>{});
    EXPECT_EQ(p.stepsDone, p.steps) << one_client::Shown(p.run.probes);
}

// Two players take the village's button into the hall; the host draws them
// (the match list shown), runs their versus intro and starts their bout in
// the ring. Each walks toward the other, which both screens show; the left
// one punches until the other's HP is down, on both screens. The bout's time
// runs out: the one with less HP left names the other, who goes on through
// the empty stages and wins; both screens show the winner's card, and the
// closed arena sends both home, where each stands apart from the other and
// sees it there.
TEST(TournamentEndToEnd, TwoPlayersFightTheirBoutInTheRingToAWinnerAndComeHomeApart) {
    constexpr int kA = 0, kB = 1;  // the bout's left fighter (x 273) and right one (x 977)
    constexpr int kButtonX = 700, kButtonY = 430;
    constexpr int kMeetLeftX = 570, kMeetRightX = 630;  // a punch's reach apart
    constexpr int kHomeApart = 60;
    const char* const kVersus = "4,0,1,2,0,1";
    ShotFolder shots;
    local_play::Duet d;
    const auto both = [&d](const std::string& lines) {
        d.Lines(kA, lines);
        d.Lines(kB, lines);
    };
    both("move " + std::to_string(kButtonX) + " " + std::to_string(kButtonY) + "\nwait 300\n" +
         Click(kButtonX, kButtonY) + Until("zone", "1") + "wait 500\n");
    // a shot takes the page drawn before it: each waits for the next drawing
    const std::string shot = "wait 300\n" + std::string(kShotLines);
    both(Until("stages", "2,0,0,0"));
    d.Lines(kA, shot);
    both(Until("bracket", kVersus));
    d.Lines(kA, shot);
    both(Until("bout", "1") + "wait 800\n");
    const size_t aRing = d.Probe(kA), bRing = d.Probe(kB);
    d.Lines(kA, local_play::WalkTo(kMeetLeftX, true));
    const size_t aMet = d.Probe(kA);
    d.Lines(kB, local_play::WalkTo(kMeetRightX, false));
    const size_t bMet = d.Probe(kB);
    // A strikes once it sees B stand, until it sees B's HP fall; then B looks
    d.Await(kA, kB);
    d.Lines(kA, "wait 500\n");
    const size_t aSees = d.Probe(kA);
    d.Lines(kA, "loop peerfullhp=0 30000\nkeydown 90\nwait 100\nkeyup 90\nwait 400\nend\nwait 500\n");
    const size_t aStruck = d.Probe(kA);
    d.Lines(kA, shot);
    d.Probe(kA);  // photographed, while the bout runs
    d.Await(kB, kA);
    d.Lines(kB, Until("fullhp", "0"));
    const size_t bHurt = d.Probe(kB);
    // the servers end the bout then: the one struck has the smaller share left
    both(Until("winner", "user0", 3 * two_clients::kEventTimeoutMs));
    const size_t aWon = d.Probe(kA);
    d.Probe(kB);
    d.Lines(kA, shot);
    both(Until("zone", "0") + two_clients::UntilAtLeast("peerx", 700) + "wait 500\n");
    const size_t aHome = d.Probe(kA), bHome = d.Probe(kB);
    // the shot's own chat line would hide the word to go: it is said after
    d.Lines(kA, shot);
    const size_t aShot = d.Probe(kA);
    both(two_clients::Heard("bye", 3 * two_clients::kEventTimeoutMs) + "close\n");

    wire::LocalServersOptions options;
    options.tournament = true;
    options.tournamentStepMs = 3000;  // the versus picture comes some 1.4 s into the intro
    options.tournamentBoutMs = -1;
    const local_play::Played played =
        local_play::Play(options, {d.scripts[kA], d.scripts[kB]},
                         [&](wire::LocalServers& servers, std::vector<RunningGame*>& clients) {
                             d.Play(servers, clients);
                             const auto probed = [](size_t n) {
                                 return [n](const std::vector<std::string>& p) { return p.size() > n; };
                             };
                             if (!clients[kB]->WaitForProbes(probed(bHurt), 3 * two_clients::kEventTimeoutMs)) return;
                             servers.EndBout();
                             if (!clients[kA]->WaitForProbes(probed(aShot), 3 * two_clients::kEventTimeoutMs) ||
                                 !clients[kB]->WaitForProbes(probed(bHome), 3 * two_clients::kEventTimeoutMs))
                                 return;
                             local_play::ByeInTurn(servers, clients, {kA, kB});
                         });
    ASSERT_EQ(played.runs.size(), 2u);
    const std::vector<std::string>& a = played.runs[kA].probes;
    const std::vector<std::string>& b = played.runs[kB].probes;
    SCOPED_TRACE("A:\n" + Shown(a) + "B:\n" + Shown(b));
    ASSERT_GT(a.size(), aHome);
    ASSERT_GT(b.size(), bHome);
    // in the ring, standing (not hanging in a fall) where the bout put them
    for (const std::string* p : {&a[aRing], &b[bRing]}) {
        EXPECT_EQ(ProbeValue(*p, "zone"), "1");
        EXPECT_EQ(ProbeValue(*p, "action").substr(0, 2), "0,") << *p;
    }
    EXPECT_EQ(local_play::Spot(a[aRing]), "273,863");
    EXPECT_EQ(local_play::Spot(b[bRing]), "977,863");
    // each walked, and the other screen shows it where it stopped
    EXPECT_GE(std::stoi(ProbeValue(a[aMet], "x")), kMeetLeftX);
    EXPECT_LE(std::stoi(ProbeValue(b[bMet], "x")), kMeetRightX);
    EXPECT_EQ(ProbeValue(a[aSees], "peer"), std::to_string(kB) + "," + local_play::Spot(b[bMet]));
    EXPECT_EQ(ProbeValue(b[bHurt], "peer"), std::to_string(kA) + "," + local_play::Spot(a[aStruck]));
    // A's blows took B's HP, as both screens show
    EXPECT_LT(std::stoi(ProbeValue(b[bHurt], "hp")), std::stoi(ProbeValue(b[bRing], "hp")));
    EXPECT_EQ(ProbeValue(a[aStruck], "peerfullhp"), "0");
    // B, the one with less left, named A; both saw A's card
    const auto reports = local_play::Heard(played, kB, 48);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(local_play::Heard(played, kA, 48).empty());
    EXPECT_TRUE(local_play::Saw(played.runs[kA], "winner", "user0"));
    EXPECT_TRUE(local_play::Saw(played.runs[kB], "winner", "user0"));
    // home apart, each seeing the other where it stands
    EXPECT_EQ(ProbeValue(a[aHome], "zone"), "0");
    EXPECT_EQ(ProbeValue(b[bHome], "zone"), "0");
    EXPECT_GE(std::abs(std::stoi(ProbeValue(a[aHome], "x")) - std::stoi(ProbeValue(b[bHome], "x"))), kHomeApart);
    EXPECT_EQ(ProbeValue(a[aHome], "peer"), std::to_string(kB) + "," + local_play::Spot(b[bHome]));
    EXPECT_EQ(ProbeValue(b[bHome], "peer"), std::to_string(kA) + "," + local_play::Spot(a[aHome]));
    // the winner keeps what its bouts gained
    EXPECT_EQ(ProbeValue(a[aHome], "exp"), ProbeValue(a[aWon], "exp"));
    shots.ExpectNoPlaceholder({"the bracket drawn", "the versus intro", "the bout, B struck", "the winner's card",
                               "home apart"});
}

}  // namespace
