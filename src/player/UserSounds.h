// Sounds of a player row: heard only near the local player.
#pragma once

// Plays effects and move sounds for a player row if it is within hearing of the local player. The
// move functions differ only in the move they name, and a row outside the table stays silent.
bool IsUserNearLocalPlayer(int row);
void PlaySoundNearUser(int effectIndex, int row);

void PlayMoveSoundZ(int row);
void PlayMoveSoundX(int row);
void PlayMoveSoundDashZ(int row);
void PlayMoveSoundDashX(int row);
void PlayMoveSoundZ2(int row);
void PlayMoveSoundZX(int row);
void PlayMoveSoundXC(int row);
void PlayMoveSoundCV(int row);
void PlayMoveSoundZC(int row);
void PlayMoveSoundXV(int row);
void PlayMoveSoundV(int row);
void PlayMoveSoundV2(int row);
void PlayMoveSoundAS(int row);
void PlayMoveSoundSD(int row);
void PlayMoveSoundDF(int row);
void PlayMoveSoundAD(int row);
void PlayMoveSoundSF(int row);
