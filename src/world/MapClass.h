// The grid of one side-view map: three layers of 32 x 32 tile images and one
// layer of attribute codes, the tile images it owns, the camera over it, the
// attribute probes that movers make every step, and the drawing of the tiles,
// the animated markers and the minimap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr int kMapGridSize = 502;  // columns and rows, 0..501
inline constexpr int kMapCellCount = kMapGridSize * kMapGridSize;
inline constexpr int kMapCellPixels = 32;
inline constexpr int kMapTileLayers = 3;
inline constexpr int kMapTileSlots = 15000;
inline constexpr int kTileSide = 32;
inline constexpr int kTilePixelCount = kTileSide * kTileSide;
inline constexpr int kTileBytes = kTilePixelCount * 2;
inline constexpr uint16_t kTileKeyColor = 0x07FF;
inline constexpr int kMapMinWidth = 27, kMapMaxWidth = 500;
inline constexpr int kMapMinHeight = 20, kMapMaxHeight = 500;

// The attribute codes the map code itself tests (the fighting engine reads the rest).
enum MapAttribute : int {
    kAttrEmpty = 0,
    kAttrFloor = 1,  // the fill value of an empty grid
    kAttrBlock = 2,
    kAttrWall = 3,
    kAttrSpring = 10,
    kAttrSlopeRight = 15,
    kAttrSlopeLeft = 16,
    kAttrSteepSlopeRight = 17,
    kAttrSteepSlopeLeft = 18,
    kAttrStep = 19,
    kAttrRidge = 20,
    kAttrEnemyBarrier = 21,
    kAttrCeilingWall = 33,
    kAttrPit = 34,
    kAttrZoneGateFirst = 50,
    kAttrZoneGateLast = 69,
    kAttrDungeonGateFirst = 70,
    kAttrDungeonGateLast = 79,
    kAttrPlainGateFirst = 80,
    kAttrPlainGateLast = 99,
    kAttrGlowGate = 102,
    kAttrGlowGateLow = 103,
    kAttrExitMarker = 105,
    kAttrSmallMarker = 106,
};

// One 32 x 32 tile image in the display's pixel format, top row first. Its
// kind, found when it is read, lets the draw copy opaque rows whole and skip
// see-through tiles.
struct TileImage {
    enum Kind : uint8_t { kOpaque, kMixed, kClear };
    uint16_t pixels[kTilePixelCount];
    Kind kind = kMixed;
    void Classify();
};

// The three frame counters of the animated markers (frames of "World.spr"),
// shared by both maps.
struct MarkerFrames {
    int a = 56;   // 56..76, rising
    int b = 96;   // 96..77, falling
    int c = 120;  // 120..123, rising
    bool clockStarted = false;
    uint32_t lastTick = 0;
    void Advance();
};
extern MarkerFrames g_MarkerFrames;

// The frames of "World.spr" that the markers draw.
inline constexpr const char* kWorldSheetPath = ".\\Data\\World.spr";

// One layer of cells, made when first written (4 x 1 MB per map that most
// runs never load). Until then every cell reads the layer's fill value.
class MapCells {
public:
    constexpr MapCells() = default;
    MapCells(const MapCells&) = delete;
    MapCells& operator=(const MapCells&) = delete;

    // Writable access makes the layer.
    int32_t& operator[](size_t cell) { return Cells()[cell]; }
    int32_t* begin() { return Cells(); }
    int32_t* end() { return Cells() + kMapCellCount; }
    int32_t* Cells() { return cells_ ? cells_.get() : Make(); }
    const int32_t& operator[](size_t cell) const { return cells_ ? cells_[cell] : fill_; }

    // Every cell to the value; a layer not made stays unmade.
    void Fill(int32_t value);
    bool IsMade() const { return cells_ != nullptr; }

private:
    int32_t* Make();

    std::unique_ptr<int32_t[]> cells_;
    int32_t fill_ = 0;
};

class MapClass {
public:
    // Every layer, the tile table and every view and probe field zero. Costs
    // no writes: the two maps are made at compile time.
    constexpr MapClass() = default;
    ~MapClass();
    MapClass(const MapClass&) = delete;
    MapClass& operator=(const MapClass&) = delete;

    // 500 x 500, every cell without tiles and with attribute 1; frees the tiles
    // and puts the scroll and camera back where a new map has them.
    void Reset();
    // Clamps to 27..500 x 20..500, resets the view start and fills the cells
    // of the usable map (columns 0..max_x + 1, rows 0..max_y + 1).
    void SetSize(int maxX, int maxY);

    // --- the readers of the grid files (an empty archive name: the path itself).
    // A missing grid file leaves the map as it was; a missing tile file shows
    // its box. A file with a foreign name header shows its box and asks the
    // game to end.
    void LoadMap(const char* path, const char* name, const char* folder, const char* archive);
    void LoadTiles(const char* path, const char* name, const char* folder, const char* archive);
    void LoadMapWithTiles(const char* path, const char* name, const char* folder, const char* archive);
    void LoadAttributes(const char* path);
    // The same from bytes already read; path only names the file in boxes.
    // False when the file was refused.
    bool ReadMapFile(const char* path, const char* name, const std::vector<uint8_t>& bytes);
    bool ReadTileFile(const char* path, const std::vector<uint8_t>& bytes);
    bool ReadZoneGridFile(const char* path, const char* name, const std::vector<uint8_t>& bytes);
    bool ReadAttributeFile(const char* path, const std::vector<uint8_t>& bytes);
    void ReleaseTiles();

    // --- cells. Outside the grid a tile reads -1 and an attribute 0; writes
    // outside it are dropped.
    static bool InGrid(int column, int row) {
        return static_cast<unsigned>(column) < static_cast<unsigned>(kMapGridSize) &&
               static_cast<unsigned>(row) < static_cast<unsigned>(kMapGridSize);
    }
    static size_t CellIndex(int column, int row) { return size_t(column) * kMapGridSize + size_t(row); }
    int AttributeAt(int column, int row) const {
        return InGrid(column, row) ? attributes[CellIndex(column, row)] : 0;
    }
    int TileAt(int layer, int column, int row) const;
    void SetAttributeAt(int column, int row, int code);
    const TileImage* GetTileImage(int index) const;
    // Sets tile slot index from RGB565 pixels, in the display's format.
    void SetTileImage(int index, const uint16_t* pixels565);

    // --- probes in map pixels: grid cell (x div 32 + 2, y div 32 + 2).
    // ProbeAttribute remembers the cell for GetProbedCellTop.
    int ProbeAttribute(int x, int y);
    int GetAttribute(int x, int y) const;

    // --- view
    void SetCamera(int x, int y);
    void SetCameraLock(int locked, int x, int y);
    void StartQuake(int durationMs, int amplitude, int intervalSteps);
    void SetMinimapView(int x, int y);

    // --- drawing on the current drawing page
    void Draw();
    // Draws the minimap on page 2 and copies it onto page 1; page 2 stays the
    // drawing page.
    void DrawMinimap();
    void DrawTile(int sx, int sy, int index) const;
    void DrawTileScaled(int x, int y, int index, int widthPercent, int heightPercent) const;

    MapCells tile_layers[kMapTileLayers];
    MapCells attributes;
    int32_t max_x = 0, max_y = 0;
    int32_t first_column = 0, first_row = 0;
    int32_t minimap_column = 0, minimap_row = 0;
    int32_t offset_x = 0, offset_y = 0;
    int32_t minimap_offset_x = 0, minimap_offset_y = 0;
    int32_t origin_x = 0, origin_y = 0;
    int32_t minimap_origin_x = 0, minimap_origin_y = 0;
    int32_t probe_y = 0;  // the top of the cell probed last
    std::unique_ptr<TileImage> tile_images[kMapTileSlots];
    int32_t camera_locked = 0;
    int32_t view_x = 0, view_y = 0;

private:
    void ReadLayers(const uint8_t* data, size_t size, size_t& pos, const char* path);
    // max_x, max_y at pos, then the four layers.
    void ReadSizedGrid(const char* path, const std::vector<uint8_t>& bytes, size_t pos);
    int32_t ReadTileImages(const uint8_t* data, size_t size, size_t& pos, int32_t count, const char* path);
};

// The field map (villages, fields, dungeons, the tutorial, the practice map)
// and the room-battle map.
extern MapClass g_FieldMap;
extern MapClass g_RoomMap;

// The current map: the room map in game states 9 and 13, else the field map.
MapClass& CurrentMap();
int GetMapViewX();
int GetMapViewY();
// Negative coordinates are taken as 0.
int GetMapAttribute(int x, int y);
int PeekMapAttribute(int x, int y);
int GetProbedCellTop(int dy);
int GetMapRightColumn();
int GetMapBottomRow();

// The log of map and map-information files that were cut short or refused.
void LogMapProblem(const std::string& line);
// The tests' view of the log and their reset of it.
const std::vector<std::string>& RecentMapProblems();
void ClearMapProblems();
// Keeps the lines off standard error (tests and fuzzing).
void SetMapProblemsQuiet(bool quiet);

// A file name taken from a map file may only name a file in the folder it is
// looked up in: not empty, no drive, no '/' or '\', not "." or "..".
bool IsPlainFileName(const std::string& name);
