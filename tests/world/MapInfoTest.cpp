// The map information: its file, the gates and their rules, the two ways of
// changing zone, and which zones are open.
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "WorldFixture.h"
#include "core/InputLatches.h"
#include "media/NamedFile.h"
#include "media/Tea.h"
#include "support/SendRecorder.h"
#include "world/MapFiles.h"
#include "world/MapInfo.h"
#include "world/Mission.h"
#include "world/UserList.h"
#include "world/WorldMap.h"
#include "world/WorldSeams.h"
#include "writers/ArkWriter.h"
#include "writers/MapWriters.h"
#include "support/SeamOverride.h"
#include "writers/NameHeaderWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Every test here starts with a field map of 60 by 30, so the cells that gates and probes use lie
// inside the usable map. WriteInfos puts map-information files into the archive and Load reads
// them back through the global g_MapInfo, the same object that the gate code uses.
class MapInfoTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        g_FieldMap.SetSize(60, 30);
    }
    void TearDown() override {
        // The key table is global and outlives the fixture. Derived tests hold Up, and a key left
        // down would let a later test enter a gate it only stands on.
        g_KeyHeld[VK_UP] = 0;
        WorldTest::TearDown();
    }

    // Writes the map-information files into "Data/TubData.ark".
    void WriteInfos(const std::vector<std::pair<std::string, MapInfoImage>>& infos) {
        // The member name goes into the file's own header as well as into the archive, because the
        // reader checks the two against each other. A failed ASSERT leaves only this helper, so
        // the calling test goes on and fails at its next expectation.
        std::vector<ArkMember> members;
        for (const auto& [name, image] : infos) {
            Bytes bytes;
            ASSERT_TRUE(BuildMapInfoFile(name, image, bytes)) << name;
            members.push_back({name, bytes});
        }
        ASSERT_TRUE(WriteArk("Data/TubData.ark", members));
    }
    static MapInfoImage InfoOf(int zone) {
        MapInfoImage info;
        info.zone = zone;
        return info;
    }
    // The first argument is the path of a loose file, the second the member name looked up in the
    // archive. The tests write only the archive, so what is read comes from there.
    void Load(const char* member) {
        const std::string path = std::string(".\\data\\") + member;
        g_MapInfo->Load(path.c_str(), member, kMapInfoFolder, kMapInfoArchive);
    }
};

// Stores v with its low byte first: 3010 (0x0BC2) becomes C2 0B 00 00. The cast to unsigned comes
// before the shift so that -1 gives four FF bytes on any compiler. The caller must leave four
// bytes at the offset; there is no bounds check.
void Put32(Bytes& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// The bytes are laid out without the writer's help, then compared with what the writer makes and
// fed to the reader. A mistake shared by writer and reader would pass a plain round trip but not
// this.
TEST_F(MapInfoTest, GoldenFileReadsBackFieldByField) {
    // laid out by hand from the byte layout
    Bytes golden(kMapInfoFileSize, 0);
    {
        // The name fills 12 bytes and the rest of the block stays zero. All 256 bytes are
        // encrypted, padding included, so the padding must be zero for the comparison with the
        // writer's output to hold.
        uint8_t plain[256] = {};
        std::memcpy(plain, "SevenInfo.sm", 12);
        TeaEncrypt32(plain, golden.data(), 256, NameHeaderKey());
    }
    // The reader insists on this value: with 3011 at the same offset, ReadZoneIdFromBytes answers
    // -1 and ends the game. The zone follows at 268 and the music track at 276; the words between
    // stay zero.
    Put32(golden, 256, 3010);
    Put32(golden, 268, 7);
    Put32(golden, 276, 5);
    WriteNameHeader(&golden[280], "Seven.sm");
    WriteNameHeader(&golden[344], "");
    // A gate record takes 84 bytes: the target name in the first 64, then start x at +64, start y
    // at +68, code at +76 and start point at +80. Gate 2 therefore begins at 408 + 168 = 576, and
    // the 15 records end at 408 + 1260 = 1668, where the objects begin. Unused gates carry code
    // -1, since a negative code ends the gate list.
    for (int k = 0; k < 15; ++k) {
        const size_t at = 408 + 84 * k;
        WriteNameHeader(&golden[at], k == 2 ? "Eight.sm" : "");
        Put32(golden, at + 64, 10 * k);
        Put32(golden, at + 68, 20 * k);
        Put32(golden, at + 76, k == 2 ? 55 : -1);
        Put32(golden, at + 80, k == 2 ? 3 : 0);
    }
    // Object records are 232 bytes long, so object 4 begins at 1668 + 928 = 2596. Its label starts
    // at +16 as plain text, without the header that gate names have.
    const size_t object = 1668 + 232 * 4;
    Put32(golden, object, 1);
    Put32(golden, object + 4, 9);
    Put32(golden, object + 8, 300);
    Put32(golden, object + 12, 400);
    std::memcpy(&golden[object + 16], "Sign", 4);

    // Only what differs from the defaults is set. The byte comparison below thus also proves that
    // an untouched gate is written with code -1 and start point 0.
    MapInfoImage image = InfoOf(7);
    image.musicTrack = 5;
    image.gridName = "Seven.sm";
    for (int k = 0; k < 15; ++k) {
        image.gates[k].startX = 10 * k;
        image.gates[k].startY = 20 * k;
    }
    image.gates[2].target = "Eight.sm";
    image.gates[2].code = 55;
    image.gates[2].targetStartPoint = 3;
    image.objects[4] = {1, 9, 300, 400, "Sign", ""};
    Bytes written;
    ASSERT_TRUE(BuildMapInfoFile("SevenInfo.sm", image, written));
    EXPECT_EQ(written, golden);

    MapInfo info;
    // The name is asked for in another letter case than the header holds, so the comparison must
    // ignore case. Gate 14, the last one, checks that the record stride holds to the end: 14 * 10
    // = 140 and 14 * 20 = 280.
    ASSERT_TRUE(info.ReadFile("sevenINFO.sm", golden, false));
    EXPECT_EQ(info.zone, 7);
    EXPECT_EQ(info.musicTrack, 5);
    EXPECT_STREQ(info.mapFileName, "Seven.sm");
    EXPECT_STREQ(info.gateTargets[2], "Eight.sm");
    EXPECT_STREQ(info.gateTargets[3], "");
    EXPECT_EQ(info.gateCodes[2], 55);
    EXPECT_EQ(info.gateStartPoints[2], 3);
    EXPECT_EQ(info.startX[14], 140);
    EXPECT_EQ(info.startY[14], 280);
    EXPECT_EQ(info.objects[4].present, 1);
    EXPECT_EQ(info.objects[4].labelFrame, 9);
    EXPECT_EQ(info.objects[4].y, 400);
    EXPECT_STREQ(info.objects[4].label, "Sign");
    EXPECT_EQ(MapInfo::ReadZoneIdFromBytes("SevenInfo.sm", golden), 7);
}

TEST_F(MapInfoTest, LoadBringsTheZonesGridAndStartsTheNewPlaceClean) {
    // PACK_INDEX picks the archive that holds the zone's grid: 3 leads to SmData3.ark below. The
    // member inside it is the gridName of the map information, so the record, the information file
    // and the archive must agree.
    AddZone(7, [](ZoneRecord&, ZoneBase& b) { b.PACK_INDEX = 3; });
    MapInfoImage image = InfoOf(7);
    image.gridName = "Seven.sm";
    image.gates[0].startX = 500;
    image.gates[0].startY = 639;
    WriteInfos({{"SevenInfo.sm", image}});
    MapGridImage grid;
    grid.maxX = 44;
    grid.maxY = 26;
    grid.Fill();
    // Layer 3 of the grid file holds the attributes; this cell comes back through AttributeAt(10,
    // 10).
    grid.Cell(3, 10, 10) = 34;
    Bytes zone;
    ASSERT_TRUE(BuildZoneGridFile("Seven.sm", {}, grid, zone));
    ASSERT_TRUE(WriteArk("Data/SmData/SmData3.ark", {{"Seven.sm", zone}}));

    // The camera lock, the radar range and the screen shake are left over from a place before, so
    // that each reset made by Load can be seen.
    g_FieldMap.SetCameraLock(1, 900, 900);
    g_pWorldMap->radarRange = 4600;
    g_pGame->StartScreenShake(1000, 5, 2);
    Load("SevenInfo.sm");
    EXPECT_TRUE(boxes_.calls.empty());
    EXPECT_FALSE(g_bGameExit);
    EXPECT_EQ(g_MapInfo->zone, 7);
    EXPECT_EQ(g_FieldMap.max_x, 44);
    EXPECT_EQ(g_FieldMap.AttributeAt(10, 10), 34);
    EXPECT_EQ(g_FieldMap.camera_locked, 0);
    EXPECT_EQ(g_pWorldMap->radarRange, 1600);
    EXPECT_EQ(g_pGame->shakeOn, 0);

    // the start points that a file holds replace the old; LoadInfo keeps the grid
    g_MapInfo->PlaceUserAtStart(0);
    EXPECT_EQ(Local().x, 500);
    // Start points run from 0 to 14. The player is moved to 1 first, so an index outside that
    // range shows itself by leaving x alone instead of placing the player at 500 again.
    Local().x = 1;
    g_MapInfo->PlaceUserAtStart(15);
    g_MapInfo->PlaceUserAtStart(-1);
    EXPECT_EQ(Local().x, 1);
    g_FieldMap.SetAttributeAt(10, 10, 2);
    g_MapInfo->LoadInfo(".\\data\\SevenInfo.sm", "SevenInfo.sm", kMapInfoFolder, kMapInfoArchive);
    EXPECT_EQ(g_FieldMap.AttributeAt(10, 10), 2);
}

TEST_F(MapInfoTest, NamesFromTheFileAreBoundedAndNamesThatLeaveTheirFolderRefused) {
    MapInfoImage image = InfoOf(7);
    image.gridName = "Seven.sm";
    image.gates[0].target = "Fine.sm";
    image.objects[0] = {1, 0, 10, 10, "label", "ok.ani"};
    Bytes bytes;
    ASSERT_TRUE(BuildMapInfoFile("I.sm", image, bytes));
    const char* bad[] = {"..", "a\\b.sm", "C:x.sm", "/abs.sm"};
    // Each bad name leaves the folder in its own way: the parent, a subfolder, a drive prefix and
    // an absolute path. The codes 61 to 64 are valid, so only the name can be the reason for an
    // empty target.
    for (int k = 1; k <= 4; ++k) {
        WriteNameHeader(&bytes[408 + 84 * k], bad[k - 1]);
        Put32(bytes, 408 + 84 * k + 76, 60 + k);
    }
    WriteNameHeader(&bytes[280], "..\\up.sm");
    // Fifty bytes without a zero fill the whole label. The reader keeps 49 and gives the last
    // place to the terminator, so later string calls stop inside the array.
    std::memset(&bytes[1668 + 16], 'L', 50);               // a label with no terminator
    std::memcpy(&bytes[1668 + 232 + 124], "x/y.ani", 7);   // object 1's animation
    // The sheet name lies behind the objects: 8628 is 1668 plus 30 records of 232 bytes.
    std::memcpy(&bytes[8628], "..\\s.spr", 8);
    MapInfo info;
    ASSERT_TRUE(info.ReadFile("I.sm", bytes, false));
    EXPECT_STREQ(info.gateTargets[0], "Fine.sm");
    for (int k = 1; k <= 4; ++k) EXPECT_STREQ(info.gateTargets[k], "") << k;
    EXPECT_STREQ(info.mapFileName, "");
    EXPECT_EQ(std::string(info.objects[0].label), std::string(49, 'L'));
    EXPECT_STREQ(info.objects[0].aniName, "ok.ani");
    EXPECT_STREQ(info.objects[1].aniName, "");
    EXPECT_STREQ(info.objectSheetName, "");
    // Seven names are refused: four gate targets, the grid, one animation and the sheet. The bound
    // is a minimum, so the cut label may be logged too. None of them opens a box or fails the
    // read.
    EXPECT_GE(RecentMapProblems().size(), 7u);
    EXPECT_TRUE(boxes_.calls.empty());

    // a file cut short keeps nothing of the place before
    info.gateCodes[9] = 70;
    ASSERT_TRUE(BuildMapInfoFile("I.sm", image, bytes));
    // The cut leaves three whole gate records and ten bytes of the fourth. Gate 9 lies past the
    // end, so its code must read 0, not the 70 planted before. This proves that ReadFile clears
    // old values first.
    bytes.resize(408 + 84 * 3 + 10);
    ASSERT_TRUE(info.ReadFile("I.sm", bytes, false));
    EXPECT_STREQ(info.gateTargets[0], "Fine.sm");
    EXPECT_EQ(info.gateCodes[9], 0);
    EXPECT_EQ(info.objects[0].present, 0);
}

// The file may place an object at either end of 32 bits: it is drawn off the
// screen, with nothing overflowing on the way.
TEST_F(MapInfoTest, ObjectsAtTheEndsOfTheRangeDrawOffTheScreen) {
    // There is nothing to compare: the test fails by a crash, or by a sanitizer report when a
    // camera offset is subtracted from INT32_MIN or a size added to INT32_MAX. The objects cover
    // both signs, with and without an animation name.
    MapInfo info;
    info.objects[0] = {1, 0, INT32_MAX, INT32_MAX, "far", "far.ani"};
    info.objects[1] = {1, 0, INT32_MIN, INT32_MIN, "near", ""};
    info.objects[2] = {1, 0, INT32_MIN, INT32_MAX, "both", "both.ani"};
    info.DrawObjects();
}

TEST_F(MapInfoTest, MissingForeignOrWrongFilesEndAsTheReadersSay) {
    WriteInfos({{"Known.sm", InfoOf(12)}});
    // missing: zone 0, and said in the log
    EXPECT_EQ(MapInfo::ReadZoneId(".\\data\\Gone.sm", "Gone.sm", kMapInfoFolder, kMapInfoArchive), 0);
    EXPECT_NE(RecentMapProblems().back().find("Gone.sm"), std::string::npos);
    EXPECT_FALSE(g_bGameExit);
    EXPECT_EQ(MapInfo::ReadZoneId(".\\data\\Known.sm", "Known.sm", kMapInfoFolder, kMapInfoArchive), 12);

    Bytes bytes;
    ASSERT_TRUE(BuildMapInfoFile("Known.sm", InfoOf(12), bytes));
    // A wrong number under the right name ends the game without a box and answers -1, which sets
    // it apart from the 0 of a missing file.
    Put32(bytes, 256, 3011);
    EXPECT_EQ(MapInfo::ReadZoneIdFromBytes("Known.sm", bytes), -1);
    EXPECT_TRUE(g_bGameExit);
    EXPECT_TRUE(boxes_.calls.empty());
    SetQuitFlag(false);

    // The bytes still hold 3011, yet the answer is 0 with a box. The name is therefore checked
    // before the number at 256. The quit flag is cleared between the calls so that each one has to
    // set it anew.
    EXPECT_EQ(MapInfo::ReadZoneIdFromBytes("Other.sm", bytes), 0);
    EXPECT_TRUE(g_bGameExit);
    EXPECT_TRUE(BoxShown("맵정보 파일이 아닙니다"));
    SetQuitFlag(false);

    // a zone without a record ends the game before the grid is touched
    g_FieldMap.SetAttributeAt(3, 3, 21);
    Load("Known.sm");
    EXPECT_TRUE(g_bGameExit);
    EXPECT_EQ(g_FieldMap.AttributeAt(3, 3), 21);
    SetQuitFlag(false);
    // a missing file still resets the view
    g_FieldMap.SetCameraLock(1, 9, 9);
    Load("Gone.sm");
    EXPECT_EQ(g_FieldMap.camera_locked, 0);
    EXPECT_FALSE(g_bGameExit);
}

// The gate of the local player's probe point: gate 0 with the code, leading to
// the map information whose zone is target.
class GateTest : public MapInfoTest {
protected:
    void SetUp() override {
        MapInfoTest::SetUp();
        AddZone(0);
        AddZone(10);
        AddZone(20, [](ZoneRecord&, ZoneBase& b) { b.LEVEL = 15; });
        AddZone(22, [](ZoneRecord&, ZoneBase& b) { b.MISSIONZONE = 1; });
        AddZone(23, [](ZoneRecord&, ZoneBase& b) { b.MISSION_TYPE = 3; });
        // The digits in a file name are its zone, which the rule table relies on to work out the
        // expected target. Z99 has a file but no zone record, and Gone.sm is left out on purpose:
        // the two cases end differently.
        WriteInfos({{"Z20.sm", InfoOf(20)}, {"Z22.sm", InfoOf(22)}, {"Z23.sm", InfoOf(23)}, {"Z99.sm", InfoOf(99)},
                    {"Z0.sm", InfoOf(0)}});
        clock_.now = 100000;
        g_KeyHeld[VK_UP] = 1;
    }
    // Fills gate 0 and writes its code into the cell that the probe reads. For x 100 and y 631
    // that is column 3 + 2 = 5 and row 19 + 2 = 21, as map point (0, 0) is cell (2, 2). The target
    // is copied without a length check and must fit the array.
    void SetGate(int code, const char* target, int startPoint = 4) {
        std::strcpy(g_MapInfo->gateTargets[0], target);
        g_MapInfo->gateCodes[0] = code;
        g_MapInfo->gateStartPoints[0] = startPoint;
        // the probe point (x, y - 8) of a player at (100, 639)
        g_FieldMap.SetAttributeAt(100 / 32 + 2, (639 - 8) / 32 + 2, code);
    }
    bool Faded(int zone) const {
        return g_pUiState->fadeType == kFadeOut && g_pUiState->fadeAction == kFadeActionChangeZone &&
               g_pUiState->fadeTargetZone == zone && GAME_SUN == kStateFade;
    }
    // Gives the next case a new UI state, no box or menu and the zone state. The clock jumps 5000
    // ms, more than the two seconds of the cooldown, so a gate used before cannot block the next.
    // The player's zone, level and party and the held keys stay as they are; tests must set those
    // themselves.
    void Reset() {
        DestroyUiState();
        CreateUiState();
        boxes_.calls.clear();
        g_MessageBox = MessageBoxState{};
        ResetPopupMenus();
        GAME_SUN = kStateZone;
        clock_.now += 5000;
    }
};

TEST_F(GateTest, ZoneGatesFollowTheCooldownLevelMissionAndPartyRules) {
    struct Case {
        const char* name;
        const char* target;
        int level, partyRole, partyId, cleared, ownLevel;
        bool goes;
        const char* message;  // the box text, "" for none
    };
    // Role 1 is the party leader and party id -1 means no party. A refusal with an empty message
    // opens no box, which the loop checks as strictly as the text of the others.
    const std::vector<Case> cases = {
        {"level too low", "Z20.sm", 12, 0, -1, 0, 1, false, "레벨 15 이상만 입장할수 있습니다"},
        {"level high enough", "Z20.sm", 15, 0, -1, 0, 1, true, ""},
        {"level above the limit", "Z20.sm", 70, 0, -1, 0, 1, false, "레벨 66 이하만 입장할수 있습니다"},
        {"mission, not the leader", "Z22.sm", 20, 2, 1, 1, 1, false, ""},
        {"mission not cleared", "Z22.sm", 20, 1, 1, 0, 1, false, ""},
        {"mission cleared, leader", "Z22.sm", 20, 1, 1, 1, 1, true, ""},
        {"party mission, member", "Z23.sm", 20, 2, 4, 0, 1, false, ""},
        {"party mission, member elsewhere", "Z23.sm", 20, 1, 4, 0, 1, false,
         "파티원중에 다른 장소에 있는 파티원이 있습니다"},
        {"no party, party mission", "Z23.sm", 20, 0, -1, 0, 1, true, ""},
        {"no record", "Z99.sm", 20, 0, -1, 0, 1, false, ""},
        {"missing file: zone 0", "Gone.sm", 20, 0, -1, 0, 1, true, ""},
    };
    // A party member in another zone stays listed for all cases. The case without a party still
    // passes, so the rule must look at the player's own party state and not just at this list.
    User& far = GameData::Instance()->GetUsers()[5];
    far.zone = 9;
    g_PartyList.AddUser("me", "Me", 0);
    g_PartyList.AddUser("far", "Far", 5);
    for (const Case& c : cases) {
        Reset();
        Local().level = static_cast<int8_t>(c.level);
        Local().partyRole = static_cast<uint8_t>(c.partyRole);
        Local().partyId = static_cast<int16_t>(c.partyId);
        g_MissionCleared = static_cast<int16_t>(c.cleared);
        SetGate(55, c.target);
        g_MapInfo->ProcessGates();
        const int zone = std::string(c.target) == "Gone.sm" ? 0 : std::atoi(c.target + 1);
        EXPECT_EQ(Faded(zone), c.goes) << c.name;
        EXPECT_EQ(g_MessageBox.open, *c.message != 0) << c.name;
        if (*c.message) {
            EXPECT_TRUE(GameBoxShows(c.message)) << c.name;
            EXPECT_EQ(g_MessageBox.MessageBoxCountdown, kGateMessageSteps) << c.name;
        }
        if (c.goes) {
            EXPECT_EQ(Local().previousActionState, 255) << c.name;
        }
    }
}

TEST_F(GateTest, TheCooldownTakesTwoSecondsAndRefusalsOpenTheMoveMenuOrShortenTheBox) {
    SetGate(56, "Z0.sm");
    // The stamp is taken at the current clock. 1999 ms later the gate still refuses; at exactly
    // 2000 it opens, so the limit itself counts as elapsed.
    g_pUiState->StampGateUse();
    clock_.Advance(1999);
    g_MapInfo->ProcessGates();
    EXPECT_FALSE(Faded(0));
    clock_.Advance(1);
    g_MapInfo->ProcessGates();
    EXPECT_TRUE(Faded(0));
    EXPECT_EQ(g_pUiState->fadeStartPoint, 4);

    // a player below the level of its own zone is offered the way back
    Reset();
    AddZone(0, [](ZoneRecord&, ZoneBase&) {});
    Local().level = 12;
    Local().zone = 20;
    SetGate(56, "Z20.sm");
    g_MapInfo->ProcessGates();
    EXPECT_TRUE(IsMenuOpen(kMenuMoveVillage));

    // an unfinished mission shortens a box that is open
    Reset();
    Local().zone = 0;
    // The player leads the party, so the refusal comes from the unfinished mission and not from
    // the role.
    Local().partyRole = 1;
    g_MissionCleared = 0;
    ShowMessageBox("open");
    SetGate(57, "Z22.sm");
    g_MapInfo->ProcessGates();
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, kMissionGateMessageSteps);
}

TEST_F(GateTest, KeysZoneTenDungeonAndPlainGates) {
    // without the up key nothing happens, in an action neither
    g_KeyHeld[VK_UP] = 0;
    SetGate(55, "Z0.sm");
    g_MapInfo->ProcessGates();
    EXPECT_FALSE(Faded(0));
    g_KeyHeld[VK_UP] = 1;
    Local().actionState = 14;
    g_MapInfo->ProcessGates();
    EXPECT_FALSE(Faded(0));
    Local().actionState = 0;

    // zone 10: no key, and the probe point is 8 pixels below the feet
    Reset();
    g_KeyHeld[VK_UP] = 0;
    Local().zone = 10;
    // SetGate marks row 21, for y 631. Zone 10 probes y 647, which is 20 + 2 = row 22, so nothing
    // happens until that cell carries the code as well.
    SetGate(55, "Z0.sm");
    g_MapInfo->ProcessGates();
    EXPECT_FALSE(Faded(0));
    g_FieldMap.SetAttributeAt(100 / 32 + 2, (639 + 8) / 32 + 2, 55);
    g_MapInfo->ProcessGates();
    EXPECT_TRUE(Faded(0));

    // a dungeon gate goes through the world map's dungeon entry and its loading screen
    Reset();
    Local().zone = 0;
    g_KeyHeld[VK_UP] = 1;
    // The code picks the kind of gate: 55 to 58 follow the zone rules in these tests, 75 is a
    // dungeon gate and 85 a plain one.
    SetGate(75, "Z22.sm", 2);
    g_MapInfo->ProcessGates();
    EXPECT_EQ(g_pWorldMap->selectedZone, 22);
    EXPECT_EQ(g_pUiState->fadeType, kFadeToDungeonLoading);
    EXPECT_EQ(g_pUiState->fadeTargetZone, 22);
    EXPECT_EQ(g_pUiState->fadeStartPoint, 2);

    // a plain gate fades whatever the target's rules
    Reset();
    Local().level = 1;
    // Level 1 is far below the 15 that zone 20 asks for, and a zone gate would refuse it.
    SetGate(85, "Z20.sm");
    g_MapInfo->ProcessGates();
    EXPECT_TRUE(Faded(20));

    // a gate without a target is no gate
    Reset();
    SetGate(55, "");
    EXPECT_FALSE(g_MapInfo->IsOnGate());
    g_MapInfo->GoThroughGate(0);
    EXPECT_EQ(g_pUiState->fadeType, kFadeNone);
    SetGate(55, "Z0.sm");
    EXPECT_TRUE(g_MapInfo->IsOnGate());
    // The probed cell still holds 55 and gate 1 matches it with a good target. Only the order of
    // the list hides it, so used gates must come before the first negative code.
    g_MapInfo->gateCodes[0] = -1;
    g_MapInfo->gateCodes[1] = 55;
    std::strcpy(g_MapInfo->gateTargets[1], "Z0.sm");
    EXPECT_FALSE(g_MapInfo->IsOnGate());  // the first negative code ends the list
}

// Online the game server places the player: a zone or plain gate asks it for
// the gate's zone (request 106, kind 1) and waits for its answer, no fade of
// its own; a dungeon gate runs the world map's entry with its party checks and
// loading view, even to a zone that a dungeon world map page lists.
TEST_F(GateTest, OnlineAZoneOrPlainGateAsksTheGameServerAndADungeonGateRunsTheDungeonEntry) {
    SendRecorder sent;
    sent.SetGameServerConnected(true);
    SetGameServerLoggedIn(true);
    for (const int code : {55, 85}) {
        SCOPED_TRACE(code);
        // After a request the game stays in the fade state until the server answers. No answer
        // comes here, so the second code needs the zone state back before its gate can work.
        Reset();
        Local().zone = 0;
        g_MapInfo->zone = 0;
        SetGate(code, "Z20.sm", 3);
        Local().level = 15;
        g_MapInfo->ProcessGates();
        EXPECT_EQ(g_pUiState->fadeType, kFadeNone);
        EXPECT_EQ(GAME_SUN, kStateFade) << "the answer is awaited";
        EXPECT_EQ(g_MapInfo->targetZone, 20);
        EXPECT_EQ(g_MapInfo->targetStartPoint, 3);
        ASSERT_FALSE(sent.Requests().empty());
        // The body is the request number, the kind and the zone as four bytes, low byte first: 20
        // becomes 20, 0, 0, 0.
        EXPECT_EQ(sent.Requests().back().body, (Bytes{106, 1, 20, 0, 0, 0}));
    }
    AddZone(19);
    WriteInfos({{"Z19.sm", InfoOf(19)}});
    Reset();
    Local().zone = 0;
    const size_t asked = sent.Requests().size();
    SetGate(75, "Z19.sm", 2);
    g_MapInfo->ProcessGates();
    SetGameServerLoggedIn(false);
    EXPECT_EQ(sent.Requests().size(), asked) << "the loading view asks at its end";
    EXPECT_NE(GAME_SUN, kStateDungeonWorldMap);
    EXPECT_EQ(g_pWorldMap->selectedZone, 19);
    EXPECT_EQ(g_pUiState->fadeType, kFadeToDungeonLoading);
    EXPECT_EQ(g_pUiState->fadeTargetZone, 19);
    EXPECT_EQ(g_pUiState->fadeStartPoint, 2);
}

TEST_F(GateTest, TheMissionGateOnlyTakesTheKeyPress) {
    Local().partyRole = 1;
    g_MissionCleared = 0;
    SetGate(58, "Z22.sm");
    ShowMessageBox("open");
    // With the same role, mission and open box, ProcessGates would set kMissionGateMessageSteps.
    // CheckMissionGate sets kGateMessageSteps instead, and it clears the key press so that nothing
    // after it can act on the same press.
    g_MessageBox.MessageBoxCountdown = 140;
    g_KeyPressed[VK_UP] = 1;
    g_MapInfo->CheckMissionGate();
    EXPECT_EQ(g_KeyPressed[VK_UP], 0);
    EXPECT_EQ(g_MessageBox.MessageBoxCountdown, kGateMessageSteps);
    EXPECT_EQ(g_pUiState->fadeType, kFadeNone);
}

TEST_F(MapInfoTest, ChangeZoneEntersAtTheStartPointWithFreshLists) {
    AddZone(7, [](ZoneRecord& r, ZoneBase&) { r.PROJECT = "SevenInfo.sm"; });
    MapInfoImage image = InfoOf(7);
    image.gates[3].startX = 640;
    image.gates[3].startY = 479;
    WriteInfos({{"SevenInfo.sm", image}});
    g_ZoneUserLists[0].AddUser("a", "A", 3);
    g_ZoneUserLists[7].AddUser("b", "B", 4);
    g_PlaceUsers.AddUser("a", "A", 3);
    g_WaitingUsers.AddUser("a", "A", 3);
    g_DroppedItems.AddUser("", "", 77);
    int projectilesCleared = 0;
    // The seam takes a plain function, so the lambda cannot capture the counter; a static pointer
    // is reachable without capture. It is set in a separate statement because a static is
    // initialised only once, and a repeated run would otherwise count into a dead variable.
    static int* cleared = nullptr;
    cleared = &projectilesCleared;
    SeamOverride fakeClearProjectiles(g_WorldSeams.ClearProjectiles, [] { ++*cleared; });
    User& other = GameData::Instance()->GetUsers()[5];
    other.x = 300;
    other.y = 400;
    other.bodyHeight = 30;
    other.birdX = other.birdY = 0;
    g_CurrentMusicTrack = 9;
    OpenMenu(8);
    // caught in a jump, as a gate entered on landing with Up held leaves the player
    Local().actionState = kActJump;
    Local().jumping = 1;
    Local().stateEntered = 1;

    InstallWorld();
    ChangeLocalZone(7, 3);
    EXPECT_EQ(Local().zone, 7);
    EXPECT_EQ(g_MapInfo->zone, 7);
    EXPECT_EQ(Local().x, 640);
    EXPECT_EQ(Local().y, 479);
    EXPECT_EQ(Local().actionState, kActStand);
    EXPECT_EQ(Local().jumping, 0) << "a jump's flags would hold every key";
    EXPECT_EQ(Local().stateEntered, 0);
    EXPECT_EQ(g_ZoneUserLists[0].Count(), 0);
    // The list of zone 7 held user b before. One entry left, with key 0 and the local account,
    // shows that the list is emptied first and the local player added afterwards.
    ASSERT_EQ(g_ZoneUserLists[7].Count(), 1);
    EXPECT_EQ(g_ZoneUserLists[7].Entries()[0].key, 0);
    EXPECT_STREQ(g_ZoneUserLists[7].Entries()[0].accountId, "me");
    EXPECT_EQ(g_PlaceUsers.Count(), 0);
    EXPECT_EQ(g_WaitingUsers.Count(), 0);
    EXPECT_EQ(g_DroppedItems.Count(), 0);
    EXPECT_EQ(projectilesCleared, 1);
    // every row's companion comes over its head
    EXPECT_EQ(other.birdX, 300);
    EXPECT_EQ(other.birdY, 400 - 30 - 70);
    EXPECT_FALSE(IsMenuOpen(8));
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_EQ(LocalZone(), 7);
    EXPECT_TRUE(boxes_.calls.empty());
}

TEST_F(MapInfoTest, ZoneRequestsAskTheServerOnlyForOpenZones) {
    SendRecorder sent;
    SetGameServerLoggedIn(true);
    g_MapInfo->zone = 12;
    GAME_SUN = kStateZone;
    // The arguments are zone, start point and kind. The zone has four different bytes, so the
    // expected 4, 3, 2, 1 proves the byte order. The state before the fade and the zone being left
    // are saved along with the target.
    RequestZoneChange(0x01020304, 2, 7);  // service level 3: every zone is open
    ASSERT_EQ(sent.Requests().size(), 1u);
    EXPECT_EQ(sent.Requests()[0].body, (Bytes{106, 7, 4, 3, 2, 1}));
    EXPECT_EQ(GAME_SUN, kStateFade);
    EXPECT_EQ(g_MapInfo->savedGameState, kStateZone);
    EXPECT_EQ(g_MapInfo->previousZone, 12);
    EXPECT_EQ(g_MapInfo->requestZone, 12);
    EXPECT_EQ(g_MapInfo->targetZone, 0x01020304);
    EXPECT_EQ(g_MapInfo->targetStartPoint, 2);

    (*GameData::Instance()->GetGameOptions())[GameOptions::kServiceLevel] = 0;
    GAME_SUN = kStateZone;
    // At service level 0 zone 430 is closed. The refusal comes before anything is sent or the
    // state changes, so the player is not left waiting in a fade for an answer.
    RequestZoneChange(430, 0, 1);
    EXPECT_EQ(sent.Requests().size(), 1u);
    EXPECT_EQ(GAME_SUN, kStateZone);
    EXPECT_TRUE(GameBoxShows("준비중입니다"));
    SetGameServerLoggedIn(false);
}

TEST_F(MapInfoTest, ZonesOpenByServiceLevel) {
    struct Case {
        int level;
        std::vector<int> open, closed;
    };
    // The pairs sit on the borders: level 2 opens 605 but not 606, level 1 opens 527 but not 528.
    // Level 0 has gaps, with 426 and 433 open but 427 and 432 closed. Levels outside 0 to 3 close
    // none of the zones tried.
    const std::vector<Case> cases = {
        {3, {0, 47, 430, 527, 606, 682}, {}},
        {2, {0, 605}, {606, 682}},
        {1, {0, 527}, {528, 682}},
        {0, {0, 2, 8, 46, 48, 426, 433, 443, 527}, {3, 7, 47, 427, 432, 444, 526, 528, 682}},
        {-1, {3, 606}, {}},
        {9, {47, 682}, {}},
    };
    GameOptions& options = *GameData::Instance()->GetGameOptions();
    for (const Case& c : cases) {
        // The option is a byte, so level -1 is stored as 255 and tests a large value, not a
        // negative one.
        options[GameOptions::kServiceLevel] = static_cast<uint8_t>(c.level);
        for (int zone : c.open) EXPECT_TRUE(IsZoneOpen(zone)) << c.level << " " << zone;
        for (int zone : c.closed) EXPECT_FALSE(IsZoneOpen(zone)) << c.level << " " << zone;
    }
    // This option closes zones by itself, apart from the service level. 519 and 526 are closed and
    // 527 is the first one past them.
    options[GameOptions::kCrystalPrison] = 0;
    EXPECT_TRUE(IsZoneClosedByOption(519));
    EXPECT_TRUE(IsZoneClosedByOption(526));
    EXPECT_FALSE(IsZoneClosedByOption(527));
    options[GameOptions::kCrystalPrison] = 1;
    EXPECT_FALSE(IsZoneClosedByOption(520));
}

}  // namespace
