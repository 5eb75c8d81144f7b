// Cro_Up01 (fighter type 12): Cro's frame and most of Cro's rows, with its
// own command moves 9, 11 and 12, the super special 14 and new skills 41..44.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace CroUp01Moves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace CroUp01Moves
