// What the drawing of players and the status bar asks of the subsystems that
// lie beside or above it. Each slot draws nothing (or answers neutrally)
// while it is empty.
#pragma once
#include "core/Hooks.h"

class Sprite;
struct DustEffect;

namespace hooks {
// app: uses the inventory record (UseInventoryItem).
extern Hook<void(int page, int slot)> UseQuickSlotItem;
// rooms: the current room's item switch; empty: items allowed.
extern Hook<bool()> RoomAllowsItems;
// enemies: HP of a monster-change record, -1 when there is no record.
extern Hook<int(int monsterId)> MonsterChangeRecordHp;
// effects: a row's afterimages over its body sheet, one dust emitter, the particles.
extern Hook<void(int row, const Sprite* bodySheet)> DrawUserAfterimages;
extern Hook<void(DustEffect& dust)> DrawDustEffect;
extern Hook<void()> DrawParticles;
// pet companion, fishing pose, monster form, mobile ram effect of a row at a screen point.
extern Hook<void(int row, int x, int y)> DrawUserPet;
extern Hook<void(int row, int x, int y)> DrawUserFishing;
extern Hook<void(int row, int x, int y)> DrawMonsterChange;
extern Hook<void(int row, int x, int y)> DrawMobileRamEffect;
// guild war: the team mark over a row that takes no part in the war (map point minus view).
extern Hook<void(int row, int x, int y)> DrawGuildWarTeamMark;
// guild marks: the mark of a guild id above 0.
extern Hook<void(int x, int y, int guildId)> DrawGuildMark;
// the sheet a mobile animation index draws from; empty: none.
extern Hook<const Sprite*(int mobileAniIndex)> MobileSheet;
// town NPCs: the minimap dots and names of a zone's NPCs inside the minimap box.
extern Hook<void(int zone)> DrawMinimapNpcs;
// zone screen: sets the zone's no-game flag (ENABLE_NOGAME) to 1.
extern Hook<void()> SetZoneNoGame;
// requests 18 (invite a user) and 66 (the fishing state).
extern Hook<void(int row)> SendInviteUser;
}  // namespace hooks
