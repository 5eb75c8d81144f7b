// TienUp01 (fighter type 20): multi-hop leaps and shots from afar, no new
// skills; the local player steers the hops of move 10 and the special 14.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace TienUp01Moves {

void HandleInput();
void Update(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace TienUp01Moves
