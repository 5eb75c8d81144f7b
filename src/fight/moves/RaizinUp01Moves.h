// RaizinUp01 (fighter type 23): a there-and-back special, steerable moves 14 and 43.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace RaizinUp01Moves {

void HandleInput();
void Update(User& u);
void StartSkill(User& u);
void UpdateSkill(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace RaizinUp01Moves
