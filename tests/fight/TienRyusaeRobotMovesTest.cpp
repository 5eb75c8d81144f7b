/*
 * Plays the moves of fighter types 8, 24 and 25 step by step and checks motions, impulses, shots,
 * sounds and peer messages. Start binds a type's Update to the fixture row; the first Update is
 * the set-up step, which writes the motion, power and impulses that the following steps play out.
 * Shots and sounds land in rec with the step they came on, so timing is checked as a step number.
 * Tests that go through UpdateUserFighter instead install the move sets first and advance the step
 * count and clock themselves. The last tests check that the sample bodies have the frames the
 * moves refer to.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "MoveSetFixture.h"
#include "core/InputLatches.h"
#include "fight/FighterMessages.h"
#include "fight/moves/MoveSets.h"
#include "fight/moves/RyusaeMoves.h"
#include "fight/moves/TienMoves.h"
#include "fight/moves/TrainingRobotMoves.h"
#include "support/SendRecorder.h"
#include "player/FighterDispatch.h"
#include "player/PlayerSeams.h"
#include "player/UserMovement.h"
#include "player/UserSounds.h"
#include "support/SeamOverride.h"

using namespace moves;
using namespace move_set_fixture;
namespace fp = fighter_plan;

namespace {

// One projectile as the spawn seam received it; the defaulted comparison lets whole lists be
// checked at once.
struct Spawned {
    int kind, x, y, facing, power, animation;
    bool operator==(const Spawned&) const = default;
};
std::vector<Spawned> g_delayed;

struct MoveSetsFixture : MoveSetFixture {
    int type = 8;

    void SetUp() override {
        MoveSetFixture::SetUp();
        // Ryusae's move 8 has a ground version for 0 and an air version for 1, and the special's
        // test waits for timedFlag to leave 0, so both must start out clear.
        Row().attackType = 0;
        Row().timedFlag = 0;
        g_delayed.clear();
    }
    void TearDown() override {
        // Some tests install the move sets for UpdateUserFighter; clearing them after every test
        // keeps that from reaching the next one.
        ClearMoveSets();
        MoveSetFixture::TearDown();
    }
    void Start(int t, int actionId, int facing = kFacingRight) {
        type = t;
        // Only type 24 gets Ryusae's moves; any other number runs Tien's.
        MoveSetFixture::Start(t == 24 ? &RyusaeMoves::Update : &TienMoves::Update, t, actionId, facing);
    }
    // The steps on which one sound effect played, in order. Effect 8 is the one the tests below
    // look for at landings.
    std::vector<int> SoundSteps(int effect) const {
        std::vector<int> steps;
        for (const auto& s : rec.sounds)
            if (s.effect == effect) steps.push_back(s.step);
        return steps;
    }
};

TEST_F(MoveSetsFixture, SetUpRowsOfTienAndRyusae) {
    struct Case {
        int type, id, attackType;
        int motion, power;
        MoveSoundFn moveSound;
        int horizontal, vertical;  // horizontal 99: untouched
    } cases[] = {
        {8, 8, 0, 20, kSkill[0], &PlayMoveSoundZX, 99, 0},
        {8, 10, 0, 21, kSkill[1], &PlayMoveSoundXC, 99, 6},
        {8, 9, 0, 22, kSkill[2] - 1, &PlayMoveSoundCV, 99, 0},
        {8, 11, 0, 26, kSkill[3], &PlayMoveSoundZC, 99, 7},
        {8, 18, 0, 32, 200, nullptr, 99, 0},
        {8, 6, 0, 13, kPunch, &PlayMoveSoundDashZ, 13, 4},
        {8, 7, 0, 14, kKick, &PlayMoveSoundDashX, 13, 6},
        {8, 13, 0, 24, kSpecialPower, &PlayMoveSoundV, 99, 15},
        {8, 20, 0, 28, 0, nullptr, 99, 0},
        {24, 8, 0, 20, kSkill[0], &PlayMoveSoundZX, 99, 0},
        {24, 8, 1, 36, kSkill[0], &PlayMoveSoundZX, 99, 0},
        {24, 10, 0, 21, kSkill[1], &PlayMoveSoundXC, 8, 0},
        {24, 11, 0, 24, kSkill[3], &PlayMoveSoundZC, 99, 0},
        {24, 13, 0, 35, kSpecialPower, &PlayMoveSoundV, 99, 0},
        {24, 18, 0, 32, 0, nullptr, 99, 0},
        {24, 6, 0, 13, kPunch, &PlayMoveSoundDashZ, 12, 0},
        {24, 7, 0, 14, kKick, &PlayMoveSoundDashX, 16, 0},
        {24, 22, 0, 26, kPunch, nullptr, 99, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.id << "/" << c.attackType);
        Start(c.type, c.id);
        User& u = Row();
        // Written after Start and before the first Update, so the set-up step sees them. The odd
        // values are markers: a horizontal impulse of 99 or a variant of 5 that survives shows
        // that the row does not touch that field.
        u.attackType = c.attackType;
        u.attackPower = 0;
        u.horizontalImpulse = 99;
        u.skillPhase = 0;
        u.skillVariant = 5;
        rec.moveSounds.clear();
        Update();
        EXPECT_EQ(u.motion, c.motion);
        EXPECT_EQ(u.attackPower, c.power);
        EXPECT_EQ(FollowsPlatform(u), 1);  // no move of either leaves its platform
        EXPECT_EQ(rec.moveSounds, c.moveSound ? std::vector<MoveSoundFn>{c.moveSound} : std::vector<MoveSoundFn>{});
        EXPECT_EQ(u.horizontalImpulse, c.horizontal);
        if (c.id != kActionRunningKick && c.id != kActionRunningPunch) {
            EXPECT_EQ(u.verticalImpulse, c.vertical);
        }
        // Tien's XC move counts its bounces from phase 1 and his ZX move resets the variant; all
        // other rows must leave both as they were.
        EXPECT_EQ(u.skillPhase, c.type == kFighterTien && c.id == kActionCommandXC ? 1 : 0);
        EXPECT_EQ(u.skillVariant, c.type == kFighterTien && c.id == kActionCommandZX ? 0 : 5);
    }
}

// Tien's move 10 on the sample's timing: three bounces on frames 7, 13 and
// 19, then the last flight ends on its landing.
TEST_F(MoveSetsFixture, TienMove10BouncesOnFrames7And13And19AndItsLastLandingEndsIt) {
    LoadSampleBody(Row(), 8);
    Start(8, 10);
    User& u = Row();
    std::vector<int> bounceFrames;
    // The set-up step puts the move in phase 1, so that first change is not taken for a bounce.
    int phase = 1;
    int steps = 0;
    while (u.actionState == kActAction && steps < 400) {
        // Read before the update because a bounce itself moves the animation on: one seen on frame
        // 7 leaves it on frame 8.
        const int frame = u.bodyAni.GetFrame();
        Update();
        ++steps;
        if (u.actionState == kActAction && u.skillPhase != phase) {
            bounceFrames.push_back(frame);
            EXPECT_EQ(u.bodyAni.GetFrame(), frame + 1);
            // The bounces into phases 2 and 3 leap with 11, the one into phase 4 with only 4,
            // which makes the last flight short.
            EXPECT_EQ(u.verticalImpulse, u.skillPhase == 4 ? 4 : 11);
            phase = u.skillPhase;
        }
    }
    EXPECT_EQ(bounceFrames, (std::vector<int>{7, 13, 19}));
    EXPECT_EQ(phase, 4);
    EXPECT_EQ(u.actionState, kActStand);
    EXPECT_EQ(u.y, kStandY);
    // ended by the landing of phase 4, before the animation's 26 frames ran out
    EXPECT_LT(steps, 26 * 6);
    // Recorded steps count from 0, so the last of n steps is n - 1: the landing sound comes on the
    // very step that ends the move, and the earlier bounces make none.
    EXPECT_EQ(SoundSteps(8), std::vector<int>{steps - 1});
}

TEST_F(MoveSetsFixture, TienMove10LandedBeforeItsFrameRunsAlongTheGroundUntilTheBounce) {
    LoadSampleBody(Row(), 8);
    Start(8, 10);
    User& u = Row();
    u.bodyAni.Play(21, false);
    u.bodyAni.Reset();
    Update();  // the set-up step
    u.bodyAni.Reset();
    u.bodyAni.SetFrame(6);
    u.verticalImpulse = -5;  // on the ground, falling: landed on frame 6
    const int x = u.x;
    Update();
    // Landed too early to bounce, the fighter keeps moving forward 4 px a step at ground height
    // and stays in phase 1.
    EXPECT_EQ(u.x, x + 4);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(u.skillPhase, 1);
    while (u.bodyAni.GetFrame() == 6) Update();
    EXPECT_EQ(u.skillPhase, 1);
    Update();  // the first step of frame 7 bounces
    EXPECT_EQ(u.skillPhase, 2);
    EXPECT_EQ(u.bodyAni.GetFrame(), 8);
}

TEST_F(MoveSetsFixture, TienDashPunchLandingOnFrame3SkipsToFrame4AndGoesOn) {
    // Two landings that differ only in the frame they come on: frame 3 is cut short to 4, while
    // frame 2 stays and plays on.
    for (int frame : {3, 2}) {
        SCOPED_TRACE(frame);
        Start(8, 6);
        User& u = Row();
        Update();  // the set-up step: a hop of 13 / 4
        u.bodyAni.Reset();
        u.bodyAni.SetFrame(frame);
        u.y = kStandY;
        // Standing at ground height with a falling impulse makes the next step a landing.
        u.verticalImpulse = -3;
        Update();
        EXPECT_EQ(u.y, kStandY);
        EXPECT_EQ(u.actionState, kActAction);  // a landing does not end the hop
        EXPECT_EQ(u.bodyAni.GetFrame(), frame == 3 ? 4 : frame);
        EXPECT_TRUE(SoundSteps(8).empty());
    }
}

TEST_F(MoveSetsFixture, TienMove8EmitsParticlesOnFrame1AndThrowsKinds13And14OnFrame11) {
    LoadSampleBody(Row(), 8);
    for (int facing : {kFacingRight, kFacingLeft}) {
        SCOPED_TRACE(facing);
        particles.clear();
        Start(8, 8, facing);
        ASSERT_GT(RunToEnd(), 0);
        // Offsets point ahead of the fighter, so facing left mirrors them: the particle is at +50
        // or -50 and the shots at 30 and 10 px on the same side.
        const int s = facing == kFacingRight ? 1 : -1;
        EXPECT_EQ(particles, (std::vector<Particle>{{kX0 + 50 * s, kStandY, 6, facing, 1200}}));
        // Frame 11 first shows after eleven full frames of three steps, which is step 33 counted
        // from 0.
        const int step = 11 * 3;  // delay 1: three steps a frame
        EXPECT_EQ(rec.spawns, (std::vector<MoveSetRecorder::Spawn>{
                                  {step, kRow, 13, kX0 + 30 * s, kStandY, facing, kSkill[0], 0},
                                  {step, kRow, 14, kX0 + 10 * s, kStandY, facing, kSkill[0], 1}}));
    }
}

TEST_F(MoveSetsFixture, TienSpecialRisesHangsSlamsAndRepeatsItsLandingSoundUntilTheAnimationEnds) {
    LoadSampleBody(Row(), 8);
    Start(8, 13);
    User& u = Row();
    int top = u.y;
    while (u.actionState == kActAction && u.bodyAni.GetFrame() < 23) {
        Update();
        top = std::min<int>(top, u.y);
    }
    // The impulse starts at 15 and loses 1 a step; the climb adds up to 119 px and stops after the
    // step of 2, so the fighter hangs there instead of climbing the last pixel.
    EXPECT_EQ(top, kStandY - (15 + 14 + 13 + 12 + 11 + 10 + 9 + 8 + 7 + 6 + 5 + 4 + 3 + 2));
    ASSERT_GT(RunToEnd(), 0);
    EXPECT_EQ(u.y, kStandY);
    const std::vector<int> landings = SoundSteps(8);
    ASSERT_GE(landings.size(), 2u);
    // Once down, each further step counts as a landing again, so the sound steps follow one
    // another without a gap up to the last step.
    for (size_t i = 1; i < landings.size(); ++i) EXPECT_EQ(landings[i], landings[i - 1] + 1);
    EXPECT_EQ(landings.back(), rec.step - 1);
}

TEST_F(MoveSetsFixture, TienTurnWindowTurnsAndSendsKind3OnEveryStepAKeyIsHeld) {
    SendRecorder sent;
    ZoneUserList(kZone)->AddUser("peer", "peer", kPeer);
    g_localUserIndex = kRow;
    LoadSampleBody(Row(), 8);
    Start(8, 10);
    User& u = Row();
    Update();
    u.bodyAni.Reset();
    u.bodyAni.SetFrame(13);
    // The input step is driven through the global latches, so the window has to count as active
    // and the left key as held.
    g_AppActive = 1;
    g_Minimized = 0;
    for (uint8_t& held : g_KeyHeld) held = 0;
    g_KeyHeld[game.keys[kKeyLeft]] = 1;
    g_AnyKeyDown = 1;
    // Only messages sent from here on count, whatever the start of the move may have sent.
    const size_t before = sent.PeerMessages().size();
    for (int i = 0; i < 3; ++i) {
        TienMoves::HandleInput();
        EXPECT_EQ(u.facing, kFacingLeft);
    }
    // The fighter already faces left after the first step, yet the two later ones send as well:
    // sending follows the held key, not a change of facing.
    EXPECT_EQ(sent.PeerMessages().size(), before + 3);
    // One frame before the window the same held key must do nothing.
    u.bodyAni.SetFrame(12);
    u.facing = kFacingRight;
    TienMoves::HandleInput();
    EXPECT_EQ(u.facing, kFacingRight);
    // The latches are global and outlive the test, so the key is let go again.
    g_KeyHeld[game.keys[kKeyLeft]] = 0;
    g_AnyKeyDown = 0;
}

// The turn window comes after the upkeep handlers: a spring that ends move 10
// on this step leaves no bounce to turn and no turn to tell.
TEST_F(MoveSetsFixture, TienOnASpringInMove10JumpsWithoutATurn) {
    SendRecorder sent;
    TakeLocalKeys(game);
    std::vector<std::string> sprung = kFloor;
    // The spring takes the place of one floor cell, column 12, so the ground around it stays as it
    // was.
    sprung[kFloorRow][12] = '^';
    BuildAsciiMap(sprung);
    LoadSampleBody(Row(), 8);
    Start(8, 10);
    User& u = Row();
    Update();
    AtFrame(7);
    u.verticalImpulse = -3;  // coming down onto the spring
    HoldKeys(game, {kKeyLeft});
    TienMoves::HandleInput();
    EXPECT_EQ(u.actionState, kActHighJump);
    EXPECT_EQ(u.facing, kFacingLeft);  // the spring's steering
    int states = 0;
    // Other messages may go out when the jump starts, so only those that tell an action state are
    // counted.
    for (const auto& m : sent.PeerMessages()) states += m.opcode == kPeerActionState;
    EXPECT_EQ(states, 0);
    HoldKeys(game, {});
}

TEST_F(MoveSetsFixture, RyusaeMove8ThrowsOneShotOnTheGroundAndThreeInTheAir) {
    LoadSampleBody(Row(), 24);
    Start(24, 8);
    ASSERT_GT(RunToEnd(), 0);
    // Frame 5 first shows on step 15 at three steps a frame; the shot starts 63 px ahead and 42 px
    // up, and the fighter does not move.
    EXPECT_EQ(rec.spawns, (std::vector<MoveSetRecorder::Spawn>{
                              {5 * 3, kRow, 39, kX0 + 63, kStandY - 42, kFacingRight, kSkill[0], 0}}));
    EXPECT_EQ(Row().x, kX0);

    Start(24, 8, kFacingLeft);
    User& u = Row();
    // Chosen after Start but before the first step, which picks the air version from it.
    u.attackType = 1;
    u.y = kStandY - 200;
    const int steps = RunToEnd();
    ASSERT_GT(steps, 9);
    // frame 3 first shows on step 9, after 16 px of fall (impulse 0, 0, -1, -1, ... -4)
    const int x = kX0 - 9 * 5 - 86, y = kStandY - 200 + 16 - 23;
    // The three shots leave from one point on the same step and differ only in kind and animation.
    EXPECT_EQ(rec.spawns, (std::vector<MoveSetRecorder::Spawn>{{9, kRow, 40, x, y, kFacingLeft, kSkill[0], 1},
                                                              {9, kRow, 44, x, y, kFacingLeft, kSkill[0], 6},
                                                              {9, kRow, 45, x, y, kFacingLeft, kSkill[0], 7}}));
    // The drift of 5 px holds for every step, the set-up and the landing included.
    EXPECT_EQ(u.x, kX0 - 5 * steps);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(SoundSteps(8), std::vector<int>{steps - 1});
}

TEST_F(MoveSetsFixture, RyusaeSpecialLeavesKind43SevenSecondsLaterOrAtOnceInTheWaitingRoom) {
    // UpdateUserFighter finds the moves by fighter type, so the sets must be installed and the
    // type reported as enabled.
    InstallMoveSets();
    SeamOverride fakeFighterTypeEnabled(g_PlayerSeams.FighterTypeEnabled, [](int) { return true; });
    SeamOverride fakeSpawnProjectile(g_PlayerSeams.SpawnProjectile, [](int, int kind, int x, int y, int facing, int power, int animation) {
        g_delayed.push_back({kind, x, y, facing, power, animation});
    });
    LoadSampleBody(Row(), 24);
    for (int state : {int(kStateZone), int(kStateWaitingRoom)}) {
        SCOPED_TRACE(state);
        GAME_SUN = state;
        g_delayed.clear();
        Start(24, 13);
        User& u = Row();
        // Stops on the step that sets timedFlag, which comes on frame 17. The step count and the
        // clock are moved by hand because the fixture's Update is not used here; 100 steps are the
        // bound if the flag is never set.
        while (u.timedFlag == 0 && rec.step < 100) {
            UpdateUserFighter(GameData::Instance()->GetUsers()[kRow], 24);
            ++rec.step;
            clock.Advance(20);
        }
        ASSERT_EQ(u.bodyAni.GetFrame(), 17);
        EXPECT_TRUE(g_delayed.empty());
        // Moved after the flag was set but before the next update, to show that the projectile's
        // place is not fixed when the flag goes up.
        u.x = kX0 + 100;  // the strike lands where the fighter stands then
        UpdateUserFighter(GameData::Instance()->GetUsers()[kRow], 24);
        // In a zone this update must spawn nothing, and only the one after another 7000 ms does;
        // in the waiting room it spawns right away.
        if (state == kStateZone) {
            EXPECT_TRUE(g_delayed.empty());
            clock.Advance(7000);
            UpdateUserFighter(GameData::Instance()->GetUsers()[kRow], 24);
        }
        EXPECT_EQ(g_delayed, (std::vector<Spawned>{{43, kX0 + 100, kStandY, kFacingRight, u.attackPower, 4}}));
    }
}

TEST_F(MoveSetsFixture, TheRobotActsOnlyInStates0And1And2And13And15) {
    InstallMoveSets();
    SeamOverride fakeFighterTypeEnabled(g_PlayerSeams.FighterTypeEnabled, [](int) { return true; });
    LoadSampleBody(Row(), 25);
    for (int state = 0; state < 20; ++state) {
        SCOPED_TRACE(state);
        User& u = Row();
        u.ResetAction();
        u.characterType = 25;
        u.x = kX0;
        // A fall needs room below it, so that state alone starts 100 px up.
        u.y = state == kActFall ? kStandY - 100 : kStandY;
        u.actionState = static_cast<uint8_t>(state);
        u.hitReaction = 1;
        u.bodyAni.Reset();
        const int y = u.y;
        UpdateUserFighter(GameData::Instance()->GetUsers()[kRow], 25);
        // Any trace counts as acting: a change of place, an animation tick, or one of the two
        // flags.
        const bool acted = u.x != kX0 || u.y != y || u.bodyAni.Tick() != 0 || u.suspended != 0 || u.falling != 0;
        const bool handled =
            state == kActStand || state == kActWalkLeft || state == kActWalkRight || state == kActFall || state == kActHurt;
        EXPECT_EQ(acted, handled);
        if (state == kActWalkLeft || state == kActWalkRight) {
            EXPECT_EQ(u.x, state == kActWalkLeft ? kX0 - 4 : kX0 + 4);
        }
        if (!handled) {
            // A state the robot does not handle is left standing, not reset to another one.
            EXPECT_EQ(u.actionState, state);
        }
    }
}

// --- the sample fighters hold what the moves reference

TEST_F(MoveSetsFixture, EveryTienMovePlaysOutOnTheSampleFighterAndEndsOnTheGround) {
    CheckEveryMovePlaysOutOnTheSampleBody(&TienMoves::Update, TienMoves::Data());
}

// Ryusae's shots come from its versioned move 8, not from frame rows.
TEST_F(MoveSetsFixture, EveryRyusaeMovePlaysOutOnTheSampleFighterAndEndsOnTheGround) {
    const MoveSetData& set = RyusaeMoves::Data();
    LoadSampleBody(Row(), 24);
    // These ids are added by hand to those the set-up rows name, so that the actions without a row
    // of their own are played too.
    IdSet ids = Ids({0, 1, 2, 3, 4, 5, 15, 16, 17});
    for (const SetupRow& r : set.setup) ids.bits |= r.ids.bits;
    for (int id = 0; id < 64; ++id) {
        for (int attackType : {0, 1}) {
            // Only move 8 has two versions; for other ids the second pass would repeat the first.
            if (!ids.Has(id) || (attackType == 1 && id != kActionCommandZX)) continue;
            SCOPED_TRACE(testing::Message() << id << "/" << attackType);
            Start(24, id);
            Row().x = 160;
            Row().attackType = attackType;
            if (attackType) Row().y = kStandY - 200;  // the air version starts high above the ground
            // The set-up step chooses the motion, which the frame count below depends on.
            Update();
            const int motion = Row().motion;
            const int frames = fp::FramesOfMotion(24, motion, BodySlots(24));
            EXPECT_GT(RunToEnd(), 0);
            EXPECT_EQ(Row().y, kStandY);
            // Move 8 throws one shot on the ground and three in the air; no other move may throw.
            EXPECT_EQ(rec.spawns.size(), id != kActionCommandZX ? 0u : attackType ? 3u : 1u);
            for (const FrameRow& r : set.frames) {
                if (!r.ids.Has(id)) continue;
                for (const FrameOp& o : r.ops)
                    if (o.op != Op::None && o.frames.kind == Frames::Event) {
                        // Frames count from 0, so an event on frame 17 needs at least 18 frames;
                        // with fewer it would not come up.
                        EXPECT_GT(frames, o.frames.last);
                    }
            }
            bool boxes = false;
            // Every motion needs at least one frame that can hit, except the item throws, whose
            // damage does not come from the body.
            for (int f = 0; f < frames; ++f) boxes = boxes || fp::IsAttackFrame(24, motion, f, frames);
            EXPECT_TRUE(boxes || (id >= kActionItemThrow && id <= kActionItemThrow27) ||
                        motion == fp::kTypeMotions[kFighterRyusae].itemThrow)
                << motion;
        }
    }
    // the bounce and slam frames, and the guard loops of both types
    EXPECT_GE(fp::FramesOfMotion(8, 21, BodySlots(8)), 26);
    EXPECT_GE(fp::FramesOfMotion(8, 24, BodySlots(8)), 26);
    // The guard motion is entered up to frame 9 for Tien and 15 for Ryusae, hence 10 and 16 frames
    // at the least.
    EXPECT_GE(fp::FramesOfMotion(8, 25, BodySlots(8)), 10);
    EXPECT_GE(fp::FramesOfMotion(24, 25, BodySlots(24)), 16);
    EXPECT_GE(fp::DelayOfMotion(24, 25) + 1, 50);
    EXPECT_GE(fp::FramesOfMotion(24, 35, BodySlots(24)), 18);
    // The air version of move 8 shoots on frame 3, so its motion needs four frames.
    EXPECT_GE(fp::FramesOfMotion(24, 36, BodySlots(24)), 4);
}

TEST_F(MoveSetsFixture, TheGuardLoopsOfTienAndRyusaePlayOnTheSampleBodies) {
    for (int t : {8, 24}) {
        SCOPED_TRACE(t);
        LoadSampleBody(Row(), t);
        Start(t, 0);
        User& u = Row();
        u.actionState = kActGuard;
        int highest = 0, returns = 0, previous = 0;
        // Long enough for the loop to come round at least once on either body, which the count of
        // returns confirms.
        for (int s = 0; s < 2000; ++s) {
            RunCommonStateHandler(Row());
            const int frame = u.bodyAni.GetFrame();
            highest = std::max(highest, frame);
            // A return is a step that shows the loop's first frame after a higher one; reaching it
            // on the way up does not count.
            returns += frame == (t == 8 ? 5 : 7) && previous > frame;
            previous = frame;
        }
        EXPECT_EQ(highest, t == 8 ? 8 : 15);  // Tien's frame 9 goes back to 5 at once
        EXPECT_GT(returns, 0);
    }
}

TEST_F(MoveSetsFixture, TheRobotBodyHoldsItsStandWalkAndHurtMotions) {
    const CharacterAssetTable& t = GetCharacterAssetTable(25);
    ASSERT_EQ(t.fileCount, 1);
    EXPECT_STREQ(t.files[0].name, "Robot.ani");
    // The motions are read from the robot's single body file; a count of 0 would mean that a state
    // has nothing to show.
    for (int m : {0, 1, 15, 16, 17, 18, 19}) EXPECT_GT(fp::FramesOfMotion(25, m, t.files[0].slots), 0) << m;
}

}  // namespace
