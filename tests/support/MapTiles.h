// Writes a tile index into a map's cell, as a map file would; writes outside
// the grid or the tile layers are dropped.
#pragma once
#include "world/MapClass.h"

inline void SetTileAt(MapClass& map, int layer, int column, int row, int tile) {
    if (layer >= 0 && layer < kMapTileLayers && MapClass::InGrid(column, row))
        map.tile_layers[layer][MapClass::CellIndex(column, row)] = tile;
}
