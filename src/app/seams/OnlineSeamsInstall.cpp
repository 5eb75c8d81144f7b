#include "app/seams/OnlineSeamsInstall.h"

#include "hud/UserDraw.h"
#include "hud/UserPanels.h"
#include "online/OnlineSeams.h"

// StartVillageLink waits for the UDP link.
void InstallOnlineSeams() {
    g_OnlineSeams.DrawPreviewFighter.Install([](int row, int x, int y) { UserDraw::Draw(row, x, y, 0, -1, 0); });
    g_OnlineSeams.ResetUserPanel.Install([] {
        g_ZoneMenuPlacePage = 0;
        g_SelectedUserIndex = 0;
    });
}
