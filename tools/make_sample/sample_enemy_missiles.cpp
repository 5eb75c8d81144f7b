// The enemy missiles' animations and sheets: the templates the missile list
// loads (the sample's missiles (BossMissiles.h), sparks, the special-move
// flash, effects and lava), the sheets of the enemies' missiles in
// "Boss0.ark" and the storm witch's in "Boss33.ark", each drawn as the thing
// it is named after, and the effect sheet, all beside what other steps put in
// the same archives.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "BossMissiles.h"
#include "BossPlan.h"
#include "EnemyPlan.h"
#include "SampleMaker.h"
#include "enemies/MissileDraw.h"
#include "enemies/MissileManager.h"
#include "writers/ArkWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

using paint::Canvas;
using paint::Rgb;

// `motions` motions of `frames` frames each, drawn from consecutive sheet
// frames, centred on the missile's point.
std::vector<AniRecord> Motions(int motions, int frames, int width, int height, int delay) {
    std::vector<AniRecord> out(static_cast<size_t>(motions));
    for (int m = 0; m < motions; ++m) {
        out[size_t(m)].lastFrame = frames - 1;
        for (int f = 0; f < frames; ++f)
            out[size_t(m)].slots.push_back(AniSlot{m * frames + f, width / 2, width / 2, height / 2, delay});
    }
    return out;
}

std::vector<SpriteImage> Spear(int count) {
    std::vector<SpriteImage> frames;
    for (int i = 0; i < count; ++i) {
        Canvas c(40, 10);
        c.Line(0, 5, 31, 5, Rgb(150, 110, 60), 2);
        c.FillRect(31, 2 + i % 2, 9, 6 - i % 2, Rgb(210, 210, 220));
        frames.push_back(c.Image());
    }
    return frames;
}

std::vector<SpriteImage> Lava(int count) {
    std::vector<SpriteImage> frames;
    for (int i = 0; i < count; ++i) {
        Canvas c(32, 48);
        const int grow = i % 4;
        c.FillEllipse(16, 24, 13 + grow, 21 + grow / 2, paint::Shade(Rgb(240, 90, 20), 80 + 15 * grow));
        c.FillEllipse(16, 28 - grow, 6, 9, Rgb(255, 200, 60));
        frames.push_back(c.Image());
    }
    return frames;
}

// The missiles face right; the game mirrors them for the left. Each draws
// what its sheet is named after, in three frames that turn or flicker; the
// sample's own missiles are the spear goblin's spear (sheet 1) and the bat's
// spit (sheet 2).

void Bone(Canvas& c, int f) {
    const uint16_t bone = Rgb(235, 230, 210);
    const int dy = f - 1;
    c.Line(4, 10 - dy, 15, 10 + dy, bone, 3);
    for (int end : {0, 1}) {
        const int x = end ? 16 : 3, y = end ? 10 + dy : 10 - dy;
        c.FillEllipse(x, y - 2, 2, 2, bone);
        c.FillEllipse(x, y + 2, 2, 2, bone);
    }
}

// The bat's spit: a green glob with drops trailing behind.
void Spit(Canvas& c, int f) {
    c.FillEllipse(12, 10, 6, 5 - f % 2, Rgb(120, 200, 60));
    c.FillEllipse(13, 8, 2, 2, Rgb(200, 250, 150));
    c.FillEllipse(4, 10 + f - 1, 2, 2, Rgb(100, 170, 50));
    c.Put(1, 11 - f, Rgb(100, 170, 50));
}

// A wisp of spirit light with a tail.
void Wisp(Canvas& c, int f, uint16_t colour) {
    for (int k = 0; k < 4; ++k) c.FillEllipse(4 + k * 3, 10 + ((k + f) % 2), 1 + k / 2, 1 + k / 2, paint::Shade(colour, 60 + 15 * k));
    c.FillEllipse(15, 10, 4, 4, colour);
    c.FillEllipse(16, 9, 2, 2, Rgb(255, 255, 240));
}

void Fireball(Canvas& c, int f) {
    c.FillEllipse(8, 10, 7, 4 + f % 2, Rgb(230, 80, 30));
    c.FillEllipse(13, 10, 5, 5, Rgb(250, 140, 40));
    c.FillEllipse(14, 10, 3, 3, Rgb(255, 230, 120));
}

// A bolt of the robot's: a grey cylinder with a flaming tail.
void RobotBolt(Canvas& c, int f) {
    c.FillEllipse(3, 10, 3, 2 + f % 2, Rgb(255, 170, 40));
    c.FillRect(5, 7, 10, 6, Rgb(150, 155, 170));
    c.FillEllipse(15, 10, 3, 3, Rgb(200, 60, 50));
}

void Snowball(Canvas& c, int f) {
    c.FillEllipse(10, 10, 7, 7, Rgb(240, 245, 255));
    c.FillEllipse(8 + f, 8, 2, 2, Rgb(200, 215, 240));
    c.FillEllipse(12, 13 - f, 1, 1, Rgb(200, 215, 240));
}

std::vector<SpriteImage> MissileFrames(int sheetIndex) {
    std::vector<SpriteImage> frames;
    for (int f = 0; f < 3; ++f) {
        Canvas c(20, 20);
        switch (sheetIndex) {
        case 0: Bone(c, f); break;
        case 2: Spit(c, f); break;
        case 3: Wisp(c, f, Rgb(90, 160, 250)); break;
        case 8: Fireball(c, f); break;
        case 11: RobotBolt(c, f); break;
        case 17: Snowball(c, f); break;
        default: Wisp(c, f, Rgb(240, 240, 200)); break;
        }
        frames.push_back(c.Image());
    }
    return frames;
}

// The effect sheet: seven effects of four frames each, a burst that grows and
// thins in the effect's colours (the play index = kind - 136).
std::vector<SpriteImage> EffectFrames() {
    const uint16_t colours[7][2] = {{Rgb(250, 150, 40), Rgb(255, 240, 150)}, {Rgb(170, 150, 120), Rgb(230, 220, 200)},
                                    {Rgb(80, 160, 250), Rgb(210, 240, 255)}, {Rgb(120, 120, 130), Rgb(200, 200, 210)},
                                    {Rgb(90, 210, 90), Rgb(220, 255, 200)},  {Rgb(180, 90, 230), Rgb(240, 210, 255)},
                                    {Rgb(240, 240, 240), Rgb(255, 255, 220)}};
    std::vector<SpriteImage> frames;
    for (int e = 0; e < 7; ++e)
        for (int f = 0; f < 4; ++f) {
            Canvas c(64, 64);
            const int r = 10 + f * 6;
            c.FillEllipse(32, 32, r, r, paint::Shade(colours[e][0], 110 - f * 15));
            c.FillEllipse(32, 32, r * 2 / 3, r * 2 / 3, colours[e][1]);
            if (f >= 2) c.FillEllipse(32, 32, r / 3, r / 3, paint::Shade(colours[e][0], 80));  // thinning from within
            for (int k = 0; k < 8; ++k) {
                const int dx = (k % 4 == 0) ? 0 : (k < 4 ? 1 : -1), dy = (k % 4 == 2) ? 0 : (k < 2 || k > 6 ? -1 : 1);
                c.FillEllipse(32 + dx * (r + 3), 32 + dy * (r + 3), 2, 2, colours[e][1]);
            }
            frames.push_back(c.Image());
        }
    return frames;
}

std::string ArchivePath(const char* folder, const char* archive) {
    std::string path = std::string(folder) + archive;
    if (path.rfind(".\\", 0) == 0) path = path.substr(2);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

bool WriteEnemyMissileFiles(const SampleContext&) {
    std::map<std::string, std::vector<ArkMember>> archives;
    auto ani = [&](int templateIndex, const std::vector<AniRecord>& motions) {
        const MissileTemplateFile& f = kMissileTemplateFiles[templateIndex];
        archives[ArchivePath(f.folder, f.archive)].push_back({f.name, BuildAniFile(f.name, f.slotsPerMotion, motions)});
    };
    auto sheet = [&](const MissileSheetFile& f, const std::vector<SpriteImage>& frames) {
        archives[ArchivePath(f.folder, f.archive)].push_back({f.name, BuildSpriteFile(f.name, frames)});
    };

    ani(enemy_plan::kTemplate00, Template00Motions());
    ani(enemy_plan::kTemplate01, Template01Motions());
    ani(enemy_plan::kWitchTemplate, WitchTemplateMotions());
    ani(enemy_plan::kTrapTemplate, TrapGiantTemplateMotions());
    ani(boss_plan::kHallTemplate, HallMissileMotions());
    ani(kHitSparkTemplate, Motions(3, 4, 48, 48, 1));   // "pak.spr" frames 0..11
    ani(kFlashTemplate, Motions(1, 4, 64, 48, 1));      // "pilsal.spr" frames 0..3
    ani(kEffectTemplate, Motions(7, 4, 64, 64, 3));     // play index = kind - 136
    ani(kLavaTemplate, Motions(1, 4, 32, 48, 4));

    for (const MissileSheetFile& f : kMissileSheetFiles) {
        switch (f.index) {
        case enemy_plan::kSpearSheet: sheet(f, Spear(2)); break;
        case enemy_plan::kWispSheet: sheet(f, WispSheet()); break;
        case enemy_plan::kGoblinSheet: sheet(f, GoblinSheet()); break;
        case enemy_plan::kRockSheet: sheet(f, RockSheet()); break;
        case enemy_plan::kBoulderSheet: sheet(f, BoulderSheet()); break;
        case enemy_plan::kWitchSheet: sheet(f, WitchSheet()); break;
        case enemy_plan::kTrapSheet: sheet(f, TrapGiantSheet()); break;
        case kLavaSheetIndex: sheet(f, Lava(4)); break;
        default: sheet(f, MissileFrames(f.index)); break;
        }
    }
    sheet(kEffectSheetFile, EffectFrames());

    for (const auto& [path, members] : archives)
        if (!MergeIntoArchive(path, members, MergeOrder::ByName)) return false;
    return true;
}

// after the fighters, who share "Ani0001.ark"
SampleStep step("enemy missiles", 45, &WriteEnemyMissileFiles);

}  // namespace
