/*
 * Tests playback from the raw mixer buffer up to wave sounds, effects and the interface sound.
 * Files or hand-made samples go in, Render advances the mixer by a number of output frames, and
 * the tests then compare samples, byte positions and voice counts. Rendered output is interleaved
 * stereo, so frame n has its left sample at index 2 * n. The ramp waves rise by one per frame,
 * which lets a single sample value tell which frame of which sound was heard. Positions count
 * bytes, two per frame for these ramps.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"

namespace {

// Emits the low byte first: 1000 (0x03E8) becomes E8 03 and -1000 becomes 18 FC.
std::string Le16Pcm(std::initializer_list<int> samples) {
    std::string s;
    for (int v : samples) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    }
    return s;
}

// The buffer is exactly as long as the samples. The result is null when Create refuses the format
// or size, so callers check it before use.
std::shared_ptr<plat::AudioBuffer> MakeBuffer(const plat::PcmFormat& f, const std::string& pcm) {
    auto b = plat::AudioBuffer::Create(f, static_cast<uint32_t>(pcm.size()));
    if (b) b->Write(0, pcm.data(), static_cast<uint32_t>(pcm.size()));
    return b;
}

TEST_F(SoundTest, MixerConvertsEveryFormatToStereo) {
    struct Case {
        const char* what;
        plat::PcmFormat format;
        // 8-bit samples are unsigned around 128: 0xC0 gives (192 - 128) * 256 = 16384. The row
        // starting with a zero byte passes its length, as a plain literal would end there.
        std::string frame;  // one source frame, repeated
        int left, right;
        uint32_t outFramesPerSource;  // output frames one source frame lasts
    } cases[] = {
        {"8-bit mono at half rate", {22050, 1, 8}, "\xC0", 16384, 16384, 2},
        {"16-bit stereo at the mix rate", {44100, 2, 16}, Le16Pcm({1000, -1000}), 1000, -1000, 1},
        {"four channels: the first two heard", {44100, 4, 16}, Le16Pcm({300, -300, 9000, 9000}), 300, -300, 1},
        {"8-bit stereo at a quarter rate", {11025, 2, 8}, std::string("\x00\xFF", 2), -32768, 32512, 4},
    };
    for (const auto& c : cases) {
        std::string pcm;
        for (int i = 0; i < 50; ++i) pcm += c.frame;
        auto b = MakeBuffer(c.format, pcm);
        ASSERT_TRUE(b) << c.what;
        b->Play(false);
        // At half rate 50 source frames last 100 output frames; rendering 20 more runs past the
        // end to show the silence and the rewind.
        const uint32_t heard = 50 * c.outFramesPerSource;
        std::vector<int16_t> out = Render(heard + 20);
        EXPECT_EQ(out[0], c.left) << c.what;
        EXPECT_EQ(out[1], c.right) << c.what;
        // the last frame before the end still sounds, the one after is silence
        EXPECT_EQ(out[2 * (heard - 2)], c.left) << c.what;
        EXPECT_EQ(out[2 * (heard + 5)], 0) << c.what;
        EXPECT_FALSE(b->IsPlaying()) << c.what;
        EXPECT_EQ(b->GetPosition(), 0u) << c.what << ": a finished one-shot rewinds";
    }
}

TEST_F(SoundTest, MixerInterpolatesAndClampsTheSum) {
    auto ramp = MakeBuffer({22050, 1, 16}, Le16Pcm({0, 100, 200, 300}));
    ramp->Play(false);
    // At half the mix rate each output frame advances half a source frame, so every second value
    // is the midpoint of its neighbours, such as 50 between 0 and 100.
    std::vector<int16_t> out = Render(4);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 50);
    EXPECT_EQ(out[4], 100);
    EXPECT_EQ(out[6], 150);
    // Without this stop the ramp would still be added to the next render.
    ramp->Stop();

    auto loud = MakeBuffer({44100, 1, 16}, Le16Pcm({30000, -30000}));
    auto copy = loud->Duplicate();
    loud->Play(false);
    copy->Play(false);
    out = Render(2);
    // The two copies add up to 60000 and then -60000, which must be clamped to the 16-bit limits
    // instead of wrapping round.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[2], -32768);
}

TEST_F(SoundTest, BufferRejectsWhatItCannotPlay) {
    EXPECT_FALSE(plat::AudioBuffer::Create({44100, 1, 24}, 300));
    EXPECT_FALSE(plat::AudioBuffer::Create({44100, 0, 16}, 300));
    EXPECT_FALSE(plat::AudioBuffer::Create({0, 1, 16}, 300));
    // Three bytes are less than one 4-byte stereo frame.
    EXPECT_FALSE(plat::AudioBuffer::Create({44100, 2, 16}, 3));
    EXPECT_FALSE(plat::AudioBuffer::Create({44100, 1, 16}, 0));
    auto b = plat::AudioBuffer::Create({44100, 1, 16}, 8);
    ASSERT_TRUE(b);
    // Bytes 6 to 9 would overrun the 8-byte buffer, so the write is refused; the next one ends
    // exactly at byte 8 and fits.
    EXPECT_FALSE(b->Write(6, "abcd", 4));
    EXPECT_TRUE(b->Write(4, "abcd", 4));
    b->SetPosition(1000);
    // A position past the end lands on the last whole frame, byte 6 of 8, and an odd one is
    // rounded down to its frame start, 3 to 2.
    EXPECT_EQ(b->GetPosition(), 6u);
    b->SetPosition(3);
    EXPECT_EQ(b->GetPosition(), 2u);
}

TEST_F(SoundTest, OneBufferSoundIsNotRestartedWhilePlaying) {
    dir.Write("Sound/a.wav", RampWave(1000));
    auto wave = CreateWaveSound(g_EffectSound, "Sound\\a.wav", 1);
    ASSERT_TRUE(wave);
    EXPECT_EQ(PlayWaveSound(wave.get(), 0), 1);
    Render(100);
    EXPECT_EQ(PlayWaveSound(wave.get(), 0), 0);
    // 100 frames of two bytes: the refused play left the position alone.
    EXPECT_EQ(wave->buffers[0]->GetPosition(), 200u);
    // once it ran out it plays again from the start
    Render(1000);
    EXPECT_EQ(PlayWaveSound(wave.get(), 0), 1);
    EXPECT_EQ(Render(1)[0], 1000);
}

TEST_F(SoundTest, TwoBufferSoundCutsTheOldestCopy) {
    dir.Write("Sound/a.wav", RampWave(1000));
    auto wave = CreateWaveSound(g_EffectSound, "Sound\\a.wav", 2);
    ASSERT_TRUE(wave);
    // These plain pointers are owned by wave and stay valid only as long as it keeps its buffers.
    plat::AudioBuffer* b0 = wave->buffers[0].get();
    plat::AudioBuffer* b1 = wave->buffers[1].get();
    ASSERT_EQ(PlayWaveSound(wave.get(), 0), 1);
    Render(100);
    ASSERT_EQ(PlayWaveSound(wave.get(), 0), 1);
    EXPECT_TRUE(b1->IsPlaying());
    EXPECT_EQ(b1->GetPosition(), 0u);
    std::vector<int16_t> both = Render(10);
    // both copies sound: frame 100 of one and frame 0 of the other
    EXPECT_EQ(both[0], (1000 + 100) + 1000);
    ASSERT_EQ(PlayWaveSound(wave.get(), 0), 1);
    // The third play wraps round to buffer 0, the one started first, and rewinds it, while buffer
    // 1 keeps its 10 frames, or 20 bytes.
    EXPECT_EQ(wave->currentBuffer, 0);
    EXPECT_TRUE(b0->IsPlaying());
    EXPECT_EQ(b0->GetPosition(), 0u);
    EXPECT_EQ(b1->GetPosition(), 20u);
    EXPECT_EQ(plat::PlayingVoiceCount(), 2);
    StopWaveSound(wave.get());
    EXPECT_EQ(plat::PlayingVoiceCount(), 0);
}

TEST_F(SoundTest, OnlyOneBufferSoundsLoop) {
    dir.Write("Sound/a.wav", RampWave(50));
    auto two = CreateWaveSound(g_EffectSound, "Sound\\a.wav", 2);
    EXPECT_EQ(PlayWaveSound(two.get(), DSBPLAY_LOOPING), 0);
    EXPECT_EQ(plat::PlayingVoiceCount(), 0);

    auto one = CreateWaveSound(g_EffectSound, "Sound\\a.wav", 0);  // below 1 counts as 1
    ASSERT_TRUE(one);
    EXPECT_EQ(one->bufferCount, 1);
    EXPECT_EQ(PlayWaveSound(one.get(), DSBPLAY_LOOPING), 1);
    std::vector<int16_t> out = Render(120);
    EXPECT_TRUE(one->buffers[0]->IsPlaying());
    // Frame 50 is the first after the wrap and sounds like frame 0; frame 119 is 19 frames into
    // the third pass.
    EXPECT_EQ(out[2 * 50], 1000);
    EXPECT_EQ(out[2 * 119], 1000 + 19);
}

TEST_F(SoundTest, PlayLoopEveryStepKeepsTheLoopGoing) {
    dir.Write("Sound/loop.wav", RampWave(500));
    SoundEffect effect;
    ASSERT_TRUE(effect.Load("Sound\\loop.wav", 1));
    for (int step = 0; step < 5; ++step) {
        effect.PlayLoop();
        Render(30);
    }
    // Five steps of 30 frames add up to 150 frames, or 300 bytes. Had PlayLoop restarted the
    // sound, the position would be only 60.
    EXPECT_EQ(effect.GetWave()->buffers[0]->GetPosition(), 2u * 150);
    effect.Stop();
    EXPECT_FALSE(effect.GetWave()->buffers[0]->IsPlaying());
    EXPECT_EQ(effect.GetWave()->buffers[0]->GetPosition(), 0u);
}

TEST_F(SoundTest, SoundOptionOffSilencesButStillLoads) {
    dir.Write("Sound/loop.wav", RampWave(500));
    SoundEffect effect;
    g_SoundOn = 1;
    ASSERT_TRUE(effect.Load("Sound\\loop.wav", 1));
    effect.PlayLoop();
    g_SoundOn = 0;
    // A loop already running outlives the option being switched off, so it has to be stopped while
    // sound is still on.
    effect.Stop();  // does nothing while sound is off
    EXPECT_TRUE(effect.GetWave()->buffers[0]->IsPlaying());
    g_SoundOn = 1;
    effect.Stop();

    g_SoundOn = 0;
    SoundEffect other;
    EXPECT_TRUE(other.Load("Sound\\loop.wav", 2));
    other.Play();
    other.PlayLoop();
    EXPECT_EQ(plat::PlayingVoiceCount(), 0);
}

TEST_F(SoundTest, WithoutTheDeviceNothingLoadsOrPlays) {
    dir.Write("Sound/a.wav", RampWave(50));
    g_SoundAvailable = 0;
    SoundEffect effect;
    EXPECT_FALSE(effect.Load("Sound\\a.wav", 2));
    // Play and Stop must tolerate an effect whose load failed.
    effect.Play();
    effect.Stop();
    EXPECT_EQ(plat::PlayingVoiceCount(), 0);
}

TEST_F(SoundTest, InterfaceSoundHasOneVoiceOfItsOwn) {
    dir.Write("Sound/click.wav", RampWave(300, 1000));
    dir.Write("Sound/other.wav", RampWave(300, 5000));
    dir.Write("Sound/loop.wav", RampWave(300, 0));
    SoundEffect effect;
    ASSERT_TRUE(effect.Load("Sound\\loop.wav", 1));
    effect.PlayLoop();
    ASSERT_TRUE(PlaySystemSound("Sound\\click.wav"));
    Render(10);
    ASSERT_TRUE(PlaySystemSound("Sound\\other.wav"));
    EXPECT_TRUE(plat::IsInterfaceSoundPlaying());
    // One voice is the loop and one the interface sound; a click still sounding would make three.
    EXPECT_EQ(plat::PlayingVoiceCount(), 2);
    // the new sound replaced the old from its start; the effect goes on
    EXPECT_EQ(Render(1)[0], 5000 + 10);
    EXPECT_FALSE(PlaySystemSound("Sound\\missing.wav"));
}

}  // namespace
