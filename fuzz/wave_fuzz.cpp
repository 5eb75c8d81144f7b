// WAV images: the RIFF walk, then whatever parses goes through the mixer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/SoundEffect.h"
#include "platform/Audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WaveFormat format;
    const uint8_t* pcm = nullptr;
    uint32_t pcmSize = 0;
    // every combination of requested parts
    ParseWaveData(data, size, &format, nullptr, nullptr);
    ParseWaveData(data, size, nullptr, &pcm, nullptr);
    ParseWaveData(data, size, nullptr, nullptr, &pcmSize);
    if (!ParseWaveData(data, size, &format, &pcm, &pcmSize)) return 0;
    // The samples are not a copy but a range inside the input, so both ends must lie within data
    // and data + size.
    if (pcmSize > 0 && (pcm < data || pcm + pcmSize > data + size)) __builtin_trap();
    plat::PcmFormat f;
    if (!WaveToPcmFormat(format, f)) return 0;
    auto buffer = plat::AudioBuffer::Create(f, pcmSize);
    if (!buffer) return 0;
    FillSoundBuffer(buffer.get(), pcm, pcmSize);
    plat::HoldAudioDevice(true);
    // The parity of the size picks the flag, so both ways of playing are reached.
    buffer->Play(size % 2 == 0);
    // Room for 256 frames of two samples each, matching the frame count passed to RenderAudio.
    std::vector<int16_t> out(2 * 256);
    plat::RenderAudio(out.data(), 256);
    // This aims past the end: a 100-byte input asks for position 700, though its samples can fill
    // at most 100 bytes.
    buffer->SetPosition(static_cast<uint32_t>(size * 7));
    plat::RenderAudio(out.data(), 256);
    return 0;
}
