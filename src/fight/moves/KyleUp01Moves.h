// KyleUp01 (fighter type 21): rushes, short blinks and a slam, no projectiles of its own.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace KyleUp01Moves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace KyleUp01Moves
