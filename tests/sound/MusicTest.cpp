/*
 * Checks music from the Ogg decoder up to the functions that pick a track. WriteTrack encodes a
 * generated tone into the test's temporary game folder, and the code under test then opens it by
 * its game-style path. The fixture holds the audio device, so a playback position moves only when
 * a test calls Render, which makes exact byte positions testable. The front-door tests also depend
 * on two globals, g_MusicMode and g_CurrentMusicTrack, which decide whether a call starts anything
 * and which file it opens.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "support/MessageBoxRecorder.h"
#include "SoundFixture.h"
#include "media/SoundFrontDoor.h"
#include "platform/MessageBox.h"

namespace {

// Samples are interleaved, and channel c carries a sine of 440 + 110 * c Hz, so the two channels
// of a stereo track differ.
std::vector<int16_t> Tone(int frames, int channels, int rate) {
    std::vector<int16_t> s(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[static_cast<size_t>(i * channels + c)] =
                static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * (440 + 110 * c) * i / rate));
    return s;
}

void WriteTrack(const TempGameDir& dir, const char* path, int frames, int channels, int rate) {
    dir.Write(path, AsString(EncodeOggVorbis(Tone(frames, channels, rate), channels, rate, 0.0f)));
}

TEST_F(SoundTest, OggTrackDecodesToItsLength) {
    struct Case {
        int frames, channels, rate;
    } cases[] = {{3000, 2, 22050}, {44100, 1, 44100}, {1, 2, 32000}};
    for (const auto& c : cases) {
        WriteTrack(dir, "BGM/t.ogg", c.frames, c.channels, c.rate);
        plat::PcmFormat f;
        std::vector<uint8_t> pcm;
        // The file was written as BGM/t.ogg, so this also needs a lookup that accepts the leading
        // ".\", backslashes and another letter case.
        ASSERT_TRUE(DecodeOggFile(".\\bgm\\T.OGG", kMaxMusicBytes, f, pcm)) << c.frames;
        EXPECT_EQ(f.channels, c.channels);
        EXPECT_EQ(f.rate, static_cast<uint32_t>(c.rate));
        EXPECT_EQ(f.bits, 16);
        // Two bytes per sample: 3000 stereo frames must give 12000 bytes, and the single stereo
        // frame must give 4, with no padding from the codec's blocks.
        EXPECT_EQ(pcm.size(), static_cast<size_t>(c.frames) * c.channels * 2) << c.frames;
    }
    // the decoded track is cut off at the cap, exactly
    WriteTrack(dir, "BGM/t.ogg", 3000, 2, 22050);
    plat::PcmFormat f;
    std::vector<uint8_t> pcm;
    ASSERT_TRUE(DecodeOggFile("BGM\\t.ogg", 4000, f, pcm));
    EXPECT_EQ(pcm.size(), 4000u);

    dir.Write("BGM/bad.ogg", "OggS but not really a stream");
    EXPECT_FALSE(DecodeOggFile("BGM\\bad.ogg", kMaxMusicBytes, f, pcm));
    EXPECT_FALSE(DecodeOggFile("BGM\\missing.ogg", kMaxMusicBytes, f, pcm));
    // a stream cut in the middle gives what was decoded before the cut
    std::vector<uint8_t> whole = EncodeOggVorbis(Tone(200000, 2, 22050), 2, 22050, 0.0f);
    dir.Write("BGM/cut.ogg", std::string(whole.begin(), whole.begin() + static_cast<long>(whole.size() * 3 / 4)));
    ASSERT_TRUE(DecodeOggFile("BGM\\cut.ogg", kMaxMusicBytes, f, pcm));
    // The whole track would be 800000 bytes. The bounds ask for more than a quarter of it and less
    // than all, since the exact yield depends on where the cut falls in the stream.
    EXPECT_GT(pcm.size(), 200000u * 4 / 4);
    EXPECT_LT(pcm.size(), 200000u * 4);
}

TEST_F(SoundTest, MusicLoopsAndRestartsWhenPlayedAgain) {
    WriteTrack(dir, "BGM/a.ogg", 2000, 2, 44100);
    // The fixture opens only the effect device; g_Sound has had no OnCreate yet. Loading reports
    // 0, while PlayMusic still returns 1 with nothing to play.
    EXPECT_EQ(g_Sound.LoadMusic("BGM\\a.ogg"), 0) << "no device yet";
    EXPECT_EQ(g_Sound.PlayMusic(), 1);
    g_Sound.StopMusic();

    ASSERT_EQ(g_Sound.OnCreate(nullptr), 1);
    ASSERT_EQ(g_Sound.LoadMusic("BGM\\a.ogg"), 1);
    plat::AudioBuffer* music = g_Sound.GetMusicBuffer();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->Size(), 2000u * 4);
    g_Sound.PlayMusic();
    Render(2500);
    EXPECT_TRUE(music->IsLooping());
    // The 2500 rendered frames run through the 2000-frame track once and 500 frames into the
    // second pass. Positions are in bytes, 4 per stereo frame.
    EXPECT_EQ(music->GetPosition(), 500u * 4);
    g_Sound.PlayMusic();
    EXPECT_EQ(music->GetPosition(), 0u);
    Render(100);
    g_Sound.StopMusic();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(music->GetPosition(), 0u);
    // a missing file keeps the old track
    EXPECT_EQ(g_Sound.LoadMusic("BGM\\missing.ogg"), 0);
    EXPECT_EQ(g_Sound.GetMusicBuffer(), music);
    g_Sound.Release();
    EXPECT_FALSE(g_Sound.GetMusicBuffer());
    EXPECT_EQ(g_Sound.LoadMusic("BGM\\a.ogg"), 0);
}

class FrontDoorMusicTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        // tracks of different lengths tell which file plays
        for (int t = 0; t < kMusicTrackCount; ++t) {
            std::string path = g_MusicFileNames[t];
            // Drops the leading ".\" of the game path without testing for it, so the entries of
            // g_MusicFileNames have to start that way.
            path = path.substr(2);
            for (char& c : path)
                if (c == '\\') c = '/';
            // Track t gets 100 * (t + 1) mono frames; PlayingTrackFile inverts this formula, so
            // the two must change together.
            WriteTrack(dir, path.c_str(), 100 * (t + 1), 1, 22050);
        }
        ASSERT_EQ(g_Sound.OnCreate(nullptr), 1);
    }
    // Turns the buffer size back into a file index: 2600 bytes are 1300 frames, 1300 / 100 - 1 =
    // 12. Silence also gives 0, the same as track 0, so the tests here ask for other tracks.
    static uint32_t PlayingTrackFile() {
        plat::AudioBuffer* m = g_Sound.GetMusicBuffer();
        if (!m || !m->IsPlaying()) return 0;
        return m->Size() / 2 / 100 - 1;
    }
};

TEST_F(FrontDoorMusicTest, SameTrackIsNotRestartedUntilForgotten) {
    EXPECT_EQ(PlayMusicTrack(3, 0), 1);
    EXPECT_EQ(g_CurrentMusicTrack, 3);
    EXPECT_EQ(PlayingTrackFile(), 3u);
    Render(50);
    PlayMusicTrack(3, 0);
    // 50 frames at the mix rate are 25 of the track's
    EXPECT_EQ(g_Sound.GetMusicBuffer()->GetPosition(), 50u);
    // With the current track forgotten, the same request counts as new and starts from position 0.
    g_CurrentMusicTrack = -1;
    PlayMusicTrack(3, 0);
    EXPECT_EQ(g_Sound.GetMusicBuffer()->GetPosition(), 0u);
    // Track numbers out of range return 0 and leave the current track at 3.
    EXPECT_EQ(PlayMusicTrack(24, 0), 0);
    EXPECT_EQ(PlayMusicTrack(-1, 0), 0);
    EXPECT_EQ(g_CurrentMusicTrack, 3);
}

TEST_F(FrontDoorMusicTest, MusicModeChoosesTheFile) {
    // Modes 2 and 3 swap in another file for track 5 (12 and 20), unless exact is set. The current
    // track holds the number asked for, not the file heard.
    struct Case {
        int mode, track, exact;
        int current;   // g_CurrentMusicTrack afterwards
        int fileHeard; // -1: nothing started
    } cases[] = {
        {0, 5, 0, -1, -1},  // music off: nothing, the current track stays
        {1, 5, 0, 5, 5},
        {2, 5, 0, 5, 12},
        {3, 5, 0, 5, 20},
        {2, 5, 1, 5, 5},
        {3, 7, 1, 7, 7},
    };
    for (const auto& c : cases) {
        g_Sound.StopMusic();
        // Without this reset the repeated requests for track 5 would count as already playing and
        // start nothing.
        g_CurrentMusicTrack = -1;
        g_MusicMode = c.mode;
        PlayMusicTrack(c.track, c.exact);
        EXPECT_EQ(g_CurrentMusicTrack, c.current) << c.mode << " " << c.track;
        if (c.fileHeard < 0)
            EXPECT_EQ(PlayingTrackFile(), 0u);
        else
            EXPECT_EQ(PlayingTrackFile(), static_cast<uint32_t>(c.fileHeard)) << c.mode << " " << c.track;
    }
    g_MusicMode = 2;
    g_CurrentMusicTrack = -1;
    // Mode 2 does not redirect a forced track, but mode 0 still blocks it: the request for 10
    // leaves 9 current.
    ForceMusicTrack(9);
    EXPECT_EQ(PlayingTrackFile(), 9u);
    g_MusicMode = 0;
    ForceMusicTrack(10);
    EXPECT_EQ(g_CurrentMusicTrack, 9);
}

TEST_F(SoundTest, MissingMusicDeviceIsReportedOnce) {
    // another driver name that SDL does not know stands for a machine without sound
    g_Sound.Release();
    ReleaseEffectSound();
    ASSERT_FALSE(plat::IsAudioOutputOpen());
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MessageBoxRecorder boxes;
    InitEffectSound(nullptr);
    EXPECT_EQ(g_SoundAvailable, 0);
    EXPECT_EQ(g_Sound.OnCreate(nullptr), 0);
    EXPECT_EQ(g_Sound.IsCreated(), 0);
    // Both the effect device and g_Sound failed to open, yet only one box may appear.
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "ERROR");
    EXPECT_EQ(boxes.calls[0].buttons, MB_OK | MB_ICONSTOP);
    // everything else stays silent and nothing fails
    EXPECT_EQ(PlayMusicTrack(2, 0), 1);
    SoundEffect e;
    EXPECT_FALSE(e.Load("Sound\\click.wav", 2));
    PlaySoundEffect(1, 1);
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
