/*
 * Each step applies walls and map bounds first, then lets one state handler, picked by
 * actionState, work from the corrected position with the type's table values.
 */
#include "fight/moves/TrainingRobotMoves.h"

#include "fight/ActionStates.h"
#include "fight/FighterTables.h"
#include "fight/HitReactions.h"
#include "fight/MapContact.h"
#include "player/User.h"
#include "player/UserMovement.h"

namespace TrainingRobotMoves {

void Update(User& u) {
    ApplyWallsAndMapBounds(u);
    const FighterTypeParams& p = GetFighterTypeParams(25);
    switch (u.actionState) {
    case kActStand: UpdateStandState(u); break;
    case kActWalkLeft: UpdateWalkState(u, kFacingLeft, p.walkSpeed); break;
    case kActWalkRight: UpdateWalkState(u, kFacingRight, p.walkSpeed); break;
    case kActFall: UpdateFallState(u, p.fallMotion); break;
    case kActHurt: UpdateHurtState(u); break;
    // The wall and bounds pass has still run for these states.
    default: break;
    }
}

}  // namespace TrainingRobotMoves
