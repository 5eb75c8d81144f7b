// The effect animations and the practice screen's sheets: the particle sheet
// "Particle.spr" (in "Data/Sprite0005.ark"), the seven particle templates (in
// "Data/Ani0001.ark" and "Data/Ani0002.ark", over that sheet), the ten
// after-effect animations ("Data/AfterEffectAni.ark", over the screen sheet),
// the practice screen sheet "Practice.spr" (in "Data/Sprite0004.ark"), its
// background "FightMap.spr" (a plain file) and the key-scheme cards
// "Practice2.spr" (in "Data/BackArgSpr0002.ark"). Runs after the interface and
// fighter steps, keeping what they put in the shared archives.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "FighterPlan.h"
#include "RidePlan.h"
#include "SampleMaker.h"
#include "platform/Files.h"
#include "writers/ArkWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::LabelledBox;
using paint::Rgb;

constexpr int kTemplateSlots = 21;

// The particle sheet: the dust puffs that every hit and landing kicks up come
// first (the dust draws frames 0..7, the falling snow lightens 0..5), then the
// running dust, the cherry petals and the gust of the last template.
constexpr int kDustFirst = 0, kRunDustFirst = 8, kPetalFirst = 16, kGustFirst = 24, kParticleSheetFrames = 32;
constexpr int kDustSize = 10, kPetalSize = 9, kGustSize = 32;
constexpr int kRunDustWidth = 20, kRunDustHeight = 14;

// A soft grey puff whose lighter side turns a little with every frame.
SpriteImage DustPuff(int frame) {
    Canvas c(kDustSize, kDustSize);
    const double a = frame * M_PI / 4;
    c.FillEllipse(5, 5, 4, 4 - frame % 2, Rgb(190, 184, 172));
    c.FillEllipse(5 + static_cast<int>(std::lround(1.5 * std::cos(a))), 5 + static_cast<int>(std::lround(1.5 * std::sin(a))),
                  2, 2, Rgb(236, 232, 224));
    return c.Image();
}

// Dust thrown up behind running feet: three puffs along the ground that spread
// and pale over the frames.
SpriteImage RunDust(int step) {
    Canvas c(kRunDustWidth, kRunDustHeight);
    const uint16_t dust = paint::Shade(Rgb(150, 130, 100), 100 + step * 8);
    const int r = 2 + step / 2;
    for (int k = 0; k < 3; ++k)
        c.FillEllipse(4 + k * 6 + (k - 1) * step / 3, kRunDustHeight - 1 - r - (k == 1 ? step / 2 : 0), r, r, dust);
    return c.Image();
}

// A cherry petal turning as it drifts: a pink oval at the frame's angle.
SpriteImage Petal(int step) {
    Canvas c(kPetalSize, kPetalSize);
    const double a = step * M_PI / 8;
    const int dx = static_cast<int>(std::lround(3 * std::cos(a))), dy = static_cast<int>(std::lround(3 * std::sin(a)));
    c.Line(4 - dx, 4 - dy, 4 + dx, 4 + dy, Rgb(245, 160, 190), 3);
    c.Put(4 + dx, 4 + dy, Rgb(255, 225, 235));
    return c.Image();
}

// A ring of wind that widens and thins: the gust of Tien's command move.
SpriteImage Gust(int step) {
    Canvas c(kGustSize, kGustSize);
    const int r = 4 + step * 11 / 7;
    const uint16_t wind = paint::Shade(Rgb(170, 235, 160), 120 - step * 6);
    for (int k = 0; k < 24; ++k) {
        const double a0 = k * M_PI / 12, a1 = (k + 1) * M_PI / 12;
        if (k % 6 == 5) continue;  // gaps, so it reads as moving air
        c.Line(16 + static_cast<int>(r * std::cos(a0)), 16 + static_cast<int>(r * std::sin(a0)),
               16 + static_cast<int>(r * std::cos(a1)), 16 + static_cast<int>(r * std::sin(a1)), wind, step < 4 ? 2 : 1);
    }
    return c.Image();
}

std::vector<SpriteImage> ParticleSheet() {
    std::vector<SpriteImage> f(kParticleSheetFrames);
    for (int i = 0; i < 8; ++i) {
        f[kDustFirst + i] = DustPuff(i);
        f[kRunDustFirst + i] = RunDust(i);
        f[kPetalFirst + i] = Petal(i);
        f[kGustFirst + i] = Gust(i);
    }
    return f;
}

// count frames of the sheet from first, each shown delay + 2 steps, with the
// frame's point at (xOffset, yOffset) of it
AniRecord Run(int first, int count, int delay, int xOffset, int yOffset) {
    AniRecord r;
    r.lastFrame = count - 1;
    for (int i = 0; i < count; ++i) {
        AniSlot s;
        s.spriteFrame = first + i;
        s.xOffsetRight = s.xOffsetLeft = xOffset;
        s.yOffset = yOffset;
        s.delay = delay;
        r.slots.push_back(s);
    }
    return r;
}

std::vector<uint8_t> OneAnimation(const std::string& name, int slots, const AniRecord& a) {
    return BuildAniFile(name, slots, {a});
}

// The screen sheets differ per screen; the effects use its first frames,
// centred on their point.
AniRecord EffectRun(int index, int count, int slots) {
    AniRecord r;
    r.lastFrame = std::min(count, slots) - 1;
    for (int i = 0; i <= r.lastFrame; ++i) {
        AniSlot s;
        s.spriteFrame = (index + i) % 8;
        s.xOffsetRight = s.xOffsetLeft = -24;
        s.yOffset = -24;
        s.delay = 2;
        r.slots.push_back(s);
    }
    return r;
}

// Hikaru's petals (0..2) spin on the spot; the running dust (3..5) sits on the
// feet and spreads once; the gust (6) widens around its point.
std::vector<ArkMember> ParticleTemplates(bool panda) {
    if (panda)
        return {{"Particle_Panda0.ani", OneAnimation("Particle_Panda0.ani", kTemplateSlots,
                                                     Run(kGustFirst, 8, 2, kGustSize / 2, kGustSize / 2))}};
    std::vector<ArkMember> m;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Particle_Sakura" + std::to_string(i) + ".ani";
        m.push_back({name, OneAnimation(name, kTemplateSlots,
                                        Run(kPetalFirst + i * 2, 4, 3, kPetalSize / 2, kPetalSize / 2))});
    }
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Particle_KangHyuk" + std::to_string(i) + ".ani";
        m.push_back({name, OneAnimation(name, kTemplateSlots,
                                        Run(kRunDustFirst + i, 6, 2, kRunDustWidth / 2, kRunDustHeight))});
    }
    return m;
}

std::vector<ArkMember> AfterEffectAnimations() {
    struct Effect {
        const char* name;
        int slots;
        int frames;
    };
    const Effect effects[] = {{"Shield.ani", 21, 4},       {"SpeedUp.ani", 21, 4},        {"HackExplosion.ani", 30, 8},
                              {"IceExplosion.ani", 21, 6}, {"IceSpider.ani", 21, 4},      {"MineExplosion.ani", 21, 6},
                              {"ATeamMine.ani", 21, 2},    {"BTeamMine.ani", 21, 2},      {"TurexMissile.ani", 21, 3},
                              {"TurexMissileBomb.ani", 21, 6}};
    std::vector<ArkMember> m;
    int index = 0;
    for (const Effect& e : effects) {
        AniRecord run = EffectRun(index++, e.frames, e.slots);
        // the Turex's fire draws over the Turex sheets, whose fire frames follow its four poses
        if (std::string(e.name).rfind("TurexMissile", 0) == 0)
            for (size_t i = 0; i < run.slots.size(); ++i) run.slots[i].spriteFrame = ride_plan::kTurexFireFrame + static_cast<int>(i % ride_plan::kTurexFireFrames);
        // the falling bomb plays its first motion on the way down and its
        // second, the blast, once where it lands; the blast's end ends it
        if (std::string(e.name) == "HackExplosion.ani")
            m.push_back({e.name, BuildAniFile(e.name, e.slots, {run, run})});
        else
            m.push_back({e.name, OneAnimation(e.name, e.slots, run)});
    }
    return m;
}

// Frame 0 the partner grid, 1..9 the key-scheme and leave buttons, 13..23 the
// partner pictures.
std::vector<SpriteImage> PracticeSheet() {
    std::vector<SpriteImage> f;
    f.push_back(LabelledBox(400, 160, Rgb(36, 44, 70), "CHOOSE A PARTNER", 2));
    // the key-scheme button shows the scheme in use: simple keys (1..3), chords (4..6)
    const char* buttons[] = {"SIMPLE", "SIMPLE", "SIMPLE", "CHORDS", "CHORDS", "CHORDS", "LEAVE", "LEAVE", "LEAVE"};
    for (int i = 0; i < 9; ++i)
        f.push_back(LabelledBox(53, 41, paint::Shade(Rgb(60, 90, 150), 80 + 30 * (i % 3)), buttons[i], 1));
    while (f.size() < 13) f.push_back(paint::NumberedFrame(32, 32, static_cast<int>(f.size()), paint::ColourFor(static_cast<int>(f.size()))));
    struct Partner {
        int type;
        const char* name;
    };
    const Partner partners[] = {{0, "CRO"},   {1, "MARSHALL"}, {2, "CARIBBEAN"}, {3, "KANGHYUK"},
                                {9, "KYLE"},  {4, "CHRIS"},    {5, "HIKARU"},    {6, "GOLIAT"},
                                {7, "RYOL"},  {11, "RAIZIN"},  {25, "ROBOT"}};
    for (const Partner& p : partners)
        f.push_back(LabelledBox(71, 68, fighter_plan::TypeColour565(p.type), p.name, 1));
    return f;
}

std::vector<SpriteImage> FightMapBackground() {
    Canvas c(800, 600, Rgb(40, 60, 90));
    for (int y = 0; y < 600; y += 4) c.FillRect(0, y, 800, 2, paint::Shade(Rgb(40, 60, 90), 80 + y / 12));
    c.FillRect(0, 500, 800, 100, Rgb(70, 60, 40));
    // at the top right: the key-scheme card covers the top left
    c.OutlinedText(780 - Canvas::TextWidth("PRACTICE", 3), 20, "PRACTICE", Rgb(240, 240, 240), 3);
    return {c.Image()};
}

std::vector<SpriteImage> KeySchemeCards() {
    return {LabelledBox(200, 60, Rgb(36, 44, 70), "KEYS: CHORDS", 2),
            LabelledBox(200, 60, Rgb(36, 44, 70), "KEYS: SIMPLE", 2)};
}

bool WriteEffects(const SampleContext&) {
    if (!MergeIntoArchive("Data/Sprite0005.ark", {{"Particle.spr", BuildSpriteFile("Particle.spr", ParticleSheet())}}))
        return false;
    if (!MergeIntoArchive("Data/Ani0001.ark", ParticleTemplates(false))) return false;
    if (!MergeIntoArchive("Data/Ani0002.ark", ParticleTemplates(true))) return false;
    if (!MergeIntoArchive("Data/AfterEffectAni.ark", AfterEffectAnimations())) return false;
    if (!MergeIntoArchive("Data/Sprite0004.ark", {{"Practice.spr", BuildSpriteFile("Practice.spr", PracticeSheet())}}))
        return false;
    if (!MergeIntoArchive("Data/BackArgSpr0002.ark",
                        {{"Practice2.spr", BuildSpriteFile("Practice2.spr", KeySchemeCards())}}))
        return false;
    const std::vector<uint8_t> fightMap = BuildSpriteFile("FightMap.spr", FightMapBackground());
    return plat::WriteFileAtomic("Data/FightMap.spr", fightMap.data(), fightMap.size());
}

SampleStep step("effects and practice sheets", 50, &WriteEffects);

}  // namespace
