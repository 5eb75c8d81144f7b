// Sound effects: RIFF WAV files read by our own reader into sound buffers of the
// effect device. A WaveSound holds one or more buffers over the same PCM, so
// that one sound can be heard several times at once; SoundEffect is the small
// holder that the sound bank and the ambience own.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Audio.h"
#include "platform/WinTypes.h"

using SoundDevice = std::shared_ptr<plat::AudioOutput>;
using SoundBufferPtr = std::shared_ptr<plat::AudioBuffer>;

inline constexpr uint16_t WAVE_FORMAT_PCM = 1;
// The tag sits in a sub-format GUID after the 16 bytes (sox writes this for
// more than two channels).
inline constexpr uint16_t WAVE_FORMAT_EXTENSIBLE = 0xFFFE;
inline constexpr uint32_t DSBPLAY_LOOPING = 1;

// The "fmt " chunk as the file holds it (little-endian fields). A chunk of 14
// bytes carries no sample size: bitsPerSample is then 0.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    // With WAVE_FORMAT_EXTENSIBLE: the tag its sub-format GUID names (0 for a
    // GUID that is not one of the standard ones built on a tag); else 0.
    uint16_t subFormatTag = 0;
};

// The effect device; g_SoundAvailable is 1 only when it opened.
extern SoundDevice g_EffectSound;
extern int g_SoundAvailable;

void InitEffectSound(HWND hwnd);
void ReleaseEffectSound();

// Parses a RIFF WAVE image of size bytes. Each out argument may be null (not
// asked for). 1 when everything asked for was found. The data chunk is cut at
// the end of the image when its length claims more.
int ParseWaveData(const uint8_t* image, size_t size, WaveFormat* outFormat, const uint8_t** outData,
                  uint32_t* outSize);
// The mixer's format for a "fmt " chunk: PCM (plain or in the extensible
// header) whose block size matches its channels and sample size. False for
// anything else.
bool WaveToPcmFormat(const WaveFormat& wave, plat::PcmFormat& out);
// Waves built into the executable: this program carries none, so always 0.
int FindWaveResource(const char* name, WaveFormat* outFormat, const uint8_t** outData, uint32_t* outSize);
// Reads the file whole into view and parses it; the out pointers point into
// view. 0 when the file cannot be read or does not parse (view is then emptied).
int MapWaveFile(const char* name, WaveFormat* outFormat, const uint8_t** outData, uint32_t* outSize,
                std::vector<uint8_t>* view);
// Copies the PCM into the buffer from its start. 0 when it does not fit.
int FillSoundBuffer(plat::AudioBuffer* buffer, const uint8_t* pcm, uint32_t size);
// A buffer filled from the named WAV file; null when the file is missing, does
// not parse, or holds a format the device cannot play.
SoundBufferPtr CreateStaticSoundBuffer(const SoundDevice& device, const char* name);
// Positional sound has no counterpart here: the same as a static buffer.
SoundBufferPtr Create3DSoundBuffer(const SoundDevice& device, const char* name);
// Refills an existing buffer from its start with the named file's sound; 0
// without a buffer, when the file cannot be read or its sound does not fit.
int ReloadSoundBuffer(plat::AudioBuffer* buffer, const char* name);

struct WaveSound {
    std::vector<uint8_t> waveData;  // a copy of the "data" chunk, for refills
    int bufferCount = 1;
    int currentBuffer = 0;
    std::vector<SoundBufferPtr> buffers;
};

// Null when the file is missing, does not parse or cannot be played, whatever
// the buffer count.
std::unique_ptr<WaveSound> CreateWaveSound(const SoundDevice& device, const char* name, int bufferCount);
void DestroyWaveSound(std::unique_ptr<WaveSound>& wave);
int StopWaveSound(WaveSound* wave);
// The buffer to play next: a playing one-buffer sound gives null; with more
// buffers the next one in turn, cut off and rewound when it still plays.
plat::AudioBuffer* PickWaveBuffer(WaveSound* wave);
// 1 when a buffer started. Looping works only for one-buffer sounds.
int PlayWaveSound(WaveSound* wave, uint32_t flags);

class SoundEffect {
public:
    SoundEffect() = default;
    ~SoundEffect();
    SoundEffect(const SoundEffect&) = delete;
    SoundEffect& operator=(const SoundEffect&) = delete;

    // False at once without the effect device; the sound option is not asked.
    bool Load(const char* fileName, int bufferCount);
    // These do nothing without the device or with the sound option off.
    void Play();
    void PlayLoop();
    void Stop();
    void Free();

    WaveSound* GetWave() const { return wave_.get(); }

private:
    std::unique_ptr<WaveSound> wave_;
};

// Plays a WAV file through the system player's own voice (interface sounds):
// a new sound replaces the one playing. False when the file does not play.
bool PlaySystemSound(const char* fileName);
