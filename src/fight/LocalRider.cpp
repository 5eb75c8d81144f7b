/*
 * Turns the local player's held keys into a ride state, motion flags and UDP messages, one step at
 * a time. UpdateLocalRider takes a Keys snapshot, handles a jump in flight and the release of a
 * guard, and returns while stateEntered blocks input. After that it sets the idle, jump and run
 * fields and hands the snapshot to the helper for the mobile's group. The helpers write
 * actionState and the shot flags on the User row, which the mobile's own update reads later.
 * Action keys 1 and 2 go through latches that outlive the step, while the arrows and action key 3
 * count for as long as they are held.
 */
#include "fight/LocalRider.h"

#include "core/CommandInput.h"
#include "core/Game.h"
#include "core/GameState.h"
#include "fight/AfterEffects.h"
#include "fight/AttackInput.h"
#include "fight/CommonKeys.h"
#include "fight/EffectMessages.h"
#include "fight/FightSeams.h"
#include "fight/MapContact.h"
#include "fight/RideMessages.h"
#include "items/ItemAniTables.h"
#include "media/SoundFrontDoor.h"
#include "platform/Clock.h"
#include "player/MobileAnimations.h"
#include "player/PetAnimations.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserUpkeep.h"
#include "world/MapClass.h"

namespace {
// Kept between steps. ramTime is set to the clock on the first update, so mobile 8 cannot drop a
// bomb in the first 1,000 ms after a reset.
struct RiderLatches {
    bool started = false;
    uint32_t ramTime = 0;
    uint8_t held1 = 0, held2 = 0;
};
RiderLatches g_rider;

constexpr uint32_t kRamGapMs = 1000;

// True on the step a key goes down: held values false, true, true give false, true, false. The
// call updates the latch, so call it once per key and step.
bool Edge(uint8_t& latch, bool held) {
    const bool edge = held && !latch;
    latch = held ? 1 : 0;
    return edge;
}

struct Keys {
    bool left, right, up, down, a1, a2, a3;
};

void Restart(User& me, int state) {
    me.mobileAni.Reset();
    me.actionState = static_cast<uint8_t>(state);
    // The state no longer matches the one last broadcast, so it counts as changed even when its
    // number is the same.
    me.previousActionState = kActNone;
}

// Mobiles 0, 2..6, 11..14 and the second group below take the direction state.
bool DirectionGroupA(int m) { return m == 0 || (m >= 2 && m <= 6) || (m >= 11 && m <= 14); }
bool DirectionGroupB(int m) { return m == 8 || (m >= 17 && m <= 21) || m == 24 || m == 26 || IsGrowthPetMobileAni(m, 0); }
bool Flyers(int m) { return m == 15 || m == 16 || m == 25 || m == 27 || IsGrowthPetMobileAni(m, 1); }
bool Hoppers(int m) { return m == 1 || m == 7 || m == 9 || m == 10; }

// Later tests override earlier ones. Left alone gives 4, with up 5, with down 7; with left, up and
// down together, 5 is set and then replaced by 7.
void DirectionState(User& me, const Keys& k, bool jumping, bool down) {
    int s = me.actionState;
    if (k.left) s = 4;
    if (k.right) s = 2;
    if (jumping) s = 1;
    if (down) s = 3;
    if (k.left && jumping) s = 5;
    if (k.right && jumping) s = 6;
    if (k.left && down) s = 7;
    if (k.right && down) s = 8;
    // A wall or rising slope 32 to the side at chest height cancels the whole state to 0,
    // including its vertical part.
    if (k.left) {
        const int a = GetMapAttribute(me.x - 32, me.y - 15);
        if (a == 3 || a == 16) s = 0;
    } else if (k.right) {
        const int a = GetMapAttribute(me.x + 32, me.y - 15);
        if (a == 3 || a == 15) s = 0;
    }
    me.actionState = static_cast<uint8_t>(s);
    SendUdpRideStateIfChanged();
}

// The armed flyers' shot: the mobile's step fires it on the shot frame of the
// restarted animation, towards the facing kept here. One default shot at a time.
void StartMobileShot(User& me, uint8_t kind) {
    if (me.mobileRamActive) return;
    me.mobileAni.Reset();
    // The shot functions of the flyers act only while this is 1, and clear it when the shot
    // animation ends.
    me.moveSetFlag = 1;
    me.mobileRamKind = me.facing;
    ++me.effectCounter;
    SendUdpMotionSync(g_localUserIndex, kind, 0);
}

void SecondGroupAttacks(User& me, int m, const Keys& k, uint32_t now) {
    if (k.a1 && ((m >= 17 && m <= 21) || IsGrowthPetMobileAni(m, 0))) StartMobileShot(me, 5);
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFF00 to 0x100 is 512
    // ms, still too early.
    if (m == 8 && k.a1 && now - g_rider.ramTime >= kRamGapMs) {
        g_rider.ramTime = now;
        // the item-effect shots go with the bomb
        me.moveSetFlag = 1;
        me.mobileRamActive = 1;
        me.mobileRamX = static_cast<int16_t>(me.x - 7);
        me.mobileRamY = me.y;
        me.mobileRamTimer = 0;
        SendUdpMotionSync(g_localUserIndex, 0, 0);
        PlaySoundEffect(298);
    }
    if (IsGrowthPetMobileAni(m, 0) && k.a2) {
        me.actionState = 12;
        // Blocks key handling on later steps, so a held arrow cannot replace state 12 with a
        // direction.
        me.stateEntered = 1;
        PlaySoundEffect(343);
    }
}

// The order sets the priority: a jump replaces walking or running, an attack needs a state other
// than 1, 5 or 6, and the guard replaces them all. Running left gives 9, and action key 1 then
// turns it into 14.
void FlyerState(int row, User& me, int m, const Keys& k, bool jumping) {
    int s = me.actionState;
    bool entered = false;
    if (k.left) s = me.running ? 9 : 4;
    else if (k.right) s = me.running ? 10 : 2;
    if (k.left && jumping) s = 5, entered = true;
    else if (k.right && jumping) s = 6, entered = true;
    else if (jumping) s = 1, entered = true;
    const bool airborne = s == 1 || s == 5 || s == 6;
    if (k.a1 && !airborne) s = me.running ? 14 : 11;
    if ((m == 16 || m == 27) && k.a2 && !airborne) s = 12;
    // Down with action key 3 is left to the drop through the floor in UpdateLocalRider.
    if (k.a3 && !k.down) {
        s = 20;
        entered = true;
        me.guarding = 1;
    }
    if (entered) me.stateEntered = 1;
    me.actionState = static_cast<uint8_t>(s);
    StartMobileMotion(row);
    SendUdpRideActionIfChanged();
}

void HopperState(int row, User& me, const Keys& k, bool jumping) {
    int s = me.actionState;
    if (k.left) s = 4;
    if (k.right) s = 2;
    if (k.left && jumping) s = 5;
    else if (k.right && jumping) s = 6;
    else if (jumping) s = 1;
    me.actionState = static_cast<uint8_t>(s);
    if (jumping) me.stateEntered = 1;
    // a held jump sends the whole state every step; otherwise only speed changes
    if (s == 1 || s == 5 || s == 6) SendUdpRideState();
    else SendUdpRideSpeedIfChanged();
    StartMobileMotion(row);
}

// A pet that acts by itself does so every 5,000 ms (pet 31: 3,000 ms).
void PetActsBySelfStep(User& me, uint32_t now) {
    if (GAME_SUN == kStateMatch) return;
    const int p = GetPetAniIndex(me.GetPetItemId());
    // A trapped fighter returns before petActionTime is renewed, so a wait that ran out meanwhile
    // ends in an action on the first free step.
    if (!PetActsBySelf(p) || g_FightSeams.FighterTrapped()) return;
    if (now - me.petActionTime < (p == 31 ? 3000u : 5000u)) return;
    me.petActionTime = now;
    SendUdpEffectSync(1, 0, 0, 0, 0, 0);
    me.petMotion = 2;
    if (IsGrowthPetAni(p, 2)) me.petActing = 1;
    me.petAni.Reset();
}
}  // namespace

void ResetLocalRider() { g_rider = RiderLatches{}; }

void UpdateLocalRider() {
    const int row = g_localUserIndex;
    User* pu = FighterRow(row);
    if (!pu || pu->mobileId < 0 || !g_pGame) return;
    User& me = *pu;
    const uint32_t now = timeGetTime();
    if (!g_rider.started) {
        g_rider.started = true;
        g_rider.ramTime = now;
    }
    CommandInput::Update();
    g_FightSeams.HandleQuickSlotKeys();
    const int m = GetMobileAniIndex(me.mobileId);
    Keys k{g_pGame->IsLeftHeld(), g_pGame->IsRightHeld(), g_pGame->IsUpHeld(), g_pGame->IsDownHeld(),
           false, false, g_pGame->IsAction3Held()};
    // Read before the stateEntered return, so a press during blocked input is used up and does not
    // fire later while the key stays held.
    k.a1 = Edge(g_rider.held1, g_pGame->IsAction1Held());
    k.a2 = Edge(g_rider.held2, g_pGame->IsAction2Held());

    if (me.jumping) {
        if (me.actionState == 1 && (k.right || k.left)) {
            me.actionState = k.right ? 22 : 21;
            me.previousActionState = kActNone;
            StartMobileMotion(row);
            SendUdpRideActionIfChanged();
        }
        // The extra jump in the air. It uses up the request that an ordinary press of up sets
        // below, so holding up cannot repeat it in the same flight.
        if (me.rideJumpRequest == 1 && me.verticalImpulse < 3 && k.up) {
            me.rideJumpRequest = 0;
            me.actionState = (k.left && !k.right) ? 5 : (k.right && !k.left) ? 6 : 1;
            me.previousActionState = kActNone;
            StartMobileMotion(row);
            SendUdpRideActionIfChanged();
        }
    }
    // Must come before the stateEntered return: the guard itself sets that flag, and the release
    // would otherwise never be seen.
    if (me.guarding && !k.a3) {
        me.guarding = 0;
        me.stateEntered = 0;
        me.actionState = 0;
    }
    if (me.stateEntered) return;

    if (!k.up && !k.down && !k.left && !k.right) {
        me.running = 0;
        if (me.actionState != 0) {
            // These mobiles play their shot on mobileAni, and a reset here would restart it before
            // its firing frame.
            const bool keepsAction = (IsGrowthPetMobileAni(m, 0) || m == 24 || m == 26) && me.moveSetFlag;
            if (!keepsAction) me.mobileAni.Reset();
            me.previousActionState = kActNone;
        }
        me.actionState = 0;
        AttachToPlatform(me);
    }
    bool jumping = false;
    if (k.up) {
        if (me.actionState != 10) me.rideJumpRequest = 1;
        jumping = true;
    }
    bool down = k.down;
    if (Flyers(m)) {
        down = false;
        if (k.down && !k.left && !k.right) {
            if (GetFootTileAttribute(me) == 1 && k.a3) {
                Restart(me, 3);  // drops through the floor
                me.verticalImpulse = 1;
                me.verticalImpulseCounter = 0;
                me.stateEntered = 1;
            } else {
                Restart(me, 16);
            }
            down = true;
        }
    }
    // running stays set until all four arrows are released.
    if (k.left && CommandInput::Match() == 4) me.running = 1;
    else if (k.right && CommandInput::Match() == 6) me.running = 1;

    if (DirectionGroupA(m) || DirectionGroupB(m)) DirectionState(me, k, jumping, down);
    // Runs after DirectionState so that the second attack's state 12 replaces the direction.
    if (DirectionGroupB(m)) SecondGroupAttacks(me, m, k, now);
    if (m >= 24 && m <= 27 && (k.a1 || k.a2)) {
        // TurexShot picks its shot by this value; action key 1 wins when both go down together.
        me.actionId = k.a1 ? 11 : 12;
        // the Turex shoots from its restarted attack animation, as its peers see it
        if (m == 24 || m == 26) {
            me.mobileAni.Reset();
            me.moveSetFlag = 1;
        }
        SendUdpMotionSync(g_localUserIndex, 55, me.actionId);
    }
    if (Flyers(m)) FlyerState(row, me, m, k, jumping);
    if (Hoppers(m)) HopperState(row, me, k, jumping);
    PetActsBySelfStep(me, now);
}
