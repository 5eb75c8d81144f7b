// The portraits of the sample enemies that the HP gauge shows beside its
// bars: each enemy's standing picture, its upper part for the tall ones,
// shrunk into a framed tile of the gauge's height.
#include <algorithm>

#include "BossPlan.h"
#include "EnemyFaces.h"
#include "writers/Painter.h"

namespace {

using paint::Rgb;

constexpr int kFaceSize = 32;
constexpr int kBorder = 2;

// How much of the standing picture's height the portrait shows, in percent:
// the compact enemies whole, the tall ones head and shoulders.
int ShownPercent(int type) {
    switch (type) {
    case enemy_plan::kGoblin:
    case enemy_plan::kSpearGoblin:
    case enemy_plan::kShaman:
    case enemy_plan::kChief:
    case enemy_plan::kLancer: return 60;
    case enemy_plan::kGolem: return 75;
    case boss_plan::kBossType:
    case boss_plan::kDizzyType:
    case boss_plan::kThunderType:
    case boss_plan::kHunterType:
    case boss_plan::kBomberType: return 55;
    case boss_plan::kWitchType: return 50;
    default: return 100;
    }
}

struct Rgb888 {
    int r, g, b;
};
Rgb888 Expand(uint16_t c) { return {(c >> 11) * 255 / 31, ((c >> 5) & 63) * 255 / 63, (c & 31) * 255 / 31}; }

// The picture's top square (of the shown height, centred across) shrunk into
// the tile's inside: each tile pixel averages the opaque pixels of its block,
// and stays background where the block is mostly see-through.
SpriteImage Portrait(const SpriteImage& picture, int shownPercent) {
    paint::Canvas c(kFaceSize, kFaceSize, Rgb(150, 175, 205));
    const int side = std::max(1, std::min(picture.width, picture.height * shownPercent / 100));
    const int x0 = (picture.width - side) / 2, inner = kFaceSize - 2 * kBorder;
    for (int ty = 0; ty < inner; ++ty)
        for (int tx = 0; tx < inner; ++tx) {
            const int sx0 = x0 + tx * side / inner, sx1 = std::max(sx0 + 1, x0 + (tx + 1) * side / inner);
            const int sy0 = ty * side / inner, sy1 = std::max(sy0 + 1, (ty + 1) * side / inner);
            int opaque = 0, total = 0, r = 0, g = 0, b = 0;
            for (int y = sy0; y < sy1 && y < picture.height; ++y)
                for (int x = sx0; x < sx1; ++x, ++total) {
                    const uint16_t p = picture.pixels[size_t(y) * picture.width + x];
                    if (p == paint::kClear) continue;
                    const Rgb888 e = Expand(p);
                    r += e.r, g += e.g, b += e.b, ++opaque;
                }
            if (opaque * 2 >= total && opaque > 0)
                c.Put(kBorder + tx, kBorder + ty, Rgb(r / opaque, g / opaque, b / opaque));
        }
    c.Outline(0, 0, kFaceSize, kFaceSize, Rgb(250, 200, 60), 1);
    c.Outline(1, 1, kFaceSize - 2, kFaceSize - 2, Rgb(90, 70, 30), 1);
    return c.Image();
}

}  // namespace

std::vector<SpriteImage> EnemyFaceFrames() {
    std::vector<SpriteImage> faces;
    for (const EnemyRecord& r : boss_plan::EnemyTable()) {
        const int face = r.base.FACE_INDEX;
        if (face < 0) continue;
        if (faces.size() <= size_t(face)) faces.resize(size_t(face) + 1, paint::Canvas(kFaceSize, kFaceSize).Image());
        const bool boss = r.base.INDEX == boss_plan::kBossType || r.base.INDEX == boss_plan::kWitchType ||
                          boss_plan::FindTrapGiant(r.base.INDEX) || boss_plan::FindHallBoss(r.base.INDEX);
        faces[size_t(face)] = Portrait(boss ? BossStandFrame(r) : EnemyStandFrame(r), ShownPercent(r.base.INDEX));
    }
    return faces;
}
