// RyolUp01 (fighter type 19): an air dive for move 12, a rising special and new skills that hop and slam.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace RyolUp01Moves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace RyolUp01Moves
