// The boss of the sample dungeon: its sheet, animation and hit boxes in
// "Data/Boss/Boss5.ark" (its record is in the enemy table, BossPlan.h). Each attack's
// sequence is long enough for the frames its routine acts on: the dash moves
// on frames 2..5 of sequence 3, the leap flies on frames 4 and 5 of sequence 5
// and lands on frame 6.
#include <string>
#include <vector>

#include "BossPlan.h"
#include "EnemyFaces.h"
#include "SampleMaker.h"
#include "writers/ArkWriter.h"
#include "writers/Painter.h"
#include "writers/SpriteWriter.h"

namespace {

constexpr int kSlots = 21;  // slots per animation of this boss type
constexpr int kPoses = 8;   // the figure's poses; the last one lies down
constexpr int kAnimations = 18;

std::vector<SpriteImage> BossFrames(const EnemyRecord& r) {
    const int w = 2 * r.base.BOSS_KX + 40, h = r.base.BOSS_KY + 10;
    const uint16_t body = paint::Rgb(150, 60, 200);
    std::vector<SpriteImage> frames;
    // no words on the body: the game mirrors it when the boss faces left
    for (int pose = 0; pose < kPoses - 1; ++pose)
        frames.push_back(paint::FigureFrame(w, h, pose >= 4 ? paint::Shade(body, 140) : body, pose));
    paint::Canvas down(w, h / 3);
    down.FillEllipse(w / 2, h / 3 - h / 8, w / 2 - 2, h / 8, paint::Shade(body, 70));
    frames.push_back(down.Image());
    return frames;
}

// Sequence of (pose, delay) pairs; the offsets put the feet on the slot's point.
AniRecord Sequence(const std::vector<SpriteImage>& frames, std::vector<std::pair<int, int>> poses) {
    AniRecord a;
    a.lastFrame = static_cast<int32_t>(poses.size()) - 1;
    for (const auto& [pose, delay] : poses) {
        const SpriteImage& f = frames[size_t(pose)];
        a.slots.push_back(AniSlot{pose, f.width / 2, f.width - f.width / 2, f.height, delay});
    }
    return a;
}

std::vector<AniRecord> BossAnimations(const std::vector<SpriteImage>& frames) {
    std::vector<AniRecord> a(kAnimations, Sequence(frames, {{0, 12}, {1, 12}}));
    a[1] = Sequence(frames, {{0, 5}, {1, 5}, {2, 5}, {3, 5}});
    a[2] = Sequence(frames, {{0, 2}, {1, 2}, {2, 2}, {3, 2}});
    a[3] = Sequence(frames, {{4, 8}, {5, 4}, {6, 3}, {6, 3}, {6, 3}, {6, 3}, {5, 8}});
    a[4] = Sequence(frames, {{4, 6}, {5, 5}, {6, 8}, {5, 4}});
    a[5] = Sequence(frames, {{4, 6}, {4, 6}, {5, 4}, {5, 4}, {6, 2}, {6, 70}, {4, 10}, {0, 8}});
    a[8] = a[9] = Sequence(frames, {{5, 4}});
    a[10] = a[11] = Sequence(frames, {{4, 4}});
    a[13] = Sequence(frames, {{7, 20}});
    a[14] = Sequence(frames, {{7, 8}, {0, 8}});
    a[15] = Sequence(frames, {{4, 10}, {7, 40}});
    return a;
}

// A box ahead of the body on the frames that strike.
std::vector<std::vector<ColRecord>> BossBoxes(const EnemyRecord& r) {
    const ColRecord strike{1, 0, -r.base.BOSS_KY * 3 / 4, r.base.BOSS_KX + 40, -8};
    const ColRecord body{1, -r.base.BOSS_KX, -r.base.BOSS_KY, r.base.BOSS_KX, 0};
    std::vector<std::vector<ColRecord>> boxes(kAnimations);
    boxes[3] = {ColRecord{}, ColRecord{}, strike, strike, strike, strike, ColRecord{}};
    boxes[4] = {ColRecord{}, ColRecord{}, strike, ColRecord{}};
    boxes[5] = {ColRecord{}, ColRecord{}, ColRecord{}, ColRecord{}, ColRecord{}, ColRecord{}, body, ColRecord{}};
    return boxes;
}

bool WriteBoss(const SampleContext&) {
    const EnemyRecord boss = boss_plan::Boss();
    const std::vector<SpriteImage> frames = BossFrames(boss);
    const std::string archive = "Data/Boss/Boss" + std::to_string(boss_plan::kBossPack) + ".ark";
    return WriteArk(archive.c_str(), {{boss.BOSS_SPR, BuildSpriteFile(boss.BOSS_SPR, frames)},
                                      {boss.BOSS_ANI, BuildAniFile(boss.BOSS_ANI, kSlots, BossAnimations(frames))},
                                      {boss.BOSS_COL, BuildColFile(boss.BOSS_COL, kSlots, BossBoxes(boss))}});
}

SampleStep step("boss", 21, &WriteBoss);

}  // namespace

SpriteImage BossStandFrame(const EnemyRecord& r) { return BossFrames(r)[0]; }
