#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/HandoffText.h"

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
