/*
 * Hooks the HUD's equipment preview drawing into the world's seam object.
 */
#include "hud/WorldSeamsInstall.h"

#include "hud/UserDraw.h"
#include "world/WorldSeams.h"

void InstallWorldSeamsFromHud() {
    g_WorldSeams.DrawEquipPreview.Install(&UserDraw::DrawEquipPreview);
}
