// The maps of the arcade edition: the zone grids of the main village, the
// tutorial and the four dungeon stages (in "Data/SmData/SmData%d.ark"), their
// map information (in "Data/TubData.ark"), their backgrounds and the sky,
// and the practice map with its tiles (in "Data/MapTil.ark"). Every map uses
// the one tile set of MapLayout.h; the main village adds its landmarks' pictures.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "DungeonPlan.h"
#include "StageLayout.h"
#include "ZonePlan.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "world/MapClass.h"
#include "world/Zone.h"
#include "writers/ArkWriter.h"
#include "writers/MapWriters.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"
#include "MapLayout.h"

namespace {

using namespace map_layout;

// A word in outlined letters centred on x.
void CentredText(Canvas& c, int x, int y, const char* text, uint16_t colour, int size) {
    c.OutlinedText(x - Canvas::TextWidth(text, size) / 2, y, text, colour, size);
}

// Music tracks of the sample places.
constexpr int kVillageTrack = 0;   // tb_maul
constexpr int kTutorialTrack = 17; // tb_field
constexpr int kDungeonTrack = 14;  // Tb_Dungeon01

constexpr int kGroundRow = 20;      // feet stand at y = 639
constexpr int kStandY = kGroundRow * 32 - 1;
constexpr int kPlatformFieldGround = 140;  // map 671: feet at y = 4479
// The status bar covers the screen from y 539 down, and the lowest view of a
// map of maxY grid rows starts at map y (maxY - 21) x 32. A map of this many
// grid rows with its ground on kGroundRow shows the ground from y 480, above
// the bar, and the fighters stand on it rather than on the bar.
constexpr int kGroundedRows = 26;

void Clouds(Layout& map, int seed) {
    for (int x = 3 + seed % 5; x < map.Width() - 2; x += 9) map.Decorate(x, 3 + (x + seed) % 5, kCloud, 1);
}

// ---- the lower town's landmarks: the places the mini-map names stand where
// its labels point, each a building with its name on it

// A hall of games: bulbs round a marquee, screens glowing in its windows.
Canvas ArcadeHall() {
    Canvas c(192, 224);
    const uint16_t wall = Rgb(90, 50, 130);
    c.FillRect(8, 40, 176, 184, wall);
    c.Outline(8, 40, 176, 184, paint::Shade(wall, 60), 2);
    c.FillRect(0, 24, 192, 40, Rgb(40, 20, 70));
    for (int x = 6; x < 192; x += 12) {
        c.FillEllipse(x, 27, 3, 3, Rgb(255, 230, 90));
        c.FillEllipse(x, 60, 3, 3, Rgb(255, 230, 90));
    }
    CentredText(c, 96, 34, "ARCADE", Rgb(255, 120, 220), 3);
    for (int x : {24, 128}) {
        c.FillRect(x, 90, 40, 48, Rgb(20, 20, 30));
        c.FillRect(x + 5, 95, 30, 24, Rgb(60, 220, 240));
        c.FillRect(x + 10, 124, 20, 8, Rgb(240, 60, 60));
    }
    c.FillRect(72, 150, 48, 74, Rgb(30, 20, 40));
    c.Outline(72, 150, 48, 74, Rgb(255, 230, 90), 2);
    return c;
}

// The hall of the room battles: a stone keep with crossed swords and flags.
Canvas BattleHall() {
    Canvas c(224, 224);
    const uint16_t stone = Rgb(140, 130, 120);
    c.FillRect(12, 56, 200, 168, stone);
    for (int y = 64; y < 224; y += 16)
        for (int x = 12 + (y / 16 % 2) * 12; x < 204; x += 24) c.Outline(x, y, 24, 16, paint::Shade(stone, 75));
    for (int x = 12; x < 212; x += 32) c.FillRect(x, 40, 18, 18, stone);
    for (int x : {20, 196}) {
        c.FillRect(x, 0, 3, 42, Rgb(70, 50, 30));
        c.FillRect(x > 100 ? x - 22 : x + 3, 2, 22, 14, Rgb(200, 40, 40));  // both fly outwards
    }
    c.FillRect(16, 70, 192, 30, Rgb(150, 30, 30));
    c.Outline(16, 70, 192, 30, Rgb(250, 210, 90), 2);
    CentredText(c, 112, 78, "BATTLE ROOM", Rgb(255, 250, 220), 2);
    c.Line(80, 110, 144, 150, Rgb(220, 220, 235), 4);
    c.Line(144, 110, 80, 150, Rgb(220, 220, 235), 4);
    c.FillRect(88, 160, 48, 64, Rgb(80, 50, 30));
    c.Outline(88, 160, 48, 64, Rgb(50, 30, 15), 2);
    return c;
}

// The market hall: four floors of stalls one above the other, as inside, its
// name at the top and over the door.
Canvas MarketHall() {
    Canvas c(224, 768);
    const uint16_t timber = Rgb(150, 100, 55);
    for (int y = 0; y < 64; ++y) {
        const int half = 16 + y * 96 / 64;
        c.FillRect(112 - half, y, 2 * half, 1, y % 10 < 2 ? Rgb(120, 40, 30) : Rgb(170, 60, 40));
    }
    c.FillRect(8, 64, 208, 704, timber);
    c.Outline(8, 64, 208, 704, paint::Shade(timber, 55), 3);
    c.FillRect(24, 36, 176, 30, Rgb(60, 110, 60));
    c.Outline(24, 36, 176, 30, Rgb(250, 220, 120), 2);
    CentredText(c, 112, 44, "MARKET", Rgb(255, 255, 255), 2);
    for (int floor = 0; floor < 4; ++floor) {
        const int top = 96 + floor * 144;
        c.FillRect(8, top + 120, 208, 8, paint::Shade(timber, 60));
        for (int i = 0; i < 10; ++i) c.FillRect(16 + i * 19, top, 19, 26, i % 2 ? Rgb(250, 250, 240) : paint::ColourFor(floor + 2));
        c.FillRect(24, top + 40, 176, 70, Rgb(70, 45, 25));
        for (int i = 0; i < 6; ++i) c.FillEllipse(40 + i * 29, top + 96, 9, 9, paint::ColourFor(floor * 6 + i));
    }
    c.FillRect(40, 680, 144, 26, Rgb(60, 110, 60));
    c.Outline(40, 680, 144, 26, Rgb(250, 220, 120), 2);
    CentredText(c, 112, 686, "MARKET", Rgb(255, 255, 255), 2);
    c.FillRect(80, 712, 64, 56, Rgb(60, 35, 20));
    return c;
}

// The tower up to the sky zone: a lift shaft under a cloud deck with its sign.
// Its deck stands below the mini-map's label of the sky zone (its point at
// y 1407, the deck's top at 1472), and its foot carries no sign of its own:
// the gate's label beside it names the way in.
Canvas SkyTower() {
    Canvas c(128, 576);
    const uint16_t steel = Rgb(200, 210, 230);
    c.FillEllipse(64, 40, 62, 26, Rgb(250, 250, 255));
    c.FillRect(0, 48, 128, 40, Rgb(60, 110, 190));
    c.Outline(0, 48, 128, 40, Rgb(250, 220, 120), 2);
    CentredText(c, 64, 52, "SKY", Rgb(255, 255, 255), 2);
    CentredText(c, 64, 70, "ZONE", Rgb(255, 255, 255), 2);
    c.FillRect(32, 88, 64, 488, steel);
    c.FillRect(52, 88, 24, 440, Rgb(90, 110, 150));
    for (int y = 96; y < 500; y += 32) {
        c.Line(32, y, 95, y + 32, paint::Shade(steel, 70), 2);
        c.Line(95, y, 32, y + 32, paint::Shade(steel, 70), 2);
    }
    c.FillRect(56, 250, 16, 24, Rgb(250, 230, 120));  // the lift on its way
    c.FillRect(44, 520, 40, 56, Rgb(40, 50, 80));
    return c;
}

// The arena of the tournaments: tiers of arches under flags.
Canvas ColiseumArena() {
    Canvas c(384, 512);
    const uint16_t stone = Rgb(215, 190, 150);
    c.FillRect(16, 48, 352, 464, stone);
    c.Outline(16, 48, 352, 464, paint::Shade(stone, 60), 3);
    for (int x = 40; x < 360; x += 64) {
        c.FillRect(x, 8, 3, 42, Rgb(70, 50, 30));
        c.FillRect(x + 3, 10, 22, 14, paint::ColourFor(x / 64));
    }
    c.FillRect(32, 64, 320, 40, Rgb(150, 40, 30));
    c.Outline(32, 64, 320, 40, Rgb(250, 220, 120), 2);
    CentredText(c, 192, 74, "COLISEUM", Rgb(255, 250, 220), 3);
    for (int tier = 0; tier < 3; ++tier) {
        const int top = 128 + tier * 112;
        c.FillRect(16, top + 96, 352, 8, paint::Shade(stone, 70));
        for (int x = 36; x < 360; x += 48) {
            c.FillRect(x, top + 30, 28, 66, Rgb(70, 55, 45));
            c.FillEllipse(x + 14, top + 30, 14, 14, Rgb(70, 55, 45));
        }
    }
    // its name again over the gate, where a player on the ground sees it
    c.FillRect(112, 384, 160, 30, Rgb(150, 40, 30));
    c.Outline(112, 384, 160, 30, Rgb(250, 220, 120), 2);
    CentredText(c, 192, 392, "COLISEUM", Rgb(255, 250, 220), 2);
    c.FillRect(160, 448, 64, 64, Rgb(50, 40, 35));
    c.FillEllipse(192, 448, 32, 24, Rgb(50, 40, 35));
    return c;
}

struct Landmarks {
    Picture arcade, battleRoom, market, skyZone, coliseum;
};

// The gates of the dungeon entrances: from the village, home, and the portal into the map.
constexpr int kToDarkwoodCode = 51, kToSilverCode = 55, kHomeCode = 52, kPortalCode = 56;
constexpr int kDarkwoodGateColumn = 50, kSilverGateColumn = 61;
// the tutorial's and the arcade dungeon's gates; the middle of the room lobby's wide one
constexpr int kTutorialGateColumn = 54, kArcadeGateColumn = 58, kLobbyGateColumn = 9;
// The lower town's gates into the sky arena, beside its tower (clear of the
// item shop's visitors at x 5600 and on), and into the colosseum, at its door;
// the start points beside them where their ways back lead.
constexpr int kToSkyArenaCode = 57, kToColosseumCode = 58;
constexpr int kSkyGateColumn = 171, kColosseumGateColumn = 209;
constexpr int kLowerRow = 64;  // the lower town's ground row
constexpr int kTournamentGround = 31;  // the tournament arena's: feet at y 991
constexpr int kFromSkyArena = 11, kFromColosseum = 13, kFromTournament = 5;
// The plateau's gate into the platform field (map 671), between the
// fisherman's ledge and the dungeon gates; the field's gate home at its
// left end, and the village's start point beside the plateau's gate.
constexpr int kToPlatformFieldCode = 59, kPlatformGateColumn = 44, kPlatformGateSlot = 2;
constexpr int kFromPlatformField = 12;
constexpr int kFieldHomeColumn = 84;

// The village: the old village on a plateau (ground row 20) over the lower
// town (ground row 64), where the town NPCs stand at their places, some on
// ledges at their feet. One village, so no gate between the two: a ladder of
// planks (one jump a plank) right of the plateau's end leads down to the
// lower town and back up, past Raon's ledge; another climbs from the lower
// town past Rara's ledge to the bank's. The way from the players' arrival to
// the dungeon gates is level ground: nothing to jump over beside a gate.
Layout VillageMap(const Landmarks& landmarks, VillageTiles& tiles) {
    constexpr int lower = kLowerRow;  // feet at y = 2047
    constexpr int plateauEnd = 70;
    Layout map(272, lower + 8);
    // the plateau's ground is solid to its top, as Ground lays it
    for (int x = 0; x <= plateauEnd; ++x) {
        map.Set(x, kGroundRow, kAttrBlock, kGrass);
        for (int d = kGroundRow + 1; d <= kGroundRow + 3; ++d) map.Set(x, d, kAttrBlock, kDirt);
    }
    map.Ground(0, map.Width() - 1, lower, kGrass, kDirt);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    map.Hill(12, 5, kGroundRow, kGrass, kDirt);
    // the hill stands on the plateau, not on a pillar down through the lower
    // town: the lower town walks on under it (Vavador's visitors stand there)
    for (int x = 12; x <= 22; ++x)
        for (int d = kGroundRow + 4; d < lower; ++d) {
            map.Set(x, d, kAttrEmpty);
            map.Decorate(x, d, -1, 0);
        }
    // no spring on the plateau: the camera stops at the map's top, so its
    // throw would carry the fighter's head out of the view
    map.Ledge(31, 36, 15);
    // the room lobby: a wide gate around where the first players come in (x 300 and 370)
    for (int x = kLobbyGateColumn - 1; x <= kLobbyGateColumn + 1; ++x) map.Gate(x, kGroundRow, 53, kAttrGlowGate);
    map.Gate(kTutorialGateColumn, kGroundRow, 50, kAttrGlowGate);
    map.Gate(kArcadeGateColumn, kGroundRow, 70, kAttrGlowGate);
    map.Gate(kPlatformGateColumn, kGroundRow, kToPlatformFieldCode, kAttrGlowGate);
    map.Gate(kDarkwoodGateColumn, kGroundRow, kToDarkwoodCode, kAttrGlowGate);
    map.Gate(kSilverGateColumn, kGroundRow, kToSilverCode, kAttrGlowGate);
    map.Gate(kSkyGateColumn, lower, kToSkyArenaCode, kAttrGlowGate);
    map.Gate(kColosseumGateColumn, lower, kToColosseumCode, kAttrGlowGate);
    map.Set(33, 14, kAttrSmallMarker);
    for (int x = 6; x < plateauEnd - 1; x += 7) map.Decorate(x, kGroundRow - 1, kBush, 2);
    // the fisherman's dip (his feet at y 703) under a bridge of planks level
    // with the ground, which a player walks over (and goes down through)
    for (int x = 29; x <= 30; ++x) {
        for (int d = kGroundRow; d <= kGroundRow + 1; ++d) {
            map.Set(x, d, kAttrEmpty);
            map.Decorate(x, d, -1, 0);
        }
        map.Set(x, kGroundRow + 2, kAttrBlock, kGrass);
    }
    map.Ledge(29, 30, kGroundRow);
    // the lower town: ledges at the NPCs' feet, a dip for the gold-bar NPC (y 2111)
    const struct {
        int x0, x1, row;
    } ledges[] = {{59, 73, 41}, {82, 88, 49}, {129, 136, 40}, {128, 136, 55},
                  {148, 154, 60}, {196, 202, 60}, {201, 207, 62}};
    for (const auto& l : ledges) map.Ledge(l.x0, l.x1, l.row);
    // a step up to the feet of each NPC that stands over its floor: Vavador,
    // Raon, the bank's NPC, Rara, Miu and Dr Shade (where the village draws him)
    for (const auto& [x, feet] : {std::pair{718, 2030}, {2007, 1308}, {4241, 1277}, {4257, 1750}, {4847, 1899},
                                  {6494, 1969}})
        Pedestal(map, tiles, x, feet);
    // the ladders, each plank a jump above the one below: the plateau's, whose
    // top plank is a jump below the plateau's end, and the bank's
    for (int row : {60, 56, 52, 48, 44, 38, 35, 32, 28, 24}) map.Ledge(plateauEnd + 1, plateauEnd + 3, row);
    for (int row : {60, 56, 52, 48, 44}) map.Ledge(137, 139, row);
    for (int x = 55; x <= 58; ++x) {
        for (int d = lower; d <= lower + 1; ++d) {
            map.Set(x, d, kAttrEmpty);
            map.Decorate(x, d, -1, 0);
        }
        map.Set(x, lower + 2, kAttrBlock, kGrass);
    }
    // planks over Kamilla's dip, level with the ground: a walker goes over it
    // (and down through them to her) rather than into a pit it must jump out of
    map.Ledge(55, 58, lower);
    // the item shop's NPC stands at y 2031, half a cell over the ground: a step under it
    for (int x = 177; x <= 180; ++x) map.Decorate(x, lower - 1, kPlinth, 0);
    for (int x = 24; x < map.Width() - 2; x += 9)
        if (x < 55 || x > 58) map.Decorate(x, lower - 1, kBush, 2);
    // the places the mini-map names, standing on the lower town's ground
    // around its labels' points
    Lay(map, landmarks.arcade, 92, lower - 1);
    Lay(map, landmarks.battleRoom, 110, lower - 1);
    Lay(map, landmarks.market, 140, lower - 1);
    Lay(map, landmarks.skyZone, 172, lower - 1);
    Lay(map, landmarks.coliseum, 203, lower - 1);
    Clouds(map, 1);
    return map;
}

// The tutorial course: eight 800-pixel chapters, one lesson place each;
// fighters stand at y = 639 as the course's script expects, in the thin top
// row of its ground.
Layout TutorialMap() {
    constexpr int ground = kGroundRow - 1;
    Layout map(206, 24);  // the final bout's robot starts at x 6432
    map.Ground(0, map.Width() - 1, ground, kGrass, kDirt, kAttrFloor);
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
    map.Ground(148, 154, kGroundRow + 1, kGrass, kDirt, kAttrFloor);
    map.Ledge(148, 154, ground);
    for (int x = 5; x < map.Width() - 2; x += 11) map.Decorate(x, ground - 1, kBush, 2);
    Clouds(map, 2);
    return map;
}

Layout DungeonMap(int stage) {
    namespace sl = stage_layout;
    Layout map(sl::kColumns + 2, kGroundedRows);
    map.Ground(0, map.Width() - 1, kGroundRow, kBrickTop, kBrick);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    const int shift = (stage - 1) * 3;
    map.Ledge(10 + shift, 15 + shift, 16);
    map.Ledge(20 + shift, 24 + shift, 13);
    // no spring: the camera stops at the map's top, and a stage of this
    // height has no room above its ground for a spring's 600-pixel throw
    // a pit the players jump: one who walks in falls and is put back at the
    // start; two columns that only enemies cannot pass keep them out of it
    // (the kings walk toward the players, and would fall in)
    const int pit = sl::PitColumn(stage);
    map.Pit(pit, sl::kPitWidth, kGroundRow, true);
    for (int column : {pit - 1, pit + sl::kPitWidth})
        for (int y = 0; y < kGroundRow; ++y) map.Set(column, y, kAttrEnemyBarrier);
    const int hill = sl::HillColumn(stage);
    map.Hill(hill, sl::HillPlateau(stage), kGroundRow, kBrickTop, kBrick);
    // such a column at the hill's foot keeps the enemies before it (the bats,
    // which never fall, among them) out of its bricks, and one past its far
    // foot the king beyond it (an enemy walks up no slope, only through it)
    const int farFoot = hill + 3 + sl::HillPlateau(stage) + 3;
    for (int y = 0; y < kGroundRow; ++y) {
        map.Set(hill - 1, y, kAttrEnemyBarrier);
        map.Set(farFoot, y, kAttrEnemyBarrier);
    }
    // a ledge past the hill, or in the last stage before the pit
    if (stage == sl::kLastStage)
        map.Ledge(40, 44, 15);
    else
        map.Ledge(56, 60, 15);
    if (stage == sl::kWitchStage) {
        // the storm witch's hall is the stage's first screen: such a column
        // keeps her in it, and the others out
        for (int y = 0; y < kGroundRow; ++y) map.Set(sl::kWitchHallEnd, y, kAttrEnemyBarrier);
        map.Decorate(sl::kWitchHallEnd - 1, kGroundRow - 3, kTorch, 1);
        map.Decorate(sl::kWitchHallEnd + 1, kGroundRow - 3, kTorch, 1);
    }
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

// The field of map 671: open ground under the four moving platforms of that
// map, with the gate home left of where the players come in.
Layout PlatformFieldMap() {
    Layout map(240, 150);
    constexpr int ground = kPlatformFieldGround;  // fighters stand at y = 4479, under the lowest board
    map.Ground(0, map.Width() - 1, ground, kBrickTop, kBrick);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    map.Gate(kFieldHomeColumn, ground, kHomeCode, kAttrGlowGate);
    map.Ledge(178, 184, 120);  // where the long horizontal board ends
    // stairs of planks, each a jump above the one below, up to a floor under
    // the long board's way, 37 px below its walkable top
    for (const auto& [x0, row] : {std::pair{120, 136}, {114, 132}, {120, 128}, {114, 124}})
        map.Ledge(x0, x0 + 3, row);
    map.Ledge(108, 118, 121);
    return map;
}

// A dungeon entrance: the gate home at its left end, and the wide portal
// into the dungeon world map where the players stand (x 224 to 415).
Layout EntranceMap() {
    Layout map(40, kGroundedRows);
    map.Ground(0, map.Width() - 1, kGroundRow, kBrickTop, kBrick);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    map.Gate(3, kGroundRow, kHomeCode, kAttrGlowGateLow);
    for (int x = 8; x <= 11; ++x) map.Gate(x, kGroundRow, kPortalCode, kAttrGlowGate);
    for (int x : {6, 13, 20, 27, 34}) map.Decorate(x, kGroundRow - 2, kTorch, 1);
    map.Ledge(18, 23, 16);
    return map;
}

// A label over a gate whose arch stands on ground row `row`.
MapInfoObject GateLabel(int column, const char* utf8, int row = kGroundRow) {
    MapInfoObject o;
    o.present = 1;
    o.x = column * 32 + 16;
    o.y = (row - 3) * 32 + 8;
    o.label = plat::Utf8ToCp949(utf8);
    return o;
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

// The tournament arena of zone 1: the ring where the server puts a bout's
// two fighters (x 273 and 977, y 850; held inside x 230..1022 and above y
// 896), over the spectators' ground (held at y 940 or more), with the gate
// home at its left end. The ring is solid to its top: the fighters drop 13
// pixels onto it, too slow a fall for a thin floor, which they would pass
// and then hang below, held above y 896 and falling for good.
Layout TournamentMap() {
    constexpr int ground = kTournamentGround;
    Layout map(40, ground + 6);
    map.Ground(0, map.Width() - 1, ground, kGrass, kDirt);
    map.Wall(0, kStone);
    map.Wall(map.Width() - 1, kStone);
    for (int x = 7; x <= 32; ++x) map.Set(x, 27, kAttrBlock, kLedge);  // feet at y 863
    map.Gate(3, ground, 52, kAttrGlowGate);
    for (int x = 6; x < map.Width() - 2; x += 8) map.Decorate(x, ground - 1, kBush, 2);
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

    // the main village: gates to the tutorial, the dungeon and the room lobby
    MapInfoImage village =
        MapInfoWithStarts(0, kVillageTrack, "MainWorld.sm", {{96, kStandY}, {1680, kStandY}, {400, kStandY}});
    // start point 8: where a player sent home from a place above its level arrives
    village.gates[8].startX = 1100;
    village.gates[8].startY = kStandY;
    SetGate(village.gates[0], "TutorialInfo.sm", 50, 0);
    SetGate(village.gates[1], "ArcadeDungeon1.sm", 70, 0);
    SetGate(village.gates[3], "RoomLobbyInfo.sm", 53, 0);
    SetGate(village.gates[4], "DarkwoodEntranceInfo.sm", kToDarkwoodCode, 0);
    SetGate(village.gates[5], "SilverEntranceInfo.sm", kToSilverCode, 0);
    // coming back from an entrance: right beside its gate
    for (const auto& [start, column] : {std::pair{dungeon_plan::kVillageFromDarkwood, kDarkwoodGateColumn},
                                        std::pair{dungeon_plan::kVillageFromSilver, kSilverGateColumn}}) {
        village.gates[start].startX = column * 32 + 80;
        village.gates[start].startY = kStandY;
    }
    village.objects[0] = GateLabel(kDarkwoodGateColumn, "다크우드 던전");
    village.objects[1] = GateLabel(kSilverGateColumn, "실버마운틴 던전");
    SetGate(village.gates[kPlatformGateSlot], "PlatformFieldInfo.sm", kToPlatformFieldCode, 0);
    village.gates[kFromPlatformField].startX = kPlatformGateColumn * 32 + 80;
    village.gates[kFromPlatformField].startY = kStandY;
    village.objects[2] = GateLabel(kPlatformGateColumn, "움직이는 발판");
    // every other gate of the village says where it leads too
    village.objects[3] = GateLabel(kTutorialGateColumn, "튜토리얼");
    village.objects[4] = GateLabel(kArcadeGateColumn, "아케이드 던전");
    village.objects[5] = GateLabel(kLobbyGateColumn, "대전 로비");
    village.objects[6] = GateLabel(kSkyGateColumn, "스카이 경기장", kLowerRow);
    village.objects[7] = GateLabel(kColosseumGateColumn, "콜로세움", kLowerRow);
    // where the return scroll's town list brings a player: the lower town's square
    village.gates[6].startX = 3200;
    village.gates[6].startY = 2047;
    // the arenas' gates in the lower town, and the ways back beside them and from the tournament
    SetGate(village.gates[6], "SkyArenaInfo.sm", kToSkyArenaCode, 0);
    SetGate(village.gates[7], "ColosseumInfo.sm", kToColosseumCode, 0);
    for (const auto& [start, x] : {std::pair{kFromSkyArena, (kSkyGateColumn - 4) * 32},
                                   std::pair{kFromColosseum, (kColosseumGateColumn + 3) * 32},
                                   std::pair{kFromTournament, 850}}) {
        village.gates[start].startX = x;
        village.gates[start].startY = start == kFromTournament ? kStandY : 2047;
    }
    VillageTiles town;
    const Landmarks landmarks{town.Add(ArcadeHall()), town.Add(BattleHall()), town.Add(MarketHall()),
                              town.Add(SkyTower()), town.Add(ColiseumArena())};
    std::vector<uint8_t> villageGrid;
    if (!BuildZoneGridFile("MainWorld.sm", town.Tiles(), VillageMap(landmarks, town).Grid(), villageGrid)) return false;
    archives["Data/SmData/SmData1.ark"].push_back({"MainWorld.sm", std::move(villageGrid)});
    if (!info("MainWorldInfo.sm", village)) return false;
    // the room lobby's zone: its entry opens the lobby; the village's grid stands behind it
    if (!info("RoomLobbyInfo.sm", MapInfoWithStarts(zone_plan::kRoomLobby, kVillageTrack, "MainWorld.sm",
                                                    {{400, kStandY}})))
        return false;

    // the dungeon entrances, and behind each portal the place whose entry shows the map
    if (!grid("SmData1.ark", "DungeonEntrance.sm", EntranceMap())) return false;
    const std::vector<std::pair<int, int>> entranceStarts = {{dungeon_plan::kArrivalX, kStandY},
                                                             {dungeon_plan::kPortalX, kStandY},
                                                             {dungeon_plan::kArrivalX, kStandY},
                                                             {dungeon_plan::kPortalX, kStandY}};
    const struct {
        int zone, homeStart, map;
        const char *info, *mapInfo, *mapLabel;
    } entrances[] = {{dungeon_plan::kDarkwoodEntrance, dungeon_plan::kVillageFromDarkwood, dungeon_plan::kDarkwoodMap,
                      "DarkwoodEntranceInfo.sm", "DarkwoodMapInfo.sm", "다크우드 던전 지도"},
                     {dungeon_plan::kSilverEntrance, dungeon_plan::kVillageFromSilver, dungeon_plan::kSilverMap,
                      "SilverEntranceInfo.sm", "SilverMapInfo.sm", "실버마운틴 던전 지도"}};
    for (const auto& e : entrances) {
        MapInfoImage entrance = MapInfoWithStarts(e.zone, kDungeonTrack, "DungeonEntrance.sm", entranceStarts);
        SetGate(entrance.gates[0], "MainWorldInfo.sm", kHomeCode, e.homeStart);
        SetGate(entrance.gates[1], e.mapInfo, kPortalCode, 0);
        entrance.objects[0] = GateLabel(3, "마을");
        entrance.objects[1] = GateLabel(9, e.mapLabel);
        entrance.objects[1].x += 16;  // over the middle of the wide portal
        if (!info(e.info, entrance) ||
            !info(e.mapInfo, MapInfoWithStarts(e.map, kDungeonTrack, "DungeonEntrance.sm",
                                               {{dungeon_plan::kPortalX, kStandY}})))
            return false;
    }
    if (!info("SilverHardMapInfo.sm", MapInfoWithStarts(dungeon_plan::kSilverHardMap, kDungeonTrack,
                                                        "DungeonEntrance.sm", {{dungeon_plan::kPortalX, kStandY}})))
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
    SetGate(platforms.gates[0], "MainWorldInfo.sm", kHomeCode, kFromPlatformField);
    platforms.objects[0] = GateLabel(kFieldHomeColumn, "마을");
    platforms.objects[0].y += (kPlatformFieldGround - kGroundRow) * 32;
    if (!grid("SmData1.ark", "PlatformField.sm", PlatformFieldMap()) || !info("PlatformFieldInfo.sm", platforms))
        return false;

    MapInfoImage square =
        MapInfoWithStarts(zone_plan::kMonsterSquare, kVillageTrack, "MonsterSquare.sm", {{960, kStandY}});
    SetGate(square.gates[0], "MainWorldInfo.sm", 52, 0);
    square.objects[0] = GateLabel(3, "마을");
    if (!grid("SmData1.ark", "MonsterSquare.sm", MonsterSquareMap()) || !info("MonsterSquareInfo.sm", square))
        return false;

    // the market: the players come in on the floor of spots 0..5
    MapInfoImage market = MapInfoWithStarts(zone_plan::kMarket, kVillageTrack, "Market.sm", {{846, 703}});
    if (!grid("SmData1.ark", "Market.sm", MarketMap()) || !info("MarketInfo.sm", market)) return false;

    // the tournament arena: the spectators' ground under the ring, its gate home
    MapInfoImage arena =
        MapInfoWithStarts(zone_plan::kTournamentZone, kVillageTrack, "Tournament.sm", {{640, 991}});
    SetGate(arena.gates[0], "MainWorldInfo.sm", 52, kFromTournament);
    arena.objects[0] = GateLabel(3, "마을", kTournamentGround);
    if (!grid("SmData1.ark", "Tournament.sm", TournamentMap()) || !info("TournamentInfo.sm", arena)) return false;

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
           WriteGameFile("Data/DarkwoodBack.spr", Background("DarkwoodBack.spr", Rgb(30, 50, 40), Rgb(40, 70, 45),
                                                             "DARKWOOD DUNGEONS")) &&
           WriteGameFile("Data/SilverBack.spr", Background("SilverBack.spr", Rgb(70, 80, 110), Rgb(150, 150, 170),
                                                           "SILVER MOUNTAIN DUNGEONS")) &&
           WriteGameFile("Data/WorldBack_Sky.spr", Sky());
}

SampleStep step("maps", 30, &WriteMaps);

}  // namespace
