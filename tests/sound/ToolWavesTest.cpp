// WAV files as other tools write them (ToolWaves.h): which of them the mixer
// plays and how they sound.
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "ToolWaves.h"

namespace {

TEST_F(SoundTest, OnlyPcmTheMixerPlaysLoadsWhateverTheBufferCount) {
    // 960 is a whole number of frames for the 1, 3, 4 and 8 byte blocks in the table, so a refusal
    // comes from the format and not from a partial frame.
    const std::string bytes(960, '\x11');
    struct Case {
        const char* what;
        Layout layout;
        bool plays;
    } cases[] = {
        {"24-bit PCM", {WAVE_FORMAT_PCM, 0, true, 1, 24}, false},
        {"24-bit PCM, extensible (sox)", {WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, true, 1, 24}, false},
        {"32-bit PCM", {WAVE_FORMAT_PCM, 0, true, 2, 32}, false},
        {"32-bit float", {3, 0, true, 1, 32}, false},
        {"32-bit float, extensible", {WAVE_FORMAT_EXTENSIBLE, 3, true, 1, 32}, false},
        {"IMA ADPCM", {0x11, 0, true, 1, 4}, false},
        {"a-law", {6, 0, true, 1, 8}, false},
        {"mu-law", {7, 0, true, 1, 8}, false},
        {"extensible, GUID of no tag", {WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, false, 4, 16}, false},
        {"16-bit PCM, four channels, extensible (sox)", {WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, true, 4, 16}, true},
        {"8-bit PCM, extensible", {WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, true, 1, 8}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("Sound/tool.wav", ToolWave(c.layout, bytes));
        SoundEffect looping, overlapping;
        EXPECT_EQ(looping.Load("Sound\\tool.wav", 1), c.plays);
        // Buffer counts 1 and 2 must agree, so that an unplayable format is refused at load time
        // either way.
        EXPECT_EQ(overlapping.Load("Sound\\tool.wav", 2), c.plays);
        // Also called after a failed load, where it must start no voice.
        looping.PlayLoop();
        EXPECT_EQ(plat::PlayingVoiceCount(), c.plays ? 1 : 0);
        if (c.plays) {
            EXPECT_TRUE(looping.GetWave()->buffers[0]->IsLooping());
        }
        looping.Stop();
        EXPECT_EQ(PlaySystemSound("Sound\\tool.wav"), c.plays);
        // Ends the system sound, so the voice count of the next row starts from zero.
        plat::StopInterfaceSound();
    }
}

TEST_F(SoundTest, ExtensiblePcmSoundsLikeItsPlainTwin) {
    const std::string pcm = QuadPcm(200);
    dir.Write("Sound/plain.wav", ToolWave({WAVE_FORMAT_PCM, 0, true, 4, 16}, pcm));
    dir.Write("Sound/sox.wav", ToolWave({WAVE_FORMAT_EXTENSIBLE, WAVE_FORMAT_PCM, true, 4, 16}, pcm));
    std::vector<int16_t> heard[2];
    int i = 0;
    for (const char* name : {"Sound\\plain.wav", "Sound\\sox.wav"}) {
        SoundEffect effect;
        ASSERT_TRUE(effect.Load(name, 1)) << name;
        // All four channels stay in the buffer: 200 frames of 8 bytes are 1600 bytes.
        EXPECT_EQ(effect.GetWave()->buffers[0]->Size(), pcm.size());
        effect.Play();
        // Rendering 150 of the 200 frames keeps the comparison inside the data, before the sound
        // ends.
        heard[i++] = Render(150);
        effect.Stop();
    }
    EXPECT_EQ(heard[1], heard[0]);
    // the front pair is what is heard
    EXPECT_EQ(heard[1][0], 2000);
    EXPECT_EQ(heard[1][1], -3000);
    // Output is interleaved stereo, so index 2 * 149 is the left sample of frame 149. It equals
    // the ramp value because the file is at the mix rate and needs no resampling.
    EXPECT_EQ(heard[1][2 * 149], 2000 + 149);
}

}  // namespace
