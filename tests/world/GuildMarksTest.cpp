// Guild marks: the 454-byte mark file, the three ways to draw it, and the mark
// list's queue served from the cache folder and from an HTTP mark server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "media/Display.h"
#include "media/Draw16.h"
#include "platform/Settings.h"
#include "servers/MarkServer.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "world/GuildMarks.h"

namespace {

constexpr uint16_t kT = 0x07FF;  // transparent
constexpr uint16_t kBack = 0x1234;

// A mark file written by hand from its layout: 225 pixels u16 LE row by row,
// then the text colour and the outline colour.
std::string MarkBytes(const std::vector<uint16_t>& pixels, uint16_t text, uint16_t outline) {
    std::string b;
    auto u16 = [&b](uint16_t v) {
        b.push_back(static_cast<char>(v & 0xFF));
        b.push_back(static_cast<char>(v >> 8));
    };
    for (uint16_t p : pixels) u16(p);
    u16(text);
    u16(outline);
    return b;
}

// Pixel (c, r) = 0x100 * r + c + 1, so every pixel tells where it came from;
// the last column is transparent.
std::vector<uint16_t> CountingPixels() {
    std::vector<uint16_t> p(225);
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) p[r * 15 + c] = c == 14 ? kT : static_cast<uint16_t>(0x100 * r + c + 1);
    return p;
}

std::string CountingMark() { return MarkBytes(CountingPixels(), 0xF800, 0x001F); }

class GuildMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenDisplayInMemory(5);
        CreatePage(1, 800, 600);
        FetchPagePointer(1);
        ClearPage(1, kBack);
        LendGuildMarkList(&list_);
    }
    void TearDown() override {
        LendGuildMarkList(nullptr);
        ReleaseDisplay();
    }

    static uint16_t At(int x, int y) { return ReadPixel(x, y); }
    // The pixels that differ from the background.
    static int Changed() {
        int n = 0;
        for (int y = 0; y < g_ScreenHeight; ++y)
            for (int x = 0; x < g_ScreenWidth; ++x) n += At(x, y) != kBack;
        return n;
    }
    void WriteCache(int id, const std::string& bytes) { dir_.Write("Data/GuildMark/" + std::to_string(id) + ".spr", bytes); }
    void Serve(int id, const std::string& bytes) { dir_.Write("served/" + std::to_string(id) + ".spr", bytes); }
    std::string ServedFolder() const { return dir_.path() + "/served"; }
    bool CacheFileExists(int id) const {
        return std::filesystem::exists(dir_.path() + "/Data/GuildMark/" + std::to_string(id) + ".spr");
    }

    TempGameDir dir_;
    ManualClock clock_;
    GuildMarkList list_;
};

// --- the mark file and its drawing

TEST_F(GuildMarksTest, TheMarkFileIsExactly454BytesReadInItsOrder) {
    GuildMark mark;
    const std::string good = CountingMark();
    ASSERT_EQ(good.size(), 454u);
    ASSERT_TRUE(mark.Parse(9, reinterpret_cast<const uint8_t*>(good.data()), good.size()));
    EXPECT_EQ(mark.guildId, 9);
    EXPECT_EQ(mark.pixels[0], 0x0001);
    EXPECT_EQ(mark.pixels[1 * 15 + 2], 0x0103);  // row 1, column 2
    EXPECT_EQ(mark.pixels[224], kT);
    EXPECT_EQ(mark.nameColor, 0xF800);
    EXPECT_EQ(mark.nameOutlineColor, 0x001F);

    for (size_t size : {size_t{0}, size_t{453}, size_t{455}}) {
        std::string bytes = good;
        bytes.resize(size, '\x11');
        WriteCache(5, bytes);
        GuildMark other;
        EXPECT_EQ(other.Load(5, GuildMarkCachePath(5)), -1) << size;
    }
    WriteCache(5, good);
    EXPECT_EQ(mark.Load(5, GuildMarkCachePath(5)), 0);
    EXPECT_EQ(mark.Load(6, GuildMarkCachePath(6)), -1);  // no file
}

TEST_F(GuildMarksTest, PlainDrawingPutsEachPixelAndSkipsTransparentOnes) {
    GuildMark mark;
    const std::string bytes = CountingMark();
    mark.Parse(1, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    mark.Draw(100, 50, kGuildMarkPlain, 7);  // the scale means nothing here
    EXPECT_EQ(At(100, 50), 0x0001);
    EXPECT_EQ(At(113, 64), 0x0E0E);  // column 13, row 14
    EXPECT_EQ(At(114, 50), kBack);   // transparent column
    EXPECT_EQ(Changed(), 14 * 15);

    // another mode draws nothing
    ClearPage(1, kBack);
    mark.Draw(100, 50, 2, 2);
    EXPECT_EQ(Changed(), 0);
}

TEST_F(GuildMarksTest, ScaledDrawingFillsABoxPerPixelFromItsCornerToTheNext) {
    GuildMark mark;
    std::vector<uint16_t> pixels(225, kT);
    pixels[0] = 0xAAAA;            // (0, 0)
    pixels[2 * 15 + 1] = 0xBBBB;   // column 1, row 2
    const std::string bytes = MarkBytes(pixels, 0, 0);
    mark.Parse(1, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    mark.Draw(200, 100, kGuildMarkScaled, 3);
    // (0,0) covers 200..203 x 100..103, edges included
    EXPECT_EQ(At(200, 100), 0xAAAA);
    EXPECT_EQ(At(202, 102), 0xAAAA);
    // (1,2) covers 203..206 x 106..109
    EXPECT_EQ(At(203, 106), 0xBBBB);
    EXPECT_EQ(At(206, 109), 0xBBBB);
    EXPECT_EQ(At(207, 109), kBack);
    EXPECT_EQ(Changed(), 16 + 16);
}

TEST_F(GuildMarksTest, PercentDrawingResizesBySampling) {
    GuildMark mark;
    const std::string bytes = CountingMark();
    mark.Parse(1, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());

    // 100 x 100 is the plain drawing
    mark.DrawPercent(10, 10, 100, 100);
    std::vector<uint16_t> percent;
    for (int y = 10; y < 25; ++y)
        for (int x = 10; x < 25; ++x) percent.push_back(At(x, y));
    ClearPage(1, kBack);
    mark.DrawPlain(10, 10);
    for (int y = 10, i = 0; y < 25; ++y)
        for (int x = 10; x < 25; ++x, ++i) EXPECT_EQ(At(x, y), percent[i]) << x << "," << y;

    // 220 x 220 gives 33 x 33: target (j, i) shows source (j*100/220, i*100/220);
    // targets 31 and 32 sample the transparent column 14
    ClearPage(1, kBack);
    mark.DrawPercent(300, 300, 220, 220);
    EXPECT_EQ(At(300, 300), 0x0001);
    EXPECT_EQ(At(330, 303), 0x010E);  // (13, 1)
    EXPECT_EQ(At(329, 332), 0x0E0E);  // (13, 14)
    EXPECT_EQ(At(331, 300), kBack);
    EXPECT_EQ(Changed(), 31 * 33);

    // a percent of 0 or below draws nothing
    ClearPage(1, kBack);
    mark.DrawPercent(10, 10, 0, 100);
    mark.DrawPercent(10, 10, -50, 100);
    mark.DrawPercent(10, 10, 100, 0);
    EXPECT_EQ(Changed(), 0);
}

TEST_F(GuildMarksTest, AllTransparentAndOffPageMarksDrawNothing) {
    GuildMark clear;
    const std::string none = MarkBytes(std::vector<uint16_t>(225, kT), 1, 2);
    clear.Parse(1, reinterpret_cast<const uint8_t*>(none.data()), none.size());
    clear.DrawPlain(10, 10);
    clear.DrawScaled(10, 10, 2);
    clear.DrawPercent(10, 10, 150, 150);
    EXPECT_EQ(Changed(), 0);

    GuildMark mark;
    const std::string bytes = MarkBytes(std::vector<uint16_t>(225, 0x4444), 1, 2);
    mark.Parse(1, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    struct Case {
        int x, y;
        int pixels;  // drawn by the plain mode
    } cases[] = {
        {-16, 10, 0},      // x + 15 < 0
        {10, -16, 0},      // y + 15 < 0
        {801, 10, 0},      // x > width
        {10, 601, 0},      // y > height
        {-15, 10, 0},      // passes the test, every pixel clipped
        {-14, 10, 15},     // one column on the page
        {799, 599, 1},     // one pixel on the page
    };
    for (const Case& c : cases) {
        ClearPage(1, kBack);
        mark.DrawPlain(c.x, c.y);
        EXPECT_EQ(Changed(), c.pixels) << c.x << "," << c.y;
    }
    // the scaled mode keeps the 15-pixel test though it covers more
    ClearPage(1, kBack);
    mark.DrawScaled(-16, 10, 3);
    EXPECT_EQ(Changed(), 0);
}

// --- the list: requests, colours, the drawing entry points

TEST_F(GuildMarksTest, DrawingAnUnknownMarkQueuesItOnceAndIdsOfZeroOrLessNever) {
    DrawGuildMarkIfAny(10, 10, 0);
    DrawGuildMarkIfAny(10, 10, -3);
    EXPECT_EQ(DrawGuildMarkScaled(10, 10, 0, 2), 0);
    EXPECT_TRUE(list_.QueuedIds().empty());
    EXPECT_EQ(list_.StateOf(0), kGuildMarkAbsent);

    DrawGuildMarkIfAny(10, 10, 7);
    DrawGuildMarkScaled(10, 10, 7, 2);
    list_.DrawMarkPercent(10, 10, 8, 50, 50);
    EXPECT_EQ(list_.QueuedIds(), (std::vector<int>{7, 8}));
    EXPECT_EQ(list_.StateOf(7), kGuildMarkRequested);
    EXPECT_EQ(list_.RequestMark(7), -1);
    EXPECT_EQ(Changed(), 0);
    // a negative id would hold the queue's head for good
    EXPECT_EQ(list_.RequestMark(-1), -1);
    EXPECT_EQ(list_.QueuedIds(), (std::vector<int>{7, 8}));
}

TEST_F(GuildMarksTest, NameColoursAreBlackOnWhiteUntilTheMarkLoadsAndAskForNothing) {
    EXPECT_EQ(list_.GetNameColor(4), MakeColor16(0, 0, 0));
    EXPECT_EQ(list_.GetNameOutlineColor(4), MakeColor16(255, 255, 255));
    EXPECT_TRUE(list_.QueuedIds().empty());
    EXPECT_EQ(list_.StateOf(4), kGuildMarkAbsent);

    WriteCache(4, CountingMark());
    list_.RequestMark(4);
    list_.ServiceRequest();
    EXPECT_EQ(list_.GetNameColor(4), 0xF800);
    EXPECT_EQ(list_.GetNameOutlineColor(4), 0x001F);
    DrawGuildMarkIfAny(20, 30, 4);
    EXPECT_EQ(At(20, 30), 0x0001);
    DrawGuildMarkScaled(100, 100, 4, 2);
    EXPECT_EQ(At(100, 100), 0x0001);
    EXPECT_EQ(At(102, 100), 0x0002);

    // Clear forgets the marks but not what was asked: no second load
    list_.Clear();
    EXPECT_EQ(list_.GetNameColor(4), MakeColor16(0, 0, 0));
    EXPECT_EQ(list_.StateOf(4), kGuildMarkLoaded);
    EXPECT_EQ(list_.RequestMark(4), -1);
}

// --- the worker's steps against the cache and a mark server

TEST_F(GuildMarksTest, ACachedMarkLoadsWithoutTheNetwork) {
    WriteCache(3, CountingMark());
    list_.RequestMark(3);
    list_.ServiceRequest();
    EXPECT_EQ(list_.StateOf(3), kGuildMarkLoaded);
    EXPECT_TRUE(list_.QueuedIds().empty());
    GuildMark copy;
    ASSERT_TRUE(list_.CopyMark(3, copy));
    EXPECT_EQ(copy.pixels[16], 0x0102);
}

TEST_F(GuildMarksTest, AMissingMarkIsDownloadedIntoTheCacheInRequestOrder) {
    wire::MarkServer server(ServedFolder());
    list_.SetBaseUrl(server.BaseUrl());
    Serve(10, CountingMark());
    WriteCache(11, MarkBytes(std::vector<uint16_t>(225, 0x5555), 1, 2));
    list_.RequestMark(10);
    list_.RequestMark(11);

    // step 1: 10's cache file is missing, so it is downloaded; 11, though
    // cached, waits behind it
    list_.ServiceRequest();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/guildmark/10.spr");
    EXPECT_EQ(server.Requests()[0].userAgent, "TB_HTTP");
    EXPECT_EQ(list_.StateOf(10), kGuildMarkLoaded);
    EXPECT_EQ(list_.StateOf(11), kGuildMarkRequested);
    EXPECT_TRUE(CacheFileExists(10));
    EXPECT_EQ(list_.GetNameColor(10), 0xF800);
    // step 2: 11 from the cache
    list_.ServiceRequest();
    EXPECT_EQ(list_.StateOf(11), kGuildMarkLoaded);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(GuildMarksTest, DownloadsAreOneSecondApart) {
    wire::MarkServer server(ServedFolder());
    list_.SetBaseUrl(server.BaseUrl());
    Serve(1, CountingMark());
    Serve(2, CountingMark());
    list_.RequestMark(1);
    list_.RequestMark(2);
    list_.ServiceRequest();
    ASSERT_EQ(list_.StateOf(1), kGuildMarkLoaded);

    list_.ServiceRequest();  // 2: the cache fails, and it is too soon to download
    EXPECT_EQ(list_.StateOf(2), kGuildMarkCacheFailed);
    clock_.Advance(999);
    list_.ServiceRequest();  // still too soon: 2 stays at the head
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(list_.QueuedIds(), (std::vector<int>{2}));
    EXPECT_EQ(list_.StateOf(2), kGuildMarkCacheFailed);
    clock_.Advance(1);
    list_.ServiceRequest();
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(list_.StateOf(2), kGuildMarkLoaded);
}

TEST_F(GuildMarksTest, AFailedDownloadIsFinalWritesNoCacheFileAndLetsTheNextIdOn) {
    struct Case {
        const char* what;
        std::string served;  // empty: no file (404)
        wire::MarkServerFaults faults;
    } cases[] = {
        {"not found", "", {}},
        {"453 bytes", CountingMark().substr(0, 453), {}},
        {"455 bytes", CountingMark() + "x", {}},
        {"no Content-Length", CountingMark(), {.omitContentLength = true}},
        {"status 500", CountingMark(), {.status = 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuildMarkList list;
        std::filesystem::remove_all(ServedFolder());
        std::filesystem::create_directories(ServedFolder());
        if (!c.served.empty()) Serve(20, c.served);
        WriteCache(21, CountingMark());
        wire::MarkServer server(ServedFolder(), 0, c.faults);
        list.SetBaseUrl(server.BaseUrl());
        list.RequestMark(20);
        list.RequestMark(21);
        list.ServiceRequest();
        EXPECT_EQ(server.Requests().size(), 1u);
        EXPECT_EQ(list.StateOf(20), kGuildMarkDownloadFailed);
        EXPECT_FALSE(CacheFileExists(20));
        EXPECT_EQ(list.QueuedIds(), (std::vector<int>{21}));
        EXPECT_EQ(list.RequestMark(20), -1);  // no retry this run
        list.ServiceRequest();
        EXPECT_EQ(list.StateOf(21), kGuildMarkLoaded);
    }

    // no server at all, and no address set
    for (const std::string& url : {std::string("http://127.0.0.1:1/guildmark/"), std::string()}) {
        GuildMarkList list(url);
        list.RequestMark(30);
        list.ServiceRequest();
        EXPECT_EQ(list.StateOf(30), kGuildMarkDownloadFailed) << url;
        EXPECT_TRUE(list.QueuedIds().empty());
    }
}

TEST_F(GuildMarksTest, ABadCacheFileIsReplacedByTheDownload) {
    wire::MarkServer server(ServedFolder());
    list_.SetBaseUrl(server.BaseUrl());
    WriteCache(40, "short");
    Serve(40, CountingMark());
    list_.RequestMark(40);
    list_.ServiceRequest();
    EXPECT_EQ(list_.StateOf(40), kGuildMarkLoaded);
    GuildMark fromDisk;
    EXPECT_EQ(fromDisk.Load(40, GuildMarkCachePath(40)), 0);
}

TEST_F(GuildMarksTest, TheWorkerThreadFetchesWhatTheMainThreadAsksFor) {
    {
        // the real clock: the worker reads it from its own thread
        plat::SetClock(nullptr);
        wire::MarkServer server(ServedFolder());
        Serve(50, CountingMark());
        GuildMarkList list(server.BaseUrl());
        list.StartWorker();
        EXPECT_EQ(list.RequestMark(50), 0);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!list.IsLoaded(50) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(list.IsLoaded(50));
        list.StopWorker();
        EXPECT_FALSE(list.WorkerRunning());
    }
}

TEST(GuildMarkSettings, TheServerAddressComesFromTheSettings) {
    struct Case {
        const char* settings;
        const char* url;
    } cases[] = {
        {"", ""},
        {"GuildMarkHost = 10.1.2.3\n", "http://10.1.2.3:8080/guildmark/"},
        {"GuildMarkHost = 127.0.0.1\nGuildMarkPort = 9000\n", "http://127.0.0.1:9000/guildmark/"},
        {"GuildMarkHost = 127.0.0.1\nGuildMarkPort = 70000\n", ""},
    };
    for (const Case& c : cases) {
        TempGameDir dir;
        dir.Write("Settings.ini", c.settings);
        plat::ReloadSettings();
        EXPECT_EQ(GuildMarkBaseUrlFromSettings(), c.url) << c.settings;
    }
    plat::ReloadSettings();
}

}  // namespace
