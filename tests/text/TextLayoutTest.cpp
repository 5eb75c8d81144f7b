#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/TextDraw.h"
#include "platform/TextCodec.h"

namespace {

std::string K(const char* utf8) { return plat::Utf8ToCp949(utf8); }

// Ten Korean characters, each two bytes in CP949.
const char* kTenKorean = "가나다라마바사아자차";

}  // namespace

TEST(TextCodec, KoreanRoundTripsThroughCp949) {
    for (const char* s : {"가", "유저수", "방화벽이 있거나 연결에 문제가 있어", "Zone = 3 존", "똠방각하 펲시콜라"}) {
        std::string cp = plat::Utf8ToCp949(s);
        EXPECT_FALSE(cp.empty()) << s;
        EXPECT_EQ(plat::Cp949ToUtf8(cp), s);
    }
    EXPECT_EQ(K("가나다").size(), 6u);
}

TEST(WrapText, KoreanAtWidth100GivesSevenThenThree) {
    WrappedText w = WrapText(0, 100, K(kTenKorean), 0);
    ASSERT_EQ(w.lines.size(), 2u);
    EXPECT_EQ(w.lines[0], K("가나다라마바사"));  // the seventh crosses 100 and stays
    EXPECT_EQ(w.lines[1], K("아자차"));
    EXPECT_EQ(w.endX, 64);  // x restarts at 0 and then counts the crossing glyph
    EXPECT_FALSE(w.limited);
}

TEST(WrapText, LimitAllowsThatManyLines) {
    // 17 characters at 100: 7, then 6 (each later line starts one glyph in), then 4
    const std::string three = K(kTenKorean) + K("가나다라마바사");
    EXPECT_EQ(WrapText(0, 100, three, 0).lines.size(), 3u);
    EXPECT_EQ(WrapText(0, 100, three, 3).lines.size(), 3u);
    WrappedText stopped = WrapText(0, 100, three, 2);
    EXPECT_TRUE(stopped.limited);
    EXPECT_TRUE(stopped.lines.empty());
    // the drawer reports the stop as 0 and draws nothing
    EXPECT_EQ(DrawTextWrapped(10, 10, 100, three.c_str(), 2), 0);
}

TEST(WrapText, BarBreaksWithoutBeingKept) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
        int endX;
    } cases[] = {
        {"ab|cd", {"ab", "cd"}, 12},
        {"ab||cd", {"ab", "", "cd"}, 12},
        {"|", {"", ""}, 0},
        {"abc", {"abc"}, 18},
        {"", {""}, 0},
    };
    for (const Case& c : cases) {
        WrappedText w = WrapText(0, 300, c.text, 0);
        EXPECT_EQ(w.lines, c.lines) << c.text;
        EXPECT_EQ(w.endX, c.endX) << c.text;
    }
    // x counts from the left edge given
    EXPECT_EQ(WrapText(50, 300, "abc", 0).endX, 68);
}

TEST(WrapText, LeadByteAtTheEndIsDropped) {
    std::string t = "ab";
    t.push_back(static_cast<char>(0xB0));
    WrappedText w = WrapText(0, 300, t, 0);
    ASSERT_EQ(w.lines.size(), 1u);
    EXPECT_EQ(w.lines[0], "ab");
    EXPECT_EQ(w.endX, 12);
}

TEST(WrapText, NeverMoreThanFiftyLines) {
    std::string t;
    for (int i = 0; i < 80; ++i) t += "x|";
    WrappedText w = WrapText(0, 300, t, 0);
    EXPECT_EQ(w.lines.size(), static_cast<size_t>(kWrapMaxLines));
    EXPECT_EQ(w.lines.back(), "x");
}

TEST(WrapText, PercentSignsStayAsTheyAre) {
    // wrapped text comes from players and data files: never a format
    WrappedText w = WrapText(0, 300, "100%% %s %d", 0);
    ASSERT_EQ(w.lines.size(), 1u);
    EXPECT_EQ(w.lines[0], "100%% %s %d");
}

TEST(BoxLines, SevenPiecesEndInTheFifthLine) {
    char lines[7][kBoxLineSize];
    std::strcpy(lines[5], "kept");
    SplitTextIntoBoxLines(0, 99, 280, 0xFFFFFF, "a|b|c|d|e|f|g", lines);
    EXPECT_STREQ(lines[0], "a");
    EXPECT_STREQ(lines[3], "d");
    EXPECT_STREQ(lines[4], "g");
    EXPECT_STREQ(lines[5], "kept");  // only the first five are touched
}

TEST(BoxLines, WidthOverflowAndClearing) {
    char lines[7][kBoxLineSize];
    std::strcpy(lines[2], "old");
    // 280 / 16: the 18th character crosses (272 + 16 > 280) and ends the first line
    std::string t;
    for (int i = 0; i < 20; ++i) t += K("가");
    int x = SplitTextIntoBoxLines(0, 0, 280, 0, t.c_str(), lines);
    EXPECT_EQ(std::strlen(lines[0]), 36u);
    EXPECT_EQ(std::strlen(lines[1]), 4u);
    EXPECT_STREQ(lines[2], "");
    EXPECT_EQ(x, 16 + 32);
}

TEST(BoxLines, OverlongLineIsCutOnACharacterBoundary) {
    char lines[7][kBoxLineSize];
    std::string t = "a";
    for (int i = 0; i < 200; ++i) t += K("가");
    SplitTextIntoBoxLines(0, 0, 100000, 0, t.c_str(), lines);
    EXPECT_EQ(std::strlen(lines[0]), 255u);  // "a" + 127 whole characters
    EXPECT_EQ(std::string(lines[0]).substr(1, 2), K("가"));
}

TEST(ChatWrap, LinesAtTheWidthBarIsOrdinary) {
    auto lines = WrapChatText("abcdefghij|k", 30);
    // 30 px: the sixth byte crosses (30 + 6 > 30) and ends the line
    std::vector<std::string> expected{"abcdef", "ghij|", "k"};
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(WrapChatText("", 30).empty());
}

// Without a font a character below 0x80 counts 6 pixels and any other 16;
// its width counts twice in the test, so a line ends one character early.
TEST(ChatWrap, WideLinesEndWhenTheNextWidthWouldNotFit) {
    EXPECT_EQ(WrapChatTextW(u"abcdef", 30), (std::vector<std::u16string>{u"abcde", u"f"}));
    EXPECT_EQ(WrapChatTextW(u"\uac00\ub098\ub2e4", 40), (std::vector<std::u16string>{u"\uac00\ub098", u"\ub2e4"}));
    EXPECT_EQ(WrapChatTextW(std::u16string(u"ab\0cd", 5), 100), std::vector<std::u16string>{u"ab"});
    EXPECT_TRUE(WrapChatTextW(u"", 30).empty());
}

TEST(Placement, CentringAndRightAlignment) {
    EXPECT_EQ(CenteredTextX(400, "ab c"), 400 - 9 - 2);
    EXPECT_EQ(RightAlignedTextX(400, "ab c"), 400 - 18 - 4);
    // (7 x 3) / 2 = 10 and (5 x 1) / 2 = 2, each rounded down
    EXPECT_EQ(CenteredFontTextX(100, 7, "ab c"), 100 - 10 - 2);
    EXPECT_EQ(CenteredTextX(0, ""), 0);
}

TEST(Money, ColourByMagnitude) {
    struct Case {
        int64_t amount;
        COLORREF colour;
    } cases[] = {
        {-5, 0xFFFFFF},         {9'999, 0xFFFFFF},      {10'000, 0x00BAFF},     {100'000, 0xFF33E9},
        {1'000'000, 0x00FF48},  {10'000'000, 0xFFC72F}, {99'999'999, 0xFFC72F}, {100'000'000, 0x0000FF},
        {INT64_MAX, 0x0000FF},
    };
    for (const Case& c : cases) EXPECT_EQ(MoneyColor(c.amount), c.colour) << c.amount;
    EXPECT_EQ(MoneyTextX(500, 12345, true), 470);
    EXPECT_EQ(MoneyTextX(500, 12345, false), 500);
    EXPECT_EQ(MoneyTextX(500, -5, true), 488);
}

TEST(Format, NumberedAndPrintfDirectives) {
    EXPECT_EQ(FormatText("%1% of %2%", 3, "x"), "3 of x");
    EXPECT_EQ(FormatText("FPS : %.2f", 49.5), "FPS : 49.50");
    EXPECT_EQ(FormatText("%s : %d", K("유저수"), 7), K("유저수") + " : 7");
    EXPECT_EQ(FormatText("100%%"), "100%");
}

TEST(Format, PlayerTextAsArgumentIsNotInterpreted) {
    EXPECT_EQ(FormatText("%s", "%d %s %n %1%"), "%d %s %n %1%");
}

TEST(Format, BrokenFormatsNeverThrow) {
    EXPECT_NO_THROW(FormatText("%1% %2%", 1));
    EXPECT_NO_THROW(FormatText("%d", 1, 2, 3));
    EXPECT_NO_THROW(FormatText("%", 1));
}

TEST(Format, KeepsAt127BytesOnACharacterBoundary) {
    std::string a(126, 'a');
    std::string r = FormatText("%s%s", a, K("가"));
    EXPECT_EQ(r, a);  // the Korean character would end at byte 128
    EXPECT_EQ(FormatText("%s", std::string(300, 'b')).size(), 127u);
}
