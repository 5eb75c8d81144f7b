#include "fight/moves/TrainingRobotMoves.h"

#include "fight/ActionStates.h"
#include "fight/FighterTables.h"
#include "fight/HitReactions.h"
#include "fight/MapContact.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace TrainingRobotMoves {

void Update(int row) {
    User* u = FighterRow(row);
    if (!u) return;
    ApplyWallsAndMapBounds(row);
    const FighterTypeParams& p = GetFighterTypeParams(25);
    switch (u->actionState) {
    case kActStand: UpdateStandState(row); break;
    case kActWalkLeft: UpdateWalkState(row, kFacingLeft, p.walkSpeed); break;
    case kActWalkRight: UpdateWalkState(row, kFacingRight, p.walkSpeed); break;
    case kActFall: UpdateFallState(row, p.fallMotion); break;
    case kActHurt: UpdateHurtState(row); break;
    default: break;
    }
}

}  // namespace TrainingRobotMoves
