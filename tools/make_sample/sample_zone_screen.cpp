// What the zone play screen loads beyond the other steps: its screen sheet
// "MainWorld.spr" (with the stage clear board's digits and chests), the
// board's backdrop, the result sheets "MissionResult*.spr", the critter sheet "Critter.spr" with the butterfly, fish
// and bird animations (plain files in "Data", which the game reads when its
// archive lacks them), and the forest ambience "Sound/World/01/Back01..04.wav"
// with the rain loop "Raining.wav".
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "writers/Painter.h"
#include "writers/SoundWriters.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;
using paint::Shade;

constexpr int kCritterSlots = 21;
constexpr double kPi = 3.14159265358979323846;

// A small hourglass, the mission timer's emblem; the screen writes the time
// left at the top. It stands at the right of the play field, where enemies
// walk: no words, nothing wider than a head.
SpriteImage TimerEmblem() {
    Canvas c(16, 22);
    const uint16_t glass = Rgb(200, 220, 255), sand = Rgb(240, 200, 80), wood = Rgb(140, 100, 50);
    c.FillRect(0, 0, 16, 3, wood);
    c.FillRect(0, 19, 16, 3, wood);
    for (int i = 0; i < 8; ++i) {
        c.Line(1 + i, 3 + i, 14 - i, 3 + i, i < 3 ? glass : sand);
        c.Line(1 + i, 18 - i, 14 - i, 18 - i, i < 5 ? sand : glass);
    }
    return c.Image();
}

// The stage clear board's pictures: three sets of digits 0..9 (from frames
// 26, 36 and 46: the knock-outs, the experience, the bonus and the money),
// each set in its own colour, drawn 24 px apart.
SpriteImage Digit(int digit, uint16_t colour) {
    Canvas c(22, 30);
    c.OutlinedText(3, 1, std::to_string(digit), colour, 4);
    return c.Image();
}

// The reward chest (105 x 147 from its top left; the reward's picture
// centred 74 px down its middle): frame 13 shut, 16 open and empty for the
// picture, 17 open with coins (a reward of money); 14 and 15 the lid's
// halves flying off as it opens, drawn above its top.
SpriteImage Chest(bool open, bool coins) {
    Canvas c(105, 147);
    const uint16_t wood = Rgb(150, 95, 45), dark = Rgb(90, 55, 25), gold = Rgb(250, 200, 60);
    c.FillRect(4, 50, 97, 95, wood);
    c.Outline(4, 50, 97, 95, dark, 3);
    c.FillRect(4, 92, 97, 8, gold);
    if (open) {
        c.FillRect(12, 58, 81, 30, Rgb(40, 25, 15));
        if (coins)
            for (int i = 0; i < 6; ++i) c.FillEllipse(22 + i * 12, 72 - (i % 2) * 6, 7, 5, gold);
    } else {
        c.FillRect(0, 20, 105, 34, Shade(wood, 120));
        c.Outline(0, 20, 105, 34, dark, 3);
        c.FillRect(44, 40, 17, 22, gold);
        c.FillRect(50, 48, 5, 8, dark);
        c.OutlinedText(52 - Canvas::TextWidth("?", 3) / 2, 106, "?", gold, 3);
    }
    return c.Image();
}

SpriteImage LidHalf(int width) {
    Canvas c(width, 20);
    c.FillRect(0, 0, width, 20, Rgb(180, 115, 55));
    c.Outline(0, 0, width, 20, Rgb(90, 55, 25), 2);
    return c.Image();
}

void AddClearBoardFrames(std::vector<SpriteImage>& f) {
    const uint16_t colours[3] = {Rgb(255, 120, 90), Rgb(120, 230, 120), Rgb(250, 210, 80)};
    for (int set = 0; set < 3; ++set)
        for (int d = 0; d < 10; ++d) f[static_cast<size_t>(26 + set * 10 + d)] = Digit(d, colours[set]);
    f[13] = Chest(false, false);
    f[14] = LidHalf(40);
    f[15] = LidHalf(50);
    f[16] = Chest(true, false);
    f[17] = Chest(true, true);
}

// The clear board's backdrop (frame 0 of the stage's result sheet, drawn over
// the whole screen, see-through round its panels): the title, the names of
// the five rows that slide in to x 110 at y 197 + 37 k (the player's name,
// the knock-outs, the experience, the time bonus, the money) and the words
// over the three reward chests at x 399, 524 and 649, y 431.
SpriteImage ResultBackdrop() {
    Canvas c(800, 600);
    const uint16_t panel = Rgb(24, 30, 56), gold = Rgb(250, 200, 60), ink = Rgb(240, 240, 240);
    // (the player's figure stands left of the title, feet at (134, 178))
    c.FillRect(236, 116, 328, 52, panel);
    c.Outline(236, 116, 328, 52, gold, 2);
    c.OutlinedText(400 - Canvas::TextWidth("STAGE CLEAR", 4) / 2, 128, "STAGE CLEAR", gold, 4);
    c.FillRect(4, 186, 372, 192, panel);
    c.Outline(4, 186, 372, 192, gold, 2);
    const char* rows[] = {"NAME", "KO", "EXP", "BONUS", "MONEY"};
    for (int k = 0; k < 5; ++k) {
        const int y = 197 + 37 * k;
        if (k > 0) c.Line(8, y - 3, 371, y - 3, Rgb(60, 70, 110));
        c.OutlinedText(14, y + 11, rows[k], gold, 2);
    }
    c.FillRect(386, 384, 380, 206, panel);
    c.Outline(386, 384, 380, 206, gold, 2);
    c.OutlinedText(576 - Canvas::TextWidth("PICK A CHEST", 2) / 2, 396, "PICK A CHEST", ink, 2);
    return c.Image();
}

// Frames 0..61; the screen uses 10 and 11 (Tab help), 13..17 and 26..55 (the
// stage clear board's chests and digits), 22 and 23 (the mission minimap's
// frame and its see-through backdrop), 24 (a village sign), 57 and 58 (the
// mission timer) and 60 (the Tab map of zone 323, which the fishing ground's
// step draws from its map).
std::vector<SpriteImage> ScreenSheet() {
    std::vector<SpriteImage> f;
    for (int i = 0; i < 62; ++i) f.push_back(paint::NumberedFrame(32, 32, i, paint::ColourFor(i)));
    AddClearBoardFrames(f);
    for (int i : {10, 11}) {
        Canvas c(700, 120, Rgb(20, 30, 50));
        c.Outline(0, 0, 700, 120, Rgb(250, 200, 60), 2);
        c.OutlinedText(16, 16, i == 10 ? "ARROWS MOVE  UP JUMPS  Z X C V ATTACK" : "F9 KEY HELP", Rgb(240, 240, 240), 2);
        f[static_cast<size_t>(i)] = c.Image();
    }
    // the village draws it at (1079, 1774), over the lower town's ground
    // (y 2048): its post reaches down to that ground
    Canvas sign(64, 2048 - 1774, paint::kClear);
    sign.FillRect(28, 30, 8, sign.Height() - 30, Rgb(110, 80, 40));
    sign.FillRect(20, sign.Height() - 6, 24, 6, Rgb(90, 65, 35));
    sign.FillRect(0, 0, 64, 34, Rgb(170, 130, 70));
    sign.OutlinedText(6, 12, "QUIZ", Rgb(250, 250, 250), 1);
    f[24] = sign.Image();
    // the mission minimap: the dungeon's map is drawn into the backdrop
    Canvas minimapFrame(176, 138);
    minimapFrame.Outline(0, 0, 176, 138, Rgb(250, 200, 60), 2);
    f[22] = minimapFrame.Image();
    f[23] = Canvas(158, 118, Rgb(10, 20, 40)).Image();
    // the mission timer's plate (drawn see-through) round its emblem; the
    // time itself is the text the screen writes at the top
    Canvas plate(48, 32, Rgb(30, 30, 60));
    plate.Outline(0, 0, 48, 32, Rgb(250, 200, 60), 2);
    f[57] = plate.Image();
    f[58] = TimerEmblem();
    return f;
}

// Frames 0..3 butterflies (two wing poses each), 8..11 fish, 16..19 birds.
std::vector<SpriteImage> CritterSheet() {
    std::vector<SpriteImage> f(20, Canvas(8, 8).Image());
    for (int i = 0; i < 4; ++i) {
        Canvas c(24, 18);
        const int span = i % 2 ? 5 : 10;
        c.FillEllipse(12 - span / 2 - 2, 9, span, 7, paint::ColourFor(i + 3));
        c.FillEllipse(12 + span / 2 + 2, 9, span, 7, paint::ColourFor(i + 3));
        c.FillRect(11, 3, 2, 12, Rgb(40, 30, 20));
        f[static_cast<size_t>(i)] = c.Image();
    }
    for (int i = 0; i < 4; ++i) {
        Canvas c(i < 2 ? 24 : 40, i < 2 ? 12 : 18);
        c.FillEllipse(c.Width() / 2, c.Height() / 2, c.Width() / 2 - 4, c.Height() / 2 - 1, Rgb(230, 140, 40));
        c.FillRect(0, c.Height() / 2 - 3, 5, 6, Rgb(200, 100, 30));
        f[static_cast<size_t>(8 + i)] = c.Image();
    }
    for (int i = 0; i < 4; ++i) {
        Canvas c(30, 16);
        const int wing = i % 2 ? 2 : 12;
        c.Line(2, wing, 15, 8, Rgb(50, 50, 60), 2);
        c.Line(15, 8, 28, wing, Rgb(50, 50, 60), 2);
        f[static_cast<size_t>(16 + i)] = c.Image();
    }
    return f;
}

AniRecord Loop(int first, int count, int delay) {
    AniRecord r;
    r.lastFrame = count - 1;
    for (int i = 0; i < count; ++i) {
        AniSlot s;
        s.spriteFrame = first + i;
        s.xOffsetRight = s.xOffsetLeft = -12;
        s.yOffset = -8;
        s.delay = delay;
        r.slots.push_back(s);
    }
    return r;
}

// Animation 0 the normal loop, 1 the special one (the fish's jump, the bird's take-off).
bool WriteCritterAnimations() {
    struct Critter {
        const char* name;
        int first;
    };
    const Critter critters[] = {{"ButterFly0.ani", 0}, {"ButterFly1.ani", 2}, {"ButterFly2.ani", 0},
                                {"ButterFly3.ani", 2}, {"SmallObjectFish.ani", 8}, {"BigObjectFish.ani", 10},
                                {"Bird0.ani", 16}, {"Bird1.ani", 18}};
    for (const Critter& c : critters) {
        const std::vector<uint8_t> bytes = BuildAniFile(c.name, kCritterSlots, {Loop(c.first, 2, 4), Loop(c.first, 2, 8)});
        if (!WriteGameFile(std::string("Data/") + c.name, bytes)) return false;
    }
    return true;
}

// A soft noise bed with a few chirps, 8-bit mono.
std::vector<uint8_t> ForestSound(int index, bool rain) {
    const int rate = 11025;
    const int frames = rate * (rain ? 2 : 1);
    uint32_t s = static_cast<uint32_t>(index * 2654435761u + 7);
    std::vector<uint8_t> pcm;
    for (int i = 0; i < frames; ++i) {
        s = s * 1103515245u + 12345u;
        const double noise = static_cast<double>((s >> 16) & 0x7FFF) / 16384.0 - 1.0;
        const double t = static_cast<double>(i) / rate;
        double v = noise * (rain ? 0.35 : 0.08);
        if (!rain) v += 0.4 * std::sin(2 * kPi * (1800.0 + 300.0 * index) * t) * std::exp(-8.0 * std::fmod(t, 0.25));
        pcm.push_back(static_cast<uint8_t>(128 + static_cast<int>(v * 100)));
    }
    return BuildWaveImage({rate, 1, 8}, pcm);
}

bool WriteZoneScreen(const SampleContext&) {
    if (!WriteGameFile("Data/MainWorld.spr", BuildSpriteFile("MainWorld.spr", ScreenSheet()))) return false;
    // every dungeon's board wears the same backdrop
    for (const char* name : {"MissionResultDarkWood.spr", "MissionResultVolcano.spr", "MissionResultSilver.spr"})
        if (!WriteGameFile(std::string("Data/") + name, BuildSpriteFile(name, {ResultBackdrop()}))) return false;
    if (!WriteGameFile("Data/Critter.spr", BuildSpriteFile("Critter.spr", CritterSheet()))) return false;
    if (!WriteCritterAnimations()) return false;
    for (int i = 1; i <= 4; ++i)
        if (!WriteGameFile("Sound/World/01/Back0" + std::to_string(i) + ".wav", ForestSound(i, false))) return false;
    return WriteGameFile("Sound/World/01/Raining.wav", ForestSound(0, true));
}

SampleStep step("zone screen sheets and ambience", 60, &WriteZoneScreen);

}  // namespace
