/*
 * Plays the sounds that belong to a player row and drops them when the row is too far from the
 * local player. Each PlayMoveSound function names one column; PlayMoveSound combines it with the
 * row's type, form and attack type to look up a sound index, then hands that to PlaySoundNearUser,
 * which asks IsUserNearLocalPlayer before it plays.
 */
#include "player/UserSounds.h"

#include "core/GameData.h"
#include "core/GameState.h"
#include "media/SoundBank.h"
#include "media/SoundFrontDoor.h"
#include "player/User.h"

namespace {
// Passed on to MoveSoundIndex as plain numbers, Z being 0 and SF 16, so the order must match its
// columns.
enum MoveColumn { Z, X, DashZ, DashX, Z2, ZX, XC, CV, ZC, XV, V, V2, AS, SD, DF, AD, SF };

void PlayMoveSound(int row, int column) {
    const User* users = GameData::Instance()->GetUsers();
    if (!users || !IsValidUserIndex(row)) return;
    const User& user = users[row];
    int index = MoveSoundIndex(user.characterType, user.beastForm, user.GetAttackType(), column);
    // A negative index means there is nothing to play.
    if (index >= 0) PlaySoundNearUser(index, row);
}
}  // namespace

bool IsUserNearLocalPlayer(int row) {
    // In a match distance does not count; this answers before the row is checked.
    if (GAME_SUN == kStateMatch) return true;
    const User* users = GameData::Instance()->GetUsers();
    if (!users || !IsValidUserIndex(row) || !IsValidUserIndex(g_localUserIndex)) return false;
    const User& user = users[row];
    const User& local = users[g_localUserIndex];
    // Strict bounds on both axes: with local.x at 5000, 4001 to 5999 is near and 6000 is not.
    return local.x - 1000 < user.x && user.x < local.x + 1000 && local.y - 1000 < user.y && user.y < local.y + 1000;
}

void PlaySoundNearUser(int effectIndex, int row) {
    if (IsUserNearLocalPlayer(row)) PlaySoundEffect(effectIndex, false);
}

void PlayMoveSoundZ(int row) { PlayMoveSound(row, Z); }
void PlayMoveSoundX(int row) { PlayMoveSound(row, X); }
void PlayMoveSoundDashZ(int row) { PlayMoveSound(row, DashZ); }
void PlayMoveSoundDashX(int row) { PlayMoveSound(row, DashX); }
void PlayMoveSoundZ2(int row) { PlayMoveSound(row, Z2); }
void PlayMoveSoundZX(int row) { PlayMoveSound(row, ZX); }
void PlayMoveSoundXC(int row) { PlayMoveSound(row, XC); }
void PlayMoveSoundCV(int row) { PlayMoveSound(row, CV); }
void PlayMoveSoundZC(int row) { PlayMoveSound(row, ZC); }
void PlayMoveSoundXV(int row) { PlayMoveSound(row, XV); }
void PlayMoveSoundV(int row) { PlayMoveSound(row, V); }
void PlayMoveSoundV2(int row) { PlayMoveSound(row, V2); }
void PlayMoveSoundAS(int row) { PlayMoveSound(row, AS); }
void PlayMoveSoundSD(int row) { PlayMoveSound(row, SD); }
void PlayMoveSoundDF(int row) { PlayMoveSound(row, DF); }
void PlayMoveSoundAD(int row) { PlayMoveSound(row, AD); }
void PlayMoveSoundSF(int row) { PlayMoveSound(row, SF); }
