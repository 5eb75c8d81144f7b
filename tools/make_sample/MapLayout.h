// The sample maps' building blocks, shared by the makers of the maps: the one
// tile set every map uses (so a grid drawn with another map's tiles still
// looks right) and Layout, a map being laid out in map cells.
#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "world/MapClass.h"
#include "writers/MapWriters.h"
#include "writers/Painter.h"

namespace map_layout {

using paint::Canvas;
using paint::Rgb;

// The tile set, by index.
enum Tile : int {
    kGrass, kDirt, kStone, kSlopeUp, kSlopeDown, kSpring, kLedge, kSpikes, kGateArch, kBush, kCloud, kStepBlock,
    kBrick, kBrickTop, kTorch, kExitDoor, kPlinth, kTileCount
};

// A coarse, steady texture: each pixel a shade of the colour.
inline void Speckle(Canvas& c, uint16_t colour, int seed, int top = 0) {
    for (int y = top; y < 32; ++y)
        for (int x = 0; x < 32; ++x) c.Put(x, y, paint::Shade(colour, 85 + ((x * 7 + y * 13 + seed) % 5) * 7));
}

inline std::vector<MapTilePixels> TileSet() {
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
    // Ground whose top is row y from column x0 to x1, solid down to the
    // bottom. Solid to its top: a fall too slow for a thin floor (off a slope's
    // foot, a step or a low ledge) ends on it, not a cell down inside it.
    // A top beside a slope cell of its own row is thin (kAttrFloor): a solid
    // cell there stands at the chest of a fighter on the slope and pushes it.
    void Ground(int x0, int x1, int y, int topTile, int fillTile, int topCode = kAttrBlock) {
        for (int x = x0; x <= x1; ++x) {
            Set(x, y, topCode, topTile);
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
            for (int d = y - i; d <= y; ++d) Set(x0 + i, d, kAttrBlock, fillTile);
            for (int d = top + i + 1; d <= y; ++d) Set(right + i, d, kAttrBlock, fillTile);
        }
        Ground(x0 + 3, right - 1, top, topTile, fillTile, kAttrFloor);
    }
    // A ramp from ground row `base` up to floor row `top`, one row a column:
    // rising to the right from column x0 (its top floor starts at column
    // x0 + base - top), or, falling, from the top floor's end down to the
    // right from column x0. Solid below.
    void RampUp(int x0, int base, int top, int slopeTile, int fillTile) {
        for (int i = 0; i < base - top; ++i) {
            Set(x0 + i, base - 1 - i, kAttrSlopeRight, slopeTile);
            for (int d = base - i; d < grid_.maxY; ++d) Set(x0 + i, d, kAttrBlock, fillTile);
        }
    }
    void RampDown(int x0, int top, int base, int slopeTile, int fillTile) {
        for (int i = 0; i < base - top; ++i) {
            Set(x0 + i, top + i, kAttrSlopeLeft, slopeTile);
            for (int d = top + i + 1; d < grid_.maxY; ++d) Set(x0 + i, d, kAttrBlock, fillTile);
        }
    }
    // A tile behind what the cell shows: a tile already there goes to the front layer.
    void Behind(int x, int y, int tile) {
        if (x < -2 || y < -2 || x >= grid_.maxX || y >= grid_.maxY) return;
        int32_t& back = grid_.Cell(0, x + 2, y + 2);
        int32_t& front = grid_.Cell(1, x + 2, y + 2);
        if (back >= 0 && front < 0) front = back;
        back = tile;
    }
    void Spring(int x, int y) { Set(x, y, kAttrSpring, kSpring); }
    // A pit of width cells down to the bottom of the map: spikes (code 34), or
    // a hole open down to a hazard floor (code 20) on the last row shown,
    // which takes away what falls onto it: enemies die, players are put back.
    // The hazard is ground: what falls in stands on it, and the zone's rule
    // reads it under the feet.
    void Pit(int x0, int width, int y, bool hazard = false) {
        const int floor = grid_.maxY - 3;
        for (int x = x0; x < x0 + width; ++x)
            for (int d = y; d < grid_.maxY; ++d) {
                if (!hazard) {
                    Set(x, d, kAttrPit);
                    Decorate(x, d, d == floor ? kSpikes : -1, 0);
                    continue;
                }
                Set(x, d, d < floor ? kAttrEmpty : d == floor ? kAttrRidge : kAttrBlock);
                Decorate(x, d, d == floor - 1 ? kSpikes : d >= floor ? kBrick : -1, 0);
            }
    }
    // A gate the player stands in front of on ground row y: as wide as the
    // glowing arch its marker draws (76 pixels around the cell's middle), so
    // a player anywhere inside the arch stands in the gate.
    void Gate(int x, int y, int code, int marker) {
        for (int c = x - 1; c <= x + 1; ++c) Set(c, y - 1, code);
        Set(x, y - 1, code, kGateArch, 1);
        Set(x, y - 2, marker, kGateArch, 1);
    }

    // The attribute code of a cell; 0 off the grid.
    int At(int x, int y) const {
        if (x < -2 || y < -2 || x >= grid_.maxX || y >= grid_.maxY) return kAttrEmpty;
        return grid_.Cell(3, x + 2, y + 2);
    }

    const MapGridImage& Grid() const { return grid_; }

private:
    MapGridImage grid_;
};

// ---- pictures over cells, for the villages

// The ground of a village: its top, fill and two slopes.
struct Ground {
    int top, fill, up, down;
};

// A picture laid over cells: its first tile and its size in cells.
struct Picture {
    int first = 0, columns = 0, rows = 0;
};

class VillageTiles {
public:
    VillageTiles() : tiles_(TileSet()) {}
    const std::vector<MapTilePixels>& Tiles() const { return tiles_; }

    // A stone step whose top edge lies `top` pixels down its cell, made once.
    int Step(int top) {
        if (const auto it = steps_.find(top); it != steps_.end()) return it->second;
        const uint16_t stone = Rgb(150, 140, 130);
        const int tile = Add(PaintTile([&](Canvas& c) {
            Speckle(c, stone, 9, top);
            c.FillRect(0, top, 32, std::min(3, 32 - top), paint::Shade(stone, 125));
            c.Outline(0, top, 32, 32 - top, paint::Shade(stone, 60));
        }));
        steps_[top] = tile;
        return tile;
    }

    int Add(const MapTilePixels& tile) {
        tiles_.push_back(tile);
        return static_cast<int>(tiles_.size()) - 1;
    }
    // The canvas cut into cells, row by row.
    Picture Add(const Canvas& c) {
        Picture p{static_cast<int>(tiles_.size()), c.Width() / 32, c.Height() / 32};
        for (int r = 0; r < p.rows; ++r)
            for (int col = 0; col < p.columns; ++col) {
                Canvas cell(32, 32);
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x) cell.Put(x, y, c.Get(col * 32 + x, r * 32 + y));
                tiles_.push_back(TilePixels(cell));
            }
        return p;
    }
    Ground AddGround(uint16_t top, uint16_t soil, uint16_t fleck) {
        auto soilTile = [&](Canvas& c, int seed) {
            Speckle(c, soil, seed);
            for (int i = 0; i < 5; ++i) c.FillRect((i * 13 + seed * 7) % 29, (i * 11 + seed * 5) % 29, 3, 2, fleck);
        };
        Ground g;
        g.top = Add(PaintTile([&](Canvas& c) {
            soilTile(c, 3);
            c.FillRect(0, 0, 32, 7, top);
            for (int x = 1; x < 32; x += 5) c.FillRect(x, 7, 2, 3, top);
        }));
        g.fill = Add(PaintTile([&](Canvas& c) { soilTile(c, 5); }));
        g.up = Add(PaintTile([&](Canvas& c) {
            for (int x = 0; x < 32; ++x)
                for (int y = 31 - x; y < 32; ++y) c.Put(x, y, y < 31 - x + 6 ? top : paint::Shade(soil, 90 + x % 3 * 5));
        }));
        g.down = Add(PaintTile([&](Canvas& c) {
            for (int x = 0; x < 32; ++x)
                for (int y = x; y < 32; ++y) c.Put(x, y, y < x + 6 ? top : paint::Shade(soil, 90 + x % 3 * 5));
        }));
        return g;
    }

private:
    std::vector<MapTilePixels> tiles_;
    std::map<int, int> steps_;  // by top
};

// A step under the feet of an NPC at (x, feetY) up from the floor below them,
// in front of what the cells show: in the NPC's own column and in each
// neighbour that is open air over a floor. Feet on a cell's top need none.
inline void Pedestal(Layout& map, VillageTiles& tiles, int x, int feetY) {
    const int top = (feetY + 1) % 32, row = (feetY + 1) / 32, column = x / 32;
    if (top == 0) return;
    const int tile = tiles.Step(top);
    for (int c = column - 1; c <= column + 1; ++c)
        if (c == column || (map.At(c, row) == kAttrEmpty && map.At(c, row + 1) != kAttrEmpty))
            map.Decorate(c, row, tile, 1);
}

// Lays the picture with its bottom-left cell at (x, bottom), behind what the cells show.
inline void Lay(Layout& map, const Picture& p, int x, int bottom) {
    for (int r = 0; r < p.rows; ++r)
        for (int c = 0; c < p.columns; ++c) map.Behind(x + c, bottom - p.rows + 1 + r, p.first + r * p.columns + c);
}

// A signboard on a post.
inline Canvas Sign(const std::string& word, uint16_t board) {
    Canvas c(96, 32);
    c.FillRect(44, 22, 8, 10, Rgb(90, 60, 30));
    c.FillRect(2, 2, 92, 22, board);
    c.Outline(2, 2, 92, 22, Rgb(240, 210, 120), 2);
    c.OutlinedText(48 - Canvas::TextWidth(word, 2) / 2, 6, word, Rgb(255, 255, 255), 2);
    return c;
}

}  // namespace map_layout
