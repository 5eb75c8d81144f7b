// The game server's field monsters, byte for byte: a kill with what it drops
// (65 sub 3), an enemy's drops (114 sub 2), a pick-up's answer (73 sub 3)
// and the word to the others that the item is gone (73 sub 99), and who may
// take a fallen item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BareClients.h"
#include "servers/FieldMonsters.h"
#include "servers/tool/LocalServers.h"

namespace {

using namespace wire;

Bytes Request108(uint16_t slot, int16_t x, int16_t y) { return Writer().U8(108).U16(slot).U16(0).I16(x).I16(y).U32(90); }

TEST(FieldMonstersWire, AKillCarriesItsDropsElevenBytesEachAndOneZeroByteForEachEmptySlot) {
    EXPECT_EQ(Hex(MissionKill(1, 5000, 40, 2, {{1784, 607, 3001, -2, 4}})),
              "41" "03" "0100" "8813000000000000" "2800" "0200"
              "01" "f806" "5f02" "b90b" "feff" "0400"
              "00" "00");
    EXPECT_EQ(Hex(MissionKill(1, 5000, 40, 2, {})), Hex(MissionKill(1, 5000, 40, 2)));
    EXPECT_EQ(Hex(EnemyDrops(2, {{100, 200, 7, 0, 0}, {-1, 300, 2101, 0, 0}})),
              "72" "02" "0200" "01" "6400" "c800" "0700" "01" "ffff" "2c01" "3508" "00");
}

TEST(FieldMonstersWire, APickUpIsReadAndAnsweredWithTheItemInItsInventorySlot) {
    const auto p = ReadPickUp(Writer().U8(97).U16(9).U16(2).U32(1).I16(3001).U8(0));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->tag, 9);
    EXPECT_EQ(p->enemySlot, 2);
    EXPECT_EQ(p->drop, 1u);
    EXPECT_EQ(p->item, 3001);
    EXPECT_FALSE(ReadPickUp(Writer().U8(97).U16(9).U16(2)));
    EXPECT_FALSE(ReadPickUp(Writer().U8(98).U16(9).U16(2).U32(1).I16(3001)));

    ItemRecord glove;
    glove.index = 3001;
    glove.count = 1;
    Writer record;
    PutItem(record, glove);
    EXPECT_EQ(Hex(EnemyDropTaken(1, 2, 0, 0, 5, glove)),
              "49" "03" "0100" "0200" "00000000" "0000" "0500" + Hex(record));
    EXPECT_EQ(Hex(EnemyDropGone(2, 1)), "49" "63" "0200" "01000000");
}

// The server brings in the monsters still standing, throws each one's item up
// where the zone host last saw it, tells a newcomer of it, and lets it be
// taken once.
TEST(FieldMonsters, EachKillDropsItsItemWhereItStoodWhichOnlyOnePickUpTakes) {
    FieldMonsters field({{0, 1500, 639, 0}, {4, 1650, 639, 2}});
    auto alive = [&] {
        const Bytes b = field.Alive();
        std::vector<int> slots;
        for (size_t i = 1; i < b.size(); ++i)
            if (b[i]) slots.push_back(static_cast<int>(i - 1));
        return slots;
    };
    EXPECT_EQ(alive(), (std::vector<int>{0, 4}));
    field.Reported(Request108(4, 1700, 600));
    field.Reported(Writer().U8(108).U16(0));  // cut short: nothing moves
    const auto kill = field.Kill(1, 1, 80, 40);
    ASSERT_TRUE(kill);
    EXPECT_EQ(Hex(*kill), Hex(MissionKill(1, 80, 40, 4, {{1684, 568, 2, 0, 4}})));
    EXPECT_FALSE(field.Kill(1, 1, 120, 40)) << "a monster falls once";
    EXPECT_EQ(alive(), (std::vector<int>{0}));
    // one who comes later is told of the item lying there
    ASSERT_EQ(field.Lying().size(), 1u);
    EXPECT_EQ(Hex(field.Lying()[0]), Hex(EnemyDrops(4, {{1684, 568, 2, 0, 0}})));

    EXPECT_FALSE(field.Take({0, 0, 0, 0})) << "the standing monster dropped nothing yet";
    EXPECT_FALSE(field.Take({0, 4, 1, 2})) << "its item lies in drop slot 0";
    EXPECT_FALSE(field.Take({0, 4, 0, 3})) << "another item";
    EXPECT_EQ(field.Take({0, 4, 0, 2}), 2);
    EXPECT_FALSE(field.Take({0, 4, 0, 2})) << "taken already";
    EXPECT_TRUE(field.Lying().empty());
}

// The kills' experience adds to what the player came in with: at level 5 the
// total starts where level 5 begins, so the client keeps the level it shows.
TEST(FieldMonsters, TheKillersExperienceRunsOnFromTheLevelItCameInAt) {
    LocalServersOptions o = bare_clients::Options();
    o.fieldMonsters = true;
    o.fieldKillMs = 100;
    o.fieldKills = 2;
    LocalServers servers(o);
    auto c = bare_clients::Enter(servers, "cookie1", 1);
    ASSERT_TRUE(c);
    const auto kills = bare_clients::Next(*c, {65}, 2);
    ASSERT_EQ(kills.size(), 2u);
    constexpr uint64_t kLevelFive = 4426;  // 800, 1000, 1197 and 1429 to reach it
    for (size_t n = 0; n < kills.size(); ++n) {
        Reader r(kills[n]);
        EXPECT_EQ(r.U8(), 65);
        EXPECT_EQ(r.U8(), 3);
        EXPECT_EQ(r.U16(), 0);
        EXPECT_EQ(r.U64(), kLevelFive + 40 * (n + 1));
    }
    EXPECT_EQ(servers.Failures(), std::vector<std::string>{});
}

TEST(FieldMonstersOptions, TheOptionSetsTheFieldUpAndNothingElse) {
    std::string error;
    const auto o = ParseLocalServersOptions({"--field-monsters"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->fieldMonsters);
    EXPECT_FALSE(o->tantaloose);
    const auto none = ParseLocalServersOptions({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->fieldMonsters);
}

}  // namespace
