/*
 * Loads wave files and plays each through one or more audio buffers. CreateWaveSound reads the
 * file with MapWaveFile, which has ParseWaveData check it, and makes the buffers; PlayWaveSound
 * has PickWaveBuffer choose one and starts it. SoundEffect owns one such sound and puts the
 * switches g_SoundAvailable and g_SoundOn in front of it. InitEffectSound must run before the
 * first Load, since it opens the output and sets g_SoundAvailable.
 */
#include "media/SoundEffect.h"

#include <algorithm>
#include <cstring>

#include "core/Options.h"
#include "platform/Files.h"

SoundDevice g_EffectSound;
int g_SoundAvailable = 0;

namespace {

// The GUIDs of the extensible header that stand for a classic format tag are
// the tag in two bytes followed by these.
constexpr uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Gives a filled buffer, or null if a step fails. data points into view, so view has to live until
// the buffer is filled.
SoundBufferPtr CreateFilledBuffer(const SoundDevice& device, const char* name) {
    if (!device || !name) return nullptr;
    WaveFormat format;
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    std::vector<uint8_t> view;
    if (!FindWaveResource(name, &format, &data, &size) && !MapWaveFile(name, &format, &data, &size, &view))
        return nullptr;
    plat::PcmFormat pcm;
    if (!WaveToPcmFormat(format, pcm)) return nullptr;
    SoundBufferPtr buffer = plat::AudioBuffer::Create(pcm, size);
    if (!buffer) return nullptr;
    if (!FillSoundBuffer(buffer.get(), data, size)) return nullptr;
    return buffer;
}

}  // namespace

// For an extensible header the sub-format tag decides, so PCM wrapped that way is accepted too.
// out is written before the last check, so use it only on true.
bool WaveToPcmFormat(const WaveFormat& w, plat::PcmFormat& out) {
    const uint16_t tag = w.formatTag == WAVE_FORMAT_EXTENSIBLE ? w.subFormatTag : w.formatTag;
    if (tag != WAVE_FORMAT_PCM) return false;
    out.rate = w.samplesPerSec;
    out.channels = w.channels;
    out.bits = w.bitsPerSample;
    return plat::IsPlayableFormat(out) && w.blockAlign == out.BytesPerFrame();
}

void InitEffectSound(HWND) {
    g_EffectSound = plat::OpenAudioOutput();
    // the mixer has no cooperative level or primary buffer to set up
    g_SoundAvailable = g_EffectSound ? 1 : 0;
}

void ReleaseEffectSound() { g_EffectSound.reset(); }

// Walks the chunks and returns 1 as soon as each part asked for is found, in either order; a null
// output means that part is not wanted. On 0 some outputs may already be set, so they must not be
// used.
int ParseWaveData(const uint8_t* image, size_t size, WaveFormat* outFormat, const uint8_t** outData,
                  uint32_t* outSize) {
    if (outFormat) *outFormat = WaveFormat{};
    if (outData) *outData = nullptr;
    if (outSize) *outSize = 0;
    if (!image || size < 12 || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) return 0;
    const bool wantFormat = outFormat != nullptr;
    const bool wantData = outData != nullptr || outSize != nullptr;
    bool haveFormat = false;
    bool haveData = false;
    // Added in 64 bits, because a length close to 4 GB plus 8 would wrap in 32.
    const uint64_t riffEnd = std::min<uint64_t>(8 + static_cast<uint64_t>(Le32(image + 4)), size);
    // 12 skips the RIFF tag, its length and WAVE. Each chunk is an 8-byte head and a padded body,
    // so a 5-byte body moves pos on by 8 + 6 = 14.
    uint64_t pos = 12;
    while (pos < riffEnd && pos + 8 <= size) {
        const uint8_t* tag = image + pos;
        const uint32_t length = Le32(image + pos + 4);
        const uint64_t body = pos + 8;
        const uint64_t available = size - body;
        if (wantFormat && !haveFormat && std::memcmp(tag, "fmt ", 4) == 0) {
            // 14 bytes reach just to the end of blockAlign; the bit depth needs 16 and is set to 0
            // without them. Unlike sound data, a cut-off format is refused.
            if (length < 14 || length > available) return 0;
            const uint8_t* p = image + body;
            outFormat->formatTag = Le16(p);
            outFormat->channels = Le16(p + 2);
            outFormat->samplesPerSec = Le32(p + 4);
            outFormat->avgBytesPerSec = Le32(p + 8);
            outFormat->blockAlign = Le16(p + 12);
            outFormat->bitsPerSample = length >= 16 ? Le16(p + 14) : 0;
            // extension size, valid bits, channel mask, then the sub-format GUID
            if (outFormat->formatTag == WAVE_FORMAT_EXTENSIBLE && length >= 40 && Le16(p + 16) >= 22 &&
                std::memcmp(p + 26, kGuidTail, sizeof kGuidTail) == 0)
                outFormat->subFormatTag = Le16(p + 24);
            haveFormat = true;
            if (!wantData || haveData) return 1;
        } else if (wantData && !haveData && std::memcmp(tag, "data", 4) == 0) {
            // a length past the end of the file plays what is there
            const uint32_t kept = static_cast<uint32_t>(std::min<uint64_t>(length, available));
            if (outData) *outData = image + body;
            if (outSize) *outSize = kept;
            haveData = true;
            if (!wantFormat || haveFormat) return 1;
        }
        // chunk data is padded to an even length
        pos = body + ((static_cast<uint64_t>(length) + 1) & ~static_cast<uint64_t>(1));
    }
    return 0;
}

// Always answers not found, so callers rely on the file.
int FindWaveResource(const char*, WaveFormat* outFormat, const uint8_t** outData, uint32_t* outSize) {
    if (outFormat) *outFormat = WaveFormat{};
    if (outData) *outData = nullptr;
    if (outSize) *outSize = 0;
    return 0;
}

// Reads the whole file into view and points outData into it, so the pointer is good only while
// view is kept unchanged. Without a view, only the format and size come back.
int MapWaveFile(const char* name, WaveFormat* outFormat, const uint8_t** outData, uint32_t* outSize,
                std::vector<uint8_t>* view) {
    std::vector<uint8_t> local;
    std::vector<uint8_t>& bytes = view ? *view : local;
    bytes.clear();
    if (!name || !plat::ReadWholeFile(name, bytes)) {
        bytes.clear();
        return 0;
    }
    if (!ParseWaveData(bytes.data(), bytes.size(), outFormat, outData, outSize)) {
        bytes.clear();
        return 0;
    }
    if (!view) {
        // nothing may point into a view the caller does not keep
        if (outData) *outData = nullptr;
    }
    return 1;
}

// An empty sound counts as a failure, so a file with no samples never gives a usable buffer.
int FillSoundBuffer(plat::AudioBuffer* buffer, const uint8_t* pcm, uint32_t size) {
    if (!buffer || !pcm || size == 0) return 0;
    return buffer->Write(0, pcm, size) ? 1 : 0;
}

SoundBufferPtr CreateStaticSoundBuffer(const SoundDevice& device, const char* name) {
    return CreateFilledBuffer(device, name);
}

SoundBufferPtr Create3DSoundBuffer(const SoundDevice& device, const char* name) {
    return CreateFilledBuffer(device, name);
}

// The new file's format is not read, so it has to match the one the buffer was made for.
int ReloadSoundBuffer(plat::AudioBuffer* buffer, const char* name) {
    if (!buffer) return 0;
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    std::vector<uint8_t> view;
    if (!FindWaveResource(name, nullptr, &data, &size) && !MapWaveFile(name, nullptr, &data, &size, &view)) return 0;
    return FillSoundBuffer(buffer, data, size);
}

// Gives a sound with all its buffers or null. The file is read once for waveData and again for the
// first buffer; the others are duplicates of that one, or fresh loads where duplicating fails.
std::unique_ptr<WaveSound> CreateWaveSound(const SoundDevice& device, const char* name, int bufferCount) {
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    std::vector<uint8_t> view;
    if (!MapWaveFile(name, nullptr, &data, &size, &view) && !FindWaveResource(name, nullptr, &data, &size))
        return nullptr;
    auto wave = std::make_unique<WaveSound>();
    wave->waveData.assign(data, data + size);
    wave->bufferCount = std::max(bufferCount, 1);
    wave->buffers.resize(static_cast<size_t>(wave->bufferCount));
    wave->buffers[0] = CreateStaticSoundBuffer(device, name);
    // a sound that cannot be played fails here, not silently when played
    if (!wave->buffers[0]) return nullptr;
    for (int i = 1; i < wave->bufferCount; ++i) {
        SoundBufferPtr copy = wave->buffers[0]->Duplicate();
        if (!copy) copy = CreateStaticSoundBuffer(device, name);
        if (!copy) {
            DestroyWaveSound(wave);
            return nullptr;
        }
        wave->buffers[static_cast<size_t>(i)] = std::move(copy);
    }
    return wave;
}

void DestroyWaveSound(std::unique_ptr<WaveSound>& wave) { wave.reset(); }

// Rewinds the buffers as well, so the next play starts from the beginning.
int StopWaveSound(WaveSound* wave) {
    if (!wave) return 0;
    for (const SoundBufferPtr& b : wave->buffers) {
        if (!b) continue;
        b->Stop();
        b->SetPosition(0);
    }
    return 1;
}

// With two buffers, the first play takes 0, a second during it takes 1, and a third while 1 still
// sounds goes back to 0, cutting it off if it is playing. A current buffer that has finished is
// used again without moving on. A single buffer still playing gives null, so the new play is
// dropped.
plat::AudioBuffer* PickWaveBuffer(WaveSound* wave) {
    if (!wave || wave->buffers.empty()) return nullptr;
    plat::AudioBuffer* buffer = wave->buffers[static_cast<size_t>(wave->currentBuffer)].get();
    if (!buffer) return nullptr;
    if (buffer->IsPlaying()) {
        if (wave->bufferCount < 2) return nullptr;
        wave->currentBuffer = (wave->currentBuffer + 1) % wave->bufferCount;
        buffer = wave->buffers[static_cast<size_t>(wave->currentBuffer)].get();
        if (!buffer) return nullptr;
        if (buffer->IsPlaying()) {
            buffer->Stop();
            buffer->SetPosition(0);
        }
    }
    // buffers of the mixer are never lost, so nothing needs restoring here
    return buffer;
}

int PlayWaveSound(WaveSound* wave, uint32_t flags) {
    if (!wave) return 0;
    const bool loop = (flags & DSBPLAY_LOOPING) != 0;
    if (loop && wave->bufferCount != 1) return 0;
    plat::AudioBuffer* buffer = PickWaveBuffer(wave);
    if (!buffer) return 0;
    buffer->Play(loop);
    return 1;
}

SoundEffect::~SoundEffect() { Free(); }

// A failed load drops the sound held before, but with no output open the call returns early and
// keeps it.
bool SoundEffect::Load(const char* fileName, int bufferCount) {
    if (!g_SoundAvailable) return false;
    wave_ = CreateWaveSound(g_EffectSound, fileName, bufferCount);
    return wave_ != nullptr;
}

void SoundEffect::Play() {
    if (g_SoundAvailable && g_SoundOn) PlayWaveSound(wave_.get(), 0);
}

void SoundEffect::PlayLoop() {
    if (g_SoundAvailable && g_SoundOn) PlayWaveSound(wave_.get(), DSBPLAY_LOOPING);
}

// Works only while g_SoundOn is set, as playing does, so sounds have to be stopped before the
// option is cleared.
void SoundEffect::Stop() {
    if (g_SoundAvailable && g_SoundOn) StopWaveSound(wave_.get());
}

void SoundEffect::Free() { DestroyWaveSound(wave_); }

// Does not look at g_SoundAvailable or g_SoundOn, and reads the file again on each call.
bool PlaySystemSound(const char* fileName) {
    WaveFormat format;
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    std::vector<uint8_t> view;
    if (!MapWaveFile(fileName, &format, &data, &size, &view)) return false;
    plat::PcmFormat pcm;
    if (!WaveToPcmFormat(format, pcm) || size == 0) return false;
    plat::PlayInterfaceSound(pcm, data, size);
    return true;
}
