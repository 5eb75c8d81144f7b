// Enemy missiles against the local player (guard matrix, damage, reactions,
// traps, knock-out) and the breakable missiles' HP kept in step by 29/1.
#include <memory>
#include <vector>

#include "EnemyStepFixture.h"
#include "enemies/BoobyTraps.h"
#include "enemies/EnemyMissileHits.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/EnemyMissiles.h"
#include "enemies/EnemySync.h"
#include "enemies/MissileManager.h"
#include "fight/FightSeams.h"
#include "fight/Projectiles.h"
#include "fight/HitReactions.h"
#include "platform/GameRandom.h"
#include "ui/PopupMenu.h"
#include "support/SeamOverride.h"
#include "writers/game/EnemyTableWriter.h"

namespace {

constexpr int kOwner = 31;
constexpr int kBox = 30;  // the records' half sizes

// Sets up row 0 as the local player and an enemy in slot 0 as the missiles' owner. Hit tests are
// called directly on missiles from Make, which the fixture keeps alive. Tests of the game's own
// missile list add to GetEnemyMissileManager instead, and TearDown clears it.
class MissileHitTest : public EnemyStepTest {
protected:
    void SetUp() override {
        EnemyStepTest::SetUp();
        AddEnemy(kOwner, [](EnemyRecord&, EnemyBase& b) { b.LEVEL = 10; });
        owner_ = &Standing(0, kOwner, 600);
        User& me = Row(0);
        me.level = 1;  // below the owner: no evasion
        me.defence = 100;
        me.x = 400;
        me.y = 639;
        // Leaves the bag slot empty, so a knock-out finds no potion unless a test puts one there.
        me.inventory[0][0].SetIndexUnchecked(-1);
        me.actionId = 255;
        me.mobileId = -1;
        me.monsterChange = MonsterChangeState{};
        me.fishingState = 0;
        // kinds without special rules, one per guard type
        AddKind(5, 0);
        AddKind(6, 1);
        AddKind(7, 2);
        AddKind(8, 5);
        for (int k : {24, 52, 53, 75, 115, 116, 121, 123}) AddKind(k, k == 24 ? 1 : 0);
        AddKind(112, 0);
        // The records go through the writer and the parser, so the missiles see a table built the
        // way a loaded one is. Kinds added after this point would not reach it.
        std::string text;
        ASSERT_TRUE(EnemyMissileTableText(records_, text));
        table_.ParseText(text);
        LendMissileTable(&table_);
        GetBoobyTrapManager().Clear();
        CloseAllMenus();
    }
    // The lent table is a member of the fixture, so the game must let go of it before the fixture
    // is destroyed. The login flag is reset because one test switches it on.
    void TearDown() override {
        GetBoobyTrapManager().Clear();
        GetEnemyMissileManager().Clear();
        CloseAllMenus();
        LendMissileTable(nullptr);
        SetGameServerLoggedIn(false);
        EnemyStepTest::TearDown();
    }

    void AddKind(int kind, int guard) {
        EnemyMissileRecord r;
        r.base.INDEX = kind;
        r.base.MISSILE_GUARD_TYPE = static_cast<int8_t>(guard);
        r.base.BOSS_MISSILE_KX = kBox;
        r.base.BOSS_MISSILE_KY = kBox;
        records_.push_back(r);
    }

    // A missile of the owner just in front of the local player's chest.
    EnemyMissile& Make(int kind, int facing = 2, int power = 500) {
        auto m = std::make_unique<EnemyMissile>();
        m->Reset();
        m->kind = kind;
        m->facing = facing;
        m->power = power;
        m->ownerSlot = 0;
        m->SetPosition(400, 620);
        m->SetLifetime(10000);
        // The vector holds pointers, so references returned earlier stay valid when it grows.
        // Several tests hold two or three missiles at once.
        missiles_.push_back(std::move(m));
        return *missiles_.back();
    }

    // Undoes what a hit leaves on the player, so that one test can run many cases. Facing, running
    // traps and the knocked-out flag are not reset; tests that depend on them set or clear them
    // themselves.
    void Fresh() {
        User& me = Row(0);
        me.hp = 1000;
        me.x = 400;
        me.hitReaction = 0;
        me.guarding = me.jumping = me.running = 0;
        me.moveSpeed = 0;
        game_.hitLock = 0;
        game_.comboSteps = 0;
        ForgetBeingHits();
    }

    // A spent missile is not removed on the spot: its lifetime is set to 1. Make starts with
    // 10000, so the two cannot be confused.
    static bool Ended(const EnemyMissile& m) { return m.GetLifetime() == 1; }

    Enemy* owner_ = nullptr;
    std::vector<EnemyMissileRecord> records_;
    EnemyMissileTable table_;
    std::vector<std::unique_ptr<EnemyMissile>> missiles_;
};

// The record's guard type decides both whether guarding helps and whether the missile ends on
// contact. Type 1 ends whether or not it was guarded, type 2 flies on, and type 5 does not touch
// the player at all. A guard counts only when the player faces the missile.
TEST_F(MissileHitTest, GuardMatrix) {
    enum Outcome { kDamage, kGuard, kNothing };
    // the missile flies left (facing 2); a player facing right (1) faces it
    const struct {
        int kind, guarding, facing;
        Outcome outcome;
        bool ended;
    } cases[] = {
        {5, 0, 1, kDamage, false}, {5, 1, 1, kDamage, false},  // type 0 cannot be guarded
        {6, 1, 1, kGuard, true},   {6, 1, 2, kDamage, true},   {6, 0, 1, kDamage, true},
        {7, 1, 1, kGuard, false},  {7, 0, 1, kDamage, false},  {7, 1, 2, kDamage, false},
        {8, 1, 1, kNothing, false}, {8, 0, 1, kNothing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " guarding " << c.guarding << " facing " << c.facing);
        Fresh();
        User& me = Row(0);
        me.guarding = static_cast<uint8_t>(c.guarding);
        me.facing = static_cast<uint8_t>(c.facing);
        EnemyMissile& m = Make(c.kind);
        m.HitLocalPlayer(kBox, kBox);
        EXPECT_EQ(Ended(m), c.ended);
        switch (c.outcome) {
        case kDamage:
            ASSERT_EQ(BeingHits().size(), 1u);
            // The HP lost must equal the number recorded for display. With power 500 and defence
            // 100 it lies between 503 and 536, as worked out in
            // DamageFollowsTheOwnersLevelThenSpreads.
            EXPECT_EQ(1000 - me.hp, BeingHits()[0].damage);
            EXPECT_GE(BeingHits()[0].damage, 503);
            EXPECT_LE(BeingHits()[0].damage, 536);
            EXPECT_EQ(BeingHits()[0].kind, 1);
            // The missile flies left, so it came from the right. Even a player who had his back to
            // it ends up facing right.
            EXPECT_EQ(me.facing, 1) << "turned toward the missile";
            EXPECT_EQ(game_.hitLock, 1);
            break;
        case kGuard:
            // A guard does not stop everything: 100 of the 1000 HP are still lost, and the player
            // slides 15 back, from 400 to 385. No entry is added to the recorded hits, but the
            // lock is set as for a full hit.
            EXPECT_EQ(me.hp, 900);
            EXPECT_EQ(me.x, 385) << "pushed back";
            EXPECT_EQ(me.moveSpeed, 15);
            EXPECT_TRUE(BeingHits().empty());
            EXPECT_EQ(game_.hitLock, 1);
            break;
        case kNothing:
            EXPECT_EQ(me.hp, 1000);
            EXPECT_EQ(game_.hitLock, 0);
            break;
        }
    }
}

TEST_F(MissileHitTest, AJumpingGuardIsNotPushedAndALyingPlayerIsNotHit) {
    Fresh();
    User& me = Row(0);
    me.guarding = me.jumping = 1;
    me.facing = 1;
    Make(7).HitLocalPlayer(kBox, kBox);
    EXPECT_EQ(me.x, 400);
    // The guard itself still works in the air and costs the same 100 HP; only the push is left
    // out.
    EXPECT_EQ(me.hp, 900);
    const struct {
        int reaction;
        bool hit;
    } reactions[] = {{0, true}, {2, true}, {3, false}, {4, false}, {6, true}, {9, false}};
    // Reactions 3, 4 and 9 protect the player completely, while 2 and 6 leave him open to the next
    // hit.
    for (const auto& r : reactions) {
        Fresh();
        me.hitReaction = static_cast<int8_t>(r.reaction);
        Make(5).HitLocalPlayer(kBox, kBox);
        EXPECT_EQ(me.hp < 1000, r.hit) << r.reaction;
    }
    Fresh();
    game_.hitLock = 1;
    Make(5).HitLocalPlayer(kBox, kBox);
    EXPECT_EQ(me.hp, 1000) << "no hit while the last one's lock holds";
}

TEST_F(MissileHitTest, AHitInTheAirOrAfterLongStunKnocksDown) {
    Fresh();
    // 16 combo steps are enough to turn the plain hit of kind 1 into the knock-down of kind 2. The
    // counter then starts again from 0, so the next hit is a plain one.
    game_.comboSteps = 16;
    Make(5).HitLocalPlayer(kBox, kBox);
    ASSERT_EQ(BeingHits().size(), 1u);
    EXPECT_EQ(BeingHits()[0].kind, 2);
    EXPECT_EQ(game_.comboSteps, 0);
    Fresh();
    Row(0).running = 1;
    Make(5).HitLocalPlayer(kBox, kBox);
    Row(0).running = 0;
    ASSERT_EQ(BeingHits().size(), 1u);
    EXPECT_EQ(BeingHits()[0].kind, 2);
}

TEST_F(MissileHitTest, Kind24DoesOneDamageAndStopsOnItsThirdFrame) {
    Fresh();
    // The power of 90000 shows that this kind ignores the damage formula, as only 1 HP is lost.
    EnemyMissile& m = Make(24, 2, 90000);
    m.vx = -5;
    m.HitLocalPlayer(kBox, kBox);
    EXPECT_EQ(Row(0).hp, 999);
    EXPECT_EQ(m.ani.GetFrame(), 3);
    EXPECT_FLOAT_EQ(m.vx, 0);
    EXPECT_TRUE(Ended(m));
}

// Draws the same two random numbers as ComputeDamage to predict its exact result. The order
// matters: the floor's draw comes first, even when the floor is not used.
TEST_F(MissileHitTest, DamageFollowsTheOwnersLevelThenSpreads) {
    // power 500, defence 100, LEVEL 10: 65 / 50 x 400 = 520, then 503 plus up to 33
    GameSrand(99);
    GameRand();  // the floor's draw (20..29, below 520)
    // Integer division gives 0 to 33. The spread follows from the damage: 520 / 30 = 17, so the
    // result lies around 520, from 520 - 17 = 503 up to 503 + 33 = 536.
    const int spread = 34 * GameRand() / 32768;
    GameSrand(99);
    EXPECT_EQ(Make(5).ComputeDamage(100), 503 + spread);
    // a defence above the power: the floor 2 x LEVEL + 0..9 holds
    const int low = Make(5, 2, 50).ComputeDamage(100);
    // At the floor of 20 to 29 the integer division by 30 gives 0, so hardly any spread is left.
    EXPECT_GE(low, 20 - 20 / 30);
    EXPECT_LE(low, 29 + 1);
    // Without an owner there is no level to work with, so the damage is 0 even for power 500
    // against no defence.
    EnemyMissile& orphan = Make(5);
    orphan.ownerSlot = -1;
    EXPECT_EQ(orphan.ComputeDamage(0), 0);
}

TEST_F(MissileHitTest, KnockOutOffersRevivalWithAPotionElseAsksToGetUp) {
    int getUps = 0;
    // The replacement function must not capture anything, so it reaches the counter through a
    // static pointer.
    static int* getUpsSeen;
    getUpsSeen = &getUps;
    // Any kind other than 0 adds 100, so a wrong argument shows up in the counts below.
    SeamOverride fakeSendGetUp(g_FightSeams.SendGetUp, [](int kind) { *getUpsSeen += kind == 0 ? 1 : 100; });
    Join(1, 100, 639);  // a player of the zone hears the HP
    User& me = Row(0);
    me.hp = 0;
    me.inventory[0][0].SetIndexUnchecked(193);  // a life water
    KnockOutLocalPlayer();
    // Only the HP message to user 1 is picked out, because the knock-out may send other messages
    // as well. The nine bytes are two for the target, one for the kind, two for the sender and
    // four for the HP.
    std::vector<std::vector<uint8_t>> hp;
    for (const SentPeerMessage& m : sent_.PeerMessages())
        if (m.opcode == 19 && m.userIndex == 1) hp.push_back(m.body);
    // target 1, kind 0, sender 0, HP 0
    EXPECT_EQ(hp, (std::vector<std::vector<uint8_t>>{{1, 0, 0, 0, 0, 0, 0, 0, 0}}));
    EXPECT_TRUE(IsMenuOpen(59));
    EXPECT_EQ(game_.knockedOut, 1);
    EXPECT_EQ(me.actionState, kActHurt);
    EXPECT_EQ(me.motion, 16);
    EXPECT_EQ(me.hitReaction, kReactKnockBack);
    EXPECT_EQ(g_FreeCameraX, me.x);
    // While the revival menu is offered nothing is asked of the server.
    EXPECT_EQ(getUps, 0);
    CloseAllMenus();
    me.inventory[0][0].SetIndexUnchecked(-1);
    KnockOutLocalPlayer();  // offline too: the front door drops it
    EXPECT_FALSE(IsMenuOpen(59));
    EXPECT_EQ(getUps, 1);
    SetGameServerLoggedIn(true);
    KnockOutLocalPlayer();
    EXPECT_EQ(getUps, 2);
}

TEST_F(MissileHitTest, FrameDamageMissilesKnockOutAtZeroHp) {
    Fresh();
    // The damage is larger than the 10 HP left, and HP stops at 0 instead of going negative.
    Row(0).hp = 10;
    EnemyMissile& m = Make(52);
    m.HitLocalPlayer(kBox, kBox);
    EXPECT_EQ(Row(0).hp, 0);
    EXPECT_EQ(game_.knockedOut, 1);
    EXPECT_EQ(game_.hitLock, 0) << "these leave the lock alone";
}

TEST_F(MissileHitTest, SomeKindsStartTrapsOnlyOnAFreePlayer) {
    Fresh();
    Make(121).HitLocalPlayer(kBox, kBox);
    EXPECT_EQ(GetBoobyTrapManager().GetTrapTypeOn(0), kTrapIceNeedle);
    GetBoobyTrapManager().Clear();
    Fresh();
    EnemyMissile& snare = Make(112);
    // Kind 112 does no harm in its early frames, frame 5 among them, so the missile is moved on
    // before the hit test.
    snare.ani.SetFrame(6);
    snare.HitLocalPlayer(kBox, kBox);
    EXPECT_EQ(GetBoobyTrapManager().GetTrapTypeOn(0), kTrapConfusion);
    Fresh();
    Make(121).HitLocalPlayer(kBox, kBox);
    // Fresh does not clear traps, so the confusion trap still holds and the second missile adds
    // none. The count would be 2 otherwise.
    EXPECT_EQ(GetBoobyTrapManager().Count(), 1u) << "a trap already holds";
}

TEST_F(MissileHitTest, Kind116LeavesAtMost500HpOrKnocksOut) {
    Fresh();
    Row(0).hp = 800;
    EnemyMissile& m = Make(116);
    // The second argument switches the effect: with false the missile leaves the player alone.
    ApplyMissilePlayerEffect(m, false);
    EXPECT_EQ(Row(0).hp, 800);
    ApplyMissilePlayerEffect(m, true);
    // HP above 500 is cut down to 500, here from 800, and the hit counts as a knock-down. From 400
    // the same effect takes everything and knocks the player out.
    EXPECT_EQ(Row(0).hp, 500);
    ASSERT_EQ(BeingHits().size(), 1u);
    EXPECT_EQ(BeingHits()[0].kind, 2);
    Row(0).hp = 400;
    ApplyMissilePlayerEffect(m, true);
    EXPECT_EQ(Row(0).hp, 0);
    EXPECT_EQ(game_.knockedOut, 1);
}

// ---- breakable missiles

// The list's per-enemy hit test (no step of the game runs it): only a
// missile spawned to hit enemies touches them, and then as a hit of the local
// player's that pushes the enemy back without turning it.
TEST_F(MissileHitTest, OnlyAMissileMadeToHitEnemiesHurtsTheEnemyUnderIt) {
    constexpr int kVictim = kOwner + 1;
    AddEnemy(kVictim, [](EnemyRecord&, EnemyBase& b) {
        b.HP = 5000;
        b.BOSS_KX = 20;
        b.BOSS_KY = 64;
    });
    // HitTestAll walks the manager's list, so these missiles must be added there; ones from Make
    // would not be seen.
    EnemyMissileManager& list = GetEnemyMissileManager();
    list.Clear();
    Enemy& e = Standing(1, kVictim, 800);
    e.facing = kFacingRight;
    auto missile = [&](uint8_t hitsEnemies, int x) {
        auto m = std::make_unique<EnemyMissile>();
        m->Reset();
        m->kind = 5;
        m->hitsEnemies = hitsEnemies;
        m->SetPosition(static_cast<float>(x), kFeetY - 30);
        m->SetLifetime(10000);
        list.Add(std::move(m));
    };
    missile(0, 800);    // over the enemy, not made to hit enemies
    missile(1, 900);    // made to hit them, out of reach (800 + 20 < 900 - 30)
    // The argument is the slot of the enemy to test. Neither missile may hurt it, one for lack of
    // the flag and the other for lack of reach.
    list.HitTestAll(1);
    EXPECT_EQ(e.hp, 5000);
    missile(1, 820);    // in reach
    // The boxes now overlap: the missile's left edge is 820 - 30 = 790, inside the enemy's right
    // edge at 820.
    list.HitTestAll(1);
    EXPECT_LT(e.hp, 5000);
    EXPECT_EQ(e.moveState, kMovePushedBack);
    EXPECT_EQ(e.facing, kFacingRight);
    EXPECT_EQ(e.showGauge, 1);
    // the damage number rises over the enemy
    int numbers = 0;
    // The damage number is an object in the same list as the missiles, so it is told apart by its
    // kind. Exactly one means that the earlier misses made none.
    for (const auto& o : list.Objects())
        if (o->GetKind() == kMissileEnemyNumber) ++numbers;
    EXPECT_EQ(numbers, 1);
    // an invincible enemy takes nothing
    const int hp = e.hp;
    e.invincible = 1;
    list.HitTestAll(1);
    EXPECT_EQ(e.hp, hp);
    list.Clear();
}

// The owner's actionChoice is added to the base HP of some kinds: 30000 + 7 for kind 53. Kind 115
// has a fixed 150000, and a kind that cannot be broken gets 0.
TEST_F(MissileHitTest, BreakableHpScalesWithThePartyAndSerialsCountUp) {
    owner_->actionChoice = 7;
    owner_->actionFlag = 4;
    g_PartyList.Clear();
    g_PartyList.AddUser("a", "a", 0);
    const struct {
        int kind, hp;
    } single[] = {{53, 30007}, {75, 65007}, {115, 150000}, {123, 110007}, {5, 0}};
    for (const auto& c : single) {
        EnemyMissile& m = Make(c.kind);
        m.InitBreakableHp();
        EXPECT_EQ(m.hp, c.hp) << c.kind;
        EXPECT_EQ(m.maxHp, c.hp) << c.kind;
    }
    g_PartyList.AddUser("b", "b", 1);
    g_PartyList.AddUser("c", "c", 2);
    EnemyMissile& big = Make(53);
    big.InitBreakableHp();
    // The party size multiplies the whole sum, including the owner's 7: 30007 x 3 = 90021.
    EXPECT_EQ(big.hp, 30007 * 3);
    EnemyMissile &a = Make(53), &b = Make(123), &c = Make(115);
    for (EnemyMissile* m : {&a, &b, &c}) m->AssignSerial();
    // The owner's actionFlag holds the next serial: 4 goes to the first missile, 5 to the second,
    // and 6 is left. Kind 115 takes no serial and does not move the counter.
    EXPECT_EQ(a.serial, 4);
    EXPECT_EQ(b.serial, 5);
    EXPECT_EQ(c.serial, 0);
    EXPECT_EQ(owner_->actionFlag, 6);
}

// Clients keep a missile's HP in step by sending each hit to party members in the same zone. Three
// players join, and only one of them meets both conditions.
TEST_F(MissileHitTest, TheLocalAttackBreaksAWalkerAndTellsThePartyInTheZone) {
    Join(1, 100, 639, true);
    Join(2, 100, 639, true);
    Row(2).zone = kFieldZone;  // a party member elsewhere
    Join(3, 100, 639);         // in the zone, not in the party
    g_PartyList.AddUser("me", "me", 0);
    ArmLocalAttack(1);
    User& me = Row(0);
    me.attackPower = 5000;
    EnemyMissile& m = Make(53);
    m.hp = m.maxHp = 8000;
    m.serial = 4;
    m.HitByLocalAttack(kBox, kBox);
    EXPECT_EQ(m.hp, 8000) << "state 0 is not breakable yet";
    m.state = 1;
    m.HitByLocalAttack(kBox, kBox);
    EXPECT_EQ(m.hp, 3000);
    const auto sent = sent_.PeerMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].userIndex, 1);
    EXPECT_EQ(sent[0].opcode, kPeerEnemyState);
    // Little-endian fields: target 1, sub-kind 1, serial 4, kind 53, sender 0, then the change of
    // -5000 and the HP left, 3000. The receiver needs serial and kind to find its own copy of the
    // missile.
    const std::vector<uint8_t> body = {1, 0, 1, 4, 0, 0, 0, 53, 0, 0, 0, 0, 0,
                                       0x78, 0xEC, 0xFF, 0xFF, 0xB8, 0x0B, 0, 0};
    EXPECT_EQ(sent[0].body, body);
    m.HitByLocalAttack(kBox, kBox);
    // The second hit of 5000 is more than the 3000 left, so HP stops at 0 and the missile goes to
    // state 2 at frame 27.
    EXPECT_EQ(m.hp, 0);
    EXPECT_EQ(m.state, 2);
    EXPECT_EQ(m.ani.GetFrame(), 27);
    me.actionId = 13;
    EnemyMissile& n = Make(53);
    n.state = 1;
    n.hp = 100;
    n.HitByLocalAttack(kBox, kBox);
    EXPECT_EQ(n.hp, 100) << "not with the special";
}

// The far shot is spawned first, so code that removed the first shot instead of the one that hit
// would leave the wrong record behind.
TEST_F(MissileHitTest, OnlyTheProjectileThatHitIsUsedUp) {
    ProjectileManager& shots = GetProjectileManager();
    shots.Clear();
    ASSERT_TRUE(shots.Spawn(5, 1, 2000, 620, 1, 700, 0));  // far away, spawned first
    ASSERT_TRUE(shots.Spawn(5, 1, 400, 620, 1, 700, 0));   // on the walker
    EnemyMissile& m = Make(53);
    m.state = 1;
    m.hp = 5000;
    m.HitByProjectiles(kBox, kBox);
    // Only the near shot's 700 comes off: 5000 - 700 = 4300.
    EXPECT_EQ(m.hp, 4300);
    ASSERT_EQ(shots.Count(), 1);
    EXPECT_EQ(shots.Records().front().x, 2000);
    shots.Clear();
}

// The result is the lower of two values: our HP with the change applied, and the HP the sender
// reports. 30000 - 1000 against 20000 gives 20000; then 20000 - 1000 against 25000 gives 19000.
// Copies that missed a hit catch up this way.
TEST_F(MissileHitTest, APeersLowerHpWinsAndAnEmptiedMissileBreaks) {
    EnemyMissile& m = Make(53);
    m.state = 1;
    m.serial = 9;
    m.hp = 30000;
    ApplyMissileHpChange(m, 9, 53, 1, -1000, 20000);
    EXPECT_EQ(m.hp, 20000);
    ApplyMissileHpChange(m, 9, 53, 1, -1000, 25000);
    EXPECT_EQ(m.hp, 19000);
    ApplyMissileHpChange(m, 8, 53, 1, -1000, 1);  // another serial
    ApplyMissileHpChange(m, 9, 75, 1, -1000, 1);  // another kind
    // Sender 0 is the local player, whose own hit has been applied already and must not count
    // twice.
    ApplyMissileHpChange(m, 9, 53, 0, -1000, 1);  // ourselves
    EXPECT_EQ(m.hp, 19000);
    ApplyMissileHpChange(m, 9, 53, 1, -19000, 0);
    EXPECT_EQ(m.hp, 0);
    EXPECT_EQ(m.ani.GetFrame(), 27);
    EnemyMissile& snare = Make(115);
    snare.hp = 100;
    // Kind 115 carries no serial, so 0 matches here. Instead of changing frame like kind 53, it is
    // ended by its lifetime.
    ApplyMissileHpChange(snare, 0, 115, 1, -200, -100);
    EXPECT_TRUE(Ended(snare)) << "a snare broken by a peer ends at once";
}

TEST_F(MissileHitTest, PeerMessagesChangeMissileHpAndDropFallingMissiles) {
    auto owned = std::make_unique<EnemyMissile>();
    owned->Reset();
    owned->kind = 123;
    owned->serial = 2;
    owned->hp = 50000;
    // Ownership moves to the manager on the next line, so the raw pointer is taken first and is
    // good only while the list keeps the missile.
    EnemyMissile* m = owned.get();
    GetEnemyMissileManager().Add(std::move(owned));
    // 29 sub-kind 1: serial, kind, sender, delta, hp (the target index already taken)
    const std::vector<uint8_t> hp = {1, 2, 0, 0, 0, 123, 0, 0, 0, 1, 0, 0x0C, 0xFE, 0xFF, 0xFF, 0x5C, 0xC1, 0, 0};
    EXPECT_TRUE(ReceiveEnemyPeerMessage(kPeerEnemyHp, hp.data(), hp.size()));
    // The message carries a change of -500 and an HP of 49500. Both agree with 50000 - 500, so
    // neither side has to give way.
    EXPECT_EQ(m->hp, 49500) << "applied at once";
    EXPECT_FALSE(ReceiveEnemyPeerMessage(kPeerEnemyHp, hp.data(), 10));  // cut short
    // 52: x, y; the leader's missile of kind 24 facing right, owned by no enemy
    const std::vector<uint8_t> falling = {0x2C, 0x01, 0x20, 0x00};
    EXPECT_TRUE(ReceiveEnemyPeerMessage(kPeerEnemyFallingMissile, falling.data(), falling.size()));
    // The falling missile is added at the end of the list. Its body holds two 16-bit numbers, x
    // 300 and y 32.
    const auto& dropped = static_cast<const EnemyMissile&>(*GetEnemyMissileManager().Objects().back());
    ASSERT_EQ(dropped.kind, 24);
    EXPECT_EQ(dropped.ownerSlot, -1);
    EXPECT_EQ(dropped.facing, 1);
}

// Joins the parts tested above: spawning through the manager sets up HP and serial, and one step
// runs the hit tests without a direct call.
TEST_F(MissileHitTest, TheMissileStepRunsTheHitTestsAndSpawnsPrepareBreakables) {
    Fresh();
    owner_->actionFlag = 3;
    EnemyMissileManager& list = GetEnemyMissileManager();
    ASSERT_EQ(list.SpawnEnemyMissile(400, 620, 2, 5, 500, 0, 0, 0), 0);
    ASSERT_EQ(list.SpawnEnemyMissile(900, 300, 2, 53, 500, 0, 0, 0), 0);
    const auto& walker = static_cast<const EnemyMissile&>(*list.Objects().back());
    // Nobody else is in the party, so the HP is the base plus the owner's choice with no factor.
    // The serial is the 3 that stood in actionFlag.
    EXPECT_EQ(walker.hp, 30000 + owner_->actionChoice);
    EXPECT_EQ(walker.serial, 3);
    StepEnemyMissiles();
    EXPECT_LT(Row(0).hp, 1000);
    // Only the missile at the player's chest hits. The walker is far away at 900, 300 and still in
    // state 0, where it does no harm.
    EXPECT_EQ(BeingHits().size(), 1u);
}

// Whether a missile can hurt depends on its kind together with its animation frame or state. Kind
// 62, for example, is harmless at frame 9, harmful at 10 and harmless again at 51. Several of
// these kinds have no record in the fixture's table, so the answer must not depend on one.
TEST_F(MissileHitTest, HarmlessStatesOfTheKinds) {
    const struct {
        int kind, frame, state;
        bool harms;
    } cases[] = {{40, 3, 0, true}, {40, 4, 0, false}, {53, 0, 0, false}, {62, 9, 0, false}, {62, 10, 0, true},
                 {62, 51, 0, false}, {76, 0, 0, true}, {76, 1, 0, false}, {84, 0, 0, false}, {84, 0, 1, true},
                 {87, 0, 1, false}, {112, 5, 0, false}, {112, 9, 0, true}, {58, 0, 0, false}, {58, 1, 0, true},
                 {5, 0, 0, true}};
    for (const auto& c : cases) {
        EnemyMissile& m = Make(c.kind);
        m.ani.SetFrame(c.frame);
        m.state = c.state;
        EXPECT_EQ(m.CanHitLocalPlayer(), c.harms) << c.kind << " frame " << c.frame << " state " << c.state;
    }
}

}  // namespace
