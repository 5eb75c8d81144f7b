// The enemies of the arcade dungeon in place: a placement file for each stage
// (in "Data/ZoneData.ark"), and each sample enemy's sheet, animation and hit
// boxes (in "Data/Boss/Boss1.ark"), with the king's missile sheet that every
// spawn in these zones asks for (in "Data/Boss/Boss14.ark").
#include <string>
#include <vector>

#include "BossPlan.h"
#include "EnemyPlan.h"
#include "SampleMaker.h"
#include "ZonePlan.h"
#include "enemies/EnemyPlacement.h"
#include "writers/ArkWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"
#include "writers/game/EnemyPlacementWriter.h"

namespace {

using namespace enemy_plan;

constexpr int kGround = 639;  // the dungeon's floor (row 20)
constexpr int kAir = 520;     // where the bats hang
constexpr int kSlotsPerAnimation = 21;

// Frames of every enemy sheet.
enum Frame { kStand0, kStand1, kWalk0, kWalk1, kWalk2, kWalk3, kSwing, kStrike, kHurt, kDown, kFrameCount };
// The animations the move states play.
constexpr int kAnimationCount = 17;

std::vector<EnemySpawn> StagePlacement(int stage) {
    auto at = [](int type, int x, int y = kGround, bool king = false) { return EnemySpawn{type, x, y, 1, king}; };
    switch (stage) {
    case 1: return {at(kSlime, 480), at(kSlime, 760), at(kGoblin, 1900), at(kBat, 2050, kAir)};
    case 2: return {at(kGoblin, 500), at(kSpearGoblin, 780), at(kSlime, 1850), at(kGoblin, 2000)};
    case 3: return {at(kSpearGoblin, 480), at(kBat, 760, kAir), at(kGoblin, 1850), at(kSpearGoblin, 2050)};
    default:  // the last room: the sample boss as its king
        return {at(kGoblin, 500), at(kSpearGoblin, 780), at(kBat, 2050, kAir),
                at(boss_plan::kBossType, boss_plan::kBossX, kGround, true)};
    }
}

// No words on the frames: the game mirrors them when the enemy faces left; its
// name plate names it.
std::vector<SpriteImage> Sheet(const EnemyRecord& r) {
    const int w = 2 * r.base.BOSS_KX + 24, h = r.base.BOSS_KY + 8;
    const uint16_t colour = paint::ColourFor(r.base.INDEX);
    std::vector<SpriteImage> frames;
    for (int f = 0; f < kFrameCount; ++f) {
        if (f == kDown) {
            // lying flat: a wide blob on the floor
            paint::Canvas c(w + 20, h);
            c.FillEllipse((w + 20) / 2, h - 10, (w + 20) / 2 - 2, 9, colour);
            frames.push_back(c.Image());
            continue;
        }
        const bool attack = f == kSwing || f == kStrike;
        const uint16_t shade = f == kHurt ? paint::Shade(colour, 60) : attack ? paint::Shade(colour, 130) : colour;
        frames.push_back(paint::FigureFrame(w, h, shade, f));
    }
    return frames;
}

std::vector<AniRecord> Animations(const std::vector<SpriteImage>& frames) {
    auto slot = [&](int frame, int delay) {
        AniSlot s;
        s.spriteFrame = frame;
        const int w = frames[frame].width, h = frames[frame].height;
        s.xOffsetRight = w / 2;
        s.xOffsetLeft = w - w / 2;
        s.yOffset = h;
        s.delay = delay;
        return s;
    };
    auto anim = [&](std::vector<AniSlot> slots) { return AniRecord{static_cast<int32_t>(slots.size()) - 1, slots}; };
    const AniRecord stand = anim({slot(kStand0, 10), slot(kStand1, 10)});
    const AniRecord attack = anim({slot(kSwing, 5), slot(kStrike, 6), slot(kStrike, 6)});
    std::vector<AniRecord> a(kAnimationCount, stand);
    a[1] = anim({slot(kWalk0, 4), slot(kWalk1, 4), slot(kWalk2, 4), slot(kWalk3, 4)});
    a[2] = anim({slot(kWalk0, 2), slot(kWalk1, 2), slot(kWalk2, 2), slot(kWalk3, 2)});
    for (int k = 3; k <= 7; ++k) a[k] = attack;
    a[8] = a[9] = anim({slot(kStand1, 4)});
    // two slots: a dying enemy fades once its animation has left the first
    // frame, and a hanging bat knocked out stays in this one
    a[10] = a[11] = anim({slot(kHurt, 4), slot(kHurt, 4)});
    a[13] = anim({slot(kDown, 20)});
    a[14] = anim({slot(kDown, 8), slot(kStand0, 8)});
    a[15] = anim({slot(kHurt, 10), slot(kDown, 30)});
    return a;
}

// An attack box in front of the body on the striking frames of the attacks.
std::vector<std::vector<ColRecord>> Boxes(const EnemyRecord& r) {
    std::vector<std::vector<ColRecord>> anims(kAnimationCount);
    const ColRecord strike{1, 0, -r.base.BOSS_KY * 2 / 3, r.base.BOSS_KX + 30, -10};
    for (int k = 3; k <= 7; ++k) anims[k] = {ColRecord{}, strike, strike};
    return anims;
}

bool WriteEnemyPlacement(const SampleContext&) {
    std::vector<ArkMember> placements;
    for (int zone = zone_plan::kDungeonFirst; zone <= zone_plan::kDungeonLast; ++zone) {
        const int stage = zone - zone_plan::kDungeonFirst + 1;
        const std::string name = "ArcadeDungeon" + std::to_string(stage) + ".dat";
        std::vector<uint8_t> file;
        if (!BuildEnemySpawnFile(name, StagePlacement(stage), file)) return false;
        placements.push_back({name, std::move(file)});
    }
    if (!WriteArk("Data/ZoneData.ark", placements)) return false;

    std::vector<ArkMember> sheets;
    const std::vector<EnemyRecord> enemies = Enemies();
    for (const EnemyLook& look : kLooks) {
        const EnemyRecord* r = nullptr;
        for (const EnemyRecord& e : enemies)
            if (e.base.INDEX == look.type) r = &e;
        if (!r) return false;
        const std::vector<SpriteImage> frames = Sheet(*r);
        sheets.push_back({r->BOSS_SPR, BuildSpriteFile(r->BOSS_SPR, frames)});
        sheets.push_back({r->BOSS_ANI, BuildAniFile(r->BOSS_ANI, kSlotsPerAnimation, Animations(frames))});
        sheets.push_back({r->BOSS_COL, BuildColFile(r->BOSS_COL, kSlotsPerAnimation, Boxes(*r))});
    }
    if (!WriteArk(("Data/Boss/Boss" + std::to_string(kEnemyPack) + ".ark").c_str(), sheets)) return false;

    std::vector<SpriteImage> missile;
    // a fireball that flickers
    for (int f = 0; f < 4; ++f) {
        paint::Canvas c(32, 32);
        c.FillEllipse(16, 16, 12 + f % 2, 11 + (f + 1) % 2, paint::Rgb(250, 120, 40));
        c.FillEllipse(16 + (f % 3) - 1, 16, 7, 6, paint::Rgb(255, 220, 90));
        missile.push_back(c.Image());
    }
    return WriteArk("Data/Boss/Boss14.ark",
                    {{"KingTantalooseMissile.spr", BuildSpriteFile("KingTantalooseMissile.spr", missile)}});
}

SampleStep step("enemy placement", 35, &WriteEnemyPlacement);

}  // namespace
