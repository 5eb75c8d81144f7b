/*
 * Runs the game in steps of fixed length. Elapsed milliseconds collect in g_FrameAccumulator, and
 * RunFrame spends one g_FramePeriod of them per step: it updates the current screen and the common
 * parts, then draws only if no further step is already due. A slow machine therefore loses
 * pictures, not game steps. The timing functions all share the accumulator, the last clock reading
 * and the period, which SetFrameRate restarts together.
 */
#include "app/Frame.h"

#include "app/ItemUse.h"
#include "app/RoomScreens.h"
#include "core/Hooks.h"
#include "core/Input.h"
#include "core/InputLatches.h"
#include "media/Display.h"
#include "platform/Clock.h"
#include "platform/EventScript.h"
#include "platform/Window.h"

uint32_t g_LastFrameTime;
int g_FrameAccumulator;
// Milliseconds per step; 20 makes 50 steps a second.
int g_FramePeriod = 20;

// Time already collected is dropped, so a change of rate does not set off a burst of steps. The
// division rounds down: 60 steps a second gives 16 ms. Zero or a negative rate falls back to one
// step a second.
void SetFrameRate(int stepsPerSecond) {
    g_FrameAccumulator = 0;
    g_LastFrameTime = timeGetTime();
    g_FramePeriod = stepsPerSecond > 0 ? 1000 / stepsPerSecond : 1000;
}

void AccumulateFrameTime() {
    uint32_t now = timeGetTime();
    // The unsigned subtraction stays right when the millisecond clock wraps: from 0xFFFFFFF0 to
    // 0x10 it gives 32.
    g_FrameAccumulator += static_cast<int>(now - g_LastFrameTime);
    g_LastFrameTime = now;
}

// This is more than a question: it also adds the time passed since the last reading to the
// accumulator.
bool IsFrameCaughtUp() {
    AccumulateFrameTime();
    return g_FrameAccumulator < g_FramePeriod;
}

// Waits by polling the clock without sleeping. Only one period is taken off at the end, so time
// beyond it counts towards the next step.
void WaitForFrame() {
    do {
        AccumulateFrameTime();
    } while (g_FrameAccumulator < g_FramePeriod);
    g_FrameAccumulator -= g_FramePeriod;
}

// Answers from the clock without storing anything, unlike IsFrameCaughtUp, so it can be asked at
// any time.
bool IsStepDue() {
    return g_FrameAccumulator + static_cast<int>(timeGetTime() - g_LastFrameTime) >= g_FramePeriod;
}

namespace {

void FollowWindowDrag() {
    if (!g_Dragging) return;
    int wx, wy, cx, cy;
    plat::GetWindowPosition(wx, wy);
    plat::GetGlobalPointer(cx, cy);
    plat::MoveGameWindow(wx + (cx - g_DragCursorX), wy + (cy - g_DragCursorY));
    // The stored pointer moves along with the window, so the next call adds only new movement: a
    // pointer going from 500 to 510 shifts the window by 10 once.
    g_DragCursorX = cx;
    g_DragCursorY = cy;
    ResetPresentRects();
}

namespace h = hooks;

// The table holds the addresses of the hooks, not of the functions installed in them, so a
// function installed later is still called.
const Hook<void()>* const kCommonUpdates[] = {
    &h::UpdateEnemyMissiles,  &h::UpdateProjectiles, &h::UpdateEventPopup, &h::UpdateCashShopPanels,
    &h::UpdateFade,           &h::UpdateSystemMessages, &h::UpdateParticles, &h::UpdateSceneTimer,
    &h::UpdateNoticeTicker,   &h::CheckTimedItems,
};

// The order counts: later entries draw over earlier ones, and PresentFrame stands last so that it
// comes after all drawing.
const Hook<void()>* const kCommonDrawsAfterClicks[] = {
    &h::UpdateFrameCounters, &h::DrawCastleBanners, &h::DrawCashShopPanels, &h::DrawMessageBox,
    &h::DrawSystemMessages,  &h::DrawQuestNotice,   &h::DrawUiOverlays,     &h::DrawMouseCursor,
    &h::DrawSceneBlackout,   &h::DrawNoticeTicker,  &h::ApplyZoom,          &h::PresentFrame,
};

}  // namespace

void RunFrame() {
    FollowWindowDrag();
    if (KeyPressed(VK_F12) || KeyPressed(VK_PRINT)) {
        // Both keys are consumed, whichever was pressed, so one press gives one picture even
        // though this part also runs in calls where no step is due.
        ConsumeKeyPress(VK_F12);
        ConsumeKeyPress(VK_PRINT);
        hooks::TakeScreenshot();
    }
    hooks::PollController();

    AccumulateFrameTime();
    if (g_FrameAccumulator < g_FramePeriod) return;
    // The remainder is kept. With 50 ms collected and a period of 20, this call leaves 30 and
    // skips drawing; the next leaves 10 and draws, if little time passes between them.
    g_FrameAccumulator -= g_FramePeriod;

    hooks::UpdateMessageBox();
    if (ScreenHandler update = GetUpdateHandler(GAME_SUN)) update();
    for (const auto* h : kCommonUpdates) (*h)();
    UpdateItemUseWait();
    UpdateRoomReplyWait();

    // The clock is read again here, so the time the updates took counts too. While the window is
    // dragged, steps go on but nothing is drawn.
    if (!IsFrameCaughtUp() || g_Dragging) return;

    g_BusyCursor = 0;
    if (ScreenHandler draw = GetDrawHandler(GAME_SUN)) draw();
    hooks::UpdateSlowMotion();
    // a click that nothing consumed in a drawn step is dropped here
    DropUnusedClicks();
    for (const auto* h : kCommonDrawsAfterClicks) (*h)();
    plat::NoteScriptedStepDrawn();
}
