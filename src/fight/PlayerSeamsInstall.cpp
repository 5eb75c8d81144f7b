/*
 * Fills the slots of g_PlayerSeams with fight functions, so player code can call them through the
 * table. The lambdas turn a row number into its fighter and do nothing, or return 0, when the row
 * is empty. A slot must be installed before player code relies on its answer.
 */
#include "fight/PlayerSeamsInstall.h"

#include "fight/ActionStates.h"
#include "fight/CommonKeys.h"
#include "fight/EffectMessages.h"
#include "fight/FighterTables.h"
#include "fight/FighterMessages.h"
#include "fight/MapContact.h"
#include "fight/PetCompanion.h"
#include "fight/Projectiles.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"

void InstallPlayerSeamsFromFight() {
    g_PlayerSeams.LocalFighterKeys.Install(&HandleCommonFighterInput);
    g_PlayerSeams.AttachToPlatform.Install([](int row) {
        if (User* u = FighterRow(row)) AttachToPlatform(*u);
    });
    g_PlayerSeams.SpawnProjectile.Install([](int owner, int kind, int x, int y, int facing, int power, int animation) {
        GetProjectileManager().Spawn(owner, kind, x, y, facing, power, animation);
    });
    g_PlayerSeams.UpdateUserPet.Install(&UpdatePet);
    g_PlayerSeams.FootTileAttribute.Install([](int row) {
        const User* u = FighterRow(row);
        return u ? GetFootTileAttribute(*u) : 0;
    });
    // The fall motion is looked up at each call, so a changed characterType takes effect at once.
    g_PlayerSeams.UpdateFallState.Install([](int row) {
        if (User* u = FighterRow(row)) UpdateFallState(*u, GetFighterTypeParams(u->characterType).fallMotion);
    });
    g_PlayerSeams.SendUserHp.Install(&SendUdpHp);
    g_PlayerSeams.SendEffectSync.Install(&SendUdpEffectSync);
    g_PlayerSeams.SendMotionSync.Install(&SendUdpMotionSync);
    // Mount sounds follow the same place rule as pet sounds.
    g_PlayerSeams.MobileSoundAllowedHere.Install(&PetSoundAllowed);
}
