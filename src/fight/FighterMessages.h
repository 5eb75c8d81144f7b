// The peer messages of the local fighter's state changes. Each goes as one
// packet per receiver through the peer front door: in zone play to every
// other user of the local zone's list, in a room match to the filled room
// slots; in any other game state, and offline, nothing leaves.
#pragma once
#include <cstdint>

#include "core/GameState.h"
#include "fight/FightSeams.h"
#include "net/Packet.h"
#include "net/Send.h"
#include "player/User.h"
#include "player/UserMovement.h"
#include "world/UserList.h"

inline constexpr uint16_t kPeerActionState = 5;
inline constexpr uint16_t kPeerMoveState = 7;

// Room member slots: 20 players, then the three extra slots only the
// action-state message also reaches.
inline constexpr int kRoomPlayerSlots = 20;
inline constexpr int kRoomAllSlots = 23;

// Message 5: kind 1 makes receivers take the state and restart the body
// animation, kind 3 makes them keep their copy of the state.
void SendUdpActionState(int kind);
// Only when the state differs from the one last sent: marks it sent (kind 1
// also resets the local body animation), then message 5.
void SendUdpActionStateIfChanged(int kind);
// Message 7: the drift (0..4) and a flag (1 at a jump start); marks the state sent.
void SendUdpMoveState(int moveKind, int flag);

// Everybody of the place but the local player gets one packet: the zone list
// in the field, the first roomSlots room seats in a match; the receiver's
// index leads the body.
template <class Fill>
void SendToPlaceUsers(uint16_t opcode, int roomSlots, Fill fill) {
    const int local = g_localUserIndex;
    const User* me = FighterRow(local);
    if (!me) return;
    auto sendTo = [&](int receiver) {
        if (receiver == local) return;
        PayloadWriter w;
        PutI16(w, static_cast<int16_t>(receiver));
        fill(w);
        SendUdpToUser(receiver, opcode, w);
    };
    if (GAME_SUN == kStateZone) {
        const UserList* list = ZoneUserList(me->zone);
        if (!list) return;
        for (const UserListEntry& e : list->Entries()) sendTo(e.key);
    } else if (GAME_SUN == kStateMatch) {
        for (int slot = 0; slot < roomSlots; ++slot) {
            const int user = g_FightSeams.RoomSlotUser(slot);
            if (user >= 0) sendTo(user);
        }
    }
}

inline constexpr uint16_t kPeerHp = 19;
// Message 19 to the place: the kind (1 shows the heal sparkle), the local HP.
void SendUdpHp(int kind);

inline constexpr uint16_t kPeerSkillAction = 10;
// Message 10: the receivers put the local row into the action (state 14 with
// that id); marks the state sent.
void SendUdpSkillAction(int actionId, int facing);

inline constexpr uint16_t kPeerRunningAttack = 8;
// Message 8: the running punch (6) or kick (7); marks the state sent.
void SendUdpRunningAttack(int actionId);

inline constexpr uint16_t kPeerAttackStart = 9;
// Message 9: an air punch (5) or kick (6) started; the hit stop is re-armed.
void SendUdpAttackStart(int attackNumber);
