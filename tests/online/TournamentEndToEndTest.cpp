// The real program, headless, walks the online road into the tournament arena
// (zone 1). The game server draws the bracket of 16 with the match list shown
// and starts the versus intro of the first pair; the program loads the arena's
// sheet, shows the bracket and runs the intro through to its versus picture.
// With XDG_DESKTOP_DIR set, the F12 presses leave their screenshots there.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "OneClient.h"
#include "TwoClients.h"
#include "support/WireFields.h"

namespace {

using one_client::Click;
using one_client::Find;
using one_client::Played;
using two_clients::Repeat;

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

}  // namespace
