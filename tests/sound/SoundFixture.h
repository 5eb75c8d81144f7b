// A game folder with the effect device open on the dummy driver, held so that
// only the test's renders move the voices.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameState.h"
#include "media/CSound.h"
#include "media/SoundEffect.h"
#include "core/Options.h"
#include "writers/SoundWriters.h"
#include "platform/Audio.h"
#include "support/TempDir.h"

// ".\Data\0\Z.wav" as it lies in the test folder
inline std::string DiskName(const char* gameName) {
    std::string s = gameName;
    if (s.rfind(".\\", 0) == 0) s = s.substr(2);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

inline std::string AsString(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A 16-bit mono sound whose frame i holds the value base + i, so a position
// can be read off the mixed output.
inline std::string RampWave(uint32_t frames, int base = 1000, uint32_t rate = plat::kMixRate) {
    std::vector<uint8_t> pcm;
    for (uint32_t i = 0; i < frames; ++i) {
        int16_t s = static_cast<int16_t>(base + static_cast<int>(i));
        pcm.push_back(static_cast<uint8_t>(s & 0xFF));
        pcm.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    return AsString(BuildWaveImage({rate, 1, 16}, pcm));
}

inline std::vector<int16_t> Render(uint32_t frames) {
    std::vector<int16_t> out(frames * 2);
    plat::RenderAudio(out.data(), frames);
    return out;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::HoldAudioDevice(true);
        InitEffectSound(nullptr);
        ASSERT_EQ(g_SoundAvailable, 1) << "the dummy audio driver should open";
        g_SoundOn = 1;
        g_MusicMode = 1;
        GAME_SUN = 4;
        // drain voices a previous test left behind
        plat::StopInterfaceSound();
    }
    void TearDown() override {
        g_Sound.Release();
        g_CurrentMusicTrack = -1;
        ReleaseEffectSound();
        g_SoundAvailable = 0;
    }
    TempGameDir dir;
};
