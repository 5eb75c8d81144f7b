/*
 * Gives the fighter dispatch the input and update functions of each type, keyed by type number.
 * Numbers 0 to 25 are all covered. The Up01 set of a type sits 12 above its base: Cro is 0 and 12,
 * Raizin 11 and 23. Types 24 and 25 have no such partner.
 */
#include "fight/moves/MoveSets.h"

#include "fight/moves/CroMoves.h"
#include "fight/moves/CroUp01Moves.h"
#include "fight/moves/ChrisMoves.h"
#include "fight/moves/ChrisUp01Moves.h"
#include "fight/moves/HikaruMoves.h"
#include "fight/moves/HikaruUp01Moves.h"
#include "fight/moves/CaribbeanMoves.h"
#include "fight/moves/CaribbeanUp01Moves.h"
#include "fight/moves/KangHyukMoves.h"
#include "fight/moves/KangHyukUp01Moves.h"
#include "fight/moves/MarshallMoves.h"
#include "fight/moves/MarshallUp01Moves.h"
#include "fight/moves/RyusaeMoves.h"
#include "fight/moves/TienMoves.h"
#include "fight/moves/TrainingRobotMoves.h"
#include "fight/moves/GoliatMoves.h"
#include "fight/moves/KyleMoves.h"
#include "fight/moves/RaizinMoves.h"
#include "fight/moves/RyolMoves.h"
#include "fight/moves/SarbBeastMoves.h"
#include "fight/moves/SarbMoves.h"
#include "fight/moves/GoliatUp01Moves.h"
#include "fight/moves/KyleUp01Moves.h"
#include "fight/moves/RaizinUp01Moves.h"
#include "fight/moves/RyolUp01Moves.h"
#include "fight/moves/SarbUp01BeastMoves.h"
#include "fight/moves/SarbUp01Moves.h"
#include "fight/moves/TienUp01Moves.h"
#include "player/FighterDispatch.h"

// The number alone ties a set to its type. The functions of all sets share the same signatures, so
// two swapped numbers would still compile and give each type the other's moves. Where a set's
// table carries a type field, keep the two equal, as with 11 for Raizin.
void InstallMoveSets() {
    RegisterMoveSet(0, MoveSet{&CroMoves::HandleInput, &CroMoves::Update});
    RegisterMoveSet(12, MoveSet{&CroUp01Moves::HandleInput, &CroUp01Moves::Update});
    RegisterMoveSet(4, MoveSet{&ChrisMoves::HandleInput, &ChrisMoves::Update});
    RegisterMoveSet(16, MoveSet{&ChrisUp01Moves::HandleInput, &ChrisUp01Moves::Update});
    RegisterMoveSet(5, MoveSet{&HikaruMoves::HandleInput, &HikaruMoves::Update});
    RegisterMoveSet(17, MoveSet{&HikaruUp01Moves::HandleInput, &HikaruUp01Moves::Update});
    RegisterMoveSet(1, MoveSet{&MarshallMoves::HandleInput, &MarshallMoves::Update});
    RegisterMoveSet(13, MoveSet{&MarshallUp01Moves::HandleInput, &MarshallUp01Moves::Update});
    RegisterMoveSet(2, MoveSet{&CaribbeanMoves::HandleInput, &CaribbeanMoves::Update});
    RegisterMoveSet(14, MoveSet{&CaribbeanUp01Moves::HandleInput, &CaribbeanUp01Moves::Update});
    RegisterMoveSet(3, MoveSet{&KangHyukMoves::HandleInput, &KangHyukMoves::Update});
    RegisterMoveSet(15, MoveSet{&KangHyukUp01Moves::HandleInput, &KangHyukUp01Moves::Update});
    RegisterMoveSet(8, MoveSet{&TienMoves::HandleInput, &TienMoves::Update});
    RegisterMoveSet(24, MoveSet{&RyusaeMoves::HandleInput, &RyusaeMoves::Update});
    // This type has an update but no key handling, so code that calls through a registered set has
    // to test the input pointer before using it.
    RegisterMoveSet(25, MoveSet{nullptr, &TrainingRobotMoves::Update});
    RegisterMoveSet(6, MoveSet{&GoliatMoves::HandleInput, &GoliatMoves::Update});
    RegisterMoveSet(7, MoveSet{&RyolMoves::HandleInput, &RyolMoves::Update});
    RegisterMoveSet(9, MoveSet{&KyleMoves::HandleInput, &KyleMoves::Update});
    RegisterMoveSet(11, MoveSet{&RaizinMoves::HandleInput, &RaizinMoves::Update});
    RegisterMoveSet(10, MoveSet{&SarbMoves::HandleInput, &SarbMoves::Update});
    // Number 10 is registered twice, and the third argument tells the beast set from the plain
    // one. Without it both calls would claim the same place.
    RegisterMoveSet(10, MoveSet{&SarbBeastMoves::HandleInput, &SarbBeastMoves::Update}, true);
    RegisterMoveSet(18, MoveSet{&GoliatUp01Moves::HandleInput, &GoliatUp01Moves::Update});
    RegisterMoveSet(19, MoveSet{&RyolUp01Moves::HandleInput, &RyolUp01Moves::Update});
    RegisterMoveSet(20, MoveSet{&TienUp01Moves::HandleInput, &TienUp01Moves::Update});
    RegisterMoveSet(21, MoveSet{&KyleUp01Moves::HandleInput, &KyleUp01Moves::Update});
    RegisterMoveSet(22, MoveSet{&SarbUp01Moves::HandleInput, &SarbUp01Moves::Update});
    // The same pairing for 22, the Up01 partner of 10: the input and update functions change
    // together with the form.
    RegisterMoveSet(22, MoveSet{&SarbUp01BeastMoves::HandleInput, &SarbUp01BeastMoves::Update}, true);
    RegisterMoveSet(23, MoveSet{&RaizinUp01Moves::HandleInput, &RaizinUp01Moves::Update});
}
