#include "enemies/PlayerSeamsInstall.h"

#include "enemies/BoobyTraps.h"
#include "enemies/EnemyMissiles.h"
#include "enemies/MissileManager.h"
#include "enemies/MonsterChange.h"
#include "enemies/TransformedMoves.h"
#include "player/PlayerSeams.h"
#include "player/User.h"

void InstallPlayerSeamsFromEnemies() {
    g_PlayerSeams.ApplyMonsterChange.Install(&ApplyMonsterChangeToUser);
    g_PlayerSeams.MonsterChangeGaugeFull.Install(&IsMonsterChangeGaugeFull);
    // a changed local player's step also ends the change outside zone 324
    g_PlayerSeams.UpdateTransformedFighter.Install([](int row) {
        if (row == g_localUserIndex) ClearLocalChangeBuffsOutsideZone324();
        UpdateTransformedFighter(row);
    });
    g_PlayerSeams.UpdateBoobyTraps.Install([] { GetBoobyTrapManager().UpdateAll(); });
    g_PlayerSeams.SpawnUserEffect.Install([](int, int kind, int x, int y) { SpawnUserEffectAt(kind, x, y); });
    g_PlayerSeams.SpawnHitSparkEffect.Install([](int effect, int playIndex, int x, int y, int) {
        GetEnemyMissileManager().SpawnHitSpark(x, y, effect, playIndex);
    });
    // the row passes the point already raised above its feet
    g_PlayerSeams.SpawnSpecialFlashEffect.Install([](int row, int x, int y, int) {
        GetEnemyMissileManager().SpawnSpecialMoveFlash(x, y + kFlashRise, row);
    });
}
