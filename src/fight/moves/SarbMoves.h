// Sarb (fighter type 10), normal form: fights with its bird companion, sent
// out as a kind-18 projectile by command move 8; the special throws kind 17
// behind the fighter. No new skills: the skill keys are never read.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace SarbMoves {

void HandleInput();
void Update(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace SarbMoves
