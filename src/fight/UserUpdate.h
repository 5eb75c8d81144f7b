// The per-step loop over the users of the local zone: upkeep, the fighter or
// ridden vehicle of every present user, and the tests of every other user's
// attacks against the local player.
#pragma once

class UserList;
struct User;

// The vehicle step routine of a mobile animation kind (its number names the
// routine: 0 for UpdateMobileKind0, ...); -1 when the kind has none.
int MobileStepRoutine(int mobileAniKind);

// One step of the list (the zone play screen runs it on the local zone's list).
void UpdateUsers(UserList& list);

// Every test of one other user's attacks against the local player this step.
void CheckAttacksOnLocalPlayer(int attackerRow, int kx, int ky);
// The same for a computer-controlled fighter: no place rules, objects or
// projectiles, and reaction 9 keeps the local player safe.
void CheckBotAttacksOnLocalPlayer(int botRow, int kx, int ky);
// A rider's ram against the local player (field zones).
void CheckMobileRamOnLocalPlayer(int userRow);

// The room's own rule of a hit on the local player: category 7 never hurts;
// in categories 3, 4 and 5 with mode 5 (one fighter per team at a time) only
// a team's active fighter can be hurt.
bool RoomRuleAllowsHit(int category, int mode, int localSlot, int activeFighter0, int activeFighter1);
