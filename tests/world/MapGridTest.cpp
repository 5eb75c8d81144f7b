// The map grid: probes, the camera, the tile and marker drawing and the minimap.
#include <array>
#include <memory>
#include <vector>

#include "WorldFixture.h"
#include "media/Draw16.h"
#include "media/Sprite.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"
#include "world/Mission.h"
#include "support/MapTiles.h"

namespace {

using MapGrid = WorldTest;

std::array<uint16_t, kTilePixelCount> Solid(uint16_t colour) {
    std::array<uint16_t, kTilePixelCount> px;
    px.fill(colour);
    return px;
}

uint16_t PagePixel(int x, int y) { return GetPage(1)->Row(y)[x]; }

TEST_F(MapGrid, ProbesReadTheCellAtZeroForNegativesAndNothingPastTheGrid) {
    MapClass& map = g_FieldMap;
    map.SetSize(60, 30);
    map.SetAttributeAt(2, 2, 7);      // map point (0, 0)
    map.SetAttributeAt(1, 3, 9);      // x = -1 .. -32, y 32 .. 63
    map.SetAttributeAt(501, 501, 5);  // the last cell of the grid
    struct Case {
        int x, y, want;
        bool peek;
    };
    const std::vector<Case> cases = {
        {-50, -50, 7, false}, {-1, -1, 7, true},      {0, 0, 7, false},
        {502 * 32, 0, 0, false}, {0, 600 * 32, 0, true}, {499 * 32 + 31, 499 * 32, 5, false},
        {500 * 32, 499 * 32, 0, false}, {-1000000, 1 << 30, 0, true},
    };
    for (const Case& c : cases) {
        const int got = c.peek ? PeekMapAttribute(c.x, c.y) : GetMapAttribute(c.x, c.y);
        EXPECT_EQ(got, c.want) << c.x << ", " << c.y;
    }
    // the member probe keeps its floor division: x = -1 is grid column 1, far left is off the grid
    EXPECT_EQ(map.ProbeAttribute(-1, 40), 9);
    EXPECT_EQ(map.ProbeAttribute(-200, 40), 0);

    // the cell probed last gives the landing height, whoever probed; a peek leaves it
    GetMapAttribute(70, 100);
    PeekMapAttribute(300, 300);
    EXPECT_EQ(GetProbedCellTop(-1), 95);
    EXPECT_EQ(GetProbedCellTop(16), 112);
    EXPECT_EQ(GetMapRightColumn(), 57);
    EXPECT_EQ(GetMapBottomRow(), 27);

    // in the room match the probes go to the room map
    g_RoomMap.SetSize(30, 20);
    g_RoomMap.SetAttributeAt(2, 2, 33);
    GAME_SUN = kStateMatch;
    EXPECT_EQ(GetMapAttribute(-5, 3), 33);
    GAME_SUN = kStateZone;
    EXPECT_EQ(GetMapAttribute(-5, 3), 7);
}

// A layer is made by its first write and reads its fill until then: zero for a
// new map, no tile and the floor after a reset.
TEST(MapLayers, AreMadeOnFirstWriteAndReadTheirFillUntilThen) {
    auto map = std::make_unique<MapClass>();
    auto made = [&] {
        std::vector<bool> m;
        for (const MapCells& layer : map->tile_layers) m.push_back(layer.IsMade());
        m.push_back(map->attributes.IsMade());
        return m;
    };
    const std::vector<bool> none(4, false);
    EXPECT_EQ(map->AttributeAt(5, 5), 0);
    EXPECT_EQ(map->TileAt(1, 5, 5), 0);
    map->Reset();
    EXPECT_EQ(map->AttributeAt(5, 5), kAttrFloor);
    EXPECT_EQ(map->TileAt(1, 5, 5), -1);
    EXPECT_EQ(made(), none);

    map->SetAttributeAt(3, 4, 9);
    SetTileAt(*map, 2, 3, 4, 12);
    EXPECT_EQ(made(), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(map->AttributeAt(3, 4), 9);
    EXPECT_EQ(map->AttributeAt(501, 501), kAttrFloor);
    EXPECT_EQ(map->TileAt(2, 3, 5), -1);
    EXPECT_EQ(map->TileAt(0, 3, 4), -1);

    map->Reset();
    EXPECT_EQ(map->AttributeAt(3, 4), kAttrFloor);
    EXPECT_EQ(map->TileAt(2, 3, 4), -1);
}

TEST_F(MapGrid, SetSizeClampsAndRefillsOnlyTheUsableMap) {
    MapClass& map = g_FieldMap;
    map.SetAttributeAt(40, 40, 3);
    SetTileAt(map, 2, 5, 5, 77);
    map.SetSize(20, 5);
    EXPECT_EQ(map.max_x, 27);
    EXPECT_EQ(map.max_y, 20);
    EXPECT_EQ(map.AttributeAt(28, 21), 1);
    EXPECT_EQ(map.TileAt(2, 5, 5), -1);
    EXPECT_EQ(map.AttributeAt(40, 40), 3);  // outside the usable map: kept
    map.SetSize(900, 700);
    EXPECT_EQ(map.max_x, 500);
    EXPECT_EQ(map.max_y, 500);
    // writes past the grid are dropped, reads past it answer nothing
    map.SetAttributeAt(502, 0, 4);
    EXPECT_EQ(map.AttributeAt(502, 0), 0);
    EXPECT_EQ(map.TileAt(0, -1, 0), -1);
    EXPECT_EQ(map.TileAt(3, 0, 0), -1);
}

TEST_F(MapGrid, CameraClampsLowerBoundFirstAndHonoursTheLock) {
    MapClass& map = g_FieldMap;
    map.SetSize(100, 60);
    map.SetCamera(0, 0);
    EXPECT_EQ(map.view_x, 32);
    EXPECT_EQ(map.view_y, 32);
    EXPECT_EQ(map.origin_x, 0);
    EXPECT_EQ(map.origin_y, 0);
    map.SetCamera(100000, 100000);
    EXPECT_EQ(map.view_x, 74 * 32);
    EXPECT_EQ(map.view_y, 40 * 32);
    map.SetCamera(1000 + 7, 500 + 9);
    EXPECT_EQ(map.first_column, 31);
    EXPECT_EQ(map.offset_x, 15);
    EXPECT_EQ(map.origin_x, 30 * 32 + 15);
    EXPECT_EQ(map.origin_y, 14 * 32 + 29);

    // the smallest map: the upper bound (max - 20) * 32 = 0 wins for y
    map.SetSize(27, 20);
    map.SetCamera(0, 0);
    EXPECT_EQ(map.view_x, 32);
    EXPECT_EQ(map.view_y, 0);
    EXPECT_EQ(map.origin_y, -32);
    map.SetCamera(9999, 9999);
    EXPECT_EQ(map.view_x, 32);
    EXPECT_EQ(map.view_y, 0);

    map.SetSize(100, 60);
    map.SetCameraLock(1, 640, 320);
    map.SetCamera(0, 0);
    EXPECT_EQ(map.view_x, 640);
    EXPECT_EQ(map.view_y, 320);
    map.SetCameraLock(0, 0, 0);
    map.SetCamera(200, 200);
    EXPECT_EQ(map.view_x, 200);
}

TEST_F(MapGrid, DrawCopiesLayersZeroAndOneAndSkipsTheKeyColour) {
    MapClass& map = g_FieldMap;
    map.SetSize(60, 40);
    map.SetCamera(0, 0);  // grid cell (c, r) lands at ((c - 2) * 32, (r - 2) * 32)
    const uint16_t red = MakeColor16(255, 0, 0), blue = MakeColor16(0, 0, 255), green = MakeColor16(0, 255, 0);
    auto half = Solid(red);
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x) half[y * 32 + x] = kTileKeyColor;
    map.SetTileImage(0, half.data());
    map.SetTileImage(1, Solid(blue).data());
    map.SetTileImage(2, Solid(green).data());
    map.SetTileImage(kMapTileSlots - 1, Solid(green).data());
    SetTileAt(map, 0, 3, 2, 0);               // screen (32, 0): left half red
    SetTileAt(map, 0, 4, 2, 1);               // screen (64, 0): blue, then layer 1 over it
    SetTileAt(map, 1, 4, 2, 0);
    SetTileAt(map, 2, 5, 2, 2);               // layer 2 is kept but never drawn
    SetTileAt(map, 0, 6, 2, kMapTileSlots);   // past the table: nothing
    SetTileAt(map, 0, 7, 2, 14999);
    SetTileAt(map, 0, 8, 2, 0);               // screen (192, 0): see-through over see-through
    SetTileAt(map, 1, 8, 2, 0);
    SetTileAt(map, 0, 9, 2, 0);               // screen (224, 0): opaque over see-through
    SetTileAt(map, 1, 9, 2, 1);

    const uint16_t ground = MakeColor16(10, 20, 30);
    ClearPage(1, ground);
    FetchPagePointer(1);
    map.Draw();
    EXPECT_EQ(PagePixel(33, 5), red);
    EXPECT_EQ(PagePixel(50, 5), ground);    // the key colour shows what was there
    EXPECT_EQ(PagePixel(65, 5), red);       // layer 1 over layer 0
    EXPECT_EQ(PagePixel(90, 5), blue);
    EXPECT_EQ(PagePixel(100, 5), ground);   // layer 2
    EXPECT_EQ(PagePixel(140, 5), ground);   // index 15,000
    EXPECT_EQ(PagePixel(170, 5), green);    // index 14,999
    EXPECT_EQ(PagePixel(5, 5), ground);     // no tile at all
    EXPECT_EQ(PagePixel(193, 5), red);
    EXPECT_EQ(PagePixel(220, 5), ground);
    EXPECT_EQ(PagePixel(225, 31), blue);
    EXPECT_EQ(PagePixel(255, 0), blue);
}

TEST_F(MapGrid, TileDrawClipsAtEveryPageEdge) {
    MapClass& map = g_FieldMap;
    auto numbered = Solid(0);
    for (int i = 0; i < kTilePixelCount; ++i) numbered[i] = static_cast<uint16_t>(i + 1);
    numbered[31 * 32 + 31] = kTileKeyColor;
    map.SetTileImage(3, numbered.data());
    ClearPage(1, 0);
    FetchPagePointer(1);
    map.DrawTile(-10, -20, 3);
    EXPECT_EQ(PagePixel(0, 0), 20 * 32 + 10 + 1);
    EXPECT_EQ(PagePixel(21, 11), 0);  // the tile's last pixel is the key
    map.DrawTile(790, 590, 3);
    EXPECT_EQ(PagePixel(799, 599), 9 * 32 + 9 + 1);
    map.DrawTile(800, 0, 3);
    map.DrawTile(-32, 0, 3);
    map.DrawTile(0, 600, 3);
    map.DrawTile(5, 5, -1);
}

TEST_F(MapGrid, MarkersFollowTheirClockAndTheExitWaitsForTheMissionInMissionZones) {
    MarkerFrames frames;
    int seenA = 0;
    for (int i = 0; i < 21; ++i) {
        frames.Advance();
        seenA += frames.a == 56;
    }
    EXPECT_EQ(seenA, 1);
    EXPECT_EQ(frames.a, 56);
    EXPECT_EQ(frames.b, 95);
    EXPECT_EQ(frames.c, 121);

    AddZone(0);
    AddZone(429, [](ZoneRecord&, ZoneBase& b) { b.MISSIONZONE = 1; });
    Sprite* world = FindInterfaceSheet(kWorldSheetPath);
    ASSERT_NE(world, nullptr);
    Sprite::BuildMaxBlendTables();
    const uint16_t white = MakeColor16(255, 255, 255);
    const std::vector<uint16_t> dot(4, 0xFFFF);
    for (int f = 77; f <= 96; ++f) world->SetFrame(f, 2, 2, dot.data());
    for (int f = 120; f <= 123; ++f) world->SetFrame(f, 2, 2, dot.data());

    MapClass& map = g_FieldMap;
    map.SetSize(60, 40);
    map.SetCamera(0, 0);
    map.SetAttributeAt(2 + 7, 2 + 7, kAttrExitMarker);   // screen (224, 224): marker at (116, 109)
    map.SetAttributeAt(2 + 10, 2 + 2, kAttrSmallMarker);  // screen (320, 64)
    auto drawn = [&](int x, int y) {
        ClearPage(1, 0);
        FetchPagePointer(1);
        map.Draw();
        return PagePixel(x, y) == white;
    };
    Local().zone = 429;
    g_MissionCleared = 0;
    EXPECT_FALSE(drawn(116, 109));
    EXPECT_TRUE(drawn(320, 64));
    g_MissionCleared = 1;
    EXPECT_TRUE(drawn(116, 109));
    g_MissionCleared = 0;
    EXPECT_FALSE(drawn(116, 109));
    Local().zone = 0;
    EXPECT_TRUE(drawn(116, 109));
    Local().zone = 77;  // no record: no exit
    EXPECT_FALSE(drawn(116, 109));
    world->Release();
}

TEST_F(MapGrid, MinimapSamplesFourPixelsOfLayerZeroOntoPageOne) {
    MapClass& map = g_FieldMap;
    std::array<uint16_t, kTilePixelCount> numbered;
    for (int i = 0; i < kTilePixelCount; ++i) numbered[i] = static_cast<uint16_t>(0x1000 + i);
    map.SetTileImage(4, numbered.data());
    ClearPage(1, 0);
    FetchPagePointer(1);
    map.DrawTileScaled(10, 20, 4, 13, 13);
    const int picks[4] = {0, 7, 15, 23};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(PagePixel(10 + j, 20 + i), 0x1000 + picks[i] * 32 + picks[j]);
    EXPECT_EQ(PagePixel(14, 20), 0);
    map.DrawTileScaled(50, 50, 4, -1, 13);
    EXPECT_EQ(PagePixel(50, 50), 0);

    map.SetSize(100, 80);
    SetTileAt(map, 0, 3, 3, 4);
    SetTileAt(map, 1, 4, 3, 4);  // layer 1 is not on the minimap
    map.SetMinimapView(0, 0);
    EXPECT_EQ(map.minimap_column, 1);
    EXPECT_EQ(map.minimap_origin_x, 0);
    ClearPage(1, 0x1234);
    FetchPagePointer(1);
    map.DrawMinimap();
    FetchPagePointer(1);
    // grid cell (3, 3) sits at minimap (4, 4), the window at (594, 6)
    EXPECT_EQ(PagePixel(594 + 4, 6 + 4), 0x1000);
    EXPECT_EQ(PagePixel(594 + 8, 6 + 4), 0);
    EXPECT_EQ(PagePixel(593, 6), 0x1234);
    EXPECT_EQ(PagePixel(594 + 199, 6 + 151), 0);

    // a map narrower and lower than the window: the outside stays black
    map.SetSize(27, 20);
    map.SetMinimapView(500, 500);
    EXPECT_LT(map.minimap_column, 0);
    map.DrawMinimap();
}

}  // namespace
