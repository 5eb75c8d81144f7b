/*
 * Draws one of two looping flag animations above a user whose castleMarker is 1 or 2. Both are
 * loaded on the first such draw and kept in one static object shared by all users. The clock value
 * stored there lets draws made at the same time advance them together only once.
 */
#include "hud/CastleMarker.h"

#include <cstdint>

#include "hud/HudSprites.h"
#include "media/Ani.h"
#include "platform/Clock.h"
#include "player/User.h"

namespace {

constexpr int kHomeCastleFlag = 31, kOtherCastleFlag = 32;
constexpr int kSlotsPerAnimation = 40;
constexpr int kAboveFeet = 30;

struct Markers {
    Ani flags[2];
    bool loaded = false;
    // Needed beside steppedAt, whose starting 0 is also a possible clock value.
    bool stepped = false;
    uint32_t steppedAt = 0;
};

Markers& TheMarkers() {
    static Markers m;
    return m;
}

}  // namespace

void DrawCastleMarker(const User& u, int x, int y) {
    if (u.castleMarker != 1 && u.castleMarker != 2) return;
    Markers& m = TheMarkers();
    if (!m.loaded) {  // only once someone holds a castle
        for (Ani& a : m.flags)
            a.Load(".\\data\\BackEffect.ani", "BackEffect.ani", kSlotsPerAnimation, ".\\data\\", "Ani0002.ark");
        m.loaded = true;
    }
    // one step a frame, however many holders are drawn
    if (const uint32_t now = timeGetTime(); !m.stepped || now != m.steppedAt) {
        m.flags[0].Play(kHomeCastleFlag, true);
        m.flags[1].Play(kOtherCastleFlag, true);
        m.stepped = true;
        m.steppedAt = now;
    }
    // Marker 1 picks flags[0] and 2 picks flags[1]; the check on entry keeps the index in range.
    m.flags[u.castleMarker - 1].Draw(x, y - kAboveFeet, u.facing, &Hud().backEffect);
}
