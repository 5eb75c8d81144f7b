/*
 * Runs the timed parts of the interface that outlast a single screen. StartFade sets a type and a
 * start level, UpdateFade moves that level one step per call, and DrawFadeTint shows it. When a
 * fade-out of type kFadeOut or kFadeOutQuit reaches 0, UpdateFade acts on what SetFadeAction
 * stored. The quit countdown feeds the same path: its last second stores an action and starts a
 * fade-out. Zone and network work leaves through g_UiSeams. DrawUiOverlays needs the object that
 * CreateUiState makes.
 */
#include "ui/UiState.h"

#include <algorithm>

#include "core/GameState.h"
#include "ui/UiSeams.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/TextDraw.h"
#include "media/CSound.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "ui/MessageBox.h"
#include "ui/PopupMenu.h"
#include "ui/UiOverlays.h"

UiState* g_pUiState = nullptr;
int8_t NpcMenuNpc = 0;

namespace {
// The position is the UiButtonAni value, and the constructor builds a path from each name. A new
// enum value needs its file name here, or its element would be a null pointer.
constexpr const char* kButtonAniFiles[kUiButtonAniCount] = {
    "CashShopButton.ani", "NormalControl.ani", "BeginnerControl.ani", "InventoryButton.ani", "MenuButton.ani",
};
constexpr int kButtonAniSlots = 21;
// Lies below the int32_t maximum of 2147483647, so the increment in AddEntry cannot overflow
// before the number returns to 0.
constexpr int32_t kEntryCounterLimit = 2000000000;
constexpr uint32_t kUdpKeepAliveMs = 20000;

// Must agree with the types for which StartFade captures fadeOutPicture, because UpdateFade puts
// the picture back for these types.
bool IsFadeOut(int type) {
    return type == kFadeOut || type == kFadeToDungeonLoading || type == kFadeToDungeonLoadingAlt ||
           type == kFadeOutHold || type == kFadeOutQuit;
}
}  // namespace

UiState::UiState() {
    for (int i = 0; i < kUiButtonAniCount; ++i) {
        const std::string path = std::string(".\\data\\") + kButtonAniFiles[i];
        buttonAnis[i].Load(path.c_str(), kButtonAniFiles[i], kButtonAniSlots, ".\\data\\", "Sprite0005.ark");
    }
}

void UiState::StartFade(int type) {
    fadeType = static_cast<int8_t>(type);
    switch (type) {
    case kFadeIn:
    case kFadeInSlow:
    case kFadeBlackHold:
        fadeLevel = 0;
        break;
    case kFadeOut:
    case kFadeToDungeonLoading:
    case kFadeToDungeonLoadingAlt:
    case kFadeOutHold:
    case kFadeOutQuit:
        GAME_SUN = kStateFade;
        fadeLevel = 100;
        if (const DrawPage* page = GetPage(1))
            fadeOutPicture.assign(page->pixels.get(), page->pixels.get() + page->pixelCount);
        break;
    default:
        break;
    }
}

void UiState::SetFadeAction(int action, int zone, int startPoint, int flag) {
    fadeAction = static_cast<uint8_t>(action);
    fadeTargetZone = zone;
    fadeStartPoint = startPoint;
}

void UiState::UpdateFade() {
    if (GAME_SUN == kStateFade && IsFadeOut(fadeType)) {
        DrawPage* page = GetPage(1);
        // A picture whose size differs from the page, such as the empty one before a first
        // capture, is not copied.
        if (page && fadeOutPicture.size() == page->pixelCount)
            std::copy(fadeOutPicture.begin(), fadeOutPicture.end(), page->pixels.get());
    }
    switch (fadeType) {
    case kFadeIn:
    case kFadeInSlow:
        // From 0 to 100 this takes 20 steps at 5, or 100 steps at 1.
        fadeLevel += fadeType == kFadeIn ? 5 : 1;
        if (fadeLevel >= 100) {
            fadeLevel = 100;
            fadeType = kFadeNone;
        }
        break;
    case kFadeOut:
        fadeLevel -= 5;
        if (fadeLevel > 0) break;
        fadeLevel = 0;
        // While the type stays kFadeOut the level is held at 0 and this point is reached on every
        // later step, so the action is reset to kFadeActionNone to run once. Unless the hook
        // starts another fade, the screen then stays black.
        if (fadeAction == kFadeActionChangeZone) {
            g_UiSeams.ChangeZone(fadeTargetZone, fadeStartPoint);
            fadeAction = kFadeActionNone;
        } else if (fadeAction == kFadeActionEnterRequest) {
            CloseAllMenus();
            g_UiSeams.SendEnterRequest();
            fadeAction = kFadeActionNone;
        } else if (fadeAction == kFadeActionReconnectChannel) {
            g_UiSeams.ReconnectChannel();
            CloseAllMenus();
            fadeAction = kFadeActionNone;
            // This action ends the fade itself, so DrawFadeTint stops darkening the screen.
            fadeType = kFadeNone;
        }
        break;
    case kFadeOutQuit:
        fadeLevel -= 1;
        if (fadeLevel > 0) break;
        fadeLevel = 0;
        // The action is left set, so further steps at level 0 set the flag again.
        if (fadeAction == kFadeActionQuit) SetQuitFlag(true);
        break;
    case kFadeToDungeonLoading:
    case kFadeToDungeonLoadingAlt:
        fadeLevel -= 5;
        if (fadeLevel > 0) break;
        // The state changes at full black. The fade-in then climbs from 0 on the next call, and
        // fadeAction is not consulted.
        GAME_SUN = kStateDungeonLoading;
        fadeType = kFadeIn;
        fadeLevel = 0;
        break;
    case kFadeOutHold:
    case kFadeBlackHold:
        fadeLevel -= 5;
        if (fadeLevel <= 0) fadeLevel = 0;
        break;
    default:
        break;
    }
}

void UiState::DrawFadeTint() const {
    if (fadeType <= kFadeNone) return;
    TintBox(0, 0, g_ScreenWidth, g_ScreenHeight, fadeLevel, fadeLevel, fadeLevel);
}

void UiState::StartQuitCountdown(int mode) {
    quitCountdownActive = 1;
    quitCountdownMode = static_cast<int8_t>(mode);
    // The box shows 6 down to 1, and the action runs in the draw that reaches 0, about six seconds
    // after the start.
    quitCountdownSeconds = 6;
    quitCountdownTickTime = timeGetTime();
}

void UiState::DrawQuitCountdown() {
    if (!quitCountdownActive) return;
    TintBox(350, 280, 450, 320, 40, 40, 40);
    DrawBox(350, 280, 450, 320, MakeColor16(255, 255, 255));
    DrawTextCenteredF(400, 295, "%s %d", TextTable::GetInstance()->GetText("_TEXT_WILL_QUIT__", "종료합니다"),
                      static_cast<int>(quitCountdownSeconds));
    uint32_t now = timeGetTime();
    // Unsigned subtraction keeps the interval right when the millisecond clock wraps to 0. The
    // stamp is set to now, so a long pause takes one second off the count, not several.
    if (now - quitCountdownTickTime >= 1000) {
        quitCountdownTickTime = now;
        --quitCountdownSeconds;
    }
    if (quitCountdownSeconds > 0) return;
    if (quitCountdownMode == kQuitCountdownQuit) {
        // Clearing the flag keeps the next draw from running the action again while the fade is
        // under way.
        quitCountdownActive = 0;
        SetFadeAction(kFadeActionQuit, 0, 0, 1);
        StartFade(kFadeOutQuit);
    } else if (quitCountdownMode == kQuitCountdownLeaveGameServer) {
        g_Sound.StopMusic();
        quitCountdownActive = 0;
        g_UiSeams.LeaveGameServer(true);
        // the channel server is connected again when the fade-out ends
        SetFadeAction(kFadeActionReconnectChannel, 0, 0, 1);
        StartFade(kFadeOut);
    }
}

bool UiState::OpenNpcQuestReward(int npc) {
    // The range test comes first because npc indexes the array; 0 to 18 pass.
    if (npc < 0 || npc >= kNpcQuestCount || npcQuestStates[npc] != 2) return false;
    OpenMenu(32);
    return true;
}

bool UiState::AcceptNpcQuest(int npc) {
    if (npc < 0 || npc >= kNpcQuestCount || npcQuestStates[npc] != 1) return false;
    if (g_UiSeams.QuestTracked()) {
        ShowMessageBox(TextTable::GetInstance()->GetText(
            "_TEXT_MSGBOX_EXIST_CURRENT_PROGRESS_QUEST_AND_CAN_PROGRESS_ONLY_ONEQUEST__",
            "        이미 진행중인 퀘스트가 있습니다.      한번에 한가지 퀘스트만 진행이 가능합니다"));
        return false;
    }
    g_UiSeams.SendNpcQuestStart(npcQuestIds[npc]);
    return true;
}

void UiState::StartWhiteFlash() {
    whiteFlashFrames = 2;
}

void UiState::DrawWhiteFlash() {
    if (whiteFlashFrames <= 0) return;
    FillBox(0, 0, g_ScreenWidth, g_ScreenHeight, MakeColor16(255, 255, 255));
    // Counts draws, not time: one flash covers two calls.
    --whiteFlashFrames;
}

bool UiState::HasGateDelayPassed() const { return timeGetTime() - gateUseTime >= 2000; }
void UiState::StampGateUse() { gateUseTime = timeGetTime(); }

void UiState::TickUdpKeepAlive() {
    const uint32_t now = timeGetTime();
    if (now - keepAliveTime < kUdpKeepAliveMs) return;
    keepAliveTime = now;
    g_UiSeams.SendUdpKeepAlive();
}

void UiState::RefreshLocalLevel() { g_UiSeams.RefreshLocalLevel(); }

void UiState::StartReviveCountdown() {
    reviveCountdownSeconds = 20;
    reviveCountdownTickTime = timeGetTime();
}

void UiState::TickRevivalCountdown() {
    if (reviveCountdownSeconds <= 0 || timeGetTime() - reviveCountdownTickTime < 1000) return;
    reviveCountdownTickTime = timeGetTime();
    --reviveCountdownSeconds;
}

// The list owns its entries: clearing it frees them.
void UiState::ClearEntries() {
    // AddEntry increments before use, so the next entry gets number 1.
    entryCounter = 0;
    entries.clear();
}

void UiState::AddEntry(const std::string& first, const std::string& second) {
    if (++entryCounter > kEntryCounterLimit) entryCounter = 0;
    entries.push_back(std::make_unique<UiStateEntry>(UiStateEntry{entryCounter, first, second}));
}

// The list keeps ownership; the pointer dangles once that entry is removed or the list is cleared.
const UiStateEntry* UiState::FindFirstEntry() const { return entries.empty() ? nullptr : entries.front().get(); }

void UiState::RemoveEntry(int number) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->number == number) {
            // Erasing invalidates the iterator, so the loop must end here. A number that is not in
            // the list changes nothing.
            entries.erase(it);
            return;
        }
    }
}

void CreateUiState() {
    // A second call keeps the existing object and its state, while InstallUiOverlays runs again.
    if (!g_pUiState) g_pUiState = new UiState();
    InstallUiOverlays();
}

void DrawUiOverlays() {
    g_pUiState->DrawBannerFade();
    g_pUiState->DrawQuitCountdown();
    g_pUiState->DrawInfoPanels();
    g_pUiState->DrawEventPopup();
    g_pUiState->DrawTopNotice();
    // Comes last so that the tint also darkens the overlays drawn before it.
    g_pUiState->DrawFadeTint();
}

void DestroyUiState() {
    delete g_pUiState;
    g_pUiState = nullptr;
}
