// Chris_Up01 (fighter type 16): Chris's frame with a rising skill 1, the late
// lunge 12, the leap 14 and skill 5; its rush steers from frame 2.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace ChrisUp01Moves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace ChrisUp01Moves
