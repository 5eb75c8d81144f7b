/*
 * Binds three player seams to the afterimage and dust code; the add seam spreads an Afterimage
 * record into the separate arguments of the trail's Add.
 */
#include "effects/PlayerSeamsInstall.h"

#include "effects/AfterimageTrail.h"
#include "effects/Dust.h"
#include "player/PlayerSeams.h"

void InstallPlayerSeamsFromEffects() {
    g_PlayerSeams.UpdateAfterimageTrail.Install([](AfterimageTrail& trail) { UpdateAfterimages(trail); });
    g_PlayerSeams.AddAfterimage.Install([](AfterimageTrail& trail, const Afterimage& a) {
        trail.Add(a.x, a.y, a.animation, a.position, a.facing, a.colour, a.countdown);
    });
    g_PlayerSeams.UpdateDustEffect.Install([](DustEffect& dust) { UpdateDust(dust); });
}
