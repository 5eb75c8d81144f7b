// Ryusae (fighter type 24): Cro's keys, moves built on projectiles. Command
// move 8 has a ground and an air version (by attackType), move 11 blinks
// out and back, and the special leaves a strike that lands 7 s later.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace RyusaeMoves {

void HandleInput();
void Update(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace RyusaeMoves
