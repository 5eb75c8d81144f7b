// RyolUp01 (fighter type 19): an air dive for move 12, a rising special and new skills that hop and slam.
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace RyolUp01Moves {

void HandleInput();
void Update(int row);
void StartSkill(int row);
void UpdateSkill(int row);
const moves::MoveSetData& Data();

}  // namespace RyolUp01Moves
