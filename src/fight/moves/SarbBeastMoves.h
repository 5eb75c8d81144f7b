// Sarb (fighter type 10), beast form: pounces and bounding leaps; the special
// is no attack but starts the form timer (invincible, command moves free of KI).
#pragma once
#include "fight/moves/MoveSetFrame.h"

namespace SarbBeastMoves {

void HandleInput();
void Update(User& u);
// The tables the type runs, for the tests that play every move.
const moves::MoveSetData& Data();

}  // namespace SarbBeastMoves
