// The ball of the soccer and volleyball maps on small room maps: the integer
// motion every client runs, the host's goal reports, kicks and hits, and the
// ball message the host sends after each kick or hit.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameState.h"
#include "fight/AsciiMap.h"
#include "fight/BallGames.h"
#include "net/Send.h"
#include "support/SendRecorder.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/MapClass.h"
#include "world/Room.h"
#include "world/RoomMatchState.h"
#include "support/WorldResets.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kHost = 5, kPeer = 6;
constexpr uint32_t kSeed = 77;
constexpr int kRestY = 280;  // resting on the floor whose top is y 288
constexpr int kKickMotion = 3;

// '=' floor (1), 'W' wall (3), 'L' goal of attribute 4, 'R' goal of attribute 6.
const std::map<char, int> kGoals = {{'L', 4}, {'R', 6}};

// Floor at row 9, nothing else.
const std::vector<std::string> kPitch = {
    "...........................", "...........................", "...........................",
    "...........................", "...........................", "...........................",
    "...........................", "...........................", "...........................",
    "===========================",
};
// Walls in columns 3 (x 96..127) and 10 (x 320..351) above the floor.
const std::vector<std::string> kWalls = {
    "...W......W................", "...W......W................", "...W......W................",
    "...W......W................", "...W......W................", "...W......W................",
    "...W......W................", "...W......W................", "...W......W................",
    "===========================",
};
// A goal of attribute 4 in column 1 (x 32..63) and one of 6 in column 23 (x 736..767), row 8.
const std::vector<std::string> kSoccerGoals = {
    "...........................", "...........................", "...........................",
    "...........................", "...........................", "...........................",
    "...........................", "...........................", ".L.....................R...",
    "===========================",
};

// The room map is the current map in the match; 27 x 20 cells, so the right
// edge of the ball's field is (27 - 3) x 32 - radius.
void BuildRoomMap(const std::vector<std::string>& rows) {
    // The match state has to be set for g_RoomMap to be the map the ball functions read, and the
    // fixture's TearDown puts the earlier state back.
    GAME_SUN = kStateMatch;
    MapClass& map = g_RoomMap;
    map.Reset();
    map.SetSize(kMapMinWidth, kMapMinHeight);
    // Clears the whole grid, not just the drawn part, so that cells outside the picture read 0
    // whatever map was there before.
    for (int column = 0; column < kMapGridSize; ++column)
        for (int row = 0; row < kMapGridSize; ++row) map.SetAttributeAt(column, row, 0);
    // Picture cell (0, 0) lands on grid cell (2, 2), so the goal drawn in column 1, row 8 is
    // stored at (3, 10). The legend in kGoals is looked up before the built-in one, and a
    // character found in neither throws.
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            map.SetAttributeAt(int(c) + 2, int(r) + 2, AsciiCellCode(rows[r][c], kGoals));
}

// Starts from a fresh BallState, so the step counter, bounce, goal flag and last sender of an
// earlier case are gone. A rolling or flying ball takes its direction from motion and vx is the
// plain speed: rolling left with vx 8 goes from x 150 to 142. vy counts downwards while falling
// but upwards while flying or bouncing, so a flying ball with vy -3 goes from y 270 to 273.
void SetBall(int x, int y, int motion, int vx = 0, int vy = 0) {
    g_Ball = BallState();
    g_Ball.x = static_cast<int16_t>(x);
    g_Ball.y = static_cast<int16_t>(y);
    g_Ball.motion = static_cast<int16_t>(motion);
    g_Ball.vx = static_cast<int16_t>(vx);
    g_Ball.vy = static_cast<int16_t>(vy);
    // A gate of 10 lets the very next touch kick or hit; a kick sets it to 0 and the wait begins.
    g_Ball.kickGate = 10;
}

enum class Game { kSoccer, kVolleyball };

// Runs one motion step of the chosen game, without kicks or hits, so the table tests can put both
// games through the same loop.
void StepBall(Game game) {
    if (game == Game::kSoccer) UpdateSoccerBall();
    else UpdateVolleyball();
}

// A match between two seated players with this client as host on the plain pitch. The two saved
// values are read when the fixture is constructed, before SetUp changes the globals, which is what
// lets TearDown restore them.
struct BallGames : ::testing::Test {
    SendRecorder sent;
    int savedState = GAME_SUN;
    int16_t savedLocal = g_localUserIndex;

    void SetUp() override {
        SetUsers(MakeOwnedArray<User>(kUserCount));
        ResetRoomState();
        g_Room.ResetSlots();
        g_Room.players[0] = kHost;
        g_Room.players[1] = kPeer;
        // Own slot equal to host slot makes this client the host, the role that kicks, hits and
        // reports goals.
        g_OwnSlot = 0;
        g_HostSlot = 0;
        g_localUserIndex = kHost;
        SetGameServerLoggedIn(true);
        // The kick speeds are random, so a fixed seed keeps them repeatable; tests that compare
        // exact speeds seed again right before the kick.
        GameSrand(kSeed);
        BuildRoomMap(kPitch);
    }
    void TearDown() override {
        SetGameServerLoggedIn(false);
        ResetRoomState();
        g_RoomMap.Reset();
        GAME_SUN = savedState;
        g_localUserIndex = savedLocal;
    }

    // Moves this client to the peer's seat while the host slot stays 0. The user index must change
    // together with the slot, since players[1] holds kPeer.
    static void BecomeReceiver() {
        g_OwnSlot = 1;
        g_localUserIndex = kPeer;
    }
    std::vector<Bytes> Requests() const {
        std::vector<Bytes> out;
        for (const SentRequest& r : sent.Requests()) out.push_back(r.body);
        return out;
    }
    // The fighter of the row with an attack box of the kind (left 10 .. right
    // 40 ahead of it, 50 high) in its current frame.
    static User& Kicker(int row, int x, int facing, int kind) {
        // Works on the shared user row, so a second call for the same row moves the same fighter.
        // The feet are at y 287, one pixel above the floor, and the attack box therefore spans y
        // 237..287.
        User& u = *FighterRow(row);
        u.x = static_cast<int16_t>(x);
        u.y = 287;
        u.facing = static_cast<uint8_t>(facing);
        u.motion = kKickMotion;
        // An old box must go first, because kind 0 sets none and would otherwise leave the one of
        // an earlier case in place. The new box is stored under kKickMotion, the same motion the
        // fighter is given above.
        u.bodyCollision.Clear();
        if (kind != 0) u.bodyCollision.SetBox(kKickMotion, CollisionBox{0, 10, -50, 40, 0, kind});
        return u;
    }
};

// R(n) as the host draws it, from the same seed.
struct Rolls {
    GameRandom r{kSeed};
    // Scales the draw to 0..n-1 in integers: a draw of 16384 with n 5 gives 81920 / 32768 = 2.
    // Every call advances the generator, so a test has to roll in the host's order, vx before vy.
    int operator()(int n) { return r.Next() * n / 32768; }
};

// --- motion

TEST_F(BallGames, ARollingBallSlowsByOneEveryThirdStepAndStops) {
    struct Case {
        int motion, vx, steps, dx;
    };
    // Each speed lasts three steps, and the third step still moves at the old speed before
    // slowing. From vx 3 the ball covers 3 x (3 + 2 + 1) = 18 pixels in 9 steps, from vx 8 it
    // covers 3 x 36 = 108 in 24.
    const Case cases[] = {
        {kBallRollingRight, 1, 3, 3},  {kBallRollingRight, 3, 9, 18},   {kBallRollingLeft, 3, 9, -18},
        {kBallRollingRight, 8, 24, 108}, {kBallRollingLeft, 8, 24, -108},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "motion " << c.motion << " vx " << c.vx);
        SetBall(300, kRestY, c.motion, c.vx);
        // Stops one step short of the end, because the last step takes the speed from 1 to 0 and
        // changes the motion. With vx 3, step 8 still rolls at 3 - 8 / 3 = 1.
        for (int step = 1; step < c.steps; ++step) {
            UpdateSoccerBall();
            ASSERT_EQ(g_Ball.motion, c.motion) << step;
            EXPECT_EQ(g_Ball.vx, c.vx - step / 3) << step;
        }
        UpdateSoccerBall();
        EXPECT_EQ(g_Ball.motion, kBallResting);
        EXPECT_EQ(g_Ball.vx, 0);
        EXPECT_EQ(g_Ball.x, 300 + c.dx);
        // Further steps must leave a resting ball where it is: it neither creeps on nor sinks into
        // the floor.
        for (int step = 0; step < 20; ++step) UpdateSoccerBall();
        EXPECT_EQ(g_Ball.x, 300 + c.dx);
        EXPECT_EQ(g_Ball.y, kRestY);
        EXPECT_EQ(g_Ball.kickGate, 10);  // a resting ball goes at the first touch
    }
}

// The speed changes in jumps when the step counter comes round, so the cases sit just before and
// on the jump. In soccer it comes on the third step: 1 more when falling, 2 less when flying, 1
// less when bouncing. In volleyball it is 1 on the sixth step when falling or bouncing and on the
// fourth when flying.
TEST_F(BallGames, VerticalSpeedChangesByTheStepCountersOfEachGame) {
    struct Case {
        Game game;
        int motion, steps, vy;
    };
    // from vy 1 falling, else 0; high in the air, nothing to meet
    const Case cases[] = {
        {Game::kSoccer, kBallFalling, 2, 1},     {Game::kSoccer, kBallFalling, 3, 2},
        {Game::kSoccer, kBallFlyingRight, 2, 0}, {Game::kSoccer, kBallFlyingRight, 3, -2},
        {Game::kSoccer, kBallFlyingLeft, 6, -4}, {Game::kSoccer, kBallBouncing, 3, -1},
        {Game::kVolleyball, kBallFalling, 5, 1}, {Game::kVolleyball, kBallFalling, 6, 2},
        {Game::kVolleyball, kBallFlyingRight, 3, 0}, {Game::kVolleyball, kBallFlyingRight, 4, -1},
        {Game::kVolleyball, kBallFlyingLeft, 8, -2}, {Game::kVolleyball, kBallBouncing, 5, 0},
        {Game::kVolleyball, kBallBouncing, 6, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << int(c.game) << " motion " << c.motion << " steps " << c.steps);
        // A falling ball starts with 1 downwards, the others with 0, so their negative results
        // mean the ball has begun to come down.
        SetBall(400, 100, c.motion, 0, c.motion == kBallFalling ? 1 : 0);
        for (int step = 0; step < c.steps; ++step) StepBall(c.game);
        EXPECT_EQ(g_Ball.vy, c.vy);
        EXPECT_EQ(g_Ball.motion, c.motion);
    }
}

TEST_F(BallGames, AFallingBallGainsSpeedUpToFifteen) {
    SetBall(400, 20, kBallFalling, 0, 14);
    // Three steps at 14 raise the speed to 15, three more at 15 meet the limit and leave it there.
    // The path is 42 + 45 = 87, which ends at y 107.
    for (int step = 0; step < 6; ++step) UpdateSoccerBall();
    EXPECT_EQ(g_Ball.vy, 15);
    EXPECT_EQ(g_Ball.y, 20 + 3 * 14 + 3 * 15);
}

TEST_F(BallGames, TheBallTurnsAtWallsAndAtTheMapEdges) {
    BuildRoomMap(kWalls);
    struct Case {
        const char* what;
        Game game;
        int x, y, motion, turned;
    };
    // vx 5 (rolling 8); the right edge is 768 - 15 (soccer) or 768 - 16 (volleyball)
    const Case cases[] = {
        {"rolls into the left wall", Game::kSoccer, 150, kRestY, kBallRollingLeft, kBallRollingRight},
        {"rolls into the right wall", Game::kSoccer, 300, kRestY, kBallRollingRight, kBallRollingLeft},
        {"rolls past the left edge", Game::kSoccer, 20, kRestY, kBallRollingLeft, kBallRollingRight},
        {"rolls past the right edge", Game::kSoccer, 750, kRestY, kBallRollingRight, kBallRollingLeft},
        {"rolls onto the right edge", Game::kSoccer, 745, kRestY, kBallRollingRight, kBallRollingRight},
        {"flies into the left wall", Game::kSoccer, 140, 200, kBallFlyingLeft, kBallFlyingRight},
        {"flies into the right wall", Game::kSoccer, 300, 200, kBallFlyingRight, kBallFlyingLeft},
        {"flies past the left edge", Game::kSoccer, 18, 200, kBallFlyingLeft, kBallFlyingRight},
        {"flies past the right edge", Game::kSoccer, 750, 200, kBallFlyingRight, kBallFlyingLeft},
        {"volleyball into the left wall", Game::kVolleyball, 140, 200, kBallFlyingLeft, kBallFlyingRight},
        {"volleyball into the right wall", Game::kVolleyball, 299, 200, kBallFlyingRight, kBallFlyingLeft},
        {"volleyball past the left edge", Game::kVolleyball, 20, 200, kBallFlyingLeft, kBallFlyingRight},
        {"volleyball past the right edge", Game::kVolleyball, 748, 200, kBallFlyingRight, kBallFlyingLeft},
        {"volleyball onto the right edge", Game::kVolleyball, 747, 200, kBallFlyingRight, kBallFlyingRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool rolling = c.motion == kBallRollingLeft || c.motion == kBallRollingRight;
        SetBall(c.x, c.y, c.motion, rolling ? 8 : 5, 3);
        StepBall(c.game);
        EXPECT_EQ(g_Ball.motion, c.turned);
        const bool left = c.motion == kBallRollingLeft || c.motion == kBallFlyingLeft;
        // The full step is kept even when it ends in the wall or past the edge; the ball is not
        // pushed back out.
        EXPECT_EQ(g_Ball.x, c.x + (left ? -1 : 1) * (rolling ? 8 : 5));  // the turn takes effect next step
    }
}

// Every landing keeps one less of the vertical speed, down to rest on the floor.
TEST_F(BallGames, EachFloorBounceLosesOneUntilTheBallRests) {
    for (Game game : {Game::kSoccer, Game::kVolleyball}) {
        SCOPED_TRACE(int(game));
        // A ball set to rest in mid-air finds no floor under it and starts to fall, so this is a
        // plain drop from y 60.
        SetBall(400, 60, kBallResting);
        std::vector<int> bounces;
        int step = 0;
        // The step limit ends the loop for a ball that never settles, and the checks below then
        // fail instead of the test hanging.
        for (; step < 3000; ++step) {
            const int before = g_Ball.bounce;
            StepBall(game);
            // Notes the bounce value at each change. The second condition takes in the first
            // landing even if it leaves the value as it was.
            if (g_Ball.bounce != before || (bounces.empty() && g_Ball.motion == kBallBouncing))
                bounces.push_back(g_Ball.bounce);
            // The ball begins in the resting motion, so rest counts as the end only after a
            // landing has been noted.
            if (g_Ball.motion == kBallResting && !bounces.empty()) break;
        }
        ASSERT_GE(bounces.size(), 3u);
        for (size_t i = 1; i < bounces.size(); ++i) EXPECT_EQ(bounces[i], bounces[i - 1] - 1) << i;
        EXPECT_EQ(bounces.back(), 0);
        EXPECT_GE(g_Ball.y + (game == Game::kSoccer ? 15 : 14), 288);  // its floor probe in the floor
        const int16_t restY = g_Ball.y;
        for (int i = 0; i < 50; ++i) StepBall(game);
        EXPECT_EQ(g_Ball.motion, kBallResting);
        EXPECT_EQ(g_Ball.y, restY);
    }
    // Plain floor has attribute 1, which is no goal, so all the landings of both games report
    // nothing.
    EXPECT_TRUE(sent.Requests().empty());
}

TEST_F(BallGames, AFlyingBallLandsWithOneLessAndFliesOn) {
    // Upward speed -3 is a descent: y goes to 273, and 273 + 15 = 288 is the top of the floor. The
    // landing takes bounce from 6 to 5 and sends the ball up with that value, restarting the step
    // counter.
    SetBall(400, 270, kBallFlyingRight, 4, -3);
    g_Ball.bounce = 6;
    UpdateSoccerBall();  // y 273: its bottom probe (y + 15) meets the floor
    EXPECT_EQ(g_Ball.motion, kBallFlyingRight);
    EXPECT_EQ(g_Ball.vy, 5);
    EXPECT_EQ(g_Ball.bounce, 5);
    EXPECT_EQ(g_Ball.stepCounter, 0);
    // With bounce 1 the next landing has nothing left to give back, so the ball rests at once,
    // although it was flying.
    g_Ball.bounce = 1;
    g_Ball.vy = -3;
    UpdateSoccerBall();
    EXPECT_EQ(g_Ball.motion, kBallResting);
}

// --- goals

TEST_F(BallGames, AGoalIsReportedOnceWhileItIsPending) {
    BuildRoomMap(kSoccerGoals);
    struct Case {
        int x, motion;
        int side;  // 0: no goal
    };
    // A soccer goal needs a ball rolling or flying towards it; one moving away, resting or
    // bouncing at the same spot does not score. The cell of attribute 4 reports side 'B', that of
    // attribute 6 side 'A'. At x 100 the ball is still well right of the cell's last pixel 63, so
    // the goal is looked for ahead of the ball and not under its centre.
    const Case cases[] = {
        {100, kBallRollingLeft, 'B'},  {100, kBallFlyingLeft, 'B'}, {100, kBallRollingRight, 0},
        {100, kBallResting, 0},        {710, kBallRollingRight, 'A'}, {710, kBallFlyingRight, 'A'},
        {710, kBallRollingLeft, 0},    {710, kBallBouncing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " motion " << c.motion);
        SendRecorder fresh;
        g_Ball = BallState();
        for (int step = 0; step < 4; ++step) {
            // SetBall wipes the pending flag, so it is carried over by hand. This puts the ball
            // before the goal in four steps with one report; without it each step would report
            // again.
            const uint8_t pending = g_Ball.goalPending;
            SetBall(c.x, kRestY, c.motion, 2, 2);
            g_Ball.goalPending = pending;
            g_Ball.lastSender = kPeer;
            UpdateSoccerBall();
        }
        if (c.side == 0) {
            EXPECT_TRUE(fresh.Requests().empty());
            EXPECT_EQ(g_Ball.goalPending, 0);
            continue;
        }
        ASSERT_EQ(fresh.Requests().size(), 1u);
        // The report is 19, the last sender as a little-endian 16-bit value, then the side letter.
        EXPECT_EQ(fresh.Requests()[0].body, (Bytes{19, kPeer, 0, static_cast<uint8_t>(c.side)}));
        EXPECT_EQ(g_Ball.goalPending, 1);
        // the server's answer puts the ball back; the next goal counts again
        SetBall(c.x, kRestY, c.motion, 2, 2);
        UpdateSoccerBall();
        EXPECT_EQ(fresh.Requests().size(), 2u);
    }
}

TEST_F(BallGames, AVolleyballScoresOnTheFloorCellUnderIt) {
    struct Case {
        char floor;
        int side;
    };
    // The side depends on the attribute of the floor cell alone; a falling ball scores here, which
    // it has no need to do sideways as in soccer.
    for (const Case c : {Case{'L', 'B'}, Case{'R', 'A'}, Case{'=', 0}}) {
        SCOPED_TRACE(c.floor);
        std::vector<std::string> rows = kPitch;
        rows[9][9] = c.floor;  // x 288..319
        BuildRoomMap(rows);
        SendRecorder fresh;
        SetBall(300, 260, kBallFalling, 0, 2);  // y + 30 is in the floor row
        g_Ball.lastSender = kHost;
        UpdateVolleyball();
        // The ball is still over the goal cell on this second step, and the pending flag holds the
        // count at one.
        UpdateVolleyball();
        if (c.side == 0) {
            EXPECT_TRUE(fresh.Requests().empty());
            continue;
        }
        ASSERT_EQ(fresh.Requests().size(), 1u);
        EXPECT_EQ(fresh.Requests()[0].body, (Bytes{19, kHost, 0, static_cast<uint8_t>(c.side)}));
        EXPECT_EQ(g_Ball.goalPending, 1);
    }
}

TEST_F(BallGames, AVolleyballIsKeptBelowTheTopLine) {
    // From y 10 the ball is set to 50 within one step and, having no floor below, changes to
    // falling without moving further yet.
    SetBall(400, 10, kBallResting);
    UpdateVolleyball();
    EXPECT_EQ(g_Ball.y, 50);
    EXPECT_EQ(g_Ball.motion, kBallFalling);
}

// Only a user index (or none) reaches the server as the last sender.
TEST_F(BallGames, TheLastSenderIsCheckedBeforeTheGoalGoesOut) {
    BuildRoomMap(kSoccerGoals);
    struct Case {
        int sender;
        uint8_t lo, hi;
    };
    // 399 is the highest index let through and goes out as 0x018F, low byte first. 400, -5 and
    // 32000 are replaced by -1, which is FF FF on the wire.
    const Case cases[] = {{7, 7, 0}, {399, 0x8F, 0x01}, {0, 0, 0}, {-1, 0xFF, 0xFF}, {400, 0xFF, 0xFF},
                          {-5, 0xFF, 0xFF}, {32000, 0xFF, 0xFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        SendRecorder fresh;
        SetBall(100, kRestY, kBallRollingLeft, 2);
        g_Ball.lastSender = static_cast<int16_t>(c.sender);
        UpdateSoccerBall();
        ASSERT_EQ(fresh.Requests().size(), 1u);
        EXPECT_EQ(fresh.Requests()[0].body, (Bytes{19, c.lo, c.hi, 'B'}));
    }
}

// --- kicks and hits

TEST_F(BallGames, AKickFollowsTheBoxKindAndWhetherTheBallIsOnTheGround) {
    struct Case {
        int kind, motion, facing;
        int kicked;  // the new motion, -1 no kick
    };
    // Kind 1 rolls a ball that rests or rolls and sends an airborne one flying; kind 2 makes it
    // fly from the ground too. The new direction is the fighter's facing, whatever way the ball
    // was going.
    const Case cases[] = {
        {1, kBallResting, kFacingRight, kBallRollingRight},  {1, kBallRollingRight, kFacingLeft, kBallRollingLeft},
        {1, kBallBouncing, kFacingLeft, kBallFlyingLeft},    {1, kBallFalling, kFacingRight, kBallFlyingRight},
        {2, kBallResting, kFacingRight, kBallFlyingRight},   {2, kBallFlyingRight, kFacingLeft, kBallFlyingLeft},
        {0, kBallResting, kFacingRight, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " motion " << c.motion << " facing " << c.facing);
        SendRecorder fresh;
        // The host's generator and the test's own Rolls must start from the same seed in each
        // case, or the expected speeds below drift apart after the first kick.
        GameSrand(kSeed);
        Rolls roll;
        // the peer's fighter, its box ahead of it over the ball at 280..320
        Kicker(kPeer, c.facing == kFacingRight ? 260 : 340, c.facing, c.kind);
        SetBall(300, kRestY, c.motion, 2, 3);
        g_Ball.stepCounter = 2;
        KickSoccerBall(g_Room);
        if (c.kicked < 0) {
            EXPECT_TRUE(fresh.PeerMessages().empty());
            EXPECT_EQ(g_Ball.kickGate, 10);
            EXPECT_EQ(g_Ball.motion, c.motion);
            continue;
        }
        EXPECT_EQ(g_Ball.motion, c.kicked);
        EXPECT_EQ(g_Ball.stepCounter, 0);
        EXPECT_EQ(g_Ball.kickGate, 0);
        const bool rolls = c.kicked == kBallRollingLeft || c.kicked == kBallRollingRight;
        if (rolls) {
            EXPECT_EQ(g_Ball.vx, 8 + roll(5));
            // A rolling kick draws only vx and leaves vy at the 3 given by SetBall.
            EXPECT_EQ(g_Ball.vy, 3);
        } else {
            // Kind 1 gives vx 6..10 and vy 5..9, kind 2 gives vx 4..6 and vy 5..12. The separate
            // statements keep the draws in the host's order.
            const int vx = c.kind == 1 ? 6 + roll(5) : 4 + roll(3);
            const int vy = c.kind == 1 ? 5 + roll(5) : 5 + roll(8);
            EXPECT_EQ(g_Ball.vx, vx);
            EXPECT_EQ(g_Ball.vy, vy);
            EXPECT_EQ(g_Ball.bounce, vy);
        }
        // The peer's fighter made the kick, but the sender is the host, because the host decides
        // the kick and sends the ball.
        EXPECT_EQ(g_Ball.lastSender, kHost);
        const std::vector<SentPeerMessage> messages = fresh.PeerMessages();
        ASSERT_EQ(messages.size(), 1u);  // to the other member only
        EXPECT_EQ(messages[0].userIndex, kPeer);
        EXPECT_EQ(messages[0].opcode, 17);
    }
}

// The box follows the facing and must overlap the ball's 40 x 56 box, not only touch it.
TEST_F(BallGames, TheKickBoxIsMirroredAndMustOverlap) {
    struct Case {
        int x, facing;
        bool kicks;
    };
    // box 10..40 ahead; ball box 280..320
    const Case cases[] = {{260, kFacingRight, true}, {260, kFacingLeft, false}, {340, kFacingLeft, true},
                          {240, kFacingRight, false}, {241, kFacingRight, true}, {270, kFacingRight, true},
                          {310, kFacingRight, false}, {309, kFacingRight, true}, {360, kFacingLeft, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " facing " << c.facing);
        Kicker(kHost, c.x, c.facing, 1);
        // Setting the ball anew also opens the gate, so a kick in one case cannot hold back the
        // next.
        SetBall(300, kRestY, kBallResting);
        KickSoccerBall(g_Room);
        EXPECT_EQ(g_Ball.motion != kBallResting, c.kicks);
    }
}

TEST_F(BallGames, AFighterStandingOnTheBallKicksItOnlyEverySixthStep) {
    Kicker(kHost, 260, kFacingRight, 1);
    SetBall(300, kRestY, kBallResting);
    std::vector<int> kicks;
    for (int step = 1; step <= 30; ++step) {
        const size_t before = sent.PeerMessages().size();
        // No motion step runs between the calls, so the ball stays inside the box and the wait is
        // counted by KickSoccerBall itself. The first call finds the gate at 10; after each kick
        // five calls pass without one.
        KickSoccerBall(g_Room);  // the ball stays where it is
        if (sent.PeerMessages().size() != before) kicks.push_back(step);
    }
    EXPECT_EQ(kicks, (std::vector<int>{1, 7, 13, 19, 25}));
}

TEST_F(BallGames, AVolleyballHitsOnTheBodyAtFirstContactThenEveryThirdStep) {
    User& u = Kicker(kPeer, 300, kFacingLeft, 0);  // the body counts, not an attack box
    SetBall(300, 240, kBallResting);
    GameSrand(kSeed);
    Rolls roll;
    HitVolleyball(g_Room);
    EXPECT_EQ(g_Ball.motion, kBallFlyingLeft);
    // Speeds are 3..5 sideways and 8..11 upwards. The two declarators are evaluated left to right,
    // which matches the host's draws.
    const int vx = 3 + roll(3), vy = 8 + roll(4);
    EXPECT_EQ(g_Ball.vx, vx);
    EXPECT_EQ(g_Ball.vy, vy);
    EXPECT_EQ(g_Ball.bounce, vy);
    EXPECT_EQ(g_Ball.lastSender, kHost);
    std::vector<int> hits = {1};
    for (int step = 2; step <= 10; ++step) {
        const size_t before = sent.PeerMessages().size();
        HitVolleyball(g_Room);
        if (sent.PeerMessages().size() != before) hits.push_back(step);
    }
    EXPECT_EQ(hits, (std::vector<int>{1, 4, 7, 10}));
    EXPECT_EQ(sent.PeerMessages().size(), 4u);

    // body x - 30 .. x + 30 and y - 60 .. y against the ball's x +- 16, y +- 14
    struct Case {
        int bx, by;
        bool hits;
    };
    // With the fighter at 300, 287 the body is x 270..330 and y 227..287. A ball at x 346 begins
    // at 330 and only touches it, one at 345 overlaps by a pixel; from above, 213 + 14 = 227
    // touches and 214 overlaps.
    const Case cases[] = {{346, 240, false}, {345, 240, true}, {254, 240, false}, {255, 240, true},
                          {300, 301, false}, {300, 300, true}, {300, 213, false}, {300, 214, true}};
    // Turned to the right, so that a hit shows up as flying right.
    u.facing = kFacingRight;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bx << "," << c.by);
        SetBall(c.bx, c.by, kBallResting);
        HitVolleyball(g_Room);
        EXPECT_EQ(g_Ball.motion == kBallFlyingRight, c.hits);
    }
}

// --- the receivers

TEST_F(BallGames, AReceiverMovesTheBallButNeverKicksHitsOrScores) {
    BuildRoomMap(kSoccerGoals);
    BecomeReceiver();
    // Both fighters have the box 90..120 over the ball and the ball heads for the goal, so a host
    // would kick and report in this position.
    Kicker(kHost, 80, kFacingRight, 1);
    Kicker(kPeer, 80, kFacingRight, 1);
    SetBall(100, kRestY, kBallRollingLeft, 4);
    UpdateSoccerBall();
    KickSoccerBall(g_Room);
    EXPECT_EQ(g_Ball.x, 96);
    EXPECT_EQ(g_Ball.motion, kBallRollingLeft);
    EXPECT_EQ(g_Ball.goalPending, 0);

    std::vector<std::string> rows = kPitch;
    rows[9][12] = 'L';  // x 384..415
    BuildRoomMap(rows);
    SetBall(400, 260, kBallBouncing, 0, 1);
    UpdateVolleyball();
    HitVolleyball(g_Room);  // the receiver's own fighter stands in the ball
    // The body now covers x 370..430 and y 227..287 with the ball at 400, 259, a contact that
    // would be a hit on the host.
    Kicker(kPeer, 400, kFacingRight, 0);
    HitVolleyball(g_Room);
    EXPECT_EQ(g_Ball.y, 259);
    EXPECT_EQ(g_Ball.motion, kBallBouncing);
    EXPECT_EQ(g_Ball.goalPending, 0);

    EXPECT_TRUE(sent.Requests().empty());
    EXPECT_TRUE(sent.PeerMessages().empty());
}

// --- the message

TEST_F(BallGames, TheBallGoesDirectlyToEveryOtherSeatedPlayer) {
    g_Room.players[2] = 400;  // a computer fighter has no address
    g_Room.players[4] = 9;
    // User index 0 is a real player, so a seat holding 0 must receive the ball and not be taken
    // for an empty one.
    g_Room.players[7] = 0;
    SetBall(300, 280, kBallFlyingRight, 7, -3);
    BroadcastBallState();
    EXPECT_EQ(g_Ball.lastSender, kHost);
    const std::vector<SentPeerMessage> messages = sent.PeerMessages();
    // Slot order: the peer, 9 and 0. The host's own seat and the computer fighter are passed over.
    ASSERT_EQ(messages.size(), 3u);
    // i16 target, i16 sender, i16 x, y, motion, vx, vy
    const int targets[] = {kPeer, 9, 0};
    for (size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(messages[i].userIndex, targets[i]);
        EXPECT_EQ(messages[i].opcode, 17);
        EXPECT_TRUE(messages[i].direct);
        // All values are little-endian: 300 is 0x012C, 280 is 0x0118 and vy -3 is 0xFFFD. The
        // bounce, step counter and kick gate are not part of the message.
        EXPECT_EQ(messages[i].body, (Bytes{static_cast<uint8_t>(targets[i]), 0x00, 0x05, 0x00, 0x2C, 0x01, 0x18, 0x01,
                                           0x44, 0x00, 0x07, 0x00, 0xFD, 0xFF}));
    }
}

}  // namespace
