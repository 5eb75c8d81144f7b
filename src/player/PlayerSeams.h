// The calls the player rows make into higher layers (the enemies, the fighting
// engine, the effects, the status bar, the world and the registry); installed
// once at start-up. An empty seam does nothing and answers no, or gives the
// answer named beside it.
#pragma once
#include <cstdint>

#include "core/Hooks.h"

class AfterimageTrail;
struct Afterimage;
struct DressInfo;
struct DustEffect;
class Sprite;
struct User;

// An enemy slot as a row's objects see it: its body box (x - halfWidth ..
// x + halfWidth, y - height .. y), whether it lives (HP above 0 in the alive
// state), whether it can be hurt now (alive and not invulnerable) and its
// object hit counter (0 lets the next hit through).
struct EnemyTarget {
    int x = 0, y = 0, halfWidth = 0, height = 0;
    bool alive = false;
    bool hurtable = false;
    int hitCounter = 0;
};

// The answers of the two seams that have one while empty.
int LocalRowZone();                     // the local row's zone; -1 without rows
bool PresetFighterTypeFlag(int type);   // the built-in options' switch of a fighter type

struct PlayerSeams {
    // enemies (enemies/PlayerSeamsInstall.cpp, app/seams/PlayerSeamsInstall.cpp)
    // MonsterChangeState::ApplyToUser and the gauge threshold test. Empty:
    // nothing applied, never full.
    Hook<void(int row)> ApplyMonsterChange{"ApplyMonsterChange"};
    Hook<bool(int32_t id, float gauge)> MonsterChangeGaugeFull{"MonsterChangeGaugeFull"};
    // the step of a monster-changed row
    Hook<void(int row)> UpdateTransformedFighter{"UpdateTransformedFighter"};
    // EnemyMissileManager: an effect at a point (User::SpawnEffectAt), the hit
    // spark (effect, play index) and the special-move flash.
    Hook<void(int row, int kind, int x, int y)> SpawnUserEffect{"SpawnUserEffect"};
    Hook<void(int effect, int playIndex, int x, int y, int durationMs)> SpawnHitSparkEffect{"SpawnHitSparkEffect"};
    Hook<void(int row, int x, int y, int durationMs)> SpawnSpecialFlashEffect{"SpawnSpecialFlashEffect"};
    // The enemy slot a row's skill objects test (false for an empty slot), its
    // hit counter raised by one, and the local player's special hit on it
    // (Enemy::TakeSpecialHit; power 0 is a random 30..49).
    Hook<bool(int slot, EnemyTarget& out)> EnemyTargetOf{"EnemyTargetOf"};
    Hook<void(int slot)> RaiseEnemyHitCounter{"RaiseEnemyHitCounter"};
    Hook<void(int slot, int power)> HitEnemySpecial{"HitEnemySpecial"};
    // An after effect's item hit (Enemy::SetItemDamage(0), then
    // Enemy::TakeItemHit), and one step of the hit counter's gate: above 0 it
    // counts up and returns to 0 once it passes eight.
    Hook<void(int slot)> HitEnemyWithItem{"HitEnemyWithItem"};
    Hook<void(int slot)> StepEnemyHitGate{"StepEnemyHitGate"};

    // fighting engine (fight/PlayerSeamsInstall.cpp, app/seams/PlayerSeamsInstall.cpp)
    // the common key handling of a type without a move set of its own
    Hook<void(int type)> LocalFighterKeys{"LocalFighterKeys"};
    // re-tests the moving platform under the feet
    Hook<void(int row)> AttachToPlatform{"AttachToPlatform"};
    Hook<void(int owner, int kind, int x, int y, int facing, int power, int animation)> SpawnProjectile{
        "SpawnProjectile"};                                                     // ProjectileManager::Spawn
    Hook<void(int row)> UpdateUserPet{"UpdateUserPet"};                         // the pet companion's step
    // The map code under the row's feet with the codes that are never ground
    // read as 0 (GetFootTileAttribute; empty: 0, no ground), and one step of
    // the fall state with the row's type's fall motion (UpdateFallState).
    Hook<int(int row)> FootTileAttribute{"FootTileAttribute"};
    Hook<void(int row)> UpdateFallState{"UpdateFallState"};

    // effects (effects/PlayerSeamsInstall.cpp): AfterimageTrail::Update,
    // AfterimageTrail::Add and DustEffect::Update.
    Hook<void(AfterimageTrail& trail)> UpdateAfterimageTrail{"UpdateAfterimageTrail"};
    Hook<void(AfterimageTrail& trail, const Afterimage& image)> AddAfterimage{"AddAfterimage"};
    Hook<void(DustEffect& dust)> UpdateDustEffect{"UpdateDustEffect"};

    // status bar (hud/PlayerSeamsInstall.cpp): the rising sparkles over a healed row
    Hook<void(int row)> UpdateHealSparkles{"UpdateHealSparkles"};
    // the user drawing (hud/PlayerSeamsInstall.cpp) that a fishing row is drawn
    // with: the chat balloon and the back and status effects. Empty: nothing
    // drawn.
    Hook<void(int row, int x, int y, int gameState)> DrawChatBalloon{"DrawChatBalloon"};
    Hook<void(int row)> DrawBackEffect{"DrawBackEffect"};
    Hook<void(int row)> DrawStatusEffect{"DrawStatusEffect"};

    // world (world/PlayerSeamsInstall.cpp)
    // GetMapAttribute of the current map; empty: 0 (open).
    Hook<int(int x, int y)> MapAttributeAt{"MapAttributeAt"};
    // The zone record exists and has MISSIONZONE set; empty: no.
    Hook<bool(int zone)> ZoneIsMissionZone{"ZoneIsMissionZone"};
    // Enters the row into the zone, waiting and place lists; false when its
    // zone has no record. Empty: the zone has a record.
    Hook<bool(int row)> EnterUserIntoPlaceLists{"EnterUserIntoPlaceLists", [](int) { return true; }};
    // The zone of the current map information; empty: the local row's zone.
    Hook<int()> CurrentMapZone{"CurrentMapZone", &LocalRowZone};

    // the registry (app/seams/PlayerSeamsInstall.cpp)
    // The item definitions answer; empty: no definition.
    Hook<bool(int itemIndex, DressInfo& out)> DressInfoOf{"DressInfoOf"};
    // The flags of the fighter types (byte 13 + type of the registry's game
    // options); empty: the default option preset, types 0..5 and 25.
    Hook<bool(int type)> FighterTypeEnabled{"FighterTypeEnabled", &PresetFighterTypeFlag};

    // Peer message 19 with the local HP (SendUdpHp, installed by fight), for
    // the ailment ticks; libraries that reach fight call it directly.
    Hook<void(int kind)> SendUserHp{"SendUserHp"};
    // Peer message 55 (SendUdpEffectSync, installed by fight): a pet missile
    // that hit and went (kind 3).
    Hook<void(int kind, int effectKind, int x, int y, int value, int effectId)> SendEffectSync{"SendEffectSync"};
    // Peer message SendUdpMotionSync (installed by fight): an after effect
    // that hit an enemy and went (kind 2).
    Hook<void(int user, int kind, int effectId)> SendMotionSync{"SendMotionSync"};

    // the place test of a mount's sound (fight/PlayerSeamsInstall.cpp). Empty: allowed.
    Hook<bool()> MobileSoundAllowedHere{"MobileSoundAllowedHere", [] { return true; }};
};

extern PlayerSeams g_PlayerSeams;
