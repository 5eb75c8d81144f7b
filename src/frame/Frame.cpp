/*
 * Paces the game in fixed steps and runs the handlers of the current screen state. Elapsed
 * milliseconds pile up in g_FrameAccumulator, and RunFrame takes at most one step per call out of
 * it: the updates run, and drawing follows only when no further whole step is owed. The waiting
 * and polling helpers share that accumulator and its last timestamp, so time counted by one is not
 * counted again by another.
 */
#include "frame/Frame.h"

#include "frame/FrameHooks.h"
#include "frame/Input.h"
#include "media/Display.h"
#include "platform/Clock.h"
#include "platform/EventScript.h"
#include "platform/Window.h"

int GAME_SUN = 0;
int SAVE_SUN = 0;
uint32_t g_LastFrameTime;
int g_FrameAccumulator;
int g_FramePeriod = 20;
uint8_t g_BusyCursor;
int g_FramesPerSecond;

namespace {
ScreenHandler g_UpdateTable[kGameStateCount - kFirstUpdateState + 1];
ScreenHandler g_DrawTable[kGameStateCount];
}  // namespace

// States count from 1. For one below kFirstUpdateState only the draw handler is kept; the update
// handler is ignored.
void RegisterScreen(int state, ScreenHandler update, ScreenHandler draw) {
    if (state < 1 || state > kGameStateCount) return;
    g_DrawTable[state - 1] = draw;
    if (state >= kFirstUpdateState) g_UpdateTable[state - kFirstUpdateState] = update;
}

ScreenHandler GetUpdateHandler(int state) {
    if (state < kFirstUpdateState || state > kGameStateCount) return nullptr;
    return g_UpdateTable[state - kFirstUpdateState];
}

ScreenHandler GetDrawHandler(int state) {
    if (state < 1 || state > kGameStateCount) return nullptr;
    return g_DrawTable[state - 1];
}

void ClearScreens() {
    for (auto& h : g_UpdateTable) h = nullptr;
    for (auto& h : g_DrawTable) h = nullptr;
}

void SetFrameRate(int stepsPerSecond) {
    g_FrameAccumulator = 0;
    g_LastFrameTime = timeGetTime();
    // Whole milliseconds: 60 steps a second gives 1000 / 60 = 16 ms. Zero or less falls back to
    // one step a second.
    g_FramePeriod = stepsPerSecond > 0 ? 1000 / stepsPerSecond : 1000;
}

void AccumulateFrameTime() {
    uint32_t now = timeGetTime();
    g_FrameAccumulator += static_cast<int>(now - g_LastFrameTime);
    g_LastFrameTime = now;
}

bool IsFrameCaughtUp() {
    AccumulateFrameTime();
    return g_FrameAccumulator < g_FramePeriod;
}

// Spins without sleeping until a step is due; time beyond the period stays for the next one.
void WaitForFrame() {
    do {
        AccumulateFrameTime();
    } while (g_FrameAccumulator < g_FramePeriod);
    g_FrameAccumulator -= g_FramePeriod;
}

// Only looks: the accumulator and the timestamp stay as they are, so asking does not disturb the
// pacing.
bool IsStepDue() {
    return g_FrameAccumulator + static_cast<int>(timeGetTime() - g_LastFrameTime) >= g_FramePeriod;
}

namespace {

void FollowWindowDrag() {
    if (!g_Dragging) return;
    int wx, wy, cx, cy;
    plat::GetWindowPosition(wx, wy);
    plat::GetGlobalPointer(cx, cy);
    // The window moves by the pointer's travel since the last call, which keeps the grabbed point
    // under the cursor.
    plat::MoveGameWindow(wx + (cx - g_DragCursorX), wy + (cy - g_DragCursorY));
    g_DragCursorX = cx;
    g_DragCursorY = cy;
    ResetPresentRects();
}

constexpr FrameHook kCommonUpdates[] = {
    FrameHook::UpdateEnemyMissiles, FrameHook::UpdateProjectiles,  FrameHook::UpdateEventPopup,
    FrameHook::UpdateCashShopPanels, FrameHook::UpdateFade,        FrameHook::UpdateSystemMessages,
    FrameHook::UpdateParticles,     FrameHook::UpdateSceneTimer,   FrameHook::UpdateNoticeTicker,
    FrameHook::CheckTimedItems,
};

constexpr FrameHook kCommonDrawsAfterClicks[] = {
    FrameHook::UpdateFrameCounters, FrameHook::DrawCastleBanners, FrameHook::DrawCashShopPanels,
    FrameHook::DrawMessageBox,      FrameHook::DrawSystemMessages, FrameHook::DrawQuestNotice,
    FrameHook::DrawUiOverlays,      FrameHook::DrawMouseCursor,   FrameHook::DrawSceneBlackout,
    FrameHook::DrawNoticeTicker,    FrameHook::ApplyZoom,         FrameHook::PresentFrame,
};

}  // namespace

void RunFrame() {
    FollowWindowDrag();
    if (g_KeyPressed[VK_F12] || g_KeyPressed[VK_PRINT]) {
        g_KeyPressed[VK_F12] = 0;
        g_KeyPressed[VK_PRINT] = 0;
        RunFrameHook(FrameHook::TakeScreenshot);
    }
    RunFrameHook(FrameHook::PollController);

    AccumulateFrameTime();
    if (g_FrameAccumulator < g_FramePeriod) return;
    g_FrameAccumulator -= g_FramePeriod;

    RunFrameHook(FrameHook::UpdateMessageBox);
    if (ScreenHandler update = GetUpdateHandler(GAME_SUN)) update();
    for (FrameHook h : kCommonUpdates) RunFrameHook(h);

    // With a 20 ms period and 50 ms saved up, this step leaves 30, so drawing is skipped and the
    // next call steps again. The click flags are not cleared on this path and stay set for a later
    // step.
    if (!IsFrameCaughtUp() || g_Dragging) return;

    g_BusyCursor = 0;
    // GAME_SUN is read again here, so a state changed by the updates is drawn in the same step.
    if (ScreenHandler draw = GetDrawHandler(GAME_SUN)) draw();
    RunFrameHook(FrameHook::UpdateSlowMotion);
    // a click that nothing consumed in a drawn step is dropped here
    g_MouseClicked = 0;
    g_RightClicked = 0;
    for (FrameHook h : kCommonDrawsAfterClicks) RunFrameHook(h);
    plat::NoteScriptedStepDrawn();
}
