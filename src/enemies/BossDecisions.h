// The zone host's decisions for boss types: a chase of the users in sight (a
// king walks toward a chosen user) and a chooser of the five timed attack
// slots by range band. Starting an attack runs the type's preparation, whose
// random picks stay on the host and reach the peers with the move state.
#pragma once

struct Enemy;

// Both routines of a boss-type slot for one step (Think hands boss types here).
void ThinkBoss(Enemy& e, int n);

void BossWander(Enemy& e, int n);
void BossWanderKing(Enemy& e, int n);
void BossChooseAttack(Enemy& e, int n);
void BossChooseAttackKing(Enemy& e, int n);
// A jump of move state kMoveJumpUp, kMoveJumpLeft or kMoveJumpRight: speeds,
// timer, facing and the animation from its start; UpdateMove adds the sound.
void StartJump(Enemy& e, int state);

// The nearest target zone user in the sight box; -1 as soon as one meets the
// reach box; -2 when none.
int FindTargetInSight(const Enemy& e, int sight);
// The user a king walks toward (nearest on the more crowded side, ties to
// the left); -1 when none.
int FindChaseTarget(const Enemy& e);
// Whether a target meets the band x1..x2 on either side; faces the nearest.
bool UserInAttackRange(Enemy& e, int x1, int x2);
// The king's band test; faces the side with more users.
bool UserInAttackRangeKing(Enemy& e, int x1, int x2);
// The local user without a party; else a random party member of the local
// zone (0 when the roll finds none there).
int PickPartyTarget();
// The middle of the current map in pixels: ((columns - 1) x 32) / 2.
int MapCentreX();
