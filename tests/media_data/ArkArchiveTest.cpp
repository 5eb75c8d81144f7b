/*
 * Tests the ArkArchive reader and the name headers against archives that ArkWriter, WriteArk and
 * BuildArkBytes make on the spot. The archive tests declare a TempGameDir, write an archive by
 * relative path, then look a member up, read or extract it and compare the bytes. An open archive
 * keeps a current entry: Locate or GotoFirstEntry chooses it, and ReadCurrent, ExtractCurrent and
 * GetCurrentEntryInfo act on it, so the choice has to come first. The header tests work on buffers
 * in memory and need no folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/UpperCaseAscii.h"
#include "media/ArkArchive.h"
#include "writers/ArkWriter.h"
#include "media/NamedFile.h"
#include "platform/FileTimes.h"
#include "platform/Files.h"
#include "support/TempDir.h"
#include "writers/NameHeaderWriter.h"

namespace {

std::vector<uint8_t> V(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// 2008-07-15 10:20:30
constexpr uint32_t kTime = ((2008u - 1980u) << 25) | (7u << 21) | (15u << 16) | (10u << 11) | (20u << 5) | 15u;

// Writes three members, in this order: one at the top, one in a folder and one two folders deep.
// Tests rely on both the order and the spelling. The ASSERT leaves just this helper when it fails;
// the calling test runs on and stops at its own next ASSERT.
void WriteSampleArk(const char* path) {
    ASSERT_TRUE(WriteArk(path, {
                                   {"top.txt", V("top"), false, kArkDefaultDosTime},
                                   {"sprites/cro.spr", V("sprite bytes"), true, kTime},
                                   {"sub/deep/Cro.col", V("collision"), true, kArkDefaultDosTime},
                               }));
}

TEST(ArkArchive, LocatesByStoredPathOrBaseName) {
    TempGameDir dir;
    WriteSampleArk("Data\\0\\Cro.ark");
    ArkArchive ark;
    // The spelling differs from the written path in case, and opening must still succeed.
    ASSERT_TRUE(ark.Open(".\\data\\0\\CRO.ARK"));
    EXPECT_EQ(ark.GetEntryCount(), 3);
    struct Case {
        const char* name;
        bool byBase;
        bool found;
        const char* content;
    } cases[] = {
        {"CRO.SPR", true, true, "sprite bytes"},     {"CRO.SPR", false, false, ""},
        {"Sprites\\CRO.spr", false, true, "sprite bytes"}, {"sprites/cro.spr", false, true, "sprite bytes"},
        {"top.txt", false, true, "top"},             {"cro.col", true, true, "collision"},
        {"missing.spr", true, false, ""},            {"", true, false, ""},
    };
    // With byBase set, just the last part of the stored path is compared; without it the whole
    // path is. So CRO.SPR finds sprites/cro.spr by base name but not as a path. Case and the
    // direction of slashes don't matter either way, and an empty name matches nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ark.Locate(c.name, c.byBase), c.found);
        if (!c.found) continue;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ark.ReadCurrent(bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.content);
    }
    EXPECT_TRUE(ark.Close());
    // Closing twice reports false the second time, and a closed archive finds nothing, not even a
    // member it had before.
    EXPECT_FALSE(ark.Close());
    EXPECT_FALSE(ark.Locate("top.txt", true));
}

// Lookups are answered from the archive's directory read once; an archive
// written again under the same name is read again, even at the same size.
TEST(ArkArchive, ArchiveWrittenAgainIsLookedUpAfresh) {
    TempGameDir dir;
    const std::vector<std::vector<ArkMember>> versions = {
        {{"a.spr", V("one")}, {"sub/b.spr", V("two")}},
        {{"sub/c.spr", V("three")}},
        {{"sub/d.spr", V("three")}},  // the same size as the one before
    };
    const char* const found[][2] = {{"a.spr", "b.spr"}, {"c.spr", nullptr}, {"d.spr", nullptr}};
    for (size_t v = 0; v < versions.size(); ++v) {
        // Overwrites the archive the previous pass has just read. A directory kept from that pass
        // would still offer the old names: in pass 1, a.spr and b.spr have to be gone and c.spr
        // has to appear.
        ASSERT_TRUE(WriteArk("Data/x.ark", versions[v]));
        for (const char* name : {"a.spr", "b.spr", "c.spr", "d.spr"}) {
            // The null test comes before the comparison because a std::string must not be built
            // from a null pointer; the later versions hold one member and leave the second slot
            // null.
            const bool expected = (found[v][0] && std::string(found[v][0]) == name) ||
                                  (found[v][1] && std::string(found[v][1]) == name);
            std::vector<uint8_t> out;
            // The head reader goes first, so it is the one to meet the rewritten archive; the full
            // reader must then agree with it. Just the found result is compared, since the limit
            // of 2 cuts the content short.
            EXPECT_EQ(LoadMemberOrFileHead("", name, "Data", "x.ark", 2, out), expected) << v << " " << name;
            EXPECT_EQ(LoadMemberOrFile("", name, "Data", "x.ark", out), expected) << v << " " << name;
        }
    }
}

TEST(ArkArchive, OpenFailuresLeaveItClosed) {
    TempGameDir dir;
    dir.Write("Data/junk.ark", "not a zip at all");
    ArkArchive ark;
    EXPECT_FALSE(ark.Open("Data\\none.ark"));
    EXPECT_FALSE(ark.IsOpen());
    // A file that exists but is no archive fails like a missing one, as do an empty and a null
    // path. After each failure the same object can be tried again.
    EXPECT_FALSE(ark.Open("Data\\junk.ark"));
    EXPECT_FALSE(ark.Open(""));
    EXPECT_FALSE(ark.Open(nullptr));
    EXPECT_FALSE(ark.IsOpen());
    EXPECT_EQ(ark.GetEntryCount(), 0);
    EXPECT_FALSE(ark.ExtractCurrent("out", false));
}

TEST(ArkArchive, ExtractsWithOrWithoutEntryFolders) {
    TempGameDir dir;
    WriteSampleArk("Data\\0\\Cro.ark");
    ArkArchive ark(".\\Data\\0\\Cro.ark");
    ASSERT_TRUE(ark.IsOpen());
    ASSERT_TRUE(ark.Locate("cro.spr", true));
    // With false the member's own folder is kept below the target, giving Data/0/sprites/cro.spr;
    // with true it is dropped, giving out/cro.spr.
    ASSERT_TRUE(ark.ExtractCurrent(".\\Data\\0\\", false));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::ReadWholeFile("Data/0/sprites/cro.spr", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "sprite bytes");

    // No new Locate is needed: extracting leaves the current entry where it was.
    ASSERT_TRUE(ark.ExtractCurrent(".\\out", true));
    EXPECT_TRUE(plat::FileExists("out/cro.spr"));
    // the member's own time becomes the file's write time
    std::tm tm{};
    // kTime spelled out for mktime: years count from 1900, so 108 is 2008, and months from 0, so 6
    // is July. The packed time holds seconds in steps of two, 15 for 30. It carries no time zone
    // and is taken as local time, with -1 letting mktime settle daylight saving.
    tm.tm_year = 108;
    tm.tm_mon = 6;
    tm.tm_mday = 15;
    tm.tm_hour = 10;
    tm.tm_min = 20;
    tm.tm_sec = 30;
    tm.tm_isdst = -1;
    EXPECT_EQ(plat::GetFileWriteTime("out/cro.spr"), static_cast<int64_t>(std::mktime(&tm)));

    ASSERT_TRUE(ark.ExtractAllTo("all", false));
    EXPECT_TRUE(plat::FileExists("all/top.txt"));
    EXPECT_TRUE(plat::FileExists("all/sub/deep/Cro.col"));
    ArkEntryInfo info;
    // Indexes follow the order of writing from 0, so 2 is the last of three and 3 is refused.
    // Names come back with backslashes though written with slashes, their case kept; the size is
    // that of "collision", 9 bytes.
    ASSERT_TRUE(ark.GetEntryInfoAt(2, info));
    EXPECT_EQ(info.name, "sub\\deep\\Cro.col");
    EXPECT_EQ(info.uncompressedSize, 9u);
    EXPECT_FALSE(ark.GetEntryInfoAt(3, info));
    // The filter is an extension without its dot, in any case. It passes over top.txt and cro.spr
    // to the third entry, and no later one matches.
    ASSERT_TRUE(ark.GotoFirstEntry("COL"));
    ASSERT_TRUE(ark.GetCurrentEntryInfo(info));
    EXPECT_EQ(info.name, "sub\\deep\\Cro.col");
    EXPECT_FALSE(ark.GotoNextEntry("col"));
}

TEST(ArkArchive, RefusesMemberNamesLeavingTheFolder) {
    TempGameDir dir;
    ASSERT_TRUE(WriteArk("evil.ark", {{"../x", V("escape")}, {"/abs.txt", V("abs")}, {"a/../../y", V("y")}}));
    ArkArchive ark("evil.ark");
    ASSERT_TRUE(ark.IsOpen());
    // Each name would end outside "out": ../x climbs one level, /abs.txt starts at the root, and
    // in a/../../y the first .. cancels a while the second climbs out.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(ark.ExtractAt(i, "out", false)) << i;
    EXPECT_FALSE(ark.ExtractAllTo("out", false));
    // Where out/../x and out/a/../../y would have landed: next to the output folder, not in it.
    EXPECT_FALSE(plat::FileExists("x"));
    EXPECT_FALSE(plat::FileExists("y"));
    // read into memory, the name goes nowhere
    ASSERT_TRUE(ark.Locate("x", true));
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ark.ReadCurrent(bytes));

    for (const char* bad : {"../x", "..\\x", "/x", "\\x", "C:\\x", "a/../../x", "..", ""})
        EXPECT_FALSE(IsSafeMemberName(bad)) << bad;
    // Dots are refused just as a whole path part: b..c and ..x merely contain them.
    for (const char* good : {"x", "a/b.spr", "a\\b..c", "..x/y"}) EXPECT_TRUE(IsSafeMemberName(good)) << good;
}

TEST(ArkArchive, DamagedMemberIsRefused) {
    TempGameDir dir;
    // The false keeps the 300 letters uncompressed; packed, they would shrink so far that the byte
    // changed below would no longer lie in the data.
    auto bytes = BuildArkBytes({{"a.txt", V(std::string(300, 'a')), false}});
    ASSERT_FALSE(bytes.empty());
    // flip a byte of the stored data: the CRC check fails
    size_t pos = 30 + 5 + 100;
    // Position 135 is the 30 bytes of a ZIP local header, the 5 letters of a.txt and 100 bytes
    // into the content.
    bytes[pos] ^= 0xFF;
    dir.Write("Data/damaged.ark", std::string(bytes.begin(), bytes.end()));
    ArkArchive ark("Data\\damaged.ark");
    ASSERT_TRUE(ark.Locate("a.txt", false));
    std::vector<uint8_t> out;
    EXPECT_FALSE(ark.ReadCurrent(out));
    // A failed read must hand over no partial content.
    EXPECT_TRUE(out.empty());
}

TEST(ArkArchive, ReaderTakesMemberThenLooseFile) {
    TempGameDir dir;
    WriteSampleArk("Data\\0\\Cro.ark");
    dir.Write("Data/0/loose.spr", "loose");
    std::vector<uint8_t> out;
    ASSERT_TRUE(LoadMemberOrFile(".\\Data\\0\\Cro.spr", "Cro.spr", ".\\Data\\0\\", "Cro.ark", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "sprite bytes");
    ASSERT_TRUE(LoadMemberOrFile(".\\Data\\0\\loose.spr", "loose.spr", ".\\Data\\0\\", "Cro.ark", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "loose");
    EXPECT_FALSE(LoadMemberOrFile(".\\Data\\0\\none.spr", "none.spr", ".\\Data\\0\\", "Cro.ark", out));
    // The loaders leave the shared archive closed, after a miss as well.
    EXPECT_FALSE(TheArkArchive().IsOpen());
    // the head reader finds what the reader finds and reads no more than asked
    struct Case {
        const char* path;
        const char* member;
        const char* archive;
        const char* head;  // null: not found
    } cases[] = {
        {".\\Data\\0\\Cro.spr", "Cro.spr", "Cro.ark", "sprite"},     // by base name in the archive
        {".\\Data\\0\\x", "SPRITES\\cro.spr", "Cro.ark", "sprite"},  // by stored path
        {".\\Data\\0\\LOOSE.spr", "loose.spr", "Cro.ark", "loose"},   // the loose file, shorter than asked
        {".\\Data\\0\\loose.spr", "loose.spr", "None.ark", "loose"},  // no archive: the loose file
        {".\\Data\\0\\none.spr", "none.spr", "Cro.ark", nullptr},
        {".\\Data\\0\\none.spr", "none.spr", "", nullptr},
        {".\\Data\\0\\", "sub", "Cro.ark", nullptr},  // a folder is no file
    };
    for (const Case& c : cases) {
        // Six bytes are asked for: "sprite bytes" gives "sprite", while "loose" has five and comes
        // whole. The buffer is reused from case to case, so its content is compared only after a
        // hit.
        EXPECT_EQ(LoadMemberOrFileHead(c.path, c.member, ".\\Data\\0\\", c.archive, 6, out), c.head != nullptr)
            << c.path << " " << c.member;
        if (c.head) {
            EXPECT_EQ(std::string(out.begin(), out.end()), c.head) << c.path << " " << c.member;
        }
    }
    // nothing was left on disk
    EXPECT_FALSE(plat::FileExists("Data/0/Cro.spr"));
}

TEST(NameHeader, ChecksNameWithAsciiCaseFolded) {
    uint8_t header[64];
    WriteNameHeader(header, "cro.spr");
    EXPECT_EQ(ReadNameHeader(header), "cro.spr");
    EXPECT_TRUE(CheckNameHeader(header, "Cro.spr"));
    EXPECT_TRUE(CheckNameHeader(header, "CRO.SPR"));
    EXPECT_FALSE(CheckNameHeader(header, "Cro.ani"));
    // A longer name that begins with the stored one is no match; the whole name counts.
    EXPECT_FALSE(CheckNameHeader(header, "cro.spr2"));
    EXPECT_FALSE(CheckNameHeader(header, nullptr));
    // the header is enciphered, not the name in clear
    EXPECT_NE(std::string(reinterpret_cast<char*>(header), 7), "cro.spr");

    std::string longName(80, 'n');
    WriteNameHeader(header, longName.c_str());
    // A name of 80 letters is cut to 63, one fewer than the header's 64 bytes.
    EXPECT_EQ(ReadNameHeader(header), std::string(63, 'n'));
}

TEST(NameHeader, UpperCasingTouchesOnlyTheLettersAToZ) {
    // The signs next to both letter ranges (` and {, @ and [) and bytes above 0x7F must come
    // through unchanged; a plain range slip or a locale's upper-casing would show here.
    std::string text = "az`{@[AZ09._ \xB0\xA1\xFF";
    UpperCaseAscii(text);
    EXPECT_EQ(text, "AZ`{@[AZ09._ \xB0\xA1\xFF");
}

}  // namespace

namespace {

TEST(ArkArchive, WholeArchiveExtractionIntoTheOutputFolder) {
    TempGameDir dir;
    ArkWriter w;
    ASSERT_TRUE(w.Create("Data\\pack.ark"));
    ASSERT_TRUE(w.AddFolder("maps"));
    const std::string map = "map bytes";
    ASSERT_TRUE(w.Add("maps\\field.map", map.data(), map.size(), true));
    ASSERT_TRUE(w.Add("readme.txt", "r", 1, false));
    ASSERT_TRUE(w.Close());

    ArkArchive ark("Data\\pack.ark");
    // The folder added by AddFolder counts as an entry of its own, first in the order and named
    // with a trailing backslash.
    ASSERT_EQ(ark.GetEntryCount(), 3);
    ArkEntryInfo info;
    ASSERT_TRUE(ark.GetEntryInfoAt(0, info));
    EXPECT_TRUE(info.isFolder);
    EXPECT_EQ(info.name, "maps\\");
    ASSERT_TRUE(ark.GotoFirstEntry("map"));
    ASSERT_TRUE(ark.GetCurrentEntryInfo(info));
    EXPECT_EQ(info.name, "maps\\field.map");

    // a file standing where the folder should go is refused
    dir.Write("blocked", "x");
    EXPECT_FALSE(ark.SetOutputFolder("blocked"));
    // ExtractAll takes its target from here, so this has to succeed first; the folder out\all
    // doesn't exist beforehand.
    ASSERT_TRUE(ark.SetOutputFolder("out\\all"));
    ASSERT_TRUE(ark.ExtractAll(false));
    EXPECT_TRUE(plat::DirectoryExists("out/all/maps"));
    EXPECT_TRUE(plat::FileExists("out/all/maps/field.map"));
    EXPECT_TRUE(plat::FileExists("out/all/readme.txt"));

    EXPECT_TRUE(ArkArchive::ExtractArchive("Data\\pack.ark", "flat", true));
    EXPECT_TRUE(plat::FileExists("flat/field.map"));
    EXPECT_FALSE(ArkArchive::ExtractArchive("Data\\none.ark", "flat", true));
}

// Thousands of members into one folder, the folder read once for them all:
// what the extraction itself creates must still be found in any case, as must
// what was there before.
TEST(ArkArchive, ManyMembersIntoOneFolderKeepEveryCaseVariantRule) {
    TempGameDir dir;
    constexpr int kMembers = 2000;
    dir.Write("out/Notes.TXT", "old notes");
    dir.Write("out/Old/kept.txt", "kept");
    ArkWriter w;
    ASSERT_TRUE(w.Create("many.ark"));
    for (int i = 0; i < kMembers; ++i) {
        const std::string name = "File" + std::to_string(i) + ".dat", data = "member " + std::to_string(i);
        // Every other member is compressed, so both ways of storing go through the mass
        // extraction.
        ASSERT_TRUE(w.Add(name, data.data(), data.size(), i % 2 == 0));
    }
    // each of these meets a spelling that is already there, from before or
    // from earlier in this archive
    const struct {
        const char* member;
        const char* data;
    } variants[] = {
        {"notes.txt", "new notes"},    // the file from before
        {"FILE17.DAT", "again 17"},    // a member written earlier
        {"Maps/Field.map", "field"},   // a folder made by this archive...
        {"MAPS/town.map", "town"},     // ...and reused
        {"OLD/new.txt", "new"},        // a folder from before
    };
    // Added last, so that File17.dat is already extracted when FILE17.DAT overwrites it.
    for (const auto& v : variants) ASSERT_TRUE(w.Add(v.member, v.data, std::strlen(v.data), true));
    ASSERT_TRUE(w.Close());

    ASSERT_TRUE(ArkArchive::ExtractArchive("many.ark", "out", false));
    const std::vector<std::string> names = plat::ListMatching("out/*");
    // The five variants add just Maps: notes.txt, FILE17.DAT and OLD go into existing spellings,
    // and MAPS into Maps. A variant that got an entry of its own would raise the count above 2003.
    EXPECT_EQ(names.size(), static_cast<size_t>(kMembers) + 3) << "the members, Notes.TXT, Old and Maps";
    const struct {
        const char* path;
        const char* data;
    } expected[] = {
        {"out/Notes.TXT", "new notes"}, {"out/File17.dat", "again 17"}, {"out/File1999.dat", "member 1999"},
        {"out/Maps/Field.map", "field"}, {"out/Maps/town.map", "town"},  {"out/Old/new.txt", "new"},
        {"out/Old/kept.txt", "kept"},
    };
    for (const auto& e : expected) {
        std::vector<uint8_t> bytes;
        // read by the exact spelling, past the resolver
        ASSERT_TRUE(plat::ReadDiskFile(e.path, bytes)) << e.path;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), e.data) << e.path;
    }
    // Lower-case patterns must reach Maps and Old too: Field.map with town.map, and kept.txt with
    // new.txt.
    EXPECT_EQ(plat::ListMatching("out/maps/*").size(), 2u);
    EXPECT_EQ(plat::ListMatching("out/old/*").size(), 2u);
}

}  // namespace
