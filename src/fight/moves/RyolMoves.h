// Ryol (fighter type 7): Cro's order with its own values; shoots kind 2 from
// command move 8 and new skill 40 and hops back in new skill 42.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace RyolMoves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace RyolMoves
