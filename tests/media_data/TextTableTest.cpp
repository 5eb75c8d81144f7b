/*
 * The tests reach TextTable by two routes: the shared instance, which loads the game's text file
 * when it is created, and local tables filled through Load or ParseEntries. Either way a lookup
 * takes a key with a UTF-8 default and answers in CP949, from the table or else from the default.
 * Enciphered files are written into a temporary game folder, and a recorder must be in place
 * before a load so that the failure box can be counted. The last test reads a real game folder
 * instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "support/MessageBoxRecorder.h"
#include "media/DataFile.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "support/TempDir.h"
#include "writers/DataFileWriter.h"

namespace {

// GetText answers in CP949 while the literals here are UTF-8, so Korean expectations need
// converting. ASCII is the same in both and is compared directly.
std::string Cp(const char* utf8) { return plat::Utf8ToCp949(utf8); }

// Each test starts from no table and leaves none behind.
struct FreshTable {
    FreshTable() { TextTable::DestroyAndFree(); }
    ~FreshTable() { TextTable::DestroyAndFree(); }
};

TEST(TextTable, TableTextWinsOverDefault) {
    TempGameDir dir;
    // Declared after the folder, so it is destroyed first and the table goes before the folder
    // does.
    FreshTable fresh;
    ASSERT_TRUE(WriteEncipheredUnicodeFile("data\\Text(kor).dat",
                                           u"<_TEXT_GAME_TITLE__>\t<Brawl>\r\n"
                                           u"<_TEXT_DUP__>\t<first>\r\n"
                                           u"<_TEXT_DUP__>\t<second>\r\n"
                                           u"<_TEXT_EMPTY__>\t<>\r\n"
                                           u"<_TEXT_KOR__>\t<\uD140\uBE14>\r\n"));
    // The instance loads its file on creation, so the recorder has to exist before GetInstance.
    MessageBoxRecorder boxes;
    TextTable* t = TextTable::GetInstance();
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_STREQ(t->GetText("_TEXT_GAME_TITLE__", "텀블 브롤 온라인"), "Brawl");
    // Of two entries with one key the first is kept.
    EXPECT_STREQ(t->GetText("_TEXT_DUP__", "d"), "first");
    // An entry with nothing between its brackets counts as missing and gives the default.
    EXPECT_EQ(t->GetText("_TEXT_EMPTY__", "기본"), Cp("기본"));
    EXPECT_EQ(t->GetText("_TEXT_KOR__", "x"), Cp("텀블"));
    EXPECT_EQ(t->GetText("_TEXT_MISSING__", "없음"), Cp("없음"));
    // A null default becomes an empty string, whereas a null key gives null back even with a
    // default.
    EXPECT_STREQ(t->GetText("_TEXT_MISSING2__", nullptr), "");
    EXPECT_EQ(t->GetText(nullptr, "x"), nullptr);
}

TEST(TextTable, MissingKeyIsAddedOnceAndPointersStay) {
    TempGameDir dir;
    FreshTable fresh;
    TextTable t;
    t.ParseEntries(u"<A>\t<B>");
    // The missing key is stored with its converted default, so the second lookup finds that entry
    // and returns the same pointer.
    const char* first = t.GetText("_TEXT_X__", "기본");
    size_t count = t.EntryCount();
    const char* again = t.GetText("_TEXT_X__", "기본");
    EXPECT_EQ(first, again);
    EXPECT_EQ(t.EntryCount(), count);
    const char* b = t.GetText("A", "z");
    // 200 more entries make the table grow; pointers handed out earlier must still read the same
    // text afterwards.
    for (int i = 0; i < 200; ++i) t.GetText(("_K" + std::to_string(i)).c_str(), "d");
    EXPECT_STREQ(b, "B");
    EXPECT_STREQ(first, Cp("기본").c_str());
}

TEST(TextTable, MissingFileShowsTheBoxThenDefaults) {
    TempGameDir dir;
    FreshTable fresh;
    MessageBoxRecorder boxes;
    TextTable* t = TextTable::GetInstance();
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "File Load Fail");
    EXPECT_EQ(boxes.calls[0].caption, "Error");
    EXPECT_EQ(t->GetText("_TEXT_GAME_TITLE__", "텀블 브롤 온라인"), Cp("텀블 브롤 온라인"));
    // The instance exists although its load failed, so a second call neither loads again nor shows
    // another box.
    TextTable::GetInstance();
    EXPECT_EQ(boxes.calls.size(), 1u);
}

TEST(TextTable, AnsiFileLoadsNoEntriesDamagedFileFails) {
    TempGameDir dir;
    FreshTable fresh;
    ASSERT_TRUE(WriteEncipheredAnsiFile("data\\a.dat", "<_TEXT_A__>\t<x>"));
    std::vector<uint8_t> bytes;
    ASSERT_EQ(MakeUnicodeDataFile(u"<_TEXT_A__>\t<x>")->EncipheredBytes(bytes), 0);
    // One flipped bit is enough to make the body disagree with its checksum.
    bytes[60] ^= 1;
    dir.Write("data/bad.dat", std::string(bytes.begin(), bytes.end()));
    struct Case {
        const char* path;
        int loaded;
        size_t boxes;
    } cases[] = {
        {"data\\a.dat", 1, 0},    // kind 0: opened, no entries, no box
        {"data\\bad.dat", 0, 1},  // body fails its checksum: a failed load
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new recorder for each case starts the box count at zero.
        MessageBoxRecorder boxes;
        TextTable t;
        EXPECT_EQ(t.Load(c.path), c.loaded);
        EXPECT_EQ(t.EntryCount(), 0u);
        ASSERT_EQ(boxes.calls.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes.calls[0].text, "File Load Fail");
        }
        // Lookups go on working from defaults even after a failed load.
        EXPECT_STREQ(t.GetText("_TEXT_A__", "d"), "d");
    }
}

TEST(TextTable, ParsesWithinTheWindow) {
    std::u16string longText(300, u'x');
    struct Case {
        const char* name;
        std::u16string text;
        const char* key;
        std::string expected;  // "" = falls back to the default "D"
    } cases[] = {
        {"text outside brackets ignored", u"junk <K> junk <V> tail", "K", "V"},
        {"unclosed text", u"<K>\t<V", "K", ""},
        {"over-long text skipped", u"<K>\t<" + longText + u">\r\n<K2>\t<V2>", "K", ""},
        {"scan goes on after the window", u"<K>\t<" + longText + u">\r\n<K2>\t<V2>", "K2", "V2"},
        {"no brackets", u"plain text only", "plain", ""},
        {"text cut to 128 bytes", u"<K><" + std::u16string(200, u'\uD140') + u">", "K",
         std::string(64, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextTable t;
        t.ParseEntries(c.text);
        const char* got = t.GetText(c.key, "D");
        // A leading zero byte marks the case where only the length is checked: 200 Hangul
        // characters would take 400 bytes in CP949, and 128 remain.
        if (c.expected.empty())
            EXPECT_STREQ(got, "D");
        else if (c.expected[0] == '\0')
            EXPECT_EQ(std::strlen(got), 128u);
        else
            EXPECT_STREQ(got, c.expected.c_str());
    }
}

}  // namespace

namespace {

TEST(TextTable, SampleGameFolderHoldsTheFrontEndTexts) {
    const char* game = std::getenv("TB_GAME_DIR");
    // Without TB_GAME_DIR the test fails; it is not skipped.
    ASSERT_NE(game, nullptr);
    std::string path = std::string(game) + "/data/Text(kor).dat";
    std::unique_ptr<DataFile> file(DataFile::Open(path.c_str()));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetKind(), DataFile::kUnicode);
    EXPECT_TRUE(file->IsEnciphered());
    MessageBoxRecorder boxes;
    TextTable t;
    ASSERT_EQ(t.Load(path.c_str()), 1);
    EXPECT_TRUE(boxes.calls.empty());
    // the table's text is returned, not the default given here
    EXPECT_EQ(t.GetText("_TEXT_GAME_TITLE__", "x"), Cp("텀블 브롤 온라인"));
    EXPECT_EQ(t.GetText("_TEXT_MSGBOX_INIT_ERROR__", "x"), Cp("초기화 에러"));
    EXPECT_STREQ(t.GetText("_TEXT_NOT_IN_SAMPLE__", "x"), "x");
}

}  // namespace
