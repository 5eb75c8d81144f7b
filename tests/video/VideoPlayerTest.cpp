/*
 * Checks video playback by id, the media player pool and single players against small clips
 * written into a temporary folder. Tests move a manual clock and then call UpdateVideos or Poll,
 * so frame times and lengths come out exact. Presented frames arrive through a sink that keeps
 * their size and centre pixel, ends are read from the message queue, and sound is judged by the
 * count of playing voices and the mixer's peak.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "MpegTestFile.h"
#include "platform/Audio.h"
#include "platform/Window.h"
#include "platform/video/VideoPlayer.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"

namespace {

constexpr FrameColour kRed{255, 0, 0};
constexpr FrameColour kBlue{0, 0, 255};

// What reached the window: the centre pixel of each presented frame.
struct Shown {
    int width = 0, height = 0;
    uint16_t centre = 0;
    // The pixel is 5-6-5: red in the top five bits, blue in the low five, each 0 to 31. The
    // margins of 28 and 4 leave room for the loss of the coding.
    bool Red() const { return (centre >> 11) >= 28 && (centre & 0x1F) <= 4; }
    bool Blue() const { return (centre & 0x1F) >= 28 && (centre >> 11) <= 4; }
};

class VideoPlayerTest : public ::testing::Test {
protected:
    ManualClock clock;
    TempGameDir dir;
    std::vector<Shown> shown;

    void SetUp() override {
        plat::ClearMessageQueue();
        plat::SetVideoFrameSink([this](const uint16_t* pixels, int pitch, int w, int h) {
            // Pitch is in bytes and pixels are two bytes wide, hence the halving: with a pitch of
            // 128, a 64 x 48 frame is read at 24 * 64 + 32 = 1568.
            shown.push_back(Shown{w, h, pixels[(h / 2) * (pitch / 2) + w / 2]});
        });
        // five red frames, then five blue: 400 ms at 25 frames a second
        std::vector<FrameColour> frames(5, kRed);
        frames.resize(10, kBlue);
        ASSERT_TRUE(WriteMpegTestFile(dir.path() + "/clip.mpg", 64, 48, frames));
    }
    void TearDown() override {
        // Videos close while the sink still stands; the sink captures this fixture, so it must be
        // gone before the fixture is. The queue is emptied last, so a message posted by the
        // closing cannot reach the next test.
        CloseAllVideos();
        plat::HoldAudioDevice(false);
        plat::SetVideoFrameSink(nullptr);
        plat::ClearMessageQueue();
    }
    // Steps the clock 10 ms a turn until the video stops; the time it took.
    uint32_t PlayOut(uint32_t id) {
        const uint32_t start = clock.now;
        // Shows what is due at the start before the clock moves. The 1000 turns cap the wait at 10
        // s of clock time if a video never stops.
        UpdateVideos();
        for (int turn = 0; turn < 1000 && IsVideoPlaying(id); ++turn) {
            clock.Advance(10);
            UpdateVideos();
        }
        return clock.now - start;
    }
    static bool NotifiedEnd(uint32_t id) {
        WinMsg msg;
        // Takes messages off the queue up to the match, so one notification answers only one call.
        while (plat::PeekWindowMessage(msg, true))
            if (msg.message == MM_MCINOTIFY && msg.wParam == MCI_NOTIFY_SUCCESSFUL && msg.lParam == LPARAM(id))
                return true;
        return false;
    }
};

TEST_F(VideoPlayerTest, AShortMpegPlaysEveryFrameToItsEndWithItsLength) {
    uint32_t id = 0;
    ASSERT_EQ(OpenVideo(nullptr, &id, "clip.mpg"), 1);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(g_VideoLength, 400u);
    EXPECT_EQ(IsVideoReady(), 1);
    ASSERT_EQ(PlayVideo(id, 0, 0), 1);
    // The last frame starts at 360 ms and keeps its 40 ms.
    EXPECT_EQ(PlayOut(id), 400u);
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front().width, 64);
    EXPECT_EQ(shown.front().height, 48);
    EXPECT_TRUE(shown[4].Red());
    EXPECT_TRUE(shown[5].Blue());
    EXPECT_EQ(VideoPosition(id), 400u);
    EXPECT_TRUE(NotifiedEnd(id));
    // played again from the start: the same frames once more
    shown.clear();
    ASSERT_EQ(PlayVideo(id, 0, 0), 1);
    EXPECT_EQ(PlayOut(id), 400u);
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_EQ(CloseVideo(id), 1);
    EXPECT_EQ(CloseVideo(id), 0);
    EXPECT_EQ(PlayVideo(id, 0, 0), 0);
}

TEST_F(VideoPlayerTest, APartPlaysFromItsStartToItsEnd) {
    uint32_t id = 0;
    ASSERT_EQ(OpenVideo(nullptr, &id, "clip.mpg"), 1);
    // frames 5, 6 and 7 (200, 240 and 280 ms)
    ASSERT_EQ(PlayVideo(id, 200, 320), 1);
    // The end is exclusive: frame 8, due at 320 ms, is not shown.
    EXPECT_EQ(PlayOut(id), 120u);
    ASSERT_EQ(shown.size(), 3u);
    for (const Shown& s : shown) EXPECT_TRUE(s.Blue());
    EXPECT_TRUE(NotifiedEnd(id));
    // from between two frames, the earlier one is the picture at once
    shown.clear();
    ASSERT_EQ(PlayVideo(id, 170, 200), 1);
    UpdateVideos();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].Red()) << "frame 4, at 160 ms";
}

TEST_F(VideoPlayerTest, WhatIsNoVideoDoesNotOpen) {
    dir.Write("notes.mpg", "not a video at all");
    for (const char* file : {"notes.mpg", "missing.mpg", ""}) {
        // Starts nonzero so that the reset to 0 on failure shows.
        uint32_t id = 7;
        EXPECT_EQ(OpenVideo(nullptr, &id, file), 0) << file;
        EXPECT_EQ(id, 0u);
    }
    EXPECT_EQ(OpenVideo(nullptr, nullptr, "clip.mpg"), 0);
}

TEST_F(VideoPlayerTest, ThePoolGivesMusicSlotZeroAndOtherFilesTheRestInTurn) {
    MediaPlayerPool pool(3);
    EXPECT_EQ(pool.Load("clip.mpg", true), 0);
    EXPECT_EQ(pool.Load("clip.mpg", false), 1);
    EXPECT_EQ(pool.Load("clip.mpg", false), 2);
    // With slots 1 and 2 both used, the turn wraps back to 1 and skips the music slot.
    EXPECT_EQ(pool.Load("clip.mpg", false), 1);
    EXPECT_EQ(pool.Load("missing.mpg", false), -1);
    EXPECT_EQ(MediaPlayerPool(1).Load("clip.mpg", false), -1);

    MediaPlayer& music = *pool.Player(0);
    EXPECT_TRUE(music.HasFilter("mpeg1video"));
    EXPECT_TRUE(music.HasFilter("mpeg"));
    EXPECT_FALSE(music.HasFilter("h264"));
    EXPECT_EQ(music.Length(), 400u);

    // True spares the music in slot 0; the false calls below include it.
    pool.StopAll(true);
    EXPECT_EQ(music.GetRunState(), MediaPlayer::RunState::kRunning);
    EXPECT_EQ(pool.Player(1)->GetRunState(), MediaPlayer::RunState::kStopped);
    pool.PauseAll(false);
    EXPECT_EQ(music.GetRunState(), MediaPlayer::RunState::kPaused);
    pool.RunAll(false);
    EXPECT_EQ(pool.Player(2)->GetRunState(), MediaPlayer::RunState::kRunning);

    pool.SetVolume(-20000);
    pool.SetBalance(500);
    EXPECT_EQ(pool.Player(2)->Volume(), MediaPlayer::kMinVolume);
    EXPECT_EQ(music.Balance(), 500);
}

TEST_F(VideoPlayerTest, APlayerThatReachesItsEndStartsAgain) {
    MediaPlayer player;
    ASSERT_TRUE(player.Load("clip.mpg"));
    // Loading has already started the player: no Run comes before this.
    clock.Advance(150);
    player.Pause();
    clock.Advance(1000);
    EXPECT_EQ(player.Position(), 150u) << "a pause holds the position";
    player.Run();
    // 150 ms before the pause plus 250 now make the full 400; the second spent paused does not
    // count.
    clock.Advance(250);
    EXPECT_TRUE(player.Completed());
    player.Poll();
    EXPECT_EQ(player.GetRunState(), MediaPlayer::RunState::kRunning);
    EXPECT_EQ(player.Position(), 0u);
    EXPECT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back().Blue()) << "the last frame was shown before the loop";
    clock.Advance(10);
    player.Poll();
    EXPECT_TRUE(shown.back().Red()) << "then the first again";
}

// Mixed sound: the peak of the next stretch of the mixer's output.
int LoudestSample(uint32_t frames) {
    std::vector<int16_t> out(frames * 2);
    plat::RenderAudio(out.data(), frames);
    int peak = 0;
    // Widened before abs, so -32768 has a positive counterpart.
    for (int16_t v : out) peak = std::max(peak, std::abs(int(v)));
    return peak;
}

TEST_F(VideoPlayerTest, TheSoundTrackPlaysWithThePicturesAndStopsAtTheEnd) {
    plat::HoldAudioDevice(true);
    std::vector<FrameColour> frames(10, kRed);
    ASSERT_TRUE(WriteMpegTestFile(dir.path() + "/sound.mpg", 64, 48, frames, true));
    uint32_t id = 0;
    ASSERT_EQ(OpenVideo(nullptr, &id, "sound.mpg"), 1);
    // the sound runs on to the end of its last whole frame: 16 x 1,152 samples
    EXPECT_EQ(g_VideoLength, 418u);
    const int before = plat::PlayingVoiceCount();
    ASSERT_EQ(PlayVideo(id, 0, 0), 1);
    EXPECT_EQ(plat::PlayingVoiceCount(), before + 1);
    // Rendering 100 ms of sound leaves the clock alone, so PlayOut below still sees the whole
    // length. The wave peaks near 8000, and half of that allows for the MP2 coding.
    EXPECT_GT(LoudestSample(4410), 4000) << "the square wave is heard";
    EXPECT_EQ(PlayOut(id), 420u) << "the first turn at or past 418 ms";
    EXPECT_EQ(shown.size(), 10u);
    EXPECT_EQ(plat::PlayingVoiceCount(), before);
}

TEST_F(VideoPlayerTest, MusicWithoutPicturesPlaysInSlotZeroAndLoops) {
    plat::HoldAudioDevice(true);
    dir.Write("tune.wav", SquareWaveWav(250));
    MediaPlayerPool pool(2);
    const int before = plat::PlayingVoiceCount();
    ASSERT_EQ(pool.Load("tune.wav", true), 0);
    MediaPlayer& music = *pool.Player(0);
    EXPECT_EQ(music.Length(), 250u);
    EXPECT_TRUE(music.HasFilter("wav"));
    EXPECT_TRUE(music.HasFilter("pcm_s16le"));
    EXPECT_EQ(plat::PlayingVoiceCount(), before + 1);
    pool.PauseAll(false);
    EXPECT_EQ(plat::PlayingVoiceCount(), before);
    pool.RunAll(false);
    EXPECT_EQ(plat::PlayingVoiceCount(), before + 1);
    // Exactly the length, so the next Poll finds the end and restarts.
    clock.Advance(250);
    pool.Poll();
    EXPECT_EQ(music.GetRunState(), MediaPlayer::RunState::kRunning);
    EXPECT_EQ(music.Position(), 0u);
    EXPECT_EQ(plat::PlayingVoiceCount(), before + 1) << "the loop plays it again";
    // 441 frames hold more than four periods of the wave, so both its levels fall inside.
    EXPECT_GT(LoudestSample(441), 4000);
    EXPECT_TRUE(shown.empty()) << "no pictures";
}

}  // namespace
