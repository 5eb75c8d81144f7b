/*
 * Corrects a fighter's position, speed and action where it meets the map's cells and moving
 * platforms. Probes read cell codes at fixed offsets from the feet at (x, y), and the movement
 * functions then adjust a step that has already been taken. GetProbedCellTop answers for the cell
 * probed last, so nothing may probe between finding a cell and asking for its top. A slide spans
 * many calls and keeps its state in g_slide and in the row's slopeSlideCounters. Platform riding
 * depends on platformOffsetX, which attaching or landing stores and MoveWithPlatform uses.
 */
#include "fight/MapContact.h"

#include <cstdlib>

#include "core/Game.h"
#include "core/GameState.h"
#include "fight/ActionStates.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "media/SoundFrontDoor.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserUpkeep.h"
#include "world/MapClass.h"

namespace {

// A row with both coordinates at this value is left outside the map by the bounds check.
constexpr int kParkedAt = -1000;
constexpr int kMaxSlideSpeed = 7;

// Per row, not one memory shared by every fighter: a shared one lets one row's
// slide block or steer another's, and the order of the rows decides which.
// The local fighter slides as it would alone either way.
SlideMemory g_slide[kUserCount];

int16_t I16(int v) { return static_cast<int16_t>(v); }

bool NeverGround(int code) { return code >= 50 || code == 21 || code == 34; }

bool IsAnyOf(int code, std::initializer_list<int> codes) {
    for (int c : codes)
        if (code == c) return true;
    return false;
}

// The record keeps the move speed unsigned; it is a signed step.
int MoveSpeed(const User& u) { return static_cast<int8_t>(u.moveSpeed); }

bool LocalHoldsArrow() {
    return g_pGame && (g_pGame->IsLeftHeld() || g_pGame->IsRightHeld() || g_pGame->IsUpHeld() || g_pGame->IsDownHeld());
}

struct Platform {
    int x = 0, offset = 0, top = 0;
};
// Only a result of 1 counts as found; callers leave the row alone otherwise.
bool FindPlatform(const User& u, Platform& p) { return g_FightSeams.FindPlatformAt(u.x, u.y, p.x, p.offset, p.top) == 1; }

void LandOnPlatform(User& u, int sound) {
    Platform p;
    if (!FindPlatform(u, p)) return;
    u.motion = 0;
    u.ResetAction();
    // Stored so that MoveWithPlatform can keep the fighter at the same spot on the platform.
    u.platformOffsetX = I16(p.offset);
    u.y = I16(p.top);
    PlaySoundEffect(sound, 0);
}

// The slide speed changes only on every eighth call.
template <class Change>
void CountSlide(User& u, Change change) {
    // The tick runs 1 to 7 and the eighth call resets it and applies the change. SlideDown and
    // SlideOn share it, so passing from one to the other does not restart the count.
    int16_t& tick = u.slopeSlideCounters[1];
    if (++tick > 7) {
        tick = 0;
        change(u.slopeSlideCounters[0]);
    }
}

bool AnyCellIs(int code, std::initializer_list<std::pair<int, int>> points) {
    for (auto [x, y] : points)
        if (GetMapAttribute(x, y) == code) return true;
    return false;
}

// Flat ground beside the slide: leaves the matching cell remembered.
bool FlatGroundAt(int x, int y) {
    // The chain stops at the first match, which leaves that cell as the last one probed for the
    // caller's GetProbedCellTop.
    return IsAnyOf(GetMapAttribute(x, y + 18), {1, 2}) || IsAnyOf(GetMapAttribute(x, y + 32), {1, 2}) ||
           GetMapAttribute(x, y + 18) == kCellStepTop || GetMapAttribute(x, y + 32) == kCellStepTop;
}

int TowardsZero(int speed) { return speed < 0 ? speed + 1 : speed > 0 ? speed - 1 : 0; }

// After sliding one way the fighter climbs the opposite slope of a valley or
// settles on flat ground. dir -1: the last slide went left.
bool SlideOn(User& u, SlideMemory& memory, int dir, int opposite) {
    const int x = u.x, y = u.y;
    if (AnyCellIs(opposite, {{x - 4, y + 4}, {x + 4, y + 4}, {x, y - 4}, {x, y + 32}})) {
        CountSlide(u, [dir, &memory](int16_t& speed) {
            // towards 0 while it still runs the slide's way; from 0 a step
            // against it ends the climb and frees both slopes
            if (speed * dir > 0) {
                speed = I16(speed - dir);
                return;
            }
            // With dir -1, a speed of -3 became -2 above, and an opposing 2 becomes 1 here. Only
            // from 0 does next * dir exceed 0: the speed stays 0 and both slopes may start a new
            // slide.
            const int next = speed + dir;
            if (next * dir > 0) {
                speed = 0;
                memory.block17 = memory.block18 = 0;
            } else {
                speed = I16(next);
            }
        });
        const int speed = u.slopeSlideCounters[0];
        u.x = I16(dir < 0 ? u.x - std::abs(speed) : u.x + speed);
        // y grows downwards, so subtracting climbs, by as much as x moves.
        u.y = I16(u.y - std::abs(speed));
        return true;
    }
    if (FlatGroundAt(x + 8 * dir, y)) {
        // Has to follow FlatGroundAt directly, while the cell it matched is still the last one
        // probed.
        u.y = I16(GetProbedCellTop(-1));
        CountSlide(u, [](int16_t& speed) { speed = I16(TowardsZero(speed)); });
        u.x = I16(u.x + u.slopeSlideCounters[0]);
        return true;
    }
    return false;
}

// Starts or keeps a slide down a steep cell: dir -1 down a 17 (to the left).
bool SlideDown(User& u, SlideMemory& memory, int code, int dir) {
    const int x = u.x, y = u.y;
    if (!AnyCellIs(code, {{x - 4, y + 16}, {x + 4, y + 16}, {x, y - 2}, {x, y + 30}})) return false;
    CountSlide(u, [dir](int16_t& speed) {
        const int next = speed + dir;
        // At 7 the next value 8 is refused and the speed stays 7, so a long slope cannot speed the
        // fighter up further.
        if (next >= -kMaxSlideSpeed && next <= kMaxSlideSpeed) speed = I16(next);
    });
    // The speed can still be 0 for the first seven calls, yet the slide memory is set and true is
    // returned from the first.
    const int speed = u.slopeSlideCounters[0];
    u.x = I16(u.x + speed);
    u.y = I16(u.y + std::abs(speed));
    if (dir < 0) {
        memory.lastSlope = 1;
        // Without this block the 18 on the far side of a valley would start a new slide to the
        // right; blocked, it falls through to SlideOn, which climbs it with the remaining speed.
        memory.block18 = 1;
    } else {
        memory.lastSlope = 2;
        memory.block17 = 1;
    }
    return true;
}

// A spring cell under the feet throws the local fighter into a high jump.
bool TrySpring(User& u, int code) {
    const bool mayBounce = u.verticalImpulse < 0 || IsAnyOf(u.actionState, {0, 1, 2, 4, 5}) || u.falling == 1;
    if (!mayBounce || GetGroundAttributeAt(u.x, u.y + kChestHeight) != code || u.hp <= 0) return false;
    // Read at once, while the spring cell is still the last one probed.
    const int top = GetProbedCellTop(-1);
    u.ResetAction();
    u.y = I16(top);
    u.stateEntered = 1;  // the input block
    u.actionState = kActHighJump;
    u.jumping = 0;  // the high jump starts on the next update
    bool right = code == kCellSpringRight, left = code == kCellSpringLeft;
    // The plain spring takes its direction from the held arrows, right before left; the other two
    // have theirs fixed by the cell code.
    if (code == kCellSpring && g_pGame) {
        right = g_pGame->IsRightHeld();
        left = !right && g_pGame->IsLeftHeld();
    }
    if (right) {
        SendUdpMoveState(2, 1);
        u.jumpDrift = 2;
        u.facing = 1;
    } else if (left) {
        SendUdpMoveState(1, 1);
        u.jumpDrift = 1;
        u.facing = 2;
    } else {
        SendUdpMoveState(0, 1);
        u.jumpDrift = 0;
    }
    return true;
}

void Launch(User& u, int state) {
    // Comes first so that the reset cannot undo the state and flags written below it.
    u.ResetAction();
    u.actionState = static_cast<uint8_t>(state);
    u.launched = 0;
    SendUdpActionStateIfChanged(1);
    u.stateEntered = 1;
}

}  // namespace

// --- probes

int GetRawAttributeAt(int x, int y) { return GetMapAttribute(x, y); }

int GetGroundAttributeAt(int x, int y) {
    const int code = GetMapAttribute(x, y);
    // Only the returned code is filtered. The probe itself still happens, which is why TrySpring
    // can ask for the cell's top afterwards.
    return NeverGround(code) ? 0 : code;
}

int GetFootTileAttribute(const User& u) { return GetGroundAttributeAt(u.x, u.y + 6); }

int PeekAttributeAtFeet(const User& u) { return PeekMapAttribute(u.x, u.y); }

int GetAttributeAheadRight(const User& u) { return GetMapAttribute(u.x + 32, u.y - kChestHeight); }

int GetAttributeAheadLeft(const User& u) { return GetMapAttribute(u.x - 32, u.y - kChestHeight); }

int GetHeadTileAttribute(const User& u) { return GetMapAttribute(u.x, u.y - u.bodyHeight); }

// --- movement

bool FollowSlope(User& u, int direction, int step, bool checkRising) {
    if (direction != 1 && direction != 2) return false;
    if (checkRising && u.verticalImpulse > 0) return false;
    const bool right = direction == 1;
    const int up1 = right ? kCellSlopeUpRight : kCellSlopeUpLeft, up2 = right ? kCellSteepUpRight : kCellSteepUpLeft;
    const int down1 = right ? kCellSlopeUpLeft : kCellSlopeUpRight;
    const int down2 = right ? kCellSteepUpLeft : kCellSteepUpRight;
    // Captures the row by reference, so it probes at the height already changed by the step.
    auto wallAhead = [&] { return (right ? GetAttributeAheadRight(u) : GetAttributeAheadLeft(u)) == kCellWall; };
    const int x = u.x;
    if (IsAnyOf(GetMapAttribute(x, u.y - 2), {up1, up2})) {
        u.y = I16(u.y - step);
        if (wallAhead()) u.y = I16(u.y + step);
        return true;
    }
    if (IsAnyOf(GetMapAttribute(x, u.y + 16), {down1, down2}) || IsAnyOf(GetMapAttribute(x, u.y - 2), {down1, down2})) {
        u.y = I16(u.y + step);
        if (wallAhead()) u.y = I16(u.y - step);
        return true;
    }
    if (GetMapAttribute(x, u.y + 16) == kCellStepTop || GetMapAttribute(x, u.y + 2) == kCellStepTop) {
        // The step cell was the last one probed, whichever of the two tests matched.
        u.y = I16(GetProbedCellTop(-1));
        return true;
    }
    return false;
}

// The correction is moveSpeed, so that field must still hold the size of the step just taken.
void BlockAtSlopeWalls(User& u) {
    if (IsAnyOf(GetAttributeAheadLeft(u), {kCellSteepUpLeft, kCellSlopeUpLeft, kCellSideWall}))
        u.x = I16(u.x + MoveSpeed(u));
    if (IsAnyOf(GetAttributeAheadRight(u), {kCellSteepUpRight, kCellSlopeUpRight, kCellSideWall}))
        u.x = I16(u.x - MoveSpeed(u));
}

void ApplyWallsAndMapBounds(User& u) {
    if (GetHeadTileAttribute(u) == kCellCeiling) u.y = I16(u.y + 16);
    const std::initializer_list<int> pushBack = {kCellSolid, kCellWall, kCellCeiling, kCellSideWall};
    if (IsAnyOf(GetAttributeAheadLeft(u), pushBack)) u.x = I16(u.x + MoveSpeed(u));
    if (IsAnyOf(GetAttributeAheadRight(u), pushBack)) u.x = I16(u.x - MoveSpeed(u));
    // Comes before the clamps, which would otherwise pull a parked row onto the map at (32, 33).
    if (u.x == kParkedAt && u.y == kParkedAt) return;
    if (u.y < 33) u.y = 33;
    if (u.x < 32) u.x = 32;
    // Cells are 32 wide and high: a right column of 40 gives a limit of 1280.
    const int right = GetMapRightColumn() * 32, bottom = GetMapBottomRow() * 32;
    if (u.x > right) u.x = I16(right);
    if (u.y > bottom) {
        // fell out of the bottom of the map: lands on that line
        u.y = I16(bottom);
        u.ResetAction();
        PlaySoundEffect(kLandingSound, 0);
    }
}

bool SlideDownSlope(User& u) {
    // the arrow keys hold only the local fighter
    const int row = u.Row();
    if (row < 0 || (row == g_localUserIndex && LocalHoldsArrow())) return false;
    SlideMemory& memory = g_slide[row];
    // New slides are tried before SlideOn, and the blocks decide which slope may start one. After
    // a slide down a 17, block18 is set, so meeting an 18 reaches SlideOn with dir -1.
    if (!memory.block17 && SlideDown(u, memory, kCellSteepUpRight, -1)) return true;
    if (!memory.block18 && SlideDown(u, memory, kCellSteepUpLeft, 1)) return true;
    if (memory.lastSlope == 1) return SlideOn(u, memory, -1, kCellSteepUpLeft);
    if (memory.lastSlope == 2) return SlideOn(u, memory, 1, kCellSteepUpRight);
    return false;
}

void ResetSlideMemory() {
    for (SlideMemory& m : g_slide) m = {};
}
SlideMemory GetSlideMemory(int row) { return row >= 0 && row < kUserCount ? g_slide[row] : SlideMemory{}; }

// --- moving platforms

bool SnapToPlatformTop(User& u) {
    Platform p;
    if (!FindPlatform(u, p)) return false;
    u.y = I16(p.top);
    return true;
}

bool MoveWithPlatform(User& u) {
    Platform p;
    if (!FindPlatform(u, p)) return false;
    // With an offset of 20, a platform at x 300 puts the fighter at 320, and at 310 once it moves
    // to 290. The offset must have been stored by AttachToPlatform or a landing.
    u.x = I16(p.x + u.platformOffsetX);
    u.y = I16(p.top);
    return true;
}

void AttachToPlatform(User& u) {
    Platform p;
    if (!FindPlatform(u, p)) return;
    u.platformOffsetX = I16(p.offset);
    u.y = I16(p.top);
}

bool IsOnPlatform(const User& u) {
    Platform p;
    return FindPlatform(u, p);
}

void LandOnPlatformFromJump(User& u) {
    // A jump's impulse is negative on the way down, so -5 lands and -4 does not; this keeps a
    // rising fighter from catching on a platform it passes.
    if (u.verticalImpulse < -4) LandOnPlatform(u, kLandingSound);
}

void LandOnPlatformFromKnockback(User& u) {
    if (u.verticalImpulse < -4) LandOnPlatform(u, kHeavyLandingSound);
}

void LandOnPlatformFromFall(User& u) {
    // A fall counts its impulse upwards instead, so 7 lands and 6 does not.
    if (u.verticalImpulse > 6) LandOnPlatform(u, kLandingSound);
}

// --- springs and bumpers

void ApplySpringTiles() {
    User* u = FighterRow(g_localUserIndex);
    if (!u) return;
    TrySpring(*u, kCellSpring);
    TrySpring(*u, kCellSpringRight);
    TrySpring(*u, kCellSpringLeft);
    // Tested after the springs, so a bumper touched in the same step replaces the high jump with a
    // launch.
    if (GetAttributeAheadRight(*u) == kCellBumperRight && u->hp > 0) Launch(*u, kActLaunchLeft);
    if (GetAttributeAheadLeft(*u) == kCellBumperLeft && u->hp > 0) Launch(*u, kActLaunchRight);
}

