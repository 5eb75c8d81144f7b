// Archives laid out the way other tools write them (ToolZips.h): Info-ZIP's
// forced zip64 (-fz), Python's zipfile folder entries without the folder
// attribute, and member names longer than the old 260-byte limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolZips.h"
#include "media/ArkArchive.h"
#include "platform/Files.h"
#include "support/TempDir.h"
#include "writers/ArkWriter.h"

namespace {

// Turns the bytes read from a member into a string, so they compare directly with expected text
// and print readably when a check fails.
std::string Text(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

TEST(ArkTools, Zip64SizesComeFromTheExtraField) {
    TempGameDir dir;
    const std::vector<RawMember> members = Zip64Members();
    const std::string bytes = BuildZip(members);
    dir.Write("Data/z64.ark", bytes);
    ArkArchive fromFile;
    ASSERT_TRUE(fromFile.Open("Data\\z64.ark"));
    // ASSERT rather than EXPECT, because later steps index members[3] and rely on all four entries
    // being there.
    ASSERT_EQ(fromFile.GetEntryCount(), 4);
    for (const RawMember& m : members) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(fromFile.Locate(m.name.c_str(), false));
        ArkEntryInfo info;
        ASSERT_TRUE(fromFile.GetCurrentEntryInfo(info));
        EXPECT_EQ(info.uncompressedSize, m.data.size());
        // The expected size of a deflated member comes from compressing the same data again, so
        // this holds only while BuildZip's compressor gives the same length as RawDeflate. A
        // stored member has equal sizes.
        EXPECT_EQ(info.compressedSize, m.deflate ? RawDeflate(m.data).size() : m.data.size());
        std::vector<uint8_t> out;
        ASSERT_TRUE(fromFile.ReadCurrent(out));
        EXPECT_EQ(Text(out), m.data);
    }
    ASSERT_TRUE(fromFile.ExtractAllTo("out", false));
    std::vector<uint8_t> out;
    ASSERT_TRUE(plat::ReadWholeFile("out/sub/both.spr", out));
    EXPECT_EQ(Text(out), members[3].data);
}

TEST(ArkTools, Zip64MembersStillCheckCrcAndSize) {
    TempGameDir dir;
    // Each pass builds the set afresh with another index handed to BuildZip, and the entry at that
    // index must then refuse to read. The output must also end up empty, so a caller never sees
    // part of a damaged member.
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::string bytes = BuildZip(Zip64Members(), static_cast<uint32_t>(i));
        const std::string name = "bad" + std::to_string(i) + ".ark";
        dir.Write(name, bytes);
        ArkArchive ark(name.c_str());
        ASSERT_TRUE(ark.GotoEntry(static_cast<int>(i)));
        std::vector<uint8_t> out;
        EXPECT_FALSE(ark.ReadCurrent(out));
        EXPECT_TRUE(out.empty());
    }
    // the extra claiming one byte more than the data holds
    std::string bytes = BuildZip({{"a.txt", "hello zip64", false, Zip64::InfoZip}});
    // the directory's extra holds the one size; the local header's holds both
    const size_t extra = bytes.find(std::string("\x01\x00\x08\x00", 4));
    ASSERT_NE(extra, std::string::npos);
    // Id 1 and length 8, both little-endian, take the four bytes found, so extra + 4 is the low
    // byte of the 64-bit size. "hello zip64" is 11 bytes and the directory now claims 12. The
    // explicit length of 4 in the search is needed because the pattern holds zero bytes.
    bytes[extra + 4] += 1;
    dir.Write("claim.ark", bytes);
    ArkArchive ark("claim.ark");
    ASSERT_TRUE(ark.Locate("a.txt", false));
    std::vector<uint8_t> out;
    EXPECT_FALSE(ark.ReadCurrent(out));
}

TEST(ArkTools, NameEndingInSlashIsAFolderWithoutTheAttribute) {
    TempGameDir dir;
    dir.Write("Data/py.ark", BuildZip({{"maps/", ""}, {"maps/field.map", "map bytes"}, {"readme.txt", "r"}}));
    ArkArchive ark("Data\\py.ark");
    ASSERT_TRUE(ark.IsOpen());
    ArkEntryInfo info;
    ASSERT_TRUE(ark.GetEntryInfoAt(0, info));
    EXPECT_EQ(info.externalAttributes, 0u);
    EXPECT_TRUE(info.isFolder);
    ASSERT_TRUE(ark.GetEntryInfoAt(1, info));
    EXPECT_FALSE(info.isFolder);
    // With drop set, files lose their folders, so maps/field.map lands in flat/field.map, yet the
    // folder entry itself still makes flat/maps.
    for (bool drop : {false, true}) {
        SCOPED_TRACE(drop);
        const char* folder = drop ? "flat" : "out";
        ASSERT_TRUE(ark.ExtractAllTo(folder, drop));
        EXPECT_TRUE(plat::DirectoryExists(std::string(folder) + "/maps"));
        EXPECT_TRUE(plat::FileExists(drop ? "flat/field.map" : "out/maps/field.map"));
        EXPECT_TRUE(plat::FileExists(std::string(folder) + "/readme.txt"));
    }
}

TEST(ArkTools, LongMemberNamesAreKeptWhole) {
    TempGameDir dir;
    // 276 bytes; its twin differs only past byte 260, where the old limit cut
    const std::string folders = Repeat(std::string(49, 'f') + "/", 5);
    // Five folders of 50 bytes make 250, and 22 letters plus ".spr" bring the total to 276. The
    // twin first differs at index 271.
    const std::string name = folders + std::string(22, 'n') + ".spr";
    const std::string twin = folders + std::string(21, 'n') + "x.spr";
    ASSERT_EQ(name.size(), 276u);
    ASSERT_EQ(name.compare(0, 260, twin, 0, 260), 0);
    // The twin goes in first, so a lookup that compared only the first 260 bytes would stop at it
    // and read "t" instead of "name".
    ASSERT_TRUE(WriteArk("long.ark", {{twin, {'t'}, false}, {name, {'n', 'a', 'm', 'e'}, true}}));

    ArkArchive ark("long.ark");
    ASSERT_TRUE(ark.Locate(name.c_str(), false));
    ArkEntryInfo info;
    ASSERT_TRUE(ark.GetCurrentEntryInfo(info));
    EXPECT_EQ(info.name.size(), 276u);
    std::vector<uint8_t> out;
    ASSERT_TRUE(ark.ReadCurrent(out));
    EXPECT_EQ(Text(out), "name");
    // Passing true to Locate matches the last path part alone, and the upper-case extension shows
    // that case is ignored.
    const std::string base = std::string(22, 'n') + ".SPR";
    ASSERT_TRUE(ark.Locate(base.c_str(), true));
    ASSERT_TRUE(ark.ReadCurrent(out));
    EXPECT_EQ(Text(out), "name");

    ASSERT_TRUE(ark.ExtractAllTo("out", false));
    // Reading both files back shows that neither extraction overwrote the other, as cut names
    // would have made them do.
    ASSERT_TRUE(plat::ReadWholeFile("out/" + name, out));
    EXPECT_EQ(Text(out), "name");
    ASSERT_TRUE(plat::ReadWholeFile("out/" + twin, out));
    EXPECT_EQ(Text(out), "t");
}

TEST(ArkTools, NameTheDiskCannotHoldFailsItsExtraction) {
    TempGameDir dir;
    const std::string name = std::string(300, 'n') + ".spr";  // one component past what the disk takes
    ASSERT_TRUE(WriteArk("long.ark", {{name, {'x'}, false}}));
    ArkArchive ark("long.ark");
    ASSERT_TRUE(ark.Locate(name.c_str(), false));
    std::vector<uint8_t> out;
    // The long name is no obstacle to finding or reading the member in memory; only writing it to
    // disk fails.
    EXPECT_TRUE(ark.ReadCurrent(out));
    EXPECT_FALSE(ark.ExtractCurrent("out", false));
    EXPECT_FALSE(ark.ExtractAllTo("out", false));
    // A failed extraction must not leave a file under a shortened name either.
    EXPECT_FALSE(plat::FileExists("out/" + name.substr(0, 255)));
}

}  // namespace
