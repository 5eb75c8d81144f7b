// The maps of the arcade edition: the zone grids of the main village, the
// tutorial and the four dungeon stages (in "Data/SmData/SmData%d.ark"), their
// map information (in "Data/TubData.ark"), their backgrounds and the sky,
// and the practice map with its tiles (in "Data/MapTil.ark"). Every map uses
// the one tile set below, so a grid drawn with another map's tiles still looks right.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "ZonePlan.h"
#include "platform/Files.h"
#include "world/MapClass.h"
#include "world/Zone.h"
#include "writers/ArkWriter.h"
#include "writers/MapWriters.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

// The tile set, by index.
enum Tile : int {
    kGrass, kDirt, kStone, kSlopeUp, kSlopeDown, kSpring, kLedge, kSpikes, kGateArch, kBush, kCloud, kStepBlock,
    kBrick, kBrickTop, kTorch, kExitDoor, kPlinth, kTileCount
};

// Music tracks of the sample places.
constexpr int kVillageTrack = 0;   // tb_maul
constexpr int kTutorialTrack = 17; // tb_field
constexpr int kDungeonTrack = 14;  // Tb_Dungeon01

// A coarse, steady texture: each pixel a shade of the colour.
void Speckle(Canvas& c, uint16_t colour, int seed, int top = 0) {
    for (int y = top; y < 32; ++y)
        for (int x = 0; x < 32; ++x) c.Put(x, y, paint::Shade(colour, 85 + ((x * 7 + y * 13 + seed) % 5) * 7));
}

std::vector<MapTilePixels> TileSet() {
    const uint16_t dirt = Rgb(120, 80, 40), grass = Rgb(60, 170, 60), stone = Rgb(128, 128, 140);
    const uint16_t brick = Rgb(110, 60, 50), wood = Rgb(150, 100, 50);
    std::vector<MapTilePixels> tiles(kTileCount);
    auto make = [&](Tile t, auto&& paintIt) { tiles[t] = PaintTile(paintIt); };
    make(kGrass, [&](Canvas& c) {
        Speckle(c, dirt, 1);
        c.FillRect(0, 0, 32, 7, grass);
        for (int x = 0; x < 32; x += 4) c.FillRect(x, 7, 2, 2, grass);
    });
    make(kDirt, [&](Canvas& c) { Speckle(c, dirt, 2); });
    make(kStone, [&](Canvas& c) {
        Speckle(c, stone, 3);
        c.Outline(0, 0, 32, 16, paint::Shade(stone, 60));
        c.Outline(8, 16, 24, 16, paint::Shade(stone, 60));
    });
    // slope tiles: ground under the diagonal, see-through above it
    make(kSlopeUp, [&](Canvas& c) {
        for (int x = 0; x < 32; ++x)
            for (int y = 31 - x; y < 32; ++y) c.Put(x, y, y < 31 - x + 5 ? grass : paint::Shade(dirt, 90 + x % 3 * 5));
    });
    make(kSlopeDown, [&](Canvas& c) {
        for (int x = 0; x < 32; ++x)
            for (int y = x; y < 32; ++y) c.Put(x, y, y < x + 5 ? grass : paint::Shade(dirt, 90 + x % 3 * 5));
    });
    make(kSpring, [&](Canvas& c) {
        Speckle(c, dirt, 4, 24);
        c.FillRect(4, 4, 24, 4, Rgb(220, 40, 40));
        for (int y = 8; y < 24; y += 4) c.Line(6, y, 26, y + 2, Rgb(200, 200, 210), 2);
    });
    make(kLedge, [&](Canvas& c) {
        c.FillRect(0, 0, 32, 8, wood);
        c.Line(0, 8, 31, 8, paint::Shade(wood, 60));
        c.FillRect(3, 9, 3, 8, paint::Shade(wood, 70));
        c.FillRect(26, 9, 3, 8, paint::Shade(wood, 70));
    });
    make(kSpikes, [&](Canvas& c) {
        for (int i = 0; i < 4; ++i)
            for (int y = 16; y < 32; ++y) {
                const int half = (y - 16) / 2;
                c.FillRect(i * 8 + 4 - half, y, 2 * half + 1, 1, Rgb(90, 90, 100));
            }
    });
    make(kGateArch, [&](Canvas& c) {
        c.FillRect(0, 0, 5, 32, stone);
        c.FillRect(27, 0, 5, 32, stone);
        c.FillRect(0, 0, 32, 5, stone);
        c.FillRect(6, 6, 20, 26, Rgb(40, 40, 120));
    });
    make(kBush, [&](Canvas& c) {
        c.FillEllipse(10, 22, 9, 9, Rgb(30, 120, 40));
        c.FillEllipse(22, 20, 10, 11, Rgb(40, 140, 50));
    });
    make(kCloud, [&](Canvas& c) {
        c.FillEllipse(11, 18, 10, 7, Rgb(245, 245, 250));
        c.FillEllipse(21, 15, 10, 9, Rgb(250, 250, 255));
    });
    make(kStepBlock, [&](Canvas& c) {
        Speckle(c, wood, 5);
        c.Outline(0, 0, 32, 32, paint::Shade(wood, 55), 2);
    });
    make(kBrick, [&](Canvas& c) {
        Speckle(c, brick, 6);
        for (int y = 0; y < 32; y += 8) c.Line(0, y, 31, y, paint::Shade(brick, 50));
    });
    make(kBrickTop, [&](Canvas& c) {
        Speckle(c, brick, 7);
        c.FillRect(0, 0, 32, 6, stone);
    });
    make(kTorch, [&](Canvas& c) {
        c.FillRect(14, 12, 4, 16, wood);
        c.FillEllipse(16, 8, 4, 6, Rgb(250, 180, 40));
    });
    // a step half a cell high
    make(kPlinth, [&](Canvas& c) {
        Speckle(c, stone, 8, 16);
        c.FillRect(0, 16, 32, 3, paint::Shade(stone, 120));
        c.Outline(0, 16, 32, 16, paint::Shade(stone, 60));
    });
    make(kExitDoor, [&](Canvas& c) {
        c.FillRect(2, 0, 28, 32, Rgb(60, 40, 20));
        c.Outline(2, 0, 28, 32, Rgb(230, 200, 60), 2);
    });
    return tiles;
}

// A map being laid out in map cells: map cell (x, y) is grid cell (x + 2, y + 2).
class Layout {
public:
    Layout(int maxX, int maxY) {
        grid_.maxX = maxX;
        grid_.maxY = maxY;
        grid_.Fill();
        // open air over the whole grid; the builders lay the ground
        for (int32_t& code : grid_.layers[3]) code = kAttrEmpty;
    }
    int Width() const { return grid_.maxX - 2; }  // map columns 0 .. maxX - 3 lie on screen

    void Set(int x, int y, int code, int tile = -1, int layer = 0) {
        if (x < -2 || y < -2 || x >= grid_.maxX || y >= grid_.maxY) return;
        grid_.Cell(3, x + 2, y + 2) = code;
        if (tile >= 0) grid_.Cell(layer, x + 2, y + 2) = tile;
    }
    void Decorate(int x, int y, int tile, int layer) {
        if (x < -2 || y < -2 || x >= grid_.maxX || y >= grid_.maxY) return;
        grid_.Cell(layer, x + 2, y + 2) = tile;
    }
    // Ground whose top is row y from column x0 to x1, solid down to the bottom.
    void Ground(int x0, int x1, int y, int topTile, int fillTile) {
        for (int x = x0; x <= x1; ++x) {
            Set(x, y, kAttrFloor, topTile);
            for (int d = y + 1; d < grid_.maxY; ++d) Set(x, d, kAttrBlock, fillTile);
        }
    }
    void Wall(int x, int tile) {
        for (int y = -2; y < grid_.maxY; ++y) Set(x, y, kAttrWall, tile);
    }
    // A thin platform that can be stood on.
    void Ledge(int x0, int x1, int y) {
        for (int x = x0; x <= x1; ++x) Set(x, y, kAttrFloor, kLedge);
    }
    // A hill on ground row y: three slope cells up, a plateau, three down.
    void Hill(int x0, int plateau, int y, int topTile, int fillTile) {
        const int top = y - 3, right = x0 + 3 + plateau;
        for (int i = 0; i < 3; ++i) {
            Set(x0 + i, y - 1 - i, kAttrSlopeRight, kSlopeUp);
            Set(right + i, top + i, kAttrSlopeLeft, kSlopeDown);
            for (int d = y - i; d <= y; ++d) Set(x0 + i, d, d == y ? kAttrFloor : kAttrBlock, fillTile);
            for (int d = top + i + 1; d <= y; ++d) Set(right + i, d, d == y ? kAttrFloor : kAttrBlock, fillTile);
        }
        Ground(x0 + 3, right - 1, top, topTile, fillTile);
    }
    void Spring(int x, int y) { Set(x, y, kAttrSpring, kSpring); }
    // A pit of width cells down to the bottom of the map: spikes (code 34), or
    // a hazard (code 20) that takes away what falls in: enemies die, players
    // are put back.
    void Pit(int x0, int width, int y, bool hazard = false) {
        for (int x = x0; x < x0 + width; ++x)
            for (int d = y; d < grid_.maxY; ++d) {
                Set(x, d, hazard ? kAttrRidge : kAttrPit);
                Decorate(x, d, d == grid_.maxY - 3 ? kSpikes : -1, 0);
            }
    }
    // A gate the player stands in front of on ground row y.
    void Gate(int x, int y, int code, int marker) {
        Set(x, y - 1, code, kGateArch, 1);
        Set(x, y - 2, marker, kGateArch, 1);
    }

    const MapGridImage& Grid() const { return grid_; }

private:
    MapGridImage grid_;
};

constexpr int kGroundRow = 20;      // feet stand at y = 639
constexpr int kStandY = kGroundRow * 32 - 1;
// The status bar covers the screen from y 539 down, and the lowest view of a
// map of maxY grid rows starts at map y (maxY - 21) x 32. A map of this many
// grid rows with its ground on kGroundRow shows the ground from y 480, above
// the bar, and the fighters stand on it rather than on the bar.
constexpr int kGroundedRows = 26;

void Clouds(Layout& map, int seed) {
    for (int x = 3 + seed % 5; x < map.Width() - 2; x += 9) map.Decorate(x, 3 + (x + seed) % 5, kCloud, 1);
}

// The village: the old village on a plateau (ground row 20) over the lower
// town (ground row 64), where the town NPCs stand at their places, some on
// ledges at their feet. Walking off the plateau's right end leads down; the
// gate beside the landing leads back up.
Layout VillageMap() {
    constexpr int lower = 64;  // feet at y = 2047
    constexpr int plateauEnd = 63;
    Layout map(272, lower + 8);
    // the plateau's ground is solid to its top: a fall too slow for a thin
    // floor (off the foot of the hill) ends on it, not a cell down
    constexpr int hillX = 12, hillPlateau = 5, hillEnd = hillX + 2 * 3 + hillPlateau - 1;
    for (int x = 0; x <= plateauEnd; ++x) {
        map.Set(x, kGroundRow, kAttrBlock, kGrass);
        for (int d = kGroundRow + 1; d <= kGroundRow + 3; ++d) map.Set(x, d, kAttrBlock, kDirt);
    }
    map.Ground(0, map.Width() - 1, lower, kGrass, kDirt);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    map.Hill(hillX, hillPlateau, kGroundRow, kGrass, kDirt);  // its plateau stands on a pillar down to the lower town
    for (int x = hillX; x <= hillEnd; ++x) map.Set(x, kGroundRow, kAttrBlock);
    map.Spring(28, kGroundRow);
    map.Ledge(31, 36, 15);
    map.Set(42, kGroundRow - 1, kAttrStep, kStepBlock);
    // the spike pit, two rows deep as ever, floored below
    for (int x = 46; x <= 47; ++x) {
        for (int d = kGroundRow; d <= kGroundRow + 1; ++d) {
            map.Set(x, d, kAttrPit);
            map.Decorate(x, d, d == kGroundRow + 1 ? kSpikes : -1, 0);
        }
    }
    map.Gate(4, kGroundRow, 80, kAttrGlowGateLow);   // across the village
    // the room lobby: a wide gate around where the first player comes in (x 300)
    for (int x = 8; x <= 11; ++x) map.Gate(x, kGroundRow, 53, kAttrGlowGate);
    map.Gate(54, kGroundRow, 50, kAttrGlowGate);     // the tutorial
    map.Gate(58, kGroundRow, 70, kAttrGlowGate);     // the arcade dungeon
    map.Set(33, 14, kAttrSmallMarker);
    for (int x = 6; x < plateauEnd - 1; x += 7) map.Decorate(x, kGroundRow - 1, kBush, 2);
    // the fisherman's dip (his feet at y 703)
    for (int x = 29; x <= 30; ++x) {
        for (int d = kGroundRow; d <= kGroundRow + 1; ++d) {
            map.Set(x, d, kAttrEmpty);
            map.Decorate(x, d, -1, 0);
        }
        map.Set(x, kGroundRow + 2, kAttrFloor, kGrass);
    }
    // the lower town: ledges at the NPCs' feet, a dip for the gold-bar NPC (y 2111)
    const struct {
        int x0, x1, row;
    } ledges[] = {{59, 66, 41}, {82, 88, 49}, {129, 136, 40}, {128, 136, 55},
                  {148, 154, 59}, {196, 202, 60}, {201, 207, 62}};
    for (const auto& l : ledges) map.Ledge(l.x0, l.x1, l.row);
    for (int x = 55; x <= 58; ++x) {
        for (int d = lower; d <= lower + 1; ++d) {
            map.Set(x, d, kAttrEmpty);
            map.Decorate(x, d, -1, 0);
        }
        map.Set(x, lower + 2, kAttrFloor, kGrass);
    }
    map.Gate(72, lower, 80, kAttrGlowGateLow);  // back up to the plateau
    // the item shop's NPC stands at y 2031, half a cell over the ground: a step under it
    for (int x = 177; x <= 180; ++x) map.Decorate(x, lower - 1, kPlinth, 0);
    for (int x = 24; x < map.Width() - 2; x += 9)
        if (x < 55 || x > 58) map.Decorate(x, lower - 1, kBush, 2);
    Clouds(map, 1);
    return map;
}

// The tutorial course: eight 800-pixel chapters, one lesson place each;
// fighters stand at y = 639 as the course's script expects.
Layout TutorialMap() {
    constexpr int ground = kGroundRow - 1;
    Layout map(206, 24);  // the final bout's robot starts at x 6432
    map.Ground(0, map.Width() - 1, ground, kGrass, kDirt);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    map.Ledge(56, 60, 15);   // the jump (marker at 1832, 512)
    map.Ledge(66, 70, 12);   // the double jump (marker at 2171, 416)
    // the drop-through lesson: a thin platform over a shallow pit
    for (int x = 148; x <= 154; ++x)
        for (int d = ground; d < kGroundRow + 1; ++d) {
            map.Set(x, d, kAttrEmpty);
            map.Decorate(x, d, -1, 0);
        }
    map.Ground(148, 154, kGroundRow + 1, kGrass, kDirt);
    map.Ledge(148, 154, ground);
    for (int x = 5; x < map.Width() - 2; x += 11) map.Decorate(x, ground - 1, kBush, 2);
    Clouds(map, 2);
    return map;
}

Layout DungeonMap(int stage) {
    Layout map(72, kGroundedRows);
    map.Ground(0, map.Width() - 1, kGroundRow, kBrickTop, kBrick);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    const int shift = (stage - 1) * 3;
    map.Ledge(10 + shift, 15 + shift, 16);
    map.Ledge(20 + shift, 24 + shift, 13);
    map.Spring(26 + shift, kGroundRow);
    map.Pit(32 + shift, 3, kGroundRow, true);  // an enemy that wanders in must not keep the stage open
    map.Hill(42, 4 + stage, kGroundRow, kBrickTop, kBrick);
    map.Ledge(56, 60, 15);
    // the way out, shown once the stage is cleared
    map.Set(map.Width() - 4, kGroundRow - 1, kAttrExitMarker, kExitDoor, 1);
    for (int x = 4; x < map.Width() - 2; x += 8) map.Decorate(x, kGroundRow - 3, kTorch, 1);
    return map;
}

Layout PracticeMap() {
    Layout map(27, 20);
    constexpr int ground = 15;  // fighters stand at y = 479
    map.Ground(0, map.Width() - 1, ground, kGrass, kDirt);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    map.Ledge(8, 11, 11);
    map.Ledge(15, 18, 11);
    return map;
}

// The field of map 671: open ground under the four moving platforms of that map.
Layout PlatformFieldMap() {
    Layout map(240, 150);
    constexpr int ground = 140;  // fighters stand at y = 4479, under the lowest board
    map.Ground(0, map.Width() - 1, ground, kBrickTop, kBrick);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    map.Ledge(178, 184, 120);  // where the long horizontal board ends
    return map;
}

// The monster-change square of zone 324: open ground, two ledges, a gate home.
Layout MonsterSquareMap() {
    Layout map(60, kGroundedRows);
    map.Ground(0, map.Width() - 1, kGroundRow, kGrass, kDirt);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    map.Ledge(14, 20, 16);
    map.Ledge(38, 44, 16);
    map.Gate(3, kGroundRow, 52, kAttrGlowGate);  // back to the village
    return map;
}

// The market of zone 11: its 40 stall spots stand on four floors (feet at y
// 575, 703, 991 and 1279) of a hall one above the other; springs at the
// left ends lead up, and the floor of row 18 is a jump from row 22's end.
Layout MarketMap() {
    constexpr int ground = 40;
    Layout map(98, ground + 6);
    map.Ground(0, map.Width() - 1, ground, kBrickTop, kBrick);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    map.Ledge(9, 93, 31);   // spots 13..24 (y 996)
    map.Ledge(11, 45, 22);  // spots 0..5 (y 708)
    map.Ledge(46, 82, 18);  // spots 6..12 (y 580)
    map.Spring(4, ground);  // up to the floor of row 31
    map.Spring(9, 31);      // beside the left end of row 22, up to it
    for (int x = 3; x < map.Width() - 2; x += 6) map.Decorate(x, ground - 4, kTorch, 1);
    return map;
}

// Gate k leads to a map information; start point k of the record stays.
void SetGate(MapInfoGate& gate, const std::string& target, int code, int targetStartPoint) {
    gate.target = target;
    gate.code = code;
    gate.targetStartPoint = targetStartPoint;
}

// A background sheet: one full page, sky above and the place's colour below.
std::vector<uint8_t> Background(const std::string& name, uint16_t top, uint16_t bottom, const std::string& label) {
    Canvas c(800, 600);
    for (int y = 0; y < 600; ++y) c.FillRect(0, y, 800, 1, y < 360 ? paint::Shade(top, 70 + y / 12) : bottom);
    for (int i = 0; i < 6; ++i) c.FillEllipse(70 + i * 140, 360, 90, 40 + (i % 3) * 15, paint::Shade(bottom, 80));
    c.OutlinedText(16, 572, label, Rgb(240, 240, 240), 2);
    return BuildSpriteFile(name, {c.Image()});
}

std::vector<uint8_t> Sky() {
    Canvas c(800, 600);
    for (int y = 0; y < 600; ++y) c.FillRect(0, y, 800, 1, Rgb(60 + y / 6, 120 + y / 8, 230));
    c.FillEllipse(660, 90, 36, 36, Rgb(255, 230, 120));
    return BuildSpriteFile(kZoneSkyName, {c.Image()});
}

bool WriteArchive(const std::string& path, const std::vector<ArkMember>& members) {
    ArkWriter ark;
    if (!ark.Create(path.c_str())) return false;
    for (const ArkMember& m : members)
        if (!ark.Add(m)) return false;
    return ark.Close();
}

bool WriteMaps(const SampleContext&) {
    const std::vector<MapTilePixels> tiles = TileSet();
    std::map<std::string, std::vector<ArkMember>> archives;
    auto grid = [&](const std::string& archive, const std::string& name, const Layout& map) {
        std::vector<uint8_t> bytes;
        if (!BuildZoneGridFile(name, tiles, map.Grid(), bytes)) return false;
        archives["Data/SmData/" + archive].push_back({name, std::move(bytes)});
        return true;
    };
    auto info = [&](const std::string& name, const MapInfoImage& image) {
        std::vector<uint8_t> bytes;
        if (!BuildMapInfoFile(name, image, bytes)) return false;
        archives["Data/TubData.ark"].push_back({name, std::move(bytes)});
        return true;
    };

    // the main village: gates to the tutorial, the dungeon, across the village and to the room lobby
    MapInfoImage village =
        MapInfoWithStarts(0, kVillageTrack, "MainWorld.sm", {{96, kStandY}, {1700, kStandY}, {400, kStandY}});
    // start point 8: where a player sent home from a place above its level arrives
    village.gates[8].startX = 1100;
    village.gates[8].startY = kStandY;
    SetGate(village.gates[0], "TutorialInfo.sm", 50, 0);
    SetGate(village.gates[1], "ArcadeDungeon1.sm", 70, 0);
    SetGate(village.gates[2], "MainWorldInfo.sm", 80, 1);
    SetGate(village.gates[3], "RoomLobbyInfo.sm", 53, 0);
    if (!grid("SmData1.ark", "MainWorld.sm", VillageMap()) || !info("MainWorldInfo.sm", village)) return false;
    // the room lobby's zone: its entry opens the lobby; the village's grid stands behind it
    if (!info("RoomLobbyInfo.sm", MapInfoWithStarts(zone_plan::kRoomLobby, kVillageTrack, "MainWorld.sm",
                                                    {{400, kStandY}})))
        return false;

    // no gate: the course ends by its own script, in the arcade menu
    MapInfoImage tutorial = MapInfoWithStarts(15, kTutorialTrack, "Tutorial.sm", {{58, 630}});
    if (!grid("SmData2.ark", "Tutorial.sm", TutorialMap()) || !info("TutorialInfo.sm", tutorial)) return false;

    // dungeon stages run no gates: clearing a stage leads on
    for (int zone = zone_plan::kDungeonFirst; zone <= zone_plan::kDungeonLast; ++zone) {
        const int stage = zone - zone_plan::kDungeonFirst + 1;
        const std::string gridName = "Dungeon" + std::to_string(stage) + ".sm";
        MapInfoImage dungeon = MapInfoWithStarts(zone, kDungeonTrack, gridName, {{96, kStandY}, {160, kStandY}});
        if (!grid("SmData1.ark", gridName, DungeonMap(stage)) ||
            !info("ArcadeDungeon" + std::to_string(stage) + ".sm", dungeon))
            return false;
    }

    MapInfoImage platforms =
        MapInfoWithStarts(zone_plan::kPlatformField, kDungeonTrack, "PlatformField.sm", {{2900, 4479}});
    if (!grid("SmData1.ark", "PlatformField.sm", PlatformFieldMap()) || !info("PlatformFieldInfo.sm", platforms))
        return false;

    MapInfoImage square =
        MapInfoWithStarts(zone_plan::kMonsterSquare, kVillageTrack, "MonsterSquare.sm", {{960, kStandY}});
    SetGate(square.gates[0], "MainWorldInfo.sm", 52, 0);
    if (!grid("SmData1.ark", "MonsterSquare.sm", MonsterSquareMap()) || !info("MonsterSquareInfo.sm", square))
        return false;

    // the market: the players come in on the floor of spots 0..5
    MapInfoImage market = MapInfoWithStarts(zone_plan::kMarket, kVillageTrack, "Market.sm", {{846, 703}});
    if (!grid("SmData1.ark", "Market.sm", MarketMap()) || !info("MarketInfo.sm", market)) return false;

    // the tournament arena: the square's open ground, its gate home
    MapInfoImage arena =
        MapInfoWithStarts(zone_plan::kTournamentZone, kVillageTrack, "Tournament.sm", {{640, kStandY}});
    SetGate(arena.gates[0], "MainWorldInfo.sm", 52, 0);
    if (!grid("SmData1.ark", "Tournament.sm", MonsterSquareMap()) || !info("TournamentInfo.sm", arena)) return false;

    std::vector<uint8_t> practice, practiceTiles;
    if (!BuildMapFile("practice.map", PracticeMap().Grid(), practice) || !BuildTileFile(tiles, practiceTiles))
        return false;
    archives["Data/MapTil.ark"] = {{"practice.map", practice}, {"practice.til", practiceTiles}};

    if (!plat::MakeDirectories("Data/SmData")) return false;
    for (const auto& [path, members] : archives)
        if (!WriteArchive(path, members)) return false;

    return WriteGameFile("Data/WorldBack.spr",
                         Background("WorldBack.spr", Rgb(90, 150, 230), Rgb(70, 130, 70), "VILLAGE")) &&
           WriteGameFile("Data/TutorialBack.spr",
                         Background("TutorialBack.spr", Rgb(110, 170, 240), Rgb(90, 150, 80), "TUTORIAL")) &&
           WriteGameFile("Data/DungeonBack.spr",
                         Background("DungeonBack.spr", Rgb(40, 30, 60), Rgb(60, 40, 40), "DUNGEON")) &&
           WriteGameFile("Data/MarketBack.spr",
                         Background("MarketBack.spr", Rgb(150, 120, 90), Rgb(110, 80, 60), "MARKET")) &&
           WriteGameFile("Data/WorldBack_Sky.spr", Sky());
}

SampleStep step("maps", 30, &WriteMaps);

}  // namespace
