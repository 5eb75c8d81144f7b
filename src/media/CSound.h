// The music: one background track, an Ogg Vorbis file decoded whole into PCM
// when it is chosen and played from memory in a loop.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "media/SoundEffect.h"
#include "platform/Audio.h"
#include "platform/WinTypes.h"

// The decoded track is cut off at 60 MiB.
inline constexpr uint32_t kMaxMusicBytes = 62914560;
inline constexpr int kMusicTrackCount = 24;

class CSound {
public:
    CSound() = default;
    virtual ~CSound() = default;

    // Opens the music's reference to the output; on failure a message box and 0.
    int OnCreate(HWND hwnd);
    // Decodes the file into a new music buffer; 0 keeps the old one.
    int LoadMusic(const char* path);
    // Loops the track from its position, from the start when it already plays.
    int PlayMusic();
    // Stops and rewinds.
    void StopMusic();
    void Release();

    plat::AudioBuffer* GetMusicBuffer() const { return music_.get(); }
    int IsCreated() const { return created_; }

private:
    SoundBufferPtr music_;
    SoundDevice device_;
    int created_ = 0;
};

extern CSound g_Sound;
extern const char* const g_MusicFileNames[kMusicTrackCount];
extern int g_CurrentMusicTrack;

// Decodes a whole Ogg Vorbis file to signed 16-bit little-endian PCM, at most
// maxBytes. False when the file cannot be opened, is no Vorbis stream or
// yields nothing. A stream error ends the track where it happens; so does a
// later link in another format.
bool DecodeOggFile(const char* path, uint32_t maxBytes, plat::PcmFormat& format, std::vector<uint8_t>& pcm);
