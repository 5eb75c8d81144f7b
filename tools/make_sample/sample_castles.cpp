// The castle town and the guild war's fields. The town (zone 3) stands on the
// village's grid with start points 1..4 for those coming back from the fields.
// Field z (zones 4..7, "WarField<z>.sm" in "Data/SmData/SmData1.ark", map
// information "WarField<z>Info.sm" in "Data/TubData.ark") is a long flat
// ground whose floor lies just under the gate of castle z, at the gate's place
// from the castle table; behind the gate (away from its front) a strip of
// occupation cells (attribute 21) at chest height. Start point 0 is side 0's
// base on the left, 1 side 1's on the right, both clear of the gate.
// The guild war's screen sheet "GuildWar.spr" (in "Data/Sprite0014.ark",
// loaded when the server moves a player onto a field) holds the field sheet's
// war frames with the gate in frame 0 and the broken gate in frame 1, and the
// war's reward icons from frame 169 (icon 0) on: numbered medals.
#include <algorithm>
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "platform/Files.h"
#include "writers/SpriteWriter.h"
#include "ZonePlan.h"
#include "player/CastleHolders.h"
#include "world/CastleSiege.h"
#include "world/MapClass.h"
#include "writers/MapWriters.h"
#include "writers/Painter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr int kTile = 32;
constexpr int kFieldColumns = 320;  // past the side-1 base at x 9895
constexpr int kBelowGround = 6;
constexpr int kOccupyCell = 21;
constexpr int kOccupyCells = 5;
constexpr int kWarTrack = 14;     // Tb_Dungeon01
constexpr int kVillageTrack = 0;  // tb_maul
constexpr int kTownStandY = 20 * kTile - 1;  // the village plateau

enum Tile : int { kGroundTile, kFillTile, kWallTile, kOccupyTile, kTileCount };

std::vector<MapTilePixels> Tiles() {
    std::vector<MapTilePixels> tiles(kTileCount);
    auto make = [&](int t, auto&& paintIt) { tiles[t] = PaintTile(paintIt); };
    make(kGroundTile, [](Canvas& c) {
        c.Fill(Rgb(110, 90, 70));
        c.FillRect(0, 0, 32, 6, Rgb(150, 140, 120));
    });
    make(kFillTile, [](Canvas& c) {
        c.Fill(Rgb(90, 70, 60));
        for (int y = 4; y < 32; y += 8) c.Line(0, y, 31, y, Rgb(70, 55, 45));
    });
    make(kWallTile, [](Canvas& c) {
        c.Fill(Rgb(128, 128, 140));
        c.Outline(0, 0, 32, 32, Rgb(80, 80, 90), 2);
    });
    make(kOccupyTile, [](Canvas& c) {
        c.FillRect(4, 20, 24, 12, Rgb(200, 170, 40));
        c.Outline(4, 20, 24, 12, Rgb(250, 230, 120), 1);
    });
    return tiles;
}

// The row whose top the feet stand on: the first one at or below the gate's box.
int GroundRow(int castle) {
    const int gateBottom = kCastleInfo[castle].y * kTile + kCastleGateHeight;
    return gateBottom / kTile + 1;
}

// Grid cell (c, r) covers map pixels from ((c - 2) * 32, (r - 2) * 32).
MapGridImage Field(int castle, bool withTiles) {
    const int ground = GroundRow(castle);
    MapGridImage grid;
    grid.maxX = kFieldColumns;
    grid.maxY = std::max(kMapMinHeight, ground + kBelowGround);
    grid.Fill();
    for (int32_t& code : grid.layers[3]) code = kAttrEmpty;
    for (int c = 0; c < grid.Columns(); ++c) {
        grid.Cell(3, c, ground + 2) = kAttrFloor;
        for (int r = ground + 3; r < grid.Rows(); ++r) grid.Cell(3, c, r) = kAttrBlock;
        if (!withTiles) continue;
        grid.Cell(0, c, ground + 2) = kGroundTile;
        for (int r = ground + 3; r < grid.Rows(); ++r) grid.Cell(0, c, r) = kFillTile;
    }
    for (const int c : {2, grid.Columns() - 3})
        for (int r = 0; r < grid.Rows(); ++r) {
            grid.Cell(3, c, r) = kAttrWall;
            if (withTiles) grid.Cell(0, c, r) = kWallTile;
        }
    // behind the gate: left of a gate facing right (2), right of a mirrored one
    const CastleInfo& info = kCastleInfo[castle];
    const int first = info.facing == 2 ? info.x - kOccupyCells - 1 : info.x + kCastleGateWidth / kTile + 2;
    for (int k = 0; k < kOccupyCells; ++k) {
        const int c = first + k + 2;
        grid.Cell(3, c, ground + 1) = kOccupyCell;
        if (withTiles) grid.Cell(1, c, ground + 1) = kOccupyTile;
    }
    return grid;
}

bool WriteCastles(const SampleContext&) {
    std::vector<ArkMember> grids, infos;
    std::vector<uint8_t> info;
    const MapInfoImage town = MapInfoWithStarts(zone_plan::kCastleTown, kVillageTrack, "MainWorld.sm",
                                                {{400, kTownStandY}, {96, kTownStandY}, {700, kTownStandY},
                                                 {1100, kTownStandY}, {1500, kTownStandY}});
    if (!BuildMapInfoFile("CastleTownInfo.sm", town, info)) return false;
    infos.push_back({"CastleTownInfo.sm", info});
    for (int castle = 0; castle < kWarCastleCount; ++castle) {
        const std::string name = "WarField" + std::to_string(castle);
        const int feet = GroundRow(castle) * kTile - 1;
        // side 0 stays clear of the gate's hold: left of a mirrored gate, right of the others
        const int side0 = kCastleInfo[castle].facing == 2 ? 700 : 300;
        std::vector<uint8_t> grid;
        if (!BuildZoneGridFile(name + ".sm", Tiles(), Field(castle, true), grid) ||
            !BuildMapInfoFile(name + "Info.sm",
                              MapInfoWithStarts(zone_plan::kFirstWarField + castle, kWarTrack, name + ".sm",
                                                {{side0, feet}, {9950, feet}}),
                              info))
            return false;
        grids.push_back({name + ".sm", grid});
        infos.push_back({name + "Info.sm", info});
    }
    return MergeIntoArchive("Data/SmData/SmData1.ark", grids) && MergeIntoArchive("Data/TubData.ark", infos);
}

// The gates' places are whole tiles, so a picture of this height stands on the
// field's floor (the first row under the gate's box).
constexpr int kGatePictureHeight = 224;

// A gate of the castle's stone, its portcullis down, standing on its foot.
SpriteImage Gate() {
    const int w = kCastleGateWidth, h = kGatePictureHeight;
    const uint16_t stone = Rgb(150, 140, 125), dark = Rgb(90, 82, 72), iron = Rgb(70, 70, 80);
    Canvas c(w, h);
    c.FillRect(0, 20, w, h - 20, stone);
    for (int x = 0; x < w; x += 30) c.FillRect(x, 0, 18, 22, stone);  // battlements
    for (int y = 40; y < h; y += 24) c.Line(0, y, w - 1, y, dark);
    c.FillEllipse(w / 2, 95, 55, 45, Rgb(30, 26, 24));
    c.FillRect(w / 2 - 55, 95, 110, h - 95, Rgb(30, 26, 24));
    for (int x = w / 2 - 50; x <= w / 2 + 50; x += 14) c.FillRect(x, 60, 5, h - 60, iron);
    for (int y = 80; y < h; y += 26) c.FillRect(w / 2 - 55, y, 110, 4, iron);
    c.Outline(0, 20, w, h - 20, dark, 2);
    return c.Image();
}

// The gate fallen (drawn 22 pixels lower): a heap of its stones and the bent portcullis.
SpriteImage BrokenGate() {
    const int w = kCastleGateWidth, h = kGatePictureHeight - 22;
    Canvas c(w, h);
    c.FillRect(0, 60, 30, h - 60, Rgb(150, 140, 125));
    c.FillRect(w - 30, 40, 30, h - 40, Rgb(150, 140, 125));
    for (int i = 0; i < 14; ++i)
        c.FillEllipse(20 + (i * 37) % (w - 40), h - 15 - (i * 13) % 50, 16, 11, paint::Shade(Rgb(150, 140, 125), 60 + i * 3));
    c.Line(40, h - 20, 120, h - 70, Rgb(70, 70, 80), 4);
    c.Line(60, h - 10, 140, h - 50, Rgb(70, 70, 80), 4);
    return c.Image();
}

constexpr int kRewardIconFrame = 169;
constexpr int kRewardIcons = 16;

// A war reward: a medal on its ribbon with the icon's number.
SpriteImage RewardMedal(int icon) {
    Canvas c(40, 44);
    c.FillRect(8, 0, 10, 18, Rgb(200, 40, 40));
    c.FillRect(22, 0, 10, 18, Rgb(40, 70, 200));
    c.FillEllipse(20, 27, 16, 16, Rgb(150, 110, 20));
    c.FillEllipse(20, 27, 13, 13, Rgb(250, 200, 60));
    const std::string number = std::to_string(icon);
    c.OutlinedText(20 - Canvas::TextWidth(number) / 2, 24, number, Rgb(255, 255, 255));
    return c.Image();
}

bool WriteGuildWarSheet(const SampleContext&) {
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile("Data/MainWorld.spr", bytes)) return false;
    std::vector<SpriteImage> frames = FramesOf("MainWorld.spr", bytes);
    if (frames.empty()) return false;
    PlaceFrame(frames, 0, Gate());
    PlaceFrame(frames, 1, BrokenGate());
    for (int icon = 0; icon < kRewardIcons; ++icon) PlaceFrame(frames, kRewardIconFrame + icon, RewardMedal(icon));
    return MergeIntoArchive("Data/Sprite0014.ark", {{"GuildWar.spr", BuildSpriteFile("GuildWar.spr", frames)}});
}

// after the maps, whose archives it adds to
SampleStep step("castle town and war fields", 36, &WriteCastles);
// after the war frames of the field sheet, which it copies
SampleStep sheetStep("guild war sheet", 86, &WriteGuildWarSheet);

}  // namespace
