// The small motion and state changes that the enemies' per-step routines,
// the boss attacks and the hit exchange share: speed, slopes, the rise and
// fall, the end of an action and the heavy landing.
#pragma once

inline constexpr int kEnemyLandingSound = 34;

struct Enemy;

// Keeps the enemy on slope cells while it moves (1 right, 2 left) by step
// pixels; true when a slope or step cell moved it.
bool EnemyFollowSlope(Enemy& e, int direction, int step);
// Into the air (move state 13, vy 8) with the state sent to the peers at once.
void KnockEnemyUp(Enemy& e, int n);

// Back to standing: animation restarted, state 0 entered, not busy.
void FinishEnemyAction(Enemy& e);
// The step an attack of slot k (1..5) ends: its time becomes now and the
// other slots keep their distance to it; the boss flags and invincibility clear.
void RebaseEnemyAttackTimes(Enemy& e, int k);
// A heavy landing on frame f with a quake of quakeMs; hurts a local player
// standing on ground within 15 px of the enemy's height.
void EnemyLandingShock(Enemy& e, int frame, int quakeMs);
// The landing's blow on the local player alone.
void HurtLocalPlayerByLanding(const Enemy& e);
