// The registry of every data table and long-lived manager, and of the player
// rows. Created on first use, filled once at start-up, kept for the run.
#pragma once
#include <memory>
#include <type_traits>
#include <utility>

class AfterEffectList;
class BoobyTrapManager;
class BotManager;
class BuffInfoTable;
class BuffLookup;
class CooldownManager;
class EnemyMissileManager;
class EnemyMissileTable;
class EnemyTable;
struct EventSettings;
class GameUdpSocket;
struct GameOptions;
class GoldBarShopList;
class GuideBook;
class GuildWar;
class ItemInfoTable;
class MonsterChangeTable;
class MovieHouse;
class MovingPlatformList;
class NoticeTicker;
class ParticleSystem;
class PersonalShop;
class RewardRequestList;
class SceneTimer;
class ShopItemList;
class SoundBank;
class SystemMessageList;
struct User;
class VisualScene;
class WordFilter;
class ZoneTable;

inline constexpr const char* kFilterWordFile = ".\\Data\\Filter.dat";
inline constexpr const char* kEnemyDefineTextFile = ".\\Data\\EnemyDefine.txt";
// The servers a developer runs beside the client (the local test servers),
// against which the enemy table may be reloaded from its plain text.
inline constexpr const char* kDevelopmentServers[] = {"127.0.0.1", "localhost"};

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

// A member of a layer above core, owned without its type. Only the owning
// library's accessor names the type, the one it was made with.
class OwnedHandle {
public:
    OwnedHandle() = default;
    template <class T>
    explicit OwnedHandle(Owned<T> p) : object_(p.get()), box_(p ? new Box<T>(std::move(p)) : nullptr) {}

    template <class T>
    std::remove_extent_t<T>* Get() const { return static_cast<std::remove_extent_t<T>*>(object_); }
    explicit operator bool() const { return object_ != nullptr; }

private:
    struct AnyBox {
        virtual ~AnyBox() = default;
    };
    template <class T>
    struct Box : AnyBox {
        explicit Box(Owned<T> q) : p(std::move(q)) {}
        Owned<T> p;
    };
    void* object_ = nullptr;
    std::unique_ptr<AnyBox> box_;
};

class GameData {
public:
    // Created on first use (nothing but the constructor runs); never replaced.
    // The start-up fills it (InitGameData, app/GameDataInit.h).
    static GameData* Instance();

    GameData();
    ~GameData();
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // The members of the layers above (released last to first), owned
    // without their types; the start-up makes them and the getters below
    // hand them out typed (each type's header is its library's).
    enum Member : int {
        kChatFilter, kNameFilter, kSymbolFilter,  // ui
        kUsers,                                   // player: the kUserCount rows
        kCooldowns, kBuffLookup,                  // items, player
        kRewardRequests,                          // app
        kMovieHouse, kGuideBook,                  // app
        kItemTable, kZoneTable, kEnemyTable, kMonsterChangeTable, kEnemyMissileTable, kBuffTable,
        kShopList, kGoldBarShopList,
        kSoundBank,                               // media
        kSystemMessages, kNoticeTicker,           // ui
        kSceneScript, kSceneTimer,                // world
        kPersonalShop,                            // items
        kParticleSystem, kAfterEffectList,        // effects
        kEnemyMissileManager, kBots, kMovingPlatforms, kBoobyTraps,  // enemies
        kGuildWar,                                // world
        kGameUdpSocket,                           // net: last, so released first
        kMemberCount
    };
    OwnedHandle& Held(Member member) { return held_[member]; }
    const OwnedHandle& Held(Member member) const { return held_[member]; }

    WordFilter* GetChatFilter() const { return held_[kChatFilter].Get<WordFilter>(); }
    WordFilter* GetNameFilter() const { return held_[kNameFilter].Get<WordFilter>(); }
    // the kUserCount rows, addressed by user index
    User* GetUsers() const { return held_[kUsers].Get<User[]>(); }
    ItemInfoTable* GetItemInfoTable() const { return held_[kItemTable].Get<ItemInfoTable>(); }
    ZoneTable* GetZoneTable() const { return held_[kZoneTable].Get<ZoneTable>(); }
    EnemyTable* GetEnemyInfoTable() const { return held_[kEnemyTable].Get<EnemyTable>(); }
    MonsterChangeTable* GetMonsterChangeTable() const { return held_[kMonsterChangeTable].Get<MonsterChangeTable>(); }
    EnemyMissileTable* GetEnemyMissileTable() const { return held_[kEnemyMissileTable].Get<EnemyMissileTable>(); }
    CooldownManager* GetCooldownManager() const { return held_[kCooldowns].Get<CooldownManager>(); }
    SoundBank* GetSoundBank() const { return held_[kSoundBank].Get<SoundBank>(); }
    BuffInfoTable* GetBuffDefineTable() const { return held_[kBuffTable].Get<BuffInfoTable>(); }
    BuffLookup* GetBuffLookup() const { return held_[kBuffLookup].Get<BuffLookup>(); }
    RewardRequestList* GetRewardRequests() const { return held_[kRewardRequests].Get<RewardRequestList>(); }
    SystemMessageList* GetSystemMessages() const { return held_[kSystemMessages].Get<SystemMessageList>(); }
    VisualScene* GetSceneScript() const { return held_[kSceneScript].Get<VisualScene>(); }
    SceneTimer* GetSceneTimer() const { return held_[kSceneTimer].Get<SceneTimer>(); }
    NoticeTicker* GetNoticeTicker() const { return held_[kNoticeTicker].Get<NoticeTicker>(); }
    ShopItemList* GetShopItemList() const { return held_[kShopList].Get<ShopItemList>(); }
    GoldBarShopList* GetGoldBarShopList() const { return held_[kGoldBarShopList].Get<GoldBarShopList>(); }
    PersonalShop* GetPersonalShop() const { return held_[kPersonalShop].Get<PersonalShop>(); }
    ParticleSystem* GetParticleSystem() const { return held_[kParticleSystem].Get<ParticleSystem>(); }
    AfterEffectList* GetAfterEffectList() const { return held_[kAfterEffectList].Get<AfterEffectList>(); }
    EnemyMissileManager* GetEnemyMissileManager() const { return held_[kEnemyMissileManager].Get<EnemyMissileManager>(); }
    BotManager* GetBotManager() const { return held_[kBots].Get<BotManager>(); }
    MovingPlatformList* GetMovingPlatforms() const { return held_[kMovingPlatforms].Get<MovingPlatformList>(); }
    BoobyTrapManager* GetBoobyTrapManager() const { return held_[kBoobyTraps].Get<BoobyTrapManager>(); }
    MovieHouse* GetMovieHouse() const { return held_[kMovieHouse].Get<MovieHouse>(); }
    GuideBook* GetGuideBook() const { return held_[kGuideBook].Get<GuideBook>(); }
    GuildWar* GetGuildWar() const { return held_[kGuildWar].Get<GuildWar>(); }
    GameUdpSocket* GetGameUdpSocket() const { return held_[kGameUdpSocket].Get<GameUdpSocket>(); }
    // The player rows go (released at the registry's end right after the peer socket).
    void ReleaseUserArray() { held_[kUsers] = OwnedHandle(); }

    // The start-up makes the option presets; tests may put their own.
    void SetGameOptions(Owned<GameOptions> options) { options_ = std::move(options); }
    GameOptions* GetGameOptions() { return options_.get(); }
    void SetEventSettings(Owned<EventSettings> settings) { eventSettings_ = std::move(settings); }
    EventSettings* GetEventSettings() { return eventSettings_.get(); }

    // While the configured server ("ServerListAddress") is a development
    // server, the plain text file replaces the enemy records it names; a file
    // that cannot be read says so in a box. Nothing in the game calls it.
    void ReloadEnemyText();

private:
    OwnedHandle held_[kMemberCount];
    Owned<GameOptions> options_;
    Owned<EventSettings> eventSettings_;
};

// A member of the process's registry as its library's accessor hands it out:
// the start-up makes it, and a run that never started up (a unit test) gets
// one made here on first use.
template <class T>
T& HeldOrMade(GameData::Member member) {
    OwnedHandle& held = GameData::Instance()->Held(member);
    if (!held) held = OwnedHandle(MakeOwned<T>());
    return *held.Get<T>();
}
