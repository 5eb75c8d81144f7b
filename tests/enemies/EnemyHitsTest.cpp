// The hit exchange with the local player: which tests run for which damage
// type, the gates between hits, knock-downs, deaths and their drawing, and
// the enemy's attack on the local player.
#include <algorithm>

#include "EnemyStepFixture.h"
#include "core/Options.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "enemies/EnemyActions.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyLoop.h"
#include "enemies/PlayerSeamsInstall.h"
#include "enemies/EnemySync.h"
#include "fight/AfterEffects.h"
#include "fight/EffectMessages.h"
#include "fight/HitMessages.h"
#include "fight/Projectiles.h"
#include "player/FighterDispatch.h"
#include "player/PlayerSeams.h"

namespace {

class EnemyHitsTest : public EnemyStepTest {
protected:
    static constexpr int kNoKill = kOrdinary + 1;
    static constexpr int kMirrorType = 163;

    void SetUp() override {
        EnemyStepTest::SetUp();
        // the skill objects reach the enemies through the player seams
        InstallPlayerSeamsFromEnemies();
        seams.Put(g_PlayerSeams.SendEffectSync, &SendUdpEffectSync);
        ResetEnemyActionState();
        ResetEnemyDrawState();
        GetProjectileManager().Clear();
        for (int type : {kOrdinary, kNoKill, kMirrorType})
            AddEnemy(type, [type](EnemyRecord& r, EnemyBase& b) {
                b.BOSS_KY = 64;
                b.BOSS_KX = 20;
                b.HP = 5000;
                b.LEVEL = 20;
                b.ENABLE_NOKILL = type == kNoKill;
                r.MISS_PROBABILITY = 0;
            });
        // a party member in the mission zone hears the HP messages (alone in
        // the party it does not raise the enemies' HP)
        Join(kPartyPeer, 200, kFeetY, true);
        ArmLocalAttack(1);
    }
    void TearDown() override {
        GetProjectileManager().Clear();
        EnemyStepTest::TearDown();
    }

    // Where the enemy goes once its hit stop ends.
    static int StateAfterHitStop(const Enemy& e) {
        return e.moveState == kMoveHitStop ? e.stateAfterHitStop : e.moveState;
    }

    static constexpr int kPartyPeer = 7;
    struct SentHp {
        int slot, damage;
        bool hitStop;
    };
    // The enemy HP messages (peer message 29, sub-kind 0) the party member got.
    std::vector<SentHp> SentHps() const {
        auto u16 = [](const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; };
        std::vector<SentHp> hps;
        for (const SentPeerMessage& m : sent_.PeerMessages()) {
            if (m.opcode != kPeerEnemyHp || m.userIndex != kPartyPeer || m.body.size() < 17 || m.body[2] != 0) continue;
            const int damage = u16(m.body, 10) | u16(m.body, 12) << 16;
            hps.push_back({u16(m.body, 3), damage, m.body[16] == 0});
        }
        return hps;
    }
};

TEST_F(EnemyHitsTest, DamageTypesChooseTheTests) {
    struct Case {
        int damageType, cooldown;
        bool hit;
        int stateAfter;
    } cases[] = {
        {0, 0, true, kMoveStand},       // hits, never staggers
        {0, 3, false, kMoveStand},      // the gate holds the attack test
        {1, 0, true, kMovePushedBack},  // pushed back
        {1, 3, true, kMovePushedBack},  // the stagger test has no such gate
        {2, 3, true, kMovePushedBack},  // both run: the stagger test still hits
        {2, 0, true, kMoveStand},       // the attack test's hit stop ends the stagger test
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.damageType << " cooldown " << c.cooldown);
        EndLocalHitStop();
        ClearEnemyHitTargets();
        Enemy& e = Standing(0, kOrdinary);
        e.damageType = c.damageType;
        e.hitCooldown = static_cast<uint8_t>(c.cooldown);
        Enemy::CheckLocalAttack(0);
        Enemy::CheckLocalAttackStagger(0);
        EXPECT_EQ(e.hp < 5000, c.hit);
        EXPECT_EQ(StateAfterHitStop(e), c.stateAfter);
    }
}

TEST_F(EnemyHitsTest, AHitAllowsTheNextEightStepsLater) {
    Enemy& e = Standing(0, kOrdinary);
    e.damageType = 0;
    std::vector<int> hits;
    for (int step = 0; step < 20; ++step) {
        const int before = e.hp;
        Enemy::CheckLocalAttack(0);
        if (e.hp < before) hits.push_back(step);
        EndLocalHitStop();
    }
    EXPECT_EQ(hits, (std::vector<int>{0, 8, 16}));
    const std::vector<SentHp> sent = SentHps();
    ASSERT_FALSE(sent.empty());
    EXPECT_TRUE(sent[0].hitStop);
}

TEST_F(EnemyHitsTest, TheThirdContactKnocksDown) {
    Enemy& e = Standing(0, kOrdinary);
    e.damageType = 1;
    std::vector<int> contacts, states;
    for (int step = 0; step < 25; ++step) {
        const int before = e.hp;
        Enemy::CheckLocalAttackStagger(0);
        if (e.hp < before) {
            contacts.push_back(step);
            states.push_back(StateAfterHitStop(e));
        }
        EndLocalHitStop();
    }
    EXPECT_EQ(contacts, (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(states, (std::vector<int>{kMovePushedBack, kMovePushedBack, kMoveKnockedUp}));
}

TEST_F(EnemyHitsTest, AKillingBlowWithoutStaggerStartsTheDeathOnTheNextStep) {
    Enemy& e = Standing(0, kOrdinary);
    e.damageType = 0;
    e.hp = 1;
    Enemy::CheckLocalAttack(0);
    EXPECT_LE(e.hp, 0);
    EXPECT_EQ(e.deathStarted, 0);
    Enemy::CheckLocalAttack(0);
    EXPECT_EQ(e.deathStarted, 1);
    EXPECT_EQ(e.lifeState, kEnemyDying);
}

TEST_F(EnemyHitsTest, AKingKilledByAStaggeringHitKeepsItsDeath) {
    Enemy& e = Standing(0, kOrdinary, 400, true);
    e.damageType = 1;
    e.hp = 1;
    Enemy::CheckLocalAttackStagger(0);
    EXPECT_EQ(e.lifeState, kEnemyDying);
    EXPECT_EQ(StateAfterHitStop(e), kMoveDying);
    EXPECT_EQ(game_.zoomOn, 1);
}

TEST_F(EnemyHitsTest, CriticalHitsDoHalfAsMuchAgain) {
    const int cases[][2] = {{31, 46}, {30, 45}, {1, 1}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(CriticalDamage(c[0]), c[1]) << c[0];
}

TEST_F(EnemyHitsTest, TypeOneSixtyThreeTakesDamageByItsColourStep) {
    for (int step : {0, 1, 2}) {
        SCOPED_TRACE(step);
        Row(0).hp = 1000;
        EndLocalHitStop();
        const size_t before = SentHps().size();
        Enemy& e = Standing(0, kMirrorType);
        e.damageType = 0;
        e.actionStep = step;
        Enemy::CheckLocalAttack(0);
        const std::vector<SentHp> sent = SentHps();
        ASSERT_EQ(sent.size(), before + 1);  // sent even when nothing was taken
        const int d = sent.back().damage;
        EXPECT_EQ(5000 - e.hp, d);
        if (step == 2) { EXPECT_EQ(d, 0); }
        if (step == 1) { EXPECT_EQ(1000 - Row(0).hp, d / 2); }
        if (step != 1) { EXPECT_EQ(Row(0).hp, 1000); }
    }
}

TEST_F(EnemyHitsTest, DeathRunsThroughTheLifeStates) {
    struct Case {
        int type;
        bool king;
        int finalState;
    } cases[] = {{kOrdinary, false, kEnemyFree}, {kOrdinary, true, kEnemyFading}, {kNoKill, false, kEnemyFading}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " king " << c.king);
        Enemy& e = Standing(0, c.type, 400, c.king);
        Enemy::BeginDeath(0, 0);
        EXPECT_EQ(e.lifeState, kEnemyDying);
        EXPECT_EQ(e.hp, 0);
        EXPECT_EQ(e.moveState, c.king ? kMoveDying : kMoveKnockedUp);
        e.busyTimer = 5;
        Enemy::BeginDeath(0, 0);  // once only
        EXPECT_EQ(e.busyTimer, 5);
        DrawEnemy(0, e.x, e.y, nullptr);
        EXPECT_EQ(e.lifeState, kEnemyDying);  // still on the first frame
        e.ani.SetFrame(kFramesPerSequence - 1);
        for (int i = 0; i < 100; ++i) DrawEnemy(0, e.x, e.y, nullptr);
        EXPECT_EQ(e.lifeState, c.finalState);
        EXPECT_EQ(e.live, c.finalState != kEnemyFree);
    }
}

TEST_F(EnemyHitsTest, NamePlateColourFollowsTheLevelGap) {
    const struct {
        int enemy, user;
        uint32_t colour;
    } cases[] = {{10, 20, 0x00FF00}, {20, 20, 0x00FF00}, {23, 20, 0x00FFFF}, {24, 20, 0x0000FF}};
    for (const auto& c : cases) EXPECT_EQ(EnemyNamePlateColour(c.enemy, c.user), c.colour) << c.enemy;
}

class EnemyOnPlayerTest : public EnemyHitsTest {
protected:
    // An enemy at x 400 facing left with an attack box of `kind` over the player at x 380.
    Enemy& Attacking(int kind, bool king = false) {
        Enemy& e = Standing(0, kOrdinary, 400, king);
        e.facing = 2;
        e.collision.SetBox(0, CollisionBox{0, -100, -100, 100, 0, kind});
        User& me = Row(0);
        me.x = 380;
        me.y = kFeetY;
        me.facing = 1;
        me.hp = 1000;
        me.visible = 1;
        me.respawnCounter = 0;
        game_.hitLock = 0;
        ForgetBeingHits();
        return e;
    }
};

TEST_F(EnemyOnPlayerTest, AGuardHoldsAgainstKindTwoAndBreaksAgainstKindThree) {
    Attacking(2);
    Row(0).guarding = 1;
    Enemy::CheckHitOnLocalPlayer(0);
    EXPECT_EQ(Row(0).hp, 900);
    EXPECT_EQ(Row(0).x, 380 - 15);
    EXPECT_TRUE(BeingHits().empty());
    EXPECT_EQ(game_.hitLock, 1);

    Attacking(3);
    Row(0).guarding = 1;
    Enemy::CheckHitOnLocalPlayer(0);
    ASSERT_EQ(BeingHits().size(), 1u);
    EXPECT_EQ(BeingHits()[0].kind, 1);
    EXPECT_GE(1000 - Row(0).hp, 30);
    EXPECT_LT(1000 - Row(0).hp, 80);
    EXPECT_EQ(BeingHits()[0].damage, 1000 - Row(0).hp);
}

TEST_F(EnemyOnPlayerTest, AnOrdinaryEnemyHidesThePlayerAfterItsHitAndAKingDoesNot) {
    for (bool king : {false, true}) {
        SCOPED_TRACE(king);
        Attacking(1, king);
        Enemy::CheckHitOnLocalPlayer(0);
        ASSERT_EQ(BeingHits().size(), 1u);
        EXPECT_EQ(Row(0).facing, 1);  // turned to the enemy
        EXPECT_EQ(Row(0).visible, king ? 1 : 0);
        if (!king) { EXPECT_EQ(Row(0).respawnCounter, -15); }  // shown again 66 steps later
        // the hit lock keeps the next hit away
        Enemy::CheckHitOnLocalPlayer(0);
        EXPECT_EQ(BeingHits().size(), 1u);
    }
}

TEST_F(EnemyOnPlayerTest, ALongStunOrAJumpKnocksDown) {
    struct Case {
        int comboSteps;
        uint8_t jumping;
        int kind;
    } cases[] = {{0, 0, 1}, {146, 0, 2}, {0, 1, 2}};
    for (const Case& c : cases) {
        Attacking(1);
        game_.comboSteps = static_cast<int16_t>(c.comboSteps);
        Row(0).jumping = c.jumping;
        Enemy::CheckHitOnLocalPlayer(0);
        ASSERT_EQ(BeingHits().size(), 1u);
        EXPECT_EQ(BeingHits()[0].kind, c.kind);
        Row(0).jumping = 0;
    }
}

TEST_F(EnemyHitsTest, AProjectileHitsOnceAndIsSpent) {
    Enemy& e = Standing(0, kOrdinary);
    e.team = 5;
    ProjectileManager& pm = GetProjectileManager();
    ASSERT_TRUE(pm.Spawn(0, 1, e.x, e.y - 30, 1, 100, 0));
    pm.Records().front().ownerTeam = 5;  // the enemy's own team passes through
    ApplyProjectileHitsToEnemy(0, 0);
    EXPECT_EQ(e.hp, 5000);
    pm.Records().front().ownerTeam = 0;
    ApplyProjectileHitsToEnemy(0, 0);
    EXPECT_LT(e.hp, 5000);
    EXPECT_EQ(e.moveState, kMovePushedBack);
    EXPECT_EQ(e.facing, 2);  // turned against the projectile
    EXPECT_EQ(pm.Count(), 0);
}

TEST_F(EnemyHitsTest, NothingRunsInTheTeamBattleZone) {
    for (int c = 0; c < 62; ++c) g_FieldMap.SetAttributeAt(c, kGroundRow + 2, 0);
    ArmLocalAttack(0);
    SetLocalHost(false);
    Enemy& e = Standing(0, kOrdinary);
    Row(0).zone = kTeamBattleZone;
    UpdateEnemies();
    EXPECT_EQ(e.moveState, kMoveStand);
    Row(0).zone = kZone;
    UpdateEnemiesLegacy();  // the older loop moves nothing
    EXPECT_EQ(e.moveState, kMoveStand);
    UpdateEnemies();
    EXPECT_EQ(e.moveState, kMoveFall);
}

}  // namespace

namespace {

TEST_F(EnemyOnPlayerTest, AnUpgradedRaizinInItsSpecialIsSafeUntilFrameFortyNine) {
    for (int frame : {48, 49}) {
        SCOPED_TRACE(frame);
        Attacking(1);
        User& me = Row(0);
        me.characterType = 23;
        me.actionState = 14;
        me.actionId = 14;
        me.bodyAni.SetFrame(frame);
        Enemy::CheckHitOnLocalPlayer(0);
        EXPECT_EQ(BeingHits().size(), frame < 49 ? 0u : 1u);
        me.characterType = 0;
        me.actionId = 0;
        me.actionState = 0;
        me.bodyAni.SetFrame(0);
    }
}

// The quiet variant of the special hit: 15 + rnd(10) at least, the push-back
// without the turn and without the combo count, the combat notice (kind 6)
// only when not quiet.
TEST_F(EnemyHitsTest, TheQuietSpecialHitNeitherTurnsNorCountsAndTellsOnlyWhenAsked) {
    Row(0).facing = kFacingRight;
    for (bool quiet : {true, false}) {
        SCOPED_TRACE(quiet);
        Enemy& e = Standing(0, kOrdinary);
        e.facing = kFacingRight;  // a turn toward the player would face it left
        e.juggled = 1;
        g_LocalCombo = ComboCounter{};
        const size_t before = sent_.PeerMessages().size();
        e.TakeSpecialHitQuiet(0, quiet);
        EXPECT_LT(e.hp, 5000);
        EXPECT_EQ(e.moveState, kMovePushedBack);
        EXPECT_EQ(e.facing, kFacingRight);
        EXPECT_EQ(e.juggled, 0);
        EXPECT_EQ(g_LocalCombo.active, 0);
        ASSERT_EQ(SentHps().size(), quiet ? 1u : 2u);
        int notices = 0;
        const std::vector<SentPeerMessage> all = sent_.PeerMessages();
        for (size_t i = before; i < all.size(); ++i) {
            const SentPeerMessage& m = all[i];
            if (m.opcode == kPeerCombatNotice && m.userIndex == kPartyPeer && m.body.size() > 2 && m.body[2] == 6)
                ++notices;
        }
        EXPECT_EQ(notices, quiet ? 0 : 1);
    }
    // the stored item damage reads back as it was set
    Enemy& e = Standing(0, kOrdinary);
    Enemy::SetItemDamage(0, 500);
    EXPECT_EQ(e.GetItemDamage(), 500);
    Enemy::SetItemDamage(0, 0);
    EXPECT_GE(e.GetItemDamage(), 30);
    EXPECT_LT(e.GetItemDamage(), 50);
}

TEST_F(EnemyHitsTest, ThrownObjectsHitOnlyWithTheirGameOption) {
    GameData::Instance()->SetGameOptions(MakeOwned<GameOptions>());
    GameOptions* options = GameData::Instance()->GetGameOptions();
    ArmLocalAttack(0);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        (*options)[43] = on ? 1 : 0;
        Enemy& e = Standing(0, kOrdinary);
        ThrowSlot& bomb = Row(0).throwSlots.action22;
        bomb.active = 1;
        bomb.x = static_cast<int16_t>(e.x - 10);
        bomb.y = static_cast<int16_t>(e.y - 30);
        Enemy::CheckLocalObjectHits(0);
        EXPECT_EQ(bomb.active, on ? 0 : 1);
        if (on) {
            EXPECT_LE(e.hp, 5000 - 3000);  // the bomb's fixed minimum
        }
        else EXPECT_EQ(e.hp, 5000);
        bomb.active = 0;
    }
    GameData::Instance()->SetGameOptions(nullptr);
}

}  // namespace

namespace {

// The dying flash on a page in memory: one shared counter for all slots.
TEST_F(EnemyHitsTest, TheDyingFlashComesEveryEighthDrawOfAnyDyingEnemy) {
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    Sprite sheet;
    std::vector<uint16_t> px(8 * 8, 0x1234);
    for (int f = 0; f < kFramesPerSequence; ++f) sheet.SetFrame(f, 8, 8, px.data());
    const uint16_t white = MakeColor16(255, 255, 255);
    g_FieldMap.origin_x = 0;
    g_FieldMap.origin_y = 300;  // the view: the feet at y 639 are on the page
    for (int n : {0, 1}) {
        Standing(n, kOrdinary, 300 + 100 * n);
        Enemy::BeginDeath(0, n);
    }
    std::vector<int> flashes;
    for (int call = 1; call <= 16; ++call) {
        std::fill_n(g_DrawPixels, size_t(g_PagePitch / 2) * 600, uint16_t(0));
        const int n = call % 2;
        DrawEnemy(n, g_Enemies[n]->x, g_Enemies[n]->y, &sheet);
        if (std::count(g_DrawPixels, g_DrawPixels + size_t(g_PagePitch / 2) * 600, white) > 0) flashes.push_back(call);
    }
    EXPECT_EQ(flashes, (std::vector<int>{8, 16}));
    g_FieldMap.origin_y = 0;
    ReleaseDisplay();
}

// A fading enemy is drawn as it was alive: type 163 keeps its colour layer
// (the dying frame alone is plain).
TEST_F(EnemyHitsTest, AFadingType163KeepsItsColourLayer) {
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    const PaletteRgb ref = g_Palette10Rows[0], row1 = g_Palette10Rows[10];
    const uint16_t recoloured = MakeColor16(row1.r, row1.g, row1.b);
    ASSERT_NE(recoloured, MakeColor16(ref.r, ref.g, ref.b));
    Sprite sheet;
    std::vector<uint16_t> px(8 * 8, MakeColor16(ref.r, ref.g, ref.b));
    for (int f = 0; f < kFramesPerSequence; ++f) sheet.SetFrame(f, 8, 8, px.data());
    g_FieldMap.origin_x = 0;
    g_FieldMap.origin_y = 300;  // the feet at y 639 are on the page
    Enemy& e = Standing(0, kMirrorType, 300, true);  // a dead king stays drawn
    e.actionStep = 1;
    const size_t pixels = size_t(g_PagePitch / 2) * 600;
    for (int life : {kEnemyAlive, kEnemyDying, kEnemyFading}) {
        SCOPED_TRACE(life);
        std::fill_n(g_DrawPixels, pixels, uint16_t(0));
        e.lifeState = life;
        DrawEnemy(0, e.x, e.y, &sheet);
        const auto layer = std::count(g_DrawPixels, g_DrawPixels + pixels, recoloured);
        if (life == kEnemyDying) {
            EXPECT_EQ(layer, 0);
        }
        else EXPECT_GT(layer, 0);
    }
    g_FieldMap.origin_y = 0;
    ReleaseDisplay();
}

// The pet's missiles are the skill objects of the local player's ride: the
// object step leaves them alone, the skill-object step lands each as a special
// hit, which an enemy that takes no damage never gets.
TEST_F(EnemyHitsTest, PetMissilesHitAsSkillObjectsAndSpareEnemiesThatTakeNoDamage) {
    constexpr int kNoDamage = kOrdinary + 3;
    AddEnemy(kNoDamage, [](EnemyRecord&, EnemyBase& b) {
        b.BOSS_KY = 64;
        b.BOSS_KX = 20;
        b.HP = 5000;
        b.ENABLE_NODAMAGE = true;
    });
    User& me = Row(0);
    me.GetEquipmentSet(me.characterType)[kEquipSlotPet].SetIndexUnchecked(2000);
    for (const int type : {kOrdinary, kNoDamage}) {
        SCOPED_TRACE(type);
        Enemy& e = Standing(0, type);
        me.petMissiles.clear();
        // kind 11's box reaches 81 x 25 from its point: over the enemy's body
        ASSERT_TRUE(me.AddPetEffect(1, e.x - 10, e.y - 40, 11, kFacingRight, Ani(), CollisionSet()));
        Enemy::CheckLocalObjectHits(0);
        EXPECT_EQ(e.hp, 5000);
        Enemy::CheckLocalSkillObjects(0);
        const bool hit = type == kOrdinary;
        EXPECT_EQ(e.hp < 5000, hit);
        EXPECT_EQ(e.moveState, hit ? kMovePushedBack : kMoveStand);
        EXPECT_EQ(me.petMissiles.empty(), hit);
    }
    me.GetEquipmentSet(me.characterType)[kEquipSlotPet].SetIndexUnchecked(-1);
    me.petMissiles.clear();
}

// The pet's body hits with its boxes on the first tick of a frame while its
// owner is on foot: here a grown dragon (grade 4) with the row's mobile boxes,
// mirrored when the owner faces left.
TEST_F(EnemyHitsTest, AGrownDragonsBodyHitsWithTheMobileBoxesOnFoot) {
    User& me = Row(0);
    me.GetEquipmentSet(me.characterType)[kEquipSlotPet].SetIndexUnchecked(2000);
    me.mobileCollision.Clear();
    me.mobileCollision.SetBox(0, CollisionBox{0, 30, -50, 90, 0, 1});
    me.petAni.Clear();
    me.handAttack = 77;
    struct Case {
        const char* what;
        int level, facing, mobile;
        bool hit;
    };
    const Case cases[] = {
        {"grown, facing the enemy", 30, kFacingRight, -1, true},
        {"grade 3: no body boxes", 29, kFacingRight, -1, false},
        {"facing away: the box is mirrored", 30, kFacingLeft, -1, false},
        {"riding", 30, kFacingRight, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enemy& e = Standing(0, kOrdinary);  // x 400, 20 either side
        me.pet.SetLevel(static_cast<int8_t>(c.level));
        me.facing = static_cast<uint8_t>(c.facing);
        me.mobileId = c.mobile;
        me.petTrailX[9] = 340;
        me.petTrailY[9] = kFeetY;
        me.attackPower = 0;
        Enemy::CheckLocalSkillObjects(0);
        EXPECT_EQ(e.hp < 5000, c.hit);
        EXPECT_EQ(me.attackPower, c.hit ? 77 : 0);
    }
    me.mobileId = -1;
    me.facing = kFacingRight;
    me.mobileCollision.Clear();
    me.pet.Clear();
    me.GetEquipmentSet(me.characterType)[kEquipSlotPet].SetIndexUnchecked(-1);
}

}  // namespace
