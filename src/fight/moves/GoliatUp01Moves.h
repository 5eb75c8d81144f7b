// GoliatUp01 (fighter type 18): slow and heavy; its special bounces three times and new skill 42 dives from a jump.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace GoliatUp01Moves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace GoliatUp01Moves
