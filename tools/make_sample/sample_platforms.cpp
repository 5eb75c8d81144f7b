// The booby traps' eight animations (in "Data/Ani0001.ark", beside what other
// steps put there) over their sheet "Data/BoobyTrap.spr", and the moving
// platforms' sheet "Data/MovingPlatform.spr" (boards in frames 2, 5, 6, 7).
#include <cmath>
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "enemies/BoobyTraps.h"
#include "writers/ArkWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr int kMarkSize = 48;
constexpr int kFramesPerTrap = 4;
// Snakes and pigs stand, walk and reel: three motions; the others use the first.
constexpr int kTrapMotions = 3;

// Templates 1..3 sit on the user's feet; the marks and flashes are centred.
bool OnFeet(int templateIndex) { return templateIndex >= 1 && templateIndex <= 3; }

std::vector<AniRecord> TrapMotions(int templateIndex) {
    std::vector<AniRecord> out(kTrapMotions);
    const int up = OnFeet(templateIndex) ? kMarkSize : kMarkSize / 2;
    for (int m = 0; m < kTrapMotions; ++m) {
        out[size_t(m)].lastFrame = kFramesPerTrap - 1;
        for (int f = 0; f < kFramesPerTrap; ++f)
            out[size_t(m)].slots.push_back(
                AniSlot{templateIndex * kFramesPerTrap + (f + m) % kFramesPerTrap, kMarkSize / 2, kMarkSize / 2, up, 3});
    }
    return out;
}

// Every mark faces right (the game mirrors it for a user facing left), so none
// carries a word. Frame f of four turns, walks or grows.
void Confusion(Canvas& c, int f) {
    // a swirl over the head
    const uint16_t swirl = Rgb(170, 120, 240);
    for (int k = 0; k < 28; ++k) {
        const double a = k * 0.45 + f * M_PI / 2, r = 3 + k * 0.55;
        c.FillRect(24 + static_cast<int>(r * std::cos(a)), 24 + static_cast<int>(r * std::sin(a) * 0.6), 2, 2, swirl);
    }
}

void IceNeedles(Canvas& c, int f) {
    // shards of ice rising round the feet
    const uint16_t ice = Rgb(150, 210, 250), light = Rgb(225, 245, 255);
    const int xs[5] = {8, 16, 24, 32, 40}, hs[5] = {18, 30, 38, 28, 20};
    for (int k = 0; k < 5; ++k) {
        const int h = hs[k] * (3 + (f + k) % 2) / 4;
        for (int y = 0; y < h; ++y) {
            const int half = 4 * (h - y) / h;
            c.FillRect(xs[k] - half, 47 - y, 2 * half + 1, 1, y % 6 < 2 ? light : ice);
        }
    }
}

void Snake(Canvas& c, int f) {
    const uint16_t skin = Rgb(70, 160, 60), belly = Rgb(190, 220, 110);
    for (int k = 0; k < 16; ++k) {
        const int x = 4 + k * 2, y = 40 + static_cast<int>(std::lround(3 * std::sin(k * 0.7 + f * M_PI / 2)));
        c.FillEllipse(x, y, 3, 3, skin);
        c.Put(x, y + 2, belly);
    }
    c.FillEllipse(38, 33, 6, 5, skin);  // the head raised, looking right
    c.FillRect(40, 31, 2, 2, Rgb(20, 20, 20));
    c.Line(44, 35, 47, 34 + f % 2 * 2, Rgb(220, 40, 40));  // the tongue
}

void Pig(Canvas& c, int f) {
    const uint16_t pink = Rgb(245, 165, 180), dark = Rgb(200, 110, 130);
    const int step = (f % 2) * 2 - 1;
    for (int leg : {12, 18, 28, 34}) c.FillRect(leg + (leg % 12 ? step : -step), 38, 4, 9, dark);
    c.FillEllipse(23, 32, 15, 10, pink);
    c.FillEllipse(37, 28, 8, 8, pink);
    c.FillEllipse(44, 30, 3, 3, dark);  // the snout, looking right
    c.FillRect(38, 25, 2, 2, Rgb(20, 20, 20));
    c.Line(34, 20, 36, 17, dark, 2);  // an ear
    c.Line(8, 28, 5, 25 + f % 2, dark);  // the curly tail
}

void ChangePuff(Canvas& c, int f) {
    const int r = 8 + f * 4;
    for (int k = 0; k < 6; ++k) {
        const double a = k * M_PI / 3 + f * 0.3;
        c.FillEllipse(24 + static_cast<int>(r * 0.7 * std::cos(a)), 24 + static_cast<int>(r * 0.7 * std::sin(a)), r / 2,
                      r / 2, paint::Shade(Rgb(235, 235, 245), 100 - f * 8));
    }
    c.FillEllipse(24, 24, r / 2, r / 2, Rgb(255, 250, 200));
}

void Target(Canvas& c, int f) {
    const uint16_t red = Rgb(230, 40, 40);
    const int r = 20 - f * 3;
    for (int k = 0; k < 32; ++k) {
        const double a = k * M_PI / 16;
        c.FillRect(24 + static_cast<int>(r * std::cos(a)), 24 + static_cast<int>(r * std::sin(a)), 2, 2, red);
    }
    c.FillRect(23, 24 - r - 3, 2, 2 * r + 7, red);
    c.FillRect(24 - r - 3, 23, 2 * r + 7, 2, red);
}

void StunStars(Canvas& c, int f) {
    // three stars circling over the head
    for (int k = 0; k < 3; ++k) {
        const double a = k * 2 * M_PI / 3 + f * M_PI / 6;
        const int x = 24 + static_cast<int>(16 * std::cos(a)), y = 24 + static_cast<int>(6 * std::sin(a));
        c.Line(x - 4, y, x + 4, y, Rgb(250, 220, 60), 2);
        c.Line(x, y - 4, x, y + 4, Rgb(250, 220, 60), 2);
        c.FillRect(x - 1, y - 1, 3, 3, Rgb(255, 250, 200));
    }
}

void Explosion(Canvas& c, int f) {
    const int r = 8 + f * 5;
    c.FillEllipse(24, 24, r, r, paint::Shade(Rgb(240, 110, 30), 110 - f * 10));
    c.FillEllipse(24, 24, r * 2 / 3, r * 2 / 3, Rgb(255, 200, 60));
    c.FillEllipse(24, 24, r / 3, r / 3, f < 2 ? Rgb(255, 250, 220) : Rgb(120, 110, 100));
}

std::vector<SpriteImage> TrapSheet() {
    using TrapPainter = void (*)(Canvas&, int);
    const TrapPainter painters[kTrapTemplateCount] = {Confusion, IceNeedles, Snake,     Pig,
                                                      ChangePuff, Target,    StunStars, Explosion};
    std::vector<SpriteImage> frames;
    for (int t = 0; t < kTrapTemplateCount; ++t)
        for (int f = 0; f < kFramesPerTrap; ++f) {
            Canvas c(kMarkSize, kMarkSize);
            painters[t](c, f);
            frames.push_back(c.Image());
        }
    return frames;
}

// A board whose walkable top lies `surface` pixels below the frame's top.
SpriteImage Board(int width, int height, int surface, uint16_t colour) {
    Canvas c(width, height);
    if (surface > 8) c.FillRect(width / 2 - 3, 0, 6, surface, Rgb(90, 90, 100));  // the hanging chain
    c.FillRect(0, surface, width, height - surface, colour);
    c.Outline(0, surface, width, height - surface, paint::Shade(colour, 55), 2);
    return c.Image();
}

std::vector<SpriteImage> PlatformSheet() {
    const uint16_t wood = Rgb(150, 100, 50), stone = Rgb(128, 128, 140);
    std::vector<SpriteImage> frames;
    for (int i = 0; i < 8; ++i) frames.push_back(Board(8, 8, 0, stone));  // unused frames stay small
    frames[2] = Board(160, 80, 55, wood);
    frames[5] = Board(192, 80, 55, stone);
    frames[6] = Board(128, 48, 32, wood);
    frames[7] = Board(96, 48, 32, stone);
    return frames;
}

bool WriteTrapsAndPlatforms(const SampleContext&) {
    std::vector<ArkMember> anis;
    for (int i = 0; i < kTrapTemplateCount; ++i) {
        const char* name = kTrapTemplateFiles[i].name;
        anis.push_back({name, BuildAniFile(name, kTrapSlotsPerMotion, TrapMotions(i))});
    }
    // the traps go first, ahead of what other steps put there
    return MergeIntoArchive("Data/Ani0001.ark", anis, MergeOrder::AddedFirst) &&
           WriteGameFile("Data/BoobyTrap.spr", BuildSpriteFile("BoobyTrap.spr", TrapSheet())) &&
           WriteGameFile("Data/MovingPlatform.spr", BuildSpriteFile("MovingPlatform.spr", PlatformSheet()));
}

// after every step that writes "Ani0001.ark"
SampleStep step("booby traps and moving platforms", 75, &WriteTrapsAndPlatforms);

}  // namespace
