// Two real programs, headless, on the local servers that `scripts/run
// --online` starts (one start, with --goals 1 for a short ball game), play
// room kinds of the categories one after another in one room, each to its
// result: user0 goes through the village's gate into the room lobby and
// creates a team brawl (F2, the grid's second cell, Enter); user1, told of
// it by its list, quick-joins (F3). For each case the host steps the room's
// kind with the waiting room's kind arrows (each step waits for the
// server's word), picks the map with the map arrow where the case asks; the
// guest, once it sees the room's arena, readies (F5); the host starts (F5);
// both load the case's own map and play it to its end, see the banner with
// the winner, the result screen, and come back to the waiting room:
//   a team brawl (arena category 3) on the drop map: user1, once landed,
//     walks into a pit, lies down and is out, so team A wins;
//   a free brawl (category 4) on the dark field: user0 runs into its goal;
//   the knock-out count (category 8) on the treasure map: user1 runs into
//     its goal;
//   soccer (category 2): user0 walks under the falling ball and punches
//     until it flies into B's net: the goal ends it;
//   the race (category 6): user0 runs on its own and jumps up the tower's
//     steps into the goal;
//   two characters each (category 1): user1 swaps to its second character
//     (Space) and runs into the tag map's goal.
// The servers' result boxes (--reward-kind 0,1,2,3,4,5,6) hold the kinds in
// turn, user0's from money on, user1's from experience on: between them the
// six matches open every kind of box on a result screen.
// The quiz (category 9) has its own room (QuizRoomEndToEndTest, --quiz-room)
// and the practice room against a computer fighter (category 10) lives on
// the client alone (BattleRoomEndToEndTest).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LocalPlay.h"
#include "TwoClients.h"
#include "support/GameProcess.h"

namespace {

using two_clients::Until;
using two_clients::UntilAtLeast;
using two_clients::UntilAtMost;

constexpr int kHost = 0, kGuest = 1;
const std::string kProbe = "probe\n";

std::string Click(int x, int y) {
    return "move " + std::to_string(x) + " " + std::to_string(y) + "\nwait 200\nclick " + std::to_string(x) + " " +
           std::to_string(y) + "\n";
}

// The waiting room's arrows: the kind's next (frames 31.., 22 pixels square
// at (463, 355)) and the map's next (frames 25.. at (465, 320)).
// A button takes a click once 300 ms have passed since the one before, on
// the game's clock: the kind's answer can come within a step of its click, so
// each map click waits first; the kind arrows step at most once a second.
const std::string kNextKind = "wait 1100\n" + Click(474, 366);
const std::string kNextMap = "wait 400\n" + Click(476, 331);
// The kind arrows' cycle of the rooms the lobby makes.
const std::vector<int> kKindCycle{3, 2, 8, 9, 1, 10, 11, 4, 5, 12, 6, 18};

struct Case {
    const char* what;
    int kind;
    int mapSteps;        // clicks on the map arrow
    const char* arena;   // category/variant/extra once the host has set it
    const char* map;     // the battle map the match loads
    std::string hostPlay, guestPlay;  // from the match's start to its end (the banner)
    char winner;
};

const std::string kRunRight = "keydown 39\n" + Until("state", "13") + "keyup 39\n";
const std::string kWaitForTheEnd = Until("state", "13");
// Everyone starts in the air over the map: a walk before the landing would
// pass over the drop map's pit.
const std::string kLanded = UntilAtLeast("y", 479);

// The race's steps (columns 9, 15, 21, 27, 33, each reaching the right
// wall): the runner runs on its own; once it runs again (state 4 or 5, not
// a jump or a fall) past the next step's start it jumps onto it; from the
// top step it runs into the goal column.
std::string ClimbTheSteps() {
    std::string s;
    for (const int column : {9, 15, 21, 27, 33})
        s += UntilAtMost("action", 5) + UntilAtLeast("x", column * 32 + 16) + "key 32\n" + UntilAtLeast("action", 10);
    return s + kWaitForTheEnd;
}

const std::vector<Case> kCases{
    {"team brawl on the drop map", 2, 6, "3/6/4", "DropMap.map", kWaitForTheEnd,
     kLanded + "keydown 39\n" + UntilAtMost("hp", 0) + "keyup 39\n" + kProbe + kWaitForTheEnd, 'A'},
    {"free brawl on the dark field", 9, 0, "4/0/4", "DarkField.map", kRunRight, kWaitForTheEnd, 'A'},
    {"knock-out count on the treasure map", 1, 1, "8/1/1", "treasure1.map", kWaitForTheEnd, kRunRight, 'B'},
    {"soccer", 4, 0, "2/2/1", "soccer.map",
     "keydown 39\n" + UntilAtLeast("x", 372) + "keyup 39\nkeydown 90\n" + kWaitForTheEnd + "keyup 90\n",
     kWaitForTheEnd, 'A'},
    {"race", 12, 0, "6/1/1", "JumpJump.map", ClimbTheSteps(), kWaitForTheEnd, 'A'},
    {"two characters each", 18, 0, "1/0/4", "TagModeMap.map", kWaitForTheEnd,
     "wait 1000\nkey 32\n" + Until("tag", "2") + kProbe + kRunRight, 'B'},
};

// The kinds the arrows step through from one kind to another, that one last.
std::vector<int> KindSteps(int from, int to) {
    std::vector<int> steps;
    auto at = std::find(kKindCycle.begin(), kKindCycle.end(), from);
    while (from != to) {
        ++at;
        if (at == kKindCycle.end()) at = kKindCycle.begin();
        from = *at;
        steps.push_back(from);
    }
    return steps;
}

// The box a player's n-th result screen opens: its kind and value (money and
// experience 100, the card's box slot, nothing, the glove, the life potion,
// the small HP potion), player p's from the p-th kind on.
std::string RewardShown(int player, size_t match) {
    static const char* const kShown[] = {"0,100", "1,100", "2,0", "3,0", "4,3001", "5,193", "6,4101"};
    return std::string("1,1,") + kShown[(static_cast<size_t>(player) + match) % 7];
}

// From the match's start: its play, then the banner, the result screen with
// its box opened and the waiting room, a probe in each.
std::string ToTheResult(const std::string& play, const std::string& reward) {
    return Until("state", "9") + kProbe + play + kProbe + Until("state", "10") + kProbe + Until("reward", reward) +
           kProbe + Until("state", "8") + kProbe;
}

struct Scripts {
    std::string host, guest;
};

Scripts CaseScripts() {
    const std::string gate = "keydown 38\nwait 300\nkeyup 38\n" + Until("state", "20") + "wait 500\n" + kProbe;
    Scripts s;
    s.host = gate + "key 113\nwait 600\n" + Click(354, 293) + "wait 200\nkey 13\n" +
             Until("state", "8") + kProbe;
    s.guest = gate + Until("listed", "1") + "key 114\n" + Until("state", "8") + kProbe;
    int kind = kCases.front().kind;
    for (size_t i = 0; i < kCases.size(); ++i) {
        const Case& c = kCases[i];
        for (const int step : KindSteps(kind, c.kind)) s.host += kNextKind + Until("kind", std::to_string(step));
        kind = c.kind;
        for (int m = 0; m < c.mapSteps; ++m) s.host += kNextMap;
        // both seated: the host's seat and the guest's, ready; loaded since the first match
        const std::string loaded = i == 0 ? "0" : "1";
        s.host += Until("arena", c.arena) + kProbe + Until("seats", "0:0:A:0:0:" + loaded + ",10:1:B:0:1:" + loaded) +
                  "key 116\n" + ToTheResult(c.hostPlay, RewardShown(kHost, i));
        s.guest += Until("arena", c.arena) + "wait 300\nkey 116\n" + ToTheResult(c.guestPlay, RewardShown(kGuest, i));
    }
    // the guest leaves first, and the host once it sees the guest's seat
    // empty: the owner's leaving would send a guest still on its result
    // screen to the lobby instead of back into the room
    s.guest += "close\n";
    s.host += Until("seats", "0:0:A:0:0:1") + "close\n";
    return s;
}

// The probes of a run from one in that state on, up to the next waiting room.
struct Match {
    std::string loaded, banner, box;
};
std::vector<Match> Matches(const GameRun& run) {
    std::vector<Match> out;
    Match m;
    for (const std::string& p : run.probes) {
        const std::string state = ProbeValue(p, "state");
        if (state == "9" && m.loaded.empty()) m.loaded = p;
        if (state == "13" && m.banner.empty()) m.banner = p;
        if (state == "10" && ProbeValue(p, "reward").rfind("1,1,", 0) == 0) m.box = p;
        if (state == "8" && !m.loaded.empty()) {
            out.push_back(m);
            m = {};
        }
    }
    return out;
}

TEST(RoomKindsEndToEnd, TwoPlayersPlayARoomKindOfEachCategoryToItsResultInOneRoom) {
    const Scripts scripts = CaseScripts();
    // each sees the other in the village before the host leaves it: the
    // guest, in second, may see the host only after the host saw it
    local_play::Duet d;
    d.Lines(kHost, two_clients::Sees(kGuest, 370, 639));
    d.Probe(kHost);
    d.Lines(kGuest, two_clients::Sees(kHost, 300, 639));
    d.Probe(kGuest);
    d.Await(kHost, kGuest);
    d.Lines(kHost, scripts.host);
    d.Lines(kGuest, scripts.guest);
    wire::LocalServersOptions options;
    options.goals = 1;
    options.rewardKinds = {0, 1, 2, 3, 4, 5, 6};
    const local_play::Played played =
        local_play::Play(options, {d.scripts[kHost], d.scripts[kGuest]},
                         [&](wire::LocalServers& servers, std::vector<RunningGame*>& c) { d.Play(servers, c); });
    ASSERT_EQ(played.runs.size(), 2u);
    const std::vector<Match> host = Matches(played.runs[kHost]), guest = Matches(played.runs[kGuest]);
    SCOPED_TRACE("user0:\n" + local_play::Shown(played.runs[kHost]) + "user1:\n" + local_play::Shown(played.runs[kGuest]));
    ASSERT_EQ(host.size(), kCases.size());
    ASSERT_EQ(guest.size(), kCases.size());
    for (size_t i = 0; i < kCases.size(); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(c.what);
        for (const std::vector<Match>* side : {&host, &guest}) {
            const Match& m = (*side)[i];
            // the room's own kind, on its own map, in the one room the two share
            EXPECT_EQ(ProbeValue(m.loaded, "kind"), std::to_string(c.kind));
            EXPECT_EQ(ProbeValue(m.loaded, "arena"), c.arena);
            EXPECT_EQ(ProbeValue(m.loaded, "map"), c.map);
            EXPECT_EQ(ProbeValue(m.loaded, "room"), "1");
            // its result: the winner on both banners, each its own outcome
            EXPECT_EQ(ProbeValue(m.banner, "winner"), std::string(1, c.winner));
            const bool won = (side == &host) == (c.winner == 'A');
            EXPECT_EQ(ProbeValue(m.banner, "outcome"), won ? "1" : "2");
            // the result screen's box, opened
            EXPECT_EQ(ProbeValue(m.box, "reward"), RewardShown(side == &host ? kHost : kGuest, i));
        }
    }
    // the drop map's pit took user1 out; in the tag room it played its second character
    EXPECT_TRUE(local_play::Saw(played.runs[kGuest], "tag", "2"));
    // the soccer match ended on its one goal, counted for A on both screens
    EXPECT_EQ(ProbeValue(host[3].banner, "score"), "1:0");
    EXPECT_EQ(ProbeValue(guest[3].banner, "score"), "1:0");
    // the host asked for each kind and map; the servers served them all
    EXPECT_EQ(local_play::Heard(played, kHost, 20).size(), 10u);
    EXPECT_GE(local_play::Heard(played, kHost, 17).size(), 7u);
    EXPECT_EQ(local_play::Heard(played, kGuest, 8).size(), 1u);
}

}  // namespace
