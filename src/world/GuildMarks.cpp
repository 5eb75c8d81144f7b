/*
 * Supplies and draws guild marks. A draw looks the guild up in the list, and a miss queues its id;
 * a worker thread then serves the head of the queue, from the cache folder if it can and otherwise
 * by HTTP, and Insert makes the mark visible to later draws. The lists, the states and the queue
 * are shared between the threads under lock_, while wakeLock_ serves only to stop the worker.
 */
#include "world/GuildMarks.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "media/Draw16.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Settings.h"

namespace {

constexpr const char* kCacheFolder = ".\\Data\\GuildMark";
constexpr const char* kHttpAgent = "TB_HTTP";

// Low byte first: the bytes 0x34, 0x12 give 0x1234.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The rejection test of every drawing mode: the plain 15-pixel square, whatever
// the scale.
bool OffPage(int x, int y) { return x + kGuildMarkSide < 0 || y + kGuildMarkSide < 0 || x > g_ScreenWidth || y > g_ScreenHeight; }

}  // namespace

std::string GuildMarkCachePath(int guildId) { return std::string(kCacheFolder) + "\\" + std::to_string(guildId) + ".spr"; }

// --- GuildMark

bool GuildMark::Parse(int id, const uint8_t* bytes, size_t size) {
    // The exact size is required before anything is read, and a refused buffer leaves the mark
    // unchanged. The pixels come first, two bytes each, then the name color and the outline color;
    // with a 15-pixel side those two stand at bytes 450 and 452.
    if (!bytes || size != kGuildMarkFileSize) return false;
    guildId = id;
    for (int i = 0; i < kGuildMarkPixelCount; ++i) pixels[i] = ReadU16(bytes + 2 * i);
    nameColor = ReadU16(bytes + 2 * kGuildMarkPixelCount);
    nameOutlineColor = ReadU16(bytes + 2 * kGuildMarkPixelCount + 2);
    return true;
}

int GuildMark::Load(int id, std::string_view path) {
    // The id is set even when the load then fails.
    guildId = id;
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(path, bytes)) return -1;
    // a short or overlong file is no mark of ours: it is fetched again
    return Parse(id, bytes.data(), bytes.size()) ? 0 : -1;
}

int GuildMark::Draw(int x, int y, int mode, int scale) const {
    // Any other mode draws nothing, and the plain mode ignores the scale.
    if (mode == kGuildMarkPlain)
        DrawPlain(x, y);
    else if (mode == kGuildMarkScaled)
        DrawScaled(x, y, scale);
    return 0;
}

void GuildMark::DrawPlain(int x, int y) const {
    if (OffPage(x, y)) return;
    for (int r = 0; r < kGuildMarkSide; ++r)
        for (int c = 0; c < kGuildMarkSide; ++c) {
            const uint16_t p = pixels[r * kGuildMarkSide + c];
            if (p != kGuildMarkTransparent) PutPixel(x + c, y + r, p);
        }
}

void GuildMark::DrawScaled(int x, int y, int s) const {
    if (OffPage(x, y)) return;
    for (int r = 0; r < kGuildMarkSide; ++r)
        for (int c = 0; c < kGuildMarkSide; ++c) {
            const uint16_t p = pixels[r * kGuildMarkSide + c];
            // Each pixel becomes a box of s by s: at scale 2, column 3 runs from x + 6 to x + 8.
            if (p != kGuildMarkTransparent) FillBox(x + c * s, y + r * s, x + (c + 1) * s, y + (r + 1) * s, p);
        }
}

void GuildMark::DrawPercent(int x, int y, int wp, int hp) const {
    if (OffPage(x, y) || wp < 0) return;
    const int w = kGuildMarkSide * wp / 100;
    const int h = kGuildMarkSide * hp / 100;
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            // Maps a target pixel back to its source: at 50 percent the width is 7, and column 6
            // reads source column 12. A percentage of 0 gives no columns or rows, so the divisions
            // by wp and hp are not reached.
            const int index = j * 100 / wp + i * 100 / hp * kGuildMarkSide;
            if (index < 0 || index >= kGuildMarkPixelCount) continue;
            const uint16_t p = pixels[index];
            if (p != kGuildMarkTransparent) PutPixel(x + j, y + i, p);
        }
}

// --- GuildMarkList

GuildMarkList::GuildMarkList(std::string baseUrl) : baseUrl_(std::move(baseUrl)) {}

// The thread uses this object's members and must be joined before they are destroyed.
GuildMarkList::~GuildMarkList() { StopWorker(); }

// The caller must hold lock_. The pointer returned belongs to marks_.
GuildMark* GuildMarkList::FindLocked(int guildId) const {
    const auto it = idMap_.find(guildId);
    return it == idMap_.end() ? nullptr : it->second;
}

// The lock covers just the lookup, so the worker is not held up while pixels are drawn. A missing
// mark draws nothing this time and is requested.
int GuildMarkList::DrawMark(int x, int y, int guildId, int mode, int scale) {
    const GuildMark* mark;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        mark = FindLocked(guildId);
    }
    // a mark once inserted never changes and is deleted only on this thread
    if (mark)
        mark->Draw(x, y, mode, scale);
    else
        RequestMark(guildId);
    return 0;
}

void GuildMarkList::DrawMarkPercent(int x, int y, int guildId, int widthPercent, int heightPercent) {
    const GuildMark* mark;
    {
        std::lock_guard<std::recursive_mutex> hold(lock_);
        mark = FindLocked(guildId);
    }
    if (mark)
        mark->DrawPercent(x, y, widthPercent, heightPercent);
    else
        RequestMark(guildId);
}

uint16_t GuildMarkList::GetNameColor(int guildId) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    const GuildMark* mark = FindLocked(guildId);
    // Without a mark the name is black and its outline white; asking for a color does not request
    // the mark.
    return mark ? mark->nameColor : MakeColor16(0, 0, 0);
}

uint16_t GuildMarkList::GetNameOutlineColor(int guildId) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    const GuildMark* mark = FindLocked(guildId);
    return mark ? mark->nameOutlineColor : MakeColor16(255, 255, 255);
}

int GuildMarkList::RequestMark(int guildId) {
    // a negative id at the head of the queue would hold every later id back
    if (guildId < 0) return -1;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    const auto it = states_.find(guildId);
    // An id whose state is above absent is not queued again, which keeps a mark drawn each frame
    // from filling the queue.
    if (it != states_.end() && it->second > kGuildMarkAbsent) return -1;
    queue_.push_back(guildId);
    states_[guildId] = kGuildMarkRequested;
    return 0;
}

// Frees the marks, so it must run on the drawing thread: DrawMark uses its pointer after letting
// go of the lock. The map holds plain pointers into marks_ and has to be emptied under the same
// lock.
void GuildMarkList::Clear() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    marks_.clear();
    idMap_.clear();
    lastDownloadTime_ = 0;
}

int GuildMarkList::StateOf(int guildId) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    const auto it = states_.find(guildId);
    return it == states_.end() ? kGuildMarkAbsent : it->second;
}

// Copies the contents under the lock, so the caller's mark stays valid whatever happens to the
// list.
bool GuildMarkList::CopyMark(int guildId, GuildMark& out) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    const GuildMark* mark = FindLocked(guildId);
    if (!mark) return false;
    out.guildId = mark->guildId;
    std::copy(std::begin(mark->pixels), std::end(mark->pixels), out.pixels);
    out.nameColor = mark->nameColor;
    out.nameOutlineColor = mark->nameOutlineColor;
    return true;
}

std::vector<int> GuildMarkList::QueuedIds() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return {queue_.begin(), queue_.end()};
}

std::vector<int> GuildMarkList::IdsInState(int state) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    std::vector<int> ids;
    for (const auto& [id, s] : states_)
        if (s == state) ids.push_back(id);
    return ids;
}

void GuildMarkList::SetBaseUrl(std::string baseUrl) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    baseUrl_ = std::move(baseUrl);
}

void GuildMarkList::ServiceRequest() {
    // A cache miss goes on to the download in the same pass; a mark found in the cache ends the
    // pass.
    if (LoadNextFromCache() < 0) DownloadNext();
}

int GuildMarkList::LoadNextFromCache() {
    std::unique_lock<std::recursive_mutex> hold(lock_);
    if (queue_.empty()) return -1;
    const int id = queue_.front();
    hold.unlock();
    if (id < 0) return 1;
    hold.lock();
    // The failure is remembered, so while the download waits for its turn the file is not tried
    // again on each pass.
    if (states_[id] == kGuildMarkCacheFailed) return -1;  // its download follows
    // Insert takes lock_ again inside this call, which is why the mutex is recursive.
    if (AddFromFile(id, GuildMarkCachePath(id)) < 0) {
        states_[id] = kGuildMarkCacheFailed;
        return -1;
    }
    return 0;
}

int GuildMarkList::DownloadNext() {
    std::unique_lock<std::recursive_mutex> hold(lock_);
    if (queue_.empty()) return -1;
    const int id = queue_.front();
    const uint32_t last = lastDownloadTime_;
    // The address is built from a copy under the lock, which is then released so that drawing does
    // not wait for the network.
    const std::string url = baseUrl_ + std::to_string(id) + ".spr";
    hold.unlock();
    if (id < 0) return -1;
    // Unsigned subtraction keeps the spacing right across a wrap of the clock.
    if (timeGetTime() - last < kGuildMarkDownloadSpacingMs) return -1;  // stays at the head
    const std::string path = GuildMarkCachePath(id);
    if (HttpFetch(url, path)) {
        AddFromFile(id, path);
        hold.lock();
        lastDownloadTime_ = timeGetTime();
        return 0;
    }
    hold.lock();
    // A failed id leaves the queue, or it would block the ids behind it.
    queue_.erase(std::remove(queue_.begin(), queue_.end(), id), queue_.end());
    states_[id] = kGuildMarkDownloadFailed;
    return -1;
}

int GuildMarkList::AddFromFile(int guildId, std::string_view path) {
    auto mark = std::make_unique<GuildMark>();
    if (mark->Load(guildId, path) < 0) return -1;
    return Insert(std::move(mark));
}

int GuildMarkList::Insert(std::unique_ptr<GuildMark> mark) {
    if (!mark) return -1;
    std::lock_guard<std::recursive_mutex> hold(lock_);
    const int id = mark->guildId;
    // a mark held before stays owned by the list: a drawing may still use it
    idMap_[id] = mark.get();
    marks_.push_back(std::move(mark));
    queue_.erase(std::remove(queue_.begin(), queue_.end(), id), queue_.end());
    states_[id] = kGuildMarkLoaded;
    return 0;
}

bool GuildMarkList::HttpFetch(const std::string& url, std::string_view path) {
    plat::HttpGetOptions options;
    options.agent = kHttpAgent;
    options.maxBody = kGuildMarkFileSize;
    // Lets StopWorker cut a running transfer short instead of waiting for its end.
    options.cancel = &stopping_;
    const plat::HttpResponse response = plat::HttpGet(url, options);
    if (!response.transferred || response.status != 200) return false;
    // The declared length and the received length must both equal the file size, so a cut-off or
    // foreign answer does not reach the cache.
    if (!response.hasContentLength || response.contentLength != static_cast<long long>(kGuildMarkFileSize)) return false;
    if (response.body.size() != kGuildMarkFileSize) return false;
    if (!plat::DirectoryExists(kCacheFolder) && !plat::MakeDirectories(kCacheFolder)) return false;
    return plat::WriteFileAtomic(path, response.body.data(), response.body.size());
}

void GuildMarkList::StartWorker() {
    if (worker_.joinable()) return;
    // Reset before the thread starts; a flag left from an earlier stop would end the new worker
    // after one pass.
    stopping_ = false;
    worker_ = std::thread([this] { GuildMarkWorkerThread(); });
}

void GuildMarkList::StopWorker() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> hold(wakeLock_);
        // Set under wakeLock_ so that the change cannot fall between the worker's test and its
        // wait, where the notification would be lost.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void GuildMarkList::GuildMarkWorkerThread() {
    for (;;) {
        ServiceRequest();
        std::unique_lock<std::mutex> hold(wakeLock_);
        // Waits one step between passes and returns early, with true, when a stop is asked for.
        if (wake_.wait_for(hold, std::chrono::milliseconds(kGuildMarkWorkerStepMs), [this] { return stopping_.load(); }))
            return;
    }
}

// --- the program's one list and its drawing entry points

namespace {
// Not owned: whoever lends a list must keep it alive until another, or null, is set.
GuildMarkList* g_lentMarkList = nullptr;
}  // namespace

GuildMarkList& TheGuildMarkList() {
    static GuildMarkList list;
    return g_lentMarkList ? *g_lentMarkList : list;
}

void LendGuildMarkList(GuildMarkList* list) { g_lentMarkList = list; }

std::string GuildMarkBaseUrlFromSettings() {
    const std::string host = plat::GetSetting("GuildMarkHost", "");
    if (host.empty()) return {};
    const long port = std::strtol(plat::GetSetting("GuildMarkPort", std::to_string(kGuildMarkDefaultPort)).c_str(), nullptr, 10);
    // Text that is no number gives 0 and is refused like any port outside 1..65535; the result is
    // then empty.
    if (port <= 0 || port > 65535) return {};
    return "http://" + host + ":" + std::to_string(port) + "/guildmark/";
}

void DrawGuildMarkIfAny(int x, int y, int guildId) {
    // Ids of 0 or less mean no guild and are neither drawn nor requested.
    if (guildId > 0) TheGuildMarkList().DrawMark(x, y, guildId, kGuildMarkPlain, 2);
}

int DrawGuildMarkScaled(int x, int y, int guildId, int scale) {
    if (guildId > 0) TheGuildMarkList().DrawMark(x, y, guildId, kGuildMarkScaled, scale);
    return 0;
}
