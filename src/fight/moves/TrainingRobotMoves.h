// The training robot (fighter type 25): no keys and no attacks; it stands,
// walks, falls and takes hits, and stays frozen in any other state.
#pragma once

namespace TrainingRobotMoves {

void Update(int row);

}  // namespace TrainingRobotMoves
