// Raizin (fighter type 11): shoots kind 3 from command move 8, dashes out,
// back and out again before its special's jump, and may be turned by the
// arrow keys through the middle frames of new skill 43.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace RaizinMoves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace RaizinMoves
