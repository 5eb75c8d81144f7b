// The second and third villages: the Irasia village of the Dark Wood (zone
// 527) and the Cliff village of the volcano (zone 528). Their grids (in
// "Data/SmData/SmData1.ark") and map information (in "Data/TubData.ark") join
// the archives the maps step wrote; their backgrounds are loose files. Each
// town NPC stands on a floor at its feet, a picture of its trade behind it
// and a sign over it; houses, trees or rocks, lamps and a welcome arch make
// the rest of the place. Slopes and ladders of ledges lead up to the NPCs
// that stand high. Start point 0 of each lies beside Pago, where the world map
// and the return scroll bring a player.
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "MapLayout.h"
#include "SampleMaker.h"
#include "ZonePlan.h"
#include "writers/MapWriters.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using namespace map_layout;
using paint::Shade;

constexpr int kIrasiaTrack = 18;  // tb_field02
constexpr int kCliffTrack = 16;   // Tb_Volcano
constexpr int kColumns = 120, kRows = 66;
constexpr int kBase = 58;  // the ground row of both villages: feet at y 1855
constexpr int StandY(int row) { return row * 32 - 1; }

// Ramps a fighter walks up and down without a stop. The cell under each
// slope cell is a step (code 19): a fighter on the slope meets the next
// column's such cell at its chest, where a solid one would push it back.
// So is the ground's cell beyond the ramp's foot: a run down the ramp may end
// its last step on the slope a little inside the ground, and the steps there
// set it on the ground's top again.
void WalkRampUp(Layout& map, int x0, int base, int top, const Ground& g) {
    map.RampUp(x0, base, top, g.up, g.fill);
    for (int i = -1; i < base - top; ++i) map.Set(x0 + i, base - std::max(i, 0), kAttrStep);
}
void WalkRampDown(Layout& map, int x0, int top, int base, const Ground& g) {
    map.RampDown(x0, top, base, g.down, g.fill);
    for (int i = 0; i <= base - top; ++i) map.Set(x0 + i, std::min(top + i + 1, base), kAttrStep);
}

// A terrace on row `row`, solid but for its ends, which meet slopes of their
// own row (a thin end cell does not push a fighter on the slope back).
void Terrace(Layout& map, int x0, int x1, int row, const Ground& g) {
    map.Ground(x0, x1, row, g.top, g.fill);
    map.Set(x0, row, kAttrFloor);
    map.Set(x1, row, kAttrFloor);
}

// Ledges up to a high floor, three rows apart (a jump clears three rows with
// room to spare), the first from column x, the next four columns further on,
// and so on by turns: a jump straight up from the two columns they share
// lands on the next ledge.
void Ladder(Layout& map, int x, int bottomRow, int count) {
    for (int i = 0; i < count; ++i) {
        const int x0 = x + i % 2 * 4;
        map.Ledge(x0, x0 + 5, bottomRow - 3 * i);
    }
}

// ---- pictures

Canvas Arch(const std::string& name, uint16_t post, uint16_t board) {
    Canvas c(256, 96);
    c.FillRect(8, 20, 14, 76, post);
    c.FillRect(234, 20, 14, 76, post);
    c.FillRect(0, 10, 256, 36, board);
    c.Outline(0, 10, 256, 36, Rgb(250, 220, 120), 3);
    c.OutlinedText(128 - Canvas::TextWidth(name, 2) / 2, 21, name, Rgb(255, 250, 220), 2);
    return c;
}

Canvas Lamp(uint16_t light) {
    Canvas c(32, 96);
    c.FillEllipse(16, 12, 12, 12, Shade(light, 60));
    c.FillEllipse(16, 12, 7, 8, light);
    c.FillRect(14, 22, 4, 72, Rgb(60, 50, 50));
    c.FillRect(9, 90, 14, 6, Rgb(60, 50, 50));
    return c;
}

// A house of the Dark Wood: a spotted mushroom cap over a round-doored stalk.
Canvas MushroomHouse(uint16_t cap) {
    Canvas c(192, 192);
    const uint16_t stalk = Rgb(235, 220, 190);
    c.FillRect(40, 80, 112, 112, stalk);
    c.Outline(40, 80, 112, 112, Shade(stalk, 70), 2);
    c.FillEllipse(96, 82, 94, 62, cap);
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 192; ++x)
            if (y > 82 && y < 150 && c.Get(x, y) == cap) c.Put(x, y, paint::kClear);
    for (const auto& [x, y, r] : {std::tuple{50, 50, 10}, std::tuple{96, 34, 13}, std::tuple{140, 52, 9},
                                  std::tuple{72, 70, 6}, std::tuple{124, 72, 7}})
        c.FillEllipse(x, y, r, r * 3 / 4, Rgb(250, 245, 235));
    c.FillEllipse(96, 166, 20, 26, Rgb(120, 70, 40));
    c.FillRect(76, 166, 41, 26, Rgb(120, 70, 40));
    c.FillEllipse(108, 170, 2, 2, Rgb(240, 200, 60));
    c.FillEllipse(62, 124, 12, 12, Rgb(250, 220, 90));
    c.FillEllipse(130, 124, 12, 12, Rgb(250, 220, 90));
    c.Line(50, 124, 74, 124, Rgb(120, 70, 40), 2);
    c.Line(118, 124, 142, 124, Rgb(120, 70, 40), 2);
    return c;
}

// A house of the volcano: stone walls, a red roof and a smoking chimney.
Canvas StoneHouse(uint16_t roof) {
    Canvas c(192, 160);
    const uint16_t wall = Rgb(150, 140, 130);
    c.FillRect(20, 70, 152, 90, wall);
    for (int y = 78; y < 160; y += 14)
        for (int x = 20 + (y / 14 % 2) * 12; x < 168; x += 24) c.Outline(x, y, 24, 14, Shade(wall, 75));
    for (int y = 10; y < 72; ++y) {
        const int half = (y - 10) * 96 / 62;
        c.FillRect(96 - half, y, 2 * half, 1, y % 8 < 2 ? Shade(roof, 75) : roof);
    }
    c.FillRect(130, 8, 18, 40, Rgb(110, 100, 95));
    c.FillEllipse(145, 0, 10, 8, Rgb(200, 200, 200));
    c.FillRect(80, 110, 32, 50, Rgb(100, 60, 30));
    c.Outline(80, 110, 32, 50, Rgb(60, 35, 15), 2);
    c.FillRect(36, 96, 28, 24, Rgb(250, 200, 90));
    c.FillRect(128, 96, 28, 24, Rgb(250, 200, 90));
    c.Outline(36, 96, 28, 24, Rgb(70, 60, 55), 2);
    c.Outline(128, 96, 28, 24, Rgb(70, 60, 55), 2);
    return c;
}

// A shop's stall behind its keeper: an awning over a counter with wares.
Canvas Stall(uint16_t awning) {
    Canvas c(160, 128);
    c.FillRect(8, 20, 8, 108, Rgb(100, 70, 40));
    c.FillRect(144, 20, 8, 108, Rgb(100, 70, 40));
    for (int i = 0; i < 8; ++i) c.FillRect(i * 20, 8, 20, 28, i % 2 ? Rgb(250, 250, 240) : awning);
    for (int i = 0; i < 8; ++i) c.FillEllipse(i * 20 + 10, 36, 10, 6, i % 2 ? Rgb(250, 250, 240) : awning);
    c.FillRect(0, 88, 160, 40, Rgb(150, 100, 55));
    c.Outline(0, 88, 160, 40, Rgb(90, 60, 30), 2);
    for (int i = 0; i < 5; ++i) c.FillEllipse(24 + i * 28, 82, 9, 8, paint::ColourFor(i + 3));
    return c;
}

// Pago's forge: a stone furnace with its fire, a chimney and an anvil.
Canvas Forge() {
    Canvas c(160, 128);
    const uint16_t stone = Rgb(110, 100, 100);
    c.FillRect(20, 30, 90, 98, stone);
    for (int y = 36; y < 128; y += 12)
        for (int x = 20 + (y / 12 % 2) * 10; x < 104; x += 20) c.Outline(x, y, 20, 12, Shade(stone, 70));
    c.FillRect(70, 0, 24, 34, Shade(stone, 85));
    c.FillEllipse(65, 76, 26, 26, Rgb(60, 20, 10));
    c.FillEllipse(65, 84, 20, 16, Rgb(250, 120, 20));
    c.FillEllipse(65, 88, 11, 9, Rgb(255, 230, 90));
    c.FillRect(112, 100, 44, 10, Rgb(70, 70, 80));
    c.FillRect(124, 110, 20, 18, Rgb(60, 60, 70));
    c.FillRect(116, 94, 34, 8, Rgb(90, 90, 100));
    return c;
}

// A tree of the Dark Wood, tall enough to carry a deck in its crown.
Canvas GiantTree() {
    Canvas c(160, 384);
    const uint16_t bark = Rgb(90, 60, 50);
    c.FillRect(62, 120, 36, 264, bark);
    for (int y = 130; y < 384; y += 26) c.Line(68, y, 76, y + 12, Shade(bark, 70), 2);
    c.FillEllipse(80, 376, 46, 10, bark);
    for (const auto& [x, y, rx, ry] : {std::tuple{80, 70, 76, 60}, std::tuple{40, 120, 40, 34},
                                       std::tuple{120, 116, 40, 34}, std::tuple{80, 140, 54, 30}})
        c.FillEllipse(x, y, rx, ry, Rgb(30, 90, 60));
    for (const auto& [x, y] : {std::pair{50, 60}, std::pair{110, 48}, std::pair{84, 100}, std::pair{30, 124},
                               std::pair{128, 120}, std::pair{70, 28}})
        c.FillEllipse(x, y, 3, 3, Rgb(230, 255, 140));
    return c;
}

// A dark rock spire of the volcano with glowing veins.
Canvas Spire() {
    Canvas c(64, 192);
    for (int y = 0; y < 192; ++y) {
        const int half = 6 + y * 24 / 192;
        c.FillRect(32 - half, y, 2 * half, 1, Shade(Rgb(70, 55, 55), 80 + (y / 16 % 2) * 20));
    }
    c.Line(30, 20, 24, 90, Rgb(250, 110, 30), 2);
    c.Line(24, 90, 36, 150, Rgb(250, 110, 30), 2);
    c.Line(36, 150, 30, 190, Rgb(250, 160, 60), 1);
    return c;
}

// The cliff face that Angre's balcony juts out from: layered rock, rough at
// its top, with glowing cracks.
Canvas CliffFace() {
    Canvas c(288, 448);
    const uint16_t rock = Rgb(95, 70, 60);
    for (int y = 0; y < 448; ++y) {
        // the face leans back from its foot and its top is ragged
        const int left = 10 + (448 - y) / 16, right = 288 - (y / 40 % 2) * 6;
        if (y < 24 + (y % 7)) continue;
        c.FillRect(left, y, right - left, 1, Shade(rock, 80 + (y / 24 % 3) * 12));
    }
    for (int y = 60; y < 448; y += 48) c.Line(30, y, 280, y + 6, Shade(rock, 60), 2);
    c.Line(120, 40, 100, 200, Rgb(250, 110, 30), 2);
    c.Line(100, 200, 140, 330, Rgb(250, 140, 40), 2);
    c.Line(220, 120, 240, 260, Rgb(250, 110, 30), 1);
    return c;
}

// A wooden post from the road up to the balcony, braced under its deck.
Canvas Post() {
    Canvas c(32, 352);
    const uint16_t wood = Rgb(120, 80, 45);
    c.FillRect(11, 0, 10, 352, wood);
    c.Line(11, 0, 11, 351, Shade(wood, 65), 2);
    for (int y = 40; y < 352; y += 80) c.FillRect(9, y, 14, 5, Shade(wood, 75));
    c.Line(0, 0, 12, 30, wood, 3);
    c.Line(31, 0, 20, 30, wood, 3);
    return c;
}

// Leaves around a deck in a crown.
Canvas Crown() {
    Canvas c(96, 64);
    c.FillEllipse(48, 34, 46, 28, Rgb(35, 100, 65));
    c.FillEllipse(20, 30, 18, 16, Rgb(45, 120, 75));
    c.FillEllipse(76, 28, 18, 16, Rgb(45, 120, 75));
    for (int x = 12; x < 90; x += 19) c.FillEllipse(x, 20 + x % 13, 2, 2, Rgb(230, 255, 140));
    return c;
}

// ---- the villages

struct VillagePictures {
    Picture house, house2, stall, forge, tall, lamp, crown, arch;
    Picture items, magic, cards, forgeSign, sky, clothes, cliff, post;
};

// The ground, terraces and ledges first; the pictures go behind what those
// cells show. Every place is walked to from every other: over slopes and
// terraces, and up ladders of ledges to the NPCs that stand high.
Layout IrasiaVillage(const Ground& g, const VillagePictures& p, VillageTiles& tiles) {
    Layout map(kColumns, kRows);
    map.Ground(0, kColumns - 1, kBase, g.top, g.fill);
    map.Wall(0, g.fill);
    map.Wall(kColumns - 1, g.fill);
    // Nakoochi's shop (1152, 1789): a terrace over the ground
    WalkRampUp(map, 31, kBase, 56, g);
    Terrace(map, 33, 39, 56, g);
    WalkRampDown(map, 40, 56, kBase, g);
    Pedestal(map, tiles, 1152, 1789);
    // Pago (2644, 1676) and his helper (2752, 1716) at the forge: a plateau
    // and a slope down to a step, each NPC on a step up to its feet
    WalkRampUp(map, 73, kBase, 53, g);
    Terrace(map, 78, 83, 53, g);
    WalkRampDown(map, 84, 53, 54, g);
    Terrace(map, 85, 88, 54, g);
    WalkRampDown(map, 89, 54, kBase, g);
    Pedestal(map, tiles, 2644, 1676);
    Pedestal(map, tiles, 2752, 1716);
    // Rarin's deck (2624, 912) in the crown of the great tree: a ladder up
    // from the plateau
    Ladder(map, 76, 50, 7);
    map.Ledge(76, 86, 29);
    Pedestal(map, tiles, 2624, 912);
    // Ace's sky deck (3255, 625): on from Rarin's deck
    map.Ledge(85, 90, 26);
    map.Ledge(89, 94, 23);
    map.Ledge(93, 105, 20);
    Pedestal(map, tiles, 3255, 625);
    // Pyupyu's deck (3409, 1089): a ladder up from the eastern ground
    Ladder(map, 96, 55, 7);
    map.Ledge(100, 112, 34);

    Lay(map, p.arch, 8, kBase - 1);
    Lay(map, p.house, 1, kBase - 1);
    Lay(map, p.house2, 18, kBase - 1);
    Lay(map, p.lamp, 16, kBase - 1);
    Lay(map, p.tall, 25, kBase - 1);
    Lay(map, p.stall, 33, 55);
    Lay(map, p.items, 35, 50);
    Lay(map, p.lamp, 42, kBase - 1);
    Lay(map, p.house, 45, kBase - 1);
    Lay(map, p.tall, 54, kBase - 1);
    Lay(map, p.house2, 60, kBase - 1);
    Lay(map, p.forge, 83, 53);
    Lay(map, p.forgeSign, 84, 49);
    Lay(map, p.tall, 71, 53);
    Lay(map, p.tall, 75, 41);
    Lay(map, p.crown, 77, 31);
    Lay(map, p.crown, 82, 31);
    Lay(map, p.magic, 77, 24);
    for (int x = 95; x <= 105; x += 3) map.Behind(x, 21, kCloud);
    Lay(map, p.sky, 96, 15);
    Lay(map, p.tall, 113, kBase - 1);
    Lay(map, p.crown, 103, 36);
    Lay(map, p.crown, 108, 36);
    Lay(map, p.cards, 108, 32);
    Lay(map, p.lamp, 94, kBase - 1);
    for (int x = 5; x < kColumns - 2; x += 11) map.Behind(x, kBase - 1, kBush);
    return map;
}

Layout CliffVillage(const Ground& g, const VillagePictures& p, VillageTiles& tiles) {
    Layout map(kColumns, kRows);
    map.Ground(0, kColumns - 1, kBase, g.top, g.fill);
    map.Wall(0, g.fill);
    map.Wall(kColumns - 1, g.fill);
    // Gunno's shop (1347, 1832), on a step
    Pedestal(map, tiles, 1347, 1832);
    // Angre's clothes shop (2236, 1459) on the balcony out from the cliff,
    // over the road: a ladder of ledges up the cliff's face
    Ladder(map, 54, 55, 3);
    map.Ledge(58, 71, 46);
    Pedestal(map, tiles, 2236, 1459);
    // Pago (2405, 1803) on his terrace, a slope up either side, his helper
    // (2495, 1849) at its foot
    WalkRampUp(map, 72, kBase, 57, g);
    Terrace(map, 73, 76, 57, g);
    WalkRampDown(map, 77, 57, kBase, g);
    Pedestal(map, tiles, 2405, 1803);
    Pedestal(map, tiles, 2495, 1849);
    // Marin's magic shop (3180, 1659) on the upper terrace
    WalkRampUp(map, 82, kBase, 52, g);
    Terrace(map, 88, 104, 52, g);
    WalkRampDown(map, 105, 52, kBase, g);
    Pedestal(map, tiles, 3180, 1659);
    // Hatcci's card shop (3357, 1085) over it: a ladder up from the terrace
    Ladder(map, 92, 49, 5);
    map.Ledge(96, 108, 34);
    Pedestal(map, tiles, 3357, 1085);

    Lay(map, p.arch, 8, kBase - 1);
    Lay(map, p.house, 1, kBase - 1);
    Lay(map, p.tall, 17, kBase - 1);
    Lay(map, p.house2, 21, kBase - 1);
    Lay(map, p.lamp, 29, kBase - 1);
    Lay(map, p.stall, 39, kBase - 1);
    Lay(map, p.items, 41, 51);  // over Gunno's name plate
    Lay(map, p.lamp, 46, kBase - 1);
    Lay(map, p.cliff, 49, kBase - 1);
    for (int x : {64, 70}) Lay(map, p.post, x, kBase - 1);
    Lay(map, p.clothes, 62, 42);
    Lay(map, p.lamp, 65, 45);
    Lay(map, p.forge, 77, kBase - 1);
    Lay(map, p.forgeSign, 71, 52);
    Lay(map, p.house2, 89, 51);
    Lay(map, p.magic, 88, 47);
    Lay(map, p.house, 101, 33);
    Lay(map, p.cards, 95, 29);
    Lay(map, p.tall, 112, kBase - 1);
    Lay(map, p.lamp, 115, kBase - 1);
    return map;
}

// ---- backgrounds

std::vector<uint8_t> IrasiaBackground() {
    Canvas c(800, 600);
    for (int y = 0; y < 600; ++y) c.FillRect(0, y, 800, 1, Rgb(40 + y / 10, 30 + y / 14, 90 + y / 8));
    c.FillEllipse(640, 100, 44, 44, Rgb(240, 240, 210));
    c.FillEllipse(622, 88, 8, 6, Rgb(215, 215, 190));
    for (int i = 0; i < 30; ++i) c.Put((i * 157) % 800, (i * 71) % 260, Rgb(255, 255, 230));
    // far trees, then near ones, darker
    for (int i = 0; i < 9; ++i) {
        const int x = 40 + i * 95, h = 180 + (i * 37) % 90;
        c.FillRect(x - 8, 600 - h, 16, h, Rgb(35, 30, 55));
        c.FillEllipse(x, 600 - h, 60, 50, Rgb(30, 55, 60));
    }
    for (int i = 0; i < 6; ++i) {
        const int x = 90 + i * 140, h = 120 + (i * 53) % 80;
        c.FillRect(x - 12, 600 - h, 24, h, Rgb(25, 20, 35));
        c.FillEllipse(x, 600 - h, 70, 44, Rgb(20, 45, 40));
        c.FillEllipse(x + 30, 620 - h, 5, 5, Rgb(250, 220, 100));
    }
    c.OutlinedText(16, 572, "IRASIA VILLAGE - DARK WOOD", Rgb(230, 240, 230), 2);
    return BuildSpriteFile("IrasiaBack.spr", {c.Image()});
}

std::vector<uint8_t> CliffBackground() {
    Canvas c(800, 600);
    for (int y = 0; y < 600; ++y) c.FillRect(0, y, 800, 1, Rgb(120 + y / 6, 60 + y / 12, 50));
    // the volcano with its fire and smoke
    for (int y = 150; y < 600; ++y) {
        const int half = 60 + (y - 150) * 300 / 450;
        c.FillRect(420 - half, y, 2 * half, 1, Rgb(70, 45, 45));
    }
    c.FillEllipse(420, 150, 62, 16, Rgb(250, 120, 30));
    c.Line(400, 160, 360, 420, Rgb(250, 110, 30), 4);
    c.Line(440, 160, 480, 380, Rgb(250, 140, 40), 3);
    for (int i = 0; i < 5; ++i) c.FillEllipse(400 + i * 22, 110 - i * 22, 30 + i * 6, 20 + i * 4, Rgb(90, 80, 85));
    // cliffs at both sides
    for (int x = 0; x < 800; x += 4) {
        const int h = x < 260 ? 330 - x / 3 : x > 600 ? 200 + (x - 600) / 2 : 0;
        if (h > 0) c.FillRect(x, 600 - h, 4, h, Rgb(55, 40, 40));
    }
    c.OutlinedText(16, 572, "CLIFF VILLAGE - VOLCANO", Rgb(255, 235, 200), 2);
    return BuildSpriteFile("CliffBack.spr", {c.Image()});
}

// The fifteen start points, each on a floor (x, floor row): 0 beside Pago,
// then the places a return or a gate may name.
MapInfoImage VillageInfo(int zone, int track, const std::string& grid, const std::vector<std::pair<int, int>>& at) {
    std::vector<std::pair<int, int>> starts;
    for (const auto& [x, row] : at) starts.push_back({x, StandY(row)});
    return MapInfoWithStarts(zone, track, grid, starts);
}

bool WriteVillages(const SampleContext&) {
    VillageTiles tiles;
    const Ground dark = tiles.AddGround(Rgb(50, 140, 90), Rgb(70, 45, 70), Rgb(110, 80, 120));
    const Ground rock = tiles.AddGround(Rgb(120, 100, 90), Rgb(70, 50, 45), Rgb(240, 110, 40));
    VillagePictures wood, cliff;
    wood.house = tiles.Add(MushroomHouse(Rgb(200, 50, 60)));
    wood.house2 = tiles.Add(MushroomHouse(Rgb(130, 60, 180)));
    wood.stall = tiles.Add(Stall(Rgb(60, 150, 90)));
    wood.forge = cliff.forge = tiles.Add(Forge());
    wood.tall = tiles.Add(GiantTree());
    wood.lamp = tiles.Add(Lamp(Rgb(250, 230, 120)));
    wood.crown = tiles.Add(Crown());
    wood.arch = tiles.Add(Arch("IRASIA VILLAGE", Rgb(90, 60, 50), Rgb(60, 110, 70)));
    const uint16_t board = Rgb(110, 70, 40);
    wood.items = cliff.items = tiles.Add(Sign("ITEMS", board));
    wood.magic = cliff.magic = tiles.Add(Sign("MAGIC", board));
    wood.cards = cliff.cards = tiles.Add(Sign("CARDS", board));
    wood.forgeSign = cliff.forgeSign = tiles.Add(Sign("FORGE", board));
    wood.sky = tiles.Add(Sign("SKY", Rgb(60, 110, 170)));
    cliff.clothes = tiles.Add(Sign("CLOTHES", Rgb(150, 60, 110)));
    cliff.cliff = tiles.Add(CliffFace());
    cliff.post = tiles.Add(Post());
    cliff.house = tiles.Add(StoneHouse(Rgb(190, 50, 40)));
    cliff.house2 = tiles.Add(StoneHouse(Rgb(150, 80, 40)));
    cliff.stall = tiles.Add(Stall(Rgb(200, 70, 40)));
    cliff.tall = tiles.Add(Spire());
    cliff.lamp = tiles.Add(Lamp(Rgb(255, 170, 80)));
    cliff.arch = tiles.Add(Arch("CLIFF VILLAGE", Rgb(80, 60, 55), Rgb(140, 60, 40)));

    std::vector<ArkMember> grids, infos;
    auto add = [&](const std::string& gridName, const std::string& infoName, const Layout& map,
                   const MapInfoImage& info) {
        std::vector<uint8_t> gridBytes, infoBytes;
        if (!BuildZoneGridFile(gridName, tiles.Tiles(), map.Grid(), gridBytes) ||
            !BuildMapInfoFile(infoName, info, infoBytes))
            return false;
        grids.push_back({gridName, std::move(gridBytes)});
        infos.push_back({infoName, std::move(infoBytes)});
        return true;
    };
    const int b = kBase;
    if (!add("IrasiaVillage.sm", "IrasiaVillageInfo.sm", IrasiaVillage(dark, wood, tiles),
             VillageInfo(zone_plan::kIrasiaVillage, kIrasiaTrack, "IrasiaVillage.sm",
                         {{2530, 53}, {300, b}, {1900, b}, {1150, 56}, {3330, b}, {1700, b}, {500, b}, {700, b},
                          {900, b}, {1500, b}, {2100, b}, {2300, b}, {2750, 54}, {3100, b}, {3600, b}})) ||
        !add("CliffVillage.sm", "CliffVillageInfo.sm", CliffVillage(rock, cliff, tiles),
             VillageInfo(zone_plan::kCliffVillage, kCliffTrack, "CliffVillage.sm",
                         {{2290, b}, {300, b}, {1300, b}, {1800, b}, {2150, 46}, {2950, 52}, {500, b}, {700, b},
                          {900, b}, {1100, b}, {1500, b}, {2000, b}, {2560, b}, {3250, 52}, {3600, b}})))
        return false;
    return MergeIntoArchive("Data/SmData/SmData1.ark", std::move(grids)) &&
           MergeIntoArchive("Data/TubData.ark", std::move(infos)) &&
           WriteGameFile("Data/IrasiaBack.spr", IrasiaBackground()) &&
           WriteGameFile("Data/CliffBack.spr", CliffBackground());
}

// after the maps, whose archives it joins
SampleStep step("second and third villages", 31, &WriteVillages);

}  // namespace
