#include "core/Hooks.h"

namespace {
std::vector<HookSlot*>& Slots() {
    static std::vector<HookSlot*> slots;
    return slots;
}

bool AlwaysTrue() { return true; }
int NoZone() { return -1; }
}  // namespace

HookSlot::HookSlot(const char* name) : name_(name) { Slots().push_back(this); }

const std::vector<HookSlot*>& AllHooks() { return Slots(); }

std::vector<std::string> EmptyHooks() {
    std::vector<std::string> names;
    for (const HookSlot* slot : Slots())
        if (!slot->Installed()) names.emplace_back(slot->Name());
    return names;
}

void ClearHooks() {
    for (HookSlot* slot : Slots()) slot->Clear();
}

namespace hooks {
Hook<LRESULT(HWND, uint32_t, WPARAM, LPARAM)> WindowMessage("WindowMessage");
Hook<void()> ResetKeyLatches("ResetKeyLatches");
Hook<void()> ClickSound("ClickSound");
Hook<void()> WindowCreated("WindowCreated");
Hook<MessageFilterFn> SocketMessages("SocketMessages");
Hook<MessageFilterFn> TextInputMessages("TextInputMessages");
Hook<bool()> BrowserDialogOpen("BrowserDialogOpen");
Hook<void()> PollController("PollController");
Hook<void()> TakeScreenshot("TakeScreenshot");
Hook<void()> UpdateMessageBox("UpdateMessageBox");
Hook<void()> UpdateEnemyMissiles("UpdateEnemyMissiles");
Hook<void()> UpdateProjectiles("UpdateProjectiles");
Hook<void()> UpdateEventPopup("UpdateEventPopup");
Hook<void()> UpdateCashShopPanels("UpdateCashShopPanels");
Hook<void()> UpdateFade("UpdateFade");
Hook<void()> UpdateSystemMessages("UpdateSystemMessages");
Hook<void()> UpdateParticles("UpdateParticles");
Hook<void()> UpdateSceneTimer("UpdateSceneTimer");
Hook<void()> UpdateNoticeTicker("UpdateNoticeTicker");
Hook<void()> CheckTimedItems("CheckTimedItems");
Hook<void()> UpdateSlowMotion("UpdateSlowMotion");
Hook<void()> UpdateFrameCounters("UpdateFrameCounters");
Hook<void()> DrawCastleBanners("DrawCastleBanners");
Hook<void()> DrawCashShopPanels("DrawCashShopPanels");
Hook<void()> DrawMessageBox("DrawMessageBox");
Hook<void()> DrawSystemMessages("DrawSystemMessages");
Hook<void()> DrawQuestNotice("DrawQuestNotice");
Hook<void()> DrawUiOverlays("DrawUiOverlays");
Hook<void()> DrawMouseCursor("DrawMouseCursor");
Hook<void()> DrawSceneBlackout("DrawSceneBlackout");
Hook<void()> DrawNoticeTicker("DrawNoticeTicker");
Hook<void()> ApplyZoom("ApplyZoom");
Hook<void()> PresentFrame("PresentFrame");
Hook<void()> ReleaseMaps("ReleaseMaps");
Hook<void()> ReleaseEnemies("ReleaseEnemies");
Hook<void()> ReleaseMapInfo("ReleaseMapInfo");
Hook<void()> ReleaseDungeonWorldMap("ReleaseDungeonWorldMap");
Hook<void()> ReleaseSlowMotion("ReleaseSlowMotion");
Hook<void()> ReleaseMissionResult("ReleaseMissionResult");
Hook<void()> ReleaseWorldMap("ReleaseWorldMap");
Hook<void()> ReleaseRain("ReleaseRain");
Hook<void()> ReleaseAmbientSounds("ReleaseAmbientSounds");
Hook<void()> ReleaseGame("ReleaseGame");
Hook<void()> ReleaseAmbientCreatures("ReleaseAmbientCreatures");
Hook<void()> ReleaseMusic("ReleaseMusic");
Hook<void()> ReleaseEffectSound("ReleaseEffectSound");
Hook<void()> RestoreAccessibility("RestoreAccessibility");
Hook<void()> ReleaseGameServerSocket("ReleaseGameServerSocket");
Hook<void()> ReleaseNetwork("ReleaseNetwork");
Hook<void()> ReleaseClientState("ReleaseClientState");
Hook<void()> ReleaseUiSprites("ReleaseUiSprites");
Hook<void()> ReleaseFonts("ReleaseFonts");
Hook<void()> ReleaseDisplay("ReleaseDisplay");
Hook<void()> ReleaseLightOverlay("ReleaseLightOverlay");
Hook<int()> LocalMaxKi("LocalMaxKi");
Hook<bool()> MenusIdle("MenusIdle", &AlwaysTrue);
Hook<bool()> KeyConfigAllowed("KeyConfigAllowed", &AlwaysTrue);
Hook<void()> CloseAllMenus("CloseAllMenus");
Hook<void()> ClearTextInput("ClearTextInput");
Hook<void(int effect)> PlaySoundEffect("PlaySoundEffect");
Hook<void()> ReenterLocalZone("ReenterLocalZone");
Hook<int()> LocalZoneId("LocalZoneId", &NoZone);
Hook<void()> StopLocalFishing("StopLocalFishing");
Hook<void(int amount, int centreX, int centreY)> PresentZoomed("PresentZoomed");
Hook<void(int zone, int startPoint)> ChangeZone("ChangeZone");
Hook<void()> StartPracticeMap("StartPracticeMap");
Hook<void()> StartBattleRoom("StartBattleRoom");
Hook<void()> StartDungeon("StartDungeon");
Hook<void(int fighterType)> PrepareLocalFighter("PrepareLocalFighter");
Hook<void(int fighterType)> SetLocalFighterType("SetLocalFighterType");
Hook<void()> LeaveGameServer("LeaveGameServer");
Hook<void()> BackToServerList("BackToServerList");
Hook<void()> SendWebItemRequest("SendWebItemRequest");
Hook<void()> SendItemOffer("SendItemOffer");
Hook<void()> GoToZone322("GoToZone322");
Hook<void()> SendEnterRequest("SendEnterRequest");
Hook<void()> ReconnectChannel("ReconnectChannel");
}  // namespace hooks
