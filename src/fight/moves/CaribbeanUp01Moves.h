// Caribbean_Up01 (fighter type 14): Caribbean with command move 12, the dash
// special 14, new skill 41 as a shot and a fifth skill.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace CaribbeanUp01Moves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace CaribbeanUp01Moves
