#include "fight/HitMessages.h"

#include <vector>

#include "core/GameState.h"
#include "fight/ActionStates.h"
#include "fight/Damage.h"
#include "fight/FighterMessages.h"
#include "media/SoundFrontDoor.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "platform/GameRandom.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "player/UserUpkeep.h"
#include "world/UserList.h"

namespace hooks {
// A floating damage number over a user. Empty: none shown.
Hook<void(int x, int y, int amount)> ShowDamageNumber("ShowDamageNumber");
}  // namespace hooks

namespace {
constexpr int kHiddenAfterHit = 30;
constexpr int kTransformedHurtSound = 27;

}  // namespace

void SendUdpBeingHit(int kind, int facing, int attackerRow, int shownDamage) {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendToPlaceUsers(kPeerBeingHit, kRoomAllSlots, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, static_cast<uint8_t>(kind));
        PutU8(w, static_cast<uint8_t>(facing));
        PutI16(w, static_cast<int16_t>(attackerRow));
        PutU32(w, static_cast<uint32_t>(me->hp));
        PutI16(w, static_cast<int16_t>(shownDamage));
    });
    if (shownDamage > 0) hooks::ShowDamageNumber(me->x, me->y - me->bodyHeight, shownDamage);
    if (me->monsterChange.IsActive()) {
        me->visible = 0;
        me->respawnCounter = kHiddenAfterHit;
        PlaySoundEffect(kTransformedHurtSound + GameRand() % 4);
        return;
    }
    me->hitReaction = static_cast<int8_t>(kind);
    me->jumping = me->falling = me->running = 0;
    me->suspended = 0;
    me->actionState = kActHurt;
    me->bodyAni.Reset();
    if (attackerRow >= 0) StartUserHitStop(attackerRow);
}

void SendUdpAttackHit(int facing, int noPush, int attackerRow) {
    const User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendToPlaceUsers(kPeerAttackHit, kRoomAllSlots, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, me->x);
        PutI16(w, me->y);
        PutU8(w, static_cast<uint8_t>(facing));
        PutU32(w, static_cast<uint32_t>(me->hp));
        PutU8(w, static_cast<uint8_t>(noPush));
        PutI16(w, static_cast<int16_t>(attackerRow));
    });
}

void SendUdpTimedItemHit(int targetRow, int value) {
    if (targetRow < 0 || targetRow == g_localUserIndex || !FighterRow(g_localUserIndex)) return;
    PayloadWriter w;
    PutI16(w, static_cast<int16_t>(targetRow));
    PutI16(w, g_localUserIndex);
    PutU8(w, static_cast<uint8_t>(value));
    SendUdpToUser(targetRow, kPeerCounterEffect, w);
}

void InstallHitMessages() {
    hooks::SendUdpBeingHit.Install(&SendUdpBeingHit);
    hooks::SendUdpAttackHit.Install([](int facing, int attackerRow) { SendUdpAttackHit(facing, 0, attackerRow); });
    hooks::SendUdpTimedItemHit.Install(&SendUdpTimedItemHit);
}
