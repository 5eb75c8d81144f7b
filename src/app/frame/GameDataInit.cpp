/*
 * Builds what the GameData registry holds at start-up and reports whether the table files could be
 * read. InitGameData fills the word filters, creates the members in their registry slots, runs
 * their set-up and only then reads the tables. Members find each other's slots through the
 * registry, so the order of these stages matters. A failed table is shown in a box and the rest
 * are still tried; the caller learns of it from the single result.
 */
#include "app/frame/GameDataInit.h"

#include <cstdlib>

#include "app/arcade/ComicViewer.h"
#include "app/arcade/GuideBook.h"
#include "app/zone/RewardRequests.h"
#include "core/Game.h"
#include "core/Options.h"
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
#include "items/SkillList.h"
#include "media/SoundBank.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "net/GameUdpSocket.h"
#include "platform/EventScript.h"
#include "platform/MessageBox.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "player/BuffLookup.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/NoticeTicker.h"
#include "ui/WordFilter.h"
#include "world/GuildWar.h"
#include "world/SceneTimer.h"
#include "world/VisualScene.h"
#include "world/ZoneTable.h"

namespace {

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

// A table not created yet counts as failed.
template <class Table>
std::function<int(const char*)> LoaderOf(const OwnedHandle& table) {
    // The handle is captured by reference and tested when the load runs, not when the list is
    // built. So the list may be made before the tables exist, but it must not outlive the
    // registry.
    return [&table](const char* path) { return table ? table.Get<Table>()->Load(path) : -1; };
}

// Puts a fresh T into its slot, replacing what the slot held; a caller that must keep an old
// object tests the slot first, as CreateRowsAndFilters does.
template <class T, class... A>
void Make(GameData& data, GameData::Member member, A&&... args) {
    data.Held(member) = OwnedHandle(MakeOwned<T>(std::forward<A>(args)...));
}

}  // namespace

int LoadGameDataTables(const std::vector<GameDataTableLoad>& loads) {
    int result = 0;
    for (const GameDataTableLoad& t : loads) {
        // An empty loader fails like a negative result; 0 and above count as loaded.
        if (t.load && t.load(t.path) >= 0) continue;
        plat::SystemMessageBox(plat::Utf8ToCp949(t.failureText), "", MB_OK);
        result = -1;
    }
    return result;
}

namespace {

// Clears each filter before filling it, so a second call rebuilds the lists instead of adding the
// words twice. It can run before CreateGameDataMembers because it has the filters made itself.
void FillWordFilters(GameData& data) {
    CreateRowsAndFilters(data);
    WordFilter& chat = *data.GetChatFilter();
    WordFilter& name = *data.GetNameFilter();
    WordFilter& symbol = *GetSymbolFilter(data);
    chat.Clear();
    name.Clear();
    symbol.Clear();

    // a missing word file leaves a filter with its fixed words only
    chat.LoadFile(kFilterWordFile);
    for (const char* w : {"%", "|", "\"", "\\"}) chat.AddWord(w);

    // Names get the same word file as chat, plus the space, the apostrophe and the operator and
    // game names, which are not added for chat here.
    name.LoadFile(kFilterWordFile);
    for (const char* w : {"'", " ", "\"", "\\", "|"}) name.AddWord(w);
    name.AddWord(Text("_TEXT_OPERATOR_TEAM__", "운영팀"));
    name.AddWord(Text("_TEXT_OPERATOR_TEAM2__", "운영진"));
    name.AddWord(Text("_TEXT_OPERATOR2__", "운영자"));
    name.AddWord(Text("_TEXT_VAVADOR__", "dede"));
    name.AddWord("tumblebrawl");
    name.AddWord(Text("_TEXT_TUMBLEBRAWL__", "텀블브롤"));
    name.AddWord("GM");
    name.AddWord("%");

    for (const char* w : {"\"", "\\", "%", "|"}) symbol.AddWord(w);
}

}  // namespace

void CreateRowsAndFilters(GameData& data) {
    // Each part is made only when missing, so rows and filters already in the registry survive a
    // repeated call.
    if (!data.GetUsers()) SetUsers(MakeOwnedArray<User>(kUserCount), data);
    for (GameData::Member filter : {GameData::kChatFilter, GameData::kNameFilter, GameData::kSymbolFilter})
        if (!data.Held(filter)) Make<WordFilter>(data, filter);
}

namespace {

// The start-up's order; the set-up calls after it need every member.
void CreateGameDataMembers(GameData& data) {
    Make<ItemInfoTable>(data, GameData::kItemTable);
    Make<ZoneTable>(data, GameData::kZoneTable);
    Make<EnemyTable>(data, GameData::kEnemyTable);
    Make<MonsterChangeTable>(data, GameData::kMonsterChangeTable);
    Make<EnemyMissileTable>(data, GameData::kEnemyMissileTable);
    Make<BuffInfoTable>(data, GameData::kBuffTable);
    Make<BotManager>(data, GameData::kBots);
    Make<RewardRequestList>(data, GameData::kRewardRequests);
    Make<SystemMessageList>(data, GameData::kSystemMessages);
    Make<ParticleSystem>(data, GameData::kParticleSystem);
    Make<MovingPlatformList>(data, GameData::kMovingPlatforms);
    Make<BoobyTrapManager>(data, GameData::kBoobyTraps);
    Make<VisualScene>(data, GameData::kSceneScript);
    Make<SceneTimer>(data, GameData::kSceneTimer);
    Make<MovieHouse>(data, GameData::kMovieHouse);
    Make<GuideBook>(data, GameData::kGuideBook);
    Make<PersonalShop>(data, GameData::kPersonalShop);
    Make<NoticeTicker>(data, GameData::kNoticeTicker);
    Make<EnemyMissileManager>(data, GameData::kEnemyMissileManager);
    // The slot must be filled first, as the getter reads the manager back from the registry; the
    // same goes for the cooldowns below.
    data.GetEnemyMissileManager()->Load();
    Make<CooldownManager>(data, GameData::kCooldowns);
    data.GetCooldownManager()->Init();
    Make<SoundBank>(data, GameData::kSoundBank);
    Make<BuffLookup>(data, GameData::kBuffLookup);
    Make<ShopItemList>(data, GameData::kShopList);
    Make<GoldBarShopList>(data, GameData::kGoldBarShopList);
    Make<AfterEffectList>(data, GameData::kAfterEffectList);
    // The options must exist before the two overrides below write into them. The script's bytes
    // come last, so they win over QuestMode when both set the same byte.
    data.SetGameOptions(MakeOwned<GameOptions>());
    // the preset leaves quests off; the settings may turn one chain on
    const long questMode = std::strtol(plat::GetSetting("QuestMode", "0").c_str(), nullptr, 10);
    // A missing setting reads as 0 and text without a number parses to 0, so both leave the preset
    // alone, as does a 3; a 2 is stored as the byte 2.
    if (questMode == 1 || questMode == 2)
        (*data.GetGameOptions())[GameOptions::kQuestMode] = static_cast<uint8_t>(questMode);
    // an input script may set switches the presets keep off
    for (const auto& [byte, value] : plat::ScriptedOptionBytes())
        if (byte < GameOptions::kSize) (*data.GetGameOptions())[byte] = value;
    Make<GuildWar>(data, GameData::kGuildWar);
    data.SetEventSettings(MakeOwned<EventSettings>());
    Make<GameUdpSocket>(data, GameData::kGameUdpSocket);
}

// Runs after CreateGameDataMembers, because each line uses its member without a null test. The
// table files are still unread at this point, so nothing here may depend on their rows.
void SetUpGameDataMembers(GameData& data) {
    data.GetParticleSystem()->LoadTemplates();
    data.GetBoobyTrapManager()->Load();
    data.GetSceneScript()->Clear();
    data.GetPersonalShop()->InitLayout();
    data.GetNoticeTicker()->Init();
    data.GetAfterEffectList()->LoadTemplates();
    data.GetGuildWar()->Reset();
}

}  // namespace

std::vector<GameDataTableLoad> GameDataTableLoads(GameData& data) {
    // the failure texts are fixed: the text table may be what is broken
    return {
        {kItemInfoFile, "아이템 디파인 로딩 실패", LoaderOf<ItemInfoTable>(data.Held(GameData::kItemTable))},
        {kZoneTableFile, "존 디파인 로딩 실패", LoaderOf<ZoneTable>(data.Held(GameData::kZoneTable))},
        {kEnemyInfoFile, "에네미 디파인 로딩 실패", LoaderOf<EnemyTable>(data.Held(GameData::kEnemyTable))},
        {kMonsterChangeFile, "몬스터 체인지 로딩 실패",
         LoaderOf<MonsterChangeTable>(data.Held(GameData::kMonsterChangeTable))},
        {kEnemyMissileFile, "에네미 미사일 디파인 로딩 실패",
         LoaderOf<EnemyMissileTable>(data.Held(GameData::kEnemyMissileTable))},
        {kBuffDefineFile, "BuffDefine.dat Loading Failed", LoaderOf<BuffInfoTable>(data.Held(GameData::kBuffTable))},
        {kShopItemListFile, "ShopItemList.dat Loading Failed", LoaderOf<ShopItemList>(data.Held(GameData::kShopList))},
        {kGoldBarShopListFile, "ZuruvuShopList.dat Loading Failed",
         LoaderOf<GoldBarShopList>(data.Held(GameData::kGoldBarShopList))},
    };
}

int InitGameData(GameData& data) {
    FillWordFilters(data);
    SkillPointConversion::Instance();
    GetTextDrawer();
    CreateGameDataMembers(data);
    SetUpGameDataMembers(data);

    // A table failure gives -1, but the members stay created; nothing is undone here.
    return LoadGameDataTables(GameDataTableLoads(data));
}
