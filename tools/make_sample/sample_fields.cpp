// The fields beside the village (FieldPlan.h): their grids (in
// "Data/SmData/SmData1.ark"), map information (in "Data/TubData.ark") and
// backgrounds. The fishing ground is a lake seen from its side behind a long
// pier, where the fish of the place swim and Gangtaegong stands; a gate on its
// left shore leads home. Tantaloose is a mountain path from a gate home over
// two hills to the summit's gate; the summit is a plateau with a gate down.
// The field sheet ("MainWorld.spr") gets the fishing ground's map, shown
// while Tab is held there (frame 60).
#include <string>
#include <vector>

#include "FieldPlan.h"
#include "MapLayout.h"
#include "SampleMaker.h"
#include "platform/TextCodec.h"
#include "world/MapClass.h"
#include "writers/MapWriters.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;
namespace fp = field_plan;

enum Tile : int {
    kGrass, kDirt, kWater, kWaterTop, kPlanks, kRock, kRockTop, kGateArch, kReeds, kCloud, kSlopeUp, kSlopeDown,
    kTileCount
};

constexpr uint16_t kWaterBlue = Rgb(40, 110, 190), kDeepBlue = Rgb(30, 80, 160);
constexpr uint16_t kWood = Rgb(150, 100, 50), kStone = Rgb(120, 115, 125);
constexpr uint16_t kGrassGreen = Rgb(60, 170, 60), kEarth = Rgb(120, 80, 40);
constexpr int kVillageTrack = 0;  // tb_maul
constexpr int kGateHomeCode = 52, kSummitCode = 51;

std::vector<MapTilePixels> Tiles() {
    std::vector<MapTilePixels> tiles(kTileCount);
    auto make = [&](Tile t, auto&& paintIt) { tiles[t] = PaintTile(paintIt); };
    make(kGrass, [](Canvas& c) {
        c.Fill(kEarth);
        c.FillRect(0, 0, 32, 7, kGrassGreen);
    });
    make(kDirt, [](Canvas& c) {
        c.Fill(kEarth);
        for (int i = 0; i < 5; ++i) c.FillRect((i * 11) % 28, (i * 7) % 28, 3, 2, paint::Shade(kEarth, 70));
    });
    make(kWater, [](Canvas& c) {
        c.Fill(kWaterBlue);
        c.Line(3, 10, 12, 10, Rgb(90, 160, 230));
        c.Line(18, 24, 28, 24, Rgb(90, 160, 230));
    });
    make(kWaterTop, [](Canvas& c) {
        c.FillRect(0, 8, 32, 24, kWaterBlue);
        for (int x = 0; x < 32; x += 8) c.FillEllipse(x + 4, 9, 4, 2, Rgb(200, 230, 255));
    });
    make(kPlanks, [](Canvas& c) {
        c.Fill(kDeepBlue);
        c.FillRect(0, 0, 32, 10, kWood);
        for (int x = 0; x < 32; x += 8) c.Line(x, 0, x, 9, paint::Shade(kWood, 60));
        c.FillRect(13, 10, 6, 22, paint::Shade(kWood, 70));  // a post into the water
    });
    make(kRock, [](Canvas& c) {
        c.Fill(kStone);
        c.Line(0, 12, 20, 8, paint::Shade(kStone, 70));
        c.Line(10, 26, 31, 22, paint::Shade(kStone, 70));
    });
    make(kRockTop, [](Canvas& c) {
        c.Fill(kStone);
        c.FillRect(0, 0, 32, 5, Rgb(230, 230, 240));  // snow on the stone
    });
    make(kGateArch, [](Canvas& c) {
        c.FillRect(0, 0, 5, 32, kStone);
        c.FillRect(27, 0, 5, 32, kStone);
        c.FillRect(0, 0, 32, 5, kStone);
        c.FillRect(6, 6, 20, 26, Rgb(40, 40, 120));
    });
    make(kReeds, [](Canvas& c) {
        for (int x = 3; x < 32; x += 6) c.Line(x, 31, x + 2, 8 + x % 10, Rgb(60, 130, 50), 2);
    });
    make(kCloud, [](Canvas& c) {
        c.FillEllipse(11, 18, 10, 7, Rgb(245, 245, 250));
        c.FillEllipse(21, 15, 10, 9, Rgb(250, 250, 255));
    });
    make(kSlopeUp, [](Canvas& c) {
        for (int x = 0; x < 32; ++x) c.FillRect(x, 31 - x, 1, x + 1, x % 4 ? kStone : paint::Shade(kStone, 80));
    });
    make(kSlopeDown, [](Canvas& c) {
        for (int x = 0; x < 32; ++x) c.FillRect(x, x, 1, 32 - x, x % 4 ? kStone : paint::Shade(kStone, 80));
    });
    return tiles;
}

// The shared map layout with the fields' own tiles: walls of rock, hills
// solid to their top, a gate's glow over its arch, clouds.
class Layout : public map_layout::Layout {
public:
    using map_layout::Layout::Layout;
    int Bottom() const { return Grid().maxY; }
    int Attribute(int x, int y) const { return Inside(x, y) ? Grid().Cell(3, x + 2, y + 2) : kAttrEmpty; }
    int TileAt(int x, int y, int layer) const { return Inside(x, y) ? Grid().Cell(layer, x + 2, y + 2) : -1; }
    void Wall(int x) { map_layout::Layout::Wall(x, kRock); }
    // Three slope cells up from ground row y, a plateau, three down.
    void Hill(int x0, int plateau, int y) {
        const int top = y - 3, right = x0 + 3 + plateau;
        for (int i = 0; i < 3; ++i) {
            Set(x0 + i, y - 1 - i, kAttrSlopeRight, kSlopeUp);
            Set(right + i, top + i, kAttrSlopeLeft, kSlopeDown);
            for (int d = y - i; d < y; ++d) Set(x0 + i, d, kAttrBlock, kRock);
            for (int d = top + i + 1; d < y; ++d) Set(right + i, d, kAttrBlock, kRock);
        }
        for (int x = x0 + 3; x < right; ++x)
            for (int d = top; d < y; ++d) Set(x, d, kAttrBlock, d == top ? kRockTop : kRock);
    }
    // A gate a player stands in front of on ground row y, as wide as its
    // glowing arch (76 pixels around the cell's middle).
    void Gate(int x, int y, int code) {
        for (int c = x - 1; c <= x + 1; ++c) Set(c, y - 1, code);
        Set(x, y - 1, code, kGateArch, 1);
        Set(x, y - 2, kAttrGlowGate, kGateArch, 1);
    }
    void Clouds(int seed) {
        for (int x = 3 + seed % 5; x < Width() - 2; x += 9) Decorate(x, 2 + (x + seed) % 4, kCloud, 1);
    }

private:
    bool Inside(int x, int y) const { return x >= -2 && y >= -2 && x < Grid().maxX && y < Grid().maxY; }
};

// The lake spans these columns from its surface row down behind and under the pier.
constexpr int kLakeFirst = 8, kLakeLast = 60, kLakeSurface = 9;
constexpr int kHomeGateColumn = 3;

Layout FishingGroundMap() {
    Layout map(73, fp::kPierRow + 6);
    map.Ground(0, kLakeFirst - 1, fp::kPierRow, kGrass, kDirt);
    map.Ground(kLakeLast + 1, map.Width() - 1, fp::kPierRow, kGrass, kDirt);
    for (int x = kLakeFirst; x <= kLakeLast; ++x) {
        map.Decorate(x, kLakeSurface, kWaterTop, 0);
        for (int y = kLakeSurface + 1; y < map.Bottom(); ++y) map.Decorate(x, y, kWater, 0);
        // the pier: its boards on the water, solid, and the lake under it
        map.Set(x, fp::kPierRow, kAttrBlock, kPlanks);
        for (int y = fp::kPierRow + 1; y < map.Bottom(); ++y) map.Set(x, y, kAttrBlock, kWater);
    }
    map.Wall(0);
    map.Wall(map.Width() - 1);
    map.Gate(kHomeGateColumn, fp::kPierRow, kGateHomeCode);
    for (int x : {1, 6, 62, 66, 69}) map.Decorate(x, fp::kPierRow - 1, kReeds, 2);
    map.Clouds(3);
    return map;
}

Layout TantalooseMap() {
    constexpr int ground = fp::kTantalooseGroundRow;
    Layout map(60, ground + 6);
    map.Ground(0, map.Width() - 1, ground, kRockTop, kRock);
    map.Wall(0);
    map.Wall(map.Width() - 1);
    map.Gate(kHomeGateColumn, ground, kGateHomeCode);
    map.Hill(10, 4, ground);
    map.Hill(22, 8, ground);
    map.Gate(fp::kSummitGateColumn, ground, kSummitCode);
    map.Clouds(5);
    return map;
}

Layout SummitMap() {
    constexpr int ground = fp::kTantalooseGroundRow;
    Layout map(40, ground + 6);
    map.Ground(0, map.Width() - 1, ground, kRockTop, kRock);
    map.Wall(0);
    map.Wall(map.Width() - 1);
    map.Gate(kHomeGateColumn, ground, kGateHomeCode);
    map.Hill(16, 6, ground);
    map.Clouds(1);
    return map;
}

// A label over the gate of a column whose arch stands on ground row `row`.
MapInfoObject GateLabel(int column, int row, const char* utf8) {
    MapInfoObject o;
    o.present = 1;
    o.x = column * 32 + 16;
    o.y = (row - 3) * 32 + 8;
    o.label = plat::Utf8ToCp949(utf8);
    return o;
}

void SetGate(MapInfoGate& gate, const std::string& target, int code, int targetStartPoint) {
    gate.target = target;
    gate.code = code;
    gate.targetStartPoint = targetStartPoint;
}

std::vector<uint8_t> Background(const std::string& name, uint16_t sky, uint16_t far, const std::string& label,
                                bool peaks) {
    Canvas c(800, 600);
    for (int y = 0; y < 600; ++y) c.FillRect(0, y, 800, 1, paint::Shade(sky, 70 + y / 10));
    for (int i = 0; i < 7; ++i) {
        const int cx = 60 + i * 120, h = peaks ? 180 + (i % 3) * 60 : 50 + (i % 2) * 20;
        for (int dy = 0; dy < h; ++dy) {
            const int half = peaks ? dy * 90 / h : 80 + dy / 2;
            c.FillRect(cx - half, 420 - h + dy, 2 * half, 1, paint::Shade(far, 80 + (i % 3) * 10));
        }
        if (peaks) c.FillRect(cx - 12, 420 - h, 24, 12, Rgb(240, 240, 250));
    }
    c.FillRect(0, 420, 800, 180, paint::Shade(far, 60));
    c.OutlinedText(16, 572, label, Rgb(240, 240, 240), 2);
    return BuildSpriteFile(name, {c.Image()});
}

bool WriteFields(const SampleContext&) {
    const std::vector<MapTilePixels> tiles = Tiles();
    std::vector<ArkMember> grids, infos;
    auto add = [&](const std::string& gridName, const Layout& map, const std::string& infoName,
                   const MapInfoImage& info) {
        std::vector<uint8_t> grid, bytes;
        if (!BuildZoneGridFile(gridName, tiles, map.Grid(), grid) || !BuildMapInfoFile(infoName, info, bytes))
            return false;
        grids.push_back({gridName, std::move(grid)});
        infos.push_back({infoName, std::move(bytes)});
        return true;
    };

    const int homeX = kHomeGateColumn * 32 + 64;
    MapInfoImage fishing = MapInfoWithStarts(fp::kFishingGround, kVillageTrack, "FishingGround.sm",
                                             {{fp::kFishingStandX, fp::kPierY}, {homeX, fp::kPierY}});
    SetGate(fishing.gates[0], "MainWorldInfo.sm", kGateHomeCode, 0);
    fishing.objects[0] = GateLabel(kHomeGateColumn, fp::kPierRow, "마을");

    const int ground = fp::kTantalooseGroundRow;
    MapInfoImage tantaloose = MapInfoWithStarts(fp::kTantaloose, kVillageTrack, "Tantaloose.sm",
                                                {{homeX, fp::kTantalooseY}, {fp::kSummitGateX - 96, fp::kTantalooseY}});
    SetGate(tantaloose.gates[0], "MainWorldInfo.sm", kGateHomeCode, 0);
    SetGate(tantaloose.gates[1], "TantalooseSummitInfo.sm", kSummitCode, 0);
    tantaloose.objects[0] = GateLabel(kHomeGateColumn, ground, "마을");
    tantaloose.objects[1] = GateLabel(fp::kSummitGateColumn, ground, "탄탈루스 정상 (레벨 30 이상)");

    MapInfoImage summit =
        MapInfoWithStarts(fp::kTantalooseSummit, kVillageTrack, "TantalooseSummit.sm", {{homeX, fp::kTantalooseY}});
    SetGate(summit.gates[0], "TantalooseInfo.sm", kGateHomeCode, 1);
    summit.objects[0] = GateLabel(kHomeGateColumn, ground, "탄탈루스");

    if (!add("FishingGround.sm", FishingGroundMap(), "FishingGroundInfo.sm", fishing) ||
        !add("Tantaloose.sm", TantalooseMap(), "TantalooseInfo.sm", tantaloose) ||
        !add("TantalooseSummit.sm", SummitMap(), "TantalooseSummitInfo.sm", summit))
        return false;
    return MergeIntoArchive("Data/SmData/SmData1.ark", grids) && MergeIntoArchive("Data/TubData.ark", infos) &&
           WriteGameFile("Data/FishingBack.spr", Background("FishingBack.spr", Rgb(110, 170, 235), Rgb(70, 140, 90),
                                                            "FISHING GROUND", false)) &&
           WriteGameFile("Data/TantalooseBack.spr",
                         Background("TantalooseBack.spr", Rgb(150, 170, 210), Rgb(110, 105, 120), "TANTALOOSE", true));
}

// The fishing ground's map as Tab shows it: the lake, the pier, the gate home
// and Gangtaegong, in a 700 x 400 frame.
SpriteImage FishingGroundTabMap() {
    const Layout map = FishingGroundMap();
    constexpr int kW = 700, kH = 400, kCell = 9;
    Canvas c(kW, kH, Rgb(20, 40, 60));
    c.Outline(0, 0, kW, kH, Rgb(250, 200, 60), 2);
    c.OutlinedText(16, 12, "FISHING GROUND", Rgb(250, 230, 120), 2);
    const int ox = (kW - map.Width() * kCell) / 2, oy = 60;
    for (int y = 0; y < map.Bottom(); ++y)
        for (int x = 0; x < map.Width(); ++x) {
            const int tile = map.TileAt(x, y, 0), attribute = map.Attribute(x, y);
            uint16_t colour = Rgb(60, 90, 130);  // the sky
            if (tile == kWater || tile == kWaterTop) colour = kWaterBlue;
            if (tile == kPlanks) colour = kWood;
            if (tile == kGrass || tile == kDirt) colour = tile == kGrass ? kGrassGreen : kEarth;
            if (attribute == kAttrWall) colour = kStone;
            c.FillRect(ox + x * kCell, oy + y * kCell, kCell, kCell, colour);
        }
    const int pierTop = oy + fp::kPierRow * kCell;
    const auto mark = [&](int mapX, uint16_t colour, const std::string& label) {
        const int x = ox + mapX * kCell / 32;
        c.FillRect(x - 4, pierTop - 18, 8, 18, colour);
        c.OutlinedText(x - Canvas::TextWidth(label) / 2, pierTop - 30, label, Rgb(250, 250, 250));
    };
    mark(kHomeGateColumn * 32 + 16, Rgb(60, 60, 200), "VILLAGE");
    mark(948, Rgb(60, 140, 200), "GANGTAEGONG");
    c.OutlinedText(16, kH - 24, "USE A ROD ON THE PIER TO FISH", Rgb(240, 240, 240));
    return c.Image();
}

constexpr int kTabMapFrame = 60;

bool WriteFieldSheetFrames(const SampleContext&) {
    return AddLooseSheetFrames("Data/MainWorld.spr", "MainWorld.spr", {{kTabMapFrame, FishingGroundTabMap()}});
}

// after the maps, whose archives it adds to
SampleStep step("fishing ground and Tantaloose", 31, &WriteFields);
// after the field sheet's own frames
SampleStep sheetStep("fishing ground on the field sheet", 87, &WriteFieldSheetFrames);

}  // namespace
