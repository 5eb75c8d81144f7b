// The arcade battle room: the waiting-room sheet "GameWait.spr" (the lobby's
// sheet comes with sample_lobby.cpp), the room sheet "GameRoom.spr" (boards, digits,
// markers, the ready mark at frame 2, the falling objects at 9..11, the modes'
// jewel, balls and gates), the match sheets "Game.spr" (with the tag panel and
// its HP bars) and "Result.spr", the fighters' result pictures, the loading
// pictures, and the battle maps with their tiles and backdrops: plain arenas,
// and the fields of soccer, volleyball, the castle, the jewel and the race.
// All are loose files in Data; the readers look there when an archive lacks
// the member. The factory map (Oraksil) has a pit
// (cell 9) behind the player's start and a trap (cell 20) behind the bot's;
// the arena (SingleMap), the dark field and the tag map have a goal column
// (cell 8) before their right wall; the drop map has pits (cell 9).
// Their music tracks (3 and 21) come with the sound step.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FighterPlan.h"
#include "SampleMaker.h"
#include "hud/StatusBar.h"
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
    // the option buttons have no frame of their own at rest (their sheet frames
    // are the hover and the choice): the backdrop shows them
    const uint16_t rest = Rgb(52, 58, 84);
    if (practice) {
        c.Paste(LabelledBox(83, 36, rest, "ONE BY ONE"), 316, 354);
        c.Paste(LabelledBox(83, 36, rest, "ALL AT ONCE"), 400, 354);
    }
    const char* levels[] = {"EASY", "NORMAL", "HARD"};
    for (int l = 0; l < 3; ++l) c.Paste(LabelledBox(55, 28, rest, levels[l]), 316 + 57 * l, 488);
    c.OutlinedText(713, 566, "CLOSE", kInk, 2);
    return c.Image();
}

// A small landscape: sky, hills and a few ledges, different for each frame.
SpriteImage MapPreview(int frame) {
    Canvas c(164, 62, paint::Shade(paint::ColourFor(frame), 60));
    uint32_t seed = static_cast<uint32_t>(frame) * 2654435761u;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    const uint16_t ground = paint::Shade(paint::ColourFor(frame + 3), 45);
    for (int x = 0; x < 164; ++x) {
        const int h = 14 + static_cast<int>(6 * std::sin((x + frame * 7) / 17.0));
        c.FillRect(x, 62 - h, 1, h, ground);
    }
    for (int i = 0; i < 3; ++i) c.FillRect(10 + next(120), 12 + next(26), 24 + next(20), 4, Rgb(200, 170, 110));
    c.Outline(0, 0, 164, 62, kEdge);
    return c.Image();
}

// The practice room's hint over the closed seats: how its buttons, the fighter
// grid and the team-B seats place the bots, in the order they work.
SpriteImage PracticeHint() {
    Canvas c(260, 200, Rgb(50, 60, 90));
    c.Outline(0, 0, 260, 200, kEdge, 2);
    const char* lines[] = {
        "THE BOTS STAND ON THE B SEATS.",
        "",
        "1 CLICK ONE BY ONE OR ALL AT ONCE:",
        "  THE FIGHTER GRID LIGHTS UP.",
        "2 EACH FIGHTER CLICKED PUTS A BOT",
        "  OF IT ON THE NEXT B SEAT, FROM",
        "  THE TOP LEFT ON (TEN AT MOST).",
        "3 A CLICK ON A B SEAT TAKES ITS",
        "  BOT AWAY. THE NEXT FIGHTER",
        "  CLICKED GOES THERE.",
        "",
        "EASY NORMAL HARD: HOW WELL THEY FIGHT.",
        "START: THE FIGHT (ONE BOT AT LEAST).",
    };
    int y = 10;
    for (const char* line : lines) {
        c.OutlinedText(9, y, line, kInk);
        y += 14;
    }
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
    // the mode banners by the room kinds that show them
    const struct {
        int frame;
        const char* name;
    } modes[] = {{37, "KO MATCH"},    {38, "MOST KOS"},     {39, "TEAM BRAWL"},   {40, "ONE ON ONE"},
                 {41, "SOCCER"},      {42, "VOLLEYBALL"},   {43, "GATEKEEPER"},   {44, "GUILD BATTLE"},
                 {45, "FREE BRAWL"},  {46, "BOSS"},         {47, "JEWEL"},        {48, "JUMP RACE"},
                 {49, "HUNTER"},      {66, "GUILD DUEL"},   {67, "ONE VS MANY"},  {68, "QUIZ"},
                 {69, "2 CHARS"},     {74, "BATTLE QUIZ"},  {75, "SURVIVAL"}};
    for (const auto& m : modes) f[m.frame] = LabelledBox(90, 26, paint::ColourFor(m.frame), m.name);
    // map previews; several maps share one, and the screen writes the map's name beside it
    for (int i : {50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 63, 64, 76, 77, 78, 94, 98, 106}) f[i] = MapPreview(i);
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
    f[93] = PracticeHint();
    // the upgraded fighters' portraits, types 12..23 in the order the grid names them
    const int upgraded[12] = {103, 101, 99, 100, 102, 96, 95, 97, 107, 104, 108, 105};
    for (int t = 0; t < 12; ++t) f[upgraded[t]] = LabelledBox(39, 38, fighter_plan::TypeColour565(12 + t), "UP");
    {
        Canvas grid(176, 132, Rgb(30, 30, 44));
        const char* names[3][4] = {{"CRO", "MAR", "CAR", "KAN"}, {"CHR", "HIK", "GOL", "RYO"}, {"KYL", "TIE", "SAR", "RAI"}};
        const int types[3][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {9, 8, 10, 11}};
        const int tops[3] = {4, 45, 88};
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 4; ++col) {
                const int x = 5 + 42 * col;
                grid.FillRect(x, tops[r], 39, 38, fighter_plan::TypeColour565(types[r][col]));
                grid.OutlinedText(x + 4, tops[r] + 15, names[r][col], kInk, 1);
            }
        f[109] = grid.Image();
    }
    for (int i : {115, 121, 122, 123}) f[i] = LabelledBox(32, 31, paint::ColourFor(i), "*");
    return f;
}

// A ball of two colours whose seam turns with the phase.
SpriteImage Ball(int size, uint16_t base, uint16_t patch, int phase) {
    Canvas c(size, size);
    const int r = size / 2;
    c.FillEllipse(r, r, r - 1, r - 1, Rgb(30, 30, 30));
    c.FillEllipse(r, r, r - 2, r - 2, base);
    static const int kDx[3] = {-5, 4, 1}, kDy[3] = {-3, -2, 5};
    c.FillEllipse(r + kDx[phase], r + kDy[phase], r / 3, r / 3, patch);
    c.Line(r - kDy[phase], r + kDx[phase], r + kDy[phase], r - kDx[phase], patch, 1);
    return c.Image();
}

SpriteImage Gate(bool destroyed) {
    Canvas c(160, 160);
    const uint16_t stone = Rgb(120, 110, 100), dark = Rgb(70, 60, 55), wood = Rgb(110, 70, 30);
    if (!destroyed) {
        c.FillRect(0, 20, 160, 140, stone);
        for (int x = 0; x < 160; x += 32) c.FillRect(x, 0, 20, 24, stone);  // battlements
        for (int y = 40; y < 160; y += 20) c.FillRect(0, y, 160, 2, dark);
        c.FillEllipse(80, 90, 40, 40, wood);
        c.FillRect(40, 90, 81, 70, wood);
        for (int x = 48; x < 120; x += 12) c.FillRect(x, 60, 3, 100, dark);
        c.Outline(0, 20, 160, 140, dark, 2);
    } else {
        // rubble: a broken stump and fallen stones
        c.FillRect(0, 110, 40, 50, stone);
        c.FillRect(120, 96, 40, 64, stone);
        for (int i = 0; i < 9; ++i) c.FillEllipse(20 + 15 * i, 148 - 6 * (i % 3), 10, 7, i % 2 ? stone : dark);
    }
    return c.Image();
}

// The match objects of the modes: the result screen's pulse (1), the jewel
// (3), the soccer ball (4..6), the volleyball (12..14), the gate standing and
// destroyed (15, 16).
void AddModeObjects(std::vector<SpriteImage>& f) {
    // drawn at (250, 317): it rings the result screen's box panel (399, 432,
    // 391 x 158), where the won card lies in its opened box
    Canvas pulse(548, 280);
    pulse.Outline(145, 111, 399, 166, Rgb(255, 240, 120), 4);
    pulse.Outline(151, 117, 387, 154, Rgb(255, 200, 60), 2);
    f[1] = pulse.Image();
    Canvas jewel(44, 50);
    for (int y = 0; y < 50; ++y) {
        const int half = y < 16 ? 8 + y : 22 * (50 - y) / 34;
        jewel.FillRect(22 - half, y, 2 * half, 1, y < 16 ? Rgb(120, 240, 255) : Rgb(40, 170, 230));
    }
    jewel.Line(22, 2, 22, 46, Rgb(230, 255, 255), 1);
    f[3] = jewel.Image();
    for (int i = 0; i < 3; ++i) {
        f[4 + i] = Ball(30, Rgb(245, 245, 245), Rgb(20, 20, 20), i);
        f[12 + i] = Ball(32, Rgb(250, 220, 60), Rgb(60, 110, 220), i);
    }
    f[15] = Gate(false);
    f[16] = Gate(true);
}

// A 56 x 32 frame whose label fills rows 18 to 31, clear above.
SpriteImage BossMark(uint16_t colour) {
    Canvas c(56, 32);
    c.Paste(LabelledBox(56, 14, colour, "BOSS"), 0, 18);
    return c.Image();
}

// A fighter's icon: its face in its colour, a gold band for the upgraded
// forms, and the first letters of its name.
SpriteImage CharacterIcon(int type) {
    Canvas c(28, 28, Rgb(30, 30, 50));
    c.Outline(0, 0, 28, 28, type >= 12 && type < 24 ? Rgb(250, 200, 60) : Rgb(150, 150, 170));
    c.FillEllipse(14, 11, 8, 9, fighter_plan::TypeColour565(type));
    c.FillEllipse(11, 9, 1, 1, Rgb(20, 20, 30));
    c.FillEllipse(17, 9, 1, 1, Rgb(20, 20, 30));
    c.Line(11, 14, 17, 14, Rgb(20, 20, 30));
    const std::string file = kFaceFiles[type];  // "Face_<name>.spr"
    const std::string tag = file.substr(5, 3);
    c.OutlinedText(14 - Canvas::TextWidth(tag) / 2, 19, tag, Rgb(240, 240, 240));
    return c.Image();
}

std::vector<SpriteImage> RoomSheet() {
    std::vector<SpriteImage> f = Numbered(90, 24, 24);
    f[0] = LabelledBox(176, 40, Rgb(40, 40, 60), "WATCHING", 2);
    f[2] = LabelledBox(50, 18, Rgb(60, 180, 60), "READY");
    for (int d = 0; d < 10; ++d) {
        f[17 + d] = paint::DigitBox(16, 20, Rgb(60, 90, 180), d, 2);
        f[27 + d] = paint::DigitBox(16, 20, Rgb(180, 60, 60), d, 2);
        f[37 + d] = paint::DigitBox(15, 20, Rgb(90, 90, 90), d, 2);
        f[47 + d] = paint::DigitBox(20, 24, Rgb(30, 30, 30), d, 2);
    }
    f[57] = LabelledBox(6, 14, Rgb(30, 30, 30), ":");
    AddModeObjects(f);
    for (int i = 9; i <= 11; ++i) {
        Canvas star(20, 20);
        star.FillEllipse(10, 10, 8 - (i - 9), 8 - (i - 9), Rgb(250, 220, 60));
        f[i] = star.Image();
    }
    f[58] = LabelledBox(323, 290, Rgb(30, 40, 90), "TEAM A");
    f[59] = LabelledBox(323, 290, Rgb(90, 30, 30), "TEAM B");
    for (int type = 0; type < kFaceTypeCount; ++type) f[60 + type] = CharacterIcon(type);
    f[85] = LabelledBox(188, 60, Rgb(200, 120, 40), "CHANGE!", 2);
    // a boss member's team mark, drawn from 130 px over its feet: the label
    // sits in the frame's lower rows, under the local player's marker (drawn
    // 63 px over the head of a fighter 61 to 90 px tall) and over the head
    // the bosses' marks in the colours of their teams' HP bars in the match
    // (team A's red, B's blue: "Bar.spr" frames 1 and 2)
    f[86] = BossMark(Rgb(180, 60, 60));
    f[87] = BossMark(Rgb(60, 90, 180));
    f[88] = LabelledBox(120, 20, Rgb(60, 160, 60), "BEGINNER");
    return f;
}

// The one-at-a-time modes' top panel, drawn at (2, 1): per team the current
// fighter's icon, name and 207-pixel HP bar, below them the next fighter's,
// the tag countdown between.
SpriteImage TagPanel() {
    constexpr int kX = 2, kY = 1;
    Canvas c(796, 78);
    const uint16_t back = Rgb(30, 30, 48), slot = Rgb(12, 12, 20);
    c.FillRect(0, 0, 796, 78, back);
    c.Outline(0, 0, 796, 78, kEdge, 2);
    auto hole = [&](int x, int y, int w, int h) {
        c.FillRect(x - kX - 1, y - kY - 1, w + 2, h + 2, slot);
        c.Outline(x - kX - 2, y - kY - 2, w + 4, h + 4, kInk, 1);
    };
    hole(7, 5, 28, 28);    // A's icons, B's icons
    hole(5, 40, 28, 28);
    hole(725, 5, 28, 28);
    hole(723, 40, 28, 28);
    hole(72, 24, 207, 14);  // the big HP bars
    hole(529, 24, 207, 14);
    hole(78, 60, 59, 8);    // the next fighters' bars
    hole(666, 60, 59, 8);
    c.FillRect(360, 36, 76, 40, slot);  // behind the countdown
    c.OutlinedText(290, 6, "A", Rgb(120, 150, 240), 2);
    c.OutlinedText(494, 6, "B", Rgb(240, 120, 120), 2);
    c.OutlinedText(382, 8, "VS", kEdge, 2);
    return c.Image();
}

SpriteImage HpBar(uint16_t colour) {
    Canvas c(207, 14, colour);
    c.FillRect(0, 0, 207, 4, paint::Shade(colour, 140));
    c.FillRect(0, 11, 207, 3, paint::Shade(colour, 60));
    return c.Image();
}

std::vector<SpriteImage> GameSheet() {
    std::vector<SpriteImage> f;
    f.push_back(LabelledBox(442, 110, Rgb(200, 60, 40), "READY... FIGHT!", 4));
    f.push_back(LabelledBox(206, 120, Rgb(160, 40, 40), "K.O.", 6));
    f.push_back(TagPanel());
    f.push_back(LabelledBox(184, 40, Rgb(30, 30, 30), "A        B"));
    f.push_back(HpBar(Rgb(220, 50, 40)));
    f.push_back(HpBar(Rgb(50, 90, 230)));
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

Canvas RewardBoxCanvas(bool open, const std::string& label, uint16_t inside) {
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
    return c;
}

SpriteImage RewardBox(bool open, const std::string& label, uint16_t inside) {
    return RewardBoxCanvas(open, label, inside).Image();
}

// The plain prize: a gold medal on its ribbon rising from the open box.
SpriteImage PrizeBox() {
    Canvas c = RewardBoxCanvas(true, "PRIZE", Rgb(60, 40, 30));
    c.Line(44, 20, 52, 44, Rgb(200, 40, 50), 5);
    c.Line(60, 20, 52, 44, Rgb(40, 70, 200), 5);
    c.FillEllipse(52, 54, 17, 17, Rgb(250, 200, 50));
    c.FillEllipse(52, 54, 11, 11, Rgb(255, 230, 120));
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
    f[6] = PrizeBox();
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
        f[12 + type] = LabelledBox(50, 30, fighter_plan::TypeColour565(type), name);
    }
    f[39] = LabelledBox(50, 30, fighter_plan::TypeColour565(24), "RYU");
    Canvas dim(800, 600, Rgb(10, 10, 20));
    f[36] = dim.Image();
    f[37] = LabelledBox(260, 120, Rgb(220, 170, 40), "YOU WIN", 5);
    f[38] = LabelledBox(276, 120, Rgb(90, 90, 120), "YOU LOSE", 5);
    return f;
}

// The fighter of the type at full length in its own colour, its name below.
SpriteImage ResultPicture(int type, const std::string& name) {
    Canvas c(260, 400);
    c.Paste(paint::FigureFrame(220, 350, fighter_plan::TypeColour565(type), 0), 20, 10);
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

// A goal or volleyball net: a see-through grid of the colour.
MapTilePixels NetTile(uint16_t colour) {
    Canvas c(32, 32);
    for (int i = 0; i < 32; i += 8) {
        c.FillRect(i, 0, 1, 32, colour);
        c.FillRect(0, i, 32, 1, colour);
    }
    c.Outline(0, 0, 32, 32, colour, 2);
    return TilePixels(c);
}

MapTilePixels Tile(uint16_t colour, uint16_t top) {
    Canvas c(32, 32, colour);
    c.FillRect(0, 0, 32, 6, top);
    c.Outline(0, 0, 32, 32, paint::Shade(colour, 70), 1);
    return TilePixels(c);
}

// A battle map's cells in map cells (pixel = 32 x cell); the grid file keeps
// two border columns and rows before them.
enum ArenaTile {
    kFloorTile, kFillTile, kWallTile, kTrapTile, kGoalTile, kNetATile, kNetBTile, kVolleyNetTile, kFloorATile,
    kFloorBTile, kJewelCellTile, kPlatformTile, kLineTile, kPitTile, kArenaTiles
};
constexpr int kAttrLeftGoal = 4, kAttrRightGoal = 6, kAttrJewelA = 30, kAttrJewelB = 31;

struct Field {
    MapGridImage g;
    int width, height;
    Field(int w, int h) : width(w), height(h) {
        g.maxX = w;
        g.maxY = h;
        g.Fill();
        for (int32_t& a : g.layers[3]) a = kAttrEmpty;
    }
    void Set(int x, int y, int attr, int tile) {
        g.Cell(3, x + 2, y + 2) = attr;
        g.Cell(0, x + 2, y + 2) = tile;
    }
    void Fill(int x0, int x1, int y0, int y1, int attr, int tile) {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) Set(x, y, attr, tile);
    }
    // ground at row `ground` (feet at its top - 1), solid below, walls at both ends
    void Ground(int ground) {
        Fill(0, width - 1, ground, ground, kAttrFloor, kFloorTile);
        Fill(0, width - 1, ground + 1, height - 1, kAttrBlock, kFillTile);
        Fill(0, 0, -2, height - 1, kAttrWall, kWallTile);
        Fill(width - 1, width - 1, -2, height - 1, kAttrWall, kWallTile);
    }
};

// The arena: ground at row 15 (feet at y 479), solid below to row 23, walls at both ends.
MapGridImage Arena(int width, bool pitAndTrap, bool goal) {
    Field f(width, 24);
    constexpr int ground = 15;
    f.Ground(ground);
    // the rules probe the cell the feet stand in, the row above the ground
    if (pitAndTrap) {
        f.Set(2, ground - 1, kAttrPitCell, -1);
        f.Set(width - 3, ground - 1, kAttrTrapCell, kTrapTile);
    }
    if (goal) f.Fill(width - 3, width - 3, ground - 4, ground - 1, kAttrGoalCell, kGoalTile);
    return f.g;
}

// Missile avoidance sets its fighters in at y (H - 7) x 32, seven rows above
// the map's bottom: its ground lies a row below that, so they drop onto it
// where the stars reach them (on the plain arena's ground they stood inside it).
MapGridImage MissileMap() {
    Field f(40, 24);
    f.Ground(18);
    return f.g;
}

// The drop map: two pits two cells wide in its ground, one right of where
// team B's first member starts (x 640) and one on team A's way (x 320); the
// rules probe the cell the feet stand in, so the pit cells lie over the dark
// ground that shows them. A fall into one costs the faller 2000 HP.
MapGridImage DropMap() {
    Field f(40, 24);
    constexpr int ground = 15;
    f.Ground(ground);
    for (const int x : {10, 23}) {
        f.Fill(x, x + 1, ground - 1, ground - 1, kAttrPitCell, -1);
        for (const int c : {x, x + 1}) f.g.Cell(0, c + 2, ground + 2) = kPitTile;
    }
    return f.g;
}

// Soccer, as narrow as a map goes (27 cells): the ball starts over x 416 and
// a kick rolls it 100 to 230 pixels, so the goal mouths (4 left, scoring for
// B; 6 right, scoring for A) stand some 100 pixels either side of it, five
// cells tall, so that a ball kicked in the air near the ground flies in too;
// the teams start outside them at x 100 and 732 and run through the nets.
MapGridImage SoccerMap() {
    Field f(27, 24);
    constexpr int ground = 15, net = 5;
    f.Ground(ground);
    f.Fill(6, 8, ground - net, ground - 1, kAttrLeftGoal, kNetATile);
    f.Fill(17, 19, ground - net, ground - 1, kAttrRightGoal, kNetBTile);
    return f.g;
}

// Volleyball: team A's floor (4) on the left, B's (6) on the right, a net
// three cells tall between them (x 448..479) that a walker does not pass. The
// ball starts over the net's left edge (x 448, the map being 29 cells wide) and
// comes to rest on its top (y 384), above a standing fighter's reach: a
// fighter jumps at it from beside the net to serve, so a ball put back after
// a point waits for a player instead of flying off at once.
MapGridImage VolleyballMap() {
    Field f(29, 24);
    constexpr int ground = 15, net = 14, netCells = 3;
    f.Ground(ground);
    f.Fill(1, net - 1, ground, ground, kAttrLeftGoal, kFloorATile);
    f.Fill(net + 1, f.width - 2, ground, ground, kAttrRightGoal, kFloorBTile);
    f.Fill(net, net, ground - netCells, ground - 1, kAttrWall, kVolleyNetTile);
    return f.g;
}

// The castle: the gates stand on the ground at x 416 and 2560 (160 x 160 from
// y 704, so the ground's top is y 864); behind each gate the jewel its
// attackers run for: 30 behind team A's gate (B's goal), 31 behind B's. The
// ground runs 13 rows deep so that the camera can keep a fighter in the middle
// of the screen, its name clear of the status bar.
MapGridImage CastleMap() {
    Field f(96, 40);
    constexpr int ground = 27;
    f.Ground(ground);
    f.Fill(7, 7, ground - 2, ground - 1, kAttrJewelA, kJewelCellTile);
    f.Fill(88, 88, ground - 2, ground - 1, kAttrJewelB, kJewelCellTile);
    return f.g;
}

// The jewel map: the fighters start at y 544 ((24 - 7) x 32) over a floor at
// y 576, and the jewel dropped at (395, 142) lands on that floor (y 525)
// where they walk; two ledges for the chase.
MapGridImage JewelMap() {
    Field f(40, 24);
    constexpr int ground = 18;
    f.Ground(ground);
    f.Fill(4, 8, 13, 13, kAttrFloor, kPlatformTile);
    f.Fill(28, 32, 13, 13, kAttrFloor, kPlatformTile);
    return f.g;
}

// The race: a tower of steps the runners climb. Everyone starts on the
// ground at y 2336 ((80 - 7) x 32) and runs on its own, turning at the
// map's ends; a jump (Space) from under the next step takes a runner onto it.
// The five steps rise 96 pixels each to the right, each reaching the right
// wall and starting six columns further right than the one below (columns
// 9, 15, 21, 27 and 33), so a runner that jumps once past a step's start
// lands on it, one that runs on turns at the wall and falls back step by
// step. The goal column (8) stands on the top step by the wall; the line at
// y 2000 marks who counts at the end of the count-down (the top step only).
MapGridImage RaceMap() {
    Field f(40, 80);
    constexpr int ground = 74, steps = 5, firstStep = 72, rise = 3, firstColumn = 9, stride = 6;
    f.Ground(ground);
    // the end walls are drawn but do not stop a runner: the race's rules turn it
    // before them (at x 32 and (40 - 3) x 32), and a wall would hold it short of 32
    for (const int x : {0, f.width - 1})
        for (int y = -2; y < ground; ++y) f.g.Cell(3, x + 2, y + 2) = kAttrEmpty;
    for (int x = 1; x < f.width - 1; ++x) f.Set(x, 2000 / 32, kAttrEmpty, kLineTile);
    for (int i = 0; i < steps; ++i) {
        const int row = firstStep - rise * i;
        f.Fill(firstColumn + stride * i, f.width - 2, row, row, kAttrFloor, kPlatformTile);
    }
    const int top = firstStep - rise * (steps - 1);
    f.Fill(f.width - 4, f.width - 3, top - 4, top - 1, kAttrGoalCell, kGoalTile);
    return f.g;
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
    // by fighter type
    const char* results[] = {"Result_Cro.spr",  "Result_Marshall.spr", "Result_Caribbean.spr",
                             "Result_KangHyuk.spr", "Result_Chris.spr", "Result_Hikaru.spr"};
    for (int type = 0; type < 6; ++type) {
        const std::string name = results[type];
        if (!WriteSheet(name, {ResultPicture(type, name.substr(7, name.size() - 11))})) return false;
    }

    std::vector<MapTilePixels> tiles(kArenaTiles);
    tiles[kFloorTile] = Tile(Rgb(110, 90, 70), Rgb(150, 150, 160));
    tiles[kFillTile] = Tile(Rgb(90, 70, 50), Rgb(90, 70, 50));
    tiles[kWallTile] = Tile(Rgb(100, 100, 110), Rgb(120, 120, 130));
    tiles[kTrapTile] = Tile(Rgb(110, 90, 70), Rgb(230, 60, 40));
    tiles[kGoalTile] = Tile(Rgb(250, 220, 60), Rgb(250, 250, 200));
    // each side's goal and floor in its team's colour (A red, B blue, as the
    // fighters' gauges): a ball there is a point for the other side
    tiles[kNetATile] = NetTile(Rgb(240, 90, 90));
    tiles[kNetBTile] = NetTile(Rgb(90, 140, 240));
    tiles[kVolleyNetTile] = NetTile(Rgb(240, 240, 240));
    tiles[kFloorATile] = Tile(Rgb(160, 60, 60), Rgb(240, 120, 120));
    tiles[kFloorBTile] = Tile(Rgb(60, 80, 160), Rgb(120, 150, 240));
    tiles[kJewelCellTile] = Tile(Rgb(60, 200, 200), Rgb(200, 255, 255));
    tiles[kPlatformTile] = Tile(Rgb(120, 100, 80), Rgb(180, 220, 120));
    tiles[kPitTile] = Tile(Rgb(20, 16, 14), Rgb(40, 30, 26));
    {
        Canvas line(32, 32);
        line.FillRect(0, 2000 % 32 - 1, 32, 3, Rgb(255, 255, 255));
        tiles[kLineTile] = TilePixels(line);
    }
    std::vector<uint8_t> tileBytes;
    if (!BuildTileFile(tiles, tileBytes)) return false;
    struct Map {
        const char *map, *tiles;
        int width;
        bool pitAndTrap, goal;
        MapGridImage (*make)() = nullptr;  // the modes' own maps
    };
    const Map maps[] = {
        {"Oraksil.map", "Oraksil.til", 40, true, false},
        {"LongTagMap.map", "LongTagMap.til", 56, false, false},
        {"SingleMap.map", "SingleMap.til", 32, false, true},
        {"ShortTagMap.map", "ShortTagMap.til", 30, false, false},
        {"XMas.map", "XMas.til", 40, false, false},
        // the online rooms' other maps: plain arenas, and the modes' fields
        {"Castle.map", "Castle.til", 0, false, false, &CastleMap},
        {"Cube.map", "Cube.til", 40, false, false},
        // a goal column at the right end: a runner into it claims the win
        {"DarkField.map", "DarkField.til", 40, false, true},
        {"DragonMap.map", "DragonMap.til", 40, false, false},
        {"DropMap.map", "DropMap.til", 0, false, false, &DropMap},
        {"JumpJump.map", "JumpJump.til", 0, false, false, &RaceMap},
        {"Juwel.map", "Juwel.til", 0, false, false, &JewelMap},
        {"Missile.map", "Missile.til", 0, false, false, &MissileMap},
        {"MonsterJapki.map", "MonsterJapki.til", 40, false, false},
        // as wide as the quiz floor's five answer strips
        {"Quiz.map", "Quiz.til", 72, false, false},
        {"TagModeMap.map", "TagModeMap.til", 40, false, true},
        {"Taja.map", "Taja.til", 40, false, false},
        {"VolleyBall.map", "VolleyBall.til", 0, false, false, &VolleyballMap},
        {"forest.map", "forest.til", 40, false, false},
        {"soccer.map", "Soccer.til", 0, false, false, &SoccerMap},
        {"toyland.map", "ToyLand.til", 40, false, false},
        // a goal column at the right end: the room test runs into it to claim the win
        {"treasure1.map", "Treasure.til", 40, false, true},
        {"treasure2.map", "Treasure2.til", 40, false, false},
    };
    for (const Map& m : maps) {
        std::vector<uint8_t> bytes;
        const MapGridImage grid = m.make ? m.make() : Arena(m.width, m.pitAndTrap, m.goal);
        if (!BuildMapFile(m.map, grid, bytes) || !WriteGameFile(std::string("Data/") + m.map, bytes) ||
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
