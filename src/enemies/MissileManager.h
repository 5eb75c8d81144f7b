// The list of enemy missiles, sparks, effects and floating numbers, and the
// animation templates the missiles copy. Stepped once a step by the frame's
// common update; drawn in six passes that the screens place among their layers.
#pragma once
#include <memory>
#include <vector>

#include "enemies/EnemyMissiles.h"
#include "enemies/MovingObjects.h"
#include "media/Ani.h"

inline constexpr int kMissileTemplateCount = 22;
inline constexpr int kEmptyMissileTemplate = 9;
// Templates of the fixed spawns.
inline constexpr int kHitSparkTemplate = 2, kFlashTemplate = 3, kEffectTemplate = 4, kLavaTemplate = 5;

// A special-move flash stands this far above the user's feet.
inline constexpr int kFlashRise = 45;

struct MissileTemplateFile {
    const char* name;  // null: the empty template
    const char* folder;
    const char* archive;
    int slotsPerMotion;
};
extern const MissileTemplateFile kMissileTemplateFiles[kMissileTemplateCount];

class EnemyMissileManager : public ObjectList {
public:
    EnemyMissileManager();

    // Clears the list, loads the 22 templates (and the missile sheets).
    int Load() override;
    int Clear() override { return ObjectList::Clear(); }
    int UpdateAll() override { return ObjectList::UpdateAll(); }
    int HitTestAll(int slot) override { return ObjectList::HitTestAll(slot); }

    // -1 for a negative kind, a template index out of range, an unknown kind
    // of a named owner that is not a live slot 0..49; 0 otherwise (also when
    // the kind has no record: nothing is made). The king flag is not kept:
    // nothing reads it.
    int SpawnEnemyMissile(int x, int y, int facing, int kind, int power, int king, int ownerSlot, int hitsEnemies);
    // The same for the attack of a player changed into a monster (no enemy
    // owns it): it hurts the other players as its monster's missile would.
    int SpawnChangedPlayerMissile(int x, int y, int facing, int kind, int power, int row);
    // Kinds 128 and 131 only (others: -1).
    int SpawnFloatingNumber(int x, int y, int number, int kind, int lifetimeMs);
    int SpawnDamageNumber(int x, int y, int number, int kind);
    int SpawnCriticalText(int x, int y);
    int SpawnMissText(int x, int y);
    // Kinds 132..134 only.
    int SpawnHitSpark(int x, int y, int kind, int variant);
    // Kinds 136..139, 141 and 142 only; 137 plays sound 297.
    int SpawnEffect(int x, int y, int kind, int motion);
    int SpawnSpecialMoveFlash(int x, int y, int user);
    int SpawnLava(int x, int y);
    // The same two under the names the players' and the zone's code use.
    int SpawnSpecialFlash(int x, int y, int user) { return SpawnSpecialMoveFlash(x, y, user); }
    int SpawnAmbientEffect(int x, int y) { return SpawnLava(x, y); }

    void DrawAll();
    void DrawPass1();
    void DrawPass2();
    void DrawPass3();
    void DrawPass4();
    void DrawPass5();
    // The five passes under the names of the zone screen's layers.
    void DrawLayerBehindMap() { DrawPass1(); }
    void DrawLayerOverMap() { DrawPass2(); }
    void DrawLayerOverPlatforms() { DrawPass3(); }
    void DrawLayerOverEnemies() { DrawPass4(); }
    void DrawLayerFront() { DrawPass5(); }

    // Objects of the kind with a lifetime above 1.
    int CountAlive(int kind) const;
    void FinishKind(int kind);
    void FinishAll();
    void ApplyHpChange(int serial, int kind, int user, int delta, int hp);
    // The same under the name the peer message handler uses.
    void ApplyHpChangeToAll(int serial, int kind, int user, int delta, int hp) {
        ApplyHpChange(serial, kind, user, delta, hp);
    }
    // The local player's own special-move flash is up.
    bool IsLocalUserCaught() const;

    Ani& Template(int index) { return *templates_[size_t(index)]; }
    int TemplateCount() const { return int(templates_.size()); }

private:
    // A new object, reset, with kind, lifetime and position.
    static std::unique_ptr<EnemyMissile> Make(int kind, int lifetimeMs, int x, int y);
    // The same facing right with a copy of a template, appended.
    void AddAnimated(std::unique_ptr<EnemyMissile> m, int playIndex, int templateIndex);
    // Rising by vy, slowed by ay (launch values the same), appended.
    void AddRising(std::unique_ptr<EnemyMissile> m, float vy, float ay);
    std::vector<std::unique_ptr<Ani>> templates_;
};

EnemyMissileManager& GetEnemyMissileManager();

