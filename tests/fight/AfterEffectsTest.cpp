/*
 * Checks the two lists of flying things a player row owns, its after-effects and its pet's
 * missiles. Effects are added to the peer's list, moved and aged by the update call, then tested
 * against the local player, who takes the damage, loses the effect from the peer's list and tells
 * the zone. A recorder catches those messages as the watcher hears them, so a case can compare
 * both the rows and what was reported. Update and hit test are separate calls, so most hit cases
 * place an effect on the target and never move it.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "LocalFight.h"
#include "fight/AfterEffects.h"
#include "fight/FightSeams.h"
#include "fight/ProjectileHits.h"
#include "fight/Projectiles.h"
#include "media/Display.h"
#include "player/PetSheets.h"
#include "world/MapClass.h"
#include "support/TempDir.h"
#include "writers/ArkWriter.h"
#include "writers/SpriteWriter.h"
#include "support/SendRecorder.h"
#include "support/SeamOverride.h"
#include "support/SentPeerEffects.h"

namespace {

// The local player hangs at kSkyY with the peer as the owner of the effects. Both start on foot,
// without a guard or an item effect, and each case changes only what it is about.
struct AfterEffects : LocalFightFixture {
    static constexpr int kSkyY = 100;
    // a third player of the zone, who hears the local player's effect messages
    static constexpr int kWatcher = 9;
    static AfterEffects* current;
    SendRecorder sent;
    // The serials of the removed effects, in the order in which the watcher was told of them.
    std::vector<int> Removals() const { return sent_effects::Removals(sent, kWatcher); }
    // One entry for each clash message: the local row, the peer's row, then the serial of each
    // one's effect.
    std::vector<std::vector<int>> Clashes() const { return sent_effects::Clashes(sent, kWatcher); }

    void SetUp() override {
        LocalFightFixture::SetUp();
        BuildAsciiMap(kFloor);
        current = this;
        GetProjectileManager().Clear();
        for (int r : {int(kRow), int(kPeer)}) {
            User& u = *FighterRow(r);
            u.afterEffects.clear();
            u.petMissiles.clear();
            // -1 is on foot. A hit hurts only when owner and target both ride, so the damage cases
            // set both ids.
            u.mobileId = -1;
            u.bodyWidth = 20;
            u.bodyHeight = 60;
            // 255 stands for no item effect here; the cases below put in 11, which makes immune,
            // and 14, which doubles the flight speed.
            u.arenaItemEffect = 255;
            u.guarding = 0;
            u.visible = 1;
        }
        Row().x = 400;
        Row().y = kSkyY;
        Row().hp = 1000;
        // All three rows are listed in the zone, since the messages go to its players and the
        // watcher must be among them.
        for (int r : {int(kRow), int(kPeer), kWatcher}) {
            const std::string name = "u" + std::to_string(r);
            ZoneUserList(kZone)->AddUser(name.c_str(), name.c_str(), r);
        }
    }
    void TearDown() override {
        // The rows and the projectile manager outlive the fixture, so what a case left in them is
        // emptied before the next one runs.
        for (int r : {int(kRow), int(kPeer)}) {
            FighterRow(r)->afterEffects.clear();
            FighterRow(r)->petMissiles.clear();
            FighterRow(r)->mobileId = -1;
        }
        GetProjectileManager().Clear();
        LocalFightFixture::TearDown();
    }
    static User& Peer() { return *FighterRow(kPeer); }
    // An effect of the peer flying right at the local player's height.
    static void Fire(int serial, int x, int kind = 0, int facing = kFacingRight) {
        // 30 px above kSkyY is half the body's height of 60, so a shot at the target's x meets the
        // middle of the body.
        ASSERT_TRUE(AddAfterEffect(kPeer, serial, x, kSkyY - 30, kind, facing, 0));
    }
};
AfterEffects* AfterEffects::current = nullptr;

TEST_F(AfterEffects, LifeTwentyNineLastsThirtyUpdatesAndGoesOnTheThirtyFirst) {
    Fire(1, 0);
    ASSERT_EQ(Peer().afterEffects.front().life, 29);
    // An update takes one from the life, and an effect goes only when an update finds the life
    // already below zero. A life of 29 thus gives 30 moves of 20 px, 600 in all, and the 31st
    // update removes it.
    for (int i = 0; i < 30; ++i) {
        UpdateAfterEffects(kPeer);
        ASSERT_EQ(Peer().afterEffects.size(), 1u) << "update " << i + 1;
    }
    EXPECT_EQ(Peer().afterEffects.front().x, 30 * 20);
    UpdateAfterEffects(kPeer);
    EXPECT_TRUE(Peer().afterEffects.empty());
}

TEST_F(AfterEffects, FlightSpeedsByKindAndTheDoubledArenaSpeed) {
    struct Case {
        int kind, facing, dx;
    };
    // Pixels for one update by kind. Facing 2 turns the sign, and kind 10 does not move.
    for (const Case c : {Case{0, 1, 20}, Case{2, 1, 30}, Case{7, 2, -15}, Case{14, 1, 25}, Case{10, 1, 0}}) {
        Peer().afterEffects.clear();
        Fire(1, 300, c.kind, c.facing);
        UpdateAfterEffects(kPeer);
        EXPECT_EQ(Peer().afterEffects.front().x, 300 + c.dx) << c.kind;
    }
    Peer().afterEffects.clear();
    Peer().arenaItemEffect = 14;
    Fire(1, 300, 1);
    UpdateAfterEffects(kPeer);
    // The owner's item effect counts, not the target's: kind 1 flies 25 px a step, doubled to 50.
    EXPECT_EQ(Peer().afterEffects.front().x, 350);
}

TEST_F(AfterEffects, KindNineSpeedsItsFallEveryFourthStep) {
    Fire(1, 300, 9);
    for (int i = 0; i < 8; ++i) UpdateAfterEffects(kPeer);
    EXPECT_EQ(Peer().afterEffects.front().vy, 2);
    // The effect moves before its speed grows. Steps 1 to 4 add 0 and end with vy 1, steps 5 to 8
    // add 1 each and end with vy 2, which has not moved it yet.
    EXPECT_EQ(Peer().afterEffects.front().y, kSkyY - 30 + 0 + 0 + 0 + 0 + 1 + 1 + 1 + 1);
}

// Any kind and facing are taken as they come (an unknown kind stands still,
// an unknown facing flies left); only the owner's row is checked, and one
// owner keeps its newest 64.
TEST_F(AfterEffects, AnyKindAndFacingAreTakenAndAFullListLetsItsOldestGo) {
    EXPECT_FALSE(AddAfterEffect(-1, 1, 0, 0, 0, 1, 0));
    EXPECT_FALSE(AddAfterEffect(kUserCount, 1, 0, 0, 0, 1, 0));
    ASSERT_TRUE(AddAfterEffect(kPeer, 1, 300, 0, 15, kFacingRight, 0));
    ASSERT_TRUE(AddAfterEffect(kPeer, 2, 300, 0, 0, 3, 0));
    UpdateAfterEffects(kPeer);
    EXPECT_EQ(Peer().afterEffects.front().x, 300);
    EXPECT_EQ(Peer().afterEffects.front().life, 28);
    EXPECT_EQ(Peer().afterEffects.back().x, 300 - 20);
    Peer().afterEffects.clear();
    // Serials run from 0 to the limit plus 1, two more than fit, so 0 and 1 are dropped and 2 is
    // the oldest left.
    for (int i = 0; i < kMaxAfterEffectsPerOwner + 2; ++i) ASSERT_TRUE(AddAfterEffect(kPeer, i, 0, 0, 0, 1, 0));
    ASSERT_EQ(Peer().afterEffects.size(), size_t(kMaxAfterEffectsPerOwner));
    EXPECT_EQ(Peer().afterEffects.front().serial, 2);
    EXPECT_EQ(Peer().afterEffects.back().serial, kMaxAfterEffectsPerOwner + 1);
}

TEST_F(AfterEffects, APlayerOnFootIsNeverHurtAndTheEffectPassesToTheProjectileTest) {
    // Only the owner rides. The local row keeps the -1 from SetUp, so the overlap at x 390 costs
    // it nothing.
    Peer().mobileId = 1;
    Fire(7, 390);
    CheckAfterEffectHits(kPeer);
    EXPECT_EQ(Row().hp, 1000);
    // no projectile of the local player met it: it flies on
    EXPECT_EQ(Peer().afterEffects.size(), 1u);
    EXPECT_TRUE(Removals().empty());
    // a projectile of the local player meets it: both go
    ASSERT_TRUE(GetProjectileManager().Spawn(kRow, 0, 300, kSkyY, kFacingRight, 100, 0));
    CheckAfterEffectHits(kPeer);
    EXPECT_EQ(Row().hp, 1000);
    EXPECT_TRUE(Peer().afterEffects.empty());
    EXPECT_EQ(Removals(), std::vector<int>{7});
}

TEST_F(AfterEffects, ARiderTakesFiveHundredAndTheEffectIsRemovedAndReported) {
    Peer().mobileId = 1;
    Row().mobileId = 1;
    Fire(7, 390, 0, kFacingRight);
    CheckAfterEffectHits(kPeer);
    EXPECT_EQ(Row().hp, 500);
    // The effect flies right, so the struck rider ends up facing left, towards where it came from.
    EXPECT_EQ(Row().facing, kFacingLeft);  // turned against the effect
    EXPECT_TRUE(Peer().afterEffects.empty());
    EXPECT_EQ(Removals(), std::vector<int>{7});
}

TEST_F(AfterEffects, AGuardFacingTheEffectTakesFiftyAndABackTurnedGuardIsHitFully) {
    Peer().mobileId = 1;
    Row().mobileId = 1;
    Row().guarding = 1;
    Row().facing = kFacingLeft;  // facing the effect that flies right
    Fire(1, 390);
    CheckAfterEffectHits(kPeer);
    // A blocked hit costs 50 instead of 500 but still uses up the effect, which is why a second
    // one is fired for the turned back. That one takes the full 500, from 950 to 450.
    EXPECT_EQ(Row().hp, 950);
    Row().facing = kFacingRight;
    Fire(2, 390);
    CheckAfterEffectHits(kPeer);
    EXPECT_EQ(Row().hp, 450);
    EXPECT_EQ(Removals(), (std::vector<int>{1, 2}));
}

TEST_F(AfterEffects, AnOwnerOnFootOrAMissDoesNotHurt) {
    Row().mobileId = 1;
    Fire(1, 390);
    CheckAfterEffectHits(kPeer);  // the owner rides nothing
    Peer().mobileId = 1;
    // The owner rides now, so distance alone must spare the target: the effect is 300 px from it.
    // In neither check is the effect used up.
    Peer().afterEffects.front().x = 100;  // far away
    CheckAfterEffectHits(kPeer);
    EXPECT_EQ(Row().hp, 1000);
    EXPECT_EQ(Peer().afterEffects.size(), 1u);
}

TEST_F(AfterEffects, AClashRemovesBothAndSendsOneMessage) {
    ASSERT_TRUE(AddAfterEffect(kRow, 11, 300, kSkyY, 0, kFacingRight, 0));
    ASSERT_TRUE(AddAfterEffect(kRow, 12, 700, kSkyY, 0, kFacingRight, 0));
    ASSERT_TRUE(AddAfterEffect(kPeer, 21, 310, kSkyY + 5, 0, kFacingLeft, 0));
    ClashAfterEffects(kPeer);
    ASSERT_EQ(Clashes().size(), 1u);
    // One message names both effects, so no separate removals are needed. Effect 12, some 400 px
    // away from the peer's, stays in the list.
    EXPECT_EQ(Clashes()[0], (std::vector<int>{kRow, kPeer, 11, 21}));
    ASSERT_EQ(Row().afterEffects.size(), 1u);
    EXPECT_EQ(Row().afterEffects.front().serial, 12);
    EXPECT_TRUE(Peer().afterEffects.empty());
}

TEST_F(AfterEffects, SkyHitsSkipTeamMatesAndHonourTheImmuneItem) {
    Peer().mobileId = 1;
    Row().mobileId = 1;
    // On the same team the effect passes through and stays in the list, so the second check below
    // can use the same one.
    Row().team = Peer().team = 1;
    Fire(1, 390, 1);
    CheckSkyAfterEffectHits(kPeer);
    EXPECT_EQ(Peer().afterEffects.size(), 1u);
    Peer().team = 2;
    Row().arenaItemEffect = 11;
    CheckSkyAfterEffectHits(kPeer);
    EXPECT_EQ(Row().hp, 1000);  // immune, yet the record goes
    EXPECT_TRUE(Peer().afterEffects.empty());
    EXPECT_EQ(Removals(), std::vector<int>{1});
}

// Kind 6's net: its burst stands at the effect; the looping one rides on the
// local row, placed by an offset of nothing from it.
TEST_F(AfterEffects, ASkyNetPlacesItsLoopOnTheLocalRowWithoutAnOffset) {
    // Static, because a lambda without captures can still reach it; cleared, because it keeps its
    // entries if the test is run again.
    static std::vector<std::vector<int>> placed;
    placed.clear();
    SeamOverride place(g_FightSeams.PlaceAfterEffect, [](int x, int y, int index, bool looping, int ms, int owner) {
        placed.push_back({x, y, index, looping ? 1 : 0, ms, owner});
    });
    Peer().mobileId = 1;
    Row().mobileId = 1;
    Row().team = 1;
    Peer().team = 2;
    Fire(1, 390, 6);
    // Read before the check, since a hit can take the effect off the list.
    const int ex = Peer().afterEffects.front().x, ey = Peer().afterEffects.front().y;
    CheckSkyAfterEffectHits(kPeer);
    // The burst is index 3, played once for no owner (-1). The loop is index 4, owned by the local
    // row, whose 0, 0 is an offset and not a place on the map. Both are given 10000 ms.
    EXPECT_EQ(placed, (std::vector<std::vector<int>>{{ex, ey, 3, 0, 10000, -1}, {0, 0, 4, 1, 10000, kRow}}));
    EXPECT_EQ(Row().arenaItemEffect, 98);
}

TEST_F(AfterEffects, RemoveBySerialTakesTheFirstMatch) {
    Fire(3, 0);
    Fire(3, 50);
    EXPECT_TRUE(RemoveAfterEffect(kPeer, 3));
    ASSERT_EQ(Peer().afterEffects.size(), 1u);
    // Both effects carry serial 3; the one left at x 50 shows that the earlier entry went and that
    // one call removes only one.
    EXPECT_EQ(Peer().afterEffects.front().x, 50);
    EXPECT_FALSE(RemoveAfterEffect(kPeer, 4));
    EXPECT_FALSE(RemoveAfterEffect(-5, 3));
}

// Kind 5 brings its own hit boxes from the after-effect archive.
struct KindFive : AfterEffects {
    // Built before SetUp runs, so the archive written there by its relative path lands in this
    // folder.
    TempGameDir dir;
    SeamOverrides seams;
    void SetUp() override {
        AfterEffects::SetUp();
        ColRecord box{1, -10, -10, 10, 10};
        const std::vector<std::vector<ColRecord>> boxes(2, std::vector<ColRecord>{box});
        ASSERT_TRUE(WriteArk("Data/AfterEffectAni.ark",
                             {{"HackExplosion.col", BuildColFile("HackExplosion.col", 30, boxes)}}));
        // Two frames in each motion, so that playing once ends within a few updates.
        AniRecord a;
        a.lastFrame = 1;
        a.slots = {AniSlot{0, 0, 0, 0, 0}, AniSlot{0, 0, 0, 0, 0}};
        ASSERT_TRUE(Explosion().LoadFromMemory("t", "HackExplosion.ani", 30,
                                               BuildAniFile("HackExplosion.ani", 30, {a, a})));
        // Only template 2 exists here; any other index gets null.
        seams.Put(g_FightSeams.AfterEffectTemplate, [](int index) -> const Ani* { return index == 2 ? &Explosion() : nullptr; });
    }
    // A function's static, so the seam's lambda needs no capture and the pointer it returns stays
    // valid.
    static Ani& Explosion() {
        static Ani ani;
        return ani;
    }
};

TEST_F(KindFive, FallsTwentyFourAStepStopsAtItsVyAndGoesAfterPlayingOnce) {
    ASSERT_TRUE(AddAfterEffect(kPeer, 1, 300, 0, 5, kFacingRight, 100));
    // The hit boxes are read when the effect is added, so the archive has to be in place by then.
    EXPECT_GT(Peer().afterEffects.front().collision.AnimationCount(), 0);
    std::vector<int> ys;
    for (int i = 0; i < 5; ++i) {
        UpdateAfterEffects(kPeer);
        ys.push_back(Peer().afterEffects.front().y);
    }
    // For this kind the last argument is the height at which the fall stops. The fifth step would
    // reach 120 and is held at 100.
    EXPECT_EQ(ys, (std::vector<int>{24, 48, 72, 96, 100}));
    int steps = 0;
    // The end of the animation removes it, not a count of life. The limit of 50 ends the loop if
    // the animation were to repeat for good.
    while (!Peer().afterEffects.empty() && steps < 50) {
        UpdateAfterEffects(kPeer);
        ++steps;
        if (!Peer().afterEffects.empty()) { EXPECT_EQ(Peer().afterEffects.front().y, 100); }
    }
    EXPECT_TRUE(Peer().afterEffects.empty());
    EXPECT_LT(steps, 50);
}

// The shot of a pet mount flies as the mount's ram and is drawn over the
// dragon's pet sheet: the pet mounts have no mobile sheet of their own.
TEST_F(AfterEffects, APetMountsShotIsDrawnOverTheDragonsSheet) {
    TempGameDir dir;
    const uint16_t dot = 0xF800;
    // A single pixel, so the check at the end also proves where the shot is drawn.
    SpriteImage fire;
    fire.width = fire.height = 1;
    fire.pixels = {dot};
    dir.Write("Data/Pet16.spr", [&] {
        const std::vector<uint8_t> bytes = BuildSpriteFile("Pet16.spr", {fire});
        return std::string(bytes.begin(), bytes.end());
    }());
    // The sheet file has to be written before this call, which loads it.
    LoadPetSheets();
    AniRecord flight;
    flight.lastFrame = 0;
    flight.slots = {AniSlot{0, 0, 0, 0, 1}};
    User& u = Row();
    // Three equal motions, so that motion 2, played below, exists.
    ASSERT_TRUE(u.mobileMissileAni.LoadFromMemory("t", "Pet16Missile.ani", 21,
                                                  BuildAniFile("Pet16Missile.ani", 21, {flight, flight, flight})));
    u.mobileMissileAni.Play(2, false);
    u.mobileId = 2000;  // the dragon ridden
    u.mobileRamActive = 1;
    u.mobileRamX = 120;
    u.mobileRamY = 90;
    OpenDisplayInMemory();
    CreatePage(1, 800, 600);
    // Cleared to 0, so a value other than 0 can only come from the drawing.
    ClearPage(1, 0);
    FetchPagePointer(1);
    DrawAfterEffects(kRow);
    const int vx = GetMapViewX(), vy = GetMapViewY();
    // The shot lies in map coordinates and the page shows the map from the view's corner, so the
    // corner is taken off both.
    EXPECT_NE(GetPage(1)->Row(90 - vy)[120 - vx], 0);
    // TearDown resets mobileId but not the ram, its animation or the sheets, so these are undone
    // here.
    u.mobileRamActive = 0;
    u.mobileMissileAni.Clear();
    ReleasePetSheets();
}

// The same fixture under a name of its own, so the pet missiles form a separate suite.
struct PetMissiles : AfterEffects {};

TEST_F(PetMissiles, LifeAndVerticalSpeedByKind) {
    const Ani none;
    const CollisionSet noBoxes;
    struct Case {
        int kind, vy, life;
    };
    // The kinds that start with a vertical speed have a life of 0: they end by landing, not by
    // time. The others fly level for a set number of steps.
    for (const Case c : {Case{11, 0, 70}, Case{12, 0, 70}, Case{31, 0, 70}, Case{14, 0, 50}, Case{15, 10, 0},
                         Case{18, 5, 0}, Case{19, 5, 0}}) {
        ASSERT_TRUE(Peer().AddPetEffect(1, 0, 0, c.kind, kFacingRight, none, noBoxes));
        EXPECT_EQ(Peer().petMissiles.back().vy, c.vy) << c.kind;
        EXPECT_EQ(Peer().petMissiles.back().life, c.life) << c.kind;
    }
    // any facing is taken: one other than 1 flies left
    ASSERT_TRUE(Peer().AddPetEffect(1, 600, 0, 11, 0, none, noBoxes));
    // Leaves only the missile just added; it then moves 10 px to the left.
    Peer().petMissiles.erase(Peer().petMissiles.begin(), std::prev(Peer().petMissiles.end()));
    UpdatePetMissiles(kPeer);
    EXPECT_EQ(Peer().petMissiles.back().x, 590);
}

// Missiles that fell past the map fall for good: a pet whose list is full
// still fires, its oldest missile making room.
TEST_F(PetMissiles, AFullListLetsItsOldestGo) {
    const Ani none;
    const CollisionSet noBoxes;
    for (int i = 0; i < User::kMaxPetEffects + 1; ++i)
        ASSERT_TRUE(Peer().AddPetEffect(i, 0, 0, 15, kFacingRight, none, noBoxes));
    ASSERT_EQ(Peer().petMissiles.size(), size_t(User::kMaxPetEffects));
    // Serial 0 was the oldest and made room for the last one.
    EXPECT_EQ(Peer().petMissiles.front().serial, 1);
    EXPECT_EQ(Peer().petMissiles.back().serial, User::kMaxPetEffects);
}

TEST_F(PetMissiles, KindFifteenKeepsFallingOverOpenGroundAndLandsOnTheFloor) {
    const Ani none;
    const CollisionSet noBoxes;
    ASSERT_TRUE(Peer().AddPetEffect(1, 40, 20, 15, kFacingRight, none, noBoxes));
    int steps = 0;
    int lastY = 20;
    while (!Peer().petMissiles.empty() && steps < 200) {
        // Read before each update, because the landing empties the list. It ends as the height
        // from which the missile landed.
        lastY = Peer().petMissiles.front().y;
        UpdatePetMissiles(kPeer);
        ++steps;
    }
    EXPECT_TRUE(Peer().petMissiles.empty());
    EXPECT_GE(lastY, kStandY + 1);  // it went down to the floor's cells
    // with nothing under it, it falls however far
    BuildAsciiMap({"..........................."});
    ASSERT_TRUE(Peer().AddPetEffect(2, 40, 20, 15, kFacingRight, none, noBoxes));
    for (int i = 0; i < 400; ++i) UpdatePetMissiles(kPeer);
    ASSERT_EQ(Peer().petMissiles.size(), 1u);
    // A positive vy rises: it starts at 10, falls away step by step and is held at -20.
    EXPECT_EQ(Peer().petMissiles.front().vy, -20);
    // Four pixels a step bring it to x 1640, well past the map's 27 cells, and it still meets no
    // ground there.
    EXPECT_EQ(Peer().petMissiles.front().x, 40 + 400 * 4);
}

TEST_F(PetMissiles, TimedKindsFlyAlongTheirFacingUntilTheirLifeRunsOut) {
    const Ani none;
    const CollisionSet noBoxes;
    ASSERT_TRUE(Peer().AddPetEffect(1, 600, 20, 11, kFacingLeft, none, noBoxes));
    // A life of 70 lasts 71 updates, by the same rule as the after-effects, and the 72nd removes
    // the missile. It ends at x -110, so leaving the map on the left does not stop it.
    for (int i = 0; i < 71; ++i) UpdatePetMissiles(kPeer);
    ASSERT_EQ(Peer().petMissiles.size(), 1u);
    EXPECT_EQ(Peer().petMissiles.front().x, 600 - 71 * 10);
    UpdatePetMissiles(kPeer);
    EXPECT_TRUE(Peer().petMissiles.empty());
    EXPECT_FALSE(Peer().RemovePetEffect(1));
}

}  // namespace
