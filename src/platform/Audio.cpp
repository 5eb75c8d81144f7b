/*
 * Mixes PCM voices in software and hands the sum to one SDL device. Play puts a buffer's State on
 * the mixer's voice list; RenderLocked, reached from the device callback or RenderAudio, resamples
 * each listed voice into a 32-bit accumulator, clamps the sum to 16 bits and drops voices that
 * have ended. One mutex guards the list and the playback fields, since the device thread and the
 * game both use them. It is not recursive, so code that holds it must not call a buffer's public
 * methods or release a buffer.
 */
#include "platform/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <vector>

namespace plat {

// Format, PCM pointer and frame count stay fixed after Create, so they are read without the lock.
// The other fields belong to one buffer and change under the mixer's mutex.
struct AudioBuffer::State {
    PcmFormat format;
    // Shared with duplicates, so the block lives until the last buffer over it goes.
    std::shared_ptr<std::vector<uint8_t>> pcm;
    uint32_t frames = 0;
    // position in source frames, 32.32 fixed point
    uint64_t pos = 0;
    bool playing = false;
    bool looping = false;
    bool listed = false;  // in the mixer's voice list
};

namespace {

using State = AudioBuffer::State;

struct Mixer {
    // Guards every voice: the device's thread mixes while the game plays and stops.
    std::mutex mutex;
    // Non-owning pointers: ~AudioBuffer takes its entry out before the State can go.
    std::vector<State*> voices;
    // A voice adds at most 32768 in magnitude, so 32 bits hold tens of thousands of full-scale
    // voices. Kept between calls to reuse its storage.
    std::vector<int32_t> acc;
    std::shared_ptr<AudioBuffer> interfaceSound;

    int outputRefs = 0;
    SDL_AudioDeviceID device = 0;
    // Atomic because the callback reads it before taking the mutex.
    std::atomic<bool> held{false};
};

// Never destroyed: the device thread may still call in during exit.
Mixer& M() {
    static Mixer* m = new Mixer;
    return *m;
}

// Moves unsigned 8-bit to the 16-bit scale: 0 gives -32768, 128 gives 0, 255 gives 32512.
inline int32_t Sample8(const uint8_t* p) { return (static_cast<int32_t>(p[0]) - 128) << 8; }
// Joins low byte first, then restores the sign: bytes 00 80 make 0x8000, which is -32768.
inline int32_t Sample16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8))); }

// Adds one voice to the accumulator; a one-shot voice that runs out stops and rewinds.
template <int Bits>
void MixVoice(State& v, int32_t* acc, uint32_t outFrames) {
    const uint8_t* base = v.pcm->data();
    const uint32_t channels = v.format.channels;
    const uint32_t bytesPerSample = Bits / 8;
    const uint32_t stride = channels * bytesPerSample;
    // Mono reads the same sample for both sides.
    const uint32_t rightOffset = channels > 1 ? bytesPerSample : 0;
    // Source frames per output frame in 32.32: 22050 Hz gives 0x80000000, half a frame, and 44100
    // Hz exactly one.
    const uint64_t step = (static_cast<uint64_t>(v.format.rate) << 32) / kMixRate;
    const uint64_t end = static_cast<uint64_t>(v.frames) << 32;
    auto fetch = [&](uint32_t frame, int32_t& l, int32_t& r) {
        const uint8_t* p = base + static_cast<size_t>(frame) * stride;
        if constexpr (Bits == 8) {
            l = Sample8(p);
            r = Sample8(p + rightOffset);
        } else {
            l = Sample16(p);
            r = Sample16(p + rightOffset);
        }
    };
    // Must be below end on entry, as the first fetch comes before any check. SetPosition's clamp,
    // the rewind and the wrap keep it so.
    uint64_t pos = v.pos;
    for (uint32_t i = 0; i < outFrames; ++i) {
        const uint32_t frame = static_cast<uint32_t>(pos >> 32);
        int32_t l0, r0;
        fetch(frame, l0, r0);
        // 15 bits of fraction keep the product inside 32 bits
        const uint32_t frac = static_cast<uint32_t>(pos >> 17) & 0x7FFF;
        if (frac != 0) {
            uint32_t next = frame + 1;
            // A loop blends its last frame into its first, which avoids a click at the seam; a
            // one-shot holds its last frame.
            if (next >= v.frames) next = v.looping ? 0 : frame;
            int32_t l1, r1;
            fetch(next, l1, r1);
            // Halfway between 1000 and 3000, frac is 16384: 2000 * 16384 >> 15 adds 1000, giving
            // 2000. The widest difference, 65535 * 32767, still fits a signed 32-bit value.
            l0 += ((l1 - l0) * static_cast<int32_t>(frac)) >> 15;
            r0 += ((r1 - r0) * static_cast<int32_t>(frac)) >> 15;
        }
        acc[2 * i] += l0;
        acc[2 * i + 1] += r0;
        pos += step;
        if (pos >= end) {
            if (!v.looping) {
                v.playing = false;
                pos = 0;
                // The rest of the block gets nothing from this voice, and the accumulator is
                // already zero there.
                break;
            }
            // A remainder, not one subtraction: at 200000 Hz a step covers about 4.5 frames and
            // may pass a very short loop several times.
            pos %= end;
        }
    }
    v.pos = pos;
}

// The caller holds the mutex.
void RenderLocked(Mixer& m, int16_t* out, uint32_t frames) {
    if (m.voices.empty()) {
        std::memset(out, 0, static_cast<size_t>(frames) * kMixChannels * sizeof(int16_t));
        return;
    }
    m.acc.assign(static_cast<size_t>(frames) * 2, 0);
    for (State* v : m.voices) {
        if (!v->playing) continue;
        if (v->format.bits == 8)
            MixVoice<8>(*v, m.acc.data(), frames);
        else
            MixVoice<16>(*v, m.acc.data(), frames);
    }
    // voices that ran out leave the list
    auto gone = std::remove_if(m.voices.begin(), m.voices.end(), [](State* v) {
        if (v->playing) return false;
        // Cleared together with the removal, or the next Play would think the voice still listed
        // and it would stay silent.
        v->listed = false;
        return true;
    });
    m.voices.erase(gone, m.voices.end());
    // Loud sums saturate rather than wrap: two voices at 30000 give 60000, written as 32767.
    for (size_t i = 0; i < m.acc.size(); ++i) out[i] = static_cast<int16_t>(std::clamp(m.acc[i], -32768, 32767));
}

void DeviceCallback(void*, Uint8* stream, int len) {
    Mixer& m = M();
    if (m.held.load()) {
        std::memset(stream, 0, static_cast<size_t>(len));
        return;
    }
    std::lock_guard<std::mutex> lock(m.mutex);
    // The length is in bytes and a stereo frame takes 4, so 4096 bytes ask for 1024 frames.
    RenderLocked(m, reinterpret_cast<int16_t*>(stream), static_cast<uint32_t>(len) / (2 * sizeof(int16_t)));
}

// The caller holds the mutex.
void Unlist(Mixer& m, State* s) {
    if (!s->listed) return;
    m.voices.erase(std::remove(m.voices.begin(), m.voices.end(), s), m.voices.end());
    s->listed = false;
}

}  // namespace

// Also guarantees at least one byte per frame, which the divisions by BytesPerFrame rely on.
bool IsPlayableFormat(const PcmFormat& f) {
    return (f.bits == 8 || f.bits == 16) && f.channels >= 1 && f.channels <= 8 && f.rate >= 100 && f.rate <= 200000;
}

// Do not hold the mixer's mutex here: closing waits for the device thread, which may itself be
// waiting for that mutex in the callback.
AudioOutput::~AudioOutput() {
    Mixer& m = M();
    if (--m.outputRefs > 0) return;
    if (m.device != 0) SDL_CloseAudioDevice(m.device);
    m.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioOutput> OpenAudioOutput() {
    Mixer& m = M();
    if (m.outputRefs == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
        SDL_AudioSpec want{};
        want.freq = static_cast<int>(kMixRate);
        want.format = AUDIO_S16SYS;
        want.channels = kMixChannels;
        want.samples = 1024;
        want.callback = &DeviceCallback;
        SDL_AudioSpec have{};
        // SDL converts to whatever the hardware wants; the mixer keeps one format
        m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m.device == 0) {
            // Undoes the init above, so a failed open leaves no reference behind and can be tried
            // again.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        // SDL opens a device paused; this starts the callbacks.
        SDL_PauseAudioDevice(m.device, 0);
    }
    ++m.outputRefs;
    return std::shared_ptr<AudioOutput>(new AudioOutput());
}

bool IsAudioOutputOpen() { return M().outputRefs > 0; }

AudioBuffer::AudioBuffer(std::shared_ptr<State> state) : state_(std::move(state)) {}

AudioBuffer::~AudioBuffer() {
    Mixer& m = M();
    // Waits for a mix in progress, so the device thread is done with this State before it is
    // freed.
    std::lock_guard<std::mutex> lock(m.mutex);
    Unlist(m, state_.get());
}

std::shared_ptr<AudioBuffer> AudioBuffer::Create(const PcmFormat& format, uint32_t bytes) {
    if (!IsPlayableFormat(format) || bytes == 0 || bytes > kMaxAudioBufferBytes) return nullptr;
    auto s = std::make_shared<State>();
    s->format = format;
    // Rounds down: 10 bytes of 16-bit stereo make 2 frames, and the last 2 bytes count in Size but
    // are not heard.
    s->frames = bytes / format.BytesPerFrame();
    if (s->frames == 0) return nullptr;
    // silence: the midpoint for 8-bit samples
    s->pcm = std::make_shared<std::vector<uint8_t>>(bytes, format.bits == 8 ? 0x80 : 0);
    return std::shared_ptr<AudioBuffer>(new AudioBuffer(std::move(s)));
}

std::shared_ptr<AudioBuffer> AudioBuffer::Create(const PcmFormat& format, std::vector<uint8_t>&& pcm) {
    if (!IsPlayableFormat(format) || pcm.empty() || pcm.size() > kMaxAudioBufferBytes) return nullptr;
    auto s = std::make_shared<State>();
    s->format = format;
    s->frames = static_cast<uint32_t>(pcm.size() / format.BytesPerFrame());
    if (s->frames == 0) return nullptr;
    s->pcm = std::make_shared<std::vector<uint8_t>>(std::move(pcm));
    return std::shared_ptr<AudioBuffer>(new AudioBuffer(std::move(s)));
}

std::shared_ptr<AudioBuffer> AudioBuffer::Duplicate() const {
    auto s = std::make_shared<State>();
    s->format = state_->format;
    s->frames = state_->frames;
    // Shares the block, so a Write through either buffer is heard in both.
    s->pcm = state_->pcm;
    return std::shared_ptr<AudioBuffer>(new AudioBuffer(std::move(s)));
}

bool AudioBuffer::Write(uint32_t offset, const void* data, uint32_t size) {
    std::vector<uint8_t>& pcm = *state_->pcm;
    // Summed in 64 bits: offset 0xFFFFFFFF plus 2 would wrap to 1 in 32 bits and pass.
    if (static_cast<uint64_t>(offset) + size > pcm.size()) return false;
    if (size == 0) return true;
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.mutex);
    std::memcpy(pcm.data() + offset, data, size);
    return true;
}

void AudioBuffer::Play(bool loop) {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.mutex);
    state_->playing = true;
    state_->looping = loop;
    // A buffer already playing keeps its place and merely takes the new loop mode; listing it
    // twice would mix it twice per block.
    if (!state_->listed) {
        m.voices.push_back(state_.get());
        state_->listed = true;
    }
}

void AudioBuffer::Stop() {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.mutex);
    // The position is kept, so a later Play resumes here.
    state_->playing = false;
    Unlist(m, state_.get());
}

void AudioBuffer::SetPosition(uint32_t byteOffset) {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.mutex);
    uint32_t frame = byteOffset / state_->format.BytesPerFrame();
    // Past the end means the last frame, since MixVoice fetches before it tests for the end.
    if (frame >= state_->frames) frame = state_->frames - 1;
    state_->pos = static_cast<uint64_t>(frame) << 32;
}

uint32_t AudioBuffer::GetPosition() const {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.mutex);
    // The fraction is dropped, so the result is the start of the frame being played.
    return static_cast<uint32_t>(state_->pos >> 32) * state_->format.BytesPerFrame();
}

bool AudioBuffer::IsPlaying() const {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.mutex);
    return state_->playing;
}

bool AudioBuffer::IsLooping() const {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.mutex);
    // The loop flag outlives Stop, hence the test of playing as well.
    return state_->playing && state_->looping;
}

uint32_t AudioBuffer::Size() const { return static_cast<uint32_t>(state_->pcm->size()); }
const PcmFormat& AudioBuffer::Format() const { return state_->format; }

void PlayInterfaceSound(const PcmFormat& format, const void* pcm, uint32_t bytes) {
    Mixer& m = M();
    auto buffer = AudioBuffer::Create(format, bytes);
    // the old sound stops when its buffer goes
    m.interfaceSound.reset();
    if (!buffer || !buffer->Write(0, pcm, bytes)) return;
    buffer->Play(false);
    m.interfaceSound = std::move(buffer);
}

void StopInterfaceSound() { M().interfaceSound.reset(); }

bool IsInterfaceSoundPlaying() {
    const auto& s = M().interfaceSound;
    return s && s->IsPlaying();
}

void RenderAudio(int16_t* out, uint32_t frames) {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.mutex);
    RenderLocked(m, out, frames);
}

void HoldAudioDevice(bool hold) { M().held.store(hold); }

int PlayingVoiceCount() {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.mutex);
    int n = 0;
    for (State* v : m.voices) n += v->playing ? 1 : 0;
    return n;
}

}  // namespace plat
