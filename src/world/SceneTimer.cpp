/*
 * Reports to the server when an armed delay runs out and when a scene ends or is skipped with
 * Escape. Start arms the timer, Update polls it and sends kPhaseDelayOver, and OnSceneEnd sends
 * kPhaseEnd; both carry the kind last set.
 */
#include "world/SceneTimer.h"

#include "core/Input.h"
#include "media/Display.h"
#include "media/Draw16.h"
#include "net/SessionRequests.h"
#include "platform/Clock.h"
#include "platform/WinTypes.h"
#include "player/User.h"
#include "world/Mission.h"
#include "world/WorldRows.h"

namespace {

// the scene the timer runs but never reports the end of its delay for
constexpr int kUnreportedKind = 9;
// its end counts the mission as cleared
constexpr int kMissionEndKind = 8;
constexpr uint8_t kPhaseEnd = 0, kPhaseDelayOver = 1;

bool IsFloorZone(int zone) { return (zone >= 91 && zone <= 94) || (zone >= 423 && zone <= 426); }

}  // namespace


void SceneTimer::Start(int kind, int delayMs) {
    active_ = 1;
    kind_ = kind;
    delay_ = delayMs;
    startTime_ = timeGetTime();
}

void SceneTimer::Update() {
    const User* me = LocalUser();
    if (me && me->sceneState == 1 && KeyPressed(VK_ESCAPE)) {
        ConsumeKeyPress(VK_ESCAPE);
        SendSceneTriggerState(kPhaseEnd, uint32_t(kind_));
    }
    // The elapsed time is unsigned, so a clock wrap does no harm, and the 64-bit comparison lets a
    // negative delay run out at once.
    if (active_ && kind_ != kUnreportedKind &&
        int64_t(uint32_t(timeGetTime() - startTime_)) >= int64_t(delay_)) {
        // Disarmed here so that each Start gives one report at most.
        active_ = 0;
        SendSceneTriggerState(kPhaseDelayOver, uint32_t(kind_));
    }
}

void SceneTimer::OnSceneEnd() {
    if (kind_ == kUnreportedKind) return;
    if (kind_ == kMissionEndKind) g_MissionCleared = 1;
    SendSceneTriggerState(kPhaseEnd, uint32_t(kind_));
}

void SceneTimer::DarkenForFloorZone(int zone) {
    // Only sets the flag; other zones leave it as it was.
    if (IsFloorZone(zone)) darken = 1;
}

void DrawSceneBlackout() {
    const SceneTimer* timer = GameData::Instance()->GetSceneTimer();
    if (timer && timer->darken) FillBox(0, 0, g_ScreenWidth - 1, g_ScreenHeight - 1, 0);
}
