#include "app/frame/Frame.h"

#include "app/kit/JpegPictures.h"

#include "app/arena/GuildWarHud.h"
#include "items/CashShopState.h"
#include "app/items/ItemUse.h"
#include "app/social/QuestWindowMenus.h"
#include "app/rooms/RoomScreens.h"
#include "app/frame/WindowProc.h"
#include "app/kit/FrameRate.h"
#include "core/Controller.h"
#include "core/Game.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "effects/Effects.h"
#include "enemies/BoobyTraps.h"
#include "enemies/EnemyLoop.h"
#include "enemies/EnemyMissileHits.h"
#include "enemies/MissionInstall.h"
#include "fight/Projectiles.h"
#include "hud/StatusBar.h"
#include "media/Display.h"
#include "media/Present.h"
#include "net/GameUdpSocket.h"
#include "online/items/ItemScreenRequests.h"
#include "online/items/PersonalShopMessages.h"
#include "online/peer/PeerLink.h"
#include "online/road/GameDispatcher.h"
#include "online/road/ServerConnections.h"
#include "online/road/ServerScreens.h"
#include "online/place/ZoneChangeMessages.h"
#include "ui/MessageBox.h"
#include "ui/NoticeTicker.h"
#include "ui/PopupMenu.h"
#include "ui/UiResources.h"
#include "ui/UiState.h"
#include "world/SceneTimer.h"
#include "platform/Clock.h"
#include "platform/EventScript.h"
#include "platform/Window.h"

namespace {

void FollowWindowDrag() {
    if (!g_Dragging) return;
    int wx, wy, cx, cy;
    plat::GetWindowPosition(wx, wy);
    plat::GetGlobalPointer(cx, cy);
    plat::MoveGameWindow(wx + (cx - g_DragCursor.x), wy + (cy - g_DragCursor.y));
    g_DragCursor.x = cx;
    g_DragCursor.y = cy;
    ResetPresentRects();
}

// The common updates of every step, in order.
void RunCommonUpdates() {
    UpdateEnemiesLegacy();
    StepEnemyMissiles();
    // once a step, not after every fighter: the trap animations would run
    // faster the more fighters stand in the place
    GetBoobyTrapManager().UpdateAll();
    GetProjectileManager().Update();
    if (g_pUiState) g_pUiState->UpdateEventPopup();
    g_CashShop.UpdatePanel1();
    g_CashShop.UpdatePanel2();
    g_pUiState->UpdateFade();
    GetSystemMessageList().Update();
    CommonParticleUpdate();
    if (SceneTimer* timer = GameData::Instance()->GetSceneTimer()) timer->Update();
    UpdateNoticeTicker();
    ExpireTimedItemState();
    TickClickDelay();
    // registration retries, second connects, pings and time-outs of the peer link
    RunPeerLinkStep();
    UpdateServerPick();
    UpdateServerConnections();
}

// The common draws of a drawn step after the clicks are settled, in order.
void RunCommonDraws() {
    StoreFrameCounters();
    DrawCastleBanner();
    g_CashShop.DrawPanel1();
    g_CashShop.DrawPanel2();
    DrawMessageBox();
    GetSystemMessageList().Draw();
    DrawQuestNotice();
    DrawUiOverlays();
    DrawMouseCursor();
    DrawSceneBlackout();
    DrawNoticeTicker();
    if (g_pGame) g_pGame->ApplyZoom();
    PresentFrame();
}

}  // namespace

void RunFrame() {
    FollowWindowDrag();
    // the keyboard's Print Screen key arrives as VK_SNAPSHOT; VK_PRINT is kept for keyboards that send it
    if (KeyPressed(VK_F12) || KeyPressed(VK_SNAPSHOT) || KeyPressed(VK_PRINT)) {
        ConsumeKeyPress(VK_F12);
        ConsumeKeyPress(VK_SNAPSHOT);
        ConsumeKeyPress(VK_PRINT);
        SaveScreenshot();
    }
    PollJoystick();

    AccumulateFrameTime();
    if (g_FrameAccumulator < g_FramePeriod) return;
    g_FrameAccumulator -= g_FramePeriod;
    // an input script's waits count the steps run, drawn or not
    plat::NoteScriptedStep(static_cast<uint32_t>(g_FramePeriod));

    // the peer datagrams that came since the last step, before anything moves
    PumpPeerDatagrams();
    UpdateMessageBox();
    if (ScreenHandler update = GetUpdateHandler(GAME_SUN)) update();
    RunCommonUpdates();
    // a fade that has changed zone lets through what the game server said meanwhile
    DispatchWaitingGameMessages();
    UpdateItemUseWait();
    UpdateItemRequestWait();
    UpdatePersonalShopWait();
    UpdateRoomReplyWait();
    UpdateZoneChangeWait();

    // some screens read keys while drawing: a tapped key lasts through the
    // next drawn step, as a click does, even when the loop is behind; a
    // dragged window draws nothing, so its taps end with the step
    if (!IsFrameCaughtUp() || g_Dragging) {
        EndKeyStep(/*endTaps=*/g_Dragging != 0);
        return;
    }

    g_BusyCursor = 0;
    if (ScreenHandler draw = GetDrawHandler(GAME_SUN)) draw();
    UpdateSlowMotion();
    // a click that nothing consumed in a drawn step is dropped here
    DropUnusedClicks();
    RunCommonDraws();
    EndKeyStep();
    plat::NoteScriptedStepDrawn();
}
