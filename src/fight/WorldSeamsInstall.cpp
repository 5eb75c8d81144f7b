/*
 * Plugs the fighting engine into g_WorldSeams, the table of callbacks through which world code
 * reaches it. Most entries take an engine function as it stands; the lambdas adapt calls that need
 * a fighter row looked up or globals written. An entry can do its work only after this function
 * has run.
 */
#include "fight/WorldSeamsInstall.h"

#include "fight/AfterEffects.h"
#include "fight/FightSeams.h"
#include "fight/GateJewelModes.h"
#include "fight/HitMessages.h"
#include "fight/HitReactions.h"
#include "fight/Invincibility.h"
#include "fight/Projectiles.h"
#include "fight/ThrownObjectHits.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "world/WorldSeams.h"

void InstallWorldSeamsFromFight() {
    g_WorldSeams.ClearProjectiles.Install([] { GetProjectileManager().Clear(); });
    g_WorldSeams.ShowLocalStarHit.Install([](int row) {
        User* u = FighterRow(row);
        if (!u) return;
        // The product scales a random number in 0..32767 to index 0, 1 or 2: 10922 gives 0 and
        // 10923 gives 1.
        g_FightSeams.SpawnDustPuff(u->dustEffects[GameRand() * 3 / 32768], u->x, u->y, u->facing);
        SendUdpBeingHit(2, u->facing, -1, 0);
    });
    g_WorldSeams.PlayHurtVoice.Install(&PlayHurtVoice);
    g_WorldSeams.SendUdpBeingHit.Install(&SendUdpBeingHit);
    g_WorldSeams.SetFreeCamera.Install([](int x, int y) {
        g_FreeCameraX = x;
        g_FreeCameraY = y;
    });
    g_WorldSeams.SendRoomCountdown.Install(&SendUdpRoomCountdown);
    g_WorldSeams.AddAfterEffect.Install(&AddAfterEffect);
    g_WorldSeams.CheckArenaMobileRam.Install(&CheckArenaMobileRamOnLocalPlayer);
    g_WorldSeams.CheckSkyAfterEffectHits.Install(&CheckSkyAfterEffectHits);
}
