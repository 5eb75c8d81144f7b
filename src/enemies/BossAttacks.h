// The attacks of boss types in move states 3..7 (attack slots 1..5), run on
// every client once a step: the animation, the motion, the missiles at set
// frames and what they do to the local player. The zone host alone decides
// that an attack starts and, in a few marked places, that it ends.
#pragma once

struct Enemy;
class EnemyRecord;
struct User;

// Move state 3..7 of boss slot n.
void UpdateBossAttack(int n, int moveState);
