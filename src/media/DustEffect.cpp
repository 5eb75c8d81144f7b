/*
 * Starts dust puffs by giving each free slot a random place, speed, frame and lifetime around the
 * given point.
 */
#include "media/DustEffect.h"

#include "media/Sprite.h"
#include "platform/GameRandom.h"

namespace {
// rand() * n / 32768 in integers
int R(int n) { return GameRand() * n / 32768; }
}  // namespace

void DustEffect::Spawn(int atX, int atY, int facing) {
    for (int i = 0; i < kSlots; ++i) {
        // Live puffs are left as they are, so a call with no free slot changes nothing.
        if (alive[i]) continue;
        alive[i] = 1;
        x[i] = static_cast<int16_t>(atX + R(64) - 32);
        y[i] = static_cast<int16_t>(atY + R(70) - 70);
        // Any facing other than kFacingRight sends the puff towards negative x.
        dx[i] = static_cast<int16_t>(facing == kFacingRight ? R(6) : -R(6));
        rise[i] = startRise[i] = static_cast<int16_t>(R(5) + 3);
        slowTick[i] = 0;
        frame[i] = static_cast<uint8_t>(R(8));
        age[i] = 0;
        lifetime[i] = static_cast<int16_t>(R(80) + 10);
        slowPeriod[i] = static_cast<uint8_t>(R(2) + 1);
        slowStep[i] = static_cast<uint8_t>(R(2) + 1);
    }
}
