// The castle town and the guild war's fields. The town (zone 3) stands on the
// village's grid with start points 1..4 for those coming back from the fields.
// Field z (zones 4..7, "WarField<z>.sm" in "Data/SmData/SmData1.ark", map
// information "WarField<z>Info.sm" in "Data/TubData.ark") is built around the
// five flags where the war places them. The two bases are plateaus whose
// floor lies just under the gate of castle z, at the gate's place from the
// castle table (side 1's lower, out of the reach of a gate that faces left,
// which holds the players of side 0's base until it breaks); behind the gate
// (away from its front) a strip of occupation cells (attribute 21) at chest
// height. A left base under a gate that faces left (field 0's) is a ledge
// over its terrace, climbed at the field's wall on the gate's front side, so
// that nobody comes up behind a standing gate. Start point 0 is side 0's base on the
// left, 1 side 1's on the right, both clear of the gate. Below each base lies
// a terrace with flag 0 (left) or 4 (right), and between the terraces a pit:
// a bridge over it with flag 2, flag 3 on its floor and flag 1 on a platform
// high over the bridge. Whatever lies lower is reached by walking off an
// edge; whatever lies higher by a ladder of planks three rows apart, which a
// plain jump climbs, or by a slope.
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
#include "world/GuildWar.h"
#include "world/MapClass.h"
#include "writers/MapWriters.h"
#include "writers/Painter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr int kTile = 32;
constexpr int kFieldColumns = 320;  // past the side-1 base at x 9895
constexpr int kOccupyCell = 21;
constexpr int kOccupyCells = 5;
constexpr int kWarTrack = 14;     // Tb_Dungeon01
constexpr int kVillageTrack = 0;  // tb_maul
constexpr int kTownStandY = 20 * kTile - 1;  // the village plateau

enum Tile : int { kGroundTile, kFillTile, kWallTile, kOccupyTile, kPlankTile, kSlopeUpTile, kSlopeDownTile, kTileCount };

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
    // a plank stood on from above and jumped through from below
    make(kPlankTile, [](Canvas& c) {
        c.FillRect(0, 0, 32, 8, Rgb(150, 100, 50));
        c.Line(0, 8, 31, 8, Rgb(90, 60, 30));
        c.FillRect(4, 9, 3, 6, Rgb(110, 75, 40));
        c.FillRect(25, 9, 3, 6, Rgb(110, 75, 40));
    });
    // ground under the diagonal, rising to the right or to the left
    make(kSlopeUpTile, [](Canvas& c) {
        for (int x = 0; x < 32; ++x)
            for (int y = 31 - x; y < 32; ++y) c.Put(x, y, y < 37 - x ? Rgb(150, 140, 120) : Rgb(110, 90, 70));
    });
    make(kSlopeDownTile, [](Canvas& c) {
        for (int x = 0; x < 32; ++x)
            for (int y = x; y < 32; ++y) c.Put(x, y, y < x + 6 ? Rgb(150, 140, 120) : Rgb(110, 90, 70));
    });
    return tiles;
}

// The row whose top the feet stand on: the first one at or below the gate's box.
int GroundRow(int castle) {
    const int gateBottom = kCastleInfo[castle].y * kTile + kCastleGateHeight;
    return gateBottom / kTile + 1;
}

// Side 1's base. A standing gate holds everyone on the rows of its reach in
// front of it, the whole field's width over: a gate that faces right (2) holds
// them right of it, where side 1's base lies anyway, but a mirrored one (1)
// would pull side 1 from its base to the left one. That base lies lower, out
// of the gate's reach.
int RightGroundRow(int castle) {
    if (kCastleInfo[castle].facing == 2) return GroundRow(castle);
    return std::max(GroundRow(castle), (kCastleInfo[castle].y * kTile + kCastleHoldBelow) / kTile + 1);
}

// The row a flag's foot stands on.
int FlagRow(int flag) { return (kFlagStartY[flag] + 1) / kTile; }

// A field being laid out in map cells: map cell (x, y) is grid cell (x + 2, y + 2).
class FieldLayout {
public:
    FieldLayout(int maxX, int maxY, bool withTiles) : withTiles_(withTiles) {
        grid_.maxX = maxX;
        grid_.maxY = maxY;
        grid_.Fill();
        for (int32_t& code : grid_.layers[3]) code = kAttrEmpty;
    }
    int LastRow() const { return grid_.maxY - 1; }
    void Set(int x, int y, int code, int tile, int layer = 0) {
        if (x < -2 || y < -2 || x >= grid_.maxX || y >= grid_.maxY) return;
        grid_.Cell(3, x + 2, y + 2) = code;
        if (withTiles_ && tile >= 0) grid_.Cell(layer, x + 2, y + 2) = tile;
    }
    // Ground whose top is row y from column x0 to x1, solid down to the
    // bottom and solid to its top, so that a fighter walking off a plank at
    // its foot meets a rise, not a floor cell it would walk inside. A top
    // beside a slope of its own row is thin (a solid cell there would push a
    // fighter on the slope sideways).
    // A ledge stops its fill at row `lastFill` instead, leaving the rows below open.
    void Ground(int x0, int x1, int y, int lastFill = -1) {
        const int last = lastFill < 0 ? LastRow() : lastFill;
        for (int x = x0; x <= x1; ++x) {
            const bool besideSlope = IsSlope(x - 1, y) || IsSlope(x + 1, y);
            Set(x, y, besideSlope ? kAttrFloor : kAttrBlock, kGroundTile);
            for (int d = y + 1; d <= last; ++d) Set(x, d, kAttrBlock, kFillTile);
        }
    }
    // A plank floor from column x0 to x1 on row y, open below.
    void Plank(int x0, int x1, int y) {
        for (int x = x0; x <= x1; ++x) Set(x, y, kAttrFloor, kPlankTile);
    }
    // Planks from row `from` up, three rows apart, while they lie lower than row `to`:
    // the last one is at most three rows under it.
    void Ladder(int x0, int x1, int from, int to) {
        for (int y = from; y > to; y -= kLadderStep) Plank(x0, x1, y);
    }
    // One slope cell on row y, solid below: up to the right (a step from
    // row y + 1 on its left to row y on its right) or up to the left.
    void Slope(int x, int y, bool upRight) {
        Set(x, y, upRight ? kAttrSlopeRight : kAttrSlopeLeft, upRight ? kSlopeUpTile : kSlopeDownTile);
        for (int d = y + 1; d <= LastRow(); ++d) Set(x, d, kAttrBlock, kFillTile);
    }
    bool IsSlope(int x, int y) const {
        if (x < -2 || y < -2 || x >= grid_.maxX || y >= grid_.maxY) return false;
        const int code = grid_.Cell(3, x + 2, y + 2);
        return code == kAttrSlopeRight || code == kAttrSlopeLeft;
    }
    MapGridImage& Grid() { return grid_; }

    static constexpr int kLadderStep = 3;

private:
    MapGridImage grid_;
    bool withTiles_;
};

// Columns of the field (map columns; the walls stand on 0 and kFieldColumns - 3).
constexpr int kLeftBaseEnd = 40, kRightBaseStart = 291;  // the sides held at x 980 and 9895 stand on them
constexpr int kPitStart = 151, kPitEnd = 185;            // the bridge's ends
constexpr int kPlatformStart = 161, kPlatformEnd = 175;  // flag 1's platform
constexpr int kPlatformLadder = 172;                     // up from the bridge to it, two columns wide
// the bridge's two holes, two columns each, a ladder under each up from the pit's floor
constexpr int kHoles[2] = {153, 182};
// deep enough under the pit's floor that the view shows a fighter on it above the status bar
constexpr int kRowsUnderFloor = 12;
// Under a left base that is a ledge, the rows kept open over the terrace
// below it, and the ladder up to it at the field's left wall: two plank
// columns beside the base, and one open column by the wall to drop down.
constexpr int kHeadroomRows = 6;
constexpr int kWallLadder = 2, kWallLadderEnd = 3, kLedgeStart = 4;

// A standing gate holds every fighter on the rows of its reach to its front,
// the whole field's width over. A gate that faces right (2) has its front on
// the right, where the left base's ladder comes up from the terrace; behind
// it lies only the field's wall. A mirrored one (1) has its front on the left:
// a ladder coming up on its right would land a fighter behind the gate, which
// would pull it through to its front, inside the ground. That base is a ledge
// over the terrace instead, its ladder at the wall on the gate's front side.
bool LedgeBase(int castle) { return kCastleInfo[castle].facing != 2; }

MapGridImage Field(int castle, bool withTiles) {
    const int ground = GroundRow(castle), rightGround = RightGroundRow(castle);
    const int terrace = FlagRow(0), bridge = FlagRow(2), platform = FlagRow(1), bottom = FlagRow(3);
    const int lastColumn = kFieldColumns - 3;
    FieldLayout f(kFieldColumns, bottom + kRowsUnderFloor, withTiles);
    // the bases, and a ladder from each terrace up the base's cliff (or, to a
    // ledge, up beside it at the wall)
    const bool ledge = LedgeBase(castle);
    if (ledge) {
        f.Ground(kLedgeStart, kLeftBaseEnd, ground, terrace - kHeadroomRows - 1);
        f.Ladder(kWallLadder, kWallLadderEnd, terrace - FieldLayout::kLadderStep, ground);
    } else {
        f.Ground(-2, kLeftBaseEnd, ground);
        f.Ladder(kLeftBaseEnd + 1, kLeftBaseEnd + 3, terrace - FieldLayout::kLadderStep, ground);
    }
    f.Ground(kRightBaseStart, kFieldColumns - 1, rightGround);
    f.Ladder(kRightBaseStart - 3, kRightBaseStart - 1, terrace - FieldLayout::kLadderStep, rightGround);
    // the terraces of flags 0 and 4, a slope down from each to the bridge, one row lower
    f.Slope(kPitStart - 1, terrace, false);
    f.Slope(kPitEnd + 1, terrace, true);
    f.Ground(ledge ? 1 : kLeftBaseEnd + 1, kPitStart - 2, terrace);
    f.Ground(kPitEnd + 2, kRightBaseStart - 1, terrace);
    // the pit: its floor, the bridge with its holes, a ladder under each hole
    f.Ground(kPitStart, kPitEnd, bottom);
    f.Plank(kPitStart, kPitEnd, bridge);
    for (const int hole : kHoles) {
        f.Set(hole, bridge, kAttrEmpty, -1);
        f.Set(hole + 1, bridge, kAttrEmpty, -1);
        f.Ladder(hole, hole + 1, bottom - FieldLayout::kLadderStep, bridge);
    }
    // flag 1's platform over the bridge and the ladder up to it
    f.Plank(kPlatformStart, kPlatformEnd, platform);
    f.Ladder(kPlatformLadder, kPlatformLadder + 1, bridge - FieldLayout::kLadderStep, platform);
    MapGridImage& grid = f.Grid();
    for (const int x : {0, lastColumn})
        for (int y = -2; y <= f.LastRow(); ++y) f.Set(x, y, kAttrWall, kWallTile);
    // behind the gate: left of a gate facing right (2), right of a mirrored one
    const CastleInfo& info = kCastleInfo[castle];
    const int first = info.facing == 2 ? info.x - kOccupyCells - 1 : info.x + kCastleGateWidth / kTile + 2;
    for (int k = 0; k < kOccupyCells; ++k) f.Set(first + k, ground - 1, kOccupyCell, kOccupyTile, 1);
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
        const int feet = GroundRow(castle) * kTile - 1, rightFeet = RightGroundRow(castle) * kTile - 1;
        // side 0 stays clear of the gate's hold: left of a mirrored gate, right of the others
        const int side0 = kCastleInfo[castle].facing == 2 ? 700 : 300;
        std::vector<uint8_t> grid;
        if (!BuildZoneGridFile(name + ".sm", Tiles(), Field(castle, true), grid) ||
            !BuildMapInfoFile(name + "Info.sm",
                              MapInfoWithStarts(zone_plan::kFirstWarField + castle, kWarTrack, name + ".sm",
                                                {{side0, feet}, {9950, rightFeet}}),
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
