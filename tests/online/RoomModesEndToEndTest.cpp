// Two real programs, headless, on the local servers that `scripts/run
// --online` starts, play the room modes that end by their own rules to their
// result boards. For each mode the servers' room stands from the start
// (--room-kind, --room-map): user0 goes through the village's gate into the
// room lobby and joins it (a click on its card), so it hosts it; user1 follows, readies
// (F5); user0 starts (F5). Both load the mode's map, play it to its end, see
// the banner with the winner, the result screen and the waiting room again,
// where the guest readies and the host starts the next match:
//   the gatekeepers (kind 6): user0 (team A) runs to B's gate, which holds
//     it back while it stands, punches it down and runs on into the jewel
//     behind it;
//   missile avoidance (kind 15): both stand while the stars fly at them; the
//     first emptied leaves the round and the other side wins;
//   typing (kind 13, map 4): neither types, the words empty both; the first
//     out leaves the round and the other side wins;
//   volleyball (kind 5, one point): the ball rests on the net's top; user0
//     jumps at it from its side and serves it over the net. The serve's
//     speed is a random roll, so it may land on B's floor or meet user1 on
//     its way, who knocks it back onto A's: either side may take the point.
// And a player-made room whose host quits during the match: the guest, alone,
// claims it (a room of one) and wins it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LocalPlay.h"
#include "TwoClients.h"
#include "support/GameProcess.h"

namespace {

using two_clients::Repeat;
using two_clients::Until;
using two_clients::UntilAtLeast;

constexpr int kHost = 0, kGuest = 1;
const std::string kProbe = "probe\n";
const std::string kGate = "keydown 38\nwait 300\nkeyup 38\n" + Until("state", "20") + "wait 500\n";
// The servers' room, the lobby's first card (F3 joins no room open to every
// level below level 10).
const std::string kJoinTheRoom =
    Until("listed", "1") + "move 137 89\nwait 200\nclick 137 89\n" + Until("state", "8");
// how long a mode may take to its end
constexpr int kModeMs = 120000;
const std::string kWaitForTheEnd = Until("state", "13", kModeMs);

struct Mode {
    const char* name;  // the test's
    const char* what;
    uint8_t kind;
    std::optional<uint8_t> map;
    const char* battleMap;
    std::string hostPlay, guestPlay;
    // the winner; 0: either side, the other's outcome the opposite
    char winner;
};

// B's gate stands at x 2560..2720; the jewel behind it at x 2816.
constexpr int kBeforeTheGate = 2500;
// Z held punches on and on.
const std::string kBreakTheGate = "keydown 39\n" + UntilAtLeast("x", kBeforeTheGate) + "keyup 39\nwait 300\n" +
                                  kProbe + "keydown 90\n" + Repeat("wait 5000\n" + kProbe, 18) + "keyup 90\n" +
                                  "keydown 39\n" + kWaitForTheEnd + "keyup 39\n";
// The net (x 448..479) holds a walker from A's side; a jump from there rises
// into the ball resting on the net's left edge.
const std::string kServe = "keydown 39\n" + UntilAtLeast("x", 400) + "wait 1000\nkeyup 39\nkeydown 38\n" +
                           kWaitForTheEnd + "keyup 38\n";

const std::vector<Mode> kModes{
    {"Gatekeepers", "the gatekeepers", 6, std::nullopt, "Castle.map", kBreakTheGate, kWaitForTheEnd, 'A'},
    {"MissileAvoidance", "missile avoidance", 15, std::nullopt, "Missile.map", kWaitForTheEnd, kWaitForTheEnd, 0},
    {"Typing", "typing", 13, 4, "Taja.map", kWaitForTheEnd, kWaitForTheEnd, 0},
    {"Volleyball", "volleyball", 5, std::nullopt, "VolleyBall.map", kServe, kWaitForTheEnd, 0},
};

// From the match's start: its play, then the banner, the result screen and
// the waiting room, a probe in each.
std::string ToTheResult(const std::string& play) {
    return Until("state", "9", kModeMs) + kProbe + play + kProbe + Until("state", "10") + kProbe +
           Until("state", "8") + kProbe;
}

// The first probe in that state.
std::string FirstIn(const GameRun& run, const std::string& state) {
    for (const std::string& p : run.probes)
        if (ProbeValue(p, "state") == state) return p;
    return "";
}

// The first probe in the waiting room after the result screen.
std::string BackInTheRoom(const GameRun& run) {
    bool result = false;
    for (const std::string& p : run.probes) {
        const std::string state = ProbeValue(p, "state");
        if (state == "10") result = true;
        if (result && state == "8") return p;
    }
    return "";
}

struct RoomModesEndToEnd : ::testing::TestWithParam<Mode> {};

TEST_P(RoomModesEndToEnd, TheModePlaysToItsResultBoard) {
    {
        const Mode& m = GetParam();
        // both in the village; user0 into the room first, then user1
        local_play::Duet d;
        d.Probe(kHost);
        d.Probe(kGuest);
        d.Await(kHost, kGuest);
        d.Lines(kHost, kGate + kJoinTheRoom);
        d.Probe(kHost);
        d.Await(kGuest, kHost);
        d.Lines(kGuest, kGate + kJoinTheRoom + kProbe + "wait 500\nkey 116\n" + ToTheResult(m.guestPlay));
        d.Lines(kHost, Until("seats", "0:0:A:0:0:0,10:1:B:0:1:0") + "key 116\n" + ToTheResult(m.hostPlay));
        // the next match in the same room: the guest readies again and the host
        // starts it; the host leaves it, and the guest, left alone, wins it
        d.Lines(kGuest, "wait 500\nkey 116\n" + Until("state", "9", kModeMs) + kProbe + Until("state", "13", kModeMs) +
                            "close\n");
        d.Lines(kHost, Until("seats", "0:0:A:0:0:1,10:1:B:0:1:1") + "key 116\n" + Until("state", "9", kModeMs) +
                           kProbe + "wait 1000\nclose\n");
        wire::LocalServersOptions options;
        options.roomKind = m.kind;
        options.roomMap = m.map;
        options.goals = 1;
        const local_play::Played played =
            local_play::Play(options, {d.scripts[kHost], d.scripts[kGuest]},
                             [&](wire::LocalServers& servers, std::vector<RunningGame*>& c) { d.Play(servers, c); });
        ASSERT_EQ(played.runs.size(), 2u);
        SCOPED_TRACE("user0:\n" + local_play::Shown(played.runs[kHost]) + "user1:\n" +
                     local_play::Shown(played.runs[kGuest]));
        const std::string hostMatch = FirstIn(played.runs[kHost], "9"), guestMatch = FirstIn(played.runs[kGuest], "9");
        const std::string hostEnd = FirstIn(played.runs[kHost], "13"), guestEnd = FirstIn(played.runs[kGuest], "13");
        EXPECT_EQ(ProbeValue(hostMatch, "map"), m.battleMap);
        EXPECT_EQ(ProbeValue(guestMatch, "map"), m.battleMap);
        // one winner on both banners, each with its own outcome; then the result board
        const std::string winner = ProbeValue(hostEnd, "winner");
        if (m.winner) {
            EXPECT_EQ(winner, std::string(1, m.winner));
        }
        ASSERT_TRUE(winner == "A" || winner == "B") << winner;
        EXPECT_EQ(ProbeValue(guestEnd, "winner"), winner);
        EXPECT_EQ(ProbeValue(hostEnd, "outcome"), winner == "A" ? "1" : "2");
        EXPECT_EQ(ProbeValue(guestEnd, "outcome"), winner == "B" ? "1" : "2");
        EXPECT_FALSE(FirstIn(played.runs[kHost], "10").empty());
        EXPECT_FALSE(FirstIn(played.runs[kGuest], "10").empty());
        // back in the waiting room the keys were the room's, not the chat line's,
        // and the second match started there
        for (const GameRun* run : {&played.runs[kHost], &played.runs[kGuest]}) {
            EXPECT_EQ(ProbeValue(BackInTheRoom(*run), "typing"), "0");
            EXPECT_EQ(ProbeValue(run->probes.back(), "state"), "9");
            EXPECT_EQ(ProbeValue(run->probes.back(), "room"), ProbeValue(FirstIn(*run, "9"), "room"));
        }
        if (m.kind == 6) {
            // B's gate fell to user0's blows before the jewel was taken
            const std::string gates = ProbeValue(hostEnd, "gates");
            ASSERT_NE(gates.find(','), std::string::npos);
            EXPECT_LE(std::stoi(gates.substr(gates.find(',') + 1)), 0) << gates;
            EXPECT_EQ(local_play::Heard(played, kHost, 16).size(), 1u);
        }
        if (m.kind == 15 || m.kind == 13) {
            // the loser's client reported it out of the round
            const int loser = winner == "A" ? kGuest : kHost;
            EXPECT_EQ(local_play::Heard(played, loser, 8).size(), 1u);
            EXPECT_EQ(ProbeValue(FirstIn(played.runs[loser], "13"), "hp"), "0");
        }
        if (m.kind == 5) {
            // the one point, the winner's
            EXPECT_EQ(ProbeValue(hostEnd, "score"), winner == "A" ? "1:0" : "0:1");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, RoomModesEndToEnd, ::testing::ValuesIn(kModes),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

TEST(RoomQuitEndToEnd, AHostQuittingMidMatchLeavesTheMatchToTheOther) {
    local_play::Duet d;
    d.Probe(kHost);
    d.Probe(kGuest);
    d.Await(kHost, kGuest);
    d.Lines(kHost, kGate + "key 113\nwait 600\nmove 354 293\nwait 200\nclick 354 293\nwait 200\nkey 13\n" +
                       Until("state", "8"));
    d.Probe(kHost);
    d.Await(kGuest, kHost);
    d.Lines(kGuest, kGate + Until("listed", "1") + "key 114\n" + Until("state", "8") + kProbe +
                        "wait 500\nkey 116\n" + ToTheResult(kWaitForTheEnd) + "close\n");
    // the host quits once the match runs
    d.Lines(kHost, Until("seats", "0:0:A:0:0:0,10:1:B:0:1:0") + "key 116\n" + Until("state", "9", kModeMs) +
                       kProbe + "wait 2000\nclose\n");
    const local_play::Played played =
        local_play::Play({}, {d.scripts[kHost], d.scripts[kGuest]},
                         [&](wire::LocalServers& servers, std::vector<RunningGame*>& c) { d.Play(servers, c); });
    ASSERT_EQ(played.runs.size(), 2u);
    const GameRun& guest = played.runs[kGuest];
    SCOPED_TRACE("user1:\n" + local_play::Shown(guest));
    EXPECT_EQ(ProbeValue(FirstIn(played.runs[kHost], "9"), "room"), "1");
    // the guest, left alone, claimed the match for its team, won it, saw its
    // result and came back to the room's waiting room, which it now hosts
    const std::string banner = FirstIn(guest, "13");
    EXPECT_EQ(ProbeValue(banner, "winner"), "B");
    EXPECT_EQ(ProbeValue(banner, "outcome"), "1");
    EXPECT_FALSE(FirstIn(guest, "10").empty());
    const std::string back = guest.probes.empty() ? "" : guest.probes.back();
    EXPECT_EQ(ProbeValue(back, "state"), "8");
    EXPECT_EQ(ProbeValue(back, "host"), "10");
    const std::vector<wire::Bytes> claims = local_play::Heard(played, kGuest, 16);
    ASSERT_EQ(claims.size(), 1u);
    ASSERT_GE(claims[0].size(), 3u);
    EXPECT_EQ(claims[0][1], 2);
    EXPECT_EQ(claims[0][2], 'B');
}

}  // namespace
