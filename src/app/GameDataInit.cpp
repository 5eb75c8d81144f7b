/*
 * Builds the game data registry and loads its tables. Init fills the word filters, creates the
 * member objects, then runs the list from TableLoads through LoadGameDataTables. The order matters
 * because each loader works on a table that CreateMembers must have made first. NewGameData does
 * only the first part, the player rows and empty filters, and Init can follow it on the same
 * object.
 */
#include "app/GameDataInit.h"
#include "app/RewardRequests.h"

#include "core/Game.h"
#include "core/Options.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/MonsterChangeTable.h"
#include "items/BuffInfo.h"
#include "items/Cooldown.h"
#include "items/ItemInfo.h"
#include "items/ShopItemList.h"
#include "media/SoundBank.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "player/BuffLookup.h"
#include "player/User.h"
#include "ui/MessageBox.h"
#include "ui/NoticeTicker.h"
#include "ui/WordFilter.h"
#include "world/ZoneTable.h"

namespace {

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

// A table not created yet counts as failed.
template <class Table>
std::function<int(const char*)> LoaderOf(const Owned<Table>& table) {
    // The owning pointer is captured by reference, so the loader sees the table that exists when
    // it runs, not when the list was built. The loader must therefore not outlive the GameData
    // object that holds the table.
    return [&table](const char* path) { return table ? table->Load(path) : -1; };
}

}  // namespace

// Goes on after a failure, so one start reports every table that cannot be loaded, each in its own
// message box. A loader returning 0 or more counts as success; a negative result or an empty
// loader counts as failure. The return value is 0 if all loaded and -1 otherwise, however many
// failed.
int LoadGameDataTables(const std::vector<GameDataTableLoad>& loads) {
    int result = 0;
    for (const GameDataTableLoad& t : loads) {
        if (t.load && t.load(t.path) >= 0) continue;
        plat::SystemMessageBox(plat::Utf8ToCp949(t.failureText), "", MB_OK);
        result = -1;
    }
    return result;
}

// The filters are created if needed and then emptied, so this can be called again to refill them
// without keeping old words.
void GameData::FillWordFilters() {
    CreateRowsAndFilters();
    chatFilter_->Clear();
    nameFilter_->Clear();
    symbolFilter_->Clear();

    // a missing word file leaves a filter with its fixed words only
    chatFilter_->LoadFile(kFilterWordFile);
    for (const char* w : {"%", "|", "\"", "\\"}) chatFilter_->AddWord(w);

    nameFilter_->LoadFile(kFilterWordFile);
    // Unlike the chat filter, names also refuse the space and the apostrophe, which ordinary chat
    // sentences contain.
    for (const char* w : {"'", " ", "\"", "\\", "|"}) nameFilter_->AddWord(w);
    // The text is looked up at this moment, so a text table loaded or changed later does not alter
    // the filter until it is filled again.
    nameFilter_->AddWord(Text("_TEXT_OPERATOR_TEAM__", "운영팀"));
    nameFilter_->AddWord(Text("_TEXT_OPERATOR_TEAM2__", "운영진"));
    nameFilter_->AddWord(Text("_TEXT_OPERATOR2__", "운영자"));
    nameFilter_->AddWord(Text("_TEXT_VAVADOR__", "dede"));
    nameFilter_->AddWord("tumblebrawl");
    nameFilter_->AddWord(Text("_TEXT_TUMBLEBRAWL__", "텀블브롤"));
    nameFilter_->AddWord("GM");
    nameFilter_->AddWord("%");

    // This filter takes no word file; it holds these four symbols only.
    for (const char* w : {"\"", "\\", "%", "|"}) symbolFilter_->AddWord(w);
}

std::unique_ptr<GameData> NewGameData() {
    auto data = std::make_unique<GameData>();
    data->CreateRowsAndFilters();
    return data;
}

// Creates only what is missing. When Init follows NewGameData, the player rows and filter objects
// stay the same ones, and pointers to them remain good.
void GameData::CreateRowsAndFilters() {
    if (!users_) users_ = MakeOwnedArray<User>(kUserCount);
    if (!chatFilter_) chatFilter_ = MakeOwned<WordFilter>();
    if (!nameFilter_) nameFilter_ = MakeOwned<WordFilter>();
    if (!symbolFilter_) symbolFilter_ = MakeOwned<WordFilter>();
}

// Replaces every object listed, whether or not it exists already, so a second call discards loaded
// tables and ends any pointer into them. The player rows and word filters are left alone.
void GameData::CreateMembers() {
    itemTable_ = MakeOwned<ItemInfoTable>();
    zoneTable_ = MakeOwned<ZoneTable>();
    enemyTable_ = MakeOwned<EnemyTable>();
    monsterChangeTable_ = MakeOwned<MonsterChangeTable>();
    enemyMissileTable_ = MakeOwned<EnemyMissileTable>();
    buffTable_ = MakeOwned<BuffInfoTable>();
    cooldowns_ = MakeOwned<CooldownManager>();
    cooldowns_->Init();
    buffLookup_ = MakeOwned<BuffLookup>();
    systemMessages_ = MakeOwned<SystemMessageList>();
    noticeTicker_ = MakeOwned<NoticeTicker>();
    soundBank_ = MakeOwned<SoundBank>();
    shopList_ = MakeOwned<ShopItemList>();
    goldBarShopList_ = MakeOwned<GoldBarShopList>();
    options_ = MakeOwned<GameOptions>();
    eventSettings_ = MakeOwned<EventSettings>();
    rewardRequests_ = MakeOwned<RewardRequestList>();
}

// Building the list reads no file; the loaders run later, in the order of the rows.
std::vector<GameDataTableLoad> GameData::TableLoads() {
    // the failure texts are fixed: the text table may be what is broken
    return {
        {kItemInfoFile, "아이템 디파인 로딩 실패", LoaderOf(itemTable_)},
        {kZoneTableFile, "존 디파인 로딩 실패", LoaderOf(zoneTable_)},
        {kEnemyInfoFile, "에네미 디파인 로딩 실패", LoaderOf(enemyTable_)},
        {kMonsterChangeFile, "몬스터 체인지 로딩 실패", LoaderOf(monsterChangeTable_)},
        {kEnemyMissileFile, "에네미 미사일 디파인 로딩 실패", LoaderOf(enemyMissileTable_)},
        {kBuffDefineFile, "BuffDefine.dat Loading Failed", LoaderOf(buffTable_)},
        {kShopItemListFile, "ShopItemList.dat Loading Failed", LoaderOf(shopList_)},
        {kGoldBarShopListFile, "ZuruvuShopList.dat Loading Failed",
         LoaderOf(goldBarShopList_)},
    };
}

// Only the tables decide the result: a missing word file does not make the start fail.
int GameData::Init() {
    FillWordFilters();
    GetTextDrawer();
    CreateMembers();
    noticeTicker_->Init();

    return LoadGameDataTables(TableLoads());
}

