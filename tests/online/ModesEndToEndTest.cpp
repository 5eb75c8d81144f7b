// Two real programs, headless, play the room modes with a shared object end
// to end against the loopback servers, on the room road of the room
// end-to-end test: A creates a room of the mode (F2, a cell of the creation
// grid, Enter), B quick-joins (F3) and readies (F5), A starts (F5), both load
// and the game server starts the match.
//   Soccer: A walks up to the ball and punches it towards B's goal; A, the
//   host, reports the goal (request 19), the server counts it for both (27),
//   and both screens show the ball's roll, the score and the ball back on
//   its start point alike.
//   Jewel: the jewel falls onto the floor, A walks into it and the host makes
//   A its holder; both screens show A holding it where it stopped, and the
//   host's countdown running.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "RoomRoad.h"
#include "servers/Rooms.h"

namespace {

using two_clients::ProbeFor;
using two_clients::Until;
using two_clients::UntilAtLeast;
using two_clients::UntilAtMost;

constexpr int kA = 0, kB = 1;
constexpr int16_t kRoom = 9;

int Int(const std::string& probe, const std::string& key, size_t field = 0) {
    std::string v = ProbeValue(probe, key);
    for (size_t i = 0; i < field; ++i) v = v.substr(v.find_first_of(",:") + 1);
    return std::stoi(v.substr(0, v.find_first_of(",:")));
}

std::string Story(const GameRun& run) {
    std::string s;
    for (const std::string& p : run.probes)
        s += ProbeValue(p, "state") + " x=" + ProbeValue(p, "x") + " y=" + ProbeValue(p, "y") +
             " action=" + ProbeValue(p, "action") + " ball=" + ProbeValue(p, "ball") +
             " score=" + ProbeValue(p, "score") + " gem=" + ProbeValue(p, "gem") +
             " countdown=" + ProbeValue(p, "countdown") + "\n";
    return s;
}

std::vector<std::string> InMatch(const GameRun& run) {
    std::vector<std::string> out;
    for (const std::string& p : run.probes)
        if (ProbeValue(p, "state") == "9") out.push_back(p);
    return out;
}

struct Mode {
    uint8_t kind, category, variant, map;
    int gridX, gridY;  // the mode's cell in the creation menu's grid
    std::string hostPlay, guestPlay;  // from the first probe in the match, each ending in close
    // what the server awaits of A once the match runs
    std::function<std::vector<wire::GameStep>(wire::RoomFlow&)> hostSteps;
};

struct Played {
    std::vector<GameRun> runs;
    std::vector<std::string> flowLog;
};

Played PlayMode(const Mode& mode) {
    two_clients::Loopback net;
    wire::RoomFlowConfig config;
    config.room = kRoom;
    config.values.kind = mode.kind;
    config.values.category = mode.category;
    config.values.variant = mode.variant;
    config.values.extra = 4;
    config.map = mode.map;
    two_clients::ConnectRoomFlow(config, net);
    wire::RoomFlow flow(config);

    two_clients::Setup setup;
    setup.afterEntry[kA] = flow.HostRoad(1);
    if (mode.hostSteps)
        for (const wire::GameStep& step : mode.hostSteps(flow)) setup.afterEntry[kA].push_back(step);
    setup.afterEntry[kB] = flow.GuestRoad(2);
    two_clients::TakeTheRoomRoad(setup, net, flow, mode.gridX, mode.gridY, mode.hostPlay, mode.guestPlay);
    Played played;
    played.runs = two_clients::Play(net, setup);
    played.flowLog = flow.Log();
    return played;
}

// Both came through the room road into the match of the mode's room.
void ExpectBothInTheMatch(const Played& played, uint8_t kind) {
    ASSERT_EQ(played.runs.size(), 2u);
    for (const GameRun& run : played.runs) {
        EXPECT_EQ(run.status, 0);
        ASSERT_FALSE(InMatch(run).empty());
        EXPECT_EQ(ProbeValue(InMatch(run).back(), "room"), std::to_string(kRoom));
    }
    ASSERT_FALSE(played.flowLog.empty());
    EXPECT_EQ(played.flowLog.front().rfind("2 from 0: kind " + std::to_string(kind) + ",", 0), 0u)
        << played.flowLog.front();
}

// --- soccer

constexpr int kSoccerBallX = (27 - 1) * 32 / 2;  // the start point on the sample's 27-cell field
constexpr int kKickRollMax = 3 * (12 * 13 / 2);   // the farthest a kick rolls: speed 12, one less every third step
constexpr int kMotionRest = 0, kMotionRollRight = 6;
constexpr int kBallRestY = 15 * 32 - 15;  // dropped from y 50, it comes to rest this deep on the ground at y 480

struct Ball {
    int x = 0, y = 0, motion = 0, pending = 0;
    std::string score;
};
Ball BallOf(const std::string& probe) {
    return {Int(probe, "ball", 0), Int(probe, "ball", 1), Int(probe, "ball", 2), Int(probe, "ball", 3),
            ProbeValue(probe, "score")};
}

// What a screen showed of the ball: at rest on its start point before the
// kick (the last such probe), rolling right while visible, and put back on
// its start point by the goal (the first probe with a score).
struct BallStory {
    Ball before, after;
    std::vector<Ball> rolling;
    std::vector<std::string> scores;  // each score shown, in order, without repeats
};
BallStory ReadBall(const GameRun& run) {
    BallStory story;
    bool touched = false;
    for (const std::string& p : InMatch(run)) {
        const Ball b = BallOf(p);
        if (story.scores.empty() || story.scores.back() != b.score) story.scores.push_back(b.score);
        if (b.score != "0:0") {
            if (story.after.score.empty()) story.after = b;
            continue;
        }
        if (b.x != kSoccerBallX) touched = true;
        if (!touched && b.motion == kMotionRest) story.before = b;
        if (b.motion == kMotionRollRight && !b.pending) story.rolling.push_back(b);
    }
    return story;
}

// A walks right from x 100 until it stands halfway into the reach of a
// right-facing punch (from 92 pixels left of the ball to 6 right of it) and
// holds Z until the punch has started; each step of the walk and of the hold
// is judged, so however many steps the machine runs between drawn ones the
// walk ends there and Z starts one punch only (a held Z punches again once
// the punch ends). It sets out some seconds after it saw the ball rest, as
// B, a little behind, sees it rest too. Once the ball rolls A walks on past
// its start point, so the ball put back after the goal falls behind A.
constexpr int kPunchFromX = kSoccerBallX - 44;
constexpr int kPastTheBallX = kSoccerBallX + 184;
constexpr int kActionStarted = 14;  // the state of a started action, the first number of the probe's action

// Holds until the ball has left its start point: the kick's roll has begun.
std::string BallRolls() { return UntilAtLeast("ball", kSoccerBallX + 1) + "probe\n"; }

std::string WalkAndPunch() {
    return "wait 3000\nkeydown 39\n" + UntilAtLeast("x", kPunchFromX) + "keyup 39\nkeydown 90\n" +
           UntilAtLeast("action", kActionStarted) + "keyup 90\nprobe\n" + BallRolls() + "keydown 39\n" +
           UntilAtLeast("x", kPastTheBallX) + "keyup 39\nprobe\n";
}

// The ball dropped at the start bounces for some 16 s before it rests on its
// start point; both play on from then: A walks up and punches, B probes
// twenty times a second from when the ball starts to roll, and both probe on
// from the counted goal.
std::string BallAtRest() {
    return Until("ball", std::to_string(kSoccerBallX) + "," + std::to_string(kBallRestY) + "," +
                             std::to_string(kMotionRest) + ",0") +
           "probe\n";
}

TEST(ModesEndToEnd, SoccerTheHostPunchesTheBallIntoAGoalAndBothScreensCountIt) {
    Mode soccer;
    soccer.kind = 4;  // arena category 2, variant 2: the soccer field
    soccer.category = 2;
    soccer.variant = 2;
    soccer.map = 2;
    soccer.gridX = 354;  // the grid's tenth cell
    soccer.gridY = 373;
    const std::string goal = Until("score", "1:0") + ProbeFor(3000) + "close\n";
    soccer.hostPlay = BallAtRest() + WalkAndPunch() + goal;
    soccer.guestPlay = BallAtRest() + BallRolls() + ProbeFor(2000, 50) + goal;
    // the host's goal is the one request the server awaits in the match
    soccer.hostSteps = [](wire::RoomFlow& flow) { return std::vector<wire::GameStep>{flow.Goal(1)}; };
    const Played played = PlayMode(soccer);
    ExpectBothInTheMatch(played, 4);
    const GameRun& a = played.runs[kA];
    const GameRun& b = played.runs[kB];
    SCOPED_TRACE("A:\n" + Story(a) + "B:\n" + Story(b) + "flow:\n" + ::testing::PrintToString(played.flowLog));

    // A's Z started a plain punch (action 0)
    bool punched = false;
    for (const std::string& p : InMatch(a)) punched = punched || ProbeValue(p, "action") == "14,0";
    EXPECT_TRUE(punched);
    // A, user 0 of team A, sent the ball last and scored for A once
    EXPECT_EQ(played.flowLog.back(), "19 from connection 1: last sender 0, side 65 -> 27 sub 1");
    const BallStory storyA = ReadBall(a), storyB = ReadBall(b);
    for (const BallStory* story : {&storyA, &storyB}) {
        EXPECT_EQ(story->scores, (std::vector<std::string>{"0:0", "1:0"}));
        // fallen onto the ground at the start point and at rest before the kick
        EXPECT_EQ(story->before.x, kSoccerBallX);
        EXPECT_EQ(story->before.y, kBallRestY);
        // rolling right from there along the ground, no farther than a kick goes
        // (B never kicks: its ball rolls on the host's message alone)
        EXPECT_FALSE(story->rolling.empty());
        for (const Ball& r : story->rolling) {
            EXPECT_GT(r.x, kSoccerBallX);
            EXPECT_LE(r.x, kSoccerBallX + kKickRollMax);
            EXPECT_EQ(r.y, kBallRestY);
        }
        // put back on its start point, visible, when the server counted the goal
        EXPECT_EQ(story->after.x, kSoccerBallX);
        EXPECT_EQ(story->after.pending, 0);
    }
}

// --- the jewel

constexpr int kJewelX = 395;
constexpr int kJewelRestY = 18 * 32 - 51;  // on the sample's floor at y 576
// A walks from x 65 for two seconds of steps (4 pixels a step) and stops with
// the jewel over its head.
const std::string kHeldOverA = "0,465,444";
// The host's countdown, down from 180 a second at a time, shows on both
// screens: each ends once its screen shows this much left.
constexpr int kEndCountdown = 175;

TEST(ModesEndToEnd, JewelTheHostWalksIntoTheFallenJewelAndBothScreensShowItsHolder) {
    Mode jewel;
    jewel.kind = 11;  // arena category 6, variant 0: the jewel map
    jewel.category = 6;
    jewel.variant = 0;
    jewel.map = 0;
    jewel.gridX = 554;  // the grid's eighth cell
    jewel.gridY = 333;
    // once the jewel rests on the floor, A walks from x 65 right through its
    // place and some way beyond; each screen ends once it shows A holding it
    // where A stopped and the countdown run down: events, whatever either
    // machine's pace
    const std::string landed =
        Until("gem", "-1," + std::to_string(kJewelX) + "," + std::to_string(kJewelRestY)) + "probe\n";
    const std::string end = Until("gem", kHeldOverA) + UntilAtMost("countdown", kEndCountdown) + "probe\nclose\n";
    jewel.hostPlay = landed + "keydown 39\n" + ProbeFor(2000, 100) + "keyup 39\n" + end;
    jewel.guestPlay = landed + ProbeFor(2000, 100) + end;
    const Played played = PlayMode(jewel);
    ExpectBothInTheMatch(played, 11);
    const GameRun& a = played.runs[kA];
    const GameRun& b = played.runs[kB];
    SCOPED_TRACE("A:\n" + Story(a) + "B:\n" + Story(b) + "flow:\n" + ::testing::PrintToString(played.flowLog));

    for (const GameRun* run : {&a, &b}) {
        const std::vector<std::string> match = InMatch(*run);
        ASSERT_FALSE(match.empty());
        // nobody held it at first, and it came to rest on the floor below its drop point
        std::vector<std::string> holders;
        bool landed = false;
        for (const std::string& p : match) {
            const std::string holder = std::to_string(Int(p, "gem", 0));
            if (holders.empty() || holders.back() != holder) holders.push_back(holder);
            landed = landed || (holder == "-1" && Int(p, "gem", 1) == kJewelX && Int(p, "gem", 2) == kJewelRestY);
        }
        EXPECT_TRUE(landed);
        // then A (user 0) held it to the end, where it hangs over A's head
        EXPECT_EQ(holders, (std::vector<std::string>{"-1", "0"}));
        EXPECT_EQ(ProbeValue(match.back(), "gem"), kHeldOverA);
        // the host's countdown ran on both screens
        EXPECT_LE(Int(match.back(), "countdown"), kEndCountdown);
    }
}

}  // namespace
