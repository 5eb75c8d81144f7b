// A sheet named by Load is read on first need: the load reads only the
// header, and a foreign file gives its box there, before any draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "SpriteTestUtil.h"
#include "media/NamedFile.h"
#include "media/Sprite.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"
#include "writers/ArkWriter.h"

namespace {

// Frame 0 is 3x2 with one keyed pixel; frame 1 is 5x1.
std::vector<uint8_t> TwoFrameSheet(const std::string& headerName) {
    return BuildSpriteFile(headerName, {PatternFrame(3, 2, [](int c, int r) { return c == 1 && r == 0; }),
                                        PatternFrame(5, 1, [](int, int) { return false; })});
}

// The sheet as a member of Data/Sprite.ark (stored under a folder, found by
// its base name) and, for the foreign case, one whose header names another.
void WriteSheetArchive(const std::string& headerName) {
    ASSERT_TRUE(WriteArk("Data/Sprite.ark", {{"sheets/Cro.spr", TwoFrameSheet(headerName)}}));
}

void LoadCro(Sprite& s) { s.Load(".\\Data\\Cro.spr", "Cro.spr", ".\\Data\\", "Sprite.ark"); }

}  // namespace

TEST(SpriteLazy, EveryFirstNeedReadsTheSheet) {
    struct Case {
        const char* what;
        std::function<void(Sprite&)> use;
    } cases[] = {
        {"frame count", [](Sprite& s) { s.FrameCount(); }},
        {"frame", [](Sprite& s) { s.GetFrame(1); }},
        {"width", [](Sprite& s) { s.GetWidth(0); }},
        {"height", [](Sprite& s) { s.GetHeight(0); }},
        {"block draw", [](Sprite& s) { s.Draw(10, 10, 0, kFacingRight); }},
        {"pixel draw", [](Sprite& s) { s.DrawScaled(10, 10, 0, 100, 100, kFacingRight); }},
        {"frame set", [](Sprite& s) { s.SetFrame(3, 0, 0, nullptr); }},
    };
    TempGameDir dir;
    WriteSheetArchive("Cro.spr");
    for (const Case& c : cases) {
        TestPage page(0x1234);
        MessageBoxRecorder boxes;
        Sprite s;
        LoadCro(s);
        EXPECT_FALSE(s.IsDecoded()) << c.what;
        c.use(s);
        EXPECT_TRUE(s.IsDecoded()) << c.what;
        EXPECT_GE(s.FrameCount(), 2) << c.what;
        EXPECT_EQ(s.GetWidth(0), 3) << c.what;
        EXPECT_EQ(s.GetWidth(1), 5) << c.what;
        EXPECT_TRUE(boxes.calls.empty()) << c.what;
        EXPECT_FALSE(g_bGameExit) << c.what;
    }
}

TEST(SpriteLazy, DrawingAnUnreadSheetDrawsItsFrame) {
    TempGameDir dir;
    WriteSheetArchive("Cro.spr");
    TestPage page(0x1234);
    Sprite s;
    LoadCro(s);
    s.Draw(10, 20, 0, kFacingRight);
    EXPECT_EQ(page.At(10, 20), 0x0000);
    EXPECT_EQ(page.At(11, 20), 0x1234);  // the key colour
    EXPECT_EQ(page.At(12, 21), 0x0102);
}

// A file whose header names another sheet gives its box and the quit at the
// load, from the archive or a loose file, optional or not: once, with nothing
// of it ever drawn, and the sheet stays as it was.
TEST(SpriteLazy, ForeignSheetGivesItsBoxAtLoad) {
    struct Case {
        const char* what;
        std::function<void(TempGameDir&)> write;
        std::function<void(Sprite&)> load;
    } cases[] = {
        {"archive member", [](TempGameDir&) { WriteSheetArchive("Hero.spr"); }, &LoadCro},
        {"loose file", [](TempGameDir& d) { d.Write("Data/cro.spr", AsString(TwoFrameSheet("Hero.spr"))); },
         [](Sprite& s) { s.Load(".\\Data\\Cro.spr", "Cro.spr", ".\\Data\\", ""); }},
        {"optional sheet", [](TempGameDir&) { WriteSheetArchive("Hero.spr"); },
         [](Sprite& s) { EXPECT_FALSE(s.LoadIfPresent(".\\Data\\Cro.spr", "Cro.spr", ".\\Data\\", "Sprite.ark")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempGameDir dir;
        c.write(dir);
        TestPage page(0x1234);
        MessageBoxRecorder boxes;
        Sprite s;
        c.load(s);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, ".\\Data\\Cro.spr, Cro.spr " + plat::Utf8ToCp949("스프라이트 파일이 아닙니다"));
        EXPECT_EQ(boxes.calls[0].caption, "");
        EXPECT_TRUE(g_bGameExit);
        EXPECT_TRUE(s.IsDecoded());
        s.Draw(0, 0, 0, kFacingRight);
        EXPECT_EQ(s.FrameCount(), 0);
        EXPECT_EQ(boxes.calls.size(), 1u);
        EXPECT_TRUE(std::all_of(page.pixels.begin(), page.pixels.end(), [](uint16_t p) { return p == 0x1234; }));
        g_bGameExit = false;
    }
}

// Loaded twice before the first is read, the sheet holds what reading both in
// turn gives: the second file's frames, and the first's past them.
TEST(SpriteLazy, ASecondLoadOfAnUnreadSheetKeepsTheFirstsLaterFrames) {
    TempGameDir dir;
    ASSERT_TRUE(WriteArk("Data/Sprite.ark", {{"Cro.spr", TwoFrameSheet("Cro.spr")},
                                             {"One.spr", BuildSpriteFile("One.spr", {PatternFrame(7, 7, [](int, int) {
                                                                                 return false;
                                                                             })})}}));
    TestPage page;
    MessageBoxRecorder boxes;
    Sprite s;
    LoadCro(s);
    s.Load(".\\Data\\One.spr", "One.spr", ".\\Data\\", "Sprite.ark");
    EXPECT_EQ(s.FrameCount(), 1);
    EXPECT_EQ(s.GetWidth(0), 7);
    ASSERT_TRUE(s.GetFrame(1)->HasPixels());
    EXPECT_EQ(s.GetWidth(1), 5);
    // the other way round the second file covers the first: nothing of it is left
    Sprite t;
    t.Load(".\\Data\\One.spr", "One.spr", ".\\Data\\", "Sprite.ark");
    LoadCro(t);
    EXPECT_EQ(t.FrameCount(), 2);
    EXPECT_EQ(t.GetWidth(0), 3);
    EXPECT_TRUE(boxes.calls.empty());
}

// A missing member (no archive entry, no loose file) still gives the box at
// load; a file that goes away before it is read gives the same box then.
TEST(SpriteLazy, MissingSheetGivesItsBoxAtLoadOrWhenItWentAway) {
    TempGameDir dir;
    TestPage page;
    {
        MessageBoxRecorder boxes;
        ASSERT_TRUE(WriteArk("Data/Sprite.ark", {{"Other.spr", TwoFrameSheet("Other.spr")}}));
        Sprite s;
        LoadCro(s);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, ".\\Data\\Cro.spr");
        EXPECT_EQ(boxes.calls[0].caption, plat::Utf8ToCp949("스프라이트 파일 없음"));
        EXPECT_TRUE(g_bGameExit);
    }
    g_bGameExit = false;
    {
        MessageBoxRecorder boxes;
        dir.Write("Data/cro.spr", AsString(TwoFrameSheet("Cro.spr")));
        Sprite s;
        LoadCro(s);
        EXPECT_TRUE(boxes.calls.empty());
        ASSERT_TRUE(plat::RemoveFile("Data/cro.spr"));
        EXPECT_EQ(s.FrameCount(), 0);
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].text, ".\\Data\\Cro.spr");
        EXPECT_TRUE(g_bGameExit);
    }
}

TEST(SpriteLazy, OptionalSheetIsNamedOnlyWhenThere) {
    TempGameDir dir;
    TestPage page;
    MessageBoxRecorder boxes;
    Sprite s;
    EXPECT_FALSE(s.LoadIfPresent(".\\Data\\Cro.spr", "Cro.spr", ".\\Data\\", "Sprite.ark"));
    EXPECT_TRUE(s.IsDecoded());
    EXPECT_EQ(s.FrameCount(), 0);
    WriteSheetArchive("Cro.spr");
    EXPECT_TRUE(s.LoadIfPresent(".\\Data\\Cro.spr", "Cro.spr", ".\\Data\\", "Sprite.ark"));
    EXPECT_FALSE(s.IsDecoded());
    EXPECT_EQ(s.GetWidth(1), 5);
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_FALSE(g_bGameExit);
}

// Release forgets an unread sheet too; the object loads again afterwards, and
// bytes given directly replace a sheet that was never read.
TEST(SpriteLazy, ReleaseAndReloadForgetTheUnreadSheet) {
    TempGameDir dir;
    WriteSheetArchive("Cro.spr");
    TestPage page;
    MessageBoxRecorder boxes;
    Sprite s;
    LoadCro(s);
    s.Release();
    EXPECT_TRUE(s.IsDecoded());
    EXPECT_EQ(s.FrameCount(), 0);
    EXPECT_EQ(s.GetFrame(0)->pixels, nullptr);
    LoadCro(s);
    EXPECT_EQ(s.FrameCount(), 2);

    LoadCro(s);
    ASSERT_TRUE(s.LoadFromMemory("m", "m.spr", BuildSpriteFile("m.spr", {PatternFrame(7, 7, [](int, int) {
                                                                         return false;
                                                                     })})));
    EXPECT_TRUE(s.IsDecoded());
    EXPECT_EQ(s.FrameCount(), 1);
    EXPECT_EQ(s.GetWidth(0), 7);
    EXPECT_TRUE(boxes.calls.empty());
}

// Frames are decoded one by one as they are asked for, in any order; a reload
// with fewer frames keeps the old sheet's later slots, read or not.
TEST(SpriteLazy, FramesDecodeInAnyOrderAndOutliveAShorterReload) {
    TempGameDir dir;
    WriteSheetArchive("Cro.spr");
    TestPage page(0x1234);
    Sprite s;
    LoadCro(s);
    s.Draw(0, 0, 1, kFacingRight);
    EXPECT_EQ(page.At(4, 0), 0x0004);
    LoadCro(s);
    s.Draw(0, 0, 0, kFacingLeft);
    EXPECT_EQ(page.At(0, 1), 0x0102);  // mirrored: the last column first
    LoadCro(s);
    EXPECT_EQ(s.GetHeight(0), 2);
    ASSERT_TRUE(s.LoadFromMemory("m", "m.spr", BuildSpriteFile("m.spr", {PatternFrame(1, 1, [](int, int) {
                                                                         return false;
                                                                     })})));
    EXPECT_EQ(s.FrameCount(), 1);
    ASSERT_TRUE(s.GetFrame(1)->HasPixels());
    EXPECT_EQ(s.GetFrame(1)->width, 5);
    EXPECT_EQ(s.GetFrame(1)->pixels[4], 0x0004);
}

// Slots exist only as far as the sheet goes; past them every frame below the
// format's bound reads as an empty slot and draws nothing.
TEST(SpriteLazy, FramesPastTheSheetAreEmptySlots) {
    TestPage page(0x1234);
    Sprite s;
    const uint16_t px[1] = {0};
    s.SetFrame(2, 1, 1, px);
    EXPECT_EQ(s.FrameCount(), 3);
    for (int f : {0, 3, Sprite::kMaxFrames - 1}) {
        ASSERT_NE(s.GetFrame(f), nullptr) << f;
        EXPECT_FALSE(s.GetFrame(f)->HasPixels()) << f;
        s.Draw(0, 0, f, kFacingRight);
        s.DrawScaled(0, 0, f, 100, 100, kFacingRight);
    }
    EXPECT_EQ(s.GetFrame(Sprite::kMaxFrames), nullptr);
    EXPECT_EQ(s.GetFrame(-1), nullptr);
    s.SetFrame(Sprite::kMaxFrames, 1, 1, px);
    EXPECT_EQ(s.FrameCount(), 3);
    EXPECT_TRUE(std::all_of(page.pixels.begin(), page.pixels.end(), [](uint16_t p) { return p == 0x1234; }));
}
