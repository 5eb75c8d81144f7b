// Tien (fighter type 8): command moves of the attack keys only, no new
// skills. Move 10 bounces off the ground on fixed frames, the special rises,
// hangs and slams down, and no move leaves the moving platform.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace TienMoves {

void HandleInput();
void Update(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace TienMoves
