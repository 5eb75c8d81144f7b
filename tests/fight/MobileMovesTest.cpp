/*
 * Checks how ridden vehicles and mounts move, land, collide and shoot, by calling their per-step
 * update functions directly on a fighter row. SetUp puts the rider in the air at (300, 100) over a
 * floor map with its motion state cleared; a test then sets the steering state, velocity or attack
 * flag, steps the update and reads the row back. Shots show up as after-effects or as the row's
 * ram fields, and messages to peers are counted in `sent`. Tests that depend on animation frames
 * must call LoadMotions first, since SetUp leaves the vehicle's animation empty. Cells are 32 px,
 * so a map row or column n starts at 32n.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "LocalFight.h"
#include "fight/AfterEffects.h"
#include "fight/Damage.h"
#include "fight/EffectMessages.h"
#include "fight/MobileMoves.h"
#include "support/SendRecorder.h"

namespace {

constexpr int kBoardItem = 5126;  // mobile 17
constexpr int kPetMountItem = 2000;  // mobile 22

struct MobileMoves : LocalFightFixture {
    // A third user in the zone who neither rides nor shoots; messages are counted at this one
    // receiver, so a broadcast to several users counts once.
    static constexpr int kWatcher = 9;
    SendRecorder sent;
    size_t mark = 0;  // the messages counted start here

    void SetUp() override {
        LocalFightFixture::SetUp();
        BuildAsciiMap(kFloor);
        User& u = Row();
        u.mobileId = 9;
        u.x = 300;
        u.y = 100;
        u.zone = kZone;
        u.actionState = 0;
        u.mobileSpeedX = u.mobileSpeedY = u.mobileInertiaX = u.mobileInertiaY = 0;
        u.stateEntered = u.moveSetFlag = u.jumping = u.running = 0;
        // 255 gives the plain speed; the board speed test compares it with effects 12 and 98.
        u.arenaItemEffect = 255;
        u.mobileRamActive = 0;
        u.effectCounter = 0;
        // Differs from attackPower on purpose: a shot that copies the hand attack turns 0 into 77,
        // which the shot tests look for.
        u.handAttack = 77;
        u.attackPower = 0;
        u.afterEffects.clear();
        u.mobileAni.Clear();
        for (int r : {int(kRow), int(kPeer), kWatcher}) {
            const std::string name = "u" + std::to_string(r);
            // A user has to be in the zone's list and have the zone on its row as well, so both
            // are set for the rider, the peer and the watcher.
            ZoneUserList(kZone)->AddUser(name.c_str(), name.c_str(), r);
            FighterRow(r)->zone = kZone;
        }
    }
    void TearDown() override {
        for (int r : {int(kRow), int(kPeer)}) FighterRow(r)->afterEffects.clear();
        LocalFightFixture::TearDown();
    }

    // Every motion 0..24 of the vehicle `frames` frames long, each frame shown two steps.
    static void LoadMotions(User& u, int frames) {
        AniRecord motion;
        // lastFrame is an index, so a motion of 2 frames ends at 1 and lasts four steps.
        motion.lastFrame = frames - 1;
        for (int f = 0; f < frames; ++f) motion.slots.push_back(AniSlot{f, 0, 0, 0, 0});
        const std::vector<AniRecord> all(25, motion);
        ASSERT_TRUE(u.mobileAni.LoadFromMemory("m", "Mobile.ani", 21, BuildAniFile("Mobile.ani", 21, all)));
    }

    // Counts motion syncs of one kind that reached kWatcher since `mark`. The kind is the third
    // byte of the body, hence the size check before reading it. A test that loops over cases moves
    // `mark` forward so that earlier cases don't add to the count.
    size_t MotionSyncs(int kind) const {
        size_t n = 0;
        const std::vector<SentPeerMessage> all = sent.PeerMessages();
        for (size_t i = mark; i < all.size(); ++i)
            if (const SentPeerMessage& m = all[i]; m.userIndex == kWatcher && m.opcode == kPeerMotionSync && m.body.size() > 2 && m.body[2] == kind) ++n;
        return n;
    }
    static std::vector<int> Serials(const User& u) {
        std::vector<int> s;
        for (const UserAfterEffect& e : u.afterEffects) s.push_back(e.serial);
        return s;
    }
};

// --- the shared primitives

TEST_F(MobileMoves, CellStopsTable) {
    struct Case {
        int state, cell, zone;
        int wall, floor, ceiling;
        int x;  // after the step back of vx 5
    };
    const Case cases[] = {
        {0, 0, kZone, 0, 0, 0, 300},   {0, 1, kZone, 0, 0, 0, 300},   {0, 21, kZone, 0, 0, 0, 300},
        {0, 2, kZone, 0, 1, 0, 295},   {3, 19, kZone, 0, 1, 0, 295},  {1, 2, kZone, 0, 0, 0, 295},
        {2, 3, kZone, 1, 1, 0, 295},   {5, 33, kZone, 1, 0, 0, 295},  {5, 33, 22, 1, 0, 1, 295},
        {1, 33, 22, 0, 0, 1, 295},     {6, 3, 22, 1, 0, 0, 295},      {4, 49, kZone, 0, 0, 0, 295},
        {4, 50, kZone, 0, 0, 0, 300},
    };
    // The step back and the flags are separate results: state 1 on cell 2 goes back to 295 with no
    // flag raised, and so does state 4 on cell 49, while cell 50 changes nothing. Cell 33 raises
    // the ceiling flag in zone 22 but not in kZone.
    for (const Case& c : cases) {
        User& u = Row();
        u.x = 300;
        u.y = 100;
        u.zone = static_cast<int16_t>(c.zone);
        u.actionState = static_cast<uint8_t>(c.state);
        u.mobileSpeedX = 5;
        u.mobileSpeedY = 4;
        // 9 is neither result, so a flag the function forgets to write fails the comparison.
        uint8_t wall = 9, floor = 9, ceiling = 9;
        ApplyMobileCellStops(kRow, c.cell, wall, floor, ceiling);
        const std::string at = std::to_string(c.state) + "/" + std::to_string(c.cell) + "/" + std::to_string(c.zone);
        EXPECT_EQ(wall, c.wall) << at;
        EXPECT_EQ(floor, c.floor) << at;
        EXPECT_EQ(ceiling, c.ceiling) << at;
        EXPECT_EQ(u.x, c.x) << at;
        // A wall clears the horizontal speed, a floor or ceiling the vertical one. As x still went
        // back by 5 in the wall rows, the step back must use the speed before it is cleared.
        EXPECT_EQ(u.mobileSpeedX, wall ? 0 : 5) << at;
        EXPECT_EQ(u.mobileSpeedY, floor || ceiling ? 0 : 4) << at;
    }
}

TEST_F(MobileMoves, CellStopsClampOntoTheMap) {
    User& u = Row();
    uint8_t wall, floor, ceiling;
    // The speeds are zero and the cell is 0, so the change comes from the clamp alone: too small a
    // position goes to 32 on both axes, too large a one to x 768 and y 544.
    for (const auto& [x, y, ex, ey] : std::vector<std::array<int, 4>>{{0, 0, 32, 32}, {5000, 5000, 768, 544}}) {
        u.x = static_cast<int16_t>(x);
        u.y = static_cast<int16_t>(y);
        ApplyMobileCellStops(kRow, 0, wall, floor, ceiling);
        EXPECT_EQ(u.x, ex);
        EXPECT_EQ(u.y, ey);
    }
}

TEST_F(MobileMoves, ConstantSpeedStepsFaceTheWayEvenWhenStopped) {
    User& u = Row();
    // The last argument is the stop flag: with 1 the vehicle stays at 300 yet still turns to face
    // left. The call to the right passes 0 and moves the full 7.
    MoveMobileLeft(kRow, 0, 7, 0, 1);
    EXPECT_EQ(u.facing, kFacingLeft);
    EXPECT_EQ(u.x, 300);
    MoveMobileRight(kRow, 0, 7, 0, 0);
    EXPECT_EQ(u.facing, kFacingRight);
    EXPECT_EQ(u.x, 307);
    MoveMobileUp(kRow, 0, 7, 0, 1);
    EXPECT_EQ(u.y, 100);
    MoveMobileDown(kRow, 0, 7, 0, 0);
    EXPECT_EQ(u.y, 107);
}

// --- inertial flyers

TEST_F(MobileMoves, InertialFlyerHoldingRightGainsOneEveryFifteenSteps) {
    User& u = Row();
    u.actionState = kSteerRight;
    std::vector<int> reached;  // the step each speed is first reached
    // Holding the key for 130 steps covers eight gains; at this pace a ninth would not come before
    // step 135.
    for (int step = 1; step <= 130; ++step) {
        const int before = u.mobileSpeedX;
        UpdateMobileKind0(kRow);
        if (u.mobileSpeedX != before) reached.push_back(step);
    }
    EXPECT_EQ(reached, (std::vector<int>{15, 30, 45, 60, 75, 90, 105, 120}));
    EXPECT_EQ(u.mobileSpeedX, 8);
}

TEST_F(MobileMoves, IdleFlyersSinkSlowlyAndTheFloorHoldsThem) {
    struct Case {
        void (*update)(int);
        int steps;
        int sunk;
    };
    // kind 0: 8 px every 22 steps after the first 15; kind 2: 2 px every 42 after the first 41
    for (const Case c : {Case{UpdateMobileKind0, 15 + 22 * 3, 8 * 3}, Case{UpdateMobileKind2, 41 + 42 * 2, 2 * 2}}) {
        User& u = Row();
        u.y = 100;
        u.mobileSpeedY = u.mobileInertiaY = 0;
        // Kind 0 runs 81 steps and sinks 24 px, kind 2 runs 125 steps and sinks 4. The speed and
        // inertia are cleared first because kind 2 would otherwise start with what kind 0 left
        // behind.
        for (int i = 0; i < c.steps; ++i) c.update(kRow);
        EXPECT_EQ(u.y, 100 + c.sunk);
    }
    // a solid floor from y 288 stops the sink once the probe ahead meets it
    BuildAsciiMap({"..........", "..........", "..........", "..........", "..........", "..........",
                   "..........", "..........", "..........", "##########"});
    User& u = Row();
    // Starts 3 px above the solid row. At kind 0's idle pace, 200 steps in open air would sink it
    // by about eight drops of 8 px, far past the upper bound checked below.
    u.y = CellTop(9) - 3;
    for (int i = 0; i < 200; ++i) UpdateMobileKind0(kRow);
    EXPECT_GE(u.y, CellTop(9) - 3);
    EXPECT_LE(u.y, CellTop(9));
}

TEST_F(MobileMoves, SteeringUpKeepsSinkingUntilTheVelocityTurnsExceptOverGround) {
    User& u = Row();
    u.actionState = kSteerUp;
    u.mobileSpeedY = 3;
    // The last two arguments are the cell and the ceiling stop, passed in by hand so that no map
    // probe takes part. With a downward speed of 3 the flyer still goes from 100 to 103 although
    // it steers up.
    SteerMobileUp(kRow, 14, 8, 0, 0);
    EXPECT_EQ(u.y, 103);
    SteerMobileUp(kRow, 14, 8, 2, 0);  // over solid ground it holds
    EXPECT_EQ(u.y, 103);
    u.mobileSpeedY = -2;
    SteerMobileUp(kRow, 14, 8, 2, 1);  // rising under a ceiling stop
    EXPECT_EQ(u.y, 103);
    // Ground under the flyer blocks the sinking, not the rise: still on cell 2, but moving at -2
    // without a ceiling stop, it goes from 103 to 101.
    SteerMobileUp(kRow, 14, 8, 2, 0);
    EXPECT_EQ(u.y, 101);
}

TEST_F(MobileMoves, SkyZoneCeilingStopsARiseOnlyThere) {
    // a ceiling cell just above the flyer's head
    BuildAsciiMap({"..........", "..........", "..CCCCCC..", ".........."});
    for (const int zone : {22, kZone}) {
        User& u = Row();
        u.zone = static_cast<int16_t>(zone);
        u.x = 100;
        u.y = 100;  // the cell row 3; the probe at y + vy
        u.mobileSpeedY = -10;  // the probe at y - 10 meets the ceiling row
        u.actionState = kSteerUp;
        UpdateMobileKind0(kRow);
        // The probe at y 90 falls in row 2, the ceiling cells. Zone 22 holds the flyer at 100;
        // elsewhere the cell is ignored and it rises 8 px, less than the speed of -10 it was
        // given.
        EXPECT_EQ(u.y, zone == 22 ? 100 : 92) << zone;
    }
}

// --- ground runners

TEST_F(MobileMoves, RunnerJumpClimbsAndLandsOnlyWhenFallingFast) {
    User& u = Row();
    LoadMotions(u, 2);
    u.y = kStandY;
    u.actionState = kSteerUp;
    u.verticalImpulse = 10;
    u.verticalImpulseCounter = 0;
    u.stateEntered = 1;
    std::vector<int> rises;
    int steps = 0;
    // The 200 is only a guard against a jump that never lands. The impulse drops by one every
    // third step, and the slice compared below needs at least seven steps in the list.
    while (u.actionState == kSteerUp && steps < 200) {
        const int before = u.y;
        UpdateMobileKind1(kRow);
        rises.push_back(before - u.y);
        ++steps;
    }
    EXPECT_EQ(std::vector<int>(rises.begin(), rises.begin() + 7), (std::vector<int>{10, 10, 10, 9, 9, 9, 8}));
    EXPECT_EQ(u.actionState, kSteerIdle);
    EXPECT_EQ(u.stateEntered, 0);
    // The landing is accepted once the impulse is below -4, so a runner taking off from the ground
    // line isn't caught by that same ground on its first steps.
    EXPECT_LT(u.verticalImpulse, -4);
    EXPECT_EQ(u.y, kStandY);
}

TEST_F(MobileMoves, RunnerDrivingOffALedgeFallsAndLandsOnASlopeBelowItsTop) {
    // a ledge ending at x 320, a slope cell below it
    BuildAsciiMap({"..........", "..........", "..........", "==========", "..........", "..........",
                   "..........", "..........", "..........", "///////////"});
    User& u = Row();
    // One step of 7 carries the runner from 318 to 325, past the ledge's end at 320. The slope row
    // reaches further right than the ledge, so there is something to land on.
    u.x = 318;
    u.y = CellTop(3) - 1;
    u.actionState = kSteerRight;
    u.mobileSpeedX = 7;
    UpdateMobileKind1(kRow);
    // Driving off the edge turns the state into a fall within the same update. The previous state
    // is set along with it, and the fall starts from an impulse of 1.
    EXPECT_EQ(u.actionState, kSteerDown);
    EXPECT_EQ(u.previousActionState, kSteerDown);
    EXPECT_EQ(u.verticalImpulse, 1);
    EXPECT_EQ(u.stateEntered, 1);
    for (int i = 0; i < 200 && u.actionState == kSteerDown; ++i) UpdateMobileKind1(kRow);
    EXPECT_EQ(u.actionState, kSteerIdle);
    // On a slope cell the feet come to rest 16 px below the cell's top, half a cell down, not on
    // the top edge as on flat ground.
    EXPECT_EQ(u.y, CellTop(9) + 16);
}

TEST_F(MobileMoves, RunnerReleasedStopsAtOnceAndItsVelocityRunsDown) {
    User& u = Row();
    u.y = kStandY;
    u.mobileSpeedX = 7;
    u.actionState = kSteerIdle;
    const int x = u.x;
    // Position and velocity part ways on release: x holds from the first step, while nine steps
    // bring the stored speed from 7 down to 5.
    for (int i = 0; i < 9; ++i) UpdateMobileKind1(kRow);
    EXPECT_EQ(u.x, x);
    EXPECT_EQ(u.mobileSpeedX, 5);
}

// --- the bomber

TEST_F(MobileMoves, BomberSpreadShotNumbersItsEffectsAndSendsOnceFromTheLocalRiderOnly) {
    for (const int row : {int(kRow), int(kPeer)}) {
        // Moved before each rider's update so that the peer's pass doesn't count the message sent
        // in the local one.
        mark = sent.PeerMessages().size();
        User& u = *FighterRow(row);
        u.x = 300;
        u.y = 100;
        u.facing = kFacingRight;
        u.arenaItemEffect = 18;
        u.moveSetFlag = 1;
        u.effectCounter = 10;
        u.afterEffects.clear();
        UpdateMobileKind8(row);
        // Both riders use up the attack flag and take the hand attack as power; creating the
        // effects and sending the message is left to the local rider.
        EXPECT_EQ(u.moveSetFlag, 0);
        EXPECT_EQ(u.attackPower, u.handAttack);
        if (row == kRow) {
            // Numbering goes on from effectCounter, 10 here, so the five effects get 11 to 15. One
            // message covers the whole spread.
            EXPECT_EQ(Serials(u), (std::vector<int>{11, 12, 13, 14, 15}));
            EXPECT_EQ(MotionSyncs(10), 1u);
        } else {
            EXPECT_TRUE(u.afterEffects.empty());
            EXPECT_EQ(MotionSyncs(10), 0u);
        }
    }
}

TEST_F(MobileMoves, BomberHitRestartsTheProtectionForOneStep) {
    User& u = Row();
    u.actionState = kSteerHit;
    u.visible = 1;
    // Starts at 40 so that the restart from 0 is visible. A pushed back mount, tested further
    // down, restarts at 25 instead.
    u.respawnCounter = 40;
    u.stateEntered = 1;
    UpdateMobileKind8(kRow);
    EXPECT_EQ(u.visible, 0);
    EXPECT_EQ(u.respawnCounter, 0);
    EXPECT_EQ(u.stateEntered, 0);
    EXPECT_EQ(u.actionState, kSteerIdle);
}

TEST_F(MobileMoves, NearMeansStrictlyWithinAThousandOnBothAxes) {
    User& me = Row();
    User& other = *FighterRow(kPeer);
    me.x = 2000;
    me.y = 2000;
    struct Case {
        int x, y;
        bool near;
    };
    // 999 px away on both axes is near, in either direction. The two false cases are exactly 1000
    // away on one axis and level on the other, so one axis is enough to rule a fighter out.
    for (const Case c : {Case{2999, 2999, true}, Case{1001, 1001, true}, Case{3000, 2000, false},
                         Case{2000, 1000, false}}) {
        other.x = static_cast<int16_t>(c.x);
        other.y = static_cast<int16_t>(c.y);
        EXPECT_EQ(IsNearLocalPlayer(kPeer), c.near) << c.x << "," << c.y;
    }
}

TEST_F(MobileMoves, LandingPutsTheMountOnTheProbedCellAndTellsThePeers) {
    User& u = Row();
    u.actionState = 3;
    u.previousActionState = 3;
    u.stateEntered = u.running = u.guarding = u.jumping = 1;
    u.rideJumpRequest = 0;
    // Called for its side effect, with the result dropped: ResetMobileState places the mount by
    // the cell probed last, so another probe between these two calls would change where it lands.
    GetMapAttribute(300, kStandY + 6);  // the cell of the floor line
    ResetMobileState(kRow);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(u.actionState, 0);
    EXPECT_EQ(u.stateEntered + u.running + u.guarding + u.jumping, 0);
    EXPECT_EQ(u.rideJumpRequest, 1);
    // Set to 3 above together with actionState; its change to 0 shows that the new state was
    // passed on, not merely stored.
    EXPECT_EQ(u.previousActionState, 0);  // the state went out
    EXPECT_FALSE(sent.PeerMessages().empty());
}

// --- legged mounts

TEST_F(MobileMoves, LeggedJumpWaitsForTheTakeOffFrameButTheTigerRisesAtOnce) {
    struct Case {
        void (*update)(int);
        std::vector<int> rises;
    };
    // kind 15: frame 0 shows two steps; the tiger decays one every 2 steps from 12
    for (const Case& c : {Case{UpdateMobileKind15, {0, 0, 10, 10, 10, 9, 9, 9}},
                          Case{UpdateTigerPetMobile, {12, 12, 11, 11, 10, 10, 9, 9}}}) {
        User& u = Row();
        LoadMotions(u, 20);  // a motion that does not wrap back to its take-off frame
        u.y = 200;
        u.actionState = 1;
        // The tiger starts from 12 and loses one every second step. Kind 15 starts from 10, stays
        // put for the two steps of frame 0, then loses one every third step.
        u.verticalImpulse = c.update == UpdateTigerPetMobile ? 12 : 10;
        u.verticalImpulseCounter = 0;
        std::vector<int> rises;
        for (int i = 0; i < 8; ++i) {
            const int before = u.y;
            c.update(kRow);
            rises.push_back(before - u.y);
        }
        EXPECT_EQ(rises, c.rises);
    }
}

TEST_F(MobileMoves, PushedBackMountStopsAtAWallAndRestartsItsProtectionAt25) {
    BuildAsciiMap({"..........", "..........", "..........", "...W......", "...W......", "=========="});
    User& u = Row();
    LoadMotions(u, 2);
    u.facing = kFacingRight;
    u.x = 140;  // 7 back is 133; 7 further back, 15 above the feet, is the wall column 3 (96..127)
    u.y = CellTop(5) - 1;
    u.actionState = 15;
    u.visible = 1;
    UpdateMobileKind15(kRow);
    EXPECT_EQ(u.x, 140);
    // From 160 the step back gives 153 and the probe falls at 146, in the clear column 4, so this
    // time the move stands.
    u.x = 160;
    UpdateMobileKind15(kRow);
    EXPECT_EQ(u.x, 153);
    // The push lasts as long as the motion, two frames of two steps here; ten is just an upper
    // limit.
    for (int i = 0; i < 10 && u.actionState == 15; ++i) UpdateMobileKind15(kRow);
    EXPECT_EQ(u.actionState, 0);
    EXPECT_EQ(u.visible, 0);
    EXPECT_EQ(u.respawnCounter, 25);
}

TEST_F(MobileMoves, Kind16AttackShootsOnEachOfFourFrames) {
    User& u = Row();
    LoadMotions(u, 6);
    u.y = kStandY;
    u.actionState = 11;
    u.facing = kFacingLeft;
    for (int i = 0; i < 20 && u.actionState == 11; ++i) UpdateMobileKind16(kRow);
    EXPECT_EQ(Serials(u), (std::vector<int>{1, 2, 3, 4}));
    // Each shot sends its own message, unlike the bomber's spread, where five effects share one.
    EXPECT_EQ(MotionSyncs(3), 4u);
    // Facing left, the first shot appears 95 px ahead of the rider, at 205.
    EXPECT_EQ(u.afterEffects.front().x, 300 - 95);
    EXPECT_EQ(u.actionState, 0);
    EXPECT_EQ(u.rideJumpRequest, 1);
}

// --- armed flyers

TEST_F(MobileMoves, BoardSpeedFollowsTheArenaEffectButThePetMountIgnoresIt) {
    struct Case {
        void (*update)(int);
        int effect, step;
    };
    // Kind 17 moves 8 px a step; effect 12 raises that to 11 and effect 98 lowers it to 6. The pet
    // mount keeps its 10 under both.
    for (const Case c : {Case{UpdateMobileKind17, 255, 8}, Case{UpdateMobileKind17, 12, 11},
                         Case{UpdateMobileKind17, 98, 6}, Case{UpdateMobileKind18, 12, 12},
                         Case{UpdateDragonPetMobile, 12, 10}, Case{UpdateDragonPetMobile, 98, 10}}) {
        User& u = Row();
        u.x = 300;
        u.actionState = kSteerRight;
        u.arenaItemEffect = static_cast<uint8_t>(c.effect);
        c.update(kRow);
        EXPECT_EQ(u.x, 300 + c.step) << c.effect;
    }
}

TEST_F(MobileMoves, StraightUpProbesBelowTheFlyer) {
    // the cell 8 px below is solid: only the straight-up probe sees it
    BuildAsciiMap({"..........", "..........", "..........", "##########"});
    User& u = Row();
    u.x = 100;
    // The feet are at 92. A probe 8 px below reads y 100, inside the solid row that starts at 96.
    u.y = CellTop(3) - 4;
    u.mobileSpeedX = 3;
    u.actionState = kSteerUp;
    UpdateMobileKind17(kRow);
    EXPECT_EQ(u.x, 97);  // the step back of a probe into solid ground
    // The solid cell costs the horizontal step but not the climb: y still goes up by 8, from 92 to
    // 84.
    EXPECT_EQ(u.y, CellTop(3) - 12);
}

TEST_F(MobileMoves, DefaultShotFiresOnlyWhileTheLastOneIsOver) {
    for (const bool active : {false, true}) {
        User& u = Row();
        LoadMotions(u, 4);
        u.mobileAni.Reset();
        u.moveSetFlag = 1;
        u.mobileRamKind = kFacingLeft;
        u.mobileRamActive = active ? 1 : 0;
        // A marker no shot would produce. If it is still 1 afterwards, the running shot was not
        // restarted; a new one, facing left, starts at 300 - 80 = 220.
        u.mobileRamX = 1;
        u.attackPower = 0;
        for (int i = 0; i < 5; ++i) UpdateBoardShot(kRow, 0);  // frame 2 is entered on the 4th step
        EXPECT_EQ(u.mobileRamActive, 1);
        EXPECT_EQ(u.mobileRamX, active ? 1 : 300 - 80) << active;
        EXPECT_EQ(u.attackPower, active ? 0 : 77) << active;
    }
}

TEST_F(MobileMoves, TurexFirstAttackFiresTwiceAndTheSecondByKind) {
    struct Case {
        void (*update)(int);
        int actionId;
        size_t shots;
        int message;
    };
    // Action 11 fires twice on both kinds. Action 12 fires once on kind 24 and twice on kind 26,
    // and its message kind is 14 instead of 13.
    for (const Case c : {Case{UpdateMobileKind24, 11, 2, 13}, Case{UpdateMobileKind26, 11, 2, 13},
                         Case{UpdateMobileKind24, 12, 1, 14}, Case{UpdateMobileKind26, 12, 2, 14}}) {
        mark = sent.PeerMessages().size();
        User& u = Row();
        LoadMotions(u, 13);
        u.afterEffects.clear();
        u.mobileAni.Reset();
        u.actionId = static_cast<uint8_t>(c.actionId);
        u.moveSetFlag = 1;
        // Thirteen frames of two steps make 26, so the attack can play out and clear its flag well
        // within the 40.
        for (int i = 0; i < 40 && u.moveSetFlag; ++i) c.update(kRow);
        EXPECT_EQ(u.afterEffects.size(), c.shots) << c.actionId;
        EXPECT_EQ(MotionSyncs(c.message), c.shots) << c.actionId;
    }
}

TEST_F(MobileMoves, PetMountShotComesFromItsFront) {
    User& u = Row();
    LoadMotions(u, 6);
    u.moveSetFlag = 1;
    u.mobileRamKind = kFacingRight;
    for (int i = 0; i < 9; ++i) UpdateDragonPetMobile(kRow);  // frame 4 is entered on the 8th step
    EXPECT_EQ(u.mobileRamActive, 1);
    // The pet mount's shot starts 127 px ahead and 83 px above the rider, at (427, 17), where the
    // board's default shot starts 80 px ahead.
    EXPECT_EQ(u.mobileRamX, 300 + 127);
    EXPECT_EQ(u.mobileRamY, 100 - 83);
}

TEST_F(MobileMoves, ClassesOfTheVehicles) {
    User& u = Row();
    struct Case {
        int item, cls;
    };
    // The class changes back and forth as the id grows (1500 is 1, 2000 is 2, 5126 is 1), so no
    // single threshold can replace the lookup. An id of -1 gives -1 and belongs to neither class.
    for (const Case c : {Case{-1, -1}, Case{1500, 1}, Case{kBoardItem, 1}, Case{5142, 1}, Case{8314, 1},
                         Case{8326, 1}, Case{9, 2}, Case{5110, 2}, Case{kPetMountItem, 2}, Case{2009, 2},
                         Case{12345, 2}}) {
        u.mobileId = static_cast<int16_t>(c.item);
        EXPECT_EQ(GetMobileClass(u), c.cls) << c.item;
    }
}

}  // namespace
