// Writers of the sound formats the game reads, used by the sample-content
// maker and the tests: RIFF WAV images and Ogg Vorbis files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Audio.h"

// A plain RIFF WAVE image: "fmt " (16 bytes, PCM) then "data".
std::vector<uint8_t> BuildWaveImage(const plat::PcmFormat& format, const std::vector<uint8_t>& pcm);

// Encodes interleaved 16-bit samples (frames x channels) to an Ogg Vorbis
// byte stream at a quality of -0.1..1. Empty on failure.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality);
