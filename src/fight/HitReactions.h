// The hurt state 15: how a hit fighter is pushed, knocked up, bounces, lies,
// gets up, is shaken, slammed or thrown, and the hand-over of a knocked-out
// local fighter to the revive and get-up logic of the play screens.
#pragma once
#include <cstdint>

#include "player/FighterStates.h"

struct User;

// One step of state 15 for any row. A reaction outside 1..12 and 21 (a peer
// may report one) plays as the push back, so the row cannot stay stuck.
void UpdateHurtState(User& u);

// The point the camera views while the local fighter lies knocked out (or
// watches a match): set where it goes down, moved by the arrow keys.
extern int32_t g_FreeCameraX, g_FreeCameraY;
