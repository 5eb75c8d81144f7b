#include "fight/WorldSeamsInstall.h"

#include "fight/Projectiles.h"
#include "world/WorldSeams.h"

void InstallWorldSeamsFromFight() {
    g_WorldSeams.ClearProjectiles.Install([] { GetProjectileManager().Clear(); });
}
