// Sound output: one SDL audio device fed by a small software mixer of our own.
// The game sees sound buffers in the manner of the old sound API: a buffer
// holds PCM in its own format, plays once or looping from its position, stops,
// rewinds, and may be duplicated so that copies share one PCM block. Every
// playing buffer is one voice of the mixer, which resamples it to the output
// format (stereo, signed 16-bit, kMixRate) and adds the voices at full volume.
//
// The mixer runs without a device too: RenderAudio pulls mixed frames into a
// caller's buffer, which is how the tests and the benchmark hear it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

inline constexpr uint32_t kMixRate = 44100;
inline constexpr int kMixChannels = 2;
// The largest buffer the mixer accepts (the old API's limit).
inline constexpr uint32_t kMaxAudioBufferBytes = 0x0FFFFFFF;

// Uncompressed PCM: 8-bit unsigned or 16-bit signed little-endian samples,
// channels interleaved. With more than two channels the first two are heard.
struct PcmFormat {
    uint32_t rate = 0;
    uint16_t channels = 0;
    uint16_t bits = 0;
    uint32_t BytesPerFrame() const { return static_cast<uint32_t>(channels) * (bits / 8); }
};
bool IsPlayableFormat(const PcmFormat& format);

// A holder's reference to the output device. The device opens with the first
// reference and closes with the last; buffers outlive it harmlessly (silent).
class AudioOutput {
public:
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;
    ~AudioOutput();

private:
    AudioOutput() = default;
    friend std::shared_ptr<AudioOutput> OpenAudioOutput();
};
// Null when SDL has no audio device to give.
std::shared_ptr<AudioOutput> OpenAudioOutput();
// True while at least one reference keeps the device open (tests watch it).
bool IsAudioOutputOpen();

class AudioBuffer {
public:
    // Null when the format cannot be played or the size is 0 or too large.
    // The PCM starts as silence.
    static std::shared_ptr<AudioBuffer> Create(const PcmFormat& format, uint32_t bytes);
    // The same, taking the PCM whole (no copy, and the playing voices are not
    // held up while a long track is filled in).
    static std::shared_ptr<AudioBuffer> Create(const PcmFormat& format, std::vector<uint8_t>&& pcm);
    ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    // A second buffer over the same PCM, stopped at position 0.
    std::shared_ptr<AudioBuffer> Duplicate() const;
    // Copies bytes into the PCM at an offset; false when they do not fit.
    bool Write(uint32_t offset, const void* data, uint32_t size);

    // Starts from the current position. A one-shot play that reaches the end
    // stops and rewinds to 0; a looping play wraps around.
    void Play(bool loop);
    void Stop();
    // Byte offset, rounded down to a whole frame and kept inside the buffer.
    void SetPosition(uint32_t byteOffset);
    bool IsPlaying() const;
    // What tests read back of a buffer.
    uint32_t GetPosition() const;
    bool IsLooping() const;
    uint32_t Size() const;
    const PcmFormat& Format() const;

    struct State;

private:
    explicit AudioBuffer(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

// The system player's sound (interface sounds): one voice of its own; a new
// sound cuts off the one before it. The PCM is copied.
void PlayInterfaceSound(const PcmFormat& format, const void* pcm, uint32_t bytes);
// Tests stop and watch that voice.
void StopInterfaceSound();
bool IsInterfaceSoundPlaying();

// Mixes the next frames of every playing voice into out (interleaved stereo
// int16, 2 * frames values) and advances them: how tests, benchmarks and
// fuzzers hear the mixer.
void RenderAudio(int16_t* out, uint32_t frames);
// While held, the device plays silence and leaves the voices where they are,
// so that only RenderAudio moves them (tests).
void HoldAudioDevice(bool hold);
// Number of voices playing now (interface sound included; tests).
int PlayingVoiceCount();

}  // namespace plat
