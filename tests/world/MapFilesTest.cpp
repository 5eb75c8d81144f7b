// The grid files: each format through its writer and back, a golden file per
// format laid out by hand from the byte layout, and the files the readers
// refuse or read only in part.
#include <cstring>
#include <string>
#include <vector>

#include "WorldFixture.h"
#include "media/Tea.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "world/MapClass.h"
#include "world/MapFiles.h"
#include "writers/ArkWriter.h"
#include "writers/MapWriters.h"

namespace {

using MapFiles = WorldTest;
using Bytes = std::vector<uint8_t>;

// Low byte first. The value is made unsigned before the shift, so -1 gives four FF bytes without
// relying on how a negative number shifts.
void Put32(Bytes& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// The 256-byte name header, enciphered here from the layout rather than by the writer.
void PutHeader(Bytes& b, const std::string& name) {
    // The bytes after the name are zero and are enciphered with it, so the whole block is fixed by
    // the name. The name must fit in 256 bytes, as nothing here checks it.
    uint8_t plain[256] = {};
    std::memcpy(plain, name.data(), name.size());
    uint8_t sealed[256];
    TeaEncrypt32(plain, sealed, 256, NameHeaderKey());
    b.insert(b.end(), sealed, sealed + 256);
}

// A grid whose every cell tells its layer, column and row.
MapGridImage Numbered(int maxX, int maxY) {
    MapGridImage g;
    g.maxX = maxX;
    g.maxY = maxY;
    g.Fill();
    // The grid has maxX + 2 columns and maxY + 2 rows. Layer 2, column 5, row 7 holds 2005007, so
    // a swapped column and row or a wrong layer shows in the value.
    for (int layer = 0; layer < 4; ++layer)
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Columns(); ++c) g.Cell(layer, c, r) = layer * 1000000 + c * 1000 + r;
    return g;
}

// Layers 0 to 2 are tiles and layer 3 is the attributes; the flags choose which are compared. A
// failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectGrid(const MapClass& map, const MapGridImage& g, bool tiles, bool attributes) {
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Columns(); ++c) {
            for (int layer = 0; tiles && layer < 3; ++layer)
                ASSERT_EQ(map.TileAt(layer, c, r), g.Cell(layer, c, r)) << layer << " " << c << " " << r;
            if (attributes) {
                ASSERT_EQ(map.AttributeAt(c, r), g.Cell(3, c, r)) << c << " " << r;
            }
        }
}

// Every fifth pixel is the key colour, which gives each image both see-through and solid pixels.
// The others differ by 4096 from tile to tile, so an image stored at the wrong index is found.
std::vector<MapTilePixels> ThreeTiles() {
    std::vector<MapTilePixels> tiles(3);
    for (size_t t = 0; t < tiles.size(); ++t)
        for (int i = 0; i < kTilePixelCount; ++i)
            tiles[t][i] = i % 5 == 0 ? kTileKeyColor : static_cast<uint16_t>(t * 4096 + i);
    return tiles;
}

void ExpectTiles(const MapClass& map, const std::vector<MapTilePixels>& tiles) {
    for (size_t t = 0; t < tiles.size(); ++t) {
        const TileImage* image = map.GetTileImage(static_cast<int>(t));
        // Stops before the pixels of a missing image are read.
        ASSERT_NE(image, nullptr) << t;
        EXPECT_EQ(0, std::memcmp(image->pixels, tiles[t].data(), kTileBytes)) << t;
    }
}

TEST_F(MapFiles, EveryFormatComesBackThroughItsWriter) {
    MapClass& map = g_FieldMap;
    const MapGridImage grid = Numbered(31, 23);
    const auto tiles = ThreeTiles();
    Bytes bytes;

    ASSERT_TRUE(BuildMapFile("practice.map", grid, bytes));
    ASSERT_TRUE(map.ReadMapFile("p", "practice.map", bytes));
    EXPECT_EQ(map.max_x, 31);
    EXPECT_EQ(map.max_y, 23);
    ExpectGrid(map, grid, true, true);

    ASSERT_TRUE(BuildTileFile(tiles, bytes));
    ASSERT_TRUE(map.ReadTileFile("p", bytes));
    ExpectTiles(map, tiles);
    EXPECT_EQ(map.GetTileImage(0)->kind, TileImage::kMixed);

    // Tiles and grid of the first part are dropped, so the zone file has to bring its own.
    map.Reset();
    const MapGridImage other = Numbered(40, 20);
    ASSERT_TRUE(BuildZoneGridFile("Zone.sm", tiles, other, bytes));
    ASSERT_TRUE(map.ReadZoneGridFile("p", "Zone.sm", bytes));
    ExpectGrid(map, other, true, true);
    ExpectTiles(map, tiles);

    // the attribute file changes the attributes only
    MapGridImage quiz = Numbered(27, 20);
    for (int32_t& v : quiz.layers[3]) v = v % 6;
    ASSERT_TRUE(BuildAttributeFile(quiz, bytes));
    ASSERT_TRUE(map.ReadAttributeFile("p", bytes));
    EXPECT_EQ(map.max_x, 27);
    ExpectGrid(map, quiz, false, true);
    EXPECT_EQ(map.TileAt(1, 5, 5), other.Cell(1, 5, 5));

    // the writers refuse what could not come back
    MapGridImage small = Numbered(26, 20);
    EXPECT_FALSE(BuildMapFile("x.map", small, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(BuildMapFile(std::string(256, 'a'), grid, bytes));
    EXPECT_FALSE(BuildTileFile(std::vector<MapTilePixels>(15001), bytes));
}

TEST_F(MapFiles, GoldenGridFileIsRowMajorOnDiskAndColumnMajorInMemory) {
    Bytes golden;
    PutHeader(golden, "practice.map");
    Put32(golden, 0);
    Put32(golden, 27);
    Put32(golden, 20);
    // On disk a layer is written row by row, 29 cells a row, so cell 30 is column 1, row 1. It
    // holds 8 in the tile layers, and the attribute 34 stands at column 3, row 1. Other cells hold
    // the fill: -1 for tiles, 1 for attributes.
    for (int layer = 0; layer < 4; ++layer)
        for (int r = 0; r < 22; ++r)
            for (int c = 0; c < 29; ++c) Put32(golden, layer == 3 ? (c == 3 && r == 1 ? 34 : 1) : (r * 29 + c == 30 ? 8 : -1));
    // The 268 is the 256-byte header and three 4-byte numbers; the cells follow as 4 layers of 29
    // * 22 numbers of 4 bytes.
    ASSERT_EQ(golden.size(), 268u + 4 * 4 * 29 * 22);

    MapGridImage g;
    g.maxX = 27;
    g.maxY = 20;
    g.Fill();
    for (int layer = 0; layer < 3; ++layer) g.Cell(layer, 1, 1) = 8;
    g.Cell(3, 3, 1) = 34;
    Bytes written;
    ASSERT_TRUE(BuildMapFile("practice.map", g, written));
    EXPECT_EQ(written, golden);

    MapClass& map = g_FieldMap;
    ASSERT_TRUE(map.ReadMapFile("p", "PRACTICE.MAP", golden));  // the name check ignores case
    // In memory the index is column * 502 + row, whatever the map's size. Column 3, row 1 is
    // therefore 3 * 502 + 1 = 1507.
    EXPECT_EQ(map.attributes[3 * 502 + 1], 34);
    EXPECT_EQ(map.tile_layers[2][1 * 502 + 1], 8);
    EXPECT_EQ(map.tile_layers[0][1 * 502 + 0], -1);
}

TEST_F(MapFiles, GoldenTileZoneGridAndAttributeFiles) {
    MapTilePixels tile;
    for (int i = 0; i < kTilePixelCount; ++i) tile[i] = static_cast<uint16_t>(0x0100 + i);
    Bytes goldenTiles;
    // A tile file starts with a 0 and the tile count, then the pixels follow, two bytes each with
    // the low byte first.
    Put32(goldenTiles, 0);
    Put32(goldenTiles, 1);
    for (uint16_t p : tile) {
        goldenTiles.push_back(static_cast<uint8_t>(p & 0xFF));
        goldenTiles.push_back(static_cast<uint8_t>(p >> 8));
    }
    Bytes written;
    ASSERT_TRUE(BuildTileFile({tile}, written));
    EXPECT_EQ(written, goldenTiles);

    MapGridImage g;
    g.maxX = 30;
    g.maxY = 21;
    g.Fill();
    // Both marked cells lie in the last row, 22, and this one also in the last column, 31, so a
    // loop that ends one short is caught.
    g.Cell(0, 31, 22) = 0;
    g.Cell(3, 0, 22) = 50;
    Bytes goldenZone;
    PutHeader(goldenZone, "Tutorial.sm");
    // The zone file holds the complete tile file between its name header and the two sizes, and no
    // second 0 stands before the sizes.
    goldenZone.insert(goldenZone.end(), goldenTiles.begin(), goldenTiles.end());
    Put32(goldenZone, 30);
    Put32(goldenZone, 21);
    for (int layer = 0; layer < 4; ++layer)
        for (int r = 0; r < 23; ++r)
            for (int c = 0; c < 32; ++c)
                Put32(goldenZone, layer == 0 && c == 31 && r == 22 ? 0 : layer == 3 ? (c == 0 && r == 22 ? 50 : 1) : -1);
    ASSERT_TRUE(BuildZoneGridFile("Tutorial.sm", {tile}, g, written));
    EXPECT_EQ(written, goldenZone);

    MapClass& map = g_FieldMap;
    ASSERT_TRUE(map.ReadZoneGridFile("p", "Tutorial.sm", goldenZone));
    EXPECT_EQ(map.tile_layers[0][31 * 502 + 22], 0);
    EXPECT_EQ(map.attributes[0 * 502 + 22], 50);
    // Images are 32 pixels wide, so row 1, column 2 is pixel 34.
    EXPECT_EQ(map.GetTileImage(0)->pixels[1 * 32 + 2], 0x0100 + 34);
    // No pixel has the key colour, so the image counts as opaque, where the tiles of ThreeTiles()
    // count as mixed.
    EXPECT_EQ(map.GetTileImage(0)->kind, TileImage::kOpaque);

    // Just the two sizes and one layer: this format has no name header, so its reader can only
    // check the sizes.
    Bytes goldenAtt;
    Put32(goldenAtt, 30);
    Put32(goldenAtt, 21);
    for (int r = 0; r < 23; ++r)
        for (int c = 0; c < 32; ++c) Put32(goldenAtt, c == 0 && r == 22 ? 50 : 1);
    ASSERT_TRUE(BuildAttributeFile(g, written));
    EXPECT_EQ(written, goldenAtt);
}

TEST_F(MapFiles, AForeignNameHeaderShowsTheFilesBoxAndEndsTheGame) {
    MapClass& map = g_FieldMap;
    // A map with a size and an attribute of its own, to show that a refused file changes neither.
    map.SetSize(40, 30);
    map.SetAttributeAt(5, 5, 21);
    Bytes bytes;
    ASSERT_TRUE(BuildMapFile("other.map", Numbered(27, 20), bytes));
    EXPECT_FALSE(map.ReadMapFile("p", "practice.map", bytes));
    EXPECT_TRUE(g_bGameExit);
    EXPECT_TRUE(BoxShown("맵 파일이 아닙니다"));
    EXPECT_EQ(map.max_x, 40);
    EXPECT_EQ(map.AttributeAt(5, 5), 21);
    ASSERT_FALSE(RecentMapProblems().empty());
    // The problem log names the file by what its header says, which tells the maintainer which map
    // was put in the wrong place.
    EXPECT_NE(RecentMapProblems().back().find("other.map"), std::string::npos);

    // The flag stays set once raised, so it is lowered here to show that the next refusal raises
    // it itself.
    SetQuitFlag(false);
    ASSERT_TRUE(BuildZoneGridFile("Other.sm", ThreeTiles(), Numbered(27, 20), bytes));
    EXPECT_FALSE(map.ReadZoneGridFile("p", "Zone.sm", bytes));
    EXPECT_TRUE(g_bGameExit);
    EXPECT_TRUE(BoxShown("맵 파일이 아니거나 변경되었습니다"));
    // The name is checked before any tile is stored.
    EXPECT_EQ(map.GetTileImage(0), nullptr);

    SetQuitFlag(false);
    EXPECT_FALSE(map.ReadMapFile("p", "practice.map", Bytes(100, 0)));  // too short for its header
    EXPECT_TRUE(g_bGameExit);
}

TEST_F(MapFiles, SizesAreClampedCountsCheckedAndShortFilesKeepTheirFill) {
    MapClass& map = g_FieldMap;
    Bytes bytes;
    // a stored width of 20 is read with rows of 29 cells
    PutHeader(bytes, "a.map");
    Put32(bytes, 0);
    Put32(bytes, 20);
    Put32(bytes, 20);
    // Only the first layer is written. The width 20 is raised to 27, so rows are 29 cells long and
    // the cell at column 0, row 1 holds 29; rows taken from the stored width would give 22.
    for (int i = 0; i < 29 * 22; ++i) Put32(bytes, i);
    ASSERT_TRUE(map.ReadMapFile("a", "a.map", bytes));
    EXPECT_EQ(map.max_x, 27);
    EXPECT_EQ(map.TileAt(0, 0, 1), 29);
    EXPECT_EQ(map.TileAt(1, 0, 0), -1);       // the file ended: the fill stays
    EXPECT_EQ(map.AttributeAt(0, 0), 1);
    ASSERT_FALSE(RecentMapProblems().empty());

    // tile counts outside 0..15,000 are refused with the tile box
    for (int32_t count : {-1, 15001}) {
        Bytes tiles;
        Put32(tiles, 0);
        Put32(tiles, count);
        boxes_.calls.clear();
        EXPECT_FALSE(map.ReadTileFile("Data\\x.til", tiles));
        ASSERT_EQ(boxes_.calls.size(), 1u);
        EXPECT_EQ(boxes_.calls[0].caption, "Data\\x.til");
        // A refused tile file only shows its box, unlike a refused zone grid, which also ends the
        // game.
        EXPECT_FALSE(g_bGameExit);
    }
    // a count beyond the bytes reads what is there; a partial image is padded see-through
    const auto three = ThreeTiles();
    ASSERT_TRUE(BuildTileFile(three, bytes));
    // Leaves the 8-byte start, the first image and 100 bytes of the second, which is 50 pixels:
    // pixel 49 is the last one read and pixel 50 the first one padded.
    bytes.resize(8 + kTileBytes + 100);
    // Images 1 and 2 hold known pixels beforehand. The padding has to overwrite the old ones in
    // image 1, while image 2 has to keep its own.
    map.SetTileImage(1, three[2].data());
    map.SetTileImage(2, three[2].data());
    ASSERT_TRUE(map.ReadTileFile("t", bytes));
    EXPECT_EQ(map.GetTileImage(0)->pixels[7], three[0][7]);
    EXPECT_EQ(map.GetTileImage(1)->pixels[49], three[1][49]);
    EXPECT_EQ(map.GetTileImage(1)->pixels[50], kTileKeyColor);
    EXPECT_EQ(map.GetTileImage(2)->pixels[1], three[2][1]);  // not reached: kept
    // no tiles at all leaves every image
    ASSERT_TRUE(BuildTileFile({}, bytes));
    ASSERT_TRUE(map.ReadTileFile("t", bytes));
    EXPECT_NE(map.GetTileImage(2), nullptr);

    // a zone grid with an impossible count is refused and ends the game
    Bytes zone;
    PutHeader(zone, "Z.sm");
    Put32(zone, 0);
    Put32(zone, 20000);
    EXPECT_FALSE(map.ReadZoneGridFile("z", "Z.sm", zone));
    EXPECT_TRUE(g_bGameExit);
    SetQuitFlag(false);

    // attribute files must keep their sizes within the grid
    for (auto [x, y] : {std::pair{26, 20}, std::pair{501, 20}, std::pair{27, 19}, std::pair{27, 501}}) {
        Bytes att;
        Put32(att, x);
        Put32(att, y);
        // Enough bytes follow for any of these sizes, so the refusal comes from the size and not
        // from a short file.
        att.resize(att.size() + 600 * 600 * 4);
        map.SetSize(30, 30);
        EXPECT_FALSE(map.ReadAttributeFile("q", att)) << x << " " << y;
        EXPECT_EQ(map.max_x, 30);
        EXPECT_TRUE(BoxShown("맵 파일이 아닙니다"));
        SetQuitFlag(false);
    }
}

TEST_F(MapFiles, ArchiveMembersAreReadInMemoryAndMissingFilesBehaveAsTheirReaders) {
    Bytes map, tiles;
    ASSERT_TRUE(BuildMapFile("practice.map", Numbered(27, 20), map));
    ASSERT_TRUE(BuildTileFile(ThreeTiles(), tiles));
    ASSERT_TRUE(WriteArk("Data/MapTil.ark", {{"practice.map", map}, {"practice.til", tiles}}));
    MapClass& field = g_FieldMap;
    field.LoadMap(".\\Data\\practice.map", "practice.map", ".\\Data\\", "MapTil.ark");
    EXPECT_EQ(field.max_x, 27);
    // Column 4, row 4 of layer 0 holds 4 * 1000 + 4 = 4004, and the same value is looked for again
    // below to show that the map was kept.
    EXPECT_EQ(field.TileAt(0, 4, 4), 4004);
    field.LoadTiles(".\\Data\\practice.til", "practice.til", ".\\Data\\", "MapTil.ark");
    ExpectTiles(field, ThreeTiles());
    // nothing was left beside the archive
    std::vector<uint8_t> none;
    EXPECT_FALSE(plat::ReadWholeFile("Data/practice.map", none));
    EXPECT_TRUE(boxes_.calls.empty());

    // a missing grid keeps the map before; a missing tile file says so with its path
    field.LoadMap(".\\Data\\nothing.map", "nothing.map", ".\\Data\\", "MapTil.ark");
    // Here the archive is missing as well, and the loader still stays silent.
    field.LoadMapWithTiles(".\\Data\\nothing.sm", "nothing.sm", ".\\Data\\", "Nothing.ark");
    field.LoadAttributes(".\\Data\\nothing.att");
    EXPECT_EQ(field.TileAt(0, 4, 4), 4004);
    EXPECT_TRUE(boxes_.calls.empty());
    field.LoadTiles(".\\Data\\nothing.til", "nothing.til", ".\\Data\\", "MapTil.ark");
    ASSERT_EQ(boxes_.calls.size(), 1u);
    EXPECT_EQ(boxes_.calls[0].caption, ".\\Data\\nothing.til");
    EXPECT_TRUE(BoxShown("타일이 없습니다"));
    EXPECT_FALSE(g_bGameExit);
}

TEST_F(MapFiles, TilesAreConvertedForAnRgb555DisplayButTheKeyStays) {
    MapTilePixels tile;
    // All bits set, so each colour channel is at its full value. The pixels after it test the key
    // and two channels alone.
    tile.fill(0xFFFF);
    tile[1] = kTileKeyColor;
    tile[2] = 0xF800;  // red
    tile[3] = 0x07E0;  // green
    Bytes bytes;
    ASSERT_TRUE(BuildTileFile({tile}, bytes));
    const int saved = g_Rgb565;
    g_Rgb565 = 0;
    g_FieldMap.ReadTileFile("t", bytes);
    // The display format is global, so it is put back right after the read, before any check.
    g_Rgb565 = saved;
    const TileImage* image = g_FieldMap.GetTileImage(0);
    // Red and green move down one bit and green loses its lowest, so F800 becomes 7C00 and 07E0
    // becomes 03E0. The key colour is left alone because transparency is found by comparing with
    // that exact value.
    EXPECT_EQ(image->pixels[0], 0x7FFF);
    EXPECT_EQ(image->pixels[1], kTileKeyColor);
    EXPECT_EQ(image->pixels[2], 0x7C00);
    EXPECT_EQ(image->pixels[3], 0x03E0);
}

// The game's texts are code page 949; what reaches the terminal is UTF-8.
TEST(MapProblemLog, ALoggedProblemReachesStandardErrorAsUtf8) {
    // Logged problems have to be printed for the capture to see them.
    SetMapProblemsQuiet(false);
    testing::internal::CaptureStderr();
    LogMapProblem(plat::Utf8ToCp949("맵 파일이 아닙니다") + " : x.map");
    const std::string printed = testing::internal::GetCapturedStderr();
    // The log outlives the test, so this entry is removed before another test reads the recent
    // problems.
    ClearMapProblems();
    EXPECT_NE(printed.find("맵 파일이 아닙니다 : x.map"), std::string::npos) << printed;
}

}  // namespace
