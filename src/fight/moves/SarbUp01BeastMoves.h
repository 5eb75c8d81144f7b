// SarbUp01 (fighter type 22), beast form: faster on foot, a pounce that
// loops its strikes, specials that start the form timer; skill 5 turns back.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace SarbUp01BeastMoves {

void HandleInput();
void Update(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace SarbUp01BeastMoves
