/*
 * Feeds sheets built in memory or written to a temporary folder to Sprite's loaders and checks the
 * frames, the message boxes and the quit flag. A refused sheet gives one box, sets g_bGameExit and
 * leaves the slots as they were. The recorder has to exist before the load to catch the box, and
 * the page before it because pixels are converted to the display's format.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/MessageBoxRecorder.h"
#include "SpriteTestUtil.h"
#include "media/NamedFile.h"
#include "media/Sprite.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "support/TempDir.h"
#include "writers/NameHeaderWriter.h"

namespace {

std::vector<uint8_t> OneFrameSheet(const std::string& headerName) {
    return BuildSpriteFile(headerName, {PatternFrame(3, 2, [](int c, int r) { return c == 1 && r == 0; })});
}

// Appends each value as four bytes, lowest first: 1501 (0x5DD) becomes DD 05 00 00. The bytes are
// taken by value, so one header can serve many cases.
std::vector<uint8_t> Int32s(std::vector<uint8_t> bytes, std::initializer_list<int32_t> values) {
    for (int32_t v : values)
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(uint32_t(v) >> (8 * i)));
    return bytes;
}

}  // namespace

TEST(SpriteLoad, NameIsComparedWithoutRegardToCase) {
    struct Case {
        const char* header;
        // The whole name must match apart from case; a name that merely begins the header's, such
        // as Cro.sp, is refused.
        const char* asked;
        bool loads;
    } cases[] = {
        {"cro.spr", "Cro.spr", true},
        {"cro.spr", "CRO.SPR", true},
        {"Cro.Spr", "cro.spr", true},
        {"cro.spr", "Cro.sp", false},
        {"other.spr", "Cro.spr", false},
    };
    for (const auto& c : cases) {
        TestPage page;
        MessageBoxRecorder boxes;
        Sprite s;
        bool ok = s.LoadFromMemory("Data\\Cro.spr", c.asked, OneFrameSheet(c.header));
        EXPECT_EQ(ok, c.loads) << c.header << " / " << c.asked;
        EXPECT_EQ(s.FrameCount(), c.loads ? 1 : 0);
        EXPECT_EQ(boxes.calls.size(), c.loads ? 0u : 1u);
        EXPECT_EQ(g_bGameExit, !c.loads);
    }
}

TEST(SpriteLoad, ForeignHeaderShowsBoxAndQuitsWithoutReadingFrames) {
    TestPage page;
    MessageBoxRecorder boxes;
    Sprite s;
    ASSERT_TRUE(s.LoadFromMemory("a", "Cro.spr", OneFrameSheet("Cro.spr")));
    // Cleared so that the flag seen at the end can only come from the second load.
    g_bGameExit = false;
    // The size differs from the loaded 3 x 2 frame, so the width shows which sheet the slot holds.
    auto other = BuildSpriteFile("Hero.spr", {PatternFrame(5, 5, [](int, int) { return false; })});
    EXPECT_FALSE(s.LoadFromMemory(".\\Data\\0\\Cro.spr", "Cro.spr", other));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, ".\\Data\\0\\Cro.spr, Cro.spr " + plat::Utf8ToCp949("스프라이트 파일이 아닙니다"));
    EXPECT_EQ(boxes.calls[0].caption, "");
    EXPECT_EQ(boxes.calls[0].buttons, MB_OK);
    EXPECT_TRUE(g_bGameExit);
    EXPECT_EQ(s.GetWidth(0), 3);  // the old frame stays
}

TEST(SpriteLoad, MissingFileShowsPathAndQuits) {
    TempGameDir dir;
    TestPage page;
    MessageBoxRecorder boxes;
    Sprite s;
    s.Load(".\\Data\\0\\Nope.spr", "Nope.spr", ".\\Data\\0\\", "");
    ASSERT_EQ(boxes.calls.size(), 1u);
    // Here the path is the box's text and the message its caption, whereas a foreign header puts
    // both in the text and leaves the caption empty.
    EXPECT_EQ(boxes.calls[0].text, ".\\Data\\0\\Nope.spr");
    EXPECT_EQ(boxes.calls[0].caption, plat::Utf8ToCp949("스프라이트 파일 없음"));
    EXPECT_TRUE(g_bGameExit);
}

TEST(SpriteLoad, PlainFileLoadsThroughItsGamePath) {
    TempGameDir dir;
    TestPage page;
    // Written in lower case with forward slashes but asked for as Cro.spr with backslashes, so the
    // load depends on the path being translated.
    dir.Write("Data/0/cro.spr", AsString(OneFrameSheet("Cro.spr")));
    MessageBoxRecorder boxes;
    Sprite s;
    s.Load(".\\Data\\0\\Cro.spr", "Cro.spr", ".\\Data\\0\\", "");
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_FALSE(g_bGameExit);
    // Load reads only the header; asking for the width is what reads the frame.
    EXPECT_EQ(s.GetWidth(0), 3);
    EXPECT_EQ(s.GetHeight(0), 2);
}

TEST(SpriteLoad, BadCountsAndSizesAreRefused) {
    std::vector<uint8_t> header(kNameHeaderSize);
    WriteNameHeader(header.data(), "Cro.spr");
    // After the name header come an integer, the frame count, and for each frame its width, height
    // and two bytes per pixel. A 4 x 4 frame needs 32 bytes but gets 8. The huge sides multiply to
    // 2^60, which wraps to 0 in 32 bits and would pass a check made there. In the last case the
    // first frame is whole, but two bytes remain for the second's header.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"shorter than the header", std::vector<uint8_t>(header.begin(), header.begin() + 40)},
        {"no frame count", Int32s(header, {0})},
        {"negative frame count", Int32s(header, {0, -1})},
        {"1,501 frames", Int32s(header, {0, 1501})},
        {"frame header cut", Int32s(header, {0, 1, 2})},
        {"negative width", Int32s(header, {0, 1, -2, 2, 0, 0, 0, 0})},
        {"width times height beyond the data", Int32s(header, {0, 1, 4, 4, 0, 0})},
        {"huge width times height", Int32s(header, {0, 1, 0x40000000, 0x40000000, 0})},
        {"second frame missing", Int32s(header, {0, 2, 1, 1, 0x1234})},
    };
    for (auto& c : cases) {
        TestPage page;
        MessageBoxRecorder boxes;
        Sprite s;
        EXPECT_FALSE(s.LoadFromMemory("p", "Cro.spr", c.bytes)) << c.what;
        // Nothing is kept from a refused file, not even a complete first frame.
        EXPECT_EQ(s.FrameCount(), 0) << c.what;
        EXPECT_EQ(s.GetFrame(0)->pixels, nullptr) << c.what;
        EXPECT_EQ(boxes.calls.size(), 1u) << c.what;
        EXPECT_TRUE(g_bGameExit) << c.what;
    }
}

// Width or height 0 needs no pixel data whatever the other side says; such a
// slot keeps nothing per row and draws nothing.
TEST(SpriteLoad, FramesWithoutAreaLoadAsEmptySlots) {
    std::vector<uint8_t> header(kNameHeaderSize);
    WriteNameHeader(header.data(), "Cro.spr");
    // A side of 0x7FFFFFFF shows that the size check uses the product, which is 0, and not each
    // side alone.
    const int32_t sizes[][2] = {{0, 0x7FFFFFFF}, {0x7FFFFFFF, 0}, {0, 0}};
    for (const auto& wh : sizes) {
        TestPage page(0x1234);
        MessageBoxRecorder boxes;
        Sprite s;
        // The data ends right after the height, so any demand for pixel bytes would refuse the
        // file.
        ASSERT_TRUE(s.LoadFromMemory("p", "Cro.spr", Int32s(header, {0, 1, wh[0], wh[1]}))) << wh[0] << "x" << wh[1];
        EXPECT_EQ(s.GetWidth(0), wh[0]);
        EXPECT_EQ(s.GetHeight(0), wh[1]);
        // Storage per row for the frame of width 0 would need over two thousand million entries.
        EXPECT_EQ(s.GetFrame(0)->rowRuns, nullptr);
        for (int facing : {1, 2}) {
            s.Draw(0, 0, 0, facing);
            // Doubling 0x7FFFFFFF does not fit in an int, so the scaled draw is tried on these
            // sizes as well.
            s.DrawScaled(0, 0, 0, 200, 200, facing);
            s.DrawPalette14(0, 0, 0, facing, 0, 0);
        }
        EXPECT_TRUE(std::all_of(page.pixels.begin(), page.pixels.end(), [](uint16_t p) { return p == 0x1234; }));
        EXPECT_TRUE(boxes.calls.empty());
    }
}

TEST(SpriteLoad, ReloadReplacesOnlyTheFramesOfTheNewFile) {
    TestPage page;
    Sprite s;
    auto two = BuildSpriteFile("a.spr", {PatternFrame(2, 2, [](int, int) { return false; }),
                                         PatternFrame(7, 1, [](int, int) { return false; })});
    ASSERT_TRUE(s.LoadFromMemory("a", "a.spr", two));
    ASSERT_TRUE(s.LoadFromMemory("a", "a.spr", OneFrameSheet("a.spr")));
    // The count follows the new file, yet slot 1 still holds the earlier 7-wide frame until
    // Release clears it.
    EXPECT_EQ(s.FrameCount(), 1);
    EXPECT_EQ(s.GetWidth(0), 3);
    EXPECT_EQ(s.GetWidth(1), 7);
    s.Release();
    EXPECT_EQ(s.GetFrame(1)->pixels, nullptr);
}

TEST(SpriteLoad, Rgb555DisplayConvertsButKeepsTheKey) {
    // The second argument 0 selects RGB555 and must be in force before the load converts the
    // pixels.
    TestPage page(0, 0);
    SpriteImage img{4, 1, {0xFFFF, 0x07FF, 0xF800, 0x07E0}};
    Sprite s;
    ASSERT_TRUE(s.LoadFromMemory("a", "a.spr", BuildSpriteFile("a.spr", {img})));
    const uint16_t* p = s.GetFrame(0)->pixels.get();
    EXPECT_EQ(p[0], 0x7FFF);
    // Converted like other colours, the key would become 0x03FF and the blitters would no longer
    // skip it. Green 63 in the last pixel becomes 31, giving 0x03E0.
    EXPECT_EQ(p[1], 0x07FF);
    EXPECT_EQ(p[2], 0x7C00);
    EXPECT_EQ(p[3], 0x03E0);
}

TEST(SpriteLoad, MaxBlendTablesFollowTheFormat) {
    for (int rgb : {1, 0}) {
        TestPage page(0, rgb);
        Sprite::BuildMaxBlendTables();
        // The index is one channel value times the table's side plus the other, and the entry is
        // the larger of the two shifted into place: 3 and 17 give 17. Only red's shift differs
        // between the formats; green keeps 64 values a side and a shift of 5 in both.
        EXPECT_EQ(g_MaxBlendRed[3 * 32 + 17], rgb ? 17 << 11 : 17 << 10);
        EXPECT_EQ(g_MaxBlendGreen[63 * 64 + 2], 63 << 5);
        EXPECT_EQ(g_MaxBlendBlue[31 * 32 + 0], 31);
    }
}
