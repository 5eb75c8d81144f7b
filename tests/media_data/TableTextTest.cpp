#include <gtest/gtest.h>

#include "media/TableText.h"

TEST(TableText, LinesEndWithLfWhateverTheFileUsedAndLongLinesComeInPieces) {
    std::string text = "*A 1\r\n*B 2\n" + std::string(300, 'x') + "\nlast";
    TableLineReader reader(text);
    std::vector<std::string> lines;
    for (std::string line; reader.Next(line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "*A 1\n");
    EXPECT_EQ(lines[1], "*B 2\n");
    EXPECT_EQ(lines[2], std::string(259, 'x'));
    EXPECT_EQ(lines[3], std::string(41, 'x') + "\n");
    EXPECT_EQ(lines[4], "last");
}

TEST(TableText, WordsAndNumbers) {
    EXPECT_EQ(FirstWord("  *INDEX\t12\n"), "*INDEX");
    EXPECT_EQ(FirstWord("\n"), "");
    EXPECT_EQ(AfterFirstWord("*NAME  \"a b\"\n"), "\"a b\"\n");
    EXPECT_TRUE(EqualsNoCase("*zone_info", "*ZONE_INFO"));
    EXPECT_FALSE(EqualsNoCase("*ZONE", "*ZONE_INFO"));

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
    float f = 0;
    EXPECT_TRUE(ScanWordFloat("*DROP 0.25", f));
    EXPECT_FLOAT_EQ(f, 0.25f);
    EXPECT_FALSE(ScanWordFloat("*DROP", f));
}

TEST(TableText, QuotesWidthsAndNames) {
    EXPECT_EQ(SplitAtQuotes("*NAME \"Red Potion\"\n"), (std::vector<std::string>{"*NAME ", "Red Potion", "\n"}));
    EXPECT_EQ(SplitAtQuotes("*NAME \"\"\n"), (std::vector<std::string>{"*NAME ", "\n"}));
    EXPECT_EQ(SplitAtQuotes("\"\""), std::vector<std::string>{});

    EXPECT_EQ(CutToWidth("abcdef", 4), "abcd");
    EXPECT_EQ(CutToWidth("a\xB0\xA1\xB0\xA1", 4), "a\xB0\xA1");  // never half a Korean character
    EXPECT_EQ(CutToWidth("ab", 10), "ab");

    for (const char* ok : {"Data\\Map\\a.spr", ".\\Data\\x.ark", "sound/hit.wav", "a..b.wav", ""})
        EXPECT_TRUE(IsGameFolderName(ok)) << ok;
    for (const char* bad : {"/etc/passwd", "\\Windows\\x", "C:\\x.dat", "..\\..\\x", "Data/../../x", ".."})
        EXPECT_FALSE(IsGameFolderName(bad)) << bad;
}
