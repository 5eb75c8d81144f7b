// The training robot (fighter type 25): no keys and no attacks; it stands,
// walks, falls and takes hits, and stays frozen in any other state.
#pragma once

struct User;

namespace TrainingRobotMoves {

void Update(User& u);

}  // namespace TrainingRobotMoves
