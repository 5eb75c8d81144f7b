// Marshall_Up01 (fighter type 13): Marshall's rows with command move 12, the
// high leaping special 14 and new skill 44's shot.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace MarshallUp01Moves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace MarshallUp01Moves
