// MPEG video shown in the game window, and a pool of media players, decoded
// with FFmpeg. Nothing in the game plays a video: these are here for a
// caller that wants one. A video covers the whole picture of the window (the
// frames are scaled to it when presented); its sound track, decoded whole
// when the file is opened, plays as one voice of the sound mixer.
//
// Playing runs on the main thread: UpdateVideos (and MediaPlayerPool::Poll)
// decodes the frames whose time has come by the game clock and presents the
// newest. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"

// The length of the video opened last, in milliseconds.
extern uint32_t g_VideoLength;

// Posted to the game window when a video played to its end (or to the end
// position it was given): wParam MCI_NOTIFY_SUCCESSFUL, lParam the device id.
inline constexpr uint32_t MM_MCINOTIFY = 0x03B9;
inline constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 1;

// Opens the file (a game path) as a video device of the window and stores its
// length in g_VideoLength. 1 with the device id set; 0 when the file is not a
// video (the id is then 0).
int OpenVideo(HWND parent, uint32_t* deviceId, const char* file);
// Plays from `from` to `to` (milliseconds; 0 is the start and the end). 1 when
// playing; 0 for an unknown device.
int PlayVideo(uint32_t deviceId, uint32_t from, uint32_t to);
// Stops and forgets the device. 1 when it was open.
int CloseVideo(uint32_t deviceId);
int IsVideoReady();
bool IsVideoPlaying(uint32_t deviceId);
// The video position in milliseconds (0 for an unknown device).
uint32_t VideoPosition(uint32_t deviceId);
// Advances every playing video by the clock.
void UpdateVideos();
// Closes every video (shut-down, tests).
void CloseAllVideos();

namespace plat {
// Where frames go: the game window (PresentPixels) unless a test replaces it;
// an empty function restores the window.
using VideoFrameSink = std::function<void(const uint16_t* pixels, int pitchBytes, int width, int height)>;
void SetVideoFrameSink(VideoFrameSink sink);
}  // namespace plat

class MediaStream;

// One player: a file, its run state and its position by the game clock.
class MediaPlayer {
public:
    enum class RunState { kStopped, kPaused, kRunning };
    // The volume in hundredths of a decibel (-10000 silent .. 0 full) and the
    // balance (-10000 left .. 10000 right): kept only, since the mixer plays
    // every voice at full volume.
    static constexpr int kMinVolume = -10000;
    static constexpr int kMaxBalance = 10000;

    MediaPlayer();
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Always ready: there is nothing to create that could fail.
    bool IsReady() const { return true; }
    // Stops, drops what was loaded, opens the file, rewinds and runs. False
    // (nothing loaded) when the file cannot be played.
    bool Load(const std::string& file);
    bool Loaded() const { return stream_ != nullptr; }
    void Run();
    void Pause();
    // Stops where it is (Run goes on from there).
    void Stop();
    void Rewind();
    RunState GetRunState() const { return state_; }
    uint32_t Position() const;
    uint32_t Length() const;
    // Running and past the end.
    bool Completed() const;
    // Whether the file's container or one of its decoders has this FFmpeg
    // name ("mpeg", "mpeg1video", ...).
    bool HasFilter(std::string_view name) const;
    void SetVolume(int volume);
    int Volume() const { return volume_; }
    void SetBalance(int balance);
    int Balance() const { return balance_; }
    // Presents the frames whose time has come; a completed player is
    // stopped, rewound and run again.
    void Poll();

private:
    std::unique_ptr<MediaStream> stream_;
    RunState state_ = RunState::kStopped;
    uint32_t basePosition_ = 0;  // the position when it last started running
    uint32_t startTime_ = 0;
    int volume_ = 0;
    int balance_ = 0;
};

// Slot 0 plays the music; other files take the slots 1 .. count - 1 in turn.
class MediaPlayerPool {
public:
    explicit MediaPlayerPool(int count);
    int Count() const { return static_cast<int>(players_.size()); }
    MediaPlayer* Player(int slot);
    // The slot the file now plays in, or -1 when it does not exist or cannot
    // be played.
    int Load(const std::string& file, bool music);
    // Every player, or every one but the music's.
    void RunAll(bool butMusic);
    void StopAll(bool butMusic);
    void PauseAll(bool butMusic);
    void SetVolume(int volume);
    void SetBalance(int balance);
    void Poll();

private:
    std::vector<std::unique_ptr<MediaPlayer>> players_;
    int nextSlot_ = 1;
};
