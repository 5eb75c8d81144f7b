// The fields beside the village: the fishing ground (zone 323), where the
// rods fish and Gangtaegong keeps his shop, and Tantaloose (zone 428), a
// mountain for players of level 20 and up whose gate to the summit (zone 427)
// asks level 30. The fishing ground stands on the oriental region's map (its
// spot 2), Tantaloose on the world's overview (region 0).
//
// Files named here for the field maker:
//   323   map information "FishingGroundInfo.sm", grid "FishingGround.sm" in
//         "SmData1.ark", background "FishingBack.spr"
//   428   map information "TantalooseInfo.sm", grid "Tantaloose.sm" in
//         "SmData1.ark", background "TantalooseBack.spr"
//         and its monsters' placement "Tantaloose.dat" (in "ZoneData.ark")
//   427   map information "TantalooseSummitInfo.sm", grid "TantalooseSummit.sm"
//         in "SmData1.ark", background "TantalooseBack.spr"
#pragma once
#include <vector>

#include "platform/TextCodec.h"
#include "world/ZoneTable.h"

namespace field_plan {

inline constexpr int kFishingGround = 323;
inline constexpr int kTantaloose = 428, kTantalooseSummit = 427;
inline constexpr int kTantalooseLevel = 20, kSummitLevel = 30;
inline constexpr int kOrientalRegion = 1, kFishingGroundSpot = 2;
inline constexpr int kTantalooseRegion = 0;

// The fishing ground's pier: Gangtaegong's feet stand on it (y 703), the
// players come in beside him, left of the lake's middle.
inline constexpr int kPierRow = 22;
inline constexpr int kPierY = kPierRow * 32 - 1;
inline constexpr int kFishingStandX = 760;
// Tantaloose's path: the players come in on the ground before the summit's gate.
inline constexpr int kTantalooseGroundRow = 20;
inline constexpr int kTantalooseY = kTantalooseGroundRow * 32 - 1;
inline constexpr int kSummitGateColumn = 40;
inline constexpr int kSummitGateX = kSummitGateColumn * 32 + 16;
// Tantaloose's monsters (in "ZoneData.ark"), beyond the summit's gate: a
// slime, a goblin and the goblin chief as their king.
inline constexpr const char* kTantaloosePlacement = "Tantaloose.dat";
inline constexpr int kFieldSlimeX = 1500, kFieldGoblinX = 1650, kFieldKingX = 1800;

inline ZoneRecord Field(int index, const char* file, const char* nameUtf8, const char* background) {
    ZoneRecord z;
    z.GetBase()->INDEX = index;
    z.PROJECT = file;
    z.ZONENAME = plat::Utf8ToCp949(nameUtf8);
    z.BACKGROUNDNAME = background;
    z.GetBase()->ENABLE_MAPVIEW = 1;
    return z;
}

inline void AddFieldZones(std::vector<ZoneRecord>& zones) {
    ZoneRecord fishing = Field(kFishingGround, "FishingGroundInfo.sm", "낚시터", "FishingBack.spr");
    fishing.GetBase()->ENABLE_FISHING = 1;
    fishing.GetBase()->NAVI_WORLD = kOrientalRegion;
    fishing.GetBase()->NAVI_LOCAL = kFishingGroundSpot;
    zones.push_back(fishing);

    ZoneRecord tantaloose = Field(kTantaloose, "TantalooseInfo.sm", "탄탈루스", "TantalooseBack.spr");
    tantaloose.GetBase()->LEVEL = kTantalooseLevel;
    tantaloose.GetBase()->NAVI_WORLD = kTantalooseRegion;
    // a field of monsters: their dots on the minimap, no trading or rooms there
    tantaloose.GetBase()->FIELD_MOP_ZONE = 0;
    tantaloose.ZONE_DATFILE = kTantaloosePlacement;
    zones.push_back(tantaloose);

    ZoneRecord summit =
        Field(kTantalooseSummit, "TantalooseSummitInfo.sm", "탄탈루스 정상", "TantalooseBack.spr");
    summit.GetBase()->LEVEL = kSummitLevel;
    summit.GetBase()->NAVI_WORLD = kTantalooseRegion;
    zones.push_back(summit);
}

}  // namespace field_plan
