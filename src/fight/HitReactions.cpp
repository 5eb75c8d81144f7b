/*
 * Runs one step of the hurt state for a fighter row. The reaction number picks a motion and a
 * starting impulse, and the step function of that reaction moves the row until it ends or names a
 * follower. The knocks and throws pass through the bounce to lying and getting up, and ResetAction
 * then leaves the state; a row without hp stays down, except the robot type, which is refilled.
 * verticalImpulse is shared by all of them: positive rises and negative falls, but the push back
 * uses it as its speed and the shake as its width. A knocked-out local fighter is also handed over
 * to the play screens.
 */
#include "fight/HitReactions.h"

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "core/Options.h"
#include "fight/ActionStates.h"
#include "fight/FightSeams.h"
#include "fight/FighterTables.h"
#include "fight/MapContact.h"
#include "fight/StateSteps.h"
#include "media/SoundFrontDoor.h"
#include "media/Sprite.h"
#include "media/TextTable.h"
#include "platform/Clock.h"
#include "player/ItemQueries.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserStats.h"
#include "player/UserUpkeep.h"
#include "ui/PopupMenu.h"
#include "ui/UiState.h"
#include "world/MapClass.h"
#include "world/WorldRows.h"
#include "world/ZoneTable.h"

int32_t g_FreeCameraX = 0, g_FreeCameraY = 0;

using namespace state_steps;

namespace {
constexpr int kFastestDrop = -20;
constexpr int kShakeSteps = 50;
constexpr int kKoBannerSteps = 50;
constexpr int16_t kNoDungeon = -2;

struct ReactionEntry {
    int motion;  // -1: the type's thrown motion
    int16_t impulse;
    // False leaves verticalImpulse and its counter as the previous reaction left them.
    bool setsImpulse;
};

bool EntryOf(int reaction, ReactionEntry& out) {
    switch (reaction) {
    case kReactPushBack: out = {15, 7, true}; return true;
    case kReactKnockBack: out = {16, 8, true}; return true;
    case kReactBounce: out = {17, 5, true}; return true;
    case kReactLying: out = {18, 0, false}; return true;
    case kReactGetUp: out = {19, 0, false}; return true;
    case kReactKnockHigh: out = {16, 15, true}; return true;
    case kReactKnockFlat: out = {16, 0, true}; return true;
    case kReactShake: out = {15, 4, true}; return true;
    case kReactSlamDown: out = {16, -12, true}; return true;
    case kReactThrown: out = {-1, 10, true}; return true;
    case kReactThrownHigh: out = {-1, 15, true}; return true;
    case kReactRebound: out = {16, 12, true}; return true;
    case kReactHold: out = {15, 4, true}; return true;
    default: return false;
    }
}

void PlayMotion(User& u) { u.bodyAni.Play(u.motion, true); }

// Against the facing: the victim faces its attacker. 0 when it faces neither way.
int BackwardsOf(const User& u) {
    if (u.facing == kFacingRight) return kFacingLeft;
    if (u.facing == kFacingLeft) return kFacingRight;
    return 0;
}
// A row that faces neither way counts as moving right here, although MoveBack does not move it at
// all.
int SlopeDirection(const User& u) { return BackwardsOf(u) == kFacingLeft ? kFacingLeft : kFacingRight; }

// Moves backwards by h; a wall (3) at the chest w px further on moves it back by w.
void MoveBack(User& u, int h, int w, bool wallCheck) {
    const int back = BackwardsOf(u);
    if (back == 0) return;
    const int sign = back == kFacingLeft ? -1 : 1;
    u.x = static_cast<int16_t>(u.x + sign * h);
    // The probe looks w px beyond the new place. Facing right at x 100 with h 3 and w 6, the row
    // goes to 97 and probes 91; a wall there puts it at 103, so it ends 3 px in front of its
    // start.
    if (wallCheck && GetMapAttribute(u.x + sign * w, u.y - kChestHeight) == kCellWall)
        u.x = static_cast<int16_t>(u.x - sign * w);
}

void Rise(User& u, int period) {
    u.y = static_cast<int16_t>(u.y - u.verticalImpulse);
    if (EveryNth(u.verticalImpulseCounter, period)) --u.verticalImpulse;
    // The limit keeps a long fall at 20 px a step at most, since y changes by the whole impulse
    // each step.
    if (u.verticalImpulse < kFastestDrop) u.verticalImpulse = kFastestDrop;
}

// suspended is the hurt state's entry flag, hurtCounter its step count.
void NextReaction(User& u, int reaction) {
    u.suspended = 0;
    u.hitReaction = static_cast<int8_t>(reaction);
}

void PushBack(User& u) {
    u.moveSpeed = 7;
    // The impulse serves as both speed and probe distance. It starts at 7 and loses 1 about every
    // third step, so an open floor gives roughly 3 * (7 + 6 + 5 + 4 + 3 + 2 + 1) = 84 px.
    MoveBack(u, u.verticalImpulse, u.verticalImpulse, true);
    if (EveryNth(u.verticalImpulseCounter, 3)) --u.verticalImpulse;
    if (u.verticalImpulse < 0) u.ResetAction();
    if (!SnapToPlatformTop(u)) FollowSlope(u, SlopeDirection(u), u.verticalImpulse, false);
    PlayMotion(u);
}

// Sideways movement and its wall, slope and platform corrections come before the rise, and the
// ground test comes last, on the final position. The knock flat starts with impulse 0 and speed
// 18, so on level ground it slides until the impulse reaches -5, about 10 steps or 180 px.
void KnockedUp(User& u, int speed) {
    u.moveSpeed = static_cast<uint8_t>(speed);
    MoveBack(u, speed, speed, true);
    BlockAtSlopeWalls(u);
    FollowSlope(u, SlopeDirection(u), speed, true);
    LandOnPlatformFromKnockback(u);
    Rise(u, 2);
    PlayMotion(u);
    if (!OnGround(u)) return;
    // slower than 5 px it keeps to the ground surface until it falls faster
    LandFlat(u);
    if (u.verticalImpulse < -4) {
        NextReaction(u, kReactBounce);
        PlaySoundEffect(kHeavyLandingSound);
    }
}

void Bounce(User& u) {
    u.moveSpeed = 3;
    MoveBack(u, 3, 6, true);
    BlockAtSlopeWalls(u);
    FollowSlope(u, SlopeDirection(u), 3, true);
    LandOnPlatformFromKnockback(u);
    Rise(u, 2);
    PlayMotion(u);
    // The impulse test keeps the bounce from ending on the ground it starts from: it begins at 5
    // and must fall to -5 first.
    if (OnGround(u) && u.verticalImpulse < -4) {
        LandFlat(u);
        NextReaction(u, kReactLying);
    }
}

void KnockOutHandOver(User& u) {
    const GameOptions* options = GameData::Instance()->GetGameOptions();
    // Without loaded options the defaults of a fresh GameOptions decide.
    const bool reviveOffers = options ? options->reviveOffers() : GameOptions().reviveOffers();
    if (reviveOffers) {
        const ZoneBase* zone = FindZoneBase(u.zone);
        if (!zone) return;
        // In these zones the scheduled get-up replaces everything below, so the banner, the camera
        // point and the knock-out fields are not touched here.
        if (zone->FIELD_MOP_ZONE >= 0 && !zone->MISSIONZONE) {
            g_FightSeams.ScheduleGetUp();
            return;
        }
    }
    g_pGame->knockoutCounter = kKoBannerSteps;
    g_FreeCameraX = u.x;
    g_FreeCameraY = u.y;
    const ZoneBase* zone = FindZoneBase(u.zone);
    if (!zone) return;
    if (GAME_SUN == kStateZone && zone->DUNGEON_ZONE != kNoDungeon && !zone->MISSIONZONE)
        u.SetChatBalloon(TextTable::GetInstance()->GetText("_TEXT_GET_UP_IN_5SEC_AFTER__", "5초 후에 일어납니다"),
                         kChatBalloonSteps);
    g_pGame->knockoutTime = timeGetTime();
    // Lying tests this flag before it calls here, so the hand-over is not repeated on each step
    // the fighter stays down.
    g_pGame->knockedOut = 1;
    g_pGame->deathReported = 0;
    // Only mission zones go on from here. With a life potion the revive menu opens and no get-up
    // is sent; without one the get-up goes out at once.
    if (!zone->MISSIONZONE) return;
    if (HasLifePotion()) {
        // The countdown starts only together with the menu, so an open menu does not get its time
        // back.
        if (!IsMenuOpen(kMenuRevive)) {
            if (g_pUiState) g_pUiState->StartReviveCountdown();
            OpenMenu(kMenuRevive);
        }
        return;
    }
    // offline the front door drops it: the mission's wipe-out board takes over
    g_FightSeams.SendGetUp(0);
}

void Lying(User& u) {
    MoveWithPlatform(u);
    if (!u.bodyAni.PlayOnce(u.motion)) return;
    // This must come before the hp test below: the refilled robot then passes it and gets up like
    // a fighter that had hp left.
    if (u.characterType == kFighterRobot && u.hp <= 0) u.SetHp(u.GetMaxHp(), u.Row());
    if (u.hp > 0) {
        u.visible = 0;  // the hittable flag: up under a short protection
        NextReaction(u, kReactGetUp);
        return;
    }
    // Only the local row is handed over; other rows without hp just keep lying. The g_pGame test
    // here also covers the hand-over, which uses the pointer unchecked.
    if (u.Row() == g_localUserIndex && g_pGame && !g_pGame->knockedOut) KnockOutHandOver(u);
}

// The impulse flips its sign about every third step. With 4 a shaken row goes 4 px to one side and
// then 4 px back, so it does not drift; a held row flips too but keeps its x. After 50 steps both
// end in a knock back.
void ShakeOrHold(User& u, bool shake) {
    if (EveryNth(u.verticalImpulseCounter, 3)) {
        if (shake) u.x = static_cast<int16_t>(u.x + u.verticalImpulse);
        u.verticalImpulse = static_cast<int16_t>(-u.verticalImpulse);
    }
    PlayMotion(u);
    if (++u.hurtCounter >= kShakeSteps) {
        NextReaction(u, kReactKnockBack);
        u.hurtCounter = 0;
    }
}

void SlamDown(User& u) {
    u.moveSpeed = 5;
    MoveBack(u, 5, 5, true);
    BlockAtSlopeWalls(u);
    FollowSlope(u, SlopeDirection(u), 5, true);
    LandOnPlatformFromKnockback(u);
    // The fall is a fixed 20 px a step. The impulse does not move the row here; it only feeds the
    // landing test, which -12 at the start already satisfies, so the first ground contact ends the
    // slam.
    u.y = static_cast<int16_t>(u.y + 20);
    if (--u.verticalImpulse < kFastestDrop) u.verticalImpulse = kFastestDrop;
    u.bodyAni.PlayOnce(u.motion);
    if (OnGround(u) && u.verticalImpulse < -1) {
        LandFlat(u);
        NextReaction(u, kReactRebound);
        PlaySoundEffect(kHeavyLandingSound);
    }
}

void Thrown(User& u) {
    // on frame 0 the thrower still holds it
    if (u.bodyAni.GetFrame() != 0) {
        u.moveSpeed = 6;
        MoveBack(u, 6, 0, false);
        Rise(u, 2);
    }
    BlockAtSlopeWalls(u);
    FollowSlope(u, SlopeDirection(u), 6, true);
    LandOnPlatformFromKnockback(u);
    PlayMotion(u);
    if (OnGround(u) && u.verticalImpulse < -4) {
        LandFlat(u);
        NextReaction(u, kReactBounce);
        PlaySoundEffect(kHeavyLandingSound);
    }
}
}  // namespace

void UpdateHurtState(User& u) {
    ZeroSlide(u);
    ReactionEntry entry{};
    // The unsigned cast turns a negative reaction into a large number: -1 becomes 255, matches no
    // entry and falls back to the push back.
    if (!EntryOf(static_cast<uint8_t>(u.hitReaction), entry)) {
        // unknown kinds (from a peer) would leave the row stuck in state 15
        u.hitReaction = kReactPushBack;
        EntryOf(kReactPushBack, entry);
    }
    // The entry runs once per reaction: it sets the flag that NextReaction and a new hit clear.
    if (!u.suspended) {
        StartUserHitStop(u);
        u.guarding = 0;
        u.suspended = 1;
        u.bodyAni.Reset();
        u.motion = static_cast<int16_t>(entry.motion >= 0 ? entry.motion
                                                           : GetFighterTypeParams(u.characterType).thrownMotion);
        if (entry.setsImpulse) {
            u.verticalImpulse = entry.impulse;
            // The counter starts over with the impulse, so the first loss of speed does not depend
            // on the previous reaction's count.
            u.verticalImpulseCounter = 0;
        }
        if (u.hitReaction == kReactShake || u.hitReaction == kReactHold) u.hurtCounter = 0;
    }
    // Read again because the fallback above may have replaced the reaction.
    const int reaction = static_cast<uint8_t>(u.hitReaction);
    // The entry clears the guard for every reaction. Later steps leave it alone during the bounce,
    // lying and getting up, so a guard set in those phases survives.
    if (reaction != kReactBounce && reaction != kReactLying && reaction != kReactGetUp) u.guarding = 0;
    switch (reaction) {
    case kReactPushBack: PushBack(u); break;
    case kReactKnockBack:
    case kReactKnockHigh:
    case kReactRebound: KnockedUp(u, 3); break;
    case kReactKnockFlat: KnockedUp(u, 18); break;
    case kReactBounce: Bounce(u); break;
    case kReactLying: Lying(u); break;
    case kReactGetUp:
        MoveWithPlatform(u);
        if (u.bodyAni.PlayOnce(u.motion)) u.ResetAction();
        break;
    case kReactShake: ShakeOrHold(u, true); break;
    case kReactHold: ShakeOrHold(u, false); break;
    case kReactSlamDown: SlamDown(u); break;
    case kReactThrown:
    case kReactThrownHigh: Thrown(u); break;
    default: break;
    }
}
