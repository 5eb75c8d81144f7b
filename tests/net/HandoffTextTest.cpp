#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/HandoffText.h"
#include "platform/Window.h"

namespace {

constexpr const char* kPass = "launcher-pass";

TEST(HandoffText, BlocksPartsAndTheRoundTrip) {
    std::string hex;
    SeedEncryptHex(std::string(16, 'a'), kPass, hex);
    EXPECT_EQ(hex.size(), 32u);
    SeedEncryptHex(std::string(17, 'a'), kPass, hex);
    EXPECT_EQ(hex.size(), 64u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    SeedEncryptHex("", kPass, hex);
    EXPECT_TRUE(hex.empty());

    const std::string plain(2001, 'p');
    std::string text;
    ASSERT_TRUE(EncodeHandoffText(plain, kPass, text));
    ASSERT_EQ(text.find('|'), 125u * 32);  // 2,000 characters are 125 blocks
    EXPECT_EQ(text.size(), 125u * 32 + 1 + 32);
    std::string back;
    ASSERT_TRUE(DecodeHandoffText(text, kPass, back));
    EXPECT_EQ(back, plain);
}

// The writer leaves the enciphered text on the clipboard; an empty text and
// one too long for 4,096 bytes leave the clipboard as it was.
TEST(HandoffText, TheClipboardWriterRefusesWhatWouldNotFit) {
    ASSERT_TRUE(plat::InitVideoSystem());
    const std::string fits(2032, 'f');  // 125 blocks, "|", 2 blocks and the terminator: 4,066 bytes
    ASSERT_TRUE(WriteClipboardHandoff(fits, kPass));
    const std::string text = plat::GetClipboardText();
    std::string expected, back;
    ASSERT_TRUE(EncodeHandoffText(fits, kPass, expected));
    EXPECT_EQ(text, expected);
    ASSERT_TRUE(DecodeHandoffText(text, kPass, back));
    EXPECT_EQ(back, fits);
    EXPECT_FALSE(WriteClipboardHandoff(std::string(2033, 'f'), kPass));  // 3 blocks in the second part: 4,098
    EXPECT_FALSE(WriteClipboardHandoff("", kPass));
    EXPECT_EQ(plat::GetClipboardText(), text);
    plat::SetClipboardText("");
}

// The reader deciphers what the writer left; it clears the clipboard only when
// asked and only of a text that deciphers.
TEST(HandoffText, TheClipboardReaderClearsOnlyAHandoffAndOnlyWhenAsked) {
    ASSERT_TRUE(plat::InitVideoSystem());
    ASSERT_TRUE(WriteClipboardHandoff("1.2.3.4,9000", kPass));
    std::string out;
    ASSERT_TRUE(ReadClipboardHandoff(out, kPass, false));
    EXPECT_EQ(out, "1.2.3.4,9000");
    ASSERT_TRUE(ReadClipboardHandoff(out, kPass, true)) << "kept the first time";
    EXPECT_EQ(plat::GetClipboardText(), "");
    EXPECT_FALSE(ReadClipboardHandoff(out, kPass, true)) << "cleared";
    plat::SetClipboardText("a user's own text");
    EXPECT_FALSE(ReadClipboardHandoff(out, kPass, true));
    EXPECT_EQ(plat::GetClipboardText(), "a user's own text");
    plat::SetClipboardText("");
}

TEST(HandoffText, TheDecoderRefusesBadLengthsAndTrimsOnlyTrailingSpaces) {
    std::string text, out = "kept";
    ASSERT_TRUE(EncodeHandoffText("  1.2.3.4,9000   ", kPass, text));
    ASSERT_TRUE(DecodeHandoffText(text, kPass, out));
    EXPECT_EQ(out, "  1.2.3.4,9000");
    out = "kept";
    EXPECT_FALSE(DecodeHandoffText(text.substr(0, 31), kPass, out));
    EXPECT_FALSE(DecodeHandoffText(text + "|" + text.substr(1), kPass, out));
    EXPECT_FALSE(DecodeHandoffText("", kPass, out));
    EXPECT_EQ(out, "kept");
    // a wrong pass gives other bytes, never an error
    EXPECT_TRUE(DecodeHandoffText(text, "other", out));
    EXPECT_NE(out, "  1.2.3.4,9000");
    EXPECT_EQ(ParseHex("1fz"), 0x1f);
    EXPECT_EQ(ParseHex("zz"), 0);
}

TEST(HandoffText, NextTokenCutsLikeTheCLibraryButKeepsEmptyPieces) {
    std::vector<std::string> pieces;
    std::string piece;
    for (bool more = NextToken("a,,b,", ',', piece); more; more = NextToken(nullptr, ',', piece)) pieces.push_back(piece);
    EXPECT_EQ(pieces, (std::vector<std::string>{"a", "", "b"}));
    EXPECT_FALSE(NextToken(nullptr, ',', piece));
    EXPECT_FALSE(NextToken("", ',', piece));
}

}  // namespace
