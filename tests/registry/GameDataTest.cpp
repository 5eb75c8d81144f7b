/*
 * Checks how a registry is filled at start-up: the table loads with their failure boxes, the
 * members InitGameData makes, and the words the three filters end up with. The fixture's tests run
 * in a temporary game folder that holds the trap sheet but no tables, so InitGameData there
 * returns -1 and shows one box per missing table. A MessageBoxRecorder has to exist before the
 * call whose boxes it is to catch. Tests use a fresh registry from NewGameData, except where the
 * libraries' own accessors are compared with the shared GameData::Instance().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/MessageBoxRecorder.h"
#include "app/arcade/ComicViewer.h"
#include "app/arcade/GuideBook.h"
#include "app/frame/GameDataInit.h"
#include "app/zone/RewardRequests.h"
#include "registry/FreshGameData.h"
#include "ui/WordFilter.h"
#include "effects/AfterEffectList.h"
#include "effects/ParticleSystem.h"
#include "enemies/BoobyTraps.h"
#include "enemies/Bot.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/MissileManager.h"
#include "enemies/MonsterChangeTable.h"
#include "enemies/MovingPlatforms.h"
#include "items/BuffInfo.h"
#include "items/Cooldown.h"
#include "items/ItemInfo.h"
#include "items/PersonalShop.h"
#include "items/ShopItemList.h"
#include "world/GuildWar.h"
#include "world/SceneTimer.h"
#include "world/VisualScene.h"
#include "world/ZoneTable.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/NoticeTicker.h"
#include "core/Options.h"
#include "media/SoundBank.h"
#include "net/GameUdpSocket.h"
#include "player/BuffLookup.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The literals here are UTF-8, while box texts and filter words are compared as CP949 bytes.
std::string Cp949(const char* utf8) { return plat::Utf8ToCp949(utf8); }

// Keeps the order of the calls, so comparing the result with a list checks the order and number of
// the boxes as well as their words.
std::vector<std::string> Texts(const MessageBoxRecorder& r) {
    std::vector<std::string> out;
    for (const auto& c : r.calls) out.push_back(c.text);
    return out;
}

TEST(GameDataTables, EveryLoadIsTriedAndEachFailureShowsItsBoxInOrder) {
    std::vector<std::string> tried;
    auto ok = [&](const char* path) { tried.push_back(path); return 0; };
    auto fail = [&](const char* path) { tried.push_back(path); return -1; };
    // Results 0, -1, 0, -1 and 1 in turn. The last load returns 1 without noting its path, so
    // tried ends at d.dat, and the absence of a box for it shows that 1 does not count as a
    // failure.
    std::vector<GameDataTableLoad> loads = {
        {"a.dat", "에이 실패", ok},
        {"b.dat", "비 실패", fail},
        {"c.dat", "C failed", ok},
        {"d.dat", "D failed", fail},
        {"e.dat", "E failed", [](const char*) { return 1; }},
    };
    MessageBoxRecorder boxes;
    // The failure of b.dat neither stops c.dat and d.dat nor is forgotten when a later load
    // succeeds: one -1 makes the whole result -1.
    EXPECT_EQ(LoadGameDataTables(loads), -1);
    EXPECT_EQ(tried, (std::vector<std::string>{"a.dat", "b.dat", "c.dat", "d.dat"}));
    ASSERT_EQ(boxes.calls.size(), 2u);
    // Failure texts are written in UTF-8 and reach the box in CP949; plain ASCII is the same in
    // both.
    EXPECT_EQ(Texts(boxes), (std::vector<std::string>{Cp949("비 실패"), "D failed"}));
    for (const auto& c : boxes.calls) {
        EXPECT_EQ(c.caption, "");
        EXPECT_EQ(c.buttons, MB_OK);
    }
}

TEST(GameDataTables, AllLoadedShowsNothing) {
    MessageBoxRecorder boxes;
    EXPECT_EQ(LoadGameDataTables({{"a.dat", "x", [](const char*) { return 0; }}}), 0);
    // No loads at all counts as success.
    EXPECT_EQ(LoadGameDataTables({}), 0);
    EXPECT_TRUE(boxes.calls.empty());
}

// Every member the start-up makes, by its getter (the filters and the rows
// are there before it).
std::vector<std::pair<const char*, const void*>> MadeMembers(GameData& d) {
    // The pointers are read at the moment of the call, so a list taken before InitGameData does
    // not show what it makes later. As const void* the different types fit one list, and the name
    // tells which member failed a check.
    return {
        {"item table", d.GetItemInfoTable()},
        {"zone table", d.GetZoneTable()},
        {"enemy table", d.GetEnemyInfoTable()},
        {"monster-change table", d.GetMonsterChangeTable()},
        {"enemy-missile table", d.GetEnemyMissileTable()},
        {"missile manager", d.GetEnemyMissileManager()},
        {"cooldowns", d.GetCooldownManager()},
        {"sound bank", d.GetSoundBank()},
        {"buff table", d.GetBuffDefineTable()},
        {"buff lookup", d.GetBuffLookup()},
        {"bots", d.GetBotManager()},
        {"reward requests", d.GetRewardRequests()},
        {"system messages", d.GetSystemMessages()},
        {"particles", d.GetParticleSystem()},
        {"moving platforms", d.GetMovingPlatforms()},
        {"booby traps", d.GetBoobyTrapManager()},
        {"scene player", d.GetSceneScript()},
        {"scene timer", d.GetSceneTimer()},
        {"comic viewer", d.GetMovieHouse()},
        {"guide book", d.GetGuideBook()},
        {"personal shop", d.GetPersonalShop()},
        {"notice ticker", d.GetNoticeTicker()},
        {"shop list", d.GetShopItemList()},
        {"gold-bar shop list", d.GetGoldBarShopList()},
        {"after-effects", d.GetAfterEffectList()},
        {"options", d.GetGameOptions()},
        {"guild war", d.GetGuildWar()},
        {"event settings", d.GetEventSettings()},
        {"UDP peer socket", d.GetGameUdpSocket()},
    };
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops a text table left by an earlier test; otherwise GetInstance below could hand out
        // that one instead of making it anew for this folder.
        TextTable::DestroyAndFree();
        dir_ = std::make_unique<TempGameDir>();
        // the start-up loads the trap sheet, which a missing file would refuse with a box
        fs::create_directories(fs::path(dir_->path()) / "Data");
        // copy_file throws if the sheet is not in the folder TB_GAME_DIR names, so the test ends
        // here and not later with an unexpected box.
        fs::copy_file(fs::path(std::getenv("TB_GAME_DIR")) / "Data" / "BoobyTrap.spr",
                      fs::path(dir_->path()) / "Data" / "BoobyTrap.spr");
        // without a text table file: its own box comes now, not among the tables'
        MessageBoxRecorder quiet;
        // The recorder lives until SetUp returns, so this box never lands among those a test
        // counts with its own recorder.
        TextTable::GetInstance();
    }
    void TearDown() override {
        dir_.reset();
        // The text table belongs to this test's folder and must not be carried into the next test.
        TextTable::DestroyAndFree();
    }
    // Held by pointer so that SetUp and TearDown decide when the folder comes and goes.
    std::unique_ptr<TempGameDir> dir_;
};

TEST_F(Registry, BeforeInitEveryManagerIsNull) {
    auto data = NewGameData();
    EXPECT_EQ(data->GetChatFilter()->WordCount(), 0u);
    EXPECT_EQ(data->GetNameFilter()->WordCount(), 0u);
    EXPECT_EQ(GetSymbolFilter(*data)->WordCount(), 0u);
    EXPECT_NE(data->GetUsers(), nullptr);
    for (const auto& [name, member] : MadeMembers(*data)) EXPECT_EQ(member, nullptr) << name;
    // tables not created yet fail their loads instead of crashing
    MessageBoxRecorder boxes;
    // The files are missing here too, but the tables to load into do not exist either. One box for
    // each of the eight tables is the same outcome as after InitGameData.
    EXPECT_EQ(LoadGameDataTables(GameDataTableLoads(*data)), -1);
    EXPECT_EQ(boxes.calls.size(), 8u);
}

TEST_F(Registry, FiltersHoldTheirFixedWordsWithoutAWordFile) {
    auto data = NewGameData();
    MessageBoxRecorder boxes;
    // The result is -1 because the tables are missing, but the filters must be filled all the
    // same.
    InitGameData(*data);
    WordFilter& chat = *data->GetChatFilter();
    WordFilter& name = *data->GetNameFilter();
    WordFilter& symbol = *GetSymbolFilter(*data);
    // The four signs tested below, percent, bar, double quote and backslash, are refused by all
    // three filters. The name filter's further words refuse a space, an apostrophe and names that
    // pass for staff.
    EXPECT_EQ(chat.WordCount(), 4u);
    EXPECT_EQ(name.WordCount(), 13u);
    EXPECT_EQ(symbol.WordCount(), 4u);
    // The three numbers are what IsAllowed should answer: 1 lets the text through, 0 refuses it.
    struct Case {
        std::string text;
        int chat, name, symbol;
    } cases[] = {
        {"hello", 1, 1, 1},
        {"50%", 0, 0, 0},
        {"a|b", 0, 0, 0},
        {"say \"hi\"", 0, 0, 0},
        {"back\\slash", 0, 0, 0},
        {"two words", 1, 0, 1},
        {"it's", 1, 0, 1},
        {"gmKing", 1, 0, 1},
        {"TumbleBrawlFan", 1, 0, 1},
        {"DeDe", 1, 0, 1},
        {Cp949("텀블브롤짱"), 1, 0, 1},
        {Cp949("운영자"), 1, 0, 1},
        {Cp949("운영팀장"), 1, 0, 1},
        {Cp949("운영진"), 1, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chat.IsAllowed(c.text), c.chat) << c.text;
        EXPECT_EQ(name.IsAllowed(c.text), c.name) << c.text;
        EXPECT_EQ(symbol.IsAllowed(c.text), c.symbol) << c.text;
    }
}

TEST_F(Registry, WordFileFillsChatAndNameFiltersOnly) {
    dir_->Write("Data/Filter.dat", Cp949("바보\r\nnoob\r\n"));
    auto data = NewGameData();
    MessageBoxRecorder boxes;
    InitGameData(*data);
    // The file's word is in small letters and stands here in capitals behind other text: a match
    // ignores case and position.
    EXPECT_EQ(data->GetChatFilter()->IsAllowed("you NOOB"), 0);
    EXPECT_EQ(data->GetNameFilter()->IsAllowed(Cp949("바보왕")), 0);
    EXPECT_EQ(GetSymbolFilter(*data)->IsAllowed("noob"), 1);
    // filled again, not added twice
    InitGameData(*data);
    // Four fixed words and two from the file. Adding to the old words would have given 12.
    EXPECT_EQ(data->GetChatFilter()->WordCount(), 6u);
}

TEST_F(Registry, HoldsTheShopAndTheEffectListsAndReleasesTheRowsAlone) {
    // without the start-up each is made on its first use
    const ParticleSystem* particles = &ParticleSystem::Instance();
    const AfterEffectList* afterEffects = &AfterEffectList::Instance();
    const PersonalShop* shop = &ThePersonalShop();
    // The accessors above were called first, so the shared registry has to report those very
    // objects rather than make its own.
    const GameData& one = *GameData::Instance();
    EXPECT_EQ(one.GetPersonalShop(), shop);
    EXPECT_EQ(one.GetParticleSystem(), particles);
    EXPECT_EQ(one.GetAfterEffectList(), afterEffects);
    auto data = NewGameData();
    ASSERT_NE(data->GetUsers(), nullptr);
    // Afterwards the getter must answer null, not the address of freed rows, while the filters
    // stay.
    data->ReleaseUserArray();
    EXPECT_EQ(data->GetUsers(), nullptr);
    EXPECT_NE(data->GetChatFilter(), nullptr);
}

TEST_F(Registry, InitCreatesEveryMember) {
    auto data = NewGameData();
    MessageBoxRecorder boxes;
    // The table files are missing, yet each table object must still be made; only its contents
    // failed to load.
    InitGameData(*data);
    for (const auto& [name, member] : MadeMembers(*data)) EXPECT_NE(member, nullptr) << name;
    EXPECT_EQ(data->GetNoticeTicker()->Count(), 0u);
    EXPECT_EQ(data->GetGameOptions()->bytes[GameOptions::kServiceLevel], GameOptions().bytes[GameOptions::kServiceLevel]);
}

TEST_F(Registry, EachLibraryHandsOutWhatTheStartUpMade) {
    MessageBoxRecorder boxes;
    // Without an argument the start-up fills the shared registry, the one read on the next line.
    InitGameData();
    const GameData& one = *GameData::Instance();
    const struct {
        const char* name;
        const void* accessor;
        const void* member;
    } cases[] = {
        {"missile manager", &GetEnemyMissileManager(), one.GetEnemyMissileManager()},
        {"bots", &GetBotManager(), one.GetBotManager()},
        {"moving platforms", &GetMovingPlatforms(), one.GetMovingPlatforms()},
        {"booby traps", &GetBoobyTrapManager(), one.GetBoobyTrapManager()},
        {"guild war", &GetGuildWar(), one.GetGuildWar()},
        {"UDP peer socket", &GetGameUdpSocket(), one.GetGameUdpSocket()},
        {"comic viewer", &TheMovieHouse(), one.GetMovieHouse()},
        {"guide book", &TheGuideBook(), one.GetGuideBook()},
        {"personal shop", &ThePersonalShop(), one.GetPersonalShop()},
        {"particles", &ParticleSystem::Instance(), one.GetParticleSystem()},
        {"after-effects", &AfterEffectList::Instance(), one.GetAfterEffectList()},
    };
    for (const auto& c : cases) {
        // Checked apart from the comparison, so that the report tells a member never made from one
        // that is a different object.
        EXPECT_NE(c.member, nullptr) << c.name;
        EXPECT_EQ(c.accessor, c.member) << c.name;
    }
}

TEST_F(Registry, EveryMissingTableShowsItsBoxInTableOrder) {
    auto data = NewGameData();
    MessageBoxRecorder boxes;
    // All eight loads are tried before -1 comes back; the first failure does not cut the list
    // short.
    EXPECT_EQ(InitGameData(*data), -1);
    const std::vector<std::string> expected = {
        Cp949("아이템 디파인 로딩 실패"), Cp949("존 디파인 로딩 실패"),
        Cp949("에네미 디파인 로딩 실패"), Cp949("몬스터 체인지 로딩 실패"),
        Cp949("에네미 미사일 디파인 로딩 실패"), "BuffDefine.dat Loading Failed",
        "ShopItemList.dat Loading Failed", "ZuruvuShopList.dat Loading Failed",
    };
    EXPECT_EQ(Texts(boxes), expected);
}

TEST_F(Registry, StampUserTimesTouchesOnlyTheRowsOfThePlace) {
    auto data = NewGameData();
    User* users = data->GetUsers();
    // Rows 0 and 399 are the first and last that get stamped. Row 400 is the first beyond them and
    // must keep its 7.
    users[0].lastReceiveTime = users[399].lastPingTime = 0;
    users[400].lastReceiveTime = 7;
    const uint32_t before = timeGetTime();
    StampUserTimes(*data);
    EXPECT_GE(users[0].lastReceiveTime - before, 0u);
    // The unsigned difference stays right when the millisecond counter wraps. A stamp older than
    // before also fails here: 4999 - 5000 gives 4294967295.
    EXPECT_LT(users[0].lastReceiveTime - before, 10000u);
    // Different fields of different rows hold the same value, so one clock reading serves them
    // all.
    EXPECT_EQ(users[399].lastPingTime, users[0].lastReceiveTime);
    EXPECT_EQ(users[400].lastReceiveTime, 7u);
}

}  // namespace
