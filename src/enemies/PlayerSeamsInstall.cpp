#include "enemies/PlayerSeamsInstall.h"

#include "enemies/EnemyMissiles.h"
#include "enemies/MissileManager.h"
#include "enemies/MonsterChange.h"
#include "enemies/TransformedMoves.h"
#include "player/PlayerSeams.h"
#include "player/User.h"

void InstallPlayerSeamsFromEnemies() {
    g_PlayerSeams.ApplyMonsterChange.Install(&ApplyMonsterChangeToUser);
    g_PlayerSeams.MonsterChangeGaugeFull.Install(&IsMonsterChangeGaugeFull);
    g_PlayerSeams.UpdateTransformedFighter.Install(&UpdateTransformedFighter);
    g_PlayerSeams.SpawnUserEffect.Install([](int, int kind, int x, int y) { SpawnUserEffectAt(kind, x, y); });
    g_PlayerSeams.SpawnHitSparkEffect.Install([](int effect, int playIndex, int x, int y, int) {
        GetEnemyMissileManager().SpawnHitSpark(x, y, effect, playIndex);
    });
    // the row passes the point already raised above its feet
    g_PlayerSeams.SpawnSpecialFlashEffect.Install([](int row, int x, int y, int) {
        GetEnemyMissileManager().SpawnSpecialFlash(x, y + kFlashRise, row);
    });
}
