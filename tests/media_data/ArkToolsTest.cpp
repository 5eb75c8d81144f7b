// Archives laid out the way other tools write them: Info-ZIP's forced zip64
// (-fz), Python's zipfile folder entries without the folder attribute, and
// member names longer than the old 260-byte limit.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "media/ArkArchive.h"
#include "platform/Files.h"
#include "support/LittleEndian.h"
#include "seeds/SeedCorpus.h"
#include "support/TempDir.h"
#include "writers/ArkWriter.h"

namespace {

enum class Zip64 {
    None,
    InfoZip,    // what zip -fz writes: 0xFFFFFFFF for the uncompressed size only in the directory
    BothSizes,  // both sizes 0xFFFFFFFF in the directory, both in its extra
};

struct RawMember {
    std::string name;
    std::string data;
    bool deflate = false;
    Zip64 zip64 = Zip64::None;
    uint32_t externalAttributes = 0;  // Python's zipfile leaves it 0 for a bare ZipInfo
};

std::string RawDeflate(const std::string& data) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A whole archive written byte by byte. With any zip64 member it ends as
// zip -fz ends it: zip64 end record, its locator, then an end record whose
// directory offset is 0xFFFFFFFF.
std::string BuildZip(const std::vector<RawMember>& members, uint32_t damageCrcOf = ~0u) {
    std::string out, dir;
    bool anyZip64 = false;
    for (size_t i = 0; i < members.size(); ++i) {
        const RawMember& m = members[i];
        const std::string packed = m.deflate ? RawDeflate(m.data) : m.data;
        uint32_t crc = static_cast<uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(m.data.data()), static_cast<uInt>(m.data.size())));
        if (i == damageCrcOf) crc ^= 1;
        const bool z64 = m.zip64 != Zip64::None;
        anyZip64 = anyZip64 || z64;
        const uint32_t offset = static_cast<uint32_t>(out.size());
        // local header: zip -fz always puts both sizes into its zip64 extra
        Put32(out, 0x04034b50);
        Put16(out, z64 ? 45 : 20);
        Put16(out, 0);
        Put16(out, m.deflate ? 8 : 0);
        Put32(out, kArkDefaultDosTime);
        Put32(out, crc);
        Put32(out, z64 ? 0xFFFFFFFF : static_cast<uint32_t>(packed.size()));
        Put32(out, z64 ? 0xFFFFFFFF : static_cast<uint32_t>(m.data.size()));
        Put16(out, static_cast<uint32_t>(m.name.size()));
        Put16(out, z64 ? 20 : 0);
        out += m.name;
        if (z64) {
            Put16(out, 0x0001);
            Put16(out, 16);
            Put64(out, m.data.size());
            Put64(out, packed.size());
        }
        out += packed;

        std::string extra;
        if (z64) {
            Put16(extra, 0x0001);
            Put16(extra, m.zip64 == Zip64::BothSizes ? 16 : 8);
            Put64(extra, m.data.size());
            if (m.zip64 == Zip64::BothSizes) Put64(extra, packed.size());
        }
        Put32(dir, 0x02014b50);
        Put16(dir, 0x031E);
        Put16(dir, z64 ? 45 : 20);
        Put16(dir, 0);
        Put16(dir, m.deflate ? 8 : 0);
        Put32(dir, kArkDefaultDosTime);
        Put32(dir, crc);
        Put32(dir, m.zip64 == Zip64::BothSizes ? 0xFFFFFFFF : static_cast<uint32_t>(packed.size()));
        Put32(dir, z64 ? 0xFFFFFFFF : static_cast<uint32_t>(m.data.size()));
        Put16(dir, static_cast<uint32_t>(m.name.size()));
        Put16(dir, static_cast<uint32_t>(extra.size()));
        Put16(dir, 0);  // comment
        Put16(dir, 0);  // disk
        Put16(dir, 0);  // internal attributes
        Put32(dir, m.externalAttributes);
        Put32(dir, offset);
        dir += m.name + extra;
    }
    const uint64_t dirOffset = out.size();
    out += dir;
    if (anyZip64) {
        const uint64_t endOffset = out.size();
        Put32(out, 0x06064b50);
        Put64(out, 44);
        Put16(out, 0x031E);
        Put16(out, 45);
        Put32(out, 0);
        Put32(out, 0);
        Put64(out, members.size());
        Put64(out, members.size());
        Put64(out, dir.size());
        Put64(out, dirOffset);
        Put32(out, 0x07064b50);
        Put32(out, 0);
        Put64(out, endOffset);
        Put32(out, 1);
    }
    Put32(out, 0x06054b50);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<uint32_t>(members.size()));
    Put16(out, static_cast<uint32_t>(members.size()));
    Put32(out, static_cast<uint32_t>(dir.size()));
    Put32(out, anyZip64 ? 0xFFFFFFFF : static_cast<uint32_t>(dirOffset));
    Put16(out, 0);
    return out;
}

std::string Text(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

std::vector<RawMember> Zip64Members() {
    return {
        {"a.txt", "hello zip64", false, Zip64::InfoZip},
        {"maps/field.map", Repeat("field row 0123456789\n", 300), true, Zip64::InfoZip},
        {"both.txt", "both sizes in the extra", false, Zip64::BothSizes},
        {"sub/both.spr", Repeat("sprite", 500), true, Zip64::BothSizes},
    };
}

TEST(ArkTools, Zip64SizesComeFromTheExtraField) {
    TempGameDir dir;
    const std::vector<RawMember> members = Zip64Members();
    const std::string bytes = BuildZip(members);
    dir.Write("Data/z64.ark", bytes);
    // both ways in: from a file and from memory
    ArkArchive fromFile, fromMemory;
    ASSERT_TRUE(fromFile.Open("Data\\z64.ark"));
    ASSERT_TRUE(fromMemory.OpenBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    for (ArkArchive* ark : {&fromFile, &fromMemory}) {
        ASSERT_EQ(ark->GetEntryCount(), 4);
        for (const RawMember& m : members) {
            SCOPED_TRACE(m.name);
            ASSERT_TRUE(ark->Locate(m.name.c_str(), false));
            ArkEntryInfo info;
            ASSERT_TRUE(ark->GetCurrentEntryInfo(info));
            EXPECT_EQ(info.uncompressedSize, m.data.size());
            EXPECT_EQ(info.compressedSize, m.deflate ? RawDeflate(m.data).size() : m.data.size());
            std::vector<uint8_t> out;
            ASSERT_TRUE(ark->ReadCurrent(out));
            EXPECT_EQ(Text(out), m.data);
        }
    }
    ASSERT_TRUE(fromFile.ExtractAllTo("out", false));
    std::vector<uint8_t> out;
    ASSERT_TRUE(plat::ReadWholeFile("out/sub/both.spr", out));
    EXPECT_EQ(Text(out), members[3].data);
}

TEST(ArkTools, Zip64MembersStillCheckCrcAndSize) {
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::string bytes = BuildZip(Zip64Members(), static_cast<uint32_t>(i));
        ArkArchive ark;
        ASSERT_TRUE(ark.OpenBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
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
    bytes[extra + 4] += 1;
    ArkArchive ark;
    ASSERT_TRUE(ark.OpenBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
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
    const std::string name = folders + std::string(22, 'n') + ".spr";
    const std::string twin = folders + std::string(21, 'n') + "x.spr";
    ASSERT_EQ(name.size(), 276u);
    ASSERT_EQ(name.compare(0, 260, twin, 0, 260), 0);
    ASSERT_TRUE(WriteArk("long.ark", {{twin, {'t'}, false}, {name, {'n', 'a', 'm', 'e'}, true}}));

    ArkArchive ark("long.ark");
    ASSERT_TRUE(ark.Locate(name.c_str(), false));
    ArkEntryInfo info;
    ASSERT_TRUE(ark.GetCurrentEntryInfo(info));
    EXPECT_EQ(info.name.size(), 276u);
    std::vector<uint8_t> out;
    ASSERT_TRUE(ark.ReadCurrent(out));
    EXPECT_EQ(Text(out), "name");
    const std::string base = std::string(22, 'n') + ".SPR";
    ASSERT_TRUE(ark.Locate(base.c_str(), true));
    ASSERT_TRUE(ark.ReadCurrent(out));
    EXPECT_EQ(Text(out), "name");

    ASSERT_TRUE(ark.ExtractAllTo("out", false));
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
    EXPECT_TRUE(ark.ReadCurrent(out));
    EXPECT_FALSE(ark.ExtractCurrent("out", false));
    EXPECT_FALSE(ark.ExtractAllTo("out", false));
    EXPECT_FALSE(plat::FileExists("out/" + name.substr(0, 255)));
}

// Run on purpose with the other seed writers (filter '*WriteSeedCorpora*').
TEST(ArkToolsCorpus, DISABLED_WriteSeedCorpora) {
    WriteSeed("ark_fuzz", "zip64_infozip", BuildZip(Zip64Members()));
    WriteSeed("ark_fuzz", "bare_folder_long_name",
              BuildZip({{"maps/", ""}, {Repeat("long/", 56) + "x.spr", "x"}}));
}

}  // namespace
