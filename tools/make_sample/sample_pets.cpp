// Pets: one sheet per pet animation file ("Pet00.spr" .. "Pet31.spr") with
// its animations ("Pet00.Ani" ..), the grown gold tiger "Pet35.ani" over the
// tiger's sheet, and the pet information panel's art in "Interface.spr": the
// panel (51), the growth pets' pictures by grade (52..59, 113..117), the
// experience gauge (60) and the naming button (61..63).
//
// An ordinary pet stands (animation 0), follows (1) and acts (2, twelve
// frames so that every shot frame comes); the pets the sample gives wear the
// colours of their item pictures (RidePlan.h). Frames 9, 18 and 23 of an
// ordinary pet's sheet are the bolts that the shots of kinds 11, 12 and 31
// draw. A growth pet's motions draw it at
// the size of their grade: grade 1 on frames 0..3, 2 on 4..7, 3 on 8..11, 4
// on 12..15; the grown gold tiger has its own frames 16..19. The tiger's
// motions 17 to 24 are those of the tiger ridden (stand, walk, run, dash
// attack, crouch and guard, attack, jump, fall), at its grown size; the
// dragon ridden plays its grade-4 motions 7 to 10.
//
// The shots: "Pet13Missile.ani", "Pet14Missile.ani", "Pet15Missile.ani" and
// "Pet18Missile.ani" (the acting pets of kinds 13, 14, 15 and 18 or 19: a
// burst of flame, frames 24..27 of their sheets) and "Pet16Missile.ani" (the dragon's
// fireball, frames 20..23 of its sheet; motion 0 falls and bursts, motion 2
// flies ahead of the dragon ridden).
#include <cstdio>
#include <string>
#include <vector>

#include "RidePlan.h"
#include "SampleMaker.h"
#include "platform/Files.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

constexpr int kPlainSlots = 21, kGrowthSlots = 30;
constexpr int kDragon = 16, kTiger = 17;

struct Size {
    int w, h;
};
constexpr Size kGradeSizes[4] = {{40, 36}, {60, 60}, {90, 100}, {130, 150}};

// A round creature with ears (tigers get stripes, dragons wings); phase moves it.
SpriteImage Creature(int w, int h, uint16_t body, int phase, bool stripes, bool wings) {
    Canvas c(w, h);
    const int bob = phase % 2 * (h / 16);
    c.FillEllipse(w / 2, h * 5 / 8 - bob, w * 2 / 5, h * 3 / 8 - 1, body);
    c.FillEllipse(w * 3 / 4, h / 3 - bob, w / 5, h / 5, paint::Shade(body, 120));
    c.FillEllipse(w * 3 / 4 + w / 12, h / 3 - bob - h / 30, std::max(1, w / 30), std::max(1, h / 30), Rgb(20, 20, 20));
    if (stripes)
        for (int k = 1; k < 4; ++k) c.Line(w / 4 + k * w / 8, h / 2 - bob, w / 4 + k * w / 8, h * 3 / 4 - bob, Rgb(40, 30, 20), 2);
    if (wings) c.FillEllipse(w / 2 - w / 10, h / 3 - bob - (phase % 2) * 3, w / 4, h / 8, paint::Shade(body, 70));
    // the legs move
    c.Line(w / 3, h * 7 / 8 - bob, w / 3 - (phase % 2 ? 3 : -3), h - 1, paint::Shade(body, 60), 3);
    c.Line(w * 2 / 3, h * 7 / 8 - bob, w * 2 / 3 + (phase % 2 ? 3 : -3), h - 1, paint::Shade(body, 60), 3);
    return c.Image();
}

AniRecord Run(const std::vector<int>& frames, const std::vector<Size>& sizes, int delay) {
    AniRecord r;
    r.lastFrame = static_cast<int>(frames.size()) - 1;
    for (size_t i = 0; i < frames.size(); ++i) {
        AniSlot s;
        s.spriteFrame = frames[i];
        s.xOffsetRight = sizes[i].w / 2;
        s.xOffsetLeft = sizes[i].w - sizes[i].w / 2;
        s.yOffset = sizes[i].h;
        s.delay = delay;
        r.slots.push_back(s);
    }
    return r;
}

std::vector<int> Cycle(int first, int count, int length) {
    std::vector<int> f;
    for (int i = 0; i < length; ++i) f.push_back(first + i % count);
    return f;
}

bool Write(const std::string& name, const std::vector<uint8_t>& bytes) { return WriteGameFile("Data/" + name, bytes); }

// A ball of fire, its glow growing with phase.
SpriteImage Fire(int size, int phase) {
    Canvas c(size, size);
    const int r = size / 2 - 1 - (3 - phase % 4);
    c.FillEllipse(size / 2, size / 2, r, r, Rgb(250, 110, 30));
    c.FillEllipse(size / 2, size / 2, r * 2 / 3, r * 2 / 3, Rgb(255, 200, 60));
    c.FillEllipse(size / 2, size / 2, r / 3, r / 3, Rgb(255, 250, 210));
    return c.Image();
}

// A pet's own shot: a ball in the pet's colour, white at its heart, so that
// the ice fairy throws ice and the flame fairies fire.
SpriteImage PetShot(int size, int phase, int r, int g, int b) {
    Canvas c(size, size);
    const int rr = size / 2 - 1 - (3 - phase % 4);
    c.FillEllipse(size / 2, size / 2, rr, rr, Rgb(r, g, b));
    c.FillEllipse(size / 2, size / 2, rr * 2 / 3, rr * 2 / 3, Rgb((r + 255) / 2, (g + 255) / 2, (b + 255) / 2));
    c.FillEllipse(size / 2, size / 2, rr / 3, rr / 3, Rgb(255, 255, 255));
    return c.Image();
}

// The shots of the pets that shoot: four frames of fire from `first` on, as
// many motions as the shot's owner plays.
constexpr int kPlainShotFrame = 24, kGrowthShotFrame = 20;
bool WriteShot(const std::string& name, int first, int size, int motions) {
    std::vector<AniRecord> anims(static_cast<size_t>(motions),
                                 Run(Cycle(first, 4, 4), std::vector<Size>(4, Size{size, size}), 4));
    // a shot stands on its point: half of it above, half below
    for (AniRecord& a : anims)
        for (AniSlot& s : a.slots) s.yOffset = size / 2;
    return Write(name, BuildAniFile(name, kPlainSlots, anims));
}

// A bolt flying right, drawn by its frame's top left.
SpriteImage Bolt(uint16_t colour) {
    Canvas c(36, 16);
    c.FillEllipse(24, 8, 10, 6, colour);
    c.FillEllipse(26, 8, 5, 3, Rgb(255, 250, 220));
    c.Line(2, 8, 16, 8, paint::Shade(colour, 70), 3);
    return c.Image();
}

bool WritePlainPet(int n) {
    char stem[16];
    std::snprintf(stem, sizeof stem, "Pet%02d", n);
    const ride_plan::PetLook* look = ride_plan::LookOf(n);
    const uint16_t colour = look ? Rgb(look->r, look->g, look->b) : paint::ColourFor(n * 3 + 1);
    const bool stripes = look ? false : n % 3 == 0, wings = look ? look->wings : n % 3 == 1;
    const Size size{40, 34};
    std::vector<SpriteImage> frames;
    for (int i = 0; i < 24; ++i)
        frames.push_back(i == 9 || i == 18 || i == 23 ? Bolt(colour) : Creature(size.w, size.h, colour, i, stripes, wings));
    for (int p = 0; p < 4; ++p)  // the acting pets' shot
        frames.push_back(look ? PetShot(40, p, look->r, look->g, look->b) : Fire(40, p));
    const std::vector<Size> sizes(12, size);
    std::vector<AniRecord> anims = {Run(Cycle(0, 2, 2), sizes, 14), Run(Cycle(2, 2, 2), sizes, 6),
                                    Run(Cycle(4, 4, 12), sizes, 4)};
    return Write(std::string(stem) + ".spr", BuildSpriteFile(std::string(stem) + ".spr", frames)) &&
           Write(std::string(stem) + ".Ani", BuildAniFile(std::string(stem) + ".Ani", kPlainSlots, anims));
}

// The grade whose size a growth pet's motion shows.
int GradeOfMotion(bool tiger, int m) {
    if (tiger) return m <= 2 ? 0 : m <= 5 ? 1 : m <= 9 ? 2 : 3;
    return m <= 1 ? 0 : m <= 3 ? 1 : m <= 6 ? 2 : 3;
}

bool WriteGrowthPet(int n) {
    const bool tiger = n == kTiger;
    char stem[16];
    std::snprintf(stem, sizeof stem, "Pet%02d", n);
    const uint16_t colour = tiger ? Rgb(240, 150, 40) : Rgb(60, 170, 120);
    std::vector<SpriteImage> frames;
    for (int g = 0; g < 4; ++g)
        for (int p = 0; p < 4; ++p)
            frames.push_back(Creature(kGradeSizes[g].w, kGradeSizes[g].h, colour, p, tiger, !tiger));
    for (int p = 0; p < 4; ++p)  // the grown gold tiger
        frames.push_back(Creature(kGradeSizes[3].w, kGradeSizes[3].h, Rgb(250, 230, 120), p, true, false));
    for (int p = 0; p < 4; ++p) frames.push_back(Fire(32, p));  // the dragon's fireball
    std::vector<AniRecord> anims;
    for (int m = 0; m <= 16; ++m) {
        const int g = GradeOfMotion(tiger, m);
        const int length = 8;  // long enough for the grade-3 dragon's shot at frame 4
        anims.push_back(Run(Cycle(4 * g, 4, length), std::vector<Size>(length, kGradeSizes[g]), 5));
    }
    // the tiger ridden: its grown frames, quicker while it runs and attacks
    if (tiger)
        for (int m = 17; m <= 24; ++m)
            anims.push_back(Run(Cycle(12, 4, 8), std::vector<Size>(8, kGradeSizes[3]), m == 19 || m == 20 ? 2 : 4));
    std::vector<AniRecord> grown;
    for (int m = 0; m <= 6; ++m) grown.push_back(Run(Cycle(16, 4, 8), std::vector<Size>(8, kGradeSizes[3]), 5));
    bool ok = Write(std::string(stem) + ".spr", BuildSpriteFile(std::string(stem) + ".spr", frames)) &&
              Write(std::string(stem) + ".Ani", BuildAniFile(std::string(stem) + ".Ani", kGrowthSlots, anims));
    if (ok && tiger) ok = Write("Pet35.ani", BuildAniFile("pet35.ani", kGrowthSlots, grown));
    if (ok && !tiger) ok = WriteShot("Pet16Missile.ani", kGrowthShotFrame, 32, 3);
    return ok;
}

SpriteImage Picture(bool tiger, int grade, bool grown) {
    const uint16_t colour = grown ? Rgb(250, 230, 120) : tiger ? Rgb(240, 150, 40) : Rgb(60, 170, 120);
    // 100 wide: it ends left of the panel's NAME, LEVEL and EXP labels
    Canvas c(100, 100, Rgb(30, 36, 60));
    c.Outline(0, 0, 100, 100, Rgb(230, 190, 70));
    const Size s{40 + 15 * grade, 36 + 16 * grade};
    const SpriteImage pet = Creature(s.w, s.h, colour, 0, tiger, !tiger);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) c.Put(50 - s.w / 2 + x, 94 - s.h + y, pet.pixels[size_t(y) * s.w + x]);
    // the panel writes no grade: the picture says it
    const std::string label = "GRADE " + std::to_string(grade + 1);
    c.OutlinedText(50 - Canvas::TextWidth(label) / 2, 5, label, Rgb(250, 240, 200));
    return c.Image();
}

bool WritePetInfoArt() {
    std::vector<ArkMember> members;
    if (!ReadArchiveMembers("Data/Sprite0005.ark", members)) return false;
    for (ArkMember& m : members) {
        if (m.name != "Interface.spr") continue;
        std::vector<SpriteImage> f = FramesOf(m.name, m.data);
        if (f.empty()) return false;
        Canvas panel(311, 379, Rgb(30, 38, 64));
        panel.Outline(0, 0, 311, 379, Rgb(230, 190, 70), 3);
        panel.OutlinedText(110, 12, "MY PET", Rgb(250, 240, 200), 2);
        panel.OutlinedText(130, 63, "NAME", Rgb(200, 200, 220));
        panel.OutlinedText(130, 87, "LEVEL", Rgb(200, 200, 220));
        panel.OutlinedText(130, 113, "EXP", Rgb(200, 200, 220));
        panel.Outline(164, 111, 127, 12, Rgb(120, 120, 160));
        const char* left[] = {"PUNCH", "KICK", "DEFENCE", "HP", "MP"};
        // the pet's options 0 to 3 and 16 raise the skills 1 to 5
        const char* right[] = {"SKILL 1", "SKILL 2", "SKILL 3", "SKILL 4", "SKILL 5"};
        for (int i = 0; i < 5; ++i) {
            panel.OutlinedText(20, 162 + 19 * i, left[i], Rgb(200, 200, 220));
            panel.OutlinedText(180, 162 + 19 * i, right[i], Rgb(200, 200, 220));
        }
        PlaceFrame(f, 51, panel.Image());
        for (int g = 1; g <= 4; ++g) {
            PlaceFrame(f, 51 + g, Picture(false, g - 1, false));
            PlaceFrame(f, 55 + g, Picture(true, g - 1, false));
            PlaceFrame(f, 113 + g, Picture(false, g - 1, false));
        }
        PlaceFrame(f, 113, Picture(true, 3, true));
        PlaceFrame(f, 60, Canvas(125, 10, Rgb(90, 200, 250)).Image());
        PlaceFrame(f, 61, paint::LabelledBox(51, 26, Rgb(60, 80, 130), "NAME"));
        PlaceFrame(f, 62, paint::LabelledBox(51, 26, Rgb(90, 120, 190), "NAME"));
        PlaceFrame(f, 63, paint::LabelledBox(51, 26, Rgb(30, 40, 70), "NAME"));
        return MergeIntoArchive("Data/Sprite0005.ark", {{m.name, BuildSpriteFile(m.name, f)}});
    }
    return false;
}

bool WritePets(const SampleContext&) {
    for (int n = 0; n <= 31; ++n) {
        if (n >= 21 && n <= 23) continue;  // those indexes share "Pet09.Ani"
        const bool ok = n == kDragon || n == kTiger ? WriteGrowthPet(n) : WritePlainPet(n);
        if (!ok) return false;
    }
    for (const char* shot : {"Pet13Missile.ani", "Pet14Missile.ani", "Pet15Missile.ani", "Pet18Missile.ani"})
        if (!WriteShot(shot, kPlainShotFrame, 40, 1)) return false;
    return WritePetInfoArt();
}

// after the interface sheets that edit "Interface.spr"
SampleStep step("pets", 66, &WritePets);

}  // namespace
