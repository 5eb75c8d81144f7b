/*
 * Reads the map information of a place (zone, music, gates, start points and placed objects),
 * draws its objects and starts the moves from zone to zone. Load and LoadInfo both pass the bytes
 * to ReadFile, but only Load has it bring the grid into g_FieldMap and then resets what belonged
 * to the old place. PlaceUserAtStart uses the start points of the last file read, so it must
 * follow the reading. A zone change asks the server when online; offline it goes to
 * ChangeLocalZone or to the fade.
 */
#include "world/MapInfo.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Input.h"
#include "core/Options.h"
#include "media/ArkArchive.h"
#include "media/CSound.h"
#include "media/NamedFile.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "net/RequestType.h"
#include "net/Send.h"
#include "platform/MessageBox.h"
#include "platform/WinTypes.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/MapClass.h"
#include "world/MapFiles.h"
#include "world/Mission.h"
#include "world/UserList.h"
#include "world/WorldMap.h"
#include "world/WorldRows.h"
#include "world/WorldSeams.h"
#include "world/Zone.h"
#include "world/ZoneTable.h"

MapInfo* g_MapInfo = nullptr;

namespace {

// Byte offsets of the fields in the file. The gates fill 1668 - 408 = 1260 bytes and the objects
// 8628 - 1668 = 6960; bytes 260 to 267 and 272 to 275 are not read.
constexpr size_t kVersionAt = 256;
constexpr size_t kZoneAt = 268;
constexpr size_t kMusicAt = 276;
constexpr size_t kGridNameAt = 280;
constexpr size_t kGatesAt = 408;
constexpr size_t kObjectsAt = kGatesAt + kGateCount * kMapInfoGateRecord;                  // 1668
constexpr size_t kSheetNameAt = kObjectsAt + kMapObjectCount * kMapInfoObjectRecord;       // 8628
// Ties the offsets to the file size, so a changed count or record size that no longer adds up
// stops the build.
static_assert(kSheetNameAt + kMapInfoPlainName == kMapInfoFileSize);

int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                                uint32_t(b[at + 3]) << 24);
}

const char* Text(const char* key, const char* fallback) { return TextTable::GetInstance()->GetText(key, fallback); }

// An object's place on the screen. The file may put it anywhere in 32 bits;
// one that far off stays off the screen, without overflowing what adds to it.
int ScreenPlace(int32_t at, int view) {
    constexpr int64_t kFarOff = int64_t{1} << 20;
    // The difference is taken in 64 bits and held within 1048576 either way: an x of 2147483647
    // with the view at 100 gives 1048576, which leaves room in an int for the label offsets added
    // later.
    return static_cast<int>(std::clamp<int64_t>(int64_t{at} - view, -kFarOff, kFarOff));
}

// A zero-ended copy of at most capacity - 1 bytes.
template <size_t N>
void CopyBounded(char (&out)[N], const char* text, size_t length) {
    // The rest of the array is zeroed, so a shorter name leaves nothing of a longer one before it;
    // a 70-byte text in a 64-byte array keeps 63 bytes.
    const size_t n = std::min(length, N - 1);
    std::memcpy(out, text, n);
    std::memset(out + n, 0, N - n);
}

// A file name read from the file; one that could leave its folder is refused.
template <size_t N>
void TakeFileName(char (&out)[N], std::string name, const char* member, const char* what) {
    // An empty name means none and is not logged. A refused name becomes empty too, so later code
    // skips it like an absent one. The test sees the whole name, before CopyBounded can shorten
    // it.
    if (!name.empty() && !IsPlainFileName(name)) {
        LogMapProblem(std::string(member ? member : "") + ": " + what + " \"" + name + "\" refused");
        name.clear();
    }
    CopyBounded(out, name.c_str(), name.size());
}

std::string PlainNameAt(const std::vector<uint8_t>& b, size_t at) {
    const char* p = reinterpret_cast<const char*>(&b[at]);
    // The field may be full to its last byte without a zero, so strnlen bounds the length.
    return std::string(p, strnlen(p, kMapInfoPlainName));
}

// A file cut short is read as far as it goes; true, the file was not refused.
bool LogCut(const char* member, const std::string& where) {
    LogMapProblem(std::string(member ? member : "") + ": the map information ends inside " + where);
    return true;
}

}  // namespace

MapInfo::MapInfo() = default;
MapInfo::~MapInfo() = default;

// The start points are not cleared here: ReadFile zeroes them only when it also loads the grid.
void MapInfo::ClearGatesAndObjects() {
    std::memset(gateTargets, 0, sizeof gateTargets);
    std::fill(std::begin(gateCodes), std::end(gateCodes), 0);
    std::fill(std::begin(gateStartPoints), std::end(gateStartPoints), 0);
    for (MapObject& o : objects) o = MapObject{};
    for (Ani& ani : objectAnis) ani.Clear();
    std::memset(objectSheetName, 0, sizeof objectSheetName);
    objectSheet.Release();
}

// False means refused, and the quit flag is then set: another name, another version or, with
// loadGrid, a zone without a ZoneBase row. A file merely cut short returns true with what came
// before the cut.
bool MapInfo::ReadFile(const char* member, const std::vector<uint8_t>& bytes, bool loadGrid) {
    const std::string read = bytes.size() >= kMapNameHeaderSize ? ReadMapNameHeader(bytes.data()) : std::string();
    if (bytes.size() < kMapNameHeaderSize || !SameMapFileName(read, member)) {
        plat::SystemMessageBox(Text("_TEXT_MSGBOX_NO_EXIST__MAP_INFO_FILE__", "맵정보 파일이 아닙니다"), "", MB_OK);
        SetQuitFlag(true);
        return false;
    }
    if (bytes.size() < kGatesAt) return LogCut(member, "its header");
    if (Int32At(bytes, kVersionAt) != kMapInfoVersion) {
        SetQuitFlag(true);
        return false;
    }
    zone = Int32At(bytes, kZoneAt);
    musicTrack = Int32At(bytes, kMusicAt);
    TakeFileName(mapFileName, ReadNameHeader(&bytes[kGridNameAt]), member, "grid name");

    if (loadGrid) {
        // The zone's row tells which archive holds the grid: PACK_INDEX 2 gives SmData2.ark. The
        // zone must therefore be read before this.
        const ZoneBase* base = FindZoneBase(zone);
        if (!base) {
            SetQuitFlag(true);
            return false;
        }
        if (mapFileName[0]) {
            const std::string path = std::string(".\\DATA\\SmData\\") + mapFileName;
            const std::string archive = "SmData" + std::to_string(base->PACK_INDEX) + ".ark";
            g_FieldMap.LoadMapWithTiles(path.c_str(), mapFileName, ".\\Data\\SmData\\", archive.c_str());
        }
        std::fill(std::begin(startX), std::end(startX), 0);
        std::fill(std::begin(startY), std::end(startY), 0);
    }

    // a file cut short must not leave the gates and objects of the place before
    ClearGatesAndObjects();
    for (int k = 0; k < kGateCount; ++k) {
        const size_t at = kGatesAt + size_t(k) * kMapInfoGateRecord;
        // The whole record must be there before any of it is read; gates before the cut stay,
        // later ones keep their cleared values.
        if (bytes.size() < at + kMapInfoGateRecord) return LogCut(member, "gate " + std::to_string(k));
        TakeFileName(gateTargets[k], ReadNameHeader(&bytes[at]), member, "gate target");
        // startX[k] and startY[k] are points in this place, used by PlaceUserAtStart, while
        // GoThroughGate passes gateStartPoints[k] on with the target zone, so it names a point
        // there.
        startX[k] = Int32At(bytes, at + 64);
        startY[k] = Int32At(bytes, at + 68);
        gateCodes[k] = Int32At(bytes, at + 76);
        gateStartPoints[k] = Int32At(bytes, at + 80);
    }
    for (int i = 0; i < kMapObjectCount; ++i) {
        const size_t at = kObjectsAt + size_t(i) * kMapInfoObjectRecord;
        if (bytes.size() < at + kMapInfoObjectRecord) return LogCut(member, "object " + std::to_string(i));
        MapObject& o = objects[i];
        o.present = Int32At(bytes, at);
        o.labelFrame = Int32At(bytes, at + 4);
        o.x = Int32At(bytes, at + 8);
        o.y = Int32At(bytes, at + 12);
        // The label is drawn and not opened as a file, so it needs no file name test.
        const std::string label = PlainNameAt(bytes, at + 16);
        CopyBounded(o.label, label.c_str(), label.size());
        TakeFileName(o.aniName, PlainNameAt(bytes, at + 124), member, "object animation");
        if (o.aniName[0]) {
            const std::string path = std::string(".\\DATA\\") + o.aniName;
            objectAnis[i].Load(path.c_str(), o.aniName, kMapObjectAniSlots, ".\\Data\\", "Ani0001.ark");
        }
    }
    if (bytes.size() < kMapInfoFileSize) return LogCut(member, "its sheet name");
    TakeFileName(objectSheetName, PlainNameAt(bytes, kSheetNameAt), member, "object sheet");
    if (objectSheetName[0]) {
        const std::string path = std::string(".\\DATA\\") + objectSheetName;
        objectSheet.Load(path.c_str(), objectSheetName, "", "");
    }
    return true;
}

void MapInfo::Load(const char* path, const char* member, const char* folder, const char* archive) {
    std::vector<uint8_t> bytes;
    // A refused file returns early, since the game is ending; a missing one does not, and the
    // resets below still run.
    if (LoadMemberOrFile(path, member, folder, archive, bytes) && !ReadFile(member, bytes, true)) return;
    // the new place starts without the old one's shake, radar, camera lock and missiles
    if (g_pGame) g_pGame->StopScreenShake();
    if (g_pWorldMap) g_pWorldMap->ResetRadarRange();
    g_FieldMap.SetCameraLock(0, 0, 0);
    g_WorldSeams.ClearEnemyMissiles();
    StampUserTimes();
}

void MapInfo::LoadInfo(const char* path, const char* member, const char* folder, const char* archive) {
    std::vector<uint8_t> bytes;
    if (LoadMemberOrFile(path, member, folder, archive, bytes)) ReadFile(member, bytes, false);
}

int MapInfo::ReadZoneIdFromBytes(const char* member, const std::vector<uint8_t>& bytes) {
    if (bytes.size() < kMapNameHeaderSize || !SameMapFileName(ReadMapNameHeader(bytes.data()), member)) {
        plat::SystemMessageBox(Text("_TEXT_MSGBOX_NO_EXIST__MAP_INFO_FILE__", "맵정보 파일이 아닙니다"), "", MB_OK);
        SetQuitFlag(true);
        return 0;
    }
    // 272 bytes are enough, and they cover the version at 256 as well, so a file cut further on
    // still gives its zone.
    if (bytes.size() < kZoneAt + 4) {
        LogCut(member, "its header");
        return -1;
    }
    if (Int32At(bytes, kVersionAt) != kMapInfoVersion) {
        SetQuitFlag(true);
        return -1;
    }
    return Int32At(bytes, kZoneAt);
}

int MapInfo::ReadZoneId(const char* path, const char* member, const char* folder, const char* archive) {
    std::vector<uint8_t> bytes;
    if (!LoadMemberOrFile(path, member, folder, archive, bytes)) {
        // a gate whose target is missing leads to zone 0
        LogMapProblem(std::string(path ? path : "") + ": no map information; read as zone 0");
        return 0;
    }
    return ReadZoneIdFromBytes(member, bytes);
}

void MapInfo::PlaceUserAtStart(int startPoint) {
    User* local = LocalUser();
    if (!local || startPoint < 0 || startPoint >= kStartPointCount) return;
    local->x = static_cast<int16_t>(startX[startPoint]);
    local->y = static_cast<int16_t>(startY[startPoint]);
}

void MapInfo::UpdateObjects() {
    for (int i = 0; i < kMapObjectCount; ++i)
        if (objects[i].present && objects[i].aniName[0]) objectAnis[i].Play(0, true);
}

void MapInfo::DrawObjects() const {
    for (int i = 0; i < kMapObjectCount; ++i) {
        const MapObject& o = objects[i];
        if (!o.present) continue;
        const int sx = ScreenPlace(o.x, GetMapViewX()), sy = ScreenPlace(o.y, GetMapViewY());
        if (o.aniName[0]) {
            objectAnis[i].Draw(sx, sy, kFacingRight, &objectSheet);
            // The label is passed as an argument, not as the format, so a percent sign in the
            // file's text is drawn as it is.
            DrawTextCenteredF(sx, sy + 5, "%s", static_cast<const char*>(o.label));
        } else {
            // With no animation only the label is drawn, centred under the area of its sheet
            // frame: at 100, 200 a frame 60 wide and 40 high puts it at 130, 240.
            DrawTextCenteredF(sx + objectSheet.GetWidth(o.labelFrame) / 2, sy + objectSheet.GetHeight(o.labelFrame),
                              "%s", static_cast<const char*>(o.label));
        }
    }
}

bool SendZoneChange(int kind, int zone) {
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kZoneChange));
    PutU8(request, static_cast<uint8_t>(kind));
    PutU32(request, static_cast<uint32_t>(zone));
    return SendToGameServer(request);
}

// The order and widths of the Put calls are the message layout; the zone takes 16 bits here but 32
// in SendZoneChange.
bool SendZoneEntryConfirm(int kind, int zone, int startPoint) {
    PayloadWriter request;
    PutU8(request, ToByte(RequestType::kZoneEntryConfirm));
    PutU8(request, static_cast<uint8_t>(kind));
    PutU16(request, static_cast<uint16_t>(zone));
    PutU16(request, static_cast<uint16_t>(startPoint));
    return SendToGameServer(request);
}

void RequestZoneChange(int zone, int startPoint, int kind) {
    // A closed zone stops here, before the missiles, the saved zones or the game state are
    // touched.
    if (!IsZoneOpen(zone)) {
        ShowMessageBox(Text("_TEXT_MSGBOX_BEING_PREPARE__", "준비중입니다"));
        return;
    }
    g_WorldSeams.ClearEnemyMissiles();
    if (g_MapInfo) {
        g_MapInfo->previousZone = g_MapInfo->requestZone = g_MapInfo->zone;
        // Must come before GAME_SUN is overwritten with the fade state below, or the state before
        // the fade would be lost.
        g_MapInfo->savedGameState = GAME_SUN;
        g_MapInfo->targetZone = zone;
        g_MapInfo->targetStartPoint = startPoint;
    }
    GAME_SUN = kStateFade;
    SendZoneChange(kind, zone);
}

void ChangeZoneOrGo(int zone, int startPoint, int kind) {
    if (GameServerOnline()) RequestZoneChange(zone, startPoint, kind);
    else ChangeLocalZone(zone, startPoint);
}

// Offline the move is handed to the fade, where ChangeZoneOrGo calls ChangeLocalZone directly;
// offline without a UI state nothing happens.
void AskOrFadeToZone(int zone, int startPoint, int kind) {
    if (GameServerOnline()) {
        RequestZoneChange(zone, startPoint, kind);
    } else if (g_pUiState) {
        g_pUiState->StartFade(kFadeOut);
        g_pUiState->SetFadeAction(kFadeActionChangeZone, zone, startPoint, 1);
    }
}

// Of levels 0 to 2, the lower one closes more: zone 600 is open at 2 but closed at 1 and 0. Zone
// 527 lies between two closed ranges at level 0 and stays open. Other levels open every zone, and
// missing options fall back to the defaults of GameOptions.
bool IsZoneOpen(int zone) {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    const int level = options ? options->serviceLevel() : GameOptions().serviceLevel();
    auto within = [zone](int first, int last) { return zone >= first && zone <= last; };
    switch (level) {
    case 2:
        return !within(606, 682);
    case 1:
        return !within(528, 682);
    case 0:
        return !(within(3, 7) || zone == 47 || within(427, 432) || within(444, 526) || within(528, 682));
    default:
        return true;
    }
}

bool IsZoneClosedByOption(int zone) {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    const bool open = options ? options->crystalPrisonOpen() : GameOptions().crystalPrisonOpen();
    // A zone outside the range gives false whatever the option says; both ends of the range belong
    // to it.
    return zone >= kFirstCrystalPrisonZone && zone <= kLastCrystalPrisonZone && !open;
}
