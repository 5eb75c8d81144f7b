// KangHyuk_Up01 (fighter type 15): KangHyuk with dust on its dashes and
// landings, shots on move 11, the three-phase command move 12, the blinking
// special 14 and a fifth skill; skills 40 and 43 swap their power values.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace KangHyukUp01Moves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace KangHyukUp01Moves
