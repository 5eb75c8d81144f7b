/*
 * Runs the step of a fishing row: it checks the ground, plays the pose, sways the line and, for
 * the local player, advances the minigame. The minigame's phase is 0 while waiting, 1 for a bite,
 * 2 while the marker runs along the bar and 3 while the catch is shown. A miss or a finished catch
 * leads back to 0. Its values live in the interface state, so it does not run before that exists.
 */
#include "player/Fishing.h"

#include "core/FighterType.h"
#include "core/Game.h"
#include "items/ItemRequests.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/FighterStates.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "ui/UiState.h"

uint32_t g_lastFishBite = 0;

namespace {

constexpr int kFallSpeed = 25;
constexpr int kSwayPeriod = 10;      // the counter passes this once every 12 steps
constexpr int kSwayTurn = 5;         // past +-5 the sway turns back
constexpr int kFloatPeriod = 10;
constexpr int kBarPeriod = 3;        // the marker moves every fourth step
constexpr int kFloatFirstFrame = 28, kFloatLastFrame = 29;
constexpr int kRyusaeRodPose = 36, kRyusaeReelPose = 38;
constexpr int kCostumePoseOffset = 24;

bool Upgraded(int type) { return type >= kFighterCroUp01 && type <= kFighterRaizinUp01; }

// A draw 0..n-1 scaled from the shared generator, as every game formula takes it.
int RandBelow(int n) { return static_cast<int>(static_cast<int64_t>(GameRand()) * n / 32768); }

void StartFall(int row, User& u) {
    // Both state fields and the entry mark are set here together with the fall's start values, and
    // the seam's fall update then runs in this same step.
    u.actionState = u.previousActionState = kActFall;
    u.verticalImpulse = kFallSpeed;
    u.verticalImpulseCounter = 0;
    u.falling = 0;
    u.stateEntered = 1;
    g_PlayerSeams.UpdateFallState(row);
}

void PlayPoses(User& u) {
    const int t = u.characterType;
    // The tests here must agree with RodAni in the drawing code, or the body is drawn through an
    // animation that was not played. State 1 plays all three animations, so any choice is ready.
    // In state 2 an upgraded type comes before the costume; type 10 without a costume plays pose
    // 10 + 24 = 34.
    const bool costume = u.GetBodyColourRow(t) >= 0;
    const bool up = Upgraded(t);
    switch (u.fishingState) {
    case 1:
        u.fishingRodAni.Play(t == kFighterRyusae ? kRyusaeRodPose : t, true);
        u.fishingRodUpAni.Play(FishingUpgradedPose(t), true);
        u.cashFishingAni.Play(t, true);
        break;
    case 2:
        if (up) u.fishingRodUpAni.Play(t, true);
        else if (!costume) u.fishingRodAni.Play(t == kFighterRyusae ? kRyusaeReelPose : t + kCostumePoseOffset, true);
        else u.cashFishingAni.Play(t + kCostumePoseOffset, true);
        break;
    case 3:
    case 4:
        if (!costume) u.fishingRodAni.Play(t == kFighterRyusae ? kRyusaeRodPose : t, true);
        else u.fishingRodAni.Play(up ? t : t + kCostumePoseOffset, true);
        break;
    default: break;
    }
}

// One pixel every 12 steps, turning back past +-5: the line runs over -6..6.
void SwayLine(User& u) {
    if (u.fishingSwayCounter++ <= kSwayPeriod) return;
    u.fishingSwayCounter = 0;
    u.fishingLineSway = static_cast<int8_t>(u.fishingLineSway + (u.fishingSwayOut ? 1 : -1));
    if (u.fishingLineSway > kSwayTurn) u.fishingSwayOut = 0;
    else if (u.fishingLineSway < -kSwayTurn) u.fishingSwayOut = 1;
}

void Miss(FishingGame& g) {
    g.result = 2;
    // Only the result is started here; the drawing code counts its steps and clears it at the end.
    g.resultFrame = kMissedFrame;
    g.resultSteps = 0;
    g.phase = 0;
}

void MoveMarker(User& u, FishingGame& g) {
    // Gives a shake of -4..14, which replaces the slow sway already set in this step.
    const int out = RandBelow(15);
    u.fishingLineSway = static_cast<int8_t>(out - RandBelow(5));
    if (g.barStep++ < kBarPeriod) return;
    g.barStep = 0;
    if (g.barRising) {
        g.barPosition = static_cast<int16_t>(g.barPosition + g.barSpeed);
        if (g.barPosition > kFishingBarTurn) g.barRising = 0;
    } else {
        g.barPosition = static_cast<int16_t>(g.barPosition - g.barSpeed);
        // The marker makes one trip up and back. At speed 3 it climbs to 54, then 57, turns, and
        // reaches 0 on the way down, which counts as a miss.
        if (g.barPosition < 1) Miss(g);
    }
}

void Press(User& u, FishingGame& g) {
    if (g.phase == 1) {
        g.phase = 2;
        ResetFishingBar(0);
    } else if (g.phase == 2) {
        // Both ends count: a target start of 10 catches at marker positions 10 to 18.
        if (g.barPosition >= g.targetStart && g.barPosition <= g.targetStart + kFishingCatchWidth) {
            g.result = 1;
            g.resultFrame = kCaughtFrame;
            g.resultSteps = 0;
            // The catch is sent at the press, before its animation plays.
            SendFishingState(u.fishingState);
            g.phase = 3;
            u.fishingFloatAni.Reset();
        } else {
            Miss(g);
        }
    }
}

void RunMinigame(User& u, FishingGame& g) {
    const uint32_t now = timeGetTime();
    if (g.floatCounter++ > kFloatPeriod) {
        g.floatCounter = 0;
        g.floatFrame = g.floatFrame == kFloatLastFrame ? kFloatFirstFrame : kFloatLastFrame;
    }
    if (g.phase == 2) MoveMarker(u, g);
    if (g.phase != 0) {
        // a float without its catch animation (a missing file) would hold the catch for ever
        if (g.phase == 3 && (u.fishingFloatAni.AnimationCount() < 2 || u.fishingFloatAni.PlayOnce(1))) {
            u.fishingFloatAni.Reset();
            // the catch is shown: wait for the next bite
            g.phase = 0;
        }
        // The count goes on through the reel and the catch, but only an unanswered bite is ended
        // by it, on its 81st step.
        if (++g.biteSteps > kFishBiteSteps && g.phase == 1) {
            g.biteSteps = 0;
            g.phase = 0;
        }
    }
    const bool held = g_pGame && g_pGame->IsAction1Held();
    // Only a fresh press counts, so a key held since before the bite must be released first, and
    // one press cannot both start the bar and stop the marker.
    const bool pressed = held && !g.keyLatch;
    g.keyLatch = held ? 1 : 0;
    if (pressed) Press(u, g);
    // The gap runs from the start of the last bite, not its end. The random number is drawn only
    // after the first two tests pass.
    if (g.phase == 0 && now - g_lastFishBite >= kFishBiteGapMs && RandBelow(kFishBiteOdds) == 5) {
        g.phase = 1;
        g.biteSteps = 0;
        g_lastFishBite = now;
    }
}

}  // namespace

FishingGame* LocalFishingGame() { return g_pUiState ? &g_pUiState->fishingGame : nullptr; }

bool FishingBiteRunning(int row) {
    const FishingGame* g = LocalFishingGame();
    return row == g_localUserIndex && g && g->active && g->phase != 0;
}

int FishingUpgradedPose(int type) {
    static constexpr int kPoses[12] = {7, 5, 3, 4, 6, 1, 0, 2, 10, 8, 11, 9};
    return Upgraded(type) ? kPoses[type - kFighterCroUp01] : 0;
}

void ResetFishingBar(int value) {
    FishingGame* g = LocalFishingGame();
    if (!g) return;
    g->barPosition = 0;
    g->barStep = 0;
    g->targetKind = static_cast<int16_t>(RandBelow(3));
    // Kind 2 starts at 3..45, the other kinds at 3..51.
    g->targetStart = static_cast<int16_t>(3 + RandBelow(g->targetKind == 2 ? 43 : 49));
    // Each kind owns two neighbouring frames, 41, 43 or 45 and the one after, which the drawing
    // alternates to blink.
    g->targetFrame = static_cast<uint8_t>(41 + 2 * g->targetKind);
    g->barSpeed = static_cast<uint8_t>(1 + RandBelow(5));
    g->barRising = 1;
    g->result = 0;
}

void User::UpdateFishing(int row) {
    User* pu = FighterRow(row);
    if (!pu || pu->fishingState == 0) return;
    User& u = *pu;
    // No ground underfoot ends the step here, before any pose or minigame work.
    if (g_PlayerSeams.FootTileAttribute(row) == 0) {
        StartFall(row, u);
        return;
    }
    PlayPoses(u);
    SwayLine(u);
    // The catch plays entry 1 of this same animation, so entry 0 must not be played while a bite
    // is under way.
    if (!FishingBiteRunning(row)) u.fishingFloatAni.Play(0, true);
    FishingGame* g = LocalFishingGame();
    if (row == g_localUserIndex && g && g->active) RunMinigame(u, *g);
}
