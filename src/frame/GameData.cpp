/*
 * Builds the registry that owns the data tables and managers, and loads the tables from their
 * files. Init fills the word filters, creates the members, installs the lookups for options and
 * item data, then runs the list from TableLoads. The lookups are free functions that go back
 * through GameData::Instance, so they see the members as they are at the time of the call.
 */
#include "frame/GameData.h"

#include "frame/Game.h"
#include "frame/MessageBox.h"
#include "frame/NoticeTicker.h"
#include "frame/Options.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemyMissileTable.h"
#include "enemies/MonsterChangeTable.h"
#include "items/BuffInfo.h"
#include "items/ItemInfo.h"
#include "items/ShopItemList.h"
#include "media/SoundBank.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "world/ZoneTable.h"

namespace {

const char* Text(const char* key, const char* defaultUtf8) {
    return TextTable::GetInstance()->GetText(key, defaultUtf8);
}

const GameOptions* RegistryOptions() { return GameData::Instance()->GetGameOptions(); }

bool RegistryTypeFlag(int type) {
    const GameOptions* options = RegistryOptions();
    // When the registry has no options, the answer comes from a default-built GameOptions, made
    // once on the first such call.
    if (options) return options->FighterEnabled(type);
    static const GameOptions defaults;
    return defaults.FighterEnabled(type);
}

// Costume colours of the player rows come from the item definitions.
bool RegistryDressInfo(int itemIndex, DressInfo& out) {
    const ItemInfoTable* items = GameData::Instance()->GetItemInfoTable();
    const ItemInfo* info = items ? items->Find(itemIndex) : nullptr;
    // Reached without an item table as well as with an unknown index; out is left untouched in
    // both cases.
    if (!info) return false;
    out.character = info->Base().character;
    out.dressType = info->Base().dressType;
    out.colourTable = info->Base().dressColorTable;
    return true;
}

// A table not created yet counts as failed.
template <class Table>
std::function<int(const char*)> LoaderOf(const std::unique_ptr<Table>& table) {
    // The lambda holds a reference to the unique_ptr, not to the table, so it sees a table created
    // or replaced later, but it must not outlive the registry.
    return [&table](const char* path) { return table ? table->Load(path) : -1; };
}

}  // namespace

// A load fails when its function is empty or returns a negative number; 0 and above pass. Each
// failure shows its own message box and the loop goes on, so one run reports all the tables that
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

GameData* GameData::Instance() {
    // The object is never deleted, so its destructor does not run at exit and it outlives the
    // other statics.
    static GameData* instance = new GameData();
    return instance;
}

GameData::GameData() = default;
GameData::~GameData() = default;

// Clearing first lets the filters be filled again without stale words. The chat and name filters
// share the word file, but the name filter adds more fixed words, among them the space, the
// apostrophe and the operator names.
void GameData::FillWordFilters() {
    chatFilter_.Clear();
    nameFilter_.Clear();
    symbolFilter_.Clear();

    // a missing word file leaves a filter with its fixed words only
    chatFilter_.LoadFile(kFilterWordFile);
    for (const char* w : {"%", "|", "\"", "\\"}) chatFilter_.AddWord(w);

    nameFilter_.LoadFile(kFilterWordFile);
    for (const char* w : {"'", " ", "\"", "\\", "|"}) nameFilter_.AddWord(w);
    nameFilter_.AddWord(Text("_TEXT_OPERATOR_TEAM__", "운영팀"));
    nameFilter_.AddWord(Text("_TEXT_OPERATOR_TEAM2__", "운영진"));
    nameFilter_.AddWord(Text("_TEXT_OPERATOR2__", "운영자"));
    nameFilter_.AddWord(Text("_TEXT_VAVADOR__", "dede"));
    nameFilter_.AddWord("tumblebrawl");
    nameFilter_.AddWord(Text("_TEXT_TUMBLEBRAWL__", "텀블브롤"));
    nameFilter_.AddWord("GM");
    nameFilter_.AddWord("%");

    for (const char* w : {"\"", "\\", "%", "|"}) symbolFilter_.AddWord(w);
}

// Assigning a new object destroys the old one, so a second call leaves earlier pointers to these
// members dangling.
void GameData::CreateMembers() {
    itemTable_ = std::make_unique<ItemInfoTable>();
    zoneTable_ = std::make_unique<ZoneTable>();
    enemyTable_ = std::make_unique<EnemyTable>();
    monsterChangeTable_ = std::make_unique<MonsterChangeTable>();
    enemyMissileTable_ = std::make_unique<EnemyMissileTable>();
    buffTable_ = std::make_unique<BuffInfoTable>();
    systemMessages_ = std::make_unique<SystemMessageList>();
    noticeTicker_ = std::make_unique<NoticeTicker>();
    soundBank_ = std::make_unique<SoundBank>();
    shopList_ = std::make_unique<ShopItemList>();
    goldBarShopList_ = std::make_unique<GoldBarShopList>();
    options_ = std::make_unique<GameOptions>();
    eventSettings_ = std::make_unique<EventSettings>();
}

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

// CreateMembers has to run before the ticker's Init, which goes through the new pointer, and
// before the loads, where a null table counts as failed.
int GameData::Init() {
    FillWordFilters();
    GetTextDrawer();
    CreateMembers();
    noticeTicker_->Init();

    g_GameLinks.gameOptions = &RegistryOptions;
    SetCharacterTypeFlagLookup(&RegistryTypeFlag);
    SetDressInfoLookup(&RegistryDressInfo);

    return LoadGameDataTables(TableLoads());
}

void GameData::StampUserTimes() {
    // One clock reading serves the whole loop, so the stamped rows start with equal receive and
    // ping times.
    const uint32_t now = timeGetTime();
    for (int i = 0; i < kPlaceUserCount; ++i) {
        users_[i].lastReceiveTime = now;
        users_[i].lastPingTime = now;
    }
}
