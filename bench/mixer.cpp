// Mixing one second of eight effect voices and the music, beside a plain copy
// of the same number of output samples.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Audio.h"

namespace {

constexpr uint32_t kFrames = plat::kMixRate;  // one second
constexpr size_t kSamples = static_cast<size_t>(kFrames) * plat::kMixChannels;

std::shared_ptr<plat::AudioBuffer> Tone(const plat::PcmFormat& f, uint32_t frames, double hz) {
    std::vector<uint8_t> pcm;
    for (uint32_t i = 0; i < frames; ++i) {
        for (int c = 0; c < f.channels; ++c) {
            double v = std::sin(2 * 3.14159265 * hz * i / f.rate) * 0.2;
            if (f.bits == 8) {
                pcm.push_back(static_cast<uint8_t>(128 + static_cast<int>(v * 127)));
            } else {
                int16_t s = static_cast<int16_t>(v * 32767);
                pcm.push_back(static_cast<uint8_t>(s & 0xFF));
                pcm.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
            }
        }
    }
    auto b = plat::AudioBuffer::Create(f, static_cast<uint32_t>(pcm.size()));
    b->Write(0, pcm.data(), static_cast<uint32_t>(pcm.size()));
    return b;
}

void BM_CopyOneSecond(benchmark::State& state) {
    std::vector<int16_t> src(kSamples, 7), dst(kSamples);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), kSamples * sizeof(int16_t));
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyOneSecond);

void BM_MixOneSecondEightVoicesAndMusic(benchmark::State& state) {
    plat::HoldAudioDevice(true);
    std::vector<std::shared_ptr<plat::AudioBuffer>> voices;
    // the music: a stereo track at the mix rate
    voices.push_back(Tone({44100, 2, 16}, 44100 * 3, 220));
    // effects as the game's files come: 22 kHz mono, 16-bit and 8-bit, one at 11 kHz
    for (int i = 0; i < 8; ++i) {
        plat::PcmFormat f{i == 7 ? 11025u : 22050u, 1, static_cast<uint16_t>(i % 2 ? 8 : 16)};
        voices.push_back(Tone(f, f.rate / 2, 300 + 50 * i));
    }
    for (auto& v : voices) v->Play(true);
    std::vector<int16_t> out(kSamples);
    for (auto _ : state) {
        plat::RenderAudio(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    for (auto& v : voices) v->Stop();
}
BENCHMARK(BM_MixOneSecondEightVoicesAndMusic);

}  // namespace
