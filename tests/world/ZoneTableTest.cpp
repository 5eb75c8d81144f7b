/*
 * Checks how the text of the zone table becomes records: ParseText reads blocks of key lines, and
 * Get finds the stored record by its index. Load reaches the same parser through an enciphered
 * file, ParseFile through a plain one. Most tests build their text with Block, parse it into a new
 * ZoneTable and compare fields or whole records. The last test runs the other way round, from
 * records through the writer and back. The fixture renews the shared text table around each test,
 * because the wording of the error box depends on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/MessageBoxRecorder.h"
#include "media/DataFile.h"
#include "media/TableText.h"
#include "media/TextTable.h"
#include "platform/MessageBox.h"
#include "platform/TextCodec.h"
#include "platform/WinTypes.h"
#include "support/TempDir.h"
#include "world/ZoneTable.h"
#include "writers/DataFileWriter.h"
#include "writers/game/ZoneTableWriter.h"

namespace {

// Each line of the body must end with a line feed, or the closing brace would join the last line
// and no longer stand on its own.
std::string Block(const std::string& body) { return "*ZONE_INFO\n{\n" + body + "}\n"; }

class ZoneTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // a fresh text table without a file, so the boxes show the Korean defaults
        TextTable::DestroyAndFree();
        // Has to exist before the table is created, so that a box raised over the absent text file
        // is recorded.
        MessageBoxRecorder quiet;
        TextTable::GetInstance();
    }
    // The text table is shared by the whole process, so it is dropped here to keep one test's
    // instance from reaching the next.
    void TearDown() override { TextTable::DestroyAndFree(); }

    TempGameDir dir_;
};

TEST_F(ZoneTableTest, EveryKeyStoresItsFieldWithItsWidth) {
    // Pairs an input line with the change it should make to a default ZoneBase. Since the whole
    // base is compared, a line that writes into a neighbouring field fails as well.
    struct Case {
        std::string line;
        std::function<void(ZoneBase&)> expect;
    };
    // Numbers are cut to the width of their field: 300 in a byte leaves 44, 70000 in 16 bits
    // leaves 4464, 40000 becomes -25536 in a signed one, and 200 becomes -56 in a signed byte. The
    // flags are not cut but tested against zero, so 256 gives 1 where its low byte would give 0,
    // and -3 gives 1 too. LEVEL_LIMIT stores 66 whatever number follows. Lines that are no key
    // must leave the defaults alone.
    const std::vector<Case> cases = {
        {"*LEVEL 300", [](ZoneBase& b) { b.LEVEL = 44; }},
        {"*LEVEL_LIMIT 30", [](ZoneBase& b) { b.LEVEL_LIMIT = 66; }},
        {"*LEVEL_LIMIT 0", [](ZoneBase& b) { b.LEVEL_LIMIT = 66; }},
        {"*NAVIGATION 123456", [](ZoneBase& b) { b.NAVIGATION = 123456; }},
        {"*MISSIONZONE -3", [](ZoneBase& b) { b.MISSIONZONE = 1; }},
        {"*ENABLE_NOGAME 2", [](ZoneBase& b) { b.ENABLE_NOGAME = 1; }},
        {"*ENABLE_CLOUD 1", [](ZoneBase& b) { b.ENABLE_CLOUD = 1; }},
        {"*ENABLE_CASTLEMSG 1", [](ZoneBase& b) { b.ENABLE_CASTLEMSG = 1; }},
        {"*ENABLE_MOBILE 1", [](ZoneBase& b) { b.ENABLE_MOBILE = 1; }},
        {"*ENABLE_MINIMAPZOOM 1", [](ZoneBase& b) { b.ENABLE_MINIMAPZOOM = 1; }},
        {"*ENABLE_FISHING 1", [](ZoneBase& b) { b.ENABLE_FISHING = 1; }},
        {"*ENABLE_SNOW 5", [](ZoneBase& b) { b.ENABLE_SNOW = 1; }},
        {"*ENABLE_SNOW 0", [](ZoneBase&) {}},
        {"*ENABLE_CHATBG 1", [](ZoneBase& b) { b.ENABLE_CHATBG = 1; }},
        {"*ENABLE_MAPVIEW 256", [](ZoneBase& b) { b.ENABLE_MAPVIEW = 1; }},
        {"*ENABLE_PARTY 1", [](ZoneBase& b) { b.ENABLE_PARTY = 1; }},
        {"*ENABLE_MISSION_START 1", [](ZoneBase& b) { b.ENABLE_MISSION_START = 1; }},
        {"*ENABLE_LOGOUT_POINT 1", [](ZoneBase& b) { b.ENABLE_LOGOUT_POINT = 1; }},
        {"*MISSION_TYPE 257", [](ZoneBase& b) { b.MISSION_TYPE = 1; }},
        {"*MISSION_TYPE -1", [](ZoneBase& b) { b.MISSION_TYPE = 255; }},
        {"*EXIT_ZONE 70000", [](ZoneBase& b) { b.EXIT_ZONE = 4464; }},
        {"*EXIT_START_POINT 3", [](ZoneBase& b) { b.EXIT_START_POINT = 3; }},
        {"*DUNGEON_ZONE 40000", [](ZoneBase& b) { b.DUNGEON_ZONE = -25536; }},
        {"*FIELD_MOP_ZONE 5", [](ZoneBase& b) { b.FIELD_MOP_ZONE = 5; }},
        {"*GROUP_MISSION 37", [](ZoneBase& b) { b.GROUP_MISSION = 37; }},
        {"*LOGOUT_X 1200", [](ZoneBase& b) { b.LOGOUT_X = 1200; }},
        {"*LOGOUT_Y -8", [](ZoneBase& b) { b.LOGOUT_Y = -8; }},
        {"*PARTY_MANAGER_ZONE 9", [](ZoneBase& b) { b.PARTY_MANAGER_ZONE = 9; }},
        {"*PACK_INDEX 70000", [](ZoneBase& b) { b.PACK_INDEX = 4464; }},
        {"*NAVI_X 200", [](ZoneBase& b) { b.NAVI_X = -56; }},
        {"*NAVI_Y 4", [](ZoneBase& b) { b.NAVI_Y = 4; }},
        {"*BOSSLIVE_X 2", [](ZoneBase& b) { b.BOSSLIVE_X = 2; }},
        {"*BOSSLIVE_Y 3", [](ZoneBase& b) { b.BOSSLIVE_Y = 3; }},
        {"*NAVI_WORLD 6", [](ZoneBase& b) { b.NAVI_WORLD = 6; }},
        {"*NAVI_LOCAL 255", [](ZoneBase& b) { b.NAVI_LOCAL = -1; }},
        {"*navi_local 7", [](ZoneBase& b) { b.NAVI_LOCAL = 7; }},  // keys ignore case
        {"*NAVI_LOCALX 7", [](ZoneBase&) {}},                       // not a key
        {"NAVI_LOCAL 7", [](ZoneBase&) {}},
    };
    for (const Case& c : cases) {
        ZoneTable table;
        // the value line comes before the index so a stale current integer cannot hide
        table.ParseText(Block(c.line + "\n*INDEX 3\n"));
        const ZoneRecord* r = table.Get(3);
        ASSERT_NE(r, nullptr) << c.line;
        // Only the index and the one field under test may differ from a fresh base.
        ZoneBase want;
        want.INDEX = 3;
        c.expect(want);
        EXPECT_EQ(*r->GetBase(), want) << c.line;
    }
}

TEST_F(ZoneTableTest, NamesAreTheSecondQuotedPieceOfTheLine) {
    ZoneTable table;
    // The line is split at the quotes, so the text before the first quote is piece one and the
    // name is piece two. What follows the closing quote, such as tail, is ignored.
    table.ParseText(Block("*INDEX 4\n*PROJECT \"Zone4.sm\"\n*zonename\t\"Big Hall\" tail\n"
                          "*BACKGROUNDNAME Back.spr\n*ZONE_DATFILE \"\"\n"));
    const ZoneRecord* r = table.Get(4);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->PROJECT, "Zone4.sm");
    EXPECT_EQ(r->ZONENAME, "Big Hall");
    EXPECT_EQ(r->BACKGROUNDNAME, "");     // no quotes
    EXPECT_EQ(r->ZONE_DATFILE, "\n");     // empty quotes leave the line end as the second piece
    // Name lines must leave the numeric fields alone, so the base equals a default one with its
    // index set.
    EXPECT_EQ(*r->GetBase(), [] { ZoneBase b; b.INDEX = 4; return b; }());

    // Empty pieces between neighbouring quotes do not count. Three quotes before x leave x as the
    // only piece, so there is no second and the result is empty. In the last case the pieces are
    // first, a blank and second, so the blank is returned.
    struct Case { const char* line; const char* value; } cases[] = {
        {"*PROJECT \"a.sm\"\n", "a.sm"}, {"*PROJECT \"a.sm", "a.sm"}, {"*PROJECT a.sm\n", ""},
        {"\"\"\"x\"", ""}, {"*P \"a\"\"b\"", "a"}, {"\"first\" \"second\"", " "},
    };
    for (const Case& c : cases) EXPECT_EQ(ZoneTable::ExtractQuotedValue(c.line), c.value) << c.line;
}

TEST_F(ZoneTableTest, ALineWithoutANumberStoresTheBlocksCurrentInteger) {
    ZoneTable table;
    // The current integer goes from 1 to 22 at EXIT_ZONE and to 30 at LEVEL_LIMIT, and a line
    // without a number takes what it finds: LEVEL gets 22, NAVI_X gets 30. In x9 the number does
    // not come first, so that line counts as having none and gets 30 too.
    table.ParseText(Block("*INDEX 1\n*EXIT_ZONE 22\n*LEVEL\n*LEVEL_LIMIT 30\n*NAVI_X\n*PROJECT \"p.sm\"\n"
                          "*GROUP_MISSION x9\n") +
                    Block("*INDEX 2\n*GROUP_MISSION\n"));
    const ZoneBase* one = table.Get(1)->GetBase();
    EXPECT_EQ(one->LEVEL, 22);
    EXPECT_EQ(one->LEVEL_LIMIT, 66);
    EXPECT_EQ(one->NAVI_X, 30);           // the limit's number was read all the same
    EXPECT_EQ(one->GROUP_MISSION, 30);    // text lines leave the integer alone
    EXPECT_EQ(table.Get(2)->GetBase()->GROUP_MISSION, 2);  // each block starts over from its own lines
}

TEST_F(ZoneTableTest, CrLfLinesReadAsLfLines) {
    ZoneTable table;
    // Also mixes in tabs as separators, a key word in small letters, a block with no opening brace
    // and a last line that ends in a bare carriage return.
    table.ParseText("junk outside\r\n*zone_info\r\n{\r\n\t*INDEX\t7\r\n\t*PROJECT\t\"Seven.sm\"\r\n"
                    "\t*ENABLE_SNOW\t1\r\n}\r\n*INDEX 8\r\n*ZONE_INFO\r\n*INDEX 9\r\n}\r");
    // Zones 7 and 9; index 8 stands between the blocks and is dropped.
    ASSERT_EQ(table.GetRecords().size(), 2u);
    const ZoneRecord* r = table.Get(7);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->PROJECT, "Seven.sm");
    EXPECT_EQ(r->GetBase()->ENABLE_SNOW, 1);
    EXPECT_EQ(table.Get(8), nullptr);  // outside any block
    EXPECT_NE(table.Get(9), nullptr);
}

TEST_F(ZoneTableTest, ABlockWithoutItsClosingBraceIsStillStored) {
    ZoneTable table;
    // without "}" the next block's lines fall into the open one, whose index they rewrite
    table.ParseText("*ZONE_INFO\n*INDEX 1\n*LEVEL 5\n*ZONE_INFO\n*INDEX 2\n*NAVI_Y 3");
    // The second block heading starts nothing new. Its index line turns 1 into 2, so LEVEL from
    // the first part and NAVI_Y from the second end up in one record, and the end of the text
    // stores it without a final line feed.
    ASSERT_EQ(table.GetRecords().size(), 1u);
    const ZoneRecord* r = table.Get(2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetBase()->LEVEL, 5);
    EXPECT_EQ(r->GetBase()->NAVI_Y, 3);
}

TEST_F(ZoneTableTest, ADuplicateIndexShowsOneBoxAndTheFirstBlockWins) {
    // The file is written under its literal path but loaded through kZoneTableFile, so the test
    // also fails if the two stop naming the same file.
    ASSERT_TRUE(WriteEncipheredAnsiFile("Data/ZoneInfo.dat",
                                        Block("*INDEX 12\n*PROJECT \"first.sm\"\n") +
                                            Block("*INDEX 12\n*PROJECT \"second.sm\"\n") +
                                            Block("*INDEX 13\n")));
    ZoneTable table;
    MessageBoxRecorder boxes;
    // A duplicate does not make the load fail, and reading goes on: zone 13 after it is still
    // stored.
    EXPECT_EQ(table.Load(kZoneTableFile), 0);
    ASSERT_EQ(boxes.calls.size(), 1u);
    // The box receives CP949 bytes, so the expected UTF-8 text is converted before comparing. The
    // repeated index is appended to the message.
    EXPECT_EQ(boxes.calls[0].text, plat::Utf8ToCp949("존 디파인 인덱스 중복임 12"));
    EXPECT_EQ(boxes.calls[0].caption, plat::Utf8ToCp949("에러"));
    EXPECT_EQ(boxes.calls[0].buttons, MB_OK);
    ASSERT_NE(table.Get(12), nullptr);
    EXPECT_EQ(table.Get(12)->PROJECT, "first.sm");
    EXPECT_NE(table.Get(13), nullptr);
}

TEST_F(ZoneTableTest, LoadRefusesFilesThatAreNotEncipheredGameData) {
    dir_.Write("Data/Plain.dat", Block("*INDEX 1\n"));
    // This file is enciphered like the good one and differs only in the stamp passed to the
    // writer, so the stamp alone must be enough to refuse it.
    ASSERT_TRUE(WriteEncipheredAnsiFile("Data/Stamp.dat", Block("*INDEX 1\n"), 20090104));
    ASSERT_TRUE(WriteEncipheredAnsiFile("Data/Good.dat", Block("*INDEX 1\n")));
    for (const char* bad : {"Data/Missing.dat", "Data/Plain.dat", "Data/Stamp.dat"}) {
        ZoneTable table;
        EXPECT_EQ(table.Load(bad), -1) << bad;
        // A refused file must leave the table empty, with no records from a partial read.
        EXPECT_TRUE(table.GetRecords().empty()) << bad;
    }
    ZoneTable table;
    // The path is written with backslashes and in small letters, yet must find Data/Good.dat.
    EXPECT_EQ(table.Load(".\\data\\good.dat"), 0);
    EXPECT_NE(table.Get(1), nullptr);

    ZoneTable plain;
    EXPECT_EQ(plain.ParseFile("Data/Missing.dat"), -1);
    // ParseFile reads the text as it stands and asks for no cipher or stamp, so the file that Load
    // refused is accepted here. Only a missing file gives -1.
    EXPECT_EQ(plain.ParseFile("Data/Plain.dat"), 0);
    EXPECT_NE(plain.Get(1), nullptr);
}

TEST_F(ZoneTableTest, MissionGroupAndStageFollowGroupMission) {
    // The group is the tens and the stage the remainder, so 37 gives 3 and 7. Groups run from 0 to
    // 5; below 0 and from 60 up the group is -1, while the stage is still the remainder, as 32767
    // gives 7. Division cuts towards zero, so -15 leaves -5.
    struct Case { int groupMission, group, stage; } cases[] = {
        {37, 3, 7}, {60, -1, 0}, {0, 0, 0}, {9, 0, 9}, {10, 1, 0}, {59, 5, 9},
        {-1, -1, -1}, {-15, -1, -5}, {32767, -1, 7},
    };
    std::string text;
    int zone = 100;
    for (const Case& c : cases)
        text += Block("*INDEX " + std::to_string(zone++) + "\n*GROUP_MISSION " + std::to_string(c.groupMission) + "\n");
    ZoneTable table;
    table.ParseText(text);
    // Counts from 100 again, because the cases got their zone numbers in list order and both loops
    // must walk them alike.
    zone = 100;
    for (const Case& c : cases) {
        EXPECT_EQ(table.GetMissionGroup(zone), c.group) << c.groupMission;
        EXPECT_EQ(table.GetMissionStage(zone), c.stage) << c.groupMission;
        ++zone;
    }
    EXPECT_EQ(table.Get(5), nullptr);
    EXPECT_EQ(table.GetMissionGroup(5), -1);
    // An unknown zone gives stage -1, which a known zone with GROUP_MISSION -1 gives as well, so
    // this value alone does not prove that the zone is absent.
    EXPECT_EQ(table.GetMissionStage(5), -1);
}

TEST_F(ZoneTableTest, NamesLeavingTheGameFolderDropTheRecord) {
    MessageBoxRecorder boxes;
    for (const char* key : {"*PROJECT", "*BACKGROUNDNAME", "*ZONE_DATFILE"}) {
        // Covers steps to the parent folder with either slash and in mid-path, paths from the
        // root, and drive letters with or without a slash after them.
        for (const char* name : {"..\\Data\\x.sm", "../x.sm", "SmData/../../x.sm", "/etc/passwd", "\\x.sm", "C:\\x.sm",
                                 "c:x.sm"}) {
            ZoneTable table;
            std::string line = std::string(key) + " \"" + name + "\"\n";
            // the refused block is as good as absent: the next one of that index is kept
            table.ParseText(Block("*INDEX 20\n" + line) + Block("*INDEX 20\n*LEVEL 9\n") + Block("*LEVEL 4\n"));
            ASSERT_EQ(table.GetRecords().size(), 1u) << line;  // the index-less block goes too
            ASSERT_NE(table.Get(20), nullptr) << line;
            EXPECT_EQ(table.Get(20)->GetBase()->LEVEL, 9) << line;
        }
    }
    // A refused block must not claim its index either, or the second block with index 20 would
    // have raised the duplicate box.
    EXPECT_TRUE(boxes.calls.empty());

    ZoneTable table;
    // A subfolder is allowed, and two dots inside a name are harmless: only a path part that is
    // exactly two dots leads out.
    table.ParseText(Block("*INDEX 21\n*PROJECT \"SmData\\Zone21.sm\"\n*ZONE_DATFILE \"a..b.dat\"\n"));
    ASSERT_NE(table.Get(21), nullptr);
    EXPECT_EQ(table.Get(21)->PROJECT, "SmData\\Zone21.sm");
}

TEST_F(ZoneTableTest, WrittenRecordsReadBackEqual) {
    std::vector<ZoneRecord> records(2);
    records[0].GetBase()->INDEX = 682;
    records[0].PROJECT = "Far.sm";
    records[0].ZONENAME = plat::Utf8ToCp949("먼 곳");
    records[0].BACKGROUNDNAME = "FarBack.spr";
    records[0].ZONE_DATFILE = "Far.dat";
    // Points into the vector, so no record may be added while it is in use.
    ZoneBase& b = *records[0].GetBase();
    b.LEVEL = 200; b.NAVIGATION = -7; b.MISSIONZONE = b.ENABLE_NOGAME = b.ENABLE_CLOUD = b.ENABLE_CASTLEMSG = 1;
    b.ENABLE_MOBILE = b.ENABLE_MINIMAPZOOM = b.ENABLE_FISHING = b.ENABLE_SNOW = b.ENABLE_CHATBG = 1;
    b.ENABLE_MAPVIEW = b.ENABLE_PARTY = b.ENABLE_MISSION_START = b.ENABLE_LOGOUT_POINT = 1;
    // Takes the ends of the signed ranges, -32768 and 32767 for 16 bits and -128 and 127 for 8, to
    // show that the text carries them without loss.
    b.MISSION_TYPE = 3; b.EXIT_ZONE = -32768; b.EXIT_START_POINT = 14; b.DUNGEON_ZONE = 2; b.FIELD_MOP_ZONE = 0;
    b.GROUP_MISSION = 52; b.LOGOUT_X = 32767; b.LOGOUT_Y = 5; b.PARTY_MANAGER_ZONE = 6; b.NAVI_X = -128;
    b.NAVI_Y = 127; b.BOSSLIVE_X = 1; b.BOSSLIVE_Y = 2; b.PACK_INDEX = 9; b.NAVI_WORLD = 4; b.NAVI_LOCAL = 36;
    records[1].GetBase()->INDEX = -5;  // every field at its default, names empty

    std::string text;
    ASSERT_TRUE(MakeZoneTableText(records, text));
    ZoneTable table;
    table.ParseText(text);
    ASSERT_EQ(table.GetRecords().size(), 2u);
    EXPECT_EQ(*table.Get(682), records[0]);
    EXPECT_EQ(*table.Get(-5), records[1]);

    // records the reader could not give back are refused whole
    auto refused = [](auto change) {
        ZoneRecord r;
        change(r);
        // The text put in beforehand must come back unchanged, so a refusal may not leave half a
        // block behind.
        std::string out = "kept";
        return !AppendZoneBlock(r, out) && out == "kept";
    };
    // An inner quote would end the name early when read back, and the line break in the next case
    // would split it over two lines.
    EXPECT_TRUE(refused([](ZoneRecord& r) { r.ZONENAME = "say \"hi\""; }));
    EXPECT_TRUE(refused([](ZoneRecord& r) { r.PROJECT = "two\nlines.sm"; }));
    EXPECT_TRUE(refused([](ZoneRecord& r) { r.ZONENAME = std::string(250, 'n'); }));
    EXPECT_TRUE(refused([](ZoneRecord& r) { r.BACKGROUNDNAME = "..\\Back.spr"; }));
    // The reader stores 66 for any limit, so a record with 30 could not come back equal.
    EXPECT_TRUE(refused([](ZoneRecord& r) { r.GetBase()->LEVEL_LIMIT = 30; }));
}

}  // namespace
