// The pictures and motions of the sample's missiles beyond the spear and the
// spit: the golem's boulder, the shaman's curse flask, the giant's rock, the
// witch's wisp and her sheet of rain, ice, frost, orbs and storm. Each motion
// is long enough for what its kind's rules do on its frames.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "BossMissiles.h"
#include "BossPlan.h"
#include "writers/Painter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

// Where a slot puts its frame: centred on the missile's point, or standing on it.
enum class Anchor { kCentre, kFeet };

AniSlot Slot(const std::vector<SpriteImage>& sheet, int frame, int delay, Anchor anchor = Anchor::kCentre) {
    const SpriteImage& f = sheet[size_t(frame)];
    return AniSlot{frame, f.width / 2, f.width - f.width / 2, anchor == Anchor::kFeet ? f.height : f.height / 2, delay};
}

AniRecord Motion(std::vector<AniSlot> slots) {
    AniRecord a;
    a.lastFrame = static_cast<int32_t>(slots.size()) - 1;
    a.slots = std::move(slots);
    return a;
}

// ---- the sheets of the ordinary enemies and the giant

void Wisp(Canvas& c, int f, int fade) {
    const uint16_t colour = paint::Shade(Rgb(190, 120, 250), 100 - fade * 25);
    for (int k = 0; k < 4; ++k)
        c.FillEllipse(4 + k * 3, 10 + ((k + f) % 2), 1 + k / 2, 1 + k / 2, paint::Shade(colour, 60 + 15 * k));
    c.FillEllipse(15, 10, 4 - fade, 4 - fade, colour);
    if (fade < 3) c.FillEllipse(16, 9, 2, 2, paint::Shade(Rgb(255, 255, 240), 100 - fade * 20));
}

// A flask of green brew, corked, and the splash of its curse: a cloud of
// green and purple with a skull in it.
void Flask(Canvas& c, int tilt) {
    const int cx = 12, cy = 14;
    c.FillEllipse(cx, cy, 7, 7, Rgb(120, 220, 90));
    c.FillEllipse(cx - 2, cy - 2, 2, 2, Rgb(210, 255, 200));
    c.Line(cx, cy - 6, cx + tilt, cy - 12, Rgb(200, 220, 230), 4);
    c.FillRect(cx + tilt - 2, cy - 15, 5, 3, Rgb(120, 80, 40));
}

void CurseCloud(Canvas& c, int f) {
    const int w = c.Width(), h = c.Height(), r = 8 + f * 5;
    for (int k = 0; k < 5; ++k) {
        const int x = w / 2 + (k - 2) * (r / 2), y = h - r / 2 - (k % 2) * r / 3;
        c.FillEllipse(x, y, r / 2 + 2, r / 2, k % 2 ? Rgb(140, 90, 200) : Rgb(110, 200, 80));
    }
    if (f >= 1 && f <= 2) {  // the skull of the curse
        c.FillEllipse(w / 2, h - r, 6, 6, Rgb(240, 240, 230));
        c.FillRect(w / 2 - 3, h - r - 1, 2, 2, Rgb(40, 20, 60));
        c.FillRect(w / 2 + 1, h - r - 1, 2, 2, Rgb(40, 20, 60));
    }
}

void Stone(Canvas& c, int cx, int cy, int r, int turn) {
    const uint16_t stone = Rgb(130, 120, 110), dark = paint::Shade(stone, 60), light = paint::Shade(stone, 130);
    c.FillEllipse(cx, cy, r, r - 1, stone);
    const double a = turn * M_PI / 4;
    c.FillEllipse(cx + static_cast<int>(r * 0.4 * std::cos(a)), cy + static_cast<int>(r * 0.4 * std::sin(a)), r / 3,
                  r / 4, light);
    c.Line(cx - static_cast<int>(r * 0.6 * std::cos(a + 1)), cy - static_cast<int>(r * 0.6 * std::sin(a + 1)),
           cx + static_cast<int>(r * 0.5 * std::cos(a + 1)), cy + static_cast<int>(r * 0.5 * std::sin(a + 1)), dark, 2);
}

// A stone turning in the air or rolling: `turns` frames of side `size`.
std::vector<SpriteImage> StoneTurns(int turns, int size) {
    std::vector<SpriteImage> frames;
    for (int turn = 0; turn < turns; ++turn) {
        Canvas c(size, size);
        Stone(c, size / 2, size / 2, size / 2 - 1, turn * 2);
        frames.push_back(c.Image());
    }
    return frames;
}

// ---- the storm witch's sheet

enum WitchFrame {
    kDrop = 0, kSplash = 1, kShard = 4, kFrostSpread = 6, kFrostShimmer = 9, kFrostMelt = 11, kOrbRise = 13,
    kOrbStand = 17, kOrbCrumble = 19, kOrbShards = 22, kCloud = 25, kStrike = 29, kBurst = 32, kWitchFrames = 34
};

const uint16_t kIce = Rgb(170, 225, 255), kIceLight = Rgb(235, 250, 255), kIceDeep = Rgb(90, 160, 230);

SpriteImage Drop() {
    Canvas c(8, 32);
    for (int y = 0; y < 32; ++y) c.FillRect(4 - y / 12, y, 1 + y / 8, 1, paint::Shade(kIce, 60 + y * 2));
    c.FillEllipse(4, 27, 3, 4, kIce);
    c.FillEllipse(3, 26, 1, 2, kIceLight);
    return c.Image();
}

SpriteImage Splash(int f) {
    Canvas c(28, 12);
    const int r = 4 + f * 4;
    for (int k = -1; k <= 1; k += 2) {
        c.Line(14, 11, 14 + k * r, 11 - r / 2 - 2, kIce, 2);
        c.FillEllipse(14 + k * (r + 1), 10 - r / 2, 1, 1, kIceLight);
    }
    c.FillEllipse(14, 11, r, 1, kIceDeep);
    return c.Image();
}

SpriteImage Shard(int f) {
    Canvas c(40, 16);
    for (int x = 0; x < 40; ++x) {
        const int half = x < 30 ? 2 + x / 6 : (39 - x) * 7 / 9;
        c.FillRect(x, 8 - half, 1, 2 * half + 1, x % 7 == f * 3 ? kIceLight : kIce);
    }
    c.Line(2, 8, 36, 8, kIceLight);
    for (int k = 0; k < 3; ++k) c.Put(4 + k * 5 + f * 2, 3 + (k % 2) * 9, kIceLight);  // frost trailing
    return c.Image();
}

SpriteImage Frost(int width, int shimmer, bool melting) {
    Canvas c(width, 22);
    for (int x = 0; x < width; ++x) {
        if (melting && (x / 23 + shimmer) % 3 == 0) continue;  // it breaks up as it melts
        const int top = 12 + static_cast<int>(3 * std::sin(x * 0.11 + shimmer));
        c.FillRect(x, top, 1, 22 - top, (x + shimmer * 7) % 41 < 3 ? kIceLight : kIce);
    }
    for (int x = 8 + shimmer * 5; x < width - 8; x += 37) {  // crystals standing on it
        const int h = 6 + (x * 7) % 7;
        c.Line(x, 13, x - 2, 13 - h, kIceDeep, 2);
        c.Line(x + 4, 13, x + 6, 12 - h, kIceLight, 2);
    }
    return c.Image();
}

// A crystal pillar grown to `height` px with the orb of light on its top.
SpriteImage Orb(int height, int glow, int broken) {
    Canvas c(64, 220);
    const int base = 219, top = base - height;
    if (broken == 0) {
        for (int y = top + 20; y <= base; ++y) {
            const int half = 10 + (base - y) / 12;
            c.FillRect(32 - half, y, 2 * half, 1, (y / 9) % 2 ? kIceDeep : paint::Shade(kIceDeep, 120));
        }
        c.Line(26, base, 30, top + 24, kIceLight, 2);
        if (height > 40) {
            if (glow) c.FillEllipse(32, top + 16, 22, 22, paint::Shade(kIce, 70 + glow * 10));
            c.FillEllipse(32, top + 16, 15, 15, kIce);
            c.FillEllipse(27, top + 10, 5, 5, kIceLight);
        }
        return c.Image();
    }
    // crumbling (1..3): the pillar sinks and cracks; shards (4..6): pieces on the floor
    if (broken <= 3) {
        const int left = 210 - broken * 40;
        for (int y = base - left; y <= base; ++y) {
            const int half = 12 + (base - y) / 12;
            if ((y / 13 + broken) % 4 == 0) continue;
            c.FillRect(32 - half, y, 2 * half, 1, kIceDeep);
        }
        c.FillEllipse(32, base - left - 12, 14 - broken * 3, 14 - broken * 3, kIce);
        return c.Image();
    }
    const int spread = (broken - 3) * 8;
    for (int k = 0; k < 7; ++k) {
        const int x = 32 + (k - 3) * spread / 2, y = base - 4 - (k % 3) * (8 - spread / 4);
        c.Line(x - 3, y + 3, x + 3, y - 4, k % 2 ? kIceLight : kIce, 3);
    }
    return c.Image();
}

// The storm: a dark cloud gathering over the hall's middle, lightning down to
// the floor, and the flash of its blow. It stands 195 px over the floor: its
// cloud's top 244 px above that, its lightning down to the floor.
constexpr int kStormTop = 244, kStormHeight = kStormTop + 195 + 1;
void Cloud(Canvas& c, int size) {
    const int w = c.Width();
    for (int k = 0; k < 9; ++k) {
        const int x = w / 2 + static_cast<int>((k - 4) * (w / 10) * size / 4), r = (18 + (k * 7) % 15) * (1 + size) / 3;
        c.FillEllipse(x, 40 + (k % 3) * 12, r + 10, r, paint::Shade(Rgb(70, 60, 100), 80 + (k % 3) * 15));
    }
    c.FillEllipse(w / 2, 50, 30 + size * 12, 10 + size * 4, Rgb(40, 30, 70));
}

SpriteImage CloudFrame(int size) {
    Canvas c(420, 150);
    Cloud(c, size);
    return c.Image();
}

void Bolt(Canvas& c, int x, int seed, int bottom) {
    int y = 60, px = x;
    while (y < bottom) {
        const int nx = x + static_cast<int>(((seed * 37 + y * 13) % 41) - 20), ny = std::min(bottom, y + 40);
        c.Line(px, y, nx, ny, Rgb(255, 255, 200), 4);
        c.Line(px, y, nx, ny, Rgb(255, 255, 255), 2);
        px = nx, y = ny;
    }
}

SpriteImage StrikeFrame(int f) {
    Canvas c(420, kStormHeight);
    Cloud(c, 4);
    Bolt(c, 210 + (f - 1) * 60, f + 3, kStormHeight - 1);
    Bolt(c, 120 + f * 30, f + 7, kStormHeight - 1);
    Bolt(c, 300 - f * 25, f + 11, kStormHeight - 1);
    return c.Image();
}

SpriteImage BurstFrame(int f) {
    Canvas c(420, kStormHeight);
    Cloud(c, 4 - f);
    const int r = 90 + f * 60, floor = kStormHeight - 60;
    c.FillEllipse(210, floor, r + 40, r / 2 + 20, paint::Shade(Rgb(200, 230, 255), 90 - f * 20));
    c.FillEllipse(210, floor, r, r / 2, Rgb(255, 255, 230));
    Bolt(c, 210, 5 + f, kStormHeight - 1);
    return c.Image();
}

}  // namespace

std::vector<SpriteImage> WispSheet() {
    std::vector<SpriteImage> frames;
    for (int f = 0; f < 6; ++f) {
        Canvas c(20, 20);
        Wisp(c, f % 3, f < 3 ? 0 : f - 2);
        frames.push_back(c.Image());
    }
    return frames;
}

std::vector<SpriteImage> GoblinSheet() {
    std::vector<SpriteImage> frames;
    for (int f = 0; f < 3; ++f) {  // the knife
        Canvas c(20, 20);
        c.Line(2, 10, 7, 10, Rgb(90, 60, 30), 3);
        c.FillRect(7, 7 + f % 2, 2, 6, Rgb(60, 60, 60));
        c.Line(9, 10, 18, 10 - f % 2, Rgb(215, 215, 225), 3);
        frames.push_back(c.Image());
    }
    for (int tilt : {0, 5}) {  // the flask
        Canvas c(24, 24);
        Flask(c, tilt);
        frames.push_back(c.Image());
    }
    for (int f = 0; f < 4; ++f) {  // its splash
        Canvas c(48, 40);
        CurseCloud(c, f);
        frames.push_back(c.Image());
    }
    return frames;
}

std::vector<SpriteImage> RockSheet() {
    std::vector<SpriteImage> frames = StoneTurns(3, 28);
    Canvas lying(32, 24);  // lying where it fell, a little sunk
    Stone(lying, 16, 14, 13, 1);
    lying.FillRect(2, 21, 28, 3, Rgb(90, 80, 70));
    frames.push_back(lying.Image());
    return frames;
}

std::vector<SpriteImage> BoulderSheet() { return StoneTurns(4, 40); }

std::vector<SpriteImage> WitchSheet() {
    std::vector<SpriteImage> frames(kWitchFrames);
    frames[kDrop] = Drop();
    for (int f = 0; f < 3; ++f) frames[size_t(kSplash + f)] = Splash(f);
    for (int f = 0; f < 2; ++f) frames[size_t(kShard + f)] = Shard(f);
    const int widths[3] = {200, 460, 760};
    for (int f = 0; f < 3; ++f) frames[size_t(kFrostSpread + f)] = Frost(widths[f], f, false);
    for (int f = 0; f < 2; ++f) frames[size_t(kFrostShimmer + f)] = Frost(760, f * 2 + 1, false);
    for (int f = 0; f < 2; ++f) frames[size_t(kFrostMelt + f)] = Frost(760, f + 1, true);
    for (int f = 0; f < 4; ++f) frames[size_t(kOrbRise + f)] = Orb(40 + f * 55, 0, 0);
    for (int f = 0; f < 2; ++f) frames[size_t(kOrbStand + f)] = Orb(205, 1 + f, 0);
    for (int f = 0; f < 3; ++f) frames[size_t(kOrbCrumble + f)] = Orb(205, 0, 1 + f);
    for (int f = 0; f < 3; ++f) frames[size_t(kOrbShards + f)] = Orb(205, 0, 4 + f);
    for (int f = 0; f < 4; ++f) frames[size_t(kCloud + f)] = CloudFrame(f + 1);
    for (int f = 0; f < 3; ++f) frames[size_t(kStrike + f)] = StrikeFrame(f);
    for (int f = 0; f < 2; ++f) frames[size_t(kBurst + f)] = BurstFrame(f);
    return frames;
}

std::vector<AniRecord> Template00Motions() {
    std::vector<AniRecord> out(3);
    // the spear (sheet 1: two 40 x 10 frames)
    out[0].lastFrame = 1;
    for (int f = 0; f < 2; ++f) out[0].slots.push_back(AniSlot{f, 20, 20, 5, 2});
    // the boulder rolls on the floor, turning
    const std::vector<SpriteImage> boulder = BoulderSheet();
    std::vector<AniSlot> rolling;
    for (int f = 0; f < 4; ++f) rolling.push_back(Slot(boulder, f, 1, Anchor::kFeet));
    out[1] = Motion(rolling);
    // the rock turns through the air and, the animation over, lies still
    const std::vector<SpriteImage> rock = RockSheet();
    std::vector<AniSlot> flying;
    for (int f = 0; f < 8; ++f) flying.push_back(Slot(rock, f % 3, 4, Anchor::kFeet));
    flying.push_back(Slot(rock, 3, 4, Anchor::kFeet));
    out[2] = Motion(flying);
    return out;
}

std::vector<AniRecord> Template01Motions() {
    std::vector<AniRecord> out(3);
    // the spit (sheet 2: three 20 x 20 frames)
    out[0].lastFrame = 2;
    for (int f = 0; f < 3; ++f) out[0].slots.push_back(AniSlot{f, 10, 10, 10, 2});
    // the flask flies through its frame 1 and, landed, splashes from frame 2
    const std::vector<SpriteImage> goblin = GoblinSheet();
    std::vector<AniSlot> flask = {Slot(goblin, 3, 1), Slot(goblin, 4, 60)};
    for (int f = 5; f <= 8; ++f) flask.push_back(Slot(goblin, f, 3, Anchor::kFeet));
    out[1] = Motion(flask);
    // the wisp bounces over frames 0..2 (a pass ends at frame 2, tick 3), then fades
    const std::vector<SpriteImage> wisp = WispSheet();
    out[2] = Motion({Slot(wisp, 0, 2), Slot(wisp, 1, 2), Slot(wisp, 2, 3), Slot(wisp, 3, 3), Slot(wisp, 4, 3),
                     Slot(wisp, 5, 3)});
    return out;
}

std::vector<AniRecord> WitchTemplateMotions() {
    const std::vector<SpriteImage> s = WitchSheet();
    const Anchor feet = Anchor::kFeet;
    std::vector<AniRecord> out(6);
    // the rain: a drop falling through frame 0 (long enough to fall 900 px), a splash
    std::vector<AniSlot> rain = {Slot(s, kDrop, 90, feet)};
    for (int f = 0; f < 3; ++f) rain.push_back(Slot(s, kSplash + f, 3, feet));
    out[0] = Motion(rain);
    out[5] = out[0];  // the sweeping rain
    // the ice shard skims the floor
    std::vector<AniSlot> shard;
    for (int f = 0; f < 10; ++f) shard.push_back(Slot(s, kShard + f % 2, 6, feet));
    out[1] = Motion(shard);
    // the frost floor spreads from the middle, glitters and melts; it lies 14
    // px below its point on the floor
    std::vector<AniSlot> frost;
    for (int f = 0; f < 3; ++f) frost.push_back(Slot(s, kFrostSpread + f, 3));
    for (int f = 0; f < 10; ++f) frost.push_back(Slot(s, kFrostShimmer + f % 2, 40));
    for (int f = 0; f < 2; ++f) frost.push_back(Slot(s, kFrostMelt + f, 4));
    for (AniSlot& slot : frost) slot.yOffset = s[size_t(slot.spriteFrame)].height - 14;
    out[2] = Motion(frost);
    // the orb rises over frames 0..6, stands in frame 7 (until its count ends
    // it), crumbles over 8..13 and ends at 14; broken, it shatters from 15
    std::vector<AniSlot> orb;
    for (int f = 0; f < 7; ++f) orb.push_back(Slot(s, kOrbRise + std::min(f, 3), 3, feet));
    orb.push_back(Slot(s, kOrbStand, 800, feet));
    for (int f = 0; f < 6; ++f) orb.push_back(Slot(s, kOrbCrumble + std::min(f / 2, 2), 4, feet));
    orb.push_back(Slot(s, kOrbShards + 2, 2, feet));
    for (int f = 0; f < 4; ++f) orb.push_back(Slot(s, kOrbShards + std::min(f, 2), 5, feet));
    out[3] = Motion(orb);
    // the storm gathers over frames 0..59, strikes over 60..74, and its blow
    // falls on frame 75
    std::vector<AniSlot> storm;
    for (int f = 0; f < 60; ++f) storm.push_back(Slot(s, kCloud + f / 15, 0));
    for (int f = 60; f < 75; ++f) storm.push_back(Slot(s, kStrike + f % 3, 0));
    for (int f = 75; f < 80; ++f) storm.push_back(Slot(s, kBurst + (f > 76), 1));
    for (AniSlot& slot : storm) slot.yOffset = kStormTop;
    out[4] = Motion(storm);
    return out;
}

// ---- the trap giants' sheet: dizzy stars, a blow mark and a walking bomb

namespace {

enum TrapFrame { kStarsForm = 0, kStarsRoll = 4, kMark = 6, kBombRise = 10, kBombFuse = 13, kBombWalk = 15,
                 kBombBurst = 17, kLooks = 20, kTrapFrames = kLooks + 5 * 4 };

void Star(Canvas& c, int cx, int cy, int r, uint16_t colour) {
    for (int k = 0; k < 5; ++k) {
        const double a = -M_PI / 2 + k * 2 * M_PI / 5;
        c.Line(cx, cy, cx + static_cast<int>(r * std::cos(a)), cy + static_cast<int>(r * std::sin(a)), colour, 2);
    }
    c.FillEllipse(cx, cy, r / 3 + 1, r / 3 + 1, colour);
}

// A ring of yellow stars over the floor, `size` 1..4 as it forms, `turn`
// while it rolls.
SpriteImage Stars(int size, int turn) {
    Canvas c(48, 48);
    for (int k = 0; k < 5; ++k) {
        const double a = turn * 0.6 + k * 2 * M_PI / 5;
        const int x = 24 + static_cast<int>(16 * std::cos(a) * size / 4);
        const int y = 28 + static_cast<int>(9 * std::sin(a) * size / 4);
        Star(c, x, y, 3 + size, k % 2 ? Rgb(255, 230, 60) : Rgb(255, 250, 180));
    }
    return c.Image();
}

// A red cross where a blow fell, growing and then fading.
SpriteImage Mark(int f) {
    Canvas c(64, 96);
    const int r = 10 + f * 6;
    const uint16_t red = paint::Shade(Rgb(240, 40, 40), 100 - (f == 3) * 40);
    c.Line(32 - r, 48 - r, 32 + r, 48 + r, red, 5);
    c.Line(32 - r, 48 + r, 32 + r, 48 - r, red, 5);
    c.Line(32 - r, 48 - r, 32 + r, 48 + r, Rgb(255, 220, 200), 1);
    return c.Image();
}

// A black bomb with a burning fuse, on two small feet: `rise` 1..3 as it
// comes up out of the floor, then standing (`step` 0 or 1 while it walks).
SpriteImage Bomb(int rise, int spark, int step) {
    Canvas c(40, 48);
    const int cy = 47 - 5 - 14 * rise / 3;
    c.FillEllipse(14 + step * 4, 45, 4, 2, Rgb(90, 60, 30));
    c.FillEllipse(26 - step * 4, 45, 4, 2, Rgb(90, 60, 30));
    c.FillEllipse(20, cy - 2, 14, 14, Rgb(40, 40, 50));
    c.FillEllipse(15, cy - 8, 4, 3, Rgb(120, 120, 140));
    c.Line(26, cy - 14, 31, cy - 21, Rgb(200, 180, 120), 2);
    c.FillEllipse(32, cy - 22, 2 + spark, 2 + spark, spark ? Rgb(255, 240, 80) : Rgb(255, 120, 30));
    return c.Image();
}

SpriteImage BombBurst(int f) {
    Canvas c(96, 96);
    const int r = 18 + f * 14;
    c.FillEllipse(48, 96 - r, r, r, paint::Shade(Rgb(255, 140, 30), 100 - f * 20));
    c.FillEllipse(48, 96 - r, r * 2 / 3, r * 2 / 3, Rgb(255, 230, 120));
    return c.Image();
}

// The hall bosses' missiles: four frames of each look, in the giants' rust
// and gold: a ring on the floor, a falling column, a spike, a ball, a burst.
SpriteImage Look(boss_plan::MissileLook look, int f) {
    const uint16_t hot = Rgb(250, 150 - 20 * f, 40), pale = Rgb(255, 235, 150), rust = Rgb(170, 80, 40);
    switch (look) {
    case boss_plan::MissileLook::kRing: {
        Canvas c(128, 40);
        c.FillEllipse(64, 28, 30 + 8 * f, 6 + f, rust);
        c.FillEllipse(64, 28, 24 + 8 * f, 4 + f, hot);
        c.FillEllipse(64, 28, 16 + 6 * f, 2 + f / 2, pale);
        return c.Image();
    }
    case boss_plan::MissileLook::kColumn: {
        Canvas c(36, 128);
        c.FillRect(6, 0, 24, 128, rust);
        c.FillRect(10, 0, 16, 128, hot);
        c.FillRect(14, 4 * f, 6, 128 - 8 * f, pale);
        return c.Image();
    }
    case boss_plan::MissileLook::kSpike: {
        Canvas c(48, 104);
        for (int y = 0; y < 104; ++y) {
            const int half = 2 + y * 20 / 104;
            c.FillRect(24 - half, y, 2 * half, 1, y % 9 == f ? pale : paint::Shade(rust, 80 + y / 3));
        }
        return c.Image();
    }
    case boss_plan::MissileLook::kBall: {
        Canvas c(32, 32);
        c.FillEllipse(16, 16, 12 + f % 2, 12 + (f + 1) % 2, rust);
        c.FillEllipse(15, 15, 8, 8, hot);
        c.FillEllipse(13, 12, 3, 3, pale);
        return c.Image();
    }
    default: {
        Canvas c(96, 96);
        const int r = 16 + 8 * f;
        c.FillEllipse(48, 48, r, r, paint::Shade(hot, 100 - 15 * f));
        c.FillEllipse(48, 48, r * 2 / 3, r * 2 / 3, pale);
        return c.Image();
    }
    }
}

}  // namespace

std::vector<SpriteImage> TrapGiantSheet() {
    std::vector<SpriteImage> s(kTrapFrames);
    for (int f = 0; f < 4; ++f) s[size_t(kStarsForm + f)] = Stars(f + 1, 0);
    for (int f = 0; f < 2; ++f) s[size_t(kStarsRoll + f)] = Stars(4, f + 1);
    for (int f = 0; f < 4; ++f) s[size_t(kMark + f)] = Mark(f);
    for (int f = 0; f < 3; ++f) s[size_t(kBombRise + f)] = Bomb(f + 1, 0, 0);
    for (int f = 0; f < 2; ++f) s[size_t(kBombFuse + f)] = Bomb(3, f, 0);
    for (int f = 0; f < 2; ++f) s[size_t(kBombWalk + f)] = Bomb(3, f, f);
    for (int f = 0; f < 3; ++f) s[size_t(kBombBurst + f)] = BombBurst(f);
    for (int look = 0; look < 5; ++look)
        for (int f = 0; f < 4; ++f) s[size_t(kLooks + look * 4 + f)] = Look(boss_plan::MissileLook(look), f);
    return s;
}

std::vector<AniRecord> TrapGiantTemplateMotions() {
    const std::vector<SpriteImage> s = TrapGiantSheet();
    const Anchor feet = Anchor::kFeet;
    std::vector<AniRecord> out(3);
    // the stars form over frames 0..5 and roll, striking, over 6..9
    std::vector<AniSlot> stars;
    for (int f = 0; f < 6; ++f) stars.push_back(Slot(s, kStarsForm + std::min(f / 2 + f % 2, 3), 1, feet));
    for (int f = 6; f < 10; ++f) stars.push_back(Slot(s, kStarsRoll + f % 2, 8, feet));
    out[0] = Motion(stars);
    // the mark over the struck player's middle
    std::vector<AniSlot> mark;
    for (int f = 0; f < 4; ++f) mark.push_back(Slot(s, kMark + f, 3, feet));
    out[1] = Motion(mark);
    // the bomb comes up (frames 0..5), its fuse burns (6..18), it walks
    // (19..26, each pass ending on frame 26 at tick 4) and bursts (27..29)
    std::vector<AniSlot> bomb;
    for (int f = 0; f < 6; ++f) bomb.push_back(Slot(s, kBombRise + f / 2, 2, feet));
    for (int f = 6; f < 19; ++f) bomb.push_back(Slot(s, kBombFuse + f % 2, f == 18 ? 6 : 2, feet));
    for (int f = 19; f < 27; ++f) bomb.push_back(Slot(s, kBombWalk + (f / 2) % 2, f == 26 ? 6 : 3, feet));
    for (int f = 27; f < 30; ++f) bomb.push_back(Slot(s, kBombBurst + f - 27, 3, feet));
    out[2] = Motion(bomb);
    return out;
}

std::vector<AniRecord> HallMissileMotions() {
    const std::vector<SpriteImage> s = TrapGiantSheet();
    std::vector<AniRecord> out;
    for (const boss_plan::BossMissile& m : boss_plan::BossMissiles()) {
        const Anchor anchor = m.look == boss_plan::MissileLook::kRing || m.look == boss_plan::MissileLook::kSpike
                                  ? Anchor::kFeet
                                  : Anchor::kCentre;
        std::vector<AniSlot> slots;
        for (int f = 0; f < m.frames; ++f) {
            int delay = m.delay;
            for (const auto& [frame, d] : m.held)
                if (frame == f) delay = d;
            slots.push_back(Slot(s, kLooks + int(m.look) * 4 + f % 4, delay, anchor));
        }
        out.push_back(Motion(slots));
    }
    return out;
}
