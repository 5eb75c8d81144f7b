// The front door through which every screen switches the background music and
// plays sound effects, gated by the music and sound options; and the start-up
// and release of the two sound devices.
#pragma once

class SoundBank;

// Opens the effect device, then the music device.
void InitSound();
// Releases the effect device.
void ReleaseSound();
void ReleaseMusic();
// The click of the window procedure.
void PlayClickSound();

// Switches the music unless the track already is the current one or music is
// off. Without exact, music modes 2 and 3 play track 12's or 20's file instead.
// 0 for a track outside 0..23.
int PlayMusicTrack(int track, int exact);
// Switches to the track's own file whatever the mode (music on).
void ForceMusicTrack(int track);
// With systemPlayer, the effect's file through the system player's own voice;
// otherwise the sound bank's effect.
void PlaySoundEffect(int index, int systemPlayer = 0);
void PlaySoundEffectLoop(int index);
void StopSoundEffect(int index);

// The registry's sound bank.
SoundBank& GetFrontDoorSoundBank();
