#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "MoveSetFixture.h"
#include "fight/AttackInput.h"
#include "fight/Invincibility.h"
#include "fight/moves/MoveSets.h"
#include "fight/moves/SarbBeastMoves.h"
#include "fight/moves/SarbMoves.h"
#include "player/PlayerSeams.h"
#include "player/UserSounds.h"
#include "world/ZoneTable.h"

using namespace moves;
using namespace move_set_fixture;
namespace fp = fighter_plan;

namespace {


struct SarbMoves_ : MoveSetFixture {
    // Starts the action in one form; the other form's set is the other update.
    void Begin(bool beast, int actionId, int facing = kFacingRight) {
        Start(beast ? &SarbBeastMoves::Update : &SarbMoves::Update, kFighterSarb, actionId, facing);
        Row().beastForm = beast ? 1 : 0;
        Row().birdX = Row().birdY = 0;
    }
    // Steps through the fighter dispatch, which picks the set by the form.
    void Dispatch(int n = 1) {
        for (int i = 0; i < n; ++i) {
            UpdateUserFighter(GameData::Instance()->GetUsers()[kRow], kFighterSarb);
            ++rec.step;
        }
    }
    void InstallDispatch() {
        InstallMoveSets();
        seams.Put(g_PlayerSeams.FighterTypeEnabled, [](int) { return true; });
    }
};

TEST_F(SarbMoves_, SetUpRowsOfBothForms) {
    struct Case {
        bool beast;
        SetUpCase c;
    } cases[] = {
        {false, {kFighterSarb, 8, 20, kSkill[0], 1, {}, {&PlayMoveSoundZX}, 99, 0}},
        {false, {kFighterSarb, 10, 21, kSkill[1], 1, {}, {&PlayMoveSoundXC}, 99, 10}},
        {false, {kFighterSarb, 9, 22, kSkill[2], 1, {}, {&PlayMoveSoundCV}, 99, 0}},
        {false, {kFighterSarb, 11, 25, kSkill[3], 1, {}, {&PlayMoveSoundZC}, 6, 0}},
        {false, {kFighterSarb, 6, 13, kPunch, 1, {}, {&PlayMoveSoundDashZ}, 10, 0}},
        {false, {kFighterSarb, 7, 14, kKick, 1, {}, {&PlayMoveSoundDashX}, 10, 0}},
        {false, {kFighterSarb, 13, 34, kSpecialPower, 1, {10}, {&PlayMoveSoundV}, 99, 0, true}},
        {false, {kFighterSarb, 15, 27, kPunch, 1, {}, {}, 99, 0}},  // no last row: no impulse, platform kept
        {false, {kFighterSarb, 17, 29, kPunch, 1, {}, {}, 99, 10}},
        {true, {kFighterSarb, 8, 20, kSkill[0], 1, {}, {&PlayMoveSoundZX}, 14, 4}},
        {true, {kFighterSarb, 10, 21, kSkill[1], 1, {}, {&PlayMoveSoundXC}, 99, 14}},
        {true, {kFighterSarb, 11, 25, kSkill[3], 1, {}, {&PlayMoveSoundZC}, 99, 15}},  // 16, lowered by the first step
        {true, {kFighterSarb, 6, 13, kPunch, 1, {}, {&PlayMoveSoundDashZ}, 15, 4}},
        {true, {kFighterSarb, 7, 14, kKick, 1, {}, {&PlayMoveSoundDashX}, 99, 0}},
        {true, {kFighterSarb, 13, 35, 0, 1, {10}, {&PlayMoveSoundV}, 99, 0, true}},  // no attack power
        {true, {kFighterSarb, 17, 20, kPunch, 1, {}, {}, 14, 4}},  // the common set-up's beast pounce
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.beast ? "beast " : "normal ") << k.c.id);
        Row().beastForm = k.beast ? 1 : 0;
        Row().formTimer = 0;
        ActionCounter(Row()) = 7;
        ExpectSetUp(k.beast ? &SarbBeastMoves::Update : &SarbMoves::Update, k.c);
        EXPECT_EQ(ActionCounter(Row()), !k.beast && k.c.id == 8 ? 0 : 7);
        EXPECT_EQ(Row().formTimer, k.beast && k.c.id == 13 ? 250 : 0);
    }
}

// The form flag is read on every step: the other form's rows carry on the
// same action without a new set-up.
TEST_F(SarbMoves_, AFormChangeMidActionRunsTheOtherFormsRowsOnTheNextStep) {
    InstallDispatch();
    Begin(false, 10);
    User& u = Row();
    Dispatch(4);  // normal move 10 stands through frame 6
    EXPECT_EQ(u.x, kX0);
    EXPECT_EQ(u.y, kStandY);
    u.beastForm = 1;
    Dispatch();  // the beast's move 10: forward by the rising speed, up by it
    EXPECT_EQ(u.x, kX0 + 10);
    EXPECT_EQ(u.y, kStandY - 10);
    EXPECT_EQ(u.motion, 21);
    EXPECT_EQ(u.attackPower, kSkill[1]);
    EXPECT_EQ(rec.moveSounds.size(), 1u);  // no second set-up
    u.beastForm = 0;
    Dispatch();
    EXPECT_EQ(u.x, kX0 + 10);
    EXPECT_EQ(u.y, kStandY - 10);
    EXPECT_EQ(u.actionId, kActionCommandXC);
}

TEST_F(SarbMoves_, Move8SendsTheBirdFromOverTheHeadOnceOnFrame3) {
    for (int facing : {kFacingRight, kFacingLeft}) {
        SCOPED_TRACE(facing);
        Begin(false, 8, facing);
        User& u = Row();
        Update();
        EXPECT_EQ(u.birdX, kX0);  // called over the head on the set-up step
        EXPECT_EQ(u.birdY, kStandY - 60 - 70);
        u.birdX = 10;  // the bird wandered off: it is called back first
        u.birdY = 10;
        ASSERT_GT(RunToEnd(), 0);
        EXPECT_EQ(rec.spawns, (std::vector<MoveSetRecorder::Spawn>{
                                  {6, kRow, 18, kX0, kStandY - 130, facing, kSkill[0], 2}}));
        EXPECT_EQ(u.x, kX0);
    }
}

TEST_F(SarbMoves_, SpecialThrowsKind17HundredPxBehindAtTheFeetOnFrame5) {
    for (int facing : {kFacingRight, kFacingLeft}) {
        SCOPED_TRACE(facing);
        Begin(false, 13, facing);
        ASSERT_GT(RunToEnd(), 0);
        EXPECT_EQ(rec.spawns, (std::vector<MoveSetRecorder::Spawn>{
                                  {10, kRow, 17, Ahead(facing, -100), kStandY, facing, kSpecialPower, 0}}));
        EXPECT_EQ(Row().x, kX0);
        EXPECT_EQ(Row().y, kStandY);
    }
}

TEST_F(SarbMoves_, NormalMove10StandsThroughFrame6ThenLeapsAndFallsFasterFromFrame9) {
    Begin(false, 10);
    User& u = Row();
    Steps(14);
    EXPECT_EQ(u.x, kX0);
    EXPECT_EQ(u.y, kStandY);
    const int rise[] = {10, 10, 9, 9, 8, 7, 6, 5};  // every second step on frames 7..8, then every step
    int y = kStandY;
    for (int d : rise) {
        Update();
        y -= d;
        EXPECT_EQ(u.y, y);
    }
    EXPECT_EQ(u.x, kX0 + 8 * 8);
    ASSERT_GT(RunToEnd(), 0);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(SoundEffects(), std::vector<int>{8});
}

TEST_F(SarbMoves_, NormalMove11GlidesOn6RenewedTo11AtFrame5SlowingEveryFifthStep) {
    Begin(false, 11);
    User& u = Row();
    Steps(4);  // frames 0..1
    EXPECT_EQ(u.x, kX0);
    const int glide[] = {6, 6, 6, 6, 6, 5, 11, 11, 11, 11, 11, 10, 10};
    int x = kX0;
    for (int d : glide) {
        Update();
        x += d;
        EXPECT_EQ(u.x, x);
    }
}

TEST_F(SarbMoves_, BeastMove10MovesForwardByItsRisingSpeedThen3PxAStep) {
    Begin(true, 10);
    User& u = Row();
    const int forward[] = {14, 14, 13, 13, 12, 12, 11, 11, 10, 10, 9, 9, 3, 3};
    int x = kX0;
    for (int d : forward) {
        Update();
        x += d;
        EXPECT_EQ(u.x, x);
        EXPECT_EQ(u.jumping, 1);
    }
    ASSERT_GT(RunToEnd(), 0);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(SoundEffects(), std::vector<int>{8});
}

TEST_F(SarbMoves_, BeastRunningPunchHopsAndLandsWithoutEndingTheAction) {
    Begin(true, 6);
    User& u = Row();
    while (SoundEffects().empty() && rec.step < 60) Update();
    ASSERT_EQ(SoundEffects(), std::vector<int>{8});
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(u.actionState, kActAction);
    const int left = 80 - rec.step;  // before RunToEnd moves the step on
    EXPECT_EQ(RunToEnd(), left);  // ends with its animation
}

// In the air the leap cycles frames 2..5; the first landing throws it up
// with 6 and jumps to frame 6; the landing after frame 7 ends it.
TEST_F(SarbMoves_, BeastMove11BoundsOnceThenEndsOnItsNextLanding) {
    Begin(true, 11);
    User& u = Row();
    int highest = 0;
    while (rec.step < 100) {
        Update();
        EXPECT_EQ(u.actionState, kActAction);
        if (!SoundEffects().empty()) break;
        highest = std::max(highest, u.bodyAni.GetFrame());
    }
    EXPECT_LE(highest, 5);
    EXPECT_GT(rec.step, 30);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(u.verticalImpulse, 6);
    EXPECT_EQ(u.bodyAni.GetFrame(), 6);
    const int landed = rec.step;
    ASSERT_GT(RunToEnd(), 0);
    EXPECT_EQ(u.y, kStandY);
    EXPECT_EQ(SoundEffects(), (std::vector<int>{8, 8}));
    EXPECT_GT(rec.step, landed + 10);
}

struct SarbBeastTimer : SarbMoves_ {
    ZoneTable zones;
    void SetUp() override {
        SarbMoves_::SetUp();
        zones.ParseText("*ZONE_INFO\n{\n*INDEX 2\n}\n");
        LendZoneTable(&zones);
        g_localUserIndex = kRow;
        GAME_SUN = kStateZone;
    }
};

// 250 steps of invincibility and of command moves free of KI, restarted by
// a second special; a return to the normal form ends it.
TEST_F(SarbBeastTimer, TheBeastSpecialGives250StepsOfInvincibilityAndFreeCommandMoves) {
    Begin(true, 13);
    User& u = Row();
    u.attackPower = 5;
    ASSERT_GT(RunToEnd(), 0);
    EXPECT_EQ(u.formTimer, 250);
    EXPECT_EQ(u.attackPower, 5);
    EXPECT_TRUE(IsLocalPlayerInvincible());
    game.SetKi(0);
    UseSkill(kActionCommandZX);
    EXPECT_EQ(game.GetKi(), 0);
    for (int s = 0; s < 100; ++s) u.CountFormTimer();
    Begin(true, 13);  // a second special restarts it
    ASSERT_GT(RunToEnd(), 0);
    EXPECT_EQ(u.formTimer, 250);
    for (int s = 0; s < 249; ++s) u.CountFormTimer();
    EXPECT_TRUE(u.IsFormTimerRunning());
    u.CountFormTimer();
    EXPECT_FALSE(u.IsFormTimerRunning());
    EXPECT_FALSE(IsLocalPlayerInvincible());
    u.ResetAction();
    UseSkill(kActionCommandZX);
    EXPECT_EQ(game.GetKi(), 10);

    Begin(true, 13);
    ASSERT_GT(RunToEnd(), 0);
    u.beastForm = 0;
    EXPECT_FALSE(IsLocalPlayerInvincible());
    EXPECT_FALSE(u.IsFormTimerRunning());
}

// The sample body of a form: the beast body holds at most 21 frames a motion.
void LoadSampleSarbBody(User& u, AssetMember member) {
    const CharacterAssetTable& t = GetCharacterAssetTable(kFighterSarb);
    int slots = 0;
    for (int i = 0; i < t.fileCount; ++i)
        if (t.files[i].member == member) slots = t.files[i].slots;
    ASSERT_GT(slots, 0);
    std::vector<AniRecord> all(fp::kMotionCount);
    for (int m = 0; m < fp::kMotionCount; ++m) {
        const int n = fp::FramesOfMotion(kFighterSarb, m, slots);
        all[m].lastFrame = n - 1;
        all[m].slots.assign(size_t(n), AniSlot{0, 0, 0, 0, fp::DelayOfMotion(kFighterSarb, m)});
    }
    ASSERT_TRUE(u.bodyAni.LoadFromMemory("p", "Body.ani", slots, BuildAniFile("Body.ani", slots, all)));
}

// Every action of each form, and 0..5, ends on the ground on the sample body
// of its form, with its frame events inside its motion and an attack box in it.
TEST_F(SarbMoves_, EveryMovePlaysOutOnTheSampleBodiesOfBothForms) {
    for (bool beast : {false, true}) {
        const MoveSetData& set = beast ? SarbBeastMoves::Data() : SarbMoves::Data();
        LoadSampleSarbBody(Row(), beast ? AssetMember::BeastBody : AssetMember::Body);
        IdSet ids = Ids({0, 1, 2, 3, 4, 5, 15, 16, 17});
        for (const SetupRow& r : set.setup) ids.bits |= r.ids.bits;
        for (int id = 0; id < 64; ++id) {
            if (!ids.Has(id)) continue;
            SCOPED_TRACE(testing::Message() << (beast ? "beast " : "normal ") << id);
            Begin(beast, id);
            Row().x = 160;
            Update();
            const int motion = Row().motion;
            EXPECT_GT(RunToEnd(), 0) << motion;
            EXPECT_EQ(Row().y, kStandY) << motion;
            const int frames = Row().bodyAni.GetMotion(motion) ? int(Row().bodyAni.GetMotion(motion)->frames.size()) : 0;
            for (const FrameRow& r : set.frames) {
                if (!r.ids.Has(id)) continue;
                for (const FrameOp& o : r.ops)
                    if (o.op != Op::None && (o.frames.kind == Frames::Event || o.frames.kind == Frames::Window) &&
                        o.frames.last < (1 << 30)) {
                        EXPECT_GT(frames, o.frames.first) << motion;
                    }
            }
            bool boxes = false;
            for (int f = 0; f < frames; ++f) boxes = boxes || fp::IsAttackFrame(kFighterSarb, motion, f, frames);
            EXPECT_TRUE(boxes || (id >= kActionItemThrow && id <= kActionItemThrow27) ||
                        motion == fp::kTypeMotions[kFighterSarb].itemThrow)
                << motion;
        }
    }
}

}  // namespace
