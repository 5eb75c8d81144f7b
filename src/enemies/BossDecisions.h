// The zone host's decisions for boss types: a chase of the users in sight (a
// king walks toward a chosen user) and a chooser of the five timed attack
// slots by range band. Starting an attack runs the type's preparation, whose
// random picks stay on the host and reach the peers with the move state.
#pragma once

struct Enemy;

// Both routines of a boss-type slot for one step (Think hands boss types here).
void ThinkBoss(Enemy& e, int n);

// A jump of move state kMoveJumpUp, kMoveJumpLeft or kMoveJumpRight: speeds,
// timer, facing and the animation from its start; UpdateMove adds the sound.
void StartJump(Enemy& e, int state);

// The local user without a party; else a random party member of the local
// zone (0 when the roll finds none there).
int PickPartyTarget();
// The middle of the current map in pixels: ((columns - 1) x 32) / 2.
int MapCentreX();
