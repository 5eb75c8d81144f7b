// Guild marks: a 15 x 15 picture and the two colours a guild's name is written
// in. Marks live as 454-byte files in the cache folder ".\Data\GuildMark\" and
// are fetched from the mark server over HTTP when missing. The one
// GuildMarkList owns them: the main thread draws what is loaded and queues what
// is not; a worker thread loads from the cache or downloads, one id at a time.
// Drawing never waits: a mark not loaded yet is simply not drawn this frame.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

inline constexpr int kGuildMarkSide = 15;
inline constexpr int kGuildMarkPixelCount = kGuildMarkSide * kGuildMarkSide;
inline constexpr size_t kGuildMarkFileSize = 454;  // 225 RGB565 pixels, text colour, outline colour
inline constexpr uint16_t kGuildMarkTransparent = 0x07FF;
inline constexpr int kGuildMarkDefaultPort = 8080;
inline constexpr uint32_t kGuildMarkDownloadSpacingMs = 1000;
inline constexpr uint32_t kGuildMarkWorkerStepMs = 1000;

// Where a guild id stands in the mark list; an id never goes back to absent.
enum GuildMarkState : int {
    kGuildMarkAbsent = 0,          // never asked
    kGuildMarkRequested = 1,       // queued
    kGuildMarkCacheFailed = 2,     // cache file missing or bad: its download is next
    kGuildMarkDownloadFailed = 3,  // final: the guild keeps the default (no mark, black on white name)
    kGuildMarkLoaded = 4,          // final
};

// How GuildMarkList::DrawMark draws.
enum GuildMarkDrawMode : int { kGuildMarkPlain = 0, kGuildMarkScaled = 1 };

// The cache file of a guild's mark (".\Data\GuildMark\%d.spr").
std::string GuildMarkCachePath(int guildId);

class GuildMark {
public:
    virtual ~GuildMark() = default;

    // Reads the cache file: exactly 454 bytes (pixels row by row from the
    // top, then the text colour, then the outline colour). 0, or -1 when it
    // cannot be read or has another size.
    int Load(int guildId, std::string_view path);
    // Takes the 454 bytes of a mark file; false for another size.
    bool Parse(int guildId, const uint8_t* bytes, size_t size);

    // Mode 0 plain, mode 1 enlarged by scale; any other mode draws nothing. 0.
    int Draw(int x, int y, int mode, int scale) const;
    void DrawPlain(int x, int y) const;
    void DrawScaled(int x, int y, int scale) const;
    // Resized to 15*wp/100 by 15*hp/100 pixels.
    void DrawPercent(int x, int y, int widthPercent, int heightPercent) const;

    int guildId = 0;
    uint16_t pixels[kGuildMarkPixelCount] = {};
    uint16_t nameColor = 0;
    uint16_t nameOutlineColor = 0;
};

class GuildMarkList {
public:
    // baseUrl: the mark server's folder ("http://host:port/guildmark/").
    explicit GuildMarkList(std::string baseUrl = {});
    ~GuildMarkList();  // stops the worker first
    GuildMarkList(const GuildMarkList&) = delete;
    GuildMarkList& operator=(const GuildMarkList&) = delete;

    // --- main thread
    // Draws the loaded mark, or queues the id. 0.
    int DrawMark(int x, int y, int guildId, int mode, int scale);
    void DrawMarkPercent(int x, int y, int guildId, int widthPercent, int heightPercent);
    // The guild name's colours: black text on a white outline while no mark
    // is loaded. Neither queues a request.
    uint16_t GetNameColor(int guildId);
    uint16_t GetNameOutlineColor(int guildId);
    // Queues an id never asked before: 0; -1 when it has a state already or is
    // below 0.
    int RequestMark(int guildId);
    // Forgets every loaded mark; the queue and the states stay.
    void Clear();

    // The tests' view of the list behind its lock.
    int StateOf(int guildId);
    bool IsLoaded(int guildId) { return StateOf(guildId) == kGuildMarkLoaded; }
    // The loaded mark's copy; false when none is loaded.
    bool CopyMark(int guildId, GuildMark& out);
    std::vector<int> QueuedIds();
    // The ids in a state, in increasing order.
    std::vector<int> IdsInState(int state);
    const std::string& BaseUrl() const { return baseUrl_; }
    void SetBaseUrl(std::string baseUrl);

    // --- worker side
    // One step: the cache, else a download.
    void ServiceRequest();
    // 0 loaded, 1 head id below 0, -1 nothing to load here (empty queue, or the
    // head's cache file failed: its download is next).
    int LoadNextFromCache();
    // 0 downloaded, -1 nothing done or failed.
    int DownloadNext();
    int AddFromFile(int guildId, std::string_view path);
    int Insert(std::unique_ptr<GuildMark> mark);
    // GET of the mark file into the cache file; true only for status 200, a
    // Content-Length of exactly 454 and 454 bytes received.
    bool HttpFetch(const std::string& url, std::string_view path);

    // The worker thread: one service step a second until stopped.
    void StartWorker();
    void StopWorker();
    bool WorkerRunning() const { return worker_.joinable(); }

private:
    mutable std::recursive_mutex lock_;
    std::map<int, GuildMark*> idMap_;
    std::vector<std::unique_ptr<GuildMark>> marks_;
    std::deque<int> queue_;
    std::map<int, int> states_;
    uint32_t lastDownloadTime_ = 0;
    std::string baseUrl_;

    std::thread worker_;
    std::mutex wakeLock_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};

    GuildMark* FindLocked(int guildId) const;
    void GuildMarkWorkerThread();
};

// The program's one mark list (built before the main window, its worker
// started by the frame and stopped at exit), or the list lent in its place.
GuildMarkList& TheGuildMarkList();
// The tests' injection point: a list in the place of the program's own; null
// gives it back.
void LendGuildMarkList(GuildMarkList* list);
// The mark server's folder from the settings "GuildMarkHost" and
// "GuildMarkPort" (default 8080); empty when no host is set (every download
// then fails and guilds keep the default look).
std::string GuildMarkBaseUrlFromSettings();

// Beside user names, in room lists and waiting rooms: the plain mark, only
// for ids above 0.
void DrawGuildMarkIfAny(int x, int y, int guildId);
// In the guild window, the guild card and on castles: the mark enlarged by
// scale, only for ids above 0. 0.
int DrawGuildMarkScaled(int x, int y, int guildId, int scale);
