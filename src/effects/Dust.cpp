/*
 * Steps and draws the puffs held in a DustEffect's slot arrays; updating moves and ages them,
 * while drawing advances their frames, so animation speed follows draw calls.
 */
#include "effects/Dust.h"

#include "media/Sprite.h"
#include "ui/UiResources.h"
#include "world/MapClass.h"

namespace {
constexpr int kDustFrames = 8;
constexpr int kMinStartRise = 3;
}  // namespace

const Sprite* ParticleSheet() { return &InterfaceParticleSheet(); }

void UpdateDust(DustEffect& d) {
    for (int i = 0; i < DustEffect::kSlots; ++i) {
        if (!d.alive[i]) continue;
        d.x[i] = static_cast<int16_t>(d.x[i] + d.dx[i]);
        d.y[i] = static_cast<int16_t>(d.y[i] - d.rise[i]);
        // The test reads the old tick, so a slowPeriod of 3 slows the puff on every fifth update.
        if (d.slowTick[i]++ > d.slowPeriod[i]) {
            d.slowTick[i] = 0;
            d.rise[i] = static_cast<int16_t>(d.rise[i] - d.slowStep[i]);
        }
        if (GetMapAttribute(d.x[i], d.y[i]) != 0) {
            // Meeting a nonzero map attribute restarts the rise 2 weaker, from 6 to 4 and then to
            // 3, the floor.
            d.startRise[i] = static_cast<int16_t>(d.startRise[i] - 2 < kMinStartRise ? kMinStartRise : d.startRise[i] - 2);
            d.rise[i] = d.startRise[i];
        }
        if (++d.age[i] > d.lifetime[i]) d.alive[i] = 0;
    }
}

void DrawDust(DustEffect& d, const Sprite& sheet, int viewX, int viewY) {
    for (int i = 0; i < DustEffect::kSlots; ++i) {
        if (!d.alive[i]) continue;
        sheet.Draw(d.x[i] - viewX, d.y[i] - viewY, d.frame[i], kFacingRight);
        d.frame[i] = static_cast<uint8_t>((d.frame[i] + 1) % kDustFrames);
    }
}

void DrawDust(DustEffect& d) {
    if (const Sprite* sheet = ParticleSheet()) DrawDust(d, *sheet, GetMapViewX(), GetMapViewY());
}
