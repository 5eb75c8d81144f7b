// The registry of every data table and long-lived manager, and of the player
// rows. Created on first use, filled once at start-up, kept for the run.
#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class NoticeTicker;
class User;
class WordFilter;
class SoundBank;
class SystemMessageList;
struct EventSettings;
struct GameOptions;

class ItemInfoTable;
class ZoneTable;
class EnemyTable;
class MonsterChangeTable;
class EnemyMissileTable;
class BuffInfoTable;
class ShopItemList;
class GoldBarShopList;

// Members whose subsystems create them once they exist; until then they stay
// null.
class EnemyMissileManager;
class CooldownManager;
class BuffLookup;
class BotManager;
class RewardRequestList;
class ParticleSystem;
class MovingPlatformList;
class BoobyTrapManager;
class VisualScene;
class SceneTimer;
class MovieHouse;
class GuideBook;
class PersonalShop;
class AfterEffectList;
class GuildWar;
class GameUdpSocket;

inline constexpr const char* kFilterWordFile = ".\\Data\\Filter.dat";

// An owning handle whose deleter is chosen where the object is made, so the
// registry can own members of layers above it without seeing their types.
template <class T>
struct OwnedDeleter {
    void (*destroy)(std::remove_extent_t<T>*) = nullptr;
    void operator()(std::remove_extent_t<T>* p) const {
        if (destroy) destroy(p);
    }
};
template <class T>
using Owned = std::unique_ptr<T, OwnedDeleter<T>>;

template <class T, class... A>
Owned<T> MakeOwned(A&&... args) {
    return Owned<T>(new T(std::forward<A>(args)...), OwnedDeleter<T>{[](T* p) { delete p; }});
}
template <class T>
Owned<T[]> MakeOwnedArray(size_t count) {
    return Owned<T[]>(new T[count], OwnedDeleter<T[]>{[](T* p) { delete[] p; }});
}

// One table of the start-up: its file, the text of the box that reports its
// failure (UTF-8, fixed), and its loader (a negative result is a failure).
struct GameDataTableLoad {
    const char* path;
    const char* failureText;
    std::function<int(const char* path)> load;
};

// Tries every load in order, also after a failure; each failure shows its own
// box. 0 when all loaded, else -1. (Start-up defines it with Init.)
int LoadGameDataTables(const std::vector<GameDataTableLoad>& loads);

class GameData {
public:
    // Created on first use (nothing but the constructor runs); never replaced.
    static GameData* Instance();

    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // Fills the word filters, creates the members, then loads every table.
    // 0 when every table loaded, -1 otherwise. Defined by the start-up, which
    // sees every subsystem.
    int Init();
    // The loads of Init, in their order.
    std::vector<GameDataTableLoad> TableLoads();

    // The player rows are made by the player subsystem (null until then).
    void SetUsers(Owned<User[]> users) { users_ = std::move(users); }
    // Init makes the option presets; tests may put their own.
    void SetGameOptions(Owned<GameOptions> options) { options_ = std::move(options); }

    // Stamps now as the last-heard times of the rows of the current place.
    void StampUserTimes();

    WordFilter* GetChatFilter() { return chatFilter_.get(); }
    WordFilter* GetNameFilter() { return nameFilter_.get(); }
    // Characters refused in shop captions and guild texts.
    WordFilter* GetSymbolFilter() { return symbolFilter_.get(); }
    // The kUserCount player rows, kept for the run.
    User* GetUsers() { return users_.get(); }
    ItemInfoTable* GetItemInfoTable() { return itemTable_.get(); }
    ZoneTable* GetZoneTable() { return zoneTable_.get(); }
    EnemyTable* GetEnemyInfoTable() { return enemyTable_.get(); }
    MonsterChangeTable* GetMonsterChangeTable() { return monsterChangeTable_.get(); }
    EnemyMissileTable* GetEnemyMissileTable() { return enemyMissileTable_.get(); }
    EnemyMissileManager* GetEnemyMissileManager() { return missileManager_.get(); }
    CooldownManager* GetCooldownManager() { return cooldowns_.get(); }
    SoundBank* GetSoundBank() { return soundBank_.get(); }
    BuffInfoTable* GetBuffDefineTable() { return buffTable_.get(); }
    BuffLookup* GetBuffLookup() { return buffLookup_.get(); }
    BotManager* GetBotManager() { return bots_.get(); }
    RewardRequestList* GetRewardRequests() { return rewardRequests_.get(); }
    SystemMessageList* GetSystemMessages() { return systemMessages_.get(); }
    ParticleSystem* GetParticleSystem() { return particles_.get(); }
    MovingPlatformList* GetMovingPlatforms() { return movingPlatforms_.get(); }
    BoobyTrapManager* GetBoobyTrapManager() { return boobyTraps_.get(); }
    VisualScene* GetSceneScript() { return scenePlayer_.get(); }
    SceneTimer* GetSceneTimer() { return sceneTimer_.get(); }
    MovieHouse* GetMovieHouse() { return movieHouse_.get(); }
    GuideBook* GetGuideBook() { return guideBook_.get(); }
    PersonalShop* GetPersonalShop() { return personalShop_.get(); }
    NoticeTicker* GetNoticeTicker() { return noticeTicker_.get(); }
    ShopItemList* GetShopItemList() { return shopList_.get(); }
    GoldBarShopList* GetGoldBarShopList() { return goldBarShopList_.get(); }
    AfterEffectList* GetAfterEffectList() { return afterEffects_.get(); }
    GameOptions* GetGameOptions() { return options_.get(); }
    GuildWar* GetGuildWar() { return guildWar_.get(); }
    EventSettings* GetEventSettings() { return eventSettings_.get(); }
    GameUdpSocket* GetGameUdpSocket() { return udpSocket_.get(); }

    // The player rows and the three word filters, when missing (start-up).
    void CreateRowsAndFilters();

private:
    void FillWordFilters();
    void CreateMembers();

    Owned<WordFilter> chatFilter_;
    Owned<WordFilter> nameFilter_;
    Owned<WordFilter> symbolFilter_;
    Owned<User[]> users_;
    // enemies: managers
    Owned<EnemyMissileManager> missileManager_;
    Owned<BotManager> bots_;
    Owned<MovingPlatformList> movingPlatforms_;
    Owned<BoobyTrapManager> boobyTraps_;
    // items: buffs, cooldowns and the personal shop
    Owned<CooldownManager> cooldowns_;
    Owned<BuffLookup> buffLookup_;
    Owned<PersonalShop> personalShop_;
    // messages: reward requests
    Owned<RewardRequestList> rewardRequests_;
    // media: effects, scenes and the comic viewer
    Owned<ParticleSystem> particles_;
    Owned<AfterEffectList> afterEffects_;
    Owned<VisualScene> scenePlayer_;
    Owned<SceneTimer> sceneTimer_;
    Owned<MovieHouse> movieHouse_;
    // frame: the guide book
    Owned<GuideBook> guideBook_;
    // rooms: guild war
    Owned<GuildWar> guildWar_;
    // net: the peer socket
    Owned<GameUdpSocket> udpSocket_;

    Owned<ItemInfoTable> itemTable_;
    Owned<ZoneTable> zoneTable_;
    Owned<EnemyTable> enemyTable_;
    Owned<MonsterChangeTable> monsterChangeTable_;
    Owned<EnemyMissileTable> enemyMissileTable_;
    Owned<BuffInfoTable> buffTable_;
    Owned<ShopItemList> shopList_;
    Owned<GoldBarShopList> goldBarShopList_;
    Owned<SoundBank> soundBank_;
    Owned<SystemMessageList> systemMessages_;
    Owned<NoticeTicker> noticeTicker_;
    Owned<GameOptions> options_;
    Owned<EventSettings> eventSettings_;
};
