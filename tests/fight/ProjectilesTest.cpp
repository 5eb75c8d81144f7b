/*
 * Checks the projectile manager from spawn to removal, then what its projectiles do to the local
 * player and to each other. The Projectiles fixture loads animation templates and empties the
 * shared manager; tests spawn records, set a frame or counter where needed, and call Update for
 * movement and lifetime. ProjectileHits adds a local body, a third player and recorded messages
 * for the damage, place rule and clash passes, which tests call directly instead of through
 * Update. Reflections adds an attack pose on top, for moves that take over or cancel projectiles.
 * Because the manager, asset sets and fighter rows are reached through globals, each fixture layer
 * calls its base SetUp first and its base TearDown last.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LocalFight.h"
#include "fight/AttackInput.h"
#include "fight/Damage.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "fight/PlayerSeamsInstall.h"
#include "fight/ProjectileHits.h"
#include "fight/ProjectileMessages.h"
#include "fight/Projectiles.h"
#include "fight/UserUpdate.h"
#include "fight/WorldSeamsInstall.h"
#include "support/SendRecorder.h"
#include "player/CharacterAssetSet.h"
#include "player/PlayerSeams.h"
#include "world/WorldSeams.h"
#include "writers/SpriteWriter.h"
#include "support/SeamOverride.h"
#include "support/SentPeerEffects.h"

namespace {

constexpr int kTemplateFrames = 30;
// Fighter types whose projectile animation some kind copies.
constexpr int kTemplateTypes[] = {0, 5, 6, 7, 8, 10, 11, 13, 14, 15, 20, 24};

// Eight animations of `frames` frames; with delay 0 each frame shows two steps.
void LoadTemplate(Ani& ani, int frames, int delay) {
    // One record is built and repeated eight times, so animations 0 to 7 exist and 8 is the first
    // missing one, which a later test relies on.
    AniRecord a;
    a.lastFrame = frames - 1;
    for (int f = 0; f < frames; ++f) a.slots.push_back(AniSlot{0, 0, 0, 0, delay});
    ASSERT_TRUE(ani.LoadFromMemory("t", "Jang.ani", frames, BuildAniFile("Jang.ani", frames, std::vector(8, a))));
}

// The same manager serves all tests, so records left by one would be stepped and counted in the
// next unless cleared.
ProjectileManager& M() { return GetProjectileManager(); }

struct Projectiles : LocalFightFixture {
    static constexpr int kSkyY = 100;  // clear of the floor at y 288

    void SetUp() override {
        LocalFightFixture::SetUp();
        BuildAsciiMap(kFloor);
        M().Clear();
        // Templates must be in place before a test spawns, because a record takes its animation
        // from them when it is created.
        for (int type : kTemplateTypes) LoadTemplate(g_CharacterAssetSets[type].jang, kTemplateFrames, 0);
        LoadTemplate(Owner().birdAni, kTemplateFrames, 0);
        Owner().x = 500;
        Owner().y = kStandY;
        Owner().bodyHeight = 60;
    }
    void TearDown() override {
        M().Clear();
        for (int type : kTemplateTypes) g_CharacterAssetSets[type].jang.Clear();
        Owner().birdAni.Clear();
        LocalFightFixture::TearDown();
    }
    static User& Owner() { return *FighterRow(kPeer); }
    // Animation comes before power here, the reverse of Spawn's own order. The new record is the
    // last one in Records. Tests keep the returned reference across further spawns, so the
    // container must not move existing records when one is added.
    static Projectile& Spawned(int kind, int x, int y, int facing, int animation = 0, int power = 100) {
        EXPECT_TRUE(M().Spawn(kPeer, kind, x, y, facing, power, animation));
        return M().Records().back();
    }
    // Steps until the record goes; the number of steps it lived.
    static int Lifetime(const Projectile& p, int limit) {
        // The id is copied first because p may refer to a destroyed record after any Update. Steps
        // count from 1, and -1 means the record outlived the limit.
        const int32_t id = p.id;
        for (int step = 1; step <= limit; ++step) {
            M().Update();
            bool alive = false;
            for (const Projectile& r : M().Records()) alive = alive || r.id == id;
            if (!alive) return step;
        }
        return -1;
    }
};

TEST_F(Projectiles, FirstStepOfEachMotionAndItsMirror) {
    struct Case {
        int kind, dx, dy;
    };
    const Case cases[] = {
        {0, 10, 0},  {1, 8, 0},   {3, 15, 0},   {5, 10, 12}, {6, 3, 12},   {11, 2, 4},  {15, 3, 0},
        {16, 8, -5}, {17, 0, 0},  {18, 25, 8},  {19, 7, 0},  {20, 0, 0},   {21, 7, 0},  {25, 0, 0},
        {27, 12, 12}, {29, 20, 20}, {39, 14, 0}, {40, 2, 13}, {44, 9, 12}, {45, 16, 11},
    };
    for (const Case& c : cases) {
        // Mirroring changes only the sign of the x step: kind 5 goes from 300 to 310 facing right
        // and to 290 facing left, and 12 down in both cases.
        for (const int facing : {kFacingRight, kFacingLeft}) {
            M().Clear();
            Owner().y = 400;  // the slanting stones land at the owner's y
            // Kind 19 starts in animation 1, its moving phase.
            Projectile& p = Spawned(c.kind, 300, kSkyY, facing, c.kind == 19 ? 1 : 0);
            M().Update();
            ASSERT_EQ(M().Count(), 1) << c.kind;
            const int dx = facing == kFacingRight ? c.dx : -c.dx;
            EXPECT_EQ(p.x - 300, dx) << "kind " << c.kind << " facing " << facing;
            EXPECT_EQ(p.y - kSkyY, c.dy) << c.kind;
        }
    }
}

TEST_F(Projectiles, StepsThatDependOnTheFrame) {
    struct Case {
        int kind, frame, dx, dy;
    };
    // The step belongs to the frame shown when Update begins. Kind 15, for example, moves 8 and
    // falls 18 in frame 10, stands in frame 15 and moves 15 level in frame 20.
    const Case cases[] = {
        {11, 2, 3, 4}, {11, 3, 6, 4}, {11, 9, 0, 4}, {15, 10, 8, 18}, {15, 15, 0, 0}, {15, 20, 15, 0},
        {25, 2, 3, 0}, {25, 14, 3, 0}, {25, 15, 10, 0}, {20, 3, 5, 0},  {20, 7, 5, 0},  {20, 8, 0, 0},
    };
    for (const Case& c : cases) {
        M().Clear();
        Projectile& p = Spawned(c.kind, 300, kSkyY, kFacingLeft);
        // The frame is set after the spawn and before the single Update, so the measured step is
        // the one of that frame.
        p.ani.SetFrame(c.frame);
        M().Update();
        EXPECT_EQ(p.x - 300, -c.dx) << "kind " << c.kind << " frame " << c.frame;
        EXPECT_EQ(p.y - kSkyY, c.dy) << "kind " << c.kind << " frame " << c.frame;
    }
}

TEST_F(Projectiles, StonesLandAtTheOwnersHeightAndBallsBounce) {
    // The stone falls 12 a step, so a landing height 24 below the start is reached exactly on the
    // second step.
    Owner().y = kSkyY + 24;
    Projectile& stone = Spawned(27, 300, kSkyY, kFacingRight);
    M().Update();
    EXPECT_EQ(stone.ani.GetFrame(), 0);
    M().Update();
    EXPECT_EQ(stone.y, kSkyY + 24);
    // Landing switches to frame 4 in the same step and stops the fall. From then on x stays at 300
    // + 2 * 12 = 324.
    EXPECT_EQ(stone.ani.GetFrame(), 4);
    EXPECT_EQ(stone.speedY, 0);
    M().Update();
    EXPECT_EQ(stone.x, 324);  // the impact frames stand still
    Projectile& ball = Spawned(16, 300, kStandY - 12, kFacingRight);
    M().Update();
    EXPECT_EQ(ball.lift, 12);
    EXPECT_EQ(ball.liftCounter, 0);
}

TEST_F(Projectiles, LifetimesByStepsOrByAnimation) {
    struct Case {
        int kind, steps;
    };
    // 30 frames of two steps each: a played-once animation ends on step 60.
    const Case cases[] = {{0, 75}, {2, 55}, {3, 45}, {4, 15}, {5, 15}, {6, 20}, {13, 75}, {16, 75}, {17, 60},
                          {21, 60}, {22, 60}, {26, 60}, {30, 60}, {43, 60}, {39, 75}};
    for (const Case& c : cases) {
        M().Clear();
        // The limit of 500 is far above the longest expected life of 75, so a record that never
        // ends shows up as -1 rather than as a wrong count.
        EXPECT_EQ(Lifetime(Spawned(c.kind, 300, kSkyY, kFacingRight), 500), c.steps) << c.kind;
    }
}

TEST_F(Projectiles, AnimationEndingKindsWithoutTheirAnimationEndAtOnce) {
    Spawned(26, 300, kSkyY, kFacingRight, 8);  // no animation 8 in the copy
    // This must come before the next spawn, which would otherwise still find type 20's animation.
    g_CharacterAssetSets[20].jang.Clear();     // type 20's assets not loaded
    Spawned(27, 300, kSkyY, kFacingRight);
    Spawned(0, 300, kSkyY, kFacingRight, 8);   // ends by its step count
    M().Update();
    // Both animation-ended records go in the first step. Kind 0 has no animation 8 either but
    // survives, since its life is counted in steps.
    ASSERT_EQ(M().Count(), 1);
    EXPECT_EQ(M().Records().front().kind, 0);
}

TEST_F(Projectiles, KindSpawnsCopyTheirBoxesMirroredWhenFacingLeft) {
    const Projectile& right = Spawned(15, 300, kSkyY, kFacingRight);
    // The two values are distances from x, 30 behind and 130 ahead. Facing left swaps them, so the
    // long side still points forward.
    EXPECT_EQ(right.boxLeft, 30);
    EXPECT_EQ(right.boxRight, 130);
    const Projectile& left = Spawned(15, 300, kSkyY, kFacingLeft);
    EXPECT_EQ(left.boxLeft, 130);
    EXPECT_EQ(left.boxRight, 30);
    const Projectile& plain = Spawned(0, 300, kSkyY, kFacingLeft);
    EXPECT_EQ(plain.boxUp, 20);
    EXPECT_EQ(plain.boxLeft, 34);
    // The team is set before the spawn because the record stores the owner's team and landing
    // height in fields of its own.
    Owner().team = 3;
    const Projectile& stone = Spawned(28, 300, kSkyY, kFacingRight);
    EXPECT_EQ(stone.landingY, Owner().y);
    EXPECT_EQ(stone.ownerTeam, 3);
    EXPECT_EQ(stone.speedX, 16);
}

TEST_F(Projectiles, RollingStoneLivesWithItsAnimationNotItsCounter) {
    // This replaces the template loaded by SetUp, so it has to happen before the spawn.
    LoadTemplate(g_CharacterAssetSets[11].jang, 27, 400);  // about 10,800 steps
    Projectile& p = Spawned(11, 100, kSkyY, kFacingRight);
    for (int step = 0; step < 9000; ++step) M().Update();
    ASSERT_EQ(M().Count(), 1);
    // The counter still reads 9000 after 9000 steps while the record lives. Of the 27 * 400 =
    // 10,800 animation steps about 1,800 remain, well inside the limit of 3000 used below.
    EXPECT_EQ(p.framesLeft, 9000);
    EXPECT_EQ(p.speedY, 0);  // it came to rest on the floor
    EXPECT_GT(Lifetime(p, 3000), 0);
}

TEST_F(Projectiles, RollingStoneSlowsDownInItsRollingFrames) {
    Projectile& p = Spawned(12, 100, kSkyY, kFacingLeft);
    // Starting in frame 4 skips the frames before the rolling part, so the eight steps measured
    // all fall in frames 4 to 7.
    p.ani.SetFrame(4);
    int x = p.x;
    std::vector<int> steps;
    for (int i = 0; i < 8; ++i) {  // frames 4..7, two steps each
        M().Update();
        steps.push_back(p.x - x);
        x = p.x;
    }
    // 4 each step; after every fourth step one less
    EXPECT_EQ(steps, (std::vector<int>{-4, -4, -4, -4, -3, -3, -3, -3}));
}

TEST_F(Projectiles, PillarMovesThirtyStandsThirtyThenPlaysOnce) {
    Projectile& p = Spawned(19, 100, kSkyY, kFacingRight, 1);
    // The moving phase covers 30 * 7 = 210 pixels and ends by switching to animation 2 with a
    // fresh count of 30.
    for (int i = 0; i < 30; ++i) M().Update();
    EXPECT_EQ(p.x, 100 + 30 * 7);
    EXPECT_EQ(p.animation, 2);
    EXPECT_EQ(p.framesLeft, 30);
    // The standing phase is checked one step short of its end, so that the next Update alone must
    // cause the switch to animation 3.
    for (int i = 0; i < 29; ++i) M().Update();
    EXPECT_EQ(p.animation, 2);
    M().Update();
    EXPECT_EQ(p.animation, 3);
    EXPECT_EQ(p.x, 310);
    // Animation 3 plays once: 30 frames of two steps are 60 steps, which makes 120 for the whole
    // life.
    EXPECT_EQ(Lifetime(p, 500), 60);
}

TEST_F(Projectiles, BirdFliesOutAndIsTakenBackNearItsOwner) {
    Projectile& p = Spawned(18, 500, 300, kFacingRight);
    int steps = 0;
    // The bird moves 25, 24 and so on down to 0, which is 26 moves and 325 pixels in all; the
    // state changes once the speed falls below 0.
    while (p.state == ProjectileState::Flying && steps < 100) {
        M().Update();
        ++steps;
    }
    EXPECT_EQ(steps, 26);  // speed 25 down to below 0
    EXPECT_EQ(p.x, 500 + 25 * 26 / 2);
    // The owner walks away; the bird keeps following it back.
    Owner().x = 700;
    int last = p.x;
    // p may be read only while the record exists, so the count is tested before each read and last
    // keeps the x from before the step.
    while (M().Count() == 1 && steps < 400) {
        last = p.x;
        M().Update();
        ++steps;
        if (M().Count() == 1) {
            EXPECT_EQ(p.x, last - 10);
            const int head = Owner().y - Owner().bodyHeight;
            EXPECT_GE(p.y, head - 90 - 6);
        }
    }
    ASSERT_EQ(M().Count(), 0);
    // The removing step moves the bird 10 more pixels before it vanishes. From 825 it reaches 715
    // and then 705, which is less than 10 away from 700, so last is 715 and last - 10 is 705.
    EXPECT_LT(std::abs(last - 10 - Owner().x), 10);
    EXPECT_GE(std::abs(last - Owner().x), 10);
}

TEST_F(Projectiles, DropsEndOnTheGround) {
    Projectile& p = Spawned(40, 300, 200, kFacingRight);
    const int steps = Lifetime(p, 75);
    // Lifetime gives -1 when the drop is still flying after 75 steps, so this check catches a miss
    // of the floor and the next one an end on the last step allowed.
    EXPECT_GT(steps, 0);
    EXPECT_LT(steps, 75);
}

// A finished record is removed by its owner and kind: with two of them out,
// the one nearer the head goes and the finished one flies on.
TEST_F(Projectiles, AFinishedRecordTakesTheFirstOfItsOwnerAndKind) {
    Projectile& first = Spawned(0, 100, kSkyY, kFacingRight);
    Projectile& second = Spawned(0, 100, kSkyY, kFacingRight);
    // The older record gets the longer count, so that after five steps the finished one is not the
    // first match for its owner and kind.
    first.framesLeft = 50;
    second.framesLeft = 5;
    // The ids are kept as values because the record behind first is gone after the loop.
    const int32_t firstId = first.id, secondId = second.id;
    for (int i = 0; i < 5; ++i) M().Update();
    ASSERT_EQ(M().Count(), 1);
    EXPECT_EQ(M().Records().front().id, secondId);
    EXPECT_EQ(M().LiveCountOf(kPeer), 1);
    EXPECT_NE(M().Records().front().id, firstId);
    // A peer's removal takes the one nearer the head too.
    const int32_t thirdId = Spawned(0, 100, kSkyY, kFacingRight).id;
    EXPECT_TRUE(M().Remove(kPeer, 0));
    EXPECT_EQ(M().Records().front().id, thirdId);
    EXPECT_FALSE(M().Remove(kPeer, 1));
}

TEST_F(Projectiles, SpawnRefusesUnknownKindsAndOwnersAndCapsEachOwner) {
    // Valid kinds run from 0 to 45, so -1 and 46 are the nearest refused ones. A refused spawn
    // must leave the list empty, as the next check shows.
    for (const auto& [owner, kind] : std::vector<std::pair<int, int>>{{kPeer, -1}, {kPeer, 46}, {-1, 0}, {411, 0}})
        EXPECT_FALSE(M().Spawn(owner, kind, 0, 0, kFacingRight, 1, 0)) << owner << " " << kind;
    EXPECT_EQ(M().Count(), 0);
    // The cap is filled by the peer alone. The local row can still spawn, and one removal makes
    // room for exactly the next spawn.
    for (int i = 0; i < kMaxProjectilesPerOwner; ++i) ASSERT_TRUE(M().Spawn(kPeer, 0, 0, 0, kFacingRight, 1, 0));
    EXPECT_FALSE(M().Spawn(kPeer, 0, 0, 0, kFacingRight, 1, 0));
    EXPECT_TRUE(M().Spawn(kRow, 0, 0, 0, kFacingRight, 1, 0));
    EXPECT_TRUE(M().Remove(kPeer, 0));
    EXPECT_TRUE(M().Spawn(kPeer, 0, 0, 0, kFacingRight, 1, 0));
    const int32_t next = M().NextId();
    M().Clear();
    // Clear has to reset the live count per owner along with the list, or a full owner could not
    // spawn again.
    EXPECT_EQ(M().LiveCountOf(kPeer), 0);
    EXPECT_TRUE(M().Spawn(kPeer, 0, 0, 0, kFacingRight, 1, 0));
    EXPECT_EQ(M().Records().back().id, next);  // ids never restart
}

TEST_F(Projectiles, PeerChangesFindTheFirstLiveRecord) {
    Spawned(15, 100, kSkyY, kFacingRight);
    Spawned(0, 100, kSkyY, kFacingRight);
    EXPECT_TRUE(M().HasProjectile(kPeer, 15));
    EXPECT_FALSE(M().HasProjectile(kRow, 15));
    // The search passes over the older kind 15 and returns kind 0, so the order of the list alone
    // does not decide.
    ASSERT_NE(M().FindClashingProjectile(kPeer), nullptr);
    EXPECT_EQ(M().FindClashingProjectile(kPeer)->kind, 0);  // 15 never clashes
    M().SetProjectileFrame(kPeer, 15, 26);
    EXPECT_EQ(M().Records().front().ani.GetFrame(), 26);
    // The arguments are the old owner, the new facing, the new owner and the kind. The live count
    // moves along with the record, which keeps the cap of both owners right.
    M().TakeOverProjectile(kPeer, kFacingLeft, kRow, 0);
    EXPECT_TRUE(M().HasProjectile(kRow, 0));
    EXPECT_EQ(M().Records().back().facing, kFacingLeft);
    EXPECT_EQ(M().LiveCountOf(kRow), 1);
    M().TakeOverProjectile(kRow, kFacingRight, 999, 0);  // no such row
    EXPECT_TRUE(M().HasProjectile(kRow, 0));
}

TEST_F(Projectiles, HookSlotsReachTheManager) {
    // With all hooks emptied first, what works afterwards was installed by the calls below.
    ClearHooks();
    InstallProjectileHooks();
    InstallPlayerSeamsFromFight();
    InstallWorldSeamsFromFight();
    // LocalProjectileAlive asks about the projectiles of this index, so it must name the row that
    // spawns kind 26.
    g_localUserIndex = kRow;
    EXPECT_TRUE(M().Spawn(kRow, 26, 0, kSkyY, kFacingRight, 1, 0));
    EXPECT_TRUE(LocalProjectileAlive(26));
    EXPECT_FALSE(LocalProjectileAlive(23));
    GetProjectileManager().Update();
    EXPECT_EQ(M().Records().front().ani.Tick(), 1);
    g_PlayerSeams.SpawnProjectile(kPeer, 43, Owner().x, Owner().y, Owner().facing, 5, 4);
    EXPECT_TRUE(M().HasProjectile(kPeer, 43));
    g_WorldSeams.ClearProjectiles();
    EXPECT_EQ(M().Count(), 0);
}

// --- hits, clashes, reflections

std::vector<int> g_deathReports;


struct ProjectileHits : Projectiles {
    SendRecorder sent;
    static constexpr int kThird = 7;

    SeamOverrides seams;
    void SetUp() override {
        Projectiles::SetUp();
        g_deathReports.clear();
        seams.Put(g_FightSeams.ReportLocalDeath, [](int killer) { g_deathReports.push_back(killer); });
        GAME_SUN = kStateTraining;  // no place rules
        User& l = Local();
        l.x = 400, l.y = kStandY, l.bodyWidth = 20, l.bodyHeight = 60;  // body 380..420 x y-60..y
        // With defence 20 a plain hit loses 5 + 20 from its power, so a power of 200 costs 175 hit
        // points. Later tests build on this figure.
        l.hp = 1000, l.defence = 20;
        l.facing = kFacingLeft, l.guarding = 0;
        l.team = 0, l.guildId = 0, l.partyId = -1;
        Owner().team = 1;
        Owner().guildId = 0;
        Owner().hostile = 0;
        g_FightEnabled = 0;
        g_GuildWarPhase = 0;
        // Room for the peer messages: the owner and a third player.
        FighterRow(kThird)->present = 1;
        g_ZoneUserLists[kZone].AddUser("owner", "owner", kPeer);
        g_ZoneUserLists[kZone].AddUser("third", "third", kThird);
        g_ZoneUserLists[kZone].AddUser("local", "local", kRow);
    }
    void TearDown() override {
        FighterRow(kThird)->present = 0;
        g_FightEnabled = 0;
        g_GuildWarPhase = 0;
        Projectiles::TearDown();
    }
    static User& Local() { return Row(); }
    // The reaction a being-hit put the local row into; 0 while it is not hurt.
    static int HurtReaction() { return Local().actionState == kActHurt ? Local().hitReaction : 0; }
    // A projectile of the owner sitting on the local body.
    static Projectile& OnLocal(int kind, int facing = kFacingRight, int power = 200) {
        return Spawned(kind, Local().x, Local().y - 20, facing, 0, power);
    }
    std::vector<SentPeerMessage> Messages(uint16_t opcode) const {
        // The result holds one entry per recipient, in sending order, so one event can appear
        // several times.
        std::vector<SentPeerMessage> out;
        for (const SentPeerMessage& m : sent.PeerMessages())
            if (m.opcode == opcode) out.push_back(m);
        return out;
    }
};

TEST_F(ProjectileHits, WindowsByKindFrameAndTick) {
    struct Case {
        int kind, frame;
        bool laterTick;
        int animation;
        bool hit;
    };
    const Case cases[] = {
        {0, 0, false, 0, true},   {0, 5, true, 0, true},     {14, 0, false, 0, false}, {41, 0, false, 0, false},
        {15, 13, false, 0, true}, {15, 13, true, 0, false},  {15, 12, false, 0, false}, {15, 20, false, 0, true},
        {17, 3, false, 0, true},  {17, 4, false, 0, false},  {19, 2, false, 3, true},  {19, 2, false, 1, false},
        {19, 1, false, 3, false}, {20, 3, false, 0, true},   {20, 4, false, 0, false}, {22, 4, false, 0, true},
        {22, 2, false, 0, false}, {25, 0, false, 0, false},  {26, 2, false, 0, true},  {26, 3, false, 0, false},
        {26, 6, false, 0, false}, {30, 0, false, 0, true},   {30, 0, true, 0, false},  {11, 26, true, 0, true},
        {11, 5, false, 0, false},
    };
    for (const Case& c : cases) {
        M().Clear();
        Projectile& p = OnLocal(c.kind);
        p.animation = c.animation;
        p.ani.SetFrame(c.frame);
        // A frame lasts two steps, so playing one step stays in the same frame but leaves its
        // first tick. Kind 15 in frame 13 then no longer hits, while kind 0 still does.
        if (c.laterTick) p.ani.PlayOnce(0);
        // A fresh toggle per case keeps the alternating state of the bird out of this table.
        bool toggle = false;
        EXPECT_EQ(ProjectileHitsBody(p, Local().x, Local().y, 20, 60, 0, toggle), c.hit)
            << "kind " << c.kind << " frame " << c.frame;
        // The same contact with a hurt reaction of 1 must miss for each kind, whatever its frame
        // window says.
        EXPECT_FALSE(ProjectileHitsBody(p, Local().x, Local().y, 20, 60, 1, toggle)) << "hurt " << c.kind;
    }
}

TEST_F(ProjectileHits, StoneHitInFrame19JumpsTo26OnEveryClient) {
    GAME_SUN = kStateZone;
    Projectile& p = OnLocal(12);
    p.ani.SetFrame(19);
    bool toggle = false;
    EXPECT_TRUE(ProjectileHitsBody(p, Local().x, Local().y, 20, 60, 0, toggle));
    // The hit test itself changes the projectile: a hit in frame 19 moves it on to 26, and the
    // other players learn of it by a notice.
    EXPECT_EQ(p.ani.GetFrame(), 26);
    const auto notices = Messages(kPeerCombatNotice);
    ASSERT_FALSE(notices.empty());
    // After the two-byte recipient comes the notice kind, then the owner with its low byte first.
    // The projectile kind is found by counting back from the end.
    EXPECT_EQ(notices[0].body[2], kNoticeProjectileFrameJump);
    EXPECT_EQ(notices[0].body[3] | notices[0].body[4] << 8, kPeer);
    EXPECT_EQ(notices[0].body.back(), 0);
    EXPECT_EQ(notices[0].body[notices[0].body.size() - 4], 12);
}

TEST_F(ProjectileHits, SlantingStonesHitEveryThirdContactStepAndBirdsEverySecond) {
    Projectile& stone = OnLocal(28);
    Projectile& bird = OnLocal(18);
    std::vector<bool> stoneHits, birdHits;
    for (int i = 0; i < 7; ++i) {
        stoneHits.push_back(ProjectileHitsBody(stone, Local().x, Local().y, 20, 60, 0, g_BirdHitToggle));
        birdHits.push_back(ProjectileHitsBody(bird, Local().x, Local().y, 20, 60, 0, g_BirdHitToggle));
    }
    // The stone counts its own contacts and hits on the first, fourth and seventh, so a long
    // overlap does not hurt on each step.
    EXPECT_EQ(stoneHits, (std::vector<bool>{true, false, false, true, false, false, true}));
    // Only the alternation is compared, because g_BirdHitToggle is a global and may start with
    // either value.
    EXPECT_EQ(birdHits[0], !birdHits[1]);
    EXPECT_EQ(birdHits[1], !birdHits[2]);
    // the reach of kind 17 goes 270 px towards its facing, 115 px up
    Projectile& wall = Spawned(17, Local().x - 200, Local().y + 135, kFacingRight);
    EXPECT_TRUE(ProjectileHitsBody(wall, Local().x, Local().y, 20, 60, 0, g_BirdHitToggle));
    // Standing at x 200, the wall reaches 470 when facing right and covers the body at 380 to 420.
    // Turned left, it reaches away from the body.
    wall.facing = kFacingLeft;
    EXPECT_FALSE(ProjectileHitsBody(wall, Local().x, Local().y, 20, 60, 0, g_BirdHitToggle));
}

TEST_F(ProjectileHits, InvincibleLocalPlayerStopsTheWholePass) {
    Projectile& stone = OnLocal(28);
    Local().actionState = kActDashForward;  // the dash's first frames
    M().ApplyProjectileHitsToLocalPlayer();
    // The contact count shows that the pass ended before the hit test; otherwise it would have
    // used up a contact of the stone unseen.
    EXPECT_EQ(stone.contactCount, 0);  // not even tested
    EXPECT_EQ(Local().hp, 1000);
    Local().actionState = kActStand;
    M().ApplyProjectileHitsToLocalPlayer();
    EXPECT_EQ(stone.contactCount, 1);
    EXPECT_LT(Local().hp, 1000);
}

TEST_F(ProjectileHits, GuardedProjectileCostsExactlyThirty) {
    for (const bool transformed : {false, true}) {
        M().Clear();
        Local().hp = 1000;
        Local().guarding = 1;
        Local().monsterChange.SetId(transformed ? 7 : -1);
        // A power of 5000 would kill if any of it came through, so the loss of 30 proves that a
        // guarded hit ignores power, transformed or not.
        OnLocal(0, kFacingRight, 5000);  // Local faces left, against it
        M().ApplyProjectileHitsToLocalPlayer();
        EXPECT_EQ(Local().hp, 970) << transformed;
        EXPECT_EQ(HurtReaction(), 0) << transformed;
        EXPECT_EQ(Local().visible, 1) << transformed;  // a transformed player hides when hurt
        EXPECT_EQ(M().Count(), 0);  // a breakable one is spent
    }
    // Guarding with the projectile coming from behind does not block.
    Local().monsterChange.SetId(-1);
    Local().facing = kFacingRight;
    OnLocal(0, kFacingRight, 200);
    M().ApplyProjectileHitsToLocalPlayer();
    // The loop left 970 hit points. Both now face right, so the blow comes from behind and takes
    // the full 200 - 25 = 175 although guarding is still set.
    EXPECT_EQ(Local().hp, 970 - 175);
    EXPECT_EQ(Local().facing, kFacingLeft);  // turned against it
}

TEST_F(ProjectileHits, GuardedHitThatKnocksOutReportsIt) {
    Local().hp = 20;
    Local().guarding = 1;
    OnLocal(0);
    M().ApplyProjectileHitsToLocalPlayer();
    // The fixed cost of 30 exceeds the 20 left, and hit points stop at 0. The guard no longer
    // hides the reaction, and the thrower's index is reported as the killer.
    EXPECT_EQ(Local().hp, 0);
    EXPECT_EQ(HurtReaction(), 2);
    EXPECT_EQ(g_deathReports, std::vector<int>{kPeer});
}

TEST_F(ProjectileHits, UnbreakableProjectileKeepsItsReducedPower) {
    Projectile& p = OnLocal(30, kFacingRight, 200);
    M().ApplyProjectileHitsToLocalPlayer();
    // The reduced power is written back into the record, so an unbreakable projectile weakens with
    // each hit: 200, 175, 150.
    EXPECT_EQ(p.power, 175);  // 200 - (5 + 20)
    EXPECT_EQ(Local().hp, 825);
    EXPECT_EQ(HurtReaction(), 1);
    EXPECT_EQ(M().Count(), 1);
    M().ApplyProjectileHitsToLocalPlayer();  // still hurt: no second hit
    EXPECT_EQ(Local().hp, 825);
    // Clearing the reaction alone is enough to let the next hit through; actionState is left as it
    // is.
    Local().hitReaction = 0;
    M().ApplyProjectileHitsToLocalPlayer();
    EXPECT_EQ(p.power, 150);
    EXPECT_EQ(Local().hp, 675);
    // a weak remainder becomes 30, not a heal
    p.power = 10;
    Local().hitReaction = 0;
    M().ApplyProjectileHitsToLocalPlayer();
    // 10 - 25 would be -15, so the minimum of 30 applies, is stored in the record and takes 675
    // down to 645.
    EXPECT_EQ(p.power, 30);
    EXPECT_EQ(Local().hp, 645);
}

TEST_F(ProjectileHits, Kind26ThrowsHighAndATransformedPlayerTakesARandomBlow) {
    OnLocal(26);
    M().ApplyProjectileHitsToLocalPlayer();
    EXPECT_EQ(HurtReaction(), 6);
    M().Clear();
    Local().hitReaction = 0;
    Local().monsterChange.SetId(7);
    Local().hp = 1000;
    Local().facing = kFacingRight;
    // An unbreakable kind stays in the list, so its power can be read after the hit. It holds the
    // random blow from 150 to 249 that replaced the 5000.
    Projectile& p = OnLocal(30, kFacingRight, 5000);
    M().ApplyProjectileHitsToLocalPlayer();
    EXPECT_GE(p.power, 150);
    EXPECT_LT(p.power, 250);
    EXPECT_EQ(Local().hp, 1000 - p.power);
    EXPECT_EQ(Local().facing, kFacingRight);  // a monster does not turn
}

TEST_F(ProjectileHits, FieldRulesDecideWhoseProjectilesHurt) {
    GAME_SUN = kStateZone;
    struct Case {
        int zone, warPhase, fight, hostile, ownerTeam, ownerGuild;
        bool party, hit;
    };
    // Team, guild, party and hostility count differently by map and war phase, so neighbouring
    // rows mostly differ in one or two values. Map 23 goes by team, for example, while in map 4
    // during a war even a guild mate of another team can hurt.
    const Case cases[] = {
        {kZone, 0, 0, 0, 1, 0, false, false},  // peaceful field
        {kZone, 0, 1, 1, 1, 0, false, true},
        {kZone, 0, 1, 1, 1, 0, true, false},   // a party member
        {23, 0, 0, 0, 0, 0, false, false},     // same team
        {23, 0, 0, 0, 1, 0, false, true},
        {4, 1, 0, 0, 0, 9, false, false},      // war zone, same team
        {4, 1, 0, 0, 1, 9, false, true},       // same guild still hits
        {4, 0, 0, 0, 1, 9, false, false},      // no war: the field rule
        {15, 0, 0, 0, 0, 0, false, true},      // the tutorial map
    };
    for (const Case& c : cases) {
        M().Clear();
        g_PartyList.Clear();
        Local().hp = 1000;
        // The hurt state of a case that hit would block the next hit, so it is cleared each time.
        Local().hitReaction = 0;
        Local().zone = static_cast<int16_t>(c.zone);
        Local().guildId = 9;
        Local().partyId = c.party ? 1 : -1;
        Owner().accountId = "owner";
        if (c.party) g_PartyList.AddNames("owner", "owner");
        g_GuildWarPhase = static_cast<int8_t>(c.warPhase);
        g_FightEnabled = c.fight;
        Owner().hostile = static_cast<uint8_t>(c.hostile);
        Owner().team = static_cast<int8_t>(c.ownerTeam);
        Owner().guildId = c.ownerGuild;
        OnLocal(0);
        M().ApplyProjectileHitsToLocalPlayer();
        EXPECT_EQ(Local().hp < 1000, c.hit) << "zone " << c.zone << " war " << c.warPhase;
        // Kind 0 is breakable, so it is spent exactly when it hurt the player and otherwise
        // remains.
        EXPECT_EQ(M().Count(), c.hit ? 0 : 1) << c.zone;
    }
    g_PartyList.Clear();
}

TEST_F(ProjectileHits, NoDamageMatchZeroesTheThrowerAndEndsThePass) {
    GAME_SUN = kStateMatch;
    game.matchRules[0] = 1;
    Owner().attackPower = 300;
    OnLocal(0);
    M().ApplyProjectileHitsToLocalPlayer();
    // The pass writes to the thrower as well as reading it: the attack power drops from 300 to 0
    // and the local hit points stay untouched.
    EXPECT_EQ(Owner().attackPower, 0);
    EXPECT_EQ(Local().hp, 1000);
    // The override makes the owner a team mate, so with the rule switched off again it is the team
    // check that must prevent the hit.
    SeamOverride fakeRoomTeamsDiffer(g_FightSeams.RoomTeamsDiffer, [](int) { return false; });
    game.matchRules[0] = 0;
    M().ApplyProjectileHitsToLocalPlayer();
    EXPECT_EQ(Local().hp, 1000);  // a team mate's projectile
}

TEST_F(ProjectileHits, ClashRemovesBothAndTellsTheOthers) {
    GAME_SUN = kStateZone;
    g_FightEnabled = 1;
    Owner().hostile = 1;
    g_localUserIndex = kRow;
    // The local projectile is spawned directly because Spawned always uses the peer. The two fly
    // towards each other 20 pixels apart, close enough for their boxes to meet.
    ASSERT_TRUE(M().Spawn(kRow, 0, 300, kSkyY, kFacingRight, 100, 0));
    Spawned(0, 320, kSkyY, kFacingLeft);
    M().CheckProjectileClashes();
    EXPECT_EQ(M().Count(), 0);
    const auto clashes = Messages(kPeerCombatNotice);
    ASSERT_EQ(clashes.size(), 1u);  // neither owner is told
    EXPECT_EQ(clashes[0].userIndex, kThird);
    // kind 10, owner a (local), owner b, a's kind, b's kind: i16 each
    const std::vector<uint8_t> body = {uint8_t(kThird), uint8_t(kThird >> 8), kNoticeProjectileClash,
                                       uint8_t(kRow), 0, uint8_t(kPeer), 0, 0, 0, 0, 0};
    EXPECT_EQ(clashes[0].body, body);
}

TEST_F(ProjectileHits, ClashWithAnUnbreakableOneOnlySounds) {
    g_localUserIndex = kRow;
    ASSERT_TRUE(M().Spawn(kRow, 0, 300, kSkyY, kFacingRight, 100, 0));
    Spawned(20, 320, kSkyY, kFacingLeft);
    M().CheckProjectileClashes();
    // A breakable projectile is not spent on an unbreakable one: both stay and nothing is sent,
    // unlike in the clash of two breakable ones.
    EXPECT_EQ(M().Count(), 2);
    EXPECT_TRUE(sent.PeerMessages().empty());
    // An unbreakable projectile of the local player never starts one.
    M().Clear();
    ASSERT_TRUE(M().Spawn(kRow, 15, 300, kSkyY, kFacingRight, 100, 0));
    Spawned(0, 320, kSkyY, kFacingLeft);
    M().CheckProjectileClashes();
    EXPECT_EQ(M().Count(), 2);
}

// The local player is put into a move that can cut projectiles, facing right towards the spawns
// around x 440. The attack box is stored under motion 40, so motion has to keep that value for the
// box to be used.
struct Reflections : ProjectileHits {
    void SetUp() override {
        ProjectileHits::SetUp();
        User& l = Local();
        l.characterType = 0;
        l.actionState = kActAction;
        l.actionId = 40;
        l.motion = 40;
        l.facing = kFacingRight;
        l.bodyCollision.Clear();
        l.bodyCollision.SetBox(40, CollisionBox{0, 0, -60, 60, 0, 1});
    }
};

TEST_F(Reflections, CuttingMoveAgainstAProjectileTakesItOver) {
    GAME_SUN = kStateZone;
    g_FightEnabled = 1;
    // In the zone state a peaceful field blocks the owner's projectiles; fighting enabled and a
    // hostile owner lift that.
    Owner().hostile = 1;
    // This stops the test early if the pose from SetUp no longer counts as a cutting move, which
    // would make the later checks misleading.
    ASSERT_TRUE(IsProjectileCuttingMove());
    Projectile& p = Spawned(0, 440, Local().y - 30, kFacingLeft);
    M().CheckLocalAttackOnProjectiles();
    // The record is handed over, not replaced: p still refers to it, with a new owner and the
    // facing turned back. The live count follows, as it does for a peer's takeover.
    EXPECT_EQ(p.owner, kRow);
    EXPECT_EQ(p.facing, kFacingRight);
    EXPECT_EQ(M().LiveCountOf(kRow), 1);
    const auto handovers = Messages(kPeerProjectileHandover);
    ASSERT_FALSE(handovers.empty());
    // target, owner i16, new facing i8, new owner (the local index) i16, kind i16
    const int target = handovers[0].userIndex;
    const std::vector<uint8_t> body = {uint8_t(target), uint8_t(target >> 8), uint8_t(kPeer), 0, kFacingRight,
                                       uint8_t(kRow), 0, 0, 0};
    EXPECT_EQ(handovers[0].body, body);
}

TEST_F(Reflections, SameFacingPassesAndUnbreakableEndsThePass) {
    // A projectile flying the same way as the player faces is skipped without ending the pass, so
    // the second one is still taken over.
    Projectile& same = Spawned(0, 440, Local().y - 30, kFacingRight);
    Projectile& later = Spawned(1, 450, Local().y - 30, kFacingLeft);
    M().CheckLocalAttackOnProjectiles();
    EXPECT_EQ(same.owner, kPeer);
    EXPECT_EQ(later.owner, kRow);  // the next one was tested
    M().Clear();
    // Kind 20 is older and met first. It cannot be taken over and ends the pass, which leaves the
    // breakable one behind it with the peer.
    Spawned(20, 440, Local().y - 30, kFacingLeft);
    Projectile& behind = Spawned(0, 450, Local().y - 30, kFacingLeft);
    M().CheckLocalAttackOnProjectiles();
    EXPECT_EQ(behind.owner, kPeer);
}

TEST_F(Reflections, WarZoneGuildMatesPassThroughForReflectionsAndClashes) {
    GAME_SUN = kStateZone;
    g_GuildWarPhase = 1;
    Local().zone = 4;
    Local().guildId = 9;
    // Guild mates on different teams are spared here, whereas the damage table lets the same pair
    // hurt each other in this zone. The two rules must be kept apart.
    Owner().guildId = 9;
    Projectile& p = Spawned(0, 440, Local().y - 30, kFacingLeft);
    M().CheckLocalAttackOnProjectiles();
    EXPECT_EQ(p.owner, kPeer);
    ASSERT_TRUE(M().Spawn(kRow, 0, 440, Local().y - 30, kFacingRight, 100, 0));
    M().CheckProjectileClashes();
    // The clash pass applies the guild rule too: the projectiles overlap and face each other, yet
    // both remain.
    EXPECT_EQ(M().Count(), 2);
}

TEST_F(Reflections, CounterMoveCancelsOrStops) {
    Local().characterType = 13;
    Local().actionId = 41;
    // Only the action id changes to 41. Motion stays 40, which keeps the attack box from SetUp in
    // use.
    Local().motion = 40;
    ASSERT_TRUE(IsCounterMove());
    Spawned(11, 440, Local().y - 30, kFacingLeft);
    Spawned(0, 445, Local().y - 30, kFacingLeft);
    M().CheckCounterMoveOnProjectiles();
    EXPECT_EQ(M().Count(), 2);  // the stone ends the pass
    // With the stone gone the same pass reaches kind 0 and removes it, where a cutting move would
    // have taken it over.
    M().Remove(kPeer, 11);
    M().CheckCounterMoveOnProjectiles();
    EXPECT_EQ(M().Count(), 0);
}

TEST_F(ProjectileHits, AfterEffectClashSpendsTheLocalProjectile) {
    GAME_SUN = kStateZone;
    g_localUserIndex = kRow;
    Owner().afterEffects.emplace_back().serial = 42;
    ASSERT_TRUE(M().Spawn(kRow, 15, 300, kSkyY, kFacingRight, 100, 0));  // cannot clash
    M().ClashWithAfterEffect(kPeer, 42);
    // Kind 15 cannot clash, so neither the effect nor the projectile is spent and nothing else is
    // there to meet the effect.
    EXPECT_EQ(Owner().afterEffects.size(), 1u);
    ASSERT_TRUE(M().Spawn(kRow, 0, 300, kSkyY, kFacingRight, 100, 0));
    M().ClashWithAfterEffect(kPeer, 42);
    // The remaining record is the kind 15 from before. Kind 0 and the effect with serial 42 cancel
    // each other, and the third player is told that serial.
    EXPECT_EQ(M().Count(), 1);
    EXPECT_TRUE(Owner().afterEffects.empty());
    EXPECT_EQ(sent_effects::Removals(sent, kThird), std::vector<int>{42});
    Owner().afterEffects.clear();
}

}  // namespace
