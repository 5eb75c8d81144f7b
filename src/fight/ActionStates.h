// The action-state handlers every move set shares: one step of a row in
// states 0..13, 16, 17 and 19 (14 is the move set's own, 15 the hit
// reactions). They run alike for the local row and for the rows of other
// players, which are simulated between their reports; they read no keys.
#pragma once
#include <cstdint>

#include "player/FighterStates.h"

struct User;

// Sound effects of a fighter touching down.
inline constexpr int kLandingSound = 8;
inline constexpr int kHeavyLandingSound = 9;

// Direction arguments: 1 right, 2 left (they become the facing).
void UpdateStandState(User& u);
void UpdateWalkState(User& u, int direction, int speed);
void UpdateGuardState(User& u, int guardMotion);
void UpdateRunState(User& u, int direction, int speed);
void UpdateDashForwardState(User& u, int dashMotion);
void UpdateDashBackState(User& u, int dashMotion);
void UpdateLaunchState(User& u, int direction, int speed, int verticalSpeed, int gravityPeriod);
void UpdateJumpState(User& u, int initialSpeed, int gravityPeriod, int attackPower);
void UpdateLeapAttackState(User& u, int attackPower);
void UpdateCrouchState(User& u);
void UpdateFallState(User& u, int fallMotion);
void UpdateThrowState(User& u);
void UpdateStunnedState(User& u);

// The handler of the row's state with the arguments of its type (state 14
// and 18: nothing); a state change it makes on the local row is sent to the
// other players.
// Returns false for state 14, which the move set plays itself.
bool RunCommonStateHandler(User& u);
