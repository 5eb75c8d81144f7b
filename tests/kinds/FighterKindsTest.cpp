// The table of the fighters' kinds of docs/kinds.md held against the sample folder
// and the local servers' own tables: every row has a check here and every
// check a row; each check reads what the row names through the game's own
// readers (item, buff, enemy and monster-change tables, the fighters'
// archives) and, where the row names a shop or a local-server option, the
// servers' goods, catalogue and --square inventory. Beside it: the sample's
// new-skill books let each playable fighter start its new skills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameState.h"
#include "enemies/EnemyInfo.h"
#include "enemies/MonsterChangeTable.h"
#include "fight/AttackInput.h"
#include "fight/FightRow.h"
#include "fight/FightSeams.h"
#include "items/BuffInfo.h"
#include "items/Card.h"
#include "items/ItemInfo.h"
#include "items/ShopGoods.h"
#include "media/ArkArchive.h"
#include "player/CharacterAssetFiles.h"
#include "servers/tool/LocalServers.h"
#include "support/ItemStateReset.h"
#include "support/DocTable.h"
#include "support/SeamOverride.h"
#include "support/TempDir.h"
#include "world/WorldRows.h"
#include "ui/UiOverlays.h"
#include "world/ZoneTable.h"

namespace {

// The sample's tables, read once per test inside the sample folder.
struct Sample {
    ItemInfoTable items;
    BuffInfoTable buffs;
    EnemyTable enemies;
    MonsterChangeTable changes;
    std::map<int32_t, wire::Goods> goods = wire::LocalServersGoods();
    wire::Belongings::Catalogue catalogue = wire::LocalServersCatalogue();
    std::set<int32_t> squareHands;  // what --square puts into the inventory
    bool loaded = false;

    Sample() {
        wire::MyInfo info;
        wire::AddSquareGoods(info);
        for (const auto& page : info.pages)
            for (const auto& e : page)
                if (e.slot != 0xFF && e.item.count > 0) squareHands.insert(e.item.index);
        const InGameFolder in;
        loaded = in.ok() && items.Load(kItemInfoFile) == 0 && buffs.Load(kBuffDefineFile) == 0 &&
                 enemies.Load(kEnemyInfoFile) == 0 && changes.Load(kMonsterChangeFile) == 0;
    }
    const ItemBase* Item(int32_t index) const {
        const ItemInfo* info = items.Find(index);
        return info ? &info->Base() : nullptr;
    }
};

constexpr int kEtcTab = 3, kSpecialTab = 5, kBookTab = 16;

// The goods a shop tab lists, as the shop screens build them from the sample's items.
std::vector<int32_t> TabGoods(const Sample& s, int tab) {
    LendItemTable(&s.items);
    g_ShopGoods.tab = static_cast<uint8_t>(tab);
    BuildShopGoodsList();
    std::vector<int32_t> listed;
    for (int32_t g : g_ShopGoods.goods)
        if (g >= 0) listed.push_back(g);
    LendItemTable(nullptr);
    ResetShopGoods();
    ResetInventoryPanelState();
    ResetCashShop();
    ResetUiOverlays();
    return listed;
}

// The item is in the table; when tab > 0 the list of that shop tab holds it
// and the servers sell it.
void ExpectItem(const Sample& s, int32_t index, int tab = 0) {
    const ItemBase* b = s.Item(index);
    ASSERT_NE(b, nullptr) << "item " << index;
    if (tab <= 0) return;
    const std::vector<int32_t> listed = TabGoods(s, tab);
    EXPECT_NE(std::find(listed.begin(), listed.end(), index), listed.end()) << "tab " << tab << " lists no " << index;
    EXPECT_TRUE(s.goods.count(index)) << "the servers do not sell " << index;
}

// A fighter type's body animation lies in its archive.
void ExpectFighterFiles(int type) {
    const CharacterAssetTable& t = GetCharacterAssetTable(type);
    std::string path = std::string(t.folder) + t.archive;
    if (path.rfind(".\\", 0) == 0) path = path.substr(2);
    std::replace(path.begin(), path.end(), '\\', '/');
    const InGameFolder in;
    ArkArchive ark;
    ASSERT_TRUE(ark.Open(path.c_str())) << path;
    EXPECT_TRUE(ark.Locate(t.files[0].name, true)) << t.files[0].name;
    ark.Close();
}

// Book k of fighter f and what the servers make of it.
int32_t BookOf(int fighter, int skill) { return 20047 + 4 * fighter + skill - 1; }
void ExpectPlayableFighter(const Sample& s, int type) {
    ExpectFighterFiles(type);
    for (int k = 1; k <= 4; ++k) {
        const int32_t book = BookOf(type, k);
        SCOPED_TRACE("new skill " + std::to_string(k));
        ExpectItem(s, book, book == 20047 ? kSpecialTab : kBookTab);
        const ItemBase* b = s.Item(book);
        if (!b) continue;
        EXPECT_EQ(b->character, type);
        EXPECT_EQ(b->maxLife, k);  // the new-skill slot
        const auto it = s.catalogue.newSkillBooks.find(book);
        ASSERT_NE(it, s.catalogue.newSkillBooks.end());
        EXPECT_EQ(it->second, k);
    }
    if (type >= 2) {  // Cro's cards are sold, Marshall's stone is a held good
        const int32_t stone = 11060 + type;
        ExpectItem(s, stone, kBookTab);
        EXPECT_TRUE(s.catalogue.conversionStones.count(stone));
        if (const ItemBase* b = s.Item(stone)) {
            EXPECT_EQ(b->character, type);
        }
    }
}

// A monster-change item: its buff names the monster, whose enemy and
// monster-change records exist with the king flag asked.
void ExpectMonsterChange(const Sample& s, int32_t item, int monster, bool king, bool cash) {
    ASSERT_NE(s.Item(item), nullptr);
    const ItemBase& b = *s.Item(item);
    EXPECT_EQ(b.cashPrice > 0, cash);
    const BuffInfo* buff = s.buffs.Find(b.buffIndex);
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->GetEffectValue(kBuffMonsterDisguise), monster);
    const EnemyRecord* enemy = s.enemies.Get(monster);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetBase().KING, king);
    EXPECT_NE(s.changes.Get(monster), nullptr);
    EXPECT_TRUE(s.squareHands.count(item)) << "--square does not give " << item;
    const auto given = s.catalogue.buffs.find(item);
    ASSERT_NE(given, s.catalogue.buffs.end());
    EXPECT_EQ(static_cast<int32_t>(given->second), b.buffIndex);
    EXPECT_TRUE(s.catalogue.buffSeconds.count(given->second)) << "the servers never end the change";
}

// Which of the monster's attack keys 2 and 3 act (the second also for form
// 58 without a ranged attack), and its files in the archive of its form.
void ExpectMonsterKeys(const Sample& s, int monster, bool second, bool third, const char* archive) {
    const EnemyRecord* enemy = s.enemies.Get(monster);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetBase().ENABLE_RANGE_ATTACK || monster == 58, second);
    EXPECT_EQ(enemy->GetBase().ENABLE_RANGE_ATTACK2, third);
    const InGameFolder in;
    ArkArchive ark;
    ASSERT_TRUE(ark.Open(archive)) << archive;
    for (const std::string& name : {enemy->BOSS_ANI, enemy->BOSS_COL}) EXPECT_TRUE(ark.Locate(name.c_str(), true)) << name;
    ark.Close();
    const std::string pack = "Data/Boss/Boss" + std::to_string(enemy->GetBase().PACK_INDEX) + ".ark";
    ASSERT_TRUE(ark.Open(pack.c_str())) << pack;
    EXPECT_TRUE(ark.Locate(enemy->BOSS_SPR.c_str(), true)) << enemy->BOSS_SPR;
    ark.Close();
}

void ExpectThrow(const Sample& s, int32_t item) {
    ExpectItem(s, item, kEtcTab);
    EXPECT_TRUE(s.squareHands.count(item)) << "--square does not give " << item;
    EXPECT_TRUE(s.catalogue.usedUp.count(item));
}

using Check = std::function<void(const Sample&)>;

const std::map<std::string, Check>& Checks() {
    static const std::map<std::string, Check> checks = {
        {"Cro (type 0)", [](const Sample& s) { ExpectPlayableFighter(s, 0); }},
        {"Marshall (type 1)", [](const Sample& s) { ExpectPlayableFighter(s, 1); }},
        {"Caribbean (type 2)", [](const Sample& s) { ExpectPlayableFighter(s, 2); }},
        {"KangHyuk (type 3)", [](const Sample& s) { ExpectPlayableFighter(s, 3); }},
        {"Chris (type 4)", [](const Sample& s) { ExpectPlayableFighter(s, 4); }},
        {"Hikaru (type 5)", [](const Sample& s) { ExpectPlayableFighter(s, 5); }},
        {"Training robot (type 25)", [](const Sample&) { ExpectFighterFiles(25); }},
        {"Monster change into a monster",
         [](const Sample& s) {
             ExpectMonsterChange(s, 1700, 24, false, false);
             ExpectMonsterKeys(s, 24, false, false, "Data/Boss/Boss0.ark");
         }},
        {"Monster change into a king",
         [](const Sample& s) {
             ExpectMonsterChange(s, 1701, 27, true, false);
             ExpectMonsterKeys(s, 27, false, true, "Data/Boss/Boss0.ark");
         }},
        {"Monster change into form 58",
         [](const Sample& s) {
             ExpectMonsterChange(s, 1702, 58, false, false);
             ExpectMonsterKeys(s, 58, true, true, "Data/Boss/Boss99.ark");
         }},
        {"Monster change by the server, into a form of 30 frame slots or one with a missile sheet of its own",
         [](const Sample& s) {
             // the raider strikes, throws and runs; the leaper rushes and leaps
             ExpectMonsterKeys(s, 48, true, true, "Data/Boss/Boss0.ark");
             ExpectMonsterKeys(s, 47, false, true, "Data/Boss/Boss0.ark");
             const InGameFolder in;
             ArkArchive ark;
             ASSERT_TRUE(ark.Open("Data/Boss/Boss0.ark"));
             EXPECT_TRUE(ark.Locate("BossBacchusMissile.spr", true));
             ark.Close();
             std::string error;
             for (const char* form : {"47", "48"}) {
                 const auto parsed = wire::ParseLocalServersOptions({"--server-change", form}, error);
                 ASSERT_TRUE(parsed && parsed->serverChange == std::atoi(form)) << error;
             }
         }},
        {"Monster change by a cash item", [](const Sample& s) { ExpectMonsterChange(s, 5115, 24, false, true); }},
        {"Throw 19 (three at once)", [](const Sample& s) { ExpectThrow(s, 13); }},
        {"Throw 20 (straight, 71 steps)", [](const Sample& s) { ExpectThrow(s, 11); }},
        {"Throw 21 (arc, cold)", [](const Sample& s) { ExpectThrow(s, 16); }},
        {"Throw 22 (arc, bursts)", [](const Sample& s) { ExpectThrow(s, 12); }},
        {"Throw 23 (rests on the ground)", [](const Sample& s) { ExpectThrow(s, 17); }},
        {"Throw 24 (rests, one at a time)", [](const Sample& s) { ExpectThrow(s, 18); }},
        {"Throw 25 (straight, 151 steps)", [](const Sample& s) { ExpectThrow(s, 19); }},
        {"Throw 26 (rolls)", [](const Sample& s) { ExpectThrow(s, 20); }},
        {"Throw 27 (arc, poison)", [](const Sample& s) { ExpectThrow(s, 15); }},
        {"Item use: guide book", [](const Sample& s) { ExpectItem(s, 1013, kSpecialTab); }},
        {"Item use: personal-shop permit", [](const Sample& s) { ExpectItem(s, 1014); }},
        {"Item use: prize box",
         [](const Sample& s) {
             ExpectItem(s, 282, kEtcTab);
             EXPECT_TRUE(s.catalogue.prizes.count(282));
         }},
        {"Item use: counter item",
         [](const Sample& s) {
             ExpectItem(s, 14, kEtcTab);
             EXPECT_TRUE(s.catalogue.usedUp.count(14));
         }},
        {"Item use: mobile", [](const Sample& s) { ASSERT_NE(s.Item(9), nullptr); EXPECT_EQ(s.Item(9)->equipType, 8); }},
        {"Item use: random find", [](const Sample& s) { ExpectItem(s, 31, kEtcTab); }},
        {"Item use: fishing rod", [](const Sample& s) { ExpectItem(s, 1918); }},
        {"Item use: return scroll", [](const Sample& s) { ExpectItem(s, 270, kEtcTab); }},
        {"Item use: message item",
         [](const Sample& s) {
             ExpectItem(s, 1634, kSpecialTab);
             EXPECT_TRUE(s.catalogue.horns.count(1634));
         }},
        {"Item use: pet item",
         [](const Sample& s) {
             ExpectItem(s, 2101);
             EXPECT_TRUE(s.catalogue.buffs.count(2101));
         }},
        {"Item use: recovery item",
         [](const Sample& s) {
             // HP, party HP, KI, party KI, both and both for the party
             for (const int32_t potion : {0, 1, 2, 3, 4, 5}) {
                 ExpectItem(s, potion);
                 EXPECT_TRUE(s.goods.count(potion) && s.catalogue.potions.count(potion)) << potion;
             }
             EXPECT_EQ(s.catalogue.prizes.at(282).index, 2);
         }},
        {"Item use: cash item",
         [](const Sample& s) {
             ASSERT_NE(s.Item(20196), nullptr);
             EXPECT_EQ(s.Item(20196)->type, 5);
             EXPECT_GT(s.Item(20196)->cashPrice, 0);
         }},
        {"Item use: usable item",
         [](const Sample& s) {
             ExpectItem(s, 193, 2);
             EXPECT_TRUE(s.catalogue.lifePotions.count(193));
         }},
    };
    return checks;
}

TEST(FighterKinds, EveryRowOfTheTableHasACheckAndEveryCheckARow) {
    std::set<std::string> rows;
    for (const auto& row : doc::TableRows("docs/kinds.md", "## Fighters")) {
        ASSERT_FALSE(row.empty());
        rows.insert(row[0]);
        EXPECT_TRUE(Checks().count(row[0])) << "no check for the row " << row[0];
    }
    for (const auto& [kind, check] : Checks()) EXPECT_TRUE(rows.count(kind)) << "no row of docs/kinds.md for " << kind;
}

TEST(FighterKinds, EachRowsContentIsInTheSampleAndTheServersTables) {
    const Sample sample;
    ASSERT_TRUE(sample.loaded);
    for (const auto& [kind, check] : Checks()) {
        SCOPED_TRACE(kind);
        check(sample);
    }
}

// A card of the fighter that carries a book's option (the new-skill mix's
// work) lets the fighter start that new skill; without it the skill is refused.
struct NewSkills : FightRowFixture {
    ZoneTable zones;
    Game game;
    Game* savedGame = g_pGame;
    SeamOverrides seams;
    void SetUp() override {
        FightRowFixture::SetUp();
        zones.ParseText("*ZONE_INFO\n{\n*INDEX 2\n}\n");
        LendZoneTable(&zones);
        g_pGame = &game;
        g_localUserIndex = kRow;
        seams.Put(g_FightSeams.ShowFighterChatLine, [](std::string_view) {});  // the refusal's line
    }
    void TearDown() override {
        g_pGame = savedGame;
        LendZoneTable(nullptr);
        FightRowFixture::TearDown();
    }
};

TEST_F(NewSkills, TheSampleBooksOptionLetsEachPlayableFighterStartNewSkillsOneToFour) {
    const Sample sample;
    ASSERT_TRUE(sample.loaded);
    for (int type = 0; type < 6; ++type)
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE("type " + std::to_string(type) + ", new skill " + std::to_string(k));
            const ItemBase* book = sample.Item(BookOf(type, k));
            ASSERT_NE(book, nullptr);
            const int action = kActionSkillAS + k - 1;
            for (const bool learnt : {false, true}) {
                User& u = Row();
                u.ResetAction();
                u.actionState = kActStand;
                u.actionId = 255;
                u.characterType = static_cast<int8_t>(type);
                u.characters[0].Reset();
                u.characters[0].SetKind(0);
                u.characters[0].SetCharacter(type);
                if (learnt) u.characters[0].AddOption(6 + book->maxLife, 1);
                ResetSkillRefusalNotice();
                UseSkill(action);
                EXPECT_EQ(u.actionState, learnt ? kActAction : kActStand) << (learnt ? "learnt" : "not learnt");
                EXPECT_EQ(u.actionId, learnt ? action : 255);
            }
        }
}

}  // namespace
