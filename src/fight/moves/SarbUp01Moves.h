// SarbUp01 (fighter type 22), normal form: no new skills; its special turns
// the local fighter into the beast.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace SarbUp01Moves {

void HandleInput();
void Update(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace SarbUp01Moves
