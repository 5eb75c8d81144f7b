// Computer-controlled fighters. A bot owns no body: it drives one ordinary
// User row (400..409) by writing its action state, action id, facing and
// movement fields, and the row's move set carries them out like any other
// fighter's. No keys are simulated.
#pragma once
#include <cstdint>
#include <list>

#include "core/FighterType.h"

struct User;

inline constexpr int kFirstBotRow = 400;

class Bot;

// How a fighter type's bot picks its attacks: variant A shoots move 8 only
// from afar and only while its projectile of `projectileKind` is not out,
// variant B uses move 8 at middle distance like its other moves.
struct BotFamily {
    bool variantA = false;
    int projectileKind = -1;
};
using BotRoutine = void (Bot::*)();
// The behaviour routine of a type; nullptr for types without one (12..23, 25).
BotRoutine FindBotRoutine(int type);

// Grabs of bots by the local player since its last start of the grab (18).
extern int g_BotGrabCount;

class Bot {
public:
    Bot() = default;

    void Setup(int id, int userIndex, int type, int x, int y, int level);
    void SetLevel(int level);
    void ResetHitCounters();
    void MatchLocalUserStats();
    void Respawn(int motion);
    void Vanish();
    void SetPosition(int16_t x, int16_t y);
    int GetCharacterType() const;
    int GetActionState() const;
    void SetActionState(int state);
    // False only while the row lies knocked out (hurt, reaction 4, no HP).
    bool IsStanding() const;
    bool IsActive() const { return active != 0; }
    void SetActive(bool on) { active = on ? 1 : 0; }
    void SetKoReported(bool on) { koReported = on ? 1 : 0; }
    // Request 22 sub 2 to the game server, once per knock-out.
    void ReportKnockOut();
    // The hit tests of the step (BotHits.cpp).
    void Update();
    // The decision of the step and the fighter update of the row (BotBehaviour.cpp).
    void Think();
    void PlayAnimation();
    void Draw();
    void PlaceAt(int screenX, int screenY);
    User* Row() const;

    // Behaviour (BotBehaviour.cpp). Directions as on the keypad: 4 left, 6 right.
    int GetDirectionToLocalUser() const;
    int GetDistanceToLocalUser() const;
    bool StartAction(int actionId);
    void Dash();
    bool TryGuard();
    void EvadeProjectile();
    // The behaviour routines of the fighter types, one a type (FindBotRoutine).
    void DecideCro();
    void DecideMarshall();
    void DecideCaribbean();
    void DecideKangHyuk();
    void DecideChris();
    void DecideHikaru();
    void DecideGoliat();
    void DecideRyol();
    void DecideTien();
    void DecideKyle();
    void DecideSarb();
    void DecideRaizin();

    // The local player's hits (BotHits.cpp).
    void UpdateHitCounters();
    void CheckLocalAttacksOnBot();
    void ApplyHitReaction(User& b, int kind);
    bool TakeHit(int reaction, int facing);
    bool Hurt(int reaction, int facing) { return TakeHit(reaction, facing); }
    static void ResetGrabCount() { g_BotGrabCount = 0; }

    int32_t id = 0;
    int8_t mode = 0;  // 0 idle, 1 approaching or guarding, 2 busy
    int32_t userIndex = kFirstBotRow;
    int32_t pick = 0;
    int32_t timer = 0;
    int32_t staggerCount = 0;
    int32_t comboCount = 0;
    uint8_t hitLatch = 0;
    uint8_t hitBlock = 0;
    int32_t latchTimer = 0;
    int32_t farChance = 100;
    int32_t nearChance = 50;
    int32_t midChance = 50;
    uint8_t level = 0;
    uint8_t active = 0;
    uint8_t koReported = 0;

private:
    void Decide(const BotFamily& family);
    void IdleChoice(User& b, const User& l);
    void FollowUp(User& b);
    void EndBusy(User& b);
    void TrainingRobotWalk(User& b, const User& l);
};

// The bots that exist, in insertion order; it owns and deletes them. Every
// loop advances before acting, so an action may remove its own element.
class BotManager {
public:
    BotManager() = default;
    virtual ~BotManager();
    BotManager(const BotManager&) = delete;
    BotManager& operator=(const BotManager&) = delete;

    virtual int Load() { return 0; }
    virtual int Clear();

    int Add(Bot* bot);
    int Remove(Bot* bot);
    int RemoveById(int id);
    void UpdateAll();
    void DrawAll();
    void AnimateAll();
    void PlayAllAnimations() { AnimateAll(); }
    void PlaceBot(int userIndex, int screenX, int screenY);
    void RespawnAll(int motion);
    void SetPositionAll(int x, int y);
    // The first bot driving that row only.
    void SetPositionOf(int userIndex, int x, int y);
    int Count() const;
    int CountBots() const { return Count(); }
    void SetDifficultyAll(int level);
    void SetLevelAll(int level) { SetDifficultyAll(level); }
    void ActivateAll();
    void DeactivateAll();
    void VanishFirstStanding();
    bool AnyStanding() const;
    bool AnyActiveStanding() const;
    void ClearKnockOutReports();
    void ClearKoReportedAll() { ClearKnockOutReports(); }
    void ReportKnockOutsAll();
    void MatchAllToLocalUser();
    bool HasCharacterType(int type) const;
    bool HasType(int type) const { return HasCharacterType(type); }
    bool HasTrainingRobot() const { return HasCharacterType(kFighterRobot); }
    void ResetGrabCount();
    void ClearGrabCounter() { ResetGrabCount(); }
    // The bot driving that row, or nullptr.
    Bot* FindByRow(int userIndex) const;
    const std::list<Bot*>& Bots() const { return bots_; }

private:
    template <class Fn>
    void ForEach(Fn fn) const;
    std::list<Bot*> bots_;
};

// Each bot, the one at hand free to leave the list.
template <class Fn>
void BotManager::ForEach(Fn fn) const {
    for (auto it = bots_.begin(); it != bots_.end();) {
        Bot* b = *it++;
        if (b) fn(*b);
    }
}

// The one manager of the run.
BotManager& GetBotManager();
// A creator's bot: made, set up and added to the manager.
Bot* AddBot(int id, int userIndex, int type, int x, int y, int level);

// The projectiles of player rows against the bot's body (the projectile
// manager's ApplyProjectileHitsToBot).
void ApplyProjectileHitsToBot(Bot& bot);
