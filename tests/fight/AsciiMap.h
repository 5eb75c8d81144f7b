// Shared fixture of the fighting tests: the action-state and hit-reaction
// tests build their maps with it too, so keep its legend stable. A tiny
// field map drawn as ASCII, one character per 32 x 32
// cell, the top-left character being the cell at map pixels (0..31, 0..31).
//   '.' empty   '#' solid (2)   '=' floor (1)   'W' wall (3)   '^' spring (10)
//   '/' gentle slope rising right (15)   '\' gentle slope rising left (16)
//   '>' steep slope rising right (17)    '<' steep slope rising left (18)
//   'C' ceiling (33)
// Other characters come from the extra legend; everything outside the
// picture reads 0. The map is 27 x 20 cells (the smallest the game allows), so
// the clamp line of the right edge is x 768 and of the bottom y 544.
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "world/MapClass.h"

inline int AsciiCellCode(char c, const std::map<char, int>& extra) {
    if (auto it = extra.find(c); it != extra.end()) return it->second;
    switch (c) {
        case '.': return 0;
        case '#': return 2;
        case '=': return 1;
        case 'W': return 3;
        case '^': return 10;
        case '/': return 15;
        case '\\': return 16;
        case '>': return 17;
        case '<': return 18;
        case 'C': return 33;
        default: throw std::invalid_argument(std::string("no legend for '") + c + "'");
    }
}

// Makes the field map the current one and draws the picture on it.
inline void BuildAsciiMap(const std::vector<std::string>& rows, const std::map<char, int>& extra = {}) {
    GAME_SUN = kStateZone;
    MapClass& map = g_FieldMap;
    map.Reset();
    map.SetSize(kMapMinWidth, kMapMinHeight);
    for (int column = 0; column < kMapGridSize; ++column)
        for (int row = 0; row < kMapGridSize; ++row) map.SetAttributeAt(column, row, 0);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            map.SetAttributeAt(int(c) + 2, int(r) + 2, AsciiCellCode(rows[r][c], extra));
}

// The top y of picture row r and the left x of picture column c.
constexpr int CellTop(int r) { return r * 32; }
constexpr int CellLeft(int c) { return c * 32; }
