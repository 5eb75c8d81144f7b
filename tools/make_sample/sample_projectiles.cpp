// The bird that fighter type 10 throws as its kind-18 projectile (and keeps
// as its companion): its animation and the sheet it is drawn from, written
// beside the fighter's archive, where the game reads a member it does not
// find in the archive.
#include <string>
#include <vector>

#include "SampleMaker.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr int kBirdMotions = 8;
constexpr int kBirdFrames = 4;
constexpr int kBirdSlots = 21;
constexpr int kBirdSize = 32;

// Wings up, level, down, level.
std::vector<SpriteImage> BirdSheet() {
    std::vector<SpriteImage> frames;
    const int wing[kBirdFrames] = {-8, 0, 8, 0};
    for (int f = 0; f < kBirdFrames; ++f) {
        Canvas c(kBirdSize, kBirdSize);
        const int cx = kBirdSize / 2, cy = kBirdSize / 2;
        c.FillEllipse(cx, cy, 7, 5, Rgb(70, 60, 50));
        c.FillEllipse(cx + 7, cy - 3, 3, 3, Rgb(90, 80, 60));
        c.Line(cx + 10, cy - 3, cx + 14, cy - 2, Rgb(240, 190, 40), 2);
        c.Line(cx - 2, cy, cx - 12, cy + wing[f], Rgb(120, 100, 80), 3);
        c.Line(cx + 2, cy, cx - 6, cy + wing[f], Rgb(120, 100, 80), 3);
        frames.push_back(c.Image());
    }
    return frames;
}

// Every motion is the same flap, two steps a frame.
std::vector<AniRecord> BirdAnimations() {
    AniRecord flap;
    flap.lastFrame = kBirdFrames - 1;
    for (int f = 0; f < kBirdFrames; ++f)
        flap.slots.push_back(AniSlot{f, kBirdSize / 2, kBirdSize / 2, kBirdSize / 2, 2});
    return std::vector<AniRecord>(kBirdMotions, flap);
}

bool WriteProjectileBird(const SampleContext&) {
    return WriteGameFile(".\\Data\\10\\Sarb_Bird.spr", BuildSpriteFile("Sarb_Bird.spr", BirdSheet())) &&
           WriteGameFile(".\\Data\\10\\Sarb_Bird.ani", BuildAniFile("Sarb_Bird.ani", kBirdSlots, BirdAnimations()));
}

SampleStep step("projectile bird", 45, &WriteProjectileBird);
}  // namespace
