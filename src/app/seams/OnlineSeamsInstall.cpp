#include "app/seams/OnlineSeamsInstall.h"

#include "app/AppSeams.h"
#include "hud/UserDraw.h"
#include "hud/UserPanels.h"
#include "net/FramePacket.h"
#include "net/NetSeams.h"
#include "online/OnlineSeams.h"
#include "online/PeerDispatcher.h"

// StartVillageLink and the peer link's state wait for the UDP link; the
// bracket, the trade and the quick-slot selection for their screens.
void InstallOnlineSeams() {
    g_OnlineSeams.DrawPreviewFighter.Install([](int row, int x, int y) { UserDraw::Draw(row, x, y, 0, -1, 0); });
    g_OnlineSeams.ResetUserPanel.Install([] {
        g_ZoneMenuPlacePage = 0;
        g_SelectedUserIndex = 0;
    });
    g_OnlineSeams.ClearPersonalShop.Install([] { g_AppSeams.ClearPersonalShopSlots(); });
    // The socket's pump hands each queued datagram to the peer dispatcher,
    // which applies the sender rules itself (it keeps what they decided for
    // the handlers that learn addresses), so the pump's own test lets all pass.
    g_NetSeams.HandlePeerDatagram.Install([](Packet& frame, const SockAddr& source, uint32_t receivedMs) {
        if (!frame.HasHeader()) return;
        DispatchPeerMessage(frame.GetOpcode(), {frame.GetBuffer() + Packet::kHeaderSize, frame.GetBodyLength()}, source,
                            receivedMs);
    });
}
