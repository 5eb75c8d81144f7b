// The map information of the current zone: which zone grid it uses, its
// music, fifteen start points, fifteen gates to other zones and thirty map
// objects; the gate rules, and the two ways of changing zone (at once, or by
// asking the game server first).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/Ani.h"
#include "media/Sprite.h"

inline constexpr int32_t kMapInfoVersion = 3010;
inline constexpr int kStartPointCount = 15;
inline constexpr int kGateCount = 15;
inline constexpr int kMapObjectCount = 30;
inline constexpr int kMapObjectAniSlots = 21;
inline constexpr size_t kMapInfoFileSize = 8678;
inline constexpr size_t kMapInfoNameBlock = 64;    // an enciphered name
inline constexpr size_t kMapInfoGateRecord = 84;
inline constexpr size_t kMapInfoObjectRecord = 232;
inline constexpr size_t kMapInfoPlainName = 50;    // label, animation and sheet names
inline constexpr size_t kMapFileNameSize = 74;
inline constexpr size_t kGateTargetSize = 128;
inline constexpr const char* kMapInfoFolder = ".\\Data\\";
inline constexpr const char* kMapInfoArchive = "TubData.ark";
// The zone change request and its answer's wait.
inline constexpr int kGateMessageSteps = 30;
inline constexpr int kMissionGateMessageSteps = 20;

struct MapObject {
    int32_t present = 0;
    int32_t labelFrame = 0;  // a frame of the object sheet whose size places a label without animation
    int32_t x = 0, y = 0;
    char label[kMapInfoPlainName] = {};
    char aniName[kMapInfoPlainName] = {};
};

class MapInfo {
public:
    MapInfo();
    ~MapInfo();
    MapInfo(const MapInfo&) = delete;
    MapInfo& operator=(const MapInfo&) = delete;

    // Reads the file (an archive member when an archive is named) and loads
    // the zone's grid and tiles into the field map; afterwards the view,
    // the enemy missiles and the rows' times are reset for the new place.
    void Load(const char* path, const char* member, const char* folder, const char* archive);
    // Reads the same file without the grid.
    void LoadInfo(const char* path, const char* member, const char* folder, const char* archive);
    // From bytes already read (the grid still comes from its archive).
    // False when the file was refused.
    bool ReadFile(const char* member, const std::vector<uint8_t>& bytes, bool loadGrid);
    // The zone id the file names: 0 when it is missing, -1 for a wrong
    // version or a file cut short before it (the game also ends on a wrong
    // version or name).
    static int ReadZoneId(const char* path, const char* member, const char* folder, const char* archive);
    static int ReadZoneIdFromBytes(const char* member, const std::vector<uint8_t>& bytes);

    // Puts the local player on start point 0..14.
    void PlaceUserAtStart(int startPoint);

    // Once per step for the local player (MapGates.cpp).
    void ProcessGates();
    void GoThroughGate(int gate);
    bool IsOnGate() const;
    void CheckMissionGate();
    // The same under the name the mission loop uses.
    void ProcessMissionGates() { CheckMissionGate(); }

    void UpdateObjects();
    void DrawObjects() const;

    // Enters the zone now, at the start point (ZoneChange.cpp).
    void ChangeZone(int zoneId, int startPoint);

    // The zone the local player asked to leave last: where the screens that end
    // a visit send it back (a room invitation's acceptance sets it too).
    int32_t requestZone = 0;
    int32_t zone = 0;
    int32_t targetZone = 0, targetStartPoint = 0;
    int32_t savedGameState = -1;
    int32_t previousZone = 0;
    int32_t startX[kStartPointCount] = {};
    int32_t startY[kStartPointCount] = {};
    char mapFileName[kMapFileNameSize] = {};
    char gateTargets[kGateCount][kGateTargetSize] = {};
    int32_t gateCodes[kGateCount] = {};
    int32_t gateStartPoints[kGateCount] = {};
    int32_t musicTrack = 0;
    int32_t playingTrack = -1;
    MapObject objects[kMapObjectCount];
    char objectSheetName[kMapInfoPlainName] = {};
    Sprite objectSheet;
    Ani objectAnis[kMapObjectCount];

private:
    void ClearGatesAndObjects();
};

// The map information of the current zone (made at start-up).
extern MapInfo* g_MapInfo;

// Asks the game server to move the local player; a zone not open for this
// client shows "being prepared" and sends nothing.
void RequestZoneChange(int zone, int startPoint, int kind);
// The local player's zone change (load mode 0): the map's ChangeZone, once there is a map.
void ChangeLocalZone(int zone, int startPoint);
// Online the game server places the player, so a way into another place
// asks it (RequestZoneChange); offline nothing would answer, and the change
// happens here: at once, or when a fade-out has run.
void ChangeZoneOrGo(int zone, int startPoint, int kind);
void AskOrFadeToZone(int zone, int startPoint, int kind);
// Request 106: kind byte, zone.
bool SendZoneChange(int kind, int zone);
// Request 104: kind (1 or 3), zone, start point (u16 each): the answer to a
// zone-change result.
bool SendZoneEntryConfirm(int kind, int zone, int startPoint);
// Which zones exist for this client, by the service level option.
bool IsZoneOpen(int zone);
bool IsZoneClosedByOption(int zone);
