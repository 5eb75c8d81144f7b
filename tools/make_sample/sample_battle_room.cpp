// The arcade battle room: the waiting-room sheet "GameWait.spr" (the lobby's
// sheet comes with sample_lobby.cpp), the room sheet "GameRoom.spr" (boards, digits,
// markers, the ready mark at frame 2, the falling objects at 9..11), the
// match sheets "Game.spr" and "Result.spr", the fighters' result pictures,
// the loading pictures, and the practice room's five battle maps with their
// tiles and backdrops. All are loose files in Data; the readers look there
// when an archive lacks the member. The factory map (Oraksil) has a pit
// (cell 9) behind the player's start and a trap (cell 20) behind the bot's;
// the arena (SingleMap) has a goal column (cell 8) before its right wall.
// Their music tracks (3 and 21) come with the sound step.
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "media/Sprite.h"
#include "platform/Files.h"
#include "world/MapClass.h"
#include "writers/MapWriters.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::LabelledBox;
using paint::Rgb;

const uint16_t kInk = Rgb(240, 240, 240);
const uint16_t kEdge = Rgb(250, 200, 60);
constexpr int kAttrGoalCell = 8, kAttrPitCell = 9, kAttrTrapCell = 20;

std::vector<SpriteImage> Numbered(int count, int w, int h) {
    std::vector<SpriteImage> f;
    for (int i = 0; i < count; ++i) f.push_back(paint::NumberedFrame(w, h, i, paint::ColourFor(i)));
    return f;
}

// Seat s's top-left corner, as the waiting room lays them out.
void SeatCorner(int s, int& x, int& y) {
    static const int kRows[5] = {48, 148, 248, 347, 447};
    const bool b = s >= 10;
    x = b ? (s % 2 ? 645 : 507) : (s % 2 ? 156 : 18);
    y = kRows[(s % 10) / 2];
}

SpriteImage WaitingBackground(bool practice) {
    Canvas c(800, 600, practice ? Rgb(40, 44, 70) : Rgb(30, 50, 60));
    c.OutlinedText(300, 8, practice ? "PRACTICE ROOM" : "BATTLE ROOM", kEdge, 2);
    for (int s = 0; s < 20; ++s) {
        int x, y;
        SeatCorner(s, x, y);
        c.FillRect(x, y, 137, 99, s < 10 ? Rgb(50, 70, 120) : Rgb(120, 60, 60));
        c.Outline(x, y, 137, 99, kInk, 1);
    }
    c.FillRect(306, 100, 188, 470, Rgb(36, 36, 50));
    c.Outline(306, 100, 188, 470, kEdge, 2);
    c.OutlinedText(713, 566, "CLOSE", kInk, 2);
    return c.Image();
}

std::vector<SpriteImage> WaitingSheet() {
    std::vector<SpriteImage> f = Numbered(124, 30, 30);
    f[0] = WaitingBackground(false);
    f[1] = WaitingBackground(true);
    f[2] = LabelledBox(30, 20, Rgb(60, 90, 180), "A");
    f[3] = LabelledBox(30, 20, Rgb(180, 60, 60), "B");
    const char* buttons[] = {"START", "START", "START", "READY", "READY", "READY"};
    for (int i = 0; i < 6; ++i)
        f[4 + i] = LabelledBox(168, 40, paint::Shade(Rgb(60, 120, 60), 70 + 15 * (i % 3)), buttons[i], 2);
    for (int i = 0; i < 3; ++i) {
        f[13 + i] = LabelledBox(80, 30, paint::Shade(Rgb(60, 80, 160), 70 + 15 * i), "TEAM A");
        f[16 + i] = LabelledBox(80, 30, paint::Shade(Rgb(160, 60, 60), 70 + 15 * i), "TEAM B");
    }
    f[19] = LabelledBox(137, 99, Rgb(20, 20, 20), "CLOSED", 2);
    f[20] = LabelledBox(137, 99, Rgb(60, 60, 60), "OPEN?");
    f[21] = LabelledBox(137, 99, Rgb(90, 90, 90), "");
    for (int i = 22; i <= 33; ++i) f[i] = LabelledBox(22, 22, paint::ColourFor(i), (i - 22) / 3 % 2 ? ">" : "<");
    for (int i = 34; i <= 36; ++i) f[i] = LabelledBox(16, 47, Rgb(150 + 30 * (i - 34), 40, 40), "X");
    for (int i : {37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 66, 67, 68, 69, 74, 75})
        f[i] = LabelledBox(90, 26, paint::ColourFor(i), "MODE " + std::to_string(i));
    for (int i : {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 63, 64, 76, 77, 78, 94, 98, 106})
        f[i] = LabelledBox(164, 62, paint::Shade(paint::ColourFor(i), 70), "MAP " + std::to_string(i));
    f[62] = LabelledBox(36, 16, kEdge, "HOST");
    {
        Canvas ghost(40, 80);
        ghost.FillEllipse(20, 14, 11, 11, Rgb(160, 160, 160));
        ghost.FillRect(10, 26, 20, 50, Rgb(160, 160, 160));
        f[65] = ghost.Image();
    }
    const char* levels[] = {"EASY", "NORMAL", "HARD"};
    for (int l = 0; l < 3; ++l) {
        f[79 + 2 * l] = LabelledBox(55, 28, Rgb(90, 120, 190), levels[l]);
        f[80 + 2 * l] = LabelledBox(55, 28, Rgb(220, 170, 60), levels[l]);
    }
    f[89] = LabelledBox(83, 36, Rgb(90, 120, 190), "ONE BY ONE");
    f[90] = LabelledBox(83, 36, Rgb(220, 170, 60), "ONE BY ONE");
    f[91] = LabelledBox(83, 36, Rgb(90, 120, 190), "ALL AT ONCE");
    f[92] = LabelledBox(83, 36, Rgb(220, 170, 60), "ALL AT ONCE");
    f[93] = LabelledBox(260, 200, Rgb(50, 60, 90), "PICK BOTS: CLICK A B SEAT", 1);
    for (int i : {95, 96, 97, 99, 100, 101, 102, 103, 104, 105, 107, 108})
        f[i] = LabelledBox(39, 38, paint::ColourFor(i), "UP");
    {
        Canvas grid(176, 132, Rgb(30, 30, 44));
        const char* names[3][4] = {{"CRO", "MAR", "CAR", "KAN"}, {"CHR", "HIK", "GOL", "RYO"}, {"KYL", "TIE", "SAR", "RAI"}};
        const int tops[3] = {4, 45, 88};
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 4; ++col) {
                const int x = 5 + 42 * col;
                grid.FillRect(x, tops[r], 39, 38, paint::Shade(paint::ColourFor(r * 4 + col), 80));
                grid.OutlinedText(x + 4, tops[r] + 15, names[r][col], kInk, 1);
            }
        f[109] = grid.Image();
    }
    for (int i : {115, 121, 122, 123}) f[i] = LabelledBox(32, 31, paint::ColourFor(i), "*");
    return f;
}

std::vector<SpriteImage> RoomSheet() {
    std::vector<SpriteImage> f = Numbered(90, 24, 24);
    f[0] = LabelledBox(176, 40, Rgb(40, 40, 60), "WATCHING", 2);
    f[2] = LabelledBox(50, 18, Rgb(60, 180, 60), "READY");
    for (int d = 0; d < 10; ++d) {
        f[17 + d] = LabelledBox(16, 20, Rgb(60, 90, 180), std::to_string(d), 2);
        f[27 + d] = LabelledBox(16, 20, Rgb(180, 60, 60), std::to_string(d), 2);
        f[37 + d] = LabelledBox(15, 20, Rgb(90, 90, 90), std::to_string(d), 2);
        f[47 + d] = LabelledBox(20, 24, Rgb(30, 30, 30), std::to_string(d), 2);
    }
    f[57] = LabelledBox(6, 14, Rgb(30, 30, 30), ":");
    for (int i = 9; i <= 11; ++i) {
        Canvas star(20, 20);
        star.FillEllipse(10, 10, 8 - (i - 9), 8 - (i - 9), Rgb(250, 220, 60));
        f[i] = star.Image();
    }
    f[58] = LabelledBox(323, 290, Rgb(30, 40, 90), "TEAM A");
    f[59] = LabelledBox(323, 290, Rgb(90, 30, 30), "TEAM B");
    for (int i = 60; i <= 84; ++i) f[i] = LabelledBox(28, 28, paint::ColourFor(i), std::to_string(i - 60));
    f[85] = LabelledBox(188, 60, Rgb(200, 120, 40), "CHANGE!", 2);
    f[86] = LabelledBox(56, 24, Rgb(60, 90, 180), "BOSS");
    f[87] = LabelledBox(56, 24, Rgb(180, 60, 60), "BOSS");
    f[88] = LabelledBox(120, 20, Rgb(60, 160, 60), "BEGINNER");
    return f;
}

std::vector<SpriteImage> GameSheet() {
    std::vector<SpriteImage> f;
    f.push_back(LabelledBox(442, 110, Rgb(200, 60, 40), "READY... FIGHT!", 4));
    f.push_back(LabelledBox(206, 120, Rgb(160, 40, 40), "K.O.", 6));
    f.push_back(LabelledBox(300, 80, Rgb(50, 50, 80), "TAG"));
    f.push_back(LabelledBox(184, 40, Rgb(30, 30, 30), "A        B"));
    f.push_back(LabelledBox(200, 14, Rgb(200, 40, 40), ""));
    f.push_back(LabelledBox(200, 14, Rgb(40, 40, 200), ""));
    return f;
}

// The result screen: its background with the two columns (winners left,
// the others right, a row every 34 px from y 87), the closed box, the headers,
// the opened boxes by reward kind and the two opening frames between, the
// team marks and one face per fighter type (12 + type, 39 for type 24).
// Frames 36..38 are the match-end banner's.
SpriteImage ResultBackground() {
    Canvas c(800, 600, Rgb(24, 28, 48));
    for (int y = 0; y < 600; y += 6) c.FillRect(0, y, 800, 1, Rgb(30, 36, 60));
    for (const int x : {10, 399}) {
        c.FillRect(x, 78, 391, x == 10 ? 512 : 350, Rgb(36, 40, 66));
        c.Outline(x, 78, 391, x == 10 ? 512 : 350, kEdge, 1);
        c.OutlinedText(x + 70, 82 - 11, "LV  NAME", kInk, 1);
        c.OutlinedText(x + 200, 82 - 11, "EXP", kInk, 1);
        c.OutlinedText(x + 298, 82 - 11, "TUBO", kInk, 1);
    }
    c.FillRect(399, 432, 391, 158, Rgb(44, 36, 56));
    c.Outline(399, 432, 391, 158, kEdge, 1);
    return c.Image();
}

SpriteImage RewardBox(bool open, const std::string& label, uint16_t inside) {
    Canvas c(105, 140);
    c.FillRect(6, 56, 93, 80, Rgb(150, 90, 40));
    c.Outline(6, 56, 93, 80, Rgb(90, 50, 20), 2);
    c.FillRect(48, 56, 9, 80, Rgb(230, 190, 60));
    if (open) {
        c.FillRect(12, 40, 81, 22, inside);
        c.Line(6, 56, 0, 18, Rgb(150, 90, 40), 4);
        c.Line(98, 56, 104, 18, Rgb(150, 90, 40), 4);
    } else {
        c.FillRect(2, 36, 101, 22, Rgb(170, 100, 45));
        c.Outline(2, 36, 101, 22, Rgb(90, 50, 20), 2);
        c.FillRect(46, 44, 13, 14, Rgb(250, 220, 80));
    }
    if (!label.empty()) c.OutlinedText(52 - Canvas::TextWidth(label) / 2, 8, label, kInk, 1);
    return c.Image();
}

std::vector<SpriteImage> ResultSheet() {
    std::vector<SpriteImage> f = Numbered(40, 24, 24);
    f[0] = ResultBackground();
    f[1] = RewardBox(false, "?", 0);
    f[2] = LabelledBox(340, 48, Rgb(60, 90, 180), "WINNERS", 3);
    f[3] = LabelledBox(340, 48, Rgb(150, 60, 60), "LOSERS", 3);
    f[4] = RewardBox(true, "TUBO", Rgb(250, 210, 60));
    f[5] = RewardBox(true, "EXP", Rgb(90, 200, 250));
    f[6] = RewardBox(true, "NOTHING", Rgb(40, 30, 20));
    {
        Canvas lid(72, 60);
        lid.FillRect(0, 30, 72, 20, Rgb(170, 100, 45));
        lid.Outline(0, 30, 72, 20, Rgb(90, 50, 20), 2);
        for (int i = 0; i < 5; ++i) lid.Line(36, 28, 8 + 14 * i, 0, Rgb(250, 240, 150), 2);
        f[7] = lid.Image();
        Canvas burst(40, 60);
        burst.FillEllipse(20, 30, 18, 28, Rgb(250, 240, 150));
        burst.FillEllipse(20, 30, 9, 14, kInk);
        f[8] = burst.Image();
    }
    f[9] = RewardBox(true, "", Rgb(60, 40, 30));
    f[10] = LabelledBox(18, 11, Rgb(60, 90, 180), "A");
    f[11] = LabelledBox(18, 11, Rgb(180, 60, 60), "B");
    const char* kFighters[12] = {"CRO", "MAR", "CAR", "KAN", "CHR", "HIK", "GOL", "RYO", "TIE", "KYL", "SAR", "RAI"};
    for (int type = 0; type < 24; ++type) {
        const std::string name = std::string(kFighters[type % 12]) + (type >= 12 ? "+" : "");
        f[12 + type] = LabelledBox(50, 30, paint::Shade(paint::ColourFor(type % 12), type >= 12 ? 110 : 75), name);
    }
    f[39] = LabelledBox(50, 30, paint::Shade(paint::ColourFor(24), 75), "RYU");
    Canvas dim(800, 600, Rgb(10, 10, 20));
    f[36] = dim.Image();
    f[37] = LabelledBox(260, 120, Rgb(220, 170, 40), "YOU WIN", 5);
    f[38] = LabelledBox(276, 120, Rgb(90, 90, 120), "YOU LOSE", 5);
    return f;
}

SpriteImage ResultPicture(const std::string& name) {
    Canvas c(260, 400);
    c.FillEllipse(130, 90, 60, 60, Rgb(230, 190, 150));
    c.FillRect(80, 150, 100, 200, Rgb(80, 100, 180));
    c.OutlinedText(20, 370, name, kInk, 2);
    return c.Image();
}

SpriteImage LoadingPicture(const std::string& title) {
    Canvas c(800, 600, Rgb(20, 24, 40));
    for (int y = 0; y < 600; y += 8) c.FillRect(0, y, 800, 2, Rgb(30, 36, 60));
    c.OutlinedText(260, 40, title, kEdge, 4);
    return c.Image();
}

std::vector<uint8_t> Backdrop(const std::string& name, uint16_t sky, uint16_t ground) {
    Canvas c(960, 640);
    for (int y = 0; y < 640; ++y) c.FillRect(0, y, 960, 1, y < 400 ? paint::Shade(sky, 60 + y / 10) : ground);
    for (int i = 0; i < 7; ++i) c.FillRect(40 + i * 135, 250 - 20 * (i % 3), 90, 150 + 20 * (i % 3), paint::Shade(ground, 70));
    c.OutlinedText(16, 610, name, kInk, 2);
    return BuildSpriteFile(name, {c.Image()});
}

MapTilePixels Tile(uint16_t colour, uint16_t top) {
    Canvas c(32, 32, colour);
    c.FillRect(0, 0, 32, 6, top);
    c.Outline(0, 0, 32, 32, paint::Shade(colour, 70), 1);
    MapTilePixels out;
    std::copy(c.Image().pixels.begin(), c.Image().pixels.end(), out.begin());
    return out;
}

// The arena: ground at row 15 (feet at y 479), solid below to row 23, walls at both ends.
enum ArenaTile { kFloorTile, kFillTile, kWallTile, kTrapTile, kGoalTile, kArenaTiles };

MapGridImage Arena(int width, bool pitAndTrap, bool goal) {
    MapGridImage g;
    g.maxX = width;
    g.maxY = 24;
    g.Fill();
    for (int32_t& a : g.layers[3]) a = kAttrEmpty;
    constexpr int ground = 15;
    auto set = [&](int x, int y, int attr, int tile) {
        g.Cell(3, x + 2, y + 2) = attr;
        g.Cell(0, x + 2, y + 2) = tile;
    };
    for (int x = 0; x < width; ++x) {
        set(x, ground, kAttrFloor, kFloorTile);
        for (int y = ground + 1; y < g.maxY; ++y) set(x, y, kAttrBlock, kFillTile);
    }
    for (int y = -2; y < g.maxY; ++y) {
        set(0, y, kAttrWall, kWallTile);
        set(width - 1, y, kAttrWall, kWallTile);
    }
    // the rules probe the cell the feet stand in, the row above the ground
    if (pitAndTrap) {
        set(2, ground - 1, kAttrPitCell, -1);
        set(width - 3, ground - 1, kAttrTrapCell, kTrapTile);
    }
    if (goal)
        for (int y = ground - 4; y < ground; ++y) set(width - 3, y, kAttrGoalCell, kGoalTile);
    return g;
}

bool WriteSheet(const std::string& name, const std::vector<SpriteImage>& frames) {
    return WriteGameFile("Data/" + name, BuildSpriteFile(name, frames));
}

// The backdrops of the online rooms' maps, each a sky and a ground of its own.
bool WriteOnlineBackdrops() {
    struct Back {
        const char* name;
        uint16_t sky, ground;
    };
    const Back backs[] = {
        {"CastleBack.spr", Rgb(90, 80, 120), Rgb(70, 60, 60)},
        {"CubeBack.spr", Rgb(40, 40, 70), Rgb(90, 60, 140)},
        {"Boss.spr", Rgb(60, 20, 30), Rgb(50, 40, 40)},
        {"Magma.spr", Rgb(90, 30, 20), Rgb(200, 80, 30)},
        {"DropBack.spr", Rgb(100, 160, 200), Rgb(80, 110, 80)},
        {"JumpJumpBack.spr", Rgb(150, 200, 240), Rgb(90, 150, 70)},
        {"JuwelBack.spr", Rgb(40, 70, 110), Rgb(60, 140, 150)},
        {"Cow_BGI.spr", Rgb(170, 210, 240), Rgb(100, 160, 60)},
        {"Sky.spr", Rgb(120, 180, 240), Rgb(230, 240, 250)},
        {"QuizQuiz_BGI.spr", Rgb(60, 50, 110), Rgb(200, 170, 60)},
        {"Star_BGI.spr", Rgb(15, 15, 40), Rgb(220, 220, 120)},
        {"ToyLand.spr", Rgb(240, 170, 200), Rgb(130, 200, 120)},
    };
    for (const Back& b : backs)
        if (!WriteGameFile(std::string("Data/") + b.name, Backdrop(b.name, b.sky, b.ground))) return false;
    return true;
}

bool WriteBattleRoom(const SampleContext&) {
    if (!plat::MakeDirectories("Data")) return false;
    if (!WriteSheet("GameWait.spr", WaitingSheet()) || !WriteSheet("GameRoom.spr", RoomSheet()) ||
        !WriteSheet("Game.spr", GameSheet()) || !WriteSheet("Result.spr", ResultSheet()))
        return false;
    if (!WriteSheet("Loading.spr", {LoadingPicture("LOADING...")}) ||
        !WriteSheet("QuizLoading.spr", {LoadingPicture("QUIZ LOADING...")}) ||
        !WriteSheet("LoadingMark.spr", {LabelledBox(24, 18, Rgb(60, 200, 60), "OK")}))
        return false;
    const char* results[] = {"Result_Cro.spr",  "Result_Marshall.spr", "Result_Caribbean.spr",
                             "Result_KangHyuk.spr", "Result_Chris.spr", "Result_Hikaru.spr"};
    for (const char* name : results)
        if (!WriteSheet(name, {ResultPicture(std::string(name).substr(7, std::string(name).size() - 11))})) return false;

    std::vector<MapTilePixels> tiles(kArenaTiles);
    tiles[kFloorTile] = Tile(Rgb(110, 90, 70), Rgb(150, 150, 160));
    tiles[kFillTile] = Tile(Rgb(90, 70, 50), Rgb(90, 70, 50));
    tiles[kWallTile] = Tile(Rgb(100, 100, 110), Rgb(120, 120, 130));
    tiles[kTrapTile] = Tile(Rgb(110, 90, 70), Rgb(230, 60, 40));
    tiles[kGoalTile] = Tile(Rgb(250, 220, 60), Rgb(250, 250, 200));
    std::vector<uint8_t> tileBytes;
    if (!BuildTileFile(tiles, tileBytes)) return false;
    struct Map {
        const char *map, *tiles;
        int width;
        bool pitAndTrap, goal;
    };
    const Map maps[] = {
        {"Oraksil.map", "Oraksil.til", 40, true, false},
        {"LongTagMap.map", "LongTagMap.til", 56, false, false},
        {"SingleMap.map", "SingleMap.til", 32, false, true},
        {"ShortTagMap.map", "ShortTagMap.til", 30, false, false},
        {"XMas.map", "XMas.til", 40, false, false},
        // the online rooms' other maps, plain arenas until their modes draw on them
        {"Castle.map", "Castle.til", 40, false, false},
        {"Cube.map", "Cube.til", 40, false, false},
        {"DarkField.map", "DarkField.til", 40, false, false},
        {"DragonMap.map", "DragonMap.til", 40, false, false},
        {"DropMap.map", "DropMap.til", 40, false, false},
        {"JumpJump.map", "JumpJump.til", 56, false, true},
        {"Juwel.map", "Juwel.til", 40, false, false},
        {"Missile.map", "Missile.til", 40, false, false},
        {"MonsterJapki.map", "MonsterJapki.til", 40, false, false},
        {"Quiz.map", "Quiz.til", 40, false, false},
        {"TagModeMap.map", "TagModeMap.til", 40, false, false},
        {"Taja.map", "Taja.til", 40, false, false},
        {"VolleyBall.map", "VolleyBall.til", 30, false, false},
        {"forest.map", "forest.til", 40, false, false},
        {"soccer.map", "Soccer.til", 40, false, false},
        {"toyland.map", "ToyLand.til", 40, false, false},
        // a goal column at the right end: the room test runs into it to claim the win
        {"treasure1.map", "Treasure.til", 40, false, true},
        {"treasure2.map", "Treasure2.til", 40, false, false},
    };
    for (const Map& m : maps) {
        std::vector<uint8_t> bytes;
        if (!BuildMapFile(m.map, Arena(m.width, m.pitAndTrap, m.goal), bytes) ||
            !WriteGameFile(std::string("Data/") + m.map, bytes) ||
            !WriteGameFile(std::string("Data/") + m.tiles, tileBytes))
            return false;
    }
    return WriteGameFile("Data/Treasure.spr", Backdrop("Treasure.spr", Rgb(70, 110, 170), Rgb(80, 70, 60))) &&
           WriteGameFile("Data/forest_back.spr", Backdrop("forest_back.spr", Rgb(60, 120, 90), Rgb(40, 80, 40))) &&
           WriteGameFile("Data/SingleMap.spr", Backdrop("SingleMap.spr", Rgb(120, 140, 200), Rgb(90, 90, 110))) &&
           WriteGameFile("Data/XMasBack.spr", Backdrop("XMasBack.spr", Rgb(30, 40, 90), Rgb(230, 230, 240))) &&
           WriteOnlineBackdrops();
}

SampleStep step("battle room: sheets, battle maps, backdrops", 72, &WriteBattleRoom);

}  // namespace
