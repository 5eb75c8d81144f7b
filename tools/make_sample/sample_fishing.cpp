// Fishing: the minigame's frames "FishingGame.spr" (the float frames 28, 29,
// the leaping fish 30..33 and the bobbing markers 38, 39, the bar 40, the target zones 41..46 with
// their blink frames, the marker 47, the caught result 48..53 and the missed
// result 54..59), the bamboo and magic rods' sheets with a fisher holding the
// rod (one frame per pose), and the pose animations "Fishing.Ani",
// "Fishing_Up01.Ani", "CashFishing_01.Ani" (over the fighter's own body sheet:
// its standing frame), "BambooFishing.Ani" and "MagicFishing.Ani" (over the
// rods' sheets, pose n on frame n), and the float "FishingFloat.Ani" over the
// minigame's sheet: 0 bobbing at the line's end, 1 the catch leaping out once.
#include <string>
#include <vector>

#include "FighterPlan.h"
#include "SampleMaker.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr int kSlots = 21;
constexpr int kPoses = 48;  // t and t + 24 for every type
constexpr int kBarWidth = 64, kBarHeight = 12;

SpriteImage Float(bool low) {
    Canvas c(12, 16);
    c.FillEllipse(6, low ? 9 : 7, 5, 6, Rgb(230, 40, 40));
    c.FillRect(1, low ? 9 : 7, 11, 3, Rgb(250, 250, 250));
    return c.Image();
}

SpriteImage LeapingFish(int step) {
    Canvas c(36, 20);
    const uint16_t scales = step % 2 ? Rgb(120, 200, 255) : Rgb(90, 170, 240);
    c.FillEllipse(14, 10, 12, 7, scales);
    c.Line(25, 10, 34, 3, scales, 3);
    c.Line(25, 10, 34, 17, scales, 3);
    c.FillRect(6, 7, 3, 3, Rgb(20, 20, 40));
    return c.Image();
}

SpriteImage Marker(bool low) {
    Canvas c(20, 24);
    c.FillEllipse(10, low ? 14 : 10, 8, 8, Rgb(250, 220, 60));
    c.OutlinedText(7, low ? 10 : 6, "!", Rgb(200, 30, 30));
    return c.Image();
}

SpriteImage Target(int kind, bool lit) {
    const int w = kind == 2 ? 14 : 10;
    Canvas c(w, kBarHeight, lit ? Rgb(60, 220, 90) : Rgb(30, 120, 50));
    return c.Image();
}

SpriteImage Result(const char* text, uint16_t colour, int step) {
    Canvas c(90, 30);
    const int scale = 1 + step % 3 / 2 + 1;
    c.OutlinedText(4, 4 + step % 2, text, colour, scale);
    return c.Image();
}

std::vector<SpriteImage> GameSheet() {
    std::vector<SpriteImage> f;
    for (int i = 0; i < 60; ++i) PlaceFrame(f, i, Canvas(4, 4).Image());
    PlaceFrame(f, 28, Float(false));
    PlaceFrame(f, 29, Float(true));
    for (int i = 0; i < 4; ++i) PlaceFrame(f, 30 + i, LeapingFish(i));
    PlaceFrame(f, 38, Marker(false));
    PlaceFrame(f, 39, Marker(true));
    Canvas bar(kBarWidth, kBarHeight, Rgb(30, 40, 80));
    bar.Outline(0, 0, kBarWidth, kBarHeight, Rgb(240, 220, 120));
    PlaceFrame(f, 40, bar.Image());
    for (int k = 0; k < 3; ++k) {
        PlaceFrame(f, 41 + 2 * k, Target(k, true));
        PlaceFrame(f, 42 + 2 * k, Target(k, false));
    }
    Canvas marker(4, kBarHeight + 8, Rgb(250, 60, 60));
    PlaceFrame(f, 47, marker.Image());
    for (int i = 0; i < 6; ++i) {
        PlaceFrame(f, 48 + i, Result("CATCH!", Rgb(255, 220, 60), i));
        PlaceFrame(f, 54 + i, Result("MISS", Rgb(160, 180, 255), i));
    }
    return f;
}

// The fighter type a pose stands for: 36 and 38 are the last type's.
int PoseType(int pose) { return pose == 36 || pose == 38 ? 24 : pose % 24; }

// The fighter's frame height of a pose's type (the fighters' own rule).
int PoseHeight(int pose) { return fighter_plan::kBodyKy[PoseType(pose)] + 24; }

// A fisher as tall as the type's fighter (the frame's lowest kBodyKy rows, as
// the body sheets stand a fighter, so the name over its body height clears
// its head) holding a long rod forward, the line's top at the rod's tip near
// the frame's top right corner.
SpriteImage RodFisher(int pose, uint16_t rod) {
    const int w = 128, h = PoseHeight(pose), tall = fighter_plan::kBodyKy[PoseType(pose)];
    const SpriteImage body = paint::FigureFrame(64, tall, fighter_plan::TypeColour565(PoseType(pose)), 0);
    Canvas c(w, h);
    for (int y = 0; y < tall; ++y)
        for (int x = 0; x < 64; ++x) c.Put(x + 16, h - tall + y, body.pixels[size_t(y) * 64 + x]);
    c.Line(60, h - tall + tall * 4 / 9, w - 2, 2, rod, 3);
    return c.Image();
}

std::vector<SpriteImage> RodSheet(uint16_t rod) {
    std::vector<SpriteImage> f;
    for (int i = 0; i < kPoses; ++i) f.push_back(RodFisher(i, rod));
    return f;
}

AniRecord Pose(int frame, int w, int h) {
    AniRecord r;
    r.lastFrame = 0;
    AniSlot s;
    s.spriteFrame = frame;
    s.xOffsetRight = w / 2;
    s.xOffsetLeft = w - w / 2;
    s.yOffset = h;
    s.delay = 10;
    r.slots.push_back(s);
    return r;
}

// Pose a of a body animation stands on the standing frame of type a % 24 (36
// and 38 are the last type's).
std::vector<AniRecord> BodyPoses() {
    namespace fp = fighter_plan;
    std::vector<AniRecord> anims;
    for (int a = 0; a < kPoses; ++a) {
        const int type = PoseType(a);
        // the body sheets' frame size of the type (the fighters' own rule)
        const int w = fp::kBodyKx[type] > 40 ? 128 : 96, h = fp::kBodyKy[type] + 24;
        anims.push_back(Pose(fp::BodySpriteFrame(type, 0, 0), w, h));
    }
    return anims;
}

std::vector<AniRecord> RodPoses() {
    std::vector<AniRecord> anims;
    for (int a = 0; a < kPoses; ++a) {
        AniRecord r = Pose(a, 128, PoseHeight(a));
        // the line starts at the x offset: there the rod's tip stands
        r.slots[0].xOffsetRight = 63;
        r.slots[0].xOffsetLeft = 65;
        anims.push_back(r);
    }
    return anims;
}

// The float bobs on its two frames; the catch leaps from the fisher's feet over
// its head and back, about a second.
std::vector<AniRecord> FloatAnimations() {
    AniRecord bob;
    for (int frame : {28, 29}) bob.slots.push_back(AniSlot{frame, 6, 6, 8, 12});
    bob.lastFrame = 1;
    AniRecord leap;
    constexpr int kHeights[] = {20, 60, 100, 130, 140, 130, 100, 60};
    for (int i = 0; i < 8; ++i) leap.slots.push_back(AniSlot{30 + i % 4, 18, 18, kHeights[i], 6});
    leap.lastFrame = 7;
    return {bob, leap};
}

bool WriteFishing(const SampleContext&) {
    const auto sheet = [](const char* name, const std::vector<SpriteImage>& frames) {
        return WriteGameFile(std::string("Data/") + name, BuildSpriteFile(name, frames));
    };
    const auto ani = [](const char* name, const std::vector<AniRecord>& anims) {
        return WriteGameFile(std::string("Data/") + name, BuildAniFile(name, kSlots, anims));
    };
    return sheet("FishingGame.spr", GameSheet()) && sheet("BambooFishing.spr", RodSheet(Rgb(120, 200, 80))) &&
           sheet("MagicFishing.spr", RodSheet(Rgb(200, 90, 250))) && ani("Fishing.Ani", BodyPoses()) &&
           ani("Fishing_Up01.Ani", BodyPoses()) && ani("CashFishing_01.Ani", BodyPoses()) &&
           ani("BambooFishing.Ani", RodPoses()) && ani("MagicFishing.Ani", RodPoses()) &&
           ani("FishingFloat.Ani", FloatAnimations());
}

SampleStep step("fishing", 60, &WriteFishing);

}  // namespace
