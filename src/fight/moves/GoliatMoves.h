// Goliat (fighter type 6): sets up its common attacks itself, moves through
// every command move, bounces three times through its special and flies
// slower off bumpers.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace GoliatMoves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace GoliatMoves

namespace goliat_rows {
// The special's step (a frame row's call): it bounces on every touch of the
// ground, whatever the impulse; the step after the third touch sets the
// fighter down and ends it.
void SpecialBounce(User& u, int);
}  // namespace goliat_rows
