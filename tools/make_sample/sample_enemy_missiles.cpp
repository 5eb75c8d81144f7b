// The enemy missiles' animations and sheets: the templates the missile list
// loads (the two sample missiles, sparks, the special-move flash, effects and
// lava), the sheets of the ordinary enemies' missiles in "Boss0.ark" and the
// effect sheet, all beside what other steps put in the same archives.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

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

std::vector<SpriteImage> Blobs(int count, int width, int height, uint16_t colour, const std::string& label) {
    std::vector<SpriteImage> frames;
    for (int i = 0; i < count; ++i) {
        Canvas c(width, height);
        const int grow = i % 4;
        c.FillEllipse(width / 2, height / 2, width / 2 - 3 + grow, height / 2 - 3 + grow / 2, paint::Shade(colour, 80 + 15 * grow));
        if (!label.empty()) c.OutlinedText(2, 2, label, Rgb(255, 255, 255));
        frames.push_back(c.Image());
    }
    return frames;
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

    ani(0, Motions(1, 2, 40, 10, 2));            // the goblin's spear (sheet 1)
    ani(1, Motions(1, 3, 20, 20, 2));            // the bat's spit (sheet 2)
    ani(kHitSparkTemplate, Motions(3, 4, 48, 48, 1));   // "pak.spr" frames 0..11
    ani(kFlashTemplate, Motions(1, 4, 64, 48, 1));      // "pilsal.spr" frames 0..3
    ani(kEffectTemplate, Motions(7, 4, 64, 64, 3));     // play index = kind - 136
    ani(kLavaTemplate, Motions(1, 4, 32, 48, 4));

    for (const MissileSheetFile& f : kMissileSheetFiles) {
        if (f.index == 1) sheet(f, Spear(2));
        else if (f.index == kLavaSheetIndex) sheet(f, Blobs(4, 32, 48, Rgb(240, 90, 20), ""));
        else sheet(f, Blobs(3, 20, 20, paint::ColourFor(f.index), std::to_string(f.index)));
    }
    sheet(kEffectSheetFile, Blobs(28, 64, 64, Rgb(120, 200, 255), "FX"));

    for (const auto& [path, members] : archives)
        if (!MergeIntoArchive(path, members, MergeOrder::ByName)) return false;
    return true;
}

// after the fighters, who share "Ani0001.ark"
SampleStep step("enemy missiles", 45, &WriteEnemyMissileFiles);

}  // namespace
