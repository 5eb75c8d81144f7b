/*
 * Runs the recurring upkeep of a player row and the small actions around it. UpdateEffects moves
 * attached effects, companion, form timer and arena effect, and UpdateAilments handles tint, cold
 * and poison; both end an expired stun through ResetAction, which returns the row to standing. The
 * two beast form methods only send a request for the local fighter, and one shared pending flag
 * with its send time keeps a second request from going out too early. Much of the drawing and
 * network work is passed on through g_PlayerSeams.
 */
#include "player/UserUpkeep.h"

#include <cstdlib>
#include <cstring>

#include "core/Game.h"
#include "core/GameData.h"
#include "core/GameState.h"
#include "platform/Clock.h"
#include "platform/GameRandom.h"
#include "player/CharacterAssetSet.h"
#include "player/CharacterSelect.h"
#include "player/PlayerSeams.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserStats.h"
#include "ui/UiState.h"

uint8_t RequestPending = 0;
uint8_t& g_BeastFormChangePending = RequestPending;
uint32_t g_BeastFormChangeTime = 0;
uint32_t g_localStunStart = 0;

namespace {

constexpr int kHitSparkEffectBase = 132;
constexpr int kNoArenaEffect = 255;
constexpr int kTimedArenaEffect = 21;

User* LocalRow() { return FighterRow(g_localUserIndex); }

bool IsSarb(const User& u) { return u.characterType == kFighterSarb || u.characterType == kFighterSarbUp01; }

bool Riding(const User& u) { return u.GetMobileId() != -1; }

void EndLocalStun(User& u) {
    // Only the local row has a stun start time, so other rows are left alone. The stun ends once
    // 10000 ms have passed.
    if (u.actionState == kActStunned && u.Row() == g_localUserIndex && timeGetTime() - g_localStunStart > kStunMs - 1)
        u.ResetAction();
}

// Gives up on an answer the server never sent, so a lost reply cannot block
// form changes until the next zone change.
bool FormChangePending() {
    if (g_BeastFormChangePending && timeGetTime() - g_BeastFormChangeTime >= kFormChangeTimeoutMs)
        g_BeastFormChangePending = 0;
    return g_BeastFormChangePending != 0;
}

// The flag and the time are set before the request goes out, so further calls stop at the first
// line until the flag is cleared or 5000 ms have passed.
void AskBeastForm(const User& u, int on) {
    if (FormChangePending()) return;
    g_BeastFormChangePending = 1;
    g_BeastFormChangeTime = timeGetTime();
    SetUserCharacterType(u.Row(), -1, 0);
    SetUserCharacterType(u.Row(), u.characterType, 1);
    SendCharacterSelect(u.characterType, kCharacterSelectBeastForm, on);
}

// The length of the CP949 character that starts at p (1 or 2 bytes).
int CharLength(const unsigned char* p) { return p[0] >= 0x81 && p[0] <= 0xFE ? 2 : 1; }

}  // namespace

void User::UpdateEffects() {
    AdvanceBackEffect();
    CountFormTimer();
    UpdateBirdCompanion();
    g_PlayerSeams.UpdateAfterimageTrail(afterimages);
    g_PlayerSeams.UpdateUserPet(Row());
    for (DustEffect& dust : dustEffects) g_PlayerSeams.UpdateDustEffect(dust);
    g_PlayerSeams.UpdateHealSparkles(Row());
    // Read as a signed byte, the stored 255 becomes -1 and means no effect.
    const int effect = static_cast<int8_t>(arenaItemEffect);
    if (effect >= 0) {
        // Effect 21 ignores the clock and ends when its duration is 0; the others end when their
        // duration has run out since the start.
        const bool timedOut =
            effect != kTimedArenaEffect && timeGetTime() - arenaItemEffectStart >= arenaItemEffectDuration;
        if (timedOut || (effect == kTimedArenaEffect && arenaItemEffectDuration == 0))
            arenaItemEffect = kNoArenaEffect;
    }
    EndLocalStun(*this);
}

void User::UpdateAilments() {
    // While an ailment lasts, the tint swings between 0 and 255 in steps of 8 and turns at each
    // end. Afterwards it stays at its last value.
    if (timedItemActive > 0 || poisoned || cold) {
        if (ailmentTintRising) {
            ailmentTint += 8;
            if (ailmentTint > 254) {
                ailmentTint = 255;
                ailmentTintRising = 0;
            }
        } else {
            ailmentTint -= 8;
            if (ailmentTint < 1) {
                ailmentTint = 0;
                ailmentTintRising = 1;
            }
        }
    }
    const uint32_t now = timeGetTime();
    if (cold && now - coldStart > kColdMs - 1) cold = 0;
    if (poisoned && now - poisonLastTick > kPoisonTickMs - 1) {
        // The next tick counts from now, so a late step is not made up for: after a gap of 3500 ms
        // one tick is taken, not three.
        poisonLastTick = now;
        ++poisonTicks;
        // each client takes the poison off its own fighter only
        if (Row() == g_localUserIndex) {
            SetHp(hp - kPoisonTickHp, Row());
            g_PlayerSeams.SendUserHp(2);
        }
        // The 20th tick ends the poison, 2000 hp in all at 100 each. The counter is not cleared
        // here, so whatever starts a new poison has to zero it.
        if (poisonTicks > kPoisonTicks - 1) poisoned = 0;
    }
    EndLocalStun(*this);
}

void StartUserHitStop(int row) {
    if (User* u = FighterRow(row)) StartUserHitStop(*u);
}

void StartUserHitStop(User& u) {
    const int row = u.Row();
    if (row < 0 || row >= kPlaceUserCount || Riding(u)) return;
    // A row already in the hit stop keeps its saved state; otherwise kActHitStop itself would be
    // saved and the state to return to lost.
    if (u.actionState != kActHitStop) u.savedActionState = u.actionState;
    // While hitStopTaken is set, another hit neither freezes the row again nor restarts the time.
    if (u.hitStopTaken == 0) {
        u.hitStopTaken = 1;
        u.hitStopTime = timeGetTime();
        u.actionState = kActHitStop;
    }
}

// Numbers the action bytes so that ResetAction can loop over them. The numbers must stay without
// gaps, since the first null ends that loop, and 1 must stay jumpDrift, which the loop leaves out.
uint8_t* User::actionFlags(int byte) {
    switch (byte) {
    case 0: return &jumping;
    case 1: return &jumpDrift;
    case 2: return &moveSetFlag;
    case 3: return &actionId;
    case 4: return &actionFlag;
    case 5: return &running;
    case 6: return &falling;
    case 7: return &suspended;
    case 8: return reinterpret_cast<uint8_t*>(&hitReaction);
    case 9: return &stateEntered;
    case 10: return &guarding;
    case 11: return &dashing;
    case 12: return &throwing;
    case 13: return &commonMoveKeys;
    default: return nullptr;
    }
}

void User::ResetAction() {
    // Only the local row restarts the idle time that IsLocalUserStandingStill measures, and drops
    // its hold counters.
    if (Row() == g_localUserIndex) {
        const uint32_t now = timeGetTime();
        if (g_pGame) {
            g_pGame->lastActionTime = now;
            g_pGame->ResetHoldCounters();
        }
    }
    launched = 0;
    // every action byte but the jump drift
    for (int b = 0; uint8_t* f = actionFlags(b); ++b)
        if (b != 1) *f = 0;
    jumpKeyCounter = 0;
    actionState = kActStand;
    // These two use 255, not 0, as their empty value. actionId is among the bytes the loop has
    // just zeroed, so it has to be set after it.
    previousActionState = 255;
    actionId = 255;
    g_PlayerSeams.AttachToPlatform(Row());
}

bool IsLocalUserStandingStill(bool requireTime) {
    const User* local = LocalRow();
    if (!local || local->actionState != kActStand) return false;
    if (!requireTime) return true;
    // Without a Game object the wait is measured from clock value 0.
    const uint32_t since = g_pGame ? g_pGame->lastActionTime : 0;
    return timeGetTime() - since > 1000;
}

void User::SetChatBalloon(const char* text, int duration) {
    const User* local = LocalRow();
    // While the local player is in the tournament zone no row gets a new balloon, and one already
    // showing is left as it is.
    if (local && local->zone == kTournamentZone) return;
    balloonTime = static_cast<int16_t>(duration);
    // Lines are emptied before the null check, so a null text clears the balloon.
    for (auto& line : balloonLines) line[0] = '\0';
    if (!text) return;
    const int limit = GAME_SUN == kStateWaitingRoom ? kWaitingRoomBalloonLineBytes : kBalloonLineBytes;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const int length = static_cast<int>(strnlen(text, kBalloonTextBytes));
    // whole CP949 characters only: a line never ends on a lead byte, and
    // neither does the text cut at 127 bytes
    int pos = 0;
    for (auto& line : balloonLines) {
        if (pos >= length) break;
        int end = pos;
        // Takes whole characters while they fit. With a limit of 31 bytes and only two-byte
        // characters, 15 make 30 bytes, the 16th would make 32, and so it starts the next line.
        while (end < length) {
            const int n = CharLength(bytes + end);
            if (n == 2 && end + 2 > length) break;
            if (end + n - pos > limit) break;
            end += n;
        }
        // Nothing could be taken, as with half a character left at the cut, so the rest is
        // dropped.
        if (end == pos) break;
        std::memcpy(line, text + pos, end - pos);
        line[end - pos] = '\0';
        pos = end;
    }
    // A big balloon overrides the duration passed in.
    if (bigBalloon) balloonTime = kBigBalloonSteps;
}

void User::SpawnHitSpark(int kind) {
    // The box a spark may land in: 64 wide, centred on x, and 70 high, ending at y. A monster
    // change uses the body's own size instead.
    int left = x - 32, width = 64, top = y - 70, height = 70;
    if (monsterChange.IsActive()) {
        left = x - bodyWidth;
        width = 2 * bodyWidth;
        top = y - bodyHeight;
        height = bodyHeight;
    }
    // Multiplying before dividing keeps the fraction: a width of 64 and a GameRand of 16384 give
    // 32, the middle of the box.
    const int px = left + width * GameRand() / 32768;
    const int py = top + height * GameRand() / 32768;
    g_PlayerSeams.SpawnHitSparkEffect(kind + kHitSparkEffectBase, kind, px, py, kHitSparkMs);
}

void User::SpawnEffectAt(int kind, int x, int y) { g_PlayerSeams.SpawnUserEffect(Row(), kind, x, y); }

void User::SpawnSpecialMoveFlash() { g_PlayerSeams.SpawnSpecialFlashEffect(Row(), x, y - 45, kHitSparkMs); }

void User::LeaveAfterimage(uint16_t colour, int countdown) {
    // Two calls only count and the third leaves an image, so the trail has one for every three
    // calls.
    if (afterimageCounter < 2) {
        ++afterimageCounter;
        return;
    }
    afterimageCounter = 0;
    Afterimage image;
    image.x = x;
    image.y = y;
    image.animation = bodyAni.CurrentAnimation();
    image.position = bodyAni.GetFrame();
    image.countdown = countdown;
    image.alpha = 50;
    image.facing = static_cast<int8_t>(facing);
    image.colour = colour;
    g_PlayerSeams.AddAfterimage(afterimages, image);
}

void User::UpdateBeastFormByHp() {
    // only the local client asks for its own fighter's form
    if (Row() != g_localUserIndex || characterType != kFighterSarb || Riding(*this) || monsterChange.IsActive()) return;
    if (!beastForm) {
        // Asks for the beast form below half hp, 778 or less of 1559, and for the return only at
        // full hp. In between the form stays, so it does not flip back and forth around one value.
        if (hp < GetMaxHp() / 2 && zone != kTeamBattleZone) {
            StopLocalFishing();
            if (actionState <= kActRunRight) AskBeastForm(*this, 1);
        }
    } else if (beastForm == 1 && hp >= GetMaxHp()) {
        StopLocalFishing();
        if (actionState <= kActRunRight) AskBeastForm(*this, 0);
    }
}

void User::UpdateBeastFormBySpecial() {
    if (Row() != g_localUserIndex || characterType != kFighterSarbUp01 || Riding(*this) || monsterChange.IsActive())
        return;
    if (beastForm == 1) {
        StopLocalFishing();
        // AskBeastForm would stop as well, but beastFormTime must not be stamped when no request
        // goes out.
        if (FormChangePending()) return;
        if (g_pUiState) g_pUiState->beastFormTime = timeGetTime();
        AskBeastForm(*this, 0);
    } else if (!beastForm && zone != kTeamBattleZone) {
        StopLocalFishing();
        if (actionId == kActionSpecial && actionState == kActAction) AskBeastForm(*this, 1);
    }
}

// More than a query: a timer left over on a row that is not a Sarb in beast form is zeroed here.
bool User::IsFormTimerRunning() {
    if (formTimer <= 0) return false;
    if (IsSarb(*this) && beastForm) return true;
    formTimer = 0;
    return false;
}

void User::CountFormTimer() {
    // Counts down to 1; the next call takes the other branch and makes it 0. Losing the form
    // clears it at once.
    if (IsSarb(*this) && beastForm && formTimer > 1)
        --formTimer;
    else
        formTimer = 0;
}

void User::LoadBirdCompanion() {
    birdAni.Load(".\\Data\\10\\Sarb_Bird.ani", "Sarb_Bird.ani", 21, ".\\Data\\10\\", "Sarb.ark");
    birdMoving = 0;
}

void User::PlaceCompanionOverHead() {
    if (beastForm) return;
    birdX = x;
    // 70 above the head is the middle of the 50 to 90 band that UpdateBirdCompanion keeps to, so a
    // freshly placed bird rests.
    birdY = static_cast<int16_t>(y - bodyHeight - 70);
    birdFacing = facing;
}

void User::UpdateBirdCompanion() {
    if (characterType != kFighterSarb || beastForm) return;
    // Too far behind to fly, the bird is put straight back over the head.
    if (std::abs(birdX - x) > 800 || std::abs(birdY - y) > 600) PlaceCompanionOverHead();
    birdMoving = 0;
    birdFacing = facing;
    int speed = actionState == kActWalkLeft || actionState == kActWalkRight ? 5 : 7;
    // A fighter slower than 5 slows the bird to its own speed.
    if (moveSpeed < 5) speed = moveSpeed;
    // Within 25 to either side the bird does not move sideways, which keeps it from jittering
    // around x.
    if (x + 25 < birdX) {
        birdX = static_cast<int16_t>(birdX - speed);
        birdFacing = kFacingLeft;
        birdMoving = 1;
    } else if (birdX < x - 25) {
        birdX = static_cast<int16_t>(birdX + speed);
        birdFacing = kFacingRight;
        birdMoving = 1;
    }
    // With y 500 and a body height of 100 the bird rests between 310 and 350, and outside that
    // moves 6 a step.
    if (y - bodyHeight - 50 < birdY) {
        birdY = static_cast<int16_t>(birdY - 6);
        birdMoving = 1;
    } else if (birdY < y - bodyHeight - 90) {
        birdY = static_cast<int16_t>(birdY + 6);
        birdMoving = 1;
    }
    // birdMoving doubles as the animation number, 0 at rest and 1 in flight.
    birdAni.Play(birdMoving, true);
}

void User::LoadBackEffect() {
    // Cleared first, so a row without a back item keeps -1 and AdvanceBackEffect plays nothing.
    backEffectIndex = -1;
    const Item* set = GetEquipmentSet(characterType);
    if (!set || set[kEquipSlotBack].IsEmpty()) return;
    // For a back item the max life value serves as the animation number.
    backEffectIndex = set[kEquipSlotBack].GetMaxLife();
    backEffectAni.Load(".\\data\\BackEffect.ani", "BackEffect.ani", 40, ".\\data\\", "Ani0002.ark");
}

void User::AdvanceBackEffect() {
    if (backEffectIndex >= 0) backEffectAni.Play(backEffectIndex, true);
}

void GainSkillKi(int amount) {
    if (!g_pGame || g_pGame->inputDisabled) return;
    if (IsRoomBattlePlace()) {
        const User* local = LocalRow();
        // Replaces the amount passed in: a maximum of 351 gives 25. Without a local row it is 0.
        amount = local ? local->GetMaxKi() / 14 : 0;
    }
    g_pGame->AddKi(amount);
}

bool TrySpendKi(int amount) {
    // All or nothing: with too little KI nothing is taken and the caller gets false.
    if (!g_pGame || g_pGame->GetKi() < amount) return false;
    g_pGame->AddKi(-amount);
    return true;
}

