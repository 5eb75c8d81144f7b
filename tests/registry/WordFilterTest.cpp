/*
 * Pins down how the word filter takes in words and judges text. Words arrive through AddWord, a
 * file or a buffer, and are kept in order as upper-case UTF-16; blank ones are dropped. IsAllowed
 * then answers 0 for text that holds a word anywhere, whatever its letter case, and MaskWords
 * writes stars over such words in the caller's buffer.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/WordFilter.h"
#include "platform/TextCodec.h"
#include "support/TempDir.h"

namespace {

std::string Cp949(const char* utf8) { return plat::Utf8ToCp949(utf8); }

TEST(WordFilter, ComparesLettersWithoutCase) {
    WordFilter filter;
    ASSERT_EQ(filter.AddWord("abc"), 1);
    struct Case {
        const char* text;
        int allowed;
    } cases[] = {
        {"xABCy", 0}, {"xabcy", 0}, {"abc", 0}, {"xAbdc", 1}, {"ab", 1}, {"a b c", 1},
    };
    // A word must appear whole and unbroken: "ab" is too short, and the spaces in "a b c" are not
    // skipped.
    for (const Case& c : cases) EXPECT_EQ(filter.IsAllowed(c.text), c.allowed) << c.text;
}

// In CP949 the second byte of a Korean character can be an ASCII letter. Folding case byte by byte
// would make two different characters equal, so whole characters have to be compared.
TEST(WordFilter, KoreanWordsMatchOnlyThemselves) {
    WordFilter filter;
    filter.AddWord(Cp949("바보"));
    filter.AddWord(Cp949("갂"));  // its trail byte is the letter A
    EXPECT_EQ(filter.IsAllowed(Cp949("너는 바보야")), 0);
    EXPECT_EQ(filter.IsAllowed(Cp949("갂")), 0);
    // the same lead byte with the trail byte a: another character
    EXPECT_EQ(filter.IsAllowed(Cp949("갵")), 1);
    EXPECT_EQ(filter.IsAllowed(Cp949("바다")), 1);
}

TEST(WordFilter, MaskingStarsEveryForbiddenWordAndKeepsTheRest) {
    WordFilter filter;
    filter.AddWord("abc");
    // Added after "abc" on purpose. In "xAbcy abz" the longer word matches first and gives three
    // stars, while at "abz" only "ab" fits and gives two.
    filter.AddWord("ab");
    filter.AddWord(Cp949("바보"));
    struct Case {
        std::string text;
        int result;
        std::string masked;
    } cases[] = {
        {"xAbcy abz", 0, "x***y **z"},  // the first word in list order wins at a position
        {Cp949("너 바보 Ok"), 0, Cp949("너 ** Ok")},
        {"clean", 1, "clean"},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        char buffer[64];
        plat::CopyTextBounded(buffer, sizeof buffer, c.text);
        // One star replaces one character, not one byte: the two Korean characters take four bytes
        // and become two stars, so the text gets shorter.
        EXPECT_EQ(filter.MaskWords(buffer, sizeof buffer), c.result) << c.text;
        EXPECT_EQ(std::string(buffer), c.masked) << c.text;
    }
    // the rewritten text stays inside its buffer
    char small[4] = "abc";
    // Three stars and the closing zero fill the four bytes exactly.
    EXPECT_EQ(filter.MaskWords(small, sizeof small), 0);
    EXPECT_STREQ(small, "***");
    // Null has nothing to mask and counts as clean here, whereas IsAllowed refuses it.
    EXPECT_EQ(filter.MaskWords(nullptr, 8), 1);

    std::u16string wide = u"zab";
    EXPECT_EQ(filter.MaskAt(wide, 0), 0u);
    // MaskAt looks at the one given position and returns how many characters it starred, 0 when no
    // word starts there or the position is past the end.
    EXPECT_EQ(filter.MaskAt(wide, 1), 2u);
    EXPECT_EQ(wide, u"z**");
    EXPECT_EQ(filter.MaskAt(wide, 9), 0u);
}

TEST(WordFilter, EmptyOrNullTextIsRefused) {
    WordFilter filter;
    EXPECT_EQ(filter.IsAllowed(nullptr, 5), 0);
    EXPECT_EQ(filter.IsAllowed("", 0), 0);
    EXPECT_EQ(filter.IsAllowed("hello", 0), 0);
    EXPECT_EQ(filter.IsAllowed("hello", -1), 0);
    EXPECT_EQ(filter.IsAllowed("hello", 5), 1);
}

TEST(WordFilter, TestsOnlyTheGivenLengthUpToAZero) {
    WordFilter filter;
    filter.AddWord("bad");
    // Four bytes reach only as far as "xxba".
    EXPECT_EQ(filter.IsAllowed("xxbad", 4), 1);
    EXPECT_EQ(filter.IsAllowed("xxbad", 5), 0);
    const char withZero[] = "ok\0bad";
    // The length covers all six bytes, but the zero after "ok" ends the text before the forbidden
    // word.
    EXPECT_EQ(filter.IsAllowed(withZero, 6), 1);
}

TEST(WordFilter, AddWordCutsAtLineEndAndRefusesEmptyWords) {
    WordFilter filter;
    EXPECT_EQ(filter.AddWord(""), 0);
    EXPECT_EQ(filter.AddWord("\r\n"), 0);
    EXPECT_EQ(filter.AddWord("\n"), 0);
    // bytes that are no characters must not become a word that matches everything
    EXPECT_EQ(filter.AddWord("\xFF\xFF"), 0);
    EXPECT_EQ(filter.WordCount(), 0u);
    EXPECT_EQ(filter.IsAllowed("anything"), 1);
    // The word ends at the first line-end character, and what follows is dropped rather than added
    // as a second word.
    EXPECT_EQ(filter.AddWord("bad\r\nignored"), 1);
    EXPECT_EQ(filter.IsAllowed("ignored"), 1);
    EXPECT_EQ(filter.IsAllowed("BAD"), 0);
}

TEST(WordFilter, FileLinesBecomeWords) {
    TempGameDir dir;
    // CR LF and LF alike, a blank line, and a last line without a break
    dir.Write("Data/Filter.dat", "one\r\n\r\ntwo\n\nthree");
    WordFilter filter;
    EXPECT_EQ(filter.LoadFile(".\\Data\\Filter.dat"), 1);
    // The blank lines add nothing, and the words keep the order of the file.
    ASSERT_EQ(filter.WordCount(), 3u);
    EXPECT_EQ(filter.Words().front()->text, u"ONE");
    EXPECT_EQ(filter.Words().back()->text, u"THREE");
    EXPECT_EQ(filter.IsAllowed("the three"), 0);
}

TEST(WordFilter, LongLineBecomesWordsOf259Bytes) {
    TempGameDir dir;
    // A line of 300 characters, cut after 259, which leaves 41.
    dir.Write("Data/Filter.dat", std::string(259, 'a') + std::string(41, 'b') + "\r\n");
    WordFilter filter;
    ASSERT_EQ(filter.LoadFile(".\\Data\\Filter.dat"), 1);
    ASSERT_EQ(filter.WordCount(), 2u);
    EXPECT_EQ(filter.Words().front()->length, 259u);
    EXPECT_EQ(filter.Words().back()->length, 41u);
    // Refused only because the rest became a word of its own; a single word of 300 characters
    // would not match this text.
    EXPECT_EQ(filter.IsAllowed(std::string(41, 'B')), 0);
}

TEST(WordFilter, BufferLinesBecomeWordsUpToTheLength) {
    const char buffer[] = "one\r\ntwo\nthree";
    WordFilter filter;
    filter.AddWordsFromBuffer(nullptr, 5);
    filter.AddWordsFromBuffer(buffer, 0);
    filter.AddWordsFromBuffer(buffer, -1);
    EXPECT_EQ(filter.WordCount(), 0u);
    // the length ends the buffer inside "three"; the rest is never read
    filter.AddWordsFromBuffer(buffer, 12);
    ASSERT_EQ(filter.WordCount(), 3u);
    EXPECT_EQ(filter.Words().front()->text, u"ONE");
    EXPECT_EQ(filter.Words().back()->text, u"THR");
    EXPECT_EQ(filter.IsAllowed("two"), 0);
    // Refused because it contains the shortened word "THR", which "thorn" does not.
    EXPECT_EQ(filter.IsAllowed("three"), 0);
    EXPECT_EQ(filter.IsAllowed("thorn"), 1);
}

TEST(WordFilter, MissingFileAddsNothing) {
    TempGameDir dir;
    WordFilter filter;
    EXPECT_EQ(filter.LoadFile(".\\Data\\Filter.dat"), 0);
    EXPECT_EQ(filter.WordCount(), 0u);
}

}  // namespace
