// The quiz zone (zone 14): its floor of five answer strips ("QuizZone.sm" in
// "Data/SmData/SmData1.ark", map information "QuizZoneInfo.sm" in
// "Data/TubData.ark", the background "Data/QuizBack.spr"), the floor's
// attribute layer "Data/QuizMap.att" that each answer phase loads, and the
// board's sheet "Quiz.spr" in "Data/Sprite0002.ark": 0 the host waiting, 1 the
// host on a right answer, 2 the board, 3..12 the large digits, 13..22 the small
// ones, 23 the waiting sign, 24 the room's first-question sign, 25..33 the
// banners of the question kinds 1..9, 36 the room's wrong-answer mark, 34/35
// and 37/38 the room's end pictures.
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "ZonePlan.h"
#include "world/MapClass.h"
#include "writers/MapWriters.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr int kMaxX = 72, kMaxY = 26;
constexpr int kGroundRow = 20;  // map row of the floor: feet at y = 639
constexpr int kQuizTrack = 5;   // Tb_Quiz

// The strips by x, strictly inside their bounds, as the quiz reads them.
constexpr int kStripLeft[5] = {0, 440, 855, 1370, 1785};
constexpr int kStripRight[5] = {390, 805, 1316, 1732, 2150};
const uint16_t kStripColours[5] = {Rgb(220, 70, 70), Rgb(240, 170, 40), Rgb(70, 180, 80), Rgb(60, 130, 230),
                                   Rgb(170, 80, 210)};

int StripAt(int x) {
    for (int i = 0; i < 5; ++i)
        if (x > kStripLeft[i] && x < kStripRight[i]) return i + 1;
    return 0;
}

enum Tile : int { kGap, kFill, kWallTile, kStripTile, kNumberTile = kStripTile + 5, kTileCount = kNumberTile + 5 };

std::vector<MapTilePixels> Tiles() {
    std::vector<MapTilePixels> tiles(kTileCount);
    auto make = [&](int t, auto&& paintIt) { tiles[t] = PaintTile(paintIt); };
    make(kGap, [](Canvas& c) {
        c.Fill(Rgb(60, 60, 70));
        c.FillRect(0, 0, 32, 4, Rgb(90, 90, 100));
    });
    make(kFill, [](Canvas& c) {
        c.Fill(Rgb(90, 70, 60));
        for (int y = 4; y < 32; y += 8) c.Line(0, y, 31, y, Rgb(70, 55, 45));
    });
    make(kWallTile, [](Canvas& c) {
        c.Fill(Rgb(128, 128, 140));
        c.Outline(0, 0, 32, 32, Rgb(80, 80, 90), 2);
    });
    for (int s = 0; s < 5; ++s) {
        make(kStripTile + s, [&](Canvas& c) {
            c.Fill(paint::Shade(kStripColours[s], 80));
            c.FillRect(0, 0, 32, 6, kStripColours[s]);
            c.Line(0, 6, 31, 6, paint::Shade(kStripColours[s], 50));
        });
        make(kNumberTile + s, [&](Canvas& c) {
            c.FillEllipse(16, 16, 14, 14, Rgb(250, 250, 250));
            c.FillEllipse(16, 16, 11, 11, kStripColours[s]);
            c.Text(16 - Canvas::TextWidth(std::to_string(s + 1), 2) / 2, 9, std::to_string(s + 1), Rgb(255, 255, 255), 2);
        });
    }
    return tiles;
}

// The floor: air above the ground row, the strips' colours on it (the gaps
// between them darker), solid below; a wall at both ends.
MapGridImage Floor(bool withTiles) {
    MapGridImage grid;
    grid.maxX = kMaxX;
    grid.maxY = kMaxY;
    grid.Fill();
    for (int32_t& code : grid.layers[3]) code = kAttrEmpty;
    const int groundGrid = kGroundRow + 2;
    for (int c = 0; c < grid.Columns(); ++c) {
        const int x = (c - 2) * 32 + 16;  // the middle of the column
        const int strip = StripAt(x);
        grid.Cell(3, c, groundGrid) = kAttrFloor;
        for (int r = groundGrid + 1; r < grid.Rows(); ++r) grid.Cell(3, c, r) = kAttrBlock;
        if (!withTiles) continue;
        grid.Cell(0, c, groundGrid) = strip ? kStripTile + strip - 1 : kGap;
        for (int r = groundGrid + 1; r < grid.Rows(); ++r) grid.Cell(0, c, r) = kFill;
    }
    for (const int c : {2, grid.Columns() - 3})
        for (int r = 0; r < grid.Rows(); ++r) {
            grid.Cell(3, c, r) = kAttrWall;
            if (withTiles) grid.Cell(0, c, r) = kWallTile;
        }
    if (withTiles)
        for (int s = 0; s < 5; ++s) {
            const int middle = (kStripLeft[s] + kStripRight[s]) / 2;
            grid.Cell(1, middle / 32 + 2, groundGrid - 3) = kNumberTile + s;
        }
    return grid;
}

std::vector<uint8_t> Background() {
    Canvas c(800, 600);
    for (int y = 0; y < 600; ++y) c.FillRect(0, y, 800, 1, Rgb(40 + y / 10, 40 + y / 12, 110 + y / 8));
    for (int i = 0; i < 14; ++i) c.FillEllipse(30 + i * 60, 560, 22, 40, paint::Shade(paint::ColourFor(i), 70));
    c.OutlinedText(16, 572, "QUIZ ZONE", Rgb(240, 240, 240), 2);
    return BuildSpriteFile("QuizBack.spr", {c.Image()});
}

SpriteImage Host(bool happy) {
    Canvas c(happy ? 200 : 140, 150);
    const int cx = happy ? 70 : 70;
    c.FillEllipse(cx, 112, 40, 38, Rgb(240, 120, 170));    // dress
    c.FillEllipse(cx, 52, 30, 32, Rgb(250, 220, 190));     // face
    c.FillEllipse(cx, 30, 34, 18, Rgb(120, 70, 40));       // hair
    c.FillEllipse(cx - 10, 52, 3, 4, Rgb(40, 40, 40));
    c.FillEllipse(cx + 10, 52, 3, 4, Rgb(40, 40, 40));
    c.Line(cx - 8, 68, cx + 8, 68, Rgb(200, 60, 60), 2);
    c.OutlinedText(cx - Canvas::TextWidth("SUNNY", 2) / 2, 134, "SUNNY", Rgb(255, 255, 255), 2);
    if (happy) {
        c.FillEllipse(160, 60, 36, 36, Rgb(40, 120, 240));
        c.FillEllipse(160, 60, 26, 26, paint::kClear);
        for (int y = 24; y < 97; ++y)
            for (int x = 124; x < 197; ++x) {
                const int dx = x - 160, dy = y - 60;
                if (dx * dx + dy * dy <= 26 * 26) c.Put(x, y, Rgb(250, 250, 250));
            }
        c.FillEllipse(160, 60, 18, 18, Rgb(40, 120, 240));
        c.FillEllipse(160, 60, 10, 10, Rgb(250, 250, 250));
    }
    return c.Image();
}

SpriteImage Board() {
    Canvas c(530, 170, Rgb(20, 30, 60));
    c.Outline(0, 0, 530, 170, Rgb(230, 200, 80), 4);
    c.Outline(6, 6, 518, 158, Rgb(120, 100, 40), 1);
    return c.Image();
}

SpriteImage Digit(int d, int w, int h, uint16_t colour) {
    Canvas c(w, h);
    c.FillEllipse(w / 2, h / 2, w / 2 - 2, h / 2 - 2, paint::Shade(colour, 40));
    const int scale = h / 10;
    const std::string t = std::to_string(d);
    c.OutlinedText((w - Canvas::TextWidth(t, scale)) / 2, (h - Canvas::TextHeight(scale)) / 2, t, colour, scale);
    return c.Image();
}

// The room's wrong-answer mark, drawn at (103, 29) over the waiting host (frame 0
// at (145, 29)): a red X over her dress, on the board and clear of the end
// picture that the last question's answer brings (frame 35 at (145, 29)).
SpriteImage WrongMark() {
    Canvas c(200, 150);
    constexpr int kX = 112, kY = 96, kArm = 24;
    c.Line(kX - kArm, kY - kArm, kX + kArm, kY + kArm, Rgb(230, 40, 40), 8);
    c.Line(kX + kArm, kY - kArm, kX - kArm, kY + kArm, Rgb(230, 40, 40), 8);
    c.OutlinedText(kX - Canvas::TextWidth("WRONG") / 2, kY + kArm + 8, "WRONG", Rgb(255, 230, 230));
    return c.Image();
}

std::vector<SpriteImage> Sheet() {
    static const char* const kBanners[9] = {"RANDOM ITEM", "WRONG WINS", "ALL FIGHT",  "DOUBLE EXP", "HIDDEN ANSWER",
                                            "JEWEL",       "CARD",       "GIFT BOX",   "INVISIBLE"};
    std::vector<SpriteImage> sheet;
    PlaceFrame(sheet, 0, Host(false));
    PlaceFrame(sheet, 1, Host(true));
    PlaceFrame(sheet, 2, Board());
    for (int d = 0; d < 10; ++d) {
        PlaceFrame(sheet, 3 + d, Digit(d, 100, 120, Rgb(255, 230, 60)));
        PlaceFrame(sheet, 13 + d, Digit(d, 72, 90, Rgb(255, 255, 255)));
    }
    PlaceFrame(sheet, 23, paint::LabelledBox(220, 40, Rgb(60, 40, 100), "PLEASE WAIT FOR THE QUIZ", 1));
    PlaceFrame(sheet, 24, paint::LabelledBox(220, 40, Rgb(60, 40, 100), "FIRST QUESTION SOON", 1));
    for (int k = 0; k < 9; ++k)
        PlaceFrame(sheet, 25 + k, paint::LabelledBox(180, 28, paint::Shade(paint::ColourFor(k), 60), kBanners[k], 1));
    PlaceFrame(sheet, 36, WrongMark());
    // the room's end: every answer right (34, 37) or not (35, 38), by variant group
    PlaceFrame(sheet, 34, paint::LabelledBox(220, 60, Rgb(40, 140, 60), "PERFECT!", 2));
    PlaceFrame(sheet, 35, paint::LabelledBox(160, 60, Rgb(120, 60, 60), "QUIZ OVER", 2));
    PlaceFrame(sheet, 37, paint::LabelledBox(220, 60, Rgb(40, 120, 140), "ALL CLEAR!", 2));
    PlaceFrame(sheet, 38, paint::LabelledBox(160, 60, Rgb(120, 60, 100), "GAME OVER", 2));
    return sheet;
}

bool WriteQuiz(const SampleContext&) {
    std::vector<uint8_t> grid, info, att;
    MapInfoImage image;
    image.zone = zone_plan::kQuizZone;
    image.musicTrack = kQuizTrack;
    image.gridName = "QuizZone.sm";
    image.gates[0].startX = 1100;
    image.gates[0].startY = kGroundRow * 32 - 1;
    image.gates[1].startX = 200;
    image.gates[1].startY = kGroundRow * 32 - 1;
    if (!BuildZoneGridFile("QuizZone.sm", Tiles(), Floor(true), grid) ||
        !BuildMapInfoFile("QuizZoneInfo.sm", image, info) || !BuildAttributeFile(Floor(false), att))
        return false;
    return MergeIntoArchive("Data/SmData/SmData1.ark", {{"QuizZone.sm", grid}}) &&
           MergeIntoArchive("Data/TubData.ark", {{"QuizZoneInfo.sm", info}}) && WriteGameFile("Data/QuizMap.att", att) &&
           WriteGameFile("Data/QuizBack.spr", Background()) &&
           MergeIntoArchive("Data/Sprite0002.ark", {{"Quiz.spr", BuildSpriteFile("Quiz.spr", Sheet())}});
}

// after the maps, whose archives it adds to
SampleStep step("quiz zone", 35, &WriteQuiz);

}  // namespace
