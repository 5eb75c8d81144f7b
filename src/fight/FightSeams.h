// The calls the fighting engine makes into higher layers (enemies, effects,
// hud, app); installed once at start-up by InstallFightSeamsFromEnemies
// (enemies/FightSeamsInstall.cpp) and InstallFightSeams (app/seams/FightSeamsInstall.cpp).
// An empty seam answers its neutral value.
#pragma once
#include <string_view>

#include "core/Hooks.h"

class Ani;
class Sprite;
struct DustEffect;

struct FightSeams {
    // --- enemies
    // a booby trap holds the local player
    Hook<bool()> FighterTrapped{"FighterTrapped"};
    // BoobyTrapManager::GetTrapTypeOn: the type (0..8) of the trap holding the row, -1 none
    Hook<int(int row)> BoobyTrapTypeOn{"BoobyTrapTypeOn"};
    // the hit targets of the local attack start afresh
    Hook<void()> ClearEnemyHitTargets{"ClearEnemyHitTargets"};
    // bots: a grab restarts their grab counter
    Hook<void()> ClearGrabCounter{"ClearGrabCounter"};
    // enemies decide projectile hits on them (ApplyProjectileHitsToEnemy).
    // Empty: nothing hits them.
    Hook<void(int localRow, int enemySlot)> ProjectileHitsOnEnemy{"ProjectileHitsOnEnemy"};
    // EnemyMissileManager::IsLocalUserCaught. Empty: no.
    Hook<bool()> LocalUserCaughtByEnemy{"LocalUserCaughtByEnemy"};
    // the floating number over the hurt local player (the enemy missile layer)
    Hook<void(int x, int y, int amount)> ShowDamageNumber{"ShowDamageNumber"};
    // EnemyMissileManager::SpawnEffect. Empty: no effect.
    Hook<void(int x, int y, int kind, int playIndex)> SpawnMissileEffect{"SpawnMissileEffect"};
    // MovingPlatformList::FindPlatformAt on the current map's list: 1 found
    // (platform x, x minus it, top y), -1 none. Empty: -1.
    Hook<int(int x, int y, int& platformX, int& offset, int& top)> FindPlatformAt{
        "FindPlatformAt", [](int, int, int&, int&, int&) { return -1; }};

    // --- effects
    // a copy source of after-effect animation n of the shared list; and a timed
    // animation n of that list at (x, y) (owner -1: standing alone)
    Hook<const Ani*(int index)> AfterEffectTemplate{"AfterEffectTemplate"};
    Hook<void(int x, int y, int index, bool looping, int durationMs, int owner)> PlaceAfterEffect{"PlaceAfterEffect"};
    // ParticleSystem::Emit
    Hook<void(int x, int y, int kind, int facing, int lifetimeMs)> EmitParticle{"EmitParticle"};
    // a puff from one of a fighter's dust emitters. Empty: no puff.
    Hook<void(DustEffect& dust, int x, int y, int facing)> SpawnDustPuff{"SpawnDustPuff"};

    // --- hud
    // width and height of a frame of the thrown-object sprite sheet. Empty: 0 x 0.
    Hook<void(int frame, int& width, int& height)> ThrownObjectFrameSize{"ThrownObjectFrameSize"};

    // --- peer messages and requests
    // the request to stand up after a knock-out (0: no revive item)
    Hook<void(int reviveItemKind)> SendGetUp{"SendGetUp"};
    // knock-out reports after a hit (the field's and the room match's); each
    // reports once per knock-out. Empty: nothing reported.
    Hook<void(int killerRow)> ReportLocalDeath{"ReportLocalDeath"};
    Hook<void(int killerRow)> ReportRoomDeath{"ReportRoomDeath"};

    // --- chat
    // a system line for the local player (chat type 10)
    Hook<void(std::string_view text)> ShowFighterChatLine{"ShowFighterChatLine"};
    // a line in the field's chat log (chat type 5). Empty: not shown.
    Hook<void(std::string_view text)> AddFieldChatLine{"AddFieldChatLine"};
    // a line of the given chat type in the current screen's log. Empty: not shown.
    Hook<void(std::string_view text, int chatType)> AddScreenChatLine{"AddScreenChatLine"};

    // --- the zone screen, the rooms, the tutorial and the items
    // zoneEventActive of the current zone's event
    Hook<bool()> ZoneEventActive{"ZoneEventActive"};
    // the season's snowball throw: the event's effect switch (the game
    // server's event flags) and the phase of the zone's falling particles
    Hook<bool()> SeasonEffectOn{"SeasonEffectOn"};
    Hook<int()> FallingParticlePhase{"FallingParticlePhase"};
    // the current step in the tutorial zone (-1 none)
    Hook<int()> TutorialStep{"TutorialStep", [] { return -1; }};
    // the tutorial's pose is locked (no stand from released arrows)
    Hook<bool()> TutorialPoseLocked{"TutorialPoseLocked"};
    // the quick-slot keys while the fighter stands free
    Hook<void()> HandleQuickSlotKeys{"HandleQuickSlotKeys"};
    // the zone screen's revive offer
    Hook<void()> ScheduleGetUp{"ScheduleGetUp"};
    // rooms: the owner and the local player sit on different room teams
    // (Room::GetPlayerTeam). Empty: they do.
    Hook<bool(int ownerRow)> RoomTeamsDiffer{"RoomTeamsDiffer", [](int) { return true; }};
    // the room's own rule in a room match: RoomRuleAllowsHit with the current
    // room's category, mode byte, the local slot and the two active fighters; the
    // room owns that state. Empty: hits land.
    Hook<bool()> RoomAllowsHitOnLocalPlayer{"RoomAllowsHitOnLocalPlayer", [] { return true; }};
};

extern FightSeams g_FightSeams;
