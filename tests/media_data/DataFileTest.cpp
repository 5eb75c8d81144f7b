/*
 * Checks how game data files are recognised, deciphered, saved and converted, on disk and in
 * memory. A file is plain CP949 text, UTF-16 behind an FF FE mark, or a 51-byte header followed by
 * a body enciphered in 8-byte blocks. Most expectations come from files the writers make, which
 * are then damaged in one place or read back through DataFile::Open. LoadGameDataText is stricter
 * than Open: it also refuses plain text, an older stamp and a body that fails its checksum.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "media/DataFile.h"
#include "media/Tea.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "support/TempDir.h"
#include "writers/DataFileWriter.h"

namespace {

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A failed read is reported with its path but does not stop the test, since ASSERT cannot be used
// in a function that returns a value. The caller then goes on with whatever the vector holds.
std::vector<uint8_t> ReadAll(const char* path) {
    std::vector<uint8_t> v;
    EXPECT_TRUE(plat::ReadWholeFile(path, v)) << path;
    return v;
}

// Writes x with its lowest byte first, as the header stores numbers. The vector is not grown, so
// at + 4 must not exceed its size.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// An enciphered file of the given UTF-16 text, made by the writer.
std::vector<uint8_t> EncipheredUnicode(const std::u16string& text, int32_t stamp) {
    std::vector<uint8_t> out;
    EXPECT_EQ(MakeUnicodeDataFile(text, stamp)->EncipheredBytes(out), 0);
    return out;
}

TEST(DataFileHeader, OpensEachForm) {
    TempGameDir dir;
    std::vector<uint8_t> ansiEnc, uniEnc = EncipheredUnicode(u"\uD140\uBE14 ok", 77);
    ASSERT_EQ(MakeAnsiDataFile("abc def", 20090105)->EncipheredBytes(ansiEnc), 0);
    // Each copy differs from a good file in one header field: the four bytes at 6, the four at 10,
    // or the checksum at 18. The first two stop the file from opening, while a bad checksum still
    // opens it but leaves the text empty.
    std::vector<uint8_t> wrongVersion = ansiEnc, kind2 = ansiEnc, badSum = uniEnc;
    Put32(wrongVersion, 6, 20081119);
    Put32(kind2, 10, 2);
    badSum[18] ^= 0x01;
    struct Case {
        const char* name;
        std::string bytes;
        // When this is false the fields below are not looked at, since there is no object to ask.
        bool opens;
        int kind;
        bool enciphered;
        int stamp;
        std::string text;  // CP949
        bool bodyValid;
    } cases[] = {
        {"plain ansi", "ab\xC5\xD2 x", true, 0, false, 0, "ab\xC5\xD2 x", true},
        {"plain ansi stops at zero", std::string("ab\0cd", 5), true, 0, false, 0, "ab", true},
        {"bom", std::string("\xFF\xFE" "a\0b\0", 6), true, 1, false, 0, "ab", true},
        {"bom odd size", std::string("\xFF\xFE" "a\0b", 5), true, 1, false, 0, "ab", true},
        {"enciphered ansi", Bytes(ansiEnc), true, 0, true, 20090105, "abc def", true},
        {"enciphered unicode", Bytes(uniEnc), true, 1, true, 77, plat::Utf8ToCp949("텀블 ok"), true},
        {"wrong version", Bytes(wrongVersion), false, 0, false, 0, "", true},
        {"kind 2", Bytes(kind2), false, 0, false, 0, "", true},
        {"bad checksum", Bytes(badSum), true, 1, true, 77, "", false},
        {"header only", Bytes(std::vector<uint8_t>(ansiEnc.begin(), ansiEnc.begin() + 51)), true, 0, true,
         20090105, "", false},
        {"body not whole blocks", Bytes(ansiEnc).substr(0, ansiEnc.size() - 3), true, 0, true, 20090105, "",
         false},
    };
    // "abc def" is padded to one block, so its file has 51 + 8 = 59 bytes. Cutting 3 leaves a body
    // of 5, which is no whole block: the file opens with its kind and stamp, but has no text and
    // an invalid body. A header with nothing behind it ends the same way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("data/t.dat", c.bytes);
        // The file was written as data/t.dat, so this also covers the backslash and the different
        // letter case. OpenBytes gets the same bytes and must agree on everything.
        std::unique_ptr<DataFile> f(DataFile::Open("data\\T.dat"));
        std::unique_ptr<DataFile> m(DataFile::OpenBytes(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                                        c.bytes.size(), "t.dat"));
        ASSERT_EQ(f != nullptr, c.opens);
        ASSERT_EQ(m != nullptr, c.opens);
        if (!c.opens) continue;
        for (DataFile* d : {f.get(), m.get()}) {
            EXPECT_EQ(d->GetKind(), c.kind);
            EXPECT_EQ(d->IsEnciphered(), c.enciphered);
            EXPECT_EQ(d->GetContentStamp(), c.stamp);
            EXPECT_EQ(d->GetText(), c.text);
            EXPECT_EQ(d->BodyValid(), c.bodyValid);
        }
    }
}

TEST(DataFileHeader, MissingFileOpensNothing) {
    TempGameDir dir;
    EXPECT_EQ(DataFile::Open("data\\none.dat"), nullptr);
    // A constructor cannot return null, so an empty file name and kind -1 are how a failed load
    // shows.
    DataFile probe("data\\none.dat");
    EXPECT_TRUE(probe.GetFileName().empty());
    EXPECT_EQ(probe.GetKind(), -1);
}

TEST(DataFileWrite, PadsBodyToWholeBlocks) {
    TempGameDir dir;
    plat::MakeDirectories("data");
    struct Case {
        std::string text;
        // The text length rounded up to a multiple of 8: 8 stays 8, 9 becomes 16 and 1 becomes 8.
        size_t body;
    } cases[] = {{"12345678", 8}, {"123456789", 16}, {"1", 8}};
    for (const Case& c : cases) {
        auto f = MakeAnsiDataFile(c.text, 5);
        ASSERT_EQ(f->SaveEnciphered("data\\e.dat"), 0);
        auto bytes = ReadAll("data/e.dat");
        ASSERT_EQ(bytes.size(), 51 + c.body) << c.text;
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(bytes[1], 0);
        EXPECT_EQ(bytes[14], 1);  // enciphered flag
        std::vector<uint8_t> plain(bytes.begin() + 51, bytes.end());
        // Deciphers in place; the call returns the number of bytes handled, which must be the
        // whole body.
        ASSERT_EQ(DecipherDataBody(plain.data(), plain.data(), static_cast<int>(plain.size()), DataBodyKey()),
                  static_cast<int>(plain.size()));
        // The checksum is the sum of the deciphered bytes kept to 8 bits. "12345678" adds up to
        // 420, which is stored as 164. The zero padding adds nothing to it.
        uint8_t sum = 0;
        for (uint8_t b : plain) sum = static_cast<uint8_t>(sum + b);
        EXPECT_EQ(bytes[18], sum);
        EXPECT_EQ(Bytes(plain).substr(0, c.text.size()), c.text);
        for (size_t i = c.text.size(); i < plain.size(); ++i) EXPECT_EQ(plain[i], 0);
    }
}

TEST(DataFileWrite, EmptyTextIsNotEnciphered) {
    TempGameDir dir;
    plat::MakeDirectories("data");
    // With the folder in place, the -1 comes from the empty text and not from a missing path. No
    // file may be left behind.
    EXPECT_EQ(MakeAnsiDataFile("")->SaveEnciphered("data\\e.dat"), -1);
    EXPECT_EQ(MakeUnicodeDataFile(u"")->SaveEnciphered("data\\e.dat"), -1);
    EXPECT_FALSE(plat::FileExists("data/e.dat"));
}

TEST(DataFileWrite, SavesRoundTrip) {
    TempGameDir dir;
    dir.Write("data/a.txt", "hello \xC5\xD2");  // CP949 for U+D140
    std::unique_ptr<DataFile> a(DataFile::Open("data\\a.txt"));
    ASSERT_TRUE(a);
    ASSERT_EQ(a->SaveUnicode("data\\u.txt"), 0);
    // Two mark bytes and seven UTF-16 units make 16 bytes. The length is given because the literal
    // is full of zero bytes.
    EXPECT_EQ(Bytes(ReadAll("data/u.txt")), std::string("\xFF\xFE" "h\0e\0l\0l\0o\0 \0\x40\xD1", 16));
    ASSERT_EQ(a->SaveText("data\\p.txt"), 0);
    EXPECT_EQ(Bytes(ReadAll("data/p.txt")), "hello \xC5\xD2");

    std::unique_ptr<DataFile> u(DataFile::Open("data\\u.txt"));
    ASSERT_TRUE(u);
    ASSERT_EQ(u->GetKind(), 1);
    EXPECT_EQ(u->GetText(), "hello \xC5\xD2");
    ASSERT_EQ(u->SaveEnciphered("data\\u.dat"), 0);
    std::unique_ptr<DataFile> e(DataFile::Open("data\\u.dat"));
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->IsEnciphered());
    // The cast is valid only if Open built the UTF-16 class, which it does because u was of kind 1
    // when it was saved.
    EXPECT_EQ(static_cast<UnicodeDataFile*>(e.get())->GetWideText(), u"hello \uD140");
    // the kinds' own constructors load the file as Open does
    AnsiDataFile direct("data\\a.txt");
    EXPECT_EQ(direct.GetText(), "hello \xC5\xD2");
    UnicodeDataFile directWide("data\\u.dat");
    EXPECT_EQ(directWide.GetWideText(), u"hello \uD140");
    // The text is 14 bytes, but the count includes the padding to two whole blocks.
    EXPECT_EQ(directWide.GetByteCount(), 16);
    // a plain save writes the mark and the recorded byte count of UTF-16 data
    ASSERT_EQ(e->SaveText("data\\back.txt"), 0);
    auto back = ReadAll("data/back.txt");
    ASSERT_EQ(back.size(), 2u + 16u);
    // Only the mark and the 14 text bytes are compared; the last two bytes of the 18 are what the
    // padding left.
    EXPECT_EQ(Bytes(back).substr(0, 16), Bytes(ReadAll("data/u.txt")));
}

TEST(DataFileWrite, HeaderDefinitionsBecomeTextTableEntries) {
    TempGameDir dir;
    plat::MakeDirectories("data");
    std::string header =
        "#define _TEXT_A__\t\"Alpha\"\r\n"
        "#define _TEXT_B__ \"Beta text\"\r\n"
        "#END_OF_HEADER_FILE \"\"\r\n";
    auto f = MakeAnsiDataFile(header);
    // Each #define line becomes a bracketed name and a bracketed text, with the tab or space
    // between them kept. The closing line is no #define and passes through unchanged.
    ASSERT_EQ(f->ConvertHeaderDefinitions("data\\defs.txt"), 0);
    std::unique_ptr<DataFile> u(DataFile::Open("data\\defs.txt"));
    ASSERT_TRUE(u);
    EXPECT_EQ(u->GetText(), "<_TEXT_A__>\t<Alpha>\r\n<_TEXT_B__> <Beta text>\r\n#END_OF_HEADER_FILE \"\"\r\n");

    // names holding a bracket would double the text on every line: refused, not hung
    std::string hostile;
    for (int i = 0; i < 40; ++i) hostile += "#define < \"x\"\r\n";
    auto h = MakeAnsiDataFile(hostile);
    EXPECT_EQ(h->ConvertHeaderDefinitions("data\\h.txt"), -1);
    // A refused conversion must leave the text held in memory as it was.
    EXPECT_EQ(h->GetText(), hostile);
}

TEST(GameDataTable, NeedsEncipheredStampedSoundBody) {
    TempGameDir dir;
    std::string text;
    ASSERT_TRUE(WriteEncipheredAnsiFile("data\\item.dat", "1\t2\t3"));
    EXPECT_TRUE(LoadGameDataText("data\\item.dat", text));
    EXPECT_EQ(text, "1\t2\t3");

    // Only the stamp is at fault here; the file is otherwise written the same way as the one that
    // loaded.
    ASSERT_TRUE(WriteEncipheredAnsiFile("data\\old.dat", "1\t2", 20090104));
    EXPECT_FALSE(LoadGameDataText("data\\old.dat", text));
    dir.Write("data/plain.dat", "1\t2");
    EXPECT_FALSE(LoadGameDataText("data\\plain.dat", text));
    EXPECT_FALSE(LoadGameDataText("data\\none.dat", text));

    auto bytes = ReadAll("data/item.dat");
    // Changes the last enciphered byte and leaves the header alone, so the file is still
    // recognised and only the body checksum can reveal the damage.
    bytes.back() ^= 0x40;
    dir.Write("data/damaged.dat", std::string(bytes.begin(), bytes.end()));
    // a damaged body is a load failure, not an empty table
    EXPECT_FALSE(LoadGameDataText("data\\damaged.dat", text));
}

}  // namespace
