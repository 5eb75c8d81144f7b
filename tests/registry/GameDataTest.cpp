#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/MessageBoxRecorder.h"
#include "app/frame/GameDataInit.h"
#include "registry/FreshGameData.h"
#include "ui/WordFilter.h"
#include "effects/AfterEffectList.h"
#include "effects/ParticleSystem.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/MonsterChangeTable.h"
#include "items/BuffInfo.h"
#include "items/ItemInfo.h"
#include "items/PersonalShop.h"
#include "items/ShopItemList.h"
#include "world/ZoneTable.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/NoticeTicker.h"
#include "core/Options.h"
#include "media/SoundBank.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "support/TempDir.h"

namespace {

std::string Cp949(const char* utf8) { return plat::Utf8ToCp949(utf8); }

std::vector<std::string> Texts(const MessageBoxRecorder& r) {
    std::vector<std::string> out;
    for (const auto& c : r.calls) out.push_back(c.text);
    return out;
}

TEST(GameDataTables, EveryLoadIsTriedAndEachFailureShowsItsBoxInOrder) {
    std::vector<std::string> tried;
    auto ok = [&](const char* path) { tried.push_back(path); return 0; };
    auto fail = [&](const char* path) { tried.push_back(path); return -1; };
    std::vector<GameDataTableLoad> loads = {
        {"a.dat", "에이 실패", ok},
        {"b.dat", "비 실패", fail},
        {"c.dat", "C failed", ok},
        {"d.dat", "D failed", fail},
        {"e.dat", "E failed", [](const char*) { return 1; }},
    };
    MessageBoxRecorder boxes;
    EXPECT_EQ(LoadGameDataTables(loads), -1);
    EXPECT_EQ(tried, (std::vector<std::string>{"a.dat", "b.dat", "c.dat", "d.dat"}));
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(Texts(boxes), (std::vector<std::string>{Cp949("비 실패"), "D failed"}));
    for (const auto& c : boxes.calls) {
        EXPECT_EQ(c.caption, "");
        EXPECT_EQ(c.buttons, MB_OK);
    }
}

TEST(GameDataTables, AllLoadedShowsNothing) {
    MessageBoxRecorder boxes;
    EXPECT_EQ(LoadGameDataTables({{"a.dat", "x", [](const char*) { return 0; }}}), 0);
    EXPECT_EQ(LoadGameDataTables({}), 0);
    EXPECT_TRUE(boxes.calls.empty());
}

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        TextTable::DestroyAndFree();
        dir_ = std::make_unique<TempGameDir>();
        // without a text table file: its own box comes now, not among the tables'
        MessageBoxRecorder quiet;
        TextTable::GetInstance();
    }
    void TearDown() override {
        dir_.reset();
        TextTable::DestroyAndFree();
    }
    std::unique_ptr<TempGameDir> dir_;
};

TEST_F(Registry, BeforeInitEveryManagerIsNull) {
    auto data = NewGameData();
    EXPECT_EQ(data->GetChatFilter()->WordCount(), 0u);
    EXPECT_EQ(data->GetNameFilter()->WordCount(), 0u);
    EXPECT_EQ(GetSymbolFilter(*data)->WordCount(), 0u);
    EXPECT_EQ(data->GetSystemMessages(), nullptr);
    EXPECT_EQ(data->GetNoticeTicker(), nullptr);
    EXPECT_EQ(data->GetSoundBank(), nullptr);
    EXPECT_EQ(data->GetGameOptions(), nullptr);
    EXPECT_EQ(data->GetEventSettings(), nullptr);
    EXPECT_EQ(data->GetZoneTable(), nullptr);
    EXPECT_EQ(data->GetItemInfoTable(), nullptr);
    EXPECT_NE(data->GetUsers(), nullptr);
    // tables not created yet fail their loads instead of crashing
    MessageBoxRecorder boxes;
    EXPECT_EQ(LoadGameDataTables(GameDataTableLoads(*data)), -1);
    EXPECT_EQ(boxes.calls.size(), 8u);
}

TEST_F(Registry, FiltersHoldTheirFixedWordsWithoutAWordFile) {
    auto data = NewGameData();
    MessageBoxRecorder boxes;
    InitGameData(*data);
    WordFilter& chat = *data->GetChatFilter();
    WordFilter& name = *data->GetNameFilter();
    WordFilter& symbol = *GetSymbolFilter(*data);
    EXPECT_EQ(chat.WordCount(), 4u);
    EXPECT_EQ(name.WordCount(), 13u);
    EXPECT_EQ(symbol.WordCount(), 4u);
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
    EXPECT_EQ(data->GetChatFilter()->IsAllowed("you NOOB"), 0);
    EXPECT_EQ(data->GetNameFilter()->IsAllowed(Cp949("바보왕")), 0);
    EXPECT_EQ(GetSymbolFilter(*data)->IsAllowed("noob"), 1);
    // filled again, not added twice
    InitGameData(*data);
    EXPECT_EQ(data->GetChatFilter()->WordCount(), 6u);
}

TEST_F(Registry, HoldsTheShopAndTheEffectListsAndReleasesTheRowsAlone) {
    // without the start-up each is made on its first use
    const ParticleSystem* particles = &ParticleSystem::Instance();
    const AfterEffectList* afterEffects = &AfterEffectList::Instance();
    const PersonalShop* shop = &ThePersonalShop();
    const GameData& one = *GameData::Instance();
    EXPECT_EQ(one.GetPersonalShop(), shop);
    EXPECT_EQ(one.GetParticleSystem(), particles);
    EXPECT_EQ(one.GetAfterEffectList(), afterEffects);
    auto data = NewGameData();
    ASSERT_NE(data->GetUsers(), nullptr);
    data->ReleaseUserArray();
    EXPECT_EQ(data->GetUsers(), nullptr);
    EXPECT_NE(data->GetChatFilter(), nullptr);
}

TEST_F(Registry, InitCreatesTheLandedMembers) {
    auto data = NewGameData();
    MessageBoxRecorder boxes;
    InitGameData(*data);
    ASSERT_NE(data->GetSystemMessages(), nullptr);
    ASSERT_NE(data->GetNoticeTicker(), nullptr);
    EXPECT_EQ(data->GetNoticeTicker()->Count(), 0u);
    EXPECT_NE(data->GetSoundBank(), nullptr);
    ASSERT_NE(data->GetGameOptions(), nullptr);
    EXPECT_EQ(data->GetGameOptions()->bytes[GameOptions::kServiceLevel], GameOptions().bytes[GameOptions::kServiceLevel]);
    EXPECT_NE(data->GetEventSettings(), nullptr);
    EXPECT_NE(data->GetItemInfoTable(), nullptr);
    EXPECT_NE(data->GetZoneTable(), nullptr);
    EXPECT_NE(data->GetEnemyInfoTable(), nullptr);
    EXPECT_NE(data->GetMonsterChangeTable(), nullptr);
    EXPECT_NE(data->GetEnemyMissileTable(), nullptr);
    EXPECT_NE(data->GetBuffDefineTable(), nullptr);
    EXPECT_NE(data->GetShopItemList(), nullptr);
    EXPECT_NE(data->GetGoldBarShopList(), nullptr);
}

TEST_F(Registry, EveryMissingTableShowsItsBoxInTableOrder) {
    auto data = NewGameData();
    MessageBoxRecorder boxes;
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
    users[0].lastReceiveTime = users[399].lastPingTime = 0;
    users[400].lastReceiveTime = 7;
    const uint32_t before = timeGetTime();
    StampUserTimes(*data);
    EXPECT_GE(users[0].lastReceiveTime - before, 0u);
    EXPECT_LT(users[0].lastReceiveTime - before, 10000u);
    EXPECT_EQ(users[399].lastPingTime, users[0].lastReceiveTime);
    EXPECT_EQ(users[400].lastReceiveTime, 7u);
}

}  // namespace
