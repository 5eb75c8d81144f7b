// Hikaru_Up01 (fighter type 17): Hikaru's frame spraying particles on most
// moves, with a leap-and-dive skill 2, blinking skill 3, skill 5, the drop
// strike 12 and the pose 14.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace HikaruUp01Moves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace HikaruUp01Moves
