/*
 * Runs the fades, the quit countdown, the white flash and the gate delay. StartFade picks a type
 * and a start level, UpdateFade moves the level once per call and runs the stored action when a
 * fade-out of type 2 or 20 ends, and DrawFadeTint lays the level over the screen. The action must
 * therefore be stored with SetFadeAction before the level reaches 0. The countdown ends by
 * starting such a fade.
 */
#include "frame/UiState.h"

#include "frame/Frame.h"
#include "frame/FrameHooks.h"
#include "frame/GameMain.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "media/TextDraw.h"
#include "media/TextTable.h"
#include "platform/Clock.h"

UiState* g_pUiState = nullptr;

FadeActions& GetFadeActions() {
    static FadeActions actions;
    return actions;
}

UiState::UiState() = default;

void UiState::StartFade(int type) {
    fadeType = static_cast<int8_t>(type);
    switch (type) {
    case 1:
    case 10:
    case 99:
        fadeLevel = 0;
        break;
    case 2:
    case 3:
    case 4:
    case 5:
    case 20:
        GAME_SUN = -1;
        fadeLevel = 100;
        break;
    default:
        break;
    }
}

void UiState::SetFadeAction(int action, int zone, int startPoint, int flag) {
    fadeAction = static_cast<uint8_t>(action);
    fadeTargetZone = zone;
    fadeStartPoint = startPoint;
    fadeFlag = static_cast<uint8_t>(flag);
}

void UiState::UpdateFade() {
    FadeActions& act = GetFadeActions();
    switch (fadeType) {
    case 1:
    case 10:
        // Type 1 gains 5 per call and is full after 20 calls; type 10 gains 1 and needs 100.
        fadeLevel += fadeType == 1 ? 5 : 1;
        if (fadeLevel >= 100) {
            fadeLevel = 100;
            fadeType = 0;
        }
        break;
    case 2:
        fadeLevel -= 5;
        if (fadeLevel > 0) break;
        fadeLevel = 0;
        // 255 marks the action as done. Unless the callback starts another fade, the type stays 2
        // and this point is reached again on the next call, where the action would otherwise run
        // again.
        if (fadeAction == 0) {
            if (act.changeZone) act.changeZone(fadeTargetZone, fadeStartPoint);
            fadeAction = 255;
        } else if (fadeAction == 1) {
            if (act.sendEnterRequest) act.sendEnterRequest();
            fadeAction = 255;
        } else if (fadeAction == 2) {
            if (act.reconnectChannel) act.reconnectChannel();
            fadeAction = 255;
            // Ends the tint, and also cancels a fade started inside the callback.
            fadeType = 0;
        }
        break;
    case 20:
        fadeLevel -= 1;
        if (fadeLevel > 0) break;
        fadeLevel = 0;
        if (fadeAction == 3) SetQuitFlag(true);
        break;
    case 3:
    case 4:
        fadeLevel -= 5;
        if (fadeLevel > 0) break;
        GAME_SUN = 36;
        fadeType = 1;
        fadeLevel = 0;
        break;
    case 5:
    case 99:
        // Type 99 starts at 0 and type 5 falls to it; both hold there until another fade starts.
        fadeLevel -= 5;
        if (fadeLevel <= 0) fadeLevel = 0;
        break;
    default:
        break;
    }
}

void UiState::DrawFadeTint() const {
    if (fadeType <= 0) return;
    TintBox(0, 0, g_ScreenWidth, g_ScreenHeight, fadeLevel, fadeLevel, fadeLevel);
}

void UiState::StartQuitCountdown(int mode) {
    quitCountdownActive = 1;
    quitCountdownMode = static_cast<int8_t>(mode);
    quitCountdownSeconds = 6;
    quitCountdownTickTime = timeGetTime();
    // the leave notice to the game server goes out once the connection exists
}

void UiState::DrawQuitCountdown() {
    if (!quitCountdownActive) return;
    TintBox(350, 280, 450, 320, 40, 40, 40);
    DrawBox(350, 280, 450, 320, MakeColor16(255, 255, 255));
    DrawTextCenteredF(400, 295, "%s %d", TextTable::GetInstance()->GetText("_TEXT_WILL_QUIT__", "종료합니다"),
                      static_cast<int>(quitCountdownSeconds));
    // The number is drawn before it is lowered, so the box shows 6 down to 1 and the fade starts
    // in the call that reaches 0. A call takes off at most one second and restarts the count from
    // now, so late draws stretch the countdown.
    uint32_t now = timeGetTime();
    if (now - quitCountdownTickTime >= 1000) {
        quitCountdownTickTime = now;
        --quitCountdownSeconds;
    }
    if (quitCountdownSeconds > 0) return;
    if (quitCountdownMode == 0) {
        quitCountdownActive = 0;
        SetFadeAction(3, 0, 0, 1);
        StartFade(20);
    } else if (quitCountdownMode == 1) {
        quitCountdownActive = 0;
        if (GetFadeActions().leaveGameServer) GetFadeActions().leaveGameServer();
        SetFadeAction(2, 0, 0, 1);
        StartFade(2);
    }
}

void UiState::StartWhiteFlash() {
    flashFlag = 1;
    whiteFlashFrames = 2;
}

void UiState::DrawWhiteFlash() {
    // Counted in draws, not in time: one start whitens two draws.
    if (whiteFlashFrames <= 0) return;
    FillBox(0, 0, g_ScreenWidth, g_ScreenHeight, MakeColor16(255, 255, 255));
    --whiteFlashFrames;
}

// Unsigned subtraction stays right when the millisecond clock wraps: a stamp 500 before the wrap,
// read 1500 after it, gives 2000 and passes.
bool UiState::HasGateDelayPassed() const { return timeGetTime() - gateUseTime >= 2000; }
void UiState::StampGateUse() { gateUseTime = timeGetTime(); }

void CreateUiState() {
    if (!g_pUiState) g_pUiState = new UiState();
    SetFrameHook(FrameHook::UpdateFade, [] { g_pUiState->UpdateFade(); });
    // Both hooks use g_pUiState unchecked, so it must exist whenever they run. The tint is drawn
    // last and so covers the countdown box too.
    SetFrameHook(FrameHook::DrawUiOverlays, [] {
        g_pUiState->DrawQuitCountdown();
        g_pUiState->DrawFadeTint();
    });
}

void DestroyUiState() {
    delete g_pUiState;
    g_pUiState = nullptr;
}
