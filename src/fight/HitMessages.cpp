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

// Everybody of the place but the local player: the zone list in the field,
// the room seats in a match.
std::vector<int> PlaceReceivers(const User& me) {
    std::vector<int> out;
    if (GAME_SUN == kStateZone) {
        if (const UserList* list = ZoneUserList(me.zone))
            for (const UserListEntry& e : list->Entries()) out.push_back(e.key);
    } else if (GAME_SUN == kStateMatch) {
        for (int slot = 0; slot < kRoomAllSlots; ++slot) out.push_back(hooks::RoomSlotUser(slot));
    }
    return out;
}

template <class Fill>
void SendToPlace(const User& me, uint16_t opcode, Fill fill) {
    for (const int receiver : PlaceReceivers(me)) {
        if (receiver < 0 || receiver == g_localUserIndex) continue;
        PayloadWriter w;
        PutI16(w, static_cast<int16_t>(receiver));
        fill(w);
        SendUdpToUser(receiver, opcode, w);
    }
}
}  // namespace

void SendUdpBeingHit(int kind, int facing, int attackerRow, int shownDamage) {
    User* me = FighterRow(g_localUserIndex);
    if (!me) return;
    SendToPlace(*me, kPeerBeingHit, [&](PayloadWriter& w) {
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
    SendToPlace(*me, kPeerAttackHit, [&](PayloadWriter& w) {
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
