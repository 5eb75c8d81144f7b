/*
 * Holds the two tile maps, scrolls and draws them, and answers questions about their cells. A
 * map's cells hold indices into its own tile images, and a second table gives each cell an
 * attribute code. SetCamera turns a view position into the first cell, the pixel offset and the
 * origin that Draw and the map view getters use, so it runs before them; SetMinimapView does the
 * same for DrawMinimap. The free functions at the end act on the room map in a match and on the
 * field map otherwise. Marker animation is shared by both maps.
 */
#include "world/MapClass.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Game.h"
#include "core/GameState.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "platform/Clock.h"
#include "platform/TextCodec.h"
#include "player/User.h"
#include "ui/UiResources.h"
#include "world/Mission.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

// constinit guarantees that no constructor runs at startup for these two, so the start-up code of
// other files may already use them.
constinit MapClass g_FieldMap;
constinit MapClass g_RoomMap;
MarkerFrames g_MarkerFrames;

namespace {

// One column and one row lie wholly off the screen at the left and top. With offset 31 the last
// column still covers pixels 769 to 800 and the last row 577 to 608.
constexpr int kVisibleColumns = 27;
constexpr int kVisibleRows = 21;
constexpr int kMinimapColumns = 52;
constexpr int kMinimapRows = 40;
constexpr int kMinimapCellPixels = 4;
// 32 * 13 / 100 gives 4, the minimap cell size; 12 percent would round down to 3 and leave gaps.
constexpr int kMinimapScalePercent = 13;
constexpr int kMinimapPage = 2;
constexpr int kMinimapX = 594, kMinimapY = 6;
constexpr uint32_t kMarkerTickMs = 100;

// Floor division by 32, as an arithmetic shift.
constexpr int CellOf(int pixels) { return pixels >> 5; }

std::vector<std::string> g_problems;
bool g_problemsQuiet = false;

}  // namespace

// The kind picks the drawing route later, so it must be worked out again whenever the pixels
// change.
void TileImage::Classify() {
    size_t keyed = 0;
    for (uint16_t p : pixels) keyed += p == kTileKeyColor;
    kind = keyed == 0 ? kOpaque : keyed == size_t(kTilePixelCount) ? kClear : kMixed;
}

// One step for each marker: a climbs from 56 to 76, b falls from 96 to 77 and c climbs from 120 to
// 123, each then starting over.
void MarkerFrames::Advance() {
    a = a >= 76 ? 56 : a + 1;
    b = b <= 77 ? 96 : b - 1;
    c = c >= 123 ? 120 : c + 1;
}

// While no cells are allocated only the value is kept, and Make fills the new block with it.
void MapCells::Fill(int32_t value) {
    fill_ = value;
    if (cells_) std::fill_n(cells_.get(), kMapCellCount, value);
}

// The new block starts uninitialized, so the fill must come before any read. Calling this on a
// table that has cells frees them and loses their contents.
int32_t* MapCells::Make() {
    cells_ = std::make_unique_for_overwrite<int32_t[]>(kMapCellCount);
    std::fill_n(cells_.get(), kMapCellCount, fill_);
    return cells_.get();
}

namespace {
// Reads before freeing so that a table never used is not written.
void FreeTiles(std::unique_ptr<TileImage> (&tiles)[kMapTileSlots]) {
    for (auto& tile : tiles)
        if (tile) tile.reset();
}
}  // namespace

MapClass::~MapClass() = default;

void MapClass::Reset() {
    max_x = kMapMaxWidth;
    max_y = kMapMaxHeight;
    // the scroll, probe and camera of the last map go too
    first_column = first_row = minimap_column = minimap_row = 0;
    offset_x = offset_y = minimap_offset_x = minimap_offset_y = 0;
    origin_x = origin_y = minimap_origin_x = minimap_origin_y = 0;
    probe_y = 0;
    camera_locked = view_x = view_y = 0;
    for (auto& layer : tile_layers) layer.Fill(-1);
    attributes.Fill(kAttrFloor);
    FreeTiles(tile_images);
}

// Clears only columns 0 to maxX + 1 and rows 0 to maxY + 1, a border cell on each side included.
// Cells beyond keep their old values, and the tile images stay loaded.
void MapClass::SetSize(int maxX, int maxY) {
    maxX = std::min(std::max(maxX, kMapMinWidth), kMapMaxWidth);
    maxY = std::min(std::max(maxY, kMapMinHeight), kMapMaxHeight);
    max_x = maxX;
    max_y = maxY;
    first_column = first_row = 1;
    offset_x = 0;
    minimap_row = 0;
    minimap_offset_x = minimap_offset_y = 0;
    for (int c = 0; c <= maxX + 1; ++c) {
        const size_t at = CellIndex(c, 0);
        // One run clears a whole column, which relies on CellIndex placing the rows of a column
        // next to each other.
        for (auto& layer : tile_layers) std::fill_n(&layer[at], maxY + 2, -1);
        std::fill_n(&attributes[at], maxY + 2, int32_t(kAttrFloor));
    }
}

// The layers keep their indices, so until new images are set those cells draw nothing.
void MapClass::ReleaseTiles() {
    FreeTiles(tile_images);
}

// -1 stands both for an empty cell and for a place outside the grid.
int MapClass::TileAt(int layer, int column, int row) const {
    if (layer < 0 || layer >= kMapTileLayers || !InGrid(column, row)) return -1;
    return tile_layers[layer][CellIndex(column, row)];
}

void MapClass::SetAttributeAt(int column, int row, int code) {
    if (InGrid(column, row)) attributes[CellIndex(column, row)] = code;
}

// An empty cell's -1 gives null here, which the drawing code skips, so cell values can be passed
// in unchecked.
const TileImage* MapClass::GetTileImage(int index) const {
    if (index < 0 || index >= kMapTileSlots) return nullptr;
    return tile_images[index].get();
}

// Copies the pixels, so the caller keeps its buffer. An image already in the slot is freed, and
// pointers from GetTileImage to it become invalid.
void MapClass::SetTileImage(int index, const uint16_t* pixels565) {
    if (index < 0 || index >= kMapTileSlots || !pixels565) return;
    auto tile = std::make_unique<TileImage>();
    std::memcpy(tile->pixels, pixels565, sizeof tile->pixels);
    // Conversion comes before Classify, so that the key colour is compared with the same values
    // that are drawn later.
    if (!g_Rgb565) ConvertPixels565To555(tile->pixels, kTilePixelCount);
    tile->Classify();
    tile_images[index] = std::move(tile);
}

// World pixel 0 lies in grid column 2 and row 2, hence the + 2. The top of the probed cell is
// stored for GetProbedCellTop: y = 100 is in row 3, so probe_y becomes 96.
int MapClass::ProbeAttribute(int x, int y) {
    const int c = CellOf(x), r = CellOf(y);
    probe_y = r * kMapCellPixels;
    return AttributeAt(c + 2, r + 2);
}

// Leaves probe_y alone, so it can be called between a probe and the use of its cell top.
int MapClass::GetAttribute(int x, int y) const { return AttributeAt(CellOf(x) + 2, CellOf(y) + 2); }

// While the camera is locked x and y are ignored, but the stored view is still limited and the
// scroll worked out from it. A view of 100 gives first column 3, offset 4 and origin 68, the world
// pixel at the screen's left edge.
void MapClass::SetCamera(int x, int y) {
    if (!camera_locked) {
        view_x = x;
        view_y = y;
    }
    view_x = std::max(view_x, kMapCellPixels);
    view_y = std::max(view_y, kMapCellPixels);
    // At this limit the first column is max_x - 26, so the last of the 27 drawn is max_x; the row
    // limit works the same way with 21 rows.
    view_x = std::min(view_x, (max_x - 26) * kMapCellPixels);
    view_y = std::min(view_y, (max_y - 20) * kMapCellPixels);
    first_column = view_x >> 5;
    first_row = view_y >> 5;
    offset_x = view_x & 31;
    offset_y = view_y & 31;
    origin_x = (first_column - 1) * kMapCellPixels + offset_x;
    origin_y = (first_row - 1) * kMapCellPixels + offset_y;
}

// Only stores the view; the scroll follows at the next SetCamera, which replaces the view if the
// lock is off.
void MapClass::SetCameraLock(int locked, int x, int y) {
    camera_locked = locked;
    view_x = x;
    view_y = y;
}

void MapClass::StartQuake(int durationMs, int amplitude, int intervalSteps) {
    if (g_pGame) g_pGame->StartScreenShake(durationMs, amplitude, intervalSteps);
}

// x and y count minimap pixels, four to a cell. The 204 and 156 are 51 columns and 39 rows, so the
// last cells drawn are max_x and max_y. The upper limits come last and win on a map too small for
// both.
void MapClass::SetMinimapView(int x, int y) {
    x = std::max(x, kMinimapCellPixels);
    y = std::max(y, kMinimapCellPixels);
    x = std::min(x, max_x * kMinimapCellPixels - 204);
    y = std::min(y, max_y * kMinimapCellPixels - 156);
    minimap_column = x / kMinimapCellPixels;
    minimap_row = y / kMinimapCellPixels;
    minimap_offset_x = x & 3;
    minimap_offset_y = y & 3;
    minimap_origin_x = minimap_column * kMinimapCellPixels + minimap_offset_x - kMinimapCellPixels;
    minimap_origin_y = minimap_row * kMinimapCellPixels + minimap_offset_y - kMinimapCellPixels;
}

namespace {

// The part of a 32 x 32 tile at (sx, sy) that lies on the drawing page.
struct TileClip {
    // x1 and y1 are exclusive; a tile wholly off the page gives an empty clip.
    int x0, y0, x1, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

TileClip ClipTile(int sx, int sy) {
    return {std::max(sx, 0), std::max(sy, 0), std::min(sx + kTileSide, g_ScreenWidth),
            std::min(sy + kTileSide, g_ScreenHeight)};
}

// Runs f(destination row, source row offset, width) over the clipped rows.
template <class F>
void ForClippedRows(int sx, int sy, F&& f) {
    const TileClip clip = ClipTile(sx, sy);
    if (clip.Empty() || !g_DrawPixels) return;
    const int width = g_ScreenWidth;
    uint16_t* dst = g_DrawPixels + size_t(clip.y0) * width + clip.x0;
    // Skips the part cut off at the top and left: a tile at (-10, -5) starts at source pixel 5 *
    // 32 + 10 = 170 and is 22 pixels wide.
    size_t src = size_t(clip.y0 - sy) * kTileSide + size_t(clip.x0 - sx);
    for (int y = clip.y0; y < clip.y1; ++y, dst += width, src += kTileSide) f(dst, src, clip.x1 - clip.x0);
}

// A see-through tile over what the page holds.
void KeyedRow(uint16_t* __restrict dst, const uint16_t* __restrict src, int w) {
    if (w == kTileSide) {
        // a fixed width lets the compiler turn the select into vector blends
        for (int i = 0; i < kTileSide; ++i) dst[i] = src[i] == kTileKeyColor ? dst[i] : src[i];
        return;
    }
    for (int i = 0; i < w; ++i) dst[i] = src[i] == kTileKeyColor ? dst[i] : src[i];
}

// A see-through tile over an opaque one, written once.
void OverOpaqueRow(uint16_t* __restrict dst, const uint16_t* __restrict top, const uint16_t* __restrict under,
                   int w) {
    // both rows are read whole, so the select has no branch
    auto pick = [](uint16_t t, uint16_t u) { return t == kTileKeyColor ? u : t; };
    if (w == kTileSide) {
        for (int i = 0; i < kTileSide; ++i) dst[i] = pick(top[i], under[i]);
        return;
    }
    for (int i = 0; i < w; ++i) dst[i] = pick(top[i], under[i]);
}

void DrawTileImage(int sx, int sy, const TileImage* tile) {
    if (!tile || tile->kind == TileImage::kClear) return;
    if (tile->kind == TileImage::kOpaque)
        ForClippedRows(sx, sy, [tile](uint16_t* dst, size_t src, int w) {
            CopySpan(dst, tile->pixels + src, w);
        });
    else
        ForClippedRows(sx, sy, [tile](uint16_t* dst, size_t src, int w) { KeyedRow(dst, tile->pixels + src, w); });
}

bool Visible(const TileImage* tile) { return tile && tile->kind != TileImage::kClear; }

// Layer 0, then layer 1 over it, as one pass where that gives the same pixels.
void DrawCellTiles(int sx, int sy, const TileImage* under, const TileImage* top) {
    if (!Visible(top)) return DrawTileImage(sx, sy, under);
    // An opaque top hides the lower tile completely, so that one is not drawn at all.
    if (!Visible(under) || top->kind == TileImage::kOpaque) return DrawTileImage(sx, sy, top);
    if (under->kind == TileImage::kOpaque) {
        ForClippedRows(sx, sy, [under, top](uint16_t* dst, size_t src, int w) {
            OverOpaqueRow(dst, top->pixels + src, under->pixels + src, w);
        });
        return;
    }
    // Both tiles have holes here, and where the holes meet the page must show through, so two
    // keyed passes are needed.
    DrawTileImage(sx, sy, under);
    DrawTileImage(sx, sy, top);
}

}  // namespace

void MapClass::DrawTile(int sx, int sy, int index) const { DrawTileImage(sx, sy, GetTileImage(index)); }

// Takes the nearest source pixel without blending: at 13 percent the four rows come from source
// rows 0, 7, 15 and 23. A zero or negative height gives no rows, so the division by heightPercent
// is never reached.
void MapClass::DrawTileScaled(int x, int y, int index, int widthPercent, int heightPercent) const {
    const TileImage* tile = GetTileImage(index);
    if (!tile || widthPercent < 0) return;
    const int rows = heightPercent * kTileSide / 100, columns = widthPercent * kTileSide / 100;
    for (int i = 0; i < rows; ++i) {
        const int sr = i * 100 / heightPercent;
        for (int j = 0; j < columns; ++j) {
            const int sc = j * 100 / widthPercent;
            const uint16_t p = tile->pixels[sr * kTileSide + sc];
            if (p != kTileKeyColor) PutPixel(x + j, y + i, p);
        }
    }
}

void MapClass::Draw() {
    const uint32_t now = timeGetTime();
    if (!g_MarkerFrames.clockStarted) {
        g_MarkerFrames.clockStarted = true;
        g_MarkerFrames.lastTick = now;
    }
    // Unsigned subtraction stays right when the clock wraps. A late frame advances the markers by
    // one step only, however much time has passed.
    if (now - g_MarkerFrames.lastTick >= kMarkerTickMs) {
        g_MarkerFrames.lastTick = now;
        g_MarkerFrames.Advance();
    }
    // the camera keeps the window inside the grid; a view set by a lock alone may not
    const int firstColumn = std::clamp(first_column, 0, kMapGridSize - kVisibleColumns);
    const int firstRow = std::clamp(first_row, 0, kMapGridSize - kVisibleRows);
    for (int r = firstRow; r < firstRow + kVisibleRows; ++r) {
        const int sy = (r - firstRow - 1) * kMapCellPixels - offset_y;
        for (int c = firstColumn; c < firstColumn + kVisibleColumns; ++c) {
            const int sx = (c - firstColumn - 1) * kMapCellPixels - offset_x;
            const size_t at = CellIndex(c, r);
            DrawCellTiles(sx, sy, GetTileImage(tile_layers[0][at]), GetTileImage(tile_layers[1][at]));
        }
    }

    const Sprite* world = &WorldSheet();
    bool exitShown = false, exitKnown = false;
    // Markers get a second pass because their sprites reach beyond their own cell, and tiles drawn
    // afterwards would cover them.
    for (int r = firstRow; r < firstRow + kVisibleRows; ++r) {
        const int sy = (r - firstRow - 1) * kMapCellPixels - offset_y;
        for (int c = firstColumn; c < firstColumn + kVisibleColumns; ++c) {
            const int code = attributes[CellIndex(c, r)];
            // Skips ordinary cells early; this relies on every marker code being at least
            // kAttrGlowGate.
            if (code < kAttrGlowGate) continue;
            const int sx = (c - firstColumn - 1) * kMapCellPixels - offset_x;
            switch (code) {
            case kAttrGlowGate:
                world->DrawLighten(sx - 88, sy - 54, g_MarkerFrames.a);
                break;
            case kAttrGlowGateLow:
                world->DrawLighten(sx - 88, sy - 20, g_MarkerFrames.a);
                break;
            case kAttrExitMarker:
                // The zone is looked up at the first exit cell and the answer kept for the rest of
                // this frame. In a mission zone exits appear only once the mission is cleared;
                // with no local player or zone entry they stay hidden.
                if (!exitKnown) {
                    exitKnown = true;
                    const User* local = LocalUser();
                    const ZoneBase* zone = local ? FindZoneBase(local->zone) : nullptr;
                    exitShown = zone && (zone->MISSIONZONE == 0 || g_MissionCleared != 0);
                }
                if (exitShown) world->DrawLighten(sx - 108, sy - 115, g_MarkerFrames.b);
                break;
            case kAttrSmallMarker:
                world->Draw(sx, sy, g_MarkerFrames.c, kFacingRight);
                break;
            default:
                break;
            }
        }
    }
}

// Composes on a page of its own, from layer 0 only, then copies the result to page 1.
void MapClass::DrawMinimap() {
    ClearPage(kMinimapPage, 0);
    FetchPagePointer(kMinimapPage);
    for (int r = minimap_row; r < minimap_row + kMinimapRows; ++r) {
        const int y = (r - minimap_row) * kMinimapCellPixels - kMinimapCellPixels - minimap_offset_y;
        for (int c = minimap_column; c < minimap_column + kMinimapColumns; ++c) {
            // a map narrower or lower than the window leaves the outside black
            const int tile = TileAt(0, c, r);
            if (tile == -1) continue;
            const int x = (c - minimap_column) * kMinimapCellPixels - kMinimapCellPixels - minimap_offset_x;
            DrawTileScaled(x, y, tile, kMinimapScalePercent, kMinimapScalePercent);
        }
    }
    // The 52 by 40 cells less the hidden first column and row leave 204 by 156 pixels, and an
    // offset of up to 3 still leaves enough for this rectangle.
    CopyPageRect(kMinimapPage, 0, 0, 200, 152, 1, kMinimapX, kMinimapY);
}

// --- the current map

MapClass& CurrentMap() { return GAME_SUN == kStateMatch || GAME_SUN == kStateMatchEnd ? g_RoomMap : g_FieldMap; }

int GetMapViewX() { return CurrentMap().origin_x; }
int GetMapViewY() { return CurrentMap().origin_y; }

// Negative coordinates count as 0, so a point left of or above the map answers for the edge cell.
int GetMapAttribute(int x, int y) { return CurrentMap().ProbeAttribute(std::max(x, 0), std::max(y, 0)); }
int PeekMapAttribute(int x, int y) { return CurrentMap().GetAttribute(std::max(x, 0), std::max(y, 0)); }
// Refers to the last GetMapAttribute on the current map; PeekMapAttribute does not change it.
int GetProbedCellTop(int dy) { return CurrentMap().probe_y + dy; }
int GetMapRightColumn() { return CurrentMap().max_x - 3; }
int GetMapBottomRow() { return CurrentMap().max_y - 3; }

// --- problems with map files

void LogMapProblem(const std::string& line) {
    constexpr size_t kKept = 32;
    // The list runs from oldest to newest, and at 32 lines the oldest makes room. Quiet mode stops
    // only the printing, not the recording.
    if (g_problems.size() == kKept) g_problems.erase(g_problems.begin());
    g_problems.push_back(line);
    if (!g_problemsQuiet) std::fprintf(stderr, "[Map] %s\n", plat::Cp949ToUtf8(line).c_str());  // game text is code page 949
}

// Returns the live list, so later problems or a clear change what the caller sees.
const std::vector<std::string>& RecentMapProblems() { return g_problems; }
void ClearMapProblems() { g_problems.clear(); }
void SetMapProblemsQuiet(bool quiet) { g_problemsQuiet = quiet; }

// Refuses separators, drive colons and the two dot names, so an accepted name stands for an entry
// in one directory and not for a path.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string::npos;
}
