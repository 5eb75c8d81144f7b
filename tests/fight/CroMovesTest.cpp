/*
 * Plays the moves of fighter types 0 and 12 one step at a time and compares what the recorder
 * caught (spawns, sounds, flashes, afterimages) and the row's fields with worked-out values. Start
 * places the row at the beginning of an action, Update runs one step and counts it, and RunToEnd
 * repeats that until the action is over. A small move set built here first fixes the order of work
 * inside one update; the real sets, the dispatch by type and the key handling follow. The last
 * test plays the moves on the sample fighters and checks them against the sets' own frame rows.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "LocalFight.h"
#include "MoveSetFixture.h"
#include "MoveSetRecorder.h"
#include "core/CommandInput.h"
#include "core/InputLatches.h"
#include "fight/AttackInput.h"
#include "fight/CommonKeys.h"
#include "fight/KeyChords.h"
#include "fight/moves/CroMoves.h"
#include "fight/moves/CroUp01Moves.h"
#include "fight/moves/MoveSets.h"
#include "media/Draw16.h"
#include "support/SendRecorder.h"
#include "player/FighterDispatch.h"
#include "player/PlayerSeams.h"
#include "player/UserOperations.h"
#include "player/CharacterAssetFiles.h"
#include "world/ZoneTable.h"
#include "../../tools/make_sample/FighterPlan.h"
#include "support/SeamOverride.h"

using namespace moves;
using namespace move_set_fixture;

namespace {

struct CroMovesFixture : LocalFightFixture {
    MoveSetRecorder rec;
    int type = 0;

    void SetUp() override {
        LocalFightFixture::SetUp();
        BuildAsciiMap(kFloor);
        g_localUserIndex = kPeer;  // row kRow is another player unless a test says so
        User& u = Row();
        u.handAttack = kPunch;
        u.footAttack = kKick;
        for (int i = 0; i < 5; ++i) u.skillAttacks[i] = kSkill[i];
        u.specialAttack = kSpecialPower;
        LoadMotions(u, 40, 0);  // frame N is first seen on step 2N
    }
    // Takes out the move sets that the dispatch tests install, so they do not carry over into
    // other tests.
    void TearDown() override {
        ClearMoveSets();
        LocalFightFixture::TearDown();
    }

    // ResetAction comes first, because the action state and id are set on top of it. Only the step
    // counter of the recorder restarts; a test that calls this more than once clears the lists it
    // compares.
    void Start(int t, int actionId, int facing = kFacingRight) {
        type = t;
        User& u = Row();
        u.ResetAction();
        u.characterType = static_cast<int8_t>(t);
        u.x = kX0;
        u.y = kStandY;
        u.facing = static_cast<uint8_t>(facing);
        u.actionState = kActAction;
        u.actionId = static_cast<uint8_t>(actionId);
        rec.step = 0;
    }
    void Update() {
        if (type == kFighterCroUp01) CroUp01Moves::Update(Row());
        else CroMoves::Update(Row());
        // Counted after the update, so events of the first update carry step 0, and those of the
        // latest one carry rec.step - 1.
        ++rec.step;
    }
    // Steps until the row stands again; the number of steps taken.
    int RunToEnd(int limit = 300) {
        for (int i = 0; i < limit; ++i) {
            Update();
            if (Row().actionState != kActAction) return i + 1;
        }
        return -1;
    }
    // Mirrors a distance by facing: 30 ahead is kX0 + 30 to the right and kX0 - 30 to the left.
    static int Ahead(int facing, int d) { return facing == kFacingRight ? kX0 + d : kX0 - d; }
};

// --- the contract, on a move set of the test's own

MoveSetRecorder* g_rec = nullptr;
// What the row looked like when StartSkill ran. A field still at -1 means the hook was never
// called.
struct SeenAtStartSkill {
    int motion = -1, power = -1, started = -1, follows = -1, impulse = -1, frame = -1, tick = -1, sounds = -1;
} g_seen;
int g_spawnsAtUpdateSkill = -1;

void RecordStartSkill(User& u) {
    g_seen = {u.motion, u.attackPower, u.moveSetFlag, FollowsPlatform(u), u.verticalImpulse,
              u.bodyAni.GetFrame(), u.bodyAni.Tick(), int(g_rec->sounds.size())};
}
void RecordUpdateSkill(User&) { g_spawnsAtUpdateSkill = int(g_rec->spawns.size()); }

// Motion 20 and power 77 differ from the motion 3 and kPunch of the common set-up, so the test can
// tell which of the two wrote last.
constexpr SetupRow kProbeSetup[] = {{.ids = Ids({0}), .motionFrom = MotionFrom::Fixed, .motion = 20,
                                     .powerFrom = PowerFrom::Fixed, .power = 77, .clearsPlatform = true,
                                     .soundEffect = 14}};
constexpr FrameRow kProbeFrames[] = {{Ids({0}), {{Op::Spawn, moves::At(0), 5, 0, 0, 3}}}};
const MoveSetData kProbe{.type = 0,
                         .input = {},
                         .startSkill = &RecordStartSkill,
                         .updateSkill = &RecordUpdateSkill,
                         .setup = kProbeSetup,
                         .frames = kProbeFrames,
                         .skillSetup = {},
                         .skillFrames = {},
                         .ownAnimation = {}};

TEST_F(CroMovesFixture, SetUpRunsInOrderAndAFrame0EventFiresOnTheSetUpStepOnly) {
    g_rec = &rec;
    Start(0, 0);
    User& u = Row();
    // Wrong on purpose: the hook must see an impulse of 0 and the platform flag at 1, which proves
    // that the common set-up wrote both before StartSkill ran.
    u.verticalImpulse = 9;
    FollowsPlatform(u) = 0;
    RunMoveSetUpdate(Row(), kProbe);
    // StartSkill sees the common set-up done (punch: motion 3, punch power)
    // and the type's own rows not yet run.
    EXPECT_EQ(g_seen.motion, 3);
    EXPECT_EQ(g_seen.power, kPunch);
    EXPECT_EQ(g_seen.started, 1);
    EXPECT_EQ(g_seen.follows, 1);
    EXPECT_EQ(g_seen.impulse, 0);
    EXPECT_EQ(g_seen.frame, 0);
    EXPECT_EQ(g_seen.tick, 0);
    EXPECT_EQ(g_seen.sounds, 0);
    // then the rows, then UpdateSkill, then the frame rows with the frame-0 event
    EXPECT_EQ(u.motion, 20);
    EXPECT_EQ(u.attackPower, 77);
    EXPECT_EQ(FollowsPlatform(u), 0);
    EXPECT_EQ(rec.sounds, (std::vector<MoveSetRecorder::Sound>{{0, 14}}));
    // No spawn had happened when UpdateSkill ran, yet one exists after the update, so the frame
    // rows come after that hook.
    EXPECT_EQ(g_spawnsAtUpdateSkill, 0);
    ASSERT_EQ(rec.spawns.size(), 1u);
    // The shot carries power 77, so it was spawned after the set-up rows had replaced the punch
    // power.
    EXPECT_EQ(rec.spawns[0], (MoveSetRecorder::Spawn{0, kRow, 5, kX0, kStandY, 1, 77, 3}));
    // Frame 0 lasts two steps, so the first of these updates still shows frame 0. It must not
    // spawn a second time.
    for (int i = 0; i < 5; ++i) RunMoveSetUpdate(Row(), kProbe);
    EXPECT_EQ(rec.spawns.size(), 1u);
    EXPECT_EQ(u.actionState, kActAction);
    // The recorder dies with the fixture, so the pointer must not be left behind.
    g_rec = nullptr;
}

TEST_F(CroMovesFixture, AnIdWithoutSetUpRowsReplaysThePreviousMotionOnce) {
    Start(0, 12);  // Cro's own keys never start 12
    // Planted after Start, since no set-up row writes these for id 12 of type 0. Both values have
    // to come through the whole action unchanged.
    Row().motion = 21;
    Row().attackPower = 5;
    EXPECT_EQ(RunToEnd(), 80);  // 40 frames of 2 steps
    EXPECT_EQ(Row().motion, 21);
    EXPECT_EQ(Row().attackPower, 5);
    EXPECT_EQ(Row().actionId, kActionNone);
    EXPECT_TRUE(rec.spawns.empty());
}

TEST_F(CroMovesFixture, SetUpRowsTakeMotionPowerPlatformSoundsAndImpulses) {
    struct Case {
        int type, id;
        int motion, power, follows;
        int flashes;
        std::vector<int> sounds;
        MoveSoundFn moveSound;
        // The two types often share an id but not its row: id 9 is motion 22 for type 0 and 35 for
        // type 12, and id 18 has power 200 against 900.
        int horizontal, vertical;  // horizontal 99: untouched
    } cases[] = {
        {0, 8, 20, kSkill[0], 1, 0, {}, &PlayMoveSoundZX, 99, 0},
        {0, 13, 24, kSpecialPower, 0, 1, {10}, &PlayMoveSoundV, 99, 15},
        {12, 14, 36, kSpecialPower, 0, 1, {10}, &PlayMoveSoundV2, 99, 0},
        {0, 18, 31, 200, 1, 0, {}, nullptr, 99, 0},
        {12, 18, 31, 900, 1, 0, {}, nullptr, 99, 0},
        {0, 22, 26, kPunch, 1, 0, {14}, nullptr, 99, 0},
        {0, 31, 28, 50, 1, 0, {10}, nullptr, 99, 0},
        {0, 2, 10, kPunch, 1, 0, {}, nullptr, 99, 0},  // the common set-up alone
        {0, 3, 11, kKick, 1, 0, {}, nullptr, 99, 0},
        {0, 15, 29, kPunch, 0, 0, {}, nullptr, 10, 0},  // motion and power of the common set-up
        {0, 9, 22, kSkill[2], 0, 0, {}, &PlayMoveSoundCV, 99, 0},
        {12, 9, 35, kSkill[2], 0, 0, {}, &PlayMoveSoundZC, 99, 0},
        {12, 12, 34, kSkill[4], 0, 0, {}, &PlayMoveSoundXV, 99, 0},
        {0, 40, 37, kSkill[0], 0, 0, {}, &PlayMoveSoundAS, 99, 0},
        {0, 43, 38, kSkill[3], 1, 0, {}, &PlayMoveSoundAD, 17, 5},
        {12, 43, 40, kSkill[3], 1, 0, {}, &PlayMoveSoundAD, 7, 0},
        {12, 44, 41, kSkill[4], 1, 0, {}, &PlayMoveSoundSF, 99, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.id);
        Start(c.type, c.id);
        User& u = Row();
        // A marker: a case that expects 99 shows that the set-up left the horizontal impulse
        // alone, while 10, 17 and 7 are written by it.
        u.horizontalImpulse = 99;
        rec.sounds.clear();
        rec.moveSounds.clear();
        rec.flashes.clear();
        Update();
        EXPECT_EQ(u.motion, c.motion);
        EXPECT_EQ(u.attackPower, c.power);
        EXPECT_EQ(FollowsPlatform(u), c.follows);
        EXPECT_EQ(int(rec.flashes.size()), c.flashes);
        std::vector<int> sounds;
        for (const auto& s : rec.sounds) sounds.push_back(s.effect);
        EXPECT_EQ(sounds, c.sounds);
        // A null moveSound stands for no move sound at all; otherwise exactly one is expected.
        EXPECT_EQ(rec.moveSounds, c.moveSound ? std::vector<MoveSoundFn>{c.moveSound} : std::vector<MoveSoundFn>{});
        EXPECT_EQ(u.horizontalImpulse, c.horizontal);
        EXPECT_EQ(u.verticalImpulse, c.vertical);
    }
}

// --- frame events and movement

TEST_F(CroMovesFixture, Move8SpawnsProjectile0OnceOnFrame6AheadOfTheFacing) {
    for (int t : {0, 12})
        for (int facing : {kFacingRight, kFacingLeft}) {
            SCOPED_TRACE(testing::Message() << t << "/" << facing);
            rec.spawns.clear();
            Start(t, 8, facing);
            EXPECT_EQ(RunToEnd(), 80);
            // Frame 6 at two steps per frame is step 12. The shot starts 30 ahead and 30 above the
            // row, and only its last value depends on the type. Comparing the whole list also
            // rules out a second shot.
            const MoveSetRecorder::Spawn shot{12, kRow, 0, Ahead(facing, 30), kStandY - 30, facing, kSkill[0], t == 0 ? 0 : 1};
            EXPECT_EQ(rec.spawns, std::vector<MoveSetRecorder::Spawn>{shot});
        }
}

TEST_F(CroMovesFixture, CroUp01Move9SpawnsKinds7To9OnFrames3And7And12) {
    for (int facing : {kFacingRight, kFacingLeft}) {
        SCOPED_TRACE(facing);
        rec.spawns.clear();
        Start(12, 9, facing);
        EXPECT_EQ(RunToEnd(), 80);
        const int y = kStandY - 45, p = kSkill[2];
        // Frames 3, 7 and 12 become steps 6, 14 and 24. The x values are all measured from the
        // starting point, as the row itself does not move.
        const std::vector<MoveSetRecorder::Spawn> expected = {
            {6, kRow, 7, Ahead(facing, 30), y, facing, p, 1},
            {14, kRow, 8, Ahead(facing, 100), y, facing, p, 1},
            {24, kRow, 9, Ahead(facing, 90), y, facing, p, 2},
        };
        EXPECT_EQ(rec.spawns, expected);
        EXPECT_EQ(Row().x, kX0);
    }
}

TEST_F(CroMovesFixture, Move10And17RunOnTheGroundForFrames0To2ThenRiseAndEndOnLandingWithSound8) {
    struct Case {
        int type, id;
    } cases[] = {{0, 10}, {0, 17}, {12, 10}, {12, 17}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.id);
        rec.sounds.clear();
        Start(c.type, c.id);
        User& u = Row();
        for (int s = 0; s < 6; ++s) {
            Update();
            // Three pixels a step: after the six steps of frames 0 to 2 the row is 18 further on
            // and still on the ground.
            EXPECT_EQ(u.x, kX0 + 3 * (s + 1));
            EXPECT_EQ(u.y, kStandY);
        }
        Update();  // frame 3: the rise with the impulse 10 of the set-up
        EXPECT_EQ(u.y, kStandY - 10);
        const int more = RunToEnd();
        ASSERT_GT(more, 0);
        EXPECT_LT(u.verticalImpulse, -1);
        EXPECT_EQ(u.y, kStandY);
        // Seven steps were taken before RunToEnd, and the row keeps its 3 pixels a step in the
        // air, so both parts count.
        EXPECT_EQ(u.x, kX0 + 3 * (7 + more));
        // The only sound falls on the landing step, which is also the last one.
        EXPECT_EQ(rec.sounds, (std::vector<MoveSetRecorder::Sound>{{rec.step - 1, 8}}));
    }
}

TEST_F(CroMovesFixture, TheSpecialRuns6PxForFrames0To8ThenJumpsWithItsUndecayedImpulse) {
    for (int t : {0, 12}) {
        SCOPED_TRACE(t);
        rec.sounds.clear();
        rec.afterimages.clear();
        Start(t, 13);
        User& u = Row();
        for (int s = 0; s < 18; ++s) Update();
        EXPECT_EQ(u.x, kX0 + 6 * 18);
        EXPECT_EQ(u.y, kStandY);
        // After 18 steps on the ground (nine frames) the impulse is still the 15 of the set-up, so
        // the first step in the air rises by the full 15.
        EXPECT_EQ(u.verticalImpulse, 15);
        Update();
        EXPECT_EQ(u.y, kStandY - 15);
        const int more = RunToEnd();
        ASSERT_GT(more, 0);
        EXPECT_EQ(u.y, kStandY);
        EXPECT_EQ(rec.sounds.back(), (MoveSetRecorder::Sound{rec.step - 1, 8}));
        const uint16_t colour = t == 0 ? MakeColor16(67, 30, 0) : MakeColor16(0, 0, 64);
        // One afterimage for each step: 18 on the ground, the first in the air, and the rest up to
        // the landing.
        EXPECT_EQ(rec.afterimages, std::vector<uint16_t>(size_t(19 + more), colour));
    }
}

TEST_F(CroMovesFixture, Skill42SpinsPastItsLastFrameUntilItLands) {
    for (int t : {0, 12}) {
        SCOPED_TRACE(t);
        LoadMotions(Row(), 3, 0);  // the animation alone would end on step 6
        rec.sounds.clear();
        Start(t, 42);
        User& u = Row();
        int steps = 0;
        // Stepped by hand instead of with RunToEnd, because the facing has to be checked after
        // each step.
        while (u.actionState == kActAction && steps < 200) {
            Update();
            // the facing turns on the first step of every frame, the set-up step first
            EXPECT_EQ(u.facing, (steps / 2) % 2 == 0 ? kFacingLeft : kFacingRight) << steps;
            ++steps;
        }
        EXPECT_GT(steps, 20);
        EXPECT_EQ(u.actionState, kActStand);
        EXPECT_EQ(u.y, kStandY);
        // The last of three frames is index 2, so the picture stays there while the row is still
        // falling.
        EXPECT_EQ(u.bodyAni.GetFrame(), 2);
        EXPECT_TRUE(rec.sounds.empty());
    }
}

TEST_F(CroMovesFixture, Skill41TurnsItsImpulseTo5DownAtFrame7AndEndsOnLandingWithoutSound) {
    Start(0, 41);
    User& u = Row();
    // Fourteen steps use up frames 0 to 6, so the next update is the first step of frame 7.
    for (int s = 0; s < 14; ++s) Update();
    const int16_t counter = u.verticalImpulseCounter;
    Update();  // frame 7: -5, then one decay of mode 0
    EXPECT_EQ(u.verticalImpulse, -6);
    // The decay from -5 to -6 must not go through the counter, so it still has the value read
    // before the update.
    EXPECT_EQ(u.verticalImpulseCounter, counter);
    ASSERT_GT(RunToEnd(), 0);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_TRUE(rec.sounds.empty());
}

// --- the dispatch

TEST_F(CroMovesFixture, TheDispatchRunsOnlyEnabledTypes) {
    InstallMoveSets();
    struct Case {
        int type;
        int hook;  // -1 empty (the default preset), 0 off, 1 on
        bool runs;
    } cases[] = {{0, -1, true}, {12, -1, false}, {0, 0, false}, {12, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.hook);
        using Flag = bool (*)(int);
        // Indexed by hook + 1, so -1 picks the null pointer, which leaves the choice to the
        // default: type 0 runs and type 12 does not.
        const Flag flags[] = {nullptr, [](int) { return false; }, [](int) { return true; }};
        SeamOverride flag(g_PlayerSeams.FighterTypeEnabled, flags[c.hook + 1]);
        // Action 13 moves 6 pixels on its first step, so a single dispatch already shows whether
        // the move set ran.
        Start(c.type, 13);
        UpdateUserFighter(GameData::Instance()->GetUsers()[kRow], c.type);
        EXPECT_EQ(Row().moveSetFlag, c.runs ? 1 : 0);
        EXPECT_EQ(Row().x, c.runs ? kX0 + 6 : kX0);
    }
}

TEST_F(CroMovesFixture, A250TickFrameResetsOnlyTheLocalRowOutsideTheListedStates) {
    InstallMoveSets();
    // Frames this long do not change within the test, so the reset cannot come from the animation
    // reaching its end.
    LoadMotions(Row(), 2, 1000);
    struct Case {
        bool local;
        int state;
        bool reset;
    } cases[] = {{true, kActAction, true}, {false, kActAction, false}, {true, kActCrouch, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local << "/" << c.state);
        g_localUserIndex = c.local ? kRow : kPeer;
        Start(0, 0);
        Row().actionState = static_cast<uint8_t>(c.state);
        for (int s = 0; s < 250; ++s) UpdateUserFighter(GameData::Instance()->GetUsers()[kRow], 0);
        EXPECT_EQ(Row().actionState, c.state);
        // The first 250 updates leave the state alone and this one, the 251st, resets it, but only
        // for the local row and not while crouching.
        UpdateUserFighter(GameData::Instance()->GetUsers()[kRow], 0);
        EXPECT_EQ(Row().actionState, c.reset ? kActStand : c.state);
    }
}

// --- the keys of the local row

struct CroKeys : CroMovesFixture {
    ZoneTable zones;
    SendRecorder sent;

    void SetUp() override {
        CroMovesFixture::SetUp();
        zones.ParseText("*ZONE_INFO\n{\n*INDEX 2\n}\n");
        LendZoneTable(&zones);
        TakeLocalKeys(game);
        CommandInput::Update();
        CommandInput::Reset();
        game.SetKi(0);
    }
    void TearDown() override {
        // Lets the keys go before the base fixture is taken down, so none stays held for the next
        // test.
        Hold({});
        CroMovesFixture::TearDown();
    }
    void Hold(std::initializer_list<KeySlot> slots) { HoldKeys(game, slots); }
    // Runs the input handler of the chosen type before its move set, so an action started by a key
    // already plays its first step here.
    void StepWith(std::initializer_list<KeySlot> slots) {
        Hold(slots);
        if (type == kFighterCroUp01) CroUp01Moves::HandleInput();
        else CroMoves::HandleInput();
        Update();
        clock.Advance(20);
    }
};

TEST_F(CroKeys, MovesWaitForTheRunningActionToEnd) {
    Start(0, 0);
    // Start is used for the type and the position only; the reset then takes the row out of the
    // action so that a key can start one.
    Row().ResetAction();
    StepWith({kKeyZ});  // a punch
    ASSERT_EQ(Row().actionState, kActAction);
    EXPECT_EQ(Row().actionId, kActionPunch);
    int steps = 1;
    while (Row().actionState == kActAction && steps < 200) {
        StepWith({kKeyLeft});
        ++steps;
    }
    // The punch step counts as the first, so 80 is the full length of 40 frames at two steps. Left
    // was held for the other 79 and started nothing.
    EXPECT_EQ(steps, 80);
    StepWith({kKeyLeft});
    EXPECT_EQ(Row().actionState, kActWalkLeft);
}

TEST_F(CroKeys, TheCrouchVariantDecidesWhatDownDownAndPunchStart) {
    struct Case {
        int type, action;
    } cases[] = {{0, 4}, {12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The case before ends with Down and Punch held. They have to be up before the latches are
        // cleared and CommandInput reads the keys, or the next case would not start from fresh
        // presses.
        Hold({});
        ResetCommonKeyLatches();
        CommandInput::Update();
        CommandInput::Reset();
        Start(c.type, 0);
        Row().ResetAction();
        StepWith({kKeyDown});
        StepWith({});
        StepWith({kKeyDown});
        ASSERT_EQ(Row().actionState, kActCrouch);
        StepWith({kKeyDown, kKeyZ});
        EXPECT_EQ(Row().actionState, kActAction);
        // The same keys start action 4 for type 0 and action 12 for type 12.
        EXPECT_EQ(Row().actionId, c.action);
        // the peer is told: message 10 with the action, the facing and state 14
        const auto messages = sent.PeerMessages();
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back().opcode, 10);
        ASSERT_EQ(messages.back().body.size(), 11u);
        EXPECT_EQ(messages.back().body[8], c.action);
        EXPECT_EQ(messages.back().body[10], kActAction);
    }
}

// --- the sample fighters hold what the moves reference

TEST_F(CroMovesFixture, EveryMovePlaysOutOnTheSampleFightersAndEndsOnTheGround) {
    namespace fp = fighter_plan;
    for (const MoveSetData* set : {&CroMoves::Data(), &CroUp01Moves::Data()}) {
        LoadSampleBody(Row(), set->type);
        // Ids 0 to 5 are added by hand because the common set-up covers them, so some have no row
        // in the set's own tables.
        IdSet ids = Ids({0, 1, 2, 3, 4, 5});
        for (auto rows : {set->setup, set->skillSetup})
            for (const SetupRow& r : rows) ids.bits |= r.ids.bits;
        for (int id = 0; id < 64; ++id) {
            if (!ids.Has(id)) continue;
            SCOPED_TRACE(testing::Message() << set->type << "/" << id);
            rec.spawns.clear();
            Start(set->type, id);
            Row().x = 160;
            // The first update runs the set-up, and only then does the row hold the motion whose
            // length is looked up next.
            Update();
            const int motion = Row().motion;
            const int frames = fp::FramesOfMotion(set->type, motion, BodySlots(set->type));
            EXPECT_GT(RunToEnd(), 0);
            EXPECT_EQ(Row().y, kStandY);  // no move ends in the air
            // The expected number is read from the frame rows themselves: one for each spawn entry
            // of this id. A spawn that fires twice or not at all makes the counts differ.
            size_t shots = 0;
            for (auto rows : {set->frames, set->skillFrames})
                for (const FrameRow& r : rows) {
                    if (!r.ids.Has(id)) continue;
                    for (const FrameOp& o : r.ops) {
                        shots += o.op == Op::Spawn;
                        if (o.op != Op::None && o.frames.kind == Frames::Event) {
                            // An event on a frame beyond the motion's end would never be reached.
                            // A motion of 10 frames has 9 as its last index, so the count must be
                            // greater than that frame.
                            EXPECT_GT(frames, o.frames.last) << motion;
                        }
                    }
                }
            EXPECT_EQ(rec.spawns.size(), shots);
            bool boxes = false;
            for (int f = 0; f < frames; ++f) boxes = boxes || fp::IsAttackFrame(set->type, motion, f, frames);
            EXPECT_TRUE(boxes || (id >= kActionItemThrow && id <= kActionItemThrow27)) << motion;  // only the thrown objects of item throws hit
        }
    }
}

}  // namespace
