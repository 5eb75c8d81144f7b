#include "app/seams/OnlineSeamsInstall.h"

#include "app/AppSeams.h"
#include "hud/UserDraw.h"
#include "hud/UserPanels.h"
#include "online/OnlineSeams.h"

// StartVillageLink and the peer link's state wait for the UDP link; the
// bracket, the trade and the quick-slot selection for their screens.
void InstallOnlineSeams() {
    g_OnlineSeams.DrawPreviewFighter.Install([](int row, int x, int y) { UserDraw::Draw(row, x, y, 0, -1, 0); });
    g_OnlineSeams.ResetUserPanel.Install([] {
        g_ZoneMenuPlacePage = 0;
        g_SelectedUserIndex = 0;
    });
    g_OnlineSeams.ClearPersonalShop.Install([] { g_AppSeams.ClearPersonalShopSlots(); });
}
