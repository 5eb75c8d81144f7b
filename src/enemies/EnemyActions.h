// The per-step animation and motion of one enemy slot. Every client runs it
// for every slot so that animation, motion and missiles come out alike
// everywhere; only the zone host decides which move state a slot enters.
#pragma once
#include <cstdint>

inline constexpr int kEnemyLandingSound = 34;

struct Enemy;

// The action update of slot n: the boss gauge request (its pending flag and
// delay are the slow-motion object's, shared by all slots), hit stop, idle
// voice, hazard (zone host), ceiling, clamp, fall start, boss events, the
// move state's handler. A slot without a record only does the gauge steps.
void UpdateEnemyAction(int n);

// vx points the way the enemy faces (backwards: the other way).
void SetEnemySpeedX(Enemy& e, int speed, bool backwards);
// Keeps the enemy on slope cells while it moves (1 right, 2 left) by step
// pixels; true when a slope or step cell moved it.
bool EnemyFollowSlope(Enemy& e, int direction, int step);
// One horizontal step by vx with the slope and the wall push (vx 0 after a push).
void EnemyMoveBySpeedX(Enemy& e);
void SetEnemyVy(Enemy& e, int v);
// Into the air (move state 13, vy 8) with the state sent to the peers at once.
void KnockEnemyUp(Enemy& e, int n);
// y -= vy, then vy slows by 1: mode 0 every step, mode 1 every interval + 1
// steps, mode 2 every interval + 2 steps; never below -20.
void ApplyEnemyVy(Enemy& e, int interval, int mode);

// The shared procedures of the attack routines.
// Back to standing: animation restarted, state 0 entered, not busy.
void FinishEnemyAction(Enemy& e);
// The step an attack of slot k (1..5) ends: its time becomes now and the
// other slots keep their distance to it; the boss flags and invincibility clear.
void RebaseEnemyAttackTimes(Enemy& e, int k);
// A heavy landing on frame f with a quake of quakeMs; hurts a local player
// standing on ground within 15 px of the enemy's height.
void EnemyLandingShock(Enemy& e, int frame, int quakeMs);

// The idle-voice time shared by all slots back to its start (tests).
void ResetEnemyActionState();
