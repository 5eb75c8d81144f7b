// The local fighter's key handlers shared by every move set: the upkeep of
// the crouch, guard, run, jump, fall and knock-down states, and the keys that
// stand, walk, run, jump, crouch and guard.
#pragma once

struct User;

// Crouch variants chosen by the move sets.
inline constexpr int kCrouchBase = 0;
inline constexpr int kCrouchHeavy = 2;    // types 2, 6
inline constexpr int kCrouchUpgradedB = 3;  // types 14, 18
inline constexpr int kCrouchUpgradedC = 4;  // types 17, 19
inline constexpr int kCrouchUpgraded = 5;

void ExpireComboTimer();
void HandleCrouchKeys(int variant);
void EndGuardOnKeyRelease();
void HandleRunKeys();
// The race's runner runs on without its arrow key: set by the room match for
// each of its steps on the race map (the run ends otherwise once the arrow
// is let go, and a race runner holds none).
extern bool g_RunWithoutKeys;
void HandleJumpStateKeys();
void HandleFallStateKeys();
void HandleLandingRecoveryKey();
void HandleCommonMoveKeys();

// A and S in command mode: the new skills by direction commands.
void HandleSkillKeyCommands(int variant);
// The alternate-group chords in chord mode.
void HandleSkillKeyChords(int variant);
// The set-up step of state 14 for any row: motion, power and voice of the
// common action ids (0..5, 15..17).
void StartCommonAttack(User& u);

// The common per-step key handling of a move set, for a type without keys
// of its own: upkeep, then (when nothing holds the fighter) the move,
// attack and skill keys, with the variants of the type.
void HandleCommonFighterInput(int type);

// Every latch of these handlers cleared, the recovery disarmed (tests).
void ResetCommonKeyLatches();
