/*
 * Routes music and effect requests to the music player, the sound bank or the system player. Music
 * requests that pass the checks share one switch routine, which records the track that later
 * requests are compared with. Effects reach the registry's bank, or a fallback one while the
 * registry has none.
 */
#include "media/SoundFrontDoor.h"

#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Options.h"
#include "media/CSound.h"
#include "media/SoundBank.h"
#include "media/SoundEffect.h"

namespace {

constexpr int kClickSound = 1;

// Records the requested track, not the file: in mode 2 an inexact request for track 5 plays file
// 12 but stores 5, so a repeat returns early while track 6 loads file 12 again.
void SwitchMusic(int track, int fileTrack) {
    g_CurrentMusicTrack = track;
    g_Sound.StopMusic();
    g_Sound.LoadMusic(g_MusicFileNames[fileTrack]);
    g_Sound.PlayMusic();
}

}  // namespace

void PlayClickSound() { PlaySoundEffect(kClickSound, 1); }
void ReleaseMusic() { g_Sound.Release(); }

SoundBank& GetFrontDoorSoundBank() {
    if (SoundBank* bank = GameData::Instance()->GetSoundBank()) return *bank;
    // before the registry is filled (and in tests without it)
    static SoundBank* early = new SoundBank();
    return *early;
}

void InitSound() {
    InitEffectSound(g_hWnd);
    g_Sound.OnCreate(g_hWnd);
}

void ReleaseSound() { ReleaseEffectSound(); }

int PlayMusicTrack(int track, int exact) {
    if (track < 0 || track >= kMusicTrackCount) return 0;
    const int mode = g_MusicMode;
    if (track == g_CurrentMusicTrack || mode == 0) return 0;
    int fileTrack = track;
    if (!exact && mode == 2) fileTrack = 12;
    if (!exact && mode == 3) fileTrack = 20;
    SwitchMusic(track, fileTrack);
    return 1;
}

void ForceMusicTrack(int track) {
    if (track < 0 || track >= kMusicTrackCount || track == g_CurrentMusicTrack || g_MusicMode == 0) return;
    SwitchMusic(track, track);
}

void PlaySoundEffect(int index, int systemPlayer) {
    if (systemPlayer) {
        // The index is checked here because it goes straight into the file name table.
        if (index >= 0 && index < kSoundEffectCount && g_SoundAvailable && g_SoundOn)
            PlaySystemSound(g_SoundFileNames[index]);
        return;
    }
    GetFrontDoorSoundBank().PlayEffect(index);
}

void PlaySoundEffectLoop(int index) {
    if (g_SoundAvailable && g_SoundOn) GetFrontDoorSoundBank().PlayEffectLoop(index);
}

void StopSoundEffect(int index) {
    if (g_SoundAvailable) GetFrontDoorSoundBank().StopEffect(index);
}
