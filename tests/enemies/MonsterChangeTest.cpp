/*
 * Checks players changed into monsters: which items may start a change, the body and HP it gives,
 * the gauge, the action keys and the damage of the attacks. A change starts with SetId on a row;
 * the lent tables then supply the monster's body, HP and powers, and TransformedMoves and
 * UpdateTransformedFighter turn keys into attacks and play them. The last group checks a rider's
 * after effects against enemies. Rows, seams and lent tables are shared by the whole program, so
 * the fixtures put them back after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EnemyFixture.h"
#include "enemies/EnemyHits.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/MissileManager.h"
#include "enemies/MonsterChange.h"
#include "fight/UserUpdate.h"
#include "fight/AfterEffects.h"
#include "enemies/MonsterChangeTable.h"
#include "enemies/PlayerSeamsInstall.h"
#include "enemies/TransformedMoves.h"
#include "core/Game.h"
#include "core/InputLatches.h"
#include "fight/FightSeams.h"
#include "world/WorldSeams.h"
#include "writers/SpriteWriter.h"
#include "fight/ActionStates.h"
#include "fight/EffectMessages.h"
#include "player/PlayerSeams.h"
#include "writers/game/EnemyTableWriter.h"
#include "writers/game/ItemTableWriter.h"
#include "items/ItemTables.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "ui/UiResources.h"
#include "support/SendRecorder.h"
#include "player/MonsterChangeState.h"
#include "support/SeamOverride.h"
#include "support/SentPeerEffects.h"

namespace {

// Monster 42 has neither an enemy nor a change record. Of the items, 1702 carries a buff with
// another effect and 1703 one that names monster 42, so the two are refused for different reasons.
constexpr int kKingMonster = 40, kSmallMonster = 41, kRangeMonster = 58, kNoRecordMonster = 42;
constexpr int kKingItem = 1700, kSmallItem = 1701, kNoEffectItem = 1702, kNoEnemyItem = 1703;

// Lends the game its own change, item and buff tables, filled through their text parsers, so the
// checks run on records in the form the game reads. Row 0 is the local player.
class MonsterChange : public EnemyTest {
protected:
    SeamOverrides seams;
    void SetUp() override {
        EnemyTest::SetUp();
        AddEnemy(kKingMonster, [](EnemyRecord&, EnemyBase& b) { b.KING = true; });
        AddEnemy(kSmallMonster, [](EnemyRecord&, EnemyBase& b) { b.ENABLE_RANGE_ATTACK2 = true; });
        AddEnemy(kRangeMonster);
        AddChange(kKingMonster, 30000);
        AddChange(kSmallMonster, 30000, {40, 60, 90});
        // 299 lies just below the 300 HP from which the gauge needs hits at all, so this monster's
        // gauge is full at once.
        AddChange(kRangeMonster, 299);
        LendMonsterChangeTable(&changes_);
        // the place lists ask the enemy table which changed users are kings
        seams.Put(g_WorldSeams.MonsterChangeIsKing, [](int id) { return MonsterChangeIsKing(id); });

        // items 1700.. carry buffs 900.. whose effect 10 names the monster
        std::vector<ItemInfo> items(4);
        std::vector<BuffInfo> buffs(4);
        const int monsters[] = {kKingMonster, kSmallMonster, -1, kNoRecordMonster};
        for (int i = 0; i < 4; ++i) {
            items[i].Base().index = kKingItem + i;
            items[i].Base().buffIndex = 900 + i;
            items[i].Base().sellCount = 1;
            buffs[i].index = 900 + i;
            if (monsters[i] >= 0) buffs[i].AddEffect(kMonsterChangeBuffEffect, monsters[i]);
            else buffs[i].AddEffect(3, 5);
        }
        std::string text;
        ASSERT_TRUE(FormatItemInfoText(items, text));
        items_.ReadText(text);
        ASSERT_TRUE(FormatBuffInfoText(buffs, text));
        buffs_.ReadText(text);
        LendItemTable(&items_);
        LendBuffTable(&buffs_);
    }
    void TearDown() override {
        // The rows outlive the test, and a row left changed would count toward the limit on
        // changed players in the next one.
        for (int i = 0; i < 8; ++i) Row(i).monsterChange.SetId(-1);
        LendItemTable(nullptr);
        LendBuffTable(nullptr);
        // The tables are members of the fixture, so the pointers must be taken back before they
        // are destroyed.
        LendMonsterChangeTable(nullptr);
        EnemyTest::TearDown();
    }
    struct Powers {
        int first, second, third;
    };
    // Writes one record as text and parses it into changes_. The table keeps the first of two
    // equal indexes, so a second call for the same id changes nothing; a test that needs other
    // values has to lend a table of its own.
    void AddChange(int id, int hp, Powers powers = {0, 0, 0}) {
        MonsterChangeRecord r;
        r.base.INDEX = id;
        r.base.HP = hp;
        r.base.POWER1 = powers.first;
        r.base.POWER2 = powers.second;
        r.base.POWER3 = powers.third;
        r.base.WALKSPEED = 3;
        r.base.DASHSPEED = 6;
        std::string text;
        ASSERT_TRUE(MonsterChangeTableText({r}, text));
        changes_.ParseText(text);
    }
    // Row `row` joins the local place changed into `id`.
    void Changed(int row, int id) {
        Join(row, 300, 639);
        Row(row).monsterChange.SetId(id);
    }
    // Counts the hits from an empty gauge until it is full. 0 means full without a hit, and 100 is
    // the limit that ends the loop when the gauge never fills.
    static int AddsUntilFull(int id) {
        MonsterChangeState s;
        s.SetId(id);
        int adds = 0;
        while (!IsMonsterChangeGaugeFull(id, s.GetGauge()) && adds < 100) {
            s.AddGauge();
            ++adds;
        }
        return adds;
    }

    MonsterChangeTable changes_;
    ItemInfoTable items_;
    BuffInfoTable buffs_;
};

TEST_F(MonsterChange, ItemIndexes) {
    struct Case {
        int item;
        bool yes;
    };
    // The pairs 1699 and 1700, 1724 and 1725, 20178 and 20179, 20182 and 20183 stand on both sides
    // of a range's end, so a bound that is off by one fails here.
    for (const Case c : {Case{1699, false}, Case{1700, true}, Case{1724, true}, Case{1725, false}, Case{5115, true},
                         Case{20006, true}, Case{20027, true}, Case{20178, false}, Case{20179, true},
                         Case{20182, true}, Case{20183, false}})
        EXPECT_EQ(IsMonsterChangeItem(c.item), c.yes) << c.item;
}

TEST_F(MonsterChange, Zone324CountsOnlyWhenTheTableHoldsIt) {
    EXPECT_FALSE(IsSpecialZone324(kBossZone));
    AddZone(kBossZone, [](ZoneRecord&, ZoneBase&) {});
    EXPECT_TRUE(IsSpecialZone324(kBossZone));
    EXPECT_FALSE(IsSpecialZone324(kZone));
    // item use is refused in no zone, the special one included
    for (int zone : {int{kBossZone}, int{kZone}, -1}) EXPECT_TRUE(IsItemUseAllowedHere(zone)) << zone;
}

TEST_F(MonsterChange, GaugeThresholds) {
    // At the same 30000 HP a king needs a quarter of the gauge, 3 against 12, and so 6 hits
    // against 20. Without a change record even a gauge of 100 does not count as full.
    EXPECT_NEAR(MonsterChangeGaugeThreshold(30000, false), 12.0000005, 1e-6);
    EXPECT_NEAR(MonsterChangeGaugeThreshold(30000, true), 3.0000001, 1e-6);
    EXPECT_EQ(AddsUntilFull(kSmallMonster), 20);
    EXPECT_EQ(AddsUntilFull(kKingMonster), 6);
    EXPECT_EQ(AddsUntilFull(kRangeMonster), 0);  // HP below 300: full at once
    EXPECT_FALSE(IsMonsterChangeGaugeFull(kNoRecordMonster, 100.0f));
    EXPECT_FALSE(IsMonsterChangeGaugeFull(-1, 100.0f));
}

// Where a single-precision q x 0.01 would round the threshold down, one hit early.
TEST_F(MonsterChange, GaugeThresholdsRoundFromTheDoubleProduct) {
    struct Case {
        int hp;
        bool king;
        int adds;
    };
    for (const Case c : {Case{9000, false, 7}, Case{12000, false, 9}, Case{36000, true, 7}, Case{48000, true, 9},
                         Case{36000, false, 24}, Case{48000, false, 32}}) {
        const int id = c.king ? kKingMonster : kSmallMonster;
        MonsterChangeRecord r;
        r.base.INDEX = id;
        r.base.HP = c.hp;
        std::string text;
        ASSERT_TRUE(MonsterChangeTableText({r}, text));
        // changes_ already holds both ids and would ignore a second record for them, so each case
        // lends a table of its own. It must be handed back before the loop body ends and destroys
        // it.
        MonsterChangeTable table;
        table.ParseText(text);
        LendMonsterChangeTable(&table);
        EXPECT_EQ(AddsUntilFull(id), c.adds) << c.hp << " " << c.king;
        LendMonsterChangeTable(&changes_);
    }
}

TEST_F(MonsterChange, OneKingAndTwoOthersPerPlace) {
    EXPECT_TRUE(CanUseMonsterChangeItem(kKingItem));
    EXPECT_TRUE(CanUseMonsterChangeItem(kSmallItem));
    // Kings and other monsters are counted apart. One changed king closes the king's item only;
    // the other item stays open after the first small monster and closes with the second.
    Changed(1, kKingMonster);
    EXPECT_FALSE(CanUseMonsterChangeItem(kKingItem));
    EXPECT_TRUE(CanUseMonsterChangeItem(kSmallItem));
    Changed(2, kSmallMonster);
    EXPECT_TRUE(CanUseMonsterChangeItem(kSmallItem));
    Changed(3, kRangeMonster);
    EXPECT_FALSE(CanUseMonsterChangeItem(kSmallItem));
}

TEST_F(MonsterChange, ItemsWithoutAMonsterAreRefused) {
    EXPECT_FALSE(CanUseMonsterChangeItem(kNoEffectItem));
    EXPECT_FALSE(CanUseMonsterChangeItem(kNoEnemyItem));
    EXPECT_FALSE(CanUseMonsterChangeItem(1704));  // no definition
    EXPECT_FALSE(CanUseMonsterChangeItem(1));     // no monster-change item
}

TEST_F(MonsterChange, ApplyGivesTheMonstersBodyAndUncappedHp) {
    // 0x10033 keeps 0x33 = 51 as the body width once the upper bits are dropped.
    enemies_.Get(kSmallMonster)->base.BOSS_KX = 0x10033;  // only the low 16 bits count
    enemies_.Get(kSmallMonster)->base.BOSS_KY = 90;
    User& me = Row(0);
    me.monsterChange.SetId(kSmallMonster);
    me.monsterChange.AddGauge();
    me.actionState = kActRunLeft;
    me.visible = 0;
    ApplyMonsterChangeToUser(0);
    EXPECT_EQ(me.bodyWidth, 0x33);
    EXPECT_EQ(me.bodyHeight, 90);
    EXPECT_EQ(me.actionState, kActStand);
    EXPECT_EQ(me.visible, 1);
    // The record's 30000 is taken whole and is not cut to the player's own maximum. The gauge,
    // filled by one hit above, starts again at 0.
    EXPECT_EQ(me.hp, 30000);
    EXPECT_EQ(me.monsterChange.GetGauge(), 0.0f);
}

TEST_F(MonsterChange, ApplyLeavesARowWithoutAnEnemyRecordAlone) {
    User& me = Row(0);
    me.monsterChange.SetId(kNoRecordMonster);
    me.hp = 777;
    ApplyMonsterChangeToUser(0);
    EXPECT_EQ(me.hp, 777);
}

// The gauge measures HP against the record's HP: a record without HP has
// nothing to measure against and draws no gauge (nor divides by its 0).
TEST_F(MonsterChange, AGaugeWithoutRecordHpDrawsWithoutDividing) {
    AddEnemy(43);
    AddChange(43, 0);
    OpenDisplayInMemory(5);
    CreatePage(1, 800, 600);
    FetchPagePointer(1);
    Sprite& bar = *FindInterfaceSheet(".\\Data\\Bar.spr");
    const std::vector<uint16_t> framePixels(10 * 4, MakeColor16(90, 90, 90));
    const std::vector<uint16_t> fillPixels(96 * 3, MakeColor16(0, 250, 10));
    bar.SetFrame(6, 10, 4, framePixels.data());
    bar.SetFrame(7, 96, 3, fillPixels.data());
    // The colours are read back from the stored frames, so the comparison holds even if the sheet
    // keeps pixels in another form than it was given.
    const uint16_t frame = bar.GetFrame(6)->pixels[0], fill = bar.GetFrame(7)->pixels[0];
    struct Case {
        int monster, hp;
        int width;  // of the fill; -1: no gauge at all
    } cases[] = {{43, 50, -1}, {kKingMonster, 15000, 48}, {kKingMonster, 0, 0}, {kKingMonster, -1, -1}};
    User& u = Row(0);
    u.visible = 1;
    u.bodyHeight = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.monster << " " << c.hp);
        ClearPage(1, 0);
        u.monsterChange.SetId(c.monster);
        u.hp = c.hp;
        DrawMonsterChangeRow(0, 400, 300);
        // frame 6 at (x - 76, y - height - 38), frame 7's left part at (x - 48, y - height - 15),
        // whose first column the gauge blit leaves out
        EXPECT_EQ(ReadPixel(324, 202), c.width < 0 ? 0 : frame);
        // With x 400, y 300 and height 60 the frame starts at (324, 202) and the bar at (352,
        // 225). As its first column is left out, 48 pixels are lit from 353 to 400 and 401 is
        // blank.
        EXPECT_EQ(ReadPixel(353, 225), c.width <= 0 ? 0 : fill);
        if (c.width > 0) {
            EXPECT_EQ(ReadPixel(352 + c.width, 225), fill);
            EXPECT_EQ(ReadPixel(353 + c.width, 225), 0);
        }
    }
    bar.Release();
}

// The local changed player's keys.
class TransformedKeys : public MonsterChange {
protected:
    Game game_;
    Game* saved_ = nullptr;
    std::vector<int> skills_;
    SendRecorder sends_;

    void SetUp() override {
        MonsterChange::SetUp();
        saved_ = g_pGame;
        g_pGame = &game_;
        // The cool-down and the memory of held keys live outside the row, so they have to be reset
        // apart from it or the last test's presses would count here.
        TransformedMoves::Reset();
        User& me = Row(0);
        me.ResetAction();
        me.stateEntered = 0;
        me.jumping = me.running = me.falling = me.moveSetFlag = 0;
        me.fishingState = 0;
        clock_.Advance(10000);
        g_AppActive = 1;
        g_Minimized = 0;
        for (uint8_t& held : g_KeyHeld) held = 0;
    }
    void TearDown() override {
        for (uint8_t& held : g_KeyHeld) held = 0;
        Row(0).bodyAni.Clear();  // a test loads a body of its own into the shared row
        // game_ is a member of the fixture, so the global must stop pointing at it before it is
        // destroyed.
        g_pGame = saved_;
        MonsterChange::TearDown();
    }
    // One call with the action keys held as given; the attack it started, -1 none.
    int Keys(bool k1, bool k2 = false, bool k3 = false) {
        for (uint8_t& held : g_KeyHeld) held = 0;
        g_KeyHeld[game_.keys[kKeyZ]] = k1;
        g_KeyHeld[game_.keys[kKeyX]] = k2;
        g_KeyHeld[game_.keys[kKeyC]] = k3;
        // The row stands again before every call, so an attack begun earlier cannot block this
        // one. Between two calls only the clock, the cool-down and the remembered key state make a
        // difference.
        User& me = Row(0);
        me.actionState = kActStand;
        me.stateEntered = 0;
        me.actionId = 255;
        TransformedMoves::HandleInput();
        return me.actionState == kActAction ? me.actionId : -1;
    }
    void Become(int id) { Row(0).monsterChange.SetId(id); }
};

TEST_F(TransformedKeys, ANonKingWaitsFifteenHundredMsAndNeedsAFreshPress) {
    Become(kSmallMonster);
    EXPECT_EQ(Keys(false), -1);  // the first call starts the cool-down
    clock_.Advance(1499);
    EXPECT_EQ(Keys(true), -1);
    EXPECT_EQ(Keys(false), -1);
    // This completes 1500 ms since the first call. The key was released at 1499, so the press that
    // follows is a new one and starts attack 0.
    clock_.Advance(1);
    EXPECT_EQ(Keys(true), 0);
    clock_.Advance(1000);
    EXPECT_EQ(Keys(false), -1);
    EXPECT_EQ(Keys(true), -1);  // within the cool-down of the first attack
    // 1500 ms have passed since the attack, but the key has been down since the call before, so it
    // takes a release and a new press to attack again.
    clock_.Advance(500);
    EXPECT_EQ(Keys(true), -1);  // held through the cool-down's end: no edge
    EXPECT_EQ(Keys(false), -1);
    EXPECT_EQ(Keys(true), 0);
}

TEST_F(TransformedKeys, AKingAttacksOnEveryNewPress) {
    Become(kKingMonster);
    // The king's first press attacks without any wait and without a call to start a cool-down; the
    // next call fails only because the key is still held.
    EXPECT_EQ(Keys(true), 0);
    EXPECT_EQ(Keys(true), -1);
    EXPECT_EQ(Keys(false), -1);
    EXPECT_EQ(Keys(true), 0);
}

TEST_F(TransformedKeys, TheRangeKeysFollowTheRecordWithMonster58AsTheException) {
    Become(kKingMonster);  // no range attacks at all
    EXPECT_EQ(Keys(false, true, false), -1);
    EXPECT_EQ(Keys(false, false, true), -1);
    Become(kRangeMonster);  // no ENABLE_RANGE_ATTACK, yet key 2 works
    clock_.Advance(1500);
    // The call without keys counts as a release, so the press after it is a new one; the 1500 ms
    // before it cover the cool-down of a monster that is not a king.
    EXPECT_EQ(Keys(false, false, false), -1);
    EXPECT_EQ(Keys(false, true, false), 1);
    Become(kSmallMonster);  // ENABLE_RANGE_ATTACK2 only
    clock_.Advance(1500);
    EXPECT_EQ(Keys(false, false, false), -1);
    EXPECT_EQ(Keys(false, false, true), 2);
}

TEST_F(TransformedKeys, HurtOrUnchangedPlayersStartNothing) {
    Become(kKingMonster);
    for (uint8_t& held : g_KeyHeld) held = 0;
    g_KeyHeld[game_.keys[kKeyZ]] = 1;
    // Calls HandleInput directly, because Keys would first make the row stand and so wipe out the
    // hurt state under test.
    Row(0).actionState = kActHurt;
    TransformedMoves::HandleInput();
    EXPECT_EQ(Row(0).actionState, kActHurt);
    Become(-1);
    EXPECT_EQ(Keys(true), -1);
}

TEST_F(TransformedKeys, AnAttackPlaysOnceAndTheRowStandsAgain) {
    Become(kKingMonster);
    AniRecord one;
    // An animation of a single frame, used for all 16 slots of the body, so that any attack ends
    // soon. The step limit keeps a body that never finishes from looping forever.
    one.lastFrame = 0;
    one.slots = {AniSlot{0, 0, 0, 0, 0}};
    ASSERT_TRUE(Row(0).bodyAni.LoadFromMemory("b", "Boss.ani", 4, BuildAniFile("Boss.ani", 4, std::vector(16, one))));
    ASSERT_EQ(Keys(true), 0);
    int steps = 0;
    while (Row(0).actionState == kActAction && steps < 10) {
        UpdateTransformedFighter(0);
        ++steps;
    }
    EXPECT_EQ(Row(0).actionState, kActStand);
    EXPECT_LT(steps, 10);
}

// A changed player's blows through the fight code's own tests: row 1 changed
// beside the local player, a monster body whose attacks (animations 3 to 5)
// strike 70 px ahead on their frame 1, which lasts three steps.
class ChangedPlayerBlows : public TransformedKeys {
protected:
    static constexpr int kAttacker = 1, kThrower = 44, kBoulder = 26, kTarget = 31;
    static constexpr int kBodyX = 20, kBodyY = 60;

    void SetUp() override {
        TransformedKeys::SetUp();
        User& me = Row(0);
        me.bodyWidth = kBodyX;
        me.bodyHeight = kBodyY;
        me.partyId = -1;
        me.defence = 0;
        me.mobileId = -1;
        // 340 is 40 pixels ahead of the attacker, who joins at 300 and faces right, and so within
        // the 70 pixels its blow reaches.
        Ready(340);
        Changed(kAttacker, kSmallMonster);
        Row(kAttacker).facing = kFacingRight;
        Row(kAttacker).mobileId = -1;
        LoadBody(Row(kAttacker));
    }
    void TearDown() override {
        for (User* u : {&Row(0), &Row(kAttacker)}) {
            u->bodyAni.Clear();
            u->bodyCollision.Clear();
        }
        GetEnemyMissileManager().Clear();
        GetEnemyMissileManager().Template(0).Clear();
        LendMissileTable(nullptr);
        TransformedKeys::TearDown();
    }
    // The local player unhurt at x, facing the attacker, nothing locking a hit.
    void Ready(int x) {
        User& me = Row(0);
        me.x = static_cast<int16_t>(x);
        me.y = 639;
        me.facing = kFacingLeft;
        me.hp = 1000;
        me.visible = 1;
        me.hitReaction = 0;
        me.ResetAction();
        game_.hitLock = game_.downGuard = 0;
        game_.comboSteps = 0;
    }
    static void LoadBody(User& u) {
        AniRecord three;
        three.lastFrame = 2;
        three.slots = std::vector(3, AniSlot{0, 0, 0, 0, 2});
        ASSERT_TRUE(u.bodyAni.LoadFromMemory("b", "Boss.ani", 3, BuildAniFile("Boss.ani", 3, std::vector(16, three))));
        std::vector<std::vector<ColRecord>> boxes(16);
        // Only frame 1 of animations 3 to 5 has a box, from 0 to 70 pixels ahead and 50 to 10
        // above the feet. The empty records around it make the other frames harmless.
        for (int a = 3; a <= 5; ++a) boxes[size_t(a)] = {ColRecord{}, ColRecord{1, 0, -50, 70, -10}, ColRecord{}};
        ASSERT_TRUE(u.bodyCollision.LoadFromMemory("b", "Boss.col", 3, BuildColFile("Boss.col", 3, boxes)));
    }
    // Steps the row through its attack up to the striking frame, as every client steps it.
    static void StrikeWith(int row, int attack) {
        User& a = Row(row);
        a.actionState = kActAction;
        a.actionId = static_cast<uint8_t>(attack);
        a.bodyAni.Reset();
        for (int i = 0; i < 20 && a.actionState == kActAction; ++i) {
            UpdateTransformedFighter(row);
            if (a.bodyAni.CurrentAnimation() == 3 + attack && a.bodyAni.GetFrame() == 1) return;
        }
        ADD_FAILURE() << "attack " << attack << " never reached its striking frame";
    }
};

TEST_F(ChangedPlayerBlows, EachAttackHurtsTheOtherPlayerByTheMonstersPower) {
    struct Case {
        int attack, power;
    };
    // The powers are POWER1 to POWER3 of kSmallMonster, so attack n strikes with the power n + 1.
    for (const Case c : {Case{0, 40}, Case{1, 60}, Case{2, 90}}) {
        SCOPED_TRACE(c.attack);
        Ready(340);
        StrikeWith(kAttacker, c.attack);
        CheckAttacksOnLocalPlayer(kAttacker, kBodyX, kBodyY);
        // a changed attacker's power is dealt as it stands, whatever the defence
        EXPECT_EQ(Row(0).hp, 1000 - c.power);
        EXPECT_EQ(Row(0).hitReaction, kReactKnockBack);
    }
    // beyond the monster's reach, or while it stands, nothing lands
    Ready(420);
    StrikeWith(kAttacker, 0);
    CheckAttacksOnLocalPlayer(kAttacker, kBodyX, kBodyY);
    EXPECT_EQ(Row(0).hp, 1000);
    Ready(340);
    Row(kAttacker).ResetAction();
    UpdateTransformedFighter(kAttacker);
    CheckAttacksOnLocalPlayer(kAttacker, kBodyX, kBodyY);
    EXPECT_EQ(Row(0).hp, 1000);
}

TEST_F(ChangedPlayerBlows, TheChangedLocalPlayersBlowHurtsAnEnemyByItsPower) {
    AddEnemy(kTarget, [](EnemyRecord& r, EnemyBase& b) {
        b.HP = 5000;
        b.BOSS_KX = 20;
        b.BOSS_KY = 64;
        b.LEVEL = 20;
        r.MISS_PROBABILITY = 0;
    });
    CreateEnemySlots();
    User& me = Row(0);
    me.x = 300;
    me.facing = kFacingRight;
    me.monsterChange.SetId(kSmallMonster);
    LoadBody(me);
    // level 20 against defence 0: (20 x 5 + 15) x power / 100, less a thirtieth at worst
    const int least = 115 * 90 / 100 - 115 * 90 / 100 / 30;
    Enemy& e = Spawned(0, kTarget, 380);
    // Forgets the enemies already struck, so that an earlier blow cannot keep this one from
    // landing.
    ClearEnemyHitTargets();
    StrikeWith(0, 2);
    Enemy::CheckLocalAttack(0);
    // 115 x 90 / 100 is 103 in whole numbers, and a thirtieth of that is 3, so the blow takes at
    // least 100 HP and leaves 4900 or less.
    EXPECT_LE(e.hp, 5000 - least);
    // standing, the monster's body strikes nothing
    e.hp = 5000;
    // The cool-down from the first blow is cleared; otherwise it could be the reason for the
    // unchanged HP instead of the standing pose.
    e.hitCooldown = 0;
    me.ResetAction();
    UpdateTransformedFighter(0);
    ClearEnemyHitTargets();
    Enemy::CheckLocalAttack(0);
    EXPECT_EQ(e.hp, 5000);
}

TEST_F(ChangedPlayerBlows, ARangedAttackThrowsTheMonstersMissileThatHurtsTheOtherPlayer) {
    AddEnemy(kThrower, [](EnemyRecord&, EnemyBase& b) {
        b.KING = true;
        b.LEVEL = 5;
        b.ENABLE_RANGE_ATTACK2 = true;
        b.RANGE_ATTACK_TYPE = kBoulder;
        b.RANGE_ATTACK_MOTION = 1;
        b.MISSILE_X = 30;
        b.MISSILE_Y = -24;
    });
    AddChange(kThrower, 4000, {90, 140, 200});
    EnemyMissileTable missiles;
    EnemyMissileRecord boulder;
    boulder.base.INDEX = kBoulder;
    boulder.base.BOSS_MISSILE_KX = boulder.base.BOSS_MISSILE_KY = 18;
    boulder.base.BOSS_LIFE_TIME = 4000;
    std::string text;
    ASSERT_TRUE(EnemyMissileTableText({boulder}, text));
    missiles.ParseText(text);
    LendMissileTable(&missiles);
    AniRecord roll;
    roll.slots = {AniSlot{0, 0, 0, 0, 0}};
    ASSERT_TRUE(GetEnemyMissileManager().Template(0).LoadFromMemory("T.ani", "T.ani", 1,
                                                                    BuildAniFile("T.ani", 1, std::vector(2, roll))));
    GetEnemyMissileManager().Clear();
    // Replaces the monster that the fixture gave to this row with the one that has a missile.
    Row(kAttacker).monsterChange.SetId(kThrower);
    StrikeWith(kAttacker, 2);
    ASSERT_EQ(GetEnemyMissileManager().Count(), 1u);
    auto& m = static_cast<EnemyMissile&>(*GetEnemyMissileManager().Objects().front());
    EXPECT_EQ(m.kind, kBoulder);
    EXPECT_EQ(m.throwerRow, kAttacker);
    EXPECT_EQ(m.power, 200);
    // The row stands at 300 and faces right, so MISSILE_X 30 puts the missile at 330. The power of
    // 200 is POWER3, which belongs to attack 2.
    EXPECT_EQ(m.GetX(), 330);
    // the boulder strikes as the monster's own: level 5, power 200 against defence 0
    m.HitLocalPlayer(18, 18);
    // A blow takes the power itself from the HP, but the missile's 200 passes through the damage
    // calculation and comes out between 155 and 164.
    EXPECT_GE(1000 - Row(0).hp, 155);
    EXPECT_LE(1000 - Row(0).hp, 164);
}

}  // namespace

namespace {

// The local rider's after effects and pet missiles against an enemy slot.
class PlayerObjectsOnEnemies : public EnemyTest {
protected:
    // a second player of the zone, who hears the local player's effect messages
    static constexpr int kWatcher = 9;
    SendRecorder sent_;
    // The ids of the effects that ended on an enemy, in the order the watcher was told of them.
    std::vector<int> Reported() const { return sent_effects::EndedOnEnemies(sent_, kWatcher); }
    static PlayerObjectsOnEnemies* current_;

    SeamOverrides seams;
    void SetUp() override {
        EnemyTest::SetUp();
        current_ = this;
        AddEnemy(kOrdinary, [](EnemyRecord&, EnemyBase& b) {
            b.HP = 5000;
            b.BOSS_KX = 20;
            b.BOSS_KY = 60;
        });
        Row(0).afterEffects.clear();
        // The after effects strike for a rider only; at -1, on foot, they hurt nothing.
        Row(0).mobileId = 9;
        // The messages go to the other players in the zone's list, so without a second one there
        // would be none to read back.
        ZoneUserList(kZone)->AddUser("watcher", "watcher", kWatcher);
        // the row's objects reach the enemy and the peers through the player seams
        InstallPlayerSeamsFromEnemies();
        seams.Put(g_PlayerSeams.SendMotionSync, &SendUdpMotionSync);
    }
    void TearDown() override {
        Row(0).afterEffects.clear();
        Row(0).mobileId = -1;
        EnemyTest::TearDown();
    }
};
PlayerObjectsOnEnemies* PlayerObjectsOnEnemies::current_ = nullptr;

TEST_F(PlayerObjectsOnEnemies, AnEffectOnALivingEnemyHurtsItOnceAndIsRemoved) {
    Enemy& e = Spawned(0, kOrdinary, 400, 639);
    const int hp = e.hp;
    // Both effects lie within ten pixels of the enemy at 400. Effect 5, of kind 0, is used up by
    // its hit and reported; effect 6, of kind 12, remains and is not.
    ASSERT_TRUE(AddAfterEffect(0, 5, 390, 600, 0, kFacingRight, 0));
    ASSERT_TRUE(AddAfterEffect(0, 6, 392, 600, 12, kFacingRight, 0));  // kind 12 stays
    Row(0).HitEnemyWithAfterEffects(0);
    EXPECT_LT(e.hp, hp);
    EXPECT_EQ(Reported(), std::vector<int>{5});
    ASSERT_EQ(Row(0).afterEffects.size(), 1u);
    // the hit counter holds the next hits for eight steps
    const int after = e.hp;
    // Effect 6 still overlaps the enemy, so the unchanged HP is owed to the hit counter and not to
    // distance.
    Row(0).HitEnemyWithAfterEffects(0);
    EXPECT_EQ(e.hp, after);
}

TEST_F(PlayerObjectsOnEnemies, OnFootOrMissingNothingHappens) {
    Enemy& e = Spawned(0, kOrdinary, 400, 639);
    const int hp = e.hp;
    // Two separate reasons are tried in turn. Riding, the effect at 100 is too far from the enemy;
    // on foot, the same effect moved to 390 would touch it but does not count. Either way it stays
    // in the list.
    ASSERT_TRUE(AddAfterEffect(0, 5, 100, 600, 0, kFacingRight, 0));
    Row(0).HitEnemyWithAfterEffects(0);
    Row(0).mobileId = -1;
    Row(0).afterEffects.front().x = 390;
    Row(0).HitEnemyWithAfterEffects(0);
    EXPECT_EQ(e.hp, hp);
    EXPECT_EQ(Row(0).afterEffects.size(), 1u);
}

TEST_F(PlayerObjectsOnEnemies, AnInvulnerableEnemyIsHitButADeadOneIsNot) {
    Enemy& e = Spawned(0, kOrdinary, 400, 639);
    e.invincible = 1;
    const int hp = e.hp;
    ASSERT_TRUE(AddAfterEffect(0, 5, 390, 600, 0, kFacingRight, 0));
    Row(0).HitEnemyWithAfterEffects(0);
    EXPECT_LT(e.hp, hp);
    EXPECT_TRUE(Row(0).afterEffects.empty());
    // With the cool-down from the first hit cleared, the enemy's HP of 0 is what refuses the
    // second. Effect 6 is then kept and not reported, so the list still holds only 5.
    e.hitCooldown2 = 0;
    e.hp = 0;
    ASSERT_TRUE(AddAfterEffect(0, 6, 390, 600, 0, kFacingRight, 0));
    Row(0).HitEnemyWithAfterEffects(0);
    EXPECT_EQ(Row(0).afterEffects.size(), 1u);
    EXPECT_EQ(Reported(), std::vector<int>{5});
}

}  // namespace
