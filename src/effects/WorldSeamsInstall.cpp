/*
 * Points three world seams at the light overlay's multiply, square reset and circle raise.
 */
#include "effects/WorldSeamsInstall.h"

#include "effects/LightOverlay.h"
#include "world/WorldSeams.h"

void InstallWorldSeamsFromEffects() {
    g_WorldSeams.ApplyLightMap.Install(&ApplyLightMap);
    g_WorldSeams.FillLightMapSquare.Install(&ResetLightSquare);
    g_WorldSeams.AddLightSpot.Install(&AddLightCircle);
}
