#include "fight/ProjectileMessages.h"

#include "core/GameState.h"
#include "fight/FightSeams.h"
#include "fight/FighterMessages.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/UserList.h"

namespace {
// Everybody of the place but the local player and `skipped`.
template <class Fill>
void SendToPlaceExcept(uint16_t opcode, int skipped, Fill fill) {
    const int local = g_localUserIndex;
    const User* me = FighterRow(local);
    if (!me) return;
    auto sendTo = [&](int receiver) {
        if (receiver == local || receiver == skipped) return;
        PayloadWriter w;
        PutI16(w, static_cast<int16_t>(receiver));
        fill(w);
        SendUdpToUser(receiver, opcode, w);
    };
    if (GAME_SUN == kStateZone) {
        if (const UserList* list = ZoneUserList(me->zone))
            for (const UserListEntry& e : list->Entries()) sendTo(e.key);
    } else if (GAME_SUN == kStateMatch) {
        for (int slot = 0; slot < kRoomPlayerSlots; ++slot)
            if (const int user = g_FightSeams.RoomSlotUser(slot); user >= 0) sendTo(user);
    }
}
}  // namespace

void SendUdpProjectileClash(int otherOwner, int localKind, int otherKind) {
    SendToPlaceExcept(kPeerCombatNotice, otherOwner, [&](PayloadWriter& w) {
        PutU8(w, kNoticeProjectileClash);
        PutI16(w, g_localUserIndex);
        PutU32(w, static_cast<uint32_t>(otherOwner));
        PutU32(w, static_cast<uint32_t>(localKind));
        PutU32(w, static_cast<uint32_t>(otherKind));
    });
}

void SendUdpProjectileReflect(int owner, int newFacing, int kind) {
    SendToPlaceExcept(kPeerProjectileReflect, -1, [&](PayloadWriter& w) {
        PutI16(w, g_localUserIndex);
        PutI16(w, static_cast<int16_t>(owner));
        PutU8(w, static_cast<uint8_t>(newFacing));
        PutU8(w, static_cast<uint8_t>(kind));
    });
}
