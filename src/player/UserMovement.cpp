/*
 * Moves fighters and changes small parts of their state for the move sets. The User methods work
 * on their own row: impulses move first and then decay, while guarded steps probe the map before
 * they write x. The free functions look up the local player's row, do nothing if there is none,
 * and pair a change of mobile or fishing state with a message to the server.
 */
#include "player/UserMovement.h"

#include "core/GameData.h"
#include "core/GameState.h"
#include "items/ItemRequests.h"
#include "platform/Clock.h"
#include "player/PlayerSeams.h"
#include "player/User.h"

namespace {
constexpr int kDungeonGroups = 7;
constexpr int kDungeonStages = 10;
// Vertical impulse is positive upwards, so this limits falling to 20 units a call.
constexpr int16_t kFastestFall = -20;
constexpr uint32_t kTimedFlagLength = 7000;
constexpr int kMobileEquipKind = 8;

// One decay step shared by both impulses. The counter is read before it
// counts the call, so mode 1 drops every period + 1 calls, mode 2 every + 2.
void DecayImpulse(int16_t& impulse, int16_t& counter, int period, int mode) {
    if (mode == 0) {
        --impulse;
        return;
    }
    // Any other mode keeps the impulse constant.
    if (mode != 1 && mode != 2) return;
    const int before = counter;
    counter = static_cast<int16_t>(counter + 1);
    // With period 2, mode 1 sees 0, 1, 2 and drops on the third call; mode 2 also needs to see 3
    // and drops on the fourth.
    if (mode == 1 ? before >= period : before > period) {
        --impulse;
        counter = 0;
    }
}

bool ValidStage(int group, int stage) {
    return group >= 0 && group < kDungeonGroups && stage >= 0 && stage < kDungeonStages;
}
}  // namespace

bool IsStepBlockingAttribute(int code) { return (code >= 1 && code <= 3) || (code >= 15 && code <= 20); }

bool CanRideMobileHere(int localZone, uint8_t enableMobile, uint8_t missionZone, int /*mobileId*/) {
    if (localZone >= kFirstCastleZone && localZone <= kLastCastleZone) return false;
    return missionZone == 0 && enableMobile != 0;
}

void ForceGetOffLocalMobile() {
    User* u = FighterRow(g_localUserIndex);
    if (!u) return;
    // -1 means on foot; a value of 0 or more is a mobile being ridden.
    u->mobileId = -1;
    SendEquipmentRequest(kMobileEquipKind, -1, -1, 0, u->hp);
}

void GetOffLocalMobile() {
    const User* u = FighterRow(g_localUserIndex);
    if (u && u->mobileId >= 0) ForceGetOffLocalMobile();
}

void StopLocalFishing() {
    User* u = FighterRow(g_localUserIndex);
    // Leaving when not fishing keeps repeated calls from sending the message again.
    if (!u || u->fishingState == 0) return;
    u->fishingState = 0;
    SendFishingState(0);
}

void StandUpFromFishing() {
    User* u = FighterRow(g_localUserIndex);
    if (!u || u->fishingState == 0) return;
    u->fishingState = 0;
    u->ResetAction();
    SendFishingState(0);
}

void User::ApplyHorizontalImpulse(int period, int mode) {
    // The step is the low byte read as signed, so impulses from 0 to 127 move by their own value.
    // Impulse 3 in mode 0 moves 3, 2, 1 and then rests at 0.
    moveSpeed = static_cast<uint8_t>(horizontalImpulse & 0xFF);
    const int8_t speed = static_cast<int8_t>(moveSpeed);
    if (facing == kFacingRight) x = static_cast<int16_t>(x + speed);
    else if (facing == kFacingLeft) x = static_cast<int16_t>(x - speed);
    DecayImpulse(horizontalImpulse, horizontalImpulseCounter, period, mode);
    if (horizontalImpulse < 0) horizontalImpulse = 0;
}

void User::ApplyVerticalImpulse(int period, int mode) {
    jumping = 1;
    // Smaller y is higher. The impulse passes through zero, so one counter carries both the rise
    // and the fall.
    y = static_cast<int16_t>(y - verticalImpulse);
    DecayImpulse(verticalImpulse, verticalImpulseCounter, period, mode);
    if (verticalImpulse < kFastestFall) verticalImpulse = kFastestFall;
}

// Here x moves by the full speed, while moveSpeed keeps only its low byte. With neither facing
// set, x stays.
void User::Step(int speed) {
    moveSpeed = static_cast<uint8_t>(speed);
    if (facing == kFacingRight) x = static_cast<int16_t>(x + speed);
    else if (facing == kFacingLeft) x = static_cast<int16_t>(x - speed);
}

namespace {
void StepIfOpen(User& u, int target) {
    // Set even when the step is then blocked.
    u.moveSpeed = 6;
    // probed at knee height so a step onto a low ledge still counts as blocked
    if (IsStepBlockingAttribute(g_PlayerSeams.MapAttributeAt(target, u.y - 15))) return;
    u.x = static_cast<int16_t>(target);
}
}  // namespace

// Any facing other than right counts as left here, unlike in Step.
void User::StepUnlessBlocked(int distance) { StepIfOpen(*this, facing == kFacingRight ? x + distance : x - distance); }

void User::StepBackUnlessBlocked(int distance) {
    StepIfOpen(*this, facing == kFacingRight ? x - distance : x + distance);
}

void User::TurnAround() {
    if (facing == kFacingRight) facing = kFacingLeft;
    else if (facing == kFacingLeft) facing = kFacingRight;
}

void User::SetDungeonStageCleared(int group, int stage) {
    if (ValidStage(group, stage)) dungeonStages[group][stage] = 1;
}

bool User::IsDungeonStageOpen(int group, int stage) const {
    if (!ValidStage(group, stage)) return false;
    // The first stage needs no clearing, and returning here keeps stage - 1 from going below zero.
    if (stage == 0) return true;
    // Clearing stage 3 opens stage 4, but stage 5 stays shut until 4 is cleared.
    return dungeonStages[group][stage] == 1 || dungeonStages[group][stage - 1] == 1;
}

void User::ExpireTimedFlag() {
    if (timedFlag < 1) return;
    // The waiting room ends the flag at once; elsewhere it lasts 7000 milliseconds from
    // timedFlagStart.
    if (GAME_SUN == kStateWaitingRoom || timeGetTime() - timedFlagStart >= kTimedFlagLength) SetTimedFlag(0, Row());
}

int User::GetDashEffectBlock(int) const { return 1; }

