/*
 * Pins the combat numbers of one user row: powers, defence, HP, KI and the bonuses behind them.
 * The fixture gives row 7 known base values and four worn items, and Place sets the game state and
 * zone that decide which sources count. Expectations are often written as base + table row + items
 * + options, with base punch 100 and a table value of 205 for type 0. The rows and the war phases
 * are global, so setup prepares the row again and teardown clears the phases.
 */
#include <gtest/gtest.h>

#include "player/SavedPlace.h"

#include "core/GameData.h"
#include "core/GameState.h"
#include "items/BuffInfo.h"
#include "items/ItemInfo.h"
#include "items/ItemTables.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserStats.h"
#include "support/SeamOverride.h"

namespace {

int g_mapZone = 0;

// One row of type 0 in a chosen place, with worn items whose slots and use
// types say where they count.
class UserStatsTest : public ::testing::Test {
protected:
    static constexpr int kRow = 7;

    SeamOverrides seams;
    void SetUp() override {
        CreateUserRows();
        users_ = GameData::Instance()->GetUsers();
        g_localUserIndex = kRow;
        // The lambda captures nothing and reads the namespace variable, so Place can change the
        // reported zone later without replacing the seam again.
        seams.Put(g_PlayerSeams.CurrentMapZone, [] { return g_mapZone; });
        g_mapZone = 0;
        User& u = Row();
        u.skills.Clear();
        u.present = 1;
        u.characterType = 0;
        u.level = 1;
        u.zone = 0;
        u.basePunch = 100;
        u.baseKick = 80;
        u.baseDefence = 50;
        u.baseKi = 0;
        u.buffs.Clear();
        u.monsterChange.SetId(-1);
        for (Card& c : u.characters) c.Reset();
        u.characters[0].SetKind(0);
        u.characters[0].SetCharacter(0);
        for (Item& it : u.equipment[0]) it.Reset();
        // Use type works as bits: 1 counts in a room match, 2 in the field, and shops take both.
        // The items in slots 5 and 8 must not count, one because its equipType is 6, the other
        // because it is a mobile; their 1000 punch would stand out in a sum.
        matchOnly_.Base().equipType = 3;
        matchOnly_.Base().useType = 1;
        fieldOnly_.Base().equipType = 4;
        fieldOnly_.Base().useType = 2;
        wrongSlot_.Base().equipType = 6;
        mobile_.Base().equipType = 8;
        Wear(3, &matchOnly_, 10);
        Wear(4, &fieldOnly_, 20);
        Wear(5, &wrongSlot_, 1000);
        Wear(8, &mobile_, 1000);
    }
    // A phase left at 1 would add a second table row to powers in later tests.
    void TearDown() override {
        g_CastleWarPhase = 0;
        g_TournamentPhase = 0;
    }
    User& Row() { return users_[kRow]; }
    // Every stat kind of the row's fighter (type 0) holds the points.
    void SetSkillLevels(int points) {
        for (int kind = 0; kind < 10; ++kind) Row().skills.SetLevel(0, kind, points);
    }
    void Wear(int slot, const ItemInfo* info, int16_t punch) {
        Item& it = Row().equipment[0][slot];
        it.Bind(900 + slot, info);
        it.SetPunchPower(punch);
    }
    // A place: the game state and the zone of the local row and the map.
    void Place(int state, int zone) {
        GAME_SUN = state;
        g_mapZone = zone;
        Row().zone = static_cast<int16_t>(zone);
    }

    User* users_ = nullptr;
    SavedPlace saved_;
    ItemInfo matchOnly_, fieldOnly_, wrongSlot_, mobile_;
};

TEST_F(UserStatsTest, WornItemsCountByPlaceAndUseType) {
    // equip is the item sum alone and punch the whole power. In the field at zone 0 that is 100
    // base + 205 row + 20 from the bit 2 item = 325.
    struct Case {
        int state, zone;
        int equip;  // the items' punch
        int punch;  // punch power with the type bonus
    } cases[] = {
        {kStateMatch, 0, 10, 100 + 205 + 10},      // use-type bit 1 only, room row
        {kStateZone, 1, 0, 100 + 205},             // tournament zone: no item counts
        {kStateZone, 4, 0, 100 + 205},
        {kStateZone, 5, 0, 100 + 205},
        {kStateZone, 6, 0, 100 + 205},
        {kStateZone, 7, 0, 100 + 205},
        {kStateZone, 0, 20, 100 + 205 + 20},       // field: use-type bit 2 only
        {kStateItemShop, 0, 30, 100 + 205 + 30},   // shops: every rightly slotted item
    };
    for (const Case& c : cases) {
        Place(c.state, c.zone);
        EXPECT_EQ(Row().SumEquipStatBonus(kStatKindPunch), c.equip) << c.state << "/" << c.zone;
        EXPECT_EQ(Row().GetPunchPower(0, 1), c.punch) << c.state << "/" << c.zone;
    }
}

TEST_F(UserStatsTest, CardOptionsByPlace) {
    // room match: option 0 absent gives nothing, 0 already gives a tenth
    Place(kStateMatch, 0);
    // In a room match the 205 row is added even with the second argument 0; at the shop below the
    // same call leaves it out.
    EXPECT_EQ(Row().GetPunchPower(0, 0), 100 + 205 + 10);
    Row().characters[0].AddOption(0, 0);
    EXPECT_EQ(Row().GetPunchPower(0, 0), 100 + 205 + 10 + 10);
    // elsewhere the dungeon percentage must be above 0
    Place(kStateItemShop, 0);
    Row().characters[0].AddOption(2, 0);
    EXPECT_EQ(Row().GetPunchPower(0, 0), 100 + 30);
    Row().characters[0].ParseOptions("");
    // Ten percent is taken of the base value, not of the sum with items: 100 gives 10 and defence
    // 50 gives 5.
    Row().characters[0].AddOption(2, 10);
    EXPECT_EQ(Row().GetPunchPower(0, 0), 100 + 10 + 30);
    EXPECT_EQ(Row().GetTotalDefence(), 50 + 5);
}

TEST_F(UserStatsTest, CastleWarAndTournamentAddTheRoomRow) {
    Place(kStateZone, 4);
    g_CastleWarPhase = 1;
    // field row and room row, items do not count in zone 4
    EXPECT_EQ(Row().GetPunchPower(0, 1), 100 + 205 + 205);
    EXPECT_EQ(Row().GetPunchPower(0, 0), 100);
    // Option 1 plays the part here that option 0 plays in a room match: its presence at value 0 is
    // worth a tenth of base 100.
    Row().characters[0].AddOption(1, 0);
    EXPECT_EQ(Row().GetPunchPower(0, 1), 100 + 205 + 205 + 10);
    // the kick bonus holds in the field only, the punch also in training
    GAME_SUN = kStateTraining;
    // The zone stays 4, but training counts worn items again, which is where the extra 30 comes
    // from.
    EXPECT_EQ(Row().GetPunchPower(0, 1), 100 + 205 + 205 + 10 + 30);
    EXPECT_EQ(Row().GetKickPower(1), 80 + 200);
    g_CastleWarPhase = 0;
    Place(kStateZone, 1);
    g_TournamentPhase = kTournamentRunning;
    EXPECT_EQ(Row().GetKickPower(1), 80 + 200 + 200);
}

TEST_F(UserStatsTest, SpecialMoveAndSkillColumns) {
    Place(kStateItemShop, 0);
    // punch 100 + 205 + 30; special: half again
    EXPECT_EQ(Row().GetPunchPower(1, 1), 335 + 335 / 2);
    Row().characterType = 12;  // upgraded Cro: columns 10 higher, same equipment set
    EXPECT_EQ(Row().GetSkill1Power(1), 100 + 215);
    EXPECT_EQ(Row().GetSkill4Power(1), 80 + 230);
    EXPECT_EQ(Row().GetSkill5Power(1), 80 + 230);
    // a type outside the tables gets no row and no equipment
    Row().characterType = 40;
    EXPECT_EQ(Row().GetSkill4Power(1), 80);
    Row().characterType = -3;
    EXPECT_EQ(Row().GetPunchPower(0, 1), 100);
}

TEST_F(UserStatsTest, PerLevelOptionsCountLevelZeroAsOne) {
    Place(kStateItemShop, 0);
    Item& it = Row().equipment[0][3];
    it.AddOption(6, 4);  // punch per level
    Row().level = 0;
    EXPECT_EQ(Row().GetEquipStatBonus(3, kStatKindPunch), 10 + 4);
    Row().level = 5;
    EXPECT_EQ(Row().GetEquipStatBonus(3, kStatKindPunch), 10 + 20);
    EXPECT_EQ(Row().GetEquipStatBonus(5, kStatKindPunch), 0);   // not its slot
    EXPECT_EQ(Row().GetEquipStatBonus(8, kStatKindPunch), 0);   // a mobile
    EXPECT_EQ(Row().GetEquipStatBonus(13, kStatKindPunch), 0);  // no such slot
    Row().present = 0;
    EXPECT_EQ(Row().GetEquipStatBonus(3, kStatKindPunch), 0);
}

TEST_F(UserStatsTest, SkillPointsByModeAndPlace) {
    Place(kStateItemShop, 0);
    SetSkillLevels(64);
    // At the shop mode 0 counts a point as 100 HP. Mode 2 gives a smaller share, rounded down: for
    // defence a third, 64 / 3 = 21. Mode 1 gives no HP here, but in a room match it adds 64 punch
    // while mode 0 adds none.
    EXPECT_EQ(Row().GetSkillPointBonus(0, kStatKindHp), 6400);
    EXPECT_EQ(Row().GetSkillPointBonus(1, kStatKindHp), 0);
    EXPECT_EQ(Row().GetSkillPointBonus(2, kStatKindHp), 853);
    EXPECT_EQ(Row().GetSkillPointBonus(2, kStatKindDefence), 21);
    Place(kStateMatch, 0);
    EXPECT_EQ(Row().GetSkillPointBonus(0, kStatKindPunch), 0);
    EXPECT_EQ(Row().GetSkillPointBonus(1, kStatKindPunch), 64);
    SetSkillLevels(65);
    EXPECT_EQ(Row().GetSkillPointBonus(2, kStatKindHp), 0);
    SetSkillLevels(-1);
    EXPECT_EQ(Row().GetSkillPointBonus(2, kStatKindHp), 0);
    EXPECT_EQ(Row().GetSkillPointBonus(7, kStatKindHp), 0);
}

TEST_F(UserStatsTest, MaxHpAndKi) {
    Place(kStateItemShop, 0);
    EXPECT_EQ(Row().GetMaxHp(), 1559);
    Row().characterType = 25;
    EXPECT_EQ(Row().GetMaxHp(), 11871);
    EXPECT_EQ(Row().GetTotalDefence(), 0);
    Row().characterType = 0;
    // The maximum is 151 plus baseKi with a floor of 1: -150 lands on 1 by itself, -151 would give
    // 0 and is raised.
    struct Case {
        int16_t baseKi;
        int maxKi;
    } cases[] = {{0, 151}, {-150, 1}, {-151, 1}, {-400, 1}, {100, 251}};
    for (const Case& c : cases) {
        Row().baseKi = c.baseKi;
        EXPECT_EQ(Row().GetMaxKi(), c.maxKi) << c.baseKi;
    }
}

TEST_F(UserStatsTest, SetHpClampsOrdinaryRowsOnly) {
    // A plain row is held to its maximum of 1559, while a monster-changed row and rows 400 and 410
    // keep the 5000.
    struct Case {
        int row;
        bool changed;
        int value;
        int stored;
    } cases[] = {{kRow, false, 5000, 1559}, {kRow, true, 5000, 5000}, {400, false, 5000, 5000},
                 {410, false, 5000, 5000}, {kRow, false, -20, 0},     {kRow, false, 1200, 1200}};
    for (const Case& c : cases) {
        User& u = users_[c.row];
        u.characterType = 0;
        u.monsterChange.SetId(c.changed ? 3 : -1);
        u.SetHp(c.value, c.row);
        EXPECT_EQ(u.hp, c.stored) << c.row << " " << c.changed << " " << c.value;
        u.monsterChange.SetId(-1);
    }
}

TEST_F(UserStatsTest, BuffBonuses) {
    BuffInfoTable table;
    table.ReadText(
        "*BUFF_INFO\n{\n*INDEX 1\n*KEEP_TIME 600\n*EFFECT 21 3\n*EFFECT 0 7\n}\n"
        "*BUFF_INFO\n{\n*INDEX 2\n*KEEP_TIME 600\n*EFFECT 20 4\n}\n");
    LendBuffTable(&table);
    ASSERT_EQ(Row().buffs.Add(1), 0);
    ASSERT_EQ(Row().buffs.Add(2), 0);
    Row().level = 5;
    Place(kStateItemShop, 0);
    // effect 21 by level outside room matches, effect 20 everywhere
    EXPECT_EQ(Row().GetSkill1Power(0), 100 + 15 + 4);
    EXPECT_EQ(Row().GetPunchPower(0, 0), 100 + 30 + 7);
    Place(kStateMatch, 0);
    EXPECT_EQ(Row().GetSkill1Power(0), 100 + 4);
    Row().buffs.Clear();
    // The table lives in this test's stack frame, so the loan has to end before it goes out of
    // scope.
    LendBuffTable(nullptr);
}

TEST_F(UserStatsTest, MatchViewOfThePanel) {
    Place(kStateItemShop, 0);
    SetSkillLevels(3);
    Row().equipment[0][3].AddOption(0, 9);  // skill 1
    // The place is the shop, yet the total follows room match rules, so the bit 2 item's 20 is
    // missing. Skill 1 builds on the base punch of 100, and 3 defence points give 3 / 3 = 1.
    EXPECT_EQ(Row().GetMatchStatTotal(kStatKindPunch), 3 + 10 + 100);  // the use-type bit 1 item only
    EXPECT_EQ(Row().GetMatchStatTotal(kStatKindSkill1), 3 + 9 + 100);
    EXPECT_EQ(Row().GetMatchStatTotal(kStatKindDefence), 1 + 50);
    EXPECT_EQ(Row().GetMatchStatTotal(kStatKindSpecial), 0);
}

TEST(PowerTables, RowsByType) {
    EXPECT_EQ(FighterPowerTable[0][0], 205);
    EXPECT_EQ(FighterPowerTable[1][0], 200);
    EXPECT_EQ(FieldPowerTable[13][1], 215);
    EXPECT_EQ(FighterPowerTable[5][kPowerColumnThrow], 200);
    EXPECT_EQ(FieldPowerTable[5][kPowerColumnThrow], 900);
    EXPECT_EQ(FighterPowerTable[17][kPowerColumnThrow], 900);
    for (int c = 0; c < kPowerTableColumns; ++c) {
        EXPECT_EQ(FighterPowerTable[24][c], 0);
        EXPECT_EQ(FieldPowerTable[25][c], 0);
    }
    // Direct indexing needs a valid type, while PowerTableValue answers 0 for -1 and 26, the types
    // just outside the rows.
    EXPECT_EQ(PowerTableValue(FighterPowerTable, 26, 0), 0);
    EXPECT_EQ(PowerTableValue(FighterPowerTable, -1, 0), 0);
}

}  // namespace
