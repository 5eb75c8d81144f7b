#include "app/frame/seams/OnlineSeamsInstall.h"

#include "app/arcade/ComicViewer.h"
#include "app/arena/ArenaBoards.h"
#include "app/items/ItemScreens.h"
#include "app/rooms/RoomScreens.h"
#include "app/rooms/RoomSheets.h"
#include "app/zone/ZoneState.h"
#include "fight/FighterMessages.h"
#include "hud/UserDraw.h"
#include "hud/UserPanels.h"
#include "media/Sprite.h"
#include "net/FramePacket.h"
#include "net/NetSeams.h"
#include "online/OnlineSeams.h"
#include "online/peer/PeerDispatcher.h"
#include "platform/Clock.h"
#include "player/User.h"
#include "world/Room.h"
#include "world/WorldRows.h"
#include "world/Zone.h"

// The bracket, the quick-slot selection and the sky zone's item
// spots wait for their screens.
void InstallOnlineSeams() {
    g_OnlineSeams.ResetInventoryPanel.Install(ResetInventoryPanel);
    // the item screens' character switch shares the zone screen's latch
    g_OnlineSeams.TakeCharacterSwitchLatch.Install([] {
        if (g_Zone.switchLatch) return false;
        g_Zone.switchLatch = 1;
        g_Zone.switchLatchTime = timeGetTime();
        return true;
    });
    // The socket's pump hands each queued datagram to the peer dispatcher,
    // which applies the sender rules (and keeps what they decided for the
    // handlers that learn addresses).
    g_NetSeams.HandlePeerDatagram.Install([](Packet& frame, const SockAddr& source, uint32_t receivedMs) {
        if (!frame.HasHeader()) return;
        DispatchPeerMessage(frame.GetOpcode(), {frame.GetBuffer() + Packet::kHeaderSize, frame.GetBodyLength()}, source,
                            receivedMs);
    });

    // room messages
    g_OnlineSeams.EnterWaitingRoom.Install([](int kind, int gradeFlag, int ownRow, int roomNumber) {
        EnterWaitingRoom(kind, gradeFlag, ownRow, roomNumber, 0);
    });
    g_OnlineSeams.EnterWaitingRoomAsGuest.Install(EnterWaitingRoomAsGuest);
    g_OnlineSeams.ReturnToRoomLobby.Install(ReturnToRoomLobby);
    g_OnlineSeams.InitRoomScreens.Install(InitRoomScreens);
    g_OnlineSeams.ReloadZoneAfterRoom.Install([] {
        User* local = LocalUser();
        if (!local) return;
        EnterZone(local->zone, false);
        local->x = g_RoomReturnX;
        local->y = g_RoomReturnY;
    });

    // match loading, start and notices
    g_OnlineSeams.LoadLoadingSheets.Install(LoadLoadingSheets);
    g_OnlineSeams.OpenIntroComic.Install(
        [](const char* name, int pages) { TheMovieHouse().Open(name, pages, kComicReturnChannels); });
    g_OnlineSeams.RestoreRoomPlayersHp.Install(RestoreRoomPlayersHp);
    g_OnlineSeams.DrawArenaFrame.Install([](int zone, int x, int y, int frame) {
        if (const Sprite* sheet = ArenaZoneSheet(zone)) sheet->DrawCentered(x, y, frame, kFacingRight, true, true);
    });
}
