/*
 * Checks the helpers that read and write the line-based text tables. TableLineReader cuts text
 * into lines of limited length, the word, number and quote functions pick one such line apart, and
 * ForEachTableBlock hands a parser the reader just after each matching header. The writer side has
 * to respect the same line limit and quoting, because a longer line would come back in pieces and
 * a stray quote would end a text early.
 */
#include <gtest/gtest.h>

#include "media/TableText.h"
#include "writers/TableWriterText.h"

TEST(TableText, LinesEndWithLfWhateverTheFileUsedAndLongLinesComeInPieces) {
    std::string text = "*A 1\r\n*B 2\n" + std::string(300, 'x') + "\nlast";
    TableLineReader reader(text);
    std::vector<std::string> lines;
    for (std::string line; reader.Next(line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "*A 1\n");
    EXPECT_EQ(lines[1], "*B 2\n");
    // A piece holds at most 259 characters, the newline included. The 300 letters therefore come
    // as 259 without a newline, then 41 with it.
    EXPECT_EQ(lines[2], std::string(259, 'x'));
    EXPECT_EQ(lines[3], std::string(41, 'x') + "\n");
    EXPECT_EQ(lines[4], "last");
}

TEST(TableText, WordsAndNumbers) {
    EXPECT_EQ(FirstWord("  *INDEX\t12\n"), "*INDEX");
    EXPECT_EQ(FirstWord("\n"), "");
    // The blanks after the word are skipped, but the newline at the end of the line stays.
    EXPECT_EQ(AfterFirstWord("*NAME  \"a b\"\n"), "\"a b\"\n");
    EXPECT_TRUE(EqualsNoCase("*zone_info", "*ZONE_INFO"));
    EXPECT_FALSE(EqualsNoCase("*ZONE", "*ZONE_INFO"));

    // The 99 is the value set before the call, so seeing it again shows that a failed scan leaves
    // the variable alone. Numbers too large for an int stop at its limits instead of wrapping.
    struct Case { const char* line; bool read; int value; } cases[] = {
        {"*HP 120\n", true, 120}, {"*HP -7", true, -7}, {"*HP\n", false, 99}, {"*HP x12", false, 99},
        {"*HP 99999999999999999999", true, 2147483647}, {"*HP -99999999999999999999", true, -2147483647 - 1},
        {"", false, 99},
    };
    for (const Case& c : cases) {
        int v = 99;
        EXPECT_EQ(ScanWordInt(c.line, v), c.read) << c.line;
        EXPECT_EQ(v, c.value) << c.line;
    }
    // Here read is the number of characters used, leading blanks included: two blanks, a sign and
    // two digits give 5. It is 0 when no digit directly follows the optional sign.
    struct Lead { const char* text; size_t read; int value; } leads[] = {
        {"  -12abc", 5, -12}, {"7", 1, 7}, {"+", 0, 99}, {"- 3", 0, 99}, {"  ", 0, 99}, {"x1", 0, 99},
    };
    for (const Lead& c : leads) {
        int v = 99;
        EXPECT_EQ(ScanLeadingInt(c.text, v), c.read) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    EXPECT_DOUBLE_EQ(LeadingDouble("0.25x"), 0.25);
    // Overflow, NaN and infinity all give 0.0, so a table cannot bring a non-finite number in this
    // way.
    for (const char* none : {"abc", "", "1e999", "nan", "-inf"}) EXPECT_EQ(LeadingDouble(none), 0.0) << none;

    float f = 0;
    EXPECT_TRUE(ScanWordFloat("*DROP 0.25", f));
    EXPECT_FLOAT_EQ(f, 0.25f);
    EXPECT_FALSE(ScanWordFloat("*DROP", f));
}

TEST(TableText, QuotesWidthsAndNames) {
    EXPECT_EQ(SplitAtQuotes("*NAME \"Red Potion\"\n"), (std::vector<std::string>{"*NAME ", "Red Potion", "\n"}));
    // Empty pieces are dropped, so an empty quoted text leaves no entry and the pieces after it
    // move up by one.
    EXPECT_EQ(SplitAtQuotes("*NAME \"\"\n"), (std::vector<std::string>{"*NAME ", "\n"}));
    EXPECT_EQ(SplitAtQuotes("\"\""), std::vector<std::string>{});

    EXPECT_EQ(QuotedPiece("*DROP \"a\" \"b\"\n", 0), "a");
    EXPECT_EQ(QuotedPiece("*DROP \"a\" \"b\"\n", 1), "b");
    // An index past the last quoted text, or a negative one, gives an empty string.
    EXPECT_EQ(QuotedPiece("*DROP \"a\" \"b\"\n", 2), "");
    EXPECT_EQ(QuotedPiece("*DROP \"a\"", -1), "");
    EXPECT_EQ(QuotedPiece("*DROP a\n", 0), "");

    EXPECT_EQ(CutToWidth("abcdef", 4), "abcd");
    // The width counts bytes. One letter and one two-byte character take 3, and the next character
    // would need 5, so the cut comes at 3.
    EXPECT_EQ(CutToWidth("a\xB0\xA1\xB0\xA1", 4), "a\xB0\xA1");  // never half a Korean character
    EXPECT_EQ(CutToWidth("ab", 10), "ab");

    // Two dots are refused only as a whole path part, so a..b.wav passes, and so does an empty
    // name.
    for (const char* ok : {"Data\\Map\\a.spr", ".\\Data\\x.ark", "sound/hit.wav", "a..b.wav", ""})
        EXPECT_TRUE(IsGameFolderName(ok)) << ok;
    for (const char* bad : {"/etc/passwd", "\\Windows\\x", "C:\\x.dat", "..\\..\\x", "Data/../../x", ".."})
        EXPECT_FALSE(IsGameFolderName(bad)) << bad;
}

// What each block parser sees first: the line after the header.
static std::vector<std::string> BlockStarts(std::string_view text, TableLineEnd end, size_t maxLine) {
    std::vector<std::string> starts;
    ForEachTableBlock(
        text, "*B",
        [&](TableLineReader& reader) {
            // Takes only one line from each block; "<end>" stands for a header with nothing after
            // it.
            std::string line;
            starts.push_back(reader.Next(line) ? line : "<end>");
        },
        end, maxLine);
    return starts;
}

TEST(TableText, BlocksStartAfterTheirHeaderAsEachReaderSeesIt) {
    using S = std::vector<std::string>;
    std::string nul("*B\0x\n1\n*b y\n2\n", 14);
    // Read as it stands, the first word is "*B", a zero byte and "x", which is no header. With
    // AtNul the line ends at the zero byte and matches. The second header is found in lower case
    // both times.
    EXPECT_EQ(BlockStarts(nul, TableLineEnd::AsRead, kTableLineMax), (S{"2\n"}));
    EXPECT_EQ(BlockStarts(nul, TableLineEnd::AtNul, kTableLineMax), (S{"1\n", "2\n"}));
    // A header past the line length starts a piece of its own only in the short reader.
    std::string longLine = std::string(259, 'x') + "*B\n3\n*B";
    EXPECT_EQ(BlockStarts(longLine, TableLineEnd::AsRead, kTableLineMax), (S{"3\n", "<end>"}));
    // With room for 1023 characters the first line stays whole and begins with x, so only the
    // final "*B" counts, and no line follows it.
    EXPECT_EQ(BlockStarts(longLine, TableLineEnd::AsRead, 1023), (S{"<end>"}));
}

TEST(TableWriterText, KeyLinesFitAReaderLineAndQuotedTextsStayOnOneLine) {
    std::string out = "x";
    EXPECT_TRUE(AppendKeyLine(out, "*HP", "12"));
    EXPECT_EQ(out, "x\t*HP\t12\r\n");
    // "\t" key "\t" value "\n" is at most one reader line
    EXPECT_TRUE(AppendKeyLine(out, "*K", std::string(259 - 5, 'v')));
    std::string before = out;
    // One character more is refused, and nothing of the line may have been appended.
    EXPECT_FALSE(AppendKeyLine(out, "*K", std::string(259 - 4, 'v')));
    EXPECT_EQ(out, before);

    EXPECT_TRUE(IsQuotable("Red Potion \xB0\xA1"));
    for (std::string bad : {std::string("a\"b"), std::string("a\nb"), std::string("a\rb"), std::string("a\0b", 3)})
        EXPECT_FALSE(IsQuotable(bad));
    // Nine significant digits for a float and seventeen for a double are enough to read back
    // exactly the same value.
    EXPECT_EQ(FloatText(0.1f), "0.100000001");
    EXPECT_EQ(DoubleText(0.1), "0.10000000000000001");
}
