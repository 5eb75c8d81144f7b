// The action-state handlers every move set shares: one step of a row in
// states 0..13, 16, 17 and 19 (14 is the move set's own, 15 the hit
// reactions). They run alike for the local row and for the rows of other
// players, which are simulated between their reports; they read no keys.
#pragma once
#include <cstdint>

#include "player/FighterStates.h"

// Sound effects of a fighter touching down.
inline constexpr int kLandingSound = 8;
inline constexpr int kHeavyLandingSound = 9;

// Direction arguments: 1 right, 2 left (they become the facing).
void UpdateStandState(int row);
void UpdateWalkState(int row, int direction, int speed);
void UpdateGuardState(int row, int guardMotion);
void UpdateRunState(int row, int direction, int speed);
void UpdateDashForwardState(int row, int dashMotion);
void UpdateDashBackState(int row, int dashMotion);
void UpdateLaunchState(int row, int direction, int speed, int verticalSpeed, int gravityPeriod);
void UpdateJumpState(int row, int initialSpeed, int gravityPeriod, int attackPower);
void UpdateLeapAttackState(int row, int attackPower);
void UpdateCrouchState(int row);
void UpdateFallState(int row, int fallMotion);
void UpdateThrowState(int row);
void UpdateStunnedState(int row);

// The handler of the row's state with the arguments of its type (state 14
// and 18: nothing); a state change it makes on the local row is sent to the
// other players.
// Returns false for state 14, which the move set plays itself.
bool RunCommonStateHandler(int row);
