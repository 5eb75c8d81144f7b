// Kyle (fighter type 9): no projectile; its command move 11 glides no slower
// than 3 px a step and its new skill 41 leaps until it lands.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace KyleMoves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace KyleMoves
