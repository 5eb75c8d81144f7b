// Short MPEG-1 files for the player's tests, made with FFmpeg's own encoder.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct FrameColour {
    uint8_t r = 0, g = 0, b = 0;
};

// An MPEG program stream at 25 frames a second, every frame one flat colour;
// with sound, an MPEG audio track of a square wave as long as the pictures.
bool WriteMpegTestFile(const std::string& path, int width, int height, const std::vector<FrameColour>& frames,
                       bool withSound = false);

// A WAV file of 16-bit stereo PCM at 44,100 Hz: a square wave of `ms` milliseconds.
std::string SquareWaveWav(int ms);
