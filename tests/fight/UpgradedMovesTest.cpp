#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoveSetFixture.h"
#include "core/CommandInput.h"
#include "core/InputLatches.h"
#include "core/Options.h"
#include "fight/AttackInput.h"
#include "fight/CommonKeys.h"
#include "fight/FightSeams.h"
#include "fight/KeyChords.h"
#include "fight/Projectiles.h"
#include "fight/moves/GoliatUp01Moves.h"
#include "fight/moves/KyleUp01Moves.h"
#include "fight/moves/RaizinUp01Moves.h"
#include "fight/moves/RyolUp01Moves.h"
#include "fight/moves/SarbUp01BeastMoves.h"
#include "fight/moves/SarbUp01Moves.h"
#include "fight/moves/TienUp01Moves.h"
#include "media/Draw16.h"
#include "support/SendRecorder.h"
#include "support/SendRecorder.h"
#include "player/PlayerSeams.h"
#include "player/UserSounds.h"
#include "player/UserUpkeep.h"
#include "world/UserList.h"
#include "world/ZoneTable.h"
#include "support/SeamOverride.h"

using namespace moves;
using namespace move_set_fixture;

namespace {

using Upgraded = MoveSetFixture;

// Frame N is first seen on step 2N + 1: the set-up step leaves the animation alone.
int FirstStepOf(int frame) { return 2 * frame + 1; }

TEST_F(Upgraded, TheSetUpStepDoesNotMoveMovementBeginsOnTheNextStep) {
    struct Case {
        Update1 update;
        int type, id;
    } cases[] = {
        {&GoliatUp01Moves::Update, 18, 8},   {&GoliatUp01Moves::Update, 18, 11}, {&RyolUp01Moves::Update, 19, 10},
        {&RyolUp01Moves::Update, 19, 40},    {&KyleUp01Moves::Update, 21, 44},  {&SarbUp01BeastMoves::Update, 22, 8},
        {&RaizinUp01Moves::Update, 23, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.id);
        Start(c.update, c.type, c.id);
        Update();
        EXPECT_EQ(Row().x, kX0);
        EXPECT_EQ(Row().y, kStandY);
        EXPECT_EQ(Row().moveSetFlag, 1);
        EXPECT_EQ(Row().bodyAni.GetFrame(), 0);
        EXPECT_EQ(Row().bodyAni.Tick(), 0);
        Update();
        EXPECT_GT(Row().x, kX0);
    }
}

TEST_F(Upgraded, SetUpRows) {
    const int grab18 = GetFighterTypeParams(18).grabMotion, throw18 = GetFighterTypeParams(18).itemThrowMotion;
    const SetUpCase goliat[] = {
        {18, 0, 3, kPunch, 1, {}, {&PlayMoveSoundZ}, 99, 0},
        {18, 2, 10, kPunch, 0, {}, {&PlayMoveSoundX}, 99, 0},
        {18, 5, 9, kKick, 1, {}, {&PlayMoveSoundZ}, 99, 0},
        {18, 7, 14, kKick, 0, {}, {&PlayMoveSoundDashX}, 8, 0},
        {18, 9, 25, kSkill[2], 0, {}, {&PlayMoveSoundCV}, 16, 0},
        {18, 11, 22, kSkill[3], 0, {}, {&PlayMoveSoundZC}, 99, 18},
        {18, 13, 34, kSpecialPower, 0, {10}, {&PlayMoveSoundV}, 99, 18, true},
        {18, 14, 36, kSpecialPower, 0, {10}, {&PlayMoveSoundV2}, 12, 0, true},
        {18, 18, grab18, 900, 1, {}, {}, 99, 0},
        {18, 22, throw18, kPunch, 1, {14}, {}, 99, 0},
        {18, 25, throw18, 0, 1, {14}, {}, 99, 0},
        {18, 42, 37, kSkill[3], 0, {}, {&PlayMoveSoundAD}, 99, -10},
        {18, 43, 39, kSkill[2], 1, {}, {&PlayMoveSoundDF}, 20, 0},
    };
    EXPECT_EQ(grab18, 31);
    EXPECT_EQ(throw18, 27);
    for (const SetUpCase& c : goliat) {
        SCOPED_TRACE(c.id);
        ExpectSetUp(&GoliatUp01Moves::Update, c);
    }
    // the common attacks of the others, and what differs between them
    struct Other {
        Update1 update;
        SetUpCase c;
    } others[] = {
        {&RyolUp01Moves::Update, {19, 3, 11, kKick, 1, {}, {}, 99, 0}},  // the common set-up's own voice
        {&RyolUp01Moves::Update, {19, 7, 14, kKick, 0, {}, {&PlayMoveSoundDashZ}, 10, 0}},
        {&RyolUp01Moves::Update, {19, 18, 33, 900, 1, {}, {}, 99, 0}},
        {&TienUp01Moves::Update, {20, 9, 22, kSkill[2] - 1, 1, {}, {&PlayMoveSoundCV}, 99, 0}},
        {&TienUp01Moves::Update, {20, 6, 13, kPunch, 1, {}, {&PlayMoveSoundDashZ}, 13, 0}},
        {&KyleUp01Moves::Update, {21, 11, 34, kSkill[3], 0, {}, {&PlayMoveSoundZC}, 13, 0}},
        {&SarbUp01Moves::Update, {22, 10, 21, kSkill[1], 1, {}, {&PlayMoveSoundXC}, 99, 18}},
        {&SarbUp01BeastMoves::Update, {22, 8, 20, kSkill[0], 1, {}, {&PlayMoveSoundZX}, 20, 4}},
        {&RaizinUp01Moves::Update, {23, 20, 26, 0, 1, {14}, {}, 99, 0}},
        {&RaizinUp01Moves::Update, {23, 21, 29, 0, 1, {14}, {}, 99, 0}},
        {&RaizinUp01Moves::Update, {23, 10, 21, kSkill[1], 0, {}, {&PlayMoveSoundZC}, 99, 14}},
    };
    for (const Other& o : others) {
        SCOPED_TRACE(testing::Message() << o.c.type << "/" << o.c.id);
        ExpectSetUp(o.update, o.c);
    }
}

TEST_F(Upgraded, FullKiSpecialsOfKyleAndRaizinScaleTheSpecialValueTruncated) {
    Row().specialAttack = 101;
    Start(&KyleUp01Moves::Update, 21, 14);
    Update();
    EXPECT_EQ(Row().attackPower, 121);
    Start(&RaizinUp01Moves::Update, 23, 14);
    Update();
    EXPECT_EQ(Row().attackPower, 151);
}

// Three arcs of 18 at 7 px a step; the step after the third landing sets the
// fighter down and ends the special, played out or not.
TEST_F(Upgraded, GoliatUpSpecialMakesThreeArcsAndEndsTheStepAfterTheThirdLanding) {
    Start(&GoliatUp01Moves::Update, 18, 13);
    User& u = Row();
    Update();
    Update();
    EXPECT_EQ(u.y, kStandY - 18);
    EXPECT_EQ(u.x, kX0 + 7);
    std::vector<int> landings;
    while (u.actionState == kActAction && rec.step < 400) {
        const int before = ActionCounter(u);
        Update();
        if (ActionCounter(u) != before) {
            landings.push_back(rec.step - 1);
            EXPECT_EQ(u.verticalImpulse, 18);
        }
    }
    ASSERT_EQ(landings.size(), 3u);
    EXPECT_LT(u.bodyAni.GetFrame(), 39);  // not played out
    EXPECT_EQ(rec.step, landings[2] + 2);
    EXPECT_EQ(u.actionState, kActStand);
    EXPECT_EQ(u.y, kStandY);
    // an afterimage on every step after the set-up
    EXPECT_EQ(rec.afterimages, std::vector<uint16_t>(size_t(rec.step - 1), MakeColor16(0, 0, 64)));
    EXPECT_EQ(rec.lives, std::vector<int>(size_t(rec.step - 1), 8));
}

TEST_F(Upgraded, GoliatUpSkill40ShootsOnceOnFrame1) {
    Start(&GoliatUp01Moves::Update, 18, 40, kFacingLeft);
    EXPECT_GT(RunToEnd(), 0);
    const MoveSetRecorder::Spawn shot{FirstStepOf(1), kRow, 19, kX0 - 70, kStandY, kFacingLeft, kSkill[0], 1};
    EXPECT_EQ(rec.spawns, std::vector<MoveSetRecorder::Spawn>{shot});
}

// The dive's animation runs at two ticks a step and ends it, down or not.
TEST_F(Upgraded, GoliatUpSkill42EndsWithItsAnimationAtTwoTicksAStep) {
    LoadMotions(Row(), 6, 0);
    for (int height : {0, 250}) {
        SCOPED_TRACE(height);
        Start(&GoliatUp01Moves::Update, 18, 42);
        Row().y = static_cast<int16_t>(kStandY - height);
        EXPECT_EQ(RunToEnd(), 1 + 6);  // 6 frames of two ticks
        if (height) {
            EXPECT_LT(Row().y, kStandY);
        } else {
            EXPECT_EQ(Row().y, kStandY);
        }
    }
}

// Started high, move 12 dives on frames 0..3 only, hangs until frame 11,
// hops back at 8 and shoots kind 4 below its feet on frame 16.
TEST_F(Upgraded, RyolUpMove12HangsThenHopsBack) {
    Start(&RyolUp01Moves::Update, 19, 12);
    User& u = Row();
    u.y = kStandY - 300;
    Steps(FirstStepOf(4));
    EXPECT_EQ(u.x, kX0 + 4 * 2 * 13);
    const int hangY = u.y;
    EXPECT_GT(hangY, kStandY - 300);  // dived
    Steps(FirstStepOf(11) - FirstStepOf(4));
    EXPECT_EQ(u.y, hangY);
    EXPECT_EQ(u.x, kX0 + 104);
    Update();  // the first step of frame 11
    EXPECT_EQ(u.x, kX0 + 104 - 5);
    EXPECT_EQ(u.y, hangY - 8);
    EXPECT_EQ(u.facing, kFacingRight);
    Steps(FirstStepOf(16) - FirstStepOf(11));
    ASSERT_EQ(rec.spawns.size(), 1u);
    EXPECT_EQ(rec.spawns[0].kind, 4);
    EXPECT_EQ(rec.spawns[0].y, u.y + 36);
    EXPECT_EQ(rec.spawns[0].x, u.x + 30);
    EXPECT_EQ(rec.spawns[0].animation, 2);
}

// The hop back blocks at a slope wall beside the chest before it follows the
// slope: a descent first would take the chest below the wall and let it pass.
TEST_F(Upgraded, RyolUpMove12HopBackBlocksAtTheWallBeforeFollowingTheSlope) {
    std::vector<std::string> map = kFloor;
    map[5][10] = '<';  // beside the chest once stepped back
    map[6][11] = '/';  // the descent under the stepped-back feet
    BuildAsciiMap(map);
    Start(&RyolUp01Moves::Update, 19, 12);
    Update();
    User& u = Row();
    AtFrame(13);
    u.y = static_cast<int16_t>(CellTop(5) + 44);  // the chest 3 px above the wall's bottom
    SetVerticalImpulse(u, 0);
    const int y = u.y;
    Update();
    EXPECT_EQ(u.x, kX0);
    EXPECT_EQ(u.y, y);
}

TEST_F(Upgraded, KyleUpMove11RushesOnItsImpulseNeverBelow3Px) {
    LoadMotions(Row(), 20, 0);  // 40 steps: short of the map's edge
    Start(&KyleUp01Moves::Update, 21, 11);
    User& u = Row();
    Update();
    std::vector<int> speeds;
    int x = u.x;
    while (u.actionState == kActAction) {
        Update();
        speeds.push_back(u.x - x);
        x = u.x;
    }
    ASSERT_EQ(speeds.size(), 40u);
    EXPECT_EQ(speeds[0], 13);
    EXPECT_EQ(speeds[3], 12);  // one less every third step
    for (int s : speeds) EXPECT_GE(s, 3);
    EXPECT_EQ(speeds.back(), 3);
}

TEST_F(Upgraded, TienUpSpecial14LeapsBy309AndTheMapBoundsClampTheTop) {
    LoadMotions(Row(), 65, 0);
    Start(&TienUp01Moves::Update, 20, 14);
    User& u = Row();
    u.y = 200;
    Steps(FirstStepOf(61) + 2);  // the second step of frame 61 moves the animation on
    EXPECT_EQ(u.y, 200 - 309);
    EXPECT_EQ(MovePhase(u), 2);
    Update();
    EXPECT_EQ(u.y, 33 + 20);  // clamped to 33 first, then falling at 20
    EXPECT_GT(RunToEnd(), 0);  // falls on frames 61..63, lands on 64 and plays it out
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(SoundEffects(), (std::vector<int>{10, 8}));
    EXPECT_EQ(rec.spawns.size(), 9u);
}

// On the sample body each hop lands on the frame its phase expects: four
// hops, the last landing ends the move.
TEST_F(Upgraded, TienUpMove10HopsFourTimesAndEndsOnTheLastLanding) {
    LoadSampleBody(Row(), 20);
    Start(&TienUp01Moves::Update, 20, 10);
    User& u = Row();
    std::vector<int> phases;
    while (u.actionState == kActAction && rec.step < 600) {
        Update();
        if (phases.empty() || phases.back() != MovePhase(u)) phases.push_back(MovePhase(u));
    }
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(u.y, kStandY);
    EXPECT_LT(u.bodyAni.GetFrame(), 25);  // ended by the landing, not played out
    EXPECT_EQ(SoundEffects(), std::vector<int>{8});
    EXPECT_GT(u.x, kX0);
}

TEST_F(Upgraded, RaizinUpSpecialFlipsOnTheFirstStepsOfFrames3And6ThenLeapsAndLands) {
    Start(&RaizinUp01Moves::Update, 23, 13);
    User& u = Row();
    std::vector<int> flips;  // the frames they came on, with the tick still 0
    int facing = u.facing;
    while (u.actionState == kActAction && rec.step < 400) {
        const int frame = u.bodyAni.GetFrame(), tick = u.bodyAni.Tick();
        Update();
        if (u.facing != facing) {
            EXPECT_EQ(tick, 0);
            flips.push_back(frame);
            facing = u.facing;
        }
    }
    EXPECT_EQ(flips, (std::vector<int>{3, 6}));
    EXPECT_EQ(u.facing, kFacingRight);
    // out on six steps, back on five (the turn's step stands), then 3 px a step
    EXPECT_EQ(u.x, kX0 + 15 + 3 * (rec.step - FirstStepOf(6) - 1));
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(SoundEffects(), (std::vector<int>{10, 8}));
}

TEST_F(Upgraded, RaizinUpMove12FiresKind11ThenKind12ThenNothing) {
    const std::vector<std::set<int>> alive = {{}, {11}, {11, 12}};
    const std::vector<int> fired = {11, 12, -1};
    for (size_t i = 0; i < alive.size(); ++i) {
        SCOPED_TRACE(i);
        Start(&RaizinUp01Moves::Update, 23, 12);
        rec.alive = alive[i];
        EXPECT_GT(RunToEnd(), 0);
        if (fired[i] < 0) {
            EXPECT_TRUE(rec.spawns.empty());
            continue;
        }
        ASSERT_EQ(rec.spawns.size(), 1u);
        const MoveSetRecorder::Spawn shot{FirstStepOf(9), kRow, fired[i], kX0 + 47, kStandY, kFacingRight,
                                          kSkill[4], 2};
        EXPECT_EQ(rec.spawns[0], shot);
    }
}

// Down before frame 5, skill 44 stands on the ground until its push of frame 9.
TEST_F(Upgraded, RaizinUpSkill44LandedEarlyWaitsOnTheGroundUntilFrame9) {
    LoadMotions(Row(), 20, 10);  // 12 steps a frame
    Start(&RaizinUp01Moves::Update, 23, 44);
    User& u = Row();
    int landedAt = -1;
    while (u.bodyAni.GetFrame() < 9 && rec.step < 400) {
        Update();
        if (landedAt < 0 && u.y == kStandY && rec.step > 2) landedAt = rec.step;
    }
    ASSERT_GT(landedAt, 0);
    EXPECT_LT(landedAt, 12 * 5);
    const int x = u.x;
    EXPECT_EQ(u.y, kStandY);
    Update();
    EXPECT_EQ(u.x, x + 16);  // the push of 16 starts now
    EXPECT_EQ(u.y, kStandY);
}

TEST_F(Upgraded, SarbUpBeastPounceRepeatsFrames4To7FourTimes) {
    LoadMotions(Row(), 12, 2);  // 4 steps a frame: frame 7 reaches tick 2
    Start(&SarbUp01BeastMoves::Update, 22, 8);
    Row().beastForm = 1;
    User& u = Row();
    int passes = 0, last = -1;
    while (u.actionState == kActAction && rec.step < 400) {
        Update();
        const int frame = u.bodyAni.GetFrame();
        if (frame == 5 && last != 5) ++passes;
        last = frame;
    }
    EXPECT_EQ(passes, 4);
    EXPECT_EQ(MovePhase(u), 5);
    EXPECT_EQ(u.y, kStandY);
    std::vector<int> kinds;
    for (const auto& s : rec.spawns) kinds.push_back(s.kind);
    EXPECT_EQ(kinds, (std::vector<int>{35, 36, 36, 36, 36}));
    EXPECT_EQ(SoundEffects(), std::vector<int>{8});
}

TEST_F(Upgraded, SarbUpBeastPounceThatNeverLandsStillLoopsWithoutStrikes) {
    // quick frames but frame 7, which must reach its tick 2: done before the fall ends
    AniRecord m;
    m.lastFrame = 11;
    m.slots.assign(12, AniSlot{0, 0, 0, 0, 0});
    m.slots[7].delay = 2;
    ASSERT_TRUE(Row().bodyAni.LoadFromMemory("p", "Body.ani", 12, BuildAniFile("Body.ani", 12, std::vector<AniRecord>(43, m))));
    BuildAsciiMap(std::vector<std::string>(100, std::string(kFloor[0].size(), '.')));  // a pit
    Start(&SarbUp01BeastMoves::Update, 22, 8);
    Row().y = 33;
    EXPECT_GT(RunToEnd(), 0);
    EXPECT_EQ(MovePhase(Row()), 5);
    EXPECT_TRUE(rec.spawns.empty());
    EXPECT_TRUE(rec.sounds.empty());
}

struct SarbUpForm : Upgraded {
    SendRecorder sent;
    void SetUp() override {
        Upgraded::SetUp();
        g_localUserIndex = kRow;
        g_BeastFormChangePending = 0;
        SetGameServerLoggedIn(true);
    }
    void TearDown() override {
        g_BeastFormChangePending = 0;
        SetGameServerLoggedIn(false);
        Upgraded::TearDown();
    }
};

TEST_F(SarbUpForm, TwoSpecialsWithin500MsSwitchTheFormOnce) {
    for (int i = 0; i < 2; ++i) {
        Start(&SarbUp01Moves::Update, 22, 13);
        Update();
        ASSERT_EQ(rec.spawns.size(), 1u);
        EXPECT_EQ(rec.spawns[0].kind, 30);
        EXPECT_EQ(rec.spawns[0].power, kSpecialPower);
        EXPECT_EQ(rec.spawns[0].animation, 4);
        clock.Advance(200);
    }
    EXPECT_EQ(sent.Requests().size(), 1u);
    // a peer's special spawns the form's projectile but asks for nothing
    g_localUserIndex = kPeer;
    Start(&SarbUp01Moves::Update, 22, 13);
    Update();
    EXPECT_EQ(rec.spawns.size(), 1u);
    EXPECT_EQ(sent.Requests().size(), 1u);
}

// The local row steering an upgraded type's moves through its input step.
struct Steering : Upgraded {
    SendRecorder sent;
    void SetUp() override {
        Upgraded::SetUp();
        ZoneUserList(kZone)->AddUser("peer", "peer", kPeer);
        g_localUserIndex = kRow;
        g_AppActive = 1;
        g_Minimized = 0;
    }
    void TearDown() override {
        Hold(false, false);
        Upgraded::TearDown();
    }
    // The action states the peers were told, in order.
    std::vector<int> ToldStates() const {
        std::vector<int> states;
        for (const auto& m : sent.PeerMessages())
            if (m.body.size() >= 11) states.push_back(m.body[9]);  // after receiver, kind, row, x, y
        return states;
    }
};

TEST_F(Steering, TienUpSpecialWalksEachStepButTurnsAtMostEvery500Ms) {
    LoadMotions(Row(), 65, 0);
    Start(&TienUp01Moves::Update, 20, 14);
    Update();
    User& u = Row();
    AtFrame(36);
    Hold(true, false);
    TienUp01Moves::HandleInput();
    EXPECT_EQ(u.x, kX0);  // before frame 37
    AtFrame(37);
    std::vector<int> facings;
    for (int i = 0; i < 6; ++i) {
        TienUp01Moves::HandleInput();
        facings.push_back(u.facing);
        clock.Advance(200);
    }
    EXPECT_EQ(u.x, kX0 - 6);
    EXPECT_EQ(u.actionState, kActAction);
    EXPECT_EQ(ToldStates(), std::vector<int>(6, kActWalkLeft));
    // the clock starts on the first steered step: a turn once 500 ms have passed
    EXPECT_EQ(facings, (std::vector<int>{1, 1, 1, 2, 2, 2}));
    Hold(false, true);
    TienUp01Moves::HandleInput();
    EXPECT_EQ(u.facing, kFacingRight);  // 600 ms since the last turn
    EXPECT_EQ(u.x, kX0 - 5);
    EXPECT_EQ(ToldStates().back(), kActWalkRight);
    AtFrame(61);
    TienUp01Moves::HandleInput();
    EXPECT_EQ(u.x, kX0 - 5);  // past frame 60
}

// Tien's hops turn on their landing frames at once; Raizin's skill 43 on
// frames 9..19 at most every 250 ms; both tell the peers each turn.
TEST_F(Steering, TienUpHopsAndRaizinUpSkill43TurnToTheOneArrowHeld) {
    Start(&TienUp01Moves::Update, 20, 10);
    Update();
    User& u = Row();
    Hold(true, false);
    AtFrame(12);
    TienUp01Moves::HandleInput();
    EXPECT_EQ(u.facing, kFacingRight);  // not a turning frame
    for (int frame : {10, 15, 25}) {
        AtFrame(frame);
        Hold(frame != 15, frame == 15);
        TienUp01Moves::HandleInput();
        EXPECT_EQ(u.facing, frame == 15 ? kFacingRight : kFacingLeft) << frame;
    }
    EXPECT_EQ(sent.PeerMessages().size(), 3u);

    Start(&RaizinUp01Moves::Update, 23, 43);
    Update();
    AtFrame(9);
    Hold(true, false);
    RaizinUp01Moves::HandleInput();  // the first run stamps the clock
    EXPECT_EQ(u.facing, kFacingRight);
    clock.Advance(250);
    RaizinUp01Moves::HandleInput();
    EXPECT_EQ(u.facing, kFacingLeft);
    clock.Advance(249);
    Hold(false, true);
    RaizinUp01Moves::HandleInput();
    EXPECT_EQ(u.facing, kFacingLeft);
    clock.Advance(1);
    AtFrame(20);
    RaizinUp01Moves::HandleInput();
    EXPECT_EQ(u.facing, kFacingLeft);  // past frame 19
    AtFrame(19);
    RaizinUp01Moves::HandleInput();
    EXPECT_EQ(u.facing, kFacingRight);
    EXPECT_EQ(sent.PeerMessages().size(), 5u);
}

// A wall beside the chest undoes the step; the peers are still told a walk.
TEST_F(Steering, RaizinUpSpecialStepsFromFrame10UnlessAWallIsAhead) {
    std::vector<std::string> walled = kFloor;
    walled[8][10] = 'W';
    BuildAsciiMap(walled);
    Start(&RaizinUp01Moves::Update, 23, 14);
    Update();
    User& u = Row();
    AtFrame(9);
    Hold(true, false);
    RaizinUp01Moves::HandleInput();
    EXPECT_TRUE(sent.PeerMessages().empty());  // before frame 10
    AtFrame(30);
    RaizinUp01Moves::HandleInput();
    EXPECT_EQ(u.x, kX0);
    Hold(false, true);
    RaizinUp01Moves::HandleInput();
    EXPECT_EQ(u.x, kX0 + 1);
    EXPECT_EQ(ToldStates(), (std::vector<int>{kActWalkLeft, kActWalkRight}));
    EXPECT_EQ(u.actionState, kActAction);
}

// The local GoliatUp01 pressing keys through its input step, in either key mode.
struct UpgradedKeys : Upgraded {
    ZoneTable zones;
    int savedScheme = g_KeyScheme;
    SeamOverrides seams;
    void (*input)() = &GoliatUp01Moves::HandleInput;
    void SetUp() override {
        Upgraded::SetUp();
        zones.ParseText("*ZONE_INFO\n{\n*INDEX 2\n}\n");
        LendZoneTable(&zones);
        g_localUserIndex = kRow;
        g_AppActive = 1;
        Row().characterType = 18;
        Row().premiumGrade = 1;  // the new skills without their items
        GetProjectileManager().Clear();
    }
    void TearDown() override {
        GetProjectileManager().Clear();
        for (uint8_t& held : g_KeyHeld) held = 0;
        g_KeyScheme = savedScheme;
        Upgraded::TearDown();
    }
    // The action the keys start, or -1: the keys held together (a chord),
    // after the command of directions (oldest first) in sequence mode.
    int Started(bool chordMode, std::vector<int> command, std::vector<int> keys) {
        User& u = Row();
        u.ResetAction();
        game.SetKi(0);
        g_KeyScheme = chordMode ? 1 : 0;
        ResetChordState();
        ResetCommonKeyLatches();
        for (uint8_t& held : g_KeyHeld) held = 0;
        input();  // all keys up: the key latches open again
        CommandInput::Reset();
        for (size_t i = 0; i < command.size(); ++i) CommandInput::history[i] = command[i];
        CommandInput::count = static_cast<int>(command.size());
        for (int t = 0; t < 10 && u.actionState != kActAction; ++t) {
            for (uint8_t& held : g_KeyHeld) held = 0;
            for (int k : keys) g_KeyHeld[game.keys[k]] = 1;
            g_AnyKeyDown = 1;
            input();
            clock.Advance(20);
        }
        for (uint8_t& held : g_KeyHeld) held = 0;
        return u.actionState == kActAction ? u.actionId : -1;
    }
};

TEST_F(UpgradedKeys, KeysGiveTheTableActionsInSequenceAndChordMode) {
    constexpr int kDown = 2, kLeft = 4, kRight = 6;
    struct Case {
        const char* name;
        bool chord;
        std::vector<int> command, keys;
        int action;
    } cases[] = {
        {"Z", false, {}, {kKeyZ}, 0},
        {"A", false, {}, {kKeyA}, 0},
        {"66 Z", false, {kDown, kRight}, {kKeyZ}, 8},
        {"444 Z", false, {kLeft, kDown, kLeft}, {kKeyZ}, 10},
        {"444 X", false, {kLeft, kDown, kLeft}, {kKeyX}, 11},
        {"44 A", false, {kDown, kLeft}, {kKeyA}, 40},
        {"666 A", false, {kRight, kDown, kRight}, {kKeyA}, 41},
        {"666 S", false, {kRight, kDown, kRight}, {kKeyS}, 43},
        {"777 S: no dive on the ground", false, {kDown, kDown}, {kKeyS}, -1},
        {"Z X chord", true, {}, {kKeyZ, kKeyX}, 8},
        {"C V chord", true, {}, {kKeyC, kKeyV}, 9},
        {"X C chord", true, {}, {kKeyX, kKeyC}, 10},
        {"Z C chord", true, {}, {kKeyZ, kKeyC}, 11},
        {"A S chord", true, {}, {kKeyA, kKeyS}, 40},
        {"S D chord", true, {}, {kKeyS, kKeyD}, 41},
        {"A D chord", true, {}, {kKeyA, kKeyD}, 43},
        {"S F chord", true, {}, {kKeyS, kKeyF}, 44},
        {"Z alone in chord mode", true, {}, {kKeyZ}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Started(c.chord, c.command, c.keys), c.action);
    }
    // while its skill-40 projectile lives, 40 gives the plain attack in both modes
    ASSERT_TRUE(GetProjectileManager().Spawn(kRow, 19, 0, 0, kFacingRight, 0, 0));
    EXPECT_EQ(Started(false, {kDown, kLeft}, {kKeyA}), 0);
    EXPECT_EQ(Started(true, {}, {kKeyA, kKeyS}), 0);
}

// TienUp01 and SarbUp01 (both forms) call no skill-key handler: in sequence
// mode the alternate keys start nothing; chord mode decides A alone with the
// attack keys.
TEST_F(UpgradedKeys, TypesWithoutSkillKeysIgnoreTheAlternateKeysInSequenceMode) {
    constexpr int kDown = 2, kLeft = 4, kRight = 6;
    struct Type {
        int type;
        void (*input)();
        uint8_t beast;
    } types[] = {{20, &TienUp01Moves::HandleInput, 0},
                 {22, &SarbUp01Moves::HandleInput, 0},
                 {22, &SarbUp01BeastMoves::HandleInput, 1}};
    struct Case {
        const char* name;
        bool chord;
        std::vector<int> command, keys;
        int action;
    } cases[] = {
        {"Z", false, {}, {kKeyZ}, 0},
        {"A", false, {}, {kKeyA}, -1},
        {"S", false, {}, {kKeyS}, -1},
        {"44 A", false, {kDown, kLeft}, {kKeyA}, -1},
        {"666 S", false, {kRight, kDown, kRight}, {kKeyS}, -1},
        {"A alone in chord mode", true, {}, {kKeyA}, 0},
        {"A S chord", true, {}, {kKeyA, kKeyS}, -1},
    };
    for (const Type& t : types) {
        input = t.input;
        Row().characterType = static_cast<int8_t>(t.type);
        Row().beastForm = t.beast;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << t.type << (t.beast ? " beast " : " ") << c.name);
            EXPECT_EQ(Started(c.chord, c.command, c.keys), c.action);
        }
    }
    Row().beastForm = 0;
}

// The set without the set-up rows of one action, for the checks that read its rows.
MoveSetData Without(const MoveSetData& set, int id, std::vector<SetupRow>& keep) {
    keep.clear();
    for (const SetupRow& r : set.setup)
        if (!r.ids.Has(id)) keep.push_back(r);
    MoveSetData copy = set;
    copy.setup = keep;
    return copy;
}

TEST_F(Upgraded, EveryMovePlaysOutOnTheSampleFighters) {
    std::vector<SetupRow> rows;
    CheckEveryMovePlaysOutOnTheSampleBody(&GoliatUp01Moves::Update, GoliatUp01Moves::Data());
    CheckEveryMovePlaysOutOnTheSampleBody(&RyolUp01Moves::Update, RyolUp01Moves::Data(), {14});
    CheckEveryMovePlaysOutOnTheSampleBody(&TienUp01Moves::Update, TienUp01Moves::Data());
    CheckEveryMovePlaysOutOnTheSampleBody(&KyleUp01Moves::Update, KyleUp01Moves::Data());
    CheckEveryMovePlaysOutOnTheSampleBody(&SarbUp01Moves::Update, SarbUp01Moves::Data());
    CheckEveryMovePlaysOutOnTheSampleBody(&SarbUp01BeastMoves::Update, Without(SarbUp01BeastMoves::Data(), 8, rows));
    CheckEveryMovePlaysOutOnTheSampleBody(&RaizinUp01Moves::Update, Without(RaizinUp01Moves::Data(), 12, rows));
    // the pounce, the form change and the twin shot fire from their own steps
    struct Own {
        Update1 update;
        int type, id;
        size_t shots;
    } own[] = {{&SarbUp01BeastMoves::Update, 22, 8, 5}, {&SarbUp01BeastMoves::Update, 22, 12, 1},
               {&SarbUp01Moves::Update, 22, 13, 1}, {&RaizinUp01Moves::Update, 23, 12, 1}};
    for (const Own& o : own) {
        SCOPED_TRACE(testing::Message() << o.type << "/" << o.id);
        LoadSampleBody(Row(), o.type);
        Start(o.update, o.type, o.id);
        EXPECT_GT(RunToEnd(), 0);
        EXPECT_EQ(Row().y, kStandY);
        EXPECT_EQ(rec.spawns.size(), o.shots);
    }
}

}  // namespace
