// The booby traps' eight animations (in "Data/Ani0001.ark", beside what other
// steps put there) over their sheet "Data/BoobyTrap.spr", and the moving
// platforms' sheet "Data/MovingPlatform.spr" (boards in frames 2, 5, 6, 7).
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

std::vector<SpriteImage> TrapSheet() {
    const char* labels[kTrapTemplateCount] = {"?", "ICE", "SNK", "PIG", "*", "X", "@", "!!"};
    const uint16_t colours[kTrapTemplateCount] = {Rgb(220, 200, 40), Rgb(120, 200, 255), Rgb(60, 170, 60),
                                                  Rgb(240, 150, 170), Rgb(255, 255, 255), Rgb(230, 40, 40),
                                                  Rgb(250, 220, 90), Rgb(250, 120, 20)};
    std::vector<SpriteImage> frames;
    for (int t = 0; t < kTrapTemplateCount; ++t)
        for (int f = 0; f < kFramesPerTrap; ++f) {
            Canvas c(kMarkSize, kMarkSize);
            c.FillEllipse(kMarkSize / 2, kMarkSize / 2, 14 + 2 * f, 12 + f, paint::Shade(colours[t], 70 + 10 * f));
            c.OutlinedText(8, 16, labels[t], Rgb(20, 20, 20));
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
