// Booby traps: timed effects an enemy's attack or missile puts on a player
// (confusion, ice needle, snake, pig, change flash, target mark, stun,
// explosion). The trapped player's own client starts the trap and tells the
// place; every client shows every trap, but only the trapped player's client
// ends the hold on its own fighter.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "media/Ani.h"
#include "media/Sprite.h"

enum BoobyTrapType : int {
    kTrapConfusion = 0,
    kTrapIceNeedle = 1,
    kTrapSnake = 2,
    kTrapPig = 3,
    kTrapChangeFlash = 4,
    kTrapShortConfusion = 5,
    kTrapTargetMark = 6,
    kTrapStun = 7,
    kTrapExplosion = 8,
};
inline constexpr int kTrapTypeCount = 9;
inline constexpr int kTrapTemplateCount = 8;
inline constexpr uint16_t kPeerBoobyTrap = 57;

inline bool IsValidTrapType(int type) { return type >= 0 && type < kTrapTypeCount; }

struct TrapTemplateFile {
    const char* name;
};
extern const TrapTemplateFile kTrapTemplateFiles[kTrapTemplateCount];
// The sheet every trap animation draws from (a plain file).
extern const char* const kTrapSheetPath;
inline constexpr int kTrapSlotsPerMotion = 21;

class BoobyTrap {
public:
    void SetTypeAndUser(int type, int user);
    void SetAnimation(const Ani* templateAni);
    void SetTimer(uint32_t durationMs);
    bool IsExpired() const;
    void SetSavedPosition(int x, int y, int facing);
    int GetType() const { return type_; }
    int GetUser() const { return user_; }
    int GetPhase() const { return phase_; }
    int GetX() const { return x_; }
    int GetY() const { return y_; }
    void SetX(int x) { x_ = x; }
    void SetY(int y) { y_ = y; }
    uint32_t GetDuration() const { return duration_; }

    // Hold on the user, then position and animation by type.
    void Update();
    // Holding types put the local player back on its feet.
    void OnEnd();
    void Draw(const Sprite* sheet) const;

    Ani ani;

private:
    void HoldUser();

    int32_t x_ = 0, y_ = 0;
    int8_t type_ = -1;
    int32_t phase_ = 0;
    int32_t user_ = 0;
    uint32_t startTime_ = 0;
    uint32_t duration_ = 0;
    int32_t savedX_ = 0, savedY_ = 0;
    uint8_t savedFacing_ = 1;
};

class BoobyTrapManager {
public:
    BoobyTrapManager();
    virtual ~BoobyTrapManager() = default;
    BoobyTrapManager(const BoobyTrapManager&) = delete;
    BoobyTrapManager& operator=(const BoobyTrapManager&) = delete;

    // The eight templates and the sheet; keeps the traps.
    virtual int Load();
    virtual int Clear();

    // A trap of a type 0..8 on the row; false (nothing made) for another type.
    bool Spawn(int type, int user);
    // Ends the expired traps and steps the others.
    void UpdateAll();
    void DrawAll() const;
    // The oldest trap on the row, -1 when none.
    int GetTrapTypeOn(int user) const;
    // A confusion holds the local player (its left and right keys swapped).
    bool LocalConfused() const;

    void Add(std::unique_ptr<BoobyTrap> trap);
    void Remove(BoobyTrap* trap);
    size_t Count() const { return traps_.size(); }
    const std::list<std::unique_ptr<BoobyTrap>>& Traps() const { return traps_; }
    Ani& Template(int index) { return *templates_[size_t(index)]; }
    Sprite& Sheet() { return sheet_; }

private:
    std::vector<std::unique_ptr<Ani>> templates_;
    std::list<std::unique_ptr<BoobyTrap>> traps_;
    Sprite sheet_;
};

BoobyTrapManager& GetBoobyTrapManager();

// A snake, pig or stun holds the local player.
bool IsLocalUserTrapped();
// Message 57 to the place: a trap of that type started on the local player.
void SendUdpBoobyTrap(int type);
// The spawners' start: only when no trap is on the local player, then told
// to the place. False when nothing started.
bool StartBoobyTrapOnLocalUser(int type);
